/*
 * Turns the names in a formula into numbered slots and reads those slots from a lab at a chosen
 * moment. `InstrumentNames::bind` packs a kind and an index into one integer, and
 * `InstrumentValues::value` unpacks it, so both must agree on the packing, the scene and the own
 * target. Body quantities come from recorded samples, masses from the scene, and object quantities
 * from the matching laboratory run. A name that cannot be bound gives an empty optional, while a
 * bound slot without a reading gives NaN.
 */
#include "measure/instrument_formula.h"

#include "core/lab.h"
#include "core/shape_geometry.h"
#include "formula/formula_quantity.h"
#include "formula/formula_slot.h"
#include "formula/scene_names.h"

#include <cmath>
#include <limits>

namespace vt {

namespace {

// NaN carries through arithmetic, so a formula such as `x + 1` also has no value when `x` has
// none.
constexpr double no_value = std::numeric_limits<double>::quiet_NaN();

// Below this speed a direction of motion is noise: the centripetal and tangential parts are 0.
constexpr double still_speed = 1e-6;

// The kind decides what the slot's index means: a position in the variables, a body together with
// a quantity, a quantity alone for Own, or an object number and a quantity for Part.
enum class SlotKind : std::uint32_t { Time, Gravity, Variable, Body, Own, Part };

// A moment this close to the latest frame is the latest state.
constexpr double time_slack_s = 1e-9;

using formula::body_of_index;
using formula::body_quantity_index;
using formula::quantity_of_index;
using formula::slot;
using formula::slot_index;

constexpr SlotKind kind_of(std::uint32_t s) {
    return formula::slot_kind<SlotKind>(s);
}

// The mass of a body, or of the body that carries a marked point; NaN for neither.
double mass_of_id(const Lab& lab, const doc::UniqueID& id) {
    // A body with this id is tried first. Only then are the marked points searched, and a point
    // answers with the whole mass of its carrying body.
    if (auto i = lab.body_index(id)) {
        return mass_of(lab.scene().bodies[*i]);
    }
    for (const doc::BodyPoint& p : lab.scene().points) {
        if (p.id == id) {
            if (auto i = lab.body_index(p.body)) {
                return mass_of(lab.scene().bodies[*i]);
            }
        }
    }
    return no_value;
}

} // namespace

// The scene is held by reference and must outlive the binder.
InstrumentNames::InstrumentNames(const doc::SceneModel& scene, std::optional<doc::UniqueID> own)
    : scene_(scene), own_(std::move(own)) {}

// A qualified name tries object quantities, then body quantities, then a wave's displacement. A
// bare name tries `t`, `g`, the variables and last the target's own quantities, so a variable
// called `vy` hides the target's `vy`, and a variable called `t` is never reached.
std::optional<std::uint32_t> InstrumentNames::bind(const formula::FormulaVariable& v) {
    if (v.body) {
        if (auto pq = formula::part_quantity_named(v.name)) {
            // As for bodies, the first object of the name is the one a formula reads.
            const auto object = formula::object_number(scene_, *v.body);
            // Sixteen bits for the object and eight for the quantity fill 24 bits: 65535 << 8 |
            // 255 is 16777215. A larger object number is refused, not wrapped onto another object.
            if (!object || *object >= (1u << 16)) {
                return std::nullopt;
            }
            // Object 3 with quantity 2 packs to 3 << 8 | 2 = 770, and `value` gets them back as
            // 770 >> 8 = 3 and 770 & 0xFF = 2.
            return slot(SlotKind::Part,
                        static_cast<std::uint32_t>(*object) << 8 | static_cast<std::uint32_t>(*pq));
        }
        auto q = formula::body_quantity_named(v.name);
        if (!q) {
            return std::nullopt;
        }
        // Names need not be unique: the first body of the name is the one a formula reads.
        for (std::size_t i = 0; i < scene_.bodies.size() && i < (1u << 16); ++i) {
            if (scene_.bodies[i].name == *v.body) {
                return slot(SlotKind::Body, body_quantity_index(i, *q));
            }
        }
        // "y" after a name no body has reads a wave object's displacement.
        if (const auto object = formula::object_number(scene_, *v.body);
            object && *object < (1u << 16) && formula::object_quantity_named(v.name)) {
            // The quantity is fixed to Displacement here, because the name was recognised by
            // `object_quantity_named` and not as a part quantity.
            return slot(SlotKind::Part,
                        static_cast<std::uint32_t>(*object) << 8 |
                            static_cast<std::uint32_t>(formula::PartQuantity::Displacement));
        }
        return std::nullopt;
    }
    if (v.name == "t") {
        return slot(SlotKind::Time);
    }
    if (v.name == "g") {
        return slot(SlotKind::Gravity);
    }
    for (std::size_t i = 0; i < scene_.variables.size() && i < (1u << 24); ++i) {
        if (scene_.variables[i].name == v.name) {
            return slot(SlotKind::Variable, static_cast<std::uint32_t>(i));
        }
    }
    // Own slots carry only the quantity. The reader supplies the target's id itself, which is why
    // it must be built with the same `own`.
    if (own_) {
        if (auto q = formula::body_quantity_named(v.name)) {
            return slot(SlotKind::Own, static_cast<std::uint32_t>(*q));
        }
    }
    return std::nullopt;
}

InstrumentValues::InstrumentValues(const Lab& lab, std::optional<doc::UniqueID> own,
                                   const InstrumentMoment& moment)
    : lab_(lab), own_(std::move(own)), moment_(moment) {}

double InstrumentValues::value(std::uint32_t s) const {
    const doc::SceneModel& scene = lab_.scene();
    switch (kind_of(s)) {
    case SlotKind::Time:
        return moment_.clock();
    case SlotKind::Gravity: {
        const doc::Vector2 g = scene.world_settings.gravity;
        // `g` is the size of the gravity vector, so it is never negative: (0, -9.81) reads 9.81
        // and (3, -4) reads 5.
        return std::hypot(static_cast<double>(g.x), static_cast<double>(g.y));
    }
    case SlotKind::Variable: {
        const std::uint32_t i = slot_index(s);
        // The slot was bound earlier, so its index is checked against the lab's scene again; one
        // past the end reads NaN.
        return i < scene.variables.size() ? scene.variables[i].value : no_value;
    }
    case SlotKind::Body: {
        const std::size_t body = body_of_index(slot_index(s));
        if (body >= scene.bodies.size()) {
            return no_value;
        }
        // The position found at binding becomes an id here, since samples are looked up by id. Own
        // slots then share the same path.
        return quantity_of(scene.bodies[body].id, quantity_of_index(slot_index(s)));
    }
    case SlotKind::Own:
        return own_ ? quantity_of(*own_, slot_index(s)) : no_value;
    case SlotKind::Part:
        return part_value(slot_index(s) >> 8,
                          static_cast<formula::PartQuantity>(slot_index(s) & 0xFF));
    }
    return no_value;
}

// The lab has advanced the circuit's run to its latest frame; a moment before that frame (the
// user reviews the run) reads what the run kept of that moment.
double InstrumentValues::part_value(std::size_t part, formula::PartQuantity q) const {
    // Circuit parts come first, then the gas containers, the optical elements, the waves and the
    // particle liquids.
    const std::optional<formula::ObjectRead> read = formula::object_read(lab_.scene(), part, q);
    if (!read) {
        return no_value;
    }
    // The order must match the section numbers from `object_read`, because the section indexes
    // this array directly. A swapped pair would read another laboratory's run.
    const LaboratoryKind kinds[] = {LaboratoryKind::Circuit, LaboratoryKind::Gases,
                                    LaboratoryKind::Optics, LaboratoryKind::Waves,
                                    LaboratoryKind::Liquids};
    const LaboratoryRun* run = lab_.laboratory(kinds[static_cast<std::size_t>(read->section)]);
    // A lab may have no run of this kind; its objects then read NaN.
    if (run == nullptr) {
        return no_value;
    }
    const std::size_t object = read->index;
    const std::uint32_t ordinal = read->quantity;
    const double latest = lab_.snapshot() ? lab_.snapshot()->timestamp : 0.0;
    // With the latest frame at 2.0 s, a moment of 1.5 s reads the kept value, while 2.0 s, or a
    // moment without a time, reads the current state. The slack keeps rounding in the time from
    // turning the latest frame into a past one.
    if (moment_.time && *moment_.time < latest - time_slack_s) {
        return run->object_value_at(object, ordinal, *moment_.time);
    }
    return run->object_value(object, ordinal);
}

double InstrumentValues::quantity_of(const doc::UniqueID& id, std::uint32_t quantity) const {
    using formula::BodyQuantity;
    const auto q = static_cast<BodyQuantity>(quantity);
    // Mass is answered before the sample lookup because it comes from the scene, so it has a value
    // even where no sample exists.
    if (q == BodyQuantity::M) {
        return mass_of_id(lab_, id);
    }
    const BodyTraceSample* s = sample_at(lab_, id, moment_);
    if (s == nullptr) {
        return no_value;
    }
    const double vx = s->velocity.x;
    const double vy = s->velocity.y;
    const double ax = s->acceleration.x;
    const double ay = s->acceleration.y;
    const double speed = std::hypot(vx, vy);
    switch (q) {
    case BodyQuantity::X:
        return s->position.x;
    case BodyQuantity::Y:
        return s->position.y;
    case BodyQuantity::Vx:
        return vx;
    case BodyQuantity::Vy:
        return vy;
    case BodyQuantity::V:
        return speed;
    case BodyQuantity::Angle:
        return s->angle;
    case BodyQuantity::Omega:
        return s->angular_velocity;
    case BodyQuantity::M:
        return mass_of_id(lab_, id);
    case BodyQuantity::Ax:
        return ax;
    case BodyQuantity::Ay:
        return ay;
    case BodyQuantity::A:
        return std::hypot(ax, ay);
    case BodyQuantity::An:
        // The cross product of velocity and acceleration over speed gives the part across the
        // motion, and the dot product below gives the part along it. For v = (3, 0) and a = (2, 4)
        // they are 12 / 3 = 4 and 6 / 3 = 2. The first has no sign; the second is negative while
        // the body slows down.
        return speed > still_speed ? std::fabs(vx * ay - vy * ax) / speed : 0;
    case BodyQuantity::At:
        return speed > still_speed ? (ax * vx + ay * vy) / speed : 0;
    }
    return no_value;
}

formula::FormulaProgram compile_instrument_formula(std::string_view text, InstrumentNames& names) {
    formula::FormulaResult parsed = formula::parse_formula(text);
    if (!parsed) {
        return {};
    }
    return formula::FormulaProgram(parsed.value(), names);
}

} // namespace vt
