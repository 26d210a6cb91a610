/*
 * Builds seven experiments on forces, friction and ropes, and the guided questions of two lessons
 * on them. A builder adds surfaces and bodies to a SceneBuilder first, because the ropes, forces,
 * meters, sliders and exercises after them refer to ids returned by earlier calls; `take` then
 * hands the scene over. The TemplateContent constants pair a builder with its English text, its
 * Greek text and its stop condition. Masses, angles and friction values set in a builder come back
 * as plain numbers in formulas, explanations, texts and lesson steps, so a change to one has to be
 * carried through the others.
 */
#include "teaching/library/forces_templates.h"

#include "base/unique_id.h"
#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

namespace vt::teaching::forces {

namespace {

using doc::Statistic;

// Radians in one degree, so `30 * degrees` is about 0.524. It is meant for arguments of std::sin
// and std::cos; the `angle_deg` fields of slopes and boxes take plain degrees.
constexpr float degrees = std::numbers::pi_v<float> / 180.0f;

// Blocks are set down this far above a surface: touching in exact arithmetic can come out a
// hair inside in floats, and a millimetre's drop is far below anything a meter shows.
constexpr float clearance = 0.001f;

// The centre of a block of half-height `half_height` lying on a slope that rises to the right
// from `foot` at `angle_deg`, a distance `along` up the surface from the foot.
doc::Vector2 on_slope(doc::Vector2 foot, float angle_deg, float along, float half_height) {
    // (c, s) is the unit vector up the slope and (−s, c) the one square to its face, pointing
    // outwards. The result is the foot plus `along` times the first and `lift` times the second.
    // With the foot at (−3, 0), 30°, 3.8 m along and a half-height of 0.15 m, the lift is 0.151
    // and the point is (−3 + 3.291 − 0.076, 1.9 + 0.131) ≈ (0.215, 2.031).
    const float c = std::cos(angle_deg * degrees);
    const float s = std::sin(angle_deg * degrees);
    // The half-height may be negative, and callers use that to place marks instead of blocks:
    // −clearance makes the lift zero, a point on the face itself, and −0.1 makes it −0.099, a
    // point just inside the slope.
    const float lift = half_height + clearance;
    return {foot.x + along * c - lift * s, foot.y + along * s + lift * c};
}

// A body's name as formulas of the built scene must write it: translated, and in brackets, since
// a translated name may hold spaces.
std::string formula_name(const SceneBuilder& s, std::string_view english) {
    // The English word has to be the one the body was added under, or the formula names a body the
    // scene does not have. In English `Sign` becomes `[Sign]`, ready for a suffix such as `.m` or
    // `.x`.
    std::string name("[");
    name.append(s.text(english)).append("]");
    return name;
}

// Both ends are fixed points of the scene, tied to no body, so the ruler stays in place while a
// block slides past it. The label is the caller's text and is not worked out from the ends: moving
// an end means changing the label as well.
void add_ruler(SceneBuilder& s, doc::Vector2 from, doc::Vector2 to, std::string_view label) {
    doc::RulerMeasurement r;
    r.id = new_unique_id();
    r.start_point = from;
    r.end_point = to;
    r.label = s.text(label);
    s.scene().rulers.push_back(std::move(r));
}

// The angle is the one at `vertex` between the directions to `a` and `b`, so the distance of those
// two points from the vertex does not change it. Like a ruler, the protractor goes straight into
// the scene's own list with a fresh id and is bound to no body.
void add_protractor(SceneBuilder& s, doc::Vector2 vertex, doc::Vector2 a, doc::Vector2 b,
                    std::string_view label) {
    doc::ProtractorMeasurement p;
    p.id = new_unique_id();
    p.vertex = vertex;
    p.point_a = a;
    p.point_b = b;
    p.label = s.text(label);
    s.scene().protractors.push_back(std::move(p));
}

// A 2 kg block let go on a 30° slope, μ = 0.2 between them: it slides down with
// a = g·(sin 30° − μ·cos 30°) = 9.81·(0.5 − 0.2·0.866) ≈ 3.21 m/s², the same for any mass.
// It starts 3.8 m up the 4.62 m slope and reaches the foot after about 1.4 s.
TemplateScene build_inclined_plane(const TranslationTable& t) {
    SceneBuilder s(t, "Inclined Plane");
    s.about("A block slides down a 30° slope with friction.",
            "Along a slope the weight's component m·g·sin θ pulls the body down and friction "
            "μ·m·g·cos θ holds it back.");
    // The slope, the block and the protractor are all placed from this one point, so the three
    // move together when it changes. The 30° is not shared in this way: it is written out for the
    // slope, the block's position, the block's own tilt, the protractor and the explanation.
    const doc::Vector2 foot{-3, 0};
    s.add(Floor{.from = -6, .to = 4, .friction = 0.2f});
    // The length is measured along the floor, not along the surface: 4 m at 30° gives a face of
    // 4/cos 30° ≈ 4.62 m. `on_slope` counts along the face, so the block's 3.8 m has to stay under
    // 4.62 and not under 4. The friction of 0.2 is set on both the slope and the block, and is the
    // μ of the arithmetic above.
    s.add(Slope{.foot = foot, .length = 4, .angle_deg = 30, .friction = 0.2f});
    // The block's tilt has to equal the slope's angle. `on_slope` lifts the centre by half the
    // block's height square to the face, which leaves the lower side lying flat along the slope
    // only when the two angles agree.
    auto block = s.add(Box{.name = "Block",
                           .at = on_slope(foot, 30, 3.8f, 0.15f),
                           .width = 0.5f,
                           .height = 0.3f,
                           .mass = 2,
                           .angle_deg = 30,
                           .color = colors::blue,
                           .friction = 0.2f});
    s.body(block).vectors = doc::BodyVectors{.forces = true};
    // One arm runs 1.2 m along the floor and the other 1.2 m up the face. Passing −clearance as
    // the half-height cancels the lift in `on_slope`, so the second arm lies on the face and the
    // angle between the arms is the slope's own.
    add_protractor(s, foot, {foot.x + 1.2f, foot.y}, on_slope(foot, 30, 1.2f, -clearance), "30°");
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(
        Meter{.body = block, .quantity = "Acceleration", .label = "Acceleration", .unit = "m/s²"});
    s.add(Meter{.body = block, .quantity = "Friction", .label = "Friction", .unit = "N"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    // The range has to hold the tries that the lesson suggests: it asks for twice the mass, 4 kg,
    // which is inside the 5 kg limit. The mass cancels out of the acceleration, so the other
    // figures quoted for this scene hold over the whole range, apart from the friction force,
    // which grows with it.
    s.add(Control{.target = block,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 5,
                  .label = "Mass of the block"});
    s.graph("Time", {{block, "Speed"}});
    // The moment asked about has to fall inside the run. The block slides for about 1.4 s before
    // the stop condition holds, and after 1 s it has gone ½·3.21·1² ≈ 1.6 m of its way, still on
    // the slope with a steady acceleration.
    s.exercise({.question = "How fast is the block moving 1 s after it is let go?",
                .body = block,
                .quantity = "Speed",
                .statistic = Statistic::ValueAtTime,
                .time = 1.0,
                .unit = "m/s",
                .explanation = "Along the slope a = g·(sin 30° − μ·cos 30°) = 9.81·(0.5 − "
                               "0.2·0.866) ≈ 3.21 m/s², so after 1 s v = a·t ≈ 3.2 m/s."});
    s.centre_view({-1, 1.3f});
    return s.take();
}

// A 2 kg block set sliding at 4 m/s on a floor with μ = 0.25: friction μ·m·g = 4.9 N slows it by
// μ·g = 2.45 m/s², so it stops after 4/2.45 ≈ 1.63 s and 4²/(2·2.45) ≈ 3.26 m, whatever its mass.
// It starts at x = 0, so its position is the distance slid.
TemplateScene build_sliding_to_a_stop(const TranslationTable& t) {
    SceneBuilder s(t, "Sliding to a Stop");
    s.about("A block set sliding at 4 m/s slows down and stops.",
            "Friction acts against the motion and brings a sliding body to rest.");
    s.add(Floor{.from = -2, .to = 6, .friction = 0.25f});
    // Starting at x = 0 is what lets the plain `Pos X` reading serve as the distance slid, both in
    // the meter and in the exercise; any other start would have to be subtracted. The floor runs
    // on to x = 6, well past the stopping point at about 3.26 m.
    auto block = s.add(Box{.name = "Block",
                           .at = {0, 0.25f + clearance},
                           .width = 0.5f,
                           .height = 0.5f,
                           .mass = 2,
                           .color = colors::wood,
                           .velocity = {4, 0},
                           .friction = 0.25f});
    s.body(block).vectors = doc::BodyVectors{.velocity = true, .forces = true};
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(Meter{.body = block, .quantity = "Pos X", .label = "Distance slid", .unit = "m"});
    s.add(Meter{.body = block, .quantity = "Friction", .label = "Friction", .unit = "N"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    // The upper limit of 8 kg is four times the block's 2 kg, just what the text and the lesson
    // ask the class to try. A lower limit on the slider would put that experiment out of reach.
    s.add(Control{.target = block,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 8,
                  .label = "Mass of the block"});
    s.graph("Time", {{block, "Speed"}});
    // The answer is the position at the end of the run, so it leans on the stop condition that
    // waits until the block is practically at rest. Ended at 1 s, the run would give 4·1 −
    // ½·2.45·1² ≈ 2.77 m instead of 3.26 m.
    s.exercise({.question = "How far does the block slide before it stops?",
                .body = block,
                .quantity = "Pos X",
                .statistic = Statistic::Final,
                .unit = "m",
                .explanation = "Friction slows it by a = μ·g = 0.25·9.81 ≈ 2.45 m/s², so it "
                               "stops after d = v²/(2·a) = 4²/(2·2.45) ≈ 3.26 m."});
    s.centre_view({2, 1.2f});
    return s.take();
}

// A steady push F (a scene variable, 10 N at the start) on a 2 kg block, μ = 0.2: friction is
// 0.2·2·9.81 ≈ 3.92 N, so a = (10 − 3.92)/2 ≈ 3.04 m/s² and v(2 s) ≈ 6.1 m/s. A push below 3.92 N
// does not move the block. The run stops when the block has gone 8 m.
TemplateScene build_push_set_by_a_slider(const TranslationTable& t) {
    SceneBuilder s(t, "Push Set by a Slider");
    s.about("A steady push, set with a slider, moves a block along a rough floor.",
            "The net force, the push minus friction, sets the acceleration: a = (F − T)/m.");
    s.add(Floor{.from = -5, .to = 6, .friction = 0.2f});
    // The same point serves as the block's centre and as the point where the push acts. A level
    // push through the centre of mass does not by itself turn the block, so the motion stays the
    // straight slide that a = (F − T)/m describes.
    const doc::Vector2 start{-4, 0.2f + clearance};
    auto block = s.add(Box{.name = "Block",
                           .at = start,
                           .width = 0.5f,
                           .height = 0.4f,
                           .mass = 2,
                           .color = colors::orange,
                           .friction = 0.2f});
    s.body(block).vectors = doc::BodyVectors{.forces = true};
    // The slider needs the id returned here, while the formulas reach the variable through its
    // name: the `F` in the force's x component and in the push meter both read it. Renaming the
    // variable means changing those two strings too.
    auto push = s.variable("F", 10, "N");
    doc::ForceModel force;
    force.id = new_unique_id();
    force.name.append("F");
    force.body = block;
    force.point = start;
    // The components are formula texts and not numbers, so the push follows the slider's value of
    // F. The y component is the constant 0: the push is level, adds nothing to the weight on the
    // floor and leaves the friction at μ·m·g.
    force.x.append("F");
    force.y.append("0");
    s.scene().forces.push_back(std::move(force));
    s.add(Control{.target = push,
                  .property = doc::ControlProperty::Variable,
                  .minimum = 0,
                  .maximum = 30,
                  .label = "Push F"});
    s.add(Meter{.quantity = "Formula", .formula = "F", .label = "Push F", .unit = "N"});
    s.add(Meter{.body = block, .quantity = "Friction", .label = "Friction", .unit = "N"});
    s.add(
        Meter{.body = block, .quantity = "Acceleration", .label = "Acceleration", .unit = "m/s²"});
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.graph("Time", {{block, "Speed"}});
    // The question names the push of 10 N because the answer depends on the slider. At 10 N the
    // block covers its 8 m in √(2·8/3.04) ≈ 2.3 s, so 2 s is inside the run. Above about 11.9 N
    // the acceleration passes 4 m/s², and ½·4·2² = 8 m is already covered by 2 s: the run then
    // ends before the moment asked about.
    s.exercise({.question = "With a push of 10 N, how fast is the block moving 2 s after the "
                            "start?",
                .body = block,
                .quantity = "Speed",
                .statistic = Statistic::ValueAtTime,
                .time = 2.0,
                .unit = "m/s",
                .explanation = "Friction is μ·m·g = 0.2·2·9.81 ≈ 3.92 N, so the net force is "
                               "10 − 3.92 = 6.08 N and a = 6.08/2 ≈ 3.04 m/s²: after 2 s "
                               "v = a·t ≈ 6.1 m/s."});
    s.centre_view({0.5f, 1.2f});
    return s.take();
}

// A 3 kg sign hangs from two ropes 1.2 m long, each at 60° to the horizontal. The horizontal
// pulls cancel and the two upward ones carry the weight: 2·T·sin 60° = m·g, so
// T = 3·9.81/(2·0.866) ≈ 17.0 N, more than half the weight (14.7 N).
TemplateScene build_hanging_sign(const TranslationTable& t) {
    SceneBuilder s(t, "Hanging Sign");
    s.about("A sign hangs at rest from two slanting ropes.",
            "A body at rest has zero net force: the ropes' upward pulls add up to its weight.");
    constexpr float ceiling_y = 3;
    constexpr float rope_length = 1.2f;
    // The rope is split into its upright and level parts, 1.2·sin 60° ≈ 1.039 m and 1.2·cos 60° =
    // 0.6 m. The sign's top edge then lies at 3 − 1.039 ≈ 1.961 m, and its centre 0.3 m lower.
    const float drop = rope_length * std::sin(60 * degrees);
    const float reach = rope_length * std::cos(60 * degrees);
    constexpr float half_width = 0.6f;
    constexpr float half_height = 0.3f;
    auto ceiling = s.add(Ceiling{.bottom = ceiling_y, .from = -2, .to = 2});
    const float sign_top = ceiling_y - drop;
    auto sign = s.add(Box{.name = "Sign",
                          .at = {0, sign_top - half_height},
                          .width = 2 * half_width,
                          .height = 2 * half_height,
                          .mass = 3,
                          .color = colors::yellow});
    s.body(sign).vectors = doc::BodyVectors{.forces = true};
    // Each hook stands `reach` further out than the corner below it, at x = ±1.2, inside the
    // ceiling's −2 to 2. The rope's length is not passed on: it follows from the end points,
    // √(0.6² + 1.039²) = 1.2 m. The mirror symmetry of the hooks and corners is what makes the two
    // tensions equal and keeps the sign level.
    const doc::Vector2 left_hook{-half_width - reach, ceiling_y};
    const doc::Vector2 right_hook{half_width + reach, ceiling_y};
    const doc::Vector2 left_corner{-half_width, sign_top};
    const doc::Vector2 right_corner{half_width, sign_top};
    auto left =
        s.rope(Line{.name = "Left Rope", .a = {ceiling, left_hook}, .b = {sign, left_corner}});
    auto right =
        s.rope(Line{.name = "Right Rope", .a = {ceiling, right_hook}, .b = {sign, right_corner}});
    add_protractor(s, left_corner, left_hook, {left_corner.x + 0.6f, left_corner.y}, "60°");
    // `left` and `right` are the ids of the ropes, which are joints and not bodies; the meter's
    // `.body` field takes them all the same when the quantity is a tension.
    s.add(Meter{
        .body = left, .quantity = "Tension", .label = "Tension of the left rope", .unit = "N"});
    s.add(Meter{
        .body = right, .quantity = "Tension", .label = "Tension of the right rope", .unit = "N"});
    // The finished formula reads `[Sign].m * g` in English. It takes the mass from the sign
    // itself, so the meter follows the mass slider: 3·9.81 ≈ 29.4 N at the start and 98.1 N at 10
    // kg.
    std::string weight = formula_name(s, "Sign");
    weight.append(".m * g");
    s.add(Meter{
        .quantity = "Formula", .formula = weight, .label = "Weight of the sign", .unit = "N"});
    s.add(Control{.target = sign,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 10,
                  .label = "Mass of the sign"});
    s.centre_view({0, 2});
    return s.take();
}

// A 1 kg ball on a 1.5 m rope is let go with the rope level; the rope breaks above 25 N. The
// tension at angle φ from the vertical is T = 3·m·g·cos φ (m·g·cos φ plus m·v²/L with
// v² = 2·g·L·cos φ), so it breaks at cos φ = 25/29.4, φ ≈ 32° before the bottom, when
// v² = 2·L·T/(3·m) = 25: v = 5 m/s. The ball then flies off and lands after about 0.9 s in all.
// A ball under 0.85 kg (3·m·g < 25 N) swings for ever.
TemplateScene build_breaking_rope(const TranslationTable& t) {
    SceneBuilder s(t, "Breaking Rope");
    s.about("A ball swings on a rope that breaks when it is pulled with more than 25 N.",
            "The rope pulls hardest at the bottom of the swing: it holds the weight and turns the "
            "ball.");
    constexpr float pivot_y = 3.5f;
    constexpr float rope_length = 1.5f;
    s.add(Floor{.from = -4, .to = 4});
    auto support = s.add(Ceiling{.name = "Support", .bottom = pivot_y, .from = -0.4f, .to = 0.4f});
    // The ball starts level with the pivot and one rope length to its left, so the rope is
    // straight from the start and has no weight to carry yet. At its lowest the centre hangs at
    // 3.5 − 1.5 = 2 m, far above the floor. No name is set here, and the stop condition counts on
    // the ball being called `Ball`.
    auto ball = s.add(Ball{.at = {-rope_length, pivot_y},
                           .radius = 0.15f,
                           .mass = 1,
                           .color = colors::red,
                           .elasticity = 0.2f,
                           .friction = 0.6f});
    s.body(ball).vectors = doc::BodyVectors{.velocity = true, .path = true};
    auto rope = s.rope(Line{.a = {support, {0, pivot_y}}, .b = {ball, {-rope_length, pivot_y}}});
    // `s.rope` returns only an id, so the joint is looked up in the scene to give it its limit.
    // The F in this condition is the pull in the rope itself, in newtons; it has nothing to do
    // with a scene variable such as the push F of another experiment.
    for (doc::JointModel& j : s.scene().joints) {
        if (j.id == rope) {
            j.break_condition = std::string("F > 25");
        }
    }
    s.add(Meter{.body = rope, .quantity = "Tension", .label = "Tension of the rope", .unit = "N"});
    s.add(Meter{.body = ball, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    // The range covers both outcomes. At 0.5 kg the greatest pull is 3·0.5·9.81 ≈ 14.7 N and the
    // rope holds; at 2 kg it breaks early, at cos φ = 25/58.9 ≈ 0.42, about 65° before the bottom,
    // when v² = 2·1.5·25/(3·2) = 12.5 and v ≈ 3.5 m/s.
    s.add(Control{.target = ball,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 2,
                  .label = "Mass of the ball"});
    s.graph("Time", {{ball, "Speed"}});
    s.centre_view({0, 1.9f});
    return s.take();
}

// A 1 kg block slides from rest down a 20° slope with μ = 0.1: a = g·(sin 20° − μ·cos 20°)
// ≈ 2.43 m/s². Its distance along the surface is d = ½·a·t², so it covers 1 m in
// √(2/2.43) ≈ 0.91 s and 4 m in twice that time, 1.81 s; the run stops at 4 m. The block's centre
// starts at x = 1.5 m: the formulas below measure the distance from there.
TemplateScene build_measuring_along_a_slope(const TranslationTable& t) {
    SceneBuilder s(t, "Measuring Along a Slope");
    s.about("Rulers along a slope and two timers measure how far a sliding block goes and when.",
            "From rest with a steady acceleration the distance grows as the square of the time: "
            "four times the distance takes twice the time.");
    constexpr float angle = 20;
    // The foot, the angle and the start position fix everything on this slope. Its base of 5 m
    // gives a face of 5/cos 20° ≈ 5.32 m, and the block starts about 4.83 m up it, which leaves
    // room for the 4 m slide with its centre still 0.83 m above the foot.
    const doc::Vector2 foot{-3, 0};
    const float c = std::cos(angle * degrees);
    const float sn = std::sin(angle * degrees);
    constexpr float half_height = 0.125f;
    // The formulas below and the stop condition repeat this 1.5 as text, so they have to change
    // with it. The line after it is the x equation of `on_slope` solved for `along`: (1.5 + 3 +
    // 0.126·sin 20°)/cos 20° ≈ 4.83 m. Leaving out the lift term would set the centre about 4 cm
    // to the left of x = 1.5, and the distance would not start from zero.
    constexpr float start_x = 1.5f;
    // How far up the surface the block's centre stands when that centre is at `start_x`.
    const float along = (start_x - foot.x + (half_height + clearance) * sn) / c;
    s.add(Floor{.from = -5, .to = 4, .friction = 0.1f});
    s.add(Slope{.foot = foot, .length = 5, .angle_deg = angle, .friction = 0.1f});
    auto block = s.add(Box{.name = "Block",
                           .at = on_slope(foot, angle, along, half_height),
                           .width = 0.4f,
                           .height = 0.25f,
                           .mass = 1,
                           .angle_deg = angle,
                           .color = colors::green,
                           .friction = 0.1f});
    // The rulers lie on the slope's face just under the block's path, from the start mark down.
    const doc::Vector2 mark0 = on_slope(foot, angle, along, -0.1f);
    // Goes down the slope from the start mark while `along` counts upwards, hence the minus. It
    // uses the same −0.1 as `mark0`, which keeps the marks in one line parallel to the face, each
    // square below the place where the block's centre passes it.
    const auto mark = [&](float metres) {
        return on_slope(foot, angle, along - metres, -0.1f);
    };
    add_ruler(s, mark0, mark(1), "1 m");
    add_ruler(s, mark(1), mark(4), "3 m");

    // The block moves cos 20° metres to the left for each metre along the face, so dividing its
    // change in x by that cosine gives the distance slid: at x ≈ 0.56 it is (1.5 − 0.56)/0.94 = 1
    // m. The formula's cosine takes radians, hence pi / 180. The name comes from `formula_name` so
    // that the text also works with a translated block name.
    std::string distance("(1.5 - ");
    distance.append(formula_name(s, "Block")).append(".x) / cos(20 * pi / 180)");
    std::string at_one(distance);
    at_one.append(" >= 1");
    std::string at_four(distance);
    at_four.append(" >= 4");
    s.add(Meter{.quantity = "Formula",
                .formula = distance,
                .label = "Distance along the slope",
                .unit = "m"});
    // Both timers read the same clock t and differ only in the condition at which they stop: about
    // 0.91 s for the first metre and 1.81 s for all 4 m. Both count from the start of the run, so
    // the second is not the time for the last 3 m alone.
    s.add(Meter{.quantity = "Formula",
                .formula = "t",
                .label = "Time for the first 1 m",
                .unit = "s",
                .condition = at_one});
    // The condition is `>= 4` while the run ends at `> 4`. On any step where the run ends, this
    // timer's condition therefore holds too, and it cannot be left without a reading by the end of
    // the run.
    s.add(Meter{.quantity = "Formula",
                .formula = "t",
                .label = "Time for 4 m",
                .unit = "s",
                .condition = at_four});
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.graph("Time", {{block, "Speed"}});
    // The time asked for is the clock at the end of the run, so the answer comes from the stop
    // condition at 4 m and not from the timer's meter. If one of the two distances changes, the
    // other has to change with it.
    s.exercise({.question = "The block needs about 0.9 s for the first metre. How long does it "
                            "take to slide 4 m?",
                .body = block,
                .quantity = "Time",
                .statistic = Statistic::Final,
                .unit = "s",
                .explanation = "From rest d = ½·a·t², so t grows as √d: four times the distance "
                               "takes twice the time, 2 · 0.91 ≈ 1.81 s."});
    s.centre_view({-0.5f, 1.2f});
    return s.take();
}

// Two 1 kg blocks start at 2 m/s: A on a frictionless track, B on a rough one with μ = 0.3.
// B stops after 2/(0.3·9.81) ≈ 0.68 s and 2²/(2·0.3·9.81) ≈ 0.68 m; A keeps its 2 m/s and reaches
// the far end of its track (8.5 m on) at 4.25 s, when the run stops.
TemplateScene build_frictionless_track(const TranslationTable& t) {
    SceneBuilder s(t, "Frictionless Track");
    s.about("Two blocks start at the same speed, one on a frictionless track and one on a rough "
            "one.",
            "With no net force a moving body keeps moving at the same speed in a straight line.");
    s.add(Floor{.name = "Rough Track", .from = -5, .to = 5, .friction = 0.3f});
    // The upper track is a fixed box and not a second floor: centred at 1.4 m with a height of 0.2
    // m, its top is at 1.5 m, the height block A is set on. Its underside at 1.3 m leaves block B,
    // about 0.3 m tall, free to slide below. Without `fixed` the track would fall.
    s.add(Box{.name = "Frictionless Track",
              .at = {0, 1.4f},
              .width = 10,
              .height = 0.2f,
              .color = colors::steel,
              .friction = 0,
              .fixed = true});
    // Both blocks have the same size, mass, speed and starting x, so friction is the only thing
    // that differs along their motion and the strobe images can be compared one above the other.
    // For block A the friction is zero on the block as well as on its track.
    auto a = s.add(Box{.name = "Block A",
                       .at = {-4.5f, 1.5f + 0.15f + clearance},
                       .width = 0.4f,
                       .height = 0.3f,
                       .mass = 1,
                       .color = colors::blue,
                       .velocity = {2, 0},
                       .friction = 0});
    auto b = s.add(Box{.name = "Block B",
                       .at = {-4.5f, 0.15f + clearance},
                       .width = 0.4f,
                       .height = 0.3f,
                       .mass = 1,
                       .color = colors::red,
                       .velocity = {2, 0},
                       .friction = 0.3f});
    s.body(a).vectors = doc::BodyVectors{.velocity = true, .strobe = true};
    s.body(b).vectors = doc::BodyVectors{.velocity = true, .strobe = true};
    s.add(Meter{.body = a, .quantity = "Speed", .label = "Speed of block A", .unit = "m/s"});
    s.add(Meter{.body = b, .quantity = "Speed", .label = "Speed of block B", .unit = "m/s"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    s.graph("Time", {{a, "Speed"}, {b, "Speed"}});
    // The moment has to come before the stop at 4.25 s. After 4 s block A is at −4.5 + 2·4 = 3.5
    // m, short of the x = 4 that ends the run and still on the track, which reaches to x = 5.
    s.exercise({.question = "How fast is block A moving 4 s after the start?",
                .body = a,
                .quantity = "Speed",
                .statistic = Statistic::ValueAtTime,
                .time = 4.0,
                .unit = "m/s",
                .explanation = "No friction acts on block A, so no force acts along its motion: "
                               "it keeps its 2 m/s."});
    s.centre_view({0, 1.2f});
    return s.take();
}

} // namespace

// The run ends when the block's centre sinks below 0.4 m. The centre rides 0.131 m higher than the
// face below its place on the slope, so this happens (0.4 − 0.131)/sin 30° ≈ 0.54 m from the foot,
// after a slide of about 3.26 m. The front edge is then still 0.29 m short of the foot: the block
// has not hit the floor, and the speed graph stays a straight line to its end.
const TemplateContent inclined_plane{
    build_inclined_plane,
    R"(### What we will see
A 2 kg block is let go on a slope of 30°. The friction between block and slope is too weak to hold it, so the block slides down faster and faster.

### Look for
- The speed graph: a straight line, so the acceleration stays the same all the way down.
- The acceleration meter: about 3.2 m/s², much less than the 9.8 m/s² of free fall.
- The friction meter: friction points up the slope, against the motion.

### Try this
- Predict the block's speed 1 s after it is let go, then run and check.
- Make the block heavier with the slider: does it slide down faster?
- Split the weight into a part along the slope (m·g·sin θ) and a part into the slope (m·g·cos θ) and work out the acceleration yourself.

### In everyday life
A sledge on a snowy hill, a box on a loading ramp, a child on a slide: the steeper the slope, the bigger the part of the weight that pulls down along it.)",
    R"(### Τι θα δούμε
Αφήνουμε ένα κουτί 2 kg σε κεκλιμένο επίπεδο γωνίας 30°. Η τριβή ανάμεσα στο κουτί και στο επίπεδο δεν είναι αρκετή για να το κρατήσει, γι' αυτό το κουτί γλιστρά προς τα κάτω όλο και πιο γρήγορα.

### Τι να προσέξουμε
- Τη γραφική παράσταση της ταχύτητας: είναι ευθεία γραμμή, άρα η επιτάχυνση μένει σταθερή σε όλη την κάθοδο.
- Το όργανο της επιτάχυνσης: περίπου 3,2 m/s², πολύ λιγότερο από τα 9,8 m/s² της ελεύθερης πτώσης.
- Το όργανο της τριβής: η τριβή έχει φορά προς τα πάνω στο κεκλιμένο επίπεδο, αντίθετα στην κίνηση.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα του κουτιού 1 s αφού το αφήσουμε και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε το κουτί βαρύτερο με τον ρυθμιστή: γλιστρά πιο γρήγορα;
- Ανάλυσε το βάρος σε μια συνιστώσα παράλληλη στο επίπεδο (m·g·ημθ) και μια κάθετη σε αυτό (m·g·συνθ) και υπολόγισε μόνος σου την επιτάχυνση.

### Στην καθημερινή ζωή
Ένα έλκηθρο σε χιονισμένη πλαγιά, ένα κιβώτιο σε ράμπα φόρτωσης, ένα παιδί σε τσουλήθρα: όσο πιο απότομη είναι η κλίση, τόσο μεγαλύτερο είναι το μέρος του βάρους που τα τραβά προς τα κάτω.)",
    "Block.y < 0.4",
};

// The block counts as stopped below 0.01 m/s, which friction of 2.45 m/s² brings about some 4 ms
// before full rest, with a negligible distance left. The speed is compared without its sign, so a
// small motion to either side counts alike. The limit on t keeps the condition from holding in the
// first 0.2 s, whatever the speed then reads.
const TemplateContent sliding_to_a_stop{
    build_sliding_to_a_stop,
    R"(### What we will see
A wooden block is set sliding along the floor at 4 m/s and then left alone. Friction slows it down steadily until it stops, a little more than 3 m further on.

### Look for
- The speed graph: a straight line going down, so the block loses the same speed every second.
- The friction meter: it stays the same while the block slides and drops to zero when it stops.
- The distance meter: how far the block got.

### Try this
- Predict how far the block slides before it stops, then run and check.
- Make the block four times heavier with the slider: does it slide less far?
- Work out the friction force from the block's weight: T = μ·m·g with μ = 0.25.

### In everyday life
A hockey puck on rough ice, a book pushed across a table, a car skidding with locked wheels: friction takes away the motion, and a rougher surface stops things sooner.)",
    R"(### Τι θα δούμε
Δίνουμε σε ένα ξύλινο κουτί ταχύτητα 4 m/s πάνω στο πάτωμα και το αφήνουμε ελεύθερο. Η τριβή το επιβραδύνει σταθερά μέχρι να σταματήσει, λίγο πιο μακριά από 3 m.

### Τι να προσέξουμε
- Τη γραφική παράσταση της ταχύτητας: είναι ευθεία που κατεβαίνει, άρα το κουτί χάνει την ίδια ταχύτητα κάθε δευτερόλεπτο.
- Το όργανο της τριβής: μένει σταθερό όσο το κουτί γλιστρά και μηδενίζεται όταν σταματήσει.
- Το όργανο της απόστασης: πόσο μακριά έφτασε το κουτί.

### Δοκίμασε
- Πρόβλεψε πόση απόσταση θα διανύσει το κουτί μέχρι να σταματήσει και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε το κουτί τέσσερις φορές βαρύτερο με τον ρυθμιστή: διανύει μικρότερη απόσταση;
- Υπολόγισε την τριβή από το βάρος του κουτιού: T = μ·m·g με μ = 0,25.

### Στην καθημερινή ζωή
Ένας δίσκος χόκεϊ σε τραχύ πάγο, ένα βιβλίο που σπρώχνουμε πάνω στο τραπέζι, ένα αυτοκίνητο που γλιστρά με μπλοκαρισμένους τροχούς: η τριβή τους παίρνει την κίνηση, και μια πιο τραχιά επιφάνεια τα σταματά πιο γρήγορα.)",
    "(t > 0.2) and (abs(Block.vx) < 0.01)",
};

// From the start at x = −4 the condition marks 8 m of travel. It is met only when the push beats
// the friction: at the suggested 3 N, under the 3.92 N limit, the block stays put and the
// condition does not come true. The last question has its answer inside the slider's range: twice
// the net 6.08 N plus 3.92 N is about 16.1 N.
const TemplateContent push_set_by_a_slider{
    build_push_set_by_a_slider,
    R"(### What we will see
A steady push F moves a 2 kg block along a rough floor. The slider sets the push, from 0 to 30 N. With 10 N the block speeds up steadily and the run stops when it has gone 8 m.

### Look for
- The arrows on the block: the push forward, friction backwards.
- The friction meter: about 3.9 N whatever the push, once the block slides.
- The acceleration meter: it depends on the push minus the friction.

### Try this
- Predict the block's speed 2 s after the start with a push of 10 N, then run and check.
- Set the push to 3 N: why does the block not move at all?
- Double the net force, not the push: which push gives twice the acceleration of 10 N?

### In everyday life
Pushing a shopping trolley or a heavy wardrobe: a weak push does nothing, and once it moves, only the part of your push that is more than friction makes it go faster.)",
    R"(### Τι θα δούμε
Μια σταθερή δύναμη F σπρώχνει ένα κουτί 2 kg πάνω σε τραχύ πάτωμα. Ο ρυθμιστής ορίζει τη δύναμη, από 0 έως 30 N. Με 10 N το κουτί επιταχύνεται σταθερά και το πείραμα σταματά όταν έχει διανύσει 8 m.

### Τι να προσέξουμε
- Τα βέλη πάνω στο κουτί: η δύναμη που σπρώχνει προς τα εμπρός, η τριβή προς τα πίσω.
- Το όργανο της τριβής: περίπου 3,9 N όποια κι αν είναι η δύναμη, μόλις το κουτί αρχίσει να γλιστρά.
- Το όργανο της επιτάχυνσης: εξαρτάται από τη δύναμη μείον την τριβή.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα του κουτιού 2 s μετά την αρχή με δύναμη 10 N και μετά τρέξε το πείραμα για να το ελέγξεις.
- Βάλε τη δύναμη στα 3 N: γιατί το κουτί δεν κινείται καθόλου;
- Διπλασίασε τη συνισταμένη δύναμη, όχι τη δύναμη που σπρώχνει: ποια δύναμη δίνει διπλάσια επιτάχυνση από εκείνη των 10 N;

### Στην καθημερινή ζωή
Όταν σπρώχνουμε ένα καρότσι του σούπερ μάρκετ ή μια βαριά ντουλάπα: ένα αδύναμο σπρώξιμο δεν κάνει τίποτα, κι όταν αρχίσει να κινείται, μόνο το μέρος της δύναμής μας που ξεπερνά την τριβή την κάνει να επιταχύνεται.)",
    "Block.x > 4",
};

// The two pulls add up to 2·17.0 = 34 N against a weight of 29.4 N. The difference comes from the
// level parts, 17.0·cos 60° ≈ 8.5 N each, which cancel and carry nothing. Both texts quote these
// figures for a sign of 3 kg and ropes at 60°, the values in the builder.
const TemplateContent hanging_sign{
    build_hanging_sign,
    R"(### What we will see
A 3 kg sign hangs at rest from two ropes, each at 60° to the ceiling. The meters show how hard each rope pulls.

### Look for
- The two tension meters: the ropes pull equally, about 17 N each.
- Together the ropes pull with more than the sign's weight of 29.4 N, because part of each pull is sideways.
- The force arrows on the sign: they balance, so the sign stays at rest.

### Try this
- Work out the tension: the upward parts of the two pulls carry the weight, 2·T·sin 60° = m·g.
- Make the sign heavier with the slider and watch both tensions grow in step.
- Think: would the ropes pull harder or less hard if they hung more steeply?

### In everyday life
A shop sign, a hanging lamp, a hammock, a washing line: ropes that hang nearly flat must pull very hard, which is why a tight washing line can snap under a wet sheet.)",
    R"(### Τι θα δούμε
Μια πινακίδα 3 kg κρέμεται ακίνητη από δύο σχοινιά, που το καθένα σχηματίζει γωνία 60° με την οροφή. Τα όργανα δείχνουν πόσο τραβά κάθε σχοινί.

### Τι να προσέξουμε
- Τα δύο όργανα της τάσης: τα σχοινιά τραβούν εξίσου, περίπου 17 N το καθένα.
- Μαζί τα σχοινιά τραβούν με περισσότερο από το βάρος της πινακίδας, που είναι 29,4 N, γιατί ένα μέρος κάθε τάσης είναι οριζόντιο.
- Τα βέλη των δυνάμεων πάνω στην πινακίδα: αλληλοεξουδετερώνονται, γι' αυτό η πινακίδα μένει ακίνητη.

### Δοκίμασε
- Υπολόγισε την τάση: οι κατακόρυφες συνιστώσες των δύο τάσεων κρατούν το βάρος, 2·T·ημ60° = m·g.
- Κάνε την πινακίδα βαρύτερη με τον ρυθμιστή και δες τις δύο τάσεις να μεγαλώνουν μαζί.
- Σκέψου: τα σχοινιά θα τραβούσαν περισσότερο ή λιγότερο αν κρέμονταν πιο κατακόρυφα;

### Στην καθημερινή ζωή
Η ταμπέλα ενός μαγαζιού, ένα φωτιστικό που κρέμεται, μια αιώρα, ένα σχοινί για τα ρούχα: τα σχοινιά που κρέμονται σχεδόν οριζόντια πρέπει να τραβούν πολύ δυνατά, γι' αυτό ένα τεντωμένο σχοινί για τα ρούχα μπορεί να σπάσει κάτω από ένα βρεγμένο σεντόνι.)",
    "",
};

// The ball's centre drops below 0.2 m only after the rope has broken, because on a whole rope it
// does not get lower than 2 m. The suggested 0.8 kg stays under the limit, 3·0.8·9.81 ≈ 23.5 N, so
// that ball keeps swinging and does not meet the condition.
const TemplateContent breaking_rope{
    build_breaking_rope,
    R"(### What we will see
A 1 kg ball hangs on a rope that can hold at most 25 N. The ball is let go with the rope level. As it swings down the rope pulls harder and harder, until it breaks and the ball flies off and lands on the ground.

### Look for
- The tension meter: it starts at zero and grows quickly as the ball swings down.
- Where the rope breaks: before the ball reaches the bottom of the swing.
- The path after the break: the ball leaves along the direction it was moving, like a thrown ball.

### Try this
- Read the speed at the moment the rope breaks: it is about 5 m/s.
- Make the ball lighter with the slider (0.8 kg) and run again: now the rope holds. Why?
- Work out the tension at the bottom of the swing for a 1 kg ball: T = m·g + m·v²/L = 3·m·g.

### In everyday life
A fishing line snaps while the fish struggles, not while it hangs still; a swing's chains and a crane's cable must be stronger than the weight they carry, because moving loads pull harder.)",
    R"(### Τι θα δούμε
Μια μπάλα 1 kg κρέμεται από ένα σχοινί που αντέχει το πολύ 25 N. Αφήνουμε τη μπάλα με το σχοινί οριζόντιο. Καθώς η μπάλα κατεβαίνει, το σχοινί τραβά όλο και πιο δυνατά, ώσπου σπάει και η μπάλα εκτινάσσεται και πέφτει στο έδαφος.

### Τι να προσέξουμε
- Το όργανο της τάσης: ξεκινά από το μηδέν και μεγαλώνει γρήγορα καθώς η μπάλα κατεβαίνει.
- Το σημείο όπου σπάει το σχοινί: πριν φτάσει η μπάλα στο χαμηλότερο σημείο της αιώρησης.
- Την τροχιά μετά το σπάσιμο: η μπάλα φεύγει προς την κατεύθυνση που κινούνταν, σαν μπάλα που την πετάξαμε.

### Δοκίμασε
- Διάβασε την ταχύτητα τη στιγμή που σπάει το σχοινί: είναι περίπου 5 m/s.
- Κάνε τη μπάλα ελαφρύτερη με τον ρυθμιστή (0,8 kg) και τρέξε ξανά το πείραμα: τώρα το σχοινί αντέχει. Γιατί;
- Υπολόγισε την τάση στο χαμηλότερο σημείο για μπάλα 1 kg: T = m·g + m·υ²/L = 3·m·g.

### Στην καθημερινή ζωή
Μια πετονιά σπάει όταν το ψάρι παλεύει, όχι όταν κρέμεται ακίνητο· οι αλυσίδες μιας κούνιας και το συρματόσχοινο ενός γερανού πρέπει να αντέχουν περισσότερο από το βάρος που σηκώνουν, γιατί ένα φορτίο που κινείται τραβά πιο δυνατά.)",
    "Ball.y < 0.2",
};

