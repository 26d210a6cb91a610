/*
 * Builds eight physics scenes about collisions, pairs each with lesson text in English and Greek,
 * and adds guided lesson steps for two of them. Each builder fills a local SceneBuilder: bodies
 * first, because the ids that `add` returns are what the meters, graphs, sliders and exercise
 * refer to, then the view, and last `take()`, which yields the finished scene. The TemplateContent
 * objects hold the builders as functions beside their texts and a condition on the running scene.
 * Masses, speeds and body names recur in formulas, explanations, texts and steps, so a changed
 * number or name must be followed through all of these.
 */
#include "teaching/library/collision_templates.h"

#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <cmath>
#include <numbers>

namespace vt::teaching::collisions {

namespace {

using doc::ControlProperty;
using doc::Statistic;

// The two bodies no longer touch: contact between them is off for the whole run.
void never_touch(SceneBuilder& s, const doc::UniqueID& a, const doc::UniqueID& b) {
    // The rule belongs to the scene, not to either body, so both bodies must already be added and
    // have ids. Each call appends one entry for one pair; contacts of the two bodies with anything
    // else are left alone.
    doc::ContactPair pair;
    pair.body_a = a;
    pair.body_b = b;
    pair.collides = false;
    s.scene().contact_pairs.push_back(pair);
}

// Assigns a whole new BodyVectors, so it replaces what was set for that body before instead of
// adding to it. A body that needs both the arrow and the path must ask for them in one call.
void show_velocity(SceneBuilder& s, const doc::UniqueID& body, bool path = false) {
    s.body(body).vectors = doc::BodyVectors{.velocity = true, .path = path};
}

// Pucks on an air table seen from above: nothing pulls them down the screen.
void seen_from_above(SceneBuilder& s) {
    // This changes the world of the whole scene, not single bodies. The scenes that call it have
    // no floor, so with gravity left on, the pucks would drop out of view.
    s.scene().world_settings.gravity = {0, 0};
}

// An air track: gliders 0.6 m long on a track without friction. A 1 kg glider at 3 m/s hits a
// 2 kg one at rest; its bumper is perfectly elastic (the pair's elasticity is the larger of the
// two, and the other glider's is 0, so the bumper's slider sets the collision's). Then
// v_A = (1 − 2)/(1 + 2)·3 = −1 m/s and v_B = 2·1/(1 + 2)·3 = 2 m/s; momentum stays 3 kg·m/s and
// kinetic energy 4.5 J. They meet at t = 2.4/3 = 0.8 s.
TemplateScene build_collision(const TranslationTable& t) {
    // `t` goes to the builder at the start, before a title or label is given to it.
    SceneBuilder s(t, "Collision");
    s.about("A cart hits a heavier cart at rest on a track without friction.",
            "In a collision the total momentum of the two bodies stays the same.");
    // The track ends at x = ±6, well beyond the carts' start. Friction is 0 here and on both
    // carts, so speeds change only in the collision and the meters stay flat before and after it.
    s.add(Floor{.name = "Air Track", .from = -6, .to = 6, .friction = 0, .elasticity = 0});
    // The centre is at half the height, so the cart starts resting on the track at y = 0 and does
    // not drop. Its front is at −3 + 0.3 = −2.7 and the back of Cart B at 0 − 0.3 = −0.3, which
    // gives the 2.4 m gap. Designated fields must keep the order in which the struct declares
    // them; those left out keep their defaults.
    auto a = s.add(Box{.name = "Cart A",
                       .at = {-3, 0.15f},
                       .width = 0.6f,
                       .height = 0.3f,
                       .mass = 1,
                       .color = colors::red,
                       .velocity = {3, 0},
                       .elasticity = 1,
                       .friction = 0});
    // No velocity is given, so the cart starts at rest. Its elasticity must stay 0: a higher value
    // would become a lower limit that the slider on Cart A could not get below.
    auto b = s.add(Box{.name = "Cart B",
                       .at = {0, 0.15f},
                       .width = 0.6f,
                       .height = 0.3f,
                       .mass = 2,
                       .color = colors::blue,
                       .elasticity = 0,
                       .friction = 0});
    show_velocity(s, a);
    show_velocity(s, b);
    s.add(Meter{.body = a, .quantity = "Vel X", .label = "Velocity of Cart A", .unit = "m/s"});
    s.add(Meter{.body = b, .quantity = "Vel X", .label = "Velocity of Cart B", .unit = "m/s"});
    // A formula meter has no body of its own; the formula finds the carts by the names given
    // above, so a renamed cart must be renamed here too. It reads the masses as well as the
    // velocities, so the total stays right when a mass slider is moved.
    s.add(Meter{.quantity = "Formula",
                .formula = "[Cart A].m*[Cart A].vx + [Cart B].m*[Cart B].vx",
                .label = "Total momentum",
                .unit = "kg·m/s"});
    // Uses the speed v, not vx, so the direction of motion does not matter: after the collision
    // 0.5·1·1² + 0.5·2·2² = 4.5 J, the same as 0.5·1·3² before it.
    s.add(Meter{.quantity = "Formula",
                .formula = "0.5*[Cart A].m*[Cart A].v^2 + 0.5*[Cart B].m*[Cart B].v^2",
                .label = "Total kinetic energy",
                .unit = "J"});
    s.add(Control{.target = a,
                  .property = ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 4,
                  .label = "Mass of Cart A"});
    s.add(Control{.target = b,
                  .property = ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 4,
                  .label = "Mass of Cart B"});
    // Acts on Cart A alone, yet sets the whole collision because Cart B's elasticity is 0. At 0.5,
    // for example, Cart A stops dead and Cart B leaves at 1·(1 + 0.5)·3/3 = 1.5 m/s: momentum is
    // still 3 kg·m/s, but kinetic energy falls to 2.25 J.
    s.add(Control{.target = a,
                  .property = ControlProperty::Elasticity,
                  .minimum = 0,
                  .maximum = 1,
                  .label = "Elasticity of the collision"});
    s.graph("Time", {{a, "Vel X"}, {b, "Vel X"}});
    // Cart B stands still until it is hit and then keeps its speed on the frictionless track, so
    // its greatest speed is its speed after the collision.
    s.exercise({.question = "How fast does Cart B move after the collision?",
                .body = b,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "Momentum: 1·3 = 1·v_A + 2·v_B. Kinetic energy is kept too, so "
                               "v_B = 2·m_A·v/(m_A + m_B) = 2·1·3/3 = 2 m/s (and v_A = −1 m/s)."});
    s.centre_view({0, 1.5f});
    return s.take();
}

// A basketball (0.6 kg) with a tennis ball (0.06 kg) 2 cm above it, dropped so that the big
// ball's lowest point starts 0.8 m up: both land at √(2·9.81·0.8) ≈ 3.96 m/s. The big ball
// bounces up at e·v and meets the small one still falling: with e = 0.9 the small one leaves at
// (m·(−v) + M·e·v + M·e·(e·v + v))/(M + m) ≈ 2.28·v ≈ 9.0 m/s and rises 9.0²/(2·9.81) ≈ 4.1 m
// above the meeting point at 0.59 m, to about 4.7 m.
TemplateScene build_heavy_and_light_ball(const TranslationTable& t) {
    // Unlike the track scenes, this one needs gravity and has no starting velocities: both balls
    // are simply let go.
    SceneBuilder s(t, "Heavy and Light Ball");
    s.about("A small ball resting on a big one is dropped with it and shoots up high.",
            "A heavy body that bounces back hands much of its momentum to a light one.");
    // Floor and balls share the elasticity 0.9. As a pair takes the larger of its two values, both
    // the bounce off the ground and the knock between the balls have e = 0.9, as the worked
    // figures assume.
    s.add(Floor{.from = -4, .to = 4, .elasticity = 0.9f});
    // The lowest point is 1.05 − 0.25 = 0.8 m up, which is the height of fall used in the
    // explanation. Changing the radius alone would change that height and so the landing speed.
    auto heavy = s.add(Ball{.name = "Heavy Ball",
                            .at = {0, 1.05f},
                            .radius = 0.25f,
                            .mass = 0.6f,
                            .color = colors::orange,
                            .elasticity = 0.9f});
    // The big ball's top is at 1.30 m and this ball's lowest point at 1.40 − 0.08 = 1.32 m. The 2
    // cm gap splits the event into two separate knocks, ground first and then ball on ball; if the
    // balls touched, both would act at once and the two-step calculation would not hold. Both have
    // x = 0, so the knock is straight up.
    auto light = s.add(Ball{.name = "Light Ball",
                            .at = {0, 1.40f},
                            .radius = 0.08f,
                            .mass = 0.06f,
                            .color = colors::yellow,
                            .elasticity = 0.9f});
    s.body(light).vectors = doc::BodyVectors{.velocity = true, .path = true};
    s.add(Meter{
        .body = heavy, .quantity = "Vel Y", .label = "Velocity of the heavy ball", .unit = "m/s"});
    s.add(Meter{
        .body = light, .quantity = "Vel Y", .label = "Velocity of the light ball", .unit = "m/s"});
    s.add(Meter{
        .body = light, .quantity = "Pos Y", .label = "Height of the light ball", .unit = "m"});
    // The upper end equals the heavy ball's mass. There the light ball leaves at only (−1 + 0.9 +
    // 0.9·1.9)/2 ≈ 0.8 times the landing speed, against 2.28 times at the starting 0.06 kg, so the
    // slider shows how much the effect depends on the mass ratio.
    s.add(Control{.target = light,
                  .property = ControlProperty::Mass,
                  .minimum = 0.02f,
                  .maximum = 0.6f,
                  .label = "Mass of the light ball"});
    s.graph("Time", {{heavy, "Vel Y"}, {light, "Vel Y"}});
    // Pos Y is the height of the ball's centre, and the maximum runs over the start as well, at
    // 1.40 m; the peak of about 4.7 m lies far above that. This exercise sets its own tolerance:
    // the rise goes with the square of the launch speed, so a 1 % difference in speed already
    // shifts it by about 2 %.
    s.exercise({.question = "How high does the light ball rise?",
                .body = light,
                .quantity = "Pos Y",
                .statistic = Statistic::Maximum,
                .unit = "m",
                .tolerance = 0.1,
                .explanation = "Both land at √(2·9.81·0.8) ≈ 4 m/s. The big ball bounces up and "
                               "meets the small one still falling; the small one leaves at about "
                               "2.3 times that speed, 9 m/s, and rises v²/(2·g) ≈ 4.1 m more: to "
                               "about 4.7 m."});
    // Centred well above the drop so that the flight fits: the ground is 2.8 m below this point
    // and the peak at 4.7 m is 1.9 m above it.
    s.centre_view({0, 2.8f});
    return s.take();
}

// The same track. A 2 kg cart with a sticky front at 3 m/s hits a 1 kg cart at rest and they
// go on together at 2·3/(2 + 1) = 2 m/s: kinetic energy falls from 9 J to 6 J. The sticky cart
// rides on the track's air cushion (no weight, no contact with the track), or it would stick to
// the track itself.
TemplateScene build_inelastic_collision(const TranslationTable& t) {
    SceneBuilder s(t, "Inelastic Collision");
    s.about("A cart with a sticky front hits a cart at rest and the two move on together.",
            "Momentum is kept when bodies stick together; kinetic energy is not.");
    // The id of the track is kept here, because the contact between Cart A and the track has to be
    // switched off below.
    auto track =
        s.add(Floor{.name = "Air Track", .from = -6, .to = 6, .friction = 0, .elasticity = 0});
    // Same size and place as in the elastic scene, so the carts again meet after 2.4/3 = 0.8 s.
    // The mass is 2 kg here, which makes the momentum 6 kg·m/s.
    auto a = s.add(Box{.name = "Cart A",
                       .at = {-3, 0.15f},
                       .width = 0.6f,
                       .height = 0.3f,
                       .mass = 2,
                       .color = colors::red,
                       .velocity = {3, 0},
                       .elasticity = 0,
                       .friction = 0});
    // Sticking is a property of this body's impacts, not of the pair of carts, so it would apply
    // to whatever the cart touches first. That is why the track must be ruled out.
    s.body(a).impact = doc::ImpactMode{doc::ImpactStick{}};
    // This and the next call belong together. With the contact off but weight left on, the cart
    // would sink through the track; with the weight off but contact left on, it could still stick
    // to the track it starts against.
    s.body(a).gravity_scale = 0;
    never_touch(s, a, track);
    // Cart B keeps its weight and its contact with the track. It slides freely because friction is
    // 0 on both sides.
    auto b = s.add(Box{.name = "Cart B",
                       .at = {0, 0.15f},
                       .width = 0.6f,
                       .height = 0.3f,
                       .mass = 1,
                       .color = colors::blue,
                       .elasticity = 0,
                       .friction = 0});
    show_velocity(s, a);
    show_velocity(s, b);
    s.add(Meter{.body = a, .quantity = "Vel X", .label = "Velocity of Cart A", .unit = "m/s"});
    s.add(Meter{.body = b, .quantity = "Vel X", .label = "Velocity of Cart B", .unit = "m/s"});
    s.add(Meter{.quantity = "Formula",
                .formula = "[Cart A].m*[Cart A].vx + [Cart B].m*[Cart B].vx",
                .label = "Total momentum",
                .unit = "kg·m/s"});
    s.add(Meter{.quantity = "Formula",
                .formula = "0.5*[Cart A].m*[Cart A].v^2 + 0.5*[Cart B].m*[Cart B].v^2",
                .label = "Total kinetic energy",
                .unit = "J"});
    // A heavier Cart B means a slower pair and a larger loss: at 4 kg they move at 6/6 = 1 m/s and
    // 3 J of the 9 J are left.
    s.add(Control{.target = b,
                  .property = ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 4,
                  .label = "Mass of Cart B"});
    // Shows how the energy is divided: Cart A drops from 9 J to ½·2·2² = 4 J while Cart B gains
    // only ½·1·2² = 2 J, so 3 J are missing from the sum.
    s.graph("Time", {{a, "Kinetic Energy"}, {b, "Kinetic Energy"}});
    // The final speed serves here because nothing slows the joined carts after the impact. Either
    // cart would give the same answer, as they move as one.
    s.exercise({.question = "How fast do the two carts move together after the collision?",
                .body = b,
                .quantity = "Speed",
                .statistic = Statistic::Final,
                .unit = "m/s",
                .explanation = "Momentum before, 2·3 = 6 kg·m/s, is shared by 3 kg: "
                               "v = 6/3 = 2 m/s. Kinetic energy falls from 9 J to 6 J."});
    s.centre_view({0, 1.5f});
    return s.take();
}

// Five 0.5 kg steel balls on 1 m threads, 2 mm apart so that the knocks pass along one at a
// time, as they do in a real cradle. Ball 1 is let go at 30°: it arrives at
// √(2·9.81·1·(1 − cos 30°)) ≈ 1.62 m/s and Ball 5 leaves with that speed, rising to 30°.
constexpr float cradle_thread = 1.0f; // m
// The thread is measured to the ball's centre, so the radius does not lengthen the pendulum; it
// only sets the spacing of the pivots.
constexpr float cradle_radius = 0.1f; // m
// The pivots are one diameter plus this gap apart. At 0 the balls would touch at rest and a knock
// would act on several contacts at once.
constexpr float cradle_gap = 0.002f;  // m between neighbours at rest
// With 1 m threads the balls hang with their centres at 0.5 m, so their lowest points are 0.4 m up
// and swing clear of the table.
constexpr float cradle_beam_y = 1.5f; // m, the underside of the beam

TemplateScene build_newtons_cradle(const TranslationTable& t) {
    SceneBuilder s(t, "Newton's Cradle");
    s.about("Five steel balls hang in a row; one is let go and knocks the others.",
            "Momentum and kinetic energy pass along the row to the last ball.");
    auto beam = s.add(Ceiling{.name = "Beam", .bottom = cradle_beam_y, .from = -1.2f, .to = 1.2f});
    s.add(Floor{.name = "Table", .from = -2, .to = 2, .thickness = 0.3f});
    // Both arrays are read with the loop index below, so they need one name for each ball. The
    // names also have to match the condition that goes with this scene, which looks for [Ball 5].
    constexpr std::string_view ball_names[] = {"Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5"};
    constexpr std::string_view thread_names[] = {"Thread 1", "Thread 2", "Thread 3", "Thread 4",
                                                 "Thread 5"};
    // 2·0.1 + 0.002 = 0.202 m from pivot to pivot.
    const float step = 2 * cradle_radius + cradle_gap;
    const float pulled = std::numbers::pi_v<float> / 6; // 30°
    // Only the two end balls are measured, so only their ids are kept from the loop for the
    // meters, the graph and the exercise.
    doc::UniqueID first;
    doc::UniqueID last;
    // Each turn adds a ball and then hangs it up; the thread needs the ball's id, so the ball
    // comes first.
    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 puts the middle ball at x = 0. The pivots are at −0.404, −0.202, 0, 0.202
        // and 0.404 m, well within the beam, which reaches from −1.2 to 1.2 m.
        const float pivot_x = static_cast<float>(i - 2) * step;
        doc::Vector2 at{pivot_x, cradle_beam_y - cradle_thread};
        // Ball 1 starts on the circle about its own pivot, at (−0.404 − 0.5, 1.5 − 0.866) =
        // (−0.904, 0.634). It is still exactly one thread length from the pivot, so the rod is not
        // strained at the start, and 0.134 m above its lowest place, which is the h in the
        // explanation.
        if (i == 0) {
            at = {pivot_x - cradle_thread * std::sin(pulled),
                  cradle_beam_y - cradle_thread * std::cos(pulled)};
        }
        // Equal masses and elasticity 1 are what make two balls swap velocities in a knock. With
        // unequal balls, part of the motion would stay behind in the row.
        auto ball = s.add(Ball{.name = ball_names[i],
                               .at = at,
                               .radius = cradle_radius,
                               .mass = 0.5f,
                               .color = colors::steel,
                               .elasticity = 1,
                               .friction = 0});
        // A rod keeps its length under push as well as pull, so the ball cannot leave its circle.
        // Both ends are given as points in the scene: the upper one on the underside of the beam,
        // the lower one at the ball's centre. That is why it uses `at`, which differs for the
        // raised ball.
        s.rod(
            Line{.name = thread_names[i], .a = {beam, {pivot_x, cradle_beam_y}}, .b = {ball, at}});
        if (i == 0) {
            first = ball;
        }
        // Overwritten on each turn, so after the loop it holds the id of Ball 5.
        last = ball;
    }
    s.add(Meter{.body = first, .quantity = "Speed", .label = "Speed of Ball 1", .unit = "m/s"});
    s.add(Meter{.body = last, .quantity = "Speed", .label = "Speed of Ball 5", .unit = "m/s"});
    s.add(Meter{.body = last, .quantity = "Pos Y", .label = "Height of Ball 5", .unit = "m"});
    s.graph("Time", {{first, "Vel X"}, {last, "Vel X"}});
    // Ball 5 is fastest at the moment it leaves; from there it climbs and slows. Its maximum speed
    // is therefore the speed handed over by Ball 1.
    s.exercise({.question = "How fast does Ball 5 fly off?",
                .body = last,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "Ball 1 falls h = L·(1 − cos 30°) = 0.134 m and arrives at "
                               "√(2·g·h) ≈ 1.62 m/s. Equal balls in an elastic knock swap "
                               "velocities, so Ball 5 leaves at 1.62 m/s."});
    // The whole cradle is only about 2.4 m wide, so the view is enlarged and centred between the
    // table and the beam.
    s.scene().view_settings.viewport_zoom = 2.5f;
    s.centre_view({0, 0.9f});
    return s.take();
}

// Seen from above on an air table. A 0.5 kg puck at 2 m/s strikes an equal puck at rest, 15 cm
// off centre: the line of the centres at contact makes 30° with the motion (sin φ = 0.15/0.30).
// Puck B goes off along that line at 2·cos 30° ≈ 1.73 m/s, Puck A at 60° to the other side at
// 2·sin 30° = 1 m/s: their paths make a right angle.
TemplateScene build_glancing_collision(const TranslationTable& t) {
    SceneBuilder s(t, "Glancing Collision");
    s.about("Two equal pucks on an air table, seen from above, collide off centre.",
            "Momentum is kept in both directions; equal pucks fly apart at a right angle.");
    // There is no floor in this scene; without gravity the pucks keep straight lines and constant
    // speeds between impacts.
    seen_from_above(s);
    // The offset of 0.15 m in y makes the impact glancing. With both radii 0.15 m, the centres are
    // 0.30 m apart at contact, so sin φ = 0.5. Changing a radius or the offset changes the angle
    // and so the answers in the explanation.
    auto a = s.add(Ball{.name = "Puck A",
                        .at = {-3, 0.15f},
                        .radius = 0.15f,
                        .mass = 0.5f,
                        .color = colors::red,
                        .velocity = {2, 0},
                        .elasticity = 1,
                        .friction = 0});
    // Puck A passes above this puck's centre, so the push sends Puck B down and to the right, at
    // about (1.5, −0.87) m/s, and Puck A up and to the right, at (0.5, 0.87) m/s. Friction is 0 on
    // both pucks, so the rims cannot drag on each other and the push stays on the line of the
    // centres.
    auto b = s.add(Ball{.name = "Puck B",
                        .at = {0, 0},
                        .radius = 0.15f,
                        .mass = 0.5f,
                        .color = colors::blue,
                        .elasticity = 1,
                        .friction = 0});
    // The paths are drawn as well as the arrows, because the right angle between the tracks is
    // what the lesson asks the learner to see.
    show_velocity(s, a, true);
    show_velocity(s, b, true);
    s.add(Label{.text = "Seen from above: an air table", .at = {-3.5f, 2.6f}});
    s.add(Meter{.body = a, .quantity = "Speed", .label = "Speed of Puck A", .unit = "m/s"});
    s.add(Meter{.body = b, .quantity = "Speed", .label = "Speed of Puck B", .unit = "m/s"});
    // One meter for each direction, because momentum is kept in each separately. Along x it reads
    // 0.5·2 = 1 kg·m/s before the collision and 0.5·0.5 + 0.5·1.5 = 1 kg·m/s after it.
    s.add(Meter{.quantity = "Formula",
                .formula = "[Puck A].m*[Puck A].vx + [Puck B].m*[Puck B].vx",
                .label = "Total momentum along x",
                .unit = "kg·m/s"});
    // Reads 0 throughout: before the collision nothing moves along y, and afterwards the two
    // parts, ±0.5·0.87, cancel.
    s.add(Meter{.quantity = "Formula",
                .formula = "[Puck A].m*[Puck A].vy + [Puck B].m*[Puck B].vy",
                .label = "Total momentum along y",
                .unit = "kg·m/s"});
    // The right angle holds only while Puck B has the same 0.5 kg as Puck A; the slider reaches to
    // both sides of that value.
    s.add(Control{.target = b,
                  .property = ControlProperty::Mass,
                  .minimum = 0.25f,
                  .maximum = 2,
                  .label = "Mass of Puck B"});
    // The sideways velocities tell most here: both are 0 before the impact and then jump to equal
    // and opposite values of about 0.87 m/s.
    s.graph("Time", {{a, "Vel Y"}, {b, "Vel Y"}});
    // Puck B starts at rest and nothing slows it afterwards, so the maximum is its speed after the
    // impact.
    s.exercise({.question = "How fast does Puck B move after the collision?",
                .body = b,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "The push acts along the line of the centres, 30° from the motion. "
                               "Puck B takes the part of the velocity along that line: "
                               "2·cos 30° ≈ 1.73 m/s; Puck A keeps the part across it, 1 m/s."});
    s.centre_view({0, 0});
    return s.take();
}

// A 50 g bullet at 60 m/s into a 1.95 kg block hung on two 1.4 m ropes (a parallelogram, so the
// block swings without turning). Momentum: V = 0.05·60/2 = 1.5 m/s; energy of the swing:
// h = V²/(2·g) = 2.25/19.62 ≈ 0.115 m. The block's centre starts at height 0, so its greatest
// height is the rise.
constexpr float pendulum_bullet_mass = 0.05f; // kg
// In a single step of motion the bullet covers far more than its own size, so its start, the block
// and the launcher are placed along one line at y = 0.
constexpr float pendulum_bullet_speed = 60;   // m/s
// Together with the bullet this makes exactly 2 kg, which gives the round 1.5 m/s. The lesson
// steps and both texts state these values as plain numbers, so they do not follow a change made
// here.
constexpr float pendulum_block_mass = 1.95f;  // kg

TemplateScene build_ballistic_pendulum(const TranslationTable& t) {
    SceneBuilder s(t, "Ballistic Pendulum");
    s.about("A bullet is fired into a hanging block and stays in it; the block swings up.",
            "The rise of the block tells the speed of the bullet.");
    auto ceiling = s.add(Ceiling{.bottom = 1.5f, .from = -0.8f, .to = 0.8f});
    // The muzzle is at −1.8 + 0.25 = −1.55 m, and the back of the bullet at −1.515 m. The bullet
    // must start clear of it, since it sticks on impact and the launcher is fixed.
    s.add(Box{.name = "Launcher",
              .at = {-1.8f, 0},
              .width = 0.5f,
              .height = 0.1f,
              .color = colors::dark,
              .fixed = true});
    // Centred at the height of the bullet, so the hit passes close to the centre of mass and gives
    // the block hardly any turn.
    auto block = s.add(Box{.name = "Block",
                           .at = {0, 0},
                           .width = 0.3f,
                           .height = 0.2f,
                           .mass = pendulum_block_mass,
                           .color = colors::wood,
                           .elasticity = 0});
    // Both ropes run straight down from 1.5 m to the block's top at 0.1 m and are 0.2 m apart at
    // both ends. Equal lengths and equal spacing keep them parallel, so each point of the block
    // moves on a circle of 1.4 m radius; unequal ropes would tilt it, and the rise of its centre
    // would no longer follow so simply.
    s.rope(Line{.name = "Left Rope", .a = {ceiling, {-0.1f, 1.5f}}, .b = {block, {-0.1f, 0.1f}}});
    s.rope(Line{.name = "Right Rope", .a = {ceiling, {0.1f, 1.5f}}, .b = {block, {0.1f, 0.1f}}});
    auto bullet = s.add(Ball{.name = "Bullet",
                             .at = {-1.5f, 0},
                             .radius = 0.015f,
                             .mass = pendulum_bullet_mass,
                             .color = colors::dark,
                             .velocity = {pendulum_bullet_speed, 0},
                             .elasticity = 0});
    // The bullet must stay in the block for V = m·u/(m + M) to hold. If it bounced off, the block
    // would take up more momentum and rise higher.
    s.body(bullet).impact = doc::ImpactMode{doc::ImpactStick{}};
    s.body(block).vectors = doc::BodyVectors{.velocity = true, .path = true};
    s.add(
        Meter{.body = bullet, .quantity = "Speed", .label = "Speed of the bullet", .unit = "m/s"});
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed of the block", .unit = "m/s"});
    s.add(Meter{.body = block, .quantity = "Pos Y", .label = "Rise of the block", .unit = "m"});
    // A heavier block moves off more slowly and rises less: at 5 kg, V = 3/5.05 ≈ 0.59 m/s and the
    // rise is only about 0.018 m.
    s.add(Control{.target = block,
                  .property = ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 5,
                  .label = "Mass of the block"});
    s.graph("Time", {{block, "Pos Y"}});
    // The maximum picks the top of the swing, where the block stands still for a moment, and
    // ignores the way back. It needs no correction for a starting height because the centre begins
    // at y = 0.
    s.exercise({.question = "How high does the block rise?",
                .body = block,
                .quantity = "Pos Y",
                .statistic = Statistic::Maximum,
                .unit = "m",
                .explanation = "In the impact momentum is kept: V = 0.05·60/(0.05 + 1.95) = "
                               "1.5 m/s. In the swing energy is kept: h = V²/(2·g) = "
                               "2.25/19.62 ≈ 0.115 m."});
    s.scene().view_settings.viewport_zoom = 1.5f;
    s.centre_view({-0.6f, 0.6f});
    return s.take();
}

// A 50 g bullet at 80 m/s through a 1 kg block 20 cm thick that resists it with 590 N. Inside,
// the speed relative to the block falls as u² − 2·R·(1/m + 1/M)·d: from 80 to
// √(6400 − 2·590·21·0.2) = 38 m/s. With momentum, 0.05·80 = 0.05·v + 1·V and v − V = 38, so the
// bullet leaves at 40 m/s and the block at 2 m/s; R·d = 118 J turn into heat. Friction
// (μ = 0.2) stops the block after 2²/(2·0.2·9.81) ≈ 1 m; the bullet ends in a sand bank.
TemplateScene build_bullet_through_a_block(const TranslationTable& t) {
    SceneBuilder s(t, "Bullet Through a Block");
    s.about("A bullet passes through a wooden block, which slides off; the bullet ends in sand.",
            "Momentum is kept while the bullet passes through; much kinetic energy becomes heat.");
    // Friction is 0.2 on the floor and on the block alike, the μ used for the sliding distance. It
    // slows the block by 0.2·9.81 ≈ 1.96 m/s².
    s.add(Floor{.from = -3, .to = 5, .friction = 0.2f, .elasticity = 0});
    // The muzzle is at −1.35 + 0.25 = −1.10 m and the bullet starts at −1 m, so it is already
    // outside the launcher and loses no speed to it.
    s.add(Box{.name = "Launcher",
              .at = {-1.35f, 0.1f},
              .width = 0.5f,
              .height = 0.06f,
              .color = colors::dark,
              .fixed = true});
    // The width is the path d = 0.2 m of the bullet through the wood, so making the block wider
    // also makes the bullet lose more speed. The centre is at the height of the bullet, which
    // keeps the push from tipping the block over.
    auto block = s.add(Box{.name = "Block",
                           .at = {0, 0.1f},
                           .width = 0.2f,
                           .height = 0.2f,
                           .mass = 1,
                           .color = colors::wood,
                           .elasticity = 0,
                           .friction = 0.2f});
    // Reaches from x = 3.0 to 3.6 m, beyond the 1 m or so that the block slides, so the block does
    // not run into it. Gravity lowers the bullet by only about 4 cm on the way, so it strikes the
    // bank and not the floor. With the same 590 N against it, its remaining 40 J would be used up
    // in 40/590 ≈ 0.07 m.
    s.add(Box{.name = "Sand Bank",
              .at = {3.3f, 0.4f},
              .width = 0.6f,
              .height = 0.8f,
              .color = colors::yellow,
              .fixed = true});
    auto bullet = s.add(Ball{.name = "Bullet",
                             .at = {-1, 0.1f},
                             .radius = 0.01f,
                             .mass = 0.05f,
                             .color = colors::dark,
                             .velocity = {80, 0},
                             .elasticity = 0});
    // The resistance is a force in newtons, so the heat is this force times the path inside:
    // 590·0.2 = 118 J. Too large a value would leave the bullet in the block: the limit for these
    // masses is 6400/(2·21·0.2) ≈ 762 N.
    s.body(bullet).impact = doc::ImpactMode{doc::ImpactPassThrough{.resistance = 590}};
    // Sets the path without the velocity arrow, which is why `show_velocity` is not used for the
    // bullet: that helper turns the arrow on.
    s.body(bullet).vectors = doc::BodyVectors{.path = true};
    show_velocity(s, block);
    s.add(
        Meter{.body = bullet, .quantity = "Speed", .label = "Speed of the bullet", .unit = "m/s"});
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed of the block", .unit = "m/s"});
    // The condition ties this reading to the stretch beyond x = 1 m. When the bullet gets there
    // the block has moved only about 5 cm, so the two are well apart and the resistance no longer
    // acts. Names of one word stand without brackets in these expressions; names with a space,
    // such as [Cart A], have them.
    s.add(Meter{.body = bullet,
                .quantity = "Speed",
                .label = "Speed of the bullet as it leaves the block",
                .unit = "m/s",
                .condition = "Bullet.x > 1"});
    // The bullet gets through over the whole range. Even at 0.5 kg, 6400 − 2·590·22·0.2 = 1208 is
    // left under the root, a relative speed of about 35 m/s; at 5 kg it leaves at about 41 m/s.
    s.add(Control{.target = block,
                  .property = ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 5,
                  .label = "Mass of the block"});
    s.graph("Time", {{block, "Vel X"}});
    // The block is fastest as the bullet comes out, because from then on only friction acts on it.
    // The bullet is inside for just a few thousandths of a second, so friction takes hardly
    // anything off the 2 m/s.
    s.exercise({.question = "How fast does the block move just after the bullet passes through?",
                .body = block,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "The bullet leaves at 40 m/s. Momentum: 0.05·80 = 0.05·40 + 1·V, "
                               "so V = 4 − 2 = 2 m/s."});
    s.centre_view({1, 1});
    return s.take();
}

// Seen from above. A 1 kg puck at 3 m/s meets a 3 kg puck coming at 1 m/s: the total momentum
// is 3 − 3 = 0, so after an elastic collision each goes back with its own speed (A at −3 m/s,
// B at +1 m/s) and kinetic energy stays 4.5 + 1.5 = 6 J. They meet at t = 3.5/4 ≈ 0.88 s.
TemplateScene build_head_on_elastic_collision(const TranslationTable& t) {
    // The masses and speeds are chosen as a pair: 1·3 and 3·1 cancel. Changing one of the four
    // numbers gives a total momentum other than 0, and the pucks then no longer turn back at their
    // own speeds.
    SceneBuilder s(t, "Head-on Elastic Collision");
    s.about("Two pucks move towards each other on an air table and bounce apart.",
            "In an elastic collision both momentum and kinetic energy are kept.");
    seen_from_above(s);
    // The right edge is at −2.5 + 0.2 = −2.3 m and the left edge of Puck B at 1.5 − 0.3 = 1.2 m,
    // so 3.5 m close at 3 + 1 = 4 m/s. Both centres have y = 0, which keeps the impact central and
    // the motion along x.
    auto a = s.add(Ball{.name = "Puck A",
                        .at = {-2.5f, 0},
                        .radius = 0.2f,
                        .mass = 1,
                        .color = colors::red,
                        .velocity = {3, 0},
                        .elasticity = 1,
                        .friction = 0});
    auto b = s.add(Ball{.name = "Puck B",
                        .at = {1.5f, 0},
                        .radius = 0.3f,
                        .mass = 3,
                        .color = colors::blue,
                        .velocity = {-1, 0},
                        .elasticity = 1,
                        .friction = 0});
    show_velocity(s, a);
    show_velocity(s, b);
    s.add(Label{.text = "Seen from above: an air table", .at = {-3.5f, 2.6f}});
    s.add(Meter{.body = a, .quantity = "Vel X", .label = "Velocity of Puck A", .unit = "m/s"});
    s.add(Meter{.body = b, .quantity = "Vel X", .label = "Velocity of Puck B", .unit = "m/s"});
    // Depends on signed velocities: with speeds instead, the sum would be 6 and not 0.
    s.add(Meter{.quantity = "Formula",
                .formula = "[Puck A].m*[Puck A].vx + [Puck B].m*[Puck B].vx",
                .label = "Total momentum",
                .unit = "kg·m/s"});
    s.add(Meter{.quantity = "Formula",
                .formula = "0.5*[Puck A].m*[Puck A].v^2 + 0.5*[Puck B].m*[Puck B].v^2",
                .label = "Total kinetic energy",
                .unit = "J"});
    // With a mass other than 3 kg the total is no longer 0. At 1 kg, for example, it is 3 − 1 = 2
    // kg·m/s and the equal pucks swap velocities: A goes back at 1 m/s and B at 3 m/s.
    s.add(Control{.target = b,
                  .property = ControlProperty::Mass,
                  .minimum = 0.5f,
                  .maximum = 5,
                  .label = "Mass of Puck B"});
    s.graph("Time", {{a, "Vel X"}, {b, "Vel X"}});
    // Asks for Vel X and not Speed, because the speed of Puck B is 1 m/s both before and after;
    // only the sign shows that it has turned round. The final value is taken after the impact and
    // stays constant without friction.
    s.exercise({.question = "What is the velocity of Puck B after the collision (positive to the "
                            "right)?",
                .body = b,
                .quantity = "Vel X",
                .statistic = Statistic::Final,
                .unit = "m/s",
                .explanation = "The total momentum is 1·3 + 3·(−1) = 0 and stays 0. With kinetic "
                               "energy kept too, each puck goes back with its own speed: "
                               "Puck B at +1 m/s, Puck A at −3 m/s."});
    s.centre_view({0, 0});
    return s.take();
}

} // namespace

