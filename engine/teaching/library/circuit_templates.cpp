/*
 * Builds the circuit scenes, some as experiments and some as solved problems, with their English
 * and Greek texts and the worksheets for several of them. A builder places parts and wires on a
 * grid, adds meters, exercises and timed checks that read the parts by name, frames the drawing
 * last and hands the scene over with take(). Parts are joined by nothing but equal coordinates of
 * their ends and the wire points. Formulas name parts in English within braces and are translated
 * while the scene is built. Each check holds a value worked out by hand, so a changed part needs
 * new checks, texts and answers.
 */
#include "teaching/library/circuit_templates.h"

#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace vt::teaching::circuits {

namespace {

using doc::Statistic;
using doc::Vector2;

// ---------------------------------------------------------------------------------------------
// The vocabulary of the circuit scenes

// A part's name as a formula writes it, always in brackets: part names carry spaces and digits
// ("[Bulb 1]") and, in Greek, accents.
std::string bracketed(std::string_view name) {
    // The name is copied as it stands, with no escaping, so "Bulb 1" becomes "[Bulb 1]".
    std::string out("[");
    out.append(name).append("]");
    return out;
}

// Formulas are written with English part names in braces ("{Bulb 1}.I"); each becomes the name
// the part has in the scene as built, so that meters and checks read the same part in Greek.
std::string formula(const SceneBuilder& s, std::string_view pattern) {
    // Copies the pattern from left to right and replaces each braced name. For "{Voltmeter}.V /
    // {Ammeter}.I" the first pass writes "[Voltmeter]", the second ".V / [Ammeter]", and the last
    // finds no brace and copies ".I". A pattern without braces, such as "t", comes out unchanged.
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        // When no opening brace was found, npos is carried over, so the single test below covers
        // both a missing opening brace and one that is not closed.
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        // What is left holds no complete braced name. It is copied literally, an unclosed brace
        // included, and the loop ends.
        if (close == std::string_view::npos) {
            out.append(pattern.substr(at));
            break;
        }
        // The text between the last name and this brace, such as an operator; it is empty when two
        // names touch or the pattern starts with a name.
        out.append(pattern.substr(at, open - at));
        // The name between the braces is the key for the translation, so it has to be spelled as
        // in the part's .name: "{bulb 1}" would not be looked up as "Bulb 1".
        out.append(bracketed(s.text(pattern.substr(open + 1, close - open - 1))));
        // Moving past the closing brace makes every pass consume something, so the loop ends.
        at = close + 1;
    }
    return out;
}

// A meter that reads a formula of the parts.
void meter(SceneBuilder& s, std::string_view label, std::string_view pattern,
           std::string_view unit) {
    // The formula is translated here, while label and unit are handed on as given. Callers
    // therefore write the pattern with braces and the label in plain English.
    const std::string shown = formula(s, pattern);
    s.add(Meter{.quantity = "Formula", .formula = shown, .label = label, .unit = unit});
}

// One value that the run must show at a given time. The default of 1 s suits circuits with steady
// currents, where the moment does not matter; circuits that change in time set their own. The
// tolerance is an absolute amount: 0.005 beside 0.6 A allows 0.595 to 0.605 A.
struct Check {
    std::string_view label{};
    std::string_view formula{}; ///< English part names in braces
    double expected = 0;
    double tolerance = 0; ///< in the check's unit
    std::string_view unit{};
    double time = 1; ///< s
};

// Turns the short form into the stored check, with the label translated and the names in the
// formula replaced as for the meters. Times, values and tolerances are copied without conversion,
// so a formula that yields mA needs its expected value in mA.
void add_check(SceneBuilder& s, const Check& c) {
    doc::SceneCheck check;
    check.label = s.text(c.label);
    check.time = c.time;
    check.formula = formula(s, c.formula);
    check.expected = c.expected;
    check.tolerance = c.tolerance;
    // The unit is set just when there is one. A plain ratio, such as the useful fraction of the
    // battery's power, leaves it unset instead of storing an empty text.
    if (!c.unit.empty()) {
        check.unit = std::string(c.unit);
    }
    s.scene().checks.push_back(std::move(check));
}

// A button that sets the run back to its start, so that a charging curve can be watched again.
void back_to_start_button(SceneBuilder& s) {
    // The control is added with a label alone, then turned into a button through the last entry of
    // the list. The three steps belong together: a control added in between would receive the
    // style and the action instead.
    s.add(Control{.label = "Back to Start"});
    doc::ControlModel& c = s.scene().controls.back();
    c.style = doc::ControlStyle::Button;
    c.action = doc::ControlAction::Reset;
}

// The canvas is framed on the drawing: the page shows a stored zoom of 1 as 80 px per metre of
// a 900 × 480 canvas, with the meters' column from 72 % of its width and the controls' column
// at 15 %. The circuit and its labels fill the band between, a little left of the middle, with
// room above and below; a drawing never grows past 1.5 times, so parts keep their size.
void frame_circuit(SceneBuilder& s) {
    // 900 px at 80 px per metre is 11.25 m and 480 px is 6 m, so at zoom 1 the band is 0.46 ·
    // 11.25 = 5.175 m wide and 0.62 · 6 = 3.72 m high. The sizes are kept in metres so that they
    // can be divided by the drawing's own size.
    constexpr float canvas_width = 900.0f / 80;  // m at zoom 1
    constexpr float canvas_height = 480.0f / 80; // m at zoom 1
    constexpr float band_width = 0.46f;          // of the canvas, between the two columns
    constexpr float band_centre = 0.44f;
    constexpr float band_height = 0.62f;
    // The box starts inside out, with low far above high, so that the first point taken sets all
    // four sides. The scene needs a part or a label before this function is called, otherwise the
    // box stays inside out.
    Vector2 low{1e9f, 1e9f};
    Vector2 high{-1e9f, -1e9f};
    // Widens the box just enough to hold the point p; a point already inside changes nothing.
    auto take = [&](Vector2 p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    };
    // Both ends are taken because a part may run in either direction: the battery goes upwards
    // from a to b and a resistor on the right goes downwards.
    for (const doc::CircuitComponent& c : s.scene().circuit) {
        take(c.a);
        take(c.b);
    }
    // A label counts by its position alone, not by the width of its text. Labels must be added
    // before framing or they take no part in it.
    for (const doc::AnnotationModel& a : s.scene().annotations) {
        take(a.position);
    }
    // The tighter of the two fits wins, up to 1.5. Ohm's Law spans x from -2 to 3.5, so the width
    // gives 5.175 / 5.5 = 0.94, less than the height allows, and 0.94 becomes the zoom. A drawing
    // with no width or no height divides by zero, which gives infinity in floating point and
    // leaves the choice to the other terms.
    const float zoom = std::min({band_width * canvas_width / (high.x - low.x),
                                 band_height * canvas_height / (high.y - low.y), 1.5f});
    const float middle_x = (low.x + high.x) / 2;
    // Looking at a point to the right of the drawing moves the drawing to the left on the canvas.
    // The shift is 0.06 of the canvas, 0.675 m at zoom 1, and is divided by the zoom since a metre
    // covers more pixels when enlarged. For Ohm's Law that is 0.75 + 0.675 / 0.94 ≈ 1.47 m.
    s.centre_view({middle_x + (0.5f - band_centre) * canvas_width / zoom, (low.y + high.y) / 2});
    s.scene().view_settings.viewport_zoom = zoom;
}

// The statement and the worked solution of a solved problem, in the language in force.
void set_problem(SceneBuilder& s, std::string_view statement, std::string_view solution) {
    // The whole Markdown text serves as the key for the translation, so even a small edit of the
    // English text has to be made in the table too. Statement and solution are set together with
    // the kind, which keeps a scene from being a problem without an answer.
    s.scene().problem = s.text(statement);
    s.scene().problem_kind = doc::ProblemKind::Problem;
    s.scene().solution = s.text(solution);
}

// Without a second argument the battery is ideal and holds its emf at its terminals whatever the
// current. The scene about internal resistance is the one that passes a value, 0.5 Ω.
doc::BatteryPart battery(double emf, double internal_resistance = 0) {
    return doc::BatteryPart{.emf = emf, .internal_resistance = internal_resistance};
}

// The value is in ohms, so 1 kΩ is written as 1000.
doc::ResistorPart resistor(double ohms) {
    return doc::ResistorPart{.resistance = ohms};
}

// A bulb is described by its resistance alone, so the expected values treat it as a plain
// resistor: 6 V on 12 Ω gives 0.5 A and 3 W.
doc::BulbPart bulb(double ohms) {
    return doc::BulbPart{.resistance = ohms};
}

// The value is in farads while labels and texts speak of mF: 2 mF is 0.002. Formulas that work out
// charge or energy repeat this number.
doc::CapacitorPart capacitor(double farads) {
    return doc::CapacitorPart{.capacitance = farads};
}

// In henries, as in the labels, so no conversion is needed.
doc::InductorPart coil(double henries) {
    return doc::InductorPart{.inductance = henries};
}

// The amplitude is the peak, not the effective value: the checks expect the full 6 V a quarter
// period in. The frequency is in hertz, so 1 gives a period of 1 s.
doc::AcSourcePart ac(double amplitude, double frequency) {
    return doc::AcSourcePart{.amplitude = amplitude, .frequency = frequency};
}

// ---------------------------------------------------------------------------------------------
// Ohm's Law

