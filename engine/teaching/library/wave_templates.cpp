/*
 * Builds eleven scenes of strings, ripple tanks and moving sources, pairs each with guides in
 * English and Greek, and writes the steps of six worksheets about them. A builder opens a
 * SceneBuilder, adds one or two wave records, declares variables, meters and checks, frames the
 * view and returns what take() hands back. The contents hold the builders as function pointers, so
 * a scene exists only once build is called. What ties the parts together is their numbers: the
 * same lengths, speeds and frequencies stand in records, variables, labels, checks, guides and
 * steps, so a change to one has to be carried through the others.
 */
#include "teaching/library/wave_templates.h"

#include "base/unique_id.h"
#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vt::teaching::waves {

namespace {

using doc::Vector2;

// ---------------------------------------------------------------------------------------------
// The vocabulary of the wave scenes

// A wave object named in the language in force, at `centre` (the middle of a string, of a tank
// or of a Doppler track), lying along x.
void add_wave(SceneBuilder& s, std::string_view name, doc::WaveKind kind, Vector2 centre) {
    // The id is drawn afresh on each call. Formulas do not use it: they refer to the object by its
    // name in the language in force, as the probe checks in build_pulse do, so the name given here
    // is the one a formula has to spell.
    doc::WaveObject w;
    w.id = new_unique_id();
    w.name = s.text(name);
    // The kind came in by value, so it can be moved on; `kind` must not be read after this line.
    w.kind = std::move(kind);
    w.center = centre;
    s.scene().waves.push_back(std::move(w));
}

// Wraps a string's record in its WaveCase, which converts to the WaveKind that add_wave takes.
// With this and the two functions below, a builder writes only the record and leaves the wrapping
// here.
doc::WaveKind string_of(const doc::WaveString& record) {
    return doc::WaveCase<doc::WaveString>{record};
}

// The same wrapping for a ripple tank: the case type is named explicitly, so the kind follows from
// the function called.
doc::WaveKind tank_of(const doc::RippleTank& record) {
    return doc::WaveCase<doc::RippleTank>{record};
}

// The same wrapping for a Doppler track, used by both scenes with a moving source.
doc::WaveKind doppler_of(const doc::DopplerSetup& record) {
    return doc::WaveCase<doc::DopplerSetup>{record};
}

// A meter of a formula of the scene's variables: the closed form the experiment shows.
void meter(SceneBuilder& s, std::string_view label, std::string_view formula,
           std::string_view unit) {
    // The quantity "Formula" is fixed, so what the meter shows is decided by `formula` alone. The
    // label is for reading and may use signs such as λ or 2v; the formula needs every operator
    // written out, as in "L / (2 * v)" beside the label "L / 2v".
    s.add(Meter{.quantity = "Formula", .formula = formula, .label = label, .unit = unit});
}

// One expected result of a scene, as the builders write it. The fields are filled by name, and C++
// wants designated initialisers in the order of declaration, so moving a field here breaks the
// calls below. The views own nothing: add_check has to copy from them before the caller's
// statement ends.
struct Check {
    std::string_view label{};
    std::string_view formula{}; ///< of the scene's variables and wave objects
    // In the check's unit, like the tolerance. Fractions are written with a floating literal, as
    // in 10.0 / 3, because 10 / 3 would be the integer 3.
    double expected = 0;
    double tolerance = 0; ///< in the check's unit
    std::string_view unit{};
    // The moment of the run the check belongs to. A formula of constants alone gives the same
    // value at any time, so such checks leave the default; those that read a wave object set the
    // time themselves.
    double time = 1; ///< s
};

// Turns the short form into a stored SceneCheck and appends it to the scene. Only the label goes
// through the translation; formula and unit are stored as written, so a formula that names a wave
// object must already hold the translated name.
void add_check(SceneBuilder& s, const Check& c) {
    doc::SceneCheck check;
    check.label = s.text(c.label);
    check.time = c.time;
    // This copy matters: the Doppler checks pass a temporary string made by joining two parts, and
    // it is gone once the call's statement ends.
    check.formula = std::string(c.formula);
    check.expected = c.expected;
    check.tolerance = c.tolerance;
    // A check without a unit, such as the Mach number, leaves the stored unit untouched instead of
    // setting it to empty text.
    if (!c.unit.empty()) {
        check.unit = std::string(c.unit);
    }
    s.scene().checks.push_back(std::move(check));
}

// The page shows a stored zoom of 1 as 80 px per metre of a 900 × 480 canvas, with the meters'
// column from 72 % of its width: a set-up `width` metres wide centred at x = 0 sits in the band
// left of that column, a little in from the left edge.
void frame_set_up(SceneBuilder& s, float width, float height) {
    // 900 px at 80 px per metre make 11.25 m, and the 480 px below make 6 m. Dividing either by a
    // zoom gives the metres visible at that zoom.
    constexpr float canvas_width = 900.0f / 80;  // m at zoom 1
    constexpr float canvas_height = 480.0f / 80; // m at zoom 1
    // 64 % centred at 36 % runs from 4 % to 68 % of the width, which leaves a gap of 4 % before
    // the meters' column. Changing this share without the 0.36 below shifts both margins.
    constexpr float band_width = 0.64f;          // of the canvas, left of the meters
    // The smaller ratio wins, so the set-up fits both ways: at most 64 % of the width and 80 % of
    // the height. For 6 m by 3 m the ratios are 7.2 / 6 = 1.2 and 4.8 / 3 = 1.6, giving 1.2; for 8
    // m by 5 m they are 0.9 and 0.96, giving 0.9. Width and height must both be above zero.
    const float zoom = std::min(band_width * canvas_width / width, 0.8f * canvas_height / height);
    // The set-up's middle at 36 % of the canvas's width.
    s.centre_view({(0.5f - 0.36f) * canvas_width / zoom, 0});
    // The stored zoom has to be the one the centre was worked out with, since the shift to the
    // right shrinks as the picture grows: 0.14 · 11.25 m = 1.575 m at zoom 1, but 1.31 m at zoom
    // 1.2.
    s.scene().view_settings.viewport_zoom = zoom;
}

// The statement and the worked solution of a solved problem, in the language in force.
void set_problem(SceneBuilder& s, std::string_view statement, std::string_view solution) {
    // Both texts are Markdown and go through the translation whole. The kind is set together with
    // them, so a scene that calls this is marked as a solved problem and the others keep the
    // default kind.
    s.scene().problem = s.text(statement);
    s.scene().problem_kind = doc::ProblemKind::Problem;
    s.scene().solution = s.text(solution);
}

// A string 6 m long with waves at 2 m/s: the pulses of the first experiments.
doc::WaveString pulse_string(doc::RightEnd right) {
    // The frequency sets the pulse's length: half a period of 1 Hz is 0.5 s, which at 2 m/s covers
    // 1 m of string. A right_pulse of 0 sends nothing in from the right; build_two_pulses replaces
    // it. The probe stands 3 m from the left end, the middle, and the checks in build_pulse count
    // on that place.
    return doc::WaveString{.length = 6,
                           .speed = 2,
                           .damping = 0,
                           .left = doc::LeftEnd::OnePulse,
                           .right = right,
                           .amplitude = 0.4,
                           .frequency = 1,
                           .right_pulse = 0,
                           .probe = 3.0,
                           .marks_nodes = std::nullopt};
}

// ---------------------------------------------------------------------------------------------
// Pulse on a String, Reflection at a Free End

// A half-sine pulse 0.5 s long (1 m at 2 m/s) runs along 6 m of string: 3 s to the far end, 6 s
// there and back. A fixed end returns it upside down, a free end the same way up.
TemplateScene build_pulse(const TranslationTable& t, doc::RightEnd right, std::string_view title) {
    // One builder serves two templates that differ only in the right end, the title and the
    // description. Times and probe readings are the same for both, because the end matters only
    // after the pulse reaches it at 3 s and both probe checks come earlier.
    SceneBuilder s(t, title);
    // Every end other than Fixed takes the free-end text below. The two callers pass Fixed and
    // Free; a third kind of end would need its own description here.
    if (right == doc::RightEnd::Fixed) {
        s.about("A single pulse runs along a string and comes back from its fixed end.",
                "A pulse carries energy along the string at a constant speed; at a fixed end it "
                "is reflected upside down.");
    } else {
        s.about("A single pulse runs along a string and comes back from its free end.",
                "At a free end a pulse is reflected the same way up.");
    }
    // The string is centred at x = 0, where frame_set_up expects the set-up, and raised by 0.5 m;
    // the label stands above it at 2.2 m.
    add_wave(s, "String", string_of(pulse_string(right)), {0, 0.5f});
    // These repeat the length and speed of pulse_string. The meters and the two time checks work
    // from the variables alone, so a change to the record must be made here and in the label too.
    s.variable("L", 6, "m");
    s.variable("v", 2, "m/s");
    s.add(Label{.text = "L = 6 m, v = 2 m/s", .at = {0, 2.2f}});
    meter(s, "Time to the far end L / v", "L / v", "s");
    meter(s, "There and back 2L / v", "2 * L / v", "s");
    // Works out 6 / 2 = 3 from the variables. It tests the closed form and never looks at the
    // string; the two probe checks further down read the string itself.
    add_check(s, {.label = "Time to the far end",
                  .formula = "L / v",
                  .expected = 3,
                  .tolerance = 0.001,
                  .unit = "s"});
    add_check(s, {.label = "Time there and back",
                  .formula = "2 * L / v",
                  .expected = 6,
                  .tolerance = 0.001,
                  .unit = "s"});
    // The probe at 3 m: still at 1 s (the front has come 2 m), the pulse's top at 1.75 s.
    const std::string probe = "[" + s.text("String") + "].y";
    // The front needs 3 m / 2 m/s = 1.5 s to reach the probe, so at 1 s the string there must be
    // flat. The tolerance of 2 cm is a twentieth of the pulse's height.
    add_check(s, {.label = "The probe before the pulse arrives",
                  .formula = probe,
                  .expected = 0,
                  .tolerance = 0.02,
                  .unit = "m",
                  .time = 1.0});
    // The front passes the probe at 1.5 s and the tail at 2 s; the half sine peaks midway, at 1.75
    // s, with the full amplitude of 0.4 m. The tolerance is a tenth of that height.
    add_check(s, {.label = "The probe at the top of the pulse",
                  .formula = probe,
                  .expected = 0.4,
                  .tolerance = 0.04,
                  .unit = "m",
                  .time = 1.75});
    // The front is back at the left end after 6 s and the tail after 6.5 s, so the whole trip fits
    // into the run.
    s.stop_when("t >= 8");
    frame_set_up(s, 6, 3);
    return s.take();
}

// The fixed-end form of build_pulse, under the signature TemplateBuilder asks for; the extra
// arguments keep build_pulse itself from being stored in a TemplateContent.
TemplateScene build_pulse_on_a_string(const TranslationTable& t) {
    return build_pulse(t, doc::RightEnd::Fixed, "Pulse on a String");
}

// The free-end form. The title passed here must agree with the kind of end, since build_pulse
// chooses its description from the end alone.
TemplateScene build_free_end(const TranslationTable& t) {
    return build_pulse(t, doc::RightEnd::Free, "Reflection at a Free End");
}

// ---------------------------------------------------------------------------------------------
// Two Pulses Meet

// Two strings, each with a pulse sent in from both ends at once: on the upper one both pulses
// are up, on the lower one the pulse from the right is down. Their fronts meet in the middle
// after L / 2v = 1.5 s, and the pulses pass through each other unchanged.
TemplateScene build_two_pulses(const TranslationTable& t) {
    SceneBuilder s(t, "Two Pulses Meet");
    s.about("Two pulses are sent towards each other on the same string.",
            "Where two pulses overlap the displacements add up (superposition); afterwards each "
            "pulse goes on as if it had met nothing.");
    // With no reflection each pulse leaves at the far end. A reflecting end would send the pulses
    // back for a second meeting and blur the point that they go on unchanged.
    doc::WaveString same = pulse_string(doc::RightEnd::NoReflection);
    // The sign gives the side: 0.4 matches the amplitude from the left, so at full overlap the
    // upper string reaches 0.8 m.
    same.right_pulse = 0.4;
    same.probe = std::nullopt;
    // Copied only after `same` is complete, so the lower string takes over the ends and the
    // missing probe and differs in the sign of one pulse. Changes to `same` below this line would
    // not reach it.
    doc::WaveString opposite = same;
    opposite.right_pulse = -0.4;
    // The strings lie 2.4 m apart, at 1.2 m and -1.2 m. Each label stands 1 m above its own
    // string, at 2.2 m and -0.2 m, so moving a string means moving its label.
    add_wave(s, "Same Side", string_of(same), {0, 1.2f});
    add_wave(s, "Opposite Sides", string_of(opposite), {0, -1.2f});
    s.variable("L", 6, "m");
    s.variable("v", 2, "m/s");
    s.add(Label{.text = "Both pulses up", .at = {0, 2.2f}});
    s.add(Label{.text = "One pulse up, one down", .at = {0, -0.2f}});
    meter(s, "The fronts meet at L / 2v", "L / (2 * v)", "s");
    // The fronts close in on each other at 2v = 4 m/s and cover 6 m in 1.5 s. That is first
    // contact; the tops, each half a metre behind its front, meet at 1.75 s.
    add_check(s, {.label = "Time the fronts meet",
                  .formula = "L / (2 * v)",
                  .expected = 1.5,
                  .tolerance = 0.001,
                  .unit = "s"});
    // The tail of each pulse reaches the opposite end after 3 s + 0.5 s = 3.5 s, so by 5 s both
    // have left.
    s.stop_when("t >= 5");
    // Here the height decides the zoom: 4.8 / 4.4 ≈ 1.09 is less than 7.2 / 6 = 1.2. In the other
    // scenes of this group of templates the width decides.
    frame_set_up(s, 6, 4.4f);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Standing Waves

// The third harmonic of a 6 m string with waves at 2 m/s: f₃ = 3v / 2L = 0.5 Hz, λ = 4 m, nodes
// at 0, 2, 4 and 6 m. The driven end swings 5 cm; a small damping lets each round trip of 6 s
// add to the swing until, after half a minute, the antinodes swing some ten times as wide and
// the resonance stops growing.
doc::WaveString standing_string() {
    // Resonance depends on these values fitting together: a round trip of 12 m at 2 m/s takes 6 s,
    // exactly three periods of 2 s, so each returning wave meets the driver in step. At 0.4 Hz the
    // trip would last 2.4 periods and the waves would not keep building up. The probe at 5 m
    // stands on an antinode, midway between the nodes at 4 m and 6 m.
    return doc::WaveString{.length = 6,
                           .speed = 2,
                           .damping = 0.03,
                           .left = doc::LeftEnd::Oscillator,
                           .right = doc::RightEnd::Fixed,
                           .amplitude = 0.05,
                           .frequency = 0.5,
                           .right_pulse = 0,
                           .probe = 5.0,
                           .marks_nodes = true};
}

// Shows the driven string with the harmonic formulas beside it. It sets no stop condition of its
// own: the pattern takes about half a minute to grow, far longer than the pulse scenes run.
TemplateScene build_standing_waves(const TranslationTable& t) {
    SceneBuilder s(t, "Standing Waves");
    s.about("A string fixed at its right end is shaken at the frequency of its third harmonic.",
            "On a string fixed at both ends standing waves form at the frequencies f = n·v / 2L; "
            "the nodes stand half a wavelength apart.");
    add_wave(s, "String", string_of(standing_string()), {0, 0.5f});
    s.variable("L", 6, "m");
    s.variable("v", 2, "m/s");
    // The number of the harmonic. It enters only the formulas; the string is tuned to it by the
    // 0.5 Hz in standing_string, so another n needs another frequency there.
    s.variable("n", 3, "");
    s.add(Label{.text = "L = 6 m, v = 2 m/s, f = 0.5 Hz", .at = {0, 2.2f}});
    meter(s, "Harmonic frequency n·v / 2L", "n * v / (2 * L)", "Hz");
    meter(s, "Wavelength 2L / n", "2 * L / n", "m");
    // 3 · 2 / (2 · 6) = 0.5, which must equal the driver's frequency in the record for the string
    // to resonate.
    add_check(s, {.label = "Frequency of the third harmonic",
                  .formula = "n * v / (2 * L)",
                  .expected = 0.5,
                  .tolerance = 0.001,
                  .unit = "Hz"});
    // 2 · 6 / 3 = 4 m, so nodes stand 2 m apart. The same value follows from v / f = 2 / 0.5.
    add_check(s, {.label = "Wavelength",
                  .formula = "2 * L / n",
                  .expected = 4,
                  .tolerance = 0.001,
                  .unit = "m"});
    frame_set_up(s, 6, 3);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// The ripple tank

doc::RippleTank tank(double frequency, int sources, doc::Barrier barrier) {
    // The tank shared by the three ripple scenes. At 1 m/s the wavelength is simply 1 / f: 0.4 m
    // at 2.5 Hz. The wall, where there is one, stands 2.5 m from the left edge and leaves 8 - 2.5
    // = 5.5 m behind it, the D of the double slit. The two builders that want a straight wave pass
    // 0 sources. Probe and interference marks start unset, and each builder adds what it needs to
    // its own copy.
    return doc::RippleTank{.width = 8,
                           .height = 5,
                           .speed = 1,
                           .frequency = frequency,
                           .amplitude = 1,
                           .sources = sources,
                           .source_separation = 2,
                           .barrier = barrier,
                           .barrier_x = 2.5,
                           .slit_width = 0.2,
                           .slit_separation = 1.6,
                           .probe = std::nullopt,
                           .marks_interference = std::nullopt};
}

// Two sources 2 m apart at 1.5 Hz, waves at 1 m/s: λ = 2/3 m, and nodal lines where the paths
// differ by an odd number of half wavelengths, 1/3 m, 1 m, 5/3 m.
TemplateScene build_two_sources(const TranslationTable& t) {
    SceneBuilder s(t, "Interference of Two Sources");
    s.about("Two sources in step make circular waves that overlap in a ripple tank.",
            "Where the paths from the two sources differ by a whole number of wavelengths the "
            "waves add up; by an odd number of half wavelengths they cancel.");
    // The 1.5 Hz here and the f below must stay equal, as must the tank's source separation of 2 m
    // and d.
    doc::RippleTank record = tank(1.5, 2, doc::Barrier::NoWall);
    // A tank's probe is a point with two coordinates, unlike a string's, which is one distance
    // along it.
    record.probe = Vector2{2, 0};
    record.marks_interference = true;
    add_wave(s, "Ripple Tank", tank_of(record), {0, 0});
    s.variable("v", 1, "m/s");
    s.variable("f", 1.5, "Hz");
    s.variable("d", 2, "m");
    meter(s, "Wavelength λ = v / f", "v / f", "m");
    meter(s, "First nodal line: path difference λ / 2", "v / (2 * f)", "m");
    // The expected value is written 2.0 / 3 because 2 / 3 would be integer division and give 0.
    add_check(s, {.label = "Wavelength",
                  .formula = "v / f",
                  .expected = 2.0 / 3,
                  .tolerance = 0.001,
                  .unit = "m"});
    // Half of 2/3 m. Path differences cannot exceed the 2 m between the sources, so the odd half
    // wavelengths that occur are 1/3 m, 1 m and 5/3 m: three nodal lines either side of the
    // middle. The next, 7/3 m, is too long.
    add_check(s, {.label = "Path difference on the first nodal line",
                  .formula = "v / (2 * f)",
                  .expected = 1.0 / 3,
                  .tolerance = 0.001,
                  .unit = "m"});
    // The tank's own width and height. The width decides: 7.2 / 8 = 0.9 against 4.8 / 5 = 0.96.
    frame_set_up(s, 8, 5);
    return s.take();
}

// A straight wave of λ = 0.4 m on a wall 2.5 m from the left edge with two slits 1.6 m apart:
// on the far side, D = 5.5 m away, bright fringes Δy = λ·D / d = 1.375 m apart.
TemplateScene build_double_slit(const TranslationTable& t) {
    SceneBuilder s(t, "Double Slit");
    s.about("A straight wave reaches a wall with two narrow slits; beyond it the two new waves "
            "interfere.",
            "Two slits act as two sources in step: the bright fringes on a screen at distance D "
            "stand λ·D / d apart.");
    // The slits keep the tank's default width of 0.2 m, half a wavelength, so each spreads its
    // wave widely and the two overlap behind the wall.
    doc::RippleTank record = tank(2.5, 0, doc::Barrier::DoubleSlit);
    record.marks_interference = true;
    add_wave(s, "Ripple Tank", tank_of(record), {0, 0});
    s.variable("v", 1, "m/s");
    s.variable("f", 2.5, "Hz");
    // Taken over from the tank: d is its slit separation, and D below is its width less the wall's
    // distance, 8 m - 2.5 m. Changing either in tank() leaves these variables behind.
    s.variable("d", 1.6, "m");
    s.variable("D", 5.5, "m");
    meter(s, "Wavelength λ = v / f", "v / f", "m");
    meter(s, "Fringe spacing λ·D / d", "v / f * D / d", "m");
    add_check(s, {.label = "Wavelength",
                  .formula = "v / f",
                  .expected = 0.4,
                  .tolerance = 0.001,
                  .unit = "m"});
    // 0.4 · 5.5 / 1.6 = 1.375. The formula holds for small angles; worked out with the angle
    // itself, sin θ = 0.4 / 1.6 puts the first fringe at 5.5 m · tan 14.5° ≈ 1.42 m. The guide's
    // "about 1.4 m" covers both.
    add_check(s, {.label = "Fringe spacing",
                  .formula = "v / f * D / d",
                  .expected = 1.375,
                  .tolerance = 0.001,
                  .unit = "m"});
    frame_set_up(s, 8, 5);
    return s.take();
}

// A straight wave of λ = 0.4 m through one slit 0.8 m wide: the first minima at sin θ = λ / a,
// 30° either side of the straight line through the slit.
TemplateScene build_single_slit(const TranslationTable& t) {
    SceneBuilder s(t, "Diffraction by a Slit");
    s.about("A straight wave passes through a slit in a wall and spreads out beyond it.",
            "A wave spreads behind an opening comparable to its wavelength; the first minima lie "
            "at sin θ = λ / a.");
    doc::RippleTank record = tank(2.5, 0, doc::Barrier::SingleSlit);
    // Widens the default 0.2 m slit. The first minimum exists only when the slit is at least one
    // wavelength wide: with 0.2 m, λ / a would be 2 and no angle has that sine. This value and the
    // variable a must agree.
    record.slit_width = 0.8;
    record.probe = Vector2{3, 0};
    add_wave(s, "Ripple Tank", tank_of(record), {0, 0});
    s.variable("v", 1, "m/s");
    s.variable("f", 2.5, "Hz");
    s.variable("a", 0.8, "m");
    meter(s, "Wavelength λ = v / f", "v / f", "m");
    // The factor 180 / pi turns the radians of asin into the degrees of the unit. The argument has
    // to stay at or below 1, that is f · a at or above v.
    meter(s, "First minimum θ (sin θ = λ / a)", "asin(v / (f * a)) * 180 / pi", "°");
    add_check(s, {.label = "Wavelength",
                  .formula = "v / f",
                  .expected = 0.4,
                  .tolerance = 0.001,
                  .unit = "m"});
    // v / (f · a) = 1 / (2.5 · 0.8) = 0.5, and the angle whose sine is 0.5 is 30°.
    add_check(s, {.label = "Angle of the first minimum",
                  .formula = "asin(v / (f * a)) * 180 / pi",
                  .expected = 30,
                  .tolerance = 0.01,
                  .unit = "°"});
    frame_set_up(s, 8, 5);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Doppler Effect, Faster Than Sound

// A source of 2 Hz moves at 1.2 m/s along a 10 m track through waves of 3 m/s. The listener it
// approaches hears f·v / (v − vs) = 3.33 Hz, the one it leaves f·v / (v + vs) = 1.43 Hz.
TemplateScene build_doppler(const TranslationTable& t) {
    SceneBuilder s(t, "Doppler Effect");
    s.about("A moving source sends out waves; two listeners, one ahead and one behind, hear "
            "different frequencies.",
            "A listener that a source approaches hears a higher frequency, f·v / (v − vs); one it "
            "moves away from hears a lower one, f·v / (v + vs).");
    // The listeners stand 0.5 m to the side of the track, so the source approaches them not quite
    // head on; that is why the measured checks below get a wider tolerance than the formulas.
    add_wave(s, "Doppler Effect",
             doppler_of(doc::DopplerSetup{.wave_speed = 3,
                                          .frequency = 2,
                                          .source_speed = 1.2,
                                          .length = 10,
                                          .listener_offset = 0.5,
                                          .listeners_from_start = std::nullopt}),
             {0, 0});
    // The three variables repeat the record's wave speed, frequency and source speed. The formula
    // for the listener ahead needs vs below v: at vs = v it would divide by zero.
    s.variable("v", 3, "m/s");
    s.variable("f", 2, "Hz");
    s.variable("vs", 1.2, "m/s");
    meter(s, "Heard ahead f·v / (v − vs)", "f * v / (v - vs)", "Hz");
    meter(s, "Heard behind f·v / (v + vs)", "f * v / (v + vs)", "Hz");
    // 2 · 3 / (3 - 1.2) = 6 / 1.8 = 3.33 Hz. This and the next check test the closed form from the
    // variables only.
    add_check(s, {.label = "Frequency heard ahead",
                  .formula = "f * v / (v - vs)",
                  .expected = 10.0 / 3,
                  .tolerance = 0.001,
                  .unit = "Hz"});
    // 2 · 3 / (3 + 1.2) = 6 / 4.2 = 10/7 ≈ 1.43 Hz.
    add_check(s, {.label = "Frequency heard behind",
                  .formula = "f * v / (v + vs)",
                  .expected = 10.0 / 7,
                  .tolerance = 0.001,
                  .unit = "Hz"});
    // What the listeners hear, measured from the waves' arrivals: the one ahead while the source
    // still comes towards it, the one behind once the source has passed it. Half a metre from the
    // track they hear very nearly the frequencies on it.
    const std::string heard = "[" + s.text("Doppler Effect") + "]";
    // Reads f1 of the wave object at 3 s, when the source has moved 1.2 · 3 = 3.6 m along its
    // track. The tolerance is thirty times that of the formula checks, to take in the listener's
    // distance from the track.
    add_check(s, {.label = "Frequency the listener ahead hears",
                  .formula = heard + ".f1",
                  .expected = 10.0 / 3,
                  .tolerance = 0.03,
                  .unit = "Hz",
                  .time = 3.0});
    // Reads f2 at 8 s, with the source 9.6 m along the 10 m track. An earlier time could fall
    // before the source has passed this listener, or before the waves sent since then arrive.
    add_check(s, {.label = "Frequency the listener behind hears",
                  .formula = heard + ".f2",
                  .expected = 10.0 / 7,
                  .tolerance = 0.03,
                  .unit = "Hz",
                  .time = 8.0});
    // The source needs 10 / 1.2 ≈ 8.3 s for the track, so the run takes in the whole pass and ends
    // after the last check at 8 s.
    s.stop_when("t >= 9");
    // The full 10 m track sets the zoom at 7.2 / 10 = 0.72.
    frame_set_up(s, 10, 4);
    return s.take();
}

// A source at 3 m/s, one and a half times the speed of its 2 m/s waves, overtakes its own
// fronts: they crowd into a cone of half-angle θ with sin θ = v / vs, θ = 41.8°.
TemplateScene build_faster_than_sound(const TranslationTable& t) {
    SceneBuilder s(t, "Faster Than Sound");
    s.about("A source moves faster than the waves it sends out and leaves a cone of fronts "
            "behind it.",
            "A source faster than its waves makes a shock cone whose half-angle θ has "
            "sin θ = v / vs.");
    // The object is called "Doppler Effect" in this scene too; the scene's title is what sets it
    // apart. Its own frequency of 3 Hz has no variable, since neither the Mach number nor the
    // cone's angle depends on it.
    add_wave(s, "Doppler Effect",
             doppler_of(doc::DopplerSetup{.wave_speed = 2,
                                          .frequency = 3,
                                          .source_speed = 3,
                                          .length = 10,
                                          .listener_offset = 1.5,
                                          .listeners_from_start = std::nullopt}),
             {0, 0});
    s.variable("v", 2, "m/s");
    s.variable("vs", 3, "m/s");
    // The ratio has to stay at or above 1 for this scene: below 1, v / vs exceeds 1 and the angle
    // in the next meter has no value.
    meter(s, "Mach number vs / v", "vs / v", "");
    meter(s, "Half-angle of the cone θ (sin θ = v / vs)", "asin(v / vs) * 180 / pi", "°");
    // A plain ratio, 3 / 2 = 1.5, given without a unit, so add_check stores none.
    add_check(s, {.label = "Mach number", .formula = "vs / v", .expected = 1.5, .tolerance = 1e-6});
    // sin θ = 2 / 3 gives 41.8103°. The expected value is rounded to two decimals, and the
    // tolerance of 0.01° leaves room for that.
    add_check(s, {.label = "Half-angle of the cone",
                  .formula = "asin(v / vs) * 180 / pi",
                  .expected = 41.81,
                  .tolerance = 0.01,
                  .unit = "°"});
    // At 3 m/s the source covers the 10 m in 3.33 s, so the stop comes shortly after the end of
    // the track.
    s.stop_when("t >= 4");
    frame_set_up(s, 10, 4);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Wavelength on a String (solved problem)

// A wave of 2 Hz at 4 m/s: T = 0.5 s, λ = 2 m, three wavelengths on 6 m; twice the frequency
// halves the wavelength.
TemplateScene build_wavelength_on_a_string(const TranslationTable& t) {
    SceneBuilder s(t, "Wavelength on a String");
    s.about("One end of a long string is shaken up and down twice a second.",
            "The wavelength is the distance a wave travels in one period: λ = v·T = v / f.");
    // A raw string keeps its line breaks and any leading spaces, so the Markdown lines start at
    // the margin; indenting them with the code would put the spaces into the text. The four
    // numbered questions are answered in order by the four headings of the solution, by the checks
    // below and by the worksheet's steps.
    set_problem(s, R"(**Gymnasium, Year 3 · Ch. 5 Mechanical Waves**

A pupil shakes one end of a long string up and down 2 times every second. The wave travels along the string at 4 m/s.

1. What are the frequency and the period of the wave?
2. What is its wavelength?
3. How many whole wavelengths fit on the first 6 m of the string?
4. The pupil now shakes the string 4 times a second. What is the new wavelength?)",
                R"(## 1. Frequency and period
Two full oscillations every second: f = **2 Hz**, and T = 1 / f = **0.5 s**.

## 2. The wavelength
In one period the wave moves on by one wavelength: λ = v / f = 4 m/s / 2 Hz = **2 m**.

## 3. On the first 6 m
6 m / 2 m = **3** wavelengths.

## 4. Twice the frequency
The speed is set by the string, not by the hand: λ = 4 m/s / 4 Hz = **1 m**, half as long.)");
    // The problem speaks of a long string of which 6 m are shown, so the right end lets the wave
    // out. A reflecting end would lay a returning wave over it and hide the steady 2 m spacing of
    // the crests.
    add_wave(s, "String",
             string_of(doc::WaveString{.length = 6,
                                       .speed = 4,
                                       .damping = 0,
                                       .left = doc::LeftEnd::Oscillator,
                                       .right = doc::RightEnd::NoReflection,
                                       .amplitude = 0.25,
                                       .frequency = 2,
                                       .right_pulse = 0,
                                       .probe = 3.0,
                                       .marks_nodes = std::nullopt}),
             {0, 0.5f});
    s.variable("v", 4, "m/s");
    s.variable("f", 2, "Hz");
    s.variable("L", 6, "m");
    meter(s, "Period T = 1 / f", "1 / f", "s");
    meter(s, "Wavelength λ = v / f", "v / f", "m");
    add_check(
        s,
        {.label = "Period", .formula = "1 / f", .expected = 0.5, .tolerance = 1e-6, .unit = "s"});
    add_check(
        s,
        {.label = "Wavelength", .formula = "v / f", .expected = 2, .tolerance = 1e-6, .unit = "m"});
    // The inverse of the wavelength formula times the length: 6 · 2 / 4 = 3 whole waves.
    add_check(
        s,
        {.label = "Wavelengths on 6 m", .formula = "L * f / v", .expected = 3, .tolerance = 1e-6});
    // Answers the last question without changing the scene: f stays at 2 and the formula doubles
    // it, 4 / (2 · 2) = 1 m.
    add_check(s, {.label = "Wavelength at 4 Hz",
                  .formula = "v / (2 * f)",
                  .expected = 1,
                  .tolerance = 1e-6,
                  .unit = "m"});
    // The wave crosses the string in 6 / 4 = 1.5 s, so for most of the run all three wavelengths
    // are in view.
    s.stop_when("t >= 6");
    frame_set_up(s, 6, 3);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Third Harmonic on a String (solved problem)

// 6 m of string under 8 N with 0.5 kg/m: v = √(T/μ) = 4 m/s, f₁ = v / 2L = 1/3 Hz, f₃ = 1 Hz,
// λ₃ = 4 m, nodes at 0, 2, 4 and 6 m and antinodes at 1, 3 and 5 m.
TemplateScene build_third_harmonic(const TranslationTable& t) {
    SceneBuilder s(t, "Third Harmonic on a String");
    s.about("A stretched string fixed at both ends vibrates in its third harmonic.",
            "The speed of a wave on a string is √(T/μ); the harmonics of a string fixed at both "
            "ends have f = n·v / 2L.");
    // The numbers of this text come back as literals in the string's record, the variables, the
    // checks and the worksheet's steps; a new tension or density has to be carried through all of
    // them, along with the speed it gives.
    set_problem(s, R"(**Lyceum, Year 3 (Science) · Ch. 2 Waves**

A string of length L = 6 m is fixed at both ends and stretched with a tension T = 8 N. Its mass per unit length is μ = 0.5 kg/m. The string vibrates in its third harmonic.

1. At what speed do waves travel along the string?
2. What is the frequency of the fundamental, and that of the third harmonic?
3. What is the wavelength of the third harmonic?
4. Where along the string are the nodes and the antinodes?)",
                R"(## 1. The speed of the waves
v = √(T / μ) = √(8 N / 0.5 kg/m) = √16 = **4 m/s**.

## 2. The frequencies
Fundamental: f₁ = v / 2L = 4 / 12 = **1/3 Hz ≈ 0.33 Hz**. Third harmonic: f₃ = 3·f₁ = **1 Hz**.

## 3. The wavelength
Three half wavelengths fill the string: 3·λ₃ / 2 = L, so λ₃ = 2L / 3 = **4 m** (also v / f₃ = 4 m/s / 1 Hz).

## 4. Nodes and antinodes
Nodes half a wavelength (2 m) apart, starting at the fixed ends: **0, 2, 4 and 6 m**. The antinodes lie midway: **1, 3 and 5 m**.)");
    // The problem's string is fixed at both ends, while here the left end is driven to keep the
    // vibration going. Its swing of 1 cm is small, so that end still looks like a node. The round
    // trip of 12 m at 4 m/s lasts 3 s, three periods of 1 Hz, so the waves add up. The probe at 3
    // m stands on the middle antinode.
    add_wave(s, "String",
             string_of(doc::WaveString{.length = 6,
                                       .speed = 4,
                                       .damping = 0.05,
                                       .left = doc::LeftEnd::Oscillator,
                                       .right = doc::RightEnd::Fixed,
                                       .amplitude = 0.01,
                                       .frequency = 1,
                                       .right_pulse = 0,
                                       .probe = 3.0,
                                       .marks_nodes = true}),
             {0, 0.5f});
    // There is no variable for the speed: the formulas take it as sqrt(T / mu), √(8 / 0.5) = 4.
    // The record's speed is the literal 4, which has to be worked out again if T or mu changes.
    s.variable("T", 8, "N");
    s.variable("mu", 0.5, "kg/m");
    s.variable("L", 6, "m");
    s.variable("n", 3, "");
    meter(s, "Wave speed √(T/μ)", "sqrt(T / mu)", "m/s");
    meter(s, "Frequency n·v / 2L", "n * sqrt(T / mu) / (2 * L)", "Hz");
    add_check(s, {.label = "Wave speed",
                  .formula = "sqrt(T / mu)",
                  .expected = 4,
                  .tolerance = 1e-6,
                  .unit = "m/s"});
    // 4 / 12 = 1/3 Hz, the same formula as the harmonic's without the factor n.
    add_check(s, {.label = "Fundamental frequency",
                  .formula = "sqrt(T / mu) / (2 * L)",
                  .expected = 1.0 / 3,
                  .tolerance = 0.001,
                  .unit = "Hz"});
    // 3 · 4 / 12 = 1 Hz, which must equal the driver's frequency in the record above.
    add_check(s, {.label = "Third harmonic",
                  .formula = "n * sqrt(T / mu) / (2 * L)",
                  .expected = 1,
                  .tolerance = 1e-6,
                  .unit = "Hz"});
    add_check(s, {.label = "Wavelength of the third harmonic",
                  .formula = "2 * L / n",
                  .expected = 4,
                  .tolerance = 1e-6,
                  .unit = "m"});
    // Like the standing waves scene, this one sets no stop condition before it is framed, so the
    // vibration has time to build up.
    frame_set_up(s, 6, 3);
    return s.take();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The templates with their guides

const TemplateContent pulse_on_a_string{
    build_pulse_on_a_string,
    R"(### What we will see
A single pulse leaves the left end of a 6 m string and runs along it at 2 m/s. At the fixed right end it turns back.

### Look for
- The pulse keeps its shape and its speed: it needs 3 s to reach the far end.
- It comes back upside down from the fixed end, and is back at the start after 6 s.
- The probe in the middle moves only up and down: the string itself does not travel, the pulse does.

### Try this
- Work out when the pulse reaches the far end before you press Run, and check it with the probe's trace.
- Double the wave speed in the string's card: how long does the trip take now?
- Change the right end to "Free" and compare the reflected pulse.

### In everyday life
A flick of a long rope, a skipping rope or a washing line sends a pulse like this one; the same happens to a jolt in a line of wagons.)",
    R"(### Τι θα δούμε
Ένας μοναδικός παλμός ξεκινά από το αριστερό άκρο μιας χορδής μήκους 6 m και διαδίδεται κατά μήκος της με ταχύτητα 2 m/s. Στο ακλόνητο δεξί άκρο γυρίζει πίσω.

### Τι να προσέξουμε
- Ο παλμός κρατά το σχήμα και την ταχύτητά του: χρειάζεται 3 s για να φτάσει στο άλλο άκρο.
- Επιστρέφει ανεστραμμένος από το ακλόνητο άκρο και είναι πάλι στην αρχή μετά από 6 s.
- Ο ανιχνευτής στη μέση κινείται μόνο πάνω-κάτω: δεν μετακινείται η ίδια η χορδή, μετακινείται ο παλμός.

### Δοκίμασε
- Υπολόγισε πότε ο παλμός φτάνει στο άλλο άκρο πριν πατήσεις Εκτέλεση και έλεγξέ το στο διάγραμμα του ανιχνευτή.
- Διπλασίασε την ταχύτητα του κύματος στην κάρτα της χορδής: πόσο διαρκεί τώρα η διαδρομή;
- Κάνε το δεξί άκρο «Ελεύθερο» και σύγκρινε τον ανακλώμενο παλμό.

### Στην καθημερινή ζωή
Ένα απότομο τίναγμα σε ένα μακρύ σχοινί, σε ένα σχοινάκι ή σε ένα σκοινί για τα ρούχα στέλνει έναν τέτοιο παλμό· το ίδιο συμβαίνει και με ένα τράνταγμα σε μια σειρά από βαγόνια.)",
    "",
};

// The claims follow from the scene: at the free end the arriving and the reflected pulse add to 2
// · 0.4 = 0.8 m, twice the height. For the 4 m string of the exercise the answer is 2 · 4 / 2 = 4
// s. The two guides say the same thing section by section, with υ for v in the Greek, so an edit
// belongs in both.
const TemplateContent reflection_at_a_free_end{
    build_free_end,
    R"(### What we will see
The same pulse as on the fixed string, but the right end of this string is free to move up and down.

### Look for
- The pulse comes back from the free end the same way up, not upside down.
- At the moment of reflection the free end rises twice as high as the pulse.
- The trip there and back still takes 2L / v = 6 s.

### Try this
- Change the right end to "Fixed" and run again: what is different in the reflected pulse?
- Set the right end to "No Reflection": the pulse leaves the string and nothing comes back.
- Make the string 4 m long and predict when the pulse returns.

### In everyday life
A rope tied to a ring that slides freely on a pole reflects a pulse this way; sound in a pipe open at its end is reflected the same way up too.)",
    R"(### Τι θα δούμε
Ο ίδιος παλμός όπως στη χορδή με ακλόνητο άκρο, αλλά εδώ το δεξί άκρο της χορδής μπορεί να κινείται ελεύθερα πάνω-κάτω.

### Τι να προσέξουμε
- Ο παλμός επιστρέφει από το ελεύθερο άκρο χωρίς να αναστραφεί.
- Τη στιγμή της ανάκλασης το ελεύθερο άκρο ανεβαίνει στο διπλάσιο ύψος του παλμού.
- Η διαδρομή πήγαινε-έλα διαρκεί πάλι 2L / υ = 6 s.

### Δοκίμασε
- Κάνε το δεξί άκρο «Ακλόνητο» και τρέξε ξανά: τι διαφέρει στον ανακλώμενο παλμό;
- Διάλεξε για το δεξί άκρο «Χωρίς ανάκλαση»: ο παλμός φεύγει από τη χορδή και δεν επιστρέφει τίποτα.
- Κάνε τη χορδή 4 m και πρόβλεψε πότε θα επιστρέψει ο παλμός.

### Στην καθημερινή ζωή
Ένα σχοινί δεμένο σε δαχτυλίδι που γλιστρά ελεύθερα σε έναν στύλο ανακλά έτσι τον παλμό· και ο ήχος σε έναν σωλήνα ανοιχτό στο άκρο του ανακλάται χωρίς αναστροφή.)",
    "",
};

// The guide relies on both strings sharing one speed and on equal heights from left and right:
// only then do "up and down" cancel to a flat string. On an 8 m string the pulses would still meet
// in the middle, at 4 m, with the fronts touching after 2 s.
const TemplateContent two_pulses_meet{
    build_two_pulses,
    R"(### What we will see
On each of two strings a pulse is sent in from each end at the same moment. On the upper string both pulses point up; on the lower one the pulse from the right points down.

### Look for
- The pulses meet in the middle: their fronts touch after 1.5 s.
- Where they overlap the displacements add: up and up make a pulse twice as high; up and down cancel for an instant and the string looks flat.
- Afterwards each pulse goes on unchanged, as if the other had not been there.

### Try this
- Pause the run at the moment the pulses overlap and step frame by frame.
- Make one pulse smaller in its card: what is the height when they overlap?
- Predict where the pulses meet when the string is 8 m long.

### In everyday life
Two waves in a pool pass through each other and go on; two people can talk across a room at once and each voice still reaches its listener.)",
    R"(### Τι θα δούμε
Σε καθεμιά από δύο χορδές στέλνουμε την ίδια στιγμή έναν παλμό από κάθε άκρο. Στην πάνω χορδή και οι δύο παλμοί είναι προς τα πάνω· στην κάτω ο παλμός από δεξιά είναι προς τα κάτω.

### Τι να προσέξουμε
- Οι παλμοί συναντώνται στη μέση: τα μέτωπά τους αγγίζονται μετά από 1,5 s.
- Εκεί που επικαλύπτονται οι απομακρύνσεις προστίθενται: δύο παλμοί προς τα πάνω δίνουν παλμό διπλάσιου ύψους· ένας πάνω και ένας κάτω αλληλοαναιρούνται για μια στιγμή και η χορδή φαίνεται ευθεία.
- Μετά ο καθένας συνεχίζει αμετάβλητος, σαν να μην είχε συναντήσει τον άλλον.

### Δοκίμασε
- Σταμάτησε την εκτέλεση τη στιγμή που οι παλμοί επικαλύπτονται και προχώρησε καρέ-καρέ.
- Κάνε τον έναν παλμό μικρότερο στην κάρτα του: ποιο είναι το ύψος όταν επικαλύπτονται;
- Πρόβλεψε πού συναντώνται οι παλμοί όταν η χορδή έχει μήκος 8 m.

### Στην καθημερινή ζωή
Δύο κύματα σε μια πισίνα περνούν το ένα μέσα από το άλλο και συνεχίζουν· δύο άνθρωποι μπορούν να μιλούν ταυτόχρονα σε ένα δωμάτιο και κάθε φωνή φτάνει στον ακροατή της.)",
    "",
};

