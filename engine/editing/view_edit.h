#pragma once

// View settings changed in place: what the canvas draws and how numbers are shown. The world and
// the recorded run are not part of it.

#include "base/result.h"
#include "document/scene_model.h"
#include "document/view_settings.h"

#include <string>
#include <string_view>

namespace vt::editing {

/// The scene's view settings and title after a view edit.
struct ViewChange {
    doc::ViewSettings view;
    std::string title;
};

/// Applies the view edit `text` (a JSON object; every member optional) to a copy of `scene`'s
/// view settings and title. Fails (Refused) with "Δεν διαβάστηκε η ρύθμιση." when the text is
/// not a JSON object, and with that message and the key when a member has the wrong type or an
/// unknown `gridSnap` word; nothing is applied then.
Result<ViewChange> apply_view_edit(const doc::SceneModel& scene, std::string_view text);

} // namespace vt::editing
