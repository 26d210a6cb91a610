#pragma once

// Copying bodies with what hangs on them, and pasting them back as new bodies.

#include "base/result.h"
#include "document/body_model.h"
#include "document/body_point.h"
#include "document/force_model.h"
#include "document/joint_model.h"
#include "document/scene_model.h"
#include "editing/edit_context.h"

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

namespace vt::editing {

/// What a copy holds: bodies, the connections attached to them, the formula forces acting on
/// them and the points marked on them, all as stored in the document.
struct Clipboard {
    std::vector<doc::BodyModel> bodies;
    std::vector<doc::JointModel> joints;
    std::vector<doc::ForceModel> forces;
    std::vector<doc::BodyPoint> points;
};

template <class Io>
void describe(Io& io, Clipboard& c) {
    io.member("bodies", c.bodies);
    io.member("forces", c.forces);
    io.member("joints", c.joints);
    io.member("points", c.points);
}

/// The clipboard JSON for the copy request `request` ({"bodies": [indices]}): the bodies the
/// valid indices name, in the order given (each once), with their connections, forces and
/// points. Fails (Refused) with "Δεν διαβάστηκε." when the request does not read, and with
/// "Δεν επιλέχθηκε σώμα." when no index names a body.
Result<std::string> copy_bodies(const doc::SceneModel& scene, std::string_view request);

/// Applies the `paste` key: {"clipboard": text from copy_bodies, "offset": [dx, dy], "at": [x, y]}.
/// Every pasted body, connection, force and point gets a new id; a name the scene already uses
/// is numbered ("Ball 2"); connections are kept when both their bodies are pasted (gears when
/// both their connections are); the bodies move so that their centre is at `at`, then by
/// `offset` (0.5 m to the right and up when neither is given). The new bodies go into
/// `context.made`. Fails (Refused) with "Δεν υπάρχει κάτι για επικόλληση." when the clipboard is
/// missing, does not read or holds no body.
Status apply_paste(const rapidjson::Value& request, EditContext& context);

} // namespace vt::editing
