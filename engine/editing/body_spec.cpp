/*
 * Turns a loosely worded specification of a body into a complete `doc::BodyModel`, or refuses it
 * with a message for the person who asked. `read_body_spec` reads the JSON fields; `build_body`
 * then checks and applies them in a fixed order: name, shape, sizes, material, standing on another
 * body, conditions. It works on its own copy and takes the scene as const, so a refusal halfway
 * leaves nothing changed, and putting the result into the scene is up to the caller. The helpers
 * before it produce outlines in the body's own coordinates. `wedge_outline` and `wedge_form`
 * belong together: a slope is recognised again purely by its corners.
 */
#include "editing/body_spec.h"

#include "base/number_text.h"
#include "base/unique_id.h"
#include "core/shape_geometry.h"
#include "document/json_codec.h"
#include "editing/edit_context.h"
#include "editing/edit_targets.h"
#include "formula/formula_error.h"
#include "formula/formula_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace vt::editing {

namespace {

constexpr double pi = std::numbers::pi;

// No value a person types for a body is larger than this; anything beyond it (1e40, a typo of
// many zeros) would overflow the document's 32-bit floats or the solver.
constexpr double largest_value = 1e30;

// The densest point of a spiral's centre line, and the corners per half round of a capsule.
constexpr double spiral_step_rad = pi / 18;
constexpr int capsule_arc_corners = 8;

// What `build_body` switches on. Box and Ground both become rectangles and differ in defaults and
// style; Track and Spiral both become a thick line with a `doc::Strip` that remembers its centre
// line.
enum class Kind { Circle, Box, Ground, Slope, RegularPolygon, Capsule, Track, Spiral };

// With `sides` at 0, the number of sides comes from the specification, or is 6 if that gives none.
struct ShapeWord {
    std::string_view word;
    Kind kind;
    int sides = 0; // the regular polygons that carry their number in the name
};

// Words must be in lower case, because `shape_word` lowers the input before comparing. The stated
// size has to match the number of rows: with fewer rows the array would be filled up with blank
// words.
constexpr std::array<ShapeWord, 25> shape_words{{
    {"circle", Kind::Circle},
    {"ball", Kind::Circle},
    {"sphere", Kind::Circle},
    {"disc", Kind::Circle},
    {"box", Kind::Box},
    {"block", Kind::Box},
    {"rectangle", Kind::Box},
    {"cart", Kind::Box},
    {"ground", Kind::Ground},
    {"floor", Kind::Ground},
    {"table", Kind::Ground},
    {"slope", Kind::Slope},
    {"incline", Kind::Slope},
    {"wedge", Kind::Slope},
    {"ramp", Kind::Slope},
    {"regular_polygon", Kind::RegularPolygon},
    {"polygon", Kind::RegularPolygon},
    {"hexagon", Kind::RegularPolygon, 6},
    {"triangle", Kind::RegularPolygon, 3},
    {"pentagon", Kind::RegularPolygon, 5},
    {"capsule", Kind::Capsule},
    {"pill", Kind::Capsule},
    {"track", Kind::Track},
    {"polyline", Kind::Track},
    {"path", Kind::Track},
}};

// The order of the table below matters as well as its names. `build_body` gives new bodies the
// first six colours in turn and takes index 12, wood, for slopes and tracks, so a row inserted
// before that changes what they look like.
struct NamedColor {
    std::string_view name;
    doc::Color color;
};

// Colours that read well on the canvas's light background.
constexpr std::array<NamedColor, 14> named_colors{{
    {"red", {0.86f, 0.24f, 0.20f, 1}},
    {"blue", {0.20f, 0.45f, 0.85f, 1}},
    {"green", {0.22f, 0.66f, 0.35f, 1}},
    {"orange", {0.96f, 0.58f, 0.12f, 1}},
    {"purple", {0.55f, 0.35f, 0.80f, 1}},
    {"yellow", {0.95f, 0.80f, 0.15f, 1}},
    {"pink", {0.93f, 0.47f, 0.66f, 1}},
    {"cyan", {0.20f, 0.75f, 0.80f, 1}},
    {"brown", {0.55f, 0.36f, 0.22f, 1}},
    {"grey", {0.55f, 0.57f, 0.60f, 1}},
    {"black", {0.12f, 0.12f, 0.14f, 1}},
    {"white", {0.97f, 0.97f, 0.97f, 1}},
    {"wood", {0.72f, 0.52f, 0.32f, 1}},
    {"steel", {0.62f, 0.66f, 0.72f, 1}},
}};

constexpr doc::Color ground_color{0.45f, 0.40f, 0.33f, 1};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // `tolower` is undefined for negative values, which a plain char may hold for bytes
        // outside ASCII, hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Finds the shape without regard to case. "rail" and "spiral" are handled before the table and are
// not in it; nothing found gives nullopt, which `build_body` turns into a refusal.
std::optional<ShapeWord> shape_word(std::string_view word) {
    const std::string w = lower(word);
    if (w == "rail") {
        return ShapeWord{"rail", Kind::Track};
    }
    if (w == "spiral") {
        return ShapeWord{"spiral", Kind::Spiral};
    }
    for (const ShapeWord& s : shape_words) {
        if (s.word == w) {
            return s;
        }
    }
    return std::nullopt;
}

// Starts from a fresh style with an outline at 60 % of the fill, so a red of 0.86 gets an edge of
// about 0.52. A look or picture set earlier is not carried over; callers that want to keep them
// must put them back.
doc::Style style_of(const doc::Color& fill) {
    doc::Style s;
    s.fill_color = fill;
    s.stroke_color = {fill.red * 0.6f, fill.green * 0.6f, fill.blue * 0.6f, 1};
    s.stroke_width = 1;
    return s;
}

// Specifications give angles in degrees and the document holds radians: 90 becomes about 1.571.
float radians(double degrees) {
    return static_cast<float>(degrees * pi / 180);
}

// Every number of the specification: finite and of a size the document can hold.
Status check_numbers(const BodySpec& s) {
    // Pairs each key with a pointer to its field, so that the refusal can name the key. The
    // coordinates in `points` are not in this table; `build_body` checks them while it reads the
    // track.
    const std::pair<const char*, const std::optional<double>*> numbers[] = {
        {"x", &s.x},
        {"y", &s.y},
        {"radius", &s.radius},
        {"width", &s.width},
        {"height", &s.height},
        {"slopeAngle", &s.slope_angle},
        {"slopeLength", &s.slope_length},
        {"smoothFoot", &s.smooth_foot},
        {"angle", &s.angle},
        {"mass", &s.mass},
        {"density", &s.density},
        {"vx", &s.vx},
        {"vy", &s.vy},
        {"omega", &s.omega},
        {"friction", &s.friction},
        {"staticFriction", &s.static_friction},
        {"restitution", &s.restitution},
        {"charge", &s.charge},
        {"sides", &s.sides},
        {"thickness", &s.thickness},
        {"turns", &s.turns},
        {"tolerance", &s.tolerance},
        {"along", &s.along},
        {"atX", &s.at_x},
        {"potentialZeroY", &s.potential_zero_y},
    };
    for (const auto& [key, value] : numbers) {
        // Absent values pass. The finiteness test is needed for NaN and infinity, and 1e30 itself
        // is still accepted.
        if (*value && !(std::isfinite(**value) && std::abs(**value) <= largest_value)) {
            return refuse(std::string(key) + " must be a number no larger than 1e30.");
        }
    }
    return {};
}

// An absent value passes. Written as "not greater than zero" so that zero, negative numbers and
// NaN are all refused.
Status positive(const char* key, const std::optional<double>& value) {
    if (value && !(*value > 0)) {
        return refuse(std::string(key) + " must be positive.");
    }
    return {};
}

double polyline_length(const std::vector<doc::Vector2>& points) {
    double length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    return length;
}

// Corner cutting: each pass replaces every inner corner by two points a quarter of the way
// along its sides, keeping both ends; three passes give a curve close to the B-spline.
std::vector<doc::Vector2> smoothed(std::vector<doc::Vector2> points) {
    // A line of n points grows to 2n - 2 in each pass, so 3 points become 4, then 6, then 10. The
    // first pass turns (0,0), (4,0), (4,4) into (0,0), (3,0), (4,1), (4,4). A line of two points
    // has no inner corner and is returned as it is.
    for (int pass = 0; pass < 3 && points.size() > 2; ++pass) {
        std::vector<doc::Vector2> next{points.front()};
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const doc::Vector2 a = points[i];
            const doc::Vector2 b = points[i + 1];
            if (i > 0) {
                next.push_back({0.75f * a.x + 0.25f * b.x, 0.75f * a.y + 0.25f * b.y});
            }
            if (i + 2 < points.size()) {
                next.push_back({0.25f * a.x + 0.75f * b.x, 0.25f * a.y + 0.75f * b.y});
            }
        }
        next.push_back(points.back());
        points = std::move(next);
    }
    return points;
}