// The frequencies to try are harmonics of v / 2L = 1/6 Hz: 1/3 Hz is the second, with three nodes,
// and 2/3 Hz the fourth, with five. 0.4 Hz falls between the second and the third. Another length
// or speed in standing_string would make these suggestions wrong.
const TemplateContent standing_waves{
    build_standing_waves,
    R"(### What we will see
The left end of a 6 m string fixed at its right end is shaken at 0.5 Hz. The waves sent in and the waves reflected from the fixed end overlap and build a standing wave: the third harmonic.

### Look for
- The nodes, points that never move, 2 m apart: half a wavelength.
- The antinodes midway between them, where the string swings widest.
- The marks on the string show where the nodes and antinodes should be: λ = v / f = 4 m.

### Try this
- Change the frequency to 1/3 Hz or to 2/3 Hz: which harmonics are these, and how many nodes do you see?
- Try a frequency between two harmonics, 0.4 Hz: does a steady pattern form?
- Make the damping zero and watch how the swing keeps growing at resonance.

### In everyday life
A guitar or violin string sounds the frequencies of its harmonics; pressing the string on a fret makes it shorter and its note higher.)",
    R"(### Τι θα δούμε
Το αριστερό άκρο μιας χορδής 6 m, ακλόνητης στο δεξί της άκρο, ταλαντώνεται με συχνότητα 0,5 Hz. Τα κύματα που στέλνουμε και τα κύματα που ανακλώνται στο ακλόνητο άκρο συμβάλλουν και δημιουργούν στάσιμο κύμα: την τρίτη αρμονική.

