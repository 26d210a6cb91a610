/*
 * Builds seven oscillation experiments for a physics lesson library and pairs each with its
 * teaching text in English and Greek. A builder adds supports and bodies to a SceneBuilder first,
 * because springs, meters, sliders, graphs and exercises refer to them by the ids that add
 * returns; it then sets the view and hands the scene over with take. The TemplateContent records
 * carry a pointer to a builder along with its texts. Three step functions turn a scene into a
 * guided lesson, naming bodies by their text names. The same numbers recur in constants, labels,
 * texts and answers, so a change to one must be carried to the others.
 */
#include "teaching/library/oscillation_templates.h"

#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

namespace vt::teaching::oscillations {

namespace {

using doc::ControlProperty;
using doc::Statistic;

// g of the default world, m/s²: every resting place below is worked out with it.
constexpr float g = 9.81f;

// A spring that keeps its two ends on the line between them, as a spring in a guide tube does:
// a body sitting on top of it cannot tip off sideways.
doc::UniqueID guided(SceneBuilder& s, const Spring& spring) {
    // The spring has to be in the scene before it can be guided: the flag below is set on the
    // stored joint, not on the Spring passed in, and the id returned here is the only link between
    // the two.
    doc::UniqueID id = s.add(spring);
    auto it = std::find_if(s.scene().joints.begin(), s.scene().joints.end(),
                           [&](const doc::JointModel& j) { return j.id == id; });
    // The search can only miss if add did not store the spring as a joint under the id it
    // returned, so this states what the line below relies on before it dereferences the iterator.
    assert(it != s.scene().joints.end());
    it->constrain_to_axis = true;
    return id;
}

// Sets only the magnification. Each builder calls it next to centre_view, and the two are chosen
// as a pair: a larger factor shows less of the world, so the centre has to sit closer to the
// motion.
void zoom(SceneBuilder& s, float factor) {
    s.scene().view_settings.viewport_zoom = factor;
}

// A 0.5 kg weight on a 20 N/m spring, 0.8 m long unstretched, hanging from a ceiling at 3 m. It
// rests where the spring is stretched m·g/k = 0.245 m, and starts 0.2 m lower, at rest: it
// oscillates 0.2 m either side of its resting place with T = 2π·√(m/k) = 0.993 s.
constexpr float spring_ceiling_y = 3;         // m, the underside of the ceiling
// Together with the stretch at rest and the pull this gives the length at the start: 0.8 + 0.245 +
// 0.2 = 1.245 m. The spring is shortest at the top of the swing, 0.845 m, so it stays stretched
// throughout and never has to push.
constexpr float spring_natural_length = 0.8f; // m
constexpr float spring_stiffness = 20;        // N/m
constexpr float spring_mass = 0.5f;           // kg
// This is the amplitude, since the weight starts at rest. Kept below the 0.245 m stretch at rest,
// it leaves the spring under tension at the top of the swing. The lesson texts quote it as 0.2 m.
constexpr float spring_pull = 0.2f;           // m below the resting place
constexpr float spring_weight_size = 0.3f;    // m, a square
// Height of the weight's top edge, where the spring is hooked on, when the weight hangs still: 3 −
// 0.8 − 0.5·9.81/20 = 1.955 m. The weight's centre is half its size lower, at 1.805 m.
constexpr float spring_rest_top =
    spring_ceiling_y - spring_natural_length - spring_mass * g / spring_stiffness;

// Everything is placed from the top edge of the weight, because that is where the spring ends: the
// start height follows from the resting height, the box hangs below it, and the spring spans from
// there to the ceiling.
TemplateScene build_spring(const TranslationTable& t) {
    SceneBuilder s(t, "Spring");
    s.about("A weight hanging from a spring is pulled down and let go.",
            "A mass on a spring oscillates with the period T = 2π·√(m/k).");
    auto ceiling = s.add(Ceiling{.bottom = spring_ceiling_y, .from = -0.6f, .to = 0.6f});
    s.add(Floor{.from = -2, .to = 2});
    // 1.955 − 0.2 = 1.755 m. No starting speed is given, so this point is the lowest of the
    // oscillation.
    const float top = spring_rest_top - spring_pull;
    // The box is placed by its centre, hence the half size taken off: 1.755 − 0.15 = 1.605 m. The
    // name matters too: a_mass_on_a_spring_steps asks for the body "Weight" by that text.
    auto weight = s.add(Box{.name = "Weight",
                            .at = {0, top - spring_weight_size / 2},
                            .width = spring_weight_size,
                            .height = spring_weight_size,
                            .mass = spring_mass,
                            .color = colors::red});
    // Each end is a body paired with a point in world coordinates. Both points have x = 0,
    // straight above the weight's centre, so the pull has no lever arm and does not set the weight
    // turning.
    auto spring = s.add(Spring{.a = {ceiling, {0, spring_ceiling_y}},
                               .b = {weight, {0, top}},
                               .stiffness = spring_stiffness,
                               .natural_length = spring_natural_length});
    // The height is that of the weight's centre at rest, 1.805 m, and not of the hook. It is
    // worked out once from the constants, so it belongs to 0.5 kg and 20 N/m.
    s.add(Label{.text = "Resting place", .at = {-0.65f, spring_rest_top - spring_weight_size / 2}});
    s.add(
        Meter{.body = weight, .quantity = "Displacement x", .label = "Displacement", .unit = "m"});
    s.add(Meter{.body = weight, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    // The period should read about 0.99 s with the starting values, the figure that the exercise
    // and the lesson steps both expect.
    s.add(Meter{.body = weight, .quantity = "Period T", .label = "Period", .unit = "s"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    // At 20 N/m this range takes the period from 2π·√(0.2/20) = 0.63 s to 2π·√(1/20) = 1.40 s, a
    // change large enough to see. A heavier weight also rests lower, as m·g/k grows with m.
    s.add(Control{.target = weight,
                  .property = ControlProperty::Mass,
                  .minimum = 0.2f,
                  .maximum = 1,
                  .label = "Mass of the weight"});
    // At 0.5 kg the ends of this range give 1.40 s and 0.63 s, so the stiffness slider covers the
    // same span of periods as the mass slider, in the opposite direction.
    s.add(Control{.target = spring,
                  .property = ControlProperty::Stiffness,
                  .minimum = 10,
                  .maximum = 50,
                  .label = "Stiffness of the spring"});
    s.graph("Time", {{weight, "Displacement x"}});
    // The period is taken from the height because the motion is vertical; Pos X does not change
    // here. The period of Pos Y is the same whether it is read at the centre or at the hook.
    s.exercise({.question = "How long does one full oscillation of the weight take?",
                .body = weight,
                .quantity = "Pos Y",
                .statistic = Statistic::Period,
                .unit = "s",
                .explanation = "T = 2π·√(m/k) = 2π·√(0.5/20) ≈ 0.99 s. It does not depend on "
                               "how far the weight was pulled down."});
    // The rig stands in the free band between the sliders and the meters.
    zoom(s, 1.5f);
    // The rig hangs at x = 0, so centring on x = −0.8 moves it to the right of the middle of the
    // view. The height of 1.7 m lies within the weight's travel.
    s.centre_view({-0.8f, 1.7f});
    return s.take();
}

// A 1 kg block on a floor without friction, tied to a wall by a 40 N/m spring, pulled 0.3 m out
// and let go: ω = √(k/m) = 6.32 rad/s, T = 0.993 s, and it passes the resting place at
// ω·A = 1.90 m/s.
constexpr float slide_wall_x = -2;    // m, the wall's face
// Used both as half the width and as the height of the centre, so the block's underside lies at y
// = 0. It also sets where the spring meets the block.
constexpr float slide_half = 0.2f;    // m, half the block's side
// The block's centre rests at x = 0, so the pull is also its starting x. The spring then holds
// ½·40·0.3² = 1.8 J and pulls with 40·0.3 = 12 N.
constexpr float slide_pull = 0.3f;    // m
constexpr float slide_stiffness = 40; // N/m

// The resting place is put at x = 0, and the natural length of the spring is derived from it
// instead of being a constant of its own. Moving the wall or resizing the block therefore keeps
// the block's resting place at the origin.
TemplateScene build_horizontal_spring(const TranslationTable& t) {
    SceneBuilder s(t, "Horizontal Spring");
    s.about("A block on a smooth floor, tied to a wall by a spring, slides back and forth.",
            "In an oscillation kinetic energy and the energy of the spring keep changing into "
            "each other.");
    // The floor runs 0.6 m beyond the wall's face on the left, so the wall has ground under it.
    // Friction is zero here and on the block as well: the energy argument of the exercise holds
    // only if nothing is lost in sliding.
    s.add(Floor{.name = "Smooth Floor", .from = -2.6f, .to = 2, .friction = 0, .elasticity = 0});
    // The x given is that of the face turned towards the block, which is also where the spring is
    // fastened. The walls to the left of a block set on_right to false.
    auto wall = s.add(Wall{.x = slide_wall_x, .height = 1, .on_right = false});
    // The centre starts at (0.3, 0.2), which is 0.3 m to the right of the resting place with the
    // underside on the floor. Elasticity is zero so that contact with the floor does not add a
    // bounce to the sliding.
    auto block = s.add(Box{.name = "Block",
                           .at = {slide_pull, slide_half},
                           .width = 2 * slide_half,
                           .height = 2 * slide_half,
                           .mass = 1,
                           .color = colors::orange,
                           .elasticity = 0,
                           .friction = 0});
    // The arrow is switched on through the stored body after it has been added. It is longest as
    // the block passes x = 0 and vanishes at both ends of the slide.
    s.body(block).vectors = doc::BodyVectors{.velocity = true};
    // The spring runs from the wall at −2 to the block's left face at 0.3 − 0.2 = 0.1, a length of
    // 2.1 m. Its natural length is 2 − 0.2 = 1.8 m, so it starts stretched by exactly the 0.3 m
    // pull. Both ends are at the height of the block's centre, which keeps the pull horizontal and
    // free of any turning effect.
    auto spring = s.add(Spring{.a = {wall, {slide_wall_x, slide_half}},
                               .b = {block, {slide_pull - slide_half, slide_half}},
                               .stiffness = slide_stiffness,
                               .natural_length = -slide_wall_x - slide_half});
    s.add(Meter{.body = block, .quantity = "Displacement x", .label = "Displacement", .unit = "m"});
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(Meter{
        .body = block, .quantity = "Restoring Force", .label = "Restoring force", .unit = "N"});
    // Read together with the meter after it: the two energies should add up to the 1.8 J stored at
    // the start, with all of it kinetic at x = 0 and all of it in the spring at x = ±0.3.
    s.add(
        Meter{.body = block, .quantity = "Kinetic Energy", .label = "Kinetic energy", .unit = "J"});
    s.add(Meter{
        .body = block, .quantity = "Oscillation PE", .label = "Energy of the spring", .unit = "J"});
    // With the stiffness slider below, the period can go from 2π·√(0.5/100) = 0.44 s to 2π·√(4/10)
    // = 3.97 s. The 1.90 m/s quoted in the exercise belongs to the starting 1 kg and 40 N/m.
    s.add(Control{.target = block,
                  .property = ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 4,
                  .label = "Mass of the block"});
    s.add(Control{.target = spring,
                  .property = ControlProperty::Stiffness,
                  .minimum = 10,
                  .maximum = 100,
                  .label = "Stiffness of the spring"});
    // Vel X keeps its sign, which Speed loses. That is what lets the two curves show a shift of a
    // quarter period: one is at an extreme where the other crosses zero, as the lesson text asks
    // the reader to find.
    s.graph("Time", {{block, "Displacement x"}, {block, "Vel X"}});
    // The maximum of Speed is the pass through the resting place, because the block is fastest
    // where the spring has no stretch. The direction of the pass does not matter, so either half
    // of the oscillation gives the answer.
    s.exercise({.question = "How fast does the block pass through its resting place?",
                .body = block,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "The spring's energy ½·k·A² all becomes kinetic energy ½·m·v²: "
                               "v = A·√(k/m) = 0.3·√(40/1) ≈ 1.90 m/s."});
    zoom(s, 2);
    s.centre_view({-0.4f, 0.7f});
    return s.take();
}

// A 1 kg bob on a light 1 m rod, let go at 20°: T = 2π·√(L/g) = 2.006 s for small swings, 0.8 %
// longer at 20°. It starts L·(1 − cos 20°) = 0.060 m above its lowest point, so it passes there
// at √(2·g·h) = 1.09 m/s; potential energy is counted from that lowest point.
constexpr float pendulum_pivot_y = 2.5f;     // m
// The rod is fixed to the centre of the bob, so this is the L of the period formula directly, with
// no bob radius to add. A length of 1 m also lets the texts write √(1/g).
constexpr float pendulum_length = 1;         // m, pivot to the bob's centre
// Small enough for the small-swing formula to stay within 1 % of the real period. A larger angle
// would lengthen the swing and make the explanation of the exercise less exact.
constexpr float pendulum_angle_deg = 20;     // at the start
constexpr float pendulum_bob_mass = 1;       // kg
constexpr float pendulum_bob_radius = 0.08f; // m

// The starting point is computed once and used for both the bob and the end of the rod, so the rod
// has its full length from the outset. The zero of potential energy comes from the same pivot and
// length.
TemplateScene build_pendulum(const TranslationTable& t) {
    SceneBuilder s(t, "Pendulum");
    s.about("A bob on a rod swings from side to side.",
            "Potential energy and kinetic energy change into each other while the total stays "
            "the same.");
    auto support =
        s.add(Ceiling{.name = "Support", .bottom = pendulum_pivot_y, .from = -0.3f, .to = 0.3f});
    // The sine and cosine below take radians: 20·π/180 = 0.349.
    const float angle = pendulum_angle_deg * std::numbers::pi_v<float> / 180;
    // The angle is measured from the vertical, so the sine gives the sideways part and the cosine
    // the drop: x = 1·0.342 = 0.342 m and y = 2.5 − 0.940 = 1.560 m. At angle 0 this would be the
    // lowest point, (0, 1.5).
    const doc::Vector2 start{pendulum_length * std::sin(angle),
                             pendulum_pivot_y - pendulum_length * std::cos(angle)};
    // The name "Bob" is the text by which energy_in_a_pendulum_steps finds the body it measures,
    // so the two have to stay equal.
    auto bob = s.add(Ball{.name = "Bob",
                          .at = start,
                          .radius = pendulum_bob_radius,
                          .mass = pendulum_bob_mass,
                          .color = colors::red,
                          .elasticity = 0,
                          .friction = 0});
    // Sets the zero at y = 1.5 m. The potential energy then starts at 1·9.81·0.060 = 0.59 J, the
    // answer expected in the lesson steps, and falls to zero where the kinetic energy peaks. With
    // another zero the two curves would not trade places between the same limits.
    s.body(bob).potential_zero_y = pendulum_pivot_y - pendulum_length;
    s.body(bob).vectors = doc::BodyVectors{.velocity = true};
    // The rod goes in after both bodies because it refers to their ids. Its upper end is fixed on
    // the underside of the support, the point from which the length is measured; fixed anywhere
    // else, the distance to the bob would no longer be 1 m.
    s.rod(Line{.a = {support, {0, pendulum_pivot_y}}, .b = {bob, start}});
    s.add(Meter{.body = bob, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(Meter{.body = bob, .quantity = "Kinetic Energy", .label = "Kinetic energy", .unit = "J"});
    s.add(Meter{
        .body = bob, .quantity = "Potential Energy", .label = "Potential energy", .unit = "J"});
    // With no friction this should stand at about 0.59 J throughout, which is the point of showing
    // it beside the kinetic and potential energy.
    s.add(Meter{.body = bob, .quantity = "Total Energy", .label = "Total energy", .unit = "J"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    // The mass scales all three energies, but the period does not contain it. The slider is there
    // for the reader to see that the swing takes just as long from 0.2 kg to 2 kg.
    s.add(Control{.target = bob,
                  .property = ControlProperty::Mass,
                  .minimum = 0.2f,
                  .maximum = 2,
                  .label = "Mass of the bob"});
    // No target is given, since gravity belongs to the world and not to a body. At 1 m/s² a small
    // swing takes 6.3 s, at 25 m/s² 1.26 s, and the Moon's 1.6 m/s², which the lesson text
    // suggests, gives about 5 s.
    s.add(Control{
        .property = ControlProperty::Gravity, .minimum = 1, .maximum = 25, .label = "Gravity g"});
    s.graph("Time", {{bob, "Kinetic Energy"}, {bob, "Potential Energy"}});
    // The period has to come from Pos X. The bob is at the same height on both sides, so Pos Y
    // repeats twice in each full swing and would give half the time, about 1 s in place of 2 s.
    s.exercise({.question = "How long does one full swing, there and back, take?",
                .body = bob,
                .quantity = "Pos X",
                .statistic = Statistic::Period,
                .unit = "s",
                .explanation = "For small swings T = 2π·√(L/g) = 2π·√(1/9.81) ≈ 2.01 s; at 20° "
                               "the swing takes less than 1 % longer. The mass of the bob does "
                               "not matter."});
    // The swing stays in the free band between the sliders and the meters.
    zoom(s, 2.5f);
    // The bob moves between x = −0.34 and 0.34, so a centre at −0.47 puts the whole swing to the
    // right of the middle. In height, 1.95 lies between the lowest point at 1.5 and the pivot at
    // 2.5.
    s.centre_view({-0.47f, 1.95f});
    return s.take();
}

// Two 1 kg blocks between two walls, each held by a 40 N/m spring and joined by a weak 8 N/m
// one; all three are 1.2 m long unstretched. Block A starts 0.25 m out, Block B at rest. The two
// ways the pair can swing together have ω₁ = √(k/m) = 6.32 rad/s and ω₂ = √((k + 2·k')/m) =
// 7.48 rad/s, so the swing passes wholly from A to B in π/(ω₂ − ω₁) = 2.7 s and back in 5.4 s.
constexpr float coupled_wall_x = 2.2f;  // m, the walls' faces at ±
// This has to agree with the walls, the block size and the natural length. The outer springs fill
// 2.2 − 0.8 − 0.2 = 1.2 m and the middle one 2·(0.8 − 0.2) = 1.2 m, both the natural length.
// Change one of the four alone and the springs push or pull at the resting places.
constexpr float coupled_rest_x = 0.8f;  // m, the blocks' resting places at ±
constexpr float coupled_half = 0.2f;    // m, half a block's side
// Since the springs on both sides of Block A change length by this amount, the start stores
// ½·40·0.25² + ½·8·0.25² = 1.5 J, the energy that then travels between the blocks.
constexpr float coupled_pull = 0.25f;   // m, Block A towards its wall
constexpr float coupled_natural = 1.2f; // m, each spring
constexpr float coupled_outer_k = 40;   // N/m
// Must stay small beside the outer stiffness for the slow exchange to be seen. The closer the two
// frequencies lie, the more oscillations fit into one handover.
constexpr float coupled_middle_k = 8;   // N/m

// The blocks and the outer springs are alike on purpose: only with equal masses and equal outer
// stiffnesses does the swing pass over completely. With unequal halves, part of the energy would
// stay in Block A.
TemplateScene build_coupled_oscillators(const TranslationTable& t) {
    SceneBuilder s(t, "Coupled Oscillators");
    s.about("Two blocks on springs are joined by a weak spring; one is set swinging.",
            "Coupled oscillators hand their energy back and forth.");
    s.add(Floor{.name = "Smooth Floor", .from = -2.6f, .to = 2.6f, .friction = 0, .elasticity = 0});
    auto left_wall =
        s.add(Wall{.name = "Left Wall", .x = -coupled_wall_x, .height = 1, .on_right = false});
    auto right_wall = s.add(Wall{.name = "Right Wall", .x = coupled_wall_x, .height = 1});
    // −0.8 − 0.25 = −1.05, closer to the left wall than the resting place. Block B starts right at
    // its resting place, so at first it is moved only by the stretched middle spring.
    const float a_x = -coupled_rest_x - coupled_pull;
    const float b_x = coupled_rest_x;
    const float y = coupled_half;
    // Both blocks sit at the height of their half size and all the springs are fastened at that
    // same height, so the forces run along one horizontal line through the centres and the motion
    // stays one-dimensional.
    auto a = s.add(Box{.name = "Block A",
                       .at = {a_x, y},
                       .width = 2 * coupled_half,
                       .height = 2 * coupled_half,
                       .mass = 1,
                       .color = colors::blue,
                       .elasticity = 0,
                       .friction = 0});
    auto b = s.add(Box{.name = "Block B",
                       .at = {b_x, y},
                       .width = 2 * coupled_half,
                       .height = 2 * coupled_half,
                       .mass = 1,
                       .color = colors::red,
                       .elasticity = 0,
                       .friction = 0});
    // Spans from −2.2 to the left face of Block A at −1.25, a length of 0.95 m, so it starts
    // squeezed by 0.25 m and pushes Block A to the right with 40·0.25 = 10 N.
    s.add(Spring{.name = "Left Spring",
                 .a = {left_wall, {-coupled_wall_x, y}},
                 .b = {a, {a_x - coupled_half, y}},
                 .stiffness = coupled_outer_k,
                 .natural_length = coupled_natural});
    // Starts at 0.6 − (−0.85) = 1.45 m, stretched by 0.25 m, and so pulls the blocks together with
    // 8·0.25 = 2 N. Its id is kept because the slider acts on it; the outer springs need none.
    auto middle = s.add(Spring{.name = "Middle Spring",
                               .a = {a, {a_x + coupled_half, y}},
                               .b = {b, {b_x - coupled_half, y}},
                               .stiffness = coupled_middle_k,
                               .natural_length = coupled_natural});
    // Block B is at rest in its place, so this spring starts at its natural length, from 1.0 to
    // 2.2, and exerts no force until the middle spring has moved the block.
    s.add(Spring{.name = "Right Spring",
                 .a = {b, {b_x + coupled_half, y}},
                 .b = {right_wall, {coupled_wall_x, y}},
                 .stiffness = coupled_outer_k,
                 .natural_length = coupled_natural});
    s.add(Meter{
        .body = a, .quantity = "Kinetic Energy", .label = "Kinetic energy of A", .unit = "J"});
    s.add(Meter{
        .body = b, .quantity = "Kinetic Energy", .label = "Kinetic energy of B", .unit = "J"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    // The range runs from a very weak coupling to one as stiff as the outer springs. At 2 N/m the
    // swing needs π/(√44 − √40) ≈ 10 s to pass across, at 40 N/m only π/(√120 − √40) ≈ 0.7 s.
    s.add(Control{.target = middle,
                  .property = ControlProperty::Stiffness,
                  .minimum = 2,
                  .maximum = 40,
                  .label = "Stiffness of the middle spring"});
    // Pos X and not the displacement: the two curves then swing about −0.8 and 0.8 and are drawn
    // apart from each other, so the shrinking of one and the growth of the other can be compared.
    s.graph("Time", {{a, "Pos X"}, {b, "Pos X"}});
    zoom(s, 1.6f);
    s.centre_view({0, 0.8f});
    return s.take();
}

// A 1 kg block on a 39.48 N/m spring has the natural frequency f₀ = √(k/m)/(2π) = 1.00 Hz. A
// driving force of 2 N at 1 Hz pushes it from rest. With the spring's damping b = 1 N·s/m the
// swing grows as 1 − e^(−γ·t), γ = b/(2m) = 0.5 /s (95 % after 6 s), towards
// X = F₀/(b·ω₀) = 2/6.28 = 0.32 m: six times the 0.05 m the same force holds it out steadily.
constexpr float resonance_wall_x = -2;        // m
constexpr float resonance_half = 0.2f;        // m
// Tied to the mass and to the driving frequency: k = 4π²·m·f² is what puts the natural frequency
// on the drive. If the frequency or the block's mass changes, this has to be worked out again, or
// the scene no longer shows resonance.
constexpr float resonance_stiffness = 39.48f; // N/m: 4π²·1 kg·(1 Hz)²
// Sets both the height and the speed of the growth. Half the damping doubles the settled amplitude
// to 0.64 m, the figure asked for in resonance_steps, but it also doubles the time needed to get
// there.
constexpr float resonance_damping = 1;        // N·s/m
// This value and the frequency below are also written out in words in the label of the scene and
// in the lesson texts, which do not follow the constants.
constexpr float resonance_drive = 2;          // N
constexpr float resonance_drive_hz = 1;       // Hz

// The block starts at its resting place and gets its motion from the driving force alone, so the
// graph begins at zero and shows the growth of the oscillation from the first push.
TemplateScene build_resonance(const TranslationTable& t) {
    SceneBuilder s(t, "Resonance");
    s.about("A periodic force pushes a block on a spring at the spring's own frequency.",
            "A driving force at the natural frequency makes the largest oscillation.");
    s.add(Floor{.name = "Smooth Floor", .from = -2.6f, .to = 2, .friction = 0, .elasticity = 0});
    auto wall = s.add(Wall{.x = resonance_wall_x, .height = 1, .on_right = false});
    // The centre is at x = 0, so displacement and position agree. Friction is zero to leave the
    // spring's damping as the only loss, which is what A = F₀/(b·ω₀) assumes. resonance_steps
    // looks the body up as "Block".
    auto block = s.add(Box{.name = "Block",
                           .at = {0, resonance_half},
                           .width = 2 * resonance_half,
                           .height = 2 * resonance_half,
                           .mass = 1,
                           .color = colors::orange,
                           .elasticity = 0,
                           .friction = 0});
    // The force acts on the body and not on the spring, so it is set on the stored block once that
    // has been added. Its frequency stays at 1 Hz while the sliders move the natural frequency
    // away from it.
    s.body(block).driving_force =
        doc::DrivingForce{.amplitude = resonance_drive, .frequency = resonance_drive_hz};
    // The ends are 1.8 m apart, from the wall at −2 to the block's left face at −0.2. This is the
    // one spring here that does not set natural_length, which leaves that to the default of
    // Spring.
    auto spring = s.add(Spring{.a = {wall, {resonance_wall_x, resonance_half}},
                               .b = {block, {-resonance_half, resonance_half}},
                               .stiffness = resonance_stiffness,
                               .damping = resonance_damping});
    s.add(Label{.text = "Driving force: 2 N, 1 Hz", .at = {-0.9f, 1.2f}});
    s.add(Meter{.body = block, .quantity = "Displacement x", .label = "Displacement", .unit = "m"});
    // Unlike the displacement, which swings through zero, this is the figure to watch for the
    // levelling off. It should approach 0.32 m.
    s.add(Meter{.body = block, .quantity = "Amplitude A", .label = "Amplitude", .unit = "m"});
    s.add(Meter{.body = block,
                .quantity = "Oscillation Energy",
                .label = "Energy of the oscillation",
                .unit = "J"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    // The range covers natural frequencies from √10/(2π) = 0.50 Hz to √100/(2π) = 1.59 Hz, on both
    // sides of the drive. At 100 N/m the settled amplitude is only about 2/√(60.5² + 6.28²) =
    // 0.033 m, a tenth of that at resonance.
    s.add(Control{.target = spring,
                  .property = ControlProperty::Stiffness,
                  .minimum = 10,
                  .maximum = 100,
                  .label = "Stiffness of the spring"});
    // Changes the natural frequency just as the stiffness does: at 4 kg it falls to 0.5 Hz. To
    // bring the block back to resonance the stiffness has to rise in proportion to the mass.
    s.add(Control{.target = block,
                  .property = ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 4,
                  .label = "Mass of the block"});
    s.graph("Time", {{block, "Displacement x"}});
    // The maximum approaches its final value only from below, so it depends on how long the run
    // lasts: after 6 s it is about 0.95·0.32 = 0.30 m. The exercise passes a tolerance of its own
    // for this reading, and the measured step in resonance_steps passes the same 0.1.
    s.exercise({.question = "How far from its resting place does the block swing once the motion "
                            "has settled?",
                .body = block,
                .quantity = "Displacement x",
                .statistic = Statistic::Maximum,
                .unit = "m",
                .tolerance = 0.1,
                .explanation = "At resonance the driving force makes up exactly for what the "
                               "damping takes: F₀ = b·ω₀·A, so A = F₀/(b·ω₀) = 2/(1·6.28) ≈ "
                               "0.32 m, six times as far as the same force holds the spring out "
                               "when it is steady (F₀/k ≈ 0.05 m)."});
    zoom(s, 2);
    s.centre_view({-0.4f, 0.7f});
    return s.take();
}

// Two 2 kg car bodies on 80 N/m springs, 0.8 m long unstretched, rest where the springs are
// squeezed m·g/k = 0.245 m; both start 0.15 m higher, at rest. Car A's spring has no damping: it
// bounces on with T = 0.99 s. Car B's has a shock absorber of 8 N·s/m: γ = b/(2m) = 2 /s and
// ω = √(k/m − γ²) = 6 rad/s, so its swing shrinks by e^(−γ·T) ≈ 1/8 every bounce, it sinks only
// 0.15·e^(−π/3) ≈ 0.053 m below its resting place, and it has settled within 5 mm after about
// 2 s. The run stops then.
constexpr float car_natural = 0.8f; // m
// Twice the 40 N/m of the horizontal spring with twice the mass, so k/m is 40 again and the
// undamped period is the same 0.99 s. The damping that just prevents an overshoot is 2·√(k·m) =
// 2·√160 ≈ 25.3 N·s/m.
constexpr float car_stiffness = 80; // N/m
constexpr float car_mass = 2;       // kg
// Less than the 0.245 m squeeze at rest, so the springs stay squeezed even at the top of the
// bounce: 0.555 + 0.15 = 0.705 m of spring against 0.8 m unstretched.
constexpr float car_lift = 0.15f;   // m above the resting place
constexpr float car_width = 0.8f;   // m
constexpr float car_height = 0.3f;  // m
// Height of the underside at rest: 0.8 − 2·9.81/80 = 0.555 m. The condition that ends the run
// holds the matching height of the centre as a written-out 0.705, so a change to the natural
// length, mass, stiffness or height of the car has to be carried there by hand.
constexpr float car_rest_bottom = car_natural - car_mass * g / car_stiffness;

// Both cars come from one lambda and differ only in name, place, colour and damping, so whatever
// sets their curves apart is due to the shock absorber. The run ends on Car B alone; Car A,
// undamped, would never settle.
TemplateScene build_shock_absorber(const TranslationTable& t) {
    SceneBuilder s(t, "Shock Absorber");
    s.about("Two car bodies bounce on springs; only one of them has a shock absorber.",
            "Damping takes energy out of an oscillation until it dies away.");
    auto road = s.add(Floor{.name = "Road", .from = -2.5f, .to = 2.5f});
    // 0.555 + 0.15 = 0.705 m, the underside at the start. It equals the resting height of the
    // centre only because the lift and half the car's height are both 0.15 m; the two are
    // different quantities.
    const float bottom = car_rest_bottom + car_lift;
    // Captures the scene builder, the road and the starting height by reference, so it can be used
    // only within this function and after those exist. Each call adds one body and then the spring
    // under it.
    auto car = [&](std::string_view name, std::string_view spring_name, float x,
                   const doc::Color& color, float damping) {
        auto body = s.add(Box{.name = name,
                              .at = {x, bottom + car_height / 2},
                              .width = car_width,
                              .height = car_height,
                              .mass = car_mass,
                              .color = color});
        // The car stands on its spring instead of hanging from it, so it would be free to tip
        // over; guided prevents that. The spring goes from the road at y = 0 to the middle of the
        // underside, at the same x at both ends.
        doc::UniqueID spring = guided(s, Spring{.name = spring_name,
                                                .a = {road, {x, 0}},
                                                .b = {body, {x, bottom}},
                                                .stiffness = car_stiffness,
                                                .damping = damping,
                                                .natural_length = car_natural});
        // Both ids are returned because the callers need different parts: the meters and the graph
        // use the body, the damping slider the spring.
        return std::pair{body, spring};
    };
    // Only the body's id is kept, as no slider acts on the spring of Car A. A damping of 0 leaves
    // it bouncing between 0.15 m above and 0.15 m below its resting place.
    const doc::UniqueID a = car("Car A", "Spring A", -1, colors::blue, 0).first;
    // The name "Car B" also appears in the condition that ends the run. That condition multiplies
    // three comparisons, so all must hold: past 1 s, within 5 mm of the resting height, and slower
    // than 0.02 m/s. Height alone would be met at every fast pass through the middle, and speed
    // alone at every turning point, such as the first low one 0.053 m down.
    const auto [b, spring_b] = car("Car B", "Spring B", 1, colors::green, 8);
    s.add(Label{.text = "Spring only", .at = {-1, 1.2f}});
    s.add(Label{.text = "Spring and shock absorber", .at = {1, 1.2f}});
    s.add(Meter{
        .body = a, .quantity = "Displacement x", .label = "Displacement of Car A", .unit = "m"});
    s.add(Meter{
        .body = b, .quantity = "Displacement x", .label = "Displacement of Car B", .unit = "m"});
    s.add(Meter{.body = b,
                .quantity = "Oscillation Energy",
                .label = "Energy of Car B's oscillation",
                .unit = "J"});
    // The range reaches past the 25.3 N·s/m at which the overshoot disappears, so both kinds of
    // motion can be seen. At 0 Car B moves like Car A: it passes its resting height at 0.95 m/s
    // and stops only 0.15 m away from it, so the end condition is not met.
    s.add(Control{.target = spring_b,
                  .property = ControlProperty::Damping,
                  .minimum = 0,
                  .maximum = 30,
                  .label = "Damping of the shock absorber"});
    // The displacement of each car is counted from its own resting place, so the two curves start
    // together at 0.15 m and the gap that opens between them is the effect of the damping.
    s.graph("Time", {{a, "Displacement x"}, {b, "Displacement x"}});
    zoom(s, 2);
    s.centre_view({0, 0.9f});
    return s.take();
}

// A 1 kg platform on a 150 N/m spring, 0.8 m long unstretched, with a 0.5 kg block lying on it:
// ω = √(k/(M + m)) = 10 rad/s and together they rest where the spring is squeezed
// (M + m)·g/k = 0.098 m. Pressed 0.2 m further and let go, they rise together until the spring
// reaches its natural length: there the platform is pulled down faster than g and the block
// flies off at ω·√(A² − (g/ω²)²) = 1.74 m/s, its centre at 1.00 m, and rises a further
// v²/(2g) = 0.155 m. The run stops at the top of that flight.
constexpr float contact_natural = 0.8f;         // m
constexpr float contact_stiffness = 150;        // N/m
constexpr float contact_platform_mass = 1;      // kg
// The mass of the block cancels out of the moment of leaving, where both bodies fall with g. It
// still counts in ω and in the squeeze at rest, for which the two masses move as one.
constexpr float contact_block_mass = 0.5f;      // kg
// This is the amplitude A while the bodies move together. It has to exceed the 0.098 m squeeze at
// rest, otherwise the spring never reaches its natural length and the block stays on the platform.
constexpr float contact_press = 0.2f;           // m below the resting place
constexpr float contact_platform_height = 0.1f; // m
constexpr float contact_block_height = 0.2f;    // m

// The bodies are stacked from the ground up: the squeeze gives the platform's underside, its
// height the top, and the block is laid on that top without a gap. The same heights lead to the
// 1.00 m of the explanation: 0.8 + 0.1 + 0.1.
TemplateScene build_loss_of_contact(const TranslationTable& t) {
    SceneBuilder s(t, "Loss of Contact");
    s.about("A block lies on a platform on a spring; the spring is pressed down and let go.",
            "A body on an oscillating support leaves it when the support is pulled down faster "
            "than gravity can follow.");
    auto ground = s.add(Floor{.from = -2, .to = 2});
    // Total shortening at the start, counted from the natural length and not from the resting
    // place: 1.5·9.81/150 + 0.2 = 0.298 m. Both masses enter, since the spring carries the
    // platform and the block.
    const float squeeze =
        (contact_platform_mass + contact_block_mass) * g / contact_stiffness + contact_press;
    // 0.8 − 0.298 = 0.502 m, the length of the squeezed spring, as its lower end is at y = 0. The
    // platform's centre is then at 0.552 m.
    const float platform_bottom = contact_natural - squeeze;
    auto platform = s.add(Box{.name = "Platform",
                              .at = {0, platform_bottom + contact_platform_height / 2},
                              .width = 0.8f,
                              .height = contact_platform_height,
                              .mass = contact_platform_mass,
                              .color = colors::grey});
    // Guided because the platform stands on top of the spring with the loose block on it. A tilt
    // would let the block slide and leave with a sideways speed, and the height formula takes the
    // flight to be straight up.
    auto spring = guided(s, Spring{.a = {ground, {0, 0}},
                                   .b = {platform, {0, platform_bottom}},
                                   .stiffness = contact_stiffness,
                                   .natural_length = contact_natural});
    const float platform_top = platform_bottom + contact_platform_height;
    // Nothing ties the block to the platform; the two only touch, so the platform can push it but
    // not hold it back. Its centre starts at 0.602 + 0.1 = 0.702 m. With zero elasticity the
    // contact does not throw it upwards, which would spoil the moment of leaving.
    auto block = s.add(Box{.name = "Block",
                           .at = {0, platform_top + contact_block_height / 2},
                           .width = 0.3f,
                           .height = contact_block_height,
                           .mass = contact_block_mass,
                           .color = colors::orange,
                           .elasticity = 0,
                           .friction = 0.5f});
    // The force starts at 0.5·(9.81 + 10²·0.2) = 14.9 N, passes the block's weight of 4.9 N at the
    // resting place, and is zero at the natural length of the spring, where the block takes off.
    s.add(Meter{.body = block,
                .quantity = "Normal Force",
                .label = "Push of the platform on the block",
                .unit = "N"});
    // Starts at 10²·0.2 = 20 m/s² upwards and reaches −9.81 as the push on the block vanishes.
    // Comparing these two meters shows the condition for leaving.
    s.add(Meter{.body = platform,
                .quantity = "Acc Y",
                .label = "Acceleration of the platform",
                .unit = "m/s²"});
    s.add(Meter{.body = block, .quantity = "Pos Y", .label = "Height of the block", .unit = "m"});
    // Pressed 0.298 m from its natural length, the spring throws the block only if its stiffness
    // exceeds 2·1.5·9.81/0.298 ≈ 99 N/m. The range from 80 to 300 includes that limit, which the
    // lesson text asks the reader to find.
    s.add(Control{.target = spring,
                  .property = ControlProperty::Stiffness,
                  .minimum = 80,
                  .maximum = 300,
                  .label = "Stiffness of the spring"});
    s.graph("Time", {{block, "Normal Force"}});
    // The maximum of the height is the top of the flight, 1.00 + 0.155 = 1.155 m, so the run has
    // to go on until the block has turned. The end condition sees to that by waiting for a
    // downward speed.
    s.exercise({.question = "How high above the ground does the centre of the block rise?",
                .body = block,
                .quantity = "Pos Y",
                .statistic = Statistic::Maximum,
                .unit = "m",
                .explanation = "The block leaves when the spring reaches its natural length, its "
                               "centre 1.00 m up, 0.098 m above the resting place. There "
                               "v = ω·√(A² − x²) = 10·√(0.2² − 0.098²) ≈ 1.74 m/s, and it rises "
                               "v²/(2·g) ≈ 0.155 m more: about 1.15 m."});
    zoom(s, 2.5f);
    s.centre_view({0, 0.75f});
    return s.take();
}

} // namespace

// The fields are filled by position: the builder, the English text, the Greek text and the
// condition string. The two texts have the same type, so swapping them would compile unnoticed.
// They say the same thing section by section, with 0.2 m written 0,2 m in Greek, and quote the
// pull from the constants, so a change goes into both.
const TemplateContent spring{
    build_spring,
    R"(### What we will see
A weight hangs from a spring. It has been pulled 0.2 m below its resting place and let go, so it moves up and down about that place again and again.

### Look for
- The displacement meter: the weight goes as far above its resting place as below it.
- The graph: the displacement traces a smooth wave that repeats at equal times.
- Where the weight moves fastest, and where it stops for an instant.

### Try this
- Predict how long one full oscillation takes, then run and check.
- Make the weight heavier with the slider: does the oscillation get slower or faster?
- Make the spring stiffer: what happens to the period?

### In everyday life
A baby bouncer, a car on its springs, a diving board after the diver has jumped: a mass held by something springy oscillates, and the heavier the mass and the softer the spring, the slower it goes.)",
    R"(### Τι θα δούμε
Ένα βαρίδι κρέμεται από ένα ελατήριο. Το τραβήξαμε 0,2 m κάτω από τη θέση ισορροπίας του και το αφήσαμε, οπότε κινείται πάνω-κάτω γύρω από αυτή τη θέση ξανά και ξανά.

### Τι να προσέξουμε
- Το όργανο της απομάκρυνσης: το βαρίδι φτάνει τόσο πάνω από τη θέση ισορροπίας όσο και κάτω από αυτήν.
- Τη γραφική παράσταση: η απομάκρυνση σχηματίζει ένα ομαλό κύμα που επαναλαμβάνεται σε ίσους χρόνους.
- Πού κινείται πιο γρήγορα το βαρίδι και πού σταματά για μια στιγμή.

### Δοκίμασε
- Πρόβλεψε πόσο διαρκεί μία πλήρης ταλάντωση και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε το βαρίδι βαρύτερο με τον ρυθμιστή: η ταλάντωση γίνεται πιο αργή ή πιο γρήγορη;
- Κάνε το ελατήριο πιο σκληρό: τι γίνεται με την περίοδο;

### Στην καθημερινή ζωή
Ένα ριλάξ μωρού, ένα αυτοκίνητο πάνω στα ελατήριά του, ένας βατήρας μετά το άλμα του βουτηχτή: μια μάζα που κρατιέται από κάτι ελαστικό ταλαντώνεται, και όσο πιο βαριά είναι η μάζα και πιο μαλακό το ελατήριο, τόσο πιο αργά.)",
    "",
};

// The texts quote the 0.3 m pull and rest on the floor having no friction: both the constant sum
// of the energies and the endless sliding would fail if the builder gave it any.
const TemplateContent horizontal_spring{
    build_horizontal_spring,
    R"(### What we will see
A block lies on a smooth floor, tied to a wall by a spring. It has been pulled 0.3 m away from its resting place and let go: it slides back and forth with no friction to stop it.

### Look for
- The restoring force: it always points back towards the resting place and is largest at the ends.
- The speed: it is largest where the displacement is zero.
- The two energy meters: when one grows the other shrinks, and their sum stays the same.

### Try this
- Predict how fast the block passes through its resting place, then run and check.
- Compare the displacement and velocity curves of the graph: where is one at its top when the other is zero?
- Change the mass or the stiffness with the sliders and watch the period change.

### In everyday life
The balance wheel of a mechanical watch, a door closer, the springs of a pinball launcher: a spring that is stretched or squeezed always pushes back towards its natural length.)",
    R"(### Τι θα δούμε
Ένα κουτί βρίσκεται σε λείο δάπεδο και είναι δεμένο σε έναν τοίχο με ένα ελατήριο. Το τραβήξαμε 0,3 m μακριά από τη θέση ισορροπίας του και το αφήσαμε: κινείται πέρα-δώθε χωρίς τριβή να το σταματά.

### Τι να προσέξουμε
- Τη δύναμη επαναφοράς: έχει πάντα φορά προς τη θέση ισορροπίας και είναι μέγιστη στις ακραίες θέσεις.
- Την ταχύτητα: είναι μέγιστη εκεί όπου η απομάκρυνση είναι μηδέν.
- Τα δύο όργανα της ενέργειας: όταν η μία ενέργεια αυξάνεται η άλλη μειώνεται, και το άθροισμά τους μένει ίδιο.

### Δοκίμασε
- Πρόβλεψε με πόση ταχύτητα περνά το κουτί από τη θέση ισορροπίας και μετά τρέξε το πείραμα για να το ελέγξεις.
- Σύγκρινε τις καμπύλες της απομάκρυνσης και της ταχύτητας: πού είναι η μία στο μέγιστο όταν η άλλη είναι μηδέν;
- Άλλαξε τη μάζα ή τη σταθερά του ελατηρίου με τους ρυθμιστές και παρατήρησε πώς αλλάζει η περίοδος.

### Στην καθημερινή ζωή
Ο ταλαντωτής ενός μηχανικού ρολογιού, ο μηχανισμός που κλείνει μια πόρτα, το ελατήριο που εκτοξεύει τη μπίλια στο φλίπερ: ένα ελατήριο που το τεντώνουμε ή το συμπιέζουμε σπρώχνει πάντα πίσω προς το φυσικό του μήκος.)",
    "",
};

// The length of 1 m and the angle of 20° are repeated here from the constants of the builder. The
// hint about the Moon needs a gravity slider that goes down to at least 1.6 m/s².
const TemplateContent pendulum{
    build_pendulum,
    R"(### What we will see
A bob hangs from a light rod 1 m long. It is pulled aside by 20° and let go, and it swings from side to side.

### Look for
- The kinetic energy: it is largest at the lowest point, where the bob moves fastest.
- The potential energy: it is largest at the two ends of the swing, where the bob stops for an instant.
- The total energy meter: it stays the same while the other two keep changing.

### Try this
- Predict how long one full swing, there and back, takes; then run and check.
- Make the bob heavier with the slider: does the period change?
- Lower gravity to that of the Moon, about 1.6 m/s², and watch the pendulum slow down.

### In everyday life
A swing in the playground, the pendulum of a grandfather clock, a wrecking ball: each trades height for speed and speed for height on every swing.)",
    R"(### Τι θα δούμε
Ένα σφαιρίδιο κρέμεται από μια ελαφριά ράβδο μήκους 1 m. Το απομακρύνουμε κατά 20° και το αφήνουμε, και αιωρείται πέρα-δώθε.

### Τι να προσέξουμε
- Την κινητική ενέργεια: είναι μέγιστη στο κατώτερο σημείο, όπου το σφαιρίδιο κινείται πιο γρήγορα.
- Τη δυναμική ενέργεια: είναι μέγιστη στις δύο άκρες της αιώρησης, όπου το σφαιρίδιο σταματά για μια στιγμή.
- Το όργανο της μηχανικής ενέργειας: μένει ίδια, ενώ οι άλλες δύο αλλάζουν συνεχώς.

### Δοκίμασε
- Πρόβλεψε πόσο διαρκεί μία πλήρης αιώρηση, πήγαινε-έλα, και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε το σφαιρίδιο βαρύτερο με τον ρυθμιστή: αλλάζει η περίοδος;
- Μείωσε τη βαρύτητα σε εκείνη της Σελήνης, περίπου 1,6 m/s², και δες το εκκρεμές να αργεί.

### Στην καθημερινή ζωή
Μια κούνια στην παιδική χαρά, το εκκρεμές ενός παλιού ρολογιού τοίχου, η σφαίρα κατεδάφισης: σε κάθε αιώρηση ανταλλάσσουν ύψος με ταχύτητα και ταχύτητα με ύψος.)",
    "",
};

// The 2.7 s named in the texts is π/(ω₂ − ω₁) for the starting stiffnesses, so it has to be worked
// out again if a spring or a mass in the builder changes.
const TemplateContent coupled_oscillators{
    build_coupled_oscillators,
    R"(### What we will see
Two equal blocks sit between two walls, each held by a spring, and a weak spring joins them. Block A is pulled aside and let go while Block B is at rest. Little by little B starts to swing and A calms down, then the other way round.

### Look for
- The graph: the swing of A shrinks while the swing of B grows, and then the reverse.
- The two kinetic energy meters: the energy passes from one block to the other and back.
- The moment when A is almost still and B swings the most, about 2.7 s after the start.

### Try this
- Make the middle spring stiffer with the slider: does the energy pass across faster or slower?
- Make the middle spring very weak: how long does B take to start swinging?
- Predict what happens if both blocks start pulled the same way by the same amount, then think about why.

### In everyday life
Two pendulum clocks on the same wall fall into step, the strings of a guitar set each other ringing, and the atoms of a molecule pass their vibrations along: coupled oscillators share their energy.)",
    R"(### Τι θα δούμε
Δύο ίδια κουτιά βρίσκονται ανάμεσα σε δύο τοίχους, το καθένα δεμένο με ένα ελατήριο, και ένα μαλακό ελατήριο τα ενώνει. Απομακρύνουμε το Κουτί Α και το αφήνουμε, ενώ το Κουτί Β είναι ακίνητο. Σιγά σιγά το Β αρχίζει να ταλαντώνεται και το Α ηρεμεί, και μετά το αντίστροφο.

### Τι να προσέξουμε
- Τη γραφική παράσταση: η ταλάντωση του Α μικραίνει ενώ του Β μεγαλώνει, και μετά το αντίστροφο.
- Τα δύο όργανα της κινητικής ενέργειας: η ενέργεια περνά από το ένα κουτί στο άλλο και πίσω.
- Τη στιγμή που το Α είναι σχεδόν ακίνητο και το Β ταλαντώνεται με το μεγαλύτερο πλάτος, περίπου 2,7 s μετά την αρχή.

### Δοκίμασε
- Κάνε το μεσαίο ελατήριο πιο σκληρό με τον ρυθμιστή: η ενέργεια περνά απέναντι πιο γρήγορα ή πιο αργά;
- Κάνε το μεσαίο ελατήριο πολύ μαλακό: πόσο αργεί το Β να αρχίσει να ταλαντώνεται;
- Πρόβλεψε τι θα γίνει αν και τα δύο κουτιά ξεκινήσουν απομακρυσμένα προς την ίδια μεριά κατά το ίδιο, και σκέψου γιατί.

### Στην καθημερινή ζωή
Δύο ρολόγια με εκκρεμές στον ίδιο τοίχο συγχρονίζονται, οι χορδές μιας κιθάρας κάνουν η μία την άλλη να ηχεί, τα άτομα ενός μορίου μεταδίδουν τις δονήσεις τους: οι συζευγμένοι ταλαντωτές μοιράζονται την ενέργειά τους.)",
    "",
};

// The texts state 2 N, one push a second, 0.32 m and 0.05 m, all of which follow from the
// constants of the builder. The formula k = 4π²·m·f² gives the reader the same 39.48 N/m that the
// builder starts with.
const TemplateContent resonance{
    build_resonance,
    R"(### What we will see
A block on a spring is pushed back and forth by a driving force of 2 N that repeats once every second. That is exactly the frequency at which the block oscillates by itself, so every push comes at the right moment and the swing grows until the damping holds it back.

### Look for
- The graph: the displacement grows from nothing and then levels off.
- The amplitude meter: it settles at about 0.32 m, far more than the 0.05 m the same force would stretch the spring if it were steady.
- The energy of the oscillation: it grows while the drive feeds in more than the damping takes out.

### Try this
- Predict the settled amplitude, then run and check.
- Make the spring much stiffer or much softer with the slider: how large is the swing now?
- Find the stiffness that gives the largest swing and compare it with k = 4π²·m·f².

### In everyday life
Pushing a swing at the right moments, a wine glass shattered by a singer's note, a bridge that sways under marching soldiers: a small push repeated at the natural frequency builds a large oscillation.)",
    R"(### Τι θα δούμε
Ένα κουτί δεμένο σε ελατήριο σπρώχνεται πέρα-δώθε από μια περιοδική δύναμη 2 N που επαναλαμβάνεται μία φορά κάθε δευτερόλεπτο. Αυτή είναι ακριβώς η συχνότητα με την οποία ταλαντώνεται το κουτί μόνο του, την ιδιοσυχνότητά του, οπότε κάθε ώθηση έρχεται τη σωστή στιγμή και η ταλάντωση μεγαλώνει μέχρι να τη συγκρατήσει η απόσβεση.

### Τι να προσέξουμε
- Τη γραφική παράσταση: η απομάκρυνση μεγαλώνει από το μηδέν και μετά σταθεροποιείται.
- Το όργανο του πλάτους: σταθεροποιείται περίπου στα 0,32 m, πολύ περισσότερο από τα 0,05 m που θα τέντωνε το ελατήριο η ίδια δύναμη αν ήταν σταθερή.
- Την ενέργεια της ταλάντωσης: αυξάνεται όσο η δύναμη δίνει περισσότερη ενέργεια απ' όση αφαιρεί η απόσβεση.

### Δοκίμασε
- Πρόβλεψε το πλάτος στο οποίο σταθεροποιείται η ταλάντωση και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε το ελατήριο πολύ πιο σκληρό ή πολύ πιο μαλακό με τον ρυθμιστή: πόσο μεγάλη είναι τώρα η ταλάντωση;
- Βρες τη σταθερά του ελατηρίου που δίνει τη μεγαλύτερη ταλάντωση και σύγκρινέ τη με το k = 4π²·m·f².

### Στην καθημερινή ζωή
Όταν σπρώχνουμε μια κούνια τις σωστές στιγμές, όταν ένα ποτήρι σπάει από τη νότα ενός τραγουδιστή, όταν μια γέφυρα ταλαντώνεται κάτω από στρατιώτες που βαδίζουν με βήμα: μια μικρή ώθηση που επαναλαμβάνεται με την ιδιοσυχνότητα δημιουργεί μεγάλη ταλάντωση.)",
    "",
};

// Car B has settled when its centre is within 5 mm of its resting height, car_rest_bottom plus
// half the car's height: 0.555 + 0.15 = 0.705 m.
const TemplateContent shock_absorber{
    build_shock_absorber,
    R"(### What we will see
Two car bodies sit on springs and both are lifted 0.15 m and let go. Car A has only a spring and keeps bouncing. Car B also has a shock absorber, which brakes the motion of its spring: it dips once or twice and settles. The run stops when Car B is at rest.

### Look for
- The graph: Car A's curve keeps the same height, Car B's curve dies away quickly.
- How far below its resting place each car sinks on its first bounce.
- The energy of Car B's oscillation: it falls a little with every bounce.

### Try this
- Turn the shock absorber's damping up to 25 N·s/m or more: does Car B still overshoot its resting place?
- Turn the damping down to zero: how does Car B move now?
- Find the damping that brings Car B to rest fastest.

### In everyday life
The shock absorbers of a car or a mountain bike, the soft stop of a closing drawer, the needle of a good measuring instrument that does not wobble: damping keeps a spring from bouncing on and on.)",
    R"(### Τι θα δούμε
Δύο αμαξώματα στηρίζονται σε ελατήρια και τα σηκώνουμε και τα δύο κατά 0,15 m και τα αφήνουμε. Το Αυτοκίνητο Α έχει μόνο ελατήριο και συνεχίζει να αναπηδά. Το Αυτοκίνητο Β έχει και αμορτισέρ, που φρενάρει την κίνηση του ελατηρίου του: βυθίζεται μία ή δύο φορές και ηρεμεί. Το πείραμα σταματά όταν το Αυτοκίνητο Β ακινητοποιηθεί.

### Τι να προσέξουμε
- Τη γραφική παράσταση: η καμπύλη του Αυτοκινήτου Α κρατά το ίδιο ύψος, ενώ του Β σβήνει γρήγορα.
- Πόσο κάτω από τη θέση ισορροπίας βυθίζεται κάθε αυτοκίνητο στην πρώτη αναπήδηση.
- Την ενέργεια της ταλάντωσης του Αυτοκινήτου Β: μειώνεται λίγο σε κάθε αναπήδηση.

### Δοκίμασε
- Αύξησε την απόσβεση του αμορτισέρ στα 25 N·s/m ή περισσότερο: ξεπερνά ακόμη το Αυτοκίνητο Β τη θέση ισορροπίας του;
- Μείωσε την απόσβεση στο μηδέν: πώς κινείται τώρα το Αυτοκίνητο Β;
- Βρες την απόσβεση με την οποία το Αυτοκίνητο Β ηρεμεί πιο γρήγορα.

### Στην καθημερινή ζωή
Τα αμορτισέρ ενός αυτοκινήτου ή ενός ποδηλάτου βουνού, ένα συρτάρι που κλείνει απαλά, η βελόνα ενός καλού οργάνου μέτρησης που δεν τρέμει: η απόσβεση εμποδίζει ένα ελατήριο να αναπηδά ασταμάτητα.)",
    "(t > 1) * (abs([Car B].y - 0.705) < 0.005) * (abs([Car B].vy) < 0.02) > 0.5",
};

// The condition ends the run just past the top of the flight. While they touch, the centres are
// 0.05 + 0.1 = 0.15 m apart, so a distance above 0.2 means the block has really left, and a
// negative speed means it has begun to fall. The second test alone would also hold for a block
// riding down on the platform. The names must match those in the builder, and the 0.2 must stay
// above half the sum of the two heights.
const TemplateContent loss_of_contact{
    build_loss_of_contact,
    R"(### What we will see
A block lies on a platform that sits on a spring. The spring has been pressed down 0.2 m further than it rests and let go. Platform and block rise together, but near the top the block flies off the platform. The run stops at the highest point of the block's flight.

### Look for
- The push of the platform on the block: it grows at the bottom and shrinks on the way up, and it becomes zero when the block leaves.
- The acceleration of the platform at that moment: it points down and is as large as g.
- The graph of the push: where it drops to zero.

### Try this
- Predict how high the block rises, then run and check.
- Make the spring softer with the slider until the block no longer leaves the platform. Where is the limit?
- Explain why the block leaves exactly where the spring has its natural length.

### In everyday life
Gravel jumping on a vibrating sieve, a passenger lifted off the seat when a car goes fast over a hump, a washing machine walking across the floor: when the support accelerates downwards faster than g, what rests on it takes off.)",
    R"(### Τι θα δούμε
Ένα κουτί βρίσκεται πάνω σε μια πλατφόρμα που στηρίζεται σε ελατήριο. Συμπιέσαμε το ελατήριο 0,2 m περισσότερο από τη θέση ισορροπίας και το αφήσαμε. Πλατφόρμα και κουτί ανεβαίνουν μαζί, αλλά κοντά στην κορυφή το κουτί εκτινάσσεται από την πλατφόρμα. Το πείραμα σταματά στο ψηλότερο σημείο της πτήσης του κουτιού.

### Τι να προσέξουμε
- Τη δύναμη που ασκεί η πλατφόρμα στο κουτί: μεγαλώνει στο κάτω μέρος, μικραίνει στην άνοδο και μηδενίζεται όταν το κουτί φεύγει.
- Την επιτάχυνση της πλατφόρμας εκείνη τη στιγμή: έχει φορά προς τα κάτω και μέτρο ίσο με g.
- Τη γραφική παράσταση της δύναμης: πού πέφτει στο μηδέν.

### Δοκίμασε
- Πρόβλεψε πόσο ψηλά θα ανέβει το κουτί και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε το ελατήριο πιο μαλακό με τον ρυθμιστή μέχρι να μη φεύγει πια το κουτί από την πλατφόρμα. Πού είναι το όριο;
- Εξήγησε γιατί το κουτί φεύγει ακριβώς εκεί όπου το ελατήριο έχει το φυσικό του μήκος.

### Στην καθημερινή ζωή
Τα χαλίκια που πηδούν πάνω σε ένα κόσκινο που δονείται, ο επιβάτης που σηκώνεται από το κάθισμα όταν το αυτοκίνητο περνά γρήγορα ένα σαμαράκι, ένα πλυντήριο που «περπατά» στο πάτωμα: όταν το στήριγμα επιταχύνεται προς τα κάτω πιο γρήγορα από g, ό,τι ακουμπά πάνω του απογειώνεται.)",
    "(Block.y - Platform.y > 0.2) * (Block.vy < 0) > 0.5",
};

