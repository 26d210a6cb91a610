/*
 * Couples a particle liquid to a Box2D world and keeps its results for display, JSON output and
 * formulas. During the world's sub-steps the coupling turns bodies into obstacles, steps the
 * liquid at its own time step and gives the particles' impulses back as forces. Its read_frame
 * copies the particles into a snapshot, which the run stores as the current frame and, at
 * intervals, in a history. Output and formula values come from those stored frames and the entries
 * copied by restart, not from the live liquid. The coupling's bodies_, obstacles_ and pushes_
 * share one index per obstacle.
 */
#include "labs/liquids/liquid_run.h"

#include "core/world_records.h"
#include "document/json_codec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace vt::labs {

namespace {

struct MaterialLook {
    std::string_view name;
    std::string_view title;
    std::string_view color;
    std::string_view spray;
    double density;
};

constexpr std::array<MaterialLook, 4> looks = {{
    {"water", "Water", "#1f6fd1", "#8cc4ff", 1.0},
    {"honey", "Honey", "#d8961c", "#f3c766", 1.4},
    {"jelly", "Jelly", "#e0457b", "#ff9dbf", 1.05},
    {"sand", "Sand", "#c4a064", "#e2c999", 1.6},
}};

// Slack in seconds for comparing a review time with a stored one, so that a frame taken at the
// asked time still counts when rounding puts it slightly later.
constexpr double review_tolerance = 1e-9;

template <class T>
void member(doc::JsonWriter& out, std::string_view key, const T& value) {
    out.key(key);
    doc::write_value(out, value);
}

// The bounds of every fixture of the world's bodies, m.
std::pair<PlaneVector, PlaneVector> body_bounds(const WorldRecords& w) {
    // Inverted infinite bounds let the first box replace them through min and max. A world without
    // fixtures returns them still inverted.
    PlaneVector low{INFINITY, INFINITY};
    PlaneVector high{-INFINITY, -INFINITY};
    for (const b2Body* body : w.bodies) {
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            // A chain shape has one child per segment, each with its own box, so looking at child
            // 0 alone would miss the rest of it.
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
                low.x = std::min(low.x, static_cast<double>(box.lowerBound.x));
                low.y = std::min(low.y, static_cast<double>(box.lowerBound.y));
                high.x = std::max(high.x, static_cast<double>(box.upperBound.x));
                high.y = std::max(high.y, static_cast<double>(box.upperBound.y));
            }
        }
    }
    return {low, high};
}

PlaneVector plane(b2Vec2 v) {
    return {v.x, v.y};
}

} // namespace

LiquidCoupling::LiquidCoupling(const WorldRecords& w)
    : liquid_(w.scene.liquids, w.scene.liquid_resolution.value_or(doc::LiquidResolution::Normal),
              body_bounds(w).first, body_bounds(w).second) {
    // The document index is stored beside the pointer because skipping sensors shifts the
    // numbering: with body 1 a sensor, obstacle 1 is body 2. The pointers are not owned, so the
    // world's bodies must outlive the coupling.
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        if (!w.scene.bodies[i].is_sensor) {
            bodies_.emplace_back(i, w.bodies[i]);
        }
    }
    obstacles_.resize(bodies_.size());
    pushes_.resize(bodies_.size());
    refresh_obstacles();
}

