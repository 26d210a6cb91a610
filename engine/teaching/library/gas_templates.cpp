/*
 * Builds five gas-law experiments with English and Greek worksheets, and the step lists of four
 * lessons about gases. A scene builder puts one box of gas into a local SceneBuilder, adds meters,
 * a caption, a time limit and checks against theory, then hands the result over with take().
 * Meters and checks both pass their patterns through formula(), which looks up the container's
 * name with the same text() call that names it in add_gas, so the two agree whatever the language.
 * Captions, worksheets and lesson answers repeat the numbers of Box and the builders as plain
 * text, so a change to one must be carried to the others.
 */
#include "teaching/library/gas_templates.h"

#include "base/unique_id.h"
#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <string>
#include <string_view>

namespace vt::teaching::gases {

namespace {

using doc::GasLid;
using doc::GasWalls;
using doc::Vector2;

// ---------------------------------------------------------------------------------------------
// The vocabulary of the gas scenes
//
// Inside a box the gas has units of its own: nm, ps, u and K. The box is flat with a depth of
// 1 nm, so an area in nm² is a volume in nm³, and Boltzmann's constant is
// k = 1.380649·10⁻²³ J/K = 13.806 kPa·nm³/K: the ideal gas law P·V = N·k·T then reads in kPa
// and nm³ as the meters show them.

constexpr double boltzmann = 13.80649; // kPa·nm³/K

// The container's name as a formula writes it: in brackets, since in Greek it is accented.
std::string bracketed(std::string_view name) {
    // The parentheses make this a one-character string to which the name and the closing bracket
    // are appended: "Gas" becomes "[Gas]".
    std::string out("[");
    out.append(name).append("]");
    return out;
}

// Formulas are written with the English container name in braces ("{Gas}.T"); each becomes the
// name the container has in the scene as built, so meters and checks read it in Greek too.
std::string formula(const SceneBuilder& s, std::string_view pattern) {
    // One pass from left to right: plain text is copied, each braced name is looked up and
    // bracketed, and the result is not scanned again. "{Gas}.P * {Gas}.V" gives "[Gas].P *
    // [Gas].V" when the name stays Gas. An empty pattern gives an empty formula.
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        // The closing brace is searched for only behind an opening one, so a stray '}' in front of
        // a '{' is ordinary text. Without an opening brace, close takes over npos, and the single
        // test below covers both a missing '{' and a missing '}'.
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            // No complete pair of braces is left, so the rest is copied as it stands. This is how
            // the tail behind the last name, such as ".V", gets into the result; an unclosed '{'
            // is kept literally too.
            out.append(pattern.substr(at));
            break;
        }
        // In "{Gas}.P * {Gas}.V" the second round has at = 5 and open = 10, so these five
        // characters, ".P * ", are copied before the name is handled.
        out.append(pattern.substr(at, open - at));
        out.append(bracketed(s.text(pattern.substr(open + 1, close - open - 1))));
        // Continues behind the closing brace. Since close is never before at, each round moves
        // forward and the loop ends; a pattern that ends in '}' leaves at equal to its size, and
        // nothing more is appended.
        at = close + 1;
    }
    return out;
}

