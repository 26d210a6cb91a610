// Steps one scene of circles and static rectangles natively, twice: as a bare Box2D world built
// straight from the document's numbers, and through the native build of the engine's own
// exports, and prints the frames per second of each.
// Usage: bench_world WARM_UP FRAMES BATCHES FILE
// (bench/world.mjs writes FILE and runs this beside the wasm measurement)

#include "exports/exports.h"

#include <box2d/box2d.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

// The engine's timing: 120 frames a second, paid in sub-steps of 1/960 s, or of 1/480 s once
// there are more than 20 dynamic bodies.
constexpr double frame_duration_s = 1.0 / 120;
constexpr int many_bodies = 20;

struct Timing {
    int warm_up = 0; // frames run before timing starts
    int frames = 0;  // frames per timed batch
    int batches = 0;
};

struct BareScene {
    b2Vec2 gravity{0, 0};
    int velocity_iterations = 8;
    int position_iterations = 3;
    bool allow_sleep = true;
    bool warm_starting = true;
    bool continuous_physics = true;
    std::string text; // the document itself, for the engine's run
    const rapidjson::Value* bodies = nullptr;
    int dynamic_bodies = 0;
};

double number(const rapidjson::Value& object, const char* name, double fallback) {
    if (!object.IsObject()) {
        return fallback;
    }
    auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsNumber() ? member->value.GetDouble()
                                                                    : fallback;
}

bool flag(const rapidjson::Value& object, const char* name, bool fallback) {
    if (!object.IsObject()) {
        return fallback;
    }
    auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsBool() ? member->value.GetBool()
                                                                  : fallback;
}

const rapidjson::Value& member(const rapidjson::Value& object, const char* name) {
    static const rapidjson::Value none;
    if (!object.IsObject()) {
        return none;
    }
    auto found = object.FindMember(name);
    return found != object.MemberEnd() ? found->value : none;
}

b2Vec2 vector(const rapidjson::Value& object) {
    return b2Vec2(static_cast<float>(number(object, "x", 0)),
                  static_cast<float>(number(object, "y", 0)));
}

// Builds the bodies the way the engine does for these shapes, so that Box2D is asked for the
// same work on both sides: every body a bullet, a restitution threshold of 5 cm/s, friction
// and restitution clamped to what Box2D accepts. Only circles and rectangles occur in the
// generated scenes; any other shape is refused.
std::unique_ptr<b2World> bare_world(const BareScene& scene) {
    auto world = std::make_unique<b2World>(scene.gravity);
    world->SetAllowSleeping(scene.allow_sleep);
    world->SetWarmStarting(scene.warm_starting);
    world->SetContinuousPhysics(scene.continuous_physics);
    for (const auto& b : scene.bodies->GetArray()) {
        const auto type = static_cast<int>(number(b, "type", 0));
        b2BodyDef def;
        def.type = type == 2 ? b2_dynamicBody : type == 1 ? b2_kinematicBody : b2_staticBody;
        const rapidjson::Value& transform = member(b, "transform");
        def.position = vector(member(transform, "position"));
        def.angle = static_cast<float>(number(transform, "angle", 0));
        def.linearVelocity = vector(member(b, "velocity"));
        def.angularVelocity = static_cast<float>(number(b, "angularVelocity", 0));
        def.linearDamping = static_cast<float>(number(b, "linearDamping", 0));
        def.angularDamping = static_cast<float>(number(b, "angularDamping", 0));
        def.allowSleep = flag(b, "allowSleep", true);
        def.gravityScale = static_cast<float>(number(b, "gravityScale", 1));
        def.bullet = true;
        b2Body* body = world->CreateBody(&def);

        const rapidjson::Value& material = member(b, "material");
        b2FixtureDef fixture;
        fixture.density = static_cast<float>(number(material, "density", 1));
        fixture.friction = std::max(0.0f, static_cast<float>(number(material, "friction", 0)));
        fixture.restitution =
            std::clamp(static_cast<float>(number(material, "restitution", 0)), 0.0f, 1.0f);
        fixture.restitutionThreshold = 0.05f;
        const rapidjson::Value& shape = member(b, "shape");
        const rapidjson::Value& kind = member(shape, "type");
        if (kind.IsString() && std::strcmp(kind.GetString(), "circle") == 0) {
            b2CircleShape circle;
            circle.m_radius = static_cast<float>(number(shape, "radius", 0));
            fixture.shape = &circle;
            body->CreateFixture(&fixture);
        } else if (kind.IsString() && std::strcmp(kind.GetString(), "rectangle") == 0) {
            b2PolygonShape box;
            box.SetAsBox(static_cast<float>(number(shape, "width", 0) / 2),
                         static_cast<float>(number(shape, "height", 0) / 2));
            fixture.shape = &box;
            body->CreateFixture(&fixture);
        } else {
            return nullptr;
        }
    }
    return world;
}