// The condition repeats the builder's distance formula with its 1.5 and 20, so the start position
// and the angle have to be kept equal in both places. It comes true at x = 1.5 − 4·cos 20° ≈
// −2.26.
const TemplateContent measuring_along_a_slope{
    build_measuring_along_a_slope,
    R"(### What we will see
A block slides from rest down a gentle 20° slope. Rulers on the slope mark the first metre and the next three. Two timers stop by themselves, one when the block has gone 1 m and one when it has gone 4 m; the run ends there.

### Look for
- The distance meter: it counts metres along the slope, not across the floor.
- The two timers: the second time is about twice the first, not four times.
- The speed graph: a straight line, so the acceleration is constant.

### Try this
- Read the time for the first metre and predict the time for 4 m, then run and check.
- Work out the acceleration from the first timer: a = 2·d/t².
- Compare it with g·(sin 20° − μ·cos 20°) for μ = 0.1.

### In everyday life
Galileo timed balls rolling down a gentle slope because a free fall was too quick to time; he found that the distances grow as the squares of the times, the same rule we measure here.)",
    R"(### Τι θα δούμε
Ένα κουτί ξεκινά από την ηρεμία και γλιστρά σε ένα ήπιο κεκλιμένο επίπεδο 20°. Χάρακες πάνω στο επίπεδο σημειώνουν το πρώτο μέτρο και τα τρία επόμενα. Δύο χρονόμετρα σταματούν μόνα τους, το ένα όταν το κουτί έχει διανύσει 1 m και το άλλο όταν έχει διανύσει 4 m· εκεί τελειώνει το πείραμα.