// Numbers written into a formula as a teacher would type them.
std::string number(double value) {
    // std::to_string writes six decimals, so 13.80649 arrives as "13.806490" and leaves as
    // "13.80649". Anything smaller than the sixth decimal is rounded away, which makes this unfit
    // for very small constants.
    std::string text = std::to_string(value);
    // Only zeros behind the last other character go. The decimal point stops the search for a
    // whole number: "300.000000" becomes "300." and not "3", and the step below then takes the
    // point off.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

/// A box of gas as the experiment sets it up; the members not named keep a new container's.
struct Box {
    // The builders name only what differs from these values, so a new default changes each scene
    // that leaves it out. The count of 200 is also written into ideal_ratio(200), the captions and
    // the lesson texts. Designated initializers must follow the order of declaration, so moving a
    // member can stop a builder from compiling.
    int count = 200;
    double molecular_mass = 28; ///< u: nitrogen
    double start_temperature = 300;
    double width = 10;
    // Height of the lid when the run starts, in nm. With the width of 10 nm and the depth of 1 nm,
    // 12 nm makes a volume of 10 · 12 · 1 = 120 nm³, the figure the checks for a fixed lid expect.
    double start_height = 12;
    GasLid lid = GasLid::Held;
    // Where a held lid is to end up, in nm. Equal to start_height, the volume stays fixed; the two
    // compression scenes set 6 against a start of 12, and the lid travels down to half the volume.
    double height = 12;
    double outside_pressure = 5000;
    double piston_mass = 3000;
    // Insulated is the default, so a scene that wants its gas at the temperature of the walls has
    // to ask for HeatBath. Molecules in a Box and Adiabatic Compression rely on this default to
    // keep the energy in the gas.
    GasWalls walls = GasWalls::Insulated;
    // Matters together with HeatBath. Boyle's Law leaves it at 300 K, equal to the start
    // temperature, so there the walls only carry off what the lid's work adds.
    double wall_temperature = 300;
    // Metres of the scene for each nm of the box: at 0.35 a box 12 nm high is drawn 4.2 m tall. It
    // changes the drawing and not the gas, whose volume is reckoned in nm.
    double draw_scale = 0.35;
};

// The box stands with its floor at 0.6 m, in the middle of the band between the controls'
// column and the meters', with room above for a lid that rises.
void add_gas(SceneBuilder& s, const Box& b) {
    // Each member is copied by hand from Box, so a member added to Box has no effect until it is
    // copied here as well.
    doc::GasContainer g;
    g.id = new_unique_id();
    // The name must come from the same text("Gas") lookup that formula() makes for "{Gas}". With a
    // name of another kind the meters and checks would refer to a container the scene does not
    // have.
    g.name = s.text("Gas");
    g.count = b.count;
    g.molecular_mass = b.molecular_mass;
    g.start_temperature = b.start_temperature;
    g.width = b.width;
    g.start_height = b.start_height;
    g.lid = b.lid;
    g.height = b.height;
    g.outside_pressure = b.outside_pressure;
    g.piston_mass = b.piston_mass;
    g.walls = b.walls;
    g.wall_temperature = b.wall_temperature;
    g.draw_scale = b.draw_scale;
    // Half the drawn height at the start, in metres: 12 · 0.35 / 2 = 2.1. It uses start_height and
    // not height, since the box is placed as it looks before the lid moves.
    const float half_height = static_cast<float>(b.start_height * b.draw_scale / 2);
    // The position is that of the box's centre, so half the height is added to the floor's 0.6 m.
    // For the usual box the centre lies at 2.7 m and the lid at 4.8 m, which leaves the captions
    // at 5.7 m free.
    g.center = Vector2{0, 0.6f + half_height};
    // The container is moved into the scene and g must not be read after this line.
    s.scene().gases.push_back(std::move(g));
    s.centre_view({1.2f, 3});
    // Metres mean nothing inside a box of nanometres: no grid, no axes.
    s.scene().view_settings.show_grid = false;
    s.scene().view_settings.show_axes = false;
}

// Adds a meter that shows a computed value. The pattern uses the braced English name, as in
// "{Gas}.T", and is resolved here, so callers must not bracket the name themselves. The label and
// the unit are handed on as they come.
void meter(SceneBuilder& s, std::string_view label, std::string_view pattern,
           std::string_view unit) {
    const std::string shown = formula(s, pattern);
    s.add(Meter{.quantity = "Formula", .formula = shown, .label = label, .unit = unit});
}

// The three readings every gas scene shows.
void thermometer_and_manometer(SceneBuilder& s) {
    // T, P and V are read from the container itself, while the further meters of a scene combine
    // them into the quantity its law speaks of, such as P·V or V / T.
    meter(s, "Temperature T", "{Gas}.T", "K");
    meter(s, "Pressure P", "{Gas}.P", "kPa");
    meter(s, "Volume V", "{Gas}.V", "nm³");
}

// P·V / (N·k·T): 1 for an ideal gas. The discs' own area makes a real hard-disc gas a little
// stiffer, a few hundredths at these densities.
std::string ideal_ratio(int count) {
    // The braces stay in the returned text, so it has to go through formula() before use, as
    // add_check does. For 200 molecules it reads "{Gas}.P * {Gas}.V / (200 * 13.80649 * {Gas}.T)".
    // The count is a fixed number in the formula and has to match the box. Dividing by the
    // temperature of the same moment takes the wandering of T out of the result, so this ratio can
    // be checked more closely than P·V alone.
    return "{Gas}.P * {Gas}.V / (" + std::to_string(count) + " * " + number(boltzmann) +
           " * {Gas}.T)";
}

// One expected reading at one moment of the run, in the form the builders write it; add_check
// turns it into the scene's own kind. The label and the unit only point at text, so they must
// refer to something that outlives the call, as string literals do, while formula owns its text
// because ideal_ratio assembles it at run time.
struct Check {
    std::string_view label{};
    std::string formula{}; ///< the English container name in braces
    double expected = 0;
    // Half the width of the accepted band: 1.03 with 0.12 stands for 0.91 to 1.15. It has to leave
    // room for the random wandering of a gas of only 200 molecules.
    double tolerance = 0; ///< in the check's unit
    std::string_view unit{};
    // The moment of the reading. The builders set 20 or 25 s, inside their limit of 30 s and late
    // enough for a lid to have arrived or for hot walls to have warmed the gas.
    double time = 1; ///< s
};

// Translates the label and resolves the braces, then stores the check in the scene. It names the
// container only through the formula, so the pattern must use the name that add_gas gives.
void add_check(SceneBuilder& s, const Check& c) {
    doc::SceneCheck check;
    check.label = s.text(c.label);
    check.time = c.time;
    check.formula = formula(s, c.formula);
    check.expected = c.expected;
    check.tolerance = c.tolerance;
    // A ratio such as P·V / (N·k·T) has no unit; its check leaves the member out, and the scene's
    // check then keeps the unit it was created with.
    if (!c.unit.empty()) {
        check.unit = std::string(c.unit);
    }
    s.scene().checks.push_back(std::move(check));
}

// ---------------------------------------------------------------------------------------------
// Molecules in a Box

// 200 nitrogen molecules at 300 K in a 10 nm × 12 nm box: P = N·k·T / V ≈ 7 MPa (the box is
// tiny; in a room the same gas spreads a thousand times thinner).
TemplateScene build_molecules_in_a_box(const TranslationTable& t) {
    SceneBuilder s(t, "Molecules in a Box");
    s.about("Nitrogen molecules fly about in a closed box, collide with one another and hit the "
            "walls.",
            "The pressure of a gas comes from the blows of its molecules on the walls, and its "
            "temperature measures how fast they move.");
    // All defaults: a held lid at 12 nm and insulated walls. Neither work nor heat goes in, so the
    // energy of the gas, and with it the temperature, has no reason to drift.
    add_gas(s, {});
    thermometer_and_manometer(s);
    // The count and Boltzmann's constant are written out in this pattern, so they do not follow
    // Box or the constant above. At 300 K and 120 nm³ it gives 200 · 13.80649 · 300 / 120 ≈ 6 903
    // kPa, the value to hold against the manometer.
    meter(s, "Ideal gas pressure N·k·T / V", "200 * 13.80649 * {Gas}.T / {Gas}.V", "kPa");
    s.add(Label{.text = "200 molecules of nitrogen, 300 K", .at = {0, 5.7f}, .font_size = 14});
    s.max_duration(30);
    // Only 1 % is allowed, far less than in the scenes with a heat bath: with insulated walls the
    // total energy is fixed, and it is the exchange with a bath that makes the temperature wander.
    add_check(s, {.label = "The temperature stays at 300 K",
                  .formula = "{Gas}.T",
                  .expected = 300,
                  .tolerance = 3,
                  .unit = "K",
                  .time = 20});
    add_check(s, {.label = "Volume",
                  .formula = "{Gas}.V",
                  .expected = 120,
                  .tolerance = 0.5,
                  .unit = "nm³",
                  .time = 20});
    // Expects 1.03 and not 1, since the discs take up some of the room and press a little harder
    // than ideal points.
    add_check(s, {.label = "P·V / (N·k·T)",
                  .formula = ideal_ratio(200),
                  .expected = 1.03,
                  .tolerance = 0.12,
                  .time = 20});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Boyle's Law

// The lid is pushed slowly from 12 nm down to 6 nm (15 s at 0.4 nm per second of the run) while
// the walls hold the gas at 300 K: the volume halves and the pressure doubles.
TemplateScene build_boyles_law(const TranslationTable& t) {
    SceneBuilder s(t, "Boyle's Law");
    s.about("The lid of a box of gas is pushed slowly down to half the height while the walls "
            "keep the gas at 300 K.",
            "At constant temperature the pressure of a gas is inversely proportional to its "
            "volume: P·V stays the same.");
    // Only the target height and the kind of wall differ from the defaults. The start stays at 12
    // nm and 300 K and the walls at 300 K, so the ideal pressure goes from about 6 903 kPa to 200
    // · 13.80649 · 300 / 60 ≈ 13 807 kPa.
    add_gas(s, {.height = 6, .walls = GasWalls::HeatBath});
    thermometer_and_manometer(s);
    meter(s, "P·V", "{Gas}.P * {Gas}.V", "kPa·nm³");
    s.add(Label{
        .text = "Walls at 300 K; the lid goes down to 6 nm", .at = {0, 5.7f}, .font_size = 14});
    s.max_duration(30);
    // The lid needs 15 s for its 6 nm, so at 25 s it has been at rest for about 10 s. The volume
    // follows from the lid alone, 10 · 6 · 1 = 60 nm³, and needs hardly any tolerance.
    add_check(s, {.label = "Volume after the compression",
                  .formula = "{Gas}.V",
                  .expected = 60,
                  .tolerance = 0.5,
                  .unit = "nm³",
                  .time = 25});
    // The band is wide because the gas trades energy with the walls: a wander of about 6 % is 18 K
    // at 300 K, and 50 K is a little under three times that.
    add_check(s, {.label = "The temperature stays near 300 K",
                  .formula = "{Gas}.T",
                  .expected = 300,
                  .tolerance = 50,
                  .unit = "K",
                  .time = 25});
    // Tests Boyle's law without comparing two moments: with N, k and T known, P·V is fixed. At
    // half the volume the discs are packed twice as densely, hence 1.05 here against 1.03 in the
    // full box.
    add_check(s, {.label = "P·V / (N·k·T)",
                  .formula = ideal_ratio(200),
                  .expected = 1.05,
                  .tolerance = 0.12,
                  .time = 25});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Charles' Law

// A free piston presses with 10 000 kPa. The gas starts at 300 K (V = N·k·T / P ≈ 83 nm³) and
// the walls, a heat bath at 600 K, warm it: at the same pressure the volume doubles to ≈ 166 nm³.
TemplateScene build_charles_law(const TranslationTable& t) {
    SceneBuilder s(t, "Charles' Law");
    s.about("A free piston keeps the pressure of a gas constant while hot walls warm it from 300 K "
            "to 600 K.",
            "At constant pressure the volume of a gas is proportional to its absolute "
            "temperature: V / T stays the same.");
    // The box starts at 100 nm³, where 300 K gives an ideal pressure of about 8 300 kPa, below the
    // 10 000 kPa outside, so the piston does not start in balance. At 600 K it belongs at about
    // 166 nm³, or 16.6 nm. Drawn at 0.25 that puts it near 4.75 m, under the caption at 5.7 m; at
    // the usual 0.35 it would reach about 6.4 m and cover the caption.
    add_gas(s, {.start_height = 10,
                .lid = GasLid::FreePiston,
                .height = 10,
                .outside_pressure = 10000,
                .walls = GasWalls::HeatBath,
                .wall_temperature = 600,
                .draw_scale = 0.25});
    thermometer_and_manometer(s);
    meter(s, "V / T", "{Gas}.V / {Gas}.T", "nm³/K");
    s.add(
        Label{.text = "Free piston, 10 000 kPa; walls at 600 K", .at = {0, 5.7f}, .font_size = 14});
    s.max_duration(30);
    // 200 molecules in a heat bath are a small gas: their temperature wanders by about 6 % and,
    // under a free piston, the volume by about 7 %, 1/√N, from moment to moment. The checks
    // allow three times that.
    add_check(s, {.label = "The gas reaches the walls' 600 K",
                  .formula = "{Gas}.T",
                  .expected = 600,
                  .tolerance = 80,
                  .unit = "K",
                  .time = 25});
    // The volume has no check of its own. This pressure, the temperature above and the ratio below
    // fix it together: near 200 · 13.80649 · 600 / 10 000 ≈ 166 nm³.
    add_check(s, {.label = "The pressure stays at 10 000 kPa",
                  .formula = "{Gas}.P",
                  .expected = 10000,
                  .tolerance = 2000,
                  .unit = "kPa",
                  .time = 25});
    // P·V / (N·k·T) = 1 with P the piston's: V / T = N·k / P = 200 · 13.806 / 10 000 nm³/K.
    add_check(s, {.label = "P·V / (N·k·T)",
                  .formula = ideal_ratio(200),
                  .expected = 1.03,
                  .tolerance = 0.12,
                  .time = 25});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Gay-Lussac's Law

// The lid is held at 12 nm and the walls, a heat bath at 600 K, warm the gas from 300 K: at the
// same volume the pressure doubles, P / T = N·k / V = 23 kPa/K.
TemplateScene build_gay_lussacs_law(const TranslationTable& t) {
    SceneBuilder s(t, "Gay-Lussac's Law");
    s.about("A gas in a closed box of fixed volume is warmed by hot walls from 300 K to 600 K.",
            "At constant volume the pressure of a gas is proportional to its absolute "
            "temperature: P / T stays the same.");
    // The height is left at the default of 12 nm, equal to the start, so the lid stays put and the
    // volume remains 120 nm³. The ideal pressure climbs from about 6 903 to 13 807 kPa as the
    // walls bring the gas to 600 K.
    add_gas(s, {.walls = GasWalls::HeatBath, .wall_temperature = 600});
    thermometer_and_manometer(s);
    meter(s, "P / T", "{Gas}.P / {Gas}.T", "kPa/K");
    s.add(Label{.text = "Fixed lid; walls at 600 K", .at = {0, 5.7f}, .font_size = 14});
    s.max_duration(30);
    add_check(s, {.label = "The gas reaches the walls' 600 K",
                  .formula = "{Gas}.T",
                  .expected = 600,
                  .tolerance = 80,
                  .unit = "K",
                  .time = 25});
    // Guards the condition of the law: P / T is a constant only while the volume is, so a lid that
    // moved would show up here and not just as a strange P / T.
    add_check(s, {.label = "Volume",
                  .formula = "{Gas}.V",
                  .expected = 120,
                  .tolerance = 0.5,
                  .unit = "nm³",
                  .time = 25});
    // N·k / V = 200 · 13.806 / 120 = 23.0 kPa/K, a little more for discs of their own size. The
    // temperature of 200 molecules in a heat bath wanders by about 6 %: the checks allow three
    // times that.
    add_check(s, {.label = "P / T",
                  .formula = "{Gas}.P / {Gas}.T",
                  .expected = 23.8,
                  .tolerance = 3.5,
                  .unit = "kPa/K",
                  .time = 25});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Adiabatic Compression

// The walls let no heat through and the lid is pushed slowly from 12 nm to 6 nm. All the work
// done on the gas stays in it: in two dimensions γ = 2, so T·V stays the same and the temperature
// doubles to 600 K, and P·V² stays the same, so the pressure grows fourfold.
TemplateScene build_adiabatic_compression(const TranslationTable& t) {
    SceneBuilder s(t, "Adiabatic Compression");
    s.about("The lid of an insulated box of gas is pushed slowly down to half the height.",
            "When no heat goes in or out, the work done on a gas raises its internal energy and "
            "its temperature: P·V^γ stays the same.");
    // Same lid movement as in Boyle's Law; the difference is the wall, left at its insulated
    // default. A change of that default would turn this scene into the isothermal one.
    add_gas(s, {.height = 6});
    thermometer_and_manometer(s);
    meter(s, "T·V", "{Gas}.T * {Gas}.V", "K·nm³");
    s.add(Label{
        .text = "Insulated walls; the lid goes down to 6 nm", .at = {0, 5.7f}, .font_size = 14});
    s.max_duration(30);
    add_check(s, {.label = "Volume after the compression",
                  .formula = "{Gas}.V",
                  .expected = 60,
                  .tolerance = 0.5,
                  .unit = "nm³",
                  .time = 25});
    // 300 · 120 / 60 = 600 K. The rule T·V = constant holds for a slow lid; a fast one would heat
    // the gas beyond it.
    add_check(s, {.label = "The temperature doubles",
                  .formula = "{Gas}.T",
                  .expected = 600,
                  .tolerance = 40,
                  .unit = "K",
                  .time = 25});
    // 300 K · 120 nm³ = 36 000 at the start and 600 K · 60 nm³ = 36 000 at the end. The tolerance
    // matches the check above: 40 K at 60 nm³ is 2 400 K·nm³.
    add_check(s, {.label = "T·V stays the same",
                  .formula = "{Gas}.T * {Gas}.V",
                  .expected = 36000,
                  .tolerance = 2500,
                  .unit = "K·nm³",
                  .time = 25});
    // With T and V checked above, this one covers the pressure: 200 · 13.80649 · 600 / 60 ≈ 27 600
    // kPa, four times the 6 903 kPa of the start.
    add_check(s, {.label = "P·V / (N·k·T)",
                  .formula = ideal_ratio(200),
                  .expected = 1.05,
                  .tolerance = 0.12,
                  .time = 25});
    return s.take();
}

} // namespace

// The builder is named and not called, so defining the content builds no scene. The two worksheets
// say the same thing in English and Greek and must be changed together. In these raw strings
// indentation and line breaks are part of the text, which is why the lines start at the margin,
// and a closing parenthesis followed by a quotation mark would end the string.
const TemplateContent molecules_in_a_box{
    build_molecules_in_a_box,
    R"(### What we will see
200 nitrogen molecules at 300 K fly about in a closed box 10 nm wide and 12 nm high. They collide with one another and bounce off the walls. Each molecule is coloured by its speed compared with the typical speed at the gas's temperature: the slow ones blue, the fast ones red.

### Look for
- The molecules do not all move equally fast: a few are very slow, a few very fast, most in between.
- The histogram of the speeds beside the curve that theory gives for 300 K.
- The manometer: the blows of the molecules on the walls make the pressure. It agrees with the ideal gas pressure N·k·T / V.
- The thermometer stays at 300 K: the collisions pass energy from molecule to molecule, but none is lost.

### Try this
- Before you press Run, make the start temperature 600 K in the gas card: how do the speeds under the histogram change? And the pressure?
- Make the molecules lighter (4 u, helium): do they move faster or slower at the same temperature?
- Put 400 molecules in the box: what happens to the pressure?

### In everyday life
The air in a room pushes on every square centimetre of the walls with about 10 N, the blows of countless molecules flying at about 500 m/s, faster than a passenger jet.)",
    R"(### Τι θα δούμε
200 μόρια αζώτου στους 300 K κινούνται μέσα σε ένα κλειστό δοχείο πλάτους 10 nm και ύψους 12 nm. Συγκρούονται μεταξύ τους και αναπηδούν στα τοιχώματα. Κάθε μόριο έχει χρώμα ανάλογα με την ταχύτητά του σε σύγκριση με τη συνηθισμένη ταχύτητα στη θερμοκρασία του αερίου: τα αργά μπλε, τα γρήγορα κόκκινα.

### Τι να προσέξουμε
- Τα μόρια δεν κινούνται όλα το ίδιο γρήγορα: λίγα είναι πολύ αργά, λίγα πολύ γρήγορα, τα περισσότερα κάπου ενδιάμεσα.
- Το ιστόγραμμα των ταχυτήτων δίπλα στην καμπύλη που δίνει η θεωρία για τους 300 K.
- Το μανόμετρο: τα κτυπήματα των μορίων στα τοιχώματα δημιουργούν την πίεση. Συμφωνεί με την πίεση του ιδανικού αερίου N·k·T / V.
- Το θερμόμετρο μένει στους 300 K: με τις κρούσεις η ενέργεια περνά από μόριο σε μόριο, αλλά δεν χάνεται.

### Δοκίμασε
- Πριν πατήσεις Εκτέλεση, κάνε την αρχική θερμοκρασία 600 K στην καρτέλα του αερίου: πώς αλλάζουν οι ταχύτητες κάτω από το ιστόγραμμα; Και η πίεση;
- Κάνε τα μόρια ελαφρύτερα (4 u, ήλιο): κινούνται πιο γρήγορα ή πιο αργά στην ίδια θερμοκρασία;
- Βάλε 400 μόρια στο δοχείο: τι παθαίνει η πίεση;

### Στην καθημερινή ζωή
Ο αέρας ενός δωματίου πιέζει κάθε τετραγωνικό εκατοστό των τοίχων με περίπου 10 N: είναι τα κτυπήματα αμέτρητων μορίων που τρέχουν με περίπου 500 m/s, πιο γρήγορα από ένα επιβατικό αεροπλάνο.)",
    "",
};

// The questions can be worked out from the scene's numbers: at 4 nm the volume is 40 nm³ and the
// ideal pressure about 20 700 kPa, three times the start. With insulating walls the same run
// becomes the adiabatic one, and the pressure grows more than twofold.
const TemplateContent boyles_law{
    build_boyles_law,
    R"(### What we will see
A box of 200 molecules at 300 K. The lid moves slowly down from 12 nm to 6 nm, so the volume halves. The walls are a heat bath at 300 K: the gas stays at the same temperature.

### Look for
- The manometer: as the volume halves, the pressure doubles.
- The meter P·V hardly changes.
- The P–V graph in the gas card: a hyperbola, P = constant / V.
- The thermometer stays near 300 K: the heat the work of the lid gives the gas flows out through the walls.

### Try this
- Predict the pressure at 4 nm, then set the lid's height to 4 nm in the gas card and run again.
- Make the walls insulating and compare: does the pressure grow more or less than twofold?
- Set the walls to 400 K: the hyperbola lies higher. Why?

### In everyday life
Pressing the plunger of a bicycle pump with its end shut, the air inside is squeezed into half the space and pushes back twice as hard.)",
    R"(### Τι θα δούμε
Ένα δοχείο με 200 μόρια στους 300 K. Το έμβολο κατεβαίνει αργά από τα 12 nm στα 6 nm, οπότε ο όγκος υποδιπλασιάζεται. Τα τοιχώματα είναι θερμική δεξαμενή στους 300 K: το αέριο μένει στην ίδια θερμοκρασία.

### Τι να προσέξουμε
- Το μανόμετρο: όταν ο όγκος υποδιπλασιάζεται, η πίεση διπλασιάζεται.
- Το όργανο P·V σχεδόν δεν αλλάζει.
- Το διάγραμμα P–V στην καρτέλα του αερίου: μια υπερβολή, P = σταθερά / V.
- Το θερμόμετρο μένει κοντά στους 300 K: η θερμότητα που δίνει στο αέριο το έργο του εμβόλου φεύγει από τα τοιχώματα.

### Δοκίμασε
- Πρόβλεψε την πίεση στα 4 nm, μετά όρισε το ύψος του εμβόλου στα 4 nm στην καρτέλα του αερίου και ξανατρέξε.
- Κάνε τα τοιχώματα αδιαβατικά και σύγκρινε: η πίεση μεγαλώνει περισσότερο ή λιγότερο από δύο φορές;
- Όρισε τα τοιχώματα στους 400 K: η υπερβολή βρίσκεται πιο ψηλά. Γιατί;

### Στην καθημερινή ζωή
Όταν πιέζουμε το έμβολο μιας τρόμπας ποδηλάτου με κλειστή την άκρη της, ο αέρας μέσα στριμώχνεται στον μισό χώρο και σπρώχνει πίσω με διπλάσια πίεση.)",
    "",
};

