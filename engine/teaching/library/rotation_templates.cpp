/*
 * Builds thirteen ready-made physics scenes about turning bodies and pairs each with a learner's
 * text in English and Greek. A builder starts a SceneBuilder, adds its bodies, uses the ids it
 * gets back to attach joints, meters, graphs or an exercise, and hands the scene over with take().
 * Helpers push tracks, compound bodies, supports and welds straight into the scene's lists. Two
 * functions at the end turn two of the scenes into step-by-step lessons. The figures in comments,
 * explanations, texts and conditions are worked out from the builders' values, so a changed mass,
 * size, speed or body name must be carried through to them.
 */
#include "teaching/library/rotation_templates.h"

#include "base/unique_id.h"
#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt::teaching::rotation {

namespace {

using doc::Statistic;
using doc::Vector2;

constexpr float pi = std::numbers::pi_v<float>;

float radians(float degrees) {
    return degrees * pi / 180.0f;
}

Vector2 plus(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}

Vector2 times(float k, Vector2 v) {
    return {k * v.x, k * v.y};
}

// Angles run counter-clockwise from the +x axis with y pointing up, so −90° and 270° are the
// lowest point and 184° is a little below the leftmost one. The tracks' arcs and the ball's start
// in the loop scene use this convention.
Vector2 on_circle(Vector2 centre, float radius, float angle_deg) {
    const float a = radians(angle_deg);
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// A body sliding along a track of straight pieces loses the part of its velocity across each
// next piece at every corner, a fraction sin²(turn) of its energy: corners a quarter of a degree
// apart keep the loss over a whole loop near 3 %.
constexpr float track_step_deg = 0.25f;

// The points of an arc from `from_deg` to `to_deg` (either way round), `track_step_deg` apart;
// the first point is left out when `skip_first`, so that arcs join without a repeated point.
void add_arc(std::vector<Vector2>& out, Vector2 centre, float radius, float from_deg, float to_deg,
             bool skip_first) {
    // Rounded up, so that neighbouring points are at most track_step_deg apart: the 86° ramp of
    // the loop scene gives 344 steps, the 20° rounding at a ramp's foot 80. The lower limit of 2
    // also keeps the divisor in the loop below from being zero.
    const int steps =
        std::max(2, static_cast<int>(std::ceil(std::fabs(to_deg - from_deg) / track_step_deg)));
    for (int i = skip_first ? 1 : 0; i <= steps; ++i) {
        // The angle comes from the index, not from adding steps up, so rounding does not pile up
        // over the 1200 steps of the loop. As i includes steps, the end angle gets a point of its
        // own; the sign of to_deg − from_deg decides which way round the arc runs.
        const float a = from_deg + (to_deg - from_deg) * static_cast<float>(i) / steps;
        out.push_back(on_circle(centre, radius, a));
    }
}

// The outline takes 60 % of each colour channel and full opacity, so it stays visible where the
// fill is made translucent later, as on the hoop.
doc::Style style_of(const doc::Color& fill) {
    doc::Style s;
    s.fill_color = fill;
    s.stroke_color = {fill.red * 0.6f, fill.green * 0.6f, fill.blue * 0.6f, 1};
    s.stroke_width = 1;
    return s;
}

// A fixed track whose running surface is the line through `surface`; the track's body lies on
// the right of the direction the points run in, so a body runs on its left. The outline is
// counter-clockwise: the world makes a fixed strip one chain through its outline, and a chain
// collides on the side its edges face outwards.
doc::UniqueID add_track(SceneBuilder& s, std::string_view name, const std::vector<Vector2>& surface,
                        float thickness, float friction, doc::Color color = colors::wood) {
    const std::size_t n = surface.size();
    std::vector<Vector2> right(n);
    std::vector<Vector2> centre(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point is taken from the neighbour before to the neighbour after,
        // which evens out the two pieces meeting there; an end point stands in for its own missing
        // neighbour. The surface needs at least two points, and the two compared here must differ,
        // because the distance between them is a divisor below.
        const Vector2 a = surface[i == 0 ? 0 : i - 1];
        const Vector2 b = surface[i + 1 == n ? i : i + 1];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float len = std::hypot(dx, dy);
        // The direction turned by −90° and scaled to length 1. A track running to the right has
        // (1, 0) and gets (0, −1), so its body lies below the surface; on a counter-clockwise loop
        // the same rule puts the body outside and leaves the ball inside.
        const Vector2 normal{dy / len, -dx / len};
        right[i] = plus(surface[i], times(thickness, normal));
        // The strip is described by its middle line, half a thickness from the running surface,
        // while the outline needs the full offset. Both use the same normal, so that strip and
        // shape cover the same band.
        centre[i] = plus(surface[i], times(thickness / 2, normal));
    }
    doc::PolygonShape outline;
    // The ring follows the running surface and comes back along the offset side, hence the reverse
    // iterators. With the offset points in forward order the closing edges would cut across the
    // track.
    outline.vertices = surface;
    outline.vertices.insert(outline.vertices.end(), right.rbegin(), right.rend());
    // Shoelace sum, twice the signed area: positive for a counter-clockwise outline, negative for
    // a clockwise one. A flat track 1 m long and 0.1 m thick, run from left to right, gives −0.2
    // and is reversed below. The products are formed in double because they largely cancel and the
    // sign of a small remainder decides.
    double twice_area = 0;
    for (std::size_t i = 0; i < outline.vertices.size(); ++i) {
        const Vector2& p = outline.vertices[i];
        const Vector2& q = outline.vertices[(i + 1) % outline.vertices.size()];
        twice_area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    if (twice_area < 0) {
        std::reverse(outline.vertices.begin(), outline.vertices.end());
    }

    doc::BodyModel b;
    b.id = new_unique_id();
    b.name = s.text(name);
    b.type = doc::BodyType::Static;
    b.shape = std::move(outline);
    b.material.friction = friction;
    b.material.restitution = 0;
    b.style = style_of(color);
    doc::Strip strip;
    strip.points = std::move(centre);
    strip.thickness = thickness;
    strip.smooth = true;
    b.strip = std::move(strip);
    // The id is copied before the body is moved into the scene, since b cannot be relied on to
    // hold it afterwards. Callers keep the id and fetch the body through s.body when they want to
    // change it.
    doc::UniqueID id = b.id;
    s.scene().bodies.push_back(std::move(b));
    return id;
}

// One part of a compound body, placed in scene axes around the body's reference point.
struct Part {
    doc::Shape shape; ///< a circle or a rectangle
    Vector2 at{};     ///< m, centre of the part from the reference point
};

float area_of(const doc::Shape& shape) {
    if (const auto* c = std::get_if<doc::CircleShape>(&shape)) {
        return pi * c->radius * c->radius;
    }
    // Whatever is not a circle is taken as a rectangle, and std::get throws
    // std::bad_variant_access for any other kind. A new part shape needs its area here before
    // add_compound can weigh it.
    const auto& r = std::get<doc::RectangleShape>(shape);
    return r.width * r.height;
}

// A compound body of `mass` made of `parts` of one material. The body's origin is put at the
// parts' centre of mass, so that its position, its path and its height are those of the centre
// of mass.
doc::UniqueID add_compound(SceneBuilder& s, std::string_view name, Vector2 reference,
                           const std::vector<Part>& parts, float mass, doc::Color color,
                           float friction) {
    float area = 0;
    Vector2 moment{};
    // With one material, area stands for mass. The dumbbell's areas are 0.1018, 0.0314 and 0.035
    // m², 0.1682 in all, and the moment is −0.0246, which puts its centre of mass 0.146 m left of
    // the reference point. Parts that overlap each count in full.
    for (const Part& p : parts) {
        const float a = area_of(p.shape);
        area += a;
        moment = plus(moment, times(a, p.at));
    }
    // The list of parts must not be empty: the total area would be 0 here, and placed.front()
    // below would have nothing to return.
    const Vector2 centre = times(1 / area, moment);
    doc::BodyModel b;
    b.id = new_unique_id();
    b.name = s.text(name);
    std::vector<doc::BodyPart> placed;
    for (const Part& p : parts) {
        // Offsets change from the reference point to the centre of mass: the dumbbell's light end
        // goes from 0.35 to 0.496 m, the heavy one from −0.35 to −0.204 m. The order of the parts
        // is kept, and build_thrown_dumbbell relies on it when it picks a part by index.
        placed.push_back({p.shape, {p.at.x - centre.x, p.at.y - centre.y}, 0});
    }
    // A body with parts is built from its parts alone; its own shape only has to be valid.
    b.shape = placed.front().shape;
    b.parts = std::move(placed);
    // The shift taken out of the offsets is added to the position, so the parts stay where the
    // caller placed them in the scene. The dumbbell given at (−4, 1.3) gets its origin at (−4.146,
    // 1.3).
    b.transform.position = plus(reference, centre);
    // Mass per area, so that the parts add up to the mass asked for: 1.5 kg over 0.1682 m² is
    // about 8.9 kg/m² for the dumbbell.
    b.material.density = mass / area;
    b.material.friction = friction;
    b.material.restitution = 0.1f;
    b.style = style_of(color);
    doc::UniqueID id = b.id;
    s.scene().bodies.push_back(std::move(b));
    return id;
}

// A marked point of `body` at `local` in its own axes, drawing its path when `path`.
void add_point(SceneBuilder& s, std::string_view name, const doc::UniqueID& body, Vector2 local,
               bool path = true) {
    doc::BodyPoint p;
    p.id = new_unique_id();
    p.name = s.text(name);
    p.body = body;
    // Measured from the body's origin, in axes that turn with the body. For a body from
    // add_compound the origin is the centre of mass, which is why a part's offset can be passed in
    // directly.
    p.local = local;
    p.show_path = path;
    s.scene().points.push_back(std::move(p));
}

// Called by the three scenes seen from above, before they add their bodies. The other builders
// leave gravity alone, as their motion depends on it.
void top_view(SceneBuilder& s) {
    // Seen from above, a table top: its weight and the table's push cancel, so nothing pulls
    // the bodies across the page.
    s.scene().world_settings.gravity = {0, 0};
}

// A ball thrown along a rough floor at 4 m/s without spin, and a block beside it. With μ = 0.2
// both slow at μ·g = 1.96 m/s² while friction spins the ball (a solid disc) up at 2·μ·g/r; it
// rolls from t = v₀/(3·μ·g) = 0.68 s on, at v₀·2/3 = 2.67 m/s. The block stops after
// v₀²/(2·μ·g) = 4.1 m.
TemplateScene build_rolling_and_sliding(const TranslationTable& t) {
    SceneBuilder s(t, "Rolling and Sliding");
    s.about("A ball thrown without spin slides, then rolls; a block beside it slides to a stop.",
            "Friction turns sliding into rolling, and a rolling ball no longer needs it.");
    // Floor, ball and block share μ = 0.2 and have no bounce, the values behind the times and
    // speeds given above. The floor reaches 6.5 m, past the 4 m mark that the template's condition
    // tests.
    s.add(Floor{.from = -6.5f, .to = 6.5f, .friction = 0.2f, .elasticity = 0});
    // The centre height equals the radius, so the ball starts just touching a floor at height 0,
    // neither dropping nor overlapping. It is given no spin, which is what makes it slide at
    // first.
    auto ball = s.add(Ball{.at = {-5, 0.25f},
                           .radius = 0.25f,
                           .mass = 1,
                           .velocity = {4, 0},
                           .elasticity = 0,
                           .friction = 0.2f});
    // Starts 0.75 m behind the ball, with 0.3 m between their edges. Both brake alike until 0.68 s
    // and then the ball draws ahead, so the two do not collide and floor friction alone acts along
    // their path. The block stops after 4/1.96 = 2.04 s, near x = −1.7.
    auto block = s.add(Box{.name = "Block",
                           .at = {-5.75f, 0.2f},
                           .width = 0.4f,
                           .height = 0.4f,
                           .mass = 1,
                           .color = colors::blue,
                           .velocity = {4, 0},
                           .elasticity = 0,
                           .friction = 0.2f});
    s.body(ball).vectors = doc::BodyVectors{.velocity = true, .forces = true};
    s.add(Meter{.body = ball, .quantity = "Speed", .label = "Speed of the ball", .unit = "m/s"});
    // A ball rolling to the right turns clockwise, which is negative; the minus sign makes ω·r
    // comparable with the speed. 0.25 is the ball's radius typed into the formula, so it has to
    // follow .radius, and the ball is found by the name Ball.
    s.add(Meter{.quantity = "Formula",
                .formula = "-Ball.omega * 0.25",
                .label = "ω·r of the ball",
                .unit = "m/s"});
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed of the block", .unit = "m/s"});
    s.graph("Time", {{ball, "Speed"}, {block, "Speed"}});
    // Read at 2.5 s, well after rolling begins at 0.68 s, so the speed has settled. An earlier
    // time could catch the ball while it is still braking.
    s.exercise({.question = "How fast does the ball roll on once it has stopped sliding?",
                .body = ball,
                .quantity = "Speed",
                .statistic = Statistic::ValueAtTime,
                .time = 2.5,
                .unit = "m/s",
                .explanation = "Friction slows the ball and spins it up until v = ω·r. For a "
                               "solid ball that happens at v = ⅔·v₀ = ⅔ · 4 ≈ 2.67 m/s; after "
                               "that no friction acts and the speed stays."});
    s.centre_view({0, 1.5f});
    return s.take();
}

// A dumbbell of 1.5 kg thrown up at (3.5, 6.5) m/s, turning at 8 rad/s. Its centre of mass
// flies a parabola and rises 6.5²/(2·9.81) = 2.15 m above the 1.3 m it starts at; no torque
// acts in flight, so it keeps turning at 8 rad/s.
TemplateScene build_thrown_dumbbell(const TranslationTable& t) {
    SceneBuilder s(t, "Thrown Dumbbell");
    s.about("A dumbbell thrown spinning through the air: its ends whirl, its centre of mass "
            "flies a parabola.",
            "A thrown body moves as if all its mass were at its centre of mass.");
    s.add(Floor{.from = -6, .to = 5});
    // Heavy end, light end and bar, in that order; the marked point below takes entry 1, the light
    // end. The reference point is the middle of the bar, not the centre of mass, which
    // add_compound works out itself.
    auto dumbbell = add_compound(s, "Dumbbell", {-4, 1.3f},
                                 {{doc::CircleShape{0.18f}, {-0.35f, 0}},
                                  {doc::CircleShape{0.1f}, {0.35f, 0}},
                                  {doc::RectangleShape{0.7f, 0.05f}, {0, 0}}},
                                 1.5f, colors::purple, 0.5f);
    doc::BodyModel& body = s.body(dumbbell);
    // Set here because add_compound takes no velocity. The body's origin is its centre of mass, so
    // this is that point's velocity and the spin adds nothing to it.
    body.velocity = {3.5f, 6.5f};
    body.angular_velocity = 8;
    body.vectors = doc::BodyVectors{.path = true};
    // The light end lies farthest from the centre of mass and draws the widest loops.
    add_point(s, "Light End", dumbbell, (*body.parts)[1].offset);
    s.scene().view_settings.show_center_of_mass = true;
    s.add(Meter{.body = dumbbell,
                .quantity = "Pos Y",
                .label = "Height of the centre of mass",
                .unit = "m"});
    s.add(Meter{
        .body = dumbbell, .quantity = "Vel X", .label = "Horizontal velocity", .unit = "m/s"});
    s.add(Meter{.body = dumbbell,
                .quantity = "Angular Velocity",
                .label = "Angular velocity",
                .unit = "rad/s"});
    s.graph("Time", {{dumbbell, "Vel Y"}, {dumbbell, "Angular Velocity"}});
    // The maximum of Pos Y is the answer because the body's position is its centre of mass. The
    // top comes after 6.5/9.81 = 0.66 s, long before an end can touch the floor.
    s.exercise({.question = "How high does the dumbbell's centre of mass rise above the ground?",
                .body = dumbbell,
                .quantity = "Pos Y",
                .statistic = Statistic::Maximum,
                .unit = "m",
                .explanation = "The centre of mass moves like a thrown stone: it rises "
                               "v²/(2·g) = 6.5²/(2·9.81) ≈ 2.15 m above the 1.3 m it started at, "
                               "to about 3.45 m, however the ends spin."});
    s.centre_view({-1.2f, 2});
    return s.take();
}

// A 1 m rod of 1 kg swinging about a pin at its end, beside a small bob on a 0.667 m rod. The
// rod's period is 2π·√(I/(m·g·d)) with I = m·(L² + w²)/12 + m·(L/2)² = 0.3335 kg·m² and
// d = 0.5 m; the bob's length is I/(m·d), so both swing with T = 1.638 s (1.645 s at 15°).
TemplateScene build_physical_pendulum(const TranslationTable& t) {
    SceneBuilder s(t, "Physical Pendulum");
    s.about("A rod swinging about one end beside a simple pendulum of two thirds its length.",
            "A rod's swing depends on how its mass is spread: its moment of inertia.");
    auto ceiling = s.add(Ceiling{.bottom = 3.2f, .from = -2.5f, .to = 2.5f});
    const Vector2 pivot{-1, 3.0f};
    // A fixed block from 3.0 to 3.2 m that fills the gap between the pivot and the ceiling's
    // underside, giving the pin a body to hold the rod to.
    auto support = s.add(Box{.name = "Support",
                             .at = {pivot.x, 3.1f},
                             .width = 0.08f,
                             .height = 0.2f,
                             .color = colors::dark,
                             .fixed = true});
    const float swing = radians(15);
    const float length = 1;
    // A box is placed by its centre, so that goes half a length from the pivot along the tilted
    // rod: (−1 + 0.5·sin15°, 3 − 0.5·cos15°) = (−0.871, 2.517). Tilting the box by the same 15°
    // brings its upper end back to the pivot. If swing and angle_deg differ, the pin starts out of
    // place.
    auto rod = s.add(
        Box{.name = "Rod",
            .at = {pivot.x + length / 2 * std::sin(swing), pivot.y - length / 2 * std::cos(swing)},
            .width = 0.04f,
            .height = length,
            .mass = 1,
            .angle_deg = 15,
            .color = colors::wood});
    s.add(Pin{.name = "Pivot", .a = support, .b = rod, .at = pivot});
    // I/(m·d) = 0.33347/(1·0.5).
    const float simple_length = 0.66693f;
    // The hook is on the ceiling itself, 0.2 m above the rod's pivot: only the lengths matter for
    // the period, not the heights. The bob starts at the same angle and on the same side as the
    // rod, so the two set off together.
    const Vector2 hook{1, 3.2f};
    auto bob = s.add(Ball{
        .name = "Bob",
        .at = {hook.x + simple_length * std::sin(swing), hook.y - simple_length * std::cos(swing)},
        .radius = 0.06f,
        .mass = 0.5f,
        .color = colors::red});
    // The lower end is read back from the bob, so the rod holds its centre and is simple_length
    // long. Another end point would change the length and with it the period.
    s.rod(Line{
        .name = "Pendulum Rod", .a = {ceiling, hook}, .b = {bob, s.body(bob).transform.position}});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    s.add(Meter{.body = rod,
                .quantity = "Angular Velocity",
                .label = "Angular velocity of the rod",
                .unit = "rad/s"});
    // The curves cross zero together but differ in height: the rod's is taken at its centre, 0.5 m
    // from the pin, the bob's at 0.667 m, so at equal angular speed the bob's is 4/3 as high.
    s.graph("Time", {{rod, "Vel X"}, {bob, "Vel X"}});
    // Pos X repeats once per full swing, there and back. A height would repeat at each side and
    // show half the period.
    s.exercise({.question = "What is the period of the swinging rod?",
                .body = rod,
                .quantity = "Pos X",
                .statistic = Statistic::Period,
                .unit = "s",
                .explanation = "About its end the rod has I = ⅓·m·L², and its centre of mass is "
                               "d = L/2 from the pin: T = 2π·√(I/(m·g·d)) = 2π·√(2·L/(3·g)) = "
                               "2π·√(2/(3·9.81)) ≈ 1.64 s, the period of a simple pendulum "
                               "two thirds as long."});
    s.centre_view({0, 2.2f});
    return s.take();
}

// The running surface of a ramp falling at `angle_deg` over `length` from `top` to the right,
// rounded into a flat run of `flat` with an arc of radius 0.6 m so that nothing jolts at the
// foot.
std::vector<Vector2> ramp_surface(Vector2 top, float length, float angle_deg, float flat) {
    const float a = radians(angle_deg);
    const Vector2 down{std::cos(a), -std::sin(a)};
    // The sharp corner where slope and level would meet without rounding. It is not a point of the
    // surface; the arc below takes its place.
    const Vector2 foot = plus(top, times(length, down));
    const float round = 0.6f;
    // Distance from the corner to the two points where an arc of this radius touches the slope and
    // the level: at 20°, 0.6·tan10° = 0.106 m. Slope and flat run both have to be longer than
    // this, or the points would double back.
    const float cut = round * std::tan(a / 2);
    std::vector<Vector2> out{top, plus(foot, times(-cut, down))};
    // Straight above the point where the arc meets the flat, one cut past the corner, so the arc
    // ends level. Its other end falls on the point one cut up the slope.
    const Vector2 centre{foot.x + cut, foot.y + round};
    // For 20° the arc runs from −110° to −90°. Its first point is skipped because the tangent
    // point on the slope is already in the list.
    add_arc(out, centre, round, -90 - angle_deg, -90, true);
    // The flat run counts from the sharp corner, not from the end of the arc: with 3.7 m at 20°
    // the level piece is 3.7 − 0.106 = 3.594 m long.
    out.push_back({foot.x + flat, foot.y});
    return out;
}

// Where a ball of `radius` sits on a ramp at `along` metres down from its top.
Vector2 on_ramp(Vector2 top, float angle_deg, float along, float radius) {
    const float a = radians(angle_deg);
    // Goes down the slope and then out by the radius at right angles to it, along (sin a, cos a),
    // so the ball touches the surface without overlap. At 20°, 0.3 m along and with r = 0.25, the
    // centre is 0.235 − 0.103 = 0.132 m higher than the top of the ramp.
    return {top.x + along * std::cos(a) + radius * std::sin(a),
            top.y - along * std::sin(a) + radius * std::cos(a)};
}

// A hoop (all its mass at the rim, I = m·r²) and a disc (I = ½·m·r²) roll from rest down two
// equal 20° ramps. Rolling, a = g·sinθ/(1 + I/(m·r²)): 1.68 m/s² for the hoop, 2.24 m/s² for the
// disc. Their centres fall 1.08 m, so at the foot the hoop has √(g·h) = 3.25 m/s and the disc
// √(4·g·h/3) = 3.76 m/s.
TemplateScene build_hoop_and_disc_race(const TranslationTable& t) {
    SceneBuilder s(t, "Hoop and Disc Race");
    s.about("A hoop and a disc of the same mass and size roll down equal ramps.",
            "The further the mass lies from the axis, the harder a body is to set turning.");
    // The floor's top is at −0.1 because the lower track hangs 0.1 m below its running surface:
    // the track rests on the floor while its flat run is at height 0.
    s.add(Floor{.top = -0.1f, .from = -5.5f, .to = 3.5f});
    const float radius = 0.25f;
    // The upper ramp's foot is 1.8 m above the lower one's, on the floor.
    const float rise = 3.5f * std::sin(radians(20));
    const Vector2 upper_top{-4.5f, 1.8f + rise};
    const Vector2 lower_top{-4.5f, rise};
    // The surface points run to the right and down, which puts the track's body underneath, as
    // balls rolling on top need. With a slope of 3.5 m the corner is at x = −1.21 and the flat run
    // ends at x = 2.49.
    add_track(s, "Upper Ramp", ramp_surface(upper_top, 3.5f, 20, 3.7f), 0.1f, 0.6f);
    add_track(s, "Lower Ramp", ramp_surface(lower_top, 3.5f, 20, 3.7f), 0.1f, 0.6f);
    // Starts 0.3 m down the slope, like the disc on its own ramp, so the race is even. Measured
    // from the foot, the centre falls from 1.329 to 0.25 m, the 1.08 m of the energy balance.
    auto hoop = s.add(Ball{.name = "Hoop",
                           .at = on_ramp(upper_top, 20, 0.3f, radius),
                           .radius = radius,
                           .mass = 1,
                           .color = colors::orange,
                           .elasticity = 0,
                           .friction = 0.6f});
    auto disc = s.add(Ball{.name = "Disc",
                           .at = on_ramp(lower_top, 20, 0.3f, radius),
                           .radius = radius,
                           .mass = 1,
                           .color = colors::blue,
                           .elasticity = 0,
                           .friction = 0.6f});
    // A solid disc of this size would have ½·m·r² = 0.03125 kg·m²; the custom value is twice that,
    // 0.0625. The factor 1 in it is the mass in kg, so it has to follow the hoop's .mass.
    doc::BodyModel& ring = s.body(hoop);
    // A ring: all of its kilogram at the rim.
    ring.custom_inertia = 1 * radius * radius;
    // Only the looks change: a faint fill and a thick rim. The shape that touches the ramp is
    // still the full circle.
    ring.style.fill_color.alpha = 0.15f;
    ring.style.stroke_color = colors::orange;
    ring.style.stroke_width = 5;
    s.add(Meter{.body = hoop, .quantity = "Speed", .label = "Speed of the hoop", .unit = "m/s"});
    s.add(Meter{.body = disc, .quantity = "Speed", .label = "Speed of the disc", .unit = "m/s"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    s.graph("Time", {{hoop, "Speed"}, {disc, "Speed"}});
    // The hoop gains no more speed on the flat, so the highest speed of the run is the one at the
    // foot, and no time has to be given.
    s.exercise({.question = "How fast is the hoop rolling when it reaches the foot of its ramp?",
                .body = hoop,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "Its centre falls h ≈ 1.08 m. A rolling hoop has as much turning "
                               "energy as moving energy, so m·g·h = m·v²: v = √(g·h) = "
                               "√(9.81·1.08) ≈ 3.25 m/s. The disc gets √(4·g·h/3) ≈ 3.76 m/s."});
    s.centre_view({-1.2f, 1.6f});
    return s.take();
}

// A 2 kg disc of radius 0.3 m with a hole of radius 0.15 m whose centre is 0.13 m from the
// disc's. The whole disc would be 8/3 kg and the missing piece 2/3 kg, so the centre of mass
// lies d = (2/3)·0.13/2 = 0.0433 m from the centre, away from the hole, and about it
// I = ½·(8/3)·0.3² − (½·(2/3)·0.15² + (2/3)·0.13²) − 2·d² = 0.0975 kg·m². Put down with the hole
// 30° off the top it rocks like a pendulum about the point of contact:
// T = 2π·√((I + m·(R − d)²)/(m·g·d)) = 3.26 s for small swings.
TemplateScene build_disc_with_a_hole(const TranslationTable& t) {
    SceneBuilder s(t, "Disc with a Hole");
    s.about("A disc with a hole off its centre rolls by itself and rocks back and forth.",
            "A body settles with its centre of mass as low as it can go.");
    s.add(Floor{.from = -3, .to = 3, .friction = 0.8f, .elasticity = 0});
    const float radius = 0.3f;
    // The mass is that of the disc with the hole already cut out. A full disc of 2 kg would have
    // its centre of mass in the middle and an inertia of 0.09 kg·m², so both are replaced below.
    auto disc = s.add(Ball{.name = "Disc",
                           .at = {0, radius},
                           .radius = radius,
                           .mass = 2,
                           .color = colors::green,
                           .elasticity = 0,
                           .friction = 0.8f});
    doc::BodyModel& b = s.body(disc);
    // Turned clockwise, so the hole points up and to the right and the centre of mass sits 0.0217
    // m left of the point of contact. Gravity therefore rolls the disc to the left first; it
    // passes its balance position after 0.3·0.524 = 0.157 m.
    b.transform.angle = radians(-30);
    // In the disc's own axes, straight opposite the hole marked at (0, 0.13). Hole, centre of mass
    // and inertia belong together: moving one means working out the others again.
    b.custom_center_of_mass = Vector2{0, -0.04333f};
    b.custom_inertia = 0.09748f;
    // The document has no outlines with holes: the disc keeps a whole circle for its contact
    // with the floor, carries the hole in its centre of mass and inertia, and marks where the
    // hole is.
    add_point(s, "Hole", disc, {0, 0.13f}, false);
    s.scene().view_settings.show_center_of_mass = true;
    s.add(Meter{.body = disc,
                .quantity = "Angular Velocity",
                .label = "Angular velocity",
                .unit = "rad/s"});
    s.add(Meter{.body = disc, .quantity = "Pos X", .label = "Position of the centre", .unit = "m"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    s.graph("Time", {{disc, "Angular Velocity"}});
    // Pos X repeats once per full rock, as the disc rolls to the left and back. The formula's 3.26
    // s holds for small swings while this disc is let go 30° from balance, and the tolerance
    // leaves room for the difference.
    s.exercise({.question = "How long does one full rock, there and back, take?",
                .body = disc,
                .quantity = "Pos X",
                .statistic = Statistic::Period,
                .unit = "s",
                .tolerance = 0.08,
                .explanation =
                    "The disc rocks about the point where it touches the floor. Its "
                    "centre of mass is only 4.3 cm from the centre, so gravity pulls "
                    "it back gently: T = 2π·√(I_P/(m·g·d)) ≈ 2π·√(0.229/(2·9.81·0.0433)) "
                    "≈ 3.3 s."});
    s.centre_view({0, 0.6f});
    return s.take();
}

// A 2 kg wheel of radius 0.4 m rolling at 2 m/s turns at v/r = 5 rad/s. A point of its rim moves
// at v + ω·r = 4 m/s at the top and is at rest where it touches the ground; its path is a
// cycloid. Kinetic energy ½·m·v² + ½·(½·m·r²)·ω² = 4 + 2 = 6 J.
TemplateScene build_point_on_a_rolling_wheel(const TranslationTable& t) {
    SceneBuilder s(t, "A Point on a Rolling Wheel");
    s.about("A rolling wheel: its centre moves in a straight line, a point of its rim draws "
            "arches.",
            "Rolling is moving and turning at once: the point touching the ground is at rest.");
    s.add(Floor{.from = -6, .to = 6, .friction = 0.8f, .elasticity = 0});
    // Also typed as 0.4 into the rim-speed formula below, which has to follow a change here. At
    // angle 0 that formula gives 2 − 5·0.4 = 0 m/s, and half a turn later 2 + 2 = 4 m/s.
    const float radius = 0.4f;
    auto wheel = s.add(Ball{.name = "Wheel",
                            .at = {-4.5f, radius},
                            .radius = radius,
                            .mass = 2,
                            .color = colors::steel,
                            .velocity = {2, 0},
                            .elasticity = 0,
                            .friction = 0.8f});
    // Negative because a wheel rolling to the right turns clockwise. The −2/0.4 = −5 rad/s matches
    // the centre's 2 m/s, so the wheel rolls from the first moment; with another value it would
    // slide, and friction would change its speed and energy.
    s.body(wheel).angular_velocity = -2 / radius;
    s.body(wheel).vectors = doc::BodyVectors{.path = true};
    // Both points start straight below the centre. The rim point begins at rest on the ground, at
    // a tip of its cycloid; the one halfway out moves at 2 − 5·0.2 = 1 m/s there, so its path has
    // no tips.
    add_point(s, "Rim Point", wheel, {0, -radius});
    add_point(s, "Halfway Point", wheel, {0, -radius / 2});
    // The rim point starts at the bottom, (0, −r) in the wheel's axes: its velocity is the
    // centre's plus ω × r.
    s.add(Meter{.quantity = "Formula",
                .formula = "sqrt((Wheel.vx + Wheel.omega * 0.4 * cos(Wheel.angle))^2 + "
                           "(Wheel.vy + Wheel.omega * 0.4 * sin(Wheel.angle))^2)",
                .label = "Speed of the rim point",
                .unit = "m/s"});
    s.add(Meter{.body = wheel, .quantity = "Speed", .label = "Speed of the centre", .unit = "m/s"});
    s.add(
        Meter{.body = wheel, .quantity = "Kinetic Energy", .label = "Kinetic energy", .unit = "J"});
    // Steady rolling keeps the energy at 6 J, so the time only has to lie inside the run.
    s.exercise({.question = "What is the kinetic energy of the rolling wheel?",
                .body = wheel,
                .quantity = "Kinetic Energy",
                .statistic = Statistic::ValueAtTime,
                .time = 1,
                .unit = "J",
                .explanation = "It moves and turns: ½·m·v² = ½·2·2² = 4 J, and ½·I·ω² with "
                               "I = ½·m·r² and ω = v/r gives another ¼·m·v² = 2 J: 6 J in all."});
    s.centre_view({0, 1});
    return s.take();
}

// Two Γ-shaped pieces of wood, a 0.2 × 1.2 m post with an arm on top. With a 0.4 m arm the
// centre of mass is 0.067 m from the post's middle, over its 0.2 m foot, and it stands; with a
// 0.9 m arm it is 0.215 m out, past the foot's edge, and it topples.
TemplateScene build_toppling_l_shape(const TranslationTable& t) {
    SceneBuilder s(t, "Toppling L-Shape");
    s.about("Two Γ-shaped blocks on the same narrow foot: one stands, the other topples.",
            "A body stands while the vertical through its centre of mass passes through its base.");
    s.add(Floor{.from = -4, .to = 4.5f, .friction = 0.8f, .elasticity = 0});
    // Makes one Γ from its arm length and mass. The first part is the post, whose foot covers x ±
    // 0.1. The arm is 0.2 + arm wide and centred at arm/2, so its left edge stays flush with the
    // post and it sticks out by arm to the right.
    auto shape_with_arm = [&](std::string_view name, float x, float arm, float mass,
                              doc::Color color) {
        // The reference point is the middle of the foot, on the floor. With the long arm the areas
        // are 0.24 and 0.22 m², so the centre of mass lies 0.22·0.45/0.46 = 0.215 m to the right
        // of it.
        auto id = add_compound(s, name, {x, 0},
                               {{doc::RectangleShape{0.2f, 1.2f}, {0, 0.6f}},
                                {doc::RectangleShape{0.2f + arm, 0.2f}, {arm / 2, 1.3f}}},
                               mass, color, 0.8f);
        s.body(id).vectors = doc::BodyVectors{.forces = true};
        return id;
    };
    // The masses follow the areas: 3.6 kg on 0.36 m² and 4.6 kg on 0.46 m² are both 10 kg/m², so
    // only the shape differs. Another arm length needs another mass to keep this.
    shape_with_arm("Short L", -2.2f, 0.4f, 3.6f, colors::green);
    auto long_l = shape_with_arm("Long L", 0, 0.9f, 4.6f, colors::orange);
    s.scene().view_settings.show_center_of_mass = true;
    // The long L falls to the right, clockwise, so its angle goes negative; the minus sign makes
    // the tilt grow from 0. The square brackets hold a name that has a space in it.
    s.add(Meter{.quantity = "Formula",
                .formula = "-[Long L].angle * 180 / pi",
                .label = "Tilt of the long L",
                .unit = "°"});
    s.add(Meter{.body = long_l,
                .quantity = "Angular Velocity",
                .label = "Angular velocity",
                .unit = "rad/s"});
    s.centre_view({0, 1.2f});
    return s.take();
}

// A 0.5 kg puck whirled on a 1 m thread across a smooth table (seen from above) at 3 m/s:
// a = v²/r = 9 m/s², the thread pulls with m·v²/r = 4.5 N, and a turn takes 2π·r/v = 2.09 s.
TemplateScene build_uniform_circular_motion(const TranslationTable& t) {
    SceneBuilder s(t, "Uniform Circular Motion");
    s.about("A puck on a thread goes round a circle at a steady speed, seen from above.",
            "Moving in a circle needs a force towards the centre: m·v²/r.");
    top_view(s);
    auto centre =
        s.add(Ball{.name = "Centre", .at = {0, 0}, .radius = 0.05f, .color = colors::dark});
    // Made static once it is in the scene, so that the thread's pull cannot drag the centre
    // towards the puck.
    s.body(centre).type = doc::BodyType::Static;
    // Starts at the right of the circle, moving at right angles to the thread, so it goes round
    // counter-clockwise with the thread loaded from the start. The lesson's question about the
    // breaking thread relies on this direction.
    auto puck = s.add(Ball{.name = "Puck",
                           .at = {1, 0},
                           .radius = 0.12f,
                           .mass = 0.5f,
                           .color = colors::red,
                           .velocity = {0, 3},
                           .elasticity = 0,
                           .friction = 0});
    s.body(puck).vectors = doc::BodyVectors{.velocity = true, .acceleration = true, .path = true};
    // Taut all the way round, the thread acts as a rod; as a rope it would lose some 4 % of the
    // speed over ten turns to the solver's catch at full length.
    s.rod(Line{.name = "Thread", .a = {centre, {0, 0}}, .b = {puck, {1, 0}}});
    s.add(Meter{.body = puck, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(Meter{.body = puck,
                .quantity = "Centripetal Acceleration",
                .label = "Centripetal acceleration",
                .unit = "m/s²"});
    s.add(Meter{
        .body = puck, .quantity = "Centripetal Force", .label = "Centripetal force", .unit = "N"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    // With speed and radius unchanged the acceleration stays at 9 m/s², so over this range of
    // masses the pull goes from 0.9 to 18 N.
    s.add(Control{.target = puck,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.1f,
                  .maximum = 2,
                  .label = "Mass of the puck"});
    s.graph("Time", {{puck, "Vel X"}, {puck, "Vel Y"}});
    s.exercise({.question = "How hard does the thread pull on the puck?",
                .body = puck,
                .quantity = "Centripetal Force",
                .statistic = Statistic::ValueAtTime,
                .time = 1,
                .unit = "N",
                .explanation = "The thread's pull is the centripetal force: "
                               "F = m·v²/r = 0.5·3²/1 = 4.5 N."});
    s.centre_view({0, 0});
    return s.take();
}

// A 4 m ladder `name` of 10 kg, `width` thick, leaning at `angle_deg` against the wall whose
// face is at `wall_x`, on the wall's left (`on_left`) or right; its lowest corner rests on the
// floor at y = 0 and its top corner on the wall.
doc::UniqueID add_ladder(SceneBuilder& s, std::string_view name, float wall_x, bool wall_on_left,
                         float angle_deg, doc::Color color) {
    const float length = 4;
    const float width = 0.12f;
    const float a = radians(angle_deg);
    // Half the width and half the height of the tilted ladder's bounding box: from the centre to
    // the corner at the wall, and to the corner on the floor. At 60° they are 1 + 0.052 = 1.052 m
    // and 1.732 + 0.03 = 1.762 m. With them the ladder starts touching both, without gap or
    // overlap.
    const float half_run = length / 2 * std::cos(a) + width / 2 * std::sin(a);
    const float centre_y = length / 2 * std::sin(a) + width / 2 * std::cos(a);
    // The long side lies along the box's own x axis. For a wall on the left the angle is mirrored,
    // 180° − 60° = 120°, and the position with it, so the top still leans on the wall.
    return s.add(Box{.name = name,
                     .at = {wall_on_left ? wall_x + half_run : wall_x - half_run, centre_y},
                     .width = length,
                     .height = width,
                     .mass = 10,
                     .angle_deg = wall_on_left ? 180 - angle_deg : angle_deg,
                     .color = color,
                     .elasticity = 0,
                     .friction = 0.4f});
}

// Two 10 kg ladders, μ = 0.4 at the floor, smooth walls. A ladder stands while the floor's
// friction can balance the wall's push m·g/(2·tanθ), so while tanθ ≥ 1/(2·μ) = 1.25, θ ≥ 51°: the
// one at 60° stands (it needs 26.9 N of friction, 0.4·98.1 = 39.2 N is on offer), the one at 45°
// slides.
TemplateScene build_ladder_against_a_wall(const TranslationTable& t) {
    SceneBuilder s(t, "Ladder Against a Wall");
    s.about("Two ladders lean on smooth walls: the steep one stands, the shallow one slides down.",
            "A body at rest has no net force and no net torque on it.");
    // With the whole weight of 98.1 N on the floor, μ = 0.4 allows 39.2 N of friction. At 45° the
    // ladder would need 98.1·1.372/2.828 = 47.6 N, so it cannot stay up.
    s.add(Floor{.from = -5.5f, .to = 5.5f, .friction = 0.4f, .elasticity = 0});
    auto left = s.add(
        Wall{.name = "Left Wall", .x = -4.5f, .height = 4.5f, .on_right = false, .elasticity = 0});
    auto right = s.add(Wall{.name = "Right Wall", .x = 4.5f, .height = 4.5f, .elasticity = 0});
    // The torque balance counts on smooth walls: friction at the top would add a term, and
    // m·g/(2·tanθ) would no longer give the wall's push.
    s.body(left).material.friction = 0;
    s.body(right).material.friction = 0;
    // The positions −4.5 and 4.5 repeat the walls' x and have to change with them. The ladders'
    // feet are then at x = −2.40 and 1.59, with about 4 m of floor between them.
    auto steep = add_ladder(s, "Steep Ladder", -4.5f, true, 60, colors::wood);
    auto shallow = add_ladder(s, "Shallow Ladder", 4.5f, false, 45, colors::orange);
    s.body(steep).vectors = doc::BodyVectors{.forces = true};
    s.body(shallow).vectors = doc::BodyVectors{.forces = true};
    s.add(Meter{.body = steep,
                .quantity = "Friction",
                .label = "Friction on the steep ladder",
                .unit = "N"});
    s.add(Meter{.quantity = "Formula",
                .formula = "[Shallow Ladder].angle * 180 / pi",
                .label = "Angle of the shallow ladder",
                .unit = "°"});
    // The steep ladder is at rest, so its friction equals the wall's push, about 27 N, and not the
    // limit of 39 N. The explanation works with a thin ladder first and then names the figure for
    // this thickness.
    s.exercise({.question = "What friction force does the floor exert on the steep ladder?",
                .body = steep,
                .quantity = "Friction",
                .statistic = Statistic::ValueAtTime,
                .time = 0.5,
                .unit = "N",
                .explanation = "The smooth wall pushes only sideways, so the floor's friction "
                               "equals that push. Torques about the foot: "
                               "N·L·sinθ = m·g·(L/2)·cosθ, so N = m·g/(2·tanθ) = 98.1/(2·1.73) "
                               "≈ 28 N (27 N for a ladder this thick)."});
    s.centre_view({0, 2.2f});
    return s.take();
}

// The corners of a support: a fixed-looking wedge standing on the floor with its edge up.
doc::UniqueID add_support(SceneBuilder& s, std::string_view name, float x, float height) {
    // No body type is set and nothing here holds the wedge: the caller has to join it to the floor
    // with weld. The force in that joint is what the meters read, and a static support would have
    // no such joint.
    doc::BodyModel b;
    b.id = new_unique_id();
    b.name = s.text(name);
    // A counter-clockwise triangle 0.5 m wide with its origin at the middle of the base, so the
    // position (x, 0) stands it on the floor and height is the level of the edge the plank lies
    // on.
    b.shape = doc::PolygonShape{{{-0.25f, 0}, {0.25f, 0}, {0, height}}};
    b.transform.position = {x, 0};
    // The triangle's area is ½·0.5·height, so this density gives 2 kg at any height above 0; at
    // 0.6 m it is 2/0.15 = 13.3 kg/m².
    b.material.density = 2 / (0.25f * height);
    b.material.friction = 0.6f;
    // Weightless, so that the weld below it carries exactly the plank's push.
    b.gravity_scale = 0;
    // The whole scene is at rest. Kept awake, the support goes on taking part in the simulation,
    // so the force in its joint can follow when the crate's mass is changed.
    b.allow_sleep = false;
    b.style = style_of(colors::grey);
    doc::UniqueID id = b.id;
    s.scene().bodies.push_back(std::move(b));
    return id;
}

// Joins two bodies rigidly and returns the joint's id, so that a meter can read its force. Only
// the ids of the bodies are stored, so both have to come from bodies of this scene.
doc::UniqueID weld(SceneBuilder& s, std::string_view name, const doc::UniqueID& a,
                   const doc::UniqueID& b, Vector2 at) {
    doc::JointModel j;
    j.id = new_unique_id();
    j.name = s.text(name);
    j.type = doc::JointType::Weld;
    j.body_a = a;
    j.body_b = b;
    // The same point is given for both bodies, so the joint starts without strain and holds them
    // as they stand.
    j.anchor_a = at;
    j.anchor_b = at;
    doc::UniqueID id = j.id;
    s.scene().joints.push_back(std::move(j));
    return id;
}

// A 4 m plank of 10 kg on supports 3 m apart, a 20 kg crate 0.75 m right of its middle. Torques
// about the left support: N_R·3 = 10·g·1.5 + 20·g·2.25, so N_R = 20·g = 196 N and
// N_L = 30·g − N_R = 98.1 N.
TemplateScene build_plank_on_two_supports(const TranslationTable& t) {
    SceneBuilder s(t, "Plank on Two Supports");
    s.about("A plank with a crate on it rests on two supports; the meters show what each one "
            "carries.",
            "In balance the forces add up to zero and so do their torques about any point.");
    auto ground = s.add(Floor{.from = -3.5f, .to = 3.5f});
    // Shared by the supports, the plank and the crate, so the pile stays in contact when it is
    // changed: the plank's centre is half of its 0.1 m above the edges, the crate's 0.1 + 0.25 m.
    const float height = 0.6f;
    auto left = add_support(s, "Left Support", -1.5f, height);
    auto right = add_support(s, "Right Support", 1.5f, height);
    // The welds carry the supports at the middle of their bases, and their ids, not the supports',
    // go to the force meters below. The left one reads 98.1 N and the right one 196.2 N.
    auto left_weld = weld(s, "Left Support Base", ground, left, {-1.5f, 0});
    auto right_weld = weld(s, "Right Support Base", ground, right, {1.5f, 0});
    auto plank = s.add(Box{.name = "Plank",
                           .at = {0, height + 0.05f},
                           .width = 4,
                           .height = 0.1f,
                           .mass = 10,
                           .color = colors::wood,
                           .elasticity = 0,
                           .friction = 0.6f});
    // At 0.75 m the crate is 2.25 m from the left support and 0.75 m from the right one, so its
    // 196.2 N split into 49 N on the left and 147 N on the right. The plank adds 49 N to each.
    auto crate = s.add(Box{.name = "Crate",
                           .at = {0.75f, height + 0.35f},
                           .width = 0.5f,
                           .height = 0.5f,
                           .mass = 20,
                           .color = colors::blue,
                           .elasticity = 0,
                           .friction = 0.6f});
    s.body(plank).allow_sleep = false;
    s.body(crate).allow_sleep = false;
    s.body(plank).vectors = doc::BodyVectors{.forces = true};
    s.add(Meter{
        .body = left_weld, .quantity = "Force", .label = "Force on the left support", .unit = "N"});
    s.add(Meter{.body = right_weld,
                .quantity = "Force",
                .label = "Force on the right support",
                .unit = "N"});
    s.add(Meter{.quantity = "Formula",
                .formula = "(Plank.m + Crate.m) * g",
                .label = "Weight of plank and crate",
                .unit = "N"});
    // With a crate of m kg the supports carry (5 + 0.25·m)·g and (5 + 0.75·m)·g. Both stay
    // positive over the whole range, so the plank does not tip; at 40 kg they are 147 and 343 N.
    s.add(Control{.target = crate,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 1,
                  .maximum = 40,
                  .label = "Mass of the crate"});
    s.centre_view({0, 1});
    return s.take();
}

// A 0.5 kg puck on a smooth table (seen from above) at the end of a thread that runs down
// through a hole, where a hand pulls it with a steady 2 N. Sent off at 1 m/s across the thread
// 1.5 m from the hole, it is drawn in. The pull points at the hole, so m·v·r = 0.75 kg·m²/s
// stays; with the energy ½·m·v² + F·r it comes in to r = 0.5 m, where it goes 3 m/s, and swings
// out to 1.5 m again.
TemplateScene build_puck_on_a_thread(const TranslationTable& t) {
    SceneBuilder s(t, "Puck on a Thread Through a Hole");
    s.about("A puck on a thread pulled in through a hole in the table goes round faster the "
            "closer it comes.",
            "When the force points at one point, the angular momentum about it stays the same.");
    top_view(s);
    // The pull's formula and the distance meter both measure from (0, 0), so moving the hole means
    // rewriting them. The puck does not run into it: contact would need a distance of 0.16 m, and
    // the puck comes no closer than 0.5 m.
    auto hole = s.add(Ball{.name = "Hole", .at = {0, 0}, .radius = 0.06f, .color = colors::dark});
    s.body(hole).type = doc::BodyType::Static;
    // At 1 m/s a circle of 1.5 m needs only 0.5·1²/1.5 = 0.33 N, so the 2 N pull the puck inwards.
    // At 0.5 m and 3 m/s it would take 9 N to hold it on a circle, so there the same 2 N let it
    // swing out again.
    auto puck = s.add(Ball{.name = "Puck",
                           .at = {1.5f, 0},
                           .radius = 0.1f,
                           .mass = 0.5f,
                           .color = colors::red,
                           .velocity = {0, 1},
                           .elasticity = 0,
                           .friction = 0});
    // The force below has a fixed size of 2 N along −(x, y): dividing by the distance leaves only
    // the direction, so at (1.5, 0) it is (−2, 0). It has no value at the hole itself, where the
    // distance is 0.
    doc::BodyModel& body = s.body(puck);
    body.vectors = doc::BodyVectors{.velocity = true, .forces = true, .path = true};
    // The hand's steady pull, along the thread towards the hole.
    body.formula_force = doc::FormulaForce{
        .x = "-2 * x / sqrt(x^2 + y^2)", .y = "-2 * y / sqrt(x^2 + y^2)", .torque = ""};
    // The part of the thread on the table: slack while the hand takes it in.
    s.rope(Line{.name = "Thread", .a = {hole, {0, 0}}, .b = {puck, {1.5f, 0}}});
    s.add(Meter{.body = puck, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(Meter{.quantity = "Formula",
                .formula = "sqrt(Puck.x^2 + Puck.y^2)",
                .label = "Distance from the hole",
                .unit = "m"});
    s.add(Meter{.body = puck,
                .quantity = "Angular Momentum About O",
                .label = "Angular momentum about the hole",
                .unit = "kg·m²/s"});
    s.graph("Time", {{puck, "Speed"}, {puck, "Angular Momentum About O"}});
    // The pull speeds the puck up on the way in and slows it on the way out, so the highest speed
    // belongs to the nearest point. The energy agrees: ½·0.5·3² + 2·0.5 = 3.25 J, as at the start,
    // ½·0.5·1² + 2·1.5.
    s.exercise({.question = "How fast does the puck go when it is closest to the hole, 0.5 m "
                            "away?",
                .body = puck,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "The thread pulls towards the hole, so m·v·r stays the same: "
                               "v = 1 m/s · 1.5 m / 0.5 m = 3 m/s."});
    s.centre_view({0, 0});
    return s.take();
}

// A 0.2 kg ball slides without friction from 2.8 m down a curved ramp into a loop whose inside
// has a radius of 1 m, so its centre goes round on ρ = 0.9 m. At the top (1.9 m) it still has
// v² = 2·g·(2.8 − 1.9), v = 4.2 m/s, more than the √(g·ρ) = 2.97 m/s it needs; at the bottom
// √(2·g·2.7) = 7.28 m/s.
TemplateScene build_loop_the_loop(const TranslationTable& t) {
    SceneBuilder s(t, "Loop the Loop");
    s.about("A ball slides down a ramp and goes round a vertical loop.",
            "At the top of the loop the weight and the track's push together keep the ball on "
            "its circle.");
    // The floor lies 0.1 m lower because the track is 0.1 m thick and the lowest points of its
    // running surface are at height 0.
    s.add(Floor{.top = -0.1f, .from = -5, .to = 4.5f});
    // Both circles have their lowest point at height 0, 3 − 3 and 1 − 1, so the surface is level
    // where the ramp ends at x = −1.1 and where the loop begins at x = 2. A radius changed without
    // its centre would put a step or a slope between them.
    const Vector2 ramp_centre{-1.1f, 3};
    const Vector2 loop_centre{2, 1};
    std::vector<Vector2> surface;
    // Begins at a height of 2.79 m, where the surface drops almost straight down, and ends level
    // at 270°. The points run counter-clockwise, so the track's body lies outside the curve and
    // the ball runs inside.
    add_arc(surface, ramp_centre, 3, 184, 270, false);
    // The first point is kept, because the line to it from the ramp's last point is the level run
    // of 3.1 m. The loop stops at 210°, short of closing: its end is about 0.45 m above the
    // bottom, so the ball, 0.2 m high, passes beneath it on the way in.
    add_arc(surface, loop_centre, 1, -90, 210, false);
    add_track(s, "Track", surface, 0.1f, 0, colors::steel);
    // The 2.9 is the ramp's radius less the ball's, so the ball starts touching the surface, its
    // centre at 3 − 2.9·sin4° = 2.80 m. Without friction it slides and gains no spin, so its fall
    // goes into speed alone.
    auto ball = s.add(Ball{.at = on_circle(ramp_centre, 2.9f, 184),
                           .radius = 0.1f,
                           .mass = 0.2f,
                           .color = colors::red,
                           .elasticity = 0,
                           .friction = 0});
    s.body(ball).vectors = doc::BodyVectors{.velocity = true, .path = true};
    s.add(Meter{.body = ball, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(Meter{.body = ball, .quantity = "Pos Y", .label = "Height", .unit = "m"});
    // The condition picks out the top of the loop, where the centre reaches 1.9 m. The test on x
    // leaves out the start on the ramp, which is higher still but near x = −4.
    s.add(Meter{.body = ball,
                .quantity = "Speed",
                .label = "Speed at the top of the loop",
                .unit = "m/s",
                .condition = "Ball.x > 1.5 and Ball.y > 1.89"});
    s.graph("Time", {{ball, "Speed"}});
    // The ball is fastest where its centre is lowest, at 0.1 m, and that level is first reached at
    // the foot of the ramp. The maximum therefore stands for the speed there.
    s.exercise({.question = "How fast is the ball moving at the bottom of the ramp?",
                .body = ball,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "Without friction the energy stays: ½·m·v² = m·g·h with h = 2.7 m, "
                               "so v = √(2·9.81·2.7) ≈ 7.3 m/s."});
    s.centre_view({-0.5f, 1.6f});
    return s.take();
}

// A smooth flat spiral wall on a table seen from above, winding in from 2 m to 1 m over three
// quarters of a turn. A ball sent along its inside at 3 m/s is turned by the wall, never sped up
// or slowed (the push is at right angles to the motion); past the end it goes straight on.
TemplateScene build_ball_leaving_a_spiral(const TranslationTable& t) {
    SceneBuilder s(t, "Ball Leaving a Spiral");
    s.about("A ball runs round the inside of a spiral wall and leaves it, seen from above.",
            "With no force on it a body goes straight on: it does not keep the curve.");
    top_view(s);
    std::vector<Vector2> surface;
    const float turn = 1.5f * pi;
    // The step of 0.25 is exact in binary, so 270/0.25 gives 1080 and the cast drops nothing. Both
    // ends of the range are used, which makes 1081 points.
    const int steps = static_cast<int>(270 / track_step_deg);
    for (int i = 0; i <= steps; ++i) {
        const float a = turn * static_cast<float>(i) / static_cast<float>(steps);
        // The radius shrinks evenly with the angle, from 2 m at 0° to 1 m at 270°, where the wall
        // ends at (0, −1). The points run counter-clockwise, so add_track puts the body outside
        // and these radii belong to the inner face.
        const float r = 2 - a / turn;
        surface.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // The strip can be reached through -> because add_track has filled it in. The reference is
    // last used before the ball is added, since another body may move the list in memory.
    doc::BodyModel& spiral = s.body(add_track(s, "Spiral", surface, 0.1f, 0, colors::steel));
    // These fields describe the same curve as the points above and have to agree with them: 2 m at
    // the outer end, 270° as 0.75 of a turn, counter-clockwise.
    spiral.strip->kind = doc::StripKind::Spiral;
    spiral.strip->radius = 2;
    spiral.strip->turns = 0.75f;
    spiral.strip->clockwise = false;
    // At the outer end the wall runs along (−1/turn, 2), the direction of growing angle.
    const float b = 1 / turn;
    // Scales the direction to length 1: with b = 0.212 the length is 2.011 and along is (−0.106,
    // 0.994). It leans slightly inwards because the wall closes in from its first point.
    const float len = std::hypot(b, 2.0f);
    const Vector2 along{-b / len, 2 / len};
    // The direction turned by +90°, (−0.994, −0.106), towards the middle of the spiral and so the
    // opposite side from the track's body.
    const Vector2 inwards{-along.y, along.x};
    // One radius in from the wall's first point, at about (1.90, −0.01), so the ball starts in
    // contact. Its velocity runs along the wall; a part of it pointing into the wall would be lost
    // at the first contact.
    auto ball = s.add(Ball{.at = plus({2, 0}, times(0.1f, inwards)),
                           .radius = 0.1f,
                           .mass = 0.2f,
                           .color = colors::red,
                           .velocity = times(3, along),
                           .elasticity = 0,
                           .friction = 0});
    s.body(ball).vectors = doc::BodyVectors{.velocity = true, .path = true};
    s.add(Meter{.body = ball, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(Meter{.body = ball,
                .quantity = "Centripetal Acceleration",
                .label = "Centripetal acceleration",
                .unit = "m/s²"});
    s.graph("Time", {{ball, "Speed"}, {ball, "Centripetal Acceleration"}});
    // Final takes the speed at the end of the run, once the ball is out. Nothing stands in its
    // way: the straight path crosses x = 2 about 0.47 m below the outer end of the wall.
    s.exercise({.question = "How fast does the ball go after it leaves the spiral?",
                .body = ball,
                .quantity = "Speed",
                .statistic = Statistic::Final,
                .unit = "m/s",
                .explanation = "The smooth wall pushes at right angles to the motion: it turns "
                               "the velocity but does no work, so the ball keeps its 3 m/s."});
    s.centre_view({0.5f, 0});
    return s.take();
}

} // namespace

const TemplateContent rolling_and_sliding{
    build_rolling_and_sliding,
    R"(### What we will see
A ball and a block are thrown along the same rough floor at 4 m/s; the ball starts without spin. At first both slide and slow down alike. Soon the ball starts rolling and keeps going at about 2.7 m/s, while the block slides to a stop.

### Look for
- The meters "Speed of the ball" and "ω·r of the ball": the first falls, the second grows, and from the moment they meet the ball rolls.
- The friction arrow on the ball: it points backwards while the ball slides and vanishes once it rolls.
- The two speed graphs: together at first, then the ball's levels off and the block's falls to zero.

### Try this
- Predict the speed at which the ball rolls on, then run and check.
- Work out when the ball starts rolling: v₀ − μ·g·t = 2·μ·g·t.
- Give the ball a backspin in its details and run again: what does friction do now?

### In everyday life
A bowling ball slides along the lane before it starts to roll. A car's wheels that lock on braking slide; rolling wheels grip the road.)",
    R"(### Τι θα δούμε
Μια μπάλα και ένα κουτί εκτοξεύονται στο ίδιο τραχύ δάπεδο με 4 m/s· η μπάλα ξεκινά χωρίς να περιστρέφεται. Στην αρχή και τα δύο ολισθαίνουν και επιβραδύνονται με τον ίδιο τρόπο. Σύντομα η μπάλα αρχίζει να κυλίεται και συνεχίζει με περίπου 2,7 m/s, ενώ το κουτί ολισθαίνει μέχρι να σταματήσει.

### Τι να προσέξουμε
- Τα όργανα «Ταχύτητα της μπάλας» και «ω·r της μπάλας»: το πρώτο μειώνεται, το δεύτερο αυξάνεται, και από τη στιγμή που γίνονται ίσα η μπάλα κυλίεται.
- Το βέλος της τριβής στη μπάλα: έχει φορά προς τα πίσω όσο η μπάλα ολισθαίνει και χάνεται όταν αρχίσει να κυλίεται.
- Τις δύο γραφικές παραστάσεις της ταχύτητας: στην αρχή συμπίπτουν, μετά της μπάλας γίνεται οριζόντια και του κουτιού πέφτει στο μηδέν.

### Δοκίμασε
- Πρόβλεψε με ποια ταχύτητα συνεχίζει να κυλίεται η μπάλα και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε πότε αρχίζει η κύλιση: υ₀ − μ·g·t = 2·μ·g·t.
- Δώσε στη μπάλα αντίστροφη περιστροφή από τα στοιχεία της και τρέξε ξανά: τι κάνει τώρα η τριβή;

### Στην καθημερινή ζωή
Η μπάλα του μπόουλινγκ ολισθαίνει στον διάδρομο πριν αρχίσει να κυλίεται. Οι τροχοί ενός αυτοκινήτου που μπλοκάρουν στο φρενάρισμα ολισθαίνουν· οι τροχοί που κυλίονται κρατούν το αυτοκίνητο στον δρόμο.)",
    "Ball.x > 4",
};

// The condition multiplies comparisons, so the product is 1 only when the three hold together, and
// > 0.5 tests for that. It comes true on the way down, at about 1.4 s. The 0.7 m is more than
// 0.596 m, the farthest the light end reaches from the centre of mass, so until then nothing can
// have touched a floor at height 0.
const TemplateContent thrown_dumbbell{
    build_thrown_dumbbell,
    R"(### What we will see
A dumbbell with one heavy and one light end is thrown up and to the right, spinning. Its ends whirl through the air, yet one point of it, the centre of mass, flies along a smooth parabola like a thrown stone.

### Look for
- The path of the centre of mass (the marked point): a parabola, while the light end draws loops around it.
- The horizontal velocity meter: it does not change during the flight.
- The angular velocity meter: it stays the same too, because no torque acts in the air.

### Try this
- Predict how high the centre of mass rises, then run and check.
- Read the graph of vertical velocity: a straight line with slope −9.81 m/s², as for a ball.
- Change the spin in the dumbbell's details: does the path of the centre of mass change?

### In everyday life
A diver turning somersaults, a thrown hammer, a juggler's club: however they spin, their centre of mass follows a parabola.)",
    R"(### Τι θα δούμε
Ένας αλτήρας με μια βαριά και μια ελαφριά άκρη εκτοξεύεται πλάγια προς τα πάνω και περιστρέφεται. Οι άκρες του στροβιλίζονται στον αέρα, όμως ένα σημείο του, το κέντρο μάζας, διαγράφει ομαλή παραβολή σαν μια πέτρα που τη ρίξαμε.

### Τι να προσέξουμε
- Την τροχιά του κέντρου μάζας (το σημειωμένο σημείο): είναι παραβολή, ενώ η ελαφριά άκρη διαγράφει βρόχους γύρω της.
- Το όργανο της οριζόντιας ταχύτητας: δεν αλλάζει σε όλη την πτήση.
- Το όργανο της γωνιακής ταχύτητας: μένει κι αυτό σταθερό, γιατί στον αέρα δεν ασκείται ροπή.

### Δοκίμασε
- Πρόβλεψε πόσο ψηλά ανεβαίνει το κέντρο μάζας και μετά τρέξε το πείραμα για να το ελέγξεις.
- Διάβασε τη γραφική παράσταση της κατακόρυφης ταχύτητας: είναι ευθεία με κλίση −9,81 m/s², όπως για μια μπάλα.
- Άλλαξε την περιστροφή στα στοιχεία του αλτήρα: αλλάζει η τροχιά του κέντρου μάζας;

### Στην καθημερινή ζωή
Ένας βουτηχτής που κάνει τούμπες, η σφύρα του αθλητή, η κορίνα του ζογκλέρ: όπως κι αν περιστρέφονται, το κέντρο μάζας τους διαγράφει παραβολή.)",
    "(t > 0.3) * (Dumbbell.y < 0.7) * (Dumbbell.vy < 0) > 0.5",
};

// The texts are raw strings: line breaks and quotes stand as typed, and the literal ends at the
// first closing parenthesis followed directly by a double quote, so that pair must not occur
// inside. The 15°, 1.64 s and two thirds repeat values from build_physical_pendulum.
const TemplateContent physical_pendulum{
    build_physical_pendulum,
    R"(### What we will see
A 1 m rod swings about a pin at its upper end. Beside it a small bob hangs on a rod only two thirds as long. Both are let go at 15° and swing in step, with a period of about 1.64 s.

### Look for
- The two swings: they stay in step for as long as you watch.
- The graph of horizontal velocity: two curves that cross zero together.
- The rod swings faster than a simple pendulum 1 m long would (2.0 s).

### Try this
- Predict the period of the rod, then run and check.
- Work out the rod's moment of inertia about its end, ⅓·m·L², and from it the period.
- Change the rod's mass: does the period change? Why not?

### In everyday life
A swinging leg, a church bell, a metronome's arm: real pendulums are rigid bodies, and how their mass is spread sets how fast they swing.)",
    R"(### Τι θα δούμε
Μια ράβδος μήκους 1 m αιωρείται γύρω από έναν πείρο στο πάνω άκρο της. Δίπλα της ένα μικρό σφαιρίδιο κρέμεται από ράβδο μήκους μόνο δύο τρίτων του μέτρου. Αφήνονται και τα δύο από 15° και αιωρούνται μαζί, με περίοδο περίπου 1,64 s.

### Τι να προσέξουμε
- Τις δύο αιωρήσεις: μένουν συγχρονισμένες όσο κι αν τις παρακολουθούμε.
- Τη γραφική παράσταση της οριζόντιας ταχύτητας: δύο καμπύλες που μηδενίζονται ταυτόχρονα.
- Η ράβδος αιωρείται πιο γρήγορα από ένα απλό εκκρεμές μήκους 1 m (2,0 s).

### Δοκίμασε
- Πρόβλεψε την περίοδο της ράβδου και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε τη ροπή αδράνειας της ράβδου ως προς το άκρο της, ⅓·m·L², και από αυτήν την περίοδο.
- Άλλαξε τη μάζα της ράβδου: αλλάζει η περίοδος; Γιατί όχι;

### Στην καθημερινή ζωή
Το πόδι μας όταν βαδίζουμε, η καμπάνα μιας εκκλησίας, ο βραχίονας ενός μετρονόμου: τα πραγματικά εκκρεμή είναι στερεά σώματα, και ο τρόπος που είναι κατανεμημένη η μάζα τους καθορίζει πόσο γρήγορα αιωρούνται.)",
    "",
};

// The hoop is the slower body, so when it passes x = 0, at about 2.3 s, both have left their
// slopes. The disc is then near x = 1.2, still on its flat run, so the meters show the two final
// speeds that the text names.
const TemplateContent hoop_and_disc_race{
    build_hoop_and_disc_race,
    R"(### What we will see
A hoop and a disc of the same mass and the same radius roll from rest down two equal 20° ramps. The disc wins the race clearly.

### Look for
- The two speed meters: the disc's speed grows faster all the way down.
- The graph: two straight lines on the ramps, the disc's steeper.
- At the foot of the ramps the disc moves at about 3.8 m/s, the hoop at about 3.3 m/s.

### Try this
- Predict the speed of the hoop at the foot of its ramp, then run and check.
- Change the mass of the hoop: does it win now? Explain why the mass does not matter.
- Work out the acceleration of each: a = g·sinθ/(1 + I/(m·r²)).

### In everyday life
A full can of soup rolls down a slope faster than an empty can. Flywheels keep their mass at the rim so that they are hard to speed up and hard to stop.)",
    R"(### Τι θα δούμε
Μια στεφάνη και ένας δίσκος με την ίδια μάζα και την ίδια ακτίνα κυλίονται από την ηρεμία σε δύο ίδια κεκλιμένα επίπεδα των 20°. Ο δίσκος κερδίζει καθαρά τον αγώνα.

### Τι να προσέξουμε
- Τα δύο όργανα της ταχύτητας: η ταχύτητα του δίσκου αυξάνεται πιο γρήγορα σε όλη την κάθοδο.
- Τη γραφική παράσταση: δύο ευθείες πάνω στα κεκλιμένα επίπεδα, του δίσκου με μεγαλύτερη κλίση.
- Στη βάση των κεκλιμένων επιπέδων ο δίσκος κινείται με περίπου 3,8 m/s και η στεφάνη με περίπου 3,3 m/s.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα της στεφάνης στη βάση του κεκλιμένου επιπέδου της και μετά τρέξε το πείραμα για να το ελέγξεις.
- Άλλαξε τη μάζα της στεφάνης: κερδίζει τώρα; Εξήγησε γιατί η μάζα δεν παίζει ρόλο.
- Υπολόγισε την επιτάχυνση του καθενός: α = g·ημθ/(1 + I/(m·r²)).

### Στην καθημερινή ζωή
Μια γεμάτη κονσέρβα σούπας κυλά σε μια πλαγιά πιο γρήγορα από μια άδεια. Οι σφόνδυλοι έχουν τη μάζα τους στην περιφέρεια, ώστε να επιταχύνονται και να σταματούν δύσκολα.)",
    "Hoop.x > 0",
};

// The low centre of mass and the period of 3.3 s follow from the custom values in
// build_disc_with_a_hole, not from the circle that is drawn. Changing the hole means working out
// mass, centre of mass, inertia and period again, and then both texts.
const TemplateContent disc_with_a_hole{
    build_disc_with_a_hole,
    R"(### What we will see
A disc with a hole cut off its centre is put down on the floor with the hole a little to one side of the top. Nobody pushes it, yet it rolls by itself, rocks back and forth and keeps turning the hole back towards the top.

### Look for
- The marked centre of mass: it lies a little below the centre, on the side away from the hole.
- The disc rocks about the point where it touches the floor, like a pendulum.
- The graph of angular velocity: a slow oscillation with a period of about 3.3 s.

### Try this
- Predict how long one full rock takes, then run and check.
- Turn the disc in its details so that the hole is at the bottom: does it still rock?
- Explain why the disc comes to rest, in the end, with the hole at the top.

### In everyday life
A roly-poly toy rights itself because its centre of mass is low. A wheel that is not balanced at the tyre shop always stops with its heavy side down.)",
    R"(### Τι θα δούμε
Ένας δίσκος με μια οπή έξω από το κέντρο του τοποθετείται στο δάπεδο με την οπή λίγο στο πλάι από την κορυφή. Κανείς δεν τον σπρώχνει, κι όμως κυλίεται μόνος του, λικνίζεται μπρος πίσω και φέρνει ξανά και ξανά την οπή προς τα πάνω.

### Τι να προσέξουμε
- Το σημειωμένο κέντρο μάζας: βρίσκεται λίγο κάτω από το κέντρο, από την πλευρά που δεν έχει την οπή.
- Ο δίσκος λικνίζεται γύρω από το σημείο όπου ακουμπά στο δάπεδο, σαν εκκρεμές.
- Τη γραφική παράσταση της γωνιακής ταχύτητας: μια αργή ταλάντωση με περίοδο περίπου 3,3 s.

### Δοκίμασε
- Πρόβλεψε πόσο διαρκεί ένα πλήρες λίκνισμα και μετά τρέξε το πείραμα για να το ελέγξεις.
- Στρέψε τον δίσκο από τα στοιχεία του ώστε η οπή να βρίσκεται κάτω: λικνίζεται ακόμη;
- Εξήγησε γιατί, στο τέλος, ο δίσκος ηρεμεί με την οπή στην κορυφή.

### Στην καθημερινή ζωή
Ο «Ξύπνιος», το παιχνίδι που σηκώνεται πάντα όρθιο, έχει χαμηλά το κέντρο μάζας του. Ένας τροχός που δεν έχει ζυγοσταθμιστεί σταματά πάντα με τη βαριά του πλευρά προς τα κάτω.)",
    "",
};

// The wheel gets to x = 4 after 8.5/2 = 4.25 s, more than three turns of 2π/5 = 1.26 s, so the rim
// point has drawn three whole arches of 2.51 m. The English text quotes the label of the rim-speed
// meter, so the two are renamed together.
const TemplateContent point_on_a_rolling_wheel{
    build_point_on_a_rolling_wheel,
    R"(### What we will see
A wheel rolls along the ground at 2 m/s. Its centre moves in a straight line, but a point of its rim draws a row of arches, a cycloid, and a point halfway out draws gentle waves.

### Look for
- The path of the rim point: it touches the ground at sharp tips, where the point stops for an instant.
- The meter "Speed of the rim point": 0 m/s at the bottom, 4 m/s at the top, twice the speed of the centre.
- The kinetic energy: more than ½·m·v², because the wheel also turns.

### Try this
- Predict the wheel's kinetic energy, then run and check.
- Measure on the grid the distance between two tips of the arch: it is the wheel's circumference, 2π·r ≈ 2.5 m.
- Explain why the point touching the ground is at rest, though the wheel moves.

### In everyday life
The top of a bicycle wheel moves twice as fast as the bicycle; a pebble stuck in a tyre draws arches like these. Caterpillar tracks lie still on the ground while the top of the track races forward.)",
    R"(### Τι θα δούμε
Ένας τροχός κυλίεται στο έδαφος με 2 m/s. Το κέντρο του κινείται σε ευθεία γραμμή, όμως ένα σημείο της περιφέρειάς του διαγράφει μια σειρά από τόξα, μια κυκλοειδή καμπύλη, και ένα σημείο στη μέση της ακτίνας διαγράφει ήπια κύματα.

### Τι να προσέξουμε
- Την τροχιά του σημείου της περιφέρειας: ακουμπά στο έδαφος σε αιχμές, όπου το σημείο σταματά για μια στιγμή.
- Το όργανο «Ταχύτητα του σημείου της περιφέρειας»: 0 m/s κάτω, 4 m/s πάνω, διπλάσια από την ταχύτητα του κέντρου.
- Την κινητική ενέργεια: είναι μεγαλύτερη από ½·m·υ², γιατί ο τροχός και περιστρέφεται.

### Δοκίμασε
- Πρόβλεψε την κινητική ενέργεια του τροχού και μετά τρέξε το πείραμα για να το ελέγξεις.
- Μέτρησε στο πλέγμα την απόσταση ανάμεσα σε δύο αιχμές: είναι η περίμετρος του τροχού, 2π·r ≈ 2,5 m.
- Εξήγησε γιατί το σημείο που ακουμπά στο έδαφος είναι ακίνητο, ενώ ο τροχός κινείται.

### Στην καθημερινή ζωή
Το πάνω μέρος του τροχού ενός ποδηλάτου κινείται με διπλάσια ταχύτητα από το ποδήλατο· ένα βότσαλο σφηνωμένο στο λάστιχο διαγράφει τέτοια τόξα. Οι ερπύστριες είναι ακίνητες εκεί που πατούν στο έδαφος, ενώ το πάνω μέρος τους τρέχει μπροστά.)",
    "Wheel.x > 4",
};

// The size of the angle is tested, as the falling block's angle is negative; 0.8 rad is about 46°.
// The underside of the arm's tip, 0.9 m out and 1.2 m up from the foot's edge, meets the floor
// only at about 53°, so the condition comes true while the block is still tipping.
const TemplateContent toppling_l_shape{
    build_toppling_l_shape,
    R"(### What we will see
Two Γ-shaped blocks stand on the same narrow foot. The one with the short arm stays standing; the one with the long arm tips over and falls.

### Look for
- The marked centres of mass: the long arm moves the centre of mass out past the edge of the foot.
- The weight arrow of each block: for the falling one its line passes outside the foot.
- The tilt meter: the long L turns faster and faster once it starts.

### Try this
- Before you run, say which block falls and why.
- Work out how far the centre of mass of each lies from the middle of the post, then compare with the 0.1 m half-width of the foot.
- Make the foot wider in the long L's details: how wide must it be for the block to stand?

### In everyday life
A loaded crane carries a counterweight so that its centre of mass stays over its base. A person carrying a heavy bag in one hand leans the other way.)",
    R"(### Τι θα δούμε
Δύο σώματα σε σχήμα Γ στέκονται πάνω στην ίδια στενή βάση. Αυτό με τον κοντό βραχίονα μένει όρθιο· αυτό με τον μακρύ βραχίονα γέρνει και πέφτει.

### Τι να προσέξουμε
- Τα σημειωμένα κέντρα μάζας: ο μακρύς βραχίονας μετακινεί το κέντρο μάζας έξω από την άκρη της βάσης.
- Το βέλος του βάρους κάθε σώματος: για αυτό που πέφτει, ο φορέας του περνά έξω από τη βάση.
- Το όργανο της κλίσης: το μακρύ Γ στρέφεται όλο και πιο γρήγορα μόλις αρχίσει να γέρνει.

### Δοκίμασε
- Πριν τρέξεις το πείραμα, πες ποιο σώμα θα πέσει και γιατί.
- Υπολόγισε πόσο απέχει το κέντρο μάζας κάθε σώματος από τη μέση του κορμού και σύγκρινέ το με το μισό πλάτος της βάσης, 0,1 m.
- Κάνε πιο φαρδιά τη βάση στα στοιχεία του μακριού Γ: πόσο φαρδιά πρέπει να είναι για να μείνει όρθιο;

### Στην καθημερινή ζωή
Ένας γερανός που σηκώνει φορτίο έχει αντίβαρο, ώστε το κέντρο μάζας του να μένει πάνω από τη βάση του. Όποιος κρατά μια βαριά τσάντα με το ένα χέρι γέρνει προς την άλλη πλευρά.)",
    "abs([Long L].angle) > 0.8",
};

// The same puck is described again in centripetal_force_steps, so the 3 m/s, 1 m, 9 m/s² and 4.5 N
// stand in the builder, in both texts and in the steps, and have to be changed together.
const TemplateContent uniform_circular_motion{
    build_uniform_circular_motion,
    R"(### What we will see
Seen from above, a puck on a smooth table goes round a circle on a 1 m thread at a steady 3 m/s. Its speed never changes, but the direction of its velocity changes all the time.

### Look for
- The velocity arrow: always along the circle, at right angles to the thread.
- The acceleration arrow: always towards the centre.
- The meters: 9 m/s² of centripetal acceleration and 4.5 N of pull in the thread.

### Try this
- Predict how hard the thread pulls on the puck, then run and check.
- Time one turn with the time meter and compare it with 2π·r/v.
- Change the mass with the slider: what happens to the force, and what to the motion?

### In everyday life
A hammer thrower spins the hammer on its wire; a car going round a bend needs friction at its tyres; the Moon is held on its orbit by the Earth's gravity.)",
    R"(### Τι θα δούμε
Από ψηλά, ένας δίσκος πάνω σε λείο τραπέζι διαγράφει κύκλο δεμένος σε νήμα μήκους 1 m, με σταθερή ταχύτητα 3 m/s. Το μέτρο της ταχύτητάς του δεν αλλάζει ποτέ, όμως η κατεύθυνσή της αλλάζει συνεχώς.

### Τι να προσέξουμε
- Το βέλος της ταχύτητας: είναι πάντα εφαπτόμενο στον κύκλο, κάθετο στο νήμα.
- Το βέλος της επιτάχυνσης: έχει πάντα φορά προς το κέντρο.
- Τα όργανα: κεντρομόλος επιτάχυνση 9 m/s² και τάση του νήματος 4,5 N.

### Δοκίμασε
- Πρόβλεψε πόσο δυνατά τραβά το νήμα τον δίσκο και μετά τρέξε το πείραμα για να το ελέγξεις.
- Χρονομέτρησε μια περιφορά με το όργανο του χρόνου και σύγκρινέ τη με το 2π·r/υ.
- Άλλαξε τη μάζα με τον ρυθμιστή: τι γίνεται με τη δύναμη και τι με την κίνηση;

### Στην καθημερινή ζωή
Ο αθλητής της σφυροβολίας περιστρέφει τη σφύρα στο συρματόσχοινό της· ένα αυτοκίνητο σε στροφή χρειάζεται την τριβή στα λάστιχα· τη Σελήνη τη συγκρατεί στην τροχιά της η βαρύτητα της Γης.)",
    "",
};

// The shallow ladder's centre starts at 1.46 m and drops below 0.4 m when the ladder is at about
// 10°, nearly flat; the steep one plays no part in the test. The 27 N in the text count the
// ladder's thickness, unlike the 28 N of the thin-ladder formula.
const TemplateContent ladder_against_a_wall{
    build_ladder_against_a_wall,
    R"(### What we will see
Two equal ladders lean against smooth walls on a floor with friction. The steep one, at 60°, stands still; the shallow one, at 45°, slips and slides down.

### Look for
- The force arrows on the steep ladder: its weight, the floor's push and friction at the foot, the wall's push at the top.
- The friction meter: about 27 N hold the steep ladder, less than the 39 N the floor can give.
- The shallow ladder: its foot slides away from the wall while its top slides down.

### Try this
- Predict the friction on the steep ladder, then run and check.
- Take torques about the foot to show that the wall's push is m·g/(2·tanθ).
- Raise the friction of the shallow ladder in its details: how much does it need to stand?

### In everyday life
A painter sets a ladder steep and puts a rubber foot on it. A ladder on a polished floor slips at an angle at which it would stand on rough concrete.)",
    R"(### Τι θα δούμε
Δύο ίδιες σκάλες ακουμπούν σε λείους τοίχους, πάνω σε δάπεδο με τριβή. Η απότομη, στις 60°, μένει ακίνητη· η πλαγιαστή, στις 45°, γλιστρά και πέφτει.

### Τι να προσέξουμε
- Τα βέλη των δυνάμεων στην απότομη σκάλα: το βάρος της, την κάθετη δύναμη και την τριβή στη βάση, την ώθηση του τοίχου στην κορυφή.
- Το όργανο της τριβής: περίπου 27 N κρατούν την απότομη σκάλα, λιγότερα από τα 39 N που μπορεί να δώσει το δάπεδο.
- Την πλαγιαστή σκάλα: η βάση της απομακρύνεται από τον τοίχο ενώ η κορυφή της γλιστρά προς τα κάτω.

### Δοκίμασε
- Πρόβλεψε την τριβή στην απότομη σκάλα και μετά τρέξε το πείραμα για να το ελέγξεις.
- Πάρε ροπές ως προς τη βάση για να δείξεις ότι η ώθηση του τοίχου είναι m·g/(2·εφθ).
- Αύξησε την τριβή της πλαγιαστής σκάλας στα στοιχεία της: πόση χρειάζεται για να μείνει όρθια;

### Στην καθημερινή ζωή
Ένας μπογιατζής στήνει τη σκάλα απότομα και βάζει λαστιχένια πέλματα στα πόδια της. Μια σκάλα σε γυαλισμένο πάτωμα γλιστρά σε γωνία στην οποία θα έμενε όρθια σε τραχύ τσιμέντο.)",
    "[Shallow Ladder].y < 0.4",
};

// The 294 N are 30·9.81. The right support's double share holds for the 20 kg crate at 0.75 m,
// 20·g against 10·g; with the slider at 1 kg the two carry nearly the same, 56 and 52 N.
const TemplateContent plank_on_two_supports{
    build_plank_on_two_supports,
    R"(### What we will see
A 4 m plank of 10 kg lies on two supports 3 m apart, with a 20 kg crate on it to the right of the middle. The meters show how much each support carries: the one nearer the crate carries more.

### Look for
- The two support meters: together they carry the whole weight of plank and crate, about 294 N.
- The right support, nearer the crate, carries twice as much as the left one.
- The force arrows on the plank: the weights push down, the supports push up.

### Try this
- Before you run, take torques about the left support and work out what the right support carries.
- Change the crate's mass with the slider and check that the two forces still add up to the weight.
- Move the crate in its details to the middle of the plank: how do the forces share now?

### In everyday life
A bridge rests on its piers, a shelf on its brackets, a stretcher on two carriers: the support nearer the heavy part always carries more.)",
    R"(### Τι θα δούμε
Μια σανίδα μήκους 4 m και μάζας 10 kg στηρίζεται σε δύο στηρίγματα που απέχουν 3 m, με ένα κιβώτιο 20 kg πάνω της, δεξιά από τη μέση. Τα όργανα δείχνουν πόσο φορτίο σηκώνει κάθε στήριγμα: αυτό που είναι πιο κοντά στο κιβώτιο σηκώνει περισσότερο.

### Τι να προσέξουμε
- Τα δύο όργανα των στηριγμάτων: μαζί σηκώνουν όλο το βάρος της σανίδας και του κιβωτίου, περίπου 294 N.
- Το δεξί στήριγμα, πιο κοντά στο κιβώτιο, σηκώνει διπλάσια δύναμη από το αριστερό.
- Τα βέλη των δυνάμεων στη σανίδα: τα βάρη σπρώχνουν προς τα κάτω, τα στηρίγματα προς τα πάνω.

### Δοκίμασε
- Πριν τρέξεις το πείραμα, πάρε ροπές ως προς το αριστερό στήριγμα και υπολόγισε πόση δύναμη σηκώνει το δεξί.
- Άλλαξε τη μάζα του κιβωτίου με τον ρυθμιστή και έλεγξε ότι οι δύο δυνάμεις έχουν πάντα άθροισμα ίσο με το βάρος.
- Μετακίνησε το κιβώτιο από τα στοιχεία του στη μέση της σανίδας: πώς μοιράζονται τώρα οι δυνάμεις;

### Στην καθημερινή ζωή
Μια γέφυρα στηρίζεται στα βάθρα της, ένα ράφι στα στηρίγματά του, ένα φορείο σε δύο τραυματιοφορείς: το στήριγμα που είναι πιο κοντά στο βαρύ μέρος σηκώνει πάντα περισσότερο.)",
    "",
};

const TemplateContent puck_on_a_thread{
    build_puck_on_a_thread,
    R"(### What we will see
Seen from above, a puck slides on a smooth table at the end of a thread that runs down through a hole in the middle, where a hand pulls it with a steady force. Sent off sideways at 1 m/s, 1.5 m from the hole, the puck is drawn in along a curve and goes round faster and faster; at 0.5 m from the hole it moves at 3 m/s, then it swings out again.

### Look for
- The speed meter and the distance meter: the closer the puck is to the hole, the faster it goes.
- The angular momentum about the hole: it stays at 0.75 kg·m²/s the whole time.
- The force arrow: it always points at the hole.

### Try this
- Predict the puck's speed when it is closest to the hole, then run and check.
- Check with the meters that speed × distance stays the same at every moment.
- Explain why a pull towards the hole cannot change the angular momentum about the hole.

### In everyday life
A figure skater spins faster when she pulls in her arms. Water swirls faster as it drains towards the plughole. A comet races past the Sun and crawls far away from it.)",
    R"(### Τι θα δούμε
Από ψηλά, ένας δίσκος γλιστρά σε λείο τραπέζι δεμένος σε νήμα που περνά από μια οπή στη μέση, όπου ένα χέρι το τραβά με σταθερή δύναμη. Ο δίσκος ξεκινά πλάγια με 1 m/s, 1,5 m από την οπή· πλησιάζει την οπή σε καμπύλη τροχιά και περιφέρεται όλο και πιο γρήγορα· στα 0,5 m από την οπή κινείται με 3 m/s και μετά απομακρύνεται ξανά.

### Τι να προσέξουμε
- Τα όργανα της ταχύτητας και της απόστασης: όσο πιο κοντά στην οπή βρίσκεται ο δίσκος, τόσο πιο γρήγορα κινείται.
- Τη στροφορμή ως προς την οπή: μένει 0,75 kg·m²/s σε όλη τη διάρκεια.
- Το βέλος της δύναμης: δείχνει πάντα προς την οπή.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα του δίσκου όταν βρίσκεται πιο κοντά στην οπή και μετά τρέξε το πείραμα για να το ελέγξεις.
- Έλεγξε με τα όργανα ότι το γινόμενο ταχύτητα × απόσταση μένει ίδιο κάθε στιγμή.
- Εξήγησε γιατί μια δύναμη με φορά προς την οπή δεν μπορεί να αλλάξει τη στροφορμή ως προς την οπή.

### Στην καθημερινή ζωή
Μια αθλήτρια του καλλιτεχνικού πατινάζ περιστρέφεται πιο γρήγορα όταν μαζεύει τα χέρια της. Το νερό στροβιλίζεται πιο γρήγορα καθώς φεύγει από την αποχέτευση του νεροχύτη. Ένας κομήτης περνά με μεγάλη ταχύτητα κοντά από τον Ήλιο και κινείται αργά μακριά του.)",
    "",
};