// Douglas-Peucker: drops the points that lie within `tolerance` of the line kept.
void simplify(const std::vector<doc::Vector2>& p, std::size_t first, std::size_t last,
              double tolerance, std::vector<bool>& keep) {
    // Neighbouring points have nothing between them, which ends the recursion.
    if (last <= first + 1) {
        return;
    }
    const double dx = p[last].x - p[first].x;
    const double dy = p[last].y - p[first].y;
    const double length = std::hypot(dx, dy);
    // Starts below any distance, so the first point examined is always taken, even one that lies
    // exactly on the line.
    double worst = -1;
    std::size_t worst_at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double ex = p[i].x - p[first].x;
        const double ey = p[i].y - p[first].y;
        // The cross product divided by the chord's length is the distance from the chord. When
        // both ends coincide, as in a closed track, there is no chord, and the distance to that
        // point is used.
        const double d = length > 0 ? std::abs(ex * dy - ey * dx) / length : std::hypot(ex, ey);
        if (d > worst) {
            worst = d;
            worst_at = i;
        }
    }
    // The farthest point is kept and both halves are examined again; otherwise everything between
    // the ends is dropped. With a tolerance of 0.01, (0,0), (1,0.005), (2,0) keeps just its ends.
    if (worst > tolerance) {
        keep[worst_at] = true;
        simplify(p, first, worst_at, tolerance, keep);
        simplify(p, worst_at, last, tolerance, keep);
    }
}

std::vector<doc::Vector2> simplified(const std::vector<doc::Vector2>& points, double tolerance) {
    if (points.size() < 3) {
        return points;
    }
    std::vector<bool> keep(points.size(), false);
    // The ends are marked here because `simplify` marks inner points only.
    keep.front() = keep.back() = true;
    simplify(points, 0, points.size() - 1, tolerance, keep);
    std::vector<doc::Vector2> out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (keep[i]) {
            out.push_back(points[i]);
        }
    }
    return out;
}