// The 0.28 nm³/K in the text is 200 · 13.80649 / 10 000 ≈ 0.276, so it changes with the count or
// the outside pressure. Walls at 450 K lead to about 124 nm³; twice the outside pressure at 600 K
// leads back to about 83 nm³.
const TemplateContent charles_law{
    build_charles_law,
    R"(### What we will see
A box of 200 molecules closed by a free piston, pressed from outside with 10 000 kPa. The gas starts at 300 K; the walls are a heat bath at 600 K and warm it. The piston rises, the pressure stays the same.

### Look for
- The thermometer climbs from 300 K to 600 K.
- The piston rises: the volume doubles as the absolute temperature doubles.
- The manometer stays near 10 000 kPa and the meter V / T near 0.28 nm³/K.

### Try this
- Set the walls to 450 K: what volume do you expect? Run and check.
- Double the outside pressure: where does the piston settle now?
- Make the walls insulating: the gas stays at 300 K and the piston only finds its balance.

### In everyday life
A balloon left in the sun swells and one taken into the cold shrinks: the air in it keeps the pressure of the outside air, and its volume follows its temperature.)",
    R"(### Τι θα δούμε
Ένα δοχείο με 200 μόρια κλεισμένο με ελεύθερο έμβολο, που το πιέζει απ' έξω πίεση 10 000 kPa. Το αέριο ξεκινά στους 300 K· τα τοιχώματα είναι θερμική δεξαμενή στους 600 K και το ζεσταίνουν. Το έμβολο ανεβαίνει, η πίεση μένει ίδια.

