/*
 * Builds a set of solved school physics problems, from uniform motion to rigid bodies. For each
 * problem a builder function fills a SceneBuilder with the statement, the worked solution, bodies,
 * meters and numeric checks, and returns the finished scene through take(). A TemplateContent ties
 * that builder to an English and a Greek introduction and to the condition that ends the run; a
 * companion function makes the guided questions. The three are linked by English body names and by
 * the same numbers, so a changed mass, position or stop condition has to be followed through
 * checks, texts and steps. Within a builder, set_problem() sets the gravity, so a scene seen from
 * above has to clear it afterwards.
 */
#include "teaching/library/problem_templates.h"

#include "base/unique_id.h"
#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <optional>
#include <string>
#include <string_view>

namespace vt::teaching::problems {

namespace {

using doc::Statistic;

// Greek school books work with g = 10 m/s², and so do these problems, so that the run shows
// the very numbers of the worked solution.
constexpr doc::Vector2 school_gravity{0, -10};

// A body's name as a formula writes it: brackets around a name that is not one plain word
// ("[Car A]", "[Σφαίρα Α]").
std::string formula_name(std::string_view name) {
    // A name that starts with a digit could be read as a number in a formula, so it is not plain.
    // An empty name is not plain either, and the test for it comes first because front() needs at
    // least one character.
    bool plain = !name.empty() && !(name.front() >= '0' && name.front() <= '9');
    for (char c : name) {
        // Where char is signed, the bytes of a Greek letter in UTF-8 are negative. The cast turns
        // them into values from 0x80 up, so that the comparison on the next line works on every
        // platform.
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up count as letters, so a one-word Greek name stays without brackets,
        // just like "Puck". A space is not in the set, which is why "Car A" ends up as "[Car A]".
        const bool word = u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '_';
        plain = plain && word;
    }
    if (plain) {
        return std::string(name);
    }
    // The name is copied as it stands between the brackets, with no escaping. A body name should
    // therefore not contain a closing bracket itself, since a formula could not tell it from the
    // end of the name.
    std::string quoted("[");
    quoted.append(name).append("]");
    return quoted;
}

// Formulas are written with English body names in braces ("{Puck}.x - 2"); each becomes the
// name the body has in the scene as built, so that meters and checks read the same body in
// Greek as in English.
std::string formula(const SceneBuilder& s, std::string_view pattern) {
    // Copies the pattern piece by piece. For "{Puck}.x - 2" the brace opens at 0 and closes at 5,
    // the name of the body goes in, `at` moves to 6, and the next round finds no brace and appends
    // ".x - 2".
    std::string out;
    std::size_t at = 0;
    // An empty pattern skips the loop and gives an empty string. formula_meter() counts on this
    // when it is called without a condition.
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        if (open == std::string_view::npos) {
            out.append(pattern.substr(at));
            break;
        }
        // The search starts at the opening brace, so a stray closing brace earlier in the text is
        // copied like any other character. An opening brace without a partner ends the work: the
        // rest of the pattern goes out unchanged, brace included.
        const std::size_t close = pattern.find('}', open);
        if (close == std::string_view::npos) {
            out.append(pattern.substr(at));
            break;
        }
        out.append(pattern.substr(at, open - at));
        // The name is translated first and bracketed second. The order matters, because the
        // translated name decides whether brackets are needed: one English word may become two
        // words in Greek.
        out.append(formula_name(s.text(pattern.substr(open + 1, close - open - 1))));
        // Continues just behind the closing brace, so `at` grows in every round and the loop must
        // end. The translated name is not scanned again, and a brace inside it would stay as it
        // is.
        at = close + 1;
    }
    return out;
}

// The statement and the worked solution of a solved problem, in the language in force.
void set_problem(SceneBuilder& s, std::string_view statement, std::string_view solution) {
    // Statement and solution pass through text(), so callers hand over English and the scene gets
    // the language in force. A builder calls this once, before it adds bodies.
    s.scene().problem = s.text(statement);
    s.scene().problem_kind = doc::ProblemKind::Problem;
    s.scene().solution = s.text(solution);
    // This overwrites whatever gravity the scene had. The builders that look down on a table or a
    // road set it to zero after calling set_problem(); with the two steps swapped, their bodies
    // would fall out of the picture.
    s.scene().world_settings.gravity = school_gravity;
}

// One expected result of the worked solution, compared with the run. The fields are filled by
// designated initializers, which must follow the order of declaration, so a new field has to be
// placed where the existing calls still compile. The views point at string literals, which outlive
// the call to add_check().
struct Check {
    std::string_view label{};
    std::string_view formula{}; ///< English body names in braces
    double expected = 0;
    double tolerance = 0; ///< in the check's unit
    std::string_view unit{};
    // An absent time ties the check to the stop condition of the template: if the run ends
    // elsewhere, the check reads another value. In the gliding puck, "t" is expected to be 6
    // because the run ends when x reaches 18.
    std::optional<double> time{}; ///< s; absent: where the run stops
};

// Turns a Check into the scene's own form. Label and body names are translated on the way, while
// the numbers and the unit are passed on as written, so the same limits hold in both languages.
void add_check(SceneBuilder& s, const Check& c) {
    doc::SceneCheck check;
    check.label = s.text(c.label);
    check.time = c.time;
    check.formula = formula(s, c.formula);
    check.expected = c.expected;
    check.tolerance = c.tolerance;
    // A check without a unit, such as a ratio or a difference of signs, leaves the unit of the
    // scene check as it was constructed instead of storing an empty text.
    if (!c.unit.empty()) {
        check.unit = std::string(c.unit);
    }
    s.scene().checks.push_back(std::move(check));
}

// A meter that shows a formula, optionally held at the moment `when` first holds.
void formula_meter(SceneBuilder& s, std::string_view label, std::string_view pattern,
                   std::string_view unit, std::string_view when = {}) {
    // Both formulas are kept in named strings until add() has returned, so the Meter can refer to
    // them during the call. An empty `when` gives an empty condition, which is how the meters
    // without a holding moment are made.
    const std::string shown = formula(s, pattern);
    const std::string condition = formula(s, when);
    s.add(Meter{.quantity = "Formula",
                .formula = shown,
                .label = label,
                .unit = unit,
                .condition = condition});
}

// A force given by formulas, acting at `point` of `body`; `x` and `y` may read the body's own
// quantities by their bare names.
void add_force(SceneBuilder& s, doc::UniqueID body, doc::Vector2 point, std::string_view name,
               std::string_view x, std::string_view y) {
    // The formulas go in as they are, without the brace replacement of formula(). A force that
    // named another body in braces would therefore keep the braces; the forces built here use
    // numbers, t and the body's own x, y, vx, vy and v.
    doc::ForceModel force;
    force.id = new_unique_id();
    force.name.append(name);
    // The id was taken by value, so moving it here leaves the caller's own copy usable. The
    // builders go on to use the same id for meters and graphs.
    force.body = std::move(body);
    force.point = point;
    force.x.append(x);
    force.y.append(y);
    s.scene().forces.push_back(std::move(force));
}

// ---------------------------------------------------------------------------------------------
// Gymnasium

// 3 m/s on ice without friction: 12 m in 4 s, and the 18 m line after 6 s.
TemplateScene build_puck_gliding(const TranslationTable& t) {
    // The builder collects the scene until take() hands it over at the end, so every change
    // through s.scene() and s.body() has to be made before that last line.
    SceneBuilder s(t, "Puck Gliding on Ice");
    s.about("A puck slides on smooth ice at a constant 3 m/s.",
            "In uniform motion the distance grows by the same amount every second: x = υ·t.");
    set_problem(s, R"(**Gymnasium, Year 2 · Ch. 2 Motion**

A hockey puck slides in a straight line on smooth ice with a constant speed of 3 m/s. We start the stopwatch as it passes the 0 m mark.

1. How far has the puck travelled after 4 s?
2. When does it cross the line 18 m from the start?
3. What is its speed after 5 s?)",
                R"(## 1. Distance after 4 s
The speed does not change, so the motion is uniform: x = υ·t = 3 m/s · 4 s = **12 m**.

## 2. Time to reach the 18 m line
t = x / υ = 18 m / (3 m/s) = **6 s**.

## 3. Speed after 5 s
No horizontal force acts on the puck on smooth ice, so its speed stays **3 m/s**.)");
    // The ice reaches from −2 to 22, which leaves room behind the start and beyond the 18 m line.
    // Friction is zero on the ice and on the puck, so nothing takes speed from it.
    s.add(Floor{.name = "Ice", .from = -2, .to = 22, .friction = 0, .elasticity = 0});
    // The centre sits at half the height, 0.05 m, so the puck starts resting on the ice. It starts
    // at x = 0, and its coordinate can therefore be read directly as the distance travelled, with
    // no offset in the formulas below.
    auto puck = s.add(Box{.name = "Puck",
                          .at = {0, 0.05f},
                          .width = 0.3f,
                          .height = 0.1f,
                          .mass = 0.17f,
                          .color = colors::dark,
                          .velocity = {3, 0},
                          .elasticity = 0,
                          .friction = 0});
    s.body(puck).vectors = doc::BodyVectors{.velocity = true};
    s.add(Label{.text = "0 m", .at = {0, 0.8f}});
    s.add(Label{.text = "12 m", .at = {12, 0.8f}});
    s.add(Label{.text = "18 m", .at = {18, 0.8f}});
    s.add(Meter{.body = puck, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    formula_meter(s, "Distance travelled", "{Puck}.x", "m");
    // Shows the same quantity as the meter above but holds it at t = 4, when x = 3 · 4 = 12 m. The
    // student can check question 1 after the puck has moved on.
    formula_meter(s, "Distance at 4 s", "{Puck}.x", "m", "t = 4");
    // Here the roles are swapped: the meter shows the time and the position is the condition. It
    // holds when x reaches 18, at 18 / 3 = 6 s.
    formula_meter(s, "Time at the 18 m line", "t", "s", "{Puck}.x >= 18");
    // The time of 4 s lies within the run, which ends at 6 s. At 3 m/s the tolerance of 0.02 m
    // corresponds to about 7 ms of travel.
    add_check(s, {.label = "Distance after 4 s",
                  .formula = "{Puck}.x",
                  .expected = 12,
                  .tolerance = 0.02,
                  .unit = "m",
                  .time = 4});
    // With no time given, this reads t where the run ends. It depends on the stop condition
    // "Puck.x >= 18" of the template, and moving that line means changing the 6 here too.
    add_check(s, {.label = "Time at the 18 m line",
                  .formula = "t",
                  .expected = 6,
                  .tolerance = 0.01,
                  .unit = "s"});
    // The speed must still be 3 at 5 s, one second before the end. Any friction between ice and
    // puck would show up here first, since it lowers the speed steadily.
    add_check(s, {.label = "Speed after 5 s",
                  .formula = "{Puck}.v",
                  .expected = 3,
                  .tolerance = 0.01,
                  .unit = "m/s",
                  .time = 5});
    s.graph("Time", {{puck, "Pos X"}});
    s.centre_view({10, 1.5f});
    s.scene().view_settings.viewport_zoom = 0.4f;
    return s.take();
}

// 1 kg on a 50 N/m spring of natural length 0.40 m: it settles 10 N / 50 N/m = 0.20 m lower,
// the spring 0.60 m long. The spring's damping only lets it settle within a few seconds.
TemplateScene build_spring_under_load(const TranslationTable& t) {
    SceneBuilder s(t, "Spring Under a Hanging Load");
    s.about("A 1 kg load hangs from a spring and stretches it.",
            "The stretch of a spring is proportional to the force on it (Hooke's law).");
    set_problem(s, R"(**Gymnasium, Year 2 · Ch. 3 Forces**

A spring is 40 cm long when nothing hangs from it, and its constant is k = 50 N/m. We hang a load of mass 1 kg from it and wait until the load is at rest. Take g = 10 m/s².

1. What is the weight of the load?
2. By how much does the spring stretch?
3. How long is the spring then?)",
                R"(## 1. The weight
W = m·g = 1 kg · 10 m/s² = **10 N**.

## 2. The stretch
At rest the spring pulls the load up with a force equal to its weight: F = k·x, so x = W / k = 10 N / (50 N/m) = 0.20 m = **20 cm**.

## 3. The length of the spring
L = L₀ + x = 40 cm + 20 cm = **60 cm**.)");
    // The underside at y = 3 is the datum for the whole scene: the spring is fixed there, and the
    // formulas for length and stretch contain it as a plain number.
    auto ceiling = s.add(Ceiling{.bottom = 3, .from = -1, .to = 1});
    s.add(Floor{.from = -2, .to = 2});
    // The centre is at 2.5 and half the height is 0.1, so the top of the load is at 2.6, exactly
    // one natural length of 0.4 m below the ceiling. The load is let go with the spring
    // unstretched and sinks from there.
    auto load = s.add(Box{.name = "Load",
                          .at = {0, 2.5f},
                          .width = 0.2f,
                          .height = 0.2f,
                          .mass = 1,
                          .color = colors::orange});
    // The lower end is tied to the top of the load, not to its centre. With 1 kg, the damping of 4
    // makes the swings shrink as e^(−2t), so 0.2 m at the start has become about 4 mm after 2 s.
    auto spring = s.add(Spring{.a = {ceiling, {0, 3}},
                               .b = {load, {0, 2.6f}},
                               .stiffness = 50,
                               .damping = 4,
                               .natural_length = 0.4f});
    s.add(Meter{.body = spring, .quantity = "Force", .label = "Spring force", .unit = "N"});
    // The length is 3 − (y + 0.1), the ceiling minus the top of the load, which gives 2.9 − y. At
    // rest y = 2.3, so the meter shows 0.6 m.
    formula_meter(s, "Length of the spring", "2.9 - {Load}.y", "m");
    // The load starts at y = 2.5 with no stretch, so the stretch is simply the distance it has
    // sunk. At y = 2.3 it is 0.2 m.
    formula_meter(s, "Stretch", "2.5 - {Load}.y", "m");
    // The slider changes the mass from 0.2 to 2 kg, for which the stretch at rest runs from 0.04
    // to 0.4 m. The two meters above do not contain the mass and stay right, while the expected
    // values of the checks belong to 1 kg.
    s.add(Control{.target = load,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.2f,
                  .maximum = 2,
                  .label = "Mass of the load"});
    // Mass and g are both read from the scene, so this also confirms the gravity of 10 set by
    // set_problem(): 1 · 10 = 10 N.
    add_check(s, {.label = "Weight of the load",
                  .formula = "{Load}.m * g",
                  .expected = 10,
                  .tolerance = 0.01,
                  .unit = "N"});
    // Read where the run ends, once the load has nearly stopped. The stop condition allows an
    // acceleration of 0.02 and a speed of 0.002, which leave the load at most about 0.6 mm from
    // equilibrium, well inside the 3 mm allowed.
    add_check(s, {.label = "Stretch at rest",
                  .formula = "2.5 - {Load}.y",
                  .expected = 0.2,
                  .tolerance = 0.003,
                  .unit = "m"});
    add_check(s, {.label = "Length at rest",
                  .formula = "2.9 - {Load}.y",
                  .expected = 0.6,
                  .tolerance = 0.003,
                  .unit = "m"});
    s.graph("Time", {{load, "Pos Y"}});
    s.centre_view({0, 1.8f});
    s.scene().view_settings.viewport_zoom = 1.4f;
    return s.take();
}

// 30 N right and 20 N left on 5 kg without friction: 10 N, 2 m/s², 6 m/s and 9 m after 3 s.
TemplateScene build_two_pulls(const TranslationTable& t) {
    SceneBuilder s(t, "Two Pulls on a Crate");
    s.about("Two children pull a crate in opposite directions on a smooth floor.",
            "The acceleration comes from the resultant force: a = ΣF / m.");
    set_problem(s, R"(**Gymnasium, Year 2 · Ch. 3 Forces**

A crate of mass 5 kg rests on a smooth floor. Two children pull it along the floor at the same time: the first with a force F₁ = 30 N to the right, the second with F₂ = 20 N to the left.

1. What is the resultant force on the crate?
2. What is its acceleration?
3. What is its speed after 3 s?
4. How far has it moved in those 3 s?)",
                R"(## 1. The resultant force
The forces lie on one line and point opposite ways: ΣF = F₁ − F₂ = 30 N − 20 N = **10 N**, to the right.

## 2. The acceleration
a = ΣF / m = 10 N / 5 kg = **2 m/s²**.

## 3. The speed after 3 s
It starts from rest: υ = a·t = 2 m/s² · 3 s = **6 m/s**.

## 4. The distance in 3 s
x = ½·a·t² = ½ · 2 · 3² = **9 m**.)");
    // The crate ends at x = 5 with its right edge at 5.4, so the floor up to 8 is long enough.
    // Without friction the two pulls are the only horizontal forces, as the solution assumes.
    s.add(Floor{.from = -6, .to = 8, .friction = 0, .elasticity = 0});
    // The start is kept in a constant because the crate and both forces use it. The forces thus
    // act at the centre of the crate and do not tip it, and the 4 in the distance formulas is this
    // same start position with the sign changed.
    const doc::Vector2 start{-4, 0.3f};
    auto crate = s.add(Box{.name = "Crate",
                           .at = start,
                           .width = 0.8f,
                           .height = 0.6f,
                           .mass = 5,
                           .color = colors::wood,
                           .elasticity = 0,
                           .friction = 0});
    s.body(crate).vectors = doc::BodyVectors{.forces = true};
    // Two separate forces are added instead of their sum, so that each has its own arrow and the
    // student forms the resultant. The minus sign of the second one makes it point left: 30 − 20 =
    // 10 N.
    add_force(s, crate, start, "F₁", "30", "0");
    add_force(s, crate, start, "F₂", "-20", "0");
    s.add(Meter{.body = crate, .quantity = "Acc X", .label = "Acceleration", .unit = "m/s²"});
    s.add(Meter{.body = crate, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    // The crate starts at x = −4, so adding 4 turns the position into the distance moved. At 3 s
    // it stands at x = 5, which reads as 9 m.
    formula_meter(s, "Distance moved", "{Crate}.x + 4", "m");
    formula_meter(s, "Time", "t", "s");
    // The resultant is measured through its effect, m·a = 5 · 2 = 10 N. The acceleration is
    // constant, so any moment within the run would do; 1 s keeps clear of the start and of the
    // end.
    add_check(s, {.label = "Resultant force",
                  .formula = "{Crate}.m * {Crate}.ax",
                  .expected = 10,
                  .tolerance = 0.05,
                  .unit = "N",
                  .time = 1});
    add_check(s, {.label = "Acceleration",
                  .formula = "{Crate}.ax",
                  .expected = 2,
                  .tolerance = 0.01,
                  .unit = "m/s²",
                  .time = 1});
    add_check(s, {.label = "Speed after 3 s",
                  .formula = "{Crate}.vx",
                  .expected = 6,
                  .tolerance = 0.02,
                  .unit = "m/s",
                  .time = 3});
    // The time of 3 s is also where the run stops. With 6 m/s at that moment, the tolerance of
    // 0.03 m covers about 5 ms, so a small delay in stopping does no harm.
    add_check(s, {.label = "Distance in 3 s",
                  .formula = "{Crate}.x + 4",
                  .expected = 9,
                  .tolerance = 0.03,
                  .unit = "m",
                  .time = 3});
    s.graph("Time", {{crate, "Vel X"}});
    s.centre_view({1, 1.5f});
    s.scene().view_settings.viewport_zoom = 0.7f;
    return s.take();
}

// A 2.5 m swing let go at 60°: the seat is L·(1 − cos 60°) = 1.25 m above its lowest point and
// passes it at √(2·10·1.25) = 5 m/s after a quarter period, 0.843 s at this amplitude
// (4·√(L/g)·K(sin 30°) = 3.3715 s for the whole period).
TemplateScene build_swing(const TranslationTable& t) {
    SceneBuilder s(t, "Swing Released from 60°");
    s.about("A child on a swing is let go with the ropes at 60° to the vertical.",
            "Potential energy turns into kinetic energy and back again.");
    set_problem(s, R"(**Gymnasium, Year 2 · Ch. 5 Energy**

A child of mass 20 kg sits on a swing whose ropes are 2.5 m long. We pull the swing back until the ropes make 60° with the vertical and let it go. Air resistance and the mass of the swing are negligible; take g = 10 m/s².

1. How high above its lowest point is the seat when we let it go?
2. What potential energy does the child have there, measured from the lowest point?
3. How fast does the child pass through the lowest point?
4. How high does the seat rise on the other side?)",
                R"(## 1. The height
The seat is L·cos 60° = 2.5 m · 0.5 = 1.25 m below the top of the ropes, while at its lowest point it is 2.5 m below. So h = 2.5 m − 1.25 m = **1.25 m**.

## 2. The potential energy
U = m·g·h = 20 kg · 10 m/s² · 1.25 m = **250 J**.

## 3. The speed at the lowest point
The mechanical energy is conserved: the 250 J become kinetic energy, ½·m·υ² = 250 J, so υ = √(2·250 / 20) = **5 m/s**.

## 4. On the other side
At the highest point on the other side the seat stops for a moment and all the energy is potential again: it rises to the same **1.25 m**, again at 60°.)");
    s.add(Floor{.from = -4, .to = 4});
    // The underside of the beam at 3.5 is the pivot height. With 2.5 m of rope the seat passes its
    // lowest point at y = 1, the number the height formulas subtract.
    auto beam = s.add(Ceiling{.name = "Beam", .bottom = 3.5f, .from = -0.6f, .to = 0.6f});
    // Released at 60°: 2.5·sin 60° to the left and 2.5·cos 60° below the top of the ropes.
    const doc::Vector2 start{-2.16506f, 2.25f};
    // The seat starts at rest, with its centre exactly at the end of the rope. Its mass of 20 kg
    // cancels out of the speed but not out of the energies: 20 · 10 · 1.25 = 250 J.
    auto seat = s.add(Box{.name = "Seat",
                          .at = start,
                          .width = 0.5f,
                          .height = 0.08f,
                          .mass = 20,
                          .color = colors::red});
    s.body(seat).vectors = doc::BodyVectors{.velocity = true, .path = true};
    // The rope ends in the centre of the seat, so its length of 2.5 m equals the distance from the
    // pivot to `start`: √(2.16506² + 1.25²) = 2.5. It is taut from the first moment, and the seat
    // swings without a drop first.
    s.rope(Line{.a = {beam, {0, 3.5f}}, .b = {seat, start}, .length = 2.5f});
    s.add(Meter{.body = seat, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    // Height is counted from the lowest point, y = 1. The seat starts at y = 2.25, which gives the
    // 1.25 m of the solution.
    formula_meter(s, "Height above the lowest point", "{Seat}.y - 1", "m");
    s.add(
        Meter{.body = seat, .quantity = "Kinetic Energy", .label = "Kinetic energy", .unit = "J"});
    // The seat is released on the left, at negative x, so x >= 0 first holds as it passes straight
    // below the pivot. The meter is held there at about 5 m/s.
    formula_meter(s, "Speed at the lowest point", "{Seat}.v", "m/s", "{Seat}.x >= 0");
    // The explicit time 0 reads the scene at release. It catches a wrong start position on its
    // own, before the motion has any influence.
    add_check(s, {.label = "Height at the start",
                  .formula = "{Seat}.y - 1",
                  .expected = 1.25,
                  .tolerance = 0.005,
                  .unit = "m",
                  .time = 0});
    // The time of 0.843 s is a quarter of the period of 3.3715 s at this amplitude. The formula
    // for small swings, 2π·√(L/g), would give 0.785 s and miss the lowest point.
    add_check(s, {.label = "Speed at the lowest point",
                  .formula = "{Seat}.v",
                  .expected = 5,
                  .tolerance = 0.05,
                  .unit = "m/s",
                  .time = 0.843});
    // The limit of 5 J is 2 % of 250 J, twice the 1 % allowed for the speed, because the energy
    // goes with the square of the speed. The two checks are about equally strict.
    add_check(s, {.label = "Kinetic energy at the lowest point",
                  .formula = "0.5 * {Seat}.m * {Seat}.v^2",
                  .expected = 250,
                  .tolerance = 5,
                  .unit = "J",
                  .time = 0.843});
    // Has no time and is read where the run stops, at the turning point on the right. That moment
    // is defined by the stop condition of the template, when the horizontal velocity changes sign.
    add_check(s, {.label = "Height on the other side",
                  .formula = "{Seat}.y - 1",
                  .expected = 1.25,
                  .tolerance = 0.02,
                  .unit = "m"});
    s.graph("Time", {{seat, "Kinetic Energy"}, {seat, "Potential Energy"}});
    s.centre_view({0, 2});
    s.scene().view_settings.viewport_zoom = 1.1f;
    return s.take();
}

// Two 2 μC spheres 30 cm apart: k·q²/r² = 9·10⁹·(2·10⁻⁶)²/0.3² ≈ 0.4 N (0.3995 N with the
// engine's k), a quarter of it at 60 cm. Seen from above, so gravity plays no part.
TemplateScene build_repelling_charges(const TranslationTable& t) {
    SceneBuilder s(t, "Repelling Charges on a Table");
    s.about("Two charged spheres on a smooth table push each other apart.",
            "Like charges repel; the force falls with the square of the distance.");
    set_problem(s, R"(**Gymnasium, Year 3 · Ch. 1 Electric Force and Charge**

Two small metal spheres, each of mass 200 g, lie on a smooth horizontal table 30 cm apart. Each carries a charge q = +2 μC. We let them go. Take k = 9·10⁹ N·m²/C².

1. Do the spheres attract or repel each other?
2. How large is the electric force between them at the start?
3. What is the acceleration of each sphere at the start?
4. How large is the force when they have moved 60 cm apart?)",
                R"(## 1. Attraction or repulsion
Both charges are positive. Like charges **repel**, so the spheres move apart.

## 2. The force at the start
Coulomb's law: F = k·q₁·q₂ / r² = 9·10⁹ · (2·10⁻⁶)² / 0.3² = 36·10⁻³ / 0.09 = **0.4 N**.

## 3. The acceleration at the start
a = F / m = 0.4 N / 0.2 kg = **2 m/s²**, each sphere away from the other.

## 4. The force at 60 cm
The distance has doubled, so the force is 2² = 4 times smaller: F = 0.4 N / 4 = **0.1 N**.)");
    // Must follow set_problem(), which has just set the gravity to 10 downwards. The scene is a
    // view from above and has no floor, so with gravity the spheres would fall out of the picture.
    s.scene().world_settings.gravity = {0, 0};
    // The spheres lie 0.15 m either side of the origin, which makes 0.30 m between the centres.
    // Equal masses and charges keep the motion symmetric about x = 0.
    auto a = s.add(Ball{.name = "Sphere A",
                        .at = {-0.15f, 0},
                        .radius = 0.05f,
                        .mass = 0.2f,
                        .color = colors::red,
                        .elasticity = 0,
                        .friction = 0});
    auto b = s.add(Ball{.name = "Sphere B",
                        .at = {0.15f, 0},
                        .radius = 0.05f,
                        .mass = 0.2f,
                        .color = colors::orange,
                        .elasticity = 0,
                        .friction = 0});
    // The charge is not part of the Ball description and is set on the body after it has been
    // added. Both are positive, 2 μC each, and the equal signs make the force a repulsion.
    s.body(a).charge = 2e-6f;
    s.body(b).charge = 2e-6f;
    s.body(a).vectors = doc::BodyVectors{.velocity = true};
    s.body(b).vectors = doc::BodyVectors{.velocity = true};
    s.add(Label{.text = "Seen from above: the spheres lie on a smooth table.", .at = {0, 0.25f}});
    formula_meter(s, "Distance between the spheres", "{Sphere B}.x - {Sphere A}.x", "m");
    // The electric force is the only one acting here, so m·|a| measures it: 0.2 · 2 = 0.4 N. A
    // further force on the spheres, such as friction, would be included in this reading.
    formula_meter(s, "Electric force", "{Sphere B}.m * abs({Sphere B}.ax)", "N");
    // Held when the gap between the centres reaches 0.6 m, twice the first distance. The force is
    // then a quarter of what it was, 0.1 N. The same condition ends the run.
    formula_meter(s, "Force at 60 cm", "{Sphere B}.m * abs({Sphere B}.ax)", "N",
                  "{Sphere B}.x - {Sphere A}.x >= 0.6");
    // Sphere B moves right and sphere A left, so the signs give 1 − (−1) = 2. Signs are whole
    // numbers, which is why the tolerance can be 0. For attraction the result would be −2.
    add_check(s, {.label = "They move apart",
                  .formula = "sign({Sphere B}.vx) - sign({Sphere A}.vx)",
                  .expected = 2,
                  .tolerance = 0,
                  .time = 0.2});
    // Read very early because the force falls as the spheres separate. In 0.01 s each moves ½ · 2
    // · 0.01² = 0.1 mm, too little to change the 0.4 N noticeably.
    add_check(s, {.label = "Force at 30 cm",
                  .formula = "{Sphere B}.m * abs({Sphere B}.ax)",
                  .expected = 0.4,
                  .tolerance = 0.005,
                  .unit = "N",
                  .time = 0.01});
    add_check(s, {.label = "Acceleration at the start",
                  .formula = "abs({Sphere A}.ax)",
                  .expected = 2,
                  .tolerance = 0.03,
                  .unit = "m/s²",
                  .time = 0.01});
    // Without a time this is read where the run stops, at a distance of 0.6 m. If the stop
    // condition used another distance, the expected 0.1 N would no longer belong to it.
    add_check(s, {.label = "Force at 60 cm",
                  .formula = "{Sphere B}.m * abs({Sphere B}.ax)",
                  .expected = 0.1,
                  .tolerance = 0.002,
                  .unit = "N"});
    s.graph("Time", {{b, "Acc X"}});
    s.centre_view({0, 0});
    s.scene().view_settings.viewport_zoom = 4;
    return s.take();
}

// 1 kg on a π² N/m spring: T = 2π·√(m/k) = 2 s. Pulled 20 cm and let go, it is at the far end
// after 1 s and back after 2 s; four oscillations take 8 s.
TemplateScene build_period_cart(const TranslationTable& t) {
    SceneBuilder s(t, "Period of a Cart on a Spring");
    s.about("A cart tied to a spring oscillates on a smooth track.",
            "The period is the time of one full oscillation; the frequency is f = 1/T.");
    set_problem(s, R"(**Gymnasium, Year 3 · Ch. 4 Oscillations**

A cart on a smooth horizontal track is tied to a spring whose other end is fixed to a wall. We pull the cart 20 cm away from its rest position and let it go. It makes 4 full oscillations in 8 s.

1. What is the period of the oscillation?
2. What is its frequency?
3. What is the amplitude?
4. How long does the cart take to go from one end of its path to the other?
5. What distance does the cart cover in one period?)",
                R"(## 1. The period
T = t / N = 8 s / 4 = **2 s**.

## 2. The frequency
f = 1 / T = 1 / 2 s = **0.5 Hz**: half an oscillation every second.

## 3. The amplitude
The cart starts at rest 20 cm from its rest position, so that is its greatest distance from it: A = **20 cm**.

## 4. From one end to the other
That is half an oscillation: T / 2 = **1 s**.

## 5. The distance in one period
From one end to the other and back: 4·A = 4 · 20 cm = **80 cm**.)");
    s.add(Floor{.from = -3, .to = 3, .friction = 0, .elasticity = 0});
    // The wall stands at x = −2 on the left, hence on_right = false. Its position takes part in
    // the length of the spring and cannot be moved without changing the natural length too.
    auto wall = s.add(Wall{.x = -2, .height = 1, .on_right = false});
    // The centre starts at x = 0.2 while the rest position is x = 0, so x is the displacement
    // itself. The cart is released without velocity, which makes 0.2 m the amplitude.
    auto cart = s.add(Box{.name = "Cart",
                          .at = {0.2f, 0.15f},
                          .width = 0.5f,
                          .height = 0.3f,
                          .mass = 1,
                          .color = colors::blue,
                          .elasticity = 0,
                          .friction = 0});
    // The spring is fixed to the left side of the cart, at 0.2 − 0.25 = −0.05, and is 1.95 m long
    // at the start, 0.2 m more than its natural 1.75 m. With the cart centred at 0 the length is
    // exactly 1.75 m.
    s.add(Spring{.a = {wall, {-2, 0.15f}},
                 .b = {cart, {-0.05f, 0.15f}},
                 .stiffness = 9.8696f,
                 .damping = 0,
                 .natural_length = 1.75f});
    s.add(Label{.text = "rest position", .at = {0, 0.7f}});
    formula_meter(s, "Distance from the rest position", "{Cart}.x", "m");
    formula_meter(s, "Time", "t", "s");
    // The velocity is zero at release, after 1 s at the far end and after 2 s at the start again.
    // The part t > 1.5 passes over the first two, so the meter holds the full period of 2 s.
    formula_meter(s, "Time of one oscillation", "t", "s", "t > 1.5 and {Cart}.vx = 0");
    // After half a period the cart is on the other side, at −0.2. Near a turning point it hardly
    // moves, so this check tests the amplitude more than the exact moment.
    add_check(s, {.label = "At the far end after 1 s",
                  .formula = "{Cart}.x",
                  .expected = -0.2,
                  .tolerance = 0.005,
                  .unit = "m",
                  .time = 1});
    add_check(s, {.label = "Back at the start after 2 s",
                  .formula = "{Cart}.x",
                  .expected = 0.2,
                  .tolerance = 0.005,
                  .unit = "m",
                  .time = 2});
    // The strictest of these checks on timing. The cart passes the middle at ω·A = π · 0.2 ≈ 0.63
    // m/s, so the 5 mm allowed correspond to only about 8 ms.
    add_check(s, {.label = "At rest position after a quarter period",
                  .formula = "{Cart}.x",
                  .expected = 0,
                  .tolerance = 0.005,
                  .unit = "m",
                  .time = 0.5});
    // Read at the end of the run, at 8 s. After four periods an error in the period has grown to
    // four times its size, and energy lost on the way would show as a smaller x.
    add_check(s, {.label = "Back at the start after 4 oscillations",
                  .formula = "{Cart}.x",
                  .expected = 0.2,
                  .tolerance = 0.005,
                  .unit = "m"});
    s.graph("Time", {{cart, "Pos X"}});
    s.centre_view({-0.6f, 0.6f});
    s.scene().view_settings.viewport_zoom = 1.6f;
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Lyceum, Year 1

// 20 m/s, 0.5 s to react, then 5 m/s²: 10 m + 40 m = 50 m, stopped 4.5 s after the driver saw
// the obstacle. The car freezes when it has stopped, as a braked car stays put.
TemplateScene build_braking(const TranslationTable& t) {
    SceneBuilder s(t, "Braking After a Reaction Time");
    s.about("A car brakes half a second after its driver sees an obstacle.",
            "The stopping distance is the reaction distance plus the braking distance.");
    set_problem(s, R"(**Lyceum, Year 1 · §1.1 Straight-Line Motion**

A car of mass 1000 kg moves at 20 m/s (72 km/h) on a straight, level road. The driver sees an obstacle ahead and presses the brake 0.5 s later (the reaction time). From then on the car slows down with a constant deceleration of 5 m/s² until it stops.

1. How far does the car travel during the reaction time?
2. How long does the braking last?
3. How far does the car travel while it brakes?
4. What is the total stopping distance, and how long after the driver saw the obstacle does the car stop?)",
                R"(## 1. The reaction distance
Before the brakes act the motion is uniform: x₁ = υ₀·t₁ = 20 m/s · 0.5 s = **10 m**.

## 2. The braking time
The speed falls from 20 m/s to 0 at 5 m/s²: t₂ = υ₀ / a = 20 / 5 = **4 s**.

## 3. The braking distance
x₂ = υ₀·t₂ − ½·a·t₂² = 20·4 − ½·5·4² = 80 − 40 = **40 m** (or x₂ = υ₀² / (2·a) = 400 / 10 = 40 m).

## 4. The total
The car stops x₁ + x₂ = 10 m + 40 m = **50 m** from the point where the driver saw the obstacle, t₁ + t₂ = 0.5 s + 4 s = **4.5 s** later.)");
    // The road ends at 57, behind the obstacle. Road and car have no friction, so the braking
    // comes from the force added below alone, and the deceleration is exactly 5 m/s².
    s.add(Floor{.name = "Road", .from = -5, .to = 57, .friction = 0, .elasticity = 0});
    const doc::Vector2 start{0, 0.7f};
    // The car's centre starts at x = 0, the point where the driver sees the obstacle. Distances in
    // the checks are those of the centre, while the front of the car is 2 m further on.
    auto car = s.add(Box{.name = "Car",
                         .at = start,
                         .width = 4,
                         .height = 1.4f,
                         .mass = 1000,
                         .color = colors::red,
                         .velocity = {20, 0},
                         .elasticity = 0,
                         .friction = 0});
    s.body(car).vectors = doc::BodyVectors{.velocity = true, .forces = true};
    // The braking force keeps its −5000 N after the car has stopped and would push it backwards.
    // Freezing at vx <= 0 prevents that. Each comparison counts as 1 or 0, so the product exceeds
    // 0.5 when both hold.
    s.body(car).freeze_condition = "(t > 0.6) * (vx <= 0) > 0.5";
    // The condition inside the force makes the reaction time: zero up to 0.5 s, then −5000 N,
    // which on 1000 kg is −5 m/s². It acts at the centre of the car, so the braking does not tip
    // it forward.
    add_force(s, car, start, "F", "if(t >= 0.5, -5000, 0)", "0");
    // The near side of the obstacle is at 53.3 − 0.3 = 53. The car stops with its centre at 50 and
    // its front at 52, which leaves 1 m and keeps a collision out of the problem.
    s.add(Box{.name = "Obstacle",
              .at = {53.3f, 0.6f},
              .width = 0.6f,
              .height = 1.2f,
              .color = colors::orange,
              .fixed = true});
    s.add(Meter{.body = car, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    formula_meter(s, "Distance travelled", "{Car}.x", "m");
    // Holds the position at t = 0.5, the moment the force begins to act: 20 · 0.5 = 10 m. This
    // separates the reaction distance from the rest.
    formula_meter(s, "Distance when the brakes act", "{Car}.x", "m", "t = 0.5");
    formula_meter(s, "Time", "t", "s");
    add_check(s, {.label = "Reaction distance",
                  .formula = "{Car}.x",
                  .expected = 10,
                  .tolerance = 0.02,
                  .unit = "m",
                  .time = 0.5});
    // Two seconds after the brakes act, 20 − 5 · 2 = 10 m/s. Half the speed is gone by then,
    // though the car has already covered 30 of the 40 m of braking.
    add_check(s, {.label = "Speed halfway through the braking",
                  .formula = "{Car}.vx",
                  .expected = 10,
                  .tolerance = 0.02,
                  .unit = "m/s",
                  .time = 2.5});
    // Subtracts the 10 m of the reaction from the final position, so the 10 here and the reaction
    // distance checked above belong together. The result is 50 − 10 = 40 m.
    add_check(s, {.label = "Braking distance",
                  .formula = "{Car}.x - 10",
                  .expected = 40,
                  .tolerance = 0.05,
                  .unit = "m"});
    add_check(s, {.label = "Stopping distance",
                  .formula = "{Car}.x",
                  .expected = 50,
                  .tolerance = 0.05,
                  .unit = "m"});
    // Reads the clock where the run ends. The stop condition waits for the car to lose its speed,
    // at 0.5 + 4 = 4.5 s, and not for a fixed time, so this does test the motion.
    add_check(
        s,
        {.label = "Time to stop", .formula = "t", .expected = 4.5, .tolerance = 0.01, .unit = "s"});
    s.graph("Time", {{car, "Vel X"}});
    s.centre_view({26, 4});
    s.scene().view_settings.viewport_zoom = 0.22f;
    return s.take();
}

// A starts from rest at 2 m/s² as B passes at 8 m/s: ½·2·t² = 8·t gives t = 8 s, 64 m on, A
// at 16 m/s; the gap is largest, 16 m, when both go at 8 m/s (t = 4 s). Seen from above.
TemplateScene build_catching_up(const TranslationTable& t) {
    SceneBuilder s(t, "Catching Up");
    s.about("A car starting from the lights catches up with a car that passed it.",
            "Two motions meet where their positions are equal at the same moment.");
    set_problem(s, R"(**Lyceum, Year 1 · §1.1 Straight-Line Motion**

Car A waits at a traffic light. The moment the light turns green, car B passes it at a constant 8 m/s, and car A starts off with a constant acceleration of 2 m/s² in the same direction, in the next lane.

1. When does car A catch up with car B?
2. How far from the traffic light does that happen?
3. How fast is car A moving then?
4. What is the greatest distance between the cars before A catches up, and when is it reached?)",
                R"(## 1. When they meet
Positions from the light: x_A = ½·a·t² = t² and x_B = υ·t = 8·t. They meet when t² = 8·t, that is at **t = 8 s**.

## 2. Where they meet
x = 8 m/s · 8 s = **64 m** from the light.

## 3. The speed of A
υ_A = a·t = 2 m/s² · 8 s = **16 m/s**, twice the speed of B.

## 4. The greatest distance
B pulls ahead while it is faster. The gap stops growing when the speeds are equal: 2·t = 8, at **t = 4 s**. Then Δx = 8·4 − ½·2·4² = 32 − 16 = **16 m**.)");
    // Follows set_problem() so that the zero stays in force. In this view the y axis runs across
    // the road, and the two cars are kept apart by their lanes instead of resting on a floor.
    s.scene().world_settings.gravity = {0, 0};
    // Both cars start with their centres at x = −28, which places the 64 m of the chase around the
    // middle of the view. The formulas add 28 to get the distance from the light.
    const doc::Vector2 start_a{-28, 1.5f};
    auto a = s.add(Box{.name = "Car A",
                       .at = start_a,
                       .width = 4,
                       .height = 1.8f,
                       .mass = 1000,
                       .color = colors::red,
                       .friction = 0});
    // Car B already has its 8 m/s at the start, level with car A. The lanes at y = 1.5 and −1.5
    // leave 3 − 1.8 = 1.2 m between the sides of the cars, so they can pass without touching.
    auto b = s.add(Box{.name = "Car B",
                       .at = {-28, -1.5f},
                       .width = 4,
                       .height = 1.8f,
                       .mass = 1000,
                       .color = colors::blue,
                       .velocity = {8, 0},
                       .friction = 0});
    s.body(a).vectors = doc::BodyVectors{.velocity = true};
    s.body(b).vectors = doc::BodyVectors{.velocity = true};
    // 2000 N on 1000 kg gives the 2 m/s² of the statement. Car B gets no force and keeps its
    // speed, since its friction is zero as well.
    add_force(s, a, start_a, "F", "2000", "0");
    // The light is marked at x = −26, where the fronts of the 4 m long cars stand at the start.
    // The formulas count from the centres, which makes no difference because both cars are equally
    // long.
    s.add(Label{.text = "Traffic light", .at = {-26, 3.5f}});
    s.add(Label{.text = "Seen from above", .at = {4, 5}});
    formula_meter(s, "Distance between the cars", "{Car B}.x - {Car A}.x", "m");
    s.add(Meter{.body = a, .quantity = "Speed", .label = "Speed of car A", .unit = "m/s"});
    s.add(Meter{.body = b, .quantity = "Speed", .label = "Speed of car B", .unit = "m/s"});
    // At t = 0 the cars are level and the second part would already hold. The part t > 1 skips
    // that moment, so the meter waits for the real meeting at 8 s.
    formula_meter(s, "Time when A catches up", "t", "s", "t > 1 and {Car A}.x >= {Car B}.x");
    add_check(s, {.label = "Time when A catches up",
                  .formula = "t",
                  .expected = 8,
                  .tolerance = 0.01,
                  .unit = "s"});
    // Car A goes 16 m/s when it catches up, so the tolerance of 0.1 m stands for about 6 ms.
    // Ending the run one step late still passes.
    add_check(s, {.label = "Distance from the light",
                  .formula = "{Car A}.x + 28",
                  .expected = 64,
                  .tolerance = 0.1,
                  .unit = "m"});
    add_check(s, {.label = "Speed of car A",
                  .formula = "{Car A}.vx",
                  .expected = 16,
                  .tolerance = 0.02,
                  .unit = "m/s"});
    // At 4 s both cars go at 8 m/s, and the gap is 32 − 16 = 16 m. Around its maximum the gap
    // changes very slowly, so the exact moment of reading hardly matters.
    add_check(s, {.label = "Greatest distance",
                  .formula = "{Car B}.x - {Car A}.x",
                  .expected = 16,
                  .tolerance = 0.02,
                  .unit = "m",
                  .time = 4});
    s.graph("Time", {{a, "Pos X"}, {b, "Pos X"}});
    s.centre_view({6, 0.5f});
    s.scene().view_settings.viewport_zoom = 0.2f;
    return s.take();
}

// Up at 10 m/s from 15 m: top 20 m after 1 s, back past the balcony at 10 m/s after 2 s, on the
// ground after 3 s (15 + 10·t − 5·t² = 0) at 20 m/s. The run stops at the touch.
TemplateScene build_balcony(const TranslationTable& t) {
    SceneBuilder s(t, "Ball Thrown Up from a Balcony");
    s.about("A ball thrown straight up from a balcony falls past it to the ground.",
            "Thrown up, a body moves with the constant acceleration g all the way.");
    set_problem(s, R"(**Lyceum, Year 1 · §1.2 Dynamics in One Dimension**

From a balcony 15 m above the ground a ball is thrown straight up at 10 m/s. It just misses the balcony on its way down and falls to the ground. Air resistance is negligible; take g = 10 m/s².

1. How high above the ground does the ball rise, and when is it at the top?
2. When does it pass the balcony again, and how fast?
3. When does it reach the ground?
4. How fast is it moving just before it hits the ground?)",
                R"(## 1. The highest point
At the top the velocity is zero: 0 = υ₀ − g·t, so t = υ₀ / g = **1 s**. It has risen υ₀² / (2·g) = 100 / 20 = 5 m, to **20 m** above the ground.

## 2. Back past the balcony
y = υ₀·t − ½·g·t² = 0 again at **t = 2 s**, with υ = υ₀ − g·t = 10 − 20 = −10 m/s: **10 m/s** downwards, the speed it was thrown with.

## 3. On the ground
Taking the ground as y = 0: 15 + 10·t − 5·t² = 0, so t² − 2·t − 3 = 0 and **t = 3 s** (the other root, −1 s, has no meaning).

## 4. The speed at the ground
υ = υ₀ − g·t = 10 − 30 = −20 m/s: **20 m/s** downwards. The energy agrees: υ = √(υ₀² + 2·g·h) = √(100 + 300) = 20 m/s.)");
    s.add(Floor{.from = -6, .to = 6, .elasticity = 0});
    // The right side of the building is at −2.5 + 1.5 = −1 and its top at 15. The ball's left edge
    // is at −0.7 − 0.2 = −0.9, so it falls past with 0.1 m to spare.
    s.add(Box{.name = "Building",
              .at = {-2.5f, 7.5f},
              .width = 3,
              .height = 15,
              .color = colors::grey,
              .fixed = true});
    // The centre is one radius above the balcony level of 15 m. The ball gets no name here while
    // the formulas call it {Ball}, so they depend on the name the builder gives to an unnamed
    // Ball.
    auto ball = s.add(Ball{.at = {-0.7f, 15.2f},
                           .radius = 0.2f,
                           .mass = 0.4f,
                           .color = colors::red,
                           .velocity = {0, 10},
                           .elasticity = 0});
    s.body(ball).vectors = doc::BodyVectors{.velocity = true};
    s.add(Label{.text = "Balcony", .at = {-2.5f, 15.6f}});
    // Measures the lowest point of the ball, not its centre: y minus the radius of 0.2. The start
    // thus reads 15 m and the touch 0, as in the solution. A new radius has to be entered here as
    // well.
    formula_meter(s, "Height above the ground", "{Ball}.y - 0.2", "m");
    s.add(Meter{.body = ball, .quantity = "Vel Y", .label = "Vertical velocity", .unit = "m/s"});
    // On the way up vy is positive, so the condition first holds at the top, after 1 s. The meter
    // is held there at 15 + 5 = 20 m.
    formula_meter(s, "Greatest height", "{Ball}.y - 0.2", "m", "{Ball}.vy <= 0");
    formula_meter(s, "Time", "t", "s");
    add_check(s, {.label = "Greatest height",
                  .formula = "{Ball}.y - 0.2",
                  .expected = 20,
                  .tolerance = 0.02,
                  .unit = "m",
                  .time = 1});
    add_check(s, {.label = "Velocity at the top",
                  .formula = "{Ball}.vy",
                  .expected = 0,
                  .tolerance = 0.02,
                  .unit = "m/s",
                  .time = 1});
    // After 2 s the ball is back at the height of the throw, and 10 − 10 · 2 = −10 m/s. The sign
    // is part of the expected value: it tells falling from rising at the same speed.
    add_check(s, {.label = "Velocity passing the balcony",
                  .formula = "{Ball}.vy",
                  .expected = -10,
                  .tolerance = 0.02,
                  .unit = "m/s",
                  .time = 2});
    add_check(s, {.label = "Time to reach the ground",
                  .formula = "t",
                  .expected = 3,
                  .tolerance = 0.01,
                  .unit = "s"});
    // The run stops when the ball is less than 1 cm above the ground, before a contact can take
    // its speed. With an elasticity of 0, a reading after the touch would be far from 20 m/s.
    add_check(s, {.label = "Speed at the ground",
                  .formula = "{Ball}.v",
                  .expected = 20,
                  .tolerance = 0.05,
                  .unit = "m/s"});
    s.graph("Time", {{ball, "Vel Y"}});
    s.centre_view({0.5f, 10});
    s.scene().view_settings.viewport_zoom = 0.33f;
    return s.take();
}

// 4 N against 6 m/s on 2 kg: −2 m/s², at rest after 3 s and 9 m; the 36 J of kinetic energy
// are the (negative) work of the force. The cart freezes when it stops, where the force ends.
TemplateScene build_constant_force(const TranslationTable& t) {
    SceneBuilder s(t, "A Constant Force Stops a Cart");
    s.about("A constant force against its motion brings a cart to rest.",
            "A constant force gives a constant acceleration; its work equals the change of "
            "kinetic energy.");
    set_problem(s, R"(**Lyceum, Year 1 · §1.2 Dynamics in One Dimension**

A cart of mass 2 kg moves at 6 m/s on a smooth horizontal floor. From the moment t = 0 a constant horizontal force F = 4 N acts on it, opposite to its motion, until the cart stops.

1. What is the cart's acceleration?
2. How fast is it moving at t = 1.5 s?
3. When does it stop, and how far has it gone by then?
4. How much work does the force F do?)",
                R"(## 1. The acceleration
Newton's second law: a = −F / m = −4 N / 2 kg = **−2 m/s²** (opposite to the motion).

## 2. The speed at 1.5 s
υ = υ₀ + a·t = 6 − 2·1.5 = **3 m/s**.

## 3. Stopping
υ = 0 when t = υ₀ / |a| = 6 / 2 = **3 s**. Meanwhile x = υ₀·t − ½·|a|·t² = 18 − 9 = **9 m**.

## 4. The work of F
W = −F·x = −4 N · 9 m = **−36 J**. It equals the change of kinetic energy: 0 − ½·2·6² = −36 J.)");
    // The floor up to 11 leaves room for the 9 m of travel and half the length of the cart.
    // Without friction the 4 N are the whole horizontal force.
    s.add(Floor{.from = -2, .to = 11, .friction = 0, .elasticity = 0});
    // Shared by the cart and the force, so that the force acts at the centre. The start at x = 0
    // makes the coordinate of the cart its distance travelled.
    const doc::Vector2 start{0, 0.2f};
    auto cart = s.add(Box{.name = "Cart",
                          .at = start,
                          .width = 0.8f,
                          .height = 0.4f,
                          .mass = 2,
                          .color = colors::blue,
                          .velocity = {6, 0},
                          .elasticity = 0,
                          .friction = 0});
    s.body(cart).vectors = doc::BodyVectors{.velocity = true, .forces = true};
    // The force is constant and does not end by itself. Without the freeze the cart would turn at
    // 9 m and run back at the same rate. The part t > 0.1 keeps the condition from acting right at
    // the start.
    s.body(cart).freeze_condition = "(t > 0.1) * (vx <= 0) > 0.5";
    // Constant and against the motion: −4 N on 2 kg gives −2 m/s². The velocity falls from 6 to 0
    // in 3 s.
    add_force(s, cart, start, "F", "-4", "0");
    s.add(Meter{.body = cart, .quantity = "Vel X", .label = "Velocity", .unit = "m/s"});
    s.add(Meter{.body = cart, .quantity = "Acc X", .label = "Acceleration", .unit = "m/s²"});
    formula_meter(s, "Distance travelled", "{Cart}.x", "m");
    s.add(
        Meter{.body = cart, .quantity = "Kinetic Energy", .label = "Kinetic energy", .unit = "J"});
    add_check(s, {.label = "Acceleration",
                  .formula = "{Cart}.ax",
                  .expected = -2,
                  .tolerance = 0.01,
                  .unit = "m/s²",
                  .time = 1});
    add_check(s, {.label = "Speed at 1.5 s",
                  .formula = "{Cart}.vx",
                  .expected = 3,
                  .tolerance = 0.01,
                  .unit = "m/s",
                  .time = 1.5});
    // Taken from the clock at the end of the run, which waits for the velocity to reach zero. An
    // acceleration that was 1 % off would shift this by 0.03 s and be noticed.
    add_check(
        s,
        {.label = "Time to stop", .formula = "t", .expected = 3, .tolerance = 0.01, .unit = "s"});
    add_check(s, {.label = "Stopping distance",
                  .formula = "{Cart}.x",
                  .expected = 9,
                  .tolerance = 0.02,
                  .unit = "m"});
    // The work is found from the change of kinetic energy, since the cart's energy at the start is
    // known: ½ · 2 · 6² = 36 J. At the stop v = 0, so the formula gives 0 − 36 = −36 J.
    add_check(s, {.label = "Work of F (change of kinetic energy)",
                  .formula = "0.5 * {Cart}.m * {Cart}.v^2 - 0.5 * {Cart}.m * 6^2",
                  .expected = -36,
                  .tolerance = 0.1,
                  .unit = "J"});
    s.graph("Time", {{cart, "Vel X"}});
    s.centre_view({4.5f, 1.5f});
    s.scene().view_settings.viewport_zoom = 0.8f;
    return s.take();
}