### Τι να προσέξουμε
- Τους δεσμούς, σημεία που δεν κινούνται ποτέ, σε απόσταση 2 m μεταξύ τους: μισό μήκος κύματος.
- Τις κοιλίες στη μέση ανάμεσά τους, όπου η χορδή ταλαντώνεται με το μεγαλύτερο πλάτος.
- Τα σημάδια πάνω στη χορδή δείχνουν πού πρέπει να βρίσκονται οι δεσμοί και οι κοιλίες: λ = υ / f = 4 m.

### Δοκίμασε
- Άλλαξε τη συχνότητα σε 1/3 Hz ή σε 2/3 Hz: ποιες αρμονικές είναι αυτές και πόσους δεσμούς βλέπεις;
- Δοκίμασε μια συχνότητα ανάμεσα σε δύο αρμονικές, 0,4 Hz: σχηματίζεται σταθερή εικόνα;
- Μηδένισε την απόσβεση και δες πώς το πλάτος μεγαλώνει συνέχεια στον συντονισμό.

### Στην καθημερινή ζωή
Η χορδή μιας κιθάρας ή ενός βιολιού παράγει τις συχνότητες των αρμονικών της· όταν πατάμε τη χορδή σε ένα τάστο, τη μικραίνουμε και η νότα γίνεται πιο οξεία.)",
    "",
};

