/*
 * Picks the bodies that Box2D can leave to the Dormand-Prince integrator, gathers those coupled by
 * springs or fields into groups, and puts the integrator's motion in place of Box2D's in each
 * sub-step. form_accurate_groups makes the groups; prepare_accurate_groups then runs before the
 * Box2D step and integrate_accurate_groups after it. The two share each group's state vector: an
 * empty one means that the world must be read afresh, a filled one carries on in double precision.
 * A group that can't be integrated keeps Box2D's result.
 */
#include "core/accurate_integration.h"

#include "core/contact_rules.h"
#include "core/disjoint_sets.h"
#include "core/field_forces.h"
#include "core/world_records.h"

#include <algorithm>

namespace vt {

namespace {

// Empty text counts as blank too, because all_of holds on an empty range. The range from tab to
// carriage return takes in the line breaks.
bool is_blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// False for kinematic bodies as well as static ones, so form_accurate_groups has to test for
// kinematic ends of springs separately.
bool moves(const b2Body* body) {
    return body != nullptr && body->GetType() == b2_dynamicBody;
}

// A body without an index gives fixed_end, the largest size_t. It fails every `< n` test and is
// found in no group, so such a body is treated as a fixed end.
std::size_t index_of(const b2Body* body) {
    return ContactRules::index_of(body).value_or(AccurateSpring::fixed_end);
}

// Gives 0 with universal gravitation off, so that mass alone then never brings a body into the
// fields.
double gravitational_mass(const WorldRecords& w, const InternalUnits& units, std::size_t i) {
    if (!w.scene.world_settings.universal_gravitation) {
        return 0;
    }
    return gravitational_mass_of(w, i, units);
}

// Whether a body takes part in the fields between bodies, as their source or as their subject.
bool in_fields(const WorldRecords& w, const InternalUnits& units, std::size_t i) {
    const doc::BodyModel& b = w.scene.bodies[i];
    const bool charged = b.charge && *b.charge != 0;
    return charged || gravitational_mass(w, units, i) > 0;
}

// Whether a body touches anything solid: contacts act on it, which the integrator knows nothing
// of.
bool touches(const b2Body* body) {
    // The contact list also holds pairs whose bounding boxes merely overlap, hence the IsTouching
    // test. Sensors are passed over because Box2D applies no contact response to them.
    for (const b2ContactEdge* e = body->GetContactList(); e != nullptr; e = e->next) {
        const b2Contact* c = e->contact;
        if (c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) {
            return true;
        }
    }
    return false;
}

// Whether Box2D may leave a body of a group to the integrator in this sub-step.
bool free_to_integrate(const WorldRecords& w, std::size_t i) {
    // Asked twice per sub-step, before and after the Box2D step. A body added to kicked_bodies
    // between the two calls therefore keeps its group out of this sub-step, and of the next one
    // too if the entry is still there.
    const b2Body* body = w.bodies[i];
    return body->IsEnabled() && moves(body) && body->IsAwake() && !w.kicked_bodies.contains(i) &&
           !touches(body);
}

// The world axis of the guide that holds a body on a line, when it has one.
std::optional<PlaneVector> guide_axis_of(const WorldRecords& w, const b2Body* body) {
    for (const JointRecord& r : w.joints) {
        if (!r.is_axis_guide || (r.joint->GetBodyA() != body && r.joint->GetBodyB() != body)) {
            continue;
        }
        // The cast is unchecked: is_axis_guide must be set only on records that hold a prismatic
        // joint.
        auto* guide = static_cast<b2PrismaticJoint*>(r.joint);
        const b2Vec2 axis = guide->GetBodyA()->GetWorldVector(guide->GetLocalAxisA());
        return PlaneVector{axis.x, axis.y};
    }
    return std::nullopt;
}

// Runs in both the prepare and the integrate pass, so the model follows the world as it stands at
// each. Driving, other force and other torque keep their zero defaults, which fits because
// form_accurate_groups turns away bodies with such forces.
void build_model(const WorldRecords& w, const InternalUnits& units, AccurateGroupRecord& group) {
    AccurateGroupModel& model = group.model;
    const doc::WorldSettings& settings = w.scene.world_settings;
    const b2Vec2 g = w.world->GetGravity();
    model.bodies.resize(group.bodies.size());
    for (std::size_t k = 0; k < group.bodies.size(); ++k) {
        const std::size_t i = group.bodies[k];
        const b2Body* body = w.bodies[i];
        const doc::BodyModel& doc_body = w.scene.bodies[i];
        AccurateBody& b = model.bodies[k];
        // The vector keeps its elements between builds, so without this reset a drag that has
        // since been removed would go on acting.
        b = {};
        b.mass = body->GetMass();
        // The parallel axis theorem moves the inertia to the centre of mass. With mass 2, centre
        // (0.3, 0.4) and inertia 0.8 about the origin, 2 × 0.25 = 0.5 comes off and 0.3 is left.
        const b2Vec2 c = body->GetLocalCenter();
        // Box2D's inertia is about the body's origin.
        b.inertia = body->GetInertia() - body->GetMass() * b2Dot(c, c);
        b.fixed_rotation = body->IsFixedRotation();
        b.local_center = {c.x, c.y};
        const float scale = body->GetGravityScale();
        b.gravity = {g.x * scale, g.y * scale};
        if (doc_body.air_drag) {
            b.drag_linear = doc_body.air_drag->linear;
            b.drag_quadratic = doc_body.air_drag->quadratic;
        }
        b.charge = doc_body.charge.value_or(0.0f);
        b.gravitational_mass = gravitational_mass(w, units, i);
        b.is_probe = doc_body.is_probe.value_or(false);
        b.guide_axis = guide_axis_of(w, body);
    }
    model.springs.clear();
    for (std::size_t s : group.springs) {
        const SpringElement& e = w.springs[s];
        // Turns one end of a spring into an index within the group, not within the world: in a
        // group of bodies {4, 7}, an end on body 7 becomes 1 and keeps its local anchor.
        auto end = [&](const b2Body* body, b2Vec2 local) {
            const auto found = std::find(group.bodies.begin(), group.bodies.end(), index_of(body));
            if (found == group.bodies.end()) {
                // A fixed end: its anchor does not move.
                const b2Vec2 p = body->GetWorldPoint(local);
                return std::pair{AccurateSpring::fixed_end, PlaneVector{p.x, p.y}};
            }
            return std::pair{static_cast<std::size_t>(found - group.bodies.begin()),
                             PlaneVector{local.x, local.y}};
        };
        AccurateSpring spring;
        std::tie(spring.body_a, spring.local_anchor_a) = end(e.a, e.local_anchor_a);
        std::tie(spring.body_b, spring.local_anchor_b) = end(e.b, e.local_anchor_b);
        spring.stiffness = e.stiffness;
        spring.damping = e.damping;
        spring.rest_length = e.rest_length;
        spring.push_only = e.push_only;
        model.springs.push_back(spring);
    }
    model.field_sources.clear();
    model.fields = {};
    model.fields.length_unit_m = units.length_m;
    // A newton is kg·m/s². With units of 2 kg, 0.5 m and 0.1 s, the force unit is 2 × 0.5 / 0.01 =
    // 100 N and the speed unit 5 m/s.
    model.fields.force_unit_n = units.mass_kg * units.length_m / (units.time_s * units.time_s);
    model.fields.speed_unit_ms = units.length_m / units.time_s;
    model.regions = w.scene.field_regions;
    const bool has_fields = std::any_of(group.bodies.begin(), group.bodies.end(),
                                        [&](std::size_t i) { return in_fields(w, units, i); });
    if (!has_fields) {
        return;
    }
    model.fields.coulomb = true;
    model.fields.gravitational_constant =
        settings.universal_gravitation ? settings.gravitational_constant : 0.0;
    // Field bodies outside the group hold still for the sub-step; probes make no field.
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        const b2Body* body = w.bodies[i];
        // Members of the group are left out because the derivative already works out the forces
        // between them; as sources they would pull twice.
        if (!body->IsEnabled() || !in_fields(w, units, i) ||
            w.scene.bodies[i].is_probe.value_or(false) ||
            std::find(group.bodies.begin(), group.bodies.end(), i) != group.bodies.end()) {
            continue;
        }
        const b2Vec2 p = body->GetWorldCenter();
        model.field_sources.push_back(
            {{p.x, p.y}, w.scene.bodies[i].charge.value_or(0.0f), gravitational_mass(w, units, i)});
    }
}

} // namespace