### Τι να προσέξουμε
- Το θερμόμετρο ανεβαίνει από τους 300 K στους 600 K.
- Το έμβολο ανεβαίνει: ο όγκος διπλασιάζεται, όπως διπλασιάζεται η απόλυτη θερμοκρασία.
- Το μανόμετρο μένει κοντά στα 10 000 kPa και το όργανο V / T κοντά στα 0,28 nm³/K.

### Δοκίμασε
- Όρισε τα τοιχώματα στους 450 K: τι όγκο περιμένεις; Τρέξε και έλεγξε.
- Διπλασίασε την εξωτερική πίεση: πού ισορροπεί τώρα το έμβολο;
- Κάνε τα τοιχώματα αδιαβατικά: το αέριο μένει στους 300 K και το έμβολο απλώς βρίσκει τη θέση ισορροπίας του.

### Στην καθημερινή ζωή
Ένα μπαλόνι στον ήλιο φουσκώνει και ένα μπαλόνι στο κρύο ζαρώνει: ο αέρας του έχει πάντα την πίεση του αέρα απ' έξω και ο όγκος του ακολουθεί τη θερμοκρασία του.)",
    "",
};

// The 23 kPa/K in the text belongs to 200 molecules in 120 nm³. At 450 K the ideal pressure is
// about 10 400 kPa, and a box 20 nm wide has twice the volume, so P / T falls to about 11.5.
const TemplateContent gay_lussacs_law{
    build_gay_lussacs_law,
    R"(### What we will see
A box of 200 molecules with its lid held fast at 12 nm: the volume cannot change. The gas starts at 300 K and the walls, a heat bath at 600 K, warm it.

### Look for
- The histogram in the gas card: as the gas warms, the speeds under it grow.
- The manometer: the pressure doubles as the absolute temperature doubles.
- The meter P / T stays near 23 kPa/K.

### Try this
- Predict the pressure at 450 K, set the walls to 450 K and run again.
- Make the box 20 nm wide: how does P / T change?
- Set the walls to 150 K: the gas cools and the pressure drops.

### In everyday life
A car's tyres are checked cold: after a long drive the air in them is warmer and its pressure higher. A spray can must never be thrown into a fire.)",
    R"(### Τι θα δούμε
Ένα δοχείο με 200 μόρια και το έμβολο ακίνητο στα 12 nm: ο όγκος δεν μπορεί να αλλάξει. Το αέριο ξεκινά στους 300 K και τα τοιχώματα, θερμική δεξαμενή στους 600 K, το ζεσταίνουν.

### Τι να προσέξουμε
- Το ιστόγραμμα στην καρτέλα του αερίου: καθώς το αέριο θερμαίνεται, οι ταχύτητες κάτω από αυτό μεγαλώνουν.
- Το μανόμετρο: η πίεση διπλασιάζεται, όπως διπλασιάζεται η απόλυτη θερμοκρασία.
- Το όργανο P / T μένει κοντά στα 23 kPa/K.

### Δοκίμασε
- Πρόβλεψε την πίεση στους 450 K, όρισε τα τοιχώματα στους 450 K και ξανατρέξε.
- Κάνε το δοχείο πλάτους 20 nm: πώς αλλάζει το P / T;
- Όρισε τα τοιχώματα στους 150 K: το αέριο ψύχεται και η πίεση πέφτει.

### Στην καθημερινή ζωή
Την πίεση στα λάστιχα του αυτοκινήτου τη μετράμε όταν είναι κρύα: μετά από ένα μεγάλο ταξίδι ο αέρας τους είναι θερμότερος και η πίεσή του μεγαλύτερη. Ένα σπρέι δεν το πετάμε ποτέ στη φωτιά.)",
    "",
};