// Block 2 kg on a table (μ = 0.5) pulled over a pulley by a 2 kg weight 0.8 m above the floor:
// a = (20 − 10)/4 = 2.5 m/s², T = 2·(10 − 2.5) = 15 N; the weight lands after 0.8 s at 2 m/s,
// then the block slides on at −5 m/s² for 0.4 s and 0.4 m. The rope lets go of the weight 5 mm
// above the floor, before the floor's contact (4 mm of skin) can reach it: a slack rope pulls
// nothing, while the pulley, which also pushes, would stop the block with the weight.
TemplateScene build_weight_lands(const TranslationTable& t) {
    SceneBuilder s(t, "The Weight Lands, the Block Slides On");
    s.about("A falling weight pulls a block across a rough table, then lands.",
            "While the rope is taut both bodies share one acceleration; once it is slack only "
            "friction acts on the block.");
    set_problem(s, R"(**Lyceum, Year 1 · §1.3 Dynamics in a Plane**

A block of mass M = 2 kg lies on a horizontal table; the coefficient of friction between them is μ = 0.5. A light rope tied to the block runs over a light pulley at the edge of the table and holds a weight of mass m = 2 kg, 0.8 m above the floor. We let the system go from rest. Take g = 10 m/s².

1. What is the acceleration of the bodies?
2. What is the tension in the rope?
3. When does the weight reach the floor, and how fast is the block moving then?
4. The rope goes slack once the weight has landed. How much further does the block slide, and for how long?)",
                R"(## 1. The acceleration
Friction on the block: T_f = μ·M·g = 0.5 · 2 · 10 = 10 N. The weight pulls the pair with m·g = 20 N, so (M + m)·a = m·g − T_f, a = (20 − 10) / 4 = **2.5 m/s²**.

## 2. The tension
For the weight: m·g − T = m·a, so T = m·(g − a) = 2 · 7.5 = **15 N**. (Check on the block: T − T_f = 15 − 10 = 5 N = M·a.)

## 3. The landing
h = ½·a·t², so t = √(2·0.8 / 2.5) = **0.8 s**, and υ = a·t = **2 m/s**.

## 4. Sliding on
Only friction acts on the block now: a' = −μ·g = −5 m/s². It stops after t' = υ / |a'| = **0.4 s**, having slid υ² / (2·|a'|) = 4 / 10 = **0.4 m** further: 1.2 m in all, 1.2 s after the start.)");
    s.add(Floor{.from = -2, .to = 4});
    // The table top is at 1.2 and its right edge at 0.7 + 1.6 = 2.3. Table and block both have a
    // friction of 0.5, so a mean of the two values is again the 0.5 of the statement.
    s.add(Box{.name = "Table",
              .at = {0.7f, 0.6f},
              .width = 3.2f,
              .height = 1.2f,
              .color = colors::wood,
              .friction = 0.5f,
              .fixed = true});
    // The block rests on the table: 1.3 minus half its height is 1.2. Starting at x = 0 makes its
    // coordinate the distance slid. It stops at 1.2 with its front at 1.4, well before the edge of
    // the table.
    const doc::Vector2 block_at{0, 1.3f};
    // The underside of the weight is at 0.9 − 0.1 = 0.8, the height of fall in the statement. Its
    // left side is at 2.37, so it passes the edge of the table at 2.3 without touching.
    const doc::Vector2 weight_at{2.47f, 0.9f};
    auto block = s.add(Box{.name = "Block",
                           .at = block_at,
                           .width = 0.4f,
                           .height = 0.2f,
                           .mass = 2,
                           .color = colors::blue,
                           .elasticity = 0,
                           .friction = 0.5f});
    auto weight = s.add(Box{.name = "Weight",
                            .at = weight_at,
                            .width = 0.2f,
                            .height = 0.2f,
                            .mass = 2,
                            .color = colors::dark,
                            .elasticity = 0});
    s.body(block).vectors = doc::BodyVectors{.velocity = true};
    // The pulley is written as a joint model directly, which gives access to its centre, radius,
    // ratio and break condition. It is filled in completely before it goes into the scene.
    doc::JointModel rope;
    rope.id = new_unique_id();
    rope.name = s.text("Rope");
    rope.type = doc::JointType::Pulley;
    rope.body_a = block;
    rope.body_b = weight;
    // The rope is tied to the centres of both bodies, so its pull does not turn them. The anchors
    // must equal the start positions, which is why the same constants are used.
    rope.anchor_a = block_at;
    rope.anchor_b = weight_at;
    // A small wheel whose centre is a little above the block's centre: the rope leaves the block
    // almost level (tilted by 0.3°) and drops straight down to the weight.
    rope.pulley_center = doc::Vector2{2.46f, 1.302f};
    // With the centre at 2.46 and a radius of 0.01, the right side of the wheel is at 2.47, the x
    // of the weight. Another radius or centre would make the rope hang at an angle and the weight
    // swing.
    rope.pulley_radius = 0.01f;
    // A ratio of 1 means the block moves as far as the weight falls. Both therefore have the same
    // speed and acceleration, as the solution assumes.
    rope.pulley_ratio = 1;
    // The weight's centre is at 0.1 when it stands on the floor, so 0.105 is 5 mm above it. By
    // then it has fallen 0.795 m, after √(2 · 0.795 / 2.5) ≈ 0.7975 s, at almost 2 m/s.
    rope.break_condition = formula(s, "{Weight}.y < 0.105");
    s.scene().joints.push_back(std::move(rope));
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed of the block", .unit = "m/s"});
    s.add(Meter{.body = block, .quantity = "Acc X", .label = "Acceleration", .unit = "m/s²"});
    // While falling the weight has ay = −2.5, and 2 · (10 − 2.5) = 15 N. The meter is held at 0.4
    // s, halfway down, because the formula describes the tension only while the rope carries the
    // weight.
    formula_meter(s, "Tension in the rope", "{Weight}.m * (g + {Weight}.ay)", "N", "t >= 0.4");
    formula_meter(s, "Speed when the weight lands", "{Block}.vx", "m/s", "{Weight}.y < 0.105");
    // At 0.4 s the rope is still pulling; it lets go near 0.8 s. The expected value needs both the
    // pull of 20 N and the friction of 10 N: (20 − 10) / 4 = 2.5.
    add_check(s, {.label = "Acceleration",
                  .formula = "{Block}.ax",
                  .expected = 2.5,
                  .tolerance = 0.02,
                  .unit = "m/s²",
                  .time = 0.4});
    // The tension is derived from the motion of the weight, not read from the rope. It is less
    // than the weight of 20 N because the body is accelerating downwards.
    add_check(s, {.label = "Tension in the rope",
                  .formula = "{Weight}.m * (g + {Weight}.ay)",
                  .expected = 15,
                  .tolerance = 0.1,
                  .unit = "N",
                  .time = 0.4});
    // Read at 0.795 s, just before the rope lets go at about 0.7975 s. The speed is 2.5 · 0.795 =
    // 1.99 m/s, inside the tolerance around 2. A later reading would already include friction
    // slowing the block.
    add_check(s, {.label = "Speed just before the weight lands",
                  .formula = "{Block}.vx",
                  .expected = 2,
                  .tolerance = 0.02,
                  .unit = "m/s",
                  .time = 0.795});
    // At 1 s the weight is down and the block is still sliding, since it stops near 1.2 s. The
    // value −0.5 · 10 = −5 holds between those two moments.
    add_check(s, {.label = "Deceleration after the landing",
                  .formula = "{Block}.ax",
                  .expected = -5,
                  .tolerance = 0.05,
                  .unit = "m/s²",
                  .time = 1});
    // The rope lets go 5 mm early, so the block slides 0.795 m and then about 0.398 m, 1.193 m in
    // all. The tolerance of 0.01 m takes in the difference from the 1.2 m of the ideal solution.
    add_check(s, {.label = "Distance slid in all",
                  .formula = "{Block}.x",
                  .expected = 1.2,
                  .tolerance = 0.01,
                  .unit = "m"});
    // The same early release shortens the time a little: 0.7975 + 0.399 ≈ 1.196 s. This still
    // agrees with 1.2 s within 0.01 s.
    add_check(s, {.label = "Time until the block stops",
                  .formula = "t",
                  .expected = 1.2,
                  .tolerance = 0.01,
                  .unit = "s"});
    s.graph("Time", {{block, "Vel X"}});
    s.centre_view({1, 1});
    s.scene().view_settings.viewport_zoom = 1.5f;
    return s.take();
}