const TemplateContent collision{
    build_collision,
    R"(### What we will see
Two carts glide on an air track without friction. Cart A (1 kg) runs at 3 m/s into Cart B (2 kg), which stands still. After the collision Cart A rolls back and Cart B moves off.

### Look for
- The total momentum meter: it reads the same before and after the collision.
- The velocity graph: both velocities jump at the moment of the collision.
- The total kinetic energy: with a perfectly elastic bumper it is the same after the collision too.

### Try this
- Predict how fast Cart B moves after the collision, then run and check.
- Make the two masses equal: what does Cart A do after the collision?
- Lower the elasticity of the collision: which meter changes after the collision, and which does not?

### In everyday life
Billiard balls, bumper cars and railway wagons being coupled: whatever the bodies are made of, the momentum they share before a collision is the momentum they share after it.)",
    R"(### Τι θα δούμε
Δύο αμαξίδια γλιστρούν χωρίς τριβές σε αεροδιάδρομο. Το αμαξίδιο Α (1 kg) κινείται με 3 m/s και συγκρούεται με το αμαξίδιο Β (2 kg), που είναι ακίνητο. Μετά την κρούση το αμαξίδιο Α γυρίζει πίσω και το Β ξεκινά προς τα εμπρός.

### Τι να προσέξουμε
- Το όργανο της συνολικής ορμής: δείχνει την ίδια τιμή πριν και μετά την κρούση.
- Τη γραφική παράσταση των ταχυτήτων: και οι δύο ταχύτητες αλλάζουν απότομα τη στιγμή της κρούσης.
- Τη συνολική κινητική ενέργεια: με τέλεια ελαστικό προφυλακτήρα μένει ίδια και μετά την κρούση.