// 6 V across 10 Ω: I = V / R = 0.6 A. The ammeter sits in the top side, the voltmeter across the
// resistor on the right.
TemplateScene build_ohms_law(const TranslationTable& t) {
    // The main loop is a rectangle from x = -2 to 2 and y = -1 to 1, with the battery on the left,
    // the ammeter on top and the resistor on the right. The voltmeter hangs outside it as a second
    // loop, so the ammeter stays in the path of the resistor.
    SceneBuilder s(t, "Ohm's Law");
    s.about("A battery drives a current through a resistor; an ammeter and a voltmeter measure it.",
            "The current through a resistor is proportional to the voltage across it: I = V / R.");
    // The battery's + end is b, at the top, so the current goes up and round clockwise. The
    // ammeter and the resistor are drawn from a to b along that direction, which makes their
    // readings positive; swapping the ends of one would turn its sign.
    s.add(CircuitPart{.name = "Battery", .kind = battery(6), .a = {-2, -0.5f}, .b = {-2, 0.5f}});
    // A wire is a list of points. Its first point repeats the battery's upper end and its last the
    // ammeter's left end, and these equal coordinates are what joins the parts.
    s.add(Wires{{{-2, 0.5f}, {-2, 1}, {-0.5f, 1}}});
    s.add(CircuitPart{
        .name = "Ammeter", .kind = doc::AmmeterPart{}, .a = {-0.5f, 1}, .b = {0.5f, 1}});
    s.add(Wires{{{0.5f, 1}, {2, 1}, {2, 0.5f}}});
    auto r = s.add(
        CircuitPart{.name = "Resistor", .kind = resistor(10), .a = {2, 0.5f}, .b = {2, -0.5f}});
    s.add(Wires{{{2, -0.5f}, {2, -1}, {-2, -1}, {-2, -0.5f}}});
    // The voltmeter's wires start at the two ends of the resistor, {2, 0.5} and {2, -0.5}, so it
    // reads the resistor's voltage. Its own a is at the upper side, where the potential is higher,
    // and the reading is positive.
    s.add(Wires{{{2, 0.5f}, {3.5f, 0.5f}}});
    s.add(CircuitPart{
        .name = "Voltmeter", .kind = doc::VoltmeterPart{}, .a = {3.5f, 0.5f}, .b = {3.5f, -0.5f}});
    s.add(Wires{{{3.5f, -0.5f}, {2, -0.5f}}});
    s.add(Label{.text = "Battery 6 V, resistor 10 Ω", .at = {0.5f, 1.8f}});
    meter(s, "Current I", "{Ammeter}.I", "A");
    meter(s, "Voltage V", "{Voltmeter}.V", "V");
    // The ratio is worked out from the two instruments and not from the resistor's value, so it
    // stays at 10 Ω when the battery is changed and follows the resistor when that is changed.
    meter(s, "V / I", "{Voltmeter}.V / {Ammeter}.I", "Ω");
    meter(s, "Power of the resistor", "{Resistor}.P", "W");
    // The exercise is tied to the resistor by the id from add(), not by its name. Nothing changes
    // in time here, so the final value is the value at any moment of the run.
    s.exercise({.question = "What current flows through the 10 Ω resistor?",
                .body = r,
                .quantity = "Current I",
                .statistic = Statistic::Final,
                .unit = "A",
                .explanation = "The whole 6 V of the battery is across the resistor: "
                               "I = V / R = 6 V / 10 Ω = 0.6 A."});
    // The current is checked on the ammeter, which also proves that the instrument is joined into
    // the loop: with a gap in the wires it would read nothing.
    add_check(s, {.label = "Current",
                  .formula = "{Ammeter}.I",
                  .expected = 0.6,
                  .tolerance = 0.005,
                  .unit = "A"});
    add_check(s, {.label = "Voltage across the resistor",
                  .formula = "{Voltmeter}.V",
                  .expected = 6,
                  .tolerance = 0.02,
                  .unit = "V"});
    // Follows from the two checks above, 6 V / 0.6 A = 10 Ω, and tests that a formula with two
    // parts is read correctly.
    add_check(s, {.label = "Resistance V / I",
                  .formula = "{Voltmeter}.V / {Ammeter}.I",
                  .expected = 10,
                  .tolerance = 0.05,
                  .unit = "Ω"});
    // Framing comes after the last part and label, since it measures what has been added so far.
    frame_circuit(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Bulbs in Series and in Parallel

// One 6 V battery feeds two branches. On the left two 12 Ω bulbs in series share the 6 V:
// 3 V, 0.25 A and 0.75 W each. On the right two 12 Ω bulbs in parallel each get the whole
// 6 V: 0.5 A and 3 W each, four times the power. A switch takes Bulb 4 out of its branch.
TemplateScene build_bulbs(const TranslationTable& t) {
    // Four branches' worth of bulbs would hide the comparison, so both arrangements share one
    // battery: an ideal battery keeps 6 V on its rails whatever the other branch draws, and
    // neither side disturbs the other.
    SceneBuilder s(t, "Bulbs in Series and in Parallel");
    s.about("Two bulbs in series and two bulbs in parallel on the same battery.",
            "In series the bulbs share the battery's voltage and the same current flows through "
            "them; in parallel each bulb has the whole voltage.");
    s.add(CircuitPart{.name = "Battery", .kind = battery(6), .a = {-3, -0.5f}, .b = {-3, 0.5f}});
    // The rails run along y = 1 and y = -1. Their points at x = -1, 1 and 3 are where the branches
    // hang, so a branch moved sideways needs its point moved here as well.
    s.add(Wires{{{-3, 0.5f}, {-3, 1}, {-1, 1}, {1, 1}, {3, 1}}});
    s.add(Wires{{{3, -1}, {1, -1}, {-1, -1}, {-3, -1}, {-3, -0.5f}}});
    // In series.
    auto b1 = s.add(CircuitPart{.name = "Bulb 1", .kind = bulb(12), .a = {-1, 1}, .b = {-1, 0}});
    // Bulb 2 starts at the very point where Bulb 1 ends, {-1, 0}. With nothing else joined there,
    // the same current passes through both, which is what makes them a series pair.
    s.add(CircuitPart{.name = "Bulb 2", .kind = bulb(12), .a = {-1, 0}, .b = {-1, -1}});
    // In parallel.
    s.add(Wires{{{1, 1}, {1, 0.5f}}});
    auto b3 =
        s.add(CircuitPart{.name = "Bulb 3", .kind = bulb(12), .a = {1, 0.5f}, .b = {1, -0.5f}});
    // Bulb 3 is shorter than the distance between the rails, so it needs a wire at either end;
    // Bulb 4 gets the same length from the switch in its branch.
    s.add(Wires{{{1, -0.5f}, {1, -1}}});
    // The switch sits in Bulb 4's branch and not in the rail. Opening it takes away 0.5 A from the
    // battery, and Bulb 3 keeps its own path between the rails and glows as before.
    s.add(CircuitPart{
        .name = "Switch", .kind = doc::SwitchPart{.closed = true}, .a = {3, 1}, .b = {3, 0}});
    s.add(CircuitPart{.name = "Bulb 4", .kind = bulb(12), .a = {3, 0}, .b = {3, -1}});
    s.add(Label{.text = "In series", .at = {-1, 1.5f}});
    s.add(Label{.text = "In parallel", .at = {2, 1.5f}});
    s.add(Label{.text = "Battery 6 V, every bulb 12 Ω", .at = {-0.25f, 2.1f}});
    // One bulb stands for each pair, since the two bulbs of a pair have equal values. The two
    // powers come first so that 0.75 W and 3 W can be compared at a glance.
    meter(s, "Power of Bulb 1 (series)", "{Bulb 1}.P", "W");
    meter(s, "Power of Bulb 3 (parallel)", "{Bulb 3}.P", "W");
    meter(s, "Current in Bulb 1", "{Bulb 1}.I", "A");
    meter(s, "Current in Bulb 3", "{Bulb 3}.I", "A");
    meter(s, "Current from the battery", "{Battery}.I", "A");
    (void)b3;
    // A quarter of the power follows from halving twice: half the voltage on the same 12 Ω also
    // gives half the current, so 3 W / 4 = 0.75 W.
    s.exercise({.question = "What power does Bulb 1, in series with Bulb 2, take?",
                .body = b1,
                .quantity = "Power P",
                .statistic = Statistic::Final,
                .unit = "W",
                .explanation = "The two equal bulbs share the 6 V: 3 V each, I = 6 V / 24 Ω = "
                               "0.25 A, so P = V·I = 3 V · 0.25 A = 0.75 W. A bulb alone on the "
                               "battery takes 3 W, four times as much."});
    add_check(s, {.label = "Current in series",
                  .formula = "{Bulb 1}.I",
                  .expected = 0.25,
                  .tolerance = 0.003,
                  .unit = "A"});
    // Read on Bulb 2 and not on Bulb 1, so that together with the current check it covers both
    // halves of the series branch.
    add_check(s, {.label = "Voltage of Bulb 2",
                  .formula = "{Bulb 2}.V",
                  .expected = 3,
                  .tolerance = 0.03,
                  .unit = "V"});
    // The tolerance of 0.01 W is small beside the 3 W of a bulb alone, so a wiring slip that gave
    // Bulb 1 the whole voltage would show at once.
    add_check(s, {.label = "Power of Bulb 1",
                  .formula = "{Bulb 1}.P",
                  .expected = 0.75,
                  .tolerance = 0.01,
                  .unit = "W"});
    add_check(s, {.label = "Power of Bulb 3",
                  .formula = "{Bulb 3}.P",
                  .expected = 3,
                  .tolerance = 0.03,
                  .unit = "W"});
    // The sum of the branches: 0.25 A through the series pair and 0.5 A through each of Bulbs 3
    // and 4. It holds while the switch is closed, as the scene starts; with the switch open it
    // would be 0.75 A.
    add_check(s, {.label = "Current from the battery",
                  .formula = "{Battery}.I",
                  .expected = 1.25,
                  .tolerance = 0.01,
                  .unit = "A"});
    // The parts span 6 m from the battery at -3 to the branch at 3, so the width decides: 5.175 /
    // 6 ≈ 0.86.
    frame_circuit(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Voltage Divider

// 9 V across 20 Ω and 10 Ω in series: I = 0.3 A, V₁ = 6 V, V₂ = 3 V = 9 V · 10 / 30.
TemplateScene build_voltage_divider(const TranslationTable& t) {
    // The battery stands on the left and the two resistors one below the other on the right, so
    // that the picture itself shows the 9 V being split from top to bottom.
    SceneBuilder s(t, "Voltage Divider");
    s.about("Two resistors in series share the voltage of a battery.",
            "In series the voltage divides in proportion to the resistances: "
            "V₂ = V · R₂ / (R₁ + R₂).");
    s.add(CircuitPart{.name = "Battery", .kind = battery(9), .a = {-2, -0.5f}, .b = {-2, 0.5f}});
    s.add(Wires{{{-2, 0.5f}, {-2, 1.5f}, {1, 1.5f}, {1, 1.2f}}});
    s.add(CircuitPart{.name = "R1", .kind = resistor(20), .a = {1, 1.2f}, .b = {1, 0.2f}});
    // This short wire between the resistors is the tap: the voltmeter's branch starts from its
    // lower point. The current goes through R1, the tap and R2 in turn.
    s.add(Wires{{{1, 0.2f}, {1, -0.2f}}});
    auto r2 =
        s.add(CircuitPart{.name = "R2", .kind = resistor(10), .a = {1, -0.2f}, .b = {1, -1.2f}});
    s.add(Wires{{{1, -1.2f}, {1, -1.5f}, {-2, -1.5f}, {-2, -0.5f}}});
    // The voltmeter is joined to both ends of R2, {1, -0.2} and {1, -1.2}. It therefore shows R2's
    // share alone; moved up to {1, 1.2} it would show the whole 9 V.
    s.add(Wires{{{1, -0.2f}, {2.2f, -0.2f}}});
    s.add(CircuitPart{
        .name = "Voltmeter", .kind = doc::VoltmeterPart{}, .a = {2.2f, -0.2f}, .b = {2.2f, -1.2f}});
    s.add(Wires{{{2.2f, -1.2f}, {1, -1.2f}}});
    s.add(Label{.text = "Battery 9 V, R1 = 20 Ω, R2 = 10 Ω", .at = {-0.5f, 2.2f}});
    meter(s, "Voltage across R1", "{R1}.V", "V");
    // Read from the instrument, while the sum below reads R2 itself; both give 3 V as long as the
    // voltmeter is joined to the ends of R2.
    meter(s, "Voltage across R2 (voltmeter)", "{Voltmeter}.V", "V");
    meter(s, "Current", "{R1}.I", "A");
    // The sum stays at the battery's 9 V whatever the two resistances are, because the two drops
    // make up the whole loop. This is what the learner is meant to see when changing R1 or R2.
    meter(s, "V1 + V2", "{R1}.V + {R2}.V", "V");
    // The exercise is tied to R2, although the question speaks of the voltmeter: both lie between
    // the same two points and have the same voltage.
    s.exercise({.question = "What voltage does the voltmeter across R2 show?",
                .body = r2,
                .quantity = "Voltage V",
                .statistic = Statistic::Final,
                .unit = "V",
                .explanation = "I = 9 V / (20 Ω + 10 Ω) = 0.3 A, so V₂ = I·R₂ = 0.3 A · 10 Ω = "
                               "3 V: a third of the 9 V, as R₂ is a third of the whole "
                               "resistance."});
    add_check(s, {.label = "Current",
                  .formula = "{R1}.I",
                  .expected = 0.3,
                  .tolerance = 0.003,
                  .unit = "A"});
    // R1 is twice R2 and carries the same current, so it has twice the voltage: 0.3 A · 20 Ω = 6
    // V.
    add_check(s, {.label = "Voltage across R1",
                  .formula = "{R1}.V",
                  .expected = 6,
                  .tolerance = 0.03,
                  .unit = "V"});
    // Checks the voltmeter rather than R2, so a voltmeter wired to the wrong points would fail
    // here although the divider itself is right.
    add_check(s, {.label = "Voltage across R2",
                  .formula = "{Voltmeter}.V",
                  .expected = 3,
                  .tolerance = 0.03,
                  .unit = "V"});
    frame_circuit(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Charging a Capacitor

// 6 V through 1 kΩ into 2 mF: τ = R·C = 2 s, V_C = 6·(1 − e^(−t/τ)): 3.79 V at 2 s (63 %),
// 5.70 V at 6 s; the current starts at 6 mA and falls to 6·e^(−0.25) = 4.67 mA at 0.5 s.
TemplateScene build_charging(const TranslationTable& t) {
    // Time matters in this scene, so the checks give their own times and the exercise asks for a
    // value at 2 s. All of them count from the start of the run with an empty capacitor.
    SceneBuilder s(t, "Charging a Capacitor");
    s.about("A capacitor charges through a resistor from a battery.",
            "The capacitor's voltage rises quickly at first and then more and more slowly; after "
            "one time constant τ = R·C it has reached 63 % of the battery's voltage.");
    s.add(CircuitPart{.name = "Battery", .kind = battery(6), .a = {-2, -0.5f}, .b = {-2, 0.5f}});
    s.add(Wires{{{-2, 0.5f}, {-2, 1}, {-1.5f, 1}}});
    // The switch is closed from the start, so t = 0 is the moment the charging begins and the
    // times in the checks need no offset. It is in series, so opening it cuts the one path and the
    // capacitor keeps its charge.
    s.add(CircuitPart{.name = "Switch",
                      .kind = doc::SwitchPart{.closed = true},
                      .a = {-1.5f, 1},
                      .b = {-0.5f, 1}});
    s.add(Wires{{{-0.5f, 1}, {0.5f, 1}}});
    // The resistor limits the current: at the start the capacitor has no voltage, so the whole 6 V
    // is on 1 kΩ, which gives the 6 mA of the text.
    s.add(CircuitPart{.name = "Resistor", .kind = resistor(1000), .a = {0.5f, 1}, .b = {1.5f, 1}});
    s.add(Wires{{{1.5f, 1}, {2, 1}, {2, 0.5f}}});
    // The upper end a faces the battery's + end, so the voltage rises from 0 to positive values.
    // No initial voltage is given, unlike in the LC scenes, where the capacitor starts charged.
    auto c = s.add(CircuitPart{
        .name = "Capacitor", .kind = capacitor(0.002), .a = {2, 0.5f}, .b = {2, -0.5f}});
    s.add(Wires{{{2, -0.5f}, {2, -1}, {-2, -1}, {-2, -0.5f}}});
    s.add(Label{.text = "Battery 6 V, R = 1 kΩ, C = 2 mF", .at = {0, 1.8f}});
    meter(s, "Capacitor voltage", "{Capacitor}.V", "V");
    // The formula gives amperes; the factor 1000 turns them into the mA of the unit, which suits a
    // current of a few thousandths of an ampere.
    meter(s, "Current", "{Resistor}.I * 1000", "mA");
    // 0.002 is the capacitance written out, so this meter is right for the 2 mF part as built. The
    // factor 1000 turns coulombs into mC: 12 mC at the full 6 V.
    meter(s, "Charge Q = C·V", "0.002 * {Capacitor}.V * 1000", "mC");
    // The pattern is the run's time itself and has no part name, so it passes through formula()
    // unchanged.
    meter(s, "Time", "t", "s");
    // With τ = 2 s the interesting part of the curve is over in a few seconds, and a learner who
    // opens the switch or changes R wants to see it again from the start.
    back_to_start_button(s);
    // The value has to be taken at a fixed time; the final value would depend on how long the run
    // lasts and come close to 6 V.
    s.exercise({.question = "What is the capacitor's voltage 2 s after the switch is closed?",
                .body = c,
                .quantity = "Voltage V",
                .statistic = Statistic::ValueAtTime,
                .time = 2,
                .unit = "V",
                .explanation = "τ = R·C = 1000 Ω · 0.002 F = 2 s. After one time constant "
                               "V = 6 V · (1 − e⁻¹) ≈ 6 V · 0.63 ≈ 3.8 V."});
    // 6 V · (1 − e⁻¹) = 6 · 0.6321 = 3.793 V.
    add_check(s, {.label = "Voltage after τ = 2 s",
                  .formula = "{Capacitor}.V",
                  .expected = 3.793,
                  .tolerance = 0.05,
                  .unit = "V",
                  .time = 2});
    // 6 V · (1 − e⁻³) = 6 · 0.9502 = 5.701 V. Together with the check at τ this fixes the shape of
    // the curve and not just one point of it.
    add_check(s, {.label = "Voltage after 3τ = 6 s",
                  .formula = "{Capacitor}.V",
                  .expected = 5.701,
                  .tolerance = 0.05,
                  .unit = "V",
                  .time = 6});
    // An early moment, when the current still falls quickly. It is taken from the resistor, which
    // carries the same current as the capacitor, and is compared in mA because the formula has the
    // factor 1000.
    add_check(s, {.label = "Current at 0.5 s",
                  .formula = "{Resistor}.I * 1000",
                  .expected = 4.673,
                  .tolerance = 0.06,
                  .unit = "mA",
                  .time = 0.5});
    s.graph("Time", {{c, "Voltage V"}});
    frame_circuit(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Diodes and LEDs

// 6 V on three branches. A diode the right way round lets Bulb 1 light:
// I = (6 − 0.7) V / (12 + 1) Ω = 0.408 A (the diode's own resistance is 1 Ω). A diode turned
// round blocks and Bulb 2 stays dark. A red LED (1.8 V) with 220 Ω: I = 4.2 V / 221 Ω = 19 mA,
// below the 30 mA an LED stands.
TemplateScene build_diodes(const TranslationTable& t) {
    // The three branches hang between the same two rails, so each has the full 6 V and can be
    // worked out without the others.
    SceneBuilder s(t, "Diodes and LEDs");
    s.about("Diodes the right way round and turned round, and an LED with its resistor.",
            "A diode lets current through in one direction only, once the voltage across it "
            "reaches its forward voltage; an LED is a diode that gives light.");
    s.add(CircuitPart{
        .name = "Battery", .kind = battery(6), .a = {-2.5f, -0.5f}, .b = {-2.5f, 0.5f}});
    // The upper rail is 6 V above the lower one. Its points at x = -0.5, 1 and 2.5 are the tops of
    // the three branches.
    s.add(Wires{{{-2.5f, 0.5f}, {-2.5f, 1}, {-0.5f, 1}, {1, 1}, {2.5f, 1}}});
    s.add(Wires{{{2.5f, -1}, {1, -1}, {-0.5f, -1}, {-2.5f, -1}, {-2.5f, -0.5f}}});
    // A diode conducts from a to b. Here a is on the upper rail, so the battery drives current
    // through it, and its end b is the start of Bulb 1.
    s.add(
        CircuitPart{.name = "Diode 1", .kind = doc::DiodePart{}, .a = {-0.5f, 1}, .b = {-0.5f, 0}});
    s.add(CircuitPart{.name = "Bulb 1", .kind = bulb(12), .a = {-0.5f, 0}, .b = {-0.5f, -1}});
    // The ends are the other way round than in Diode 1: a is at the bulb and b on the upper rail.
    // This swap is all that makes the diode block.
    s.add(CircuitPart{.name = "Diode 2", .kind = doc::DiodePart{}, .a = {1, 0}, .b = {1, 1}});
    s.add(CircuitPart{.name = "Bulb 2", .kind = bulb(12), .a = {1, 0}, .b = {1, -1}});
    // The resistor takes what the LED leaves, 4.2 V, and so sets the current. Without it little
    // more than the LED's small own resistance would limit the current, far above what an LED
    // stands.
    s.add(CircuitPart{.name = "Resistor", .kind = resistor(220), .a = {2.5f, 1}, .b = {2.5f, 0}});
    // The LED points down like Diode 1, with a towards the resistor. The colour decides the
    // forward voltage, 1.8 V for red in the numbers used here, so another colour would change the
    // current, the check and the explanation.
    auto led = s.add(CircuitPart{
        .name = "LED", .kind = doc::LedPart{doc::LedColor::Red}, .a = {2.5f, 0}, .b = {2.5f, -1}});
    s.add(Label{.text = "Forward", .at = {-0.5f, 1.4f}});
    s.add(Label{.text = "Reversed", .at = {1, 1.4f}});
    s.add(Label{.text = "Red LED, 220 Ω", .at = {2.5f, 1.4f}});
    s.add(Label{.text = "Battery 6 V, bulbs 12 Ω", .at = {0, 2}});
    meter(s, "Current in Bulb 1", "{Bulb 1}.I", "A");
    meter(s, "Current in Bulb 2", "{Bulb 2}.I", "A");
    meter(s, "Voltage across Diode 1", "{Diode 1}.V", "V");
    // Reads about -6 V: the sign tells that the voltage is against the diode's direction, which is
    // why the text speaks of the whole 6 V being held.
    meter(s, "Voltage across Diode 2", "{Diode 2}.V", "V");
    meter(s, "Current in the LED", "{LED}.I * 1000", "mA");
    // The answer is in amperes, 0.019, whereas the meter above shows 19 mA; the explanation gives
    // both so that the learner can match them.
    s.exercise({.question = "What current flows through the red LED?",
                .body = led,
                .quantity = "Current I",
                .statistic = Statistic::Final,
                .unit = "A",
                .explanation = "The LED takes its 1.8 V and the resistor the rest, 6 − 1.8 = "
                               "4.2 V: I ≈ 4.2 V / 220 Ω ≈ 0.019 A, that is 19 mA, safely below "
                               "the 30 mA the LED stands."});
    // 5.3 V / 13 Ω = 0.4077 A. The tolerance of 0.005 A is tight enough to notice the diode's own
    // 1 Ω, since without it the current would be 5.3 / 12 = 0.442 A.
    add_check(s, {.label = "Current in Bulb 1",
                  .formula = "{Bulb 1}.I",
                  .expected = 0.4077,
                  .tolerance = 0.005,
                  .unit = "A"});
    // The band of 1 mA leaves room for a tiny current through a blocking diode; a conducting one
    // would give about 0.4 A.
    add_check(s, {.label = "Current in Bulb 2",
                  .formula = "{Bulb 2}.I",
                  .expected = 0,
                  .tolerance = 0.001,
                  .unit = "A"});
    // With no current Bulb 2 has no voltage, so the diode's a sits at the lower rail's level and
    // its b at the upper rail's: 0 − 6 = −6 V.
    add_check(s, {.label = "Voltage across Diode 2",
                  .formula = "{Diode 2}.V",
                  .expected = -6,
                  .tolerance = 0.05,
                  .unit = "V"});
    // 4.2 V / 221 Ω = 0.0190 A, times 1000 for mA. The 221 Ω is the resistor with 1 Ω for the LED
    // itself.
    add_check(s, {.label = "Current in the LED",
                  .formula = "{LED}.I * 1000",
                  .expected = 19.0,
                  .tolerance = 0.3,
                  .unit = "mA"});
    // The parts span 5 m in width, which gives 5.175 / 5 ≈ 1.04 and is less than the height would
    // allow.
    frame_circuit(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// A Coil Delays the Current

// A switch feeds two 12 Ω bulbs in parallel, one through a 12 H coil. Bulb 2 lights at once
// (0.5 A); in the coil's branch the current rises as 0.5·(1 − e^(−t/τ)) A with τ = L / R = 1 s:
// 0.316 A after 1 s, 0.497 A after 5 s. Opening the switch, the coil drives its current round
// through both bulbs and they fade together.
TemplateScene build_coil(const TranslationTable& t) {
    // Both bulbs have the same resistance, so any difference between them during the run comes
    // from the coil. After a few seconds both carry 0.5 A and look alike.
    SceneBuilder s(t, "A Coil Delays the Current");
    s.about("Two equal bulbs in parallel, one of them behind a coil: which lights first?",
            "A coil opposes every change of its current: the current through it rises slowly, "
            "with the time constant τ = L / R.");
    s.add(CircuitPart{
        .name = "Battery", .kind = battery(6), .a = {-2.5f, -0.5f}, .b = {-2.5f, 0.5f}});
    s.add(Wires{{{-2.5f, 0.5f}, {-2.5f, 1.2f}, {-2, 1.2f}}});
    // The switch is in the common lead, before the branches part. Closed from the start, it makes
    // t = 0 the moment of switching on; opened later, it cuts off the battery but leaves the loop
    // of coil and two bulbs whole.
    s.add(CircuitPart{.name = "Switch",
                      .kind = doc::SwitchPart{.closed = true},
                      .a = {-2, 1.2f},
                      .b = {-1, 1.2f}});
    s.add(Wires{{{-1, 1.2f}, {0, 1.2f}, {2, 1.2f}, {2, 0.6f}}});
    // The coil runs downwards from a to b, along the battery's current, so its current reads
    // positive. It ends where Bulb 1 starts, and the two share one current.
    auto l = s.add(CircuitPart{.name = "Coil", .kind = coil(12), .a = {0, 1.2f}, .b = {0, 0.2f}});
    s.add(CircuitPart{.name = "Bulb 1", .kind = bulb(12), .a = {0, 0.2f}, .b = {0, -0.8f}});
    auto b2 =
        s.add(CircuitPart{.name = "Bulb 2", .kind = bulb(12), .a = {2, 0.6f}, .b = {2, -0.4f}});
    // The return rail passes {0, -1.2}, where the short wire from Bulb 1 meets it on the next
    // line. Without this point and wire the coil's branch would be open at the bottom.
    s.add(Wires{{{2, -0.4f}, {2, -1.2f}, {0, -1.2f}, {-2.5f, -1.2f}, {-2.5f, -0.5f}}});
    s.add(Wires{{{0, -0.8f}, {0, -1.2f}}});
    s.add(Label{.text = "Battery 6 V, coil 12 H, bulbs 12 Ω", .at = {-0.25f, 1.9f}});
    meter(s, "Current in the coil", "{Coil}.I", "A");
    // After the switch is opened this reading turns negative: the coil's current goes down through
    // Bulb 1 and comes back up through Bulb 2, against the direction from a to b.
    meter(s, "Current in Bulb 2", "{Bulb 2}.I", "A");
    // Starts at 6 V, as there is no current yet and so no drop on Bulb 1, and falls to zero as the
    // bulb takes over the voltage. The coil has no resistance of its own in these numbers.
    meter(s, "Voltage across the coil", "{Coil}.V", "V");
    meter(s, "Time", "t", "s");
    // The rise is over within about 5 s, so the button lets the learner watch the lag again after
    // changing the coil.
    back_to_start_button(s);
    // One second is exactly one time constant, L / R = 12 / 12. Only the 12 Ω of Bulb 1 counts in
    // it, since the ideal battery holds the branch at 6 V whatever Bulb 2 takes.
    s.exercise({.question = "What current flows through the coil 1 s after the switch is closed?",
                .body = l,
                .quantity = "Current I",
                .statistic = Statistic::ValueAtTime,
                .time = 1,
                .unit = "A",
                .explanation = "The current rises towards 6 V / 12 Ω = 0.5 A with τ = L / R = "
                               "12 H / 12 Ω = 1 s. After one τ it has reached 63 %: "
                               "0.5 A · (1 − e⁻¹) ≈ 0.32 A."});
    // 0.5 A · (1 − e⁻¹) = 0.316 A.
    add_check(s, {.label = "Coil current after τ = 1 s",
                  .formula = "{Coil}.I",
                  .expected = 0.316,
                  .tolerance = 0.006,
                  .unit = "A",
                  .time = 1});
    // 0.5 A · (1 − e⁻⁵) = 0.4966 A, so after five time constants the coil is within 1 % of its
    // final current.
    add_check(s, {.label = "Coil current after 5 s",
                  .formula = "{Coil}.I",
                  .expected = 0.4966,
                  .tolerance = 0.005,
                  .unit = "A",
                  .time = 5});
    // At 0.1 s the coil has reached no more than 0.5 · (1 − e^(−0.1)) ≈ 0.048 A, while Bulb 2 is
    // already at its full value. The early time is what makes this a test of "at once".
    add_check(s, {.label = "Bulb 2 at once",
                  .formula = "{Bulb 2}.I",
                  .expected = 0.5,
                  .tolerance = 0.005,
                  .unit = "A",
                  .time = 0.1});
    // Both currents share one graph: one is a step and the other a curve that climbs towards the
    // same 0.5 A.
    s.graph("Time", {{l, "Current I"}, {b2, "Current I"}});
    frame_circuit(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// LC Oscillation

// 10 mF charged to 6 V across a 10 H coil: ω = 1/√(L·C) = √10 = 3.162 rad/s, T = 2π/ω =
// 1.987 s; the current peaks at V₀·√(C/L) = 0.190 A a quarter period in; the energy
// ½·C·V₀² = 0.18 J passes back and forth between capacitor and coil.
constexpr double lc_period = 1.98692;

// There is no battery, switch or resistor in the loop, so the energy given to the capacitor at the
// start is all there is and nothing uses it up. A resistor put into the loop would make the swing
// die away.
TemplateScene build_lc(const TranslationTable& t) {
    SceneBuilder s(t, "LC Oscillation");
    s.about("A charged capacitor discharges through a coil, and the charge swings back and "
            "forth.",
            "In an LC circuit the energy passes from the capacitor's electric field to the "
            "coil's magnetic field and back, with the period T = 2π·√(L·C).");
    // The capacitor starts with 6 V, its upper end a positive. This charge is what sets the
    // circuit going; with 0 V nothing would happen.
    auto c = s.add(CircuitPart{.name = "Capacitor",
                               .kind = capacitor(0.01),
                               .a = {-1.5f, 0.5f},
                               .b = {-1.5f, -0.5f},
                               .initial_voltage = 6});
    s.add(Wires{{{-1.5f, 0.5f}, {-1.5f, 1}, {1.5f, 1}, {1.5f, 0.5f}}});
    auto l =
        s.add(CircuitPart{.name = "Coil", .kind = coil(10), .a = {1.5f, 0.5f}, .b = {1.5f, -0.5f}});
    // Closes the loop along the bottom. Together with the upper wire it joins the coil across the
    // capacitor, so the two have the same voltage at every moment.
    s.add(Wires{{{1.5f, -0.5f}, {1.5f, -1}, {-1.5f, -1}, {-1.5f, -0.5f}}});
    s.add(Label{.text = "C = 10 mF charged to 6 V, L = 10 H", .at = {0, 1.7f}});
    meter(s, "Capacitor voltage", "{Capacitor}.V", "V");
    // The coil's a is joined to the capacitor's positive end, so the first current, while the
    // capacitor empties, reads positive.
    meter(s, "Current", "{Coil}.I", "A");
    // ½·C·V² with C written out as 0.01. It starts at ½ · 0.01 · 36 = 0.18 J and drops to zero
    // twice a period, whenever the voltage passes zero.
    meter(s, "Energy in the capacitor", "0.5 * 0.01 * {Capacitor}.V^2", "J");
    // ½·L·I² with L written out as 10. Like the meter above, it does not follow a change of the
    // part's value.
    meter(s, "Energy in the coil", "0.5 * 10 * {Coil}.I^2", "J");
    // The sum of the two meters above should stand still at 0.18 J while they swing, which shows
    // that the energy moves but is not lost.
    meter(s, "Energy of the oscillation", "0.5 * 0.01 * {Capacitor}.V^2 + 0.5 * 10 * {Coil}.I^2",
          "J");
    // The period is found from the capacitor's voltage. The current would give the same value, as
    // both repeat with the same rhythm.
    s.exercise({.question = "What is the period of the oscillation?",
                .body = c,
                .quantity = "Voltage V",
                .statistic = Statistic::Period,
                .unit = "s",
                .explanation = "T = 2π·√(L·C) = 2π·√(10 H · 0.01 F) = 2π · 0.316 s ≈ 1.99 s."});
    // Half a period in, the capacitor is charged the other way round with the same size of
    // voltage. A period that was slightly wrong would be hard to see here, as the curve is flat at
    // its turning point; the check mainly guards sign and size.
    add_check(s, {.label = "Voltage after half a period",
                  .formula = "{Capacitor}.V",
                  .expected = -6,
                  .tolerance = 0.1,
                  .unit = "V",
                  .time = lc_period / 2});
    // Back at the starting value. Had the method of calculation damped the swing, the voltage
    // would come back lower than 6 V less the 0.1 V allowed.
    add_check(s, {.label = "Voltage after a period",
                  .formula = "{Capacitor}.V",
                  .expected = 6,
                  .tolerance = 0.1,
                  .unit = "V",
                  .time = lc_period});
    // 6 V · √(0.01 / 10) = 0.1897 A. The absolute value makes the check independent of the
    // direction in which the coil is drawn.
    add_check(s, {.label = "Peak current",
                  .formula = "abs({Coil}.I)",
                  .expected = 0.1897,
                  .tolerance = 0.004,
                  .unit = "A",
                  .time = lc_period / 4});
    // 3 s is about one and a half periods in, so the check tells whether the total has held over
    // more than a full swing.
    add_check(s, {.label = "Energy of the oscillation",
                  .formula = "0.5 * 0.01 * {Capacitor}.V^2 + 0.5 * 10 * {Coil}.I^2",
                  .expected = 0.18,
                  .tolerance = 0.005,
                  .unit = "J",
                  .time = 3});
    // Voltage and current together show the shift of a quarter period: one passes zero when the
    // other is at its greatest.
    s.graph("Time", {{c, "Voltage V"}, {l, "Current I"}});
    frame_circuit(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// RLC Resonance

// 6 V at 1 Hz on 10 Ω, 2.5 H and 10 mF in series. X_L = 2π·1·2.5 = 15.71 Ω and X_C =
// 1/(2π·1·0.01) = 15.92 Ω almost cancel (resonance at 1/(2π·√(L·C)) = 1.007 Hz): Z ≈ R and the
// current's amplitude is 6 / 10 = 0.6 A, in step with the source. The coil's voltage reaches
// X_L·I = 9.4 V, more than the source's 6 V. The start-up dies away with 2L/R = 0.5 s.
TemplateScene build_rlc(const TranslationTable& t) {
    // The parts are chosen so that their resonance falls almost on the source's 1 Hz: √(2.5 ·
    // 0.01) = 0.158 s, and 1 / (2π · 0.158) = 1.007 Hz. Changing the coil or the capacitor alone
    // moves the circuit away from resonance, and none of the expected values would hold.
    SceneBuilder s(t, "RLC Resonance");
    s.about("An alternating source drives a resistor, a coil and a capacitor in series at their "
            "resonant frequency.",
            "At resonance, f₀ = 1 / (2π·√(L·C)), the coil and the capacitor cancel each other: "
            "the current is greatest, I = V / R, and in step with the source.");
    // The source is drawn like a battery, with its + end of the first half period at the top, so a
    // positive voltage drives current clockwise through the parts.
    s.add(CircuitPart{.name = "AC Source", .kind = ac(6, 1), .a = {-2, -0.5f}, .b = {-2, 0.5f}});
    s.add(Wires{{{-2, 0.5f}, {-2, 1}, {-1.5f, 1}}});
    auto r = s.add(
        CircuitPart{.name = "Resistor", .kind = resistor(10), .a = {-1.5f, 1}, .b = {-0.5f, 1}});
    s.add(Wires{{{-0.5f, 1}, {0.5f, 1}}});
    // Resistor, coil and capacitor are drawn from a to b in the same direction round the loop.
    // Their voltages can therefore be added with plain signs, as the last meter does.
    s.add(CircuitPart{.name = "Coil", .kind = coil(2.5), .a = {0.5f, 1}, .b = {1.5f, 1}});
    s.add(Wires{{{1.5f, 1}, {2, 1}, {2, 0.5f}}});
    s.add(
        CircuitPart{.name = "Capacitor", .kind = capacitor(0.01), .a = {2, 0.5f}, .b = {2, -0.5f}});
    s.add(Wires{{{2, -0.5f}, {2, -1}, {-2, -1}, {-2, -0.5f}}});
    s.add(Label{.text = "6 V at 1 Hz, R = 10 Ω, L = 2.5 H, C = 10 mF", .at = {0, 1.7f}});
    meter(s, "Current", "{Resistor}.I", "A");
    meter(s, "Voltage across the resistor", "{Resistor}.V", "V");
    meter(s, "Voltage across the coil", "{Coil}.V", "V");
    meter(s, "Voltage across the capacitor", "{Capacitor}.V", "V");
    // The two voltages are added at each moment and not as peaks: 9.4 V and 9.5 V with opposite
    // signs leave about a tenth of a volt.
    meter(s, "Coil and capacitor together", "{Coil}.V + {Capacitor}.V", "V");
    // The maximum over the run can stand for the steady peak because the swings grow from zero
    // towards 0.6 A during the start-up.
    s.exercise({.question = "What is the greatest current in the circuit?",
                .body = r,
                .quantity = "Current I",
                .statistic = Statistic::Maximum,
                .unit = "A",
                .explanation = "At resonance the coil's and the capacitor's voltages cancel and "
                               "only R is left: I = V / R = 6 V / 10 Ω = 0.6 A."});
    // At 6.25 s the source is a quarter into its seventh period and at its peak. The start-up,
    // with its time constant of 0.5 s, has shrunk by e^(−12.5) by then and no longer shows.
    add_check(s, {.label = "Current at its peak",
                  .formula = "{Resistor}.I",
                  .expected = 0.6,
                  .tolerance = 0.01,
                  .unit = "A",
                  .time = 6.25});
    // The coil's voltage runs a quarter period ahead of the current, so it peaks at a whole
    // second, when the current passes zero on its way up: 15.71 Ω · 0.6 A = 9.42 V.
    add_check(s, {.label = "Coil voltage at its peak",
                  .formula = "{Coil}.V",
                  .expected = 9.42,
                  .tolerance = 0.2,
                  .unit = "V",
                  .time = 6});
    // The two nearly cancel. The reactances differ by 0.21 Ω, which at 0.6 A leaves about 0.13 V,
    // and the tolerance of 0.2 V allows for it.
    add_check(s, {.label = "Coil and capacitor together",
                  .formula = "{Coil}.V + {Capacitor}.V",
                  .expected = 0,
                  .tolerance = 0.2,
                  .unit = "V",
                  .time = 6});
    // Both curves belong to the resistor, so they are in step by Ohm's law; near resonance its
    // voltage is also close to the source's, which is not drawn itself.
    s.graph("Time", {{r, "Voltage V"}, {r, "Current I"}});
    frame_circuit(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Alternating Current in a Resistor

// 6 V peak at 1 Hz across 10 Ω: the current follows the voltage, 0.6 A peak, and the power
// swings between 0 and 3.6 W twice a period. The effective values are the peaks over √2:
// 4.24 V and 0.42 A, and the mean power is 1.8 W.
TemplateScene build_ac_resistor(const TranslationTable& t) {
    // The layout is that of Ohm's Law with the battery replaced by a source and without the
    // voltmeter, so the two scenes can be compared part by part.
    SceneBuilder s(t, "Alternating Current in a Resistor");
    s.about("An alternating source drives a current through a resistor, back and forth once a "
            "second.",
            "In a resistor the alternating current is in step with the voltage; the effective "
            "values are the peaks divided by √2.");
    // With a peak of 6 V and a period of 1 s the voltage at time t is 6·sin(2π·t), and the check
    // times are chosen from this.
    s.add(CircuitPart{.name = "AC Source", .kind = ac(6, 1), .a = {-2, -0.5f}, .b = {-2, 0.5f}});
    s.add(Wires{{{-2, 0.5f}, {-2, 1}, {-0.5f, 1}}});
    s.add(CircuitPart{
        .name = "Ammeter", .kind = doc::AmmeterPart{}, .a = {-0.5f, 1}, .b = {0.5f, 1}});
    s.add(Wires{{{0.5f, 1}, {2, 1}, {2, 0.5f}}});
    auto r = s.add(
        CircuitPart{.name = "Resistor", .kind = resistor(10), .a = {2, 0.5f}, .b = {2, -0.5f}});
    s.add(Wires{{{2, -0.5f}, {2, -1}, {-2, -1}, {-2, -0.5f}}});
    s.add(Label{.text = "6 V peak at 1 Hz, R = 10 Ω", .at = {0, 1.7f}});
    meter(s, "Voltage across the resistor", "{Resistor}.V", "V");
    meter(s, "Current", "{Ammeter}.I", "A");
    // The power is positive in both halves of the period, since voltage and current change sign
    // together: (−6) · (−0.6) = 3.6 W.
    meter(s, "Power", "{Resistor}.P", "W");
    // A constant worked out from the source's peak as built, 4.24 V. It reads no part, so it does
    // not change when the source is edited or as the run goes on.
    meter(s, "Effective voltage (peak / √2)", "6 / sqrt(2)", "V");
    // The greatest value in a run is the positive peak, 0.6 A, and is reached a quarter of a
    // second after the start. A resistor has no start-up, so the first peak is as good as a later
    // one.
    s.exercise({.question = "What is the peak current through the resistor?",
                .body = r,
                .quantity = "Current I",
                .statistic = Statistic::Maximum,
                .unit = "A",
                .explanation = "At every moment I = V / R: the peak is 6 V / 10 Ω = 0.6 A, and "
                               "the effective current 0.6 A / √2 ≈ 0.42 A."});
    // 2.25 s is two full periods and a quarter, where the sine is 1. At the peak the curve is
    // flat, so a small error in time hardly changes the reading.
    add_check(s, {.label = "Current a quarter period in",
                  .formula = "{Ammeter}.I",
                  .expected = 0.6,
                  .tolerance = 0.005,
                  .unit = "A",
                  .time = 2.25});
    // 2.75 s is the opposite peak, where the sine is −1. The negative sign checks that the current
    // really turns round.
    add_check(s, {.label = "Voltage three quarters in",
                  .formula = "{Resistor}.V",
                  .expected = -6,
                  .tolerance = 0.05,
                  .unit = "V",
                  .time = 2.75});
    // 6 V · 0.6 A = 3.6 W, taken at the same moment as the current's peak. The mean is half of
    // that.
    add_check(s, {.label = "Power at the peak",
                  .formula = "{Resistor}.P",
                  .expected = 3.6,
                  .tolerance = 0.05,
                  .unit = "W",
                  .time = 2.25});
    s.graph("Time", {{r, "Voltage V"}, {r, "Current I"}});
    frame_circuit(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Half-Wave Rectifier

// 6 V peak at 1 Hz through a diode into 100 Ω. While the source pushes forwards the load gets
// the peak less the diode's 0.7 V (and a little on the diode's own 1 Ω):
// 5.3 V · 100 / 101 = 5.25 V; in the other half the diode blocks, the load has nothing and the
// diode holds the whole −6 V.
TemplateScene build_half_wave(const TranslationTable& t) {
    // The loop is that of the previous scene with a diode where the ammeter was. The voltmeter
    // sits across the source, so that what goes in can be drawn beside what comes out.
    SceneBuilder s(t, "Half-Wave Rectifier");
    s.about("A diode lets an alternating current through in one direction only.",
            "A diode turns alternating current into pulses in one direction: the load gets the "
            "source's peak less the diode's forward voltage, and nothing in the other half.");
    s.add(CircuitPart{.name = "AC Source", .kind = ac(6, 1), .a = {-2, -0.5f}, .b = {-2, 0.5f}});
    s.add(Wires{{{-2, 0.5f}, {-2, 1}, {-0.5f, 1}}});
    // The diode runs from left to right, a to b. In the first half of each period the source's
    // upper end is positive, so this is the half that gets through.
    auto d = s.add(
        CircuitPart{.name = "Diode", .kind = doc::DiodePart{}, .a = {-0.5f, 1}, .b = {0.5f, 1}});
    s.add(Wires{{{0.5f, 1}, {2, 1}, {2, 0.5f}}});
    // With 100 Ω the current is about 52 mA at the peak, so the diode's own 1 Ω costs just 0.05 V
    // and the forward voltage accounts for nearly the whole loss.
    auto load =
        s.add(CircuitPart{.name = "Load", .kind = resistor(100), .a = {2, 0.5f}, .b = {2, -0.5f}});
    s.add(Wires{{{2, -0.5f}, {2, -1}, {-2, -1}, {-2, -0.5f}}});
    s.add(Wires{{{-2, 0.5f}, {-3.5f, 0.5f}}});
    // The voltmeter stands to the left of the source with its a at the upper end. It thus shows
    // the source's voltage with its own sign, +6 V at 0.25 s.
    auto v = s.add(CircuitPart{.name = "Voltmeter",
                               .kind = doc::VoltmeterPart{},
                               .a = {-3.5f, 0.5f},
                               .b = {-3.5f, -0.5f}});
    s.add(Wires{{{-3.5f, -0.5f}, {-2, -0.5f}}});
    s.add(Label{.text = "6 V peak at 1 Hz, diode 0.7 V, load 100 Ω", .at = {-0.25f, 1.7f}});
    meter(s, "Source voltage", "{Voltmeter}.V", "V");
    meter(s, "Voltage across the load", "{Load}.V", "V");
    meter(s, "Voltage across the diode", "{Diode}.V", "V");
    meter(s, "Current", "{Load}.I * 1000", "mA");
    // The maximum does not depend on when the run ends, provided it contains one forward peak, the
    // first of which comes at 0.25 s.
    s.exercise({.question = "What is the greatest voltage across the load?",
                .body = load,
                .quantity = "Voltage V",
                .statistic = Statistic::Maximum,
                .unit = "V",
                .explanation = "The diode takes its forward voltage: 6 V − 0.7 V = 5.3 V, less a "
                               "few hundredths on the diode's own resistance, about 5.25 V."});
    // 5.3 V · 100 / 101 = 5.248 V, at two periods and a quarter.
    add_check(s, {.label = "Load voltage at the peak",
                  .formula = "{Load}.V",
                  .expected = 5.25,
                  .tolerance = 0.06,
                  .unit = "V",
                  .time = 2.25});
    // At the opposite peak the diode blocks, so no current flows and the load has no voltage. A
    // load joined straight to the source would show −6 V here.
    add_check(s, {.label = "Load voltage in the other half",
                  .formula = "{Load}.V",
                  .expected = 0,
                  .tolerance = 0.01,
                  .unit = "V",
                  .time = 2.75});
    // Without current the load takes no part of the voltage, and the whole −6 V falls on the
    // diode. This is the reverse voltage that a real diode has to stand.
    add_check(s, {.label = "Diode voltage in the other half",
                  .formula = "{Diode}.V",
                  .expected = -6,
                  .tolerance = 0.05,
                  .unit = "V",
                  .time = 2.75});
    (void)d;
    // The source comes from the voltmeter and the other curve from the load, so the missing halves
    // and the lower peaks show one above the other.
    s.graph("Time", {{v, "Voltage V"}, {load, "Voltage V"}});
    frame_circuit(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// AC to DC: Bridge Rectifier

// Four diodes, all pointing up, in the two posts of an H with the source across its bar: in
// either half of the period two diodes conduct and the current goes down through the load the
// same way. The load gets the peak less two forward voltages (and the diodes' 1 Ω each):
// 4.6 V · 100 / 102 = 4.51 V, in both halves.
TemplateScene build_bridge(const TranslationTable& t) {
    // The left post meets the source at {0, 0} and the right post at {2, 0}. From either of these
    // points one diode leads up to the upper rail and one comes up from the lower rail, so the
    // upper rail gets the higher potential and the lower rail the lower one in both halves.
    SceneBuilder s(t, "AC to DC: Bridge Rectifier");
    s.about("Four diodes in a bridge send both halves of an alternating current the same way "
            "through the load.",
            "A bridge rectifier turns both halves of the alternating voltage into pulses of one "
            "sign: the load gets the peak less two forward voltages.");
    // The source in the H's bar: + at its left end.
    auto src =
        s.add(CircuitPart{.name = "AC Source", .kind = ac(6, 1), .a = {1.5f, 0}, .b = {0.5f, 0}});
    // The bar joins the source's left end to the middle of the left post. In the first half this
    // side is positive, and the current leaves through D1.
    s.add(Wires{{{0, 0}, {0.5f, 0}}});
    // The other half of the bar. When the right side is positive the current leaves through D2
    // instead, and comes back to the left post through D3.
    s.add(Wires{{{1.5f, 0}, {2, 0}}});
    // The left post.
    s.add(CircuitPart{.name = "D1", .kind = doc::DiodePart{}, .a = {0, 0.5f}, .b = {0, 1.5f}});
    s.add(Wires{{{0, 0}, {0, 0.5f}}});
    // D3 points from the lower rail up to the left post. It conducts when the left post is at the
    // lower potential, in the second half, and brings back the current that went out through D2.
    s.add(CircuitPart{.name = "D3", .kind = doc::DiodePart{}, .a = {0, -1.5f}, .b = {0, -0.5f}});
    s.add(Wires{{{0, -0.5f}, {0, 0}}});
    // The right post.
    s.add(CircuitPart{.name = "D2", .kind = doc::DiodePart{}, .a = {2, 0.5f}, .b = {2, 1.5f}});
    s.add(Wires{{{2, 0}, {2, 0.5f}}});
    // D4 does for the right post what D3 does for the left one: in the first half it brings back
    // the current that D1 sent through the load.
    s.add(CircuitPart{.name = "D4", .kind = doc::DiodePart{}, .a = {2, -1.5f}, .b = {2, -0.5f}});
    s.add(Wires{{{2, -0.5f}, {2, 0}}});
    // The rails and the load.
    s.add(Wires{{{0, 1.5f}, {2, 1.5f}, {4, 1.5f}, {4, 0.5f}}});
    // The load lies between the rails with its a on the upper one. Since the upper rail is the
    // positive one in both halves, its voltage keeps one sign.
    auto load =
        s.add(CircuitPart{.name = "Load", .kind = resistor(100), .a = {4, 0.5f}, .b = {4, -0.5f}});
    // The lower rail collects the current from the load and offers it to D4 and D3; the source
    // decides which of the two carries it.
    s.add(Wires{{{4, -0.5f}, {4, -1.5f}, {2, -1.5f}, {0, -1.5f}}});
    // A voltmeter under the source shows its voltage.
    s.add(Wires{{{0.5f, 0}, {0.5f, -0.7f}}});
    // The voltmeter's a is on the source's left end, which is positive in the first half, so the
    // curve starts upwards like the sine of the other scenes.
    auto v = s.add(CircuitPart{
        .name = "Voltmeter", .kind = doc::VoltmeterPart{}, .a = {0.5f, -0.7f}, .b = {1.5f, -0.7f}});
    s.add(Wires{{{1.5f, -0.7f}, {1.5f, 0}}});
    s.add(Label{.text = "6 V peak at 1 Hz, four diodes 0.7 V, load 100 Ω", .at = {2, 2.2f}});
    meter(s, "Source voltage", "{Voltmeter}.V", "V");
    meter(s, "Voltage across the load", "{Load}.V", "V");
    // D1 and D2 are the diodes that lead up to the load, so one of these two meters shows about 45
    // mA at a peak while the other shows nearly nothing.
    meter(s, "Current in D1", "{D1}.I * 1000", "mA");
    meter(s, "Current in D2", "{D2}.I * 1000", "mA");
    (void)src;
    // At 0.75 s the source is at its negative peak, where a single diode would give the load
    // nothing. The question therefore tests the very thing the bridge adds.
    s.exercise({.question = "What is the voltage across the load at t = 0.75 s, when the source "
                            "is at its most negative?",
                .body = load,
                .quantity = "Voltage V",
                .statistic = Statistic::ValueAtTime,
                .time = 0.75,
                .unit = "V",
                .explanation = "D2 and D3 conduct now, and the current goes through the load "
                               "the same way as before: 6 V − 2 · 0.7 V = 4.6 V, less a little on "
                               "the diodes, about 4.5 V, positive again."});
    // Two diodes are in the path at any peak: 6 − 2 · 0.7 = 4.6 V, of which the load gets 100 of
    // the 102 Ω, or 4.51 V.
    add_check(s, {.label = "Load voltage in the first half",
                  .formula = "{Load}.V",
                  .expected = 4.51,
                  .tolerance = 0.06,
                  .unit = "V",
                  .time = 2.25});
    // The same value with the same sign half a period later. A bridge with one diode turned round
    // would not pass both this check and the one before.
    add_check(s, {.label = "Load voltage in the second half",
                  .formula = "{Load}.V",
                  .expected = 4.51,
                  .tolerance = 0.06,
                  .unit = "V",
                  .time = 2.75});
    // The current goes through D2 and D3 now. The limit of 0.1 mA is far below the 45 mA of a
    // conducting diode, so it tells the two states apart clearly.
    add_check(s, {.label = "D1 blocks in the second half",
                  .formula = "{D1}.I * 1000",
                  .expected = 0,
                  .tolerance = 0.1,
                  .unit = "mA",
                  .time = 2.75});
    // The load's curve has two humps for each full wave of the source, so the doubling of the
    // rhythm can be counted on the graph.
    s.graph("Time", {{v, "Voltage V"}, {load, "Voltage V"}});
    // The drawing is 4 m wide but reaches from the lower rail at -1.5 to the label at 2.2. Here
    // the height decides: 3.72 / 3.7 ≈ 1.
    frame_circuit(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Solved problems

// 9 V; R1 = 10 Ω in series with R2 = 30 Ω and R3 = 15 Ω in parallel (10 Ω together): 20 Ω in
// all, 0.45 A, 4.5 V on R1 and on the pair, 0.15 A through R2 and 0.3 A through R3.
TemplateScene build_three_resistors(const TranslationTable& t) {
    // The scene carries its statement and solution, so it has no exercise of its own. Its checks
    // follow the questions in order, which keeps the worked solution and the run in agreement.
    SceneBuilder s(t, "Circuit with Three Resistors");
    s.about("A resistor in series with two resistors in parallel, on a 9 V battery.",
            "Resistances in series add up; for resistances in parallel the reciprocals add up.");
    // The first text is the statement and the second the solution, with one heading for each
    // numbered question. The values in both repeat those of the parts below.
    set_problem(s, R"(**Gymnasium, Year 3 · Ch. 2 Electric Current**

A battery of 9 V feeds the circuit of the figure: the resistor R1 = 10 Ω is in series with two resistors in parallel, R2 = 30 Ω and R3 = 15 Ω. The battery's internal resistance is negligible.

1. What is the total resistance of the circuit?
2. What current does the battery give?
3. What is the voltage across R1 and across the two resistors in parallel?
4. What current flows through R2 and through R3?)",
                R"(## 1. The total resistance
R2 and R3 in parallel: 1/R₂₃ = 1/30 + 1/15 = 3/30, so R₂₃ = **10 Ω**. With R1 in series: R = 10 Ω + 10 Ω = **20 Ω**.

## 2. The battery's current
I = V / R = 9 V / 20 Ω = **0.45 A**.

## 3. The voltages
V₁ = I·R₁ = 0.45 A · 10 Ω = **4.5 V**; the pair gets the rest: V₂₃ = 9 V − 4.5 V = **4.5 V** (also I·R₂₃).

## 4. The currents in the branches
I₂ = V₂₃ / R₂ = 4.5 V / 30 Ω = **0.15 A** and I₃ = 4.5 V / 15 Ω = **0.3 A**. Together 0.45 A, the battery's current.)");
    s.add(CircuitPart{.name = "Battery", .kind = battery(9), .a = {-2, -0.5f}, .b = {-2, 0.5f}});
    s.add(Wires{{{-2, 0.5f}, {-2, 1}, {-1.5f, 1}}});
    s.add(CircuitPart{.name = "R1", .kind = resistor(10), .a = {-1.5f, 1}, .b = {-0.5f, 1}});
    // The wire from R1 passes {1, 1}, where the branch of R2 leaves, and goes on to R3. The
    // battery's current divides at this point.
    s.add(Wires{{{-0.5f, 1}, {1, 1}, {2.5f, 1}}});
    s.add(Wires{{{1, 1}, {1, 0.5f}}});
    s.add(CircuitPart{.name = "R2", .kind = resistor(30), .a = {1, 0.5f}, .b = {1, -0.5f}});
    s.add(Wires{{{1, -0.5f}, {1, -1}}});
    s.add(Wires{{{2.5f, 1}, {2.5f, 0.5f}}});
    s.add(CircuitPart{.name = "R3", .kind = resistor(15), .a = {2.5f, 0.5f}, .b = {2.5f, -0.5f}});
    // The two branches meet again at {1, -1} on the way back to the battery. R2 reaches that point
    // by its own short wire.
    s.add(Wires{{{2.5f, -0.5f}, {2.5f, -1}, {1, -1}, {-2, -1}, {-2, -0.5f}}});
    s.add(Label{.text = "9 V; R1 = 10 Ω, R2 = 30 Ω, R3 = 15 Ω", .at = {0.25f, 1.7f}});
    // R1 is in the common lead, so its current equals the battery's and needs no meter of its own.
    // The two branch currents should add up to this value.
    meter(s, "Current from the battery", "{Battery}.I", "A");
    meter(s, "Voltage across R1", "{R1}.V", "V");
    meter(s, "Voltage across R2", "{R2}.V", "V");
    meter(s, "Current in R2", "{R2}.I", "A");
    meter(s, "Current in R3", "{R3}.I", "A");
    // The resistance is found from outside, as the battery's voltage over its current. The 9 is
    // the emf written out and holds for this battery, which has no internal resistance.
    add_check(s, {.label = "Total resistance",
                  .formula = "9 / {Battery}.I",
                  .expected = 20,
                  .tolerance = 0.1,
                  .unit = "Ω"});
    add_check(s, {.label = "Battery's current",
                  .formula = "{Battery}.I",
                  .expected = 0.45,
                  .tolerance = 0.005,
                  .unit = "A"});
    // R1 and the pair have 10 Ω each, so the 9 V is halved: 4.5 V here and 4.5 V on the pair.
    add_check(s, {.label = "Voltage across R1",
                  .formula = "{R1}.V",
                  .expected = 4.5,
                  .tolerance = 0.03,
                  .unit = "V"});
    // Read on R2, but it holds for R3 too, since both lie between the same two points.
    add_check(s, {.label = "Voltage across the pair",
                  .formula = "{R2}.V",
                  .expected = 4.5,
                  .tolerance = 0.03,
                  .unit = "V"});
    // R2 has twice the resistance of R3 and so takes half its current: 0.15 A against 0.3 A. The
    // tolerance is smaller here to suit the smaller value.
    add_check(s, {.label = "Current in R2",
                  .formula = "{R2}.I",
                  .expected = 0.15,
                  .tolerance = 0.002,
                  .unit = "A"});
    add_check(s, {.label = "Current in R3",
                  .formula = "{R3}.I",
                  .expected = 0.3,
                  .tolerance = 0.003,
                  .unit = "A"});
    // The parts run from -2 to 2.5, and 5.175 / 4.5 = 1.15 is the zoom.
    frame_circuit(s);
    return s.take();
}

// 4.5 V with r = 0.5 Ω on R = 4 Ω: I = 4.5 / 4.5 = 1 A, the terminals show 4 V, R takes 4 W of
// the 4.5 W the battery makes, 0.5 W is lost inside it (efficiency 89 %); shorted, it would give
// E / r = 9 A.
TemplateScene build_internal_resistance(const TranslationTable& t) {
    // The internal resistance is a property of the battery part and not a resistor in the drawing.
    // It shows itself through the terminal voltage alone, which is why the voltmeter is joined to
    // the battery's ends.
    SceneBuilder s(t, "Battery with Internal Resistance");
    s.about("A battery with internal resistance feeds a resistor; a voltmeter reads its terminals.",
            "A battery's terminal voltage is its emf less the drop on its internal resistance: "
            "V = E − I·r.");
    set_problem(s, R"(**Lyceum, Year 2 (General) · Ch. 2 Direct Current**

A battery of electromotive force E = 4.5 V and internal resistance r = 0.5 Ω feeds a resistor R = 4 Ω. A voltmeter is connected across the battery's terminals.

1. What current flows in the circuit?
2. What does the voltmeter show?
3. What power does the resistor take, and what power is lost inside the battery?
4. What fraction of the battery's power reaches the resistor?
5. What current would the battery give if its terminals were joined by a wire?)",
                R"(## 1. The current
I = E / (R + r) = 4.5 V / (4 Ω + 0.5 Ω) = **1 A**.

## 2. The voltmeter
It shows the terminal voltage: V = E − I·r = 4.5 V − 1 A · 0.5 Ω = **4 V** (also I·R = 1 A · 4 Ω).

## 3. The powers
The resistor: P_R = I²·R = 1² · 4 = **4 W**. Inside the battery: P_r = I²·r = 1² · 0.5 = **0.5 W**. The battery makes E·I = 4.5 W in all.

## 4. The useful fraction
P_R / (E·I) = 4 W / 4.5 W ≈ **0.89**, that is 89 %.

## 5. Short circuit
Only r is left: I = E / r = 4.5 V / 0.5 Ω = **9 A**. The battery heats up and soon runs flat: never short a battery.)");
    // The second argument is the internal resistance in ohms. It acts in series with the 4 Ω, so
    // the current is set by 4.5 Ω in all.
    s.add(CircuitPart{
        .name = "Battery", .kind = battery(4.5, 0.5), .a = {-2, -0.5f}, .b = {-2, 0.5f}});
    s.add(Wires{{{-2, 0.5f}, {-2, 1}, {2, 1}, {2, 0.5f}}});
    s.add(CircuitPart{.name = "Resistor", .kind = resistor(4), .a = {2, 0.5f}, .b = {2, -0.5f}});
    s.add(Wires{{{2, -0.5f}, {2, -1}, {-2, -1}, {-2, -0.5f}}});
    // The voltmeter's wires start at the battery's ends. Since the connecting wires have no
    // resistance, it would read the same 4 V across the resistor.
    s.add(Wires{{{-2, 0.5f}, {-3.5f, 0.5f}}});
    s.add(CircuitPart{.name = "Voltmeter",
                      .kind = doc::VoltmeterPart{},
                      .a = {-3.5f, 0.5f},
                      .b = {-3.5f, -0.5f}});
    s.add(Wires{{{-3.5f, -0.5f}, {-2, -0.5f}}});
    s.add(Label{.text = "E = 4.5 V, r = 0.5 Ω, R = 4 Ω", .at = {0, 1.7f}});
    meter(s, "Current", "{Resistor}.I", "A");
    meter(s, "Terminal voltage (voltmeter)", "{Voltmeter}.V", "V");
    meter(s, "Power of the resistor", "{Resistor}.P", "W");
    // What the battery makes, E·I = 4.5 W, less what the resistor takes, 4 W, leaves what stays
    // inside. The emf is written out as 4.5, as the battery's voltage at its terminals is already
    // the reduced one.
    meter(s, "Power lost in the battery", "4.5 * {Battery}.I - {Resistor}.P", "W");
    add_check(s, {.label = "Current",
                  .formula = "{Resistor}.I",
                  .expected = 1,
                  .tolerance = 0.01,
                  .unit = "A"});
    // 4.5 V − 1 A · 0.5 Ω = 4 V. An ideal battery would show 4.5 V, far outside the tolerance, so
    // this check proves that the internal resistance is at work.
    add_check(s, {.label = "Terminal voltage",
                  .formula = "{Voltmeter}.V",
                  .expected = 4,
                  .tolerance = 0.02,
                  .unit = "V"});
    add_check(s, {.label = "Power of the resistor",
                  .formula = "{Resistor}.P",
                  .expected = 4,
                  .tolerance = 0.04,
                  .unit = "W"});
    // The difference of two larger powers. Small errors in either add up in it, and the tolerance
    // is wide for a value of 0.5 W.
    add_check(s, {.label = "Power lost in the battery",
                  .formula = "4.5 * {Battery}.I - {Resistor}.P",
                  .expected = 0.5,
                  .tolerance = 0.02,
                  .unit = "W"});
    // A ratio of two powers has no unit, so none is given and the stored check is left without
    // one. 4 / 4.5 = 0.889.
    add_check(s, {.label = "Useful fraction",
                  .formula = "{Resistor}.P / (4.5 * {Battery}.I)",
                  .expected = 0.889,
                  .tolerance = 0.005});
    // The voltmeter at -3.5 counts for the width too: 5.5 m in all, which gives 0.94 as in Ohm's
    // Law.
    frame_circuit(s);
    return s.take();
}

// 6 V; lamps A = 4 Ω and B = 8 Ω. In series: 0.5 A, P_A = 1 W, P_B = 2 W (3 W in all); in
// parallel: P_A = 9 W, P_B = 4.5 W (13.5 W in all). Both arrangements hang on one battery.
TemplateScene build_two_lamps(const TranslationTable& t) {
    // Each lamp is drawn twice, so both arrangements run side by side and no switching is needed.
    // The ideal battery gives both the same 6 V, and neither affects the other.
    SceneBuilder s(t, "Two Lamps: Series or Parallel");
    s.about("Two different lamps, first in series and then in parallel, on the same battery.",
            "In series the lamp with the larger resistance takes more power; in parallel the one "
            "with the smaller resistance does.");
    set_problem(s, R"(**Lyceum, Year 2 (General) · Ch. 2 Direct Current**

Two lamps, A with resistance R_A = 4 Ω and B with R_B = 8 Ω, are connected to a battery of 6 V with negligible internal resistance: first in series (lamps A1 and B1 in the figure), then in parallel (lamps A2 and B2).

1. In series: what current flows, and what power does each lamp take?
2. In parallel: what power does each lamp take?
3. Which lamp glows brighter in each arrangement?
4. What power do the two lamps take together in each arrangement?)",
                R"(## 1. In series
I = V / (R_A + R_B) = 6 V / 12 Ω = **0.5 A** through both. P_A = I²·R_A = 0.25 · 4 = **1 W** and P_B = 0.25 · 8 = **2 W**.

## 2. In parallel
Each lamp has the whole 6 V: P_A = V² / R_A = 36 / 4 = **9 W** and P_B = 36 / 8 = **4.5 W**.

## 3. Which glows brighter
In series the current is the same and P = I²·R: **B**, the larger resistance, is brighter. In parallel the voltage is the same and P = V² / R: **A**, the smaller resistance, is brighter.

## 4. The total power
In series 1 W + 2 W = **3 W**; in parallel 9 W + 4.5 W = **13.5 W**, four and a half times as much.)");
    // The battery stands further left than in the other scenes to leave room for three branches
    // two metres apart.
    s.add(CircuitPart{
        .name = "Battery", .kind = battery(6), .a = {-3.5f, -0.5f}, .b = {-3.5f, 0.5f}});
    // The points at x = -1.5, 0.5 and 2.5 are the tops of the branches; the lower rail on the next
    // line has the same ones.
    s.add(Wires{{{-3.5f, 0.5f}, {-3.5f, 1}, {-1.5f, 1}, {0.5f, 1}, {2.5f, 1}}});
    s.add(Wires{{{2.5f, -1}, {0.5f, -1}, {-1.5f, -1}, {-3.5f, -1}, {-3.5f, -0.5f}}});
    s.add(CircuitPart{.name = "Lamp A1", .kind = bulb(4), .a = {-1.5f, 1}, .b = {-1.5f, 0}});
    // B1 starts where A1 ends, at {-1.5, 0}, with no other path from that point. The two therefore
    // share the current, and B1, with twice the resistance, takes twice the voltage and twice the
    // power.
    s.add(CircuitPart{.name = "Lamp B1", .kind = bulb(8), .a = {-1.5f, 0}, .b = {-1.5f, -1}});
    s.add(Wires{{{0.5f, 1}, {0.5f, 0.5f}}});
    // A2 and B2 each have their own branch from rail to rail, so each has the full 6 V. The
    // smaller resistance then draws more: 1.5 A against 0.75 A.
    s.add(CircuitPart{.name = "Lamp A2", .kind = bulb(4), .a = {0.5f, 0.5f}, .b = {0.5f, -0.5f}});
    s.add(Wires{{{0.5f, -0.5f}, {0.5f, -1}}});
    s.add(Wires{{{2.5f, 1}, {2.5f, 0.5f}}});
    s.add(CircuitPart{.name = "Lamp B2", .kind = bulb(8), .a = {2.5f, 0.5f}, .b = {2.5f, -0.5f}});
    s.add(Wires{{{2.5f, -0.5f}, {2.5f, -1}}});
    s.add(Label{.text = "In series", .at = {-1.5f, 1.5f}});
    s.add(Label{.text = "In parallel", .at = {1.5f, 1.5f}});
    s.add(Label{.text = "Battery 6 V; lamps A 4 Ω, B 8 Ω", .at = {-0.5f, 2.1f}});
    // One current is enough for the series pair, while the powers need a meter for each lamp
    // because they are what differs between the arrangements.
    meter(s, "Current in series", "{Lamp A1}.I", "A");
    meter(s, "Power of A1 (series)", "{Lamp A1}.P", "W");
    meter(s, "Power of B1 (series)", "{Lamp B1}.P", "W");
    meter(s, "Power of A2 (parallel)", "{Lamp A2}.P", "W");
    meter(s, "Power of B2 (parallel)", "{Lamp B2}.P", "W");
    add_check(s, {.label = "Current in series",
                  .formula = "{Lamp A1}.I",
                  .expected = 0.5,
                  .tolerance = 0.005,
                  .unit = "A"});
    // The same kind of lamp takes 1 W here and 9 W in parallel: in series it has 2 V of the 6 V, a
    // third, and a third squared is a ninth.
    add_check(s, {.label = "Power of A in series",
                  .formula = "{Lamp A1}.P",
                  .expected = 1,
                  .tolerance = 0.02,
                  .unit = "W"});
    // 0.5² · 8 = 2 W, twice the power of A: with equal current the larger resistance wins.
    add_check(s, {.label = "Power of B in series",
                  .formula = "{Lamp B1}.P",
                  .expected = 2,
                  .tolerance = 0.03,
                  .unit = "W"});
    // 6² / 4 = 9 W.
    add_check(s, {.label = "Power of A in parallel",
                  .formula = "{Lamp A2}.P",
                  .expected = 9,
                  .tolerance = 0.1,
                  .unit = "W"});
    // 6² / 8 = 4.5 W, half of A's power. The order of the two lamps is the reverse of the one in
    // series, which is the point of the problem.
    add_check(s, {.label = "Power of B in parallel",
                  .formula = "{Lamp B2}.P",
                  .expected = 4.5,
                  .tolerance = 0.05,
                  .unit = "W"});
    // The total can also be found as 6 V · 0.5 A = 3 W, without the two parts.
    add_check(s, {.label = "Total in series",
                  .formula = "{Lamp A1}.P + {Lamp B1}.P",
                  .expected = 3,
                  .tolerance = 0.05,
                  .unit = "W"});
    // 9 + 4.5 = 13.5 W, also 6 V · 2.25 A. The tolerance is the sum of those allowed for the two
    // lamps.
    add_check(s, {.label = "Total in parallel",
                  .formula = "{Lamp A2}.P + {Lamp B2}.P",
                  .expected = 13.5,
                  .tolerance = 0.15,
                  .unit = "W"});
    frame_circuit(s);
    return s.take();
}

// C = 40 mF charged to 10 V, L = 1 H: ω = 1/√(L·C) = 5 rad/s, T = 2π/5 = 1.257 s,
// Q = C·V = 0.4 C, I_max = ω·Q = 2 A a quarter period in (0.314 s), E = ½·C·V² = 2 J.
constexpr double lc_problem_period = 1.256637;

TemplateScene build_lc_problem(const TranslationTable& t) {
    // The numbers are chosen to come out round: L·C = 0.04 gives ω = 5 rad/s, and from it I = 2 A
    // and E = 2 J. The half and quarter periods in the checks come from the constant above.
    SceneBuilder s(t, "LC Circuit: Period and Peak Current");
    s.about("A charged capacitor is joined to a coil by closing a switch.",
            "In an LC circuit ω = 1/√(L·C), and the greatest current is I = ω·Q.");
    set_problem(s, R"(**Lyceum, Year 3 (Science) · Ch. 1 Oscillations**

A capacitor of capacitance C = 40 mF is charged to V = 10 V. At t = 0 we close the switch, joining it to an ideal coil of self-inductance L = 1 H. The wires have no resistance.

1. What are the angular frequency and the period of the electrical oscillation?
2. What is the greatest charge of the capacitor?
3. What is the greatest current in the circuit, and when does it first flow?
4. What is the energy of the oscillation?
5. What is the capacitor's voltage after half a period?)",
                R"(## 1. Angular frequency and period
ω = 1 / √(L·C) = 1 / √(1 · 0.04) = **5 rad/s**, T = 2π / ω ≈ **1.26 s**.

## 2. The greatest charge
Q = C·V = 0.04 F · 10 V = **0.4 C**, at t = 0.

## 3. The greatest current
I = ω·Q = 5 · 0.4 = **2 A**, when the capacitor is empty, first at t = T/4 ≈ **0.31 s**.

## 4. The energy
E = ½·C·V² = ½ · 0.04 · 10² = **2 J**, also ½·L·I² = ½ · 1 · 2².

## 5. After half a period
The capacitor is charged again, the other way round: **−10 V**.)");
    // The charge is given as a voltage: 10 V on 40 mF is the 0.4 C of the second question. The
    // upper end is the positive one, so the voltage starts at +10 V.
    auto c = s.add(CircuitPart{.name = "Capacitor",
                               .kind = capacitor(0.04),
                               .a = {-1.5f, 0.5f},
                               .b = {-1.5f, -0.5f},
                               .initial_voltage = 10});
    s.add(Wires{{{-1.5f, 0.5f}, {-1.5f, 1}, {-0.5f, 1}}});
    // The problem says the switch closes at t = 0, so it is closed when the run starts. It has no
    // effect on the values; opening it is a way for the learner to stop the oscillation.
    s.add(CircuitPart{.name = "Switch",
                      .kind = doc::SwitchPart{.closed = true},
                      .a = {-0.5f, 1},
                      .b = {0.5f, 1}});
    s.add(Wires{{{0.5f, 1}, {1.5f, 1}, {1.5f, 0.5f}}});
    auto l =
        s.add(CircuitPart{.name = "Coil", .kind = coil(1), .a = {1.5f, 0.5f}, .b = {1.5f, -0.5f}});
    s.add(Wires{{{1.5f, -0.5f}, {1.5f, -1}, {-1.5f, -1}, {-1.5f, -0.5f}}});
    s.add(Label{.text = "C = 40 mF charged to 10 V, L = 1 H", .at = {0, 1.7f}});
    meter(s, "Capacitor voltage", "{Capacitor}.V", "V");
    // Q = C·V with the capacitance written out as 0.04. It swings between +0.4 and −0.4 C.
    meter(s, "Charge", "0.04 * {Capacitor}.V", "C");
    meter(s, "Current", "{Coil}.I", "A");
    // The factor 1 is the coil's inductance. It is kept in the formula so that both capacitance
    // and inductance can be found there when a part is changed.
    meter(s, "Energy", "0.5 * 0.04 * {Capacitor}.V^2 + 0.5 * 1 * {Coil}.I^2", "J");
    meter(s, "Time", "t", "s");
    // A quarter period in, at 0.314 s, the capacitor is empty and the current greatest. The
    // absolute value leaves the direction of the current out of the check.
    add_check(s, {.label = "Peak current at T/4",
                  .formula = "abs({Coil}.I)",
                  .expected = 2,
                  .tolerance = 0.03,
                  .unit = "A",
                  .time = lc_problem_period / 4});
    // The voltage has changed sign at its full size, as the last question of the problem asks.
    add_check(s, {.label = "Voltage after T/2",
                  .formula = "{Capacitor}.V",
                  .expected = -10,
                  .tolerance = 0.15,
                  .unit = "V",
                  .time = lc_problem_period / 2});
    // After a full period the loop is back where it began. A loss of more than 1.5 % of the
    // voltage on the way would fail this check.
    add_check(s, {.label = "Voltage after T",
                  .formula = "{Capacitor}.V",
                  .expected = 10,
                  .tolerance = 0.15,
                  .unit = "V",
                  .time = lc_problem_period});
    // At 2 s the energy is split, about 1.4 J in the capacitor and 0.6 J in the coil, so both
    // terms of the formula are needed to get 2 J.
    add_check(s, {.label = "Energy",
                  .formula = "0.5 * 0.04 * {Capacitor}.V^2 + 0.5 * 1 * {Coil}.I^2",
                  .expected = 2,
                  .tolerance = 0.03,
                  .unit = "J",
                  .time = 2});
    // The two curves are a quarter period apart, as the text says, so the greatest current can be
    // read off above the zero of the voltage.
    s.graph("Time", {{c, "Voltage V"}, {l, "Current I"}});
    frame_circuit(s);
    return s.take();
}

} // namespace

// Holds the builder, the English and the Greek text of one template; the constants below have the
// same shape. The Greek text writes a decimal comma, the English a point. The suggestions give
// 0.45 A at 4.5 V, 0.9 A at 9 V and, with 20 Ω, 0.3 A.
const TemplateContent ohms_law{
    build_ohms_law,
    R"(### What we will see
A 6 V battery drives a current through a 10 Ω resistor. An ammeter in the circuit measures the current and a voltmeter across the resistor measures its voltage.

### Look for
- The ammeter: 0.6 A.
- The voltmeter: the whole 6 V of the battery.
- The meter V / I: it shows the resistance, 10 Ω.

### Try this
- Work out the current with I = V / R before you press Run.
- Change the battery to 4.5 V and then to 9 V: how does the current change? Is V / I still 10 Ω?
- Change the resistor to 20 Ω: what happens to the current?

### In everyday life
The same law sets the current in every heater, toaster and kettle: the mains voltage divided by the resistance of the element.)",
    R"(### Τι θα δούμε
Μια μπαταρία 6 V δίνει ρεύμα σε έναν αντιστάτη 10 Ω. Ένα αμπερόμετρο στο κύκλωμα μετρά την ένταση του ρεύματος και ένα βολτόμετρο στα άκρα του αντιστάτη μετρά την τάση του.

### Τι να προσέξουμε
- Το αμπερόμετρο: 0,6 A.
- Το βολτόμετρο: όλη την τάση της μπαταρίας, 6 V.
- Το όργανο V / I: δείχνει την αντίσταση, 10 Ω.

### Δοκίμασε
- Υπολόγισε την ένταση με τον τύπο I = V / R πριν πατήσεις Εκτέλεση.
- Άλλαξε τη μπαταρία σε 4,5 V και μετά σε 9 V: πώς αλλάζει η ένταση; Μένει το V / I ίσο με 10 Ω;
- Άλλαξε τον αντιστάτη σε 20 Ω: τι παθαίνει η ένταση;

### Στην καθημερινή ζωή
Ο ίδιος νόμος ορίζει το ρεύμα σε κάθε θερμάστρα, τοστιέρα και βραστήρα: η τάση του δικτύου διά την αντίσταση του θερμαντικού στοιχείου.)",
    "",
};

// The texts call the bulbs by the numbers given in the builder and name sides, so the series pair
// has to stay on the left. Opening the switch brings the battery's current from 1.25 A down to
// 0.75 A while Bulb 3 keeps its 0.5 A.
const TemplateContent bulbs_in_series_and_in_parallel{
    build_bulbs,
    R"(### What we will see
One 6 V battery lights four equal bulbs of 12 Ω. On the left, Bulb 1 and Bulb 2 are in series; on the right, Bulb 3 and Bulb 4 are in parallel. The bulbs in series glow dimly, the bulbs in parallel brightly.

### Look for
- Bulbs 1 and 2 share the voltage: 3 V each, and the same 0.25 A flows through both.
- Bulbs 3 and 4 each have the whole 6 V and take 0.5 A each.
- The power: 0.75 W for a bulb in series, 3 W for a bulb in parallel, four times as much.

### Try this
- Open the switch: Bulb 4 goes out. What happens to Bulb 3?
- Predict the current the battery gives, then check its meter.
- What would happen to Bulb 1 if Bulb 2 burnt out? Change Bulb 2's resistance to a very large value to see.

### In everyday life
The lamps and sockets of a house are in parallel: each gets the full mains voltage and one can be switched off without the others. Old Christmas lights were in series: when one bulb failed, all went out.)",
    R"(### Τι θα δούμε
Μία μπαταρία 6 V ανάβει τέσσερις ίδιους λαμπτήρες των 12 Ω. Αριστερά, ο Λαμπτήρας 1 και ο Λαμπτήρας 2 είναι συνδεδεμένοι σε σειρά· δεξιά, ο Λαμπτήρας 3 και ο Λαμπτήρας 4 είναι συνδεδεμένοι παράλληλα. Οι λαμπτήρες σε σειρά φωτοβολούν αμυδρά, οι παράλληλοι έντονα.

### Τι να προσέξουμε
- Οι λαμπτήρες 1 και 2 μοιράζονται την τάση: 3 V ο καθένας, και το ίδιο ρεύμα 0,25 A περνά και από τους δύο.
- Οι λαμπτήρες 3 και 4 έχουν ο καθένας όλη την τάση των 6 V και διαρρέονται από 0,5 A ο καθένας.
- Την ισχύ: 0,75 W για έναν λαμπτήρα σε σειρά, 3 W για έναν παράλληλο, τέσσερις φορές μεγαλύτερη.

### Δοκίμασε
- Άνοιξε τον διακόπτη: ο Λαμπτήρας 4 σβήνει. Τι γίνεται με τον Λαμπτήρα 3;
- Πρόβλεψε το ρεύμα που δίνει η μπαταρία και μετά έλεγξε το όργανό του.
- Τι θα γινόταν με τον Λαμπτήρα 1 αν καιγόταν ο Λαμπτήρας 2; Δώσε στον Λαμπτήρα 2 πολύ μεγάλη αντίσταση για να το δεις.

### Στην καθημερινή ζωή
Οι λάμπες και οι πρίζες ενός σπιτιού είναι συνδεδεμένες παράλληλα: η καθεμιά παίρνει όλη την τάση του δικτύου και μπορεί να σβήσει χωρίς τις άλλες. Τα παλιά χριστουγεννιάτικα λαμπάκια ήταν σε σειρά: όταν χαλούσε ένα, έσβηναν όλα.)",
    "",
};

// The questions have many right answers, since the ratio alone matters: equal resistors give 4.5 V
// on R2, and R1 five times R2 gives 9 · 1 / 6 = 1.5 V.
const TemplateContent voltage_divider{
    build_voltage_divider,
    R"(### What we will see
A 9 V battery drives a current through two resistors in series, R1 = 20 Ω and R2 = 10 Ω. The 9 V divides between them: 6 V on R1 and 3 V on R2, which the voltmeter shows.

### Look for
- The same current, 0.3 A, flows through both resistors.
- The larger resistor takes the larger share of the voltage: R1 is twice R2 and has twice its voltage.
- The meter V1 + V2: always the battery's 9 V.

### Try this
- Predict the voltmeter's reading with V₂ = V · R₂ / (R₁ + R₂).
- Make R1 and R2 equal: how does the voltage divide?
- Which values of R1 and R2 give 4.5 V on R2? And 1.5 V?

### In everyday life
A volume knob and a light dimmer are voltage dividers: turning the knob moves a contact along a resistor and picks off a share of the voltage.)",
    R"(### Τι θα δούμε
Μια μπαταρία 9 V δίνει ρεύμα σε δύο αντιστάτες συνδεδεμένους σε σειρά, R1 = 20 Ω και R2 = 10 Ω. Τα 9 V μοιράζονται: 6 V στον R1 και 3 V στον R2, όσο δείχνει το βολτόμετρο.

### Τι να προσέξουμε
- Το ίδιο ρεύμα, 0,3 A, περνά και από τους δύο αντιστάτες.
- Ο μεγαλύτερος αντιστάτης παίρνει το μεγαλύτερο μέρος της τάσης: ο R1 είναι διπλάσιος από τον R2 και έχει διπλάσια τάση.
- Το όργανο V1 + V2: πάντα τα 9 V της μπαταρίας.

### Δοκίμασε
- Πρόβλεψε την ένδειξη του βολτομέτρου με τον τύπο V₂ = V · R₂ / (R₁ + R₂).
- Κάνε τους R1 και R2 ίσους: πώς μοιράζεται η τάση;
- Ποιες τιμές των R1 και R2 δίνουν 4,5 V στον R2; Και 1,5 V;

### Στην καθημερινή ζωή
Το κουμπί της έντασης του ήχου και ο ρυθμιστής φωτισμού είναι διαιρέτες τάσης: όταν στρίβουμε το κουμπί, μια επαφή γλιστρά πάνω σε έναν αντιστάτη και παίρνει ένα μέρος της τάσης.)",
    "",
};

// The texts count on the switch being closed at the start and on the button's label "Back to
// Start". With the resistance doubled τ becomes 4 s, so the voltage reaches 3.8 V after 4 s
// instead of 2 s.
const TemplateContent charging_a_capacitor{
    build_charging,
    R"(### What we will see
At the start the switch is closed: a 6 V battery charges a 2 mF capacitor through a 1 kΩ resistor. The capacitor's voltage climbs quickly at first and then ever more slowly towards 6 V, and the current falls away to nothing.

### Look for
- The graph of the capacitor's voltage: a curve that flattens out below 6 V.
- After τ = R·C = 2 s the voltage is about 3.8 V, 63 % of the way.
- The current starts at 6 mA (6 V / 1 kΩ) and ends at zero, when the capacitor is full.

### Try this
- Work out τ = R·C and predict the voltage after 2 s.
- Open the switch halfway through: the capacitor keeps its charge. Close it again and the charging goes on.
- Double the resistance: how long does the charging take now? Press Back to Start to watch it.

### In everyday life
A camera's flash charges a capacitor and then empties it in a moment through the lamp. The blinking of indicator lights and many timers use the time a capacitor takes to charge.)",
    R"(### Τι θα δούμε
Στην αρχή ο διακόπτης είναι κλειστός: μια μπαταρία 6 V φορτίζει έναν πυκνωτή 2 mF μέσα από έναν αντιστάτη 1 kΩ. Η τάση του πυκνωτή ανεβαίνει γρήγορα στην αρχή και μετά όλο και πιο αργά προς τα 6 V, ενώ το ρεύμα μικραίνει ώσπου μηδενίζεται.

### Τι να προσέξουμε
- Τη γραφική παράσταση της τάσης του πυκνωτή: μια καμπύλη που ισιώνει κάτω από τα 6 V.
- Μετά από χρόνο τ = R·C = 2 s η τάση είναι περίπου 3,8 V, το 63 % της τελικής.
- Το ρεύμα ξεκινά από 6 mA (6 V / 1 kΩ) και μηδενίζεται όταν ο πυκνωτής φορτιστεί.

### Δοκίμασε
- Υπολόγισε τη σταθερά χρόνου τ = R·C και πρόβλεψε την τάση μετά από 2 s.
- Άνοιξε τον διακόπτη στη μέση της φόρτισης: ο πυκνωτής κρατά το φορτίο του. Κλείσ' τον ξανά και η φόρτιση συνεχίζεται.
- Διπλασίασε την αντίσταση: πόσο διαρκεί τώρα η φόρτιση; Πάτησε Επιστροφή στην αρχή για να τη δεις.

### Στην καθημερινή ζωή
Το φλας μιας φωτογραφικής μηχανής φορτίζει έναν πυκνωτή και τον αδειάζει σε μια στιγμή μέσα από τη λάμπα. Τα φλας των αυτοκινήτων και πολλοί χρονοδιακόπτες χρησιμοποιούν τον χρόνο που χρειάζεται ένας πυκνωτής για να φορτιστεί.)",
    "",
};

// With 10 Ω in place of 220 Ω the LED would carry about 4.2 / 11 = 0.38 A, more than ten times
// what it stands. With the battery turned round Bulb 2 lights through Diode 2, while Bulb 1 and
// the LED stay dark.
const TemplateContent diodes_and_leds{
    build_diodes,
    R"(### What we will see
A 6 V battery feeds three branches. In the first a diode points the way the current flows and Bulb 1 lights. In the second the diode is turned round and Bulb 2 stays dark. In the third a red LED lights, protected by a 220 Ω resistor.

### Look for
- Diode 1 takes only about 0.7 V; the rest is left for Bulb 1.
- Diode 2 holds the whole 6 V and lets almost no current through.
- The LED's current: about 19 mA, below the 30 mA an LED stands.

### Try this
- Predict the current in Bulb 1: I = (6 V − 0.7 V) / 12 Ω, a little less because of the diode's own resistance.
- Make the LED's resistor 10 Ω: the LED is overloaded. Why does an LED always need a resistor?
- Turn the battery round: which bulbs light now?

### In everyday life
Diodes keep the current in a charger going one way; LEDs light our screens, torches and traffic lights, and always sit behind a resistor or a circuit that limits their current.)",
    R"(### Τι θα δούμε
Μια μπαταρία 6 V τροφοδοτεί τρεις κλάδους. Στον πρώτο μια δίοδος είναι ορθά πολωμένη και ο Λαμπτήρας 1 ανάβει. Στον δεύτερο η δίοδος είναι ανάστροφα πολωμένη και ο Λαμπτήρας 2 μένει σβηστός. Στον τρίτο ανάβει ένα κόκκινο LED, που το προστατεύει ένας αντιστάτης 220 Ω.

### Τι να προσέξουμε
- Η Δίοδος 1 παίρνει μόνο περίπου 0,7 V· τα υπόλοιπα μένουν για τον Λαμπτήρα 1.
- Η Δίοδος 2 έχει στα άκρα της όλα τα 6 V και δεν αφήνει σχεδόν καθόλου ρεύμα να περάσει.
- Το ρεύμα του LED: περίπου 19 mA, κάτω από τα 30 mA που αντέχει ένα LED.

### Δοκίμασε
- Πρόβλεψε το ρεύμα στον Λαμπτήρα 1: I = (6 V − 0,7 V) / 12 Ω, λίγο λιγότερο λόγω της αντίστασης της ίδιας της διόδου.
- Κάνε τον αντιστάτη του LED 10 Ω: το LED υπερφορτώνεται. Γιατί ένα LED χρειάζεται πάντα αντιστάτη;
- Γύρισε ανάποδα τη μπαταρία: ποιοι λαμπτήρες ανάβουν τώρα;

### Στην καθημερινή ζωή
Οι δίοδοι κρατούν το ρεύμα ενός φορτιστή προς μία κατεύθυνση· τα LED φωτίζουν οθόνες, φακούς και φανάρια και έχουν πάντα μπροστά τους έναν αντιστάτη ή ένα κύκλωμα που περιορίζει το ρεύμα τους.)",
    "",
};

// The suggestions rest on the circuit's layout: the switch lies before both branches, so opening
// it leaves the coil a path back through Bulb 2, whose current then changes sign. With 24 H the
// time constant is 2 s.
const TemplateContent a_coil_delays_the_current{
    build_coil,
    R"(### What we will see
The switch closes at the start. Two equal 12 Ω bulbs are in parallel on a 6 V battery, but Bulb 1 has a 12 H coil in its branch. Bulb 2 lights at once; Bulb 1 brightens slowly, as the current through the coil grows.

### Look for
- The graph: the current in Bulb 2 jumps to 0.5 A; the current in the coil rises along a curve towards the same 0.5 A.
- After τ = L / R = 1 s the coil's current is about 0.32 A, 63 % of the way.
- The coil's voltage: 6 V at first, falling to zero as the current settles.

### Try this
- Predict the coil's current after 1 s.
- Once both bulbs are lit, open the switch: the coil keeps its current going round through both bulbs for a moment. Look at Bulb 2's current: which way does it flow now?
- Make the coil 24 H: how long does the current take to rise? Press Back to Start to watch it.

### In everyday life
Coils smooth the current in power supplies and hold back sudden surges; the spark when a plug is pulled out of a running motor comes from its coils keeping the current going.)",
    R"(### Τι θα δούμε
Ο διακόπτης κλείνει στην αρχή. Δύο ίδιοι λαμπτήρες των 12 Ω είναι συνδεδεμένοι παράλληλα σε μια μπαταρία 6 V, αλλά στον κλάδο του Λαμπτήρα 1 υπάρχει ένα πηνίο 12 H. Ο Λαμπτήρας 2 ανάβει αμέσως· ο Λαμπτήρας 1 δυναμώνει σιγά σιγά, καθώς μεγαλώνει το ρεύμα στο πηνίο.

### Τι να προσέξουμε
- Τη γραφική παράσταση: το ρεύμα στον Λαμπτήρα 2 πηδά στα 0,5 A· το ρεύμα στο πηνίο ανεβαίνει πάνω σε μια καμπύλη προς τα ίδια 0,5 A.
- Μετά από χρόνο τ = L / R = 1 s το ρεύμα του πηνίου είναι περίπου 0,32 A, το 63 % του τελικού.
- Την τάση του πηνίου: 6 V στην αρχή, που μικραίνει ώσπου μηδενίζεται όταν σταθεροποιηθεί το ρεύμα.

### Δοκίμασε
- Πρόβλεψε το ρεύμα του πηνίου μετά από 1 s.
- Όταν ανάψουν και οι δύο λαμπτήρες, άνοιξε τον διακόπτη: το πηνίο κρατά για λίγο το ρεύμα του, που κυκλοφορεί μέσα από τους δύο λαμπτήρες. Κοίτα το ρεύμα του Λαμπτήρα 2: προς τα πού κυλά τώρα;
- Κάνε το πηνίο 24 H: πόσο χρόνο χρειάζεται τώρα το ρεύμα για να ανέβει; Πάτησε Επιστροφή στην αρχή για να το δεις.

### Στην καθημερινή ζωή
Τα πηνία εξομαλύνουν το ρεύμα στα τροφοδοτικά και συγκρατούν τις απότομες αυξήσεις του· ο σπινθήρας όταν βγάζουμε την πρίζα ενός μοτέρ που δουλεύει οφείλεται στα πηνία του, που κρατούν το ρεύμα.)",
    "",
};

// A capacitor four times larger doubles the period to about 3.97 s, since the period grows with
// the square root. The two energy meters would need their 0.01 changed to keep the total right.
const TemplateContent lc_oscillation{
    build_lc,
    R"(### What we will see
A 10 mF capacitor, charged to 6 V, is joined to a 10 H coil. The capacitor empties through the coil, the coil keeps the current going and charges the capacitor the other way round, and so on: the charge swings back and forth, about once every 2 s.

### Look for
- The graph: the capacitor's voltage and the current are both waves, a quarter period apart.
- When the voltage is zero the current is greatest, about 0.19 A, and the other way round.
- The energy meters: the energy passes from the capacitor to the coil and back; their total stays 0.18 J.

### Try this
- Work out the period with T = 2π·√(L·C) and check it on the graph.
- Make the capacitor four times larger: what happens to the period?
- Put a small resistor in the loop: what happens to the oscillation?

### In everyday life
Every radio is tuned by an LC circuit: turning the dial changes C, and the circuit answers only the station whose frequency matches its own.)",
    R"(### Τι θα δούμε
Ένας πυκνωτής 10 mF, φορτισμένος στα 6 V, συνδέεται με ένα πηνίο 10 H. Ο πυκνωτής εκφορτίζεται μέσα από το πηνίο, το πηνίο κρατά το ρεύμα και φορτίζει τον πυκνωτή ανάποδα, και ούτω καθεξής: το φορτίο ταλαντώνεται, περίπου μία φορά κάθε 2 s.

### Τι να προσέξουμε
- Τη γραφική παράσταση: η τάση του πυκνωτή και η ένταση του ρεύματος είναι και οι δύο κύματα, με διαφορά ενός τετάρτου της περιόδου.
- Όταν η τάση μηδενίζεται το ρεύμα είναι μέγιστο, περίπου 0,19 A, και αντίστροφα.
- Τα όργανα της ενέργειας: η ενέργεια περνά από τον πυκνωτή στο πηνίο και πίσω· το άθροισμά τους μένει 0,18 J.

### Δοκίμασε
- Υπολόγισε την περίοδο με τον τύπο T = 2π·√(L·C) και έλεγξέ την στη γραφική παράσταση.
- Κάνε τον πυκνωτή τέσσερις φορές μεγαλύτερο: τι παθαίνει η περίοδος;
- Βάλε έναν μικρό αντιστάτη στο κύκλωμα: τι γίνεται με την ταλάντωση;

### Στην καθημερινή ζωή
Κάθε ραδιόφωνο συντονίζεται με ένα κύκλωμα LC: όταν γυρίζουμε το κουμπί αλλάζει η χωρητικότητα C, και το κύκλωμα αποκρίνεται μόνο στον σταθμό που έχει την ίδια συχνότητα με τη δική του.)",
    "",
};

// Away from resonance the coil and the capacitor no longer cancel: at 0.5 Hz the circuit has about
// 26 Ω and the peak is 0.23 A, and at 2 Hz it is nearly the same. With 20 Ω at 1 Hz the peak is
// 0.3 A.
const TemplateContent rlc_resonance{
    build_rlc,
    R"(### What we will see
An AC source of 6 V at 1 Hz drives a 10 Ω resistor, a 2.5 H coil and a 10 mF capacitor in series. This is almost exactly their resonant frequency: after a short start the current swings with 0.6 A, as if the coil and the capacitor were not there.

### Look for
- The graph: the resistor's voltage and the current rise and fall together, in step with the source.
- The coil's voltage swings up to about 9.4 V, more than the source's 6 V, and so does the capacitor's.
- The meter "Coil and capacitor together": close to zero, because their voltages are opposite at every moment.

### Try this
- Work out f₀ = 1 / (2π·√(L·C)) and compare it with the source's 1 Hz.
- Change the source's frequency to 0.5 Hz and then to 2 Hz: how large is the current now?
- Make the resistor 20 Ω: how does the peak current change at resonance?

### In everyday life
A radio receiver picks one station out of many by resonance; so does the tuning circuit of a mobile phone. In a circuit at resonance the coil's and the capacitor's voltages can be many times the source's, and the engineers who build such circuits allow for it.)",
    R"(### Τι θα δούμε
Μια πηγή εναλλασσόμενης τάσης 6 V στο 1 Hz τροφοδοτεί έναν αντιστάτη 10 Ω, ένα πηνίο 2,5 H και έναν πυκνωτή 10 mF συνδεδεμένους σε σειρά. Η συχνότητα αυτή είναι σχεδόν ακριβώς η συχνότητα συντονισμού τους: μετά από ένα σύντομο μεταβατικό στάδιο, το ρεύμα ταλαντώνεται με πλάτος 0,6 A, σαν να μην υπήρχαν το πηνίο και ο πυκνωτής.

### Τι να προσέξουμε
- Τη γραφική παράσταση: η τάση του αντιστάτη και η ένταση του ρεύματος ανεβαίνουν και κατεβαίνουν μαζί, σε φάση με την πηγή.
- Η τάση του πηνίου φτάνει περίπου τα 9,4 V, περισσότερο από τα 6 V της πηγής, και το ίδιο η τάση του πυκνωτή.
- Το όργανο «Πηνίο και πυκνωτής μαζί»: κοντά στο μηδέν, γιατί οι τάσεις τους είναι αντίθετες σε κάθε στιγμή.

### Δοκίμασε
- Υπολόγισε τη συχνότητα f₀ = 1 / (2π·√(L·C)) και σύγκρινέ τη με το 1 Hz της πηγής.
- Άλλαξε τη συχνότητα της πηγής σε 0,5 Hz και μετά σε 2 Hz: πόσο είναι τώρα το ρεύμα;
- Κάνε τον αντιστάτη 20 Ω: πώς αλλάζει το μέγιστο ρεύμα στον συντονισμό;

### Στην καθημερινή ζωή
Ένας ραδιοφωνικός δέκτης ξεχωρίζει έναν σταθμό ανάμεσα σε πολλούς με συντονισμό· το ίδιο και το κύκλωμα συντονισμού ενός κινητού τηλεφώνου. Σε ένα κύκλωμα σε συντονισμό οι τάσεις του πηνίου και του πυκνωτή μπορεί να είναι πολλαπλάσιες της τάσης της πηγής, και οι μηχανικοί που κατασκευάζουν τέτοια κυκλώματα το λαμβάνουν υπόψη.)",
    "",
};

const TemplateContent alternating_current_in_a_resistor{
    build_ac_resistor,
    R"(### What we will see
An AC source of 6 V peak at 1 Hz drives a current through a 10 Ω resistor. Once a second the voltage swings from +6 V to −6 V and back, and the current follows it, flowing one way and then the other.

### Look for
- The graph: voltage and current are waves that rise and fall together, in step.
- The current's peak: 6 V / 10 Ω = 0.6 A.
- The power: it is never negative, swings between 0 and 3.6 W twice a second, and averages 1.8 W.

### Try this
- Work out the effective values: V = 6 V / √2 ≈ 4.2 V and I = 0.6 A / √2 ≈ 0.42 A. Their product is the mean power.
- Make the frequency 0.5 Hz: is the peak current any different?
- Predict the current at the moment the voltage is −3 V.

### In everyday life
The mains supply is alternating: 230 V effective at 50 Hz, too fast for the eye to see the lamps flicker. Its peak is 230 V · √2 ≈ 325 V.)",
    R"(### Τι θα δούμε
Μια πηγή εναλλασσόμενης τάσης με πλάτος 6 V στο 1 Hz δίνει ρεύμα σε έναν αντιστάτη 10 Ω. Μία φορά κάθε δευτερόλεπτο η τάση πηγαίνει από +6 V σε −6 V και πίσω, και το ρεύμα την ακολουθεί, κυλώντας πότε προς τη μία φορά και πότε προς την άλλη.

### Τι να προσέξουμε
- Τη γραφική παράσταση: η τάση και η ένταση είναι κύματα που ανεβαίνουν και κατεβαίνουν μαζί, σε φάση.
- Το πλάτος της έντασης: 6 V / 10 Ω = 0,6 A.
- Την ισχύ: δεν γίνεται ποτέ αρνητική, πηγαίνει από 0 σε 3,6 W δύο φορές το δευτερόλεπτο και κατά μέσο όρο είναι 1,8 W.

### Δοκίμασε
- Υπολόγισε τις ενεργές τιμές: V = 6 V / √2 ≈ 4,2 V και I = 0,6 A / √2 ≈ 0,42 A. Το γινόμενό τους είναι η μέση ισχύς.
- Κάνε τη συχνότητα 0,5 Hz: αλλάζει το πλάτος της έντασης;
- Πρόβλεψε την ένταση τη στιγμή που η τάση είναι −3 V.

### Στην καθημερινή ζωή
Η τάση του δικτύου είναι εναλλασσόμενη: ενεργός τιμή 230 V στα 50 Hz, πολύ γρήγορα για να δει το μάτι τις λάμπες να τρεμοπαίζουν. Το πλάτος της είναι 230 V · √2 ≈ 325 V.)",
    "",
};

// With the diode turned round the load gets the negative halves, down to about −5.25 V. The last
// sentence of the English text leads on to the bridge, the next template.
const TemplateContent half_wave_rectifier{
    build_half_wave,
    R"(### What we will see
An AC source of 6 V peak at 1 Hz feeds a 100 Ω load through a diode. In one half of each period the diode conducts and the load gets a pulse of voltage; in the other half the diode blocks and the load gets nothing.

### Look for
- The graph: the source's voltage is a full wave, the load's voltage only its positive halves.
- The load's peak: about 5.25 V, the source's 6 V less the diode's 0.7 V (and a little on its own resistance).
- In the negative half the diode holds the whole −6 V.

### Try this
- Predict the greatest voltage across the load.
- Turn the diode round: which halves reach the load now?
- Is the load's current ever negative? Look at its meter.

### In everyday life
A simple phone charger must turn the alternating mains into a current that flows one way: diodes do that. A half-wave rectifier wastes half of each period; the bridge rectifier does better.)",
    R"(### Τι θα δούμε
Μια πηγή εναλλασσόμενης τάσης με πλάτος 6 V στο 1 Hz τροφοδοτεί ένα φορτίο 100 Ω μέσα από μια δίοδο. Στη μία μισή κάθε περιόδου η δίοδος άγει και το φορτίο παίρνει έναν παλμό τάσης· στην άλλη μισή η δίοδος δεν άγει και το φορτίο δεν παίρνει τίποτα.

### Τι να προσέξουμε
- Τη γραφική παράσταση: η τάση της πηγής είναι ένα πλήρες κύμα, η τάση του φορτίου μόνο οι θετικές του ημιπερίοδοι.
- Τη μέγιστη τάση του φορτίου: περίπου 5,25 V, τα 6 V της πηγής μείον τα 0,7 V της διόδου (και λίγο ακόμη στη δική της αντίσταση).
- Στην αρνητική ημιπερίοδο η δίοδος έχει στα άκρα της όλα τα −6 V.

### Δοκίμασε
- Πρόβλεψε τη μέγιστη τάση στα άκρα του φορτίου.
- Γύρισε ανάποδα τη δίοδο: ποιες ημιπερίοδοι φτάνουν τώρα στο φορτίο;
- Γίνεται ποτέ αρνητικό το ρεύμα του φορτίου; Κοίτα το όργανό του.

### Στην καθημερινή ζωή
Ένας απλός φορτιστής κινητού πρέπει να κάνει την εναλλασσόμενη τάση του δικτύου ρεύμα που κυλά προς μία φορά: αυτό κάνουν οι δίοδοι. Ο ανορθωτής μισού κύματος χάνει τη μισή κάθε περίοδο· η γέφυρα ανόρθωσης τα καταφέρνει καλύτερα.)",
    "",
};

// The texts describe the drawing, four diodes pointing up in the posts of an H, and name D1 to D4
// by their places in it. Moving or renaming a diode in the builder makes the instructions wrong.
const TemplateContent bridge_rectifier{
    build_bridge,
    R"(### What we will see
Four diodes, all pointing up, stand in the two posts of an H, with the AC source across its bar and the 100 Ω load on the right. In each half of the period two diodes conduct, and the current goes down through the load the same way: both halves of the wave reach the load, positive.

### Look for
- The graph: the source's voltage is a full wave; the load's voltage is a row of positive humps, two every period.
- In the first half D1 and D4 conduct; in the second half D2 and D3. The current meters of D1 and D2 take turns.
- The load's peak: about 4.5 V, the source's 6 V less two forward voltages of 0.7 V.

### Try this
- Follow the current with your finger in each half of the period: through which diodes does it pass?
- Predict the load's voltage at t = 0.75 s, when the source is at −6 V.
- Turn D1 round: which half of the wave still reaches the load, and how?

### In everyday life
Almost every device that plugs into the mains has a bridge rectifier inside: the chargers of phones and laptops, the power supplies of televisions and computers.)",
    R"(### Τι θα δούμε
Τέσσερις δίοδοι, όλες με φορά προς τα πάνω, βρίσκονται στις δύο κολόνες ενός Η, με την πηγή εναλλασσόμενης τάσης στην οριζόντια γραμμή του και το φορτίο 100 Ω στα δεξιά. Σε κάθε μισή περίοδο άγουν δύο δίοδοι και το ρεύμα περνά από το φορτίο προς τα κάτω, πάντα με την ίδια φορά: και οι δύο ημιπερίοδοι φτάνουν στο φορτίο, θετικές.

### Τι να προσέξουμε
- Τη γραφική παράσταση: η τάση της πηγής είναι ένα πλήρες κύμα· η τάση του φορτίου είναι μια σειρά από θετικούς λόφους, δύο σε κάθε περίοδο.
- Στην πρώτη ημιπερίοδο άγουν οι D1 και D4· στη δεύτερη οι D2 και D3. Τα όργανα ρεύματος των D1 και D2 εναλλάσσονται.
- Τη μέγιστη τάση του φορτίου: περίπου 4,5 V, τα 6 V της πηγής μείον δύο φορές τα 0,7 V μιας διόδου.

### Δοκίμασε
- Ακολούθησε με το δάχτυλο το ρεύμα σε κάθε ημιπερίοδο: από ποιες διόδους περνά;
- Πρόβλεψε την τάση του φορτίου τη στιγμή t = 0,75 s, όταν η πηγή είναι στα −6 V.
- Γύρισε ανάποδα τη D1: ποια ημιπερίοδος φτάνει ακόμη στο φορτίο, και πώς;

### Στην καθημερινή ζωή
Σχεδόν κάθε συσκευή που μπαίνει στην πρίζα έχει μέσα της μια γέφυρα ανόρθωσης: οι φορτιστές των κινητών και των φορητών υπολογιστών, τα τροφοδοτικά των τηλεοράσεων και των υπολογιστών.)",
    "",
};

