/*
 * Reads one graph quantity out of one recorded sample. Position, velocity and acceleration are
 * first made relative to the reference motion, if there is one, and their components are then
 * taken along the measuring axes. Many other quantities are returned just as the sample stores
 * them, while the oscillation ones are worked out from the sample's oscillation state. A quantity
 * that does not apply to the sample reads 0, so a caller cannot tell that from a true zero.
 */
#include "measure/quantity_value.h"

#include <cmath>
#include <numbers>

namespace vt {

namespace {

// Below this speed a direction of motion is noise: the centripetal and tangential parts are 0.
constexpr double still_speed = 1e-6;
// An amplitude this small has no meaningful phase.
constexpr double no_amplitude = 1e-12;

struct Vec {
    double x = 0;
    double y = 0;
};

Vec of(const doc::Vector2& v) {
    return {v.x, v.y};
}

// The z component of the cross product: positive when b points counter-clockwise of a.
double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

double length(Vec v) {
    return std::hypot(v.x, v.y);
}

// A vector in the turned frame of the measuring axes.
Vec turned(Vec v, const std::optional<doc::MeasuringAxes>& axes) {
    if (!axes) {
        return v;
    }
    const double c = std::cos(static_cast<double>(axes->angle));
    const double s = std::sin(static_cast<double>(axes->angle));
    // Turns the vector by the negative of the axes' angle, which gives its components along them.
    // With axes turned 90°, (0, 1) becomes (1, 0). The origin plays no part here, so positions
    // must have it subtracted first.
    return {v.x * c + v.y * s, v.y * c - v.x * s};
}

double oscillation_value(const OscillationState& o, GraphQuantity q) {
    // gamma is the decay rate, damping / 2m, and omega2 the squared damped angular frequency, k/m
    // − gamma². The clamp at 0 puts critical and overdamped motion in one case, which the code
    // below tests as omega2 == 0; a mass of zero or less ends up there too.
    const double gamma = o.mass > 0 ? o.damping / (2 * o.mass) : 0;
    const double omega2 = o.mass > 0 ? std::max(o.stiffness / o.mass - gamma * gamma, 0.0) : 0;
    const double omega = std::sqrt(omega2);
    const double amplitude =
        omega2 > 0 ? std::hypot(o.x, (o.v + gamma * o.x) / omega) : std::abs(o.x);
    switch (q) {
    case GraphQuantity::OscillationDisplacement:
        return o.x;
    case GraphQuantity::RestoringForce:
        return -o.stiffness * o.x;
    case GraphQuantity::OscillationPotentialEnergy:
        return 0.5 * o.stiffness * o.x * o.x;
    case GraphQuantity::OscillationEnergy:
        return 0.5 * o.mass * o.v * o.v + 0.5 * o.stiffness * o.x * o.x;
    case GraphQuantity::OscillationAmplitude:
        return amplitude;
    case GraphQuantity::OscillationPhase: {
        if (amplitude <= no_amplitude || omega2 == 0) {
            return 0;
        }
        double phase = std::atan2(omega * o.x, o.v + gamma * o.x);
        // Moves atan2's range to 0 up to 2π. At x = −1, v = 0 without damping, −π/2 becomes 3π/2.
        return phase < 0 ? phase + 2 * std::numbers::pi : phase;
    }
    case GraphQuantity::OscillationPeriod:
        // An overdamped or critically damped motion has no period; 0 stands for "infinite".
        return omega2 > 0 ? 2 * std::numbers::pi / omega : 0;
    case GraphQuantity::RestoringConstant:
        return o.stiffness;
    case GraphQuantity::DampingConstant:
        return gamma;
    default:
        return 0;
    }
}

} // namespace

double quantity_value(const BodyTraceSample& s, GraphQuantity q,
                      const std::optional<doc::MeasuringAxes>& axes,
                      const std::optional<ReferenceMotion>& reference) {
    Vec p = of(s.position);
    Vec v = of(s.velocity);
    Vec a = of(s.acceleration);
    // Only these three are made relative. The force below stays as recorded, so with a reference
    // the acceleration shown need not equal force over mass.
    if (reference) {
        p = {p.x - reference->dx, p.y - reference->dy};
        v = {v.x - reference->vx, v.y - reference->vy};
        a = {a.x - reference->ax, a.y - reference->ay};
    }
    const Vec f = of(s.force);
    const Vec origin = axes ? of(axes->origin) : Vec{};

    switch (q) {
    case GraphQuantity::Time:
        return s.t;
    case GraphQuantity::PositionX:
        return turned({p.x - origin.x, p.y - origin.y}, axes).x;
    case GraphQuantity::PositionY:
        return turned({p.x - origin.x, p.y - origin.y}, axes).y;
    case GraphQuantity::VelocityX:
        return turned(v, axes).x;
    case GraphQuantity::VelocityY:
        return turned(v, axes).y;
    case GraphQuantity::Speed:
        return length(v);
    case GraphQuantity::Acceleration:
        return length(a);
    case GraphQuantity::AccelerationX:
        return turned(a, axes).x;
    case GraphQuantity::AccelerationY:
        return turned(a, axes).y;
    case GraphQuantity::Force:
        return length(f);
    case GraphQuantity::NetForceX:
        return turned(f, axes).x;
    case GraphQuantity::NetForceY:
        return turned(f, axes).y;
    case GraphQuantity::NormalForce:
        return s.normal_force;
    case GraphQuantity::Friction:
        return s.friction;
    case GraphQuantity::KineticEnergy:
        return s.kinetic_energy;
    case GraphQuantity::PotentialEnergy:
        return s.potential_energy;
    case GraphQuantity::TotalEnergy:
        return s.total_energy;
    case GraphQuantity::SceneKineticEnergy:
        return s.scene_kinetic_energy;
    case GraphQuantity::ScenePotentialEnergy:
        return s.scene_potential_energy;
    case GraphQuantity::SceneTotalEnergy:
        return s.scene_kinetic_energy + s.scene_potential_energy;
    case GraphQuantity::Emf:
        return s.emf;
    case GraphQuantity::Current:
        return s.current;
    case GraphQuantity::JouleHeat:
        return s.joule_heat;
    case GraphQuantity::OrbitalDistance:
        return s.orbital_distance;
    case GraphQuantity::ArealVelocity:
        return s.areal_velocity;
    case GraphQuantity::AngularVelocity:
        return s.angular_velocity;
    case GraphQuantity::AngularMomentum:
        return s.angular_momentum;
    case GraphQuantity::Momentum:
        return s.momentum;
    case GraphQuantity::SceneMomentumX:
        return s.scene_momentum.x;
    case GraphQuantity::SceneMomentumY:
        return s.scene_momentum.y;
    case GraphQuantity::CentripetalAcceleration:
    case GraphQuantity::CentripetalForce:
    case GraphQuantity::TangentialAcceleration: {
        // The stored velocity, not the relative one: these describe the body's own path.
        const Vec own = of(s.velocity);
        const Vec own_a = of(s.acceleration);
        const double speed = length(own);
        // Also guards the divisions by speed below.
        if (speed <= still_speed) {
            return 0;
        }
        if (q == GraphQuantity::CentripetalAcceleration) {
            // The part of the acceleration across the motion, without sign. For velocity (2, 0)
            // and acceleration (1, 3) this is |2·3 − 0·1| / 2 = 3, and the tangential part below
            // is (1·2 + 3·0) / 2 = 1, negative when the body slows.
            return std::abs(cross(own, own_a)) / speed;
        }
        if (q == GraphQuantity::CentripetalForce) {
            return std::abs(cross(own, f)) / speed;
        }
        return (own_a.x * own.x + own_a.y * own.y) / speed;
    }
    case GraphQuantity::OscillationDisplacement:
    case GraphQuantity::RestoringForce:
    case GraphQuantity::OscillationPotentialEnergy:
    case GraphQuantity::OscillationEnergy:
    case GraphQuantity::OscillationAmplitude:
    case GraphQuantity::OscillationPhase:
    case GraphQuantity::OscillationPeriod:
    case GraphQuantity::RestoringConstant:
    case GraphQuantity::DampingConstant:
        return s.oscillation ? oscillation_value(*s.oscillation, q) : 0;
    case GraphQuantity::TorqueAboutO:
        // Moves the torque from the scene's origin to the axes' origin O by subtracting O × F.
        // With O = (2, 0), F = (0, 3) and a stored torque of 0, the result is −6. Turning the axes
        // does not change it.
        return s.torque_at_origin - (origin.x * f.y - origin.y * f.x);
    case GraphQuantity::AngularMomentumAboutO: {
        const Vec momentum = of(s.linear_momentum);
        // The same shift with the linear momentum in place of the force; without axes O is (0, 0)
        // and the stored value comes back unchanged.
        return s.angular_momentum_at_origin - (origin.x * momentum.y - origin.y * momentum.x);
    }
    default:
        return 0;
    }
}

} // namespace vt
