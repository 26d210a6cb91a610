/*
 * Builds nine ready-made mechanics scenes, from an Atwood machine to a rack and pinion, and the
 * question steps for two lessons on them. Each builder adds bodies to a SceneBuilder first, then
 * connects them by the ids it got back, adds meters, graphs and in most scenes an exercise, and
 * ends by taking the finished scene. Pulleys, slots, slides and gears are written into the
 * document as joints through small helpers here. A constant for each scene ties its builder to
 * English and Greek notes and a formula string. The same numbers appear in geometry, formulas,
 * explanations and notes, so a change to a mass, radius or length has to be carried through all of
 * them.
 */
#include "teaching/library/mechanism_templates.h"

#include "base/unique_id.h"
#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <cmath>
#include <numbers>
#include <string>

namespace vt::teaching::mechanisms {

namespace {

using doc::Statistic;

// Single precision, to match the float speeds and angles it goes into: 2 * pi as a motor speed is
// one turn a second, and the chain uses 180 / pi to turn atan2's radians into degrees.
constexpr float pi = std::numbers::pi_v<float>;

// The builder's vocabulary has no pulleys, slots or gears: these put the connection into the
// document directly, named through the translation table like everything else.
doc::UniqueID add_connection(SceneBuilder& s, std::string_view name, doc::JointModel j) {
    // The id is made here, so whatever id a caller left in the joint is overwritten. Callers keep
    // the returned id when a gear has to refer to this joint later.
    j.id = new_unique_id();
    j.name = s.text(name);
    // The id is copied out before the joint is moved into the scene. Reading j.id after the move
    // would give an unspecified value, and gears built on it would point at nothing.
    doc::UniqueID id = j.id;
    s.scene().joints.push_back(std::move(j));
    return id;
}

// A pin about `at` on which `moving` turns, held by `holder`. The moving body is the
// connection's first body, so that a motor's speed is the moving body's own turning rate and a
// gear can couple it.
doc::UniqueID turning_pin(SceneBuilder& s, std::string_view name, doc::UniqueID moving,
                          doc::UniqueID holder, doc::Vector2 at,
                          std::optional<float> motor_speed = {}, float motor_torque = 200) {
    // One helper serves both free pins and driven ones: the presence of a speed decides the joint
    // type, and without a speed the torque argument is ignored. Both anchors get the same scene
    // point, so the bodies must already be placed with that point where the pin belongs on each of
    // them. A speed of zero still counts as a speed and makes a motor that holds still.
    doc::JointModel j;
    j.type = motor_speed ? doc::JointType::Motor : doc::JointType::Revolute;
    j.body_a = std::move(moving);
    j.body_b = std::move(holder);
    j.anchor_a = at;
    j.anchor_b = at;
    if (motor_speed) {
        j.motor_speed = *motor_speed;
        j.motor_torque = motor_torque;
    }
    return add_connection(s, name, std::move(j));
}

// Couples the turning of the bodies of two pins or of a pin and a slide; `a` and `b` are those
// connections' moving bodies.
doc::UniqueID gear(SceneBuilder& s, std::string_view name, const doc::UniqueID& a,
                   const doc::UniqueID& b, doc::Vector2 at_a, doc::Vector2 at_b,
                   doc::UniqueID joint_a, doc::UniqueID joint_b, float radius_a, float radius_b,
                   doc::GearKind kind) {
    // The gear refers to two joints that must already be in the scene, so pins and slides are
    // added first and their ids passed in. Each of `a` and `b` has to be the body_a of its own
    // joint, which is why turning_pin puts the moving body first. The radii set the ratio: with
    // 0.2 and 0.6 the second body turns at a third of the first one's rate, reversed for Mesh and
    // in the same direction for Belt.
    doc::JointModel j;
    j.type = doc::JointType::Gear;
    j.body_a = a;
    j.body_b = b;
    j.anchor_a = at_a;
    j.anchor_b = at_b;
    j.gear_joint_a = std::move(joint_a);
    j.gear_joint_b = std::move(joint_b);
    j.gear_radius_a = radius_a;
    j.gear_radius_b = radius_b;
    j.gear_kind = kind;
    return add_connection(s, name, std::move(j));
}

// A fixed body of any outline, for what the vocabulary's slabs do not draw.
doc::UniqueID fixed_body(SceneBuilder& s, std::string_view name, doc::Shape shape, doc::Vector2 at,
                         doc::Color color) {
    // Only the type, outline, place and colours are set; material, sensor flag and everything else
    // keep the model's defaults. Callers that need more, such as the bump's friction or the
    // track's transparent fill, change the body afterwards through s.body with the returned id.
    doc::BodyModel b;
    b.id = new_unique_id();
    b.name = s.text(name);
    b.type = doc::BodyType::Static;
    b.shape = std::move(shape);
    b.transform.position = at;
    b.style.fill_color = color;
    b.style.stroke_color = color;
    doc::UniqueID id = b.id;
    s.scene().bodies.push_back(std::move(b));
    return id;
}

// A body's name as a formula reads it, in the language the scene is built in, bracketed so that
// a name of several words reads as one.
std::string formula_name(const SceneBuilder& s, std::string_view english) {
    // The name goes through the same s.text lookup that names the bodies, so the formula still
    // finds its body when the scene is built in Greek. Writing the English name straight into a
    // meter's formula would miss the translated body.
    std::string out = "[";
    out.append(s.text(english));
    out.append("]");
    return out;
}

// A wheel: a disc whose turning shows by its outline.
doc::UniqueID wheel(SceneBuilder& s, std::string_view name, doc::Vector2 at, float radius,
                    float mass, doc::Color color) {
    // The friction of 0.8 matters for the car, whose wheels have to grip the road. The gears and
    // pulleys made here are placed clear of one another and turn through gear joints, so their
    // surfaces transmit nothing.
    return s.add(Ball{.name = name,
                      .at = at,
                      .radius = radius,
                      .mass = mass,
                      .color = color,
                      .elasticity = 0,
                      .friction = 0.8f});
}

// Two blocks of 1.2 kg and 0.8 kg over a wheel: a = (m₁ − m₂)·g/(m₁ + m₂) = 0.4·9.81/2 =
// 1.96 m/s². The heavy block's bottom is 1.35 m above the floor, which it reaches after
// √(2·1.35/1.96) ≈ 1.17 s.
TemplateScene build_atwood_machine(const TranslationTable& t) {
    // The layout follows from the pulley: its centre is at (0, 4) with radius 0.25, so its top at
    // 4.25 clears the ceiling at 4.35, and the blocks hang at x = ±0.25, straight below its two
    // sides. Being 0.3 wide, they pass each other with a gap of 0.2 m. When the heavy block has
    // dropped its 1.35 m the light one's top is at 3.0 m, still well under the wheel's lowest
    // point at 3.75 m.
    SceneBuilder s(t, "Atwood Machine");
    s.about("Two blocks of different mass hang from a rope over a pulley.",
            "The net force on the system sets its acceleration: a = (m₁ − m₂)·g / (m₁ + m₂).");
    s.add(Floor{.from = -3, .to = 3});
    s.add(Ceiling{.bottom = 4.35f, .from = -1.5f, .to = 1.5f});
    auto heavy = s.add(Box{.name = "Heavy Block",
                           .at = {0.25f, 1.5f},
                           .width = 0.3f,
                           .height = 0.3f,
                           .mass = 1.2f,
                           .color = colors::red,
                           .elasticity = 0,
                           .friction = 0.5f});
    auto light = s.add(Box{.name = "Light Block",
                           .at = {-0.25f, 1.5f},
                           .width = 0.3f,
                           .height = 0.3f,
                           .mass = 0.8f,
                           .color = colors::blue,
                           .elasticity = 0,
                           .friction = 0.5f});
    // The rope is one joint between the two blocks, with no body for the wheel or the rope. Each
    // anchor is its block's centre, and its x equals the pulley radius, so both stretches are
    // vertical and the pull has no sideways part. If the radius changes, the blocks' x positions
    // and both anchors must change with it, or the blocks will start to swing.
    doc::JointModel rope;
    rope.type = doc::JointType::Pulley;
    rope.body_a = heavy;
    rope.body_b = light;
    rope.anchor_a = {0.25f, 1.5f};
    rope.anchor_b = {-0.25f, 1.5f};
    rope.pulley_center = doc::Vector2{0, 4};
    rope.pulley_radius = 0.25f;
    add_connection(s, "Pulley", std::move(rope));
    s.body(heavy).vectors = doc::BodyVectors{.forces = true};
    s.body(light).vectors = doc::BodyVectors{.forces = true};
    s.add(Meter{.body = heavy,
                .quantity = "Acceleration",
                .label = "Acceleration of the heavy block",
                .unit = "m/s²"});
    // One meter is enough for both blocks: the rope keeps its length, so whatever the heavy block
    // falls the light one rises, and their speeds are equal at every moment while the rope is
    // taut.
    s.add(Meter{.body = heavy, .quantity = "Speed", .label = "Speed of the blocks", .unit = "m/s"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    // Both sliders share the range 0.2 to 3 kg, so equal masses, which the notes and the lesson
    // ask for, can be reached from either side. At the extreme of 3 kg against 0.2 kg the formula
    // gives 2.8·9.81/3.2 ≈ 8.6 m/s², close to free fall but still below it.
    s.add(Control{.target = heavy,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.2f,
                  .maximum = 3,
                  .label = "Mass of the heavy block"});
    s.add(Control{.target = light,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.2f,
                  .maximum = 3,
                  .label = "Mass of the light block"});
    s.graph("Time", {{heavy, "Speed"}});
    // The reading time of 1 s has to lie before the landing at about 1.17 s. Later than that the
    // heavy block stands on the floor and v = a·t no longer describes it, so a change of masses or
    // starting height needs this time checked again.
    s.exercise({.question = "How fast are the blocks moving 1 s after they are let go?",
                .body = heavy,
                .quantity = "Speed",
                .statistic = Statistic::ValueAtTime,
                .time = 1.0,
                .unit = "m/s",
                .explanation = "a = (m₁ − m₂)·g / (m₁ + m₂) = (1.2 − 0.8)·9.81 / 2 ≈ 1.96 m/s², "
                               "so after 1 s v = a·t ≈ 1.96 m/s."});
    s.centre_view({0, 2.2f});
    return s.take();
}

// A 2 kg block on a table (μ = 0.2 for both surfaces) pulled by a 1 kg weight over a wheel at
// the table's edge: a = (m₂ − μ·m₁)·g/(m₁ + m₂) = (1 − 0.4)·9.81/3 = 1.96 m/s². The weight's
// bottom is 0.9 m above the floor: it lands after √(2·0.9/1.96) ≈ 0.96 s.
TemplateScene build_block_on_a_table(const TranslationTable& t) {
    // The table spans x = −3 to 0 with its top at 1.5 m, and the block's centre at 1.65 m puts its
    // underside exactly on it. The weight's left side is at x = 0.09, so it falls clear of the
    // table. Until the weight lands the block slides 0.9 m, which takes its front edge from −1.75
    // to −0.85, still short of the table's edge and of the wheel.
    SceneBuilder s(t, "Block on a Table");
    s.about("A weight hanging over the edge of a table pulls a block across it.",
            "The hanging weight accelerates both bodies against the friction on the block.");
    s.add(Floor{.from = -4, .to = 3});
    s.add(Box{.name = "Table",
              .at = {-1.5f, 0.75f},
              .width = 3,
              .height = 1.5f,
              .color = colors::wood,
              .friction = 0.2f,
              .fixed = true});
    // Block and table are given the same friction, 0.2, so the pair's value is 0.2 under either a
    // mean or a minimum of the two. Changing only one of them would make the 3.92 N in the
    // explanation depend on how the engine combines them.
    auto block = s.add(Box{.name = "Block",
                           .at = {-2, 1.65f},
                           .width = 0.5f,
                           .height = 0.3f,
                           .mass = 2,
                           .color = colors::blue,
                           .elasticity = 0,
                           .friction = 0.2f});
    auto weight = s.add(Box{.name = "Weight",
                            .at = {0.19f, 1.1f},
                            .width = 0.2f,
                            .height = 0.4f,
                            .mass = 1,
                            .color = colors::dark,
                            .elasticity = 0,
                            .friction = 0.5f});
    // The wheel's top is level with the block's centre and its right side above the weight's. The
    // rope towards the block leaves the wheel on its outer, lower side, so a small wheel keeps
    // that stretch all but level: it presses the block down by under 0.3 N.
    doc::JointModel rope;
    // The numbers put the wheel's top at 1.61 + 0.04 = 1.65, the height of the block's centre, and
    // its right side at 0.15 + 0.04 = 0.19, the weight's x. The anchors are the two bodies'
    // centres, so moving either body means moving its anchor and the wheel as well.
    rope.type = doc::JointType::Pulley;
    rope.body_a = block;
    rope.body_b = weight;
    rope.anchor_a = {-2, 1.65f};
    rope.anchor_b = {0.19f, 1.1f};
    rope.pulley_center = doc::Vector2{0.15f, 1.61f};
    rope.pulley_radius = 0.04f;
    add_connection(s, "Pulley", std::move(rope));
    s.body(block).vectors = doc::BodyVectors{.forces = true};
    s.add(
        Meter{.body = block, .quantity = "Acceleration", .label = "Acceleration", .unit = "m/s²"});
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed of the block", .unit = "m/s"});
    s.add(Meter{.body = block, .quantity = "Friction", .label = "Friction", .unit = "N"});
    // The range reaches below the weight that can just move the block. The pull m₂·g must beat
    // μ·m₁·g, so the limit is m₂ = 0.2·2 = 0.4 kg; from 0.2 to 0.4 kg the block stays put, which
    // is what the notes ask the pupil to discover.
    s.add(Control{.target = weight,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.2f,
                  .maximum = 3,
                  .label = "Mass of the weight"});
    s.graph("Time", {{block, "Speed"}});
    // The value is read at 0.5 s, about halfway through the fall of 0.96 s. The acceleration is
    // constant in that time, so the exact moment does not matter as long as the weight is still in
    // the air.
    s.exercise({.question = "What is the acceleration of the block?",
                .body = block,
                .quantity = "Acceleration",
                .statistic = Statistic::ValueAtTime,
                .time = 0.5,
                .unit = "m/s²",
                .explanation = "The weight pulls with m₂·g = 9.81 N and friction holds back "
                               "μ·m₁·g = 0.2·2·9.81 ≈ 3.92 N; the 5.89 N left moves 3 kg: "
                               "a ≈ 1.96 m/s²."});
    s.centre_view({-1, 1.2f});
    return s.take();
}

// A 0.1 kg bead let go on a frictionless circular wire of radius 1 m, level with its centre:
// at the bottom v = √(2·g·R) = √(2·9.81·1) ≈ 4.43 m/s, and it climbs to the same height on the
// other side.
TemplateScene build_bead_on_a_circular_track(const TranslationTable& t) {
    // The wire's centre is (0, 2) and its radius 1, so its lowest point is at y = 1, clear of the
    // floor. The bead starts at (1, 2), where the wire runs straight down: gravity acts fully
    // along it and the bead moves off from rest without a push.
    SceneBuilder s(t, "Bead on a Circular Track");
    s.about("A bead slides without friction on a circular wire in a vertical plane.",
            "Without friction the mechanical energy stays the same: what the bead loses in "
            "potential energy it gains in kinetic energy.");
    s.add(Floor{.from = -3, .to = 3});
    // The wire is drawn as a ring that nothing touches: the slot alone holds the bead on it.
    auto track = fixed_body(s, "Track", doc::CircleShape{1}, {0, 2}, colors::wood);
    // fixed_body paints fill and outline in the same colour, so the fill is replaced by one with
    // zero opacity and only the outline is left as the wire. The reference is used up before the
    // bead is added, because growing the scene's list of bodies may move its elements and leave an
    // earlier reference dangling.
    doc::BodyModel& wire = s.body(track);
    wire.is_sensor = true;
    wire.style.fill_color = {1, 1, 1, 0};
    wire.style.stroke_width = 3;
    auto bead = s.add(Ball{.name = "Bead",
                           .at = {1, 2},
                           .radius = 0.07f,
                           .mass = 0.1f,
                           .color = colors::red,
                           .elasticity = 0,
                           .friction = 0});
    // Potential energy counts from the lowest point of the wire.
    s.body(bead).potential_zero_y = 1;
    // The arrow shows the speed's direction along the wire as well as its size; it is longest at
    // the lowest point and shrinks to nothing where the bead turns back.
    s.body(bead).vectors = doc::BodyVectors{.velocity = true};
    // The slot runs upwards at the start point and bends to its left, round the centre (0, 2).
    doc::JointModel slot;
    // A slot with a radius is a curved guide, given by a point, the direction there and the bend.
    // Starting at (1, 2) and heading up, left is −x, so a radius of 1 puts the centre at (1 − 1,
    // 2) = (0, 2), the same as the drawn circle. The ring and the slot are separate descriptions:
    // changing one without the other would let the bead leave the drawn wire.
    slot.type = doc::JointType::Slot;
    slot.body_a = bead;
    slot.body_b = track;
    slot.anchor_a = {1, 2};
    slot.anchor_b = {1, 2};
    slot.axis = doc::Vector2{0, 1};
    slot.slot_radius = 1;
    add_connection(s, "Circular Slot", std::move(slot));
    s.scene().view_settings.show_energy_bars = true;
    s.add(Meter{.body = bead, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    // The formula becomes "[Bead].y - 1" in English. The 1 is the height of the wire's lowest
    // point, the same level as potential_zero_y, so the meter reads 1 m at the start and 0 at the
    // bottom, and m·g times its value is the potential energy shown.
    std::string height = formula_name(s, "Bead");
    height.append(".y - 1");
    s.add(Meter{.body = bead,
                .quantity = "Formula",
                .formula = height,
                .label = "Height above the lowest point",
                .unit = "m"});
    s.add(Meter{.body = bead, .quantity = "Total Energy", .label = "Total Energy", .unit = "J"});
    s.graph("Time", {{bead, "Kinetic Energy"}, {bead, "Potential Energy"}, {bead, "Total Energy"}});
    // Taking the maximum over the run avoids having to know when the bead passes the bottom. It is
    // the right value because kinetic energy is greatest where the potential energy is least, at
    // the lowest point.
    s.exercise({.question = "How fast is the bead moving at the lowest point of the track?",
                .body = bead,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "It falls 1 m: m·g·h = ½·m·v², so v = √(2·g·h) = √(2·9.81·1) "
                               "≈ 4.43 m/s, whatever its mass."});
    s.centre_view({0, 1.8f});
    return s.take();
}

// A 30 kg body on two 2 kg wheels, each on a spring of 3 000 N/m with 120 N·s/m of damping:
// alone, each corner would bounce at √(k/m)/2π = √(3000/15)/2π ≈ 2.3 Hz. At 3 m/s it meets a
// bump 0.15 m high at x = 0 after about 1.7 s.
TemplateScene build_car_with_suspension(const TranslationTable& t) {
    // The car starts at x = −5 with its axles at −5.7 and −4.3. At a steady 3 m/s the front axle
    // is over the middle of the bump after 4.3/3 ≈ 1.4 s and the rear one after 5.7/3 = 1.9 s, so
    // the body is lifted first in front and then behind, and tilts.
    SceneBuilder s(t, "Car with Suspension");
    s.about("A car with springs and shock absorbers drives over a bump.",
            "Springs let the wheels follow the road while the dampers calm the body's bouncing.");
    s.add(Floor{.from = -8, .to = 8, .friction = 0.9f});
    // A low hump: the top of a wide disc buried in the road.
    auto bump = fixed_body(s, "Bump", doc::CircleShape{0.8f}, {0, -0.65f}, colors::ground);
    // The disc's centre is 0.65 m below the road and its radius 0.8 m, which leaves 0.15 m
    // showing, about 0.93 m wide at road level (2·√(0.8² − 0.65²)). It gets the road's friction so
    // that the wheels grip it as they grip the floor.
    s.body(bump).material.friction = 0.9f;
    const float speed = 3;
    const float wheel_radius = 0.3f;
    // Only the body's mass rests on the two springs, 15 kg on each, which is where the 2.3 Hz
    // comes from. The wheels' 2 kg each are added separately and lie on the road side of the
    // springs.
    auto car = s.add(Box{.name = "Car",
                         .at = {-5, 0.75f},
                         .width = 2,
                         .height = 0.35f,
                         .mass = 30,
                         .color = colors::orange,
                         .velocity = {speed, 0},
                         .elasticity = 0});
    s.body(car).vectors = doc::BodyVectors{.path = true};
    const char* wheel_names[] = {"Rear Wheel", "Front Wheel"};
    const char* spring_names[] = {"Rear Suspension", "Front Suspension"};
    for (int side = 0; side < 2; ++side) {
        // The axle's height equals the wheel radius, so each wheel starts just touching the road.
        // Starting higher would drop the car at the beginning and start a bounce that has nothing
        // to do with the bump.
        doc::Vector2 axle{-5 + (side == 0 ? -0.7f : 0.7f), wheel_radius};
        auto w = wheel(s, wheel_names[side], axle, wheel_radius, 2, colors::dark);
        // The wheels get the car's speed, or the suspension would have to drag them along from
        // rest. The spin is −3/0.3 = −10 rad/s, clockwise, so the point that touches the road is
        // momentarily at rest and the wheel rolls from the first step. Without it the wheels would
        // skid until friction spun them up, which would slow the car.
        s.body(w).velocity = {speed, 0};
        s.body(w).angular_velocity = -speed / wheel_radius;
        doc::JointModel spring;
        // No slot radius is set here, so the guide is straight: the wheel can move only along the
        // vertical axis relative to the car and is still free to turn. Stiffness and damping along
        // that axis make it a spring strut. The damping ratio is 120/(2·√(3000·15)) ≈ 0.28, so
        // each bounce is only about a sixth as high as the one before, and the body settles after
        // one or two.
        spring.type = doc::JointType::Slot;
        spring.body_a = w;
        spring.body_b = car;
        spring.anchor_a = axle;
        spring.anchor_b = axle;
        spring.axis = doc::Vector2{0, 1};
        spring.stiffness = 3000;
        spring.damping = 120;
        add_connection(s, spring_names[side], std::move(spring));
    }
    s.add(Meter{.body = car, .quantity = "Pos Y", .label = "Height of the car body", .unit = "m"});
    s.add(Meter{.body = car, .quantity = "Vel Y", .label = "Vertical velocity", .unit = "m/s"});
    s.add(Meter{.body = car, .quantity = "Vel X", .label = "Speed of the car", .unit = "m/s"});
    s.graph("Time", {{car, "Pos Y"}});
    s.centre_view({0, 1});
    return s.take();
}

// Sixteen links of 0.25 m, 4 m of chain in all, hang from two hooks 3 m apart, let go in a V.
// They settle into a catenary y = a·cosh(x/a) with 2·a·sinh(1.5/a) = 4, so a ≈ 1.117 m and the
// lowest point hangs a·(cosh(1.5/a) − 1) ≈ 1.17 m below the hooks.
constexpr int chain_links = 16;
// Together with the number of links it fixes the chain's length, 16 · 0.25 = 4 m, which must stay
// longer than the 3 m between the hooks. The catenary figures and the texts are worked out for 4
// m.
constexpr float link_length = 0.25f;
// The height of the points where the chain is pinned, not of the hooks' centres. The sag formula
// and the exercise's question repeat it as the literal 3.5, so they have to be changed along with
// it.
constexpr float hook_height = 3.5f;

// The chain is laid out from left to right: each link is placed between the current joint and the
// next, pinned to the one before it, and then becomes the holder for the following one. That takes
// sixteen pins in the loop and a seventeenth that closes the chain on the right hook.
TemplateScene build_hanging_chain(const TranslationTable& t) {
    SceneBuilder s(t, "Hanging Chain");
    s.about("A chain hung from two hooks settles into a curve of its own, the catenary.",
            "Every link is pulled by its neighbours and by its weight; at rest these forces "
            "balance.");
    s.add(Floor{.from = -3, .to = 3});
    const float span = 3;
    // Each hook is 0.1 m high and centred 0.05 m above hook_height, so its underside lies exactly
    // at the height where the end pins are.
    auto left = s.add(Box{.name = "Left Hook",
                          .at = {-span / 2, hook_height + 0.05f},
                          .width = 0.12f,
                          .height = 0.1f,
                          .color = colors::steel,
                          .fixed = true});
    auto right = s.add(Box{.name = "Right Hook",
                           .at = {span / 2, hook_height + 0.05f},
                           .width = 0.12f,
                           .height = 0.1f,
                           .color = colors::steel,
                           .fixed = true});
    // Each half of the V holds eight links: 1.5 m across and √(2² − 1.5²) ≈ 1.32 m down.
    const float half = chain_links / 2;
    // Each link advances 1.5/8 = 0.1875 m sideways and drops √(0.25² − 0.1875²) ≈ 0.165 m. The
    // number of links has to be even: with an odd one the halving rounds down, the steps become
    // too wide and the chain overshoots the right hook. The links also have to be at least dx
    // long, or the square root is taken of a negative number and every position after it is not a
    // number.
    const float dx = span / 2 / half;
    const float dy = -std::sqrt(link_length * link_length - dx * dx);
    doc::Vector2 joint_at{-span / 2, hook_height};
    doc::UniqueID previous = left;
    doc::UniqueID middle;
    // The text is completed inside the loop, once the middle link has its name, and in English
    // ends up as "3.5 - [Link 9].y". Since y is the link's height, the result is how far it hangs
    // below the hooks.
    std::string sag = "3.5 - [";
    for (int i = 0; i < chain_links; ++i) {
        // The first eight links go down and the last eight up by the same amount, so after sixteen
        // steps the joint is back at hook height and 3 m to the right, at the right hook, apart
        // from rounding.
        const float step_y = i < chain_links / 2 ? dy : -dy;
        doc::Vector2 next{joint_at.x + dx, joint_at.y + step_y};
        std::string name = s.text("Link");
        name.append(" ");
        name.append(std::to_string(i + 1));
        // The box is centred midway between its two joints and turned along the line between them,
        // so that its ends fall on the pins. The first link runs from (−1.5, 3.5) to about (−1.31,
        // 3.33), centred at (−1.41, 3.42) and tilted by about −41°. A link placed otherwise would
        // be jerked into position by its pins at the start.
        auto link = s.add(Box{.name = "Link",
                              .at = {(joint_at.x + next.x) / 2, (joint_at.y + next.y) / 2},
                              .width = link_length,
                              .height = 0.05f,
                              .mass = 0.05f,
                              .angle_deg = std::atan2(step_y, dx) * 180 / pi,
                              .color = i % 2 == 0 ? colors::steel : colors::dark,
                              .elasticity = 0});
        // The plain name given above is replaced by a numbered one, so the links can be told apart
        // and the formula can refer to exactly one of them. The number is added to the translated
        // word, so it works in either language.
        doc::BodyModel& body = s.body(link);
        body.name = std::move(name);
        // A little damping lets the swinging die away so that the chain comes to rest.
        body.linear_damping = 1;
        body.angular_damping = 1;
        // With sixteen links no link lies exactly in the middle: index 8, the ninth, is the first
        // one right of the lowest joint, its centre about 0.09 m off the centre line. The curve is
        // nearly flat there, so its height differs little from the lowest point's. The name is
        // read from the body because the local string has already been moved from.
        if (i == chain_links / 2) {
            middle = link;
            sag.append(body.name);
            sag.append("].y");
        }
        // On the first pass `previous` is the left hook, which anchors the chain; later it is the
        // preceding link. The pin goes at the old joint_at, where the two share an end, so
        // joint_at may only be moved on afterwards.
        turning_pin(s, "Pin", link, previous, joint_at);
        previous = link;
        joint_at = next;
    }
    // After the loop `previous` is the sixteenth link and joint_at its free end. Without this pin
    // the chain would hang from the left hook alone and swing down.
    turning_pin(s, "Pin", previous, right, joint_at);
    s.add(Meter{.body = middle,
                .quantity = "Formula",
                .formula = sag,
                .label = "Sag of the chain",
                .unit = "m"});
    s.add(Meter{
        .body = middle, .quantity = "Speed", .label = "Speed of the middle link", .unit = "m/s"});
    s.graph("Time", {{middle, "Pos Y"}});
    // The final value is asked for because the middle starts lower, at about 2.2 m, and swings
    // before it settles; a maximum or a reading at an early time would catch the swinging. It
    // therefore relies on the run lasting long enough for the chain to come to rest.
    s.exercise({.question = "The hooks are 3.5 m above the floor. At what height does the middle "
                            "of the chain come to rest?",
                .body = middle,
                .quantity = "Pos Y",
                .statistic = Statistic::Final,
                .unit = "m",
                .tolerance = 0.05,
                .explanation = "The chain takes the shape of a catenary: 4 m of chain between "
                               "hooks 3 m apart sag about 1.17 m, a little less than the 1.32 m "
                               "of the V it started in. Its middle rests at about 3.5 − 1.17 ≈ "
                               "2.33 m."});
    // By then the swinging has died away and the last values are those of the chain at rest.
    s.max_duration(8);
    s.centre_view({0, 2.4f});
    return s.take();
}

// A motor turns a crank of radius 0.3 m once a second; a 1 m connecting rod drives a piston
// along a horizontal cylinder. The piston's stroke is 2·r = 0.6 m and its top speed, a little
// past the crank's quarter turn, ≈ 1.97 m/s: slightly more than the crank pin's ω·r = 1.88 m/s.
TemplateScene build_piston_and_crank(const TranslationTable& t) {
    // The mechanism is assembled fully stretched out to the right: axle at x = 0, crank pin at
    // 0.3, piston pin at 1.3, all at y = 1.5. The piston starts at the outer end of its stroke,
    // and half a turn later its pin is at 1 − 0.3 = 0.7 m, which gives the stroke of 0.6 m.
    SceneBuilder s(t, "Piston and Crank");
    s.about("A turning crank drives a piston back and forth through a connecting rod.",
            "A crank turns circular motion into back-and-forth motion along a line.");
    auto frame = s.add(Floor{.name = "Frame", .top = 0.5f, .from = -1.5f, .to = 2.5f});
    const doc::Vector2 axle{0, 1.5f};
    const float crank_radius = 0.3f;
    const float rod_length = 1;
    // The disc's radius of 0.42 is only what is drawn and given mass; the crank's working radius
    // is crank_radius, 0.3, so the pin lies inside the rim. The piston's left side comes no nearer
    // than x = 0.6, which leaves 0.18 m to the disc.
    auto crank = wheel(s, "Crank", axle, 0.42f, 2, colors::steel);
    const doc::Vector2 crank_pin{axle.x + crank_radius, axle.y};
    const doc::Vector2 piston_pin{crank_pin.x + rod_length, axle.y};
    auto rod = s.add(Box{.name = "Connecting Rod",
                         .at = {(crank_pin.x + piston_pin.x) / 2, axle.y},
                         .width = rod_length,
                         .height = 0.08f,
                         .mass = 0.5f,
                         .color = colors::dark,
                         .elasticity = 0});
    auto piston = s.add(Box{.name = "Piston",
                            .at = {piston_pin.x + 0.1f, axle.y},
                            .width = 0.4f,
                            .height = 0.3f,
                            .mass = 1,
                            .color = colors::red,
                            .elasticity = 0,
                            .friction = 0});
    // The cylinder's walls leave 5 cm above and below the piston, where the rod never reaches.
    for (float side : {1.0f, -1.0f}) {
        // The walls span x = 0.7 to 1.9 and have no friction, so they would not slow the piston
        // even if it touched them. The slide joint below is what keeps the piston in line.
        s.add(Box{.name = "Cylinder",
                  .at = {1.3f, axle.y + side * 0.225f},
                  .width = 1.2f,
                  .height = 0.05f,
                  .color = colors::grey,
                  .friction = 0,
                  .fixed = true});
    }
    // The three pins form the chain of motion: the motor turns the crank against the frame, the
    // crank carries the rod's end round, and the rod's other end moves the piston. The speed 2π
    // rad/s is one turn a second; the piston's top speed grows in proportion to it.
    turning_pin(s, "Motor", crank, frame, axle, 2 * pi, 300);
    turning_pin(s, "Crank Pin", rod, crank, crank_pin);
    turning_pin(s, "Piston Pin", piston, rod, piston_pin);
    doc::JointModel slide;
    // The slide lets the piston move along x only and stops it from turning. The slanting rod also
    // pushes it up and down, and the joint takes up that push, so the piston holds its height of
    // 1.5 m. Its anchors are at the piston's centre, 0.1 m to the right of the piston pin.
    slide.type = doc::JointType::Prismatic;
    slide.body_a = piston;
    slide.body_b = frame;
    slide.anchor_a = {piston_pin.x + 0.1f, axle.y};
    slide.anchor_b = slide.anchor_a;
    slide.axis = doc::Vector2{1, 0};
    add_connection(s, "Slide", std::move(slide));
    s.add(
        Meter{.body = piston, .quantity = "Pos X", .label = "Position of the piston", .unit = "m"});
    s.add(Meter{
        .body = piston, .quantity = "Vel X", .label = "Velocity of the piston", .unit = "m/s"});
    s.add(Meter{.body = crank,
                .quantity = "Angular Velocity",
                .label = "Angular velocity of the crank",
                .unit = "rad/s"});
    s.graph("Time", {{piston, "Pos X"}, {piston, "Vel X"}});
    s.exercise({.question = "What is the top speed of the piston?",
                .body = piston,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "The crank pin moves at ω·r = 2π·0.3 ≈ 1.88 m/s. Where the rod "
                               "slants, the piston moves a little faster: about 1.97 m/s."});
    s.centre_view({0.6f, 1.4f});
    return s.take();
}

// A motor turns a small gear (r = 0.2 m) once a second; it drives a big one (0.6 m), which
// drives a third (0.3 m). Meshing gears have the same rim speed, 2π·0.2 ≈ 1.26 m/s: the middle
// gear turns at −2π/3 ≈ −2.09 rad/s, the output gear at +2π·0.2/0.3 ≈ 4.19 rad/s.
TemplateScene build_gear_train(const TranslationTable& t) {
    // The gears stand in a row with their centres at x = −1.2, −0.39 and 0.52, each spacing being
    // the sum of the two radii plus a gap of 1 cm. The gap keeps the discs from rubbing, so that
    // the gear joints alone set the speeds; contact with friction 0.8 would add forces of its own.
    SceneBuilder s(t, "Gear Train");
    s.about("Three gears of different sizes turn one another.",
            "Meshing gears have the same speed at their rims, so the smaller gear turns faster "
            "and each turns the other way.");
    auto frame = s.add(Floor{.name = "Frame", .top = 0.3f, .from = -2.5f, .to = 2.5f});
    const float gap = 0.01f;
    const doc::Vector2 at_driver{-1.2f, 1.5f};
    const doc::Vector2 at_middle{at_driver.x + 0.2f + 0.6f + gap, 1.5f};
    const doc::Vector2 at_output{at_middle.x + 0.6f + 0.3f + gap, 1.5f};
    auto driver = wheel(s, "Driving Gear", at_driver, 0.2f, 0.5f, colors::red);
    auto middle = wheel(s, "Middle Gear", at_middle, 0.6f, 2, colors::blue);
    auto output = wheel(s, "Output Gear", at_output, 0.3f, 1, colors::green);
    // The pins come before the gears because each gear needs the ids of the two joints it couples.
    // The driver's joint is the motor itself, so the speed the motor imposes is what the first
    // gear passes on.
    auto motor = turning_pin(s, "Motor", driver, frame, at_driver, 2 * pi, 300);
    auto axle_middle = turning_pin(s, "Middle Axle", middle, frame, at_middle);
    auto axle_output = turning_pin(s, "Output Axle", output, frame, at_output);
    // The first joint turns 2π into −2π·0.2/0.6 ≈ −2.09 rad/s and the next one turns that into
    // +2.09·0.6/0.3 ≈ 4.19 rad/s. The middle axle is used by both, as the second joint here and
    // the first one there, and that is how the motion gets through. The radii repeat those of the
    // wheels above and have to stay equal to them.
    gear(s, "Gear", driver, middle, at_driver, at_middle, motor, axle_middle, 0.2f, 0.6f,
         doc::GearKind::Mesh);
    gear(s, "Gear", middle, output, at_middle, at_output, axle_middle, axle_output, 0.6f, 0.3f,
         doc::GearKind::Mesh);
    s.add(Meter{.body = driver,
                .quantity = "Angular Velocity",
                .label = "Angular velocity of the driving gear",
                .unit = "rad/s"});
    s.add(Meter{.body = middle,
                .quantity = "Angular Velocity",
                .label = "Angular velocity of the middle gear",
                .unit = "rad/s"});
    s.add(Meter{.body = output,
                .quantity = "Angular Velocity",
                .label = "Angular velocity of the output gear",
                .unit = "rad/s"});
    s.graph(
        "Time",
        {{driver, "Angular Velocity"}, {middle, "Angular Velocity"}, {output, "Angular Velocity"}});
    // The final value works here because the motor holds its speed, so the output gear's rate does
    // not change once it is up to speed. The sign is positive: two meshes reverse the direction
    // twice.
    s.exercise({.question = "How fast does the output gear turn?",
                .body = output,
                .quantity = "Angular Velocity",
                .statistic = Statistic::Final,
                .unit = "rad/s",
                .explanation = "The rims move together at ω·r = 2π·0.2 ≈ 1.26 m/s, so the output "
                               "gear turns at 1.26/0.3 ≈ 4.19 rad/s. The middle gear's size "
                               "does not matter, only its direction."});
    s.centre_view({0, 1.4f});
    return s.take();
}

// A motor turns a small pulley (r = 0.2 m) once a second; a belt drives a big one (0.5 m) the
// same way round at 2π·0.2/0.5 ≈ 2.51 rad/s. The belt moves at 2π·0.2 ≈ 1.26 m/s.
TemplateScene build_belt_drive(const TranslationTable& t) {
    // The centres are 2.4 m apart and the radii add up to 0.7 m, so the pulleys are far from
    // touching. No belt is added as a body; the gear joint of kind Belt does its work.
    SceneBuilder s(t, "Belt Drive");
    s.about("A belt carries the turning of a small pulley to a big one.",
            "A belt moves both rims at the same speed: the bigger pulley turns more slowly, the "
            "same way round.");
    auto frame = s.add(Floor{.name = "Frame", .top = 0.3f, .from = -2.5f, .to = 2.5f});
    const doc::Vector2 at_driver{-1.3f, 1.4f};
    const doc::Vector2 at_driven{1.1f, 1.4f};
    auto driver = wheel(s, "Driving Pulley", at_driver, 0.2f, 0.5f, colors::red);
    auto driven = wheel(s, "Driven Pulley", at_driven, 0.5f, 2, colors::blue);
    auto motor = turning_pin(s, "Motor", driver, frame, at_driver, 2 * pi, 300);
    auto axle = turning_pin(s, "Axle", driven, frame, at_driven);
    // Belt differs from Mesh only in direction: both pulleys turn the same way, so the driven one
    // gets +2π·0.2/0.5 ≈ +2.51 rad/s. With Mesh it would turn at −2.51.
    gear(s, "Belt", driver, driven, at_driver, at_driven, motor, axle, 0.2f, 0.5f,
         doc::GearKind::Belt);
    s.add(Meter{.body = driver,
                .quantity = "Angular Velocity",
                .label = "Angular velocity of the driving pulley",
                .unit = "rad/s"});
    s.add(Meter{.body = driven,
                .quantity = "Angular Velocity",
                .label = "Angular velocity of the driven pulley",
                .unit = "rad/s"});
    // In English the formula reads "[Driven Pulley].omega * 0.5". The 0.5 is the driven pulley's
    // radius, written out, so the meter shows 2.51·0.5 ≈ 1.26 m/s, and changing the radius means
    // changing this text too.
    std::string belt_speed = formula_name(s, "Driven Pulley");
    belt_speed.append(".omega * 0.5");
    s.add(Meter{
        .quantity = "Formula", .formula = belt_speed, .label = "Speed of the belt", .unit = "m/s"});
    s.graph("Time", {{driver, "Angular Velocity"}, {driven, "Angular Velocity"}});
    s.exercise({.question = "How fast does the driven pulley turn?",
                .body = driven,
                .quantity = "Angular Velocity",
                .statistic = Statistic::Final,
                .unit = "rad/s",
                .explanation = "The belt moves at ω·r = 2π·0.2 ≈ 1.26 m/s on both rims, so the "
                               "big pulley turns at 1.26/0.5 ≈ 2.51 rad/s."});
    s.centre_view({0, 1.4f});
    return s.take();
}

// A motor turns a pinion of radius 0.3 m at 2 rad/s; the rack under it slides at ω·r = 0.6 m/s
// and has moved 1.5 m after 2.5 s.
TemplateScene build_rack_and_pinion(const TranslationTable& t) {
    // The rack's top is at 1.05 and the pinion's centre at 1 + 0.05 + 0.3 + 0.01 = 1.36, so its
    // lowest point is 1 cm above the rack. As with the gears, the gap leaves all the driving to
    // the joint.
    SceneBuilder s(t, "Rack and Pinion");
    s.about("A turning gear, the pinion, pushes a toothed bar, the rack, along a straight line.",
            "The rack moves as fast as the pinion's rim: v = ω·r.");
    auto frame = s.add(Floor{.name = "Frame", .top = 0.4f, .from = -3, .to = 4});
    const float radius = 0.3f;
    const doc::Vector2 rack_at{0, 1};
    auto rack = s.add(Box{.name = "Rack",
                          .at = rack_at,
                          .width = 3,
                          .height = 0.1f,
                          .mass = 2,
                          .color = colors::steel,
                          .elasticity = 0,
                          .friction = 0});
    const doc::Vector2 pinion_at{0, rack_at.y + 0.05f + radius + 0.01f};
    auto pinion = wheel(s, "Pinion", pinion_at, radius, 1, colors::orange);
    // The speed 2 and the torque 300 are the motor's; a positive speed turns the pinion
    // counter-clockwise, which carries its lowest point towards +x, and the rack goes the same
    // way.
    auto motor = turning_pin(s, "Motor", pinion, frame, pinion_at, 2, 300);
    doc::JointModel slide;
    // The slide carries the rack's weight and holds it level, since nothing stands under it. The
    // rack is its first body, as the gear requires, and its id is kept in `guide` for the gear to
    // refer to.
    slide.type = doc::JointType::Prismatic;
    slide.body_a = rack;
    slide.body_b = frame;
    slide.anchor_a = rack_at;
    slide.anchor_b = rack_at;
    slide.axis = doc::Vector2{1, 0};
    auto guide = add_connection(s, "Slide", std::move(slide));
    // This gear couples a turning joint with a sliding one: each radian of the pinion moves the
    // rack by one radius, so 2 rad/s gives 2·0.3 = 0.6 m/s. A rack has no radius of its own, and
    // both arguments get the pinion's.
    gear(s, "Gear", pinion, rack, pinion_at, rack_at, motor, guide, radius, radius,
         doc::GearKind::Mesh);
    s.add(Meter{.body = rack, .quantity = "Vel X", .label = "Velocity of the rack", .unit = "m/s"});
    s.add(Meter{.body = rack, .quantity = "Pos X", .label = "Position of the rack", .unit = "m"});
    s.add(Meter{.body = pinion,
                .quantity = "Angular Velocity",
                .label = "Angular velocity of the pinion",
                .unit = "rad/s"});
    s.graph("Time", {{rack, "Pos X"}});
    s.exercise({.question = "How fast does the rack move?",
                .body = rack,
                .quantity = "Speed",
                .statistic = Statistic::Final,
                .unit = "m/s",
                .explanation = "The rack moves with the pinion's rim: v = ω·r = 2·0.3 = 0.6 m/s."});
    s.centre_view({0.6f, 1.2f});
    return s.take();
}

} // namespace

// The last string is the condition that ends the run, and the product holds only when both
// comparisons do. The heavy block's centre is at 0.15 m when it stands on the floor, half its
// height, so the limit of 0.17 m is met about 2 cm before. Changing the block's height means
// changing that limit as well.
const TemplateContent atwood_machine{
    build_atwood_machine,
    R"(### What we will see
Two blocks, 1.2 kg and 0.8 kg, hang from the two ends of a rope that runs over a pulley. The heavier block goes down, the lighter one goes up, both faster and faster, until the heavy block reaches the floor.

### Look for
- The speed meter and the graph: the speed grows by the same amount every second, so the acceleration is constant.
- The acceleration: much smaller than the 9.8 m/s² of free fall.
- The force arrows: the rope pulls each block up with the same force.

### Try this
- Predict the speed 1 s after the start, then run and check.
- Make the two masses equal with the sliders: what happens then?
- Make the light block lighter and lighter: which acceleration does the system approach?

### In everyday life
A lift hangs on a cable over a wheel with a heavy counterweight on the other side, so the motor only has to pull the difference between the two weights.)",
    R"(### Τι θα δούμε
Δύο σώματα, 1,2 kg και 0,8 kg, κρέμονται από τα δύο άκρα ενός σχοινιού που περνά πάνω από μια τροχαλία. Το βαρύτερο κατεβαίνει και το ελαφρύτερο ανεβαίνει, όλο και πιο γρήγορα, μέχρι το βαρύ σώμα να φτάσει στο πάτωμα.

### Τι να προσέξουμε
- Το όργανο της ταχύτητας και τη γραφική παράσταση: η ταχύτητα αυξάνεται κατά το ίδιο ποσό κάθε δευτερόλεπτο, άρα η επιτάχυνση είναι σταθερή.
- Την επιτάχυνση: είναι πολύ μικρότερη από τα 9,8 m/s² της ελεύθερης πτώσης.
- Τα βέλη των δυνάμεων: το σχοινί τραβά κάθε σώμα προς τα πάνω με την ίδια δύναμη.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα 1 s μετά την αρχή και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε τις δύο μάζες ίσες με τους ρυθμιστές: τι συμβαίνει τότε;
- Κάνε το ελαφρύ σώμα όλο και πιο ελαφρύ: σε ποια επιτάχυνση πλησιάζει το σύστημα;

### Στην καθημερινή ζωή
Ο θάλαμος ενός ανελκυστήρα κρέμεται από ένα συρματόσχοινο που περνά πάνω από έναν τροχό, με ένα βαρύ αντίβαρο στην άλλη πλευρά, ώστε ο κινητήρας να χρειάζεται να σηκώσει μόνο τη διαφορά των δύο βαρών.)",
    "(t > 0.2) * ([Heavy Block].y < 0.17) > 0.5",
};

// The weight is 0.4 m high, so its centre comes to rest at 0.2 m and the limit of 0.22 m is passed
// just before it lands. The answers behind the notes' questions are a limit of 0.4 kg for the
// weight that no longer moves the block, and a tension of 1·(9.81 − 1.96) ≈ 7.85 N.
const TemplateContent block_on_a_table{
    build_block_on_a_table,
    R"(### What we will see
A 2 kg block lies on a table. A rope runs from it over a small pulley at the table's edge to a 1 kg weight. The weight falls and pulls the block along the table until the weight reaches the floor.

### Look for
- The acceleration meter: it stays the same while the weight falls.
- The friction meter: friction on the block holds back part of the weight's pull.
- The two bodies always move with the same speed, because the rope joins them.

### Try this
- Predict the acceleration of the block, then run and check.
- Make the weight lighter with the slider until the block no longer moves. How heavy is the weight then?
- Work out the tension of the rope from the weight's motion: T = m·(g − a).

### In everyday life
A tow truck pulling a car, a climber belayed over the edge of a rock: a rope passes a pull on to another body, and friction decides how much of that pull is left to speed it up.)",
    R"(### Τι θα δούμε
Ένα σώμα 2 kg βρίσκεται πάνω σε ένα τραπέζι. Ένα σχοινί ξεκινά από αυτό, περνά από μια μικρή τροχαλία στην άκρη του τραπεζιού και καταλήγει σε ένα βαρίδι 1 kg. Το βαρίδι πέφτει και σέρνει το σώμα πάνω στο τραπέζι, μέχρι να φτάσει στο πάτωμα.

### Τι να προσέξουμε
- Το όργανο της επιτάχυνσης: μένει σταθερή όσο πέφτει το βαρίδι.
- Το όργανο της τριβής: η τριβή στο σώμα αντισταθμίζει ένα μέρος από το τράβηγμα του βαριδιού.
- Τα δύο σώματα κινούνται πάντα με την ίδια ταχύτητα, γιατί τα ενώνει το σχοινί.

### Δοκίμασε
- Πρόβλεψε την επιτάχυνση του σώματος και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε το βαρίδι ελαφρύτερο με τον ρυθμιστή, μέχρι το σώμα να μην κινείται πια. Πόσο βαρύ είναι τότε το βαρίδι;
- Υπολόγισε την τάση του σχοινιού από την κίνηση του βαριδιού: T = m·(g − a).

### Στην καθημερινή ζωή
Ένας γερανός που ρυμουλκεί ένα αυτοκίνητο, ένας ορειβάτης που κρατιέται με σχοινί στην άκρη ενός βράχου: το σχοινί μεταφέρει ένα τράβηγμα σε ένα άλλο σώμα, και η τριβή καθορίζει πόσο από αυτό μένει για να το επιταχύνει.)",
    "(t > 0.2) * (Weight.y < 0.22) > 0.5",
};

// The run ends when the bead is on the left and moving down, which happens just after it has
// turned back at about (−1, 2). The part with x is needed because the bead also moves down at the
// very start, on the right; with the velocity alone the run would end at once.
const TemplateContent bead_on_a_circular_track{
    build_bead_on_a_circular_track,
    R"(### What we will see
A bead can slide without friction along a circular wire of radius 1 m that stands upright. It is let go level with the centre of the circle, slides down, races through the lowest point and climbs the other side up to the same height.

### Look for
- The energy graph: kinetic energy grows exactly as potential energy falls.
- The total energy: it stays the same all the time.
- The speed is greatest at the lowest point and zero at the two highest points of the swing.

### Try this
- Predict the speed at the lowest point, then run and check.
- Read the height at which the run stops and compare it with the starting height.
- Would a heavier bead be faster at the bottom? Think of m·g·h = ½·m·v².

### In everyday life
A skateboarder in a half-pipe, a child on a swing, a roller coaster car: with little friction each one climbs back almost to the height it started from, trading height for speed and back again.)",
    R"(### Τι θα δούμε
Μια χάντρα μπορεί να γλιστρά χωρίς τριβή πάνω σε ένα κατακόρυφο κυκλικό σύρμα ακτίνας 1 m. Την αφήνουμε στο ύψος του κέντρου του κύκλου· γλιστρά προς τα κάτω, περνά με μεγάλη ταχύτητα από το χαμηλότερο σημείο και ανεβαίνει από την άλλη πλευρά ως το ίδιο ύψος.

### Τι να προσέξουμε
- Τη γραφική παράσταση της ενέργειας: η κινητική ενέργεια αυξάνεται ακριβώς όσο μειώνεται η δυναμική.
- Τη μηχανική ενέργεια: μένει ίδια σε όλη τη διάρκεια.
- Η ταχύτητα είναι μέγιστη στο χαμηλότερο σημείο και μηδενική στα δύο ψηλότερα σημεία της κίνησης.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα στο χαμηλότερο σημείο και μετά τρέξε το πείραμα για να το ελέγξεις.
- Διάβασε το ύψος στο οποίο σταματά το πείραμα και σύγκρινέ το με το αρχικό ύψος.
- Θα ήταν πιο γρήγορη στο κάτω σημείο μια βαρύτερη χάντρα; Σκέψου τη σχέση m·g·h = ½·m·v².

### Στην καθημερινή ζωή
Ένας σκέιτερ σε ράμπα, ένα παιδί στην κούνια, ένα βαγονάκι στο λούνα παρκ: με λίγη τριβή, το καθένα ανεβαίνει ξανά σχεδόν στο ύψος από όπου ξεκίνησε, ανταλλάσσοντας ύψος με ταχύτητα και αντίστροφα.)",
    "(Bead.x < -0.5) * (Bead.vy < 0) > 0.5",
};