// Narrows the candidates in passes, then joins the remaining ones with disjoint sets. A candidate
// coupled to nothing forms a group of its own. Bodies stand in rising index order within a group,
// and groups in the order of their lowest body.
std::vector<AccurateGroupRecord> form_accurate_groups(const WorldRecords& w,
                                                      const InternalUnits& units) {
    const doc::SceneModel& scene = w.scene;
    const doc::WorldSettings& settings = scene.world_settings;
    // Any one of these, even an impact on a single body, leaves the whole scene to Box2D: with no
    // groups, the later passes have nothing to loop over.
    if (!settings.accurate_integration || !scene.liquids.empty() || settings.linear_damping != 0 ||
        settings.angular_damping != 0 ||
        std::any_of(scene.bodies.begin(), scene.bodies.end(),
                    [](const doc::BodyModel& b) { return b.impact.has_value(); })) {
        return {};
    }
    const std::size_t n = w.bodies.size();
    std::vector<bool> candidate(n);
    for (std::size_t i = 0; i < n; ++i) {
        const doc::BodyModel& b = scene.bodies[i];
        const bool pushed_by_formula =
            b.formula_force && (!is_blank(b.formula_force->x) || !is_blank(b.formula_force->y) ||
                                !is_blank(b.formula_force->torque));
        // Written as !(x > 0) so that a zero or negative damping or resistance doesn't turn a body
        // away, whereas a current counts in either direction.
        candidate[i] = moves(w.bodies[i]) && !(b.linear_damping > 0) && !(b.angular_damping > 0) &&
                       !b.driving_force && !pushed_by_formula &&
                       !(b.wire && b.wire->current != 0) &&
                       !(b.conductor && b.conductor->resistance > 0);
    }
    auto leave = [&](const b2Body* body) {
        const std::size_t i = index_of(body);
        if (i < n) {
            candidate[i] = false;
        }
    };
    for (const doc::ForceModel& f : scene.forces) {
        if (const auto found = w.body_index.find(f.body); found != w.body_index.end()) {
            candidate[found->second] = false;
        }
    }
    for (const JointRecord& r : w.joints) {
        const b2Body* a = r.joint->GetBodyA();
        const b2Body* b = r.joint->GetBodyB();
        // An axis guide to a fixed body only keeps its body on a line, which the integrator
        // does; a guide between two moving bodies couples them.
        if (!r.is_axis_guide || (moves(a) && moves(b))) {
            leave(a);
            leave(b);
        }
    }
    for (const TorsionSpring& t : w.torsion_springs) {
        leave(t.a);
        leave(t.b);
    }
    // A spring to a body that Box2D moves couples the two integrations: both go to Box2D. This
    // can spread along a chain of springs, so it runs until nothing changes.
    for (bool changed = true; changed;) {
        // Take springs 0–1 and 1–2, in that order, with body 2 left to Box2D. The first pass drops
        // body 1, the second drops body 0 and the third changes nothing. Each change clears one
        // candidate, so the loop must end.
        changed = false;
        for (const SpringElement& s : w.springs) {
            const std::size_t a = index_of(s.a);
            const std::size_t b = index_of(s.b);
            const bool a_free = a < n && candidate[a];
            const bool b_free = b < n && candidate[b];
            // Held means moved by something other than the integrator. A static end is not held,
            // so a spring to a wall keeps its body a candidate.
            const bool a_held = s.a->GetType() == b2_kinematicBody || (moves(s.a) && !a_free);
            const bool b_held = s.b->GetType() == b2_kinematicBody || (moves(s.b) && !b_free);
            if ((a_free && b_held) || (b_free && a_held)) {
                // A held end is never free, so exactly one end is free here and this picks it.
                candidate[a_free ? a : b] = false;
                changed = true;
            }
        }
    }

    DisjointSets sets(n);
    // Only springs between two candidates join them. Two bodies hung from the same static body
    // stay in separate groups, as neither affects the other through it.
    for (const SpringElement& s : w.springs) {
        const std::size_t a = index_of(s.a);
        const std::size_t b = index_of(s.b);
        if (a < n && b < n && candidate[a] && candidate[b]) {
            sets.join(a, b);
        }
    }
    // Fields reach across any distance, so all candidates in them form one group, each joined to
    // the first one found.
    std::optional<std::size_t> first_field;
    for (std::size_t i = 0; i < n; ++i) {
        if (candidate[i] && in_fields(w, units, i)) {
            if (first_field) {
                sets.join(i, *first_field);
            } else {
                first_field = i;
            }
        }
    }

    std::vector<AccurateGroupRecord> groups;
    // Here fixed_end marks a root that has no group yet.
    std::vector<std::size_t> group_of_root(n, AccurateSpring::fixed_end);
    for (std::size_t i = 0; i < n; ++i) {
        if (!candidate[i]) {
            continue;
        }
        std::size_t& g = group_of_root[sets.root(i)];
        if (g == AccurateSpring::fixed_end) {
            g = groups.size();
            groups.emplace_back();
        }
        groups[g].bodies.push_back(i);
    }
    for (std::size_t s = 0; s < w.springs.size(); ++s) {
        const std::size_t a = index_of(w.springs[s].a);
        const std::size_t b = index_of(w.springs[s].b);
        // One candidate end is enough to place the spring: after the passes above, the other end
        // is in the same group or doesn't move. A spring with no candidate end is left to Box2D.
        const std::size_t end = a < n && candidate[a] ? a : b;
        if (end < n && candidate[end]) {
            groups[group_of_root[sets.root(end)]].springs.push_back(s);
        }
    }
    return groups;
}

