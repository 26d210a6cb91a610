#pragma once

// A formula read as a statement that holds or not at a moment of the run.

#include "formula/formula.h"
#include "formula/formula_program.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace vt::formula {

/// Whether a condition with this value holds: only a finite value other than 0 does. NaN (a name
/// that cannot be read, undefined arithmetic) and the infinities never hold.
inline bool condition_holds(double value) {
    return std::isfinite(value) && value != 0;
}

/// A stored stop, break, remove or freeze condition as the simulation uses it: nothing when the
/// text is empty, all white space, or does not parse (such a condition is simply absent). Names
/// are not checked here; one the scene lacks makes the value NaN, so the condition never holds.
std::optional<Formula> read_condition(std::string_view text);

/// The reading of a meter's condition at one moment, with how far the run is from it.
struct FormulaCondition {
    bool holds = false;        ///< the condition is true now
    std::optional<double> gap; ///< for a comparison a ⋄ b: a − b; absent for any other formula
    bool is_equality = false;  ///< the comparison is "="
    bool can_cross = false;    ///< the guard before "and" is true, or there is none
    double size = 1;           ///< max(1, |a|, |b|); 1 without a comparison
};

/// A meter's condition, compiled once against the meter's names. Of the shape "guard and
/// a ⋄ b" the guard and both sides are read apart, so that the moment the comparison is met can
/// be placed between two frames.
class MeterCondition {
public:
    /// A condition that never reads (every frame undetermined).
    MeterCondition() = default;

    /// Compiles `text`; a text that does not parse gives a condition that is undetermined at
    /// every frame.
    MeterCondition(std::string_view text, FormulaBinder& binder);

    /// The reading now, or nothing when it is undetermined: the text does not parse, or the
    /// guard, a side of the comparison or the whole value is not finite.
    std::optional<FormulaCondition> analyse(const FormulaReader& reader) const;

private:
    enum class Shape { Unreadable, Comparison, Other };

    Shape shape_ = Shape::Unreadable;
    CompareOp op_ = CompareOp::Equal;
    FormulaProgram guard_; // empty when there is none
    FormulaProgram left_;
    FormulaProgram right_;
    FormulaProgram whole_;
};

} // namespace vt::formula