// Comes true on the way down the left side of the loop, after the top. The limits on x and y leave
// out the ramp and the right side, and vy < −0.5 leaves out the ball running in level along the
// bottom. The text's 4.1 m/s at the top is a little under the 4.2 of the loss-free sum, since the
// track's corners take some energy.
const TemplateContent loop_the_loop{
    build_loop_the_loop,
    R"(### What we will see
A ball slides without friction down a curved ramp from 2.8 m, runs along the bottom and goes right round a vertical loop whose inside has a radius of 1 m.

### Look for
- The speed meter: highest at the bottom, lowest at the top of the loop.
- The meter "Speed at the top of the loop": about 4.1 m/s, more than the 3 m/s needed to stay on the track.
- The velocity arrow: along the track everywhere, even upside down at the top.

### Try this
- Predict the speed at the bottom of the ramp, then run and check.
- Work out the smallest height to start from so that the ball just gets round: 2.5 times the radius of its circle above the bottom.
- Move the ball lower down the ramp in its details and run again: where does it fall off?

### In everyday life
The loop of a roller coaster, a motorbike in the "wall of death", a bucket of water swung over your head: at the top, the weight alone must not be more than the pull needed to go round.)",
    R"(### Τι θα δούμε
Μια μπάλα γλιστρά χωρίς τριβές σε καμπύλη ράμπα από ύψος 2,8 m, κινείται στο κάτω μέρος και κάνει ολόκληρη ανακύκλωση σε κατακόρυφο κύκλο με εσωτερική ακτίνα 1 m.