// The run ends once the body has travelled 10 m, which takes about 3.3 s at 3 m/s and leaves well
// over a second after the rear wheel has left the bump for the bouncing to die away. The front
// axle is then at about x = 5.7, still on the road, which ends at 8.
const TemplateContent car_with_suspension{
    build_car_with_suspension,
    R"(### What we will see
A car rolls along a road at 3 m/s and drives over a low bump. Each wheel is joined to the car's body by a spring and a shock absorber. The wheels jump over the bump; the body rises, bounces once or twice and settles.

### Look for
- The graph of the body's height: a short bounce that dies away quickly.
- The path of the body: much smoother than the shape of the bump.
- The front wheel meets the bump first, then the rear one: the body also tilts.

### Try this
- Read from the graph how long one bounce of the body lasts.
- Change the damping of a suspension in the connection's settings: with less damping, how many bounces do you count?
- Make the springs stiffer: does the body follow the bump more or less?

### In everyday life
Every car, bicycle with suspension and train carriage rides on springs with dampers. Without the dampers the car would keep bouncing after every bump in the road.)",
    R"(### Τι θα δούμε
Ένα αυτοκίνητο κινείται σε έναν δρόμο με 3 m/s και περνά πάνω από ένα χαμηλό σαμαράκι. Κάθε τροχός συνδέεται με το αμάξωμα με ένα ελατήριο και ένα αμορτισέρ. Οι τροχοί αναπηδούν πάνω από το σαμαράκι· το αμάξωμα ανυψώνεται, ταλαντώνεται μία ή δύο φορές και ηρεμεί.

