/*
 * Turns short descriptions of balls, slopes, carts, meters and the like into the models of a scene
 * document. Each add overload that describes a single item fills one model, gives it a fresh id,
 * appends it to the matching list of scene_ and returns the id. Joints, meters, controls and
 * exercises refer to bodies by those ids, so bodies have to be added first. Titles, names and
 * other wording pass through the translation table, while quantities, formulas, units and
 * conditions are stored as given. take() moves the finished scene and graph out and is the last
 * call.
 */
#include "teaching/library/scene_builder.h"

#include "base/unique_id.h"
#include "document/scene_io.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace vt::teaching {

namespace {

// Meters stand in a column on the right and controls on the left, one under the other, as the
// page lays out the shipped scenes.
constexpr float meter_column_x = 0.72f;
// Rows are counted separately for the two columns. Row n stands at 0.08 + 0.12·n, so the third
// item of a column is at 0.32.
constexpr float control_column_x = 0.15f;
constexpr float first_row_y = 0.08f;
constexpr float row_step_y = 0.12f;

// Descriptions give angles in degrees, but the body transform and std::tan need radians.
float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// The outline a little darker than the fill, so that touching bodies stay apart on the canvas.
doc::Style style_of(const doc::Color& fill) {
    doc::Style s;
    s.fill_color = fill;
    // A fill channel of 0.5 gives an outline of 0.3. The outline's alpha is set to 1 even when the
    // fill is translucent.
    s.stroke_color = {fill.red * 0.6f, fill.green * 0.6f, fill.blue * 0.6f, 1};
    s.stroke_width = 1;
    return s;
}

// Shared base of floors, walls and ceilings. It takes the centre, so callers convert from the face
// they are given, and material values they do not set keep the model's defaults.
doc::BodyModel fixed_slab(std::string name, doc::Vector2 centre, float width, float height) {
    doc::BodyModel b;
    b.name = std::move(name);
    b.type = doc::BodyType::Static;
    b.shape = doc::RectangleShape{width, height};
    b.transform.position = centre;
    b.style = style_of(colors::ground);
    return b;
}

} // namespace

SceneBuilder::SceneBuilder(const TranslationTable& table, std::string_view title)
    : table_(table), scene_(doc::new_scene(doc::now())) {
    scene_.metadata.title = text(title);
}

// Pass only wording that people read. A translated quantity or condition would no longer match the
// identifier it stands for.
std::string SceneBuilder::text(std::string_view english) const {
    return std::string(table_.look_up(english));
}

SceneBuilder& SceneBuilder::about(std::string_view description, std::string_view objective) {
    scene_.metadata.description = text(description);
    scene_.metadata.learning_objective = text(objective);
    return *this;
}

// Any id already in the body is overwritten. The new one is copied before the move, because the
// moved-from body must not be read afterwards.
doc::UniqueID SceneBuilder::add_body(doc::BodyModel body) {
    body.id = new_unique_id();
    doc::UniqueID id = body.id;
    scene_.bodies.push_back(std::move(body));
    return id;
}

doc::UniqueID SceneBuilder::add_joint(doc::JointModel joint) {
    joint.id = new_unique_id();
    doc::UniqueID id = joint.id;
    scene_.joints.push_back(std::move(joint));
    return id;
}

// Gives access to a body already added, for settings its description lacks. The id must come from
// this builder. Adding another body can reallocate the list, so do not hold the reference across
// an add.
doc::BodyModel& SceneBuilder::body(const doc::UniqueID& id) {
    auto it = std::find_if(scene_.bodies.begin(), scene_.bodies.end(),
                           [&](const doc::BodyModel& b) { return b.id == id; });
    assert(it != scene_.bodies.end());
    return *it;
}

doc::UniqueID SceneBuilder::add(const Ball& ball) {
    doc::BodyModel b;
    b.name = text(ball.name);
    b.shape = doc::CircleShape{ball.radius};
    b.transform.position = ball.at;
    // Bodies are flat, so density is mass per area: 2 kg on a radius of 0.5 m gives 2 / 0.785 =
    // 2.55. The radius must not be zero.
    b.material.density = ball.mass / (std::numbers::pi_v<float> * ball.radius * ball.radius);
    b.material.friction = ball.friction;
    b.material.restitution = ball.elasticity;
    b.style = style_of(ball.color);
    b.velocity = ball.velocity;
    b.air_drag = ball.air_drag;
    return add_body(std::move(b));
}

