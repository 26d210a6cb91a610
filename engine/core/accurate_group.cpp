/*
 * Moves a group of bodies as one system of differential equations. Each body owns
 * accurate_state_size consecutive doubles, of which the first six are centre x and y, angle,
 * velocity x and y, and angular velocity. prepare_accurate_state loads them from the world and
 * shifts the velocities half a step ahead, advance_accurate_group passes them to the
 * Dormand-Prince integrator with accurate_derivative as the right-hand side, and
 * accurate_write_back shifts the velocities back and returns one body's result. The three must run
 * in that order with the same h.
 */
#include "core/accurate_group.h"

#include "core/field_forces.h"
#include "core/field_regions.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace vt {

namespace {

// Anchors closer than this give a spring no direction, so it applies nothing.
constexpr double min_spring_length = 0.000001;

// A positive angle turns x towards y: a quarter turn takes (1, 0) to (0, 1).
PlaneVector rotate(double angle, PlaneVector v) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// With an arm and a force this is the torque about the centre, positive in the sense in which
// rotate turns.
double cross(PlaneVector a, PlaneVector b) {
    return a.x * b.y - a.y * b.x;
}

// Forces and torques are summed into the acceleration slots of the derivative and divided by
// mass and inertia at the end, so a derivative call allocates nothing.
void add_force(std::span<double> derivative, std::size_t body, PlaneVector force) {
    derivative[body * accurate_state_size + 3] += force.x;
    derivative[body * accurate_state_size + 4] += force.y;
}

void add_torque(std::span<double> derivative, std::size_t body, double torque) {
    derivative[body * accurate_state_size + 5] += torque;
}

PlaneVector center_of(std::span<const double> state, std::size_t body) {
    return {state[body * accurate_state_size], state[body * accurate_state_size + 1]};
}

// The force on a body at `at` from a field body at `from`, both in internal lengths, or zero
// when the pair takes no part. Like charges repel; masses attract.
PlaneVector field_force(const FieldSettings& fields, PlaneVector at, double charge_at,
                        double mass_at, PlaneVector from, double charge_from, double mass_from) {
    // The two laws are judged separately, so a pair with only one charged body can still attract
    // by mass.
    const bool coulomb = fields.coulomb && charge_at != 0 && charge_from != 0;
    const bool gravitation = fields.gravitational_constant != 0 && mass_at > 0 && mass_from > 0;
    if (!coulomb && !gravitation) {
        return {};
    }
    // The softening is measured in the world's own units, as the world's field forces are.
    const double ix = at.x - from.x;
    const double iy = at.y - from.y;
    const double unit = fields.length_unit_m;
    const double dx = ix * unit;
    const double dy = iy * unit;
    const double r2 = (ix * ix + iy * iy + field_softening) * unit * unit;
    // dx and dy below cancel one power of the distance, leaving an inverse-square force: for dx =
    // 3, dy = 4 and no softening the factor is 1/125 and the vector's length 5/125 = 1/25.
    const double inverse_r3 = 1.0 / (r2 * std::sqrt(r2));
    double strength = 0; // N/m, along (at − from)
    if (coulomb) {
        strength += coulomb_constant * charge_at * charge_from * inverse_r3;
    }
    if (gravitation) {
        strength -= fields.gravitational_constant * mass_at * mass_from * inverse_r3;
    }
    // Multiplied by dx and dy in metres, strength gives newtons; the division turns them into the
    // internal force unit.
    const double to_internal = strength / fields.force_unit_n;
    return {dx * to_internal, dy * to_internal};
}

// Where a spring end is and how fast it moves; a fixed end stays at its world anchor.
struct SpringEnd {
    PlaneVector arm; ///< from the body's centre of mass to the anchor
    PlaneVector point;
    PlaneVector velocity;
};

SpringEnd spring_end(const AccurateGroupModel& model, std::size_t body, PlaneVector anchor,
                     std::span<const double> state) {
    // fixed_end marks the absence of a body and must be caught before it is used as an index.
    if (body == AccurateSpring::fixed_end) {
        return {{}, anchor, {}};
    }
    assert(body < model.bodies.size());
    const double* s = &state[body * accurate_state_size];
    const PlaneVector centre = model.bodies[body].local_center;
    // Anchors are given from the body's origin but the state follows the centre of mass, so the
    // local centre comes off before the turn.
    const PlaneVector arm = rotate(s[2], {anchor.x - centre.x, anchor.y - centre.y});
    // Velocity of the anchor point: v + ω × r.
    return {arm, {s[0] + arm.x, s[1] + arm.y}, {s[3] - s[5] * arm.y, s[4] + s[5] * arm.x}};
}

void add_spring(const AccurateGroupModel& model, const AccurateSpring& spring,
                std::span<const double> state, std::span<double> derivative) {
    const SpringEnd a = spring_end(model, spring.body_a, spring.local_anchor_a, state);
    const SpringEnd b = spring_end(model, spring.body_b, spring.local_anchor_b, state);
    const double dx = b.point.x - a.point.x;
    const double dy = b.point.y - a.point.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Leaving here also avoids a division by zero, whose NaN would spread through the derivative.
    // Damping is dropped along with the spring force.
    if (length <= min_spring_length) {
        return;
    }
    const PlaneVector u{dx / length, dy / length};
    const double rel_vx = b.velocity.x - a.velocity.x;
    const double rel_vy = b.velocity.y - a.velocity.y;
    // Positive f pulls the ends together: stiffness 100, rest length 1 and length 1.2 give 20 on a
    // towards b. The damping term uses only the speed along the spring, positive while it
    // lengthens.
    double f = spring.stiffness * (length - spring.rest_length) +
               spring.damping * (u.x * rel_vx + u.y * rel_vy);
    if (spring.push_only) {
        // A push-only spring acts only while shorter than its rest length. Damping may weaken the
        // push but cannot make it a pull: f = -5 stays, f = 2 becomes 0.
        f = length < spring.rest_length ? std::min(f, 0.0) : 0.0;
    }
    const PlaneVector on_a{f * u.x, f * u.y};
    if (spring.body_a != AccurateSpring::fixed_end) {
        add_force(derivative, spring.body_a, on_a);
        add_torque(derivative, spring.body_a, cross(a.arm, on_a));
    }
    // The force on b is the negative of on_a, hence the minus before the cross product; equal and
    // opposite forces leave the pair's total momentum unchanged.
    if (spring.body_b != AccurateSpring::fixed_end) {
        add_force(derivative, spring.body_b, {-on_a.x, -on_a.y});
        add_torque(derivative, spring.body_b, -cross(b.arm, on_a));
    }
}

// The force of the field regions on each charge of the group at its stage position and
// velocity: the magnetic part turns with the velocity within the step, so it does no work.
void add_region_forces(const AccurateGroupModel& model, std::span<const double> state,
                       std::span<double> derivative) {
    if (model.regions.empty()) {
        return;
    }
    const FieldSettings& fields = model.fields;
    for (std::size_t i = 0; i < model.bodies.size(); ++i) {
        const double q = model.bodies[i].charge;
        if (q == 0) {
            continue;
        }
        const double* s = &state[i * accurate_state_size];
        // Position and velocity go in as metres and metres per second, and the returned newtons
        // are converted back before they join the internal forces.
        const PlaneVector f = region_force_on_charge(
            model.regions, q, {s[0] * fields.length_unit_m, s[1] * fields.length_unit_m},
            {s[3] * fields.speed_unit_ms, s[4] * fields.speed_unit_ms});
        add_force(derivative, i, {f.x / fields.force_unit_n, f.y / fields.force_unit_n});
    }
}

void add_fields(const AccurateGroupModel& model, std::span<const double> state,
                std::span<double> derivative) {
    const FieldSettings& fields = model.fields;
    if (!fields.coulomb && fields.gravitational_constant == 0) {
        return;
    }
    const std::size_t n = model.bodies.size();
    for (std::size_t i = 0; i < n; ++i) {
        const AccurateBody& bi = model.bodies[i];
        const PlaneVector ri = center_of(state, i);
        // Starting at i + 1 visits each pair once, so one evaluation serves both bodies with
        // opposite signs.
        for (std::size_t j = i + 1; j < n; ++j) {
            const AccurateBody& bj = model.bodies[j];
            // Neither of two probes makes a field for the other to feel, so the pair can be
            // skipped whole.
            if (bi.is_probe && bj.is_probe) {
                continue;
            }
            const PlaneVector on_i =
                field_force(fields, ri, bi.charge, bi.gravitational_mass, center_of(state, j),
                            bj.charge, bj.gravitational_mass);
            // A probe feels the other body's field but makes none of its own.
            if (!bj.is_probe) {
                add_force(derivative, i, on_i);
            }
            if (!bi.is_probe) {
                add_force(derivative, j, {-on_i.x, -on_i.y});
            }
        }
        // Field sources lie outside the integrated state: they act on the group's bodies, probes
        // included, from a fixed position, and no reaction on them is recorded.
        for (const FieldSource& source : model.field_sources) {
            add_force(derivative, i,
                      field_force(fields, ri, bi.charge, bi.gravitational_mass, source.position,
                                  source.charge, source.gravitational_mass));
        }
    }
}

} // namespace