### Τι να προσέξουμε
- Τη γραφική παράσταση του ύψους του αμαξώματος: μια σύντομη ταλάντωση που σβήνει γρήγορα.
- Την τροχιά του αμαξώματος: είναι πολύ πιο ομαλή από το σχήμα του εμποδίου.
- Πρώτα ο μπροστινός τροχός συναντά το εμπόδιο και μετά ο πίσω: το αμάξωμα επίσης γέρνει.

### Δοκίμασε
- Βρες από τη γραφική παράσταση πόσο διαρκεί μία ταλάντωση του αμαξώματος.
- Άλλαξε την απόσβεση μιας ανάρτησης στις ρυθμίσεις της σύνδεσης: με μικρότερη απόσβεση, πόσες ταλαντώσεις μετράς;
- Κάνε τα ελατήρια σκληρότερα: ακολουθεί το αμάξωμα το εμπόδιο περισσότερο ή λιγότερο;

### Στην καθημερινή ζωή
Κάθε αυτοκίνητο, κάθε ποδήλατο με ανάρτηση και κάθε βαγόνι τρένου πατά σε ελατήρια με αμορτισέρ. Χωρίς τα αμορτισέρ το αυτοκίνητο θα συνέχιζε να αναπηδά μετά από κάθε λακκούβα του δρόμου.)",
    "Car.x > 5",
};