// Without R3 the circuit has 10 + 30 = 40 Ω and the battery gives 0.225 A. R1 takes the most
// power, 0.45² · 10 ≈ 2.0 W, against 1.35 W for R3 and 0.68 W for R2.
const TemplateContent circuit_with_three_resistors{
    build_three_resistors,
    R"(### What we will see
A 9 V battery feeds R1 = 10 Ω in series with R2 = 30 Ω and R3 = 15 Ω in parallel. The meters show the battery's current and the voltages and currents of the resistors.

### Look for
- The battery's current, 0.45 A, passes whole through R1.
- R2 and R3 have the same voltage, 4.5 V; the smaller resistance takes the larger current.
- The currents in R2 and R3 add up to the battery's current.

### Try this
- Work out the total resistance before you look at the meters.
- Remove R3 (make it very large): what happens to the battery's current?
- Which resistor takes the most power?

### In everyday life
The wiring of a house and of a car mixes series and parallel: the cable to a room is in series with the lamps and sockets of the room, which are in parallel.)",
    R"(### Τι θα δούμε
Μια μπαταρία 9 V τροφοδοτεί τον R1 = 10 Ω σε σειρά με τους R2 = 30 Ω και R3 = 15 Ω, που είναι συνδεδεμένοι παράλληλα. Τα όργανα δείχνουν το ρεύμα της μπαταρίας και τις τάσεις και τα ρεύματα των αντιστατών.