### Τι να προσέξουμε
- Το όργανο της ταχύτητας: είναι μέγιστη στο κάτω μέρος και ελάχιστη στην κορυφή της ανακύκλωσης.
- Το όργανο «Ταχύτητα στην κορυφή της ανακύκλωσης»: περίπου 4,1 m/s, περισσότερο από τα 3 m/s που χρειάζονται για να μείνει η μπάλα πάνω στην τροχιά.
- Το βέλος της ταχύτητας: είναι παντού εφαπτόμενο στην τροχιά, ακόμη και ανάποδα στην κορυφή.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα στη βάση της ράμπας και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε το ελάχιστο ύψος από το οποίο πρέπει να ξεκινήσει η μπάλα για να κάνει ίσα ίσα την ανακύκλωση: 2,5 φορές την ακτίνα του κύκλου της, πάνω από το κατώτερο σημείο.
- Μετακίνησε τη μπάλα πιο χαμηλά στη ράμπα από τα στοιχεία της και τρέξε ξανά: πού ξεκολλά από την τροχιά;

### Στην καθημερινή ζωή
Η ανακύκλωση ενός τρενάκι λούνα παρκ, η μοτοσικλέτα στον «τοίχο του θανάτου», ένας κουβάς με νερό που τον περιστρέφουμε πάνω από το κεφάλι μας: στην κορυφή, το βάρος μόνο του δεν πρέπει να ξεπερνά την κεντρομόλο δύναμη που χρειάζεται.)",
    "(t > 0.5) * (Ball.x > 0.9) * (Ball.x < 1.8) * (Ball.y < 0.9) * (Ball.vy < -0.5) > 0.5",
};