doc::UniqueID SceneBuilder::add(const Box& box) {
    doc::BodyModel b;
    b.name = text(box.name);
    b.type = box.fixed ? doc::BodyType::Static : doc::BodyType::Dynamic;
    b.shape = doc::RectangleShape{box.width, box.height};
    b.transform.position = box.at;
    b.transform.angle = radians(box.angle_deg);
    // The density is worked out from the area so that the body ends up with the requested mass: 4
    // kg on 2 m by 0.5 m gives 4. Neither side may be zero.
    b.material.density = box.mass / (box.width * box.height);
    b.material.friction = box.friction;
    b.material.restitution = box.elasticity;
    b.style = style_of(box.color);
    b.velocity = box.velocity;
    return add_body(std::move(b));
}

// `top` is the surface bodies rest on, and the thickness extends downwards from it. A floor with
// top 0 and thickness 0.5 gets its centre at −0.25. `from` must be left of `to`, or the width
// turns negative.
doc::UniqueID SceneBuilder::add(const Floor& floor) {
    doc::BodyModel b =
        fixed_slab(text(floor.name), {(floor.from + floor.to) / 2, floor.top - floor.thickness / 2},
                   floor.to - floor.from, floor.thickness);
    b.material.friction = floor.friction;
    b.material.restitution = floor.elasticity;
    b.style.look = doc::SurfaceLook::Ground;
    return add_body(std::move(b));
}

doc::UniqueID SceneBuilder::add(const Wall& wall) {
    // wall.x is the face towards the scene, and the thickness grows away from it. With thickness
    // 0.2, a right wall at 5 is centred at 5.1 and a left wall at −5 is centred at −5.1.
    float centre_x = wall.x + (wall.on_right ? wall.thickness / 2 : -wall.thickness / 2);
    doc::BodyModel b = fixed_slab(text(wall.name), {centre_x, wall.bottom + wall.height / 2},
                                  wall.thickness, wall.height);
    b.material.restitution = wall.elasticity;
    b.style.look = doc::SurfaceLook::Plain;
    return add_body(std::move(b));
}

// The mirror image of the floor: `bottom` is the face towards the scene and the thickness goes
// upwards, so things can hang from exactly that height.
doc::UniqueID SceneBuilder::add(const Ceiling& ceiling) {
    doc::BodyModel b =
        fixed_slab(text(ceiling.name),
                   {(ceiling.from + ceiling.to) / 2, ceiling.bottom + ceiling.thickness / 2},
                   ceiling.to - ceiling.from, ceiling.thickness);
    b.style.look = doc::SurfaceLook::Ceiling;
    return add_body(std::move(b));
}

doc::UniqueID SceneBuilder::add(const Slope& slope) {
    // The wedge's origin is its low corner, so the slope surface starts exactly at `foot`.
    float rise = slope.length * std::tan(radians(slope.angle_deg));
    float run = slope.rises_right ? slope.length : -slope.length;
    doc::BodyModel b;
    b.name = text(slope.name);
    b.type = doc::BodyType::Static;
    doc::PolygonShape wedge;
    // A negative run mirrors the wedge and would reverse the order of its corners. Swapping the
    // last two keeps them counter-clockwise in both cases.
    if (slope.rises_right) {
        wedge.vertices = {{0, 0}, {run, 0}, {run, rise}};
    } else {
        wedge.vertices = {{0, 0}, {run, rise}, {run, 0}};
    }
    b.shape = std::move(wedge);
    b.transform.position = slope.foot;
    b.material.friction = slope.friction;
    b.style = style_of(slope.color);
    return add_body(std::move(b));
}

