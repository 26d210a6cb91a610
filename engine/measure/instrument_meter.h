#pragma once

// A meter read at a moment of the run: a formula, a quantity of a body or marked point, or a
// quantity of a connection, and the condition that latches it.

#include "document/meter_model.h"
#include "document/scene_model.h"
#include "formula/formula_condition.h"
#include "formula/formula_program.h"
#include "measure/graph_quantity.h"
#include "measure/instrument_joint_quantity.h"
#include "measure/instrument_moment.h"
#include "measure/instrument_target.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Lab;

/// The quantity a meter shows "Formula" for.
inline constexpr std::string_view formula_quantity = "Formula";

/// One meter compiled against the scene it belongs to; reading it later needs a lab holding
/// that same scene.
class MeterReading {
public:
    MeterReading(const doc::SceneModel& scene, const doc::MeterModel& meter);

    /// The meter's value at `moment`; empty when it shows none (no sample, no frame, an unknown
    /// quantity, a value that is not finite).
    std::optional<double> value(const Lab& lab, const InstrumentMoment& moment) const;

    /// The reading of its condition at `moment`; empty when it has none or it is undetermined.
    std::optional<formula::FormulaCondition> condition(const Lab& lab,
                                                       const InstrumentMoment& moment) const;

    bool has_condition() const { return has_condition_; }

    /// The unit shown: the quantity's, or for a formula the meter's own unit (else none).
    std::string_view unit() const { return unit_; }

private:
    enum class Source { None, Formula, Body, Joint };

    Source source_ = Source::None;
    InstrumentTarget target_;
    std::optional<doc::UniqueID> own_; ///< the traced target, whose quantities bare names read
    doc::UniqueID joint_id_;
    GraphQuantity body_quantity_ = GraphQuantity::None;
    JointQuantity joint_quantity_ = JointQuantity::Length;
    formula::FormulaProgram formula_;
    formula::MeterCondition condition_;
    bool has_condition_ = false;
    std::string unit_;
};

/// The quantity names a meter on `target` may choose, in catalogue order: for a body or point the
/// body quantities that apply to the scene, for a connection those of its kind, else none.
std::vector<std::string_view> meter_choices(const doc::SceneModel& scene,
                                            const InstrumentTarget& target);

} // namespace vt