### Τι να προσέξουμε
- Το όργανο της απόστασης: μετρά μέτρα κατά μήκος του κεκλιμένου επιπέδου, όχι πάνω στο πάτωμα.
- Τα δύο χρονόμετρα: ο δεύτερος χρόνος είναι περίπου διπλάσιος από τον πρώτο, όχι τετραπλάσιος.
- Τη γραφική παράσταση της ταχύτητας: είναι ευθεία γραμμή, άρα η επιτάχυνση είναι σταθερή.

### Δοκίμασε
- Διάβασε τον χρόνο για το πρώτο μέτρο, πρόβλεψε τον χρόνο για τα 4 m και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε την επιτάχυνση από το πρώτο χρονόμετρο: a = 2·d/t².
- Σύγκρινέ τη με το g·(ημ20° − μ·συν20°) για μ = 0,1.

### Στην καθημερινή ζωή
Ο Γαλιλαίος χρονομετρούσε μπάλες που κυλούσαν σε ήπια κεκλιμένα επίπεδα, γιατί η ελεύθερη πτώση ήταν πολύ γρήγορη για να τη μετρήσει· βρήκε ότι οι αποστάσεις μεγαλώνουν όπως τα τετράγωνα των χρόνων, τον ίδιο κανόνα που μετράμε εδώ.)",
    "(1.5 - Block.x) / cos(20 * pi / 180) > 4",
};

