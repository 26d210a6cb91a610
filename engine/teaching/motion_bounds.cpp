/*
 * Finds the rectangle that the dynamic bodies of a scene sweep through. A lab that has already run
 * supplies its recorded traces; otherwise a hidden run of the same scene is stepped for the asked
 * duration and its traces are read. If that run cannot start, the places in the scene alone
 * decide. Each place is widened by its body's half extent and folded into one box.
 */
#include "teaching/motion_bounds.h"

#include "teaching/hidden_run.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace vt::teaching {

namespace {

// A run whose places frame the view keeps little history: only the traces are read.
constexpr RunBudget bounds_run_budget{.history_bytes = std::size_t{1} << 20};

// Half the larger side of the box round a body's outline in its own axes, m.
double half_extent(const doc::Shape& shape) {
    if (const auto* circle = std::get_if<doc::CircleShape>(&shape)) {
        return circle->radius;
    }
    if (const auto* box = std::get_if<doc::RectangleShape>(&shape)) {
        return std::max(box->width, box->height) / 2.0;
    }
    const auto& polygon = std::get<doc::PolygonShape>(shape);
    if (polygon.vertices.empty()) {
        return 0;
    }
    float min_x = polygon.vertices.front().x;
    float max_x = min_x;
    float min_y = polygon.vertices.front().y;
    float max_y = min_y;
    for (const doc::Vector2& v : polygon.vertices) {
        min_x = std::min(min_x, v.x);
        max_x = std::max(max_x, v.x);
        min_y = std::min(min_y, v.y);
        max_y = std::max(max_y, v.y);
    }
    return std::max(max_x - min_x, max_y - min_y) / 2.0;
}

// Starts inside out, so the first place taken sets all four sides.
struct Box {
    double min_x = std::numeric_limits<double>::infinity();
    double min_y = std::numeric_limits<double>::infinity();
    double max_x = -std::numeric_limits<double>::infinity();
    double max_y = -std::numeric_limits<double>::infinity();

    void take(double x, double y, double h) {
        // One infinite coordinate would stretch the box without limit, so the whole place is
        // dropped.
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(h)) {
            return;
        }
        min_x = std::min(min_x, x - h);
        min_y = std::min(min_y, y - h);
        max_x = std::max(max_x, x + h);
        max_y = std::max(max_y, y + h);
    }

    // Negated so that an untouched box (infinity <= -infinity is false) counts as empty, while a
    // single point with h = 0 does not.
    bool empty() const { return !(min_x <= max_x && min_y <= max_y); }
};

bool recorded(const Lab& lab) {
    if (!lab.snapshot() || !(lab.snapshot()->timestamp > 0)) {
        return false;
    }
    for (const doc::BodyModel& b : lab.scene().bodies) {
        const std::vector<BodyTraceSample>* trace = lab.trace(b.id);
        // One body with samples is enough, whatever its type.
        if (trace != nullptr && !trace->empty()) {
            return true;
        }
    }
    return false;
}

// The box of the dynamic bodies of `scene`, with the places `run` recorded for them (none
// without a run).
Box box_of(const doc::SceneModel& scene, const Lab* run) {
    Box box;
    for (const doc::BodyModel& b : scene.bodies) {
        if (b.type != doc::BodyType::Dynamic) {
            continue;
        }
        const double h = half_extent(b.shape);
        // Taken before the trace, so a body without one still counts. A circle of radius 0.5 at x
        // = 2 whose trace reaches x = 7 spans 1.5 to 7.5.
        box.take(b.transform.position.x, b.transform.position.y, h);
        const std::vector<BodyTraceSample>* trace = run ? run->trace(b.id) : nullptr;
        if (trace == nullptr) {
            continue;
        }
        for (const BodyTraceSample& s : *trace) {
            box.take(s.position.x, s.position.y, h);
        }
    }
    return box;
}

} // namespace

std::optional<std::array<double, 4>> motion_bounds(const Lab& lab, double duration_s) {
    Box box;
    // A recorded lab is used as it stands, and duration_s plays no part.
    if (recorded(lab)) {
        box = box_of(lab.scene(), &lab);
    } else if (auto hidden = start_hidden_run(lab.scene(), bounds_run_budget)) {
        Lab& run = **hidden;
        run.step(static_cast<int>(frames_for(run, duration_s)));
        // The hidden run's traces are looked up by the body ids of the lab's scene.
        box = box_of(lab.scene(), &run);
    } else {
        box = box_of(lab.scene(), nullptr);
    }
    // Reached when no dynamic body has a finite place.
    if (box.empty()) {
        return std::nullopt;
    }
    return std::array<double, 4>{box.min_x, box.min_y, box.max_x, box.max_y};
}

} // namespace vt::teaching