// The outline of a line of the given thickness along `centre`, counter-clockwise: one side
// forward, the other back, the corners mitred (a sharp turn's mitre held to twice the
// thickness).
doc::PolygonShape thick_line(const std::vector<doc::Vector2>& centre, double thickness) {
    const std::size_t n = centre.size();
    std::vector<doc::Vector2> left(n);
    std::vector<doc::Vector2> right(n);
    // The left-hand normal of the segment from point i to i + 1, so i may be at most n - 2 and the
    // line needs two points or more. A segment of no length gets (0, 1) instead of a division by
    // zero.
    auto unit_normal = [&](std::size_t i) {
        const double dx = centre[i + 1].x - centre[i].x;
        const double dy = centre[i + 1].y - centre[i].y;
        const double l = std::hypot(dx, dy);
        return std::pair{l > 0 ? -dy / l : 0.0, l > 0 ? dx / l : 1.0};
    };
    for (std::size_t i = 0; i < n; ++i) {
        // The first point uses the first segment and the last point the last one. Inner points
        // start from the segment before them and are then averaged with the one after.
        auto [nx, ny] = unit_normal(i == 0 ? 0 : i - 1);
        if (i > 0 && i + 1 < n) {
            auto [mx, my] = unit_normal(i);
            const double sx = nx + mx;
            const double sy = ny + my;
            const double s = std::hypot(sx, sy);
            // The sum of two unit normals has length 2·cos(half the turn). In a right-angled turn
            // s is 1.414, so the scale is 1 / 0.707 = 1.414. If the line doubles back on itself
            // the sum vanishes, and the normal of the earlier segment is kept.
            if (s > 1e-9) {
                // The mitre: along the mean normal, long enough to keep both sides parallel.
                const double cos_half = s / 2;
                const double scale = std::min(1 / cos_half, 4.0);
                nx = sx / s * scale;
                ny = sy / s * scale;
            }
        }
        const double h = thickness / 2;
        left[i] = {static_cast<float>(centre[i].x + nx * h),
                   static_cast<float>(centre[i].y + ny * h)};
        right[i] = {static_cast<float>(centre[i].x - nx * h),
                    static_cast<float>(centre[i].y - ny * h)};
    }
    doc::PolygonShape outline;
    // Forward along the right side and back along the left gives the counter-clockwise order, with
    // two corners for each point of the line.
    outline.vertices = right;
    outline.vertices.insert(outline.vertices.end(), left.rbegin(), left.rend());
    return outline;
}

doc::PolygonShape regular_polygon(int sides, double radius) {
    // Flat side down, so that the polygon stands on a floor as drawn.
    doc::PolygonShape p;
    // Puts the first corner half a step to the right of straight down, and the last one then
    // mirrors it on the left. For four sides they are at -45° and -135°, which makes the bottom
    // edge level. `radius` reaches to the corners, not to the flat sides.
    const double start = -pi / 2 + pi / sides;
    for (int k = 0; k < sides; ++k) {
        const double a = start + 2 * pi * k / sides;
        p.vertices.push_back(
            {static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a))});
    }
    return p;
}

// A stadium: two half circles joined by straight sides along the longer of width and height.
doc::PolygonShape capsule(double width, double height) {
    const bool across = width >= height;
    const double r = std::min(width, height) / 2;
    // Distance from the middle to the centre of each half circle. A width of 1.2 and a height of
    // 0.4 give r = 0.2 and half = 0.4, so the ends reach 0.6 to each side.
    const double half = (std::max(width, height) - 2 * r) / 2;
    doc::PolygonShape p;
    // Each end contributes nine corners over half a round; the second is turned by π, so the
    // outline continues counter-clockwise across the straight sides.
    for (int end = 0; end < 2; ++end) {
        const double centre = end == 0 ? half : -half;
        for (int k = 0; k <= capsule_arc_corners; ++k) {
            const double a = -pi / 2 + pi * k / capsule_arc_corners + (end == 0 ? 0 : pi);
            const double along = centre + r * std::cos(a);
            const double side = r * std::sin(a);
            // The upright form is turned by a quarter turn, (x, y) to (-y, x). Merely swapping the
            // coordinates would mirror the outline and reverse its direction.
            p.vertices.push_back(
                across ? doc::Vector2{static_cast<float>(along), static_cast<float>(side)}
                       : doc::Vector2{static_cast<float>(-side), static_cast<float>(along)});
        }
    }
    return p;
}

std::vector<doc::Vector2> spiral_line(double radius, double turns, double thickness,
                                      bool clockwise) {
    // An Archimedean spiral r = R·φ / (2π·turns), starting where it is a thickness from the
    // centre so that its first round does not fold on itself.
    const double end = 2 * pi * turns;
    // The radius equals the thickness at φ = end · thickness / radius. For radius 2, 3 turns and
    // thickness 0.1 the end is 18.85 rad and the start 0.94 rad. The limit of half the end keeps
    // some line to draw when the thickness is large against the radius.
    const double start = std::min(end / 2, end * thickness / radius);
    std::vector<doc::Vector2> points;
    // One step for each 10° or less: the example above covers about 17.9 rad and gets 103 steps.
    const int steps = std::max(2, static_cast<int>(std::ceil((end - start) / spiral_step_rad)));
    for (int k = 0; k <= steps; ++k) {
        const double phi = start + (end - start) * k / steps;
        const double r = radius * phi / end;
        // A clockwise spiral is the same line mirrored in the x axis.
        const double y = r * std::sin(phi);
        points.push_back(
            {static_cast<float>(r * std::cos(phi)), static_cast<float>(clockwise ? -y : y)});
    }
    return points;
}