// Works on a scene that is already built, so it has no ids at hand and names the body as the text
// "Bob". The order leads from watching to calculating and then to measuring: the 0.59 J found in
// one step is what the next turns into a speed.
std::vector<doc::LessonStep> energy_in_a_pendulum_steps(const doc::SceneModel& scene,
                                                        const TranslationTable& table) {
    // The number after each list of answers is the position of the right one, counted from 0, so 1
    // means the second. Reordering the answers means changing it too. The steps are chained on one
    // temporary builder, and take at the end yields the finished list.
    return StepBuilder(scene, table)
        .read("The bob is pulled aside and let go. Press Run and watch the energy meters and the "
              "graph.")
        .choice("Watch the bob as it passes through the lowest point of its swing.",
                "Where is the kinetic energy of the bob largest?",
                {"at the ends of the swing", "at the lowest point", "it is the same everywhere"}, 1,
                "The bob moves fastest at the lowest point, so its kinetic energy is largest "
                "there.")
        .number("The 1 kg bob starts 0.06 m above its lowest point.",
                "What is its potential energy at the start, counted from the lowest point? "
                "(g = 9.81 m/s²)",
                0.59, "J", "U = m·g·h = 1 · 9.81 · 0.06 ≈ 0.59 J.")
        .measured("At the lowest point all of that energy has become kinetic energy.",
                  {.question = "How fast does the bob pass through the lowest point?",
                   .body = "Bob",
                   .quantity = "Speed",
                   .statistic = Statistic::Maximum,
                   .unit = "m/s",
                   .explanation = "½·m·v² = m·g·h, so v = √(2·g·h) = √(2 · 9.81 · 0.06) ≈ "
                                  "1.09 m/s."})
        .choice("Look at the total energy meter while the bob swings.",
                "The total (mechanical) energy of the bob…",
                {"grows", "stays the same", "falls to zero"}, 1,
                "With no friction and no air resistance the energy only changes form: "
                "potential into kinetic and back.")
        .choice("Watch how high the bob rises on the other side.",
                "On the other side the bob rises…",
                {"lower than it started", "as high as it started", "higher than it started"}, 1,
                "It has the same energy, so it climbs back to the same height.")
        .written("A real pendulum comes to rest after a while.",
                 "Where does its energy go? Write what you think.")
        .take();
}