### Τι να προσέξουμε
- Το ρεύμα της μπαταρίας, 0,45 A, περνά ολόκληρο από τον R1.
- Οι R2 και R3 έχουν την ίδια τάση, 4,5 V· η μικρότερη αντίσταση διαρρέεται από το μεγαλύτερο ρεύμα.
- Τα ρεύματα στους R2 και R3 έχουν άθροισμα το ρεύμα της μπαταρίας.

### Δοκίμασε
- Υπολόγισε την ολική αντίσταση πριν κοιτάξεις τα όργανα.
- Βγάλε τον R3 (δώσε του πολύ μεγάλη αντίσταση): τι γίνεται με το ρεύμα της μπαταρίας;
- Ποιος αντιστάτης παίρνει τη μεγαλύτερη ισχύ;

### Στην καθημερινή ζωή
Η ηλεκτρική εγκατάσταση ενός σπιτιού και ενός αυτοκινήτου συνδυάζει σύνδεση σε σειρά και παράλληλη: το καλώδιο προς ένα δωμάτιο είναι σε σειρά με τις λάμπες και τις πρίζες του δωματίου, που είναι συνδεδεμένες παράλληλα.)",
    "",
};

// With 1 Ω the current is 3 A and the terminals show 3 V. The greatest power goes to a resistor
// equal to the internal resistance: at 0.5 Ω it is 4.5² · 0.5 ≈ 10.1 W, and the battery loses as
// much inside.
const TemplateContent battery_with_internal_resistance{
    build_internal_resistance,
    R"(### What we will see
A 4.5 V battery with an internal resistance of 0.5 Ω feeds a 4 Ω resistor. A voltmeter across the battery's terminals shows less than its electromotive force: part of the voltage is lost inside the battery.

### Look for
- The current: 1 A.
- The voltmeter: 4 V, not 4.5 V.
- The power lost inside the battery: 0.5 W of the 4.5 W it makes.

### Try this
- Make the resistor 1 Ω: what happens to the current and to the terminal voltage?
- Make the resistor very large: what does the voltmeter show now, and why?
- Which resistor takes the greatest power from this battery? Try 0.5 Ω.

### In everyday life
When a car's starter motor turns, its large current makes the battery's terminal voltage drop, and the headlights dim for a moment. An old battery has a large internal resistance.)",
    R"(### Τι θα δούμε