// Along the spiral the ball's centre is at most about 1.9 m from the middle, so 3 m is reached
// only after it has left. By then it has gone about 3.1 m, or one second, in a straight line,
// enough to show that its path no longer bends.
const TemplateContent ball_leaving_a_spiral{
    build_ball_leaving_a_spiral,
    R"(### What we will see
Seen from above, a ball runs at 3 m/s round the inside of a smooth spiral wall lying on a table. At the end of the wall it leaves the spiral and goes on in a straight line, not in a curve.

### Look for
- The path after the end of the wall: a straight line along the last direction of motion.
- The speed meter: 3 m/s all the way, inside the spiral and after it.
- The centripetal acceleration: it grows as the spiral gets tighter and drops to zero the moment the ball leaves.

### Try this
- Before you run, draw on paper the path you expect after the spiral; then compare.
- Predict the ball's speed after it leaves, then run and check.
- Explain why the wall can turn the ball but cannot speed it up.

### In everyday life
Sparks fly off a grinding wheel along straight lines; water leaves a spinning salad drier straight through its holes; a hammer thrower lets go and the hammer flies off along the tangent.)",
    R"(### Τι θα δούμε
Από ψηλά, μια μπάλα κινείται με 3 m/s στην εσωτερική πλευρά ενός λείου σπειροειδούς τοιχώματος πάνω σε ένα τραπέζι. Στο τέλος του τοιχώματος βγαίνει από τη σπείρα και συνεχίζει σε ευθεία γραμμή, όχι σε καμπύλη.