// A 2 kg lamp on two cords at 30° and 60° to the ceiling, at right angles to each other:
// T₁ = W·sin 30° = 10 N, T₂ = W·cos 30° ≈ 17.3 N. The cords are stiff springs (5000 N/m), so
// that their stretch measures the tension as a spring balance would; they start unstretched
// and the lamp settles 3 mm lower.
TemplateScene build_lamp(const TranslationTable& t) {
    SceneBuilder s(t, "Lamp on Two Ropes");
    s.about("A lamp hangs at rest from two cords at different angles.",
            "In equilibrium the forces cancel along each axis: ΣFx = 0 and ΣFy = 0.");
    set_problem(s, R"(**Lyceum, Year 1 · §1.3 Dynamics in a Plane**

A lamp of mass 2 kg hangs at rest from two light cords tied to the ceiling. The left cord makes 30° with the ceiling and the right one 60°. Take g = 10 m/s².

1. What is the weight of the lamp?
2. Write the conditions of equilibrium along the horizontal and the vertical.
3. What is the tension in each cord?)",
                R"(## 1. The weight
W = m·g = 2 · 10 = **20 N**.

## 2. The conditions of equilibrium
Along x: T₁·cos 30° = T₂·cos 60°. Along y: T₁·sin 30° + T₂·sin 60° = W.

## 3. The tensions
From the first, T₂ = T₁·cos 30° / cos 60° = √3·T₁. Into the second: T₁/2 + (√3·T₁)·(√3/2) = 2·T₁ = 20 N, so **T₁ = 10 N** and **T₂ = 10·√3 ≈ 17.3 N**. The cords meet at a right angle, so also T₁ = W·sin 30° and T₂ = W·cos 30°. The steeper cord carries more.)");
    auto ceiling = s.add(Ceiling{.bottom = 3, .from = -2.4f, .to = 1});
    // The point where both cords meet, 1.2 m below the ceiling. Cords and lamp share it, so the
    // pulls pass through the centre and do not turn the lamp.
    const doc::Vector2 lamp_at{0, 1.8f};
    auto lamp = s.add(Ball{.name = "Lamp",
                           .at = lamp_at,
                           .radius = 0.12f,
                           .mass = 2,
                           .color = colors::yellow,
                           .elasticity = 0});
    // 2.4 m at 30° and 1.3856 m at 60° both rise 1.2 m to the ceiling.
    auto left = s.add(Spring{.name = "Left Cord",
                             .a = {ceiling, {-2.078461f, 3}},
                             .b = {lamp, lamp_at},
                             .stiffness = 5000,
                             .damping = 60,
                             .natural_length = 2.4f});
    // Its upper end is 1.2 / tan 60° = 0.69282 m to the right. The natural length equals the
    // distance at the start, √(0.48 + 1.44) = 1.385641 m. An error of a tenth of a millimetre
    // there would change the tension by 0.5 N.
    auto right = s.add(Spring{.name = "Right Cord",
                              .a = {ceiling, {0.692820f, 3}},
                              .b = {lamp, lamp_at},
                              .stiffness = 5000,
                              .damping = 60,
                              .natural_length = 1.385641f});
    s.add(Label{.text = "30°", .at = {-1.7f, 2.8f}});
    s.add(Label{.text = "60°", .at = {0.45f, 2.75f}});
    // The two tension meters take the ids of the springs, not of the lamp, and read the force from
    // the springs themselves. The checks below get the same tension from the position of the lamp.
    s.add(
        Meter{.body = left, .quantity = "Force", .label = "Tension in the left cord", .unit = "N"});
    s.add(Meter{
        .body = right, .quantity = "Force", .label = "Tension in the right cord", .unit = "N"});
    s.add(Meter{.body = lamp, .quantity = "Speed", .label = "Speed of the lamp", .unit = "m/s"});
    // Has an explicit time, as do the other checks of this scene. At 2 s the damping has long done
    // its work: with 60 per cord and 2 kg the swings shrink as e^(−15t).
    add_check(s, {.label = "Weight of the lamp",
                  .formula = "{Lamp}.m * g",
                  .expected = 20,
                  .tolerance = 0.01,
                  .unit = "N",
                  .time = 2});
    // Tension as stiffness times stretch: the distance from the ceiling point to the lamp less the
    // natural length. The expected 10 N are a stretch of 2 mm. The numbers repeat those of the
    // spring and must be changed together with them.
    add_check(s, {.label = "Tension in the left cord",
                  .formula = "5000 * (sqrt(({Lamp}.x + 2.078461)^2 + (3 - {Lamp}.y)^2) - 2.4)",
                  .expected = 10,
                  .tolerance = 0.15,
                  .unit = "N",
                  .time = 2});
    // The same for the steeper cord, which is stretched by 17.32 / 5000 ≈ 3.5 mm. The tolerance of
    // 0.15 N is 0.03 mm of stretch, which explains the six decimals in the anchor and the length.
    add_check(s, {.label = "Tension in the right cord",
                  .formula = "5000 * (sqrt(({Lamp}.x - 0.69282)^2 + (3 - {Lamp}.y)^2) - 1.385641)",
                  .expected = 17.32,
                  .tolerance = 0.15,
                  .unit = "N",
                  .time = 2});
    // The tensions of the solution hold only in equilibrium, so this confirms that the lamp really
    // stands still at the moment when the other checks read them.
    add_check(s, {.label = "The lamp is at rest",
                  .formula = "{Lamp}.v",
                  .expected = 0,
                  .tolerance = 0.001,
                  .unit = "m/s",
                  .time = 2});
    s.centre_view({-0.7f, 2.2f});
    s.scene().view_settings.viewport_zoom = 1.3f;
    return s.take();
}

