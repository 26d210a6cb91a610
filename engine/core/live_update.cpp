/*
 * Pushes new values straight into a live Box2D world in two passes. The first only compares and
 * may refuse; the second writes, so a refusal leaves nothing half changed. Each value goes both to
 * the object that acts on it (a body, a joint or an engine-side force record) and to the scene
 * kept in the world's records. That kept scene is the "before" of the next comparison, so the
 * helpers that read old values must run ahead of the copy. At the end the bodies are woken, so
 * that the new values act at once.
 */
#include "core/live_update.h"

#include "core/body_builder.h"
#include "core/connection_builder.h"
#include "core/world_records.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vt {

namespace {

using doc::JointType;

// Compares by position, so the same bodies in another order count as another structure. The second
// pass relies on this: one index then means the same body or joint in the changed scene, the kept
// scene and the world's lists. Variables are matched by number alone, and their values are copied
// by position.
bool same_structure(const doc::SceneModel& a, const doc::SceneModel& b) {
    if (a.bodies.size() != b.bodies.size() || a.joints.size() != b.joints.size() ||
        a.variables.size() != b.variables.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.bodies.size(); ++i) {
        const doc::BodyModel& x = a.bodies[i];
        const doc::BodyModel& y = b.bodies[i];
        // A charge joins or leaves the fields, whose sources are made at load.
        if (x.id != y.id || x.type != y.type || x.charge != y.charge) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.joints.size(); ++i) {
        if (a.joints[i].id != b.joints[i].id || a.joints[i].type != b.joints[i].type) {
            return false;
        }
    }
    return true;
}

// Finds the engine-force record of a connection. Null means that the connection has no such
// record, which the form check below reads as "kept as a Box2D joint".
const SpringElement* spring_of(const WorldRecords& w, std::size_t connection) {
    for (const SpringElement& s : w.springs) {
        if (s.connection == connection) {
            return &s;
        }
    }
    return nullptr;
}

// A spring, damper or separator kept as engine forces must stay stable as one after the change;
// one kept as a Box2D joint (too stiff for forces) must stay too stiff. Otherwise its form
// changes, which only a new world can do.
bool spring_keeps_its_form(const WorldRecords& w, std::size_t index, const doc::JointModel& j) {
    const doc::JointModel& old = w.scene.joints[index];
    // A new rest length alone cannot change the form: the stability test takes only stiffness,
    // damping, the masses and the step.
    if (old.stiffness == j.stiffness && old.damping == j.damping) {
        return true;
    }
    const ConnectionState& c = w.connections[index];
    const bool moving = c.a->GetType() == b2_dynamicBody || c.b->GetType() == b2_dynamicBody;
    if (j.type != JointType::Spring || !moving) {
        return true;
    }
    // A body that is not dynamic counts as infinitely heavy and adds 0. A 2 kg ball on a spring
    // fixed to a static wall gives 0.5 + 0.
    auto inverse_mass = [](const b2Body* b) {
        return b->GetType() == b2_dynamicBody && b->GetMass() > 0 ? 1 / b->GetMass() : 0.0f;
    };
    const bool stable = explicit_spring_is_stable(j.stiffness_or_default(), j.damping_or_default(),
                                                  inverse_mass(c.a) + inverse_mass(c.b),
                                                  static_cast<float>(w.step));
    // The form holds when both sides agree: stable and kept as forces, or unstable and kept as a
    // joint. A soft spring made too stiff gives false against true, and the world has to be
    // rebuilt.
    return stable == (spring_of(w, index) != nullptr);
}

// Looks among the force records first and falls back to the Box2D distance joint, since a
// connection may live in either. A damper gets stiffness 0, so only its damping acts.
void set_spring(WorldRecords& w, std::size_t index, const doc::JointModel& j) {
    const float k = j.type == JointType::Damper ? 0.0f : j.stiffness_or_default();
    const float c = j.damping_or_default();
    const float length = j.rest_length_or_default();
    for (SpringElement& s : w.springs) {
        if (s.connection == index) {
            s.stiffness = k;
            s.damping = c;
            s.rest_length = length;
            return;
        }
    }
    b2Joint* joint = w.connections[index].joint;
    // The type is tested before the cast; with no joint, or one of another type, nothing is
    // written.
    if (joint != nullptr && joint->GetType() == e_distanceJoint) {
        auto* rod = static_cast<b2DistanceJoint*>(joint);
        rod->SetStiffness(k);
        rod->SetDamping(c);
        rod->SetLength(length);
    }
}

void set_motor(WorldRecords& w, std::size_t index, const doc::JointModel& j) {
    if (j.type == JointType::LengthActuator) {
        for (LengthActuator& a : w.length_actuators) {
            if (a.connection == index) {
                // A length actuator has no Box2D motor to set. Its rate is read on each sub-step
                // by `advance_length_actuator`, which moves the rod unless a finite target
                // overrides the rate.
                a.rate = j.motor_speed_or_default();
            }
        }
        return;
    }
    b2Joint* joint = w.connections[index].joint;
    if (joint == nullptr) {
        return;
    }
    const MotorSetting m = motor_setting(j);
    // The joint's real type decides what the limit means: a torque for a revolute or wheel joint,
    // a force for a prismatic one.
    switch (joint->GetType()) {
    case e_revoluteJoint: {
        auto* pin = static_cast<b2RevoluteJoint*>(joint);
        // Only a motor that is already running takes new settings; a joint whose motor is off is
        // not switched on here.
        if (pin->IsMotorEnabled()) {
            pin->SetMotorSpeed(m.speed);
            pin->SetMaxMotorTorque(m.limit);
        }
        break;
    }
    case e_prismaticJoint: {
        auto* slide = static_cast<b2PrismaticJoint*>(joint);
        if (slide->IsMotorEnabled()) {
            slide->SetMotorSpeed(m.speed);
            slide->SetMaxMotorForce(m.limit);
        }
        break;
    }
    case e_wheelJoint: {
        auto* wheel = static_cast<b2WheelJoint*>(joint);
        if (wheel->IsMotorEnabled()) {
            wheel->SetMotorSpeed(m.speed);
            wheel->SetMaxMotorTorque(m.limit);
        }
        break;
    }
    default:
        break;
    }
}

// Must run before the kept scene takes the new material, because the mass is scaled by new density
// over old. From 2 to 6 the ratio is 3, and mass and inertia triple.
void set_material(WorldRecords& w, std::size_t index, const doc::Material& m) {
    b2Body* body = w.bodies[index];
    const doc::Material& old = w.scene.bodies[index].material;
    // Both densities must be positive for the ratio to be usable: an old 0 would divide by zero,
    // and a new 0 would leave a dynamic body without mass.
    if (old.density != m.density && old.density > 0 && m.density > 0 &&
        body->GetType() == b2_dynamicBody) {
        // Mass and inertia both grow with the density; a custom centre or inertia stays where
        // the document put it.
        const float ratio = m.density / old.density;
        b2MassData data;
        // Box2D gives and takes the inertia about the body's origin, not its centre of mass.
        // Scaling mass and inertia by one ratio with the centre untouched therefore scales the
        // central inertia alike.
        body->GetMassData(&data);
        data.mass *= ratio;
        data.I *= ratio;
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            // Setting a fixture's density does not change the body's mass in Box2D. It is scaled
            // so that the fixtures agree with the mass data set below, and fixtures of unequal
            // density keep their proportions.
            f->SetDensity(f->GetDensity() * ratio);
        }
        body->SetMassData(&data);
    }
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        f->SetFriction(usable_friction(m.friction));
        f->SetRestitution(usable_restitution(m.restitution));
    }
    BodyContactInfo& info = w.rules->bodies()[index];
    // Cleared first, so that an earlier value does not outlive its removal. A static friction is
    // kept only above the sliding one: 0.6 over 0.4 is stored, 0.3 is dropped.
    info.static_friction.reset();
    if (m.static_friction && *m.static_friction > m.friction) {
        info.static_friction = *m.static_friction;
    }
}

} // namespace