### Τι να προσέξουμε
- Την τροχιά μετά το τέλος του τοιχώματος: μια ευθεία κατά την τελευταία διεύθυνση της κίνησης.
- Το όργανο της ταχύτητας: 3 m/s σε όλη τη διαδρομή, μέσα στη σπείρα και μετά από αυτήν.
- Την κεντρομόλο επιτάχυνση: αυξάνεται καθώς η σπείρα στενεύει και μηδενίζεται τη στιγμή που η μπάλα βγαίνει.

### Δοκίμασε
- Πριν τρέξεις το πείραμα, σχεδίασε σε χαρτί την τροχιά που περιμένεις μετά τη σπείρα· μετά σύγκρινε.
- Πρόβλεψε την ταχύτητα της μπάλας αφού βγει και μετά τρέξε το πείραμα για να το ελέγξεις.
- Εξήγησε γιατί το τοίχωμα μπορεί να στρίψει τη μπάλα αλλά δεν μπορεί να την επιταχύνει.

### Στην καθημερινή ζωή
Οι σπίθες ενός τροχού λείανσης πετάγονται σε ευθείες γραμμές· το νερό φεύγει από το στεγνωτήριο σαλάτας ευθεία μέσα από τις τρύπες του· ο σφυροβόλος αφήνει τη σφύρα και αυτή φεύγει κατά την εφαπτομένη.)",
    "sqrt(Ball.x^2 + Ball.y^2) > 3",
};