// 6 m/s up a 30° ramp with μ = √3/6: friction 5 N, −7.5 m/s² up, 2.4 m in 0.8 s; 2.5 m/s² back
// down, reaching the start at √12 ≈ 3.46 m/s after another 1.386 s, 24 J of 36 J lost.
TemplateScene build_rough_ramp(const TranslationTable& t) {
    SceneBuilder s(t, "Up a Rough Ramp and Back");
    s.about("A block slides up a rough ramp, stops and slides back down.",
            "Friction takes energy both ways: the block comes back slower than it left.");
    set_problem(s, R"(**Lyceum, Year 1 · §2.1 Conservation of Mechanical Energy**

A small block of mass 2 kg is launched up a ramp inclined at 30° with a speed of 6 m/s along the ramp. The coefficient of kinetic friction between block and ramp is μ = √3/6 ≈ 0.29. Take g = 10 m/s².

1. How large is the friction force on the block?
2. What is its deceleration on the way up, and how far up the ramp does it go?
3. It slides back. What is its acceleration on the way down?
4. How fast is it moving when it is back at its starting point, and how much energy has friction taken?)",
                R"(## 1. The friction force
The normal force is N = m·g·cos 30° = 2 · 10 · √3/2 = 10√3 N, so T = μ·N = (√3/6)·10√3 = **5 N**.

## 2. Going up
Both the weight's component m·g·sin 30° = 10 N and friction (5 N) point down the ramp: a = 15 N / 2 kg = **7.5 m/s²**. It stops after t = 6 / 7.5 = 0.8 s, having gone s = υ₀² / (2·a) = 36 / 15 = **2.4 m** up the ramp.

## 3. Coming down
Now friction points up the ramp: a' = (10 − 5) / 2 = **2.5 m/s²**.

## 4. Back at the start
υ = √(2·a'·s) = √(2 · 2.5 · 2.4) = √12 ≈ **3.46 m/s**. Friction has done work T·2·s = 5 · 4.8 = **24 J** against the motion: of the 36 J it started with, the block keeps 12 J.)");
    s.add(Floor{.from = -4, .to = 3});
    // One value for the ramp and the block, so the two cannot drift apart. It is smaller than tan
    // 30° ≈ 0.577, and for that reason the block slides back instead of staying at the top.
    const float mu = 0.288675f; // √3/6
    // The block starts 0.5 m from the foot and climbs 2.4 m, so it turns at 2.9 m, short of the 4
    // m end of the ramp.
    s.add(Slope{.foot = {-2, 0}, .length = 4, .angle_deg = 30, .friction = mu});
    // 0.5 m up the ramp from its foot, its underside 2 mm clear of the surface.
    const doc::Vector2 start{-1.617987f, 0.338335f};
    // The block is turned by the angle of the ramp so that it lies flat on it. The velocity is 6
    // m/s along the slope: 6·cos 30° = 5.196 across and 6·sin 30° = 3 up.
    auto block = s.add(Box{.name = "Block",
                           .at = start,
                           .width = 0.3f,
                           .height = 0.2f,
                           .mass = 2,
                           .angle_deg = 30,
                           .color = colors::blue,
                           .velocity = {5.196152f, 3},
                           .elasticity = 0,
                           .friction = mu});
    s.body(block).vectors = doc::BodyVectors{.velocity = true};
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    // On a 30° slope a rise in height is half the distance along it, since sin 30° = 0.5, hence
    // the factor 2. The 0.3383 is the height of the centre at the start, so the meter begins near
    // 0.
    formula_meter(s, "Distance up the ramp", "2 * ({Block}.y - 0.3383)", "m");
    // The block climbs with a positive vy, and the condition first holds when it turns, after 0.8
    // s. The meter keeps 2.4 m while the block slides back.
    formula_meter(s, "Furthest up the ramp", "2 * ({Block}.y - 0.3383)", "m", "{Block}.vy <= 0");
    s.add(
        Meter{.body = block, .quantity = "Kinetic Energy", .label = "Kinetic energy", .unit = "J"});
    // The formula uses the size of the acceleration, without a direction, so the value is positive
    // on the way up and on the way down. At 0.4 s the block is halfway through the climb of 0.8 s.
    add_check(s, {.label = "Deceleration going up",
                  .formula = "{Block}.a",
                  .expected = 7.5,
                  .tolerance = 0.05,
                  .unit = "m/s²",
                  .time = 0.4});
    add_check(s, {.label = "Distance up the ramp",
                  .formula = "2 * ({Block}.y - 0.3383)",
                  .expected = 2.4,
                  .tolerance = 0.02,
                  .unit = "m",
                  .time = 0.8});
    // At 7.5 m/s² a speed of 0.03 m/s is reached within 4 ms, so this fixes the moment of the turn
    // quite closely. Together with the distance above it confirms the top of the path.
    add_check(s, {.label = "At rest at the top",
                  .formula = "{Block}.v",
                  .expected = 0,
                  .tolerance = 0.03,
                  .unit = "m/s",
                  .time = 0.8});
    // The block turns at 0.8 s and is back after about 2.19 s, so 1.5 s lies on the way down.
    // Friction has changed direction by then, and (10 − 5) / 2 = 2.5.
    add_check(s, {.label = "Acceleration coming down",
                  .formula = "{Block}.a",
                  .expected = 2.5,
                  .tolerance = 0.05,
                  .unit = "m/s²",
                  .time = 1.5});
    // Read at the end of the run, when the height of the start is reached again. The speed is √(2
    // · 2.5 · 2.4) = 3.46 m/s, well below the 6 m/s of the launch.
    add_check(s, {.label = "Speed back at the start",
                  .formula = "{Block}.v",
                  .expected = 3.46,
                  .tolerance = 0.03,
                  .unit = "m/s"});
    // Uses the simulated speed: ½ · 2 · 3.46² ≈ 12 J. The 24 J missing from the first 36 J are the
    // work done against friction over 4.8 m.
    add_check(s, {.label = "Kinetic energy back at the start",
                  .formula = "0.5 * {Block}.m * {Block}.v^2",
                  .expected = 12,
                  .tolerance = 0.2,
                  .unit = "J"});
    s.graph("Time", {{block, "Speed"}});
    s.centre_view({0, 1.3f});
    s.scene().view_settings.viewport_zoom = 1.2f;
    return s.take();
}

// 600 N up on 50 kg from rest: a = 2 m/s²; after 5 m, W_F = 3000 J, W_w = −2500 J, K = 500 J,
// υ = √20 ≈ 4.47 m/s, t = √5 ≈ 2.24 s. The run stops at 5 m.
TemplateScene build_lifting_crate(const TranslationTable& t) {
    SceneBuilder s(t, "Lifting a Crate");
    s.about("A crane lifts a crate with a constant force larger than its weight.",
            "The total work of the forces on a body equals the change of its kinetic energy.");
    set_problem(s, R"(**Lyceum, Year 1 · §2.1 Conservation of Mechanical Energy**

A crane lifts a crate of mass 50 kg straight up from the ground, starting from rest, with a constant vertical force F = 600 N. Air resistance is negligible; take g = 10 m/s².

1. How much work does F do while the crate rises 5 m?
2. How much work does the weight do over the same 5 m?
3. What are the crate's kinetic energy and speed at 5 m?
4. How long does the lift to 5 m take?)",
                R"(## 1. The work of F
W_F = F·h = 600 N · 5 m = **3000 J**.

## 2. The work of the weight
W_w = −m·g·h = −50 · 10 · 5 = **−2500 J**: the crate gains 2500 J of potential energy.

## 3. Kinetic energy and speed
Work–energy theorem: K = W_F + W_w = 3000 − 2500 = **500 J**, so υ = √(2·K / m) = √20 ≈ **4.47 m/s**.

## 4. The time
a = (F − m·g) / m = 100 / 50 = 2 m/s², and h = ½·a·t² gives t = √(2·5 / 2) = √5 ≈ **2.24 s**.)");
    s.add(Floor{.from = -3, .to = 3});
    // Half the height of the crate, so it starts on the floor. The same 0.4 appears in the height
    // formulas and, added to 5, in the stop condition Crate.y >= 5.4.
    const doc::Vector2 start{0, 0.4f};
    auto crate = s.add(Box{.name = "Crate",
                           .at = start,
                           .width = 0.8f,
                           .height = 0.8f,
                           .mass = 50,
                           .color = colors::wood,
                           .elasticity = 0});
    s.body(crate).vectors = doc::BodyVectors{.velocity = true, .forces = true};
    // The force points straight up through the centre. Gravity is still acting, so the net force
    // is 600 − 500 = 100 N, and the crate rises at 2 m/s².
    add_force(s, crate, start, "F", "0", "600");
    // Placed at y = 5.4 because that is where the centre of the crate is when it has been lifted
    // by 5 m. The label and the crate are then level.
    s.add(Label{.text = "5 m", .at = {1.3f, 5.4f}});
    formula_meter(s, "Height", "{Crate}.y - 0.4", "m");
    s.add(Meter{.body = crate, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(
        Meter{.body = crate, .quantity = "Kinetic Energy", .label = "Kinetic energy", .unit = "J"});
    formula_meter(s, "Time", "t", "s");
    // This and the four checks that follow have no time and are read where the run stops, at a
    // height of 5 m. At about 4.5 m/s the tolerance of 0.01 m is passed in roughly 2 ms.
    add_check(s, {.label = "Height reached",
                  .formula = "{Crate}.y - 0.4",
                  .expected = 5,
                  .tolerance = 0.01,
                  .unit = "m"});
    // The weight's work is −2500 J; the check takes the opposite number, the gain in potential
    // energy m·g·h = 50 · 10 · 5. All three factors come from the scene.
    add_check(s, {.label = "Potential energy gained (−W of the weight)",
                  .formula = "{Crate}.m * g * ({Crate}.y - 0.4)",
                  .expected = 2500,
                  .tolerance = 5,
                  .unit = "J"});
    // What is left of the 3000 J after lifting: 3000 − 2500 = 500 J. The energy rises by 100 J per
    // metre, so the 5 J allowed stand for 5 cm of height.
    add_check(s, {.label = "Kinetic energy at 5 m",
                  .formula = "0.5 * {Crate}.m * {Crate}.v^2",
                  .expected = 500,
                  .tolerance = 5,
                  .unit = "J"});
    add_check(s, {.label = "Speed at 5 m",
                  .formula = "{Crate}.v",
                  .expected = 4.47,
                  .tolerance = 0.02,
                  .unit = "m/s"});
    // The time comes from the motion and not from the stop condition, which names a height. √(2 ·
    // 5 / 2) = 2.236 s, given as 2.24 s.
    add_check(s, {.label = "Time of the lift",
                  .formula = "t",
                  .expected = 2.24,
                  .tolerance = 0.01,
                  .unit = "s"});
    s.graph("Time", {{crate, "Kinetic Energy"}});
    s.centre_view({0, 3});
    s.scene().view_settings.viewport_zoom = 0.9f;
    return s.take();
}

// Dropped from 5 m it hits the floor at 10 m/s; a restitution of 0.8 sends it back at 8 m/s,
// up to 3.2 m: the mechanical energy falls from 25 J to 16 J, 36 % lost in the bounce.
TemplateScene build_bounce(const TranslationTable& t) {
    SceneBuilder s(t, "A Bounce Loses Energy");
    s.about("A ball dropped from 5 m bounces back only to 3.2 m.",
            "In a bounce part of the mechanical energy turns into heat and sound.");
    set_problem(s, R"(**Lyceum, Year 1 · §2.2 Total Energy**

A ball of mass 0.5 kg is let go 5 m above the floor. After bouncing once it rises to a height of 3.2 m. Air resistance is negligible; take g = 10 m/s².

1. How fast is the ball moving just before it hits the floor?
2. How fast is it moving just after the bounce?
3. What is its mechanical energy before and after the bounce, and how much energy is lost in the bounce?
4. What fraction of its energy does the ball lose?)",
                R"(## 1. Before the bounce
Mechanical energy is conserved in the fall: m·g·h₁ = ½·m·υ₁², so υ₁ = √(2·g·h₁) = √100 = **10 m/s**.

## 2. After the bounce
On the way up: ½·m·υ₂² = m·g·h₂, so υ₂ = √(2·10·3.2) = √64 = **8 m/s**.

## 3. The energies
Before: E₁ = m·g·h₁ = 0.5 · 10 · 5 = **25 J**. After: E₂ = m·g·h₂ = 0.5 · 10 · 3.2 = **16 J**. Lost in the bounce: 25 − 16 = **9 J**, as heat and sound.

## 4. The fraction
9 J / 25 J = 0.36: the ball loses **36 %** of its energy.)");
    // Floor and ball both have 0.8, so a mean of the two is again 0.8. That factor turns the 10
    // m/s of the fall into 8 m/s upwards.
    s.add(Floor{.from = -3, .to = 3, .elasticity = 0.8f});
    // The centre is at 5.15, which puts the underside at 5 m. The ball has no name here, and the
    // formulas reach it as {Ball}, the name the builder gives it.
    auto ball = s.add(Ball{.at = {0, 5.15f},
                           .radius = 0.15f,
                           .mass = 0.5f,
                           .color = colors::green,
                           .elasticity = 0.8f});
    s.body(ball).vectors = doc::BodyVectors{.velocity = true};
    formula_meter(s, "Height", "{Ball}.y - 0.15", "m");
    s.add(Meter{.body = ball, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    // Kinetic plus potential energy, with the height measured from the underside of the ball. In
    // free flight one part grows as the other shrinks, so the reading steps down once, from 25 J
    // to 16 J, at the bounce.
    formula_meter(s, "Mechanical energy",
                  "0.5 * {Ball}.m * {Ball}.v^2 + {Ball}.m * g * ({Ball}.y - 0.15)", "J");
    // While falling the ball also has vy <= 0, so the part t > 1.1 waits until the bounce at 1 s
    // is over. The meter is then held at the top of the rebound, near 1.8 s.
    formula_meter(s, "Height after the bounce", "{Ball}.y - 0.15", "m",
                  "t > 1.1 and {Ball}.vy <= 0");
    // The speed at the floor is worked out from a point in the fall, so the check does not have to
    // hit the instant of the impact. At 0.5 s, v = 5 and h = 3.75, and √(25 + 75) = 10.
    add_check(s, {.label = "Speed before the bounce (from the energy)",
                  .formula = "sqrt({Ball}.v^2 + 2 * g * ({Ball}.y - 0.15))",
                  .expected = 10,
                  .tolerance = 0.02,
                  .unit = "m/s",
                  .time = 0.5});
    add_check(s, {.label = "Mechanical energy before the bounce",
                  .formula = "0.5 * {Ball}.m * {Ball}.v^2 + {Ball}.m * g * ({Ball}.y - 0.15)",
                  .expected = 25,
                  .tolerance = 0.1,
                  .unit = "J",
                  .time = 0.5});
    // At 1.5 s the ball is rising again, with v = 8 − 5 = 3 m/s at a height of 2.75 m. That makes
    // 2.25 + 13.75 = 16 J, the energy left after the bounce.
    add_check(s, {.label = "Mechanical energy after the bounce",
                  .formula = "0.5 * {Ball}.m * {Ball}.v^2 + {Ball}.m * g * ({Ball}.y - 0.15)",
                  .expected = 16,
                  .tolerance = 0.2,
                  .unit = "J",
                  .time = 1.5});
    // The run ends when the ball begins to fall for the second time, so the last height is the
    // highest one: 8² / (2 · 10) = 3.2 m.
    add_check(s, {.label = "Height after the bounce",
                  .formula = "{Ball}.y - 0.15",
                  .expected = 3.2,
                  .tolerance = 0.03,
                  .unit = "m"});
    // Works backwards from the height reached: √(2 · 10 · 3.2) = 8 m/s. At the top the speed
    // itself is zero and could not be used.
    add_check(s, {.label = "Speed after the bounce (from the height)",
                  .formula = "sqrt(2 * g * ({Ball}.y - 0.15))",
                  .expected = 8,
                  .tolerance = 0.04,
                  .unit = "m/s"});
    // At the top all the energy left is potential, 0.5 · 10 · 3.2 = 16 J, so 1 − 16 / 25 = 0.36.
    // The 25 is the energy at the start and has to be changed along with mass or height of fall.
    add_check(s, {.label = "Fraction of the energy lost",
                  .formula = "1 - {Ball}.m * g * ({Ball}.y - 0.15) / 25",
                  .expected = 0.36,
                  .tolerance = 0.01});
    s.graph("Time", {{ball, "Pos Y"}});
    s.centre_view({0, 2.6f});
    s.scene().view_settings.viewport_zoom = 1;
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Lyceum, Year 2

// +4 μC and +1 μC held 90 cm apart: the fields cancel where 4/x² = 1/(0.9 − x)², at x = 60 cm
// from the larger charge. A light charged bead let go at the midpoint, where the field is
// k·3 μC / 0.45² ≈ 1.33·10⁵ N/C, slides along a smooth insulating rod and settles there; the
// rod's slight drag (a damping of 2 /s on an oscillation of about 2 s) lets it come to rest.
TemplateScene build_field_vanishes(const TranslationTable& t) {
    SceneBuilder s(t, "Where the Field Vanishes");
    s.about("A charged bead between two fixed charges comes to rest where their fields cancel.",
            "The field of each charge falls with the square of the distance; between two like "
            "charges there is a point where the two fields are equal and opposite.");
    set_problem(s, R"(**Lyceum, Year 2 (General) · Ch. 1 Forces Between Charges**

Two small spheres with charges Q₁ = +4 μC and Q₂ = +1 μC are held fixed 90 cm apart. A light bead with charge q = +10 nC and mass 1 g can slide along a smooth insulating rod that joins them. Take k = 9·10⁹ N·m²/C².

1. At what distance from Q₁ is the electric field of the two charges zero?
2. How strong is the field at the midpoint M of the two charges, and which way does it point?
3. What force acts on the bead when it is at M?
4. The bead is let go at M. Where does it come to rest?)",
                R"(## 1. The point of zero field
Between two like charges the two fields point in opposite directions, so they cancel where they are equally strong: k·Q₁ / x² = k·Q₂ / (d − x)². Then (d − x) / x = √(Q₂ / Q₁) = 1/2, so x = 2·d / 3 = **60 cm** from Q₁ (30 cm from Q₂).

## 2. The field at the midpoint
At M each charge is 0.45 m away: E₁ = 9·10⁹ · 4·10⁻⁶ / 0.45² ≈ 1.78·10⁵ N/C and E₂ = 9·10⁹ · 1·10⁻⁶ / 0.45² ≈ 0.44·10⁵ N/C. They point opposite ways: E = E₁ − E₂ ≈ **1.33·10⁵ N/C**, away from Q₁, towards Q₂.

## 3. The force on the bead at M
F = q·E = 10·10⁻⁹ · 1.33·10⁵ ≈ **1.33·10⁻³ N**, towards Q₂. It gives the bead an acceleration a = F / m ≈ 1.33 m/s².

## 4. Where the bead comes to rest
The force pushes the bead towards Q₂ until it passes the point of zero field; beyond it the force points back. The bead oscillates about that point and, as the rod's slight drag takes its energy, comes to rest **60 cm from Q₁**, where no force acts on it.)");
    // Set after set_problem() so that it replaces the school gravity. The bead then moves under
    // the two charges and the drag alone, and stays on the line that joins them.
    s.scene().world_settings.gravity = {0, 0};
    // The larger charge lies at the origin. The bead's x is therefore its distance from Q₁,
    // although the formulas subtract the position of the charge all the same.
    auto big = s.add(Ball{.name = "Charge 1",
                          .at = {0, 0},
                          .radius = 0.05f,
                          .mass = 0.1f,
                          .color = colors::red,
                          .elasticity = 0,
                          .friction = 0});
    auto small = s.add(Ball{.name = "Charge 2",
                            .at = {0.9f, 0},
                            .radius = 0.035f,
                            .mass = 0.1f,
                            .color = colors::orange,
                            .elasticity = 0,
                            .friction = 0});
    // Handles both fixed charges in one loop. The pairs must have the same type, an id and a
    // float, for the list in braces to compile.
    for (auto [id, charge] : {std::pair{big, 4e-6f}, std::pair{small, 1e-6f}}) {
        // The two charges repel each other strongly, so they are made static; otherwise they would
        // fly apart and the point of zero field would move with them.
        s.body(id).type = doc::BodyType::Static;
        s.body(id).charge = charge;
    }
    auto bead = s.add(Ball{.name = "Bead",
                           .at = {0.45f, 0},
                           .radius = 0.015f,
                           .mass = 0.001f,
                           .color = colors::blue,
                           .elasticity = 0,
                           .friction = 0});
    // 10 nC is small beside 4 μC and 1 μC. The charge is positive, so the bead is pushed away from
    // both sides and is driven back towards the point of zero field.
    s.body(bead).charge = 1e-8f;
    // The drag takes away 2·υ of acceleration for each m/s of speed, and the swings shrink about
    // as e^(−t). After 9 s little more than a ten-thousandth of the first 0.15 m is left.
    s.body(bead).linear_damping = 2;
    s.body(bead).vectors = doc::BodyVectors{.velocity = true};
    s.add(Label{.text = "Seen from above: the bead slides on a smooth insulating rod.",
                .at = {0.45f, 0.2f}});
    // The bead starts at 0.45 m and settles at 0.6 m. There 4 / 0.6² and 1 / 0.3² are equal, both
    // 11.1, so the two fields cancel.
    formula_meter(s, "Distance from charge 1", "{Bead}.x - {Charge 1}.x", "m");
    // The two fields at the bead, each k·Q / r², with the larger charge's pointing along +x.
    formula_meter(s, "Electric field at the bead",
                  "8.99e9 * 4e-6 / ({Bead}.x - {Charge 1}.x)^2 - "
                  "8.99e9 * 1e-6 / ({Charge 2}.x - {Bead}.x)^2",
                  "N/C");
    formula_meter(s, "Force on the bead", "{Bead}.m * {Bead}.ax", "N");
    // The rod's drag m·2·υ is added back, so that the check reads the electric force alone.
    add_check(s, {.label = "Electric force on the bead at M",
                  .formula = "{Bead}.m * ({Bead}.ax + 2 * {Bead}.vx)",
                  .expected = 1.33e-3,
                  .tolerance = 0.02e-3,
                  .unit = "N",
                  .time = 0.02});
    // Read at the end of the run, after 9 s. It tests the result of question 1 by motion alone:
    // the formula contains neither the charges nor the constant k.
    add_check(s, {.label = "Where the bead comes to rest",
                  .formula = "{Bead}.x - {Charge 1}.x",
                  .expected = 0.6,
                  .tolerance = 0.005,
                  .unit = "m"});
    // Needed beside the position, because a bead that is still swinging also passes through 0.6 m.
    // Small speed and right place together mean that it has settled.
    add_check(s, {.label = "The bead is at rest",
                  .formula = "abs({Bead}.vx)",
                  .expected = 0,
                  .tolerance = 0.002,
                  .unit = "m/s"});
    s.graph("Time", {{bead, "Pos X"}});
    s.centre_view({0.45f, 0});
    s.scene().view_settings.viewport_zoom = 4;
    return s.take();
}

// Off a 5 m roof at 4 m/s: 1 s in the air, 4 m out, landing at √(4² + 10²) ≈ 10.8 m/s, 68° below
// the horizontal. The run stops at the touch.
TemplateScene build_shed_roof(const TranslationTable& t) {
    SceneBuilder s(t, "Ball Off a Shed Roof");
    s.about("A ball rolls off a flat roof 5 m high and lands in the yard.",
            "A horizontal throw is a uniform motion across and a free fall down, at once.");
    set_problem(s, R"(**Lyceum, Year 2 (Science) · §1.1 Horizontal Projection**

A ball rolls off the flat roof of a shed, 5 m above the yard, with a horizontal velocity of 4 m/s. Air resistance is negligible; take g = 10 m/s².

1. How long is the ball in the air?
2. How far from the wall of the shed does it land?
3. How fast is it moving when it lands?
4. What angle does its velocity make with the ground then?)",
                R"(## 1. The time in the air
Downwards the ball falls freely: h = ½·g·t², so t = √(2·5 / 10) = **1 s**.

## 2. The distance from the wall
Across, its velocity stays 4 m/s: x = υ₀·t = 4 · 1 = **4 m**.

## 3. The speed at landing
υx = 4 m/s and υy = g·t = 10 m/s, so υ = √(4² + 10²) = √116 ≈ **10.8 m/s**.

## 4. The angle
tan θ = υy / υx = 10 / 4 = 2.5, so θ ≈ **68°** below the horizontal.)");
    s.add(Floor{.from = -4, .to = 7, .elasticity = 0});
    // The wall of the shed is at −1.65 + 1.5 = −0.15 and the roof at 5 m. The ball's left edge
    // starts at 0.001 − 0.15 = −0.149, 1 mm beyond the wall.
    s.add(Box{.name = "Shed",
              .at = {-1.65f, 2.5f},
              .width = 3,
              .height = 5,
              .color = colors::wood,
              .fixed = true});
    // The ball starts already past the edge, with its underside level with the roof. It thus falls
    // from the first moment, and the roof cannot hold it up or set it spinning.
    auto ball = s.add(Ball{.at = {0.001f, 5.15f},
                           .radius = 0.15f,
                           .mass = 0.4f,
                           .color = colors::red,
                           .velocity = {4, 0},
                           .elasticity = 0});
    s.body(ball).vectors = doc::BodyVectors{.velocity = true, .path = true};
    // Images every 0.1 s give about ten of them in the 1 s of flight. Across they are 0.4 m apart,
    // while the steps down grow, which is the point the lesson makes.
    s.scene().view_settings.show_strobe = true;
    s.scene().view_settings.strobe_interval = 0.1;
    // The centre is at 0.001 when the ball's left edge is at the wall, so x is the gap between the
    // wall and the near side of the ball. It ends at about 4 m.
    formula_meter(s, "Distance from the wall", "{Ball}.x", "m");
    s.add(Meter{.body = ball, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    formula_meter(s, "Time", "t", "s");
    // The arctangent gives radians, and 180 / pi turns them into degrees. vx stays at 4 m/s in
    // flight, so the division is possible; abs() makes the angle count downwards from the
    // horizontal.
    formula_meter(s, "Angle below the horizontal", "atan(abs({Ball}.vy) / {Ball}.vx) * 180 / pi",
                  "°");
    // The stop condition is a height, y < 0.16, so the time is a result of the fall: √(2 · 5 / 10)
    // = 1 s.
    add_check(s, {.label = "Time in the air",
                  .formula = "t",
                  .expected = 1,
                  .tolerance = 0.01,
                  .unit = "s"});
    add_check(s, {.label = "Distance from the wall",
                  .formula = "{Ball}.x",
                  .expected = 4,
                  .tolerance = 0.02,
                  .unit = "m"});
    // vy is negative on the way down, and the minus sign turns it into the 10 m/s of the solution.
    // The reading is taken about 1 cm above the ground, before the floor can stop the ball.
    add_check(s, {.label = "Vertical velocity at landing",
                  .formula = "-{Ball}.vy",
                  .expected = 10,
                  .tolerance = 0.05,
                  .unit = "m/s"});
    add_check(s, {.label = "Speed at landing",
                  .formula = "{Ball}.v",
                  .expected = 10.8,
                  .tolerance = 0.05,
                  .unit = "m/s"});
    // tan θ = 10 / 4 = 2.5 gives 68.2°. The check uses one more digit than the text, and its
    // tolerance of 0.3° also covers the rounded 68°.
    add_check(s, {.label = "Angle with the ground",
                  .formula = "atan(abs({Ball}.vy) / {Ball}.vx) * 180 / pi",
                  .expected = 68.2,
                  .tolerance = 0.3,
                  .unit = "°"});
    s.graph("Time", {{ball, "Vel X"}, {ball, "Vel Y"}});
    s.centre_view({1.5f, 2.8f});
    s.scene().view_settings.viewport_zoom = 0.8f;
    return s.take();
}

// 200 g on a 0.5 m string, sped up from 6 m/s by 0.2 N along its motion (1 m/s²): the tension
// m·υ²/r is 14.4 N at the start and reaches the 40 N the string holds at υ = √(40·0.5/0.2) =
// 10 m/s, after 4 s; then the puck leaves along the tangent. Seen from above.
TemplateScene build_puck_on_string(const TranslationTable& t) {
    SceneBuilder s(t, "Puck on a String");
    s.about("A puck circling on a string speeds up until the string breaks.",
            "The string supplies the centripetal force m·υ²/r; when it cannot, the puck flies "
            "off along the tangent.");
    set_problem(s, R"(**Lyceum, Year 2 (Science) · §1.2–1.4 Uniform Circular Motion**

A puck of mass 200 g moves in a circle of radius 0.5 m on a smooth horizontal table, tied by a light string to a peg at the centre. The string breaks if its tension exceeds 40 N. At first the puck moves at 6 m/s; a small motor on it then speeds it up slowly.

1. What is the tension in the string when the puck moves at 6 m/s?
2. What is the period of the motion at 6 m/s?
3. What is the greatest speed the puck can have before the string breaks?
4. How does the puck move after the string breaks?)",
                R"(## 1. The tension at 6 m/s
The tension is the centripetal force: T = m·υ² / r = 0.2 · 36 / 0.5 = **14.4 N**.

## 2. The period at 6 m/s
T = 2·π·r / υ = 2·π·0.5 / 6 ≈ **0.52 s**.

## 3. The greatest speed
The string holds while m·υ² / r ≤ 40 N: υ ≤ √(40 · 0.5 / 0.2) = **10 m/s**.

## 4. After the break
No horizontal force acts on the puck any more (the motor stops with the string): it moves on in a **straight line along the tangent** at 10 m/s.)");
    // Comes after set_problem() and removes its gravity, as the table is seen from above. With
    // gravity the tension would also change between the top and the bottom of the circle.
    s.scene().world_settings.gravity = {0, 0};
    // No position is given, so the peg stays at the default place. That has to be the origin,
    // since the thread is fixed at {0, 0} and the formulas use x² + y² as the square of the
    // radius.
    auto peg = s.add(Ball{.name = "Peg", .radius = 0.04f, .color = colors::dark});
    // The peg must not move: the thread pulls on it with up to 40 N, as strongly as it pulls on
    // the puck.
    s.body(peg).type = doc::BodyType::Static;
    // The velocity points along y while the thread lies along x, so the puck starts at right
    // angles to the thread, on its circle, with no motion towards or away from the peg.
    auto puck = s.add(Ball{.name = "Puck",
                           .at = {0.5f, 0},
                           .radius = 0.06f,
                           .mass = 0.2f,
                           .color = colors::red,
                           .velocity = {0, 6},
                           .elasticity = 0,
                           .friction = 0});
    s.body(puck).vectors = doc::BodyVectors{.velocity = true, .path = true};
    // The motor pushes along the motion while the puck is on its circle.
    add_force(s, puck, {0.5f, 0}, "F", "if(x^2 + y^2 < 0.27, 0.2 * vx / v, 0)",
              "if(x^2 + y^2 < 0.27, 0.2 * vy / v, 0)");
    // The string is a stiff spring, so that it stretches only 2 mm before it breaks; it starts
    // stretched to carry the 14.4 N of 6 m/s. (A rope joint would do, but in a fast circle it
    // drains most of the motor's work.)
    auto string = s.add(Spring{.name = "Thread",
                               .a = {peg, {0, 0}},
                               .b = {puck, {0.5f, 0}},
                               .stiffness = 20000,
                               .damping = 10,
                               .natural_length = 0.5f - 14.4f / 20000});
    // The joint has already gone into the scene, and the id returned by add() serves to find it
    // again. The loop takes a reference; with a copy the break condition would be lost.
    for (doc::JointModel& j : s.scene().joints) {
        if (j.id == string) {
            // F is the force in this joint. At 40 N the puck goes at √(40 · 0.5 / 0.2) = 10 m/s,
            // which the motor's 1 m/s² reaches 4 s after the start.
            j.break_condition = "F > 40";
        }
    }
    s.add(Label{.text = "Seen from above", .at = {0, 1.3f}});
    s.add(Meter{.body = puck, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(
        Meter{.body = string, .quantity = "Force", .label = "Tension in the string", .unit = "N"});
    // On the circle x² + y² is about 0.25, and 0.27 is a radius of 0.52 m, which the puck passes
    // soon after the break. The same limit switches the motor off, so the held speed is the final
    // one.
    formula_meter(s, "Speed when the string breaks", "{Puck}.v", "m/s",
                  "{Puck}.x^2 + {Puck}.y^2 > 0.27");
    // Gets the tension from the motion as m·υ²/r. At 0.01 s the motor has added just 0.01 m/s, so
    // the result is still close to 14.4 N.
    add_check(s, {.label = "Tension at 6 m/s",
                  .formula = "{Puck}.m * {Puck}.v^2 / sqrt({Puck}.x^2 + {Puck}.y^2)",
                  .expected = 14.4,
                  .tolerance = 0.15,
                  .unit = "N",
                  .time = 0.01});
    // The run goes on to a radius of 0.7 m, a few hundredths of a second after the break. No force
    // acts by then, so the speed still is the one the string broke at.
    add_check(s, {.label = "Speed when the string breaks",
                  .formula = "{Puck}.v",
                  .expected = 10,
                  .tolerance = 0.05,
                  .unit = "m/s"});
    // `an` is the part of the acceleration across the motion. On the circle it is υ²/r, 200 m/s²
    // at 10 m/s, and it drops to zero once the thread is gone, which means a straight path.
    add_check(s, {.label = "Moving in a straight line after the break",
                  .formula = "{Puck}.an",
                  .expected = 0,
                  .tolerance = 0.01,
                  .unit = "m/s²"});
    s.graph("Time", {{puck, "Speed"}});
    s.centre_view({0, 0});
    s.scene().view_settings.viewport_zoom = 2.5f;
    return s.take();
}

// Cart A (2 kg, 3 m/s) couples with cart B (1 kg, at rest): 6 kg·m/s shared by 3 kg is 2 m/s;
// the kinetic energy falls from 9 J to 6 J. The gliders float on an air track (no weight, 2 mm
// above it), so A's coupling sticks it to B alone, not to the track.
TemplateScene build_carts_couple(const TranslationTable& t) {
    SceneBuilder s(t, "Carts That Couple");
    s.about("A moving cart runs into a cart at rest and the two couple.",
            "In a collision the momentum of the pair is conserved, even when kinetic energy is "
            "lost.");
    set_problem(s, R"(**Lyceum, Year 2 (Science) · Ch. 2 Conservation of Momentum**

On a smooth air track, cart A of mass 2 kg moves at 3 m/s towards cart B of mass 1 kg, which is at rest. When they meet, a coupling joins them and they move on together.

1. What is the total momentum before the collision?
2. How fast do the coupled carts move?
3. How much kinetic energy do the carts have before and after the collision?
4. How much kinetic energy is lost, and where does it go?)",
                R"(## 1. The momentum before
p = m_A·υ_A + m_B·0 = 2 · 3 = **6 kg·m/s**.

## 2. The common speed
The momentum is conserved: (m_A + m_B)·V = 6 kg·m/s, so V = 6 / 3 = **2 m/s**, in the direction A was moving.

## 3. The kinetic energies
Before: K = ½ · 2 · 3² = **9 J**. After: K' = ½ · 3 · 2² = **6 J**.

## 4. The loss
The carts lose 9 J − 6 J = **3 J**, a third of their kinetic energy, to the deforming of the coupling, to heat and to sound: the collision is perfectly inelastic.)");
    // Cart B ends at about x = 3.4 when the run stops at 2.5 s, so the track up to 5 is long
    // enough. No friction is given to the track or the carts.
    s.add(Floor{.name = "Air Track", .from = -4, .to = 5, .friction = 0, .elasticity = 0});
    // Cart A's front is at −2.7 and cart B's near side at −0.3. The 2.4 m between them take 0.8 s
    // at 3 m/s, which fixes the times that count as before and after.
    auto a = s.add(Box{.name = "Cart A",
                       .at = {-3, 0.152f},
                       .width = 0.6f,
                       .height = 0.3f,
                       .mass = 2,
                       .color = colors::red,
                       .velocity = {3, 0},
                       .elasticity = 0,
                       .friction = 0});
    auto b = s.add(Box{.name = "Cart B",
                       .at = {0, 0.152f},
                       .width = 0.6f,
                       .height = 0.3f,
                       .mass = 1,
                       .color = colors::blue,
                       .elasticity = 0,
                       .friction = 0});
    // Both carts get the same treatment. Without gravity they keep the 2 mm of air under them,
    // which the height of 0.152 leaves below a half height of 0.15.
    for (const doc::UniqueID& id : {a, b}) {
        s.body(id).gravity_scale = 0;
        s.body(id).vectors = doc::BodyVectors{.velocity = true};
    }
    // The coupling belongs to cart A alone, and that is enough for the pair to hold together. The
    // share of the speed then follows from the masses: 2 · 3 / (2 + 1) = 2 m/s.
    s.body(a).impact = doc::ImpactMode{doc::ImpactStick{}};
    s.add(Meter{.body = a, .quantity = "Vel X", .label = "Velocity of cart A", .unit = "m/s"});
    s.add(Meter{.body = b, .quantity = "Vel X", .label = "Velocity of cart B", .unit = "m/s"});
    // Adds the momenta of both carts, which stay two bodies with velocities of their own. The
    // reading is 2 · 3 + 0 = 6 before the impact and 4 + 2 = 6 after it.
    formula_meter(s, "Total momentum", "{Cart A}.m * {Cart A}.vx + {Cart B}.m * {Cart B}.vx",
                  "kg·m/s");
    formula_meter(s, "Total kinetic energy",
                  "0.5 * {Cart A}.m * {Cart A}.v^2 + 0.5 * {Cart B}.m * {Cart B}.v^2", "J");
    // Read at 0.5 s, before the carts meet at 0.8 s. Cart B still stands, so all 6 kg·m/s belong
    // to cart A.
    add_check(s, {.label = "Momentum before",
                  .formula = "{Cart A}.m * {Cart A}.vx + {Cart B}.m * {Cart B}.vx",
                  .expected = 6,
                  .tolerance = 0.01,
                  .unit = "kg·m/s",
                  .time = 0.5});
    // The two carts are checked one by one at 2 s. If the coupling failed, they would part with
    // different speeds, even though the total momentum could still be 6.
    add_check(s, {.label = "Speed of cart A after",
                  .formula = "{Cart A}.vx",
                  .expected = 2,
                  .tolerance = 0.01,
                  .unit = "m/s",
                  .time = 2});
    add_check(s, {.label = "Speed of cart B after",
                  .formula = "{Cart B}.vx",
                  .expected = 2,
                  .tolerance = 0.01,
                  .unit = "m/s",
                  .time = 2});
    add_check(s, {.label = "Kinetic energy before",
                  .formula = "0.5 * {Cart A}.m * {Cart A}.v^2 + 0.5 * {Cart B}.m * {Cart B}.v^2",
                  .expected = 9,
                  .tolerance = 0.02,
                  .unit = "J",
                  .time = 0.5});
    // The same formula as before the impact, now with both carts at 2 m/s: 4 + 2 = 6 J. The 3 J
    // that are missing are the answer to question 4.
    add_check(s, {.label = "Kinetic energy after",
                  .formula = "0.5 * {Cart A}.m * {Cart A}.v^2 + 0.5 * {Cart B}.m * {Cart B}.v^2",
                  .expected = 6,
                  .tolerance = 0.02,
                  .unit = "J",
                  .time = 2});
    s.graph("Time", {{a, "Vel X"}, {b, "Vel X"}});
    s.centre_view({0.5f, 0.8f});
    s.scene().view_settings.viewport_zoom = 0.9f;
    return s.take();
}

// A 50 g bullet at 100 m/s leaves a 2 kg crate at 40 m/s: the crate takes 0.05·60/2 = 1.5 m/s;
// 250 J − 40 J − 2.25 J = 207.75 J go into the 0.5 m of wood, R = 207.75/0.5 ≈ 416 N. The crate
// slides on ice; the bullet flies level (its drop over the 1 m is left out).
TemplateScene build_bullet_through_crate(const TranslationTable& t) {
    SceneBuilder s(t, "A Bullet Passes Through a Crate");
    s.about("A bullet goes through a crate on the ice and comes out slower.",
            "The momentum the bullet loses, the crate gains.");
    set_problem(s, R"(**Lyceum, Year 2 (Science) · Ch. 2 Conservation of Momentum**

A bullet of mass 50 g flies horizontally at 100 m/s and goes through a wooden crate of mass 2 kg, 0.5 m wide, that rests on smooth ice. It comes out the other side at 40 m/s.

1. How fast does the crate move after the bullet has gone through?
2. How much kinetic energy is lost?
3. What is the average force the wood exerts on the bullet?)",
                R"(## 1. The crate's speed
The momentum of the bullet and crate is conserved: 0.05 · 100 = 0.05 · 40 + 2·V, so V = (5 − 2) / 2 = **1.5 m/s**.

## 2. The kinetic energy lost
Before: ½ · 0.05 · 100² = 250 J. After: ½ · 0.05 · 40² + ½ · 2 · 1.5² = 40 + 2.25 = 42.25 J. Lost: 250 − 42.25 ≈ **208 J**, as heat in the wood.

## 3. The average force
The lost energy is the work of the force over the 0.5 m the bullet moves through the wood relative to the crate: F = 207.75 J / 0.5 m ≈ **416 N**.)");
    s.add(Floor{.name = "Ice", .from = -3, .to = 6, .friction = 0, .elasticity = 0});
    // The crate's width of 0.5 m is the way the bullet has through the wood. It enters the
    // resistance below, so the two must be changed together.
    auto crate = s.add(Box{.name = "Crate",
                           .at = {0, 0.25f},
                           .width = 0.5f,
                           .height = 0.5f,
                           .mass = 2,
                           .color = colors::wood,
                           .elasticity = 0,
                           .friction = 0});
    // The bullet flies at the height of the crate's centre, 0.25 m, and the force on the crate
    // does not turn it. It starts 0.73 m from the wood, which takes 7.3 ms at 100 m/s.
    auto bullet = s.add(Ball{.name = "Bullet",
                             .at = {-1, 0.25f},
                             .radius = 0.02f,
                             .mass = 0.05f,
                             .color = colors::dark,
                             .velocity = {100, 0},
                             .elasticity = 0,
                             .friction = 0});
    s.body(bullet).gravity_scale = 0;
    // The resistance is the energy lost divided by the way through the wood: 207.75 J / 0.5 m =
    // 415.5 N. Work along 0.5 m takes just enough energy for the bullet to leave at 40 m/s.
    s.body(bullet).impact = doc::ImpactMode{doc::ImpactPassThrough{.resistance = 415.5f}};
    s.body(crate).vectors = doc::BodyVectors{.velocity = true};
    // At one twentieth of real speed the 7.3 ms before the impact last about 0.15 s on the screen.
    // The meters and the checks still use the time of the simulation.
    s.scene().view_settings.playback_speed = 0.05;
    s.add(Meter{
        .body = bullet, .quantity = "Vel X", .label = "Velocity of the bullet", .unit = "m/s"});
    s.add(
        Meter{.body = crate, .quantity = "Vel X", .label = "Velocity of the crate", .unit = "m/s"});
    formula_meter(s, "Total kinetic energy",
                  "0.5 * {Bullet}.m * {Bullet}.v^2 + 0.5 * {Crate}.m * {Crate}.v^2", "J");
    // Read when the bullet is 1 m past the centre of the crate, so it has left the wood. Nothing
    // acts along its path after that, and the speed remains what it was on leaving.
    add_check(s, {.label = "Speed of the bullet after",
                  .formula = "{Bullet}.vx",
                  .expected = 40,
                  .tolerance = 0.5,
                  .unit = "m/s"});
    // What the bullet loses, 0.05 · 60 = 3 kg·m/s, the crate gains: 3 / 2 = 1.5 m/s. The ice has
    // no friction, so the speed is unchanged at the end of the run.
    add_check(s, {.label = "Speed of the crate after",
                  .formula = "{Crate}.vx",
                  .expected = 1.5,
                  .tolerance = 0.02,
                  .unit = "m/s"});
    // The 250 J are the bullet's energy at the start, ½ · 0.05 · 100². The terms taken away are 40
    // J and 2.25 J. The limit of 2 J suits the speed check, where 0.5 m/s at 40 m/s is 1 J.
    add_check(s,
              {.label = "Kinetic energy lost",
               .formula = "250 - 0.5 * {Bullet}.m * {Bullet}.v^2 - 0.5 * {Crate}.m * {Crate}.v^2",
               .expected = 207.75,
               .tolerance = 2,
               .unit = "J"});
    s.centre_view({0.5f, 1});
    s.scene().view_settings.viewport_zoom = 1.2f;
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Lyceum, Year 3

// 2 kg on 200 N/m: ω = 10 rad/s, T = 2π/10 ≈ 0.628 s; from 0.1 m, υmax = ω·A = 1 m/s, amax =
// ω²·A = 10 m/s², E = ½·k·A² = 1 J. Five periods last π s.
TemplateScene build_cart_period_top_speed(const TranslationTable& t) {
    SceneBuilder s(t, "Cart on a Spring: Period and Top Speed");
    s.about("A cart on a spring oscillates without friction.",
            "In simple harmonic motion T = 2π·√(m/k), υmax = ω·A and E = ½·k·A².");
    set_problem(s, R"(**Lyceum, Year 3 (Science) · Ch. 1 Oscillations**

A cart of mass 2 kg on a smooth horizontal track is tied to a spring of constant k = 200 N/m whose other end is fixed. We pull the cart 0.1 m from its rest position and let it go at t = 0.

1. What are the angular frequency and the period of the oscillation?
2. What is the cart's greatest speed, and where does it have it?
3. What is its greatest acceleration, and where?
4. What is the energy of the oscillation?
5. Write the displacement x(t), taking the direction of the pull as positive.)",
                R"(## 1. Angular frequency and period
ω = √(k / m) = √(200 / 2) = **10 rad/s**, T = 2·π / ω ≈ **0.628 s**.

## 2. The greatest speed
υmax = ω·A = 10 · 0.1 = **1 m/s**, as the cart passes its rest position (at t = T/4 ≈ 0.157 s for the first time).

## 3. The greatest acceleration
amax = ω²·A = 100 · 0.1 = **10 m/s²**, at the two ends of the path, pointing towards the rest position.

## 4. The energy
E = ½·k·A² = ½ · 200 · 0.1² = **1 J**, which is also ½·m·υmax² = ½ · 2 · 1².

## 5. The displacement
It starts at rest at x = +A, so **x = 0.1·cos(10·t)** (in m, t in s).)");
    s.add(Floor{.from = -3, .to = 2, .friction = 0, .elasticity = 0});
    // The wall at −2 is the fixed end. Its distance to the left side of the cart at rest, −0.25,
    // is the natural length of 1.75 m.
    auto wall = s.add(Wall{.x = -2, .height = 1, .on_right = false});
    // Starts 0.1 m from the rest position at x = 0 and without velocity, which fixes both the
    // amplitude and the phase: x = 0.1·cos(10·t).
    auto cart = s.add(Box{.name = "Cart",
                          .at = {0.1f, 0.15f},
                          .width = 0.5f,
                          .height = 0.3f,
                          .mass = 2,
                          .color = colors::blue,
                          .elasticity = 0,
                          .friction = 0});
    // Fixed to the cart's left side at 0.1 − 0.25 = −0.15, so the spring begins 1.85 m long,
    // stretched by 0.1 m. No damping is given, because the energy has to stay at 1 J.
    s.add(Spring{.a = {wall, {-2, 0.15f}},
                 .b = {cart, {-0.15f, 0.15f}},
                 .stiffness = 200,
                 .damping = 0,
                 .natural_length = 1.75f});
    formula_meter(s, "Displacement x", "{Cart}.x", "m");
    s.add(Meter{.body = cart, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    // Here x is also the stretch of the spring, so ½·k·x² is its energy. The 200 repeats the
    // stiffness above and does not follow a change there, whereas the mass is read from the cart.
    formula_meter(s, "Energy of the oscillation",
                  "0.5 * 200 * {Cart}.x^2 + 0.5 * {Cart}.m * {Cart}.v^2", "J");
    // The velocity is zero at 0, at 0.314 s and at 0.628 s. Waiting for t > 0.4 leaves out the
    // release and the far end, so the meter holds one full period.
    formula_meter(s, "Period", "t", "s", "t > 0.4 and {Cart}.vx = 0");
    // A quarter of the period after release: 0.62832 / 4 = 0.15708 s. The speed is at its maximum
    // and nearly constant there, so a small error in time has little effect.
    add_check(s, {.label = "Greatest speed, at the rest position",
                  .formula = "{Cart}.v",
                  .expected = 1,
                  .tolerance = 0.01,
                  .unit = "m/s",
                  .time = 0.15708});
    // Half a period after release the cart is at −0.1. The size tests the amplitude and the sign
    // tests that it is at the other end.
    add_check(s, {.label = "At the other end after half a period",
                  .formula = "{Cart}.x",
                  .expected = -0.1,
                  .tolerance = 0.002,
                  .unit = "m",
                  .time = 0.31416});
    // At x = −0.1 the spring is compressed and pushes to the right, so the acceleration is +10 and
    // not −10: −ω²·x = −100 · (−0.1).
    add_check(s, {.label = "Greatest acceleration, at the end",
                  .formula = "{Cart}.ax",
                  .expected = 10,
                  .tolerance = 0.05,
                  .unit = "m/s²",
                  .time = 0.31416});
    add_check(s, {.label = "Back at the start after one period",
                  .formula = "{Cart}.x",
                  .expected = 0.1,
                  .tolerance = 0.002,
                  .unit = "m",
                  .time = 0.62832});
    // Taken at 1 s, a moment that is neither at an end nor in the middle, so both the spring's
    // energy and the cart's contribute to the 1 J.
    add_check(s, {.label = "Energy of the oscillation",
                  .formula = "0.5 * 200 * {Cart}.x^2 + 0.5 * {Cart}.m * {Cart}.v^2",
                  .expected = 1,
                  .tolerance = 0.01,
                  .unit = "J",
                  .time = 1});
    // Compares the motion with the formula of question 5 at a time that is no special point of the
    // oscillation: 0.1·cos(10) with the angle in radians is −0.0839.
    add_check(s, {.label = "x(t) = 0.1·cos(10·t) at t = 1 s",
                  .formula = "{Cart}.x",
                  .expected = -0.0839,
                  .tolerance = 0.002,
                  .unit = "m",
                  .time = 1});
    s.graph("Time", {{cart, "Pos X"}, {cart, "Vel X"}});
    s.centre_view({-0.7f, 0.6f});
    s.scene().view_settings.viewport_zoom = 1.8f;
    return s.take();
}

// Springs of 100 and 300 N/m side by side hold 1 kg: together 400 N/m, so the block hangs
// 10/400 = 2.5 cm lower and oscillates with T = 2π·√(1/400) ≈ 0.314 s. Pulled 5 cm further and
// let go, it passes equilibrium at ω·A = 20 · 0.05 = 1 m/s. The springs hold the block where
// their moments balance (100·0.15 = 300·0.05), and it is kept from turning.
TemplateScene build_two_springs(const TranslationTable& t) {
    SceneBuilder s(t, "Block Hanging from Two Springs");
    s.about("A block hangs from two springs side by side and oscillates up and down.",
            "Springs side by side add their constants: k = k₁ + k₂.");
    set_problem(s, R"(**Lyceum, Year 3 (Science) · Ch. 1 Oscillations**

A block of mass 1 kg hangs from two vertical springs side by side, of constants k₁ = 100 N/m and k₂ = 300 N/m, both of natural length 0.5 m. We pull the block 5 cm below its position of equilibrium and let it go. Take g = 10 m/s².

1. What single spring could replace the two?
2. How far below the springs' natural length does the block hang at equilibrium?
3. What is the period of the oscillation?
4. What is the block's greatest speed?)",
                R"(## 1. The equivalent spring
Both springs stretch by the same amount, so their forces add: k = k₁ + k₂ = **400 N/m**.

## 2. Equilibrium
k·Δl = m·g, so Δl = 10 / 400 = 0.025 m = **2.5 cm**.

## 3. The period
T = 2·π·√(m / k) = 2·π·√(1 / 400) = π / 10 ≈ **0.314 s**.

## 4. The greatest speed
ω = 2·π / T = 20 rad/s and A = 0.05 m: υmax = ω·A = **1 m/s**, as the block passes its position of equilibrium.)");
    // The ceiling at 3 and the natural length of 0.5 put the unstretched ends at 2.5. The
    // equilibrium is 0.025 lower, so the top of the block is then at 2.475 and its centre at
    // 2.375.
    auto ceiling = s.add(Ceiling{.bottom = 3, .from = -0.8f, .to = 0.8f});
    // Pulled 5 cm below equilibrium: top at 3 − 0.5 − 0.025 − 0.05 = 2.425 m.
    auto block = s.add(Box{.name = "Block",
                           .at = {0, 2.325f},
                           .width = 0.4f,
                           .height = 0.2f,
                           .mass = 1,
                           .color = colors::orange,
                           .elasticity = 0});
    // The springs pull at different places and with different strength. Their moments balance, but
    // a small disturbance could still start the block rocking and take energy from the up and down
    // motion.
    s.body(block).fixed_rotation = true;
    // The weaker spring is 0.15 m left of the centre and the one three times as stiff is 0.05 m to
    // the right. Equal stretch gives forces in the ratio 1 to 3 and equal moments.
    s.add(Spring{.name = "Spring 1",
                 .a = {ceiling, {-0.15f, 3}},
                 .b = {block, {-0.15f, 2.425f}},
                 .stiffness = 100,
                 .damping = 0,
                 .natural_length = 0.5f});
    // Both springs have the same natural length and start with the same stretch of 0.075 m. That
    // makes them act as one spring of 100 + 300 = 400 N/m.
    s.add(Spring{.name = "Spring 2",
                 .a = {ceiling, {0.05f, 3}},
                 .b = {block, {0.05f, 2.425f}},
                 .stiffness = 300,
                 .damping = 0,
                 .natural_length = 0.5f});
    // 2.375 is the height of the centre at equilibrium, so the meter starts at 2.325 − 2.375 =
    // −0.05 m and swings between −0.05 and +0.05.
    formula_meter(s, "Displacement from equilibrium", "{Block}.y - 2.375", "m");
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    // The block stands still at release, at the top after 0.157 s and at the bottom again after
    // 0.314 s. The part t > 0.2 skips the first two.
    formula_meter(s, "Period", "t", "s", "t > 0.2 and {Block}.vy = 0");
    add_check(s, {.label = "Greatest speed, at equilibrium",
                  .formula = "{Block}.v",
                  .expected = 1,
                  .tolerance = 0.01,
                  .unit = "m/s",
                  .time = 0.07854});
    // y + 0.1 is the top of the block, where the springs hold it, and 2.5 the end of an
    // unstretched spring. At 1 m/s the tolerance of 1 mm is only 1 ms, so the timing has to be
    // good.
    add_check(s, {.label = "Passing equilibrium (2.5 cm below the natural length)",
                  .formula = "2.5 - ({Block}.y + 0.1)",
                  .expected = 0.025,
                  .tolerance = 0.001,
                  .unit = "m",
                  .time = 0.07854});
    // Half a period after release, the block is as far above equilibrium as it began below. The
    // springs are then still 0.025 m longer or shorter than natural: here shorter, as 0.05 is more
    // than 0.025.
    add_check(s, {.label = "Highest point after half a period",
                  .formula = "{Block}.y - 2.375",
                  .expected = 0.05,
                  .tolerance = 0.001,
                  .unit = "m",
                  .time = 0.15708});
    // One full period brings the block back to −0.05. With the highest point checked just before,
    // this shows that neither the amplitude nor the period has drifted.
    add_check(s, {.label = "Back at the start after one period",
                  .formula = "{Block}.y - 2.375",
                  .expected = -0.05,
                  .tolerance = 0.001,
                  .unit = "m",
                  .time = 0.31416});
    s.graph("Time", {{block, "Pos Y"}});
    s.centre_view({0, 2.3f});
    s.scene().view_settings.viewport_zoom = 2.5f;
    return s.take();
}

// 1 kg at 6 m/s hits 3 kg at rest, elastically: υ₁' = (1 − 3)/4 · 6 = −3 m/s, υ₂' = 2/4 · 6 =
// 3 m/s; 6 kg·m/s and 18 J before and after. Seen from above on a smooth table.
TemplateScene build_light_ball_bounces_back(const TranslationTable& t) {
    SceneBuilder s(t, "Light Ball Bounces Back");
    s.about("A light ball hits a heavier ball at rest head-on and bounces back.",
            "In an elastic collision both the momentum and the kinetic energy are conserved.");
    set_problem(s, R"(**Lyceum, Year 3 (Science) · Ch. 5 Collisions**

On a smooth horizontal table a ball of mass m₁ = 1 kg moving at 6 m/s hits head-on a ball of mass m₂ = 3 kg at rest. The collision is elastic.

1. What are the velocities of the two balls after the collision?
2. Check that the momentum is conserved.
3. Check that the kinetic energy is conserved.
4. What fraction of its kinetic energy does the light ball pass to the heavy one?)",
                R"(## 1. The velocities after
For an elastic head-on collision with m₂ at rest: υ₁' = (m₁ − m₂)/(m₁ + m₂) · υ₁ = (−2/4)·6 = **−3 m/s** (it bounces back) and υ₂' = 2·m₁/(m₁ + m₂) · υ₁ = (2/4)·6 = **3 m/s**.

## 2. Momentum
Before: 1 · 6 = 6 kg·m/s. After: 1·(−3) + 3·3 = **6 kg·m/s**.

## 3. Kinetic energy
Before: ½ · 1 · 6² = 18 J. After: ½ · 1 · 3² + ½ · 3 · 3² = 4.5 + 13.5 = **18 J**.

## 4. The energy passed on
13.5 J / 18 J = **75 %**.)");
    // Replaces the gravity set just before by set_problem(). The balls have no table under them in
    // the scene, since it is seen from above.
    s.scene().world_settings.gravity = {0, 0};
    // Both balls have y = 0, so they meet head-on and stay on one line. From edge to edge the gap
    // is 1.25 m, which takes about 0.21 s at 6 m/s.
    auto light = s.add(Ball{.name = "Light Ball",
                            .at = {-1.5f, 0},
                            .radius = 0.1f,
                            .mass = 1,
                            .color = colors::yellow,
                            .velocity = {6, 0},
                            .elasticity = 1,
                            .friction = 0});
    // The elasticity is 1 on both balls, as the elastic collision of the statement needs. Three
    // times the mass of the light ball makes the two speeds after the impact equal.
    auto heavy = s.add(Ball{.name = "Heavy Ball",
                            .at = {0, 0},
                            .radius = 0.15f,
                            .mass = 3,
                            .color = colors::blue,
                            .elasticity = 1,
                            .friction = 0});
    s.body(light).vectors = doc::BodyVectors{.velocity = true};
    s.body(heavy).vectors = doc::BodyVectors{.velocity = true};
    s.add(Label{.text = "Seen from above", .at = {0, 1}});
    s.add(Meter{
        .body = light, .quantity = "Vel X", .label = "Velocity of the light ball", .unit = "m/s"});
    s.add(Meter{
        .body = heavy, .quantity = "Vel X", .label = "Velocity of the heavy ball", .unit = "m/s"});
    // Uses the velocities with their signs, and the minus of the light ball is essential: −3 + 9 =
    // 6. With plain speeds the sum after the impact would be 12.
    formula_meter(s, "Total momentum",
                  "{Light Ball}.m * {Light Ball}.vx + {Heavy Ball}.m * {Heavy Ball}.vx", "kg·m/s");
    formula_meter(
        s, "Total kinetic energy",
        "0.5 * {Light Ball}.m * {Light Ball}.v^2 + 0.5 * {Heavy Ball}.m * {Heavy Ball}.v^2", "J");
    // 0.8 s is well after the impact at about 0.21 s. The negative sign says that the light ball
    // goes back: (1 − 3) / 4 · 6 = −3.
    add_check(s, {.label = "Velocity of the light ball after",
                  .formula = "{Light Ball}.vx",
                  .expected = -3,
                  .tolerance = 0.03,
                  .unit = "m/s",
                  .time = 0.8});
    add_check(s, {.label = "Velocity of the heavy ball after",
                  .formula = "{Heavy Ball}.vx",
                  .expected = 3,
                  .tolerance = 0.03,
                  .unit = "m/s",
                  .time = 0.8});
    add_check(s, {.label = "Momentum after",
                  .formula = "{Light Ball}.m * {Light Ball}.vx + {Heavy Ball}.m * {Heavy Ball}.vx",
                  .expected = 6,
                  .tolerance = 0.02,
                  .unit = "kg·m/s",
                  .time = 0.8});
    // Kinetic energy has no direction, so here the speeds are used without signs: 4.5 + 13.5 = 18
    // J. Momentum and energy together leave no other result for the two velocities.
    add_check(
        s, {.label = "Kinetic energy after",
            .formula =
                "0.5 * {Light Ball}.m * {Light Ball}.v^2 + 0.5 * {Heavy Ball}.m * {Heavy Ball}.v^2",
            .expected = 18,
            .tolerance = 0.1,
            .unit = "J",
            .time = 0.8});
    // The 18 is the energy of the light ball before the impact, ½ · 1 · 6². The heavy ball carries
    // 13.5 J afterwards, a share of 0.75. A ratio has no unit, so none is given.
    add_check(s, {.label = "Share of the energy passed on",
                  .formula = "0.5 * {Heavy Ball}.m * {Heavy Ball}.v^2 / 18",
                  .expected = 0.75,
                  .tolerance = 0.01,
                  .time = 0.8});
    s.graph("Time", {{light, "Vel X"}, {heavy, "Vel X"}});
    s.centre_view({0, 0});
    s.scene().view_settings.viewport_zoom = 1.2f;
    return s.take();
}

// 50 g at 100 m/s sticks in a 0.95 kg block: V = 5/1 = 5 m/s, 12.5 J of the 250 J left; the
// 500 N/m spring stops the pair after ¼·2π·√(1/500) ≈ 0.070 s at 5·√(1/500) ≈ 0.224 m. The run
// stops at the greatest compression.
TemplateScene build_bullet_block_spring(const TranslationTable& t) {
    SceneBuilder s(t, "Bullet into a Block on a Spring");
    s.about("A bullet sticks in a block, which then squeezes a spring.",
            "Momentum is conserved in the collision; mechanical energy after it.");
    set_problem(s, R"(**Lyceum, Year 3 (Science) · Ch. 5 Collisions**

A block of mass 0.95 kg rests on a smooth horizontal floor, touching the free end of a horizontal spring of constant k = 500 N/m whose other end is fixed to a wall. A bullet of mass 50 g flying horizontally at 100 m/s hits the block and stays in it.

1. How fast does the block (with the bullet) move just after the collision?
2. How much kinetic energy is lost in the collision?
3. What is the greatest compression of the spring?
4. How long after the collision is the spring most compressed?)",
                R"(## 1. Just after the collision
The momentum is conserved: m·υ = (m + M)·V, so V = 0.05 · 100 / 1 = **5 m/s**.

## 2. The energy lost
Before: ½ · 0.05 · 100² = 250 J. After: ½ · 1 · 5² = 12.5 J. Lost: **237.5 J** (95 %), as heat and deformation.

## 3. The greatest compression
Now the mechanical energy is conserved: ½·(m + M)·V² = ½·k·x², so x = V·√((m + M) / k) = 5·√(1/500) ≈ **0.224 m**.

## 4. The time
The pair oscillates with T = 2·π·√((m + M) / k) ≈ 0.281 s, and the spring is most compressed a quarter period after the collision: **≈ 0.070 s**.)");
    s.add(Floor{.from = -2, .to = 2, .friction = 0, .elasticity = 0});
    // The wall is 1.05 m from the right side of the block, exactly the natural length of the
    // spring, so the block starts at rest with no force on it.
    auto wall = s.add(Wall{.x = 1.2f, .height = 1});
    // The centre is at x = 0, and the spring becomes shorter by as much as the block moves right.
    // Its coordinate can therefore serve as the compression.
    auto block = s.add(Box{.name = "Block",
                           .at = {0, 0.15f},
                           .width = 0.3f,
                           .height = 0.3f,
                           .mass = 0.95f,
                           .color = colors::wood,
                           .elasticity = 0,
                           .friction = 0});
    // The tip of the bullet is at −0.88 and the block's near side at −0.15. It covers the 0.73 m
    // in 7.3 ms, the value subtracted in the last check.
    auto bullet = s.add(Ball{.name = "Bullet",
                             .at = {-0.9f, 0.15f},
                             .radius = 0.02f,
                             .mass = 0.05f,
                             .color = colors::dark,
                             .velocity = {100, 0},
                             .elasticity = 0,
                             .friction = 0});
    // Keeps the flight level at 0.15 m, the height of the block's centre and of the spring. The
    // hit is thus central and does not tip the block.
    s.body(bullet).gravity_scale = 0;
    // The bullet stays in the block, so 0.05 + 0.95 = 1 kg moves on together at 0.05 · 100 / 1 = 5
    // m/s. The two remain separate bodies, and the energy formulas below add them both.
    s.body(bullet).impact = doc::ImpactMode{doc::ImpactStick{}};
    // Attached to the right side of the block and to the wall at the same height. It is
    // unstretched at the start and has no damping, so the 12.5 J of the pair go fully into
    // compression.
    s.add(Spring{.a = {block, {0.15f, 0.15f}},
                 .b = {wall, {1.2f, 0.15f}},
                 .stiffness = 500,
                 .damping = 0,
                 .natural_length = 1.05f});
    // The whole run lasts less than 0.08 s. At a tenth of real speed it fills nearly 0.8 s on the
    // screen.
    s.scene().view_settings.playback_speed = 0.1;
    s.add(Meter{.body = block, .quantity = "Speed", .label = "Speed of the block", .unit = "m/s"});
    formula_meter(s, "Compression of the spring", "{Block}.x", "m");
    formula_meter(s, "Kinetic energy of block and bullet",
                  "0.5 * {Block}.m * {Block}.v^2 + 0.5 * {Bullet}.m * {Bullet}.v^2", "J");
    // At 0.01 s the impact is 2.7 ms old. The spring has slowed the pair by less than 0.01 m/s by
    // then, so the value still stands for the speed right after the collision.
    add_check(s, {.label = "Speed just after the collision",
                  .formula = "{Block}.vx",
                  .expected = 5,
                  .tolerance = 0.05,
                  .unit = "m/s",
                  .time = 0.01});
    // The 250 J are the energy of the bullet before the hit. Block and bullet share 5 m/s and keep
    // 12.5 J, so 237.5 J are lost. Read early, before the spring has taken up much of the rest.
    add_check(s,
              {.label = "Kinetic energy lost",
               .formula = "250 - 0.5 * {Block}.m * {Block}.v^2 - 0.5 * {Bullet}.m * {Bullet}.v^2",
               .expected = 237.5,
               .tolerance = 0.5,
               .unit = "J",
               .time = 0.01});
    // Read at the end of the run, when the block starts to move back. There all 12.5 J are in the
    // spring: ½ · 500 · 0.224² ≈ 12.5.
    add_check(s, {.label = "Greatest compression",
                  .formula = "{Block}.x",
                  .expected = 0.224,
                  .tolerance = 0.003,
                  .unit = "m"});
    // The clock runs from the start of the flight, so the 7.3 ms up to the impact are taken off. A
    // different start position or speed of the bullet needs a new number here.
    add_check(s, {.label = "Time of the greatest compression after the collision",
                  .formula = "t - 0.0073",
                  .expected = 0.070,
                  .tolerance = 0.003,
                  .unit = "s"});
    s.graph("Time", {{block, "Pos X"}});
    s.centre_view({0, 0.6f});
    s.scene().view_settings.viewport_zoom = 2;
    return s.take();
}

// A 2 kg bucket on a rope wound round a 4 kg drum of radius 0.2 m (I = ½·M·R² = 0.08 kg·m²):
// m·g − T = m·a and T·R = I·a/R give a = m·g / (m + I/R²) = 20 / 4 = 5 m/s², T = 10 N; after
// 1 s υ = 5 m/s, ω = υ/R = 25 rad/s and 2.5 m of rope is off the drum. The rope never
// slackens while the bucket falls, so it is the drum's pin geared to the bucket's upright slide:
// the bucket moves exactly as the drum's rim.
TemplateScene build_bucket_on_a_winch(const TranslationTable& t) {
    SceneBuilder s(t, "Bucket on a Winch");
    s.about("A bucket falls and unwinds its rope from a winch drum that turns on a fixed pin.",
            "The rope's tension slows the bucket and turns the drum: m·g − T = m·a, T·R = I·α.");
    set_problem(s, R"(**Lyceum, Year 3 (Science) · Ch. 4 Rigid Body**

A bucket of mass m = 2 kg hangs from a light rope wound round the drum of a winch. The drum is a uniform cylinder of mass M = 4 kg and radius R = 0.2 m (I = ½·M·R²) that turns without friction on a fixed horizontal axle. We let the bucket go from rest; the rope does not slip on the drum. Take g = 10 m/s².

1. What is the acceleration of the bucket?
2. How large is the tension of the rope?
3. How fast does the bucket move, and how fast does the drum turn, 1 s after the start?
4. How much rope has come off the drum in that second?)",
                R"(## 1. The acceleration of the bucket
The drum's moment of inertia: I = ½·M·R² = ½ · 4 · 0.2² = 0.08 kg·m².
For the bucket: m·g − T = m·a. For the drum: T·R = I·α, with α = a / R, so T = I·a / R² = 2·a.
Adding: m·g = (m + I/R²)·a, so a = 20 / (2 + 2) = **5 m/s²**.

## 2. The tension of the rope
T = m·(g − a) = 2 · (10 − 5) = **10 N** (check: T = 2·a = 10 N).

## 3. After 1 s
υ = a·t = 5 · 1 = **5 m/s**, and the drum turns at ω = υ / R = 5 / 0.2 = **25 rad/s**.

## 4. The rope unwound
The rope comes off as fast as the bucket falls: h = ½·a·t² = ½ · 5 · 1² = **2.5 m**.)");
    // The ground is kept in a variable because it is also the fixed partner of the axle and of the
    // slide below.
    auto ground = s.add(Floor{.name = "Ground", .top = 0, .from = -2, .to = 2});
    // One value for the size of the drum, the position of the rope and both radii of the gear.
    // This keeps the 0.2 m consistent; the inertia below and the expected 25 rad/s depend on it
    // too.
    const float radius = 0.2f;
    const doc::Vector2 drum_at{0, 4};
    auto drum = s.add(Ball{.name = "Drum",
                           .at = drum_at,
                           .radius = radius,
                           .mass = 4,
                           .color = colors::wood,
                           .elasticity = 0,
                           .friction = 0});
    // Set to ½·M·R² = ½ · 4 · 0.2² = 0.08 kg·m² outright, so the cylinder of the statement holds
    // whatever the shape added as a Ball would get. Changing mass or radius means recomputing it.
    s.body(drum).custom_inertia = 0.08f;
    // The bucket hangs one radius to the right of the axle, below the rim, where the rope leaves
    // the drum. From y = 3 it falls 2.5 m and its underside is still 0.35 m above the ground.
    const doc::Vector2 bucket_at{radius, 3};
    auto bucket = s.add(Box{.name = "Bucket",
                            .at = bucket_at,
                            .width = 0.3f,
                            .height = 0.3f,
                            .mass = 2,
                            .color = colors::steel,
                            .elasticity = 0,
                            .friction = 0});
    // Pins the drum to the ground at its centre. It can turn but not fall, so its weight is
    // carried by the pin and does not enter the equations.
    doc::JointModel axle;
    axle.type = doc::JointType::Revolute;
    axle.body_a = drum;
    axle.body_b = ground;
    axle.anchor_a = drum_at;
    axle.anchor_b = drum_at;
    axle.id = new_unique_id();
    axle.name = s.text("Axle");
    // The id is copied before the joint is moved into the scene, because the moved-from object
    // must no longer be relied on for its contents. The gear refers to the joint by this id.
    const doc::UniqueID axle_id = axle.id;
    s.scene().joints.push_back(std::move(axle));
    // Lets the bucket move along one line relative to the ground and keeps it from swinging or
    // turning. The direction is given by the axis {0, 1}, straight up and down.
    doc::JointModel slide;
    slide.type = doc::JointType::Prismatic;
    slide.body_a = bucket;
    slide.body_b = ground;
    slide.anchor_a = bucket_at;
    slide.anchor_b = bucket_at;
    slide.axis = doc::Vector2{0, 1};
    slide.id = new_unique_id();
    slide.name = s.text("Rope");
    const doc::UniqueID slide_id = slide.id;
    s.scene().joints.push_back(std::move(slide));
    // The gear comes last because it links the two joints made before: the turning of the drum and
    // the sliding of the bucket. Through it the weight of the bucket drives the drum, and the
    // drum's inertia holds the bucket back.
    doc::JointModel rope;
    rope.type = doc::JointType::Gear;
    rope.body_a = drum;
    rope.body_b = bucket;
    rope.anchor_a = drum_at;
    rope.anchor_b = bucket_at;
    rope.gear_joint_a = axle_id;
    rope.gear_joint_b = slide_id;
    // Both radii are the drum's 0.2 m. The bucket then moves as fast as the rim, υ = ω·R, for
    // example 25 · 0.2 = 5 m/s after 1 s.
    rope.gear_radius_a = radius;
    rope.gear_radius_b = radius;
    rope.gear_kind = doc::GearKind::Mesh;
    rope.id = new_unique_id();
    rope.name = s.text("Rope on the drum");
    s.scene().joints.push_back(std::move(rope));
    s.body(bucket).vectors = doc::BodyVectors{.velocity = true};
    s.add(Label{.text = "The rope unwinds from the drum as the bucket falls.", .at = {0, 4.6f}});
    s.add(
        Meter{.body = bucket, .quantity = "Speed", .label = "Speed of the bucket", .unit = "m/s"});
    // The bucket accelerates downwards, so ay is negative. abs() gives the size, 5 m/s², as the
    // solution states it.
    formula_meter(s, "Acceleration of the bucket", "abs({Bucket}.ay)", "m/s²");
    // The tension follows from the bucket's own motion: 2 · (10 − 5) = 10 N. The 10 is the school
    // gravity written as a number, so it does not change with the settings of the scene.
    formula_meter(s, "Tension of the rope", "{Bucket}.m * (10 - abs({Bucket}.ay))", "N");
    formula_meter(s, "Angular velocity of the drum", "abs({Drum}.omega)", "rad/s");
    // The bucket starts at y = 3, and the rope that has come off equals the distance fallen. At y
    // = 0.5 that is 2.5 m.
    formula_meter(s, "Rope unwound", "3 - {Bucket}.y", "m");
    add_check(s, {.label = "Acceleration of the bucket",
                  .formula = "abs({Bucket}.ay)",
                  .expected = 5,
                  .tolerance = 0.1,
                  .unit = "m/s²",
                  .time = 0.5});
    add_check(s, {.label = "Tension of the rope",
                  .formula = "{Bucket}.m * (10 - abs({Bucket}.ay))",
                  .expected = 10,
                  .tolerance = 0.2,
                  .unit = "N",
                  .time = 0.5});
    add_check(s, {.label = "Speed after 1 s",
                  .formula = "{Bucket}.v",
                  .expected = 5,
                  .tolerance = 0.05,
                  .unit = "m/s",
                  .time = 1});
    // The direction of turning does not matter for the question, hence abs(). Together with the
    // speed of the bucket, this tests the link: 5 / 0.2 = 25 rad/s, with 1 % allowed for each.
    add_check(s, {.label = "Angular velocity after 1 s",
                  .formula = "abs({Drum}.omega)",
                  .expected = 25,
                  .tolerance = 0.25,
                  .unit = "rad/s",
                  .time = 1});
    // This check is taken at 1 s, which is also where the run stops. The bucket moves at 5 m/s by
    // then, so the limit of 0.03 m is about 6 ms.
    add_check(s, {.label = "Rope unwound in 1 s",
                  .formula = "3 - {Bucket}.y",
                  .expected = 2.5,
                  .tolerance = 0.03,
                  .unit = "m",
                  .time = 1});
    s.graph("Time", {{bucket, "Speed"}});
    s.centre_view({0, 2.5f});
    return s.take();
}
} // namespace

// A content entry holds the builder, the English and the Greek introduction and the stop
// condition, in this order. The condition uses English body names without braces. A const at
// namespace scope is local to its source unless declared extern before, so sharing it relies on
// the included header. Here the run ends at the 18 m line, after 6 s.
const TemplateContent puck_gliding_on_ice{
    build_puck_gliding,
    R"(### What we will see
A hockey puck slides on smooth ice at 3 m/s. Nothing slows it down, so it covers the same distance every second.

### Look for
- The speed meter: it stays at 3 m/s.
- The distance meter: it grows by 3 m every second.
- The graph of position against time: a straight line.

### Try this
- Work out where the puck is after 4 s, then check the meter held at that moment.
- Predict when it crosses the 18 m line.
- Read the slope of the graph: it is the speed.

### In everyday life
A puck on ice, a curling stone, a car on cruise control on a straight road: when the forces on a body balance, it keeps moving at the same speed.)",
    R"(### Τι θα δούμε
Ένας δίσκος χόκεϊ γλιστρά σε λείο πάγο με 3 m/s. Τίποτα δεν τον επιβραδύνει, γι' αυτό διανύει την ίδια απόσταση κάθε δευτερόλεπτο.

### Τι να προσέξουμε
- Το όργανο της ταχύτητας: μένει σταθερά 3 m/s.
- Το όργανο της απόστασης: αυξάνεται κατά 3 m κάθε δευτερόλεπτο.
- Τη γραφική παράσταση θέσης–χρόνου: είναι ευθεία γραμμή.

### Δοκίμασε
- Υπολόγισε πού βρίσκεται ο δίσκος στα 4 s και έλεγξε το όργανο που κρατά την τιμή εκείνης της στιγμής.
- Πρόβλεψε πότε περνά τη γραμμή των 18 m.
- Βρες την κλίση της γραφικής παράστασης: είναι η ταχύτητα.

### Στην καθημερινή ζωή
Ένας δίσκος στον πάγο, μια πέτρα του κέρλινγκ, ένα αυτοκίνητο με σταθερή ταχύτητα σε ευθύ δρόμο: όταν οι δυνάμεις σε ένα σώμα αλληλοεξουδετερώνονται, το σώμα συνεχίζει να κινείται με την ίδια ταχύτητα.)",
    "Puck.x >= 18",
};