const TemplateContent hanging_chain{
    build_hanging_chain,
    R"(### What we will see
A chain of sixteen links, 4 m long, hangs from two hooks 3 m apart. It is let go in the shape of a V. It swings a little and settles into a smooth curve, rounder at the bottom than the V.

### Look for
- The shape at rest: a curve called a catenary, not a V and not a circle.
- The middle of the chain rises as the V rounds off, while the parts near the hooks drop.
- The links near the hooks are steeper: they carry the weight of more chain below them.

### Try this
- Predict how far below the hooks the middle of the chain hangs at rest, then run and check.
- Move one hook higher and run again: where is the lowest point now?
- Why can a chain never hang perfectly straight between two hooks, however hard you pull?

### In everyday life
Power lines between pylons, a necklace held by its two ends, the chains of a suspension bridge before the deck is hung on them: all sag in a catenary.)",
    R"(### Τι θα δούμε
Μια αλυσίδα από δεκαέξι κρίκους, μήκους 4 m, κρέμεται από δύο άγκιστρα που απέχουν 3 m. Την αφήνουμε σε σχήμα V. Ταλαντώνεται λίγο και ηρεμεί σε μια ομαλή καμπύλη, πιο στρογγυλεμένη στο κάτω μέρος από το V.

### Τι να προσέξουμε
- Το σχήμα στην ισορροπία: είναι μια καμπύλη που λέγεται αλυσοειδής, ούτε V ούτε κύκλος.
- Η μέση της αλυσίδας ανεβαίνει καθώς στρογγυλεύει το V, ενώ τα κομμάτια κοντά στα άγκιστρα κατεβαίνουν.
- Οι κρίκοι κοντά στα άγκιστρα είναι πιο απότομοι: κρατούν το βάρος περισσότερης αλυσίδας κάτω από αυτούς.