// The answers can be checked by counting odd half wavelengths shorter than the source distance. At
// 1.5 Hz and 2 m there are three each side; at 3 Hz the half wavelength is 1/6 m and there are
// six. Sources closer together leave fewer lines, spread further apart.
const TemplateContent interference_of_two_sources{
    build_two_sources,
    R"(### What we will see
Two point sources 2 m apart in a ripple tank dip in step at 1.5 Hz. Their circular waves spread out and overlap.

### Look for
- Lines of calm water fanning out between the sources: the nodal lines, where crest meets trough.
- Between them, lines where the water moves most: crest meets crest.
- The drawn lines: solid for the maxima, dashed for the nodal lines. On the middle line the paths are equal.

### Try this
- Move the sources closer together in the tank's card: do the lines spread apart or crowd together?
- Raise the frequency: the wavelength gets shorter, and what happens to the number of lines?
- Drag the probe onto a nodal line and then onto a maximum, and compare its traces.

### In everyday life
Two loudspeakers playing the same note make loud and quiet places in a room; noise-cancelling headphones add a wave that cancels the noise.)",
    R"(### Τι θα δούμε
Δύο σημειακές πηγές σε απόσταση 2 m μέσα σε μια λεκάνη κυματισμών ταλαντώνονται σε φάση με συχνότητα 1,5 Hz. Τα κυκλικά τους κύματα απλώνονται και συμβάλλουν.