// The run ends when the load is really at rest, which takes both conditions: the velocity is also
// zero at each turning point, and the acceleration is also zero on each pass through equilibrium.
// The part t > 2 waits out the large swings first.
const TemplateContent spring_under_a_hanging_load{
    build_spring_under_load,
    R"(### What we will see
A 1 kg load hangs from a spring 40 cm long. The load bobs up and down for a moment and then rests with the spring stretched by 20 cm.

### Look for
- The spring force: once the load is at rest it equals the weight, 10 N.
- The stretch: 20 cm.
- The length of the spring: 60 cm.

### Try this
- Work out the stretch before you run, then compare.
- Change the mass of the load: does the stretch double when the mass doubles?
- Find the mass that stretches the spring by 10 cm.

### In everyday life
A spring balance at the market, the springs of a bed, a bathroom scale: each measures a force by how much a spring stretches or squeezes.)",
    R"(### Τι θα δούμε
Ένα φορτίο 1 kg κρέμεται από ελατήριο μήκους 40 cm. Το φορτίο ταλαντώνεται για λίγο και μετά ισορροπεί, με το ελατήριο επιμηκυμένο κατά 20 cm.

### Τι να προσέξουμε
- Τη δύναμη του ελατηρίου: όταν το φορτίο ισορροπεί, είναι ίση με το βάρος, 10 N.
- Την επιμήκυνση: 20 cm.
- Το μήκος του ελατηρίου: 60 cm.

### Δοκίμασε
- Υπολόγισε την επιμήκυνση πριν τρέξεις το πείραμα και μετά σύγκρινε.
- Άλλαξε τη μάζα του φορτίου: διπλασιάζεται η επιμήκυνση όταν διπλασιάζεται η μάζα;
- Βρες τη μάζα που επιμηκύνει το ελατήριο κατά 10 cm.

### Στην καθημερινή ζωή
Ένα δυναμόμετρο στη λαϊκή, τα ελατήρια ενός κρεβατιού, μια ζυγαριά μπάνιου: όλα μετρούν μια δύναμη από το πόσο τεντώνεται ή συμπιέζεται ένα ελατήριο.)",
    "(t > 2) * (abs(Load.vy) < 0.002) * (abs(Load.ay) < 0.02) > 0.5",
};

// Ends at 3 s, the moment questions 3 and 4 ask about. Two checks are read at exactly this time,
// so an earlier end would leave them without a value; a later one would take the crate towards the
// end of the floor.
const TemplateContent two_pulls_on_a_crate{
    build_two_pulls,
    R"(### What we will see
Two forces pull a 5 kg crate on a smooth floor: 30 N to the right and 20 N to the left. The crate speeds up to the right.

### Look for
- The force arrows on the crate: the longer one wins.
- The acceleration meter: it stays at 2 m/s².
- The speed graph: a straight line rising 2 m/s every second.

### Try this
- Work out the resultant force and the acceleration, then check the meters.
- Predict the speed and the distance after 3 s.
- What would happen if both children pulled with 25 N?

### In everyday life
A tug of war: the team that pulls harder wins, and the rope speeds up towards it. When both pull equally, nothing moves.)",
    R"(### Τι θα δούμε
Δύο δυνάμεις τραβούν ένα κιβώτιο 5 kg σε λείο δάπεδο: 30 N προς τα δεξιά και 20 N προς τα αριστερά. Το κιβώτιο επιταχύνεται προς τα δεξιά.

### Τι να προσέξουμε
- Τα βέλη των δυνάμεων στο κιβώτιο: υπερισχύει το μεγαλύτερο.
- Το όργανο της επιτάχυνσης: μένει σταθερά 2 m/s².
- Τη γραφική παράσταση της ταχύτητας: ευθεία που ανεβαίνει κατά 2 m/s κάθε δευτερόλεπτο.

### Δοκίμασε
- Υπολόγισε τη συνισταμένη δύναμη και την επιτάχυνση και μετά έλεγξε τα όργανα.
- Πρόβλεψε την ταχύτητα και την απόσταση στα 3 s.
- Τι θα συνέβαινε αν τα δύο παιδιά τραβούσαν και τα δύο με 25 N;

### Στην καθημερινή ζωή
Η διελκυστίνδα: κερδίζει η ομάδα που τραβά πιο δυνατά, και το σχοινί επιταχύνεται προς το μέρος της. Όταν τραβούν εξίσου, τίποτα δεν κινείται.)",
    "t >= 3",
};

// The seat moves to the right after release, and vx turns negative when it starts back from the
// far side, after half a period of about 1.69 s. The run thus ends at the greatest height there.
// The part t > 0.5 excludes the start.
const TemplateContent swing_released_from_60{
    build_swing,
    R"(### What we will see
A swing with 2.5 m ropes is let go with the ropes at 60° to the vertical. It swings down, passes its lowest point at 5 m/s and rises to the same height on the other side.

### Look for
- The height meter: 1.25 m at the start, 0 at the lowest point.
- The graph: kinetic energy grows exactly as potential energy falls.
- The meter held at the lowest point: 5 m/s.

### Try this
- Work out the speed at the lowest point from the energy, then run and check.
- Compare the height on the other side with the starting height.
- Would a heavier child pass the lowest point faster?

### In everyday life
A playground swing, a pendulum clock, a wrecking ball: each trades height for speed and speed for height, over and over.)",
    R"(### Τι θα δούμε