### Δοκίμασε
- Πρόβλεψε πόσο γρήγορα θα κινηθεί το αμαξίδιο Β μετά την κρούση και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε τις δύο μάζες ίσες: τι κάνει το αμαξίδιο Α μετά την κρούση;
- Μείωσε την ελαστικότητα της κρούσης: ποιο όργανο αλλάζει μετά την κρούση και ποιο όχι;

### Στην καθημερινή ζωή
Οι μπάλες του μπιλιάρδου, τα συγκρουόμενα αυτοκινητάκια, τα βαγόνια που ενώνονται στον σταθμό: από ό,τι κι αν είναι φτιαγμένα τα σώματα, η συνολική ορμή τους πριν από μια κρούση είναι ίση με τη συνολική ορμή τους μετά από αυτήν.)",
    "([Cart B].x > 4.5) or ([Cart A].x < -5)",
};

// The condition multiplies comparisons that count as 0 or 1, so the product exceeds 0.5 only if
// all three hold. It becomes true just after the light ball has passed its peak, at about 1.3 s.
// The time and the height of 2 m shut out the first fall, which starts at 1.40 m and ends after
// about 0.4 s.
const TemplateContent heavy_and_light_ball{
    build_heavy_and_light_ball,
    R"(### What we will see
A small, light ball sits just above a big, heavy one. Both are dropped together from less than a metre. The big ball bounces off the ground and hits the small one, which shoots up several times higher than it started.

### Look for
- The velocity graph: the heavy ball's velocity turns upward first, then the light ball's jumps to a large upward value.
- The heavy ball: after it has knocked the light one it rises far less than it fell.
- The height meter of the light ball at the top of its flight.

### Try this
- Predict how high the light ball rises, then run and check.
- Make the light ball heavier with the slider: does it still rise as high?
- Explain where the light ball's extra energy comes from.

### In everyday life
Drop a tennis ball resting on a basketball and it flies to the ceiling. The same hand-over of momentum from a heavy body to a light one lets a slingshot or a golf club send a ball off much faster than it moves itself.)",
    R"(### Τι θα δούμε