// The top of a body: the edge of its outline that faces most nearly up, left end first.
struct TopEdge {
    doc::Vector2 from;
    doc::Vector2 to;
};

// A plain circle has no edge to stand on and gives nullopt. A body made of parts is treated as its
// bounding box, with a level top across the full width.
std::optional<TopEdge> top_edge(const doc::BodyModel& body) {
    if (std::holds_alternative<doc::CircleShape>(body.shape) &&
        !(body.parts && !body.parts->empty())) {
        return std::nullopt;
    }
    const std::vector<doc::Vector2> p = outline_points(body);
    if (body.parts && !body.parts->empty()) {
        const Bounds b = bounds_of(p);
        return TopEdge{{b.low.x, b.high.y}, {b.high.x, b.high.y}};
    }
    // Twice the signed area, positive for a counter-clockwise outline. Its sign lets the test
    // below find the outward side whichever way the corners run.
    double twice_area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const doc::Vector2& a = p[i];
        const doc::Vector2& b = p[(i + 1) % p.size()];
        twice_area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    const double turn = twice_area >= 0 ? 1 : -1;
    std::optional<TopEdge> best;
    // An edge must face upwards by more than this cosine, about 87° from straight up, so vertical
    // sides don't count as a top.
    double best_up = 0.05;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const doc::Vector2& a = p[i];
        const doc::Vector2& b = p[(i + 1) % p.size()];
        const double l = std::hypot(b.x - a.x, b.y - a.y);
        // Corners that coincide have no direction, and the division below needs a length.
        if (l <= 0) {
            continue;
        }
        // The outward normal of a counter-clockwise outline is the edge turned clockwise.
        const double up = turn * (a.x - b.x) / l;
        // The small margin keeps the first of two equally good edges, whatever the rounding. On a
        // wedge with run 4 and rise 3 the base scores -1, the upright side 0 and the face 4/5 =
        // 0.8, so bodies are set on the face.
        if (up > best_up + 1e-9) {
            best_up = up;
            best = a.x <= b.x ? TopEdge{a, b} : TopEdge{b, a};
        }
    }
    return best;
}

std::string quoted(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out.append(1, '\'').append(name).append(1, '\'');
    return out;
}

// Sets `body` on the top of `base` (rule 5), turned with that top.
Status set_on(doc::BodyModel& body, const doc::BodyModel& base, const BodySpec& spec) {
    // The edge comes back with its left end first, so the direction (ux, uy) points right and
    // (-uy, ux) points up out of the surface.
    std::optional<TopEdge> top = top_edge(base);
    if (!top) {
        return refuse(quoted(base.name) + " has no top surface to rest on (a circle has none).");
    }
    const double dx = top->to.x - top->from.x;
    const double dy = top->to.y - top->from.y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length;
    const double uy = dy / length;

    // The body's own extent along the top and below its origin, turned by its own angle.
    doc::BodyModel local = body;
    // Measures the body at the origin with just its own angle, as if the top were level. The slant
    // of the top is added at the end. An update that gives `on` without an angle counts as angle
    // 0, so the former angle is lost.
    local.transform = {{0, 0}, radians(spec.angle.value_or(0))};
    const Bounds extent = bounds_of(outline_points(local));
    const double footprint = extent.high.x - extent.low.x;
    constexpr double slack = 1e-6;
    if (footprint > length + slack) {
        return refuse(quoted(body.name) + " does not fit on " + quoted(base.name) +
                      ": its top runs from x = " + number_text(top->from.x) +
                      " to x = " + number_text(top->to.x) + " m.");
    }
    // `s` is the distance from the top's left end to the body's origin. By default it centres the
    // extent rather than the origin: a wedge covering 0 to 4 from its origin gets s = 10 - 2 = 8
    // on a top 20 m long. `along` replaces it and takes precedence over `at_x`.
    double s = length / 2 - (extent.low.x + extent.high.x) / 2;
    std::string where;
    if (spec.along) {
        s = *spec.along;
        where = "along = " + number_text(*spec.along);
    } else if (spec.at_x) {
        // `at_x` is a horizontal position, so on a slant it is divided by ux to get the distance
        // along the surface.
        s = std::abs(ux) > 1e-9 ? (*spec.at_x - top->from.x) / ux : 0;
        where = "x = " + number_text(*spec.at_x);
    }
    // Both edges of the footprint must stay on the top. The centred default passes once the
    // footprint fits, so `where` has text whenever this refusal is made.
    if (s + extent.low.x < -slack || s + extent.high.x > length + slack) {
        return refuse(where + " m is off " + quoted(base.name) + ".");
    }
    // How far the origin must be above the surface for the lowest point to touch it: 0.5 for an
    // upright box 1 m high. On a floor from x = -10 to 10 with its top at 0, that box lands at (0,
    // 0.5).
    const double lift = -extent.low.y;
    body.transform.position = {static_cast<float>(top->from.x + ux * s - uy * lift),
                               static_cast<float>(top->from.y + uy * s + ux * lift)};
    body.transform.angle = static_cast<float>(std::atan2(uy, ux)) + local.transform.angle;
    return {};
}