Αφήνουμε μια κούνια με σχοινιά 2,5 m, όταν τα σχοινιά σχηματίζουν 60° με την κατακόρυφο. Η κούνια κατεβαίνει, περνά από το χαμηλότερο σημείο με 5 m/s και ανεβαίνει στο ίδιο ύψος από την άλλη πλευρά.

### Τι να προσέξουμε
- Το όργανο του ύψους: 1,25 m στην αρχή, 0 στο χαμηλότερο σημείο.
- Τη γραφική παράσταση: η κινητική ενέργεια αυξάνεται όσο ακριβώς μειώνεται η δυναμική.
- Το όργανο που κρατά την τιμή στο χαμηλότερο σημείο: 5 m/s.

### Δοκίμασε
- Υπολόγισε την ταχύτητα στο χαμηλότερο σημείο από την ενέργεια και μετά τρέξε το πείραμα για να το ελέγξεις.
- Σύγκρινε το ύψος στην άλλη πλευρά με το αρχικό ύψος.
- Ένα βαρύτερο παιδί θα περνούσε πιο γρήγορα από το χαμηλότερο σημείο;

### Στην καθημερινή ζωή
Μια κούνια στην παιδική χαρά, ένα ρολόι με εκκρεμές, η μπάλα κατεδαφίσεων: όλα ανταλλάσσουν ύψος με ταχύτητα και ταχύτητα με ύψος, ξανά και ξανά.)",
    "(t > 0.5) * (Seat.vx < 0) > 0.5",
};

// "Sphere B" contains a space, so the name stands in brackets in the condition, the same form
// formula_name() produces. The run ends when the centres are 60 cm apart, which is where the last
// check expects 0.1 N.
const TemplateContent repelling_charges_on_a_table{
    build_repelling_charges,
    R"(### What we will see
Two small spheres with the same charge lie 30 cm apart on a smooth table, seen from above. Let go, they push each other apart, quickly at first and then more gently.

### Look for
- The force meter: 0.4 N at the start.
- The force as the distance grows: at twice the distance it is four times smaller.
- Both spheres move the same way, in opposite directions.

### Try this
- Work out the force at the start with Coulomb's law, then check.
- Predict the force when the spheres are 60 cm apart.
- Why do the spheres keep speeding up, even though the force becomes smaller?

### In everyday life
A balloon rubbed on a jumper pushes away another rubbed balloon; the hair on a charged head stands apart. Like charges repel.)",
    R"(### Τι θα δούμε
Δύο μικρές σφαίρες με το ίδιο φορτίο βρίσκονται σε απόσταση 30 cm πάνω σε λείο τραπέζι, όπως τις βλέπουμε από ψηλά. Όταν τις αφήσουμε, απωθούνται, στην αρχή δυνατά και μετά πιο ήπια.

### Τι να προσέξουμε
- Το όργανο της δύναμης: 0,4 N στην αρχή.
- Τη δύναμη καθώς μεγαλώνει η απόσταση: σε διπλάσια απόσταση γίνεται τέσσερις φορές μικρότερη.
- Οι δύο σφαίρες κινούνται με τον ίδιο τρόπο, σε αντίθετες κατευθύνσεις.

### Δοκίμασε
- Υπολόγισε τη δύναμη στην αρχή με τον νόμο του Coulomb και μετά έλεγξε.
- Πρόβλεψε τη δύναμη όταν οι σφαίρες απέχουν 60 cm.
- Γιατί οι σφαίρες συνεχίζουν να επιταχύνονται, αν και η δύναμη μικραίνει;

### Στην καθημερινή ζωή
Ένα μπαλόνι τριμμένο σε μάλλινο πουλόβερ απωθεί ένα άλλο τριμμένο μπαλόνι· τα φορτισμένα μαλλιά σηκώνονται και απομακρύνονται μεταξύ τους. Τα ομώνυμα φορτία απωθούνται.)",
    "[Sphere B].x - [Sphere A].x >= 0.6",
};

// 8 s are four periods of 2 s, the count given in the statement. The cart is then back at its
// start, which the last check of the builder confirms, and the graph shows four full waves.
const TemplateContent period_of_a_cart_on_a_spring{
    build_period_cart,
    R"(### What we will see
A cart tied to a spring is pulled 20 cm and let go. It goes back and forth on a smooth track, four full oscillations in 8 s.

### Look for
- The distance meter: from +0.2 m to −0.2 m and back.
- The graph: the same wave repeats every 2 s.
- The meter held after one oscillation: it shows the period.

### Try this
- Count the oscillations in 8 s and work out the period and the frequency.
- Predict where the cart is after 1 s and after 2 s.
- Does the period change if you pull the cart further before you let go?

### In everyday life
A car's springs, a diving board, a child on a trampoline: each springs back and forth with a period of its own.)",
    R"(### Τι θα δούμε
Τραβάμε κατά 20 cm ένα αμαξίδιο δεμένο σε ελατήριο και το αφήνουμε. Πηγαινοέρχεται σε λεία τροχιά και κάνει τέσσερις πλήρεις ταλαντώσεις σε 8 s.

### Τι να προσέξουμε
- Το όργανο της απόστασης: από +0,2 m σε −0,2 m και πίσω.
- Τη γραφική παράσταση: το ίδιο κύμα επαναλαμβάνεται κάθε 2 s.
- Το όργανο που κρατά την τιμή μετά από μία ταλάντωση: δείχνει την περίοδο.

### Δοκίμασε
- Μέτρησε τις ταλαντώσεις στα 8 s και υπολόγισε την περίοδο και τη συχνότητα.
- Πρόβλεψε πού βρίσκεται το αμαξίδιο στο 1 s και στα 2 s.
- Αλλάζει η περίοδος αν τραβήξεις το αμαξίδιο περισσότερο πριν το αφήσεις;

### Στην καθημερινή ζωή
Οι αναρτήσεις ενός αυτοκινήτου, ένας βατήρας καταδύσεων, ένα παιδί στο τραμπολίνο: το καθένα ταλαντώνεται με τη δική του περίοδο.)",
    "t >= 8",
};

// The car freezes at vx <= 0, and a limit slightly above zero recognises the stop. At 1 s the car
// still goes at 17.5 m/s, so the first part cannot cut the run short. The end comes at 4.5 s and
// 50 m.
const TemplateContent braking_after_a_reaction_time{
    build_braking,
    R"(### What we will see
A car moving at 20 m/s has to stop before an obstacle. For half a second, while the driver reacts, it keeps its speed; then it brakes at 5 m/s² and stops 50 m from where the driver saw the obstacle.

### Look for
- The velocity graph: flat for 0.5 s, then a straight line down to zero.
- The meter held at 0.5 s: the distance covered before the brakes act.
- The distance meter when the car stops.

### Try this
- Work out the reaction distance and the braking distance before you run.
- Read the braking distance as the area under the sloping part of the graph.
- How much longer would the stopping distance be at 30 m/s?

### In everyday life
This is why a tired or distracted driver is dangerous: a longer reaction time adds metres travelled at full speed before the car even starts to slow down.)",
    R"(### Τι θα δούμε
Ένα αυτοκίνητο που κινείται με 20 m/s πρέπει να σταματήσει πριν από ένα εμπόδιο. Για μισό δευτερόλεπτο, όσο αντιδρά ο οδηγός, διατηρεί την ταχύτητά του· μετά φρενάρει με 5 m/s² και σταματά 50 m από το σημείο όπου ο οδηγός είδε το εμπόδιο.

### Τι να προσέξουμε
- Τη γραφική παράσταση της ταχύτητας: οριζόντια για 0,5 s και μετά ευθεία που κατεβαίνει ως το μηδέν.
- Το όργανο που κρατά την τιμή στα 0,5 s: την απόσταση πριν αρχίσει το φρενάρισμα.
- Το όργανο της απόστασης όταν σταματά το αυτοκίνητο.

### Δοκίμασε
- Υπολόγισε την απόσταση αντίδρασης και την απόσταση φρεναρίσματος πριν τρέξεις το πείραμα.
- Βρες την απόσταση φρεναρίσματος ως το εμβαδόν κάτω από το κεκλιμένο τμήμα της γραφικής παράστασης.
- Πόσο μεγαλύτερη θα ήταν η απόσταση ακινητοποίησης με 30 m/s;

### Στην καθημερινή ζωή
Γι' αυτό είναι επικίνδυνος ένας κουρασμένος ή αφηρημένος οδηγός: ένας μεγαλύτερος χρόνος αντίδρασης προσθέτει μέτρα που διανύονται με την πλήρη ταχύτητα, πριν καν αρχίσει να επιβραδύνεται το αυτοκίνητο.)",
    "(t > 1) * (Car.vx < 0.0001) > 0.5",
};

// The cars are level at the start, so the comparison would hold at once; t > 1 skips that. The run
// then ends when A draws level at 8 s, and the checks for time, distance and speed are read there.
const TemplateContent catching_up{
    build_catching_up,
    R"(### What we will see
Seen from above: car B passes a traffic light at a steady 8 m/s just as car A starts from it with an acceleration of 2 m/s². At first B pulls ahead; after 8 s car A catches up, 64 m from the light.

### Look for
- The distance between the cars: it grows, stops growing at 4 s and then shrinks to zero.
- The two speeds: equal at 4 s.
- The graph: a straight line for B, a parabola for A, crossing at 8 s.

### Try this
- Write both positions as formulas of t and find when they are equal, then check the held meter.
- Predict the greatest distance between the cars and when it happens.
- What acceleration would let car A catch up in 4 s?

### In everyday life
A police car starting off after a speeding car, a runner chasing a bus that pulls away: the one that accelerates always catches up, but first it falls behind.)",
    R"(### Τι θα δούμε
Από ψηλά: το αυτοκίνητο Β περνά από ένα φανάρι με σταθερή ταχύτητα 8 m/s, τη στιγμή που το αυτοκίνητο Α ξεκινά από αυτό με επιτάχυνση 2 m/s². Στην αρχή το Β προηγείται· μετά από 8 s το Α το φτάνει, 64 m από το φανάρι.

### Τι να προσέξουμε
- Την απόσταση των αυτοκινήτων: μεγαλώνει, σταματά να μεγαλώνει στα 4 s και μετά μικραίνει ως το μηδέν.
- Τις δύο ταχύτητες: γίνονται ίσες στα 4 s.
- Τη γραφική παράσταση: ευθεία για το Β, παραβολή για το Α, που τέμνονται στα 8 s.

### Δοκίμασε
- Γράψε τις δύο θέσεις ως συναρτήσεις του t και βρες πότε γίνονται ίσες· μετά έλεγξε το όργανο που κρατά την τιμή.
- Πρόβλεψε τη μεγαλύτερη απόσταση των αυτοκινήτων και πότε συμβαίνει.
- Με ποια επιτάχυνση θα το έφτανε το Α σε 4 s;

### Στην καθημερινή ζωή
Ένα περιπολικό που ξεκινά να καταδιώξει ένα αυτοκίνητο που τρέχει, ένας δρομέας που κυνηγά ένα λεωφορείο που φεύγει: όποιος επιταχύνεται πάντα φτάνει τον άλλο, αλλά πρώτα μένει πίσω.)",
    "(t > 1) * ([Car A].x >= [Car B].x) > 0.5",
};

// The centre of the ball is at 0.2 when it touches the ground, so 0.21 ends the run 1 cm above it.
// At 20 m/s that is half a millisecond early, too little to affect the 3 s, and the contact has
// not yet taken the speed.
const TemplateContent ball_thrown_up_from_a_balcony{
    build_balcony,
    R"(### What we will see
A ball is thrown straight up at 10 m/s from a balcony 15 m high. It rises 5 m, stops for an instant, falls past the balcony and hits the ground 3 s after the throw. The run stops at that moment.

### Look for
- The vertical velocity: it falls by 10 m/s every second, from +10 to −20 m/s.
- The held meter of the greatest height: 20 m.
- Passing the balcony: the same speed as the throw, now downwards.

### Try this
- Predict when the ball reaches the ground, then run and read the time.
- Read the velocity graph: where does it cross zero?
- Change the throw to 5 m/s: how long does the ball take now?

### In everyday life
A ball tossed up from a window, a stone thrown from a bridge, a fountain's jet: on the way up and down the same acceleration g acts.)",
    R"(### Τι θα δούμε
Από μπαλκόνι ύψους 15 m ρίχνουμε μια μπάλα κατακόρυφα προς τα πάνω με 10 m/s. Ανεβαίνει 5 m, σταματά στιγμιαία, πέφτει δίπλα από το μπαλκόνι και χτυπά στο έδαφος 3 s μετά τη ρίψη. Το πείραμα σταματά εκείνη τη στιγμή.

### Τι να προσέξουμε
- Την κατακόρυφη ταχύτητα: μειώνεται κατά 10 m/s κάθε δευτερόλεπτο, από +10 σε −20 m/s.
- Το όργανο που κρατά το μέγιστο ύψος: 20 m.
- Το πέρασμα από το μπαλκόνι: η ίδια ταχύτητα με τη ρίψη, τώρα προς τα κάτω.

### Δοκίμασε
- Πρόβλεψε πότε φτάνει η μπάλα στο έδαφος και μετά τρέξε το πείραμα και διάβασε τον χρόνο.
- Διάβασε τη γραφική παράσταση της ταχύτητας: πού μηδενίζεται;
- Άλλαξε τη ρίψη σε 5 m/s: πόσο χρόνο κάνει τώρα η μπάλα;

### Στην καθημερινή ζωή
Μια μπάλα που πετάμε προς τα πάνω από ένα παράθυρο, μια πέτρα από μια γέφυρα, ο πίδακας ενός σιντριβανιού: στην άνοδο και στην κάθοδο δρα η ίδια επιτάχυνση g.)",
    "(t > 0.5) * (Ball.y < 0.21) > 0.5",
};

// Ends when the velocity has dropped to practically zero, at 3 s and 9 m. The checks for the time,
// the distance and the work of the force are read there, so they depend on this condition and on
// the freeze in the builder.
const TemplateContent a_constant_force_stops_a_cart{
    build_constant_force,
    R"(### What we will see
A 2 kg cart rolls at 6 m/s on a smooth floor. A constant 4 N force against its motion slows it down steadily until it stops, 3 s and 9 m later.

### Look for
- The acceleration meter: a steady −2 m/s².
- The velocity graph: a straight line down to zero.
- The kinetic energy: all 36 J are gone when the cart stops.

### Try this
- Work out when the cart stops and how far it goes, then run and check.
- Read the distance as the area of the triangle under the velocity graph.
- Find the work of the force from the change of kinetic energy.

### In everyday life
A bicycle braking with a steady grip, a sledge on a rough patch, a train slowing into a station: a steady force against the motion takes away the speed at a steady rate.)",
    R"(### Τι θα δούμε
Ένα αμαξίδιο 2 kg κινείται με 6 m/s σε λείο δάπεδο. Μια σταθερή δύναμη 4 N αντίθετη στην κίνησή του το επιβραδύνει ομαλά ώσπου να σταματήσει, 3 s και 9 m αργότερα.

### Τι να προσέξουμε
- Το όργανο της επιτάχυνσης: σταθερά −2 m/s².
- Τη γραφική παράσταση της ταχύτητας: ευθεία που κατεβαίνει ως το μηδέν.
- Την κινητική ενέργεια: και τα 36 J έχουν χαθεί όταν σταματά το αμαξίδιο.

### Δοκίμασε
- Υπολόγισε πότε σταματά το αμαξίδιο και πόσο διάστημα διανύει και μετά τρέξε το πείραμα για να το ελέγξεις.
- Βρες το διάστημα ως το εμβαδόν του τριγώνου κάτω από τη γραφική παράσταση της ταχύτητας.
- Βρες το έργο της δύναμης από τη μεταβολή της κινητικής ενέργειας.

### Στην καθημερινή ζωή
Ένα ποδήλατο που φρενάρει σταθερά, ένα έλκηθρο σε τραχύ σημείο, ένα τρένο που επιβραδύνεται μπαίνοντας στον σταθμό: μια σταθερή δύναμη αντίθετη στην κίνηση αφαιρεί την ταχύτητα με σταθερό ρυθμό.)",
    "(t > 0.5) * (Cart.vx < 0.0001) > 0.5",
};

// The block starts at rest, so the test for a small velocity has to wait: at 0.9 s the weight is
// already down and the block is sliding at about 1.5 m/s. The run then ends when friction has
// stopped it, near 1.2 s.
const TemplateContent the_weight_lands{
    build_weight_lands,
    R"(### What we will see
A falling weight pulls a block across a rough table through a rope over a pulley. After 0.8 s the weight lands; the rope goes slack and friction alone brings the block to rest 0.4 m further on.

### Look for
- The acceleration of the block: +2.5 m/s² while the rope pulls, −5 m/s² after the landing.
- The velocity graph: up in a straight line, then down more steeply.
- The held meter of the tension: 15 N, less than the weight's 20 N.

### Try this
- Work out the acceleration and the tension before you run.
- Predict how far the block slides after the weight has landed.
- Why is the tension smaller than the weight of the hanging body?

### In everyday life
A lift's counterweight, a bucket lowered into a well, a load pulled up a building with a pulley: a rope passes a force from one body to another only while it is taut.)",
    R"(### Τι θα δούμε
Ένα βαρίδι που πέφτει τραβά ένα κουτί πάνω σε τραχύ τραπέζι, μέσω ενός σχοινιού που περνά από τροχαλία. Μετά από 0,8 s το βαρίδι φτάνει στο πάτωμα· το σχοινί χαλαρώνει και μόνο η τριβή σταματά το κουτί 0,4 m πιο πέρα.

### Τι να προσέξουμε
- Την επιτάχυνση του κουτιού: +2,5 m/s² όσο τραβά το σχοινί, −5 m/s² μετά την προσγείωση.
- Τη γραφική παράσταση της ταχύτητας: ανεβαίνει σε ευθεία και μετά κατεβαίνει πιο απότομα.
- Το όργανο που κρατά την τάση: 15 N, λιγότερο από τα 20 N του βάρους.

### Δοκίμασε
- Υπολόγισε την επιτάχυνση και την τάση πριν τρέξεις το πείραμα.
- Πρόβλεψε πόσο γλιστρά το κουτί αφού φτάσει το βαρίδι στο πάτωμα.
- Γιατί η τάση είναι μικρότερη από το βάρος του σώματος που κρέμεται;

### Στην καθημερινή ζωή
Το αντίβαρο ενός ανελκυστήρα, ένας κουβάς που κατεβαίνει σε πηγάδι, ένα φορτίο που ανεβαίνει σε οικοδομή με τροχαλία: ένα σχοινί μεταφέρει δύναμη από το ένα σώμα στο άλλο μόνο όσο είναι τεντωμένο.)",
    "(t > 0.9) * (Block.vx < 0.0001) > 0.5",
};

// The introduction prepares the result that surprises most: the tensions of 10 N and 17.3 N add up
// to more than the weight of 20 N, because each cord also pulls sideways. The builder's checks are
// all read at 2 s.
const TemplateContent lamp_on_two_ropes{
    build_lamp,
    R"(### What we will see
A 2 kg lamp hangs at rest from two cords, one at 30° and one at 60° to the ceiling. The meters show the tension in each cord.

### Look for
- The two tensions: 10 N in the left cord and about 17.3 N in the steeper right one.
- Together they hold up the 20 N weight, though they add up to more than 20 N.
- The lamp stays at rest: the forces on it cancel.

### Try this
- Resolve the tensions along the horizontal and the vertical and solve for them before you read the meters.
- Which cord would break first if the lamp were heavier?
- What would the tensions be if both cords made 45° with the ceiling?

### In everyday life
Street lamps hung across a road, a hammock between two trees, a picture on two strings: the flatter the cords, the larger the tension they must carry.)",
    R"(### Τι θα δούμε
Μια λάμπα 2 kg κρέμεται ακίνητη από δύο σχοινιά, το ένα σε 30° και το άλλο σε 60° με την οροφή. Τα όργανα δείχνουν την τάση σε κάθε σχοινί.

### Τι να προσέξουμε
- Τις δύο τάσεις: 10 N στο αριστερό σχοινί και περίπου 17,3 N στο πιο απότομο δεξί.
- Μαζί κρατούν το βάρος των 20 N, αν και το άθροισμά τους είναι μεγαλύτερο από 20 N.
- Η λάμπα μένει ακίνητη: οι δυνάμεις πάνω της αλληλοεξουδετερώνονται.

### Δοκίμασε
- Ανάλυσε τις τάσεις σε οριζόντια και κατακόρυφη συνιστώσα και υπολόγισέ τες πριν διαβάσεις τα όργανα.
- Ποιο σχοινί θα κοβόταν πρώτο αν η λάμπα ήταν βαρύτερη;
- Πόσες θα ήταν οι τάσεις αν και τα δύο σχοινιά σχημάτιζαν 45° με την οροφή;

### Στην καθημερινή ζωή
Φανοστάτες κρεμασμένοι πάνω από τον δρόμο, μια αιώρα ανάμεσα σε δύο δέντρα, ένας πίνακας σε δύο κορδόνια: όσο πιο οριζόντια είναι τα σχοινιά, τόσο μεγαλύτερη τάση πρέπει να αντέξουν.)",
    "",
};

// 0.3383 is the height of the block's centre at the start. The block passes it again on the way
// down after about 2.19 s; t > 1 makes sure the launch itself does not count. Speed and energy
// back at the start are checked at this moment.
const TemplateContent up_a_rough_ramp_and_back{
    build_rough_ramp,
    R"(### What we will see
A block is launched at 6 m/s up a rough 30° ramp. It slows down quickly, stops 2.4 m up, and slides back down more gently, returning to its start at only 3.46 m/s.

### Look for
- The speed graph: a steep fall on the way up, a gentler rise on the way down.
- The held meter: how far up the ramp the block goes.
- The kinetic energy at the end: 12 J of the 36 J it started with.

### Try this
- Work out the friction force and both accelerations before you run.
- Predict the speed at the start point on the way back.
- Set the friction to zero: how fast does the block come back then?

### In everyday life
A sledge pushed up a snowy slope, a box slid up a loading ramp: friction works against the motion both ways, so the trip back is slower.)",
    R"(### Τι θα δούμε
Ένα κουτί εκτοξεύεται με 6 m/s προς τα πάνω σε τραχύ κεκλιμένο επίπεδο 30°. Επιβραδύνεται γρήγορα, σταματά 2,4 m πιο πάνω και γλιστρά πίσω πιο ήπια, φτάνοντας στο σημείο εκκίνησης με μόνο 3,46 m/s.

### Τι να προσέξουμε
- Τη γραφική παράσταση της ταχύτητας: απότομη μείωση στην άνοδο, πιο ήπια αύξηση στην κάθοδο.
- Το όργανο που κρατά την τιμή: πόσο ψηλά ανεβαίνει το κουτί στο κεκλιμένο επίπεδο.
- Την κινητική ενέργεια στο τέλος: 12 J από τα 36 J της αρχής.

### Δοκίμασε
- Υπολόγισε την τριβή και τις δύο επιταχύνσεις πριν τρέξεις το πείραμα.
- Πρόβλεψε την ταχύτητα στο σημείο εκκίνησης κατά την επιστροφή.
- Μηδένισε την τριβή: με πόση ταχύτητα επιστρέφει τότε το κουτί;

### Στην καθημερινή ζωή
Ένα έλκηθρο που σπρώχνουμε σε χιονισμένη πλαγιά, ένα κιβώτιο που σπρώχνουμε σε ράμπα φόρτωσης: η τριβή αντιστέκεται στην κίνηση και στις δύο κατευθύνσεις, γι' αυτό η επιστροφή είναι πιο αργή.)",
    "(t > 1) * (Block.y <= 0.3383) > 0.5",
};

// The centre of the crate starts at 0.4, so 5.4 means a lift of 5 m. The condition names a height
// and leaves the time open, which lets the check of √5 ≈ 2.24 s test the acceleration.
const TemplateContent lifting_a_crate{
    build_lifting_crate,
    R"(### What we will see
A crane pulls a 50 kg crate straight up with a steady 600 N, 100 N more than its weight. The crate speeds up and the run stops when it is 5 m up.

### Look for
- The force arrows: the pull F and the smaller weight.
- The kinetic energy at 5 m: 500 J.
- The speed at 5 m: about 4.47 m/s.

### Try this
- Work out the work of each force over the 5 m before you run.
- Check the work–energy theorem with the kinetic energy meter.
- What force would lift the crate at a constant speed?

### In everyday life
Cranes on building sites, lifts, a weightlifter raising a bar: the engine's work goes partly into height and partly into speed.)",
    R"(### Τι θα δούμε
Ένας γερανός τραβά ένα κιβώτιο 50 kg κατακόρυφα προς τα πάνω με σταθερή δύναμη 600 N, 100 N περισσότερο από το βάρος του. Το κιβώτιο επιταχύνεται και το πείραμα σταματά όταν έχει ανέβει 5 m.

### Τι να προσέξουμε
- Τα βέλη των δυνάμεων: την έλξη F και το μικρότερο βάρος.
- Την κινητική ενέργεια στα 5 m: 500 J.
- Την ταχύτητα στα 5 m: περίπου 4,47 m/s.

### Δοκίμασε
- Υπολόγισε το έργο κάθε δύναμης στα 5 m πριν τρέξεις το πείραμα.
- Έλεγξε το θεώρημα έργου–ενέργειας με το όργανο της κινητικής ενέργειας.
- Με ποια δύναμη θα ανέβαινε το κιβώτιο με σταθερή ταχύτητα;

### Στην καθημερινή ζωή
Οι γερανοί στις οικοδομές, οι ανελκυστήρες, ένας αρσιβαρίστας που σηκώνει την μπάρα: το έργο της μηχανής γίνεται εν μέρει ύψος και εν μέρει ταχύτητα.)",
    "Crate.y >= 5.4",
};

// The ball also has vy < 0 during the first fall, which ends at 1 s. The part t > 1.1 skips it,
// and the run ends at the top of the rebound, near 1.8 s, with the height of 3.2 m still in place.
const TemplateContent a_bounce_loses_energy{
    build_bounce,
    R"(### What we will see
A ball dropped from 5 m hits the floor at 10 m/s and bounces back at 8 m/s, rising only to 3.2 m. The run stops at the top of the bounce.

### Look for
- The mechanical energy meter: 25 J while it falls, 16 J after the bounce.
- The speed just before and just after the bounce.
- The held meter of the height after the bounce.

### Try this
- Work out the speeds before and after the bounce from the two heights.
- Find what fraction of its energy the ball loses.
- If it loses the same fraction at every bounce, how high does it rise the second time?

### In everyday life
A basketball that needs dribbling, a tennis ball that bounces lower each time: in every bounce part of the energy becomes heat and sound.)",
    R"(### Τι θα δούμε
Μια μπάλα που αφήνουμε από 5 m χτυπά στο πάτωμα με 10 m/s και αναπηδά με 8 m/s, ανεβαίνοντας μόνο ως τα 3,2 m. Το πείραμα σταματά στο ψηλότερο σημείο μετά την αναπήδηση.

### Τι να προσέξουμε
- Το όργανο της μηχανικής ενέργειας: 25 J όσο πέφτει, 16 J μετά την αναπήδηση.
- Την ταχύτητα λίγο πριν και λίγο μετά την αναπήδηση.
- Το όργανο που κρατά το ύψος μετά την αναπήδηση.

### Δοκίμασε
- Υπολόγισε τις ταχύτητες πριν και μετά την αναπήδηση από τα δύο ύψη.
- Βρες τι ποσοστό της ενέργειάς της χάνει η μπάλα.
- Αν χάνει το ίδιο ποσοστό σε κάθε αναπήδηση, πόσο ψηλά ανεβαίνει τη δεύτερη φορά;

### Στην καθημερινή ζωή
Μια μπάλα του μπάσκετ που θέλει ντρίμπλα, ένα μπαλάκι του τένις που αναπηδά όλο και χαμηλότερα: σε κάθε αναπήδηση ένα μέρος της ενέργειας γίνεται θερμότητα και ήχος.)",
    "(t > 1.1) * (Ball.vy < 0) > 0.5",
};

// The bead approaches its resting place gradually, so the run has a fixed length. With swings of
// about 2 s that shrink as e^(−t), 9 s are ample for the 5 mm and 0.002 m/s that the last two
// checks allow.
const TemplateContent where_the_field_vanishes{
    build_field_vanishes,
    R"(### What we will see
Two charges, +4 μC and +1 μC, are held 90 cm apart, seen from above. A light charged bead let go halfway between them is pushed towards the smaller charge, swings back and forth, and comes to rest 60 cm from the larger one: there the two fields cancel.

### Look for
- The field meter: about 1.33·10⁵ N/C at the start, zero where the bead stops.
- The force on the bead: it changes direction each time the bead passes the point of zero field.
- The graph: the swings die out around 0.6 m.

### Try this
- Work out the point of zero field before you run, from k·Q₁/x² = k·Q₂/(d − x)².
- Predict the field and the force at the midpoint.
- Where would the bead come to rest if both charges were equal?

### In everyday life
Between the Earth and the Moon there is a point where their pulls on a spacecraft cancel; it lies much closer to the Moon, the smaller of the two, just as the bead stops closer to the smaller charge.)",
    R"(### Τι θα δούμε
Δύο φορτία, +4 μC και +1 μC, συγκρατούνται σε απόσταση 90 cm, όπως τα βλέπουμε από ψηλά. Μια ελαφριά φορτισμένη χάντρα που αφήνουμε στο μέσο της απόστασής τους σπρώχνεται προς το μικρότερο φορτίο, πηγαινοέρχεται και σταματά 60 cm από το μεγαλύτερο: εκεί τα δύο πεδία αλληλοαναιρούνται.

### Τι να προσέξουμε
- Το όργανο του πεδίου: περίπου 1,33·10⁵ N/C στην αρχή, μηδέν εκεί όπου σταματά η χάντρα.
- Τη δύναμη στη χάντρα: αλλάζει φορά κάθε φορά που η χάντρα περνά από το σημείο μηδενικού πεδίου.
- Τη γραφική παράσταση: οι ταλαντώσεις σβήνουν γύρω από τα 0,6 m.

