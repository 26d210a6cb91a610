/*
 * Turns a meter of the document into something that can be read over and over during a run. The
 * constructor resolves the target and settles on one source: a formula, a traced quantity or a
 * joint quantity. value() then only switches on that source and fetches the number from the lab.
 * The condition is compiled beside it with the same names and analysed separately. meter_choices
 * works from the scene alone and lists the quantity names a target can be given.
 */
#include "measure/instrument_meter.h"

#include "core/lab.h"
#include "core/trace_recording.h"
#include "measure/instrument_formula.h"
#include "measure/quantity_value.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// An empty text is blank too, since all_of holds for an empty range.
bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// Turns NaN and infinities into an empty reading, so that callers of value() have one case to
// test.
std::optional<double> finite(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool left_out_of_choices(GraphQuantity q, bool conductors, bool gravitation, bool oscillators) {
    using G = GraphQuantity;
    switch (q) {
    // The same for every body, or not a body's at all: offered elsewhere.
    case G::Time:
    case G::SceneKineticEnergy:
    case G::ScenePotentialEnergy:
    case G::SceneTotalEnergy:
    case G::SceneMomentumX:
    case G::SceneMomentumY:
        return true;
    case G::Emf:
    case G::Current:
    case G::JouleHeat:
        return !conductors;
    case G::OrbitalDistance:
    case G::ArealVelocity:
        return !gravitation;
    case G::OscillationDisplacement:
    case G::RestoringForce:
    case G::OscillationPotentialEnergy:
    case G::OscillationEnergy:
    case G::OscillationAmplitude:
    case G::OscillationPhase:
    case G::OscillationPeriod:
    case G::RestoringConstant:
    case G::DampingConstant:
        return !oscillators;
    default:
        // The cut is by position in the enum: PartVoltage and what is declared after it are left
        // out, so where a new enumerator is placed decides whether meters offer it.
        return static_cast<int>(q) >= static_cast<int>(G::PartVoltage);
    }
}

} // namespace

// own_ is computed from target_, which works because the class declares target_ first: members are
// initialised in declaration order, not in the order of this list.
MeterReading::MeterReading(const doc::SceneModel& scene, const doc::MeterModel& meter)
    : target_(find_target(scene, meter.target)), own_(traced_id(scene, target_)) {
    InstrumentNames names(scene, own_);
    // Tested before the target is looked at, so a formula meter needs no target.
    if (meter.quantity == formula_quantity) {
        source_ = Source::Formula;
        if (meter.formula) {
            formula_ = compile_instrument_formula(*meter.formula, names);
        }
        unit_ = meter.unit.value_or(std::string());
    } else if (GraphQuantity q = quantity_named(meter.quantity);
               target_.traced() && q != GraphQuantity::None) {
        // value() dereferences own_ without a test and relies on this branch being taken only for
        // a traced target.
        source_ = Source::Body;
        body_quantity_ = q;
        unit_ = info_of(q).unit;
    } else if (auto jq = joint_quantity_named(meter.quantity);
               jq && target_.kind == InstrumentTarget::Kind::Joint) {
        source_ = Source::Joint;
        joint_quantity_ = *jq;
        // The id is kept rather than the index, and value() looks it up in the lab at each
        // reading.
        joint_id_ = scene.joints[target_.index].id;
        unit_ = unit_of(*jq);
    }
    // A condition of spaces only counts as none, so such a meter goes on showing its running value
    // instead of waiting for a catch.
    if (meter.condition && !blank(*meter.condition)) {
        has_condition_ = true;
        condition_ = formula::MeterCondition(*meter.condition, names);
    }
}

std::optional<double> MeterReading::value(const Lab& lab, const InstrumentMoment& moment) const {
    switch (source_) {
    case Source::None:
        return std::nullopt;
    case Source::Formula:
        return finite(formula_.evaluate(InstrumentValues(lab, own_, moment)));
    case Source::Body: {
        const BodyTraceSample* sample = sample_at(lab, *own_, moment);
        if (sample == nullptr) {
            return std::nullopt;
        }
        return finite(
            quantity_value(*sample, body_quantity_, lab.scene().view_settings.measuring_axes));
    }
    case Source::Joint: {
        auto index = lab.joint_index(joint_id_);
        if (!index) {
            return std::nullopt;
        }
        // A joint is read from the moment's frame, not from a trace, and the frame is handed on
        // even when it is null.
        auto v = joint_quantity_value(joint_quantity_, lab.scene().joints[*index], moment.frame);
        return v ? finite(*v) : std::nullopt;
    }
    }
    return std::nullopt;
}

std::optional<formula::FormulaCondition>
MeterReading::condition(const Lab& lab, const InstrumentMoment& moment) const {
    if (!has_condition_) {
        return std::nullopt;
    }
    return condition_.analyse(InstrumentValues(lab, own_, moment));
}

std::vector<std::string_view> meter_choices(const doc::SceneModel& scene,
                                            const InstrumentTarget& target) {
    std::vector<std::string_view> names;
    if (target.kind == InstrumentTarget::Kind::Joint) {
        for (JointQuantity q : joint_quantities_for(scene.joints[target.index].type)) {
            names.push_back(name_of(q));
        }
        return names;
    }
    if (!target.traced()) {
        return names;
    }
    // These flags describe the whole scene, not the target: one conductor anywhere offers Emf,
    // Current and JouleHeat on every body and point.
    const bool conductors = std::any_of(scene.bodies.begin(), scene.bodies.end(),
                                        [](const doc::BodyModel& b) { return b.conductor; });
    const bool gravitation = scene.world_settings.universal_gravitation;
    bool oscillators = false;
    for (std::size_t i = 0; i < scene.bodies.size() && !oscillators; ++i) {
        oscillators = oscillation_line(scene, i).has_value();
    }
    for (int i = 0; i < graph_quantity_count; ++i) {
        const auto q = static_cast<GraphQuantity>(i);
        if (!left_out_of_choices(q, conductors, gravitation, oscillators)) {
            names.push_back(info_of(q).name);
        }
    }
    return names;
}

} // namespace vt