### Τι να προσέξουμε
- Γραμμές ήρεμου νερού που ανοίγουν σαν βεντάλια ανάμεσα στις πηγές: τις γραμμές απόσβεσης, όπου όρος συναντά κοιλάδα.
- Ανάμεσά τους, γραμμές όπου το νερό κινείται περισσότερο: όρος συναντά όρος.
- Τις γραμμές που σχεδιάζονται: συνεχείς για τα μέγιστα, διακεκομμένες για τις γραμμές απόσβεσης. Στη μεσαία γραμμή οι δύο δρόμοι είναι ίσοι.

### Δοκίμασε
- Φέρε τις πηγές πιο κοντά στην κάρτα της λεκάνης: οι γραμμές ανοίγουν ή πυκνώνουν;
- Αύξησε τη συχνότητα: το μήκος κύματος μικραίνει· τι γίνεται με το πλήθος των γραμμών;
- Σύρε τον ανιχνευτή πάνω σε μια γραμμή απόσβεσης και μετά σε ένα μέγιστο και σύγκρινε τα διαγράμματά του.

### Στην καθημερινή ζωή
Δύο ηχεία που παίζουν την ίδια νότα δημιουργούν σε ένα δωμάτιο σημεία με δυνατό και σημεία με σιγανό ήχο· τα ακουστικά με ακύρωση θορύβου προσθέτουν ένα κύμα που σβήνει τον θόρυβο.)",
    "",
};