Μια μπαταρία 4,5 V με εσωτερική αντίσταση 0,5 Ω τροφοδοτεί έναν αντιστάτη 4 Ω. Ένα βολτόμετρο στους πόλους της μπαταρίας δείχνει λιγότερο από την ηλεκτρεγερτική της δύναμη: ένα μέρος της τάσης χάνεται μέσα στη μπαταρία.

### Τι να προσέξουμε
- Την ένταση του ρεύματος: 1 A.
- Το βολτόμετρο: 4 V, όχι 4,5 V.
- Την ισχύ που χάνεται μέσα στη μπαταρία: 0,5 W από τα 4,5 W που δίνει.

### Δοκίμασε
- Κάνε τον αντιστάτη 1 Ω: τι γίνεται με την ένταση και με την πολική τάση;
- Κάνε τον αντιστάτη πολύ μεγάλο: τι δείχνει τώρα το βολτόμετρο και γιατί;
- Ποιος αντιστάτης παίρνει τη μεγαλύτερη ισχύ από αυτή τη μπαταρία; Δοκίμασε 0,5 Ω.

### Στην καθημερινή ζωή
Όταν γυρίζει η μίζα ενός αυτοκινήτου, το μεγάλο ρεύμα της ρίχνει την πολική τάση της μπαταρίας και τα φώτα χαμηλώνουν για μια στιγμή. Μια παλιά μπαταρία έχει μεγάλη εσωτερική αντίσταση.)",
    "",
};