Μια μικρή, ελαφριά μπάλα βρίσκεται λίγο πάνω από μια μεγάλη, βαριά μπάλα. Τις αφήνουμε μαζί από ύψος μικρότερο από ένα μέτρο. Η μεγάλη μπάλα αναπηδά στο έδαφος και χτυπά τη μικρή, που εκτοξεύεται πολλές φορές ψηλότερα από εκεί που ξεκίνησε.

### Τι να προσέξουμε
- Τη γραφική παράσταση των ταχυτήτων: πρώτα αλλάζει φορά η ταχύτητα της βαριάς μπάλας και μετά η ταχύτητα της ελαφριάς γίνεται απότομα μεγάλη και προς τα πάνω.
- Τη βαριά μπάλα: αφού χτυπήσει την ελαφριά, ανεβαίνει πολύ λιγότερο από όσο έπεσε.
- Την ένδειξη του ύψους της ελαφριάς μπάλας στο ψηλότερο σημείο της πτήσης της.

### Δοκίμασε
- Πρόβλεψε πόσο ψηλά θα ανέβει η ελαφριά μπάλα και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε την ελαφριά μπάλα βαρύτερη με τον ρυθμιστή: ανεβαίνει ακόμα τόσο ψηλά;
- Εξήγησε από πού παίρνει η ελαφριά μπάλα την επιπλέον ενέργειά της.

