#pragma once

// Scene builders shared by the tests of the world: small documents made in the engine's own
// form, and a loaded adapter to read the built world from.

#include "core/rigid_body_adapter.h"
#include "core/world_records.h"
#include "document/scene_io.h"

#include <gtest/gtest.h>

#include <string>

namespace vt::world_testing {

inline doc::BodyModel body(std::string id, doc::Shape shape, float x = 0, float y = 0,
                           doc::BodyType type = doc::BodyType::Dynamic) {
    doc::BodyModel b;
    b.id = std::move(id);
    b.name = b.id;
    b.shape = std::move(shape);
    b.transform.position = {x, y};
    b.type = type;
    b.allow_sleep = false;
    return b;
}

inline doc::BodyModel ball(std::string id, float x = 0, float y = 0, float radius = 0.1f) {
    return body(std::move(id), doc::CircleShape{radius}, x, y);
}

inline doc::BodyModel ground(std::string id = "Ground", float width = 20) {
    return body(std::move(id), doc::RectangleShape{width, 0.5f}, 0, -0.25f, doc::BodyType::Static);
}

inline doc::JointModel joint(std::string id, doc::JointType type, std::string a, std::string b,
                             doc::Vector2 anchor_a, doc::Vector2 anchor_b) {
    doc::JointModel j;
    j.id = std::move(id);
    j.name = j.id;
    j.type = type;
    j.body_a = std::move(a);
    j.body_b = std::move(b);
    j.anchor_a = anchor_a;
    j.anchor_b = anchor_b;
    return j;
}

inline doc::SceneModel scene(std::vector<doc::BodyModel> bodies,
                             std::vector<doc::JointModel> joints = {}) {
    doc::SceneModel s = doc::new_scene(doc::Date{0});
    s.bodies = std::move(bodies);
    s.joints = std::move(joints);
    return s;
}

/// Runs `seconds` of simulated time in frames of 1/120 s.
inline void run(RigidBodyAdapter& adapter, double seconds) {
    const int frames = static_cast<int>(seconds * 120 + 0.5);
    for (int i = 0; i < frames; ++i) {
        adapter.step(1.0 / 120);
    }
}

/// The Box2D body of document body `index`.
inline b2Body* world_body(RigidBodyAdapter& adapter, std::size_t index) {
    return adapter.records()->bodies[index];
}

/// The main Box2D joint of document connection `index`, or null.
inline b2Joint* world_joint(RigidBodyAdapter& adapter, std::size_t index) {
    return adapter.records()->connections[index].joint;
}

inline int fixture_count(const b2Body* body, b2Shape::Type type) {
    int n = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        n += f->GetType() == type ? 1 : 0;
    }
    return n;
}

} // namespace vt::world_testing
