#pragma once

// The names a formula of a scene is read against: its bodies, its variables and its laboratory
// objects (circuit parts, gas containers, optical elements, wave objects, particle liquids).

#include "document/scene_model.h"
#include "formula/formula_names.h"
#include "formula/formula_quantity.h"

#include <cstddef>
#include <cstdint>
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

/// The document section a laboratory object stands in.
enum class ObjectSection : std::uint8_t { Circuit, Gases, Optics, Waves, Liquids };

/// A laboratory object a formula reads, and the quantity number its laboratory answers for.
struct ObjectRead {
    ObjectSection section = ObjectSection::Circuit;
    std::size_t index = 0; ///< its position in its section
    std::uint32_t quantity = 55;
};

/// The number formulas give the first laboratory object named `name`: the circuit's parts are
/// numbered first, then the gas containers, the optical elements, the wave objects and the
/// particle liquids' blocks and taps. Nothing
/// when no object has the name.
std::optional<std::size_t> object_number(const doc::SceneModel& scene, std::string_view name);

/// Object `number` of `scene` and the number its laboratory gives quantity `q`; nothing for a
/// number beyond the objects.
std::optional<ObjectRead> object_read(const doc::SceneModel& scene, std::size_t number,
                                      PartQuantity q);

} // namespace vt::formula