// Checks a formula without storing it. A body being added is not in the scene yet, so its name is
// handed over separately, which lets the condition refer to the body itself. If the scene already
// knows the name, none is passed.
Status check_condition(const char* key, const std::string& text, const doc::SceneModel& scene,
                       std::string_view own_name) {
    SceneNames names(scene, body_named(scene, own_name)
                                ? std::nullopt
                                : std::optional<std::string_view>(own_name));
    const formula::NameScope scope = names.scope(formula::FormulaPlace::Body);
    formula::FormulaResult checked = formula::check_formula(text, scope);
    if (!checked) {
        return refuse(std::string(key) +
                      " cannot be read: " + formula::assistant_message(checked.error(), scope));
    }
    return {};
}

// The shape kind an update without a shape word keeps.
std::optional<Kind> kind_of(const doc::BodyModel& b) {
    // Strips and wedges are stored as polygons, so they are told apart by their strip and their
    // corners. A rectangle counts as Ground if it is both static and has the ground look; a box
    // that is merely fixed stays a Box. Other polygons give nullopt, and `build_body` then asks
    // for the shape word.
    if (b.strip) {
        return b.strip->kind == doc::StripKind::Spiral ? Kind::Spiral : Kind::Track;
    }
    if (wedge_form(b)) {
        return Kind::Slope;
    }
    if (std::holds_alternative<doc::CircleShape>(b.shape)) {
        return Kind::Circle;
    }
    if (std::holds_alternative<doc::RectangleShape>(b.shape)) {
        return b.type == doc::BodyType::Static && b.style.look == doc::SurfaceLook::Ground
                   ? Kind::Ground
                   : Kind::Box;
    }
    return std::nullopt;
}

// Tells whether an update has to rebuild the outline. It asks whether a field is present, not what
// it holds, so `clockwise` given as false counts too. Position, mass or friction alone leave the
// shape and its parts as they were.
bool gives_size(const BodySpec& s) {
    return s.radius || s.width || s.height || s.slope_angle || s.slope_length || s.rises_to ||
           s.sides || s.points || s.thickness || s.turns || s.clockwise || s.round_ends ||
           s.smooth || s.tolerance;
}

} // namespace

// A failure of the record reader is passed on as a refusal with the same text, so callers deal
// with one kind of error.
Result<BodySpec> read_body_spec(const rapidjson::Value& json) {
    if (!json.IsObject()) {
        return refuse("A body is described by an object of its fields.");
    }
    auto spec = doc::read_record<BodySpec>(json);
    if (!spec) {
        return refuse(spec.error().message);
    }
    return spec;
}

// The views point into the constant table and stay valid for the whole run. `build_body` lists
// them when it refuses a colour.
std::vector<std::string_view> body_color_names() {
    std::vector<std::string_view> names;
    for (const NamedColor& c : named_colors) {
        names.push_back(c.name);
    }
    return names;
}

// Ignores case and takes "gray" for "grey". An unknown name gives nullopt and leaves the refusal
// to the caller.
std::optional<doc::Color> body_color(std::string_view name) {
    std::string n = lower(name);
    if (n == "gray") {
        n = "grey";
    }
    for (const NamedColor& c : named_colors) {
        if (c.name == n) {
            return c.color;
        }
    }
    return std::nullopt;
}

// Both outlines run counter-clockwise. `wedge_form` depends on this exact order of corners, on the
// zeros and on the run being repeated unchanged, so the two functions have to be altered together.
doc::PolygonShape wedge_outline(double run, double rise, bool rises_right) {
    const float r = static_cast<float>(run);
    const float h = static_cast<float>(rise);
    doc::PolygonShape wedge;
    // The origin is the low corner in both: the face runs up from it towards the side it rises to.
    if (rises_right) {
        wedge.vertices = {{0, 0}, {r, 0}, {r, h}};
    } else {
        wedge.vertices = {{0, 0}, {-r, h}, {-r, 0}};
    }
    return wedge;
}

// Comparing floats for equality works here because `wedge_outline` writes plain zeros and the same
// run twice. A triangle that starts elsewhere or leans differently is not a slope.
std::optional<WedgeForm> wedge_form(const doc::BodyModel& body) {
    const auto* p = std::get_if<doc::PolygonShape>(&body.shape);
    if (p == nullptr || p->vertices.size() != 3 || body.strip ||
        (body.parts && !body.parts->empty())) {
        return std::nullopt;
    }
    const auto& v = p->vertices;
    if (!(v[0] == doc::Vector2{0, 0})) {
        return std::nullopt;
    }
    // Rising right: (0,0), (run,0), (run,rise). Rising left: (0,0), (-run,rise), (-run,0).
    if (v[1].y == 0 && v[1].x > 0 && v[2].x == v[1].x && v[2].y > 0) {
        // The angle is in radians and the length is that of the face, not of the base: run 4 and
        // rise 3 give about 0.644 and 5.
        return WedgeForm{std::atan2(v[2].y, v[1].x), std::hypot(v[1].x, v[2].y), true};
    }
    if (v[1].x < 0 && v[1].y > 0 && v[2].x == v[1].x && v[2].y == 0) {
        return WedgeForm{std::atan2(v[1].y, -v[1].x), std::hypot(v[1].x, v[1].y), false};
    }
    return std::nullopt;
}

// The angle is in radians. A radius of 1 on a slope of 30° takes up 0.27 m of the face; a foot
// that would use exactly the whole face is refused.
bool foot_fits(double radius, double angle, double length) {
    // The arc meets the floor and the face a distance r·tan(θ/2) from the foot's corner.
    return radius * std::tan(angle / 2) < length;
}

