/*
 * Moves scenes into a world's internal units and moves the frames read from that world back to SI.
 * The scale in the world settings is validated first and becomes an InternalUnits; one table of
 * multipliers derived from it serves both directions, with the way back using the reciprocals.
 * Scenes are converted as a copy, frames in place. Angles are left alone throughout, since radians
 * have no unit to change. A new dimensional field in a body, joint or snapshot needs its own line
 * here, or it stays in the old units.
 */
#include "core/unit_conversion.h"

#include <cmath>

namespace vt {

namespace {

// Multipliers that take a quantity of one dimension from SI into internal units.
struct Factors {
    double length;       // m
    double time;         // s
    double mass;         // kg
    double speed;        // m/s
    double rate;         // 1/s
    double acceleration; // m/s²
    double force;        // N
    double torque;       // N·m
    double inertia;      // kg·m²
    double density;      // kg/m²
    double stiffness;    // N/m
    double damping;      // N·s/m
    double torsion_k;    // N·m/rad
    double torsion_c;    // N·m·s/rad
    double quadratic;    // N·s²/m² = kg/m
};

// Each factor is the inverse of the size of one internal unit in SI. With L = 1000 m, T = 10 s and
// M = 5 kg, speed gets 10/1000 = 0.01, so 100 m/s becomes 1, and force gets 100/5000 = 0.02, so 50
// N becomes 1.
Factors factors_of(const InternalUnits& u) {
    const double L = u.length_m;
    const double T = u.time_s;
    const double M = u.mass_kg;
    Factors f{};
    f.length = 1 / L;
    f.time = 1 / T;
    f.mass = 1 / M;
    f.speed = T / L;
    f.rate = T;
    f.acceleration = T * T / L;
    f.force = T * T / (M * L);
    f.torque = T * T / (M * L * L);
    f.inertia = 1 / (M * L * L);
    f.density = L * L / M;
    f.stiffness = T * T / M;
    f.damping = T / M;
    // A radian has no dimension, so N·m/rad scales just like a torque.
    f.torsion_k = f.torque;
    f.torsion_c = T / (M * L * L);
    f.quadratic = L / M;
    return f;
}

// The product is formed in double and rounded to float once, which loses less than narrowing the
// factor first.
void scale(float& v, double f) {
    v = static_cast<float>(v * f);
}

void scale(double& v, double f) {
    v *= f;
}

void scale(doc::Vector2& v, double f) {
    scale(v.x, f);
    scale(v.y, f);
}

// An unset value stays unset, so a default chosen later is not mistaken for a converted one. The
// float and double overloads must stay above this template: for built-in types the inner call sees
// only what is declared before it.
template <class T>
void scale(std::optional<T>& v, double f) {
    if (v) {
        scale(*v, f);
    }
}

void scale_shape(doc::Shape& shape, double f) {
    if (auto* c = std::get_if<doc::CircleShape>(&shape)) {
        scale(c->radius, f);
    } else if (auto* r = std::get_if<doc::RectangleShape>(&shape)) {
        scale(r->width, f);
        scale(r->height, f);
    } else {
        // Polygon is the one alternative left at this point; a further shape kind without its own
        // branch would make std::get throw.
        for (doc::Vector2& v : std::get<doc::PolygonShape>(shape).vertices) {
            scale(v, f);
        }
    }
}

void convert_body(doc::BodyModel& b, const Factors& f) {
    scale_shape(b.shape, f.length);
    scale(b.transform.position, f.length);
    // Density is per area, so mass comes out right once the shape is scaled too. With L = 2 and M
    // = 4, a body of density 1 and 8 m² keeps density 1, its area becomes 2, and its mass is 2
    // units of 4 kg.
    scale(b.material.density, f.density);
    scale(b.linear_damping, f.rate);
    scale(b.angular_damping, f.rate);
    if (b.air_drag) {
        scale(b.air_drag->linear, f.damping);
        scale(b.air_drag->quadratic, f.quadratic);
    }
    if (b.driving_force) {
        scale(b.driving_force->amplitude, f.force);
        scale(b.driving_force->frequency, 1 / f.rate);
    }
    scale(b.custom_inertia, f.inertia);
    scale(b.custom_center_of_mass, f.length);
    if (b.parts) {
        for (doc::BodyPart& part : *b.parts) {
            scale_shape(part.shape, f.length);
            scale(part.offset, f.length);
        }
    }
    if (b.strip) {
        for (doc::Vector2& p : b.strip->points) {
            scale(p, f.length);
        }
        scale(b.strip->thickness, f.length);
        scale(b.strip->radius, f.length);
    }
    scale(b.smooth_foot_radius, f.length);
    scale(b.potential_zero_y, f.length);
    scale(b.velocity, f.speed);
    scale(b.angular_velocity, f.rate);
}

// These types have angular motor speeds and angular limits, so their speeds scale as rates and
// their limits not at all.
bool is_turning(doc::JointType t) {
    return t == doc::JointType::Revolute || t == doc::JointType::Motor ||
           t == doc::JointType::TorsionSpring;
}

void convert_joint(doc::JointModel& j, const Factors& f) {
    scale(j.anchor_a, f.length);
    scale(j.anchor_b, f.length);
    scale(j.rest_length, f.length);
    const bool torsion = j.type == doc::JointType::TorsionSpring;
    // A torsion spring's stiffness and damping act per radian of twist, not per metre, and so need
    // factors that include the lever arm's length.
    scale(j.stiffness, torsion ? f.torsion_k : f.stiffness);
    scale(j.damping, torsion ? f.torsion_c : f.damping);
    // A turning motor's speed is an angular speed, and so is that of a straight slot's pin motor;
    // every other motor speed is linear.
    const bool pin_motor = j.type == doc::JointType::Slot && j.motor_torque &&
                           !(j.slot_radius && std::fabs(*j.slot_radius) > 0.0001f);
    // With L = 1000 and T = 10, an angular 2 rad/s becomes 20, while a linear 2 m/s becomes 0.02.
    scale(j.motor_speed, is_turning(j.type) || pin_motor ? f.rate : f.speed);
    scale(j.max_motor_force, f.force);
    scale(j.motor_torque, f.torque);
    // Limits are distances only for joints that slide or stretch; scaling an angular limit would
    // change the angle allowed.
    if (!is_turning(j.type)) {
        scale(j.lower_limit, f.length);
        scale(j.upper_limit, f.length);
    }
    scale(j.pulley_center, f.length);
    scale(j.pulley_radius, f.length);
    // This has to come after the pin motor test, whose threshold of 0.0001 is in metres: with L =
    // 1000, a radius of 0.05 m would shrink to 0.00005 and pass for a straight slot.
    scale(j.slot_radius, f.length);
    scale(j.gear_radius_a, f.length);
    scale(j.gear_radius_b, f.length);
}

// The factors divide by these values, so zero, negative, infinite and NaN scales are all refused.
bool usable(double v) {
    return std::isfinite(v) && v > 0;
}

} // namespace

Result<InternalUnits> internal_units_of(const doc::SceneModel& scene) {
    // The local name hides the scale functions above, none of which is called here. Components are
    // checked in the order length, time, mass, and the first bad one is reported.
    const auto& scale = scene.world_settings.unit_scale;
    if (!scale) {
        return InternalUnits{};
    }
    if (!usable(scale->length)) {
        return Error{ErrorCode::WorldNotBuilt, "Invalid parameter: unitScale.length"};
    }
    if (!usable(scale->time)) {
        return Error{ErrorCode::WorldNotBuilt, "Invalid parameter: unitScale.time"};
    }
    if (!usable(scale->mass)) {
        return Error{ErrorCode::WorldNotBuilt, "Invalid parameter: unitScale.mass"};
    }
    return InternalUnits{scale->length, scale->time, scale->mass};
}

// The scene is taken by value, so the caller's document keeps its SI values.
doc::SceneModel to_internal_units(doc::SceneModel scene, const InternalUnits& units) {
    if (units.is_identity()) {
        return scene;
    }
    const Factors f = factors_of(units);
    doc::WorldSettings& w = scene.world_settings;
    scale(w.gravity, f.acceleration);
    scale(w.linear_damping, f.rate);
    scale(w.angular_damping, f.rate);
    scale(w.max_duration, f.time);
    for (doc::BodyModel& b : scene.bodies) {
        convert_body(b, f);
    }
    for (doc::JointModel& j : scene.joints) {
        convert_joint(j, f);
    }
    for (doc::ForceModel& force : scene.forces) {
        scale(force.point, f.length);
    }
    for (doc::BodyPoint& p : scene.points) {
        scale(p.local, f.length);
    }
    return scene;
}

// Expects a frame still in internal units; a second call on the same frame would scale it again.
void to_document_units(PhysicsSnapshot& snap, const InternalUnits& units) {
    if (units.is_identity()) {
        return;
    }
    const Factors f = factors_of(units);
    const double length = 1 / f.length;
    const double time = 1 / f.time;
    const double speed = 1 / f.speed;
    const double rate = 1 / f.rate;
    const double acceleration = 1 / f.acceleration;
    const double force = 1 / f.force;
    const double torque = 1 / f.torque;
    snap.timestamp *= time;
    snap.physics_time *= time;
    for (BodySnapshot& b : snap.bodies) {
        scale(b.transform.position, length);
        scale(b.velocity, speed);
        scale(b.angular_velocity, rate);
        // Inertia is divided by its forward factor directly, which is the same as multiplying by
        // the size of its unit.
        b.inertia /= f.inertia;
        scale(b.support_normal_force, force);
        scale(b.support_traction_force, force);
        scale(b.acceleration, acceleration);
        scale(b.world_center, length);
        scale(b.solver_velocity, speed);
        scale(b.applied_force, force);
        scale(b.drag_force, force);
        scale(b.field_force, force);
        scale(b.buoyancy, force);
        for (ContactForce& c : b.contacts) {
            scale(c.normal_force, force);
            scale(c.friction_force, force);
            scale(c.point, length);
        }
    }
    for (JointSnapshot& j : snap.joints) {
        scale(j.anchor_a, length);
        scale(j.anchor_b, length);
        scale(j.reaction_force, force);
        scale(j.reaction_torque, torque);
        scale(j.force_on_a, force);
        scale(j.motor_torque, torque);
        scale(j.tension, force);
        scale(j.translation, length);
        scale(j.slide_speed, speed);
        scale(j.motor_force, force);
    }
    // The binding is a reference, so the changes land in the snapshot itself.
    for (auto& [id, applied] : snap.forces) {
        scale(applied.point, length);
        scale(applied.force, force);
    }
    if (snap.hand) {
        scale(snap.hand->grab_point, length);
        scale(snap.hand->target, length);
        scale(snap.hand->force, force);
    }
}

} // namespace vt