// Rebuilds the obstacles' shapes in world coordinates from the bodies' present transforms. The
// impulses and the submerged value are left alone.
void LiquidCoupling::refresh_obstacles() {
    for (std::size_t o = 0; o < bodies_.size(); ++o) {
        const b2Body* body = bodies_[o].second;
        LiquidObstacle& ob = obstacles_[o];
        ob.polygons.clear();
        ob.circles.clear();
        ob.area = 0;
        // A disabled body keeps its slot but loses its shapes, so the indices stay aligned; the
        // bounds are refreshed so that they don't describe the old shapes.
        if (!body->IsEnabled()) {
            ob.refresh_bounds();
            continue;
        }
        const b2Transform& t = body->GetTransform();
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) {
                continue;
            }
            const b2Shape* shape = f->GetShape();
            if (shape->GetType() == b2Shape::e_circle) {
                const auto* c = static_cast<const b2CircleShape*>(shape);
                ob.circles.emplace_back(plane(b2Mul(t, c->m_p)), c->m_radius);
                ob.area += 3.14159265358979323846 * c->m_radius * c->m_radius;
            } else if (shape->GetType() == b2Shape::e_polygon) {
                const auto* p = static_cast<const b2PolygonShape*>(shape);
                std::vector<PlaneVector> poly;
                for (int k = 0; k < p->m_count; ++k) {
                    poly.push_back(plane(b2Mul(t, p->m_vertices[k])));
                }
                ob.polygons.push_back(std::move(poly));
            } else if (shape->GetType() == b2Shape::e_edge) {
                // A thin wall along the edge.
                const auto* e = static_cast<const b2EdgeShape*>(shape);
                const PlaneVector a = plane(b2Mul(t, e->m_vertex1));
                const PlaneVector b = plane(b2Mul(t, e->m_vertex2));
                ob.polygons.push_back({a, b});
            } else if (shape->GetType() == b2Shape::e_chain) {
                const auto* c = static_cast<const b2ChainShape*>(shape);
                // Each pair of neighbouring vertices becomes a two-point wall, so 4 vertices give
                // 3 walls. Box2D repeats the first vertex at the end of a closed loop, which
                // brings in the closing segment.
                for (int k = 0; k + 1 < c->m_count; ++k) {
                    ob.polygons.push_back(
                        {plane(b2Mul(t, c->m_vertices[k])), plane(b2Mul(t, c->m_vertices[k + 1]))});
                }
            }
        }
        // Static and kinematic bodies don't respond to forces, so only dynamic ones with mass are
        // marked to take impulses.
        ob.takes_impulses = body->GetType() == b2_dynamicBody && body->GetMass() > 0;
        // Box2D's linear velocity is that of the centre of mass. Together with the angular
        // velocity and that centre it determines the velocity of every point of the body.
        ob.velocity = plane(body->GetLinearVelocity());
        ob.angular_velocity = body->GetAngularVelocity();
        ob.center_of_mass = plane(body->GetWorldCenter());
        ob.refresh_bounds();
    }
}

// At most one liquid step runs per call, so the liquid keeps pace with the world only while the
// sub-steps are no longer than its time step. The stored pushes are applied on every call, whether
// or not the liquid stepped.
void LiquidCoupling::sub_step(WorldRecords& w, double time) {
    const double dt = liquid_.resolution().time_step;
    // The clock moves by dt rather than to `time`, so a late step doesn't delay the following
    // ones. With dt 0.004 and calls at 0.003, 0.006, 0.009 and 0.012, steps run at the last three,
    // which makes 0.012 s of liquid. The 1e-12 absorbs rounding when the two times should be
    // equal.
    if (time + 1e-12 >= clock_ + dt) {
        clock_ += dt;
        refresh_obstacles();
        const b2Vec2 g = w.world->GetGravity();
        liquid_.step(plane(g), obstacles_);
        // The particles' impulse of one liquid step is handed on as a steady force over the
        // world's sub-steps until the next, so that the contact forces a frame reads carry it.
        for (std::size_t o = 0; o < bodies_.size(); ++o) {
            LiquidObstacle& ob = obstacles_[o];
            // A NaN or infinite force would spread through the body's velocity into its contacts,
            // so such an impulse is replaced by an empty push.
            const bool usable = ob.takes_impulses && std::isfinite(ob.impulse.x) &&
                                std::isfinite(ob.impulse.y) && std::isfinite(ob.angular_impulse);
            // Force is impulse over time: 0.02 N·s with dt 0.004 s becomes 5 N, which adds up to
            // 0.02 N·s again when it acts for 0.004 s.
            pushes_[o] = usable ? Push{b2Vec2(static_cast<float>(ob.impulse.x / dt),
                                              static_cast<float>(ob.impulse.y / dt)),
                                       static_cast<float>(ob.angular_impulse / dt)}
                                : Push{};
            // Cleared once converted, so that an impulse already handed on is not counted again
            // with the next step.
            ob.impulse = {};
            ob.angular_impulse = 0;
        }
    }
    for (std::size_t o = 0; o < bodies_.size(); ++o) {
        const Push& p = pushes_[o];
        b2Body* body = bodies_[o].second;
        // Skipping empty pushes matters because applying even a zero force with the wake flag
        // would keep a resting body awake. The enabled state and type are checked again here since
        // a push outlives the liquid step that made it.
        if ((p.force.x == 0 && p.force.y == 0 && p.torque == 0) || !body->IsEnabled() ||
            body->GetType() != b2_dynamicBody) {
            continue;
        }
        // Box2D ignores a force on a sleeping body, hence the wake flag. A force at the centre
        // turns nothing, so the torque is applied separately.
        body->ApplyForceToCenter(p.force, true);
        body->ApplyTorque(p.torque, true);
        w.kicked_bodies.insert(bodies_[o].first);
    }
}