// Makes the lesson for the scene of build_uniform_circular_motion. The measured step names its
// body as Puck, so the scene passed in has to contain one. In a choice step the number after the
// answers is the index of the right one, counted from 0: 1 is the second answer, towards the
// centre.
std::vector<doc::LessonStep> centripetal_force_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table) {
    // The steps build on one another: the direction of the acceleration, the time of a turn, the
    // size 9 m/s² and from it the force 0.5·9 = 4.5 N. The answers to the number steps are typed
    // in, so they do not follow when the scene's mass, speed or radius is changed. Up the screen
    // is right for the broken thread because the puck goes round counter-clockwise.
    return StepBuilder(scene, table)
        .read("Seen from above, a 0.5 kg puck goes round on a 1 m thread at 3 m/s. Press Run and "
              "watch the velocity and acceleration arrows of the puck.")
        .choice("Look at the two arrows on the puck as it goes round.",
                "Where does the puck's acceleration point?",
                {"along its velocity", "towards the centre of the circle",
                 "away from the centre of the circle"},
                1,
                "The speed stays the same and only the direction of the velocity changes: the "
                "acceleration points to the centre.")
        .number("One turn is a distance of 2π·r.", "How long does one turn take?", 2.09, "s",
                "T = 2π·r/v = 2π·1/3 ≈ 2.09 s.")
        .measured("Predict the acceleration before you read its meter.",
                  {.question = "What is the puck's centripetal acceleration?",
                   .body = "Puck",
                   .quantity = "Centripetal Acceleration",
                   .statistic = Statistic::ValueAtTime,
                   .time = 1,
                   .unit = "m/s²",
                   .explanation = "a = v²/r = 3²/1 = 9 m/s²."})
        .number("Newton's second law gives the force that causes this acceleration.",
                "How hard does the thread pull on the puck?", 4.5, "N",
                "F = m·a = m·v²/r = 0.5·9 = 4.5 N.")
        .choice("Imagine that the thread breaks just as the puck passes the point farthest to the "
                "right, moving up the screen.",
                "Which way does the puck go after that?",
                {"on round the circle", "straight towards the centre",
                 "straight on, up the screen, along the tangent", "straight away from the centre"},
                2,
                "With no force on it, the puck keeps the velocity it had at that moment: along "
                "the tangent.")
        .written("Use the slider to double the puck's mass.",
                 "What happens to the pull of the thread, and what to the motion? Explain why.")
        .take();
}