### Στην καθημερινή ζωή
Άφησε ένα μπαλάκι του τένις πάνω σε μια μπάλα του μπάσκετ και θα πεταχτεί ως το ταβάνι. Η ίδια μεταφορά ορμής από ένα βαρύ σώμα σε ένα ελαφρύ επιτρέπει σε μια σφεντόνα ή σε ένα μπαστούνι του γκολφ να στέλνει την μπάλα πολύ πιο γρήγορα απ' όσο κινείται το ίδιο.)",
    "(t > 0.5) * ([Light Ball].vy < 0) * ([Light Ball].y > 2) > 0.5",
};

// Cart B alone is enough for the condition, as the total momentum points right and the joined
// carts can only go that way. It passes 4 m at 0.8 + 4/2 = 2.8 s, still 2 m from the end of the
// track.
const TemplateContent inelastic_collision{
    build_inelastic_collision,
    R"(### What we will see
Cart A (2 kg) has a sticky front. It runs at 3 m/s into Cart B (1 kg), which stands still, sticks to it, and the two move on together.

### Look for
- The total momentum meter: it reads 6 kg·m/s before and after the collision.
- The total kinetic energy: it drops at the collision and stays lower afterwards.
- After the collision both velocity meters show the same value.

### Try this
- Predict the common velocity of the two carts, then run and check.
- Work out what fraction of the kinetic energy is lost, and compare it with the meter.
- Make Cart B heavier: is more or less kinetic energy lost?

### In everyday life
Railway wagons that couple, a football caught by the goalkeeper, two cars that crash and stay locked together: when bodies stick, momentum is kept but much of the kinetic energy turns into heat, sound and bent metal.)",
    R"(### Τι θα δούμε