// The 1.4 m in both languages is 1.375 m rounded, while the worksheet asks for the exact value.
// The wall's 2.5 m, the slits' 1.6 m and the 5.5 m to the far edge all come from tank().
const TemplateContent double_slit{
    build_double_slit,
    R"(### What we will see
A straight wave of wavelength 0.4 m reaches a wall 2.5 m from the tank's left edge. The wall has two narrow slits 1.6 m apart; each slit sends a circular wave into the far side.

### Look for
- Beyond the wall the two waves overlap like the waves of two sources in step.
- Bright bands (strong waves) and calm bands fan out from the slits.
- On the far edge, 5.5 m away, the bright bands stand about λ·D / d = 1.4 m apart.

### Try this
- Bring the slits closer together: do the bands spread out or crowd together?
- Lower the frequency so that the wavelength grows: what happens to the spacing?
- Change the wall to a single slit and compare the picture.

### In everyday life
Light through two fine slits makes the same pattern of bright and dark fringes: Young's experiment showed with it that light is a wave.)",
    R"(### Τι θα δούμε
Ένα ευθύγραμμο κύμα με μήκος κύματος 0,4 m φτάνει σε ένα τοίχωμα 2,5 m από το αριστερό άκρο της λεκάνης. Το τοίχωμα έχει δύο στενές σχισμές σε απόσταση 1,6 m· κάθε σχισμή στέλνει ένα κυκλικό κύμα στην άλλη πλευρά.

### Τι να προσέξουμε
- Πίσω από το τοίχωμα τα δύο κύματα συμβάλλουν όπως τα κύματα δύο πηγών σε φάση.
- Ζώνες με έντονο κυματισμό και ζώνες με ήρεμο νερό ανοίγουν σαν βεντάλια από τις σχισμές.
- Στο απέναντι άκρο, σε απόσταση 5,5 m, οι φωτεινές ζώνες απέχουν περίπου λ·D / d = 1,4 m.

### Δοκίμασε
- Φέρε τις σχισμές πιο κοντά: οι ζώνες ανοίγουν ή πυκνώνουν;
- Μείωσε τη συχνότητα ώστε να μεγαλώσει το μήκος κύματος: τι γίνεται με την απόσταση των ζωνών;
- Άλλαξε το τοίχωμα σε μονή σχισμή και σύγκρινε την εικόνα.

### Στην καθημερινή ζωή
Το φως που περνά από δύο λεπτές σχισμές δίνει την ίδια εικόνα με φωτεινούς και σκοτεινούς κροσσούς: με αυτό το πείραμα ο Young έδειξε ότι το φως είναι κύμα.)",
    "",
};

// The exercises follow from sin θ = λ / a with λ = 0.4 m. A 2 m slit gives 0.2, about 11.5°, a
// narrow band; a slit narrower than 0.4 m has no first minimum at all, so the wave spreads over
// the whole far side.
const TemplateContent diffraction_by_a_slit{
    build_single_slit,
    R"(### What we will see
A straight wave of wavelength 0.4 m reaches a wall with one slit 0.8 m wide. Behind the wall the wave does not go on as a narrow beam: it spreads out.

### Look for
- The wave bends round the edges of the slit into the "shadow" of the wall.
- Most of the wave goes straight on, in a central band; on either side it is weak.
- The first calm directions lie at sin θ = λ / a, here 30° from the straight line.

### Try this
- Make the slit narrower than the wavelength: how much does the wave spread now?
- Make the slit wide, 2 m: does the wave still bend round the edges?
- Raise the frequency and watch the central band get narrower.

### In everyday life
You hear someone speaking behind an open door although you cannot see them: sound has wavelengths as large as the doorway and spreads round it; light, with tiny wavelengths, hardly does.)",
    R"(### Τι θα δούμε
Ένα ευθύγραμμο κύμα με μήκος κύματος 0,4 m φτάνει σε ένα τοίχωμα με μία σχισμή πλάτους 0,8 m. Πίσω από το τοίχωμα το κύμα δεν συνεχίζει σαν στενή δέσμη: απλώνεται.

### Τι να προσέξουμε
- Το κύμα κάμπτεται γύρω από τις άκρες της σχισμής και μπαίνει στη «σκιά» του τοιχώματος.
- Το μεγαλύτερο μέρος του κύματος προχωρά ευθεία, σε μια κεντρική ζώνη· δεξιά και αριστερά της είναι ασθενές.
- Οι πρώτες διευθύνσεις με ήρεμο νερό βρίσκονται σε ημθ = λ / α, εδώ 30° από την ευθεία.

### Δοκίμασε
- Κάνε τη σχισμή στενότερη από το μήκος κύματος: πόσο απλώνεται τώρα το κύμα;
- Κάνε τη σχισμή φαρδιά, 2 m: κάμπτεται ακόμη το κύμα γύρω από τις άκρες;
- Αύξησε τη συχνότητα και δες την κεντρική ζώνη να στενεύει.

### Στην καθημερινή ζωή
Ακούς κάποιον που μιλά πίσω από μια ανοιχτή πόρτα, αν και δεν τον βλέπεις: ο ήχος έχει μήκη κύματος όσο το άνοιγμα της πόρτας και απλώνεται γύρω της· το φως, με πολύ μικρά μήκη κύματος, σχεδόν καθόλου.)",
    "",
};