std::optional<BareScene> read_scene(const char* path, rapidjson::Document& json) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "bench_world: cannot read %s\n", path);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    BareScene scene;
    scene.text = buffer.str();
    json.Parse(scene.text.c_str(), scene.text.size());
    const rapidjson::Value& bodies = member(json, "bodies");
    if (!bodies.IsArray()) {
        std::fprintf(stderr, "bench_world: %s is not a scene document\n", path);
        return std::nullopt;
    }
    const rapidjson::Value& settings = member(json, "worldSettings");
    scene.gravity = vector(member(settings, "gravity"));
    scene.velocity_iterations = static_cast<int>(number(settings, "velocityIterations", 8));
    scene.position_iterations = static_cast<int>(number(settings, "positionIterations", 3));
    scene.allow_sleep = flag(settings, "allowSleep", true);
    scene.warm_starting = flag(settings, "warmStarting", true);
    scene.continuous_physics = flag(settings, "continuousPhysics", true);
    scene.bodies = &bodies;
    for (const auto& b : bodies.GetArray()) {
        if (number(b, "type", 0) == 2) {
            ++scene.dynamic_bodies;
        }
    }
    return scene;
}

// One frame of one side: the bare world or the engine.
using Frame = std::function<void()>;

// Both sides run the same frames of the same scene, already loaded: `warm_up` frames first, by
// which time the balls have fallen into a pile and the caches and the history are in use, then
// `batches` timed batches of `frames` consecutive frames, the two sides taking turns so that a
// change in the machine's load weighs on both alike. The median batch of each side is kept, so
// one slow batch (another process, a page fault) does not move the figure.
std::vector<double> frames_per_second(const Timing& timing, const std::vector<Frame>& sides) {
    for (const Frame& frame : sides) {
        for (int i = 0; i < timing.warm_up; ++i) {
            frame();
        }
    }
    std::vector<std::vector<double>> seconds(sides.size());
    for (int batch = 0; batch < timing.batches; ++batch) {
        for (std::size_t side = 0; side < sides.size(); ++side) {
            const auto start = clock_type::now();
            for (int i = 0; i < timing.frames; ++i) {
                sides[side]();
            }
            seconds[side].push_back(
                std::chrono::duration<double>(clock_type::now() - start).count());
        }
    }
    std::vector<double> rates;
    for (std::vector<double>& s : seconds) {
        std::sort(s.begin(), s.end());
        rates.push_back(timing.frames / s[s.size() / 2]);
    }
    return rates;
}

bool count(const char* text, int& out, int least) {
    const char* end = text + std::strlen(text);
    auto [rest, error] = std::from_chars(text, end, out);
    return error == std::errc() && rest == end && out >= least;
}

} // namespace

int main(int argc, char** argv) {
    Timing timing;
    if (argc != 5 || !count(argv[1], timing.warm_up, 0) || !count(argv[2], timing.frames, 1) ||
        !count(argv[3], timing.batches, 1)) {
        std::fprintf(stderr, "usage: bench_world WARM_UP FRAMES BATCHES FILE\n");
        return 2;
    }
    rapidjson::Document json;
    std::optional<BareScene> scene = read_scene(argv[4], json);
    if (!scene) {
        return 1;
    }
    const double h = scene->dynamic_bodies > many_bodies ? 1.0 / 480 : 1.0 / 960;
    const int sub_steps = static_cast<int>(std::lround(frame_duration_s / h));
    const auto h_f = static_cast<float>(h);

    std::unique_ptr<b2World> world = bare_world(*scene);
    if (!world) {
        std::fprintf(stderr, "bench_world: only circles and rectangles can be built bare\n");
        return 1;
    }
    std::vector<Frame> sides{[&] {
        for (int i = 0; i < sub_steps; ++i) {
            world->Step(h_f, scene->velocity_iterations, scene->position_iterations);
        }
    }};
    const auto address = reinterpret_cast<vt::wire::Address>(scene->text.data());
    const auto length = static_cast<std::int32_t>(scene->text.size());
    const bool engine_opens = lab_open_scene(address, length) == 0;
    if (engine_opens) {
        sides.emplace_back([] { lab_step(1); });
    } else {
        std::fprintf(stderr, "bench_world: the engine does not open the document\n");
    }
    const std::vector<double> rates = frames_per_second(timing, sides);
    const double engine = engine_opens ? rates[1] : std::nan("");
    // One line: the dynamic bodies, the sub-steps per frame, then bare and engine frames per
    // second (nan when the engine refused the document).
    std::printf("%d %d %.3f %.3f\n", scene->dynamic_bodies, sub_steps, rates[0], engine);
    return 0;
}