// Slots 3 to 5 of each body hold force and torque until the last loop turns them into
// accelerations, so any new force must be added before that loop. The state is only read, which
// lets the integrator call this for trial stages.
void accurate_derivative(const AccurateGroupModel& model, double t, std::span<const double> state,
                         std::span<double> derivative) {
    const std::size_t n = model.bodies.size();
    assert(state.size() == n * accurate_state_size);
    assert(derivative.size() == state.size());

    for (std::size_t i = 0; i < n; ++i) {
        const AccurateBody& body = model.bodies[i];
        const double* s = &state[i * accurate_state_size];
        double* d = &derivative[i * accurate_state_size];
        d[0] = s[3];
        d[1] = s[4];
        // A body with fixed rotation keeps its angle even if its state carries an angular
        // velocity.
        d[2] = body.fixed_rotation ? 0.0 : s[5];
        PlaneVector force = body.other_force;
        const double speed = std::sqrt(s[3] * s[3] + s[4] * s[4]);
        // The drag force is linear times speed plus quadratic times speed squared: 2 and 0.5 at
        // speed 4 give a factor of 4 and a force of 16 against the motion. Negative coefficients
        // count as zero, so drag cannot speed a body up.
        const double drag =
            std::max(body.drag_linear, 0.0) + std::max(body.drag_quadratic, 0.0) * speed;
        force.x -= drag * s[3];
        force.y -= drag * s[4];
        if (body.driving) {
            const AccurateDriving& drive = *body.driving;
            // The sine is taken at the stage's own time t, so the drive varies within a step while
            // its direction stays fixed.
            const double size =
                drive.amplitude *
                std::sin(2.0 * std::numbers::pi * drive.frequency * t + drive.phase);
            force.x += size * std::cos(drive.angle);
            force.y += size * std::sin(drive.angle);
        }
        // Plain assignment overwrites whatever an earlier call left in these slots; springs and
        // fields may add to them only afterwards.
        d[3] = force.x;
        d[4] = force.y;
        d[5] = body.other_torque;
    }
    for (const AccurateSpring& spring : model.springs) {
        add_spring(model, spring, state, derivative);
    }
    add_fields(model, state, derivative);
    add_region_forces(model, state, derivative);

    for (std::size_t i = 0; i < n; ++i) {
        const AccurateBody& body = model.bodies[i];
        double* d = &derivative[i * accurate_state_size];
        double ax = 0;
        double ay = 0;
        // Gravity joins after the division because it is already an acceleration. Without positive
        // mass a body gets neither forces nor gravity, so its velocity stays constant.
        if (body.mass > 0) {
            ax = d[3] / body.mass + body.gravity.x;
            ay = d[4] / body.mass + body.gravity.y;
        }
        // A guided body gets no angular acceleration, whatever torque the springs have summed for
        // it.
        const bool turns = !body.fixed_rotation && body.inertia > 0 && !body.guide_axis;
        const double alpha = turns ? d[5] / body.inertia : 0.0;
        if (body.guide_axis) {
            const PlaneVector u = *body.guide_axis;
            const double uu = u.x * u.x + u.y * u.y;
            // Dividing by uu lets the axis have any length: u = (2, 0) and acceleration (3, 5)
            // give 6/4 = 1.5 and so (3, 0). A zero axis yields no acceleration.
            const double along = uu > 0 ? (ax * u.x + ay * u.y) / uu : 0.0;
            ax = along * u.x;
            ay = along * u.y;
        }
        d[3] = ax;
        d[4] = ay;
        d[5] = alpha;
    }
}