// 3.33 Hz and 1.43 Hz are 10/3 and 10/7 rounded to two decimals; the Greek text writes them with a
// decimal comma. With the source stopped both formulas reduce to f, so both listeners hear 2 Hz.
const TemplateContent doppler_effect{
    build_doppler,
    R"(### What we will see
A source sending out 2 waves a second moves along a 10 m track at 1.2 m/s; the waves travel at 3 m/s. One listener stands ahead of the source, one behind it.

### Look for
- The fronts crowd together in front of the source and spread apart behind it.
- The listener ahead hears a higher frequency, f·v / (v − vs) = 3.33 Hz; the one behind a lower one, f·v / (v + vs) = 1.43 Hz.
- When the source passes a listener, the frequency that listener hears drops.

### Try this
- Turn the sound on in the toolbar and listen at each listener.
- Stop the source (speed 0): what do both listeners hear?
- Make the source faster: how do the two frequencies change?

### In everyday life
The siren of an ambulance sounds higher as it comes towards you and lower as it drives away; police radar measures a car's speed from the change in frequency of the waves it reflects.)",
    R"(### Τι θα δούμε
Μια πηγή που εκπέμπει 2 κύματα το δευτερόλεπτο κινείται σε μια διαδρομή 10 m με ταχύτητα 1,2 m/s· τα κύματα διαδίδονται με 3 m/s. Ένας παρατηρητής στέκεται μπροστά από την πηγή και ένας πίσω της.

### Τι να προσέξουμε
- Τα μέτωπα πυκνώνουν μπροστά από την πηγή και αραιώνουν πίσω της.
- Ο παρατηρητής μπροστά ακούει μεγαλύτερη συχνότητα, f·υ / (υ − υs) = 3,33 Hz· αυτός πίσω μικρότερη, f·υ / (υ + υs) = 1,43 Hz.
- Όταν η πηγή περνά από έναν παρατηρητή, η συχνότητα που ακούει πέφτει.

### Δοκίμασε
- Άνοιξε τον ήχο από τη γραμμή εργαλείων και άκουσε σε κάθε παρατηρητή.
- Σταμάτησε την πηγή (ταχύτητα 0): τι ακούν οι δύο παρατηρητές;
- Κάνε την πηγή πιο γρήγορη: πώς αλλάζουν οι δύο συχνότητες;

### Στην καθημερινή ζωή
Η σειρήνα ενός ασθενοφόρου ακούγεται πιο οξεία όταν πλησιάζει και πιο βαθιά όταν απομακρύνεται· το ραντάρ της τροχαίας μετρά την ταχύτητα ενός αυτοκινήτου από τη μεταβολή της συχνότητας των κυμάτων που ανακλά.)",
    "",
};

// The 42° is the check's 41.81° rounded. For the exercises: at exactly the wave speed sin θ = 1
// and the fronts pile up in a flat wall at the source; at twice the wave speed θ falls to 30°, a
// narrower cone.
const TemplateContent faster_than_sound{
    build_faster_than_sound,
    R"(### What we will see
A source moves at 3 m/s, one and a half times the speed of its waves (2 m/s). It overtakes every front it has sent out.

### Look for
- The fronts all lie behind the source and crowd along two straight lines: a cone.
- The half-angle θ of the cone: sin θ = v / vs, so θ ≈ 42° here.
- A listener hears nothing until the cone reaches them, and then the fronts all at once.

### Try this
- Slow the source down to exactly the wave speed: where do the fronts pile up?
- Make the source twice as fast as the waves: is the cone wider or narrower?
- Slow it below the wave speed and the cone is gone: the ordinary Doppler effect is back.

### In everyday life
A jet faster than sound drags a cone of pressure behind it, heard on the ground as a sonic boom; a speedboat leaves a V-shaped wake for the same reason.)",
    R"(### Τι θα δούμε
Μια πηγή κινείται με 3 m/s, μιάμιση φορά την ταχύτητα των κυμάτων της (2 m/s). Προσπερνά κάθε μέτωπο που έχει εκπέμψει.

### Τι να προσέξουμε
- Όλα τα μέτωπα βρίσκονται πίσω από την πηγή και πυκνώνουν πάνω σε δύο ευθείες: έναν κώνο.
- Τη μισή γωνία θ του κώνου: ημθ = υ / υs, άρα εδώ θ ≈ 42°.
- Ένας παρατηρητής δεν ακούει τίποτα μέχρι να τον φτάσει ο κώνος, και τότε όλα τα μέτωπα μαζί.

### Δοκίμασε
- Κάνε την ταχύτητα της πηγής ίση με την ταχύτητα των κυμάτων: πού συσσωρεύονται τα μέτωπα;
- Κάνε την πηγή διπλάσια σε ταχύτητα από τα κύματα: ο κώνος γίνεται πιο ανοιχτός ή πιο κλειστός;
- Μείωσέ την κάτω από την ταχύτητα των κυμάτων: ο κώνος χάνεται και επιστρέφει το συνηθισμένο φαινόμενο Doppler.

### Στην καθημερινή ζωή
Ένα αεροσκάφος ταχύτερο από τον ήχο σέρνει πίσω του έναν κώνο πίεσης που ακούγεται στο έδαφος σαν ηχητική έκρηξη· ένα ταχύπλοο αφήνει για τον ίδιο λόγο απόνερα σε σχήμα V.)",
    "",
};

// A solved problem's guide is shorter, since the statement and solution carry the explanation, but
// it keeps the same four sections. Doubling the frequency as it suggests gives 4 / 4 = 1 m, the
// answer to the problem's last question.
const TemplateContent wavelength_on_a_string{
    build_wavelength_on_a_string,
    R"(### What we will see
One end of a string is shaken twice a second and a wave of speed 4 m/s runs along it.

### Look for
- The crests are one wavelength apart: 2 m.
- The probe goes up and down twice a second, whatever its place.

### Try this
- Double the frequency in the string's card and measure the wavelength again.

### In everyday life
The waves a boat's engine makes on a calm sea have a wavelength set by how fast they travel and how often they are made.)",
    R"(### Τι θα δούμε
Το ένα άκρο μιας χορδής ταλαντώνεται δύο φορές το δευτερόλεπτο και ένα κύμα με ταχύτητα 4 m/s διαδίδεται κατά μήκος της.

### Τι να προσέξουμε
- Τα όρη απέχουν ένα μήκος κύματος: 2 m.
- Ο ανιχνευτής ανεβοκατεβαίνει δύο φορές το δευτερόλεπτο, όπου κι αν βρίσκεται.

### Δοκίμασε
- Διπλασίασε τη συχνότητα στην κάρτα της χορδής και μέτρησε ξανά το μήκος κύματος.

### Στην καθημερινή ζωή
Τα κύματα που κάνει η μηχανή μιας βάρκας σε ήρεμη θάλασσα έχουν μήκος κύματος που ορίζεται από το πόσο γρήγορα διαδίδονται και πόσο συχνά δημιουργούνται.)",
    "",
};

// The same frequencies mean other harmonics here than in the standing waves guide: at 4 m/s the
// fundamental is 4 / 12 = 1/3 Hz and the second harmonic 2/3 Hz, while at 2 m/s 1/3 Hz is already
// the second. The texts cannot be swapped between the two.
const TemplateContent third_harmonic_on_a_string{
    build_third_harmonic,
    R"(### What we will see
A stretched string 6 m long, fixed at both ends, vibrates in its third harmonic at 1 Hz.

### Look for
- Four nodes, at 0, 2, 4 and 6 m, and three antinodes between them.

### Try this
- Change the frequency to 1/3 Hz and to 2/3 Hz: the fundamental and the second harmonic.

### In everyday life
A guitarist who touches a string lightly at a third of its length hears its third harmonic.)",
    R"(### Τι θα δούμε
Μια τεντωμένη χορδή μήκους 6 m, ακλόνητη και στα δύο άκρα, ταλαντώνεται στην τρίτη αρμονική της με 1 Hz.

### Τι να προσέξουμε
- Τέσσερις δεσμούς, στα 0, 2, 4 και 6 m, και τρεις κοιλίες ανάμεσά τους.

### Δοκίμασε
- Άλλαξε τη συχνότητα σε 1/3 Hz και σε 2/3 Hz: η θεμελιώδης και η δεύτερη αρμονική.

### Στην καθημερινή ζωή
Ένας κιθαρίστας που ακουμπά ελαφρά μια χορδή στο ένα τρίτο του μήκους της ακούει την τρίτη αρμονική της.)",
    "",
};

// ---------------------------------------------------------------------------------------------
// The lessons and the problems' steps

std::vector<doc::LessonStep> a_pulse_on_a_string_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table) {
    // The steps are chained on one StepBuilder, and their order is the order of the lesson. In a
    // choice the number after the options is the right answer's place, counted from 0: here 1 is
    // "up and then down again". The questions about the 2 m/s pulse come before the step that has
    // the pupil change the speed to 4 m/s, since their answers of 3 s and 1 m hold only for the
    // scene as built.
    return StepBuilder(scene, table)
        .read("A single pulse will leave the left end of a string 6 m long. The wave speed on "
              "this string is 2 m/s. Press Run and watch the pulse and the probe in the middle.")
        .choice("Look at the probe in the middle of the string.",
                "As the pulse passes, the probe moves…",
                {"along the string with the pulse", "up and then down again, staying in its place",
                 "it does not move at all"},
                1,
                "The string itself only moves up and down: what travels along it is the pulse, "
                "carrying energy.")
        .number("The pulse moves at a constant speed.",
                "How long does the pulse take to reach the far end of the 6 m string?", 3, "s",
                "t = L / v = 6 m / 2 m/s = 3 s.")
        .choice("Watch the pulse at the fixed right end.", "The pulse comes back…",
                {"the same way up", "upside down", "it does not come back"}, 1,
                "A fixed end pulls the string back down as the pulse arrives, so the reflected "
                "pulse is inverted.")
        .number("The driver moved the end for 0.5 s.", "How long is the pulse on the string?", 1,
                "m", "In 0.5 s the front travels 2 m/s · 0.5 s = 1 m.")
        .choice("Now make the wave speed 4 m/s in the string's card and run again.",
                "With twice the wave speed the trip to the far end takes…",
                {"twice as long", "the same time", "half the time"}, 2,
                "t = L / v: twice the speed, half the time, 1.5 s.")
        .written("Waves carry energy, not matter.",
                 "Describe in your own words what moves along the string and what does not.")
        .take();
}