void prepare_accurate_groups(WorldRecords& w, const InternalUnits& units, double t) {
    std::vector<WorldBodyState> world;
    for (AccurateGroupRecord& group : w.accurate.groups) {
        group.prepared = std::all_of(group.bodies.begin(), group.bodies.end(),
                                     [&](std::size_t i) { return free_to_integrate(w, i); });
        if (!group.prepared) {
            // Box2D moves these bodies in this sub-step, so the old state would be out of date
            // when the group becomes free again.
            group.state.clear();
            continue;
        }
        // The state from the last sub-step goes on as it is. Reading the world again would round
        // it to float and repeat the half-step velocity correction.
        if (!group.state.empty()) {
            continue;
        }
        build_model(w, units, group);
        world.clear();
        for (std::size_t i : group.bodies) {
            const b2Body* body = w.bodies[i];
            const b2Vec2 c = body->GetWorldCenter();
            const b2Vec2 v = body->GetLinearVelocity();
            world.push_back({{c.x, c.y}, body->GetAngle(), {v.x, v.y}, body->GetAngularVelocity()});
        }
        group.state.resize(group.bodies.size() * accurate_state_size);
        prepare_accurate_state(group.model, t, w.step, world, group.state);
    }
    // Cleared only after the loop, since every group has to see the kicks before they go.
    w.kicked_bodies.clear();
}