// Makes the lesson for the scene of build_rolling_and_sliding, whose ball has to be found under
// the name Ball. The measured question repeats the scene's own exercise, at the same 2.5 s, so a
// change to one belongs in the other as well.
std::vector<doc::LessonStep> rolling_and_sliding_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table) {
    // The two number steps prepare the measured one: the loss of 1.96 m/s in every second gives
    // the 0.68 s of sliding, and 4 − 1.96·0.68 gives the 2.67 m/s at which the ball rolls on. All
    // three rest on μ = 0.2 and a start at 4 m/s without spin. The choice that follows sends the
    // learner to the graphs after the first second, when the ball already rolls and the block is
    // still braking.
    return StepBuilder(scene, table)
        .read("A ball and a block are thrown along the same rough floor at 4 m/s; the ball has no "
              "spin at first. Press Run and watch the speed meters and the meter of ω·r.")
        .choice("Watch the ball at the start, while ω·r is still smaller than its speed.",
                "While the ball slides, the friction of the floor on it points…",
                {"forwards", "backwards", "nowhere: there is no friction"}, 1,
                "The bottom of the ball slides forwards over the floor, so friction acts "
                "backwards: it slows the ball down and at the same time spins it up.")
        .number("While they slide, both slow down at μ·g, with μ = 0.2.",
                "By how much does the speed of each fall in every second?", 1.96, "m/s",
                "μ·g = 0.2 · 9.81 ≈ 1.96 m/s every second.")
        .number("The speed falls at μ·g while ω·r grows at 2·μ·g; sliding ends when they are "
                "equal.",
                "When does the ball start to roll?", 0.68, "s",
                "v₀ − μ·g·t = 2·μ·g·t, so t = v₀/(3·μ·g) = 4/(3·0.2·9.81) ≈ 0.68 s.")
        .measured("From then on the ball rolls without sliding.",
                  {.question = "How fast does the ball roll on once it has stopped sliding?",
                   .body = "Ball",
                   .quantity = "Speed",
                   .statistic = Statistic::ValueAtTime,
                   .time = 2.5,
                   .unit = "m/s",
                   .explanation = "v = v₀ − μ·g·t = 4 − 1.96·0.68 ≈ 2.67 m/s, two thirds of the "
                                  "speed it was thrown with."})
        .choice("Compare the two speed graphs after the first second.",
                "Why does the ball keep its speed while the block stops?",
                {"the ball is heavier than the block",
                 "a rolling ball does not slide over the floor, so no sliding friction acts on it",
                 "round bodies feel less friction"},
                1,
                "The point of the ball that touches the floor is at rest: there is nothing to "
                "slide, so friction no longer slows the ball.")
        .written("Think of a bowling ball thrown along the lane.",
                 "It slides at first. Describe what happens to its speed and its spin on the way "
                 "to the pins, and why.")
        .take();
}

} // namespace vt::teaching::rotation