// The texts tell the lamps apart by side and number, A1 and B1 on the left, A2 and B2 on the
// right, as the builder places them. With 4 Ω for all of them the series pair would take 2.25 W
// each and the parallel pair 9 W each.
const TemplateContent two_lamps_series_or_parallel{
    build_two_lamps,
    R"(### What we will see
Two different lamps, A of 4 Ω and B of 8 Ω, are on the same 6 V battery twice: in series on the left (A1 and B1) and in parallel on the right (A2 and B2).

### Look for
- In series the same 0.5 A flows through both lamps and B, the larger resistance, glows brighter.
- In parallel both have 6 V and A, the smaller resistance, glows brighter.
- The total power: 3 W in series, 13.5 W in parallel.

### Try this
- Predict which lamp glows brighter in each arrangement before you press Run.
- Make the two lamps equal: which of the four lamps glow alike?
- Work out the battery's current and check its meter.

### In everyday life
Lamps for the mains are made for parallel connection: a 100 W lamp has a smaller resistance than a 40 W lamp. Put in series, the 40 W lamp would glow the brighter.)",
    R"(### Τι θα δούμε
Δύο διαφορετικοί λαμπτήρες, ο Α των 4 Ω και ο Β των 8 Ω, συνδέονται δύο φορές στην ίδια μπαταρία 6 V: σε σειρά αριστερά (Α1 και Β1) και παράλληλα δεξιά (Α2 και Β2).