Το αμαξίδιο Α (2 kg) έχει κολλώδη μπροστινή πλευρά. Κινείται με 3 m/s, συγκρούεται με το ακίνητο αμαξίδιο Β (1 kg), κολλά πάνω του και τα δύο συνεχίζουν μαζί.

### Τι να προσέξουμε
- Το όργανο της συνολικής ορμής: δείχνει 6 kg·m/s πριν και μετά την κρούση.
- Τη συνολική κινητική ενέργεια: μειώνεται τη στιγμή της κρούσης και μένει μικρότερη μετά.
- Μετά την κρούση τα δύο όργανα της ταχύτητας δείχνουν την ίδια τιμή.

### Δοκίμασε
- Πρόβλεψε την κοινή ταχύτητα των δύο αμαξιδίων και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε τι ποσοστό της κινητικής ενέργειας χάνεται και σύγκρινέ το με την ένδειξη του οργάνου.
- Κάνε το αμαξίδιο Β βαρύτερο: χάνεται περισσότερη ή λιγότερη κινητική ενέργεια;

### Στην καθημερινή ζωή
Βαγόνια που ενώνονται, μια μπάλα που την πιάνει ο τερματοφύλακας, δύο αυτοκίνητα που συγκρούονται και μένουν σφηνωμένα: όταν τα σώματα κολλούν, η ορμή διατηρείται, αλλά μεγάλο μέρος της κινητικής ενέργειας γίνεται θερμότητα, ήχος και παραμόρφωση.)",
    "[Cart B].x > 4",
};

// The condition becomes true when Ball 5 starts back from its highest point, at x ≈ 0.404 + 0.5 =
// 0.904 m. The limit of 0.6 m keeps small backward movements near its rest place at 0.404 m from
// counting as the turn.
const TemplateContent newtons_cradle{
    build_newtons_cradle,
    R"(### What we will see
Five equal steel balls hang side by side from a beam. Ball 1 is pulled aside to 30° and let go. It knocks into the row and stops; Ball 5, at the other end, flies off and rises as high as Ball 1 started.

### Look for
- The middle balls: they hardly move, yet the knock passes through them.
- The speed meters: Ball 5 leaves with the speed Ball 1 arrived with.
- The velocity graph: the velocity of Ball 1 falls to zero just as that of Ball 5 jumps up.

### Try this
- Predict how fast Ball 5 flies off, then run and check.
- Work out the height Ball 1 falls from: h = L·(1 − cos 30°).
- Think about it: why does one ball fly off, and not two balls at half the speed?

### In everyday life
The cradle on an office desk, a snooker ball that stops dead when it hits another head-on, the knock that runs along a line of coupled wagons: equal bodies in an elastic collision swap their velocities.)",
    R"(### Τι θα δούμε
Πέντε ίδιες ατσάλινες μπάλες κρέμονται η μία δίπλα στην άλλη από ένα δοκάρι. Απομακρύνουμε τη μπάλα 1 κατά 30° και την αφήνουμε. Χτυπά τη σειρά και σταματά· η μπάλα 5, στην άλλη άκρη, φεύγει και ανεβαίνει όσο ψηλά ξεκίνησε η μπάλα 1.

### Τι να προσέξουμε
- Τις μεσαίες μπάλες: σχεδόν δεν κινούνται, κι όμως η κρούση περνά μέσα από αυτές.
- Τα όργανα της ταχύτητας: η μπάλα 5 φεύγει με την ταχύτητα με την οποία έφτασε η μπάλα 1.
- Τη γραφική παράσταση των ταχυτήτων: η ταχύτητα της μπάλας 1 μηδενίζεται ακριβώς τη στιγμή που η ταχύτητα της μπάλας 5 γίνεται απότομα μεγάλη.

### Δοκίμασε
- Πρόβλεψε πόσο γρήγορα θα φύγει η μπάλα 5 και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε από ποιο ύψος κατεβαίνει η μπάλα 1: h = L·(1 − συν 30°).
- Σκέψου: γιατί φεύγει μία μπάλα και όχι δύο μπάλες με τη μισή ταχύτητα;