// The name holds a space, so the condition has to write it in brackets. Block A's centre passes x
// = 4 after 8.5 m, with its front edge at 4.2 and the track's end at 5, so the run is over before
// the block can slide off. Block B has by then been at rest for about 3.5 s, near x = −3.8.
const TemplateContent frictionless_track{
    build_frictionless_track,
    R"(### What we will see
Two identical blocks start at the same moment with the same speed of 2 m/s. Block A glides on a frictionless track above; block B slides on an ordinary rough track below. Block B soon stops, while block A glides on to the end of its track.

### Look for
- The two speed curves: block A's is a level line, block B's falls to zero in less than a second.
- The strobe images of block A: equally spaced, so it covers equal distances in equal times.
- Nothing pushes block A forward, yet it keeps moving.

### Try this
- Predict block A's speed 4 s after the start, then run and check.
- Work out how far block B slides: d = v²/(2·μ·g) with μ = 0.3.
- Think: what force would be needed to keep block B moving at 2 m/s?

### In everyday life
An air-hockey puck on its cushion of air, a skater on smooth ice, a space probe far from every planet: without friction, moving things keep moving. It is friction, not the lack of a push, that stops things around us.)",
    R"(### Τι θα δούμε
Δύο ίδια κουτιά ξεκινούν την ίδια στιγμή με την ίδια ταχύτητα 2 m/s. Το κουτί Α γλιστρά σε μια τροχιά χωρίς τριβές επάνω· το κουτί Β γλιστρά σε μια συνηθισμένη τραχιά τροχιά από κάτω. Το κουτί Β σταματά σύντομα, ενώ το κουτί Α συνεχίζει ως το τέλος της τροχιάς του.

