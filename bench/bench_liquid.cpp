// The particle liquid's step alone, natively: a tank of water at each resolution filled to about
// a fifth of its particle limit (the tank bench/liquids.mjs runs in the engine module), and a
// mixed tank of water, honey, jelly and sand with a floating box and a pouring tap. Prints the
// milliseconds of a 1/120 s frame (the thread's CPU time, which a busy machine disturbs less than
// the wall clock), the particle updates a second, and a checksum of the final
// state so that a faster step can be checked to move the particles exactly as before.
// Usage: bench_liquid [frames]

#include "labs/liquids/particle_liquid.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

using vt::PlaneVector;
using vt::labs::LiquidObstacle;
using vt::labs::ParticleLiquid;

LiquidObstacle box(double x, double y, double w, double h) {
    LiquidObstacle o;
    o.polygons.push_back({{x - w / 2, y - h / 2},
                          {x + w / 2, y - h / 2},
                          {x + w / 2, y + h / 2},
                          {x - w / 2, y + h / 2}});
    o.area = w * h;
    o.center_of_mass = {x, y};
    o.refresh_bounds();
    return o;
}

vt::doc::LiquidModel block(vt::doc::LiquidMaterial material, double x, double y, double w,
                           double h) {
    vt::doc::LiquidModel l;
    l.id = "L";
    l.material = material;
    l.form = vt::doc::LiquidForm::Block;
    l.center = {static_cast<float>(x), static_cast<float>(y)};
    l.width = static_cast<float>(w);
    l.height = static_cast<float>(h);
    return l;
}

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// FNV-1a over the bytes of every particle's position and velocity.
std::uint64_t checksum(const ParticleLiquid& liquid) {
    std::uint64_t h = 1469598103934665603ULL;
    auto take = [&](double v) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char b : bytes) {
            h = (h ^ b) * 1099511628211ULL;
        }
    };
    for (std::size_t i = 0; i < liquid.size(); ++i) {
        take(liquid.position(i).x);
        take(liquid.position(i).y);
        take(liquid.velocity(i).x);
        take(liquid.velocity(i).y);
    }
    return h;
}

struct Scene {
    std::vector<vt::doc::LiquidModel> liquids;
    std::vector<LiquidObstacle> obstacles;
};

Scene tank(double spacing, std::size_t limit) {
    const double area = static_cast<double>(limit) / 5 * spacing * spacing;
    const double width = 2;
    const double height = area / width;
    Scene s;
    s.obstacles = {box(0, -0.05, width + 0.4, 0.1),
                   box(-width / 2 - 0.05, height, 0.1, 2 * height + 0.2),
                   box(width / 2 + 0.05, height, 0.1, 2 * height + 0.2)};
    s.liquids = {block(vt::doc::LiquidMaterial::Water, 0, height / 2 + 0.01, width, height)};
    return s;
}

Scene mixed() {
    Scene s;
    s.obstacles = {box(0, -0.05, 2.4, 0.1), box(-1.05, 0.6, 0.1, 1.4), box(1.05, 0.6, 0.1, 1.4)};
    LiquidObstacle floating = box(0.3, 0.6, 0.3, 0.2);
    floating.takes_impulses = true;
    s.obstacles.push_back(floating);
    using M = vt::doc::LiquidMaterial;
    s.liquids = {block(M::Sand, -0.6, 0.15, 0.7, 0.28), block(M::Water, 0.35, 0.2, 1.2, 0.35),
                 block(M::Honey, -0.6, 0.5, 0.6, 0.2), block(M::Jelly, 0.4, 0.7, 0.3, 0.3)};
    vt::doc::LiquidModel tap;
    tap.id = "T";
    tap.form = vt::doc::LiquidForm::Tap;
    tap.center = {-0.5f, 1.1f};
    tap.width = 0.15f;
    tap.angle = -0.15f;
    tap.speed = 2.2f;
    s.liquids.push_back(tap);
    return s;
}

void run(const char* name, Scene scene, vt::doc::LiquidResolution resolution, int frames) {
    ParticleLiquid liquid(scene.liquids, resolution, {-1.2, -0.1}, {1.2, 1.5});
    const int steps = static_cast<int>(1.0 / 120 / liquid.resolution().time_step + 0.5);
    std::vector<double> costs;
    double total = 0;
    double updated = 0;
    for (int f = 0; f < frames; ++f) {
        const double start = cpu_ms();
        for (int k = 0; k < steps; ++k) {
            updated += static_cast<double>(liquid.size());
            liquid.step({0, -9.8}, scene.obstacles);
        }
        const double took = cpu_ms() - start;
        costs.push_back(took);
        total += took;
    }
    std::sort(costs.begin(), costs.end());
    std::printf("  %-14s %5zu particles: %6.2f million particle updates a second, %6.3f ms a "
                "frame, checksum %016llx\n",
                name, liquid.size(), updated / (total / 1000) / 1e6, costs[costs.size() / 2],
                static_cast<unsigned long long>(checksum(liquid)));
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 240;
    using R = vt::doc::LiquidResolution;
    std::printf("particle liquid, native, %d frames of 1/120 s\n", frames);
    const R all[] = {R::Coarse, R::Normal, R::Fine};
    const char* names[] = {"coarse tank", "normal tank", "fine tank"};
    for (int k = 0; k < 3; ++k) {
        const auto p = vt::labs::resolution_parameters(all[k]);
        run(names[k], tank(p.spacing, p.limit), all[k], frames);
    }
    run("normal mixed", mixed(), R::Normal, frames);
    return 0;
}