### Δοκίμασε
- Υπολόγισε το σημείο μηδενικού πεδίου πριν τρέξεις το πείραμα, από τη σχέση k·Q₁/x² = k·Q₂/(d − x)².
- Πρόβλεψε την ένταση του πεδίου και τη δύναμη στο μέσο της απόστασης.
- Πού θα σταματούσε η χάντρα αν τα δύο φορτία ήταν ίσα;

### Στην καθημερινή ζωή
Ανάμεσα στη Γη και τη Σελήνη υπάρχει ένα σημείο όπου οι έλξεις τους σε ένα διαστημόπλοιο αλληλοαναιρούνται· βρίσκεται πολύ πιο κοντά στη Σελήνη, τη μικρότερη από τις δύο, όπως η χάντρα σταματά πιο κοντά στο μικρότερο φορτίο.)",
    "t >= 9",
};

// The ball's radius is 0.15, so y < 0.16 is reached 1 cm before the touch, when the vertical
// velocity is still close to 10 m/s. After a contact with elasticity 0 neither the landing speed
// nor the angle could be read.
const TemplateContent ball_off_a_shed_roof{
    build_shed_roof,
    R"(### What we will see
A ball leaves the flat roof of a 5 m shed at 4 m/s. It flies along a parabola and lands 4 m from the wall 1 s later. The run stops at the landing.

### Look for
- The strobe images: equal steps across, growing steps down.
- The horizontal velocity: 4 m/s all the way.
- The speed and the angle at the landing.

### Try this
- Work out the time in the air and the landing point before you run.
- Work out the landing speed from its two components.
- Would a faster ball stay longer in the air?

### In everyday life
Water from a horizontal hose, a ball rolling off a table, a parcel dropped from a moving van: each falls as if dropped while it keeps moving forward.)",
    R"(### Τι θα δούμε
Μια μπάλα φεύγει από την επίπεδη στέγη μιας αποθήκης ύψους 5 m με 4 m/s. Διαγράφει παραβολή και πέφτει 4 m από τον τοίχο 1 s αργότερα. Το πείραμα σταματά τη στιγμή της πρόσκρουσης.

### Τι να προσέξουμε
- Τις διαδοχικές θέσεις (στροβοσκόπιο): ίσα βήματα οριζόντια, όλο και μεγαλύτερα κατακόρυφα.
- Την οριζόντια ταχύτητα: 4 m/s σε όλη τη διαδρομή.
- Την ταχύτητα και τη γωνία τη στιγμή της πρόσκρουσης.

### Δοκίμασε
- Υπολόγισε τον χρόνο πτήσης και το σημείο πρόσκρουσης πριν τρέξεις το πείραμα.
- Υπολόγισε την ταχύτητα πρόσκρουσης από τις δύο συνιστώσες της.
- Μια πιο γρήγορη μπάλα θα έμενε περισσότερο στον αέρα;

### Στην καθημερινή ζωή
Το νερό από ένα οριζόντιο λάστιχο, μια μπάλα που κυλά έξω από ένα τραπέζι, ένα δέμα που πέφτει από ένα φορτηγάκι σε κίνηση: όλα πέφτουν σαν να τα αφήσαμε, ενώ συνεχίζουν να κινούνται προς τα εμπρός.)",
    "(t > 0.3) * (Ball.y < 0.16) > 0.5",
};

// 0.49 is a radius of 0.7 m. From the circle of 0.5 m the puck gets there about 0.05 s after the
// break, having gone √(0.49 − 0.25) ≈ 0.49 m along the tangent. That is far enough to show the
// straight path and check it.
const TemplateContent puck_on_a_string{
    build_puck_on_string,
    R"(### What we will see
Seen from above: a puck circles a peg on a 0.5 m string, speeding up slowly. The tension grows with the square of the speed; at 10 m/s it reaches 40 N, the string breaks and the puck flies off in a straight line.

### Look for
- The tension meter: 14.4 N at 6 m/s, growing faster and faster.
- The held meter: the speed at the moment the string breaks.
- The path after the break: a straight line along the tangent.

### Try this
- Work out the tension at 6 m/s and the speed at which it reaches 40 N.
- Predict the direction in which the puck leaves the circle.
- What speed could a string of twice the length hold?

### In everyday life
A hammer thrower lets go and the hammer flies off along the tangent; mud flies off a spinning bicycle wheel; a car needs enough grip to take a bend.)",
    R"(### Τι θα δούμε
Από ψηλά: ένας δίσκος γυρίζει γύρω από ένα καρφί, δεμένος με νήμα 0,5 m, και επιταχύνεται σιγά σιγά. Η τάση αυξάνεται με το τετράγωνο της ταχύτητας· στα 10 m/s φτάνει τα 40 N, το νήμα κόβεται και ο δίσκος φεύγει σε ευθεία γραμμή.

### Τι να προσέξουμε
- Το όργανο της τάσης: 14,4 N στα 6 m/s, που αυξάνεται όλο και πιο γρήγορα.
- Το όργανο που κρατά την τιμή: την ταχύτητα τη στιγμή που κόβεται το νήμα.
- Την τροχιά μετά το κόψιμο: ευθεία γραμμή κατά την εφαπτομένη.

### Δοκίμασε
- Υπολόγισε την τάση στα 6 m/s και την ταχύτητα στην οποία φτάνει τα 40 N.
- Πρόβλεψε προς ποια κατεύθυνση θα φύγει ο δίσκος από τον κύκλο.
- Ποια ταχύτητα θα άντεχε ένα νήμα διπλάσιου μήκους;

### Στην καθημερινή ζωή
Ο αθλητής της σφυροβολίας αφήνει τη σφύρα και αυτή φεύγει κατά την εφαπτομένη· οι λάσπες πετάγονται από τον τροχό ενός ποδηλάτου· ένα αυτοκίνητο χρειάζεται αρκετή πρόσφυση για να πάρει μια στροφή.)",
    "Puck.x^2 + Puck.y^2 > 0.49",
};

// The carts meet at 0.8 s, so 2.5 s show both states: the curves apart, then joined. The builder
// reads its later checks at 2 s, which must lie before this end.
const TemplateContent carts_that_couple{
    build_carts_couple,
    R"(### What we will see
On an air track a 2 kg cart at 3 m/s runs into a 1 kg cart at rest. They couple and move on together at 2 m/s.

### Look for
- The total momentum: 6 kg·m/s before and after.
- The total kinetic energy: 9 J before, 6 J after.
- The two velocity curves of the graph joining into one.

### Try this
- Work out the common speed before you run.
- Find how much kinetic energy is lost in the coupling.
- What would happen if cart B were the heavy one?

### In everyday life
Railway wagons coupling in a yard, two skaters who catch hold of each other, a car that hits another and they move on together: momentum is shared, kinetic energy is lost.)",
    R"(### Τι θα δούμε
Σε αεροδιάδρομο, ένα αμαξίδιο 2 kg με 3 m/s πέφτει πάνω σε ένα ακίνητο αμαξίδιο 1 kg. Συνδέονται και συνεχίζουν μαζί με 2 m/s.

### Τι να προσέξουμε
- Τη συνολική ορμή: 6 kg·m/s πριν και μετά.
- Τη συνολική κινητική ενέργεια: 9 J πριν, 6 J μετά.
- Τις δύο καμπύλες της ταχύτητας στη γραφική παράσταση, που ενώνονται σε μία.

### Δοκίμασε
- Υπολόγισε την κοινή ταχύτητα πριν τρέξεις το πείραμα.
- Βρες πόση κινητική ενέργεια χάνεται στη σύνδεση.
- Τι θα γινόταν αν το αμαξίδιο Β ήταν το βαρύ;

### Στην καθημερινή ζωή
Βαγόνια που συνδέονται σε σταθμό, δύο πατινέρ που πιάνονται μεταξύ τους, ένα αυτοκίνητο που χτυπά ένα άλλο και συνεχίζουν μαζί: η ορμή μοιράζεται, η κινητική ενέργεια χάνεται.)",
    "t >= 2.5",
};

// Measures the bullet's lead over the crate, not a fixed place, since the crate moves as well. At
// 1 m the bullet has left the wood, whose half width is 0.25 m, and both speeds have settled.
const TemplateContent a_bullet_passes_through_a_crate{
    build_bullet_through_crate,
    R"(### What we will see
A 50 g bullet at 100 m/s goes through a 2 kg crate on the ice and comes out at 40 m/s. The crate slides off at 1.5 m/s. The run plays in slow motion.

### Look for
- The bullet's velocity before and after the crate.
- The crate's velocity after the bullet has gone through.
- The total kinetic energy: most of it is gone.

### Try this
- Work out the crate's speed from the conservation of momentum.
- Work out the kinetic energy lost and the average force of the wood.
- Would a heavier crate move faster or slower?

### In everyday life
An arrow through a target, a nail driven through a board: the moving body loses momentum to what it goes through, and much of its energy becomes heat.)",
    R"(### Τι θα δούμε
Ένα βλήμα 50 g με 100 m/s διαπερνά ένα κιβώτιο 2 kg πάνω στον πάγο και βγαίνει με 40 m/s. Το κιβώτιο γλιστρά με 1,5 m/s. Το πείραμα προβάλλεται σε αργή κίνηση.

### Τι να προσέξουμε
- Την ταχύτητα του βλήματος πριν και μετά το κιβώτιο.
- Την ταχύτητα του κιβωτίου αφού το διαπεράσει το βλήμα.
- Τη συνολική κινητική ενέργεια: το μεγαλύτερο μέρος της έχει χαθεί.

### Δοκίμασε
- Υπολόγισε την ταχύτητα του κιβωτίου από τη διατήρηση της ορμής.
- Υπολόγισε την κινητική ενέργεια που χάνεται και τη μέση δύναμη του ξύλου.
- Ένα βαρύτερο κιβώτιο θα κινούνταν πιο γρήγορα ή πιο αργά;

### Στην καθημερινή ζωή
Ένα βέλος που διαπερνά έναν στόχο, ένα καρφί που περνά μέσα από μια σανίδα: το σώμα που κινείται δίνει ορμή σε ό,τι διαπερνά, και μεγάλο μέρος της ενέργειάς του γίνεται θερμότητα.)",
    "Bullet.x > Crate.x + 1",
};

// 3.1416 s are five periods of 0.62832 s, so the graph ends where it began. The check at 1 s and
// those within the first period fall well inside this time.
const TemplateContent cart_on_a_spring_period_and_top_speed{
    build_cart_period_top_speed,
    R"(### What we will see
A 2 kg cart on a 200 N/m spring is pulled 10 cm and let go. It oscillates without friction, five full oscillations in π seconds.

### Look for
- The graph: x(t) a cosine, υ(t) a sine a quarter period behind.
- The speed meter: 1 m/s at the rest position, 0 at the ends.
- The energy meter: a steady 1 J.

### Try this
- Work out ω, T, υmax and amax before you run, then compare.
- Read the period from the held meter.
- Double the amplitude in your head: which of T, υmax and E change?

### In everyday life
A car's suspension, a tuning fork, the balance wheel of a watch: oscillations whose period is set by a mass and a stiffness, not by how hard they are started.)",
    R"(### Τι θα δούμε
Τραβάμε κατά 10 cm ένα αμαξίδιο 2 kg δεμένο σε ελατήριο 200 N/m και το αφήνουμε. Ταλαντώνεται χωρίς τριβές, πέντε πλήρεις ταλαντώσεις σε π δευτερόλεπτα.

### Τι να προσέξουμε
- Τη γραφική παράσταση: το x(t) είναι συνημίτονο, το υ(t) ημίτονο που καθυστερεί κατά ένα τέταρτο της περιόδου.
- Το όργανο της ταχύτητας: 1 m/s στη θέση ισορροπίας, 0 στις ακραίες θέσεις.
- Το όργανο της ενέργειας: σταθερά 1 J.

### Δοκίμασε
- Υπολόγισε τα ω, T, υmax και amax πριν τρέξεις το πείραμα και μετά σύγκρινε.
- Διάβασε την περίοδο από το όργανο που κρατά την τιμή.
- Φαντάσου διπλάσιο πλάτος: ποια από τα T, υmax και E αλλάζουν;

### Στην καθημερινή ζωή
Η ανάρτηση ενός αυτοκινήτου, ένα διαπασών, ο τροχός ισορροπίας ενός ρολογιού: ταλαντώσεις με περίοδο που την ορίζουν μια μάζα και μια σκληρότητα, όχι το πόσο δυνατά ξεκίνησαν.)",
    "t >= 3.1416",
};

// The run lasts ten periods of 0.314 s. The checks are finished after the first one; the remaining
// time lets the student see that the swing keeps its size and gives the lesson's period
// measurement many oscillations to use.
const TemplateContent block_hanging_from_two_springs{
    build_two_springs,
    R"(### What we will see
A 1 kg block hangs from two springs side by side, of 100 and 300 N/m. Pulled 5 cm down and let go, it oscillates up and down ten times in π seconds.

### Look for
- The displacement meter: from −5 cm to +5 cm around equilibrium.
- The speed: 1 m/s as the block passes equilibrium.
- The held meter of the period: about 0.314 s.

### Try this
- Work out the equivalent constant and the period before you run.
- Work out the greatest speed from ω and the amplitude.
- What would the period be with only the stiffer spring?

### In everyday life
A mattress on many springs, a car on four: springs that share a load side by side add up their stiffness.)",
    R"(### Τι θα δούμε
Ένα κουτί 1 kg κρέμεται από δύο παράλληλα ελατήρια, 100 και 300 N/m. Το τραβάμε 5 cm προς τα κάτω και το αφήνουμε: ταλαντώνεται πάνω-κάτω δέκα φορές σε π δευτερόλεπτα.

### Τι να προσέξουμε
- Το όργανο της απομάκρυνσης: από −5 cm σε +5 cm γύρω από τη θέση ισορροπίας.
- Την ταχύτητα: 1 m/s όταν το κουτί περνά από τη θέση ισορροπίας.
- Το όργανο που κρατά την περίοδο: περίπου 0,314 s.

### Δοκίμασε
- Υπολόγισε την ισοδύναμη σταθερά και την περίοδο πριν τρέξεις το πείραμα.
- Υπολόγισε τη μέγιστη ταχύτητα από το ω και το πλάτος.
- Ποια θα ήταν η περίοδος μόνο με το σκληρότερο ελατήριο;

### Στην καθημερινή ζωή
Ένα στρώμα με πολλά ελατήρια, ένα αυτοκίνητο με τέσσερα: ελατήρια που μοιράζονται ένα φορτίο το ένα δίπλα στο άλλο προσθέτουν τις σταθερές τους.)",
    "t >= 3.1416",
};

// The impact is at about 0.21 s and the checks are read at 0.8 s, so 1 s leaves both a margin. The
// light ball has moved back a little over 2 m from the impact by then.
const TemplateContent light_ball_bounces_back{
    build_light_ball_bounces_back,
    R"(### What we will see
Seen from above: a 1 kg ball at 6 m/s hits a 3 kg ball at rest head-on. The collision is elastic: the light ball bounces back at 3 m/s and the heavy one moves off at 3 m/s.

### Look for
- The two velocities after the collision: equal and opposite.
- The total momentum: 6 kg·m/s before and after.
- The total kinetic energy: 18 J before and after.

### Try this
- Work out the velocities after the collision before you run.
- Find the share of the energy the heavy ball takes.
- What would happen if the two balls had equal masses?

### In everyday life
A table-tennis ball bouncing off a bat, a marble hitting a larger marble, a neutron bouncing off a heavy nucleus: the light body comes back.)",
    R"(### Τι θα δούμε
Από ψηλά: μια μπάλα 1 kg με 6 m/s χτυπά κεντρικά μια ακίνητη μπάλα 3 kg. Η κρούση είναι ελαστική: η ελαφριά μπάλα γυρίζει πίσω με 3 m/s και η βαριά φεύγει με 3 m/s.

### Τι να προσέξουμε
- Τις δύο ταχύτητες μετά την κρούση: ίσες και αντίθετες.
- Τη συνολική ορμή: 6 kg·m/s πριν και μετά.
- Τη συνολική κινητική ενέργεια: 18 J πριν και μετά.

### Δοκίμασε
- Υπολόγισε τις ταχύτητες μετά την κρούση πριν τρέξεις το πείραμα.
- Βρες τι μέρος της ενέργειας παίρνει η βαριά μπάλα.
- Τι θα γινόταν αν οι δύο μπάλες είχαν ίσες μάζες;

### Στην καθημερινή ζωή
Ένα μπαλάκι του πινγκ πονγκ που αναπηδά στη ρακέτα, ένας βόλος που χτυπά έναν μεγαλύτερο, ένα νετρόνιο που συγκρούεται με βαρύ πυρήνα: το ελαφρύ σώμα γυρίζει πίσω.)",
    "t >= 1",
};

// Block.vx turns negative just after the greatest compression, about 0.078 s from the start, so
// the run ends there with x at its maximum. The part t > 0.02 keeps the moment of the impact, at
// 0.0073 s, from ending it.
const TemplateContent bullet_into_a_block_on_a_spring{
    build_bullet_block_spring,
    R"(### What we will see
A 50 g bullet at 100 m/s sticks in a 0.95 kg block that touches a spring. The block starts at 5 m/s and squeezes the spring by about 22 cm. The run plays in slow motion and stops at the greatest compression.

### Look for
- The block's speed just after the collision: 5 m/s.
- The kinetic energy: 250 J before, only 12.5 J after.
- The compression meter at the end of the run.

### Try this
- Work out the common speed from the momentum before you run.
- Work out the greatest compression from the energy after the collision.
- Why can you not use the conservation of energy for the collision itself?

### In everyday life
A ballistic pendulum in a laboratory, a buffer stopping a railway wagon, a car's crumple zone: first momentum is shared, then a spring or a crumple takes the energy.)",
    R"(### Τι θα δούμε
Ένα βλήμα 50 g με 100 m/s σφηνώνεται σε ένα κουτί 0,95 kg που ακουμπά σε ελατήριο. Το κουτί ξεκινά με 5 m/s και συμπιέζει το ελατήριο περίπου 22 cm. Το πείραμα προβάλλεται σε αργή κίνηση και σταματά στη μέγιστη συμπίεση.

### Τι να προσέξουμε
- Την ταχύτητα του κουτιού αμέσως μετά την κρούση: 5 m/s.
- Την κινητική ενέργεια: 250 J πριν, μόνο 12,5 J μετά.
- Το όργανο της συμπίεσης στο τέλος του πειράματος.

### Δοκίμασε
- Υπολόγισε την κοινή ταχύτητα από την ορμή πριν τρέξεις το πείραμα.
- Υπολόγισε τη μέγιστη συμπίεση από την ενέργεια μετά την κρούση.
- Γιατί δεν μπορείς να χρησιμοποιήσεις τη διατήρηση της ενέργειας για την ίδια την κρούση;

### Στην καθημερινή ζωή
Ένα βαλλιστικό εκκρεμές στο εργαστήριο, ένας προσκρουστήρας που σταματά ένα βαγόνι, η ζώνη παραμόρφωσης ενός αυτοκινήτου: πρώτα μοιράζεται η ορμή και μετά ένα ελατήριο ή μια παραμόρφωση παίρνει την ενέργεια.)",
    "(t > 0.02) * (Block.vx < 0) > 0.5",
};

// Leads through the three questions in order. Calculated answers are plain numbers in the unit
// shown, while the last step takes its answer from the run. The scene goes to the StepBuilder
// because measured steps name a body in it.
std::vector<doc::LessonStep> puck_gliding_on_ice_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table) {
    // In a choice the number after the options is the index of the right one, counted from 0: here
    // 1 is "stays the same". The measured step reads the Speed of "Puck" at 5 s, inside the 6 s
    // run, and both names must match the builder's.
    return StepBuilder(scene, table)
        .read("Read the problem. The puck slides on smooth ice at 3 m/s; press Run and watch "
              "the speed meter.")
        .choice("Look at the speed meter while the puck slides.", "The puck's speed…",
                {"grows", "stays the same", "becomes smaller"}, 1,
                "No force slows the puck on smooth ice, so its motion is uniform.")
        .number("Question 1: use x = υ·t.", "How far has the puck travelled after 4 s?", 12, "m",
                "x = 3 m/s · 4 s = 12 m.")
        .number("Question 2: use t = x / υ.", "When does the puck cross the 18 m line?", 6, "s",
                "t = 18 m / (3 m/s) = 6 s.")
        .measured("Run the problem again and check with the run.",
                  {.question = "What is the puck's speed after 5 s?",
                   .body = "Puck",
                   .quantity = "Speed",
                   .statistic = Statistic::ValueAtTime,
                   .time = 5,
                   .unit = "m/s",
                   .explanation = "The speed of a uniform motion does not change: 3 m/s."})
        .take();
}

// Works from the weight to the force of the spring and from there to stretch and length, each step
// using the result before: 10 N, then 10 / 50 = 0.2 m, then 0.4 + 0.2 = 0.6 m.
std::vector<doc::LessonStep> spring_under_a_hanging_load_steps(const doc::SceneModel& scene,
                                                               const TranslationTable& table) {
    // The answers are expected in metres although the statement speaks of centimetres: 0.2 and not
    // 20. The last step is free writing about the mass slider; with 2 kg the stretch doubles to
    // 0.4 m, which the slider's range allows.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and wait until the load comes to rest.")
        .number("Question 1: W = m·g.", "What is the weight of the 1 kg load?", 10, "N",
                "W = 1 kg · 10 m/s² = 10 N.")
        .choice("At rest, two forces act on the load: its weight and the force of the spring.",
                "When the load is at rest, the force of the spring is…",
                {"smaller than the weight", "equal to the weight", "larger than the weight"}, 1,
                "At rest the forces balance: the spring pulls up with 10 N.")
        .number("Question 2: F = k·x.", "By how much does the spring stretch?", 0.2, "m",
                "x = F / k = 10 N / (50 N/m) = 0.20 m.")
        .number("Question 3: add the stretch to the natural length.",
                "How long is the spring when the load is at rest?", 0.6, "m",
                "L = 0.40 m + 0.20 m = 0.60 m.")
        .written("Use the slider to hang 2 kg instead.",
                 "What happens to the stretch? Explain with Hooke's law.")
        .take();
}

// Goes from the resultant force through the direction and the acceleration to speed and distance.
// The direction is asked separately because the number step asks for the size of the force only.
std::vector<doc::LessonStep> two_pulls_on_a_crate_steps(const doc::SceneModel& scene,
                                                        const TranslationTable& table) {
    // Option 1, "to the right", follows from 30 N being more than 20 N. The speed is read from the
    // run at 3 s, which is also when the run ends, so shortening it would take this value away: 2
    // · 3 = 6 m/s.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the two force arrows on the crate.")
        .number("Question 1: the forces point in opposite directions.",
                "What is the size of the resultant force?", 10, "N", "ΣF = 30 N − 20 N = 10 N.")
        .choice("The resultant force points one way.", "Which way does the crate speed up?",
                {"to the left", "to the right", "it does not move"}, 1,
                "The larger force, 30 N, points to the right.")
        .number("Question 2: Newton's second law.", "What is the crate's acceleration?", 2, "m/s²",
                "a = ΣF / m = 10 N / 5 kg = 2 m/s².")
        .measured("Question 3: make a prediction and check it with the run.",
                  {.question = "What is the crate's speed after 3 s?",
                   .body = "Crate",
                   .quantity = "Speed",
                   .statistic = Statistic::ValueAtTime,
                   .time = 3,
                   .unit = "m/s",
                   .explanation = "υ = a·t = 2 m/s² · 3 s = 6 m/s."})
        .number("Question 4: it starts from rest.", "How far does the crate move in 3 s?", 9, "m",
                "x = ½·a·t² = ½ · 2 · 9 = 9 m.")
        .take();
}

// Follows the energy: height, potential energy, speed at the bottom, height on the other side. The
// 1.25 m of the first step return in the second, 20 · 10 · 1.25 = 250 J, and in the last choice.
std::vector<doc::LessonStep> swing_released_from_60_steps(const doc::SceneModel& scene,
                                                          const TranslationTable& table) {
    // The speed at the lowest point is the largest of the run, so Maximum finds it without naming
    // a time. The run stops at the far turning point, where the speed is back at zero, and Final
    // would be of no use.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the height and speed meters.")
        .number("Question 1: the seat starts L·cos 60° below the top of the ropes.",
                "How high above its lowest point is the seat at the start?", 1.25, "m",
                "h = 2.5 m − 2.5 m · 0.5 = 1.25 m.")
        .number("Question 2: U = m·g·h.",
                "What is the child's potential energy at the start, from the lowest point?", 250,
                "J", "U = 20 · 10 · 1.25 = 250 J.")
        .measured("Question 3: make a prediction, then run and check.",
                  {.question = "How fast does the seat pass through its lowest point?",
                   .body = "Seat",
                   .quantity = "Speed",
                   .statistic = Statistic::Maximum,
                   .unit = "m/s",
                   .explanation = "½·m·υ² = m·g·h, so υ = √(2·10·1.25) = 5 m/s."})
        .choice("Question 4: watch the other side.", "On the other side the seat rises…",
                {"higher than 1.25 m", "to 1.25 m", "lower than 1.25 m"}, 1,
                "With no air resistance the mechanical energy is conserved: it reaches the same "
                "height.")
        .take();
}

// Takes the direction of the force first, then its size, the acceleration, and the effect of
// doubling the distance. The answers are worked out by hand; the scene serves to watch and
// compare.
std::vector<doc::LessonStep> repelling_charges_on_a_table_steps(const doc::SceneModel& scene,
                                                                const TranslationTable& table) {
    // Option 1 is the right one, repulsion. The later numbers build on one another: 0.4 N, then
    // 0.4 / 0.2 = 2 m/s², then 0.4 / 4 = 0.1 N. They use k = 9·10⁹ as the statement does, so 0.4
    // is the exact answer.
    return StepBuilder(scene, table)
        .read("Read the problem. The spheres are seen from above. Press Run and watch them.")
        .choice("Question 1: both charges are positive.", "The spheres…",
                {"attract each other", "repel each other", "do not act on each other"}, 1,
                "Like charges repel.")
        .number("Question 2: Coulomb's law F = k·q₁·q₂ / r².",
                "How large is the force between the spheres at the start?", 0.4, "N",
                "F = 9·10⁹ · (2·10⁻⁶)² / 0.3² = 0.4 N.")
        .number("Question 3: a = F / m.", "What is each sphere's acceleration at the start?", 2,
                "m/s²", "a = 0.4 N / 0.2 kg = 2 m/s².")
        .number("Question 4: the distance doubles.",
                "How large is the force when the spheres are 60 cm apart?", 0.1, "N",
                "Twice the distance gives a force 2² = 4 times smaller: 0.1 N.")
        .take();
}

// Begins with the counted oscillations, 8 s / 4 = 2 s, and later has the period measured in the
// run, so the student sees two ways to the same value. Lengths are asked in metres.
std::vector<doc::LessonStep> period_of_a_cart_on_a_spring_steps(const doc::SceneModel& scene,
                                                                const TranslationTable& table) {
    // The Period statistic is taken from "Pos X" of the cart, which repeats every 2 s around x =
    // 0; the 8 s run gives it four repetitions. The distance in one period is four amplitudes, 0.8
    // m, not two.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and count the cart's oscillations.")
        .number("Question 1: T = t / N.", "What is the period of the oscillation?", 2, "s",
                "T = 8 s / 4 = 2 s.")
        .number("Question 2: f = 1 / T.", "What is the frequency?", 0.5, "Hz",
                "f = 1 / 2 s = 0.5 Hz.")
        .number("Question 3: the cart starts at rest at its greatest distance.",
                "What is the amplitude?", 0.2, "m", "A = 20 cm = 0.2 m.")
        .measured("Make a prediction and check it with the run.",
                  {.question = "How long is one full oscillation of the cart?",
                   .body = "Cart",
                   .quantity = "Pos X",
                   .statistic = Statistic::Period,
                   .unit = "s",
                   .explanation = "The run shows 2 s, as 8 s / 4 oscillations gives."})
        .number("Question 5: from one end to the other and back.",
                "What distance does the cart cover in one period?", 0.8, "m",
                "4·A = 4 · 0.2 m = 0.8 m.")
        .take();
}

// Splits the stop into its two parts, 10 m and 40 m, before asking for the total. The closing
// choice returns to the reaction time, to show that only one part depends on the driver.
std::vector<doc::LessonStep> braking_after_a_reaction_time_steps(const doc::SceneModel& scene,
                                                                 const TranslationTable& table) {
    // The total is the Final value of "Pos X", which works because the car starts at x = 0 and
    // stands still at the end. In the choice, index 0 is right: after 1 s the reaction distance is
    // 20 m, the braking still 40 m.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the velocity graph of the car.")
        .number("Question 1: before the brakes act the car keeps its speed.",
                "How far does the car travel during the reaction time?", 10, "m",
                "x₁ = 20 m/s · 0.5 s = 10 m.")
        .number("Question 2: the speed falls by 5 m/s every second.",
                "How long does the braking last?", 4, "s", "t₂ = 20 / 5 = 4 s.")
        .number("Question 3: use x = υ₀² / (2·a).", "How far does the car travel while it brakes?",
                40, "m", "x₂ = 400 / 10 = 40 m.")
        .measured("Question 4: predict the total stopping distance and check it with the run.",
                  {.question = "How far from where the driver saw the obstacle does the car stop?",
                   .body = "Car",
                   .quantity = "Pos X",
                   .statistic = Statistic::Final,
                   .unit = "m",
                   .tolerance = 0.01,
                   .explanation = "10 m while the driver reacts and 40 m while the car brakes: "
                                  "50 m."})
        .choice("Think about a driver who reacts after 1 s instead.",
                "Which part of the stopping distance changes?",
                {"only the reaction distance", "only the braking distance", "both"}, 0,
                "The braking is the same; the car covers 20 m instead of 10 m before it starts.")
        .take();
}

// Starts from what can be seen, the growing gap, and then solves t² = 8·t. The solution t = 0 is
// mentioned in the explanation, because it is a root of the equation too: the cars begin side by
// side.
std::vector<doc::LessonStep> catching_up_steps(const doc::SceneModel& scene,
                                               const TranslationTable& table) {
    // The body is given as "Car A", without the brackets a formula needs, since this field is a
    // name and not an expression. Its Final speed is 16 m/s because the run ends as the cars draw
    // level.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the distance between the two cars.")
        .choice("Look at the start of the run.",
                "During the first seconds the distance between "
                "the cars…",
                {"grows", "stays the same", "shrinks"}, 0,
                "At first car B is faster, so it pulls ahead.")
        .number("Question 1: set x_A = x_B, that is t² = 8·t.", "When does car A catch up?", 8, "s",
                "t = 8 s (t = 0 is the start, when they are side by side).")
        .number("Question 2: x = υ_B·t.", "How far from the traffic light do they meet?", 64, "m",
                "x = 8 · 8 = 64 m.")
        .measured("Question 3: predict the speed of car A when it catches up, then check.",
                  {.question = "How fast is car A moving when it catches up?",
                   .body = "Car A",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .explanation = "υ_A = a·t = 2 · 8 = 16 m/s."})
        .number("Question 4: the gap is largest when the speeds are equal.",
                "What is the greatest distance between the cars?", 16, "m",
                "At t = 4 s: 8·4 − ½·2·4² = 16 m.")
        .take();
}