### Τι να προσέξουμε
- Σε σειρά το ίδιο ρεύμα 0,5 A περνά και από τους δύο λαμπτήρες και ο Β, με τη μεγαλύτερη αντίσταση, φωτοβολεί πιο έντονα.
- Παράλληλα και οι δύο έχουν τάση 6 V και ο Α, με τη μικρότερη αντίσταση, φωτοβολεί πιο έντονα.
- Τη συνολική ισχύ: 3 W σε σειρά, 13,5 W παράλληλα.

### Δοκίμασε
- Πρόβλεψε ποιος λαμπτήρας φωτοβολεί πιο έντονα σε κάθε σύνδεση πριν πατήσεις Εκτέλεση.
- Κάνε τους δύο λαμπτήρες ίδιους: ποιοι από τους τέσσερις φωτοβολούν το ίδιο;
- Υπολόγισε το ρεύμα της μπαταρίας και έλεγξε το όργανό του.

### Στην καθημερινή ζωή
Οι λάμπες του δικτύου είναι φτιαγμένες για παράλληλη σύνδεση: μια λάμπα 100 W έχει μικρότερη αντίσταση από μια λάμπα 40 W. Αν τις συνδέαμε σε σειρά, η λάμπα των 40 W θα φωτοβολούσε πιο έντονα.)",
    "",
};