// Builds three bodies and two pins but returns just the bed's id, so that is the one to attach
// springs or meters to. cart.mass covers the bed alone, and the whole cart weighs cart.mass + 2 ·
// wheel_mass.
doc::UniqueID SceneBuilder::add(const Cart& cart) {
    doc::BodyModel bed;
    bed.name = text(cart.name);
    bed.shape = doc::RectangleShape{cart.width, cart.height};
    bed.transform.position = cart.at;
    bed.material.density = cart.mass / (cart.width * cart.height);
    bed.material.friction = 0.5f;
    bed.style = style_of(cart.color);
    bed.velocity = {cart.speed, 0};
    doc::UniqueID bed_id = add_body(std::move(bed));

    // The wheels' centres sit on the bed's lower edge, a wheel's radius in from each end.
    const float axle_y = cart.at.y - cart.height / 2;
    // A bed 1.2 m wide with wheels of radius 0.15 m puts the axles 0.45 m either side of the
    // middle, so the wheels end flush with the bed.
    const float inset = cart.width / 2 - cart.wheel_radius;
    const char* wheel_names[] = {"Rear Wheel", "Front Wheel"};
    for (int side = 0; side < 2; ++side) {
        doc::Vector2 axle{cart.at.x + (side == 0 ? -inset : inset), axle_y};
        doc::BodyModel wheel;
        wheel.name = text(wheel_names[side]);
        wheel.shape = doc::CircleShape{cart.wheel_radius};
        wheel.transform.position = axle;
        wheel.material.density =
            cart.wheel_mass / (std::numbers::pi_v<float> * cart.wheel_radius * cart.wheel_radius);
        wheel.material.friction = 0.8f;
        wheel.style = style_of(colors::dark);
        // Bed and wheels start at the same velocity. Otherwise the axles would have to jerk them
        // together in the first step.
        wheel.velocity = {cart.speed, 0};
        // The spin matches rolling without sliding from the start: 2 m/s on a radius of 0.2 m
        // gives −10 rad/s, clockwise for a cart moving right.
        wheel.angular_velocity = -cart.speed / cart.wheel_radius;
        doc::UniqueID wheel_id = add_body(std::move(wheel));
        // The pin sits at the wheel's centre, which lets the wheel turn freely while it is carried
        // along by the bed.
        add(Pin{.name = side == 0 ? "Rear Axle" : "Front Axle",
                .a = bed_id,
                .b = wheel_id,
                .at = axle});
    }
    return bed_id;
}

doc::UniqueID SceneBuilder::add(const Spring& spring) {
    doc::JointModel j;
    j.name = text(spring.name);
    j.type = doc::JointType::Spring;
    j.body_a = spring.a.body;
    j.body_b = spring.b.body;
    j.anchor_a = spring.a.at;
    j.anchor_b = spring.b.at;
    j.stiffness = spring.stiffness;
    j.damping = spring.damping;
    j.rest_length = spring.natural_length;
    return add_joint(std::move(j));
}

// Takes the same Line description as rod(). The joint type makes the difference: a rope limits how
// far apart its ends get, a distance joint holds them at a length.
doc::UniqueID SceneBuilder::rope(const Line& line) {
    doc::JointModel j;
    j.name = text(line.name);
    j.type = doc::JointType::Rope;
    j.body_a = line.a.body;
    j.body_b = line.b.body;
    j.anchor_a = line.a.at;
    j.anchor_b = line.b.at;
    j.rest_length = line.length;
    return add_joint(std::move(j));
}

doc::UniqueID SceneBuilder::rod(const Line& line) {
    doc::JointModel j;
    // A line still called "Rope" is shown as "Rod", and another name is kept. The comparison is
    // made on the English name, before translation.
    j.name = text(line.name == "Rope" ? std::string_view("Rod") : line.name);
    j.type = doc::JointType::Distance;
    j.body_a = line.a.body;
    j.body_b = line.b.body;
    j.anchor_a = line.a.at;
    j.anchor_b = line.b.at;
    j.rest_length = line.length;
    return add_joint(std::move(j));
}

doc::UniqueID SceneBuilder::add(const Pin& pin) {
    doc::JointModel j;
    j.name = text(pin.name);
    // What counts is whether a motor speed was given, not its value: a speed of 0 still makes a
    // motor, one that holds against turning up to its torque.
    j.type = pin.motor_speed ? doc::JointType::Motor : doc::JointType::Revolute;
    j.body_a = pin.a;
    j.body_b = pin.b;
    j.anchor_a = pin.at;
    // Both anchors are the same point, since a pin makes the two bodies share it.
    j.anchor_b = pin.at;
    if (pin.motor_speed) {
        j.motor_speed = *pin.motor_speed;
        j.motor_torque = pin.motor_torque;
    }
    return add_joint(std::move(j));
}

doc::UniqueID SceneBuilder::add(const Meter& meter) {
    doc::MeterModel m;
    m.id = new_unique_id();
    m.target = meter.body;
    m.quantity = std::string(meter.quantity);
    // Empty strings mean "not given". Skipping them leaves the model's own defaults in place, here
    // and for the fields below.
    if (!meter.formula.empty()) {
        m.formula = std::string(meter.formula);
    }
    if (!meter.label.empty()) {
        m.label = text(meter.label);
    }
    if (!meter.unit.empty()) {
        m.unit = std::string(meter.unit);
    }
    if (!meter.condition.empty()) {
        m.condition = std::string(meter.condition);
    }
    // An explicit position wins. Otherwise the meter takes the next free row, read before the
    // counter goes up, so the first one lands at 0.08.
    m.position = meter.at.value_or(doc::Vector2{
        meter_column_x, first_row_y + row_step_y * static_cast<float>(meters_placed_)});
    // Meters placed by hand do not use up a row, which keeps the column free of gaps.
    if (!meter.at) {
        ++meters_placed_;
    }
    doc::UniqueID id = m.id;
    scene_.meters.push_back(std::move(m));
    return id;
}