// Meant for a scene with a body called "Weight" that oscillates vertically, as build_spring makes.
// The period is measured before the frequency is asked for, because the frequency is worked out
// from it: 1/0.993 = 1.01 Hz.
std::vector<doc::LessonStep> a_mass_on_a_spring_steps(const doc::SceneModel& scene,
                                                      const TranslationTable& table) {
    // The second answer about the full oscillation is split into two adjacent literals, which the
    // compiler joins into one. There is no comma between them, so the list has three answers and
    // position 1 is still the round trip. A comma there would make four and break the sentence
    // apart.
    return StepBuilder(scene, table)
        .read("A weight hangs from a spring. It has been pulled 0.2 m below its resting place and "
              "let go. Press Run and watch it move up and down.")
        .choice("Look at the displacement meter.", "The weight moves between two points that are…",
                {"0.2 m above and 0.2 m below its resting place", "0.4 m above its resting place",
                 "anywhere, at random"},
                0,
                "The weight goes as far above its resting place as below it: the amplitude is "
                "0.2 m.")
        .choice("The time of one full oscillation is the period T.",
                "Which trip is one full oscillation?",
                {"from the lowest point to the highest",
                 "from the lowest point up and back down "
                 "to the lowest point",
                 "from the resting place to the highest point"},
                1,
                "A full oscillation brings the weight back to where it started, moving the same "
                "way.")
        .measured("Predict the period, then run and measure it.",
                  {.question = "How long does one full oscillation of the weight take?",
                   .body = "Weight",
                   .quantity = "Pos Y",
                   .statistic = Statistic::Period,
                   .unit = "s",
                   .explanation = "T = 2π·√(m/k) = 2π·√(0.5/20) ≈ 0.99 s."})
        .number("The frequency f tells how many oscillations happen in one second: f = 1/T.",
                "What is the frequency of the weight?", 1.01, "Hz",
                "f = 1/T = 1/0.99 ≈ 1.0 Hz: about one oscillation every second.")
        .choice("Make the weight heavier with the slider and run again.",
                "With a heavier weight the period…",
                {"becomes shorter", "stays the same", "becomes longer"}, 2,
                "A heavier weight is harder to speed up and to slow down, so every oscillation "
                "takes longer.")
        .written("A car rests on springs too.",
                 "How does a car bounce when it is loaded with heavy luggage? Explain.")
        .take();
}