// Moves along the flight: the top, the way back past the balcony, the ground. The heights are
// above the ground, so the first number is 15 + 5 = 20 m and not the 5 m risen.
std::vector<doc::LessonStep> ball_thrown_up_from_a_balcony_steps(const doc::SceneModel& scene,
                                                                 const TranslationTable& table) {
    // Index 0, "zero", is the right option for the velocity at the top. The final step uses Speed
    // and not the vertical velocity, so the measured 20 m/s is positive although the ball is
    // falling.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the vertical velocity of the ball.")
        .choice("Look at the ball at its highest point.", "At the top, the ball's velocity is…",
                {"zero", "10 m/s downwards", "10 m/s upwards"}, 0,
                "It stops for an instant; its acceleration is still g downwards.")
        .number("Question 1: height above the balcony υ₀² / (2·g).",
                "How high above the ground does the ball rise?", 20, "m", "15 m + 5 m = 20 m.")
        .number("Question 2: the motion is symmetric about the top.",
                "When does the ball pass the balcony on its way down?", 2, "s",
                "1 s up and 1 s back down to the same height.")
        .number("Question 3: solve 15 + 10·t − 5·t² = 0.", "When does the ball reach the ground?",
                3, "s", "t² − 2·t − 3 = 0, so t = 3 s.")
        .measured("Question 4: predict the speed at the ground and check it with the run.",
                  {.question = "How fast is the ball moving when it reaches the ground?",
                   .body = "Ball",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .explanation = "υ = 10 − 10·3 = −20 m/s: 20 m/s downwards."})
        .take();
}

// Asks for acceleration, speed, stopping time, distance and work. Two answers are negative, −2
// m/s² and −36 J, since direction and sign are part of what the problem teaches.
std::vector<doc::LessonStep> a_constant_force_stops_a_cart_steps(const doc::SceneModel& scene,
                                                                 const TranslationTable& table) {
    // The distance is the Final "Pos X" of the cart. It starts at x = 0 and is frozen when it
    // stops, so the last value is the 9 m of the solution, which then serve for the work: −4 · 9 =
    // −36 J.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the velocity and acceleration meters.")
        .number("Question 1: a = −F / m.", "What is the cart's acceleration?", -2, "m/s²",
                "a = −4 N / 2 kg = −2 m/s².")
        .number("Question 2: υ = υ₀ + a·t.", "How fast is the cart moving at t = 1.5 s?", 3, "m/s",
                "υ = 6 − 2 · 1.5 = 3 m/s.")
        .number("Question 3: the cart stops when υ = 0.", "When does the cart stop?", 3, "s",
                "t = 6 / 2 = 3 s.")
        .measured("Predict the stopping distance and check it with the run.",
                  {.question = "How far does the cart travel before it stops?",
                   .body = "Cart",
                   .quantity = "Pos X",
                   .statistic = Statistic::Final,
                   .unit = "m",
                   .explanation = "x = υ₀·t − ½·|a|·t² = 18 − 9 = 9 m."})
        .number("Question 4: W = −F·x, or the change of kinetic energy.",
                "How much work does the force do?", -36, "J", "W = −4 N · 9 m = −36 J.")
        .take();
}

// Treats the time with a taut rope first and the sliding after it. The acceleration of 2.5 m/s²
// found first is used for the tension and for the landing time, and the speed of 2 m/s for the
// last part.
std::vector<doc::LessonStep> the_weight_lands_steps(const doc::SceneModel& scene,
                                                    const TranslationTable& table) {
    // Option 1, friction, is right once the rope is slack. The measured step asks for the whole
    // way of the block, 0.8 + 0.4 = 1.2 m, because its Final position includes both parts of the
    // motion.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the block's velocity graph.")
        .number("Question 1: (M + m)·a = m·g − μ·M·g.", "What is the acceleration of the bodies?",
                2.5, "m/s²", "a = (20 − 10) / 4 = 2.5 m/s².")
        .number("Question 2: for the weight, m·g − T = m·a.", "What is the tension in the rope?",
                15, "N", "T = 2 · (10 − 2.5) = 15 N.")
        .number("Question 3: h = ½·a·t².", "When does the weight reach the floor?", 0.8, "s",
                "t = √(2 · 0.8 / 2.5) = 0.8 s; then υ = 2.5 · 0.8 = 2 m/s.")
        .choice("Watch the block after the weight has landed.",
                "Once the rope is slack, the block…",
                {"moves on at a constant speed", "slows down because of friction", "stops at once"},
                1, "Only friction acts along the table now: a' = −μ·g = −5 m/s².")
        .measured("Question 4: predict where the block stops and check it with the run.",
                  {.question = "How far does the block move from its start in all?",
                   .body = "Block",
                   .quantity = "Pos X",
                   .statistic = Statistic::Final,
                   .unit = "m",
                   .tolerance = 0.02,
                   .explanation = "0.8 m pulled by the rope and 2² / (2 · 5) = 0.4 m more: "
                                  "1.2 m."})
        .take();
}

// Has the student draw the forces, then write the balance along the horizontal, then solve it. The
// steeper cord comes last because its tension, √3 · 10 ≈ 17.3 N, follows from that of the flatter
// one.
std::vector<doc::LessonStep> lamp_on_two_ropes_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table) {
    // Index 1 is correct: at rest the horizontal parts cancel, 10·cos 30° = 17.3·cos 60° ≈ 8.7 N.
    // That is also the key to the written question, since these sideways parts hold up none of the
    // weight.
    return StepBuilder(scene, table)
        .read("Read the problem. Draw the three forces on the lamp: its weight and the two "
              "tensions.")
        .number("Question 1: W = m·g.", "What is the weight of the lamp?", 20, "N",
                "W = 2 · 10 = 20 N.")
        .choice("Question 2: the lamp is at rest.",
                "Along the horizontal, the components of the two tensions…",
                {"add up to the weight", "are equal and opposite", "are both zero"}, 1,
                "ΣFx = 0: T₁·cos 30° = T₂·cos 60°.")
        .number("Question 3: solve the two conditions of equilibrium.",
                "What is the tension in the left cord (30°)?", 10, "N",
                "2·T₁ = 20 N, so T₁ = 10 N.")
        .number("Question 3 again: T₂ = √3·T₁.", "What is the tension in the right cord (60°)?",
                17.3, "N", "T₂ = 10·√3 ≈ 17.3 N.")
        .written("Compare the two tensions with the weight.",
                 "Why do the tensions add up to more than 20 N, although they hold up only "
                 "20 N?")
        .take();
}

// Asks for the friction first, since both accelerations need it: (10 + 5) / 2 = 7.5 on the way up
// and (10 − 5) / 2 = 2.5 on the way down. The answers are sizes, without a sign.
std::vector<doc::LessonStep> up_a_rough_ramp_and_back_steps(const doc::SceneModel& scene,
                                                            const TranslationTable& table) {
    // The run stops when the block is back at the height of its start, so the Final speed is the
    // 3.46 m/s asked for. It cannot be the Maximum, which would be the 6 m/s of the launch.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the speed graph of the block.")
        .number("Question 1: T = μ·m·g·cos 30°.", "How large is the friction force?", 5, "N",
                "T = (√3/6) · 2 · 10 · (√3/2) = 5 N.")
        .number("Question 2: both the weight's component and friction point down the ramp.",
                "What is the deceleration on the way up?", 7.5, "m/s²",
                "a = (10 N + 5 N) / 2 kg = 7.5 m/s².")
        .number("Question 2 again: s = υ₀² / (2·a).", "How far up the ramp does the block go?", 2.4,
                "m", "s = 36 / 15 = 2.4 m.")
        .number("Question 3: friction now points up the ramp.",
                "What is the acceleration on the way down?", 2.5, "m/s²",
                "a' = (10 N − 5 N) / 2 kg = 2.5 m/s².")
        .measured("Question 4: predict the speed back at the start and check it with the run.",
                  {.question = "How fast is the block moving when it is back at its start?",
                   .body = "Block",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .explanation = "υ = √(2 · 2.5 · 2.4) = √12 ≈ 3.46 m/s."})
        .take();
}

// Adds up the work of the two forces and compares it with the kinetic energy. The work of the
// weight is expected as −2500, with its sign, so that the sum 3000 − 2500 = 500 J comes out.
std::vector<doc::LessonStep> lifting_a_crate_steps(const doc::SceneModel& scene,
                                                   const TranslationTable& table) {
    // The kinetic energy is read as the Final value because the run ends at a height of 5 m. From
    // it follow √20 ≈ 4.47 m/s and, by way of the acceleration, √5 ≈ 2.24 s, both asked for in
    // rounded form.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the kinetic energy of the crate.")
        .number("Question 1: W = F·h.", "How much work does F do over 5 m?", 3000, "J",
                "W_F = 600 · 5 = 3000 J.")
        .number("Question 2: the weight points against the motion.",
                "How much work does the weight do over 5 m?", -2500, "J",
                "W_w = −50 · 10 · 5 = −2500 J.")
        .measured("Question 3: use the work–energy theorem, then check with the run.",
                  {.question = "What is the crate's kinetic energy when it is 5 m up?",
                   .body = "Crate",
                   .quantity = "Kinetic Energy",
                   .statistic = Statistic::Final,
                   .unit = "J",
                   .explanation = "K = 3000 J − 2500 J = 500 J."})
        .number("Question 3 again: K = ½·m·υ².", "How fast is the crate moving at 5 m?", 4.47,
                "m/s", "υ = √(2 · 500 / 50) = √20 ≈ 4.47 m/s.")
        .number("Question 4: a = (F − m·g) / m and h = ½·a·t².", "How long does the lift take?",
                2.24, "s", "a = 2 m/s², t = √5 ≈ 2.24 s.")
        .take();
}

// Uses the two heights to find the speeds, then the energies, then the share that is lost. The
// last question leaves the numbers and asks where the 9 J have gone.
std::vector<doc::LessonStep> a_bounce_loses_energy_steps(const doc::SceneModel& scene,
                                                         const TranslationTable& table) {
    // The fastest moment of the run is just before the impact, so Maximum gives the 10 m/s; after
    // it the ball does not exceed 8 m/s. The loss is asked as a percentage, 36, where the scene
    // check uses the fraction 0.36.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the mechanical energy meter.")
        .measured("Question 1: predict the speed just before the bounce and check it.",
                  {.question = "How fast is the ball moving just before it hits the floor?",
                   .body = "Ball",
                   .quantity = "Speed",
                   .statistic = Statistic::Maximum,
                   .unit = "m/s",
                   .explanation = "υ₁ = √(2 · 10 · 5) = 10 m/s."})
        .number("Question 2: ½·m·υ₂² = m·g·h₂.", "How fast is it moving just after the bounce?", 8,
                "m/s", "υ₂ = √(2 · 10 · 3.2) = 8 m/s.")
        .number("Question 3: E = m·g·h at the highest points.",
                "How much energy is lost in the bounce?", 9, "J", "25 J − 16 J = 9 J.")
        .number("Question 4: divide the loss by the energy before.",
                "What percentage of its energy does the ball lose?", 36, "%", "9 / 25 = 36 %.")
        .choice("Think about where the lost energy goes.", "The 9 J lost in the bounce…",
                {"disappear", "become heat and sound", "stay as kinetic energy"}, 1,
                "Energy is not destroyed: the ball and the floor warm up a little and we hear the "
                "bounce.")
        .take();
}

// Makes clear first that the fields oppose each other between the charges, as otherwise they could
// not cancel. Then come the point of zero field, the field and the force at the midpoint, and the
// resting place of the bead.
std::vector<doc::LessonStep> where_the_field_vanishes_steps(const doc::SceneModel& scene,
                                                            const TranslationTable& table) {
    // Very large and very small answers are given in powers of ten, 1.33e5 N/C and 1.33e-3 N. The
    // Final "Pos X" of the bead equals its distance from charge 1, because that charge sits at x =
    // 0.
    return StepBuilder(scene, table)
        .read("Read the problem. The charges are seen from above. Press Run and watch the bead.")
        .choice("Both charges are positive: each field points away from its own charge.",
                "Between the two charges their fields point…",
                {"the same way", "opposite ways", "at right angles"}, 1,
                "Each field points away from its own positive charge, so between them they "
                "point opposite ways and can cancel.")
        .number("Question 1: solve k·Q₁ / x² = k·Q₂ / (d − x)².",
                "At what distance from Q₁ is the field zero?", 0.6, "m",
                "(d − x) / x = √(1/4) = 1/2, so x = 2·0.9 / 3 = 0.6 m.")
        .number("Question 2: E = k·Q₁ / r² − k·Q₂ / r² with r = 0.45 m.",
                "How strong is the field at the midpoint?", 1.33e5, "N/C",
                "E = 9·10⁹ · 3·10⁻⁶ / 0.45² ≈ 1.33·10⁵ N/C.")
        .number("Question 3: F = q·E.", "What force acts on the bead at the midpoint?", 1.33e-3,
                "N", "F = 10·10⁻⁹ · 1.33·10⁵ ≈ 1.33·10⁻³ N.")
        .measured("Question 4: predict where the bead comes to rest and check it with the run.",
                  {.question = "How far from charge 1 does the bead come to rest?",
                   .body = "Bead",
                   .quantity = "Pos X",
                   .statistic = Statistic::Final,
                   .unit = "m",
                   .tolerance = 0.02,
                   .explanation = "The bead stops where no force acts on it: at the point of "
                                  "zero field, 0.6 m from charge 1."})
        .take();
}

// Uses the strobe images to separate the two motions: steady across, falling down. The time of 1 s
// from the fall is then used for the distance and for the vertical velocity.
std::vector<doc::LessonStep> ball_off_a_shed_roof_steps(const doc::SceneModel& scene,
                                                        const TranslationTable& table) {
    // The second option, a constant speed, is right for the motion across. The landing point is
    // the Final "Pos X", since the run stops just above the ground. The angle is asked as 68°,
    // rounded from 68.2°.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the strobe images of the ball.")
        .choice("Look at the steps between the images.", "Across, the ball moves…",
                {"faster and faster", "at a constant speed", "slower and slower"}, 1,
                "No horizontal force acts on it: υx stays 4 m/s.")
        .number("Question 1: h = ½·g·t².", "How long is the ball in the air?", 1, "s",
                "t = √(2 · 5 / 10) = 1 s.")
        .measured("Question 2: predict the landing point and check it with the run.",
                  {.question = "How far from the wall of the shed does the ball land?",
                   .body = "Ball",
                   .quantity = "Pos X",
                   .statistic = Statistic::Final,
                   .unit = "m",
                   .explanation = "x = υ₀·t = 4 · 1 = 4 m."})
        .number("Question 3: combine υx = 4 m/s and υy = g·t.",
                "How fast is the ball moving when it lands?", 10.8, "m/s",
                "υ = √(4² + 10²) ≈ 10.8 m/s.")
        .number("Question 4: tan θ = υy / υx.",
                "What angle does the velocity make with the ground?", 68, "°",
                "tan θ = 2.5, θ ≈ 68°.")
        .take();
}

// Takes the steady circle at 6 m/s first, then the limit of the string, then the flight after the
// break. The letter T stands for the tension in the first question and for the period in the
// second, as in the worked solution.
std::vector<doc::LessonStep> puck_on_a_string_steps(const doc::SceneModel& scene,
                                                    const TranslationTable& table) {
    // The Final speed is the one the string broke at, because neither thread nor motor acts on the
    // puck afterwards. In the choice, index 2 is right, the tangent; "straight out from the peg"
    // is offered as the usual mistake.
    return StepBuilder(scene, table)
        .read("Read the problem. The puck is seen from above. Press Run and watch the tension "
              "meter.")
        .number("Question 1: T = m·υ² / r.", "What is the tension at 6 m/s?", 14.4, "N",
                "T = 0.2 · 36 / 0.5 = 14.4 N.")
        .number("Question 2: T = 2·π·r / υ.", "What is the period at 6 m/s?", 0.52, "s",
                "T = 2·π·0.5 / 6 ≈ 0.52 s.")
        .measured("Question 3: predict the speed at which the string breaks, then check.",
                  {.question = "How fast is the puck moving when the string breaks?",
                   .body = "Puck",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .explanation = "υ = √(40 · 0.5 / 0.2) = 10 m/s."})
        .choice("Question 4: watch the puck after the break.",
                "After the string breaks, the "
                "puck moves…",
                {"on along the circle", "straight out from the peg",
                 "in a straight line along the tangent"},
                2,
                "No force acts on it any more, so it keeps the velocity it had: along the "
                "tangent.")
        .take();
}

// Goes from the momentum to the common speed, then to the kinetic energy before and after. The
// closing choice sets the two side by side: 6 kg·m/s are kept, while 9 J become 6 J.
std::vector<doc::LessonStep> carts_that_couple_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table) {
    // The speed is read from cart B, which stood still before the impact, so its Final 2 m/s must
    // come from the coupling. Cart A would give the same value. The right answer of the choice is
    // index 1.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the velocity meters of the two carts.")
        .number("Question 1: p = m·υ.", "What is the total momentum before the collision?", 6,
                "kg·m/s", "p = 2 · 3 + 1 · 0 = 6 kg·m/s.")
        .measured("Question 2: predict the common speed and check it with the run.",
                  {.question = "How fast do the coupled carts move?",
                   .body = "Cart B",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .explanation = "V = 6 kg·m/s / 3 kg = 2 m/s."})
        .number("Question 3: K = ½·m·υ².", "What is the kinetic energy after the collision?", 6,
                "J", "K' = ½ · 3 · 2² = 6 J, less than the 9 J before.")
        .number("Question 4: subtract.", "How much kinetic energy is lost?", 3, "J",
                "9 J − 6 J = 3 J.")
        .choice("Think about what is conserved.", "In this collision…",
                {"momentum and kinetic energy are both conserved", "only momentum is conserved",
                 "only kinetic energy is conserved"},
                1,
                "The coupling turns some kinetic energy into heat; the momentum of the pair "
                "stays the same.")
        .take();
}

// The first answer comes from the momentum, the second from the energies, and the third divides
// the lost energy by the width of the crate. Without the speed of 1.5 m/s the energy after the
// passage cannot be found.
std::vector<doc::LessonStep> a_bullet_passes_through_a_crate_steps(const doc::SceneModel& scene,
                                                                   const TranslationTable& table) {
    // The crate slides without friction, so its Final speed is the one it received. 208 J and 416
    // N are rounded from 207.75 and 415.5. For the written question: 40 J of 250 J is 16 %, the
    // square of 40 %.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the velocities of the bullet and the crate.")
        .measured("Question 1: predict the crate's speed from the momentum, then check.",
                  {.question = "How fast does the crate move after the bullet has gone through?",
                   .body = "Crate",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .explanation = "0.05 · 100 = 0.05 · 40 + 2·V, so V = 1.5 m/s."})
        .number("Question 2: compare the kinetic energies before and after.",
                "How much kinetic energy is lost?", 208, "J", "250 J − 42.25 J ≈ 208 J.")
        .number("Question 3: the lost energy is the work of the force over 0.5 m.",
                "What is the average force of the wood on the bullet?", 416, "N",
                "F = 207.75 J / 0.5 m ≈ 416 N.")
        .written("Compare the momentum and the energy of the bullet.",
                 "The bullet keeps 40 % of its speed. What share of its kinetic energy does it "
                 "keep? Explain.")
        .take();
}

// Each question applies one formula of the oscillation, starting from ω = 10 rad/s, which the
// others need. The greatest speed of 1 m/s and the greatest acceleration of 10 m/s² belong to
// different places, as their explanations say.
std::vector<doc::LessonStep>
cart_on_a_spring_period_and_top_speed_steps(const doc::SceneModel& scene,
                                            const TranslationTable& table) {
    // The period is measured on "Pos X" of the cart, over the five oscillations of the run, and
    // comes out as 0.628 s. The amplitude in the formulas is 0.1 m, which makes the energy ½ · 200
    // · 0.01 = 1 J.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the graph of x and υ.")
        .number("Question 1: ω = √(k / m).", "What is the angular frequency?", 10, "rad/s",
                "ω = √(200 / 2) = 10 rad/s.")
        .measured("Question 1 again: predict the period and check it with the run.",
                  {.question = "What is the period of the oscillation?",
                   .body = "Cart",
                   .quantity = "Pos X",
                   .statistic = Statistic::Period,
                   .unit = "s",
                   .explanation = "T = 2·π / ω ≈ 0.628 s."})
        .number("Question 2: υmax = ω·A.", "What is the greatest speed?", 1, "m/s",
                "υmax = 10 · 0.1 = 1 m/s, at the rest position.")
        .number("Question 3: amax = ω²·A.", "What is the greatest acceleration?", 10, "m/s²",
                "amax = 100 · 0.1 = 10 m/s², at the ends.")
        .number("Question 4: E = ½·k·A².", "What is the energy of the oscillation?", 1, "J",
                "E = ½ · 200 · 0.01 = 1 J.")
        .take();
}

// Replaces the two springs by one of 400 N/m first, because equilibrium, period and greatest speed
// are all worked out from that value.
std::vector<doc::LessonStep> block_hanging_from_two_springs_steps(const doc::SceneModel& scene,
                                                                  const TranslationTable& table) {
    // The block moves vertically, so the period is taken from "Pos Y" here, where the carts use
    // "Pos X". Maximum gives the speed at equilibrium, 20 · 0.05 = 1 m/s. The stretch is expected
    // in metres, 0.025.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the block oscillate.")
        .number("Question 1: springs side by side add their constants.",
                "What is the constant of the equivalent spring?", 400, "N/m",
                "k = 100 + 300 = 400 N/m.")
        .number("Question 2: k·Δl = m·g.", "How far below the natural length is equilibrium?",
                0.025, "m", "Δl = 10 / 400 = 0.025 m.")
        .measured("Question 3: predict the period and check it with the run.",
                  {.question = "What is the period of the oscillation?",
                   .body = "Block",
                   .quantity = "Pos Y",
                   .statistic = Statistic::Period,
                   .unit = "s",
                   .explanation = "T = 2·π·√(1 / 400) ≈ 0.314 s."})
        .measured("Question 4: predict the greatest speed and check it.",
                  {.question = "What is the greatest speed of the block?",
                   .body = "Block",
                   .quantity = "Speed",
                   .statistic = Statistic::Maximum,
                   .unit = "m/s",
                   .explanation = "υmax = ω·A = 20 · 0.05 = 1 m/s."})
        .take();
}

// Finds both velocities first and uses them to confirm that momentum and kinetic energy are kept.
// The light ball's answer carries its sign, −3, and the sum of momenta comes out right only with
// it.
std::vector<doc::LessonStep> light_ball_bounces_back_steps(const doc::SceneModel& scene,
                                                           const TranslationTable& table) {
    // The heavy ball is the measured one, because its Speed and its velocity to the right are the
    // same number, 3. For the light ball a Speed would lose the minus. The share is asked as 75
    // percent, not 0.75.
    return StepBuilder(scene, table)
        .read("Read the problem. The balls are seen from above. Press Run and watch the "
              "velocity meters.")
        .number("Question 1: υ₁' = (m₁ − m₂)/(m₁ + m₂) · υ₁.",
                "What is the velocity of the light ball after the collision?", -3, "m/s",
                "υ₁' = (−2/4) · 6 = −3 m/s: it bounces back.")
        .measured("Question 1 again: predict the heavy ball's speed, then check.",
                  {.question = "How fast does the heavy ball move after the collision?",
                   .body = "Heavy Ball",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .explanation = "υ₂' = (2/4) · 6 = 3 m/s."})
        .number("Question 2: add the momenta after.", "What is the total momentum after?", 6,
                "kg·m/s", "1·(−3) + 3·3 = 6 kg·m/s, as before.")
        .number("Question 3: add the kinetic energies after.",
                "What is the total kinetic energy after?", 18, "J", "4.5 J + 13.5 J = 18 J.")
        .number("Question 4: divide.", "What percentage of the energy passes to the heavy ball?",
                75, "%", "13.5 / 18 = 75 %.")
        .take();
}

// Keeps the two parts of the problem apart: momentum for the collision, energy for the squeezing
// of the spring. The loss of 237.5 J in the second step shows why energy cannot be used for the
// first part.
std::vector<doc::LessonStep> bullet_into_a_block_on_a_spring_steps(const doc::SceneModel& scene,
                                                                   const TranslationTable& table) {
    // The block starts at x = 0 and presses the spring as it moves, so the Maximum of its "Pos X"
    // is the greatest compression, 0.224 m. The time of 0.07 s counts from the collision and not
    // from the start of the run.
    return StepBuilder(scene, table)
        .read("Read the problem. The run plays in slow motion; press Run and watch the block.")
        .number("Question 1: m·υ = (m + M)·V.",
                "How fast does the block move just after the "
                "collision?",
                5, "m/s", "V = 0.05 · 100 / 1 = 5 m/s.")
        .number("Question 2: compare ½·m·υ² with ½·(m + M)·V².",
                "How much kinetic energy is lost in the collision?", 237.5, "J",
                "250 J − 12.5 J = 237.5 J.")
        .measured("Question 3: predict the greatest compression and check it with the run.",
                  {.question = "What is the greatest compression of the spring?",
                   .body = "Block",
                   .quantity = "Pos X",
                   .statistic = Statistic::Maximum,
                   .unit = "m",
                   .explanation = "½·(m + M)·V² = ½·k·x², x = 5·√(1/500) ≈ 0.224 m."})
        .number("Question 4: a quarter of T = 2·π·√((m + M) / k).",
                "How long after the collision is the spring most compressed?", 0.07, "s",
                "T ≈ 0.281 s, T/4 ≈ 0.070 s.")
        .take();
}

// Ends the run after 1 s, the time the questions refer to. The bucket has then fallen 2.5 m and is
// 0.35 m above the ground; it would hit it before 1.1 s, and from there on the values would no
// longer fit the solution.
const TemplateContent bucket_on_a_winch{
    build_bucket_on_a_winch,
    R"(### What we will see
A 2 kg bucket hangs from a rope wound round the drum of a winch. Let go, it falls and the drum spins faster and faster as the rope unwinds.

### Look for
- The acceleration meter: 5 m/s², half of free fall.
- The tension of the rope: 10 N, less than the bucket's weight of 20 N.
- After 1 s: the bucket at 5 m/s, the drum at 25 rad/s, 2.5 m of rope off the drum.

### Try this
- Write Newton's law for the bucket and for the drum, then solve for a and T before you run.
- Why is the acceleration smaller than g?
- What would the acceleration be with a drum twice as heavy?

### In everyday life
Old wells have exactly this winch; a fishing reel, a yo-yo and a crane's drum work the same way: the load's weight both pulls it down and turns the drum.)",
    R"(### Τι θα δούμε
Ένας κουβάς 2 kg κρέμεται από ένα σχοινί τυλιγμένο γύρω από το τύμπανο ενός βαρούλκου. Όταν τον αφήσουμε, πέφτει και το τύμπανο περιστρέφεται όλο και πιο γρήγορα καθώς ξετυλίγεται το σχοινί.

### Τι να προσέξουμε
- Το όργανο της επιτάχυνσης: 5 m/s², η μισή της ελεύθερης πτώσης.
- Την τάση του σχοινιού: 10 N, λιγότερη από το βάρος του κουβά, 20 N.
- Μετά από 1 s: ο κουβάς κινείται με 5 m/s, το τύμπανο περιστρέφεται με 25 rad/s και έχουν ξετυλιχτεί 2,5 m σχοινιού.

### Δοκίμασε
- Γράψε τον νόμο του Νεύτωνα για τον κουβά και για το τύμπανο και λύσε ως προς a και T πριν τρέξεις το πείραμα.
- Γιατί η επιτάχυνση είναι μικρότερη από το g;
- Πόση θα ήταν η επιτάχυνση με διπλάσια μάζα του τυμπάνου;

### Στην καθημερινή ζωή
Τα παλιά πηγάδια έχουν ακριβώς τέτοιο βαρούλκο· ένα καρούλι ψαρέματος, ένα γιο-γιο και το τύμπανο ενός γερανού δουλεύουν με τον ίδιο τρόπο: το βάρος του φορτίου και το τραβά προς τα κάτω και γυρίζει το τύμπανο.)",
    "t >= 1",
};

// Puts the moment of inertia first, though the statement does not ask for it on its own, because
// the equation of the drum needs it: T = I·a / R² = 0.08·a / 0.04 = 2·a.
std::vector<doc::LessonStep> bucket_on_a_winch_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table) {
    // The run stops at 1 s, so the Final speed of the bucket is its speed after 1 s. The drum's 25
    // rad/s follow from that 5 m/s divided by 0.2 m, and the rope of 2.5 m from the same
    // acceleration.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the bucket and the drum.")
        .number("First the drum: I = ½·M·R².", "What is the moment of inertia of the drum?", 0.08,
                "kg·m²", "I = ½ · 4 · 0.2² = 0.08 kg·m².")
        .number("Question 1: m·g − T = m·a and T·R = I·a/R.",
                "What is the acceleration of the bucket?", 5, "m/s²",
                "T = I·a/R² = 2·a, so 20 − 2·a = 2·a and a = 5 m/s².")
        .number("Question 2: T = m·(g − a).", "How large is the tension of the rope?", 10, "N",
                "T = 2 · (10 − 5) = 10 N.")
        .measured("Question 3: predict the speed of the bucket after 1 s, then check.",
                  {.question = "How fast does the bucket move after 1 s?",
                   .body = "Bucket",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .explanation = "υ = a·t = 5 · 1 = 5 m/s."})
        .number("Question 3: ω = υ / R.", "How fast does the drum turn after 1 s?", 25, "rad/s",
                "ω = 5 / 0.2 = 25 rad/s.")
        .number("Question 4: h = ½·a·t².", "How much rope has come off the drum after 1 s?", 2.5,
                "m", "h = ½ · 5 · 1² = 2.5 m.")
        .take();
}

} // namespace vt::teaching::problems