// Call it between steps, as Box2D does not accept new mass data while it is stepping.
bool apply_live_changes(WorldRecords& w, const doc::SceneModel& changed) {
    if (!same_structure(w.scene, changed)) {
        return false;
    }
    // Every spring is checked before the first write below; checking inside the writing loop could
    // refuse with gravity and materials already changed.
    for (std::size_t i = 0; i < changed.joints.size(); ++i) {
        const JointType t = changed.joints[i].type;
        const bool spring =
            t == JointType::Spring || t == JointType::Damper || t == JointType::Separator;
        if (spring && !spring_keeps_its_form(w, i, changed.joints[i])) {
            return false;
        }
    }

    const doc::Vector2 g = changed.world_settings.gravity;
    w.world->SetGravity(b2Vec2(g.x, g.y));
    w.scene.world_settings.gravity = g;
    for (std::size_t i = 0; i < changed.bodies.size(); ++i) {
        // The order of these two lines matters: copied first, the old density would equal the new
        // one and the mass would never change.
        set_material(w, i, changed.bodies[i].material);
        w.scene.bodies[i].material = changed.bodies[i].material;
    }
    for (std::size_t i = 0; i < changed.joints.size(); ++i) {
        const doc::JointModel& j = changed.joints[i];
        // A broken connection is passed over whole: neither its live element nor its kept settings
        // are written.
        if (w.connections[i].broken) {
            continue;
        }
        switch (j.type) {
        case JointType::Spring:
        case JointType::Damper:
        case JointType::Separator:
            set_spring(w, i, j);
            break;
        case JointType::TorsionSpring:
            for (TorsionSpring& s : w.torsion_springs) {
                if (s.connection == i) {
                    s.stiffness = j.stiffness_or_default();
                    s.damping = j.damping_or_default();
                }
            }
            break;
        case JointType::Motor:
        case JointType::Actuator:
        case JointType::Slot:
        case JointType::LengthActuator:
            set_motor(w, i, j);
            break;
        default:
            break;
        }
        // Only these settings are taken over. A difference in another joint field is neither
        // refused nor applied, so the caller must pass scenes that differ in live values only.
        doc::JointModel& kept = w.scene.joints[i];
        kept.stiffness = j.stiffness;
        kept.damping = j.damping;
        kept.rest_length = j.rest_length;
        kept.motor_speed = j.motor_speed;
        kept.motor_torque = j.motor_torque;
        kept.max_motor_force = j.max_motor_force;
    }
    for (std::size_t i = 0; i < changed.variables.size(); ++i) {
        w.scene.variables[i].value = changed.variables[i].value;
    }
    // Everything may move differently now: sleeping bodies wake, and the accurate integrator
    // restarts from the world.
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        w.bodies[i]->SetAwake(w.bodies[i]->GetType() != b2_staticBody);
        w.kicked_bodies.insert(i);
    }
    return true;
}

} // namespace vt
