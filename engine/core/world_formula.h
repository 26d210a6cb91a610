#pragma once

#include "core/unit_conversion.h"
#include "formula/formula_program.h"
#include "formula/formula_quantity.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace vt {

struct WorldRecords;

/// Where a formula of the simulation is read: which body its bare quantity names belong to (the
/// body of a remove or freeze condition), and which connection its `F` and `L` are (a break
/// condition). A stop condition has neither.
struct FormulaPlace {
    std::optional<std::size_t> own_body;   ///< document index
    std::optional<std::size_t> connection; ///< document index
};

/// Gives a formula the names of the running world, in the document's SI units: `t`, `g`, the
/// scene's variables, the quantities of bodies (by name, or bare for the place's own body), in a
/// break condition the connection's `F` and `L`, and the circuit parts' `V`, `I` and `P` from the
/// laboratories lent to the world (as they stood at the last frame). Names it cannot read
/// evaluate to NaN.
///
/// It reads the world as it stands when `value` is called: the adapter that owns the world owns
/// this too, and evaluates only while the world exists.
class WorldFormulaScope final : public formula::FormulaBinder, public formula::FormulaReader {
public:
    WorldFormulaScope(const WorldRecords& world, const InternalUnits& units,
                      const double& physics_time, FormulaPlace place);

    std::optional<std::uint32_t> bind(const formula::FormulaVariable& variable) override;

    double value(std::uint32_t slot) const override;

private:
    double body_quantity(std::size_t body, std::uint32_t quantity) const;
    double connection_force() const;
    double connection_length() const;
    double part_quantity(std::size_t part, formula::PartQuantity q) const;

    const WorldRecords& world_;
    InternalUnits units_;
    const double& physics_time_; ///< internal time units
    FormulaPlace place_;
};

} // namespace vt

namespace vt {

/// A condition of the simulation compiled against its place in the world.
struct WorldCondition {
    std::size_t index = 0; ///< the document index of its body or connection
    std::unique_ptr<WorldFormulaScope> scope;
    formula::FormulaProgram program;

    /// Whether it holds as the world stands: its value is finite and not zero.
    bool holds() const;
};

/// Compiles a stored condition for `place`; nothing when the text is absent, blank or does not
/// parse (such a condition is simply absent, and names the scene lacks only make it NaN).
std::optional<WorldCondition> prepare_condition(const std::optional<std::string>& text,
                                                const WorldRecords& world,
                                                const InternalUnits& units,
                                                const double& physics_time, FormulaPlace place,
                                                std::size_t index);

} // namespace vt
