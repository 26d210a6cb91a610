#pragma once

// The names a formula of a scene is read against: its bodies, its variables and its circuit's
// parts.

#include "document/scene_model.h"
#include "formula/formula_names.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::formula {

/// The body, variable and circuit part names of one scene, held together with the scope that views
/// them, so that every reader of the scene's formulas checks them against the same names.
class SceneNames {
public:
    /// The bodies (with `extra_body` added when given: a body about to be made), variables and
    /// circuit parts of `scene`, which must outlive this.
    explicit SceneNames(const doc::SceneModel& scene,
                        std::optional<std::string_view> extra_body = {});

    SceneNames(const SceneNames&) = delete;
    SceneNames& operator=(const SceneNames&) = delete;

    /// The scope at `place`, valid while this lives.
    NameScope scope(FormulaPlace place) const;

private:
    std::string extra_body_;
    std::vector<std::string_view> bodies_;
    std::vector<std::string_view> variables_;
    std::vector<std::string_view> parts_;
};

} // namespace vt::formula