### Τι να προσέξουμε
- Τις δύο καμπύλες της ταχύτητας: του κουτιού Α είναι οριζόντια γραμμή, του κουτιού Β πέφτει στο μηδέν σε λιγότερο από ένα δευτερόλεπτο.
- Τις διαδοχικές θέσεις (στροβοσκόπιο) του κουτιού Α: ισαπέχουν, άρα διανύει ίσες αποστάσεις σε ίσους χρόνους.
- Τίποτα δεν σπρώχνει το κουτί Α προς τα εμπρός, κι όμως συνεχίζει να κινείται.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα του κουτιού Α 4 s μετά την αρχή και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε πόσο γλιστρά το κουτί Β: d = υ²/(2·μ·g) με μ = 0,3.
- Σκέψου: ποια δύναμη θα χρειαζόταν για να συνεχίσει το κουτί Β να κινείται με 2 m/s;

### Στην καθημερινή ζωή
Ο δίσκος του αερόχοκεϊ πάνω στο στρώμα αέρα, ένας πατινέρ σε λείο πάγο, ένα διαστημικό σκάφος μακριά από κάθε πλανήτη: χωρίς τριβές, ό,τι κινείται συνεχίζει να κινείται. Η τριβή, και όχι η έλλειψη σπρωξίματος, είναι αυτή που σταματά τα σώματα γύρω μας.)",
    "[Block A].x > 4",
};