// The answers follow from T·V = 36 000 K·nm³: a lid at 4 nm gives 900 K and one at 24 nm gives 150
// K. Doubling the temperature in half the volume is what makes the pressure fourfold.
const TemplateContent adiabatic_compression{
    build_adiabatic_compression,
    R"(### What we will see
A box of 200 molecules at 300 K with walls that let no heat through. The lid moves slowly down from 12 nm to 6 nm. The molecules that hit the descending lid bounce back faster: the gas heats up.

### Look for
- The thermometer climbs from 300 K to about 600 K, with no heat given to the gas.
- The pressure grows fourfold, not twofold as at constant temperature.
- The meter T·V stays the same: for a gas in a plane γ = 2, so T·V^(γ−1) = T·V is constant.
- The P–V graph in the gas card falls more steeply than the isotherm of Boyle's law.

### Try this
- Predict the temperature at 4 nm (T·V constant), set the lid's height to 4 nm and run again.
- Make the walls a heat bath at 300 K: the compression becomes isothermal. Compare the pressures.
- Set the lid's height to 24 nm: in the expansion the gas does work and cools.

### In everyday life
A bicycle pump gets warm when you pump fast; in a diesel engine the air is squeezed so quickly that it becomes hot enough to ignite the fuel without a spark.)",
    R"(### Τι θα δούμε