Result<doc::BodyModel> build_body(const BodySpec& spec, const doc::SceneModel& scene,
                                  const doc::BodyModel* previous) {
    // 1. The name.
    if (!previous && (!spec.name || spec.name->empty())) {
        return refuse("A body needs a name.");
    }
    // An empty name in an update means keeping the old one. `previous` can be read here because
    // the check above has already refused a new body without a name.
    const std::string name = spec.name && !spec.name->empty() ? *spec.name : previous->name;
    // Compares ids, so an update that repeats the body's own name is not taken for a duplicate.
    if (const doc::BodyModel* other = body_named(scene, name);
        other != nullptr && (previous == nullptr || other->id != previous->id)) {
        return refuse("A body named '" + name + "' already exists.");
    }

    // 2. The shape word.
    std::optional<ShapeWord> word;
    if (spec.shape) {
        word = shape_word(*spec.shape);
        if (!word) {
            return refuse("Unknown shape '" + *spec.shape + "': use circle, box, ground or slope.");
        }
    }

    // 3. Sizes.
    if (Status ok = check_numbers(spec); !ok) {
        return ok.error();
    }
    // Runs after the check for finite numbers. Position, velocity and angles are left out, since
    // they may be zero or negative or have a range of their own further down.
    for (const auto& [key, value] : {std::pair{"radius", &spec.radius},
                                     {"width", &spec.width},
                                     {"height", &spec.height},
                                     {"slopeLength", &spec.slope_length},
                                     {"thickness", &spec.thickness},
                                     {"turns", &spec.turns},
                                     {"tolerance", &spec.tolerance},
                                     {"smoothFoot", &spec.smooth_foot}}) {
        if (Status ok = positive(key, *value); !ok) {
            return ok.error();
        }
    }

    // An update starts from a copy of the old body, so whatever the specification leaves out keeps
    // its value.
    doc::BodyModel body;
    if (previous) {
        body = *previous;
    } else {
        body.id = new_unique_id();
        // The first six colours go round with the number of bodies: with 3 in the scene the next
        // is orange, with 7 it is blue.
        const NamedColor& c = named_colors[scene.bodies.size() % 6];
        body.style = style_of(c.color);
    }
    body.name = name;

    std::optional<Kind> kind = word ? std::optional(word->kind) : std::nullopt;
    // The outline is rebuilt for a shape word, for a new body or for a size. An update with a size
    // but no word takes over the old kind. By the switch below `kind` is therefore set whenever
    // `reshape` is true; without it, `kind` may be empty and is not read.
    const bool reshape = word.has_value() || !previous || gives_size(spec);
    if (!kind && previous && reshape) {
        kind = kind_of(*previous);
        if (!kind) {
            return refuse("Give the shape of '" + name + "' to change its size.");
        }
    }
    if (!kind && !previous) {
        kind = Kind::Circle;
    }
    // What the previous body measured, as the defaults of an update of the same kind.
    const auto* old_circle = previous ? std::get_if<doc::CircleShape>(&previous->shape) : nullptr;
    // These point into `previous`, not into `body`, so they still hold the old measures after
    // `body` has been cleared and rebuilt.
    const auto* old_rect = previous ? std::get_if<doc::RectangleShape>(&previous->shape) : nullptr;
    const std::optional<WedgeForm> old_wedge = previous ? wedge_form(*previous) : std::nullopt;
    const doc::Strip* old_strip = previous && previous->strip ? &*previous->strip : nullptr;

    // Filled in when this call builds a slope, so that the check of the rounded foot uses the new
    // measures and not the former ones.
    std::optional<WedgeForm> slope;
    if (reshape) {
        // Parts, strip and rounded foot describe the former outline. A strip left behind would
        // make `kind_of` report a track for what is now a box. A slope that is resized without
        // `smoothFoot` loses its rounding.
        body.parts.reset();
        body.strip.reset();
        body.smooth_foot_radius.reset();
        switch (*kind) {
        case Kind::Circle:
            body.shape = doc::CircleShape{
                static_cast<float>(spec.radius.value_or(old_circle ? old_circle->radius : 0.5))};
            break;
        case Kind::Box:
        case Kind::Ground: {
            const bool ground = *kind == Kind::Ground;
            // The specification comes first, then the old rectangle, then 20 m for ground and 1 m
            // for a box. A box turned into ground by its word thus keeps its old width.
            const double w = spec.width.value_or(old_rect ? old_rect->width : ground ? 20 : 1);
            const double h = spec.height.value_or(old_rect ? old_rect->height : 1);
            body.shape = doc::RectangleShape{static_cast<float>(w), static_cast<float>(h)};
            // Just the word makes a body static and gives it the ground style; resizing an
            // existing floor leaves its type and colours alone.
            if (ground && word) {
                body.type = doc::BodyType::Static;
                body.style = style_of(ground_color);
                body.style.look = doc::SurfaceLook::Ground;
                if (!spec.y && !previous) {
                    // A floor whose top is at y = 0 unless told otherwise.
                    body.transform.position.y = static_cast<float>(-h / 2);
                }
            }
            break;
        }
        case Kind::Slope: {
            const double angle_deg =
                spec.slope_angle.value_or(old_wedge ? old_wedge->angle * 180 / pi : 30);
            // The ends are excluded because at 0° the wedge would have no rise and at 90° no run.
            if (!(angle_deg > 0 && angle_deg < 90)) {
                return refuse("A slope's angle must be between 0° and 90°.");
            }
            const double length = spec.slope_length.value_or(old_wedge ? old_wedge->length : 5);
            bool right = old_wedge ? old_wedge->rises_right : true;
            if (spec.rises_to) {
                const std::string side = lower(*spec.rises_to);
                if (side != "left" && side != "right") {
                    return refuse("risesTo is left or right.");
                }
                right = side == "right";
            }
            const double a = angle_deg * pi / 180;
            slope = WedgeForm{a, length, right};
            // A length of 5 at 30° gives a run of about 4.33 and a rise of 2.5.
            body.shape = wedge_outline(length * std::cos(a), length * std::sin(a), right);
            if (word) {
                body.type = doc::BodyType::Static;
                if (!previous) {
                    body.style = style_of(named_colors[12].color);
                }
            }
            break;
        }
        case Kind::RegularPolygon: {
            // A word that carries its number wins over `sides`, so a hexagon has 6 whatever that
            // field says. `sides` is a double, and the check below refuses fractions before the
            // cast would cut them off.
            double sides = word && word->sides ? word->sides : spec.sides.value_or(6);
            if (!(sides >= 3 && sides <= 12 && std::floor(sides) == sides)) {
                return refuse("A regular polygon has 3 to 12 sides.");
            }
            body.shape = regular_polygon(static_cast<int>(sides), spec.radius.value_or(0.5));
            break;
        }
        case Kind::Capsule: {
            // No old measures serve as defaults, because `kind_of` can't recognise a capsule; one
            // is rebuilt only when its word is given.
            const double w = spec.width.value_or(1.2);
            const double h = spec.height.value_or(spec.thickness.value_or(0.4));
            body.shape = capsule(w, h);
            break;
        }
        case Kind::Track:
        case Kind::Spiral: {
            const bool spiral = *kind == Kind::Spiral;
            const double thickness =
                spec.thickness.value_or(old_strip ? old_strip->thickness : 0.1);
            doc::Strip strip;
            strip.kind = spiral ? doc::StripKind::Spiral : doc::StripKind::Polyline;
            strip.thickness = static_cast<float>(thickness);
            strip.round_ends = spec.round_ends.value_or(old_strip ? old_strip->round_ends : false);
            std::vector<doc::Vector2> line;
            if (spiral) {
                const double radius =
                    spec.radius.value_or(old_strip && old_strip->radius ? *old_strip->radius : 2);
                const double turns =
                    spec.turns.value_or(old_strip && old_strip->turns ? *old_strip->turns : 3);
                const bool clockwise = spec.clockwise.value_or(
                    old_strip && old_strip->clockwise ? *old_strip->clockwise : false);
                // Limits the outline: at 36 steps a round, 100 turns are already up to 3600 steps,
                // with a corner on each side of the line.
                if (turns > 100) {
                    return refuse("turns must be 100 or fewer.");
                }
                strip.radius = static_cast<float>(radius);
                strip.turns = static_cast<float>(turns);
                strip.clockwise = clockwise;
                line = spiral_line(radius, turns, thickness, clockwise);
            } else {
                if (spec.points) {
                    if (spec.points->size() < 2 || spec.points->size() > 400) {
                        return refuse("A track needs 2 to 400 points [[x, y], …].");
                    }
                    for (std::size_t i = 0; i < spec.points->size(); ++i) {
                        const std::vector<double>& p = (*spec.points)[i];
                        // Checked before the conversion to float, since the table in
                        // `check_numbers` doesn't cover the points.
                        if (p.size() != 2 || !std::isfinite(p[0]) || !std::isfinite(p[1]) ||
                            std::abs(p[0]) > largest_value || std::abs(p[1]) > largest_value) {
                            return refuse("points[" + std::to_string(i) + "] must be [x, y].");
                        }
                        line.push_back({static_cast<float>(p[0]), static_cast<float>(p[1])});
                    }
                } else if (old_strip && old_strip->kind == doc::StripKind::Polyline) {
                    // An update that changes, say, only the thickness reuses the stored centre
                    // line and draws the outline around it again.
                    line = old_strip->points;
                } else {
                    return refuse("A track needs 2 to 400 points [[x, y], …].");
                }
                if (spec.smooth.value_or(false)) {
                    // Smoothing comes first because it multiplies the points; simplifying then
                    // drops those that hardly bend the line. The strip stores the result, not the
                    // points as given.
                    line = simplified(smoothed(line), spec.tolerance.value_or(0.01));
                    strip.smooth = true;
                }
            }
            // Also refuses a line whose points all coincide, which has length 0.
            if (polyline_length(line) <= thickness) {
                return refuse("The track is shorter than its thickness.");
            }
            body.shape = thick_line(line, thickness);
            // The outline has to be made first, as `line` is empty to rely on after the move.
            strip.points = std::move(line);
            body.strip = std::move(strip);
            if (!previous) {
                body.type = doc::BodyType::Static;
                body.style = style_of(named_colors[12].color);
            }
            break;
        }
        }
    }
    // Comes after the shape, so a given value replaces what the shape chose. Likewise `fixed` as
    // false makes a ground or slope dynamic although its word made it static.
    if (spec.x) {
        body.transform.position.x = static_cast<float>(*spec.x);
    }
    if (spec.y) {
        body.transform.position.y = static_cast<float>(*spec.y);
    }
    if (spec.angle) {
        body.transform.angle = radians(*spec.angle);
    }
    if (spec.fixed) {
        body.type = *spec.fixed ? doc::BodyType::Static : doc::BodyType::Dynamic;
    }

    // 4. Material, colour, look and the rounded foot.
    if (spec.mass && !(*spec.mass > 0)) {
        return refuse("A mass must be positive.");
    }
    if (spec.density && !(*spec.density > 0)) {
        return refuse("A density must be positive.");
    }
    // Taken from the finished shape, because the density that gives a wanted mass depends on the
    // new area.
    const double area = area_of(body).area;
    // A given mass wins over a density, and a given density wins over `keep_mass`. The mass is
    // stored as a density: 3 kg on 2 m² becomes 1.5. An area of 0 gives density 0, which is
    // refused.
    if (spec.mass || (spec.keep_mass.value_or(false) && previous && !spec.density)) {
        const double mass = spec.mass ? *spec.mass : mass_of(*previous);
        const double density = area > 0 ? mass / area : 0;
        if (!(density > 0 && density <= largest_value)) {
            return refuse("A mass must be positive.");
        }
        body.material.density = static_cast<float>(density);
    } else if (spec.density) {
        body.material.density = static_cast<float>(*spec.density);
    }
    for (const auto& [key, value] :
         {std::pair{"friction", &spec.friction}, {"staticFriction", &spec.static_friction}}) {
        // The pointer leads to an optional, and `operator->` gives the address of the number
        // inside it. Zero friction is allowed.
        if (*value && *value->operator->() < 0) {
            return refuse(std::string(key) + " must not be negative.");
        }
    }
    if (spec.friction) {
        body.material.friction = static_cast<float>(*spec.friction);
    }
    if (spec.static_friction) {
        body.material.static_friction = static_cast<float>(*spec.static_friction);
    }
    if (spec.restitution) {
        // Brought into range instead of refused: 1.4 becomes 1 and a negative value 0.
        body.material.restitution = static_cast<float>(std::clamp(*spec.restitution, 0.0, 1.0));
    }
    if (spec.charge) {
        body.charge = static_cast<float>(*spec.charge);
    }
    if (spec.color) {
        std::optional<doc::Color> color = body_color(*spec.color);
        if (!color) {
            std::string names;
            for (std::string_view n : body_color_names()) {
                names += (names.empty() ? "" : ", ") + std::string(n);
            }
            return refuse("Unknown colour '" + *spec.color + "': use " + names + ".");
        }
        // `style_of` starts afresh, so the look, and in an update the picture, are saved and put
        // back. Without this, recolouring a floor would take away its ground look, and `kind_of`
        // would see it as a box.
        const std::optional<doc::SurfaceLook> look = body.style.look;
        body.style = style_of(*color);
        body.style.look = look;
        if (previous) {
            body.style.image_name = previous->style.image_name;
            body.style.image_data = previous->style.image_data;
        }
    }
    if (spec.look) {
        const auto names = doc::names_of(doc::SurfaceLook{});
        auto it = std::find(names.begin(), names.end(), lower(*spec.look));
        if (it == names.end()) {
            return refuse("Unknown look '" + *spec.look + "'");
        }
        // The position in the list of names is used as the enum's value, so the names must be in
        // the order of the enum.
        body.style.look = static_cast<doc::SurfaceLook>(it - names.begin());
    }
    if (spec.smooth_foot) {
        // Accepts a slope built in this call, or an existing one that the update leaves in shape.
        if (!slope && !(spec.shape == std::nullopt && previous && old_wedge)) {
            return refuse("Only a slope gets a rounded foot.");
        }
        const WedgeForm form = slope ? *slope : *old_wedge;
        if (!foot_fits(*spec.smooth_foot, form.angle, form.length)) {
            return refuse("A rounded foot of " + number_text(*spec.smooth_foot) +
                          " m does not fit this slope: give a smaller radius.");
        }
        body.smooth_foot_radius = static_cast<float>(*spec.smooth_foot);
    }

    if (spec.vx) {
        body.velocity.x = static_cast<float>(*spec.vx);
    }
    if (spec.vy) {
        body.velocity.y = static_cast<float>(*spec.vy);
    }
    if (spec.omega) {
        body.angular_velocity = static_cast<float>(*spec.omega);
    }
    if (spec.fixed_rotation) {
        body.fixed_rotation = *spec.fixed_rotation;
    }
    if (spec.potential_zero_y) {
        body.potential_zero_y = static_cast<float>(*spec.potential_zero_y);
    }
    if (spec.point_contact) {
        body.point_contact = *spec.point_contact;
    }

    // 5. Standing on another body.
    if (spec.on) {
        const doc::BodyModel* base = body_named(scene, *spec.on);
        // In an update the scene still holds the body's earlier version, so it has to be kept from
        // standing on itself.
        if (base == nullptr || (previous && base->id == previous->id)) {
            return refuse("No body named " + *spec.on);
        }
        // Done once shape and size are final, because the lift depends on them. It replaces the
        // position set from `x` and `y`.
        if (Status ok = set_on(body, *base, spec); !ok) {
            return ok.error();
        }
    }

    // 6. Conditions, read against the scene with this body in it.
    for (const auto& [key, text, field] :
         {std::tuple{"remove_when", &spec.remove_when, &body.remove_condition},
          std::tuple{"freeze_when", &spec.freeze_when, &body.freeze_condition}}) {
        // Absent keeps the present condition. A text that is empty or just spaces removes it, as
        // `all_of` is true for an empty range. Anything else has to be readable as a formula
        // before it is stored.
        if (!*text) {
            continue;
        }
        if (std::all_of((*text)->begin(), (*text)->end(),
                        [](unsigned char c) { return std::isspace(c) != 0; })) {
            field->reset();
            continue;
        }
        if (Status ok = check_condition(key, **text, scene, name); !ok) {
            return ok.error();
        }
        *field = **text;
    }
    return body;
}

} // namespace vt::editing