// The steps are chained in the order the class meets them, and `take` returns the list. The number
// after a list of choices is the place of the right answer, counted from 0: here 2 is "becomes
// smaller steadily". Reordering the choices means changing that number. The measured question
// names its body in English, where the template's own exercise used an id, so `Block` has to stay
// the name given in the sliding scene.
std::vector<doc::LessonStep> friction_stops_a_block_steps(const doc::SceneModel& scene,
                                                          const TranslationTable& table) {
    return StepBuilder(scene, table)
        .read("The block is given a speed of 4 m/s and then left alone on the floor. Press Run "
              "and watch the speed meter.")
        .choice("Look at the speed meter while the block slides.",
                "While the block slides, its speed…",
                {"stays the same", "grows", "becomes smaller steadily"}, 2,
                "Friction acts on the block all the time it slides and slows it down.")
        .choice("Switch on the force arrows of the block and look at friction.",
                "Which way does friction on the block point?",
                {"the way the block moves", "against the motion", "straight down"}, 1,
                "Friction always acts against the sliding.")
        .number("Friction is 0.25 times the block's weight, and the block's mass is 2 kg.",
                "How big is the friction force on the block?", 4.9, "N",
                "T = μ·m·g = 0.25 · 2 · 9.81 ≈ 4.9 N.")
        .measured("Before you run it again, make a prediction.",
                  {.question = "How far does the block slide before it stops?",
                   .body = "Block",
                   .quantity = "Pos X",
                   .statistic = doc::Statistic::Final,
                   .unit = "m",
                   .explanation = "Friction slows it by μ·g ≈ 2.45 m/s² and it stops after "
                                  "v²/(2·μ·g) ≈ 3.26 m."})
        .choice("Now make the block four times heavier with the slider and run again.",
                "How far does the heavier block slide?",
                {"a quarter as far", "just as far", "four times as far"}, 1,
                "Friction grows with the weight, but so does the mass it has to stop: the "
                "slowing down μ·g stays the same.")
        .written("Friction is not always a nuisance.",
                 "Write two examples from everyday life where friction helps us stop.")
        .take();
}