// Leads from the wavelength to the nodes and on to the fundamental, then lets the pupil try
// another harmonic. The numbers are those of standing_string written out again, so they must
// follow any change there.
std::vector<doc::LessonStep> standing_waves_steps(const doc::SceneModel& scene,
                                                  const TranslationTable& table) {
    // The fundamental's answer is 1.0 / 6 Hz, from 2 / 12, with a floating literal so that it does
    // not become 0. The node count has the answer 2, the third option, "4 nodes". The change to
    // 1/3 Hz comes last among the worked steps because after it the string no longer shows the
    // third harmonic asked about before.
    return StepBuilder(scene, table)
        .read("The left end of the 6 m string is shaken at 0.5 Hz; the right end is fixed. Waves "
              "run to the fixed end, come back and overlap with the waves still arriving. Press "
              "Run and wait until the picture is steady.")
        .number("The waves travel at 2 m/s.", "What is their wavelength?", 4, "m",
                "λ = v / f = 2 m/s / 0.5 Hz = 4 m.")
        .choice("Count the points that do not move at all, the ends included.",
                "How many nodes does the string have?",
                {"2 nodes", "3 nodes", "4 nodes", "6 nodes"}, 2,
                "Nodes are half a wavelength, 2 m, apart: at 0, 2, 4 and 6 m.")
        .number("The string holds three half wavelengths: this is the third harmonic, "
                "f₃ = 3·v / 2L.",
                "What is the frequency of the fundamental, f₁ = v / 2L?", 1.0 / 6, "Hz",
                "f₁ = 2 m/s / 12 m ≈ 0.167 Hz; f₃ = 3·f₁ = 0.5 Hz, the frequency of the driver.")
        .choice(
            "Change the frequency in the string's card to 1/3 Hz, that is 0.333 Hz, and run "
            "again.",
            "At 1/3 Hz the string shows…",
            {"the fundamental, one loop", "the second harmonic, two loops", "no steady pattern"}, 1,
            "f₂ = 2·v / 2L = 1/3 Hz: two loops, with a node in the middle.")
        .written("Standing waves form only at some frequencies.",
                 "Why does a string fixed at both ends have a node at each end, and what does "
                 "this mean for the wavelengths it can hold?")
        .take();
}

// Goes with the double slit scene, though its name differs from the template's. Wavelength comes
// before fringe spacing because the second answer needs the first.
std::vector<doc::LessonStep> interference_by_two_slits_steps(const doc::SceneModel& scene,
                                                             const TranslationTable& table) {
    // The spacing asked for is the exact 1.375 m, and the explanation shows it rounded to 1.38 m.
    // Moving the slits to 1 m is kept until after that question; it gives 0.4 · 5.5 / 1 = 2.2 m,
    // wider bands, which is option 1.
    return StepBuilder(scene, table)
        .read("A straight wave of frequency 2.5 Hz and speed 1 m/s reaches a wall with two slits "
              "1.6 m apart. Press Run and look at the water beyond the wall.")
        .choice("Each slit lets a little of the wave through.",
                "Beyond the wall the slits act "
                "as…",
                {"two sources in step", "two sources that move", "a single wider source"}, 0,
                "The same wave reaches both slits at the same moment, so they oscillate in step.")
        .number("Work out the wavelength first.", "What is the wavelength?", 0.4, "m",
                "λ = v / f = 1 m/s / 2.5 Hz = 0.4 m.")
        .choice("Look for the calm bands between the bright ones.",
                "On a calm (nodal) line the paths from the two slits differ by…",
                {"a whole number of wavelengths", "an odd number of half wavelengths",
                 "nothing at all"},
                1, "There a crest from one slit always meets a trough from the other.")
        .number("The far edge of the tank is D = 5.5 m from the wall.",
                "How far apart are the bright bands there, Δy = λ·D / d?", 1.375, "m",
                "Δy = 0.4 m · 5.5 m / 1.6 m ≈ 1.38 m.")
        .choice("Now bring the slits closer together, 1 m apart, in the tank's card.",
                "With the slits closer the bright bands…",
                {"crowd together", "spread further apart", "stay as they were"}, 1,
                "Δy = λ·D / d: a smaller d gives a larger spacing, 2.2 m.")
        .written("Young showed with two slits that light is a wave.",
                 "What would you see on a screen if light were a stream of tiny balls instead?")
        .take();
}

// Sets the picture of crowded fronts before the formulas, then asks for each listener's frequency
// and ends with the source at rest. All values belong to build_doppler's 2 Hz, 1.2 m/s and 3 m/s.
std::vector<doc::LessonStep> the_doppler_effect_steps(const doc::SceneModel& scene,
                                                      const TranslationTable& table) {
    // The expected answers are the same fractions, 10.0 / 3 and 10.0 / 7, as in the scene's
    // checks, not the rounded 3.33 and 1.43 of the explanations. The resting source comes last, as
    // it replaces the speed both answers were worked out with.
    return StepBuilder(scene, table)
        .read("A source of 2 Hz moves at 1.2 m/s; its waves travel at 3 m/s. One listener stands "
              "ahead of the source and one behind. Press Run and watch the fronts.")
        .choice("Look at the fronts in front of the source and behind it.",
                "In front of the moving source the fronts are…",
                {"closer together", "further apart", "as far apart as behind it"}, 0,
                "The source follows its own fronts, so each new one starts nearer the one before.")
        .number("The listener ahead hears f·v / (v − vs).", "What frequency does it hear?",
                10.0 / 3, "Hz", "f′ = 2 Hz · 3 / (3 − 1.2) ≈ 3.33 Hz.")
        .number("The listener behind hears f·v / (v + vs).", "What frequency does it hear?",
                10.0 / 7, "Hz", "f′ = 2 Hz · 3 / (3 + 1.2) ≈ 1.43 Hz.")
        .choice("Set the source's speed to 0 in the card and run again.",
                "With the source at rest both listeners hear…",
                {"the source's own 2 Hz", "a higher frequency", "nothing"}, 0,
                "A source at rest sends its fronts out evenly: each listener hears the source's "
                "own frequency.")
        .written("An ambulance drives past you with its siren on.",
                 "Describe how the sound of the siren changes, and explain why.")
        .take();
}

// After the reading step, the four number steps follow the four questions of the problem in order,
// so the list and the statement have to change together.
std::vector<doc::LessonStep> wavelength_on_a_string_steps(const doc::SceneModel& scene,
                                                          const TranslationTable& table) {
    // The last answer is worked out for 4 Hz while the scene still runs at 2 Hz; the step asks for
    // a calculation, not for a change to the string's card.
    return StepBuilder(scene, table)
        .read("Read the problem. The string's end is shaken 2 times a second and the wave "
              "travels at 4 m/s.")
        .number("Frequency and period: T = 1 / f.", "What is the period of the wave?", 0.5, "s",
                "f = 2 Hz, so T = 1 / 2 Hz = 0.5 s.")
        .number("In one period the wave moves on by one wavelength.", "What is the wavelength?", 2,
                "m", "λ = v / f = 4 m/s / 2 Hz = 2 m.")
        .number("Look at the first 6 m of the string.", "How many wavelengths fit on them?", 3, "",
                "6 m / 2 m = 3.")
        .number("The speed depends on the string, not on the hand.",
                "What is the wavelength when the end is shaken 4 times a second?", 1, "m",
                "λ = 4 m/s / 4 Hz = 1 m.")
        .take();
}

// Follows the problem's four questions, with the second split in two: the fundamental first, then
// the third harmonic as three times it.
std::vector<doc::LessonStep> third_harmonic_on_a_string_steps(const doc::SceneModel& scene,
                                                              const TranslationTable& table) {
    // Each answer feeds the next: 4 m/s gives 4 / 12 = 1/3 Hz, three times that is 1 Hz, and 2 · 6
    // / 3 gives 4 m. In the last step option 0 is right; the second option lists the antinodes,
    // and the third, with points 3 m apart, would be the nodes of the second harmonic.
    return StepBuilder(scene, table)
        .read("Read the problem. The string is 6 m long, under a tension of 8 N, with 0.5 kg "
              "in every metre.")
        .number("The speed of a wave on a string: v = √(T / μ).", "What is the wave speed?", 4,
                "m/s", "v = √(8 / 0.5) = √16 = 4 m/s.")
        .number("The fundamental has one loop: f₁ = v / 2L.",
                "What is the frequency of the fundamental?", 1.0 / 3, "Hz",
                "f₁ = 4 m/s / 12 m ≈ 0.33 Hz.")
        .number("The third harmonic has three loops.", "What is its frequency?", 1, "Hz",
                "f₃ = 3·f₁ = 1 Hz.")
        .number("Three half wavelengths fill the string.",
                "What is the wavelength of the third harmonic?", 4, "m", "λ₃ = 2L / 3 = 4 m.")
        .choice("Press Run and look at the marks on the string.",
                "Where are the nodes of the third harmonic?",
                {"at 0, 2, 4 and 6 m", "at 1, 3 and 5 m", "at 0, 3 and 6 m"}, 0,
                "Nodes are half a wavelength, 2 m, apart, starting at the fixed ends; the "
                "antinodes lie at 1, 3 and 5 m.")
        .take();
}

} // namespace vt::teaching::waves