Ένα δοχείο με 200 μόρια στους 300 K, με τοιχώματα που δεν αφήνουν να περάσει θερμότητα. Το έμβολο κατεβαίνει αργά από τα 12 nm στα 6 nm. Τα μόρια που κτυπούν στο έμβολο που κατεβαίνει αναπηδούν πιο γρήγορα: το αέριο θερμαίνεται.

### Τι να προσέξουμε
- Το θερμόμετρο ανεβαίνει από τους 300 K σε περίπου 600 K, χωρίς να δοθεί θερμότητα στο αέριο.
- Η πίεση τετραπλασιάζεται, όχι διπλασιάζεται όπως στη σταθερή θερμοκρασία.
- Το όργανο T·V μένει ίδιο: για αέριο στο επίπεδο γ = 2, άρα το T·V^(γ−1) = T·V είναι σταθερό.
- Το διάγραμμα P–V στην καρτέλα του αερίου πέφτει πιο απότομα από την ισόθερμη του νόμου του Boyle.

### Δοκίμασε
- Πρόβλεψε τη θερμοκρασία στα 4 nm (T·V σταθερό), όρισε το ύψος του εμβόλου στα 4 nm και ξανατρέξε.
- Κάνε τα τοιχώματα θερμική δεξαμενή στους 300 K: η συμπίεση γίνεται ισόθερμη. Σύγκρινε τις πιέσεις.
- Όρισε το ύψος του εμβόλου στα 24 nm: στην εκτόνωση το αέριο παράγει έργο και ψύχεται.