void prepare_accurate_state(const AccurateGroupModel& model, double t, double h,
                            std::span<const WorldBodyState> world, std::span<double> state) {
    const std::size_t n = model.bodies.size();
    assert(world.size() == n);
    assert(state.size() == n * accurate_state_size);
    for (std::size_t i = 0; i < n; ++i) {
        double* s = &state[i * accurate_state_size];
        s[0] = world[i].center.x;
        s[1] = world[i].center.y;
        s[2] = world[i].angle;
        s[3] = world[i].velocity.x;
        s[4] = world[i].velocity.y;
        s[5] = world[i].angular_velocity;
    }
    std::vector<double> derivative(state.size());
    // Taken once for the whole group before any velocity is shifted, since drag, spring damping
    // and region forces depend on the velocities, including those of other bodies.
    accurate_derivative(model, t, state, derivative);
    for (std::size_t i = 0; i < n; ++i) {
        const AccurateBody& body = model.bodies[i];
        double* s = &state[i * accurate_state_size];
        const double* d = &derivative[i * accurate_state_size];
        s[3] += 0.5 * h * d[3];
        s[4] += 0.5 * h * d[4];
        s[5] += 0.5 * h * d[5];
        // Drops any velocity across the guide that came from the world. accurate_derivative only
        // removes acceleration across it, so a sideways velocity left here would persist through
        // the step.
        if (body.guide_axis) {
            const PlaneVector u = *body.guide_axis;
            const double uu = u.x * u.x + u.y * u.y;
            const double along = uu > 0 ? (s[3] * u.x + s[4] * u.y) / uu : 0.0;
            s[3] = along * u.x;
            s[4] = along * u.y;
        }
    }
}