// With a 4 H coil ω falls to 1 / √0.16 = 2.5 rad/s, so the period doubles to 2.5 s and the
// greatest current halves to 1 A. The energy stays at 2 J, as it depends on the capacitor and its
// voltage alone.
const TemplateContent lc_circuit_period_and_peak_current{
    build_lc_problem,
    R"(### What we will see
A 40 mF capacitor charged to 10 V is joined to a 1 H coil when the switch closes. The charge swings back and forth between the capacitor's plates, with a period of about 1.26 s.

### Look for
- The graph: the capacitor's voltage and the current, a quarter period apart.
- The greatest current, 2 A, when the capacitor is empty.
- The energy meter: 2 J all the time.

### Try this
- Work out ω, T and the greatest current before you press Run.
- Predict the capacitor's voltage after half a period.
- Make the coil 4 H: what happens to the period and to the greatest current?

### In everyday life
The same oscillation, millions of times a second, carries the signals of radio and television; a tuned LC circuit in the receiver picks out the one we want.)",
    R"(### Τι θα δούμε
Ένας πυκνωτής 40 mF φορτισμένος στα 10 V συνδέεται με ένα πηνίο 1 H όταν κλείνει ο διακόπτης. Το φορτίο πηγαινοέρχεται ανάμεσα στους οπλισμούς του πυκνωτή, με περίοδο περίπου 1,26 s.

### Τι να προσέξουμε
- Τη γραφική παράσταση: την τάση του πυκνωτή και την ένταση του ρεύματος, με διαφορά ενός τετάρτου της περιόδου.
- Τη μέγιστη ένταση, 2 A, όταν ο πυκνωτής είναι αφόρτιστος.
- Το όργανο της ενέργειας: 2 J σε κάθε στιγμή.

### Δοκίμασε
- Υπολόγισε τα ω, T και τη μέγιστη ένταση πριν πατήσεις Εκτέλεση.
- Πρόβλεψε την τάση του πυκνωτή μετά από μισή περίοδο.
- Κάνε το πηνίο 4 H: τι παθαίνουν η περίοδος και η μέγιστη ένταση;

### Στην καθημερινή ζωή
Η ίδια ταλάντωση, εκατομμύρια φορές το δευτερόλεπτο, μεταφέρει τα σήματα του ραδιοφώνου και της τηλεόρασης· ένα συντονισμένο κύκλωμα LC στον δέκτη ξεχωρίζει αυτό που θέλουμε.)",
    "",
};

// Some steps ask the learner to change the circuit, so their order matters: 9 V first, then back
// to 6 V with 20 Ω, then back to 10 Ω. Each text restores what the step before changed, and moving
// or removing a step would leave the circuit with values that do not fit the next answer.
std::vector<doc::LessonStep> ohms_law_steps(const doc::SceneModel& scene,
                                            const TranslationTable& table) {
    // The right option is given by its index from 0: here 0 is "in series" and, further down, 1 is
    // "1.5 times as large". The measured step gives no number of its own but names "Resistor" as
    // build_ohms_law does.
    return StepBuilder(scene, table)
        .read("A 6 V battery drives a current through a 10 Ω resistor. The ammeter is in series "
              "with the resistor; the voltmeter is across it. Press Run.")
        .choice("Look at how the meters are connected.", "The ammeter is connected…",
                {"in series, so that the whole current passes through it",
                 "in parallel, across the resistor", "anywhere, it makes no difference"},
                0, "An ammeter measures the current that passes through it, so it goes in series.")
        .number("Ohm's law: I = V / R.", "What current flows through the resistor?", 0.6, "A",
                "I = 6 V / 10 Ω = 0.6 A.")
        .choice("Now change the battery to 9 V in its inspector.",
                "With 9 V instead of 6 V the current becomes…",
                {"smaller", "1.5 times as large", "twice as large"}, 1,
                "The current is proportional to the voltage: 9 / 6 = 1.5, so 0.9 A.")
        .number("Set the battery back to 6 V and make the resistor 20 Ω.",
                "What current flows now?", 0.3, "A",
                "Twice the resistance, half the current: 6 V / 20 Ω = 0.3 A.")
        .measured("Set the resistor back to 10 Ω. Make a prediction and check it with the run.",
                  {.question = "What current flows through the 10 Ω resistor?",
                   .body = "Resistor",
                   .quantity = "Current I",
                   .statistic = Statistic::Final,
                   .unit = "A",
                   .explanation = "I = V / R = 6 V / 10 Ω = 0.6 A."})
        .written("Ohm's law in your own words.",
                 "What does the ratio V / I of a resistor tell us, and why does it stay the same?")
        .take();
}

// The values build on each other: the two currents come first, then the power of Bulb 1, which
// needs the 0.25 A found before. The switch is opened after the measured step, so the prediction
// is made with the circuit as built.
std::vector<doc::LessonStep> bulbs_in_series_and_in_parallel_steps(const doc::SceneModel& scene,
                                                                   const TranslationTable& table) {
    // The body and the quantity are given as text, "Bulb 1" and "Power P", and must match the
    // part's name in build_bulbs and the quantity used in its exercise.
    return StepBuilder(scene, table)
        .read("All four bulbs are equal, 12 Ω each. Bulbs 1 and 2 are in series; Bulbs 3 and 4 "
              "are in parallel. Press Run and compare how brightly they glow.")
        .choice("Look at the bulbs.", "Which bulbs glow brighter?",
                {"the bulbs in series", "the bulbs in parallel", "all four glow alike"}, 1,
                "Each bulb in parallel has the whole 6 V; the bulbs in series share it.")
        .number("In series the resistances add up: 12 Ω + 12 Ω.",
                "What current flows through Bulb 1?", 0.25, "A", "I = 6 V / 24 Ω = 0.25 A.")
        .number("In parallel each bulb has the battery's 6 V.",
                "What current flows through Bulb 3?", 0.5, "A", "I = 6 V / 12 Ω = 0.5 A.")
        .measured("Make a prediction and check it with the run.",
                  {.question = "What power does Bulb 1 take?",
                   .body = "Bulb 1",
                   .quantity = "Power P",
                   .statistic = Statistic::Final,
                   .unit = "W",
                   .explanation = "P = V·I = 3 V · 0.25 A = 0.75 W."})
        .choice("Open the switch: Bulb 4 goes out.", "What happens to Bulb 3?",
                {"it goes out too", "it glows just as before", "it glows brighter"}, 1,
                "Bulb 3 still has the whole 6 V: the branches in parallel do not depend on each "
                "other.")
        .written("Think of the lights of your home.",
                 "Are the lamps of a house in series or in parallel? Give two reasons.")
        .take();
}

// Made for the LC Oscillation scene: 10 mF, 10 H and 6 V are taken as given in the texts and
// answers. The period is asked twice, first from the formula and then from the run, so that the
// learner sees the two agree.
std::vector<doc::LessonStep> electrical_oscillations_steps(const doc::SceneModel& scene,
                                                           const TranslationTable& table) {
    // The number answers are rounded, 1.99 for 1.987 s and 0.19 for 0.1897 A. The answer for the
    // current follows from the energies: 0.18 J = ½ · 10 · I² gives I² = 0.036.
    return StepBuilder(scene, table)
        .read("A 10 mF capacitor charged to 6 V is joined to a 10 H coil. Press Run and watch "
              "the graph of the capacitor's voltage and the current.")
        .choice("Look at the graph.", "When the capacitor's voltage is zero, the current is…",
                {"zero too", "at its greatest", "half its greatest value"}, 1,
                "The capacitor is empty and all the energy is in the coil's magnetic field: the "
                "current is at its greatest.")
        .number("Thomson's formula: T = 2π·√(L·C).", "What is the period of the oscillation?", 1.99,
                "s", "T = 2π·√(10 · 0.01) = 2π · 0.316 ≈ 1.99 s.")
        .measured("Make a prediction and check it with the run.",
                  {.question = "What is the period of the oscillation?",
                   .body = "Capacitor",
                   .quantity = "Voltage V",
                   .statistic = Statistic::Period,
                   .unit = "s",
                   .explanation = "The run shows about 1.99 s, as T = 2π·√(L·C) gives."})
        .number("The energy ½·C·V² of the charged capacitor becomes ½·L·I² in the coil.",
                "What is the greatest current?", 0.19, "A",
                "½ · 0.01 · 6² = 0.18 J = ½ · 10 · I², so I = √0.036 ≈ 0.19 A.")
        .choice("Think about the capacitor.",
                "If the capacitance were four times larger, the period would be…",
                {"four times longer", "twice as long", "the same"}, 1, "T grows with √C: √4 = 2.")
        .written("Compare with a mass on a spring.",
                 "Which quantity of the LC circuit plays the part of the displacement, and which "
                 "the part of the speed?")
        .take();
}

// Follows the numbered questions of the problem in build_three_resistors, each step using the
// result of the one before: 20 Ω gives 0.45 A, that gives 4.5 V on R1, and what is left of the 9 V
// gives the current in R3.
std::vector<doc::LessonStep> circuit_with_three_resistors_steps(const doc::SceneModel& scene,
                                                                const TranslationTable& table) {
    // Question 4 is asked for R3 alone, as the measured step reads one body. R2's 0.15 A is in the
    // solution of the problem.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and look at the meters.")
        .number("Question 1: first R2 and R3 in parallel, then R1 in series.",
                "What is the total resistance?", 20, "Ω", "R₂₃ = 10 Ω, R = 10 + 10 = 20 Ω.")
        .number("Question 2: I = V / R.", "What current does the battery give?", 0.45, "A",
                "I = 9 V / 20 Ω = 0.45 A.")
        .number("Question 3: V₁ = I·R₁.", "What is the voltage across R1?", 4.5, "V",
                "V₁ = 0.45 A · 10 Ω = 4.5 V.")
        .measured("Question 4: predict the current in R3 and check it with the run.",
                  {.question = "What current flows through R3?",
                   .body = "R3",
                   .quantity = "Current I",
                   .statistic = Statistic::Final,
                   .unit = "A",
                   .explanation = "I₃ = 4.5 V / 15 Ω = 0.3 A."})
        .take();
}

// The step texts carry the question numbers of the statement in build_internal_resistance, so
// renumbering the problem means changing them too. The current of 1 A comes first because the
// voltage and the lost power are worked out from it.
std::vector<doc::LessonStep> battery_with_internal_resistance_steps(const doc::SceneModel& scene,
                                                                    const TranslationTable& table) {
    // The terminal voltage is measured on the body "Voltmeter", which the builder joins to the
    // battery's ends. The short circuit is asked as a calculation, so the learner does not have to
    // rewire the scene.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and look at the voltmeter.")
        .number("Question 1: I = E / (R + r).", "What current flows?", 1, "A",
                "I = 4.5 V / 4.5 Ω = 1 A.")
        .measured("Question 2: predict the voltmeter's reading and check it with the run.",
                  {.question = "What does the voltmeter across the battery show?",
                   .body = "Voltmeter",
                   .quantity = "Voltage V",
                   .statistic = Statistic::Final,
                   .unit = "V",
                   .explanation = "V = E − I·r = 4.5 − 0.5 = 4 V."})
        .number("Question 3: P = I²·r.", "What power is lost inside the battery?", 0.5, "W",
                "P = 1² · 0.5 = 0.5 W.")
        .number("Question 5: only r is left.", "What current would a short circuit draw?", 9, "A",
                "I = E / r = 4.5 / 0.5 = 9 A.")
        .take();
}

// Goes through the series case before the parallel one, as the statement does. The measured step
// asks for B1, whose 2 W can be compared with the 1 W of A1 on the meters.
std::vector<doc::LessonStep> two_lamps_series_or_parallel_steps(const doc::SceneModel& scene,
                                                                const TranslationTable& table) {
    // In the last choice 0 is lamp A. The options are single letters that match the statement, so
    // they must keep its naming of the lamps.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and compare the four lamps.")
        .number("Question 1: in series R = R_A + R_B.", "What current flows in series?", 0.5, "A",
                "I = 6 V / 12 Ω = 0.5 A.")
        .measured("Question 1: predict the power of lamp B in series and check it with the run.",
                  {.question = "What power does lamp B1 take?",
                   .body = "Lamp B1",
                   .quantity = "Power P",
                   .statistic = Statistic::Final,
                   .unit = "W",
                   .explanation = "P = I²·R_B = 0.25 · 8 = 2 W."})
        .number("Question 2: in parallel each lamp has 6 V.",
                "What power does lamp A take in parallel?", 9, "W", "P = 36 / 4 = 9 W.")
        .choice("Question 3.", "In parallel, which lamp glows brighter?", {"A", "B", "neither"}, 0,
                "Same voltage, P = V² / R: the smaller resistance takes more power.")
        .take();
}

// Question 1 has two steps, because the period that is measured follows from the angular
// frequency: 2π / 5 = 1.257 s. The later steps use ω again for the greatest current.
std::vector<doc::LessonStep>
lc_circuit_period_and_peak_current_steps(const doc::SceneModel& scene,
                                         const TranslationTable& table) {
    // The two measured steps read different bodies: the period comes from the capacitor's voltage
    // and the greatest current from the coil. The maximum reads signed values, and the coil's
    // first peak, a quarter period in, is the positive one because its a is joined through the
    // switch to the capacitor's positive end.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the graph.")
        .number("Question 1: ω = 1 / √(L·C).", "What is the angular frequency?", 5, "rad/s",
                "ω = 1 / √0.04 = 5 rad/s.")
        .measured("Question 1: predict the period and check it with the run.",
                  {.question = "What is the period of the oscillation?",
                   .body = "Capacitor",
                   .quantity = "Voltage V",
                   .statistic = Statistic::Period,
                   .unit = "s",
                   .explanation = "T = 2π / 5 ≈ 1.26 s."})
        .number("Question 2: Q = C·V.", "What is the greatest charge?", 0.4, "C",
                "Q = 0.04 · 10 = 0.4 C.")
        .measured("Question 3: predict the greatest current and check it with the run.",
                  {.question = "What is the greatest current in the circuit?",
                   .body = "Coil",
                   .quantity = "Current I",
                   .statistic = Statistic::Maximum,
                   .unit = "A",
                   .explanation = "I = ω·Q = 5 · 0.4 = 2 A."})
        .number("Question 4: E = ½·C·V².", "What is the energy of the oscillation?", 2, "J",
                "E = ½ · 0.04 · 100 = 2 J.")
        .take();
}

} // namespace vt::teaching::circuits
