#include "core/setup_issues.h"

#include "base/number_text.h"
#include "core/body_builder.h"
#include "core/lab.h"
#include "core/world_records.h"
#include "document/json_writer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace vt {

namespace {

// Internal length units. Bodies that merely touch sit within the polygon skins and the linear
// slop of each other (well under 0.002); an overlap deeper than a few slops was drawn that way.
constexpr double least_overlap = 0.005;
// A rod or rope is "the right length" within one linear slop.
constexpr double length_tolerance = 0.001;

std::string overlap_message(const std::string& first, double depth_m, const std::string& second) {
    std::string text = first;
    text.append(" starts ");
    text.append(number_text(depth_m, "m"));
    text.append(" inside ");
    text.append(second);
    return text;
}

std::string length_message(SetupIssueKind kind, const std::string& name, double length_m,
                           double separation_m) {
    std::string text(kind == SetupIssueKind::Rod ? "Rod " : "Rope ");
    text.append(name);
    text.append(" is ");
    text.append(number_text(length_m, "m"));
    text.append(" long but its ends are ");
    text.append(number_text(separation_m, "m"));
    text.append(" apart");
    return text;
}

double skin_of(const b2Fixture* f) {
    return f->GetType() == b2Shape::e_circle ? 0.0 : static_cast<double>(f->GetShape()->m_radius);
}

using BodyPair = std::pair<std::size_t, std::size_t>;

BodyPair ordered(std::size_t a, std::size_t b) {
    return a < b ? BodyPair{a, b} : BodyPair{b, a};
}

// The deepest overlap of every pair of bodies that would collide, found by building the start
// state again in a world of its own (the running world has moved on) and letting Box2D compute
// the contacts without stepping.
std::map<BodyPair, double> overlaps(const WorldRecords& w) {
    const doc::SceneModel& scene = w.scene;
    std::set<BodyPair> joined;
    for (const doc::JointModel& j : scene.joints) {
        auto a = w.body_index.find(j.body_a);
        auto b = w.body_index.find(j.body_b);
        if (a != w.body_index.end() && b != w.body_index.end()) {
            joined.insert(ordered(a->second, b->second));
        }
    }
    // On the heap: a Box2D world holds its 100 KiB stack allocator inside itself.
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    b2World& probe = *world;
    // The running world's rules decide which pairs may collide; they read only the bodies'
    // document indices, which the probe's bodies carry as well.
    probe.SetContactFilter(w.rules.get());
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        auto built = build_body(probe, scene.bodies[i], i, scene.world_settings, {});
        if (!built) {
            // The same body was built once already; a body that cannot be built again has no
            // overlap to report.
            continue;
        }
        // Box2D updates only the contacts of awake bodies.
        if (built->body->GetType() == b2_dynamicBody) {
            built->body->SetAwake(true);
        }
    }
    // A step of no time finds the contacts and their manifolds and moves nothing.
    probe.Step(0, 0, 0);
    std::map<BodyPair, double> deepest;
    for (b2Contact* c = probe.GetContactList(); c != nullptr; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() ||
            c->GetFixtureB()->IsSensor()) {
            continue;
        }
        auto a = ContactRules::index_of(c->GetFixtureA()->GetBody());
        auto b = ContactRules::index_of(c->GetFixtureB()->GetBody());
        if (!a || !b || *a == *b) {
            continue;
        }
        const BodyPair pair = ordered(*a, *b);
        if (joined.contains(pair)) {
            continue;
        }
        const int points = c->GetManifold()->pointCount;
        if (points == 0) {
            continue;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D measures from the skins it puts around polygons and chains; the drawn outline
        // lies that much inside.
        const double skins = skin_of(c->GetFixtureA()) + skin_of(c->GetFixtureB());
        double depth = 0;
        for (int i = 0; i < points; ++i) {
            depth = std::max(depth, -(static_cast<double>(wm.separations[i]) + skins));
        }
        if (depth > least_overlap) {
            double& kept = deepest[pair];
            kept = std::max(kept, depth);
        }
    }
    return deepest;
}

} // namespace

std::vector<SetupIssue> find_setup_issues(const WorldRecords& w, const InternalUnits& units) {
    const doc::SceneModel& scene = w.scene;
    std::vector<SetupIssue> issues;
    for (const auto& [pair, depth] : overlaps(w)) {
        SetupIssue issue;
        issue.kind = SetupIssueKind::Overlap;
        const std::string& first = scene.bodies[pair.first].name;
        const std::string& second = scene.bodies[pair.second].name;
        issue.bodies = {pair.first, pair.second};
        issue.names = {first, second};
        issue.depth = depth * units.length_m;
        issue.message = overlap_message(first, *issue.depth, second);
        issues.push_back(std::move(issue));
    }
    for (const doc::JointModel& j : scene.joints) {
        const bool rod = j.type == doc::JointType::Distance;
        if (!rod && j.type != doc::JointType::Rope) {
            continue;
        }
        const double length = j.rest_length_or_default();
        const double separation =
            std::hypot(double(j.anchor_b.x) - j.anchor_a.x, double(j.anchor_b.y) - j.anchor_a.y);
        const bool wrong = rod ? std::fabs(length - separation) > length_tolerance
                               : length < separation - length_tolerance;
        if (!wrong) {
            continue;
        }
        auto a = w.body_index.find(j.body_a);
        auto b = w.body_index.find(j.body_b);
        if (a == w.body_index.end() || b == w.body_index.end()) {
            continue;
        }
        SetupIssue issue;
        issue.kind = rod ? SetupIssueKind::Rod : SetupIssueKind::Rope;
        issue.bodies = {a->second, b->second};
        issue.names = {scene.bodies[a->second].name, scene.bodies[b->second].name};
        issue.joint = j.name;
        issue.length = length * units.length_m;
        issue.separation = separation * units.length_m;
        issue.message = length_message(issue.kind, j.name, *issue.length, *issue.separation);
        issues.push_back(std::move(issue));
    }
    return issues;
}

namespace {

std::string_view kind_name(SetupIssueKind kind) {
    switch (kind) {
    case SetupIssueKind::Overlap:
        return "overlap";
    case SetupIssueKind::Rod:
        return "rod";
    case SetupIssueKind::Rope:
        return "rope";
    }
    return "overlap";
}

// The lengths come from the world's single-precision values and are written at that precision.
void optional_number(doc::JsonWriter& out, std::string_view key, const std::optional<double>& v) {
    if (v) {
        out.key(key);
        out.number(static_cast<float>(*v));
    }
}

} // namespace

std::string describe_setup_issues(const Lab& lab) {
    doc::JsonWriter out;
    out.begin_array();
    if (const WorldRecords* w = lab.adapter().records()) {
        for (const SetupIssue& issue : find_setup_issues(*w, lab.adapter().units())) {
            out.begin_object();
            out.key("bodies");
            out.begin_array();
            for (std::size_t i : issue.bodies) {
                out.integer(static_cast<std::int64_t>(i));
            }
            out.end_array();
            optional_number(out, "depth", issue.depth);
            if (issue.joint) {
                out.key("joint");
                out.string(*issue.joint);
            }
            out.key("kind");
            out.string(kind_name(issue.kind));
            optional_number(out, "length", issue.length);
            out.key("message");
            out.string(issue.message);
            out.key("names");
            out.begin_array();
            for (const std::string& name : issue.names) {
                out.string(name);
            }
            out.end_array();
            optional_number(out, "separation", issue.separation);
            out.end_object();
        }
    }
    out.end_array();
    return out.take();
}

} // namespace vt