// Copies the live liquid into a fresh frame of the snapshot, replacing one already there. The
// snapshot's bodies must be filled in first, because the submerged values are keyed by their ids.
void LiquidCoupling::read_frame(PhysicsSnapshot& snap) const {
    LiquidFrame& frame = snap.liquid.emplace();
    const std::size_t n = liquid_.size();
    frame.positions.resize(2 * n);
    frame.kinds.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const PlaneVector p = liquid_.position(i);
        // Coordinates are interleaved: particle 3 has x at index 6 and y at index 7.
        frame.positions[2 * i] = static_cast<float>(p.x);
        frame.positions[2 * i + 1] = static_cast<float>(p.y);
        frame.kinds[i] = liquid_.material(i);
        const std::uint8_t m = liquid_.material(i);
        // A material number beyond the per-material tables still appears among the particles but
        // adds nothing to the fastest and wet figures.
        if (m < frame.wet.size()) {
            frame.fastest_x[m] =
                std::max(frame.fastest_x[m], static_cast<float>(liquid_.velocity(i).x));
            frame.wet[m] += liquid_.is_wet(i) ? 1 : 0;
        }
    }
    frame.spacing = static_cast<float>(liquid_.resolution().spacing);
    for (const LiquidTap& tap : liquid_.taps()) {
        if (tap.is_on) {
            frame.open_taps.push_back(tap.id);
        }
    }
    for (std::size_t o = 0; o < bodies_.size(); ++o) {
        if (obstacles_[o].submerged > 0 && bodies_[o].first < snap.bodies.size()) {
            frame.submerged[snap.bodies[bodies_[o].first].id] =
                static_cast<float>(obstacles_[o].submerged);
        }
    }
}

// Resets the run for a new scene. Whether the scene set a resolution is kept apart from its value,
// since the fallback to Normal would hide it. Zeroing the frame count puts the next liquid frame
// straight into the history.
void LiquidRun::restart(const doc::SceneModel& scene) {
    entries_ = scene.liquids;
    resolution_ = scene.liquid_resolution.value_or(doc::LiquidResolution::Normal);
    resolution_set_ = scene.liquid_resolution.has_value();
    current_.reset();
    history_.clear();
    frames_ = 0;
}

// Nothing to do here: the liquid moves in the coupling's sub_step, inside the world's own
// stepping.
void LiquidRun::advance(const doc::SceneModel&, double) {}