// Expects a state already prepared for t0. The carried step and the workspace go straight to the
// integrator.
AccurateStepResult advance_accurate_group(const AccurateGroupModel& model, double t0, double h,
                                          std::span<double> state, double carried_step,
                                          DormandPrinceWorkspace& workspace) {
    AccurateStepResult result;
    // One slot for each state value, as accurate_write_back asserts when it reads the
    // accelerations from here.
    result.final_derivative.resize(state.size());
    auto derivative = [&model](double t, std::span<const double> y, std::span<double> dy) {
        accurate_derivative(model, t, y, dy);
    };
    result.integration = dormand_prince_advance(state, t0, h, carried_step, derivative,
                                                result.final_derivative, workspace);
    return result;
}

WorldBodyWrite accurate_write_back(const AccurateGroupModel& model, std::size_t index, double h,
                                   std::span<const double> state,
                                   std::span<const double> final_derivative) {
    assert(index < model.bodies.size());
    assert(state.size() == model.bodies.size() * accurate_state_size);
    assert(final_derivative.size() == state.size());
    const double* s = &state[index * accurate_state_size];
    const double* d = &final_derivative[index * accurate_state_size];
    // The world places a body by its origin, so the local centre is turned by the final angle and
    // taken off: at angle 0 with local centre (0.5, 0), a centre at x = 2 gives an origin at x =
    // 1.5.
    const PlaneVector offset = rotate(s[2], model.bodies[index].local_center);
    WorldBodyWrite out;
    out.origin = {s[0] - offset.x, s[1] - offset.y};
    out.angle = s[2];
    // Uses the acceleration at the end of the step, not the one prepare_accurate_state used at its
    // start; for forces that change during the step the two differ.
    out.velocity = {s[3] - 0.5 * h * d[3], s[4] - 0.5 * h * d[4]};
    out.angular_velocity = s[5] - 0.5 * h * d[5];
    return out;
}

} // namespace vt