### Στην καθημερινή ζωή
Το λίκνο του Νεύτωνα στο γραφείο, η μπάλα του μπιλιάρδου που σταματά επί τόπου όταν χτυπά κεντρικά μια άλλη, το τράνταγμα που διατρέχει μια σειρά από ενωμένα βαγόνια: ίσα σώματα σε ελαστική κρούση ανταλλάσσουν ταχύτητες.)",
    "([Ball 5].x > 0.6) and ([Ball 5].vx < 0)",
};

// Which half of the condition comes true first depends on the mass of Puck B. With equal pucks, B
// reaches x = 3 m about 2 s after the impact, while A needs 2.7 s to reach 2.5 m to the side. At 2
// kg, B moves along x at only 0.6 m/s, and A gets to its limit first, in about 1.7 s.
const TemplateContent glancing_collision{
    build_glancing_collision,
    R"(### What we will see
We look down on an air table. Puck A glides at 2 m/s and strikes Puck B, which is at rest, a little off centre. The two pucks fly apart in different directions.

### Look for
- The two paths: for equal pucks they make a right angle after the collision.
- The meters of the total momentum along x and along y: neither changes at the collision.
- The velocity arrows: added together after the collision, they give Puck A's arrow before it.

### Try this
- Predict how fast Puck B moves after the collision, then run and check.
- Make Puck B heavier: is the angle between the paths still a right angle?
- Work out the total kinetic energy before and after the collision.

### In everyday life
Snooker and pool players use glancing collisions all the time: the cue ball and the ball it strikes part at a right angle. Physicists use the same rule to find the masses of particles from their tracks.)",
    R"(### Τι θα δούμε
Βλέπουμε από πάνω ένα τραπέζι αέρα. Ο δίσκος Α γλιστρά με 2 m/s και χτυπά λίγο έξω από το κέντρο του τον ακίνητο δίσκο Β. Οι δύο δίσκοι απομακρύνονται σε διαφορετικές κατευθύνσεις.

### Τι να προσέξουμε
- Τις δύο τροχιές: για ίδιους δίσκους σχηματίζουν ορθή γωνία μετά την κρούση.
- Τα όργανα της συνολικής ορμής στον άξονα x και στον άξονα y: καμία από τις δύο δεν αλλάζει στην κρούση.
- Τα βέλη των ταχυτήτων: αν τα προσθέσουμε μετά την κρούση, δίνουν το βέλος του δίσκου Α πριν από αυτήν.

### Δοκίμασε
- Πρόβλεψε πόσο γρήγορα θα κινηθεί ο δίσκος Β μετά την κρούση και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε τον δίσκο Β βαρύτερο: είναι ακόμα ορθή η γωνία ανάμεσα στις τροχιές;
- Υπολόγισε τη συνολική κινητική ενέργεια πριν και μετά την κρούση.

### Στην καθημερινή ζωή
Οι παίκτες του μπιλιάρδου χρησιμοποιούν συνεχώς πλάγιες κρούσεις: η λευκή μπάλα και η μπάλα που χτυπά απομακρύνονται σε ορθή γωνία. Οι φυσικοί χρησιμοποιούν τον ίδιο κανόνα για να βρίσκουν τις μάζες σωματιδίων από τα ίχνη τους.)",
    "([Puck B].x > 3) or (abs([Puck A].y) > 2.5)",
};

const TemplateContent ballistic_pendulum{
    build_ballistic_pendulum,
    R"(### What we will see
A bullet of 50 g is fired at 60 m/s into a wooden block of 1.95 kg that hangs on two ropes. The bullet stays in the block, and the block swings up a little and comes back.

### Look for
- The speed of the block just after the impact: much smaller than the bullet's speed.
- The rise meter at the top of the swing.
- The block keeps level while it swings, because its two ropes stay parallel.

### Try this
- Predict how high the block rises, then run and check.
- Work backwards: from the rise alone, find the speed of the bullet.
- Make the block heavier: how does the rise change?

### In everyday life
Before electronic timers, the speed of a bullet was measured exactly this way. The same two steps, momentum in the impact and energy afterwards, explain how far a car is thrown in a crash.)",
    R"(### Τι θα δούμε
Ένα βλήμα 50 g εκτοξεύεται με 60 m/s μέσα σε ένα ξύλινο κουτί 1,95 kg που κρέμεται από δύο σχοινιά. Το βλήμα σφηνώνεται στο κουτί και το κουτί ανεβαίνει λίγο και επιστρέφει.

### Τι να προσέξουμε
- Την ταχύτητα του κουτιού αμέσως μετά την κρούση: είναι πολύ μικρότερη από την ταχύτητα του βλήματος.
- Την ένδειξη του ύψους ανόδου στο ψηλότερο σημείο.
- Το κουτί μένει οριζόντιο καθώς αιωρείται, γιατί τα δύο σχοινιά του μένουν παράλληλα.

### Δοκίμασε
- Πρόβλεψε πόσο ψηλά θα ανέβει το κουτί και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε τον υπολογισμό ανάποδα: μόνο από το ύψος ανόδου, βρες την ταχύτητα του βλήματος.
- Κάνε το κουτί βαρύτερο: πώς αλλάζει το ύψος ανόδου;

### Στην καθημερινή ζωή
Πριν από τα ηλεκτρονικά χρονόμετρα, η ταχύτητα ενός βλήματος μετριόταν ακριβώς με αυτόν τον τρόπο. Τα ίδια δύο βήματα, διατήρηση της ορμής στην κρούση και διατήρηση της ενέργειας μετά, εξηγούν πόσο μακριά εκσφενδονίζεται ένα αυτοκίνητο σε μια σύγκρουση.)",
    "(Block.y > 0.01) and (Block.vy < 0)",
};

// The block is also at rest before the bullet arrives, so its low speed alone would make the
// condition true at once; t > 0.3 rules that out, as the hit comes after about 0.01 s. With the
// starting mass the block then slides for 2/1.96 ≈ 1 s before the condition holds.
const TemplateContent bullet_through_a_block{
    build_bullet_through_a_block,
    R"(### What we will see
A bullet of 50 g at 80 m/s passes right through a wooden block of 1 kg resting on a table. The wood slows the bullet down, the block slides off and stops, and the bullet ends up in a sand bank.

### Look for
- The speed of the bullet as it leaves the block: it has lost half its speed.
- The speed of the block just after the bullet has passed: about 2 m/s.
- The path of the bullet: it goes on almost in a straight line.

### Try this
- Predict how fast the block moves, then run and check.
- Work out the kinetic energy before and after: how much became heat in the wood?
- Make the block heavier: does the bullet leave it faster or slower?

### In everyday life
An arrow through a target, a nail through a plank, a meteorite through the air: a body that pushes its way through matter is slowed by a resisting force, and the energy it loses heats what it passes through.)",
    R"(### Τι θα δούμε
Ένα βλήμα 50 g με ταχύτητα 80 m/s διαπερνά ένα ξύλινο κουτί 1 kg που βρίσκεται πάνω σε τραπέζι. Το ξύλο επιβραδύνει το βλήμα, το κουτί γλιστρά και σταματά, και το βλήμα καταλήγει σε ένα ανάχωμα από άμμο.

### Τι να προσέξουμε
- Την ταχύτητα του βλήματος τη στιγμή που βγαίνει από το κουτί: έχει χάσει τη μισή ταχύτητά του.
- Την ταχύτητα του κουτιού αμέσως μόλις περάσει το βλήμα: περίπου 2 m/s.
- Την τροχιά του βλήματος: συνεχίζει σχεδόν σε ευθεία γραμμή.

### Δοκίμασε
- Πρόβλεψε πόσο γρήγορα θα κινηθεί το κουτί και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε την κινητική ενέργεια πριν και μετά: πόση έγινε θερμότητα μέσα στο ξύλο;
- Κάνε το κουτί βαρύτερο: το βλήμα βγαίνει από αυτό πιο γρήγορα ή πιο αργά;