doc::UniqueID SceneBuilder::add(const Control& control) {
    doc::ControlModel c;
    c.id = new_unique_id();
    c.target = control.target;
    c.property = control.property;
    c.minimum = control.minimum;
    c.maximum = control.maximum;
    c.style = doc::ControlStyle::Slider;
    if (!control.label.empty()) {
        c.label = text(control.label);
    }
    // Controls have their own counter, so their rows do not depend on how many meters were added.
    c.position = control.at.value_or(doc::Vector2{
        control_column_x, first_row_y + row_step_y * static_cast<float>(controls_placed_)});
    if (!control.at) {
        ++controls_placed_;
    }
    doc::UniqueID id = c.id;
    scene_.controls.push_back(std::move(c));
    return id;
}

doc::UniqueID SceneBuilder::add(const Label& label) {
    doc::AnnotationModel a;
    a.id = new_unique_id();
    a.text = text(label.text);
    a.position = label.at;
    a.font_size = label.font_size;
    a.color = label.color;
    doc::UniqueID id = a.id;
    scene_.annotations.push_back(std::move(a));
    return id;
}

doc::UniqueID SceneBuilder::add(const CircuitPart& part) {
    doc::CircuitComponent c;
    c.id = new_unique_id();
    c.name = text(part.name);
    c.kind = part.kind;
    c.a = part.a;
    c.b = part.b;
    c.initial_voltage = part.initial_voltage;
    doc::UniqueID id = c.id;
    scene_.circuit.push_back(std::move(c));
    return id;
}

// Joins neighbouring points, so a path of 4 points gives 3 wires. Starting at 1 makes an empty
// path or a single point add nothing, with no size − 1 that could wrap around. A loop closes only
// if its first point is repeated at the end.
void SceneBuilder::add(const Wires& wires) {
    for (std::size_t i = 1; i < wires.path.size(); ++i) {
        add(CircuitPart{.name = "Wire", .a = wires.path[i - 1], .b = wires.path[i]});
    }
}

// The name is kept untranslated, so it is the same in every language.
doc::UniqueID SceneBuilder::variable(std::string_view name, double value, std::string_view unit) {
    doc::SceneVariable v;
    v.id = new_unique_id();
    v.name = std::string(name);
    v.value = value;
    v.unit = std::string(unit);
    doc::UniqueID id = v.id;
    scene_.variables.push_back(std::move(v));
    return id;
}

// A scene holds one exercise, and a second call replaces the first. p.body must be the id of a
// body already added.
SceneBuilder& SceneBuilder::exercise(const Prediction& p) {
    doc::Exercise e;
    e.question = text(p.question);
    e.body_id = p.body;
    e.quantity = std::string(p.quantity);
    e.statistic = p.statistic;
    e.time = p.time;
    e.unit = std::string(p.unit);
    e.tolerance = p.tolerance;
    if (!p.explanation.empty()) {
        e.explanation = text(p.explanation);
    }
    scene_.exercise = std::move(e);
    return *this;
}

// The condition is stored as text and is not checked here.
SceneBuilder& SceneBuilder::stop_when(std::string_view condition) {
    scene_.world_settings.stop_condition = std::string(condition);
    return *this;
}

SceneBuilder& SceneBuilder::max_duration(double seconds) {
    scene_.world_settings.max_duration = seconds;
    return *this;
}

SceneBuilder& SceneBuilder::graph(std::string_view x, std::vector<GraphSeries> series) {
    // Stored beside the scene, not in it, and handed over by take(). A later call replaces the
    // earlier graph.
    graph_ = TemplateGraph{std::string(x), std::move(series)};
    return *this;
}

SceneBuilder& SceneBuilder::centre_view(doc::Vector2 at) {
    scene_.view_settings.viewport_center = at;
    return *this;
}

// Both members are moved from, so the builder must not be used afterwards. Ids returned earlier
// stay valid, as they are stored in the scene itself.
TemplateScene SceneBuilder::take() {
    return TemplateScene{std::move(scene_), std::move(graph_)};
}

} // namespace vt::teaching
