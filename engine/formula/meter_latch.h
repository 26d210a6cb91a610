#pragma once

// The latch of a meter with a condition: it catches the moment the condition first holds and the
// meter's value then, placing that moment between two recorded frames where the condition's
// comparison changes side between them.

#include "formula/formula_condition.h"

#include <optional>

namespace vt::formula {

/// One meter's latch record, kept for the run; installing the document again clears it.
struct MeterLatch {
    struct Catch {
        double time = 0;             ///< s since the start of the run
        std::optional<double> value; ///< the meter's value at that time

        bool operator==(const Catch&) const = default;
    };

    struct Frame {
        double time = 0;             ///< s
        std::optional<double> gap;   ///< the condition's gap then; absent when undetermined
        std::optional<double> value; ///< the meter's value then

        bool operator==(const Frame&) const = default;
    };

    std::optional<Catch> caught;   ///< set once, at the first moment the condition held
    std::optional<Frame> previous; ///< the last frame evaluated
    std::optional<Frame> earlier;  ///< the one before it
};

/// Advances `latch` by one recorded frame at time `t` (s, later than the frames it holds), with
/// the meter's current value (absent when it shows none) and the analysis of its condition
/// (absent when undetermined). Does nothing once the latch has caught.
void latch_step(MeterLatch& latch, double t, std::optional<double> value,
                const std::optional<FormulaCondition>& condition);

} // namespace vt::formula