### Στην καθημερινή ζωή
Ένα βέλος που διαπερνά τον στόχο, ένα καρφί που περνά μια σανίδα, ένας μετεωρίτης μέσα στον αέρα: ένα σώμα που ανοίγει δρόμο μέσα στην ύλη επιβραδύνεται από μια δύναμη αντίστασης, και η ενέργεια που χάνει θερμαίνει ό,τι διαπερνά.)",
    "(t > 0.3) * (abs(Block.vx) < 0.01) > 0.5",
};

// The absolute values cover both directions, since the slider decides which puck leaves faster.
// With the starting masses Puck A reaches −4 m first: it turns at x = 0.125 m and needs 4.125/3 ≈
// 1.4 s more, about 2.25 s in all.
const TemplateContent head_on_elastic_collision{
    build_head_on_elastic_collision,
    R"(### What we will see
We look down on an air table. Puck A (1 kg) moves right at 3 m/s and Puck B (3 kg) moves left at 1 m/s. They meet head-on and bounce apart.

### Look for
- The total momentum meter: it reads 0 all the time, before and after the collision.
- The total kinetic energy: 6 J before and after.
- Each puck leaves with the speed it came with, in the opposite direction.

### Try this
- Predict the velocity of Puck B after the collision, then run and check.
- Change the mass of Puck B: is the total momentum still zero? What happens to the speeds?
- Check that the speed at which the pucks approach equals the speed at which they separate.

### In everyday life
Two equal trolleys pushed towards each other with springs between them, colliding gas molecules, a tennis ball meeting a racket: in an elastic collision the bodies move apart as fast as they came together.)",
    R"(### Τι θα δούμε
Βλέπουμε από πάνω ένα τραπέζι αέρα. Ο δίσκος Α (1 kg) κινείται προς τα δεξιά με 3 m/s και ο δίσκος Β (3 kg) προς τα αριστερά με 1 m/s. Συγκρούονται κεντρικά και απομακρύνονται.

### Τι να προσέξουμε
- Το όργανο της συνολικής ορμής: δείχνει συνεχώς 0, πριν και μετά την κρούση.
- Τη συνολική κινητική ενέργεια: 6 J πριν και μετά.
- Κάθε δίσκος φεύγει με την ταχύτητα που είχε όταν ήρθε, αλλά με αντίθετη φορά.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα του δίσκου Β μετά την κρούση και μετά τρέξε το πείραμα για να το ελέγξεις.
- Άλλαξε τη μάζα του δίσκου Β: είναι ακόμα μηδέν η συνολική ορμή; Τι γίνεται με τις ταχύτητες;
- Έλεγξε ότι η ταχύτητα με την οποία πλησιάζουν οι δίσκοι είναι ίση με την ταχύτητα με την οποία απομακρύνονται.

### Στην καθημερινή ζωή
Δύο ίδια καροτσάκια με ελατήρια ανάμεσά τους, μόρια αερίου που συγκρούονται, ένα μπαλάκι του τένις που συναντά τη ρακέτα: σε μια ελαστική κρούση τα σώματα απομακρύνονται τόσο γρήγορα όσο πλησίασαν.)",
    "(abs([Puck A].x) > 4) or (abs([Puck B].x) > 4)",
};

// Leads from the impact to the swing in the order of the calculation: the speed V found in one
// step is what the next one needs for the height. `scene` should be the pendulum scene, because
// the measured step looks for a body named "Block".
std::vector<doc::LessonStep> ballistic_pendulum_steps(const doc::SceneModel& scene,
                                                      const TranslationTable& table) {
    // The number after the choices is the index of the right one, counted from 0, so reordering
    // the choices means changing it. The number steps hold their answers as literals, 1.5 and
    // 97.5, for the starting masses; the measured step names a body, a quantity and a statistic
    // instead and carries no figure of its own. The 97.5 % can be checked as M/(m + M) = 1.95/2.
    return StepBuilder(scene, table)
        .read("A bullet of 50 g flies at 60 m/s into a block of 1.95 kg that hangs on two ropes. "
              "Press Run and watch the block.")
        .choice("The impact lasts a few thousandths of a second.",
                "What stays the same during the impact?",
                {"the total momentum", "the total kinetic energy", "the speed of the bullet"}, 0,
                "During the short impact the ropes hardly turn, so no outside force acts along "
                "the motion: momentum is kept. Kinetic energy is not: the wood is crushed and "
                "heats up.")
        .number("Use conservation of momentum: m·u = (m + M)·V.",
                "How fast does the block move, with the bullet in it, just after the impact?", 1.5,
                "m/s", "V = 0.05·60/(0.05 + 1.95) = 3/2 = 1.5 m/s.")
        .measured("During the swing the mechanical energy is kept: ½·(m + M)·V² = (m + M)·g·h.",
                  {.question = "How high does the block rise?",
                   .body = "Block",
                   .quantity = "Pos Y",
                   .statistic = Statistic::Maximum,
                   .unit = "m",
                   .explanation = "h = V²/(2·g) = 1.5²/(2·9.81) ≈ 0.115 m."})
        .number("Compare the kinetic energy of the bullet, ½·0.05·60² = 90 J, with the kinetic "
                "energy of the block and bullet just after the impact.",
                "What percentage of the kinetic energy is lost in the impact?", 97.5, "%",
                "After the impact ½·2·1.5² = 2.25 J is left: 2.5 % of 90 J, so 97.5 % is lost.")
        .written("A ballistic pendulum measures the speed of a bullet.",
                 "Explain how to find the speed of the bullet when you know only the two masses "
                 "and the rise of the block.")
        .take();
}

// Written for the scene with Cart A and Cart B at its starting values. The steps that have the
// learner change a slider come last, so the earlier answers are worked out for the elastic case
// with 1 kg and 2 kg.
std::vector<doc::LessonStep> elastic_collision_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table) {
    // The speed of Cart B is asked for before the velocity of Cart A, because the later step puts
    // it into 3 = 1·v_A + 2·v_B. The answer −1 keeps its sign, as positive means to the right. In
    // both choice steps index 1 marks the middle answer: momentum is "the same as before", while
    // at elasticity 0 the kinetic energy is "smaller than before".
    return StepBuilder(scene, table)
        .read("Cart A (1 kg) runs at 3 m/s into Cart B (2 kg), which stands still. The bumper is "
              "perfectly elastic. Press Run and watch the meters.")
        .number("Momentum is mass times velocity.",
                "What is the total momentum of the two carts before the collision?", 3, "kg·m/s",
                "p = 1·3 + 2·0 = 3 kg·m/s.")
        .choice("Watch the total momentum meter during the collision.",
                "After the collision the total momentum is…",
                {"smaller than before", "the same as before", "larger than before"}, 1,
                "The carts push on each other with equal and opposite forces, so the momentum "
                "one gains the other loses.")
        .measured("In an elastic collision kinetic energy is kept as well as momentum.",
                  {.question = "How fast does Cart B move after the collision?",
                   .body = "Cart B",
                   .quantity = "Speed",
                   .statistic = Statistic::Maximum,
                   .unit = "m/s",
                   .explanation = "v_B = 2·m_A·v/(m_A + m_B) = 2·1·3/3 = 2 m/s."})
        .number("Use the total momentum: 3 = 1·v_A + 2·v_B.",
                "What is the velocity of Cart A after the collision (positive to the right)?", -1,
                "m/s", "v_A = 3 − 2·2 = −1 m/s: Cart A rolls back at 1 m/s.")
        .choice("Set the elasticity of the collision to 0 and run again.",
                "With elasticity 0, the total kinetic energy after the collision is…",
                {"the same as before", "smaller than before", "zero"}, 1,
                "The carts move on together at 1 m/s: the momentum is still 3 kg·m/s, but only "
                "½·3·1² = 1.5 J of the 4.5 J is left.")
        .written("Make the two masses equal and run again.",
                 "What does Cart A do after the collision? Explain why.")
        .take();
}

} // namespace vt::teaching::collisions