### Δοκίμασε
- Πρόβλεψε πόσο χαμηλότερα από τα άγκιστρα κρέμεται η μέση της αλυσίδας στην ισορροπία και μετά τρέξε το πείραμα για να το ελέγξεις.
- Ανέβασε το ένα άγκιστρο πιο ψηλά και τρέξε ξανά: πού βρίσκεται τώρα το χαμηλότερο σημείο;
- Γιατί μια αλυσίδα δεν μπορεί ποτέ να κρέμεται τελείως ευθεία ανάμεσα σε δύο άγκιστρα, όσο δυνατά κι αν την τραβήξουμε;

### Στην καθημερινή ζωή
Τα καλώδια της ΔΕΗ ανάμεσα στους πυλώνες, ένα κολιέ που το κρατάμε από τις δύο άκρες, τα συρματόσχοινα μιας κρεμαστής γέφυρας πριν κρεμαστεί πάνω τους το κατάστρωμα: όλα κρέμονται σε σχήμα αλυσοειδούς.)",
    "",
};

// The 0.6 m in the notes is twice crank_radius, and that is also the answer to the question about
// the stroke. The length of the rod does not enter into it; it only shapes the motion between the
// two ends.
const TemplateContent piston_and_crank{
    build_piston_and_crank,
    R"(### What we will see
A motor turns a crank once every second. A connecting rod joins a pin on the crank to a piston, which slides back and forth in a cylinder, 0.6 m from end to end.

### Look for
- The graph of the piston's position: it looks almost like a sine curve.
- The piston stops for an instant at each end of its stroke and is fastest near the middle.
- The crank turns at a steady rate, yet the piston keeps speeding up and slowing down.

### Try this
- Predict the top speed of the piston, then run and check.
- Compare it with the speed of the crank pin, ω·r.
- Measure the stroke from the position meter: how is it related to the crank's radius?

### In everyday life
In a car engine the pistons push connecting rods that turn the crankshaft; an old steam locomotive does the same outside its wheels, where you can see it.)",
    R"(### Τι θα δούμε