### Στην καθημερινή ζωή
Η τρόμπα του ποδηλάτου ζεσταίνεται όταν φουσκώνουμε γρήγορα· στον κινητήρα ντίζελ ο αέρας συμπιέζεται τόσο γρήγορα, ώστε γίνεται αρκετά θερμός για να αναφλέξει το καύσιμο χωρίς σπινθήρα.)",
    "",
};

// The steps fit a box with insulated walls and a fixed lid, where the thermometer can show 300 K
// throughout. Their order matters: the questions about 300 K come before the pupil sets 600 K, and
// the one about pressure needs that second run. In a choice, the number behind the answers is the
// position of the right one, counted from 0, so reordering the answers means changing it too.
std::vector<doc::LessonStep> what_is_temperature_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table) {
    return StepBuilder(scene, table)
        .read("The box holds 200 molecules of nitrogen. Each is drawn as a dot coloured by its "
              "speed: blue is slower than most, red faster. Press Run and watch them for a while.")
        .choice("Look at the colours of the molecules.", "The molecules of the gas move…",
                {"all with the same speed",
                 "with many different speeds, changing at every collision",
                 "only when they hit the walls"},
                1,
                "At every collision two molecules exchange energy, so each one's speed keeps "
                "changing; the gas as a whole keeps a spread of speeds.")
        .choice("The thermometer shows 300 K all the time.",
                "What does the temperature of a gas tell us about its molecules?",
                {"how many molecules there are", "how fast they move on average",
                 "how big the molecules are"},
                1,
                "The temperature measures the mean kinetic energy of the molecules: the hotter the "
                "gas, the faster they move.")
        .number("Kelvin and Celsius: T = θ + 273.", "What is 300 K in degrees Celsius?", 27, "°C",
                "θ = T − 273 = 300 − 273 = 27 °C, a warm summer day.")
        .choice("Go back to the start and set the start temperature to 600 K in the gas card. "
                "Run again.",
                "At 600 K the molecules…", {"move faster", "move slower", "stop sooner"}, 0,
                "The speeds under the histogram in the gas card are larger: a hotter gas has "
                "faster molecules.")
        .choice("Look at the manometer at 600 K.", "The pressure at 600 K compared with 300 K is…",
                {"smaller", "the same", "larger"}, 2,
                "Faster molecules hit the walls more often and harder, so the pressure grows.")
        .written("Think of a hot cup of tea.",
                 "What happens to the molecules of the tea as it cools down?")
        .take();
}

