/*
 * Adds up the mechanical energy of a running world and decides whether a scene should keep that
 * sum. The energy total and the contact test read live Box2D objects and the engine's spring
 * records, so each answer holds only for the moment of the call. The conservation test reads the
 * document model alone and needs no world. It looks for one reason to say no and returns at the
 * first it finds.
 */
#include "core/world_energy.h"

#include "core/world_records.h"

#include <cmath>

namespace vt {

WorldEnergy world_energy(const WorldRecords& w) {
    WorldEnergy e;
    const b2Vec2 g = w.world->GetGravity();
    for (const b2Body* body : w.bodies) {
        // Entries can be null or disabled, so both are tested before the body is read. Static and
        // kinematic bodies have no mass in Box2D and would add nothing.
        if (body == nullptr || !body->IsEnabled() || body->GetType() != b2_dynamicBody) {
            continue;
        }
        const double m = body->GetMass();
        const b2Vec2 v = body->GetLinearVelocity();
        const b2Vec2 c = body->GetWorldCenter();
        // Box2D gives the inertia about the body's origin; the centre's is what spins.
        const b2Vec2 local = body->GetLocalCenter();
        // The m·|v|² term already uses the centre's velocity, so leaving m·d² in would count it
        // twice. With m = 2, a centre 3 from the origin and a reported inertia of 19, this leaves
        // 19 − 2·9 = 1.
        const double inertia = body->GetInertia() - m * (local.x * local.x + local.y * local.y);
        const double w_rad = body->GetAngularVelocity();
        e.kinetic += 0.5 * m * (v.x * v.x + v.y * v.y) + 0.5 * inertia * w_rad * w_rad;
        // Gravity points down, so the minus sign makes height positive: m = 2, scale 1, g = (0,
        // −10) and a centre at height 3 give −(2·−30) = 60.
        e.potential -= m * body->GetGravityScale() * (g.x * c.x + g.y * c.y);
    }
    for (const SpringElement& s : w.springs) {
        // A broken connection's spring record can still be in the list; its stored energy must no
        // longer count.
        if (w.connections[s.connection].broken) {
            continue;
        }
        const b2Vec2 a = s.a->GetWorldPoint(s.local_anchor_a);
        const b2Vec2 b = s.b->GetWorldPoint(s.local_anchor_b);
        // Negative when compressed. For a separator with rest length 2, a length of 1.5 gives −0.5
        // and stores 0.125·k, while a length of 3 gives 1 and is skipped below.
        const double stretch = std::hypot(b.x - a.x, b.y - a.y) - s.rest_length;
        if (s.push_only && stretch > 0) {
            continue;
        }
        e.potential += 0.5 * s.stiffness * stretch * stretch;
    }
    for (const TorsionSpring& s : w.torsion_springs) {
        if (w.connections[s.connection].broken) {
            continue;
        }
        // Taken as A minus B, the same sense as `rest_angle`. Box2D does not wrap body angles, so
        // whole turns add to the twist.
        const double twist = s.a->GetAngle() - s.b->GetAngle() - s.rest_angle;
        e.potential += 0.5 * s.stiffness * twist * twist;
    }
    return e;
}

bool has_lossy_contact(const WorldRecords& w) {
    // Box2D lists a contact as soon as two bounding boxes overlap, so being in the list does not
    // mean the shapes touch.
    for (const b2Contact* c = w.world->GetContactList(); c != nullptr; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() ||
            c->GetFixtureB()->IsSensor()) {
            continue;
        }
        const bool moving = c->GetFixtureA()->GetBody()->GetType() == b2_dynamicBody ||
                            c->GetFixtureB()->GetBody()->GetType() == b2_dynamicBody;
        if (moving && (c->GetFriction() > 0 || c->GetRestitution() < 1)) {
            return true;
        }
    }
    return false;
}

namespace {

bool positive(const std::optional<float>& v) {
    return v && *v > 0;
}

// The size of the radius decides, not its sign, so an arc bending either way is not straight.
bool straight_slot(const doc::JointModel& j) {
    return !j.slot_radius || std::fabs(*j.slot_radius) <= 0.0001f;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

bool is_conservative(const doc::SceneModel& scene) {
    using doc::JointType;
    const doc::WorldSettings& world = scene.world_settings;
    if (world.linear_damping > 0 || world.angular_damping > 0 || !scene.liquids.empty() ||
        !scene.forces.empty()) {
        return false;
    }
    // These two flags are gathered over all bodies first, because whether a capacitor or magnetic
    // region matters depends on what the bodies carry.
    bool charged = false;
    bool conducting = false;
    for (const doc::BodyModel& b : scene.bodies) {
        const bool dynamic = b.type == doc::BodyType::Dynamic;
        if (b.linear_damping > 0 || b.angular_damping > 0 || b.type == doc::BodyType::Kinematic ||
            b.wire || b.driving_force) {
            return false;
        }
        if (dynamic && b.air_drag && (b.air_drag->linear > 0 || b.air_drag->quadratic > 0)) {
            return false;
        }
        // Only blank texts pass. The formulas are not evaluated here, so a text of "0" still
        // counts as a force.
        if (dynamic && b.formula_force &&
            !(blank(b.formula_force->x) && blank(b.formula_force->y) &&
              blank(b.formula_force->torque))) {
            return false;
        }
        charged = charged || (dynamic && b.charge && *b.charge != 0);
        conducting = conducting || (dynamic && b.conductor && b.conductor->resistance > 0);
    }
    for (const doc::FieldRegion& region : scene.field_regions) {
        // Any fluid takes energy away; a capacitor's field does work on charges; a current
        // induced in a moving conductor turns its motion into heat.
        if (region.kind == doc::FieldRegionKind::Fluid ||
            (region.kind == doc::FieldRegionKind::Capacitor && charged) ||
            (region.kind == doc::FieldRegionKind::Magnetic && conducting)) {
            return false;
        }
    }
    for (const doc::JointModel& j : scene.joints) {
        switch (j.type) {
        case JointType::Spring:
        case JointType::Separator:
        case JointType::TorsionSpring:
            // An absent damping is the default 5.
            if (!j.damping || *j.damping > 0) {
                return false;
            }
            break;
        case JointType::Damper:
        case JointType::Rope:
        case JointType::Motor:
        case JointType::Actuator:
        case JointType::LengthActuator:
            return false;
        case JointType::Slot:
        case JointType::Prismatic:
            if (straight_slot(j) && (positive(j.stiffness) || j.motor_torque)) {
                return false;
            }
            break;
        // Types without a case pass without a look at their settings, so a new type that adds or
        // takes energy needs its own case.
        default:
            break;
        }
    }
    return true;
}

} // namespace vt