// The answers build on one another with the scene's 2 kg, 30° and μ = 0.2: a pull of 9.81 N along
// the slope, a normal force of 16.99 N, friction of 0.2·16.99 ≈ 3.40 N and from these (9.81 −
// 3.40)/2 ≈ 3.21 m/s². Changing one of the scene's values changes the numbers that follow from it.
// The acceleration is read at 0.5 s, well inside the slide of about 1.4 s; as it is steady,
// another moment of the slide would give the same answer.
std::vector<doc::LessonStep> on_an_inclined_plane_steps(const doc::SceneModel& scene,
                                                        const TranslationTable& table) {
    return StepBuilder(scene, table)
        .read("A 2 kg block is let go on a slope of 30°. The coefficient of friction between "
              "block and slope is 0.2. Press Run and watch the block slide.")
        .choice("Split the weight m·g into a part along the slope and a part into the slope.",
                "Which part pulls the block down along the slope?",
                {"m·g·sin θ", "m·g·cos θ", "m·g·tan θ"}, 0,
                "The part along the slope is m·g·sin θ; the part into the slope is m·g·cos θ.")
        .number("Take g = 9.81 m/s².", "How big is the part of the weight along the slope?", 9.81,
                "N", "m·g·sin 30° = 2 · 9.81 · 0.5 ≈ 9.81 N.")
        .number("The slope pushes back on the block as hard as the block presses into it.",
                "How big is the normal force on the block?", 16.99, "N",
                "N = m·g·cos 30° = 2 · 9.81 · 0.866 ≈ 17.0 N.")
        .number("While the block slides, friction is μ times the normal force.",
                "How big is the friction force on the block?", 3.40, "N",
                "T = μ·N = 0.2 · 17.0 ≈ 3.4 N, pointing up the slope.")
        .measured("Newton's second law along the slope: m·a = m·g·sin θ − T.",
                  {.question = "What is the block's acceleration down the slope?",
                   .body = "Block",
                   .quantity = "Acceleration",
                   .statistic = doc::Statistic::ValueAtTime,
                   .time = 0.5,
                   .unit = "m/s²",
                   .explanation = "a = (9.81 − 3.40)/2 ≈ 3.21 m/s²."})
        .choice("Make the block heavier with the slider and run again.",
                "With twice the mass, the acceleration is…",
                {"twice as big", "the same", "half as big"}, 1,
                "Both the pull along the slope and friction grow with the mass: a = g·(sin θ − "
                "μ·cos θ) does not depend on it.")
        .written("On a gentler slope the block may not slide at all.",
                 "Explain, with the two parts of the weight, why a block stays at rest on a "
                 "slope when tan θ is smaller than the coefficient of static friction.")
        .take();
}

} // namespace vt::teaching::forces