// Expects t0 to be the time given to prepare_accurate_groups. The state still stands at the start
// of the sub-step, so the integrator covers the same span again and its result overwrites Box2D's.
void integrate_accurate_groups(WorldRecords& w, const InternalUnits& units, double t0) {
    for (AccurateGroupRecord& group : w.accurate.groups) {
        if (!group.prepared) {
            continue;
        }
        // Reset before the checks, so that a group is integrated at most once for each time it is
        // prepared.
        group.prepared = false;
        // A contact that began in this sub-step, a condition that stopped or removed a body, or
        // a stop placed at an impact all acted on Box2D's result, which stands.
        if (!std::all_of(group.bodies.begin(), group.bodies.end(),
                         [&](std::size_t i) { return free_to_integrate(w, i); })) {
            group.state.clear();
            continue;
        }
        build_model(w, units, group);
        const AccurateStepResult result = advance_accurate_group(
            group.model, t0, w.step, group.state, group.step_size, w.accurate.workspace);
        // The state stopped short of the full step, so it is dropped. Box2D's motion stays, and
        // the next prepare reads the world from there.
        if (!result.integration.completed) {
            group.state.clear();
            continue;
        }
        group.step_size = result.integration.next_step;
        for (std::size_t k = 0; k < group.bodies.size(); ++k) {
            const WorldBodyWrite write =
                accurate_write_back(group.model, k, w.step, group.state, result.final_derivative);
            b2Body* body = w.bodies[group.bodies[k]];
            // SetTransform takes the body's origin, not its centre of mass. Only the world's copy
            // is narrowed to float; group.state keeps the doubles for the next sub-step.
            body->SetTransform(
                b2Vec2(static_cast<float>(write.origin.x), static_cast<float>(write.origin.y)),
                static_cast<float>(write.angle));
            body->SetLinearVelocity(
                b2Vec2(static_cast<float>(write.velocity.x), static_cast<float>(write.velocity.y)));
            body->SetAngularVelocity(static_cast<float>(write.angular_velocity));
        }
    }
}

// Makes the next prepare read the world again, and a pending integrate skip its groups. The groups
// and their carried step sizes stay.
void forget_accurate_states(WorldRecords& w) {
    for (AccurateGroupRecord& group : w.accurate.groups) {
        group.state.clear();
        group.prepared = false;
    }
}

} // namespace vt
