#pragma once

#include "document/values.h"

#include <optional>
#include <string>

namespace vt::doc {

/// The units the engine computes in, for planets or particles; stored values stay SI.
struct UnitScale {
    double length = 1; ///< m per engine unit
    double time = 1;   ///< s per engine unit
    double mass = 1;   ///< kg per engine unit
};

template <class Io>
void describe(Io& io, UnitScale& u) {
    io.member("length", u.length);
    io.member("mass", u.mass);
    io.member("time", u.time);
}

/// Gravity, solver switches and run settings of a scene.
struct WorldSettings {
    Vector2 gravity{0, -9.81f}; ///< m/s²
    float linear_damping = 0;
    float angular_damping = 0;
    bool allow_sleep = true;
    bool warm_starting = true;
    bool continuous_physics = true;
    bool sub_stepping = false;
    int velocity_iterations = 16;
    int position_iterations = 8;
    bool conserve_energy = true;
    std::optional<double> max_duration; ///< s
    bool accurate_integration = false;
    bool universal_gravitation = false;
    double gravitational_constant = 6.674e-11; ///< N·m²/kg²
    std::optional<UnitScale> unit_scale;
    std::optional<std::string> stop_condition;
    std::optional<bool> school_physics;
};

template <class Io>
void describe(Io& io, WorldSettings& w) {
    io.member_or("accurateIntegration", w.accurate_integration, false);
    io.member("allowSleep", w.allow_sleep);
    io.member("angularDamping", w.angular_damping);
    io.member_or("conserveEnergy", w.conserve_energy, true);
    io.member("continuousPhysics", w.continuous_physics);
    io.member_or("gravitationalConstant", w.gravitational_constant, 6.674e-11);
    io.member("gravity", w.gravity);
    io.member("linearDamping", w.linear_damping);
    io.optional("maxDuration", w.max_duration);
    io.member("positionIterations", w.position_iterations);
    io.optional("schoolPhysics", w.school_physics);
    io.optional("stopCondition", w.stop_condition);
    io.member("subStepping", w.sub_stepping);
    io.optional("unitScale", w.unit_scale);
    io.member_or("universalGravitation", w.universal_gravitation, false);
    io.member("velocityIterations", w.velocity_iterations);
    io.member("warmStarting", w.warm_starting);
}

} // namespace vt::doc