// The step on motion in a plane has to come before the first calculation. With the formula for a
// gas in space the pupil would find √(3·k·T / m) ≈ 517 m/s and not the 422 m/s expected here. The
// helium answer builds on that 422, so a change of mass or temperature moves both numbers.
std::vector<doc::LessonStep> speeds_of_molecules_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table) {
    return StepBuilder(scene, table)
        .read("200 nitrogen molecules (m = 28 u) at 300 K. Press Run and open the gas card: the "
              "histogram counts how many molecules have each speed, beside the Maxwell–Boltzmann "
              "curve for the temperature of the gas.")
        .choice("Compare the histogram with the curve.", "The most common speeds are…",
                {"close to zero", "around the top of the curve", "the largest ones"}, 1,
                "Few molecules are almost still and few very fast; most have speeds near the top "
                "of the curve.")
        .read("In this box the molecules move in a plane, in two directions, so their mean "
              "kinetic energy is ½·m·⟨v²⟩ = k·T, not the (3/2)·k·T of a gas in space: "
              "v_rms = √(2·k·T / m).")
        .number("With k = 1.38·10⁻²³ J/K and m = 28 u = 4.65·10⁻²⁶ kg:",
                "What is the rms speed of the molecules at 300 K?", 422, "m/s",
                "v_rms = √(2 · 1.38·10⁻²³ · 300 / 4.65·10⁻²⁶) ≈ 422 m/s.")
        .choice("Now think of a gas at four times the absolute temperature, 1200 K.",
                "Its rms speed is…", {"the same", "twice as large", "four times as large"}, 1,
                "v_rms grows with √T: √4 = 2.")
        .number("Helium is seven times lighter than nitrogen (4 u).",
                "What is the rms speed of helium at 300 K?", 1117, "m/s",
                "v_rms grows as 1/√m: 422 · √7 ≈ 1117 m/s.")
        .choice("Set the molecular mass to 4 u in the gas card and run again.",
                "At the same temperature the lighter molecules have…",
                {"the same mean kinetic energy", "a larger mean kinetic energy",
                 "a smaller mean kinetic energy"},
                0,
                "The temperature fixes the mean kinetic energy; lighter molecules have it with "
                "larger speeds.")
        .written("Hydrogen and helium are rare in the Earth's air.",
                 "Why does the Earth keep its nitrogen but lose most of its hydrogen to space?")
        .take();
}

// Uses the volumes and the wall temperature of build_boyles_law. The 7 000 kPa is the scene's 6
// 903 kPa rounded for working by hand, which makes the answer 14 000 and not 13 807 kPa. The
// question about heat rests on the earlier one about temperature: only with T unchanged is ΔU = 0
// and Q = −W.
std::vector<doc::LessonStep> isothermal_compression_steps(const doc::SceneModel& scene,
                                                          const TranslationTable& table) {
    return StepBuilder(scene, table)
        .read("The walls of the box are a heat bath at 300 K. The lid moves slowly from 12 nm to "
              "6 nm: the volume goes from 120 nm³ to 60 nm³. Press Run and watch the "
              "manometer and the thermometer.")
        .choice("Look at the thermometer during the compression.", "The temperature of the gas…",
                {"rises steadily", "stays near 300 K", "falls"}, 1,
                "The walls take from the gas the energy the lid gives it, so the temperature stays "
                "the same: the compression is isothermal.")
        .number("Boyle's law: P₁·V₁ = P₂·V₂. At the start the pressure is about 7 000 kPa.",
                "What pressure do you expect at 60 nm³?", 14000, "kPa",
                "P₂ = P₁·V₁ / V₂ = 7 000 · 120 / 60 = 14 000 kPa: half the volume, twice the "
                "pressure.",
                0.1)
        .choice("Look at the P–V graph in the gas card.", "The curve of an isothermal process is…",
                {"a straight line through the origin", "a hyperbola", "a horizontal line"}, 1,
                "P = constant / V: a hyperbola.")
        .choice("The first law: ΔU = Q + W, with W the work done on the gas.",
                "In the isothermal compression the heat Q is…",
                {"positive: the gas takes heat in", "zero", "negative: the gas gives heat away"}, 2,
                "The temperature, and so U, does not change: ΔU = 0, so Q = −W. The lid does work "
                "on the gas and the gas gives the same energy to the walls as heat.")
        .written("Compare with the compression in an insulated box.",
                 "Why is the pressure after an adiabatic compression higher than after an "
                 "isothermal one to the same volume?")
        .take();
}

// Follows the numbers of build_adiabatic_compression: 300 K and 120 nm³ at the start, 60 nm³ at
// the end. The value γ = 2 belongs to discs moving in a plane, with two directions of motion: γ =
// 1 + 2/2. The step about air is there to keep pupils from carrying it over, since 7/5 gives 300 ·
// 2^0.4 ≈ 396 K where this gas reaches 600 K.
std::vector<doc::LessonStep> adiabatic_compression_steps(const doc::SceneModel& scene,
                                                         const TranslationTable& table) {
    return StepBuilder(scene, table)
        .read("The walls of the box let no heat through. The lid moves slowly from 12 nm to 6 nm. "
              "Press Run and watch the thermometer.")
        .choice("Look at the molecules that hit the descending lid.", "They bounce back…",
                {"slower than they came", "as fast as they came", "faster than they came"}, 2,
                "The lid moves towards them, as a bat towards a ball: each blow gives them energy.")
        .choice("The first law: ΔU = Q + W, and here Q = 0.", "The internal energy of the gas…",
                {"grows by the work done on it", "stays the same", "decreases"}, 0,
                "No heat leaves the box, so all the work of the lid stays in the gas: ΔU = W > 0 "
                "and the temperature rises.")
        .number("For a gas in a plane γ = 2, so T·V^(γ−1) = T·V stays the same.",
                "What temperature do you expect when the volume has halved?", 600, "K",
                "T₂ = T₁·V₁ / V₂ = 300 · 120 / 60 = 600 K.")
        .number("P·V^γ = P·V² stays the same.",
                "How many times larger is the pressure at half the volume?", 4, "",
                "P₂ / P₁ = (V₁ / V₂)² = 2² = 4: twice from the smaller volume and twice from the "
                "higher temperature.")
        .choice("A gas in space has γ = 5/3 for single atoms, 7/5 for air.",
                "Compressed to half its volume, air heats up…",
                {"less than this gas in a plane", "just as much", "more"}, 0,
                "T·V^(γ−1) is constant: air gives 2^0.4 ≈ 1.32, so 300 K becomes about 396 K.")
        .written("A diesel engine has no spark plugs.",
                 "How does the fuel catch fire in a diesel engine?")
        .take();
}

} // namespace vt::teaching::gases