Ένας κινητήρας περιστρέφει έναν στρόφαλο μία φορά κάθε δευτερόλεπτο. Ένας διωστήρας ενώνει έναν πείρο του στροφάλου με ένα έμβολο, που κινείται πέρα-δώθε μέσα σε έναν κύλινδρο, σε διαδρομή 0,6 m.

### Τι να προσέξουμε
- Τη γραφική παράσταση της θέσης του εμβόλου: μοιάζει σχεδόν με ημιτονοειδή καμπύλη.
- Το έμβολο σταματά στιγμιαία σε κάθε άκρο της διαδρομής του και κινείται πιο γρήγορα κοντά στη μέση.
- Ο στρόφαλος περιστρέφεται με σταθερό ρυθμό, αλλά το έμβολο συνεχώς επιταχύνεται και επιβραδύνεται.

### Δοκίμασε
- Πρόβλεψε τη μέγιστη ταχύτητα του εμβόλου και μετά τρέξε το πείραμα για να το ελέγξεις.
- Σύγκρινέ τη με την ταχύτητα του πείρου του στροφάλου, ω·r.
- Μέτρησε τη διαδρομή του εμβόλου από το όργανο της θέσης: πώς σχετίζεται με την ακτίνα του στροφάλου;

### Στην καθημερινή ζωή
Στη μηχανή ενός αυτοκινήτου τα έμβολα σπρώχνουν διωστήρες που περιστρέφουν τον στροφαλοφόρο άξονα· μια παλιά ατμομηχανή κάνει το ίδιο έξω από τους τροχούς της, όπου φαίνεται.)",
    "",
};