void LiquidRun::take_frame(const PhysicsSnapshot& snapshot) {
    // A snapshot without liquid clears the current frame but leaves the history; it is still
    // counted, so the history's spacing follows recorded frames.
    if (!snapshot.liquid) {
        current_.reset();
        ++frames_;
        return;
    }
    current_ = *snapshot.liquid;
    if (frames_ % history_every == 0) {
        // Dropping a block of old frames at once avoids an erase on every insertion: at 1500 kept
        // frames, 375 go and the new one makes 1126.
        if (history_.size() >= history_cap) {
            history_.erase(history_.begin(),
                           history_.begin() + static_cast<std::ptrdiff_t>(history_drop));
        }
        history_.emplace_back(snapshot.physics_time, *current_);
    }
    ++frames_;
}

std::unique_ptr<WorldCoupling> LiquidRun::couple(const WorldRecords& world,
                                                 const InternalUnits& units) const {
    // The coupling reads positions, velocities and gravity from the world without converting them,
    // so it is made only when internal units equal the document's.
    if (world.scene.liquids.empty() || !units.is_identity()) {
        return nullptr;
    }
    return std::make_unique<LiquidCoupling>(world);
}

// Searches from the newest kept frame back, so the first match is the latest one: with frames at
// 0.0, 0.4 and 0.8, a review time of 0.5 gives 0.4. A time before the oldest kept frame falls back
// to the current one. The pointer refers to the run's own storage and must not be held across
// take_frame or restart.
const LiquidFrame* LiquidRun::shown_frame(std::optional<double> review_time_s) const {
    if (!current_) {
        return nullptr;
    }
    if (review_time_s) {
        for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
            if (it->first <= *review_time_s + review_tolerance) {
                return &it->second;
            }
        }
    }
    return &*current_;
}

// Adds a "liquid" member to an object the caller has already opened, or nothing at all when there
// is no frame to show.
void LiquidRun::write_frame(doc::JsonWriter& out, std::optional<double> review_time_s) const {
    const LiquidFrame* frame = shown_frame(review_time_s);
    if (frame == nullptr) {
        return;
    }
    out.key("liquid");
    out.begin_object();
    out.key("count");
    out.number(static_cast<double>(frame->kinds.size()));
    out.key("openTaps");
    out.begin_array();
    for (const doc::UniqueID& id : frame->open_taps) {
        out.string(id);
    }
    out.end_array();
    out.key("submerged");
    out.begin_object();
    for (const auto& [id, fraction] : frame->submerged) {
        out.key(id);
        out.number(fraction);
    }
    out.end_object();
    out.end_object();
}

void LiquidRun::write_description(doc::JsonWriter& out) const {
    // A resolution set in the scene is written even without liquids; with liquids it is written in
    // any case, as Normal when unset.
    if (resolution_set_ || !entries_.empty()) {
        member(out, "liquidResolution", resolution_);
    }
    if (entries_.empty()) {
        return;
    }
    out.key("liquidMaterials");
    out.begin_array();
    for (const MaterialLook& look : looks) {
        out.begin_object();
        out.key("color");
        out.string(look.color);
        out.key("density");
        out.number(look.density);
        out.key("name");
        out.string(look.name);
        out.key("spray");
        out.string(look.spray);
        out.key("title");
        out.string(look.title);
        out.end_object();
    }
    out.end_array();
    out.key("liquidSpacing");
    out.number(resolution_parameters(resolution_).spacing);
    out.key("liquids");
    out.begin_array();
    // Each entry is taken by value, so zeroing its non-finite numbers below leaves the stored
    // entries as they were.
    for (doc::LiquidModel entry : entries_) {
        out.begin_object();
        // The entries as the document holds them; numbers that are not finite read 0.
        for (float* v : {&entry.center.x, &entry.center.y, &entry.width, &entry.height,
                         &entry.angle, &entry.speed}) {
            if (!std::isfinite(*v)) {
                *v = 0;
            }
        }
        member(out, "angle", entry.angle);
        out.key("center");
        out.begin_array();
        out.number(entry.center.x);
        out.number(entry.center.y);
        out.end_array();
        member(out, "form", entry.form);
        member(out, "height", entry.height);
        member(out, "id", entry.id);
        member(out, "isOn", entry.is_on);
        member(out, "material", entry.material);
        member(out, "name", entry.name);
        member(out, "speed", entry.speed);
        member(out, "width", entry.width);
        out.end_object();
    }
    out.end_array();
    out.key("wetSandColor");
    out.string("#8f6d3c");
}