// Needs a scene with a driven body called "Block", as build_resonance makes. The natural frequency
// comes first, since the later steps depend on it matching the drive: the settled amplitude at
// resonance, then the loss of resonance at 100 N/m, where f₀ = √100/(2π) ≈ 1.6 Hz.
std::vector<doc::LessonStep> resonance_steps(const doc::SceneModel& scene,
                                             const TranslationTable& table) {
    // The expected numbers are literals and are not read from the scene: 1.0 Hz from k and m, and
    // 0.64 m as 2/(0.5·6.28). They hold only for the starting constants of the scene, so a new
    // stiffness, force or damping there has to be worked through again here.
    return StepBuilder(scene, table)
        .read("A 1 kg block on a 39.5 N/m spring is pushed back and forth by a driving force of "
              "2 N that repeats once every second. Press Run and watch the displacement graph.")
        .number("The natural frequency is the frequency at which the block oscillates by itself.",
                "What is the natural frequency f₀ of the block on its spring?", 1.0, "Hz",
                "f₀ = (1/2π)·√(k/m) = (1/2π)·√(39.5/1) ≈ 1.00 Hz: the same as the frequency of "
                "the driving force.")
        .choice("Watch the swing during the first seconds.",
                "During the first seconds the swing of the block…",
                {"stays the same", "grows and then levels off", "grows without end"}, 1,
                "The driving force feeds energy in and the damping takes energy out; the "
                "amplitude levels off when the two balance.")
        .measured("Predict the settled amplitude, then run and check.",
                  {.question = "How far from its resting place does the block swing once the "
                               "motion has settled?",
                   .body = "Block",
                   .quantity = "Displacement x",
                   .statistic = Statistic::Maximum,
                   .unit = "m",
                   .tolerance = 0.1,
                   .explanation = "At resonance the driving force balances the damping: "
                                  "F₀ = b·ω₀·A, so A = F₀/(b·ω₀) = 2/(1 · 6.28) ≈ 0.32 m."})
        .choice("Move the stiffness slider to 100 N/m and run again.",
                "With the stiffer spring the swing of the block…",
                {"becomes much smaller", "stays the same", "becomes larger"}, 0,
                "The natural frequency moves up to about 1.6 Hz, away from the 1 Hz of the "
                "driving force: the block is no longer at resonance.")
        .number("The damping constant of the spring is b = 1 N·s/m.",
                "If the damping were halved, how large would the settled amplitude at resonance "
                "be?",
                0.64, "m",
                "A = F₀/(b·ω₀): half the damping gives twice the amplitude, about "
                "0.64 m.")
        .written("Soldiers break step when they march across a bridge.",
                 "Explain why, using what you saw in this experiment.")
        .take();
}

} // namespace vt::teaching::oscillations