// The middle gear's radius cancels out: (0.2/0.6)·(0.6/0.3) = 0.2/0.3, so it changes only the
// direction. The notes' question about it depends on the same radii being passed to both gear
// joints.
const TemplateContent gear_train{
    build_gear_train,
    R"(### What we will see
A motor turns a small gear once every second. It turns a big gear, which turns a third, middle-sized gear. Each gear turns the opposite way to its neighbour, and at its own rate.

### Look for
- The angular velocity meters: the sign tells the direction of turning.
- The big gear turns slowly; the small gears turn fast.
- All three rims move at the same speed, where the gears meet.

### Try this
- Predict how fast the output gear turns, then run and check.
- Check that ω·r is the same for all three gears.
- Does the middle gear change the output speed, or only its direction?

### In everyday life
The gears of a bicycle, of a mechanical clock or of a kitchen mixer change how fast something turns, and which way.)",
    R"(### Τι θα δούμε
Ένας κινητήρας περιστρέφει έναν μικρό οδοντωτό τροχό μία φορά κάθε δευτερόλεπτο. Αυτός περιστρέφει έναν μεγάλο τροχό, ο οποίος περιστρέφει έναν τρίτο, μεσαίου μεγέθους. Κάθε τροχός γυρίζει αντίθετα από τον γειτονικό του και με δικό του ρυθμό.

### Τι να προσέξουμε
- Τα όργανα της γωνιακής ταχύτητας: το πρόσημο δείχνει τη φορά περιστροφής.
- Ο μεγάλος τροχός γυρίζει αργά· οι μικροί γυρίζουν γρήγορα.
- Οι περιφέρειες και των τριών τροχών κινούνται με την ίδια ταχύτητα, εκεί όπου οι τροχοί συναντιούνται.

### Δοκίμασε
- Πρόβλεψε πόσο γρήγορα γυρίζει ο τροχός εξόδου και μετά τρέξε το πείραμα για να το ελέγξεις.
- Έλεγξε ότι το γινόμενο ω·r είναι ίδιο και για τους τρεις τροχούς.
- Ο μεσαίος τροχός αλλάζει την ταχύτητα της εξόδου ή μόνο τη φορά της;

### Στην καθημερινή ζωή
Τα γρανάζια ενός ποδηλάτου, ενός μηχανικού ρολογιού ή ενός μίξερ κουζίνας αλλάζουν πόσο γρήγορα περιστρέφεται κάτι και προς ποια φορά.)",
    "",
};

// The ratio 0.2/0.5 = 0.4 in the notes is that of the radii given to the belt joint; it also means
// that ten turns of the small pulley make four of the big one.
const TemplateContent belt_drive{
    build_belt_drive,
    R"(### What we will see
A motor turns a small pulley once every second. A belt runs round it and round a bigger pulley, which turns the same way, but more slowly.

### Look for
- The two angular velocity meters: both have the same sign.
- The big pulley turns 0.2/0.5 = 0.4 times as fast as the small one.
- The belt speed meter: the belt moves at the speed of both rims.

### Try this
- Predict how fast the driven pulley turns, then run and check.
- Work out how many turns the driven pulley makes while the small one makes ten.
- How would you make the driven pulley turn faster than the motor?

### In everyday life
The belt of a car engine drives its alternator and water pump; a bicycle chain is a belt with teeth; old workshops drove all their machines from one shaft with belts.)",
    R"(### Τι θα δούμε