namespace {

// Quantity `quantity` (the numbers of `formula::liquid_ordinal`) of the liquid of `entry`'s
// material in `frame`; NaN for none.
double entry_value(const LiquidFrame& frame, const doc::LiquidModel& entry,
                   std::uint32_t quantity) {
    const auto material = static_cast<std::uint8_t>(entry.material);
    const double half = entry.width / 2.0;
    const double left = entry.center.x - half;
    const double right = entry.center.x + half;
    std::size_t count = 0;
    double level = -INFINITY;
    double front = -INFINITY;
    for (std::size_t i = 0; i < frame.kinds.size(); ++i) {
        if (frame.kinds[i] != material) {
            continue;
        }
        ++count;
        const double x = frame.positions[2 * i];
        const double y = frame.positions[2 * i + 1];
        front = std::max(front, x);
        // Only particles within the entry's unrotated width count towards the level, so liquid
        // that has spread outside that column doesn't affect it.
        if (x >= left && x <= right) {
            level = std::max(level, y);
        }
    }
    const double none = std::nan("");
    switch (quantity) {
    case 0:
        // Each particle stands for a square of side `spacing`: 400 particles at 0.05 m make 1 m².
        return static_cast<double>(count) * frame.spacing * frame.spacing;
    case 1:
        return static_cast<double>(count);
    case 2:
        // The level is the height of the topmost particle centre, given for blocks only. It is
        // still minus infinity when the column is empty, which reads as NaN.
        return entry.form == doc::LiquidForm::Block && std::isfinite(level) ? level : none;
    case 3:
        return count > 0 ? front : none;
    case 4:
        return count > 0 && material < frame.fastest_x.size() ? frame.fastest_x[material] : none;
    case 5:
        return material < frame.wet.size() ? frame.wet[material] : none;
    default:
        return none;
    }
}

} // namespace

double LiquidRun::object_value(std::size_t index, std::uint32_t quantity) const {
    if (index >= entries_.size() || !current_) {
        return std::nan("");
    }
    return entry_value(*current_, entries_[index], quantity);
}

// Unlike shown_frame, this doesn't fall back to the current frame: a time before the oldest kept
// one gives NaN.
double LiquidRun::object_value_at(std::size_t index, std::uint32_t quantity, double time_s) const {
    if (index >= entries_.size()) {
        return std::nan("");
    }
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if (it->first <= time_s + review_tolerance) {
            return entry_value(it->second, entries_[index], quantity);
        }
    }
    return std::nan("");
}

const LiquidRun* liquid_run(const Lab& lab) {
    // The cast is unchecked and relies on the laboratory registered under this kind being a
    // LiquidRun; a null pointer stays null.
    return static_cast<const LiquidRun*>(lab.laboratory(LaboratoryKind::Liquids));
}

LiquidRun* liquid_run(Lab& lab) {
    return static_cast<LiquidRun*>(lab.laboratory(LaboratoryKind::Liquids));
}

LiquidCoupling* liquid_coupling(Lab& lab) {
    return static_cast<LiquidCoupling*>(lab.adapter().coupling(LaboratoryKind::Liquids));
}

bool set_tap_open(Lab& lab, std::size_t index, bool open) {
    const auto& liquids = lab.scene().liquids;
    if (index >= liquids.size() || liquids[index].form != doc::LiquidForm::Tap) {
        return false;
    }
    // Without a running liquid there is nothing to switch, yet the result is still true because
    // the entry is a tap.
    if (LiquidCoupling* coupling = liquid_coupling(lab)) {
        coupling->liquid().set_tap(index, open);
    }
    return true;
}

} // namespace vt::labs