Ένας κινητήρας περιστρέφει μια μικρή τροχαλία μία φορά κάθε δευτερόλεπτο. Ένας ιμάντας περνά γύρω της και γύρω από μια μεγαλύτερη τροχαλία, που γυρίζει προς την ίδια φορά, αλλά πιο αργά.

### Τι να προσέξουμε
- Τα δύο όργανα της γωνιακής ταχύτητας: έχουν το ίδιο πρόσημο.
- Η μεγάλη τροχαλία γυρίζει 0,2/0,5 = 0,4 φορές όσο γρήγορα η μικρή.
- Το όργανο της ταχύτητας του ιμάντα: ο ιμάντας κινείται με την ταχύτητα των περιφερειών και των δύο τροχαλιών.

### Δοκίμασε
- Πρόβλεψε πόσο γρήγορα γυρίζει η κινούμενη τροχαλία και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε πόσες στροφές κάνει η κινούμενη τροχαλία όσο η μικρή κάνει δέκα.
- Πώς θα έκανες την κινούμενη τροχαλία να γυρίζει πιο γρήγορα από τον κινητήρα;

### Στην καθημερινή ζωή
Ο ιμάντας της μηχανής ενός αυτοκινήτου κινεί το δυναμό και την αντλία νερού· η αλυσίδα του ποδηλάτου είναι ένας ιμάντας με δόντια· τα παλιά εργαστήρια κινούσαν όλα τα μηχανήματά τους από έναν άξονα με ιμάντες.)",
    "",
};

// The run ends after 1.5 m, about 2.5 s, and the limit fits the rack's length: it is 3 m long and
// starts centred under the pinion, so at x = 1.5 its left end has just arrived there. In that time
// the pinion turns 1.5/0.3 = 5 rad, about 0.8 of a turn.
const TemplateContent rack_and_pinion{
    build_rack_and_pinion,
    R"(### What we will see
A motor turns a gear of radius 0.3 m, the pinion, at 2 rad/s. Its teeth push a straight toothed bar, the rack, which slides along at a steady speed. The run stops when the rack has moved 1.5 m.

### Look for
- The rack's velocity meter: it stays the same while the pinion turns steadily.
- The graph of the rack's position: a straight line.
- The point of the pinion that touches the rack moves with the rack.

### Try this
- Predict the speed of the rack, then run and check.
- Work out how many turns the pinion makes while the rack moves 1.5 m.
- What would change with a pinion twice as big turning at the same rate?

### In everyday life
A car's steering turns the steering wheel's rotation into a sideways push on the wheels with a rack and pinion; rack railways climb steep mountains the same way.)",
    R"(### Τι θα δούμε
Ένας κινητήρας περιστρέφει έναν οδοντωτό τροχό ακτίνας 0,3 m, το γρανάζι, με 2 rad/s. Τα δόντια του σπρώχνουν μια ευθύγραμμη οδοντωτή ράβδο, την κρεμαγιέρα, που κινείται με σταθερή ταχύτητα. Το πείραμα σταματά όταν η κρεμαγιέρα έχει μετακινηθεί 1,5 m.

### Τι να προσέξουμε
- Το όργανο της ταχύτητας της κρεμαγιέρας: μένει σταθερή όσο το γρανάζι γυρίζει σταθερά.
- Τη γραφική παράσταση της θέσης της κρεμαγιέρας: είναι ευθεία γραμμή.
- Το σημείο του γραναζιού που ακουμπά την κρεμαγιέρα κινείται μαζί της.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα της κρεμαγιέρας και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε πόσες στροφές κάνει το γρανάζι όσο η κρεμαγιέρα μετακινείται 1,5 m.
- Τι θα άλλαζε με ένα γρανάζι διπλάσιας ακτίνας που γυρίζει με τον ίδιο ρυθμό;

### Στην καθημερινή ζωή
Το τιμόνι ενός αυτοκινήτου μετατρέπει την περιστροφή του σε πλάγιο σπρώξιμο των τροχών με ένα σύστημα γραναζιού και κρεμαγιέρας· οι οδοντωτοί σιδηρόδρομοι ανεβαίνουν απότομα βουνά με τον ίδιο τρόπο.)",
    "Rack.x > 1.5",
};

// The steps belong to the Atwood machine and rely on its masses, the heavy block's name and its
// sliders. The typed answers 1.96 and 9.42 are plain numbers that hold for 1.2 kg and 0.8 kg, so a
// change to the builder's masses must be made here as well.
std::vector<doc::LessonStep> newtons_second_law_steps(const doc::SceneModel& scene,
                                                      const TranslationTable& table) {
    // The steps appear in the order of the calls, and each builds on the last: the constant
    // acceleration, its value, a speed taken from the run, then the tension. In a choice the
    // number after the options is the index of the right one, counted from 0, so 1 means "stays
    // the same". The tension can be checked from the other block: 1.2·(9.81 − 1.96) ≈ 9.42 N.
    return StepBuilder(scene, table)
        .read("Two blocks of 1.2 kg and 0.8 kg hang over a pulley. Press Run and watch the speed "
              "meter and the graph.")
        .choice("Look at the graph of the speed while the blocks move.",
                "The acceleration of the blocks…",
                {"grows all the time", "stays the same", "becomes smaller"}, 1,
                "The speed–time graph is a straight line: the acceleration is constant, because "
                "the net force on the system does not change.")
        .number("The net force that moves the system is the difference of the two weights, and "
                "it moves both masses.",
                "Use a = (m₁ − m₂)·g / (m₁ + m₂). What is the acceleration of the blocks?", 1.96,
                "m/s²", "a = (1.2 − 0.8)·9.81 / (1.2 + 0.8) ≈ 1.96 m/s².")
        .measured("Now predict a value you can check in the run.",
                  {.question = "How fast are the blocks moving 1 s after they are let go?",
                   .body = "Heavy Block",
                   .quantity = "Speed",
                   .statistic = doc::Statistic::ValueAtTime,
                   .time = 1.0,
                   .unit = "m/s",
                   .explanation = "They start from rest: v = a·t ≈ 1.96 · 1 ≈ 1.96 m/s."})
        .number("Apply Newton's second law to the light block alone: the rope pulls it up with T "
                "and its weight pulls it down.",
                "What is the tension of the rope?", 9.42, "N",
                "T − m₂·g = m₂·a, so T = 0.8·(9.81 + 1.96) ≈ 9.42 N: more than the light block's "
                "weight and less than the heavy one's.")
        .choice("Make the two masses equal with the sliders and run again.",
                "With equal masses, the blocks…",
                {"stay where they are", "move with a small acceleration", "fall freely"}, 0,
                "The net force is zero, so the acceleration is zero too: blocks at rest stay "
                "at rest.")
        .written("Think of a heavy block of 1.2 kg and a very light one.",
                 "What happens to the acceleration as the light block becomes lighter and "
                 "lighter? Explain with F = m·a.")
        .take();
}

// These steps go with the bead's scene: they use its name, 0.1 kg mass and 1 m radius. The
// question on how high it climbs also relies on that scene's run ending when the bead turns back,
// because the text tells the pupil so.
std::vector<doc::LessonStep> energy_on_a_track_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table) {
    // The numbers form one chain: 0.1·9.81·1 ≈ 0.981 J at the start becomes ½·0.1·4.43² ≈ 0.981 J
    // at the bottom, which the measured step checks as the run's highest speed. The right options
    // are again given by index from 0, so reordering a list of options means adjusting the number
    // after it.
    return StepBuilder(scene, table)
        .read("A bead of 0.1 kg slides without friction on a circular track of radius 1 m. It "
              "starts level with the centre, 1 m above the lowest point. Press Run and watch the "
              "energy graph.")
        .choice("Look at the speed meter while the bead slides.", "Where is the bead fastest?",
                {"where it starts", "at the lowest point", "halfway down"}, 1,
                "There it has lost the most height, so it has turned the most potential energy "
                "into kinetic energy.")
        .number("At the start the bead is at rest, 1 m above the lowest point.",
                "What is its potential energy at the start, counted from the lowest point?", 0.981,
                "J", "U = m·g·h = 0.1 · 9.81 · 1 ≈ 0.981 J.")
        .measured("At the lowest point all of that energy has become kinetic energy.",
                  {.question = "How fast is the bead moving at the lowest point of the track?",
                   .body = "Bead",
                   .quantity = "Speed",
                   .statistic = doc::Statistic::Maximum,
                   .unit = "m/s",
                   .explanation = "½·m·v² = m·g·h, so v = √(2·g·h) = √(2·9.81·1) ≈ 4.43 m/s."})
        .choice("The run stops when the bead turns back on the other side.",
                "How high does the bead climb on the other side?",
                {"lower than where it started", "to the same height",
                 "higher than where it "
                 "started"},
                1,
                "Without friction the mechanical energy stays the same, so the bead gets back "
                "all its height.")
        .choice("Look at the total energy on the graph.",
                "While the bead moves, its total mechanical energy…",
                {"stays the same", "falls", "rises"}, 0,
                "Only gravity does work on the bead; the track pushes at right angles to its "
                "motion and does no work.")
        .written("Imagine the track had friction.",
                 "How would the energy graph and the height reached on the other side change? "
                 "Explain.")
        .take();
}

} // namespace vt::teaching::mechanisms
