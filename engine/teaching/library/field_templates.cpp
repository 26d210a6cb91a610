/*
 * Builds the teaching scenes on electric and magnetic fields, from gliding beads and ion beams to
 * current-carrying wires and rods on rails. A builder opens a SceneBuilder, sets the view and the
 * world, adds field regions and bodies, hangs meters, questions and checks on them, and ends with
 * take(). Expected values come from the constants that place the bodies, or from round numbers
 * worked out beside them, so the two have to change together. Further down, the content constants
 * join a builder to its English and Greek notes, and the step functions turn some scenes into
 * worksheets.
 */
#include "teaching/library/field_templates.h"

#include "base/unique_id.h"
#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace vt::teaching::fields {

namespace {

using doc::ControlProperty;
using doc::Statistic;
using doc::Vector2;

constexpr double pi = std::numbers::pi;
// The constants stay in double and are cast to float where a body takes them. Expected values are
// worked out in double, so they differ from what the body stores by roughly one part in ten
// million, far below the tolerances of the numeric checks.
constexpr double elementary_charge = 1.602176634e-19; // C
constexpr double proton_mass = 1.67262192e-27;        // kg
constexpr double electron_mass = 9.1093837e-31;       // kg
constexpr double atomic_mass_unit = 1.66053907e-27;   // kg
// Enters through closest_approach(), which sets both the aims and the starting speeds of the alpha
// particles, so a change here moves the whole Rutherford scene.
constexpr double coulomb_k = 8987551792.3;            // N·m²/C²

// ---------------------------------------------------------------------------------------------
// The vocabulary of the field scenes

// A body's name as a formula writes it, always in brackets: names carry spaces, digits, signs
// ("Proton at E/B") and, in Greek, accents.
std::string bracketed(std::string_view name) {
    std::string out("[");
    out.append(name).append("]");
    return out;
}

// Formulas are written with English body names in braces ("{Proton}.y"); each becomes the name
// the body has in the scene as built, so that meters and checks read the same body in Greek.
std::string formula(const SceneBuilder& s, std::string_view pattern) {
    // Copies the pattern in stretches: the plain text up to a brace, the name in brackets, then on
    // from after the closing brace. "{Proton}.y" has its braces at 0 and 7, so nothing is copied
    // first, then "[Proton]", and the walk goes on at 8 to add ".y". An empty pattern never enters
    // the loop and gives an empty string, which is how meter() passes on a missing condition.
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        // With no opening brace left, close takes the same npos, so the one test below covers both
        // the end of the names and a brace that is never closed. The search starts at open and not
        // at `at`, so that a stray closing brace in the text before it is not taken for its
        // partner.
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            // The rest goes out unchanged. After an unclosed brace that includes the brace itself,
            // so a mistyped pattern stays visible in the finished formula instead of losing its
            // tail.
            out.append(pattern.substr(at));
            break;
        }
        out.append(pattern.substr(at, open - at));
        // The name between the braces has to be spelled exactly as the builder spelled it when it
        // added the body, spaces and signs included: "{Proton at E/B}" matches particle(s, "Proton
        // at E/B", ...). Renaming a body therefore means going through its meters and checks too.
        out.append(bracketed(s.text(pattern.substr(open + 1, close - open - 1))));
        at = close + 1;
    }
    return out;
}

// A meter that reads a formula of the bodies, optionally held when `when` first holds.
void meter(SceneBuilder& s, std::string_view label, std::string_view pattern, std::string_view unit,
           std::string_view when = {}) {
    // Both patterns are resolved here, so callers write English body names throughout. The meter
    // reads the kind "Formula"; scenes that want a ready quantity of one body, such as "EMF" or
    // "Joule Heat", add a Meter with that body's id directly instead.
    const std::string shown = formula(s, pattern);
    const std::string condition = formula(s, when);
    s.add(Meter{.quantity = "Formula",
                .formula = shown,
                .label = label,
                .unit = unit,
                .condition = condition});
}

// What a builder writes down about one expected result, before add_check() turns it into the
// scene's own record. The texts are views and not copies, so the strings behind them must last
// until add_check() returns; the carbon scene builds such strings afresh in a loop and keeps them
// in named variables for that reason.
struct Check {
    std::string_view label{};
    std::string_view formula{}; ///< English body names in braces
    double expected = 0;
    double tolerance = 0; ///< in the check's unit
    std::string_view unit{};
    // A check without a time reads the state at the end of the run, so moving the point where a
    // scene stops also changes what such a check sees.
    std::optional<double> time{}; ///< s; absent: where the run stops
};

// Resolves the English label and formula for the scene's language and passes the numbers on
// unchanged. Those are SI values even in scenes that run in units of their own: a neon ion's
// landing is expected at 0.0829 m, not at 8.29. Checks are appended, so they keep the order in
// which the builder calls this.
void add_check(SceneBuilder& s, const Check& c) {
    doc::SceneCheck check;
    check.label = s.text(c.label);
    check.time = c.time;
    check.formula = formula(s, c.formula);
    check.expected = c.expected;
    check.tolerance = c.tolerance;
    // Yes-or-no checks, such as "{Fast Proton}.x < 0.042" compared with 1, have no unit. For them
    // the record keeps the unit it was made with.
    if (!c.unit.empty()) {
        check.unit = std::string(c.unit);
    }
    s.scene().checks.push_back(std::move(check));
}

// The statement and the worked solution of a solved problem, in the language in force.
void set_problem(SceneBuilder& s, std::string_view statement, std::string_view solution) {
    // The statement and the solution each go through text() as one long string, headings and
    // formulas included. A change of one character in the English text is thus a change to the
    // whole string that is looked up, not to a single sentence of it.
    s.scene().problem = s.text(statement);
    s.scene().problem_kind = doc::ProblemKind::Problem;
    s.scene().solution = s.text(solution);
}

// Seen from above, or far from the Earth: weight plays no part. Paths are drawn, and the
// integration is the accurate one, so that a circle closes on itself turn after turn.
void field_bench(SceneBuilder& s, Vector2 centre, float zoom) {
    // A reference, so the settings below are written into the scene itself and not into a copy.
    doc::WorldSettings& w = s.scene().world_settings;
    // Weight would swamp what these scenes show: the bead between the plates is pushed sideways at
    // 1 m/s², about a tenth of 9.81. The rod falling on rails needs its weight and so does not go
    // through this function.
    w.gravity = {0, 0};
    w.accurate_integration = true;
    s.scene().view_settings.show_body_paths = true;
    s.centre_view(centre);
    // The zoom grows as the scene shrinks: 0.75 for a circle 4 m across, 110 for one of 4.2 cm,
    // and 7·10¹¹ for paths of about a picometre. A scene that is scaled up or down needs its
    // centre and its zoom worked out again.
    s.scene().view_settings.viewport_zoom = zoom;
}

// A particle's scene runs in its own units: `length` metres, `time` seconds and `mass`
// kilograms to the unit, the values stored stay SI.
void particle_bench(SceneBuilder& s, doc::UnitScale units, Vector2 centre, float zoom) {
    // Starts from the plain field bench, so particle scenes also have no gravity, drawn paths and
    // the accurate integration. The centre and the zoom are given in metres like everything else,
    // not in the scene's units.
    field_bench(s, centre, zoom);
    // The scale brings the numbers near one: with 1 cm and 1 ns to the unit, an electron at 2·10⁷
    // m/s moves 2 lengths in each unit of time. A float can hold a mass of 10⁻²⁷ kg, but not a
    // product such as m·r² for an alpha particle, 6.6·10⁻²⁷ · (3·10⁻¹⁵)² ≈ 6·10⁻⁵⁶.
    s.scene().world_settings.unit_scale = units;
    s.scene().view_settings.show_grid = false;
}

// A charged particle that passes through other particles and feels the fields.
doc::UniqueID particle(SceneBuilder& s, std::string_view name, Vector2 at, Vector2 velocity,
                       float radius, double mass, double charge, doc::Color color) {
    // The ball takes size, mass and velocity from here; charge, sensor flag and drawn vectors are
    // set afterwards on the stored body, found by the id that add() returned. Elasticity and
    // friction are zero, so where a particle is made solid again it neither bounces back by its
    // own elasticity nor brings friction of its own.
    auto id = s.add(Ball{.name = name,
                         .at = at,
                         .radius = radius,
                         .mass = static_cast<float>(mass),
                         .color = color,
                         .velocity = velocity,
                         .elasticity = 0,
                         .friction = 0});
    doc::BodyModel& b = s.body(id);
    b.charge = static_cast<float>(charge);
    // As a sensor the particle is not pushed aside by others on the same track, such as the ions
    // that follow one another through one slit. A scene whose particles must be stopped by
    // something has to clear this flag afterwards, as the velocity selector does.
    b.is_sensor = true;
    // Draws the velocity arrow alone. The arrow turns with the path, which shows the effect of a
    // magnetic field even while the speed stays the same.
    b.vectors = doc::BodyVectors{.velocity = true};
    return id;
}

// A fixed slab: a screen, a plate or a slit's jaw. A `sensor` lets bodies pass through it.
doc::UniqueID slab(SceneBuilder& s, std::string_view name, Vector2 at, float width, float height,
                   doc::Color color, bool sensor = false) {
    // The position is the middle of the slab, so its faces lie half a width or height away. A
    // screen 2 mm thick whose front should be at x = 0.150 is therefore placed at 0.151.
    auto id = s.add(Box{.name = name,
                        .at = at,
                        .width = width,
                        .height = height,
                        .color = color,
                        .elasticity = 0,
                        .friction = 0.5f,
                        .fixed = true});
    // Rails, resistors and the electron's screen are made as sensors: they are there to be seen,
    // and nothing is held back by them. The jaws of the slit and the photographic plates keep the
    // default, false.
    s.body(id).is_sensor = sensor;
    return id;
}

// Appends a region with its kind, place and size, and leaves the strength of the field to the
// caller: capacitor() sets a voltage, magnet() a field in teslas. The place is the middle of the
// region, so one that starts at x = 0 and is 4 cm long is centred at 0.02.
doc::FieldRegion& add_region(SceneBuilder& s, std::string_view name, doc::FieldRegionKind kind,
                             Vector2 centre, float width, float height) {
    doc::FieldRegion r;
    r.id = new_unique_id();
    r.name = s.text(name);
    r.kind = kind;
    r.center = centre;
    r.width = width;
    r.height = height;
    s.scene().field_regions.push_back(std::move(r));
    // The reference points into the scene's own list. Both callers use it up before another region
    // is added, which keeps it from outliving a move of the list's elements.
    return s.scene().field_regions.back();
}

// Parallel plates: the + plate along the top edge, the − plate along the bottom, `gap` apart;
// the field V / gap points down from + to −.
void capacitor(SceneBuilder& s, std::string_view name, Vector2 centre, float length, float gap,
               float voltage) {
    // The height of the region doubles as the distance between the plates, so the gap sets both
    // where the + plate lies, at half a gap above the centre, and how strong the field is. With
    // 100 V, a gap of 2 m gives 50 V/m and one of 1 cm gives 10⁴ V/m.
    add_region(s, name, doc::FieldRegionKind::Capacitor, centre, length, gap).voltage = voltage;
}

// A uniform magnetic field, positive out of the page (⊙), negative into it (⊗).
void magnet(SceneBuilder& s, std::string_view name, Vector2 centre, float width, float height,
            float tesla, bool circle = false) {
    // Builders that hold the field as a positive size put the minus sign in the call when it
    // points into the page. For a positive charge moving along +x, a negative value bends the path
    // up and a positive one bends it down, which decides on which side of the start the circle
    // lies.
    doc::FieldRegion& r =
        add_region(s, name, doc::FieldRegionKind::Magnetic, centre, width, height);
    r.magnetic_field = tesla;
    r.is_circle = circle;
}

// A force given by formulas, acting at the centre of `body`.
void add_force(SceneBuilder& s, const doc::UniqueID& body, Vector2 point, std::string_view name,
               std::string_view x, std::string_view y) {
    // The components are formulas in text form, so a steady push is written "0.25" and not 0.25.
    // Name and formulas are stored as they come, without text() or formula(): a body name in
    // braces would stay in braces here.
    doc::ForceModel force;
    force.id = new_unique_id();
    force.name.append(name);
    // The force holds the body's id, so the body has to be in the scene before this is called.
    force.body = body;
    force.point = point;
    force.x.append(x);
    force.y.append(y);
    s.scene().forces.push_back(std::move(force));
}

// A rod that conducts: a thin bar along its own x axis, closing a circuit of `ohms` through the
// rails it touches.
doc::UniqueID conducting_rod(SceneBuilder& s, std::string_view name, Vector2 at, float length,
                             float mass, float angle_deg, float ohms) {
    // The bar is made lying along x and then turned: angle 0 suits the rod that falls between
    // upright rails, 90 the rods that lie across horizontal ones. Its thickness of 5 cm is not
    // only for show, since turning_time_constant() uses the same 0.05 for the moment of inertia.
    auto id = s.add(Box{.name = name,
                        .at = at,
                        .width = length,
                        .height = 0.05f,
                        .mass = mass,
                        .angle_deg = angle_deg,
                        .color = colors::orange,
                        .elasticity = 0,
                        .friction = 0});
    // The resistance of the whole circuit is given to the rod. The slab drawn as a resistor has
    // none of its own, so changing its label or name changes nothing in the motion.
    s.body(id).conductor = doc::Conductor{.kind = doc::ConductorKind::Rod, .resistance = ohms};
    s.body(id).vectors = doc::BodyVectors{.velocity = true};
    return id;
}

// ---------------------------------------------------------------------------------------------
// Charge in a Capacitor

// Seen from above: a 1 g bead with +20 μC glides at 4 m/s into plates 4 m long and 2 m apart at
// 100 V. E = V/d = 50 V/m, F = q·E = 1 mN, a = 1 m/s² towards the − plate. Inside for 1 s, it
// drops y = ½·a·t² = 0.5 m and leaves with υy = −1 m/s, then runs straight on.
constexpr float capacitor_entry_s = 0.1f;

// The bead starts 0.4 m before the plates, which it covers in capacitor_entry_s = 0.1 s at 4 m/s.
// It is between the plates, from x = −2 to x = 2, from 0.1 s to 1.1 s, so results on leaving are
// read at 1 + capacitor_entry_s.
TemplateScene build_charge_in_a_capacitor(const TranslationTable& t) {
    SceneBuilder s(t, "Charge in a Capacitor");
    s.about("A charged bead glides between the plates of a capacitor and bends towards the "
            "negative plate.",
            "Between parallel plates the field is uniform, E = V / d: the charge feels a constant "
            "force q·E and follows a parabola, like a ball thrown sideways.");
    // The view sits to the right of and below the plates' centre because the path goes that way:
    // on leaving, the bead is at (2, −0.5) and sinking at 1 m/s.
    field_bench(s, {0.5f, -0.3f}, 0.95f);
    capacitor(s, "Capacitor", {0, 0}, 4, 2, 100);
    // The start is worked out from the entry time and the speed. If the speed of 4 m/s is changed,
    // it has to change in both places here, and the 1 s inside the plates used by the question and
    // the checks no longer holds.
    auto q = particle(s, "Charge", {-2 - 4 * capacitor_entry_s, 0}, {4, 0}, 0.06f, 0.001, 20e-6,
                      colors::red);
    s.add(Label{.text = "Plates: 100 V, 2 m apart, 4 m long", .at = {0, 1.5f}});
    s.add(Label{.text = "Bead: 1 g, +20 μC, 4 m/s", .at = {0, 1.15f}});
    meter(s, "Sideways deflection", "{Charge}.y", "m");
    meter(s, "Sideways speed", "{Charge}.vy", "m/s");
    // Mass times acceleration gives the net force, which here is the electric one because nothing
    // else acts. It reads 0.001 · 1 = 1 mN between the plates and zero outside them; abs() keeps
    // it positive, as the bead is pushed towards −y.
    meter(s, "Electric force", "{Charge}.m * abs({Charge}.ay)", "N");
    // Held at x = 2, the right edge of the plates, so the value stays readable while the bead
    // flies on and sinks farther. The plain deflection meter above keeps changing.
    meter(s, "Deflection on leaving the plates", "{Charge}.y", "m", "{Charge}.x >= 2");
    // The range is in microcoulombs, with the bead's 20 μC inside it. At 40 μC the acceleration is
    // 2 m/s² and the deflection after 1 s is 1 m, just the distance from the middle to a plate, so
    // a wider range would bring the bead to a plate before the end.
    s.add(Control{.target = q,
                  .property = ControlProperty::Charge,
                  .minimum = -40,
                  .maximum = 40,
                  .label = "Charge of the bead"});
    s.exercise({.question = "How far has the bead moved sideways when it leaves the plates?",
                .body = q,
                .quantity = "Pos Y",
                .statistic = Statistic::ValueAtTime,
                .time = 1 + capacitor_entry_s,
                .unit = "m",
                .explanation = "E = V / d = 100 / 2 = 50 V/m, a = q·E / m = 20·10⁻⁶ · 50 / 0.001 "
                               "= 1 m/s². Between the plates for t = 4 m / 4 m/s = 1 s, it "
                               "drops ½·a·t² = 0.5 m towards the negative plate."});
    // Negative, because y points up and the negative plate is at the bottom. The question, the
    // meter and this check all describe the same moment, 1.1 s.
    add_check(s, {.label = "Deflection on leaving the plates",
                  .formula = "{Charge}.y",
                  .expected = -0.5,
                  .tolerance = 0.01,
                  .unit = "m",
                  .time = 1 + capacitor_entry_s});
    add_check(s, {.label = "Sideways speed on leaving",
                  .formula = "{Charge}.vy",
                  .expected = -1,
                  .tolerance = 0.01,
                  .unit = "m/s",
                  .time = 1 + capacitor_entry_s});
    // The field has no part along the plates, so υx keeps its starting value. This catches a field
    // that leaks sideways or a bead that is slowed by something, which the deflection alone could
    // hide.
    add_check(s, {.label = "Speed along the plates",
                  .formula = "{Charge}.vx",
                  .expected = 4,
                  .tolerance = 0.001,
                  .unit = "m/s",
                  .time = 1 + capacitor_entry_s});
    s.graph("Pos X", {{q, "Pos Y"}});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Charge in a Magnetic Field

// Seen from above: a 1 g bead with +1 mC at 2 m/s in B = 1 T out of the page. The force q·υ·B
// = 2 mN stays at right angles to the motion: a circle of r = m·υ/(q·B) = 2 m, once round in
// T = 2π·m/(q·B) = 2π s, at a speed that never changes.
TemplateScene build_charge_in_a_magnetic_field(const TranslationTable& t) {
    // Starting at (0, 2) and moving to the right in a field out of the page, a positive charge is
    // pushed down, towards (0, 0). With r = 2 m the centre of its circle is therefore the centre
    // of the field, and it goes round clockwise.
    SceneBuilder s(t, "Charge in a Magnetic Field");
    s.about("A charged bead moves in a uniform magnetic field and goes round in a circle.",
            "The magnetic force q·υ·B is at right angles to the velocity: it bends the path into "
            "a circle of radius r = m·υ / (q·B) and does no work.");
    field_bench(s, {0.8f, 0}, 0.75f);
    // The field reaches 3 m from its centre on each side, and the circle with the bead's radius
    // needs 2.08 m. The bead has to stay inside for the whole turn, or its path would run on
    // straight from the edge.
    magnet(s, "Magnetic Field", {0, 0}, 6, 6, 1);
    auto q = particle(s, "Charge", {0, 2}, {2, 0}, 0.08f, 0.001, 1e-3, colors::red);
    s.add(Label{.text = "B = 1 T, out of the page", .at = {0, 3.4f}});
    s.add(Label{.text = "Bead: 1 g, +1 mC, 2 m/s", .at = {0, -3.4f}});
    meter(s, "Speed", "{Charge}.v", "m/s");
    // The force is found from the motion: 0.001 · υ²/r = 0.001 · 2 = 2 mN, the same as q·υ·B. The
    // bead's acceleration is at right angles to its velocity, so this stays steady while the
    // components of the velocity swing.
    meter(s, "Magnetic force", "{Charge}.m * {Charge}.a", "N");
    meter(s, "Distance from the centre of the field", "sqrt({Charge}.x^2 + {Charge}.y^2)", "m");
    // Again in microcoulombs, with the start of 1 mC as 1000. Doubling the charge to 2000 halves
    // both the radius, to 1 m, and the time of a turn, to π s.
    s.add(Control{.target = q,
                  .property = ControlProperty::Charge,
                  .minimum = 500,
                  .maximum = 2000,
                  .label = "Charge of the bead"});
    s.exercise({.question = "How long does the bead take to go once round its circle?",
                .body = q,
                .quantity = "Pos X",
                .statistic = Statistic::Period,
                .unit = "s",
                .explanation = "T = 2π·r / υ = 2π·m / (q·B) = 2π · 0.001 / (0.001 · 1) ≈ 6.28 s; "
                               "it does not depend on the speed."});
    // Half a period is π s, since T = 2π s with these round values. The check on x that follows is
    // at the same instant, and the two together pin the point (0, −2); either one alone would also
    // accept other places on or off the circle.
    add_check(s, {.label = "Half a turn later: the bottom of the circle",
                  .formula = "{Charge}.y",
                  .expected = -2,
                  .tolerance = 0.02,
                  .unit = "m",
                  .time = pi});
    add_check(s, {.label = "Half a turn later: straight below the start",
                  .formula = "{Charge}.x",
                  .expected = 0,
                  .tolerance = 0.02,
                  .unit = "m",
                  .time = pi});
    // Read at 9 s, after about 1.4 turns, so that a speed creeping up or down from step to step
    // has had time to show. The allowance is 0.25 percent.
    add_check(s, {.label = "The speed does not change",
                  .formula = "{Charge}.v",
                  .expected = 2,
                  .tolerance = 0.005,
                  .unit = "m/s",
                  .time = 9});
    s.graph("Time", {{q, "Pos X"}, {q, "Pos Y"}});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Velocity Selector

// Protons run through plates 3 cm long and 1 cm apart at 100 V (E = 10⁴ V/m, pushing down) and,
// in the same place, B = 0.1 T into the page (pushing up with q·υ·B). The two forces cancel
// only at υ = E / B = 10⁵ m/s: that proton runs straight through the 2 mm slit beyond the
// plates. A slower one (0.8·10⁵ m/s) sinks towards the − plate and a faster one (1.2·10⁵ m/s)
// rises, each by up to 2·Δυ / ω = 4 mm (ω = q·B / m), and both stop on the jaws of the slit. Units:
// 1 cm, 0.2 μs, 10⁻²⁷ kg.
constexpr double selector_speed = 1e5; // m/s, E / B

// Plates and magnet cover the same stretch, x = 0 to 0.03, so that the two forces begin and end
// together. Where only one of them acted, even the proton at E / B would be turned aside.
TemplateScene build_velocity_selector(const TranslationTable& t) {
    SceneBuilder s(t, "Velocity Selector");
    s.about("Protons of three speeds cross an electric and a magnetic field at right angles; "
            "only one speed passes the slit.",
            "A charge crosses crossed fields undeflected when the electric and the magnetic "
            "forces cancel: q·E = q·υ·B, so υ = E / B whatever its charge and mass.");
    particle_bench(s, {.length = 0.01, .time = 2e-7, .mass = 1e-27}, {0.03f, 0}, 70);
    capacitor(s, "Capacitor", {0.015f, 0}, 0.03f, 0.01f, 100);
    magnet(s, "Magnetic Field", {0.015f, 0}, 0.03f, 0.01f, -0.1f);
    const float r = 0.0006f;
    // The protons enter in order of speed, the fast one 1 cm ahead of the middle one and that 1 cm
    // ahead of the slow one. The gaps along x can then only grow on the way to the slit, and as
    // the protons are made solid below, none runs into another from behind.
    auto fast = particle(s, "Fast Proton", {-0.01f, 0}, {1.2e5f, 0}, r, proton_mass,
                         elementary_charge, colors::red);
    auto middle = particle(s, "Proton at E/B", {-0.02f, 0}, {1e5f, 0}, r, proton_mass,
                           elementary_charge, colors::green);
    auto slow = particle(s, "Slow Proton", {-0.03f, 0}, {0.8e5f, 0}, r, proton_mass,
                         elementary_charge, colors::blue);
    // The protons that miss the slit stop on its jaws.
    for (const auto& id : {fast, middle, slow}) {
        // particle() made them sensors, which would let them pass through the jaws as well as
        // through each other. Without this line the two checks that the fast and the slow proton
        // are stopped would have nothing to stop them.
        s.body(id).is_sensor = false;
    }
    // The slit: two jaws 2 mm apart, 1 cm past the plates.
    for (auto [name, y] : {std::pair{"Upper Jaw", 0.011f}, std::pair{"Lower Jaw", -0.011f}}) {
        slab(s, name, {0.041f, y}, 0.002f, 0.02f, colors::dark);
    }
    s.add(Label{.text = "E = 10⁴ V/m down, B = 0.1 T into the page", .at = {0.015f, 0.016f}});
    s.add(Label{.text = "Slit", .at = {0.041f, 0.024f}});
    meter(s, "Speed of the middle proton", "{Proton at E/B}.v", "m/s");
    // A constant written as a formula with no body in it: 10⁵ m/s, to be held against the meter of
    // the middle proton's speed. It does not follow the voltage or the field, so a change to
    // either has to be made here too.
    meter(s, "E / B", "10000 / 0.1", "m/s");
    meter(s, "Height of the fast proton", "{Fast Proton}.y", "m");
    meter(s, "Height of the slow proton", "{Slow Proton}.y", "m");
    s.exercise({.question = "How fast is the proton that passes the slit?",
                .body = middle,
                .quantity = "Speed",
                .statistic = Statistic::Final,
                .unit = "m/s",
                .explanation = "It feels no net force: q·E = q·υ·B, so υ = E / B = 10⁴ / 0.1 = "
                               "10⁵ m/s. Its charge and its mass do not matter."});
    // A comparison counts as 1 when it holds, so expecting 1 with no tolerance makes a yes-or-no
    // check. The jaws end at x = 0.042; beyond 0.07 the proton is well past them.
    add_check(s, {.label = "The proton at E/B passes the slit",
                  .formula = "{Proton at E/B}.x > 0.07",
                  .expected = 1,
                  .tolerance = 0});
    // A tenth of a millimetre is allowed, while a proton 20 percent too fast or too slow is
    // carried about 4 mm off. Even a small mismatch between the two forces would fail this.
    add_check(s, {.label = "The proton at E/B is not deflected",
                  .formula = "{Proton at E/B}.y",
                  .expected = 0,
                  .tolerance = 1e-4,
                  .unit = "m"});
    // 0.042 is the far face of the jaws. With no time given, this is read at the end of the run,
    // when a proton that had slipped through would be far beyond it.
    add_check(s, {.label = "The fast proton is stopped by the slit",
                  .formula = "{Fast Proton}.x < 0.042",
                  .expected = 1,
                  .tolerance = 0});
    add_check(s, {.label = "The slow proton is stopped by the slit",
                  .formula = "{Slow Proton}.x < 0.042",
                  .expected = 1,
                  .tolerance = 0});
    add_check(s, {.label = "Speed of the proton that passes",
                  .formula = "{Proton at E/B}.v",
                  .expected = selector_speed,
                  .tolerance = 0.002 * selector_speed,
                  .unit = "m/s"});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Mass Spectrometer

// Neon ions ²⁰Ne⁺ and ²²Ne⁺ pass a velocity selector (E = 10⁴ V/m, B = 0.1 T: υ = 10⁵ m/s) and
// enter B' = 0.5 T into the page, where each turns half a circle of r = m·υ / (q·B') and lands
// on the photographic plate 2r above its entry: 8.29 cm for neon-20, 9.12 cm for neon-22.
// Units: 1 cm, 0.4 μs, 10⁻²⁶ kg.
constexpr double neon20_mass = 19.99244 * atomic_mass_unit;
// Both masses are those of the atoms, in units turned into kilograms. The electron an ion has lost
// is about one part in 40 000 of them, far below the 0.8 percent allowed at the landing.
constexpr double neon22_mass = 21.99139 * atomic_mass_unit;
constexpr double spectrometer_field = 0.5; // T

// The diameter of the circle, 2·m·υ / (q·B'), which is also the height of the landing because each
// ion enters at y = 0. For neon-20 that is 2 · 3.32·10⁻²⁶ · 10⁵ / (1.602·10⁻¹⁹ · 0.5) ≈ 0.0829 m.
// It takes for granted that the selector lets the ion out at exactly selector_speed.
double spectrometer_landing(double mass) {
    return 2 * mass * selector_speed / (elementary_charge * spectrometer_field);
}

// The ions run along the x axis through the selector, from x = 0 to 0.04, and enter the second
// field at x = 0.045. There they curve upwards and come out of the same edge, now moving to the
// left, so that they reach the plate from its right.
TemplateScene build_mass_spectrometer(const TranslationTable& t) {
    SceneBuilder s(t, "Mass Spectrometer");
    s.about("Ions of two neon isotopes leave a velocity selector at the same speed and are "
            "sorted by mass in a magnetic field.",
            "At the same speed, a heavier ion turns a wider circle: r = m·υ / (q·B). Where it "
            "lands tells its mass.");
    particle_bench(s, {.length = 0.01, .time = 4e-7, .mass = 1e-26}, {0.05f, 0.045f}, 42);
    capacitor(s, "Capacitor", {0.02f, 0}, 0.04f, 0.01f, 100);
    magnet(s, "Selector Field", {0.02f, 0}, 0.04f, 0.01f, -0.1f);
    // The field spans x = 0.045 to 0.145 and y = −0.005 to 0.1. The left edge is the line from
    // which the half circles are measured, and the top leaves room for neon-22, which comes out at
    // y = 0.0912.
    magnet(s, "Deflecting Field", {0.095f, 0.0475f}, 0.1f, 0.105f,
           -static_cast<float>(spectrometer_field));
    const float r = 0.0008f;
    // The id is not kept, since the question is about neon-22 and the meters and checks find
    // neon-20 by name.
    particle(s, "Neon-20", {-0.01f, 0}, {1e5f, 0}, r, neon20_mass, elementary_charge, colors::red);
    // Starts 1 cm behind neon-20 and has the longer half circle, so it arrives last. When neon-22
    // has landed, both heights can be read.
    auto ne22 = particle(s, "Neon-22", {-0.02f, 0}, {1e5f, 0}, r, neon22_mass, elementary_charge,
                         colors::blue);
    // The plate covers y = 0.02 to 0.11, which takes in both landing points, 0.0829 and 0.0912.
    // Its lower end stays above the axis, so the ions pass beneath it on their way in.
    slab(s, "Photographic Plate", {0.034f, 0.065f}, 0.002f, 0.09f, colors::dark);
    s.add(Label{.text = "Velocity selector: υ = E / B = 10⁵ m/s", .at = {0.02f, -0.012f}});
    s.add(Label{.text = "B' = 0.5 T into the page", .at = {0.095f, -0.012f}});
    // On its way in the ion also has x < 0.04, but at y = 0; the second condition keeps the meter
    // from being held then. Once out of the field the ion moves straight to the left, so its
    // height no longer changes and the exact x does not matter.
    meter(s, "Where neon-20 lands", "{Neon-20}.y", "m",
          "{Neon-20}.x < 0.04 and {Neon-20}.y > 0.05");
    meter(s, "Where neon-22 lands", "{Neon-22}.y", "m",
          "{Neon-22}.x < 0.04 and {Neon-22}.y > 0.05");
    meter(s, "Speed of neon-22", "{Neon-22}.v", "m/s");
    s.exercise({.question = "How far above its entry does neon-22 land on the plate?",
                .body = ne22,
                .quantity = "Pos Y",
                .statistic = Statistic::Final,
                .unit = "m",
                .explanation = "2r = 2·m·υ / (q·B') = 2 · 22 · 1.66·10⁻²⁷ · 10⁵ / (1.6·10⁻¹⁹ · "
                               "0.5) ≈ 9.1 cm; neon-20 lands at 8.3 cm."});
    // Neither landing check names a time. 0.8 percent of 9.12 cm is about 0.7 mm, while the two
    // landings lie 8.3 mm apart, so one ion cannot pass for the other.
    add_check(s, {.label = "Neon-20 lands at 2r",
                  .formula = "{Neon-20}.y",
                  .expected = spectrometer_landing(neon20_mass),
                  .tolerance = 0.008 * spectrometer_landing(neon20_mass),
                  .unit = "m"});
    add_check(s, {.label = "Neon-22 lands at 2r",
                  .formula = "{Neon-22}.y",
                  .expected = spectrometer_landing(neon22_mass),
                  .tolerance = 0.008 * spectrometer_landing(neon22_mass),
                  .unit = "m"});
    // The speed, the charge and the field cancel in the ratio, leaving 21.99 / 19.99 ≈ 1.10. This
    // holds even if the selector's speed were slightly off, which the two checks above would
    // notice.
    add_check(s, {.label = "The landing points are in the ratio of the masses",
                  .formula = "{Neon-22}.y / {Neon-20}.y",
                  .expected = neon22_mass / neon20_mass,
                  .tolerance = 0.005});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Electron in a Capacitor

// An electron at 2·10⁷ m/s between plates 5 cm long and 2 cm apart at 100 V: E = 5 000 V/m,
// a = e·E / m = 8.79·10¹⁴ m/s² towards the + plate. Inside for 2.5 ns, it rises 2.75 mm and
// leaves with υy = 2.2·10⁶ m/s, then runs straight to the screen 10 cm past the plates, where
// the spot is 13.7 mm above the middle. Units: 1 cm, 1 ns, 10⁻³⁰ kg.
constexpr double beam_speed = 2e7;                                             // m/s
// The 5000 is the field in V/m, 100 V over 0.02 m, written out as a number. It has to follow the
// voltage and the gap passed to capacitor() in the builder below.
constexpr double beam_acceleration = elementary_charge * 5000 / electron_mass; // m/s²
// The force acts across the plates, so the speed along them stays beam_speed and the time inside
// is simply length over speed: 0.05 / 2·10⁷ = 2.5 ns.
constexpr double beam_inside_s = 0.05 / beam_speed;
// The electron starts 1 cm before the plates and takes 0.5 ns to reach them. Times in the checks
// are counted from the start of the run, so this is added to the time inside: it leaves at 3 ns.
constexpr double beam_entry_s = 0.01 / beam_speed;

// The electron's charge is negative, so it is pushed against the field and upwards, to the + plate
// along the top edge. Its path rises from y = 0 to 2.75 mm at x = 0.05 and goes on in a straight
// line to 13.7 mm at the screen.
TemplateScene build_electron_in_a_capacitor(const TranslationTable& t) {
    SceneBuilder s(t, "Electron in a Capacitor");
    s.about("A fast electron crosses a capacitor and is bent towards its positive plate, as in "
            "an old television tube.",
            "In the uniform field of the plates the electron moves like a thrown stone: steady "
            "along the plates, accelerated across them, on a parabola.");
    particle_bench(s, {.length = 0.01, .time = 1e-9, .mass = 1e-30}, {0.07f, 0.004f}, 55);
    capacitor(s, "Capacitor", {0.025f, 0}, 0.05f, 0.02f, 100);
    auto e = particle(s, "Electron", {-0.01f, 0}, {static_cast<float>(beam_speed), 0}, 0.0008f,
                      electron_mass, -elementary_charge, colors::blue);
    // The screen's front face is at x = 0.150, 10 cm past the plates. As a sensor it does not stop
    // the electron, so the height is read as the electron passes that line and not after a
    // collision that could shift it.
    slab(s, "Screen", {0.151f, 0}, 0.002f, 0.06f, colors::green, true);
    s.add(Label{.text = "Plates: 100 V, 2 cm apart, 5 cm long", .at = {0.025f, 0.018f}});
    meter(s, "Height of the electron", "{Electron}.y", "m");
    // Held at the right edge of the plates, and the next meter at the face of the screen. The two
    // readings, about 2.75 mm and 13.7 mm, show that the greater part of the deflection comes
    // after the plates.
    meter(s, "Height on leaving the plates", "{Electron}.y", "m", "{Electron}.x >= 0.05");
    meter(s, "Spot on the screen", "{Electron}.y", "m", "{Electron}.x >= 0.15");
    meter(s, "Speed across the plates", "{Electron}.vy", "m/s");
    const double inside = beam_inside_s;
    // ½·a·t² for the time inside: 0.5 · 8.79·10¹⁴ · (2.5·10⁻⁹)² ≈ 2.75 mm. The plates are 1 cm
    // above and below the axis, so the electron leaves without meeting one.
    const double rise = 0.5 * beam_acceleration * inside * inside;
    s.exercise({.question = "How far has the electron risen when it leaves the plates?",
                .body = e,
                .quantity = "Pos Y",
                .statistic = Statistic::ValueAtTime,
                .time = beam_entry_s + beam_inside_s,
                .unit = "m",
                .explanation = "E = 100 / 0.02 = 5 000 V/m, a = e·E / m = 8.8·10¹⁴ m/s², "
                               "t = 0.05 / (2·10⁷) = 2.5·10⁻⁹ s: y = ½·a·t² ≈ 2.75 mm."});
    add_check(s, {.label = "Height on leaving the plates",
                  .formula = "{Electron}.y",
                  .expected = rise,
                  .tolerance = 0.01 * rise,
                  .unit = "m",
                  .time = beam_entry_s + beam_inside_s});
    add_check(s, {.label = "Speed across the plates on leaving",
                  .formula = "{Electron}.vy",
                  .expected = beam_acceleration * inside,
                  .tolerance = 0.01 * beam_acceleration * inside,
                  .unit = "m/s",
                  .time = beam_entry_s + beam_inside_s});
    // Past the plates nothing acts, so υy = a·t stays and the electron climbs by υy · 0.10 /
    // beam_speed, which is 2.2·10⁶ · 5·10⁻⁹ ≈ 11 mm, on top of the rise inside. The 0.10 is the
    // distance from the end of the plates at 0.05 to the screen at 0.15.
    const double spot = rise + beam_acceleration * inside * 0.10 / beam_speed;
    add_check(s, {.label = "Spot on the screen",
                  .formula = "{Electron}.y",
                  .expected = spot,
                  .tolerance = 0.01 * spot,
                  .unit = "m"});
    s.graph("Pos X", {{e, "Pos Y"}});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Proton in a Magnetic Field

// A proton at 10⁶ m/s in B = 0.5 T into the page turns a circle of r = m·υ / (q·B) = 2.09 cm in
// T = 2π·m / (q·B) = 131 ns, at a speed the field never changes. Units: 1 cm, 10 ns, 10⁻²⁷ kg.
constexpr double proton_b = 0.5;     // T
// A speed of 10⁶ m/s is about a three-hundredth of that of light, so the formulas for slow motion
// used below hold to within about one part in a hundred thousand.
constexpr double proton_speed = 1e6; // m/s
// Used to place the field as well as to predict the path, so a change of speed or field strength
// moves the field's centre along with the circle. The size of the field, 6 cm, does not follow by
// itself.
constexpr double proton_radius = proton_mass * proton_speed / (elementary_charge * proton_b);
// The speed is not in this formula, so the times of the checks would stay right for a faster
// proton. The distances would not, as the radius grows with the speed.
constexpr double proton_period = 2 * pi * proton_mass / (elementary_charge * proton_b);

// The proton starts at the lowest point of its circle, moving to the right, and is pushed up
// towards the centre at (0, r). Its height is then its distance across the circle: it goes from 0
// to 2r and back.
TemplateScene build_proton_in_a_magnetic_field(const TranslationTable& t) {
    SceneBuilder s(t, "Proton in a Magnetic Field");
    s.about("A proton goes round a circle in a uniform magnetic field.",
            "The radius r = m·υ / (q·B) grows with the speed, the period T = 2π·m / (q·B) does "
            "not: a faster proton goes round a larger circle in the same time.");
    particle_bench(s, {.length = 0.01, .time = 1e-8, .mass = 1e-27}, {0.01f, 0.021f}, 110);
    // Centred on the circle, not on the start. The field reaches 3 cm from that centre and the
    // proton needs 2.09 cm plus its radius of 0.8 mm; centred on the start instead, it would lose
    // the proton near the top at 4.18 cm.
    magnet(s, "Magnetic Field", {0, static_cast<float>(proton_radius)}, 0.06f, 0.06f,
           -static_cast<float>(proton_b));
    auto p = particle(s, "Proton", {0, 0}, {static_cast<float>(proton_speed), 0}, 0.0008f,
                      proton_mass, elementary_charge, colors::red);
    s.add(Label{.text = "B = 0.5 T into the page; proton at 10⁶ m/s", .at = {0, 0.055f}});
    meter(s, "Speed", "{Proton}.v", "m/s");
    meter(s, "Magnetic force", "{Proton}.m * {Proton}.a", "N");
    // t is in seconds, so the factor 10⁹ makes nanoseconds: one turn reads about 131.
    meter(s, "Time in ns", "t * 1e9", "ns");
    // The greatest height equals the diameter because the start at y = 0 is the bottom of the
    // circle. It is read over the run and so needs at least half a turn, about 66 ns.
    s.exercise({.question = "How wide is the proton's circle (its diameter)?",
                .body = p,
                .quantity = "Pos Y",
                .statistic = Statistic::Maximum,
                .unit = "m",
                .explanation = "r = m·υ / (q·B) = 1.67·10⁻²⁷ · 10⁶ / (1.6·10⁻¹⁹ · 0.5) ≈ 2.09 cm, "
                               "so the circle is 2r ≈ 4.18 cm across."});
    add_check(s, {.label = "Half a turn later: the top of the circle",
                  .formula = "{Proton}.y",
                  .expected = 2 * proton_radius,
                  .tolerance = 0.005 * 2 * proton_radius,
                  .unit = "m",
                  .time = proton_period / 2});
    // The distance from the start, which is also the origin. It is zero again after a whole turn
    // if the circle closes; 1 percent of the radius, about 0.2 mm, is allowed for both the shape
    // and the timing, since the proton covers 1 mm in 1 ns.
    add_check(s, {.label = "One turn later: back at the start",
                  .formula = "sqrt({Proton}.x^2 + {Proton}.y^2)",
                  .expected = 0,
                  .tolerance = 0.01 * proton_radius,
                  .unit = "m",
                  .time = proton_period});
    add_check(s, {.label = "The speed does not change",
                  .formula = "{Proton}.v",
                  .expected = proton_speed,
                  .tolerance = 0.001 * proton_speed,
                  .unit = "m/s",
                  .time = proton_period});
    s.graph("Time", {{p, "Pos X"}, {p, "Pos Y"}});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Carbon Isotopes

// Ions ¹²C⁺, ¹³C⁺ and ¹⁴C⁺ at 10⁵ m/s enter B = 0.5 T out of the page through a slit and land
// on the plate after half a circle, 2r = 2·m·υ / (q·B) from the slit: 4.97, 5.39 and 5.81 cm.
// Units: 1 cm, 0.2 μs, 10⁻²⁶ kg.
constexpr double carbon_b = 0.5;
// This beam has a speed of its own, equal in value to selector_speed but not tied to it, so the
// carbon scene and the spectrometer can be changed apart from each other.
constexpr double carbon_speed = 1e5;

// The same half circle as in the spectrometer, with this scene's speed and field. The ion enters
// at x = 0 moving upwards, so the diameter is found along x: for carbon-12, 2 · 1.993·10⁻²⁶ · 10⁵
// / (8.01·10⁻²⁰) ≈ 0.0497 m.
double carbon_landing(double mass) {
    return 2 * mass * carbon_speed / (elementary_charge * carbon_b);
}

// One ion of the beam. Its name serves three times: as the body's name, between braces in the
// patterns, and inside the labels of meters and checks.
struct Isotope {
    std::string_view name;
    double mass; // kg
    doc::Color color;
};

// Lightest first, and the order counts: the builder sends them off in this order and takes the
// last one, carbon-14, for its question.
constexpr Isotope isotopes[] = {
    {"Carbon-12", 12 * atomic_mass_unit, colors::red},
    {"Carbon-13", 13.00335 * atomic_mass_unit, colors::green},
    {"Carbon-14", 14.00324 * atomic_mass_unit, colors::blue},
};

TemplateScene build_carbon_isotopes(const TranslationTable& t) {
    SceneBuilder s(t, "Carbon Isotopes");
    s.about("Ions of carbon-12, carbon-13 and carbon-14 turn half circles in a magnetic field "
            "and land apart.",
            "Isotopes have the same charge but different masses: at the same speed, r = m·υ / "
            "(q·B) is proportional to the mass.");
    particle_bench(s, {.length = 0.01, .time = 2e-7, .mass = 1e-26}, {0.035f, 0.012f}, 95);
    // The lower edge of the field is at y = 0, the line of the slit, where the ions enter going up
    // and come out again going down. The field is 4 cm high, and the widest half circle rises 2.9
    // cm.
    magnet(s, "Magnetic Field", {0.035f, 0.02f}, 0.09f, 0.04f, static_cast<float>(carbon_b));
    doc::UniqueID last;
    // The starts are 5, 10 and 15 mm below the field, on the same line, so at equal speeds the
    // ions follow one another without catching up. After the loop `last` is carbon-14's id. The
    // bound of 3 is the length of the table and grows with it by hand.
    for (int i = 0; i < 3; ++i) {
        last = particle(s, isotopes[i].name, {0, -0.005f * static_cast<float>(i + 1)},
                        {0, static_cast<float>(carbon_speed)}, 0.0005f, isotopes[i].mass,
                        elementary_charge, isotopes[i].color);
    }
    // The plate runs from x = 0.02 to 0.08 and so leaves the line x = 0 free for the ions going
    // up. The landing points at 4.97, 5.39 and 5.81 cm all lie on it.
    slab(s, "Photographic Plate", {0.05f, -0.004f}, 0.06f, 0.001f, colors::dark);
    s.add(Label{.text = "B = 0.5 T out of the page; ions at 10⁵ m/s", .at = {0.035f, 0.045f}});
    // Makes the three meters from the names in the table. For carbon-12 the reading is
    // "{Carbon-12}.x" and it is held when "{Carbon-12}.x > 0.03 and {Carbon-12}.y < 0". Both parts
    // are needed: before it enters the field the ion is also below zero, but at x = 0.
    for (const Isotope& i : isotopes) {
        std::string pattern("{");
        pattern.append(i.name).append("}.x");
        std::string when("{");
        when.append(i.name).append("}.x > 0.03 and {").append(i.name).append("}.y < 0");
        std::string label("Where ");
        label.append(i.name).append(" lands");
        meter(s, label, pattern, "m", when);
    }
    s.exercise({.question = "How far from the slit does carbon-14 land?",
                .body = last,
                .quantity = "Pos X",
                .statistic = Statistic::Final,
                .unit = "m",
                .explanation = "2r = 2·m·υ / (q·B) = 2 · 14 · 1.66·10⁻²⁷ · 10⁵ / (1.6·10⁻¹⁹ · "
                               "0.5) ≈ 5.8 cm."});
    // Below the field the ions go straight down, so x keeps the value it had on leaving and no
    // time is needed. The allowance of 0.6 percent is about 0.35 mm at 5.81 cm, against gaps of
    // 4.2 mm between neighbours.
    for (const Isotope& i : isotopes) {
        std::string label(i.name);
        label.append(" lands at 2r");
        std::string pattern("{");
        pattern.append(i.name).append("}.x");
        const double expected = carbon_landing(i.mass);
        // The check views the two strings made above, which live until the end of this turn of the
        // loop and so outlast the call.
        add_check(s, {.label = label,
                      .formula = pattern,
                      .expected = expected,
                      .tolerance = 0.006 * expected,
                      .unit = "m"});
    }
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Rutherford Scattering

// 5 MeV alpha particles (2e, 6.64·10⁻²⁷ kg, 1.55·10⁷ m/s far away) on a gold nucleus (79e,
// held fixed). Head on, one stops at d = k·2e·79e / E = 45.5 fm and turns back; one aimed b to
// the side is turned by θ with tan(θ/2) = d / (2b): 14° at b = 4d, 28° at 2d, 53° at d and 90°
// at d/2. Each starts far off with the speed and the aim that give it 5 MeV and the angular
// momentum of an aim b at infinity, one after another. Units: 10 fm, 10⁻²¹ s, 10⁻²⁷ kg.
constexpr double alpha_mass = 6.6446573e-27;
// The two charges enter the formulas as a product and the bodies one by one. Both are positive, so
// the force repels and the paths bend away from the nucleus.
constexpr double alpha_charge = 2 * elementary_charge;
constexpr double gold_charge = 79 * elementary_charge;
// One electronvolt in joules has the same number as the elementary charge in coulombs, so 5 MeV is
// 5·10⁶ · 1.602·10⁻¹⁹ ≈ 8.0·10⁻¹³ J. It is the total energy of a particle, of which a part is
// already electric at the start.
constexpr double alpha_energy = 5e6 * elementary_charge; // J
constexpr double fm = 1e-15;

// The distance at which k·q·Q / d equals the whole energy: 8.99·10⁹ · 158 · (1.602·10⁻¹⁹)² /
// 8.01·10⁻¹³ ≈ 4.55·10⁻¹⁴ m, or 45.5 fm. It serves as the yardstick of the scene, since the aims
// and the turns depend on the ratio of b to d.
double closest_approach() {
    return coulomb_k * alpha_charge * gold_charge / alpha_energy;
}

// One alpha particle of the volley. The sign of the impact tells on which side of the nucleus it
// passes: positive ones fly above it and are turned up, negative ones fly below and are turned
// down.
struct Aim {
    std::string_view name;
    double impact; // in units of d
    doc::Color color;
};

// The head-on particle has to stay last, because the builder uses the id left over from its loop
// as the head-on one. The sides alternate, which keeps the bent paths apart in the picture.
constexpr Aim aims[] = {
    {"Alpha 1", 4, colors::red},   {"Alpha 2", -2, colors::orange},
    {"Alpha 3", 1, colors::green}, {"Alpha 4", -0.5, colors::purple},
    {"Alpha 5", 0, colors::blue},
};

// The nucleus is held at the origin and the particles come from the left, all starting with a
// velocity along x. Positions, radii and speeds are given in metres and seconds and cast to float
// one by one.
TemplateScene build_rutherford_scattering(const TranslationTable& t) {
    SceneBuilder s(t, "Rutherford Scattering");
    s.about("Alpha particles fly at a gold nucleus, aimed at different distances from it, and "
            "are turned away by its charge.",
            "The closer an alpha particle is aimed to the nucleus, the more it is turned; head "
            "on it comes back. Only a tiny, heavy, charged nucleus turns particles so far.");
    const double d = closest_approach();
    particle_bench(s, {.length = 10 * fm, .time = 1e-21, .mass = 1e-27},
                   {static_cast<float>(-250 * fm), 0}, 7e11f);
    // A nucleus and alpha particles drawn to scale would be specks.
    s.scene().view_settings.body_magnification = 3;
    // The run ends by time, and the checks, which name none, are read then. In 1.2·10⁻¹⁹ s a
    // particle at 1.55·10⁷ m/s covers about 1860 fm: enough for the last one, which starts 1200 fm
    // away, to reach the nucleus and get well clear of it again.
    s.scene().world_settings.max_duration = 1.2e-19;
    auto gold = s.add(Ball{.name = "Gold Nucleus",
                           .at = {0, 0},
                           .radius = static_cast<float>(7 * fm),
                           .mass = static_cast<float>(197 * atomic_mass_unit),
                           .color = colors::yellow,
                           .elasticity = 0,
                           .friction = 0});
    // Static, so it takes no recoil and the turn depends on d and b alone. The mass given above
    // then plays no part in the motion. A nucleus free to move would take up some of the energy
    // and change the angles.
    s.body(gold).type = doc::BodyType::Static;
    s.body(gold).charge = static_cast<float>(gold_charge);
    s.body(gold).is_sensor = true;
    // The speed the particle would have far away, where its energy is all kinetic: √(2 ·
    // 8.01·10⁻¹³ / 6.64·10⁻²⁷) ≈ 1.55·10⁷ m/s. The speeds given to the particles in the loop are a
    // few percent below it.
    const double far_speed = std::sqrt(2 * alpha_energy / alpha_mass);
    doc::UniqueID head_on;
    for (int i = 0; i < 5; ++i) {
        // The starts are 600, 750, 900, 1050 and 1200 fm to the left, so the particles reach the
        // nucleus one after another. The later ones start farther off and so have lost less speed
        // there, which the calculation below takes into account.
        const double x = -(600 + 150 * i) * fm;
        // At r it has the energy left after the nucleus's k·q·Q / r, and it starts a little
        // wider than b, so that its angular momentum m·υ·y is the m·υ∞·b it would have had
        // coming from infinity aimed b to the side: energy and angular momentum fix the turn.
        const double b = aims[i].impact * d;
        double y = b;
        double speed = far_speed;
        // The speed depends on the distance, the distance on y, and y on the speed, so the three
        // are worked out in turn. For Alpha 1, b = 182 fm: the first pass gives 0.963 of the far
        // speed and y = 189.0 fm, and the later ones change y by less than 0.1 fm. The root stays
        // real, as the distance is at least 600 fm and d is 45.5 fm.
        for (int pass = 0; pass < 4; ++pass) {
            speed = far_speed * std::sqrt(1 - d / std::hypot(x, y));
            y = b * far_speed / speed;
        }
        // Each turn overwrites head_on, so after the loop it names Alpha 5. For that one b is
        // zero, y stays zero through all the passes, and it moves along the x axis alone.
        head_on = particle(s, aims[i].name, {static_cast<float>(x), static_cast<float>(y)},
                           {static_cast<float>(speed), 0}, static_cast<float>(3 * fm), alpha_mass,
                           alpha_charge, aims[i].color);
        // Each alpha particle of a real beam meets the nucleus alone; here five fly at once, so
        // they feel the nucleus's field but make none that would push the others aside.
        s.body(head_on).is_probe = true;
    }
    s.add(Label{.text = "Gold nucleus +79e", .at = {0, static_cast<float>(-150 * fm)}});
    s.add(Label{.text = "Alpha particles of 5 MeV",
                .at = {static_cast<float>(-800 * fm), static_cast<float>(300 * fm)}});
    // Alpha 5 stays on the x axis, so its distance is the size of x. It falls from 1200 fm to
    // about 45.5 fm and grows again.
    meter(s, "Distance of Alpha 5 from the nucleus", "abs({Alpha 5}.x)", "m");
    // The direction of the velocity, measured from the line on which the particle came in;
    // 57.29578 is 180 / π. atan2 takes both components, so turns beyond 90° come out right, where
    // a plain arctangent of their ratio would fold them back.
    meter(s, "Turn of Alpha 3", "57.29578 * atan2({Alpha 3}.vy, {Alpha 3}.vx)", "°");
    meter(s, "Turn of Alpha 1", "57.29578 * atan2({Alpha 1}.vy, {Alpha 1}.vx)", "°");
    // The particle is on the negative side, so its closest point is the greatest x, about
    // −4.55·10⁻¹⁴ m, and not the smallest. The answer carries the minus sign, as the explanation
    // says.
    s.exercise({.question = "How close to the centre of the nucleus does the head-on alpha "
                            "particle come?",
                .body = head_on,
                .quantity = "Pos X",
                .statistic = Statistic::Maximum,
                .unit = "m",
                .tolerance = 0.02,
                .explanation = "It stops where its 5 MeV has all become electric energy: "
                               "k·2e·79e / d = 5 MeV, so d = 9·10⁹ · 2 · 79 · (1.6·10⁻¹⁹)² / "
                               "(8·10⁻¹³ J) ≈ 4.5·10⁻¹⁴ m, left of the centre (the answer is "
                               "−4.5·10⁻¹⁴ m)."});

    // A row of the table of expected turns. It is kept apart from Aim because the formulas differ
    // in sign and the head-on case has a form of its own.
    struct Turn {
        std::string_view label;
        std::string_view formula;
        double degrees;
    };

    // From tan(θ/2) = d / (2b), with the impact in units of d: 2·atan(1/8) ≈ 14.3° for 4,
    // 2·atan(1/2) ≈ 53.1° for 1, and 90° for one half. It takes the size of the impact, not its
    // sign. The head-on case is not sent through it, since an impact of zero would divide by zero.
    auto turn = [](double impact) {
        return 2 * std::atan(1 / (2 * impact)) * 180 / pi;
    };
    // Alphas 2 and 4 pass below the nucleus and are turned downwards, so a minus sign makes their
    // angles positive. Alpha 5 comes back along the axis, where a tiny υy of either sign gives
    // +180° or −180°; abs() takes the two as the same.
    const Turn turns[] = {
        {"Alpha 1 (b = 4d) is turned by 14°", "57.29578 * atan2({Alpha 1}.vy, {Alpha 1}.vx)",
         turn(4)},
        {"Alpha 2 (b = 2d) is turned by 28°", "-57.29578 * atan2({Alpha 2}.vy, {Alpha 2}.vx)",
         turn(2)},
        {"Alpha 3 (b = d) is turned by 53°", "57.29578 * atan2({Alpha 3}.vy, {Alpha 3}.vx)",
         turn(1)},
        {"Alpha 4 (b = d/2) is turned by 90°", "-57.29578 * atan2({Alpha 4}.vy, {Alpha 4}.vx)",
         turn(0.5)},
        {"Alpha 5, head on, comes straight back",
         "57.29578 * abs(atan2({Alpha 5}.vy, "
         "{Alpha 5}.vx))",
         180},
    };
    // One degree is allowed. The formula holds for a particle that has gone infinitely far, while
    // these are read at a finite distance, where the nucleus is still turning them very slightly.
    for (const Turn& c : turns) {
        add_check(s, {.label = c.label,
                      .formula = c.formula,
                      .expected = c.degrees,
                      .tolerance = 1,
                      .unit = "°"});
    }
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Field of a Straight Wire

// A long straight wire with 20 A out of the page, seen end-on. Its field circles it, B =
// μ₀·I / (2π·r): 4·10⁻⁵ T at 10 cm. A light test wire there with 5 A the same way feels
// F = B·I·l = 2·10⁻⁴ N on each metre, towards the long wire: a = F / m = 0.02 m/s² for 10 g.
constexpr double mu0 = 1.2566370614359173e-6;
// The numbers 20 and 5 also stand in the labels, in the explanation and in one of the meter
// formulas, as text. Those do not follow these constants.
constexpr double long_wire_current = 20;
constexpr double test_wire_current = 5;
constexpr double test_wire_distance = 0.1;
constexpr double test_wire_mass = 0.01;

// Both wires are seen end-on, as discs in the plane, and carry their currents out of the page. The
// test wire is to the right of the long one, so an attraction shows as an acceleration towards −x.
TemplateScene build_field_of_a_straight_wire(const TranslationTable& t) {
    SceneBuilder s(t, "Field of a Straight Wire");
    s.about("The magnetic field around a long straight wire, seen end-on, and its push on a "
            "test wire nearby.",
            "The field of a straight current circles the wire and weakens with distance: B = "
            "μ₀·I / (2π·r).");
    field_bench(s, {0.05f, 0}, 18);
    // Shows the circles of the field round the wire. The force on the test wire is worked out
    // whether or not they are drawn.
    s.scene().view_settings.show_field_lines = true;
    auto wire = s.add(Ball{.name = "Long Wire",
                           .at = {0, 0},
                           .radius = 0.008f,
                           .mass = 0.05f,
                           .color = colors::steel,
                           .elasticity = 0,
                           .friction = 0});
    // Held in place, so the distance changes through the test wire alone. The pull on the two is
    // mutual, and a free wire of 50 g would drift towards the lighter one.
    s.body(wire).type = doc::BodyType::Static;
    // No length is given, in keeping with a wire that is long compared with the distances in the
    // scene. The mass of the test wire is then its mass per metre, 10 g, and the forces are forces
    // on one metre.
    s.body(wire).wire = doc::Wire{.current = long_wire_current, .length = std::nullopt};
    auto test = s.add(Ball{.name = "Test Wire",
                           .at = {static_cast<float>(test_wire_distance), 0},
                           .radius = 0.005f,
                           .mass = static_cast<float>(test_wire_mass),
                           .color = colors::orange,
                           .elasticity = 0,
                           .friction = 0});
    s.body(test).wire = doc::Wire{.current = test_wire_current, .length = std::nullopt};
    s.body(test).vectors = doc::BodyVectors{.velocity = true, .forces = true};
    s.add(Label{.text = "Long wire: 20 A out of the page (⊙)", .at = {0, 0.16f}});
    s.add(Label{.text = "Test wire: 5 A, 10 g per metre", .at = {0, 0.13f}});
    meter(s, "Distance of the test wire", "{Test Wire}.x - {Long Wire}.x", "m");
    // The field by the formula for a long wire, with μ₀ / 2π written as 2·10⁻⁷ and the current as
    // 20. It uses the distance at each moment, so it starts at 4·10⁻⁵ T and doubles when the
    // distance has halved.
    meter(s, "B = μ₀·I / (2π·r) at the test wire", "2e-7 * 20 / ({Test Wire}.x - {Long Wire}.x)",
          "T");
    meter(s, "Force on the test wire", "{Test Wire}.m * abs({Test Wire}.ax)", "N");
    // b and a are the values at the starting distance: 4·10⁻⁵ T, and 4·10⁻⁵ · 5 / 0.01 = 0.02
    // m/s². They describe the first moments only, since both grow as the test wire comes nearer.
    const double b = mu0 * long_wire_current / (2 * pi * test_wire_distance);
    const double a = b * test_wire_current / test_wire_mass;
    s.exercise({.question = "How strongly is the test wire pulled at the start, per kilogram "
                            "(its acceleration)?",
                .body = test,
                .quantity = "Acceleration",
                .statistic = Statistic::ValueAtTime,
                .time = 0.05,
                .unit = "m/s²",
                .explanation = "B = μ₀·I / (2π·r) = 2·10⁻⁷ · 20 / 0.1 = 4·10⁻⁵ T; F = B·I·l = "
                               "4·10⁻⁵ · 5 · 1 = 2·10⁻⁴ N, a = F / m = 0.02 m/s²."});
    // At 0.05 s the wire has moved ½ · 0.02 · 0.05² = 25 μm, so the force is still that at 10 cm,
    // well within the 1 percent. The minus sign turns the pull towards −x into a positive force.
    add_check(s, {.label = "Force on the test wire at 10 cm",
                  .formula = "-{Test Wire}.m * {Test Wire}.ax",
                  .expected = b * test_wire_current,
                  .tolerance = 0.01 * b * test_wire_current,
                  .unit = "N",
                  .time = 0.05});
    // The long wire lies on the same height, so there is nothing to push the test wire up or down.
    // The allowance is a thousandth of the pull, which a small error in the direction of the force
    // would exceed.
    add_check(s, {.label = "The test wire is pulled, not turned aside",
                  .formula = "{Test Wire}.ay",
                  .expected = 0,
                  .tolerance = 0.001 * a,
                  .unit = "m/s²",
                  .time = 0.05});
    // The starting pull alone would bring the test wire across the 10 cm in √(2 · 0.1 / 0.02) ≈
    // 3.2 s, and the growing pull takes less, so 12 s leaves ample time.
    s.max_duration(12);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Parallel Currents

// Two pairs of wires 10 cm apart, 50 A each, seen end-on: each feels μ₀·I²·l / (2π·d) = 5 mN
// per metre, a = 1 m/s² for 5 g. The upper pair carry their currents the same way and come
// together; the lower pair carry them opposite ways and fly apart. The pairs, 2 m apart, pull
// each other only up and down, and hardly at all.
constexpr double pair_current = 50;
// Half of this goes to each side of x = 0, so each pair stays centred: equal and opposite forces
// on equal masses keep the middle where it is.
constexpr double pair_distance = 0.1;
constexpr double pair_mass = 0.005;

// The upper pair is at y = 1 and the lower at y = −1, with the left wire listed first in each. The
// left wire of the upper pair is pulled to +x and that of the lower pair pushed to −x, so one
// formula, m·ax, tells attraction from repulsion by its sign.
TemplateScene build_parallel_currents(const TranslationTable& t) {
    SceneBuilder s(t, "Parallel Currents");
    s.about("Two wires with currents the same way attract; two with currents opposite ways "
            "repel.",
            "Each wire sits in the field of the other: F = μ₀·I₁·I₂·l / (2π·d), attracting for "
            "parallel currents and repelling for opposite ones.");
    field_bench(s, {0.2f, 0}, 1.5f);
    s.scene().view_settings.show_field_lines = true;

    // One wire with its place and current. A positive current comes out of the page and a negative
    // one goes into it, and the colours follow: red for out, blue for in.
    struct Placed {
        std::string_view name;
        float x;
        float y;
        double current;
        doc::Color color;
    };

    const float h = static_cast<float>(pair_distance / 2);
    const Placed wires[] = {
        {"Wire 1", -h, 1, pair_current, colors::red},
        {"Wire 2", h, 1, pair_current, colors::red},
        {"Wire 3", -h, -1, pair_current, colors::red},
        {"Wire 4", h, -1, -pair_current, colors::blue},
    };
    // Filled in the order of the table, so ids[1] is Wire 2, the one the question asks about.
    // Adding or moving a row shifts these places, and the bound of 4 has to follow.
    doc::UniqueID ids[4];
    for (int i = 0; i < 4; ++i) {
        ids[i] = s.add(Ball{.name = wires[i].name,
                            .at = {wires[i].x, wires[i].y},
                            .radius = 0.01f,
                            .mass = static_cast<float>(pair_mass),
                            .color = wires[i].color,
                            .elasticity = 0,
                            .friction = 0});
        s.body(ids[i]).wire = doc::Wire{.current = wires[i].current, .length = std::nullopt};
        s.body(ids[i]).vectors = doc::BodyVectors{.velocity = true};
    }
    s.add(Label{.text = "Same way: 50 A ⊙ and 50 A ⊙", .at = {0, 1.35f}});
    s.add(Label{.text = "Opposite ways: 50 A ⊙ and 50 A ⊗", .at = {0, -0.65f}});
    meter(s, "Distance, same way", "{Wire 2}.x - {Wire 1}.x", "m");
    meter(s, "Distance, opposite ways", "{Wire 4}.x - {Wire 3}.x", "m");
    meter(s, "Force on Wire 1", "{Wire 1}.m * {Wire 1}.ax", "N");
    meter(s, "Force on Wire 3", "{Wire 3}.m * {Wire 3}.ax", "N");
    // 4π·10⁻⁷ · 50² / (2π · 0.1) = 5·10⁻³ N on a metre of each wire. Both pairs share it, as only
    // the direction of one current differs.
    const double force = mu0 * pair_current * pair_current / (2 * pi * pair_distance);
    s.exercise({.question = "How large is the acceleration of Wire 2 at the start?",
                .body = ids[1],
                .quantity = "Acceleration",
                .statistic = Statistic::ValueAtTime,
                .time = 0.02,
                .unit = "m/s²",
                .explanation = "F = μ₀·I²·l / (2π·d) = 2·10⁻⁷ · 50² · 1 / 0.1 = 5·10⁻³ N, so "
                               "a = F / m = 5·10⁻³ / 0.005 = 1 m/s²."});
    // Read at 0.02 s, when each wire has moved ½ · 1 · 0.02² = 0.2 mm and the distance has changed
    // by 0.4 percent. The force, which goes as one over the distance, has changed by as much,
    // within the 1.5 percent allowed.
    add_check(s, {.label = "Currents the same way attract",
                  .formula = "{Wire 1}.m * {Wire 1}.ax",
                  .expected = force,
                  .tolerance = 0.015 * force,
                  .unit = "N",
                  .time = 0.02});
    add_check(s, {.label = "Currents opposite ways repel",
                  .formula = "{Wire 3}.m * {Wire 3}.ax",
                  .expected = -force,
                  .tolerance = 0.015 * force,
                  .unit = "N",
                  .time = 0.02});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Rod Falling on Rails

// A 100 g rod 1 m long slides down two upright rails joined at the top through 0.5 Ω, in B =
// 0.5 T into the page. The current BLυ / R brakes it with B²L²υ / R; it stops speeding up when
// that equals its weight: υ = m·g·R / (B²·L²) = 1.96 m/s, within about a second.
constexpr double falling_mass = 0.1;
constexpr double falling_ohms = 0.5;
constexpr double falling_b = 0.5;
// The value the expected speeds rest on. The builder below does not set the gravity of the world,
// so the two have to agree for the checks to hold.
constexpr double g = 9.81;

// The rod starts at y = 2.6 and falls between rails that reach from −3.3 to 3.3. The field reaches
// from −3.2 to 3.2, so the rod is inside it from the start and the braking begins with the motion.
TemplateScene build_rod_falling_on_rails(const TranslationTable& t) {
    SceneBuilder s(t, "Rod Falling on Rails");
    s.about("A metal rod falls between two upright rails in a magnetic field and soon falls at a "
            "steady speed.",
            "The current induced in the moving rod brakes it: it reaches the speed at which the "
            "magnetic force B·I·L balances its weight, υ = m·g·R / (B²·L²).");
    // The view is set by hand instead of through field_bench(), which would take away the weight
    // that drives this scene.
    s.centre_view({0.5f, 0});
    s.scene().view_settings.viewport_zoom = 0.8f;
    s.scene().view_settings.show_body_paths = false;
    magnet(s, "Magnetic Field", {0, 0}, 1.4f, 6.4f, -static_cast<float>(falling_b));
    for (auto [name, x] : {std::pair{"Left Rail", -0.55f}, std::pair{"Right Rail", 0.55f}}) {
        // Sensors, so the rails do not catch the rod or rub on it. The weight and the magnetic
        // braking force are then the two forces that decide the speed.
        slab(s, name, {x, 0}, 0.05f, 6.6f, colors::steel, true);
    }
    slab(s, "Resistor 0.5 Ω", {0, 3.3f}, 1.15f, 0.08f, colors::dark, true);
    auto rod = conducting_rod(s, "Rod", {0, 2.6f}, 1, static_cast<float>(falling_mass), 0,
                              static_cast<float>(falling_ohms));
    s.add(Label{.text = "B = 0.5 T into the page (⊗); rod 1 m, 100 g", .at = {0, 3.7f}});
    s.add(Meter{.body = rod, .quantity = "Speed", .label = "Speed of the rod", .unit = "m/s"});
    s.add(Meter{.body = rod, .quantity = "EMF", .label = "EMF of the rod", .unit = "V"});
    s.add(Meter{.body = rod, .quantity = "Current", .label = "Current in the rod", .unit = "A"});
    s.add(Meter{
        .body = rod, .quantity = "Joule Heat", .label = "Heat in the resistance", .unit = "J"});
    // Read in kilograms. The steady speed is in proportion to the mass, so the slider takes it
    // from about 0.98 m/s at 50 g to 5.9 m/s at 300 g.
    s.add(Control{.target = rod,
                  .property = ControlProperty::Mass,
                  .minimum = 0.05f,
                  .maximum = 0.3f,
                  .label = "Mass of the rod"});
    // m·g·R / (B²·L²) with the length left out because it is 1 m: 0.1 · 9.81 · 0.5 / 0.25 = 1.962
    // m/s. A rod of another length would need its square in the divisor.
    const double terminal = falling_mass * g * falling_ohms / (falling_b * falling_b);
    s.exercise({.question = "At what steady speed does the rod fall?",
                .body = rod,
                .quantity = "Speed",
                .statistic = Statistic::Final,
                .unit = "m/s",
                .explanation = "At the steady speed B·I·L = m·g with I = B·L·υ / R, so "
                               "υ = m·g·R / (B²·L²) = 0.1 · 9.81 · 0.5 / (0.25 · 1) ≈ 1.96 m/s."});
    // 1.5 s is 7.5 time constants, by which the speed is within 0.06 percent of its limit. The
    // minus sign makes the downward velocity positive.
    add_check(s, {.label = "Steady speed after 1.5 s",
                  .formula = "-{Rod}.vy",
                  .expected = terminal,
                  .tolerance = 0.01 * terminal,
                  .unit = "m/s",
                  .time = 1.5});
    // Checks the way to the steady speed and not just its value: after one time constant 1 − 1/e ≈
    // 63 percent of it is reached, about 1.24 m/s. The time is written terminal / g, which equals
    // m·R / (B²·L²) = 0.2 s.
    add_check(s, {.label = "Speed after one time constant m·R / (B²·L²) = 0.2 s",
                  .formula = "-{Rod}.vy",
                  .expected = terminal * (1 - std::exp(-1.0)),
                  .tolerance = 0.015 * terminal,
                  .unit = "m/s",
                  .time = terminal / g});
    s.graph("Time", {{rod, "Speed"}});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Rod Turning in a Magnetic Field

// Seen from above: a 200 g rod 1 m long turns about one end in B = 0.5 T out of the page, its
// ends joined through 1 Ω by sliding contacts. Set turning at one turn a second, it makes EMF
// ½·B·ω·L² = 1.57 V; the current brakes it with a torque B²·L⁴·ω / (4R), so ω dies away as
// e^(−t/τ) with τ = 4·I·R / (B²·L⁴) = 1.07 s (I = m·L²/3 about the end).
constexpr double turning_mass = 0.2;
constexpr double turning_b = 0.5;
constexpr double turning_ohms = 1;
// One turn a second, 2π rad/s, counted anticlockwise. It is the start of the decay, and both the
// starting velocity and the expected values are taken from it.
constexpr double turning_omega = 2 * pi;

double turning_time_constant() {
    // The bar is 5 cm wide: its moment of inertia about the end is m·(L² + w²)/12 + m·(L/2)².
    const double inertia = turning_mass * (1 + 0.05 * 0.05) / 12 + turning_mass / 4;
    // With L = 1 m the length drops out of B²·L⁴. The inertia is 0.2 · 1.0025 / 12 + 0.05 ≈ 0.0667
    // kg·m², so the time constant is 4 · 0.0667 · 1 / 0.25 ≈ 1.067 s.
    return 4 * inertia * turning_ohms / (turning_b * turning_b);
}

// The rod lies along +x with its left end at the origin, where a pin holds it to an axle that does
// not move. The field is round and centred on that axle, so the whole rod stays inside it at every
// angle.
TemplateScene build_rod_turning(const TranslationTable& t) {
    SceneBuilder s(t, "Rod Turning in a Magnetic Field");
    s.about("A metal rod turns about one end in a magnetic field; the induced current slows it "
            "down.",
            "A rod turning in a field has an EMF ½·B·ω·L²; the current it drives makes a torque "
            "against the turning, so the rod's kinetic energy becomes heat.");
    field_bench(s, {0.3f, 0}, 1.6f);
    s.scene().view_settings.show_body_paths = false;
    magnet(s, "Magnetic Field", {0, 0}, 2.5f, 2.5f, static_cast<float>(turning_b), true);
    auto axle = s.add(Ball{.name = "Axle", .at = {0, 0}, .radius = 0.04f, .color = colors::dark});
    s.body(axle).type = doc::BodyType::Static;
    // The axle overlaps the end of the rod. As sensors, the two do not push each other apart,
    // which would work against the pin.
    s.body(axle).is_sensor = true;
    auto rod = conducting_rod(s, "Rod", {0.5f, 0}, 1, static_cast<float>(turning_mass), 0,
                              static_cast<float>(turning_ohms));
    s.body(rod).angular_velocity = static_cast<float>(turning_omega);
    // The middle of the rod is 0.5 m from the axle and has to move at ω · 0.5 ≈ 3.14 m/s, upwards
    // for a rod on the +x side. Without this the rod would start spinning about its own middle,
    // and the pin would have to pull it straight with a jolt that changes ω.
    s.body(rod).velocity = {0, static_cast<float>(turning_omega * 0.5)};
    s.body(rod).is_sensor = true;
    // Joins the two at the origin, the left end of the rod. It comes after both bodies because it
    // needs their ids.
    s.add(Pin{.name = "Pin", .a = axle, .b = rod, .at = {0, 0}});
    s.add(Label{.text = "Seen from above. B = 0.5 T out of the page (⊙)", .at = {0, 1.45f}});
    s.add(Label{.text = "Rod: 1 m, 200 g; circuit 1 Ω", .at = {0, -1.45f}});
    s.add(Meter{
        .body = rod, .quantity = "Angular Velocity", .label = "Angular velocity", .unit = "rad/s"});
    s.add(Meter{.body = rod, .quantity = "EMF", .label = "EMF of the rod", .unit = "V"});
    s.add(Meter{.body = rod, .quantity = "Current", .label = "Current in the rod", .unit = "A"});
    s.add(Meter{
        .body = rod, .quantity = "Joule Heat", .label = "Heat in the resistance", .unit = "J"});
    // The EMF is in proportion to ω and only dies away, so its greatest value is that at the
    // start, ½ · 0.5 · 2π · 1² ≈ 1.57 V.
    s.exercise({.question = "What EMF does the rod make at the start?",
                .body = rod,
                .quantity = "EMF",
                .statistic = Statistic::Maximum,
                .unit = "V",
                .explanation = "Each bit of the rod at r moves at ω·r: the EMF adds up to "
                               "½·B·ω·L² = ½ · 0.5 · 2π · 1² ≈ 1.57 V."});
    const double tau = turning_time_constant();
    // Two points on the decay, so that a wrong rate cannot pass by chance at one of them: about
    // 2.46 rad/s after 1 s and 0.96 after 2 s. The allowance shrinks with the value expected. Any
    // time other than 1.0 gets the label for 2 s, so another entry needs its own label.
    for (double at : {1.0, 2.0}) {
        add_check(s,
                  {.label = at == 1.0 ? "Angular velocity after 1 s" : "Angular velocity after 2 s",
                   .formula = "{Rod}.omega",
                   .expected = turning_omega * std::exp(-at / tau),
                   .tolerance = 0.015 * turning_omega * std::exp(-at / tau),
                   .unit = "rad/s",
                   .time = at});
    }
    s.graph("Time", {{rod, "Angular Velocity"}, {rod, "EMF"}});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Rod Pushed on Rails

// Seen from above: a 200 g rod 1 m long lies across two rails joined through 1 Ω, in B = 0.5 T
// into the page, and is pushed along them with a steady 0.25 N. The braking force B²·L²·υ / R
// grows with the speed until it equals the push: υ = F·R / (B²·L²) = 1 m/s, reached with the
// time constant m·R / (B²·L²) = 0.8 s; then the EMF is B·L·υ = 0.5 V.
constexpr double pushed_mass = 0.2;
// The force itself is given to the scene as the text "0.25" further down. This number feeds the
// expected values, and the two have to be changed together.
constexpr double pushed_force = 0.25;
constexpr double pushed_b = 0.5;
constexpr double pushed_ohms = 1;

// The rod starts at rest at x = 0 and is pushed to the right. Rails and field run far ahead of it,
// the field to x = 8.75, since it covers about t − 0.8 metres in t seconds and needs several time
// constants to settle.
TemplateScene build_rod_pushed_on_rails(const TranslationTable& t) {
    SceneBuilder s(t, "Rod Pushed on Rails");
    s.about("A steady push drives a metal rod along two rails in a magnetic field; it soon "
            "moves at a constant speed.",
            "The rod's motion makes an EMF B·L·υ; the current brakes it until the magnetic force "
            "balances the push, at υ = F·R / (B²·L²).");
    field_bench(s, {3.5f, 0}, 0.95f);
    s.scene().view_settings.show_body_paths = false;
    magnet(s, "Magnetic Field", {3.75f, 0}, 10, 1.4f, -static_cast<float>(pushed_b));
    for (auto [name, y] : {std::pair{"Upper Rail", 0.55f}, std::pair{"Lower Rail", -0.55f}}) {
        slab(s, name, {3.75f, y}, 10.5f, 0.05f, colors::steel, true);
    }
    slab(s, "Resistor 1 Ω", {-1.4f, 0}, 0.08f, 1.15f, colors::dark, true);
    // Turned by 90° so that it lies across the rails, at right angles to its motion. Lying along
    // them it would move along its own length and have no EMF between its ends.
    auto rod = conducting_rod(s, "Rod", {0, 0}, 1, static_cast<float>(pushed_mass), 90,
                              static_cast<float>(pushed_ohms));
    // A constant force along x, acting from the first moment. With no speed there is no current
    // yet, so the rod starts off with 0.25 / 0.2 = 1.25 m/s².
    add_force(s, rod, {0, 0}, "F", "0.25", "0");
    s.add(Label{.text = "Seen from above. B = 0.5 T into the page (⊗)", .at = {3.75f, 1.1f}});
    s.add(Label{.text = "Rod: 1 m, 200 g; push 0.25 N; circuit 1 Ω", .at = {3.75f, -1.1f}});
    s.add(Meter{.body = rod, .quantity = "Speed", .label = "Speed of the rod", .unit = "m/s"});
    s.add(Meter{.body = rod, .quantity = "EMF", .label = "EMF of the rod", .unit = "V"});
    s.add(Meter{.body = rod, .quantity = "Current", .label = "Current in the rod", .unit = "A"});
    s.add(Meter{
        .body = rod, .quantity = "Joule Heat", .label = "Heat in the resistance", .unit = "J"});
    // The length is 1 m and left out: 0.25 · 1 / 0.25 = 1 m/s, and the time constant below is 0.2
    // · 1 / 0.25 = 0.8 s.
    const double terminal = pushed_force * pushed_ohms / (pushed_b * pushed_b);
    const double tau = pushed_mass * pushed_ohms / (pushed_b * pushed_b);
    s.exercise({.question = "What EMF does the rod make once it moves steadily?",
                .body = rod,
                .quantity = "EMF",
                .statistic = Statistic::Final,
                .unit = "V",
                .explanation = "Steady: B·I·L = F, so I = F / (B·L) = 0.5 A and υ = I·R / (B·L) "
                               "= 1 m/s; the EMF is B·L·υ = 0.5 · 1 · 1 = 0.5 V."});
    add_check(s, {.label = "Speed after one time constant m·R / (B²·L²) = 0.8 s",
                  .formula = "{Rod}.vx",
                  .expected = terminal * (1 - std::exp(-1.0)),
                  .tolerance = 0.01 * terminal,
                  .unit = "m/s",
                  .time = tau});
    // 6 s is 7.5 time constants, so what is still missing from the steady speed is about 0.06
    // percent, well inside the 1 percent allowed.
    add_check(s, {.label = "Steady speed F·R / (B²·L²)",
                  .formula = "{Rod}.vx",
                  .expected = terminal,
                  .tolerance = 0.01 * terminal,
                  .unit = "m/s",
                  .time = 6});
    s.graph("Time", {{rod, "Speed"}, {rod, "EMF"}});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Loop Through a Magnetic Field

// Seen from above: a square wire loop 50 cm a side, 500 g and 1 Ω, glides at 1.5 m/s through
// a field region 2 m long, B = 1 T into the page. Only while its flux changes, entering and
// leaving, is there an EMF B·a·υ and a braking force B²·a²·υ / R; over each of those stretches
// of length a it loses B²·a³ / (m·R) = 0.25 m/s: 1.25 m/s inside, 1 m/s after.
constexpr double loop_side = 0.5;
constexpr double loop_mass = 0.5;
constexpr double loop_ohms = 1;
constexpr double loop_b = 1;
constexpr double loop_speed = 1.5;
// The braking force is in proportion to the speed, so the speed lost for each metre is the same
// however fast the loop goes: B²·a² / (m·R) = 0.5 m/s for each metre. Over one side of 0.5 m that
// makes 0.25 m/s, once on entering and once more on leaving.
constexpr double loop_loss =
    loop_b * loop_b * loop_side * loop_side * loop_side / (loop_mass * loop_ohms);

// The field runs from x = 1 to x = 3. The loop starts with its middle at 0, begins to enter at
// 0.75, is wholly inside from 1.25 to 2.75, and is clear of the field at 3.25.
TemplateScene build_loop_through_a_field(const TranslationTable& t) {
    SceneBuilder s(t, "Loop Through a Magnetic Field");
    s.about("A square wire loop glides through a region of magnetic field.",
            "An EMF is induced only while the flux through the loop changes: as it enters and "
            "as it leaves the field, never while it is wholly inside.");
    field_bench(s, {2, 0}, 1.1f);
    s.scene().view_settings.show_body_paths = false;
    magnet(s, "Magnetic Field", {2, 0}, 2, 2, -static_cast<float>(loop_b));
    const float a = static_cast<float>(loop_side);
    auto loop = s.add(Box{.name = "Loop",
                          .at = {0, 0},
                          .width = a,
                          .height = a,
                          .mass = static_cast<float>(loop_mass),
                          .color = colors::orange,
                          .velocity = {static_cast<float>(loop_speed), 0},
                          .elasticity = 0,
                          .friction = 0});
    // Kind Loop, so the EMF comes from the changing flux through the square. A rod's would come
    // from its motion and would not vanish inside a uniform field. As in the rod scenes, the
    // resistance is that of the whole circuit.
    s.body(loop).conductor = doc::Conductor{.kind = doc::ConductorKind::Loop,
                                            .resistance = static_cast<float>(loop_ohms)};
    s.body(loop).vectors = doc::BodyVectors{.velocity = true};
    s.add(Label{.text = "Seen from above. B = 1 T into the page (⊗)", .at = {2, 1.35f}});
    s.add(Label{.text = "Loop: 50 cm a side, 500 g, 1 Ω", .at = {2, -1.35f}});
    s.add(Meter{.body = loop, .quantity = "Speed", .label = "Speed of the loop", .unit = "m/s"});
    s.add(Meter{.body = loop, .quantity = "EMF", .label = "EMF of the loop", .unit = "V"});
    s.add(Meter{.body = loop, .quantity = "Current", .label = "Current in the loop", .unit = "A"});
    s.add(Meter{.body = loop, .quantity = "Joule Heat", .label = "Heat in the loop", .unit = "J"});
    // The greatest EMF is at the first moment of entering, when the loop still has its full 1.5
    // m/s: 1 · 0.5 · 1.5 = 0.75 V. On leaving it is slower, so the EMF is smaller in size.
    s.exercise({.question = "What is the largest EMF in the loop?",
                .body = loop,
                .quantity = "EMF",
                .statistic = Statistic::Maximum,
                .unit = "V",
                .explanation = "As the loop starts to enter, the flux grows by B·a·υ each second: "
                               "EMF = B·a·υ = 1 · 0.5 · 1.5 = 0.75 V."});
    // At 1.5 s the loop is wholly inside: it begins to enter after 0.5 s and is in by about 0.9 s,
    // then glides at a steady 1.25 m/s until about 2.1 s. Other speeds or sizes need a new time
    // here.
    add_check(s, {.label = "Speed inside the field",
                  .formula = "{Loop}.v",
                  .expected = loop_speed - loop_loss,
                  .tolerance = 0.01,
                  .unit = "m/s",
                  .time = 1.5});
    // Read at the end of the run, when the loop is clear of the field: 1.5 − 2 · 0.25 = 1 m/s.
    add_check(s, {.label = "Speed after leaving the field",
                  .formula = "{Loop}.v",
                  .expected = loop_speed - 2 * loop_loss,
                  .tolerance = 0.01,
                  .unit = "m/s"});
    s.graph("Time", {{loop, "EMF"}, {loop, "Speed"}});
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Solved problems

// A proton let go at the + plate of plates 1 cm apart at 1 000 V: E = 10⁵ V/m, a = 9.6·10¹²
// m/s²; it gains q·V = 1.6·10⁻¹⁶ J = 1 000 eV and reaches the − plate at √(2·q·V / m) =
// 4.38·10⁵ m/s after 2d / υ = 46 ns. It starts a hair below the plate, inside the field.
// Units: 1 mm, 10 ns, 10⁻²⁷ kg.
constexpr double accelerating_voltage = 1000;
constexpr double plate_gap = 0.01;
// The start has to be inside the region for the field to act on the proton; exactly on its edge
// that would hang on rounding. It costs 10 μm of the 10 mm, a thousandth of the voltage.
constexpr double proton_start_depth = 1e-5; // m below the + plate

// The plates lie at y = ±5 mm and the proton falls from the upper one to the lower, starting from
// rest. The written solution uses the full gap and rounded constants, the checks the true depth
// and the full constants; the differences are within the tolerances.
TemplateScene build_proton_between_two_plates(const TranslationTable& t) {
    SceneBuilder s(t, "Proton Between Two Plates");
    s.about("A proton let go at the positive plate of a capacitor is accelerated across to the "
            "negative one.",
            "The work of the field on a charge crossing a voltage V is q·V: it all becomes "
            "kinetic energy, ½·m·υ² = q·V.");
    set_problem(s, R"(**Lyceum, Year 2 (General) · §1.4 Potential**

Two parallel metal plates are 1 cm apart and the voltage between them is V = 1 000 V. A proton is let go from rest right at the positive plate. Take e = 1.6·10⁻¹⁹ C and mₚ = 1.67·10⁻²⁷ kg; leave out its weight.

1. How strong is the field between the plates?
2. What force acts on the proton, and what is its acceleration?
3. How much kinetic energy has the proton gained when it reaches the negative plate, in joules and in electronvolts?
4. How fast does it hit the negative plate?
5. How long does it take to cross?)",
                R"(## 1. The field
E = V / d = 1 000 V / 0.01 m = **10⁵ V/m**, from the positive plate to the negative one.

## 2. Force and acceleration
F = e·E = 1.6·10⁻¹⁹ · 10⁵ = **1.6·10⁻¹⁴ N**, so a = F / m = 1.6·10⁻¹⁴ / 1.67·10⁻²⁷ ≈ **9.6·10¹² m/s²**.

## 3. The energy gained
The field does work W = e·V = 1.6·10⁻¹⁹ · 1 000 = **1.6·10⁻¹⁶ J**, that is **1 000 eV**; it all becomes kinetic energy.

## 4. The speed
½·m·υ² = e·V, so υ = √(2·e·V / m) = √(2 · 1.6·10⁻¹⁶ / 1.67·10⁻²⁷) ≈ **4.38·10⁵ m/s**.

## 5. The time
From rest with a constant acceleration the mean speed is υ / 2: t = 2d / υ = 0.02 / 4.38·10⁵ ≈ **4.6·10⁻⁸ s**.)");
    particle_bench(s, {.length = 0.001, .time = 1e-8, .mass = 1e-27}, {0.004f, 0}, 450);
    // The proton moves straight down along one line, where a drawn path would say nothing.
    // particle_bench() has switched the paths on, so this has to come after it.
    s.scene().view_settings.show_body_paths = false;
    capacitor(s, "Capacitor", {0, 0}, 0.02f, static_cast<float>(plate_gap),
              static_cast<float>(accelerating_voltage));
    particle(s, "Proton", {0, static_cast<float>(plate_gap / 2 - proton_start_depth)}, {}, 0.0003f,
             proton_mass, elementary_charge, colors::red);
    s.add(Label{.text = "+ plate", .at = {0.013f, 0.005f}});
    s.add(Label{.text = "− plate", .at = {0.013f, -0.005f}});
    s.add(Label{.text = "1 000 V across 1 cm", .at = {0, 0.0075f}});
    meter(s, "Speed of the proton", "{Proton}.v", "m/s");
    meter(s, "Kinetic energy in eV", "0.5 * {Proton}.m * {Proton}.v^2 / 1.602e-19", "eV");
    meter(s, "Time in ns", "t * 1e9", "ns");
    // The height the proton really falls through, 9.99 mm, used for the speed and the time so that
    // both belong to the motion as it is run.
    const double depth = plate_gap - proton_start_depth;
    const double accel = elementary_charge * accelerating_voltage / plate_gap / proton_mass;
    // From rest over the depth: √(2 · 9.58·10¹² · 0.00999) ≈ 4.37·10⁵ m/s, about 0.05 percent less
    // than for the full centimetre.
    const double speed = std::sqrt(2 * accel * depth);
    add_check(s, {.label = "Speed at the negative plate",
                  .formula = "{Proton}.v",
                  .expected = speed,
                  .tolerance = 0.005 * speed,
                  .unit = "m/s"});
    // Starting a thousandth of the gap below the plate leaves 999 eV to gain and not 1000. The
    // allowance of 10 eV covers this and the shortened 1.602·10⁻¹⁹ in the formula.
    add_check(s, {.label = "Kinetic energy gained",
                  .formula = "0.5 * {Proton}.m * {Proton}.v^2 / 1.602e-19",
                  .expected = accelerating_voltage,
                  .tolerance = 10,
                  .unit = "eV"});
    // The formula is the clock itself, so the check asks how long the run lasted, and this makes
    // sense only if the run ends as the proton reaches the plate. At constant acceleration the
    // mean speed is half the last one, hence 2 · depth / speed ≈ 45.7 ns.
    add_check(s, {.label = "Time to cross",
                  .formula = "t",
                  .expected = 2 * depth / speed,
                  .tolerance = 0.01 * 2 * depth / speed,
                  .unit = "s"});
    return s.take();
}

// Electrons at 3·10⁷ m/s enter plates 4 cm long and 2 cm apart at 200 V: E = 10⁴ V/m,
// a = (e/m)·E = 1.76·10¹⁵ m/s², 1.33 ns between the plates: they leave 1.56 mm higher, with
// υy = 2.35·10⁶ m/s, at 4.5° to the plates. Units: 1 cm, 1 ns, 10⁻³⁰ kg.
constexpr double deflected_speed = 3e7;
// The voltage and the gap are repeated from the call to capacitor() in the builder, 200 V over 2
// cm, and give 10⁴ V/m. They have to be kept the same in both places.
constexpr double deflected_field = 200 / 0.02;
constexpr double deflected_entry_s = 0.005 / deflected_speed;
constexpr double deflected_inside_s = 0.04 / deflected_speed;

// A single electron stands for the beam. It enters at y = 0, midway between plates 1 cm above and
// below, and is bent upwards to the + plate, so deflection, υy and angle are all positive.
TemplateScene build_electron_beam_between_plates(const TranslationTable& t) {
    SceneBuilder s(t, "Electron Beam Between Plates");
    s.about("A beam of electrons is bent by the field between two charged plates.",
            "Across the plates the electron is accelerated evenly, along them it keeps its "
            "speed: its path between the plates is a parabola.");
    set_problem(s, R"(**Lyceum, Year 2 (Science) · Ch. 5 Electric Field**

A beam of electrons with speed υ₀ = 3·10⁷ m/s enters midway between two parallel plates, along them. The plates are ℓ = 4 cm long, d = 2 cm apart, and the voltage between them is V = 200 V. Take e/m = 1.76·10¹¹ C/kg and leave out the weight of the electrons.

1. How strong is the field between the plates, and which way are the electrons pushed?
2. What is their acceleration?
3. How long are they between the plates?
4. How far have they been deflected when they leave?
5. At what angle to the plates do they leave?)",
                R"(## 1. The field
E = V / d = 200 / 0.02 = **10⁴ V/m**, from the positive plate to the negative one; the electrons, being negative, are pushed **towards the positive plate**.

## 2. The acceleration
a = (e/m)·E = 1.76·10¹¹ · 10⁴ = **1.76·10¹⁵ m/s²**, across the plates.

## 3. The time between the plates
Along the plates nothing pushes them: t = ℓ / υ₀ = 0.04 / 3·10⁷ ≈ **1.33·10⁻⁹ s**.

## 4. The deflection
y = ½·a·t² = ½ · 1.76·10¹⁵ · (1.33·10⁻⁹)² ≈ **1.56·10⁻³ m**, about 1.6 mm.

## 5. The angle
υy = a·t ≈ 2.35·10⁶ m/s, so tan θ = υy / υ₀ ≈ 0.078 and **θ ≈ 4.5°**.)");
    particle_bench(s, {.length = 0.01, .time = 1e-9, .mass = 1e-30}, {0.03f, 0.003f}, 90);
    capacitor(s, "Capacitor", {0.02f, 0}, 0.04f, 0.02f, 200);
    particle(s, "Electron", {-0.005f, 0}, {static_cast<float>(deflected_speed), 0}, 0.0006f,
             electron_mass, -elementary_charge, colors::blue);
    s.add(Label{.text = "Plates: 200 V, 2 cm apart, 4 cm long", .at = {0.02f, 0.016f}});
    meter(s, "Deflection", "{Electron}.y", "m");
    meter(s, "Deflection on leaving the plates", "{Electron}.y", "m", "{Electron}.x >= 0.04");
    // A plain arctangent will do here, because the electron keeps moving to the right and the
    // angle stays far below 90°. It grows between the plates and stays at about 4.5° after them.
    meter(s, "Angle to the plates", "57.29578 * atan({Electron}.vy / {Electron}.vx)", "°");
    const double accel = elementary_charge / electron_mass * deflected_field;
    const double leave = deflected_entry_s + deflected_inside_s;
    // 0.5 · 1.759·10¹⁵ · (1.333·10⁻⁹)² ≈ 1.56 mm, far less than the 1 cm to the plate. υy below is
    // 2.35·10⁶ m/s. The problem's text takes e/m as 1.76·10¹¹, which moves these by less than a
    // tenth of a percent.
    const double y = 0.5 * accel * deflected_inside_s * deflected_inside_s;
    const double vy = accel * deflected_inside_s;
    add_check(s, {.label = "Deflection on leaving the plates",
                  .formula = "{Electron}.y",
                  .expected = y,
                  .tolerance = 0.01 * y,
                  .unit = "m",
                  .time = leave});
    add_check(s, {.label = "Speed across the plates on leaving",
                  .formula = "{Electron}.vy",
                  .expected = vy,
                  .tolerance = 0.01 * vy,
                  .unit = "m/s",
                  .time = leave});
    // No time is needed: past the plates neither component of the velocity changes, so the angle
    // at the end of the run is that on leaving. atan(2.345·10⁶ / 3·10⁷) comes to about 4.47°.
    add_check(s, {.label = "Angle to the plates",
                  .formula = "57.29578 * atan({Electron}.vy / {Electron}.vx)",
                  .expected = std::atan(vy / deflected_speed) * 180 / pi,
                  .tolerance = 0.05,
                  .unit = "°"});
    return s.take();
}

// A proton at 2·10⁶ m/s at right angles to B = 0.2 T (into the page): F = q·υ·B = 6.4·10⁻¹⁴ N,
// r = m·υ / (q·B) = 10.4 cm, T = 2π·m / (q·B) = 0.33 μs, and the field does no work.
// Units: 1 cm, 40 ns, 10⁻²⁷ kg.
constexpr double circling_b = 0.2;
constexpr double circling_speed = 2e6;
// 1.673·10⁻²⁷ · 2·10⁶ / (1.602·10⁻¹⁹ · 0.2) ≈ 0.1044 m. It also sets the centre of the field in
// the builder, so the circle stays centred if the speed is changed, as long as it still fits.
constexpr double circling_radius = proton_mass * circling_speed / (elementary_charge * circling_b);
constexpr double circling_period = 2 * pi * proton_mass / (elementary_charge * circling_b);

// The same layout as the other proton scene: the start is the bottom of the circle, the centre
// lies one radius above it, and the field points into the page. Half a turn therefore brings the
// proton straight up by 2r ≈ 20.9 cm.
TemplateScene build_charge_circling(const TranslationTable& t) {
    SceneBuilder s(t, "Charge Circling in a Magnetic Field");
    s.about("A proton shot into a uniform magnetic field at right angles to it goes round a "
            "circle.",
            "The Lorentz force F = q·υ·B is the centripetal force of the motion: q·υ·B = "
            "m·υ² / r.");
    set_problem(s, R"(**Lyceum, Year 3 (Science) · Book B, Ch. 4 Magnetic Field**

A proton enters a uniform magnetic field B = 0.2 T with speed υ = 2·10⁶ m/s at right angles to the field lines. Take q = 1.6·10⁻¹⁹ C and m = 1.67·10⁻²⁷ kg; leave out its weight.

1. How large is the force of the field on the proton?
2. What is the radius of its circle?
3. How long does it take to go round once?
4. How much work does the field do on the proton in one turn?)",
                R"(## 1. The force
F = q·υ·B = 1.6·10⁻¹⁹ · 2·10⁶ · 0.2 = **6.4·10⁻¹⁴ N**, always at right angles to the velocity.

## 2. The radius
The force is the centripetal force: q·υ·B = m·υ² / r, so r = m·υ / (q·B) = 1.67·10⁻²⁷ · 2·10⁶ / (1.6·10⁻¹⁹ · 0.2) ≈ **0.104 m**.

## 3. The period
T = 2π·r / υ = 2π·m / (q·B) = 2π · 1.67·10⁻²⁷ / (3.2·10⁻²⁰) ≈ **3.3·10⁻⁷ s**; it does not depend on the speed.

## 4. The work
The force is always at right angles to the motion, so it does **no work**: the speed and the kinetic energy stay the same.)");
    particle_bench(s, {.length = 0.01, .time = 4e-8, .mass = 1e-27}, {0.03f, 0.104f}, 18);
    // The field reaches 13 cm from the centre of the circle, and the proton needs 10.4 cm plus its
    // own radius of 3 mm.
    magnet(s, "Magnetic Field", {0, static_cast<float>(circling_radius)}, 0.26f, 0.26f,
           -static_cast<float>(circling_b));
    particle(s, "Proton", {0, 0}, {static_cast<float>(circling_speed), 0}, 0.003f, proton_mass,
             elementary_charge, colors::red);
    s.add(Label{.text = "B = 0.2 T into the page (⊗)", .at = {0, 0.245f}});
    meter(s, "Speed", "{Proton}.v", "m/s");
    meter(s, "Force on the proton", "{Proton}.m * {Proton}.a", "N");
    meter(s, "Time in μs", "t * 1e6", "μs");
    // The force keeps its size all the way round, so an eighth of a turn is as good a moment as
    // any; by then the proton has turned 45°, and both components of the acceleration count in it.
    // The value is about 6.41·10⁻¹⁴ N.
    add_check(s, {.label = "Force on the proton",
                  .formula = "{Proton}.m * {Proton}.a",
                  .expected = elementary_charge * circling_speed * circling_b,
                  .tolerance = 0.01 * elementary_charge * circling_speed * circling_b,
                  .unit = "N",
                  .time = circling_period / 8});
    add_check(s, {.label = "Half a turn later: one diameter 2r above the start",
                  .formula = "{Proton}.y",
                  .expected = 2 * circling_radius,
                  .tolerance = 0.005 * 2 * circling_radius,
                  .unit = "m",
                  .time = circling_period / 2});
    add_check(s, {.label = "One turn later: back at the start",
                  .formula = "sqrt({Proton}.x^2 + {Proton}.y^2)",
                  .expected = 0,
                  .tolerance = 0.01 * circling_radius,
                  .unit = "m",
                  .time = circling_period});
    // Read after a full turn. Speed and place are checked at the same instant, so a proton that
    // closes its circle with the wrong speed, or keeps its speed on the wrong path, fails one of
    // the two.
    add_check(s, {.label = "The field does no work: the speed stays",
                  .formula = "{Proton}.v",
                  .expected = circling_speed,
                  .tolerance = 0.001 * circling_speed,
                  .unit = "m/s",
                  .time = circling_period});
    return s.take();
}

// A 100 g rod 0.8 m long on rails joined through 2 Ω in B = 1 T (into the page), pulled with a
// steady 0.64 N. At 1 m/s: EMF 0.8 V, I = 0.4 A, braking force 0.32 N, a = 3.2 m/s². It
// settles at υ = F·R / (B²·L²) = 2 m/s (time constant m·R / (B²·L²) = 0.31 s), where EMF =
// 1.6 V, I = 0.8 A and the pull's power F·υ = 1.28 W all becomes heat, I²·R.
constexpr double pulled_mass = 0.1;
// Not 1 m as in the other rod scenes, so here L² = 0.64 has to be carried through the formulas. It
// is equal in number to the force of 0.64 N by chance of the values, and the two must not be taken
// for each other.
constexpr double pulled_length = 0.8;
constexpr double pulled_ohms = 2;
constexpr double pulled_b = 1;
// The push in the scene and the formula of the power check both carry 0.64 as text and do not
// follow this constant.
constexpr double pulled_force = 0.64;

// The rod starts at rest at x = 0 and is pulled to the right along rails that end at x = 6.25, in
// a field that ends at x = 6. Everything read from the run happens before it gets that far.
TemplateScene build_rod_pulled_on_rails(const TranslationTable& t) {
    SceneBuilder s(t, "Rod Pulled on Rails");
    s.about("A rod pulled along rails in a magnetic field by a steady force reaches a steady "
            "speed.",
            "The pull's work becomes heat in the circuit once the speed is steady: F·υ = I²·R.");
    set_problem(s, R"(**Lyceum, Year 3 (Science) · Book B, Ch. 5 Electromagnetic Induction**

Two smooth horizontal rails 0.8 m apart are joined at one end through a resistor R = 2 Ω and lie in a uniform vertical magnetic field B = 1 T. A metal rod of mass 0.1 kg lies across them, at right angles; the rails and the rod have no resistance. A steady horizontal force F = 0.64 N pulls the rod along the rails from rest.

1. When the rod moves at 1 m/s, what are the EMF, the current and the acceleration of the rod?
2. What steady speed does the rod reach?
3. At that speed, what are the EMF and the current?
4. Show that at that speed the power of F equals the heat made each second in R.)",
                R"(## 1. At 1 m/s
EMF = B·υ·L = 1 · 1 · 0.8 = **0.8 V**, I = EMF / R = **0.4 A**. The magnetic force on the rod is B·I·L = 1 · 0.4 · 0.8 = 0.32 N against the motion, so a = (F − B·I·L) / m = (0.64 − 0.32) / 0.1 = **3.2 m/s²**.

## 2. The steady speed
The speed stops growing when B·I·L = F with I = B·L·υ / R: υ = F·R / (B²·L²) = 0.64 · 2 / 0.64 = **2 m/s**.

## 3. EMF and current at that speed
EMF = B·υ·L = 1 · 2 · 0.8 = **1.6 V**, I = 1.6 / 2 = **0.8 A**.

## 4. The energy
The power of F is F·υ = 0.64 · 2 = **1.28 W**; the heat each second in R is I²·R = 0.8² · 2 = **1.28 W**: all the work of the pull becomes heat.)");
    // Seen from above, so the weight is taken away here by hand; field_bench() is not used, and
    // the path and integration settings stay as the scene has them.
    s.scene().world_settings.gravity = {0, 0};
    s.centre_view({2.5f, 0});
    s.scene().view_settings.viewport_zoom = 1.1f;
    const float half = static_cast<float>(pulled_length / 2);
    magnet(s, "Magnetic Field", {2.75f, 0}, 6.5f, 1.1f, -static_cast<float>(pulled_b));
    // The rails lie 4 cm beyond the ends of the rod on either side and are placed from its half
    // length, so they move with it if pulled_length changes. The drawn resistor, 0.9 m high, is
    // not tied to it.
    for (auto [name, y] :
         {std::pair{"Upper Rail", half + 0.04f}, std::pair{"Lower Rail", -half - 0.04f}}) {
        slab(s, name, {2.75f, y}, 7, 0.04f, colors::steel, true);
    }
    slab(s, "Resistor 2 Ω", {-0.8f, 0}, 0.06f, 0.9f, colors::dark, true);
    auto rod = conducting_rod(s, "Rod", {0, 0}, static_cast<float>(pulled_length),
                              static_cast<float>(pulled_mass), 90, static_cast<float>(pulled_ohms));
    add_force(s, rod, {0, 0}, "F", "0.64", "0");
    s.add(Label{.text = "B = 1 T into the page (⊗); F = 0.64 N", .at = {2.75f, 0.8f}});
    s.add(Meter{.body = rod, .quantity = "Speed", .label = "Speed of the rod", .unit = "m/s"});
    s.add(Meter{.body = rod, .quantity = "EMF", .label = "EMF of the rod", .unit = "V"});
    s.add(Meter{.body = rod, .quantity = "Current", .label = "Current in the rod", .unit = "A"});
    meter(s, "Acceleration of the rod", "{Rod}.ax", "m/s²");
    // B²·L² = 0.64. The steady speed is 0.64 · 2 / 0.64 = 2 m/s and the time constant 0.1 · 2 /
    // 0.64 = 0.3125 s.
    const double bl2 = pulled_b * pulled_b * pulled_length * pulled_length;
    const double terminal = pulled_force * pulled_ohms / bl2;
    const double tau = pulled_mass * pulled_ohms / bl2;
    // υ(t) = υt·(1 − e^(−t/τ)) passes 1 m/s at τ·ln 2.
    add_check(s, {.label = "Acceleration at 1 m/s",
                  .formula = "{Rod}.ax",
                  .expected = (pulled_force - bl2 * 1 / pulled_ohms) / pulled_mass,
                  .tolerance = 0.05,
                  .unit = "m/s²",
                  .time = tau * std::log(terminal / (terminal - 1))});
    // 2.5 s is 8 time constants, which leaves 0.03 percent to go.
    add_check(s, {.label = "Steady speed",
                  .formula = "{Rod}.vx",
                  .expected = terminal,
                  .tolerance = 0.01 * terminal,
                  .unit = "m/s",
                  .time = 2.5});
    // Force times speed, 0.64 · 2 = 1.28 W. It follows from the steady speed and adds the link to
    // question 4, where the same 1.28 W is found again as I²·R = 0.8² · 2.
    add_check(s, {.label = "Power of the pull at the steady speed",
                  .formula = "0.64 * {Rod}.vx",
                  .expected = pulled_force * terminal,
                  .tolerance = 0.015 * pulled_force * terminal,
                  .unit = "W",
                  .time = 2.5});
    s.graph("Time", {{rod, "Speed"}, {rod, "EMF"}});
    return s.take();
}

} // namespace

// Joins the builder, the English notes, the Greek notes and a condition that marks the end of the
// motion. The condition names the body in brackets straight away, without the braces that
// formula() resolves. At x = 4 the bead is 2 m past the plates, after 1.6 s and 1 m down, so the
// checks at 1.1 s come before it.
const TemplateContent charge_in_a_capacitor{
    build_charge_in_a_capacitor,
    R"(### What we will see
Seen from above: a light charged bead glides at 4 m/s into the space between two charged plates. Inside, it bends towards the negative plate along a parabola; once out, it runs on in a straight line.

### Look for
- The path on the graph: a parabola between the plates, a straight line after them.
- The sideways speed: it grows evenly while the bead is between the plates and then stays the same.
- The speed along the plates never changes.

### Try this
- Work out E = V / d, the force q·E and the acceleration before you run.
- Predict how far the bead has moved sideways when it leaves the plates.
- Make the charge negative with the slider: which way does the bead bend now?

### In everyday life
The plates of an old television tube or an oscilloscope steer the electron beam in just this way; ink-jet printers steer charged drops of ink with charged plates.)",
    R"(### Τι θα δούμε
Από ψηλά: μια ελαφριά φορτισμένη χάντρα μπαίνει με 4 m/s στον χώρο ανάμεσα σε δύο φορτισμένους οπλισμούς. Μέσα στο πεδίο καμπυλώνει προς τον αρνητικό οπλισμό σε τροχιά παραβολής· μόλις βγει, συνεχίζει σε ευθεία γραμμή.

### Τι να προσέξουμε
- Την τροχιά στη γραφική παράσταση: παραβολή ανάμεσα στους οπλισμούς, ευθεία μετά από αυτούς.
- Την εγκάρσια ταχύτητα: αυξάνεται ομαλά όσο η χάντρα βρίσκεται ανάμεσα στους οπλισμούς και μετά μένει σταθερή.
- Η ταχύτητα παράλληλα στους οπλισμούς δεν αλλάζει ποτέ.

### Δοκίμασε
- Υπολόγισε πριν από την εκτέλεση την ένταση E = V / d, τη δύναμη q·E και την επιτάχυνση.
- Πρόβλεψε πόσο έχει εκτραπεί η χάντρα όταν βγαίνει από τον πυκνωτή.
- Κάνε το φορτίο αρνητικό με τον ρυθμιστή: προς τα πού καμπυλώνει τώρα η χάντρα;

### Στην καθημερινή ζωή
Με τον ίδιο τρόπο οι οπλισμοί ενός παλιού καθοδικού σωλήνα τηλεόρασης ή ενός παλμογράφου κατευθύνουν τη δέσμη ηλεκτρονίων· οι εκτυπωτές ψεκασμού κατευθύνουν φορτισμένες σταγόνες μελανιού με φορτισμένες πλάκες.)",
    "[Charge].x >= 4",
};

// The notes ask for the charge to be doubled, which the slider just allows, from 1000 to 2000 μC;
// the radius of 2 m they mention belongs to the starting charge. The checks name their times, the
// last one 9 s.
const TemplateContent charge_in_a_magnetic_field{
    build_charge_in_a_magnetic_field,
    R"(### What we will see
Seen from above: a charged bead moves in a uniform magnetic field, out of the page. The magnetic force pushes it always sideways, so it goes round and round the same circle at the same speed.

### Look for
- The speed meter: it does not change, because the magnetic force does no work.
- The distance from the centre: the radius stays 2 m.
- The graph of x and y: two waves, a quarter of a turn apart, each with the period of the circle.

### Try this
- Work out the radius r = m·υ / (q·B) and the period T = 2π·m / (q·B) before you run.
- Double the charge with the slider: what happens to the radius and to the period?
- Predict how long one turn takes.

### In everyday life
Particle accelerators such as the cyclotron keep charged particles on circles with magnets; the Earth's magnetic field steers charged particles from the Sun towards the poles, where they light up the aurora.)",
    R"(### Τι θα δούμε
Από ψηλά: μια φορτισμένη χάντρα κινείται σε ομογενές μαγνητικό πεδίο με φορά προς τα έξω από τη σελίδα. Η μαγνητική δύναμη την σπρώχνει πάντα κάθετα στην κίνησή της, γι' αυτό διαγράφει ξανά και ξανά τον ίδιο κύκλο με την ίδια ταχύτητα.

### Τι να προσέξουμε
- Το όργανο της ταχύτητας: το μέτρο της δεν αλλάζει, γιατί η μαγνητική δύναμη δεν παράγει έργο.
- Την απόσταση από το κέντρο: η ακτίνα μένει 2 m.
- Τη γραφική παράσταση των x και y: δύο κύματα με διαφορά ενός τετάρτου της περιφοράς, καθένα με την περίοδο της κυκλικής κίνησης.

### Δοκίμασε
- Υπολόγισε πριν από την εκτέλεση την ακτίνα r = m·υ / (q·B) και την περίοδο T = 2π·m / (q·B).
- Διπλασίασε το φορτίο με τον ρυθμιστή: τι γίνεται η ακτίνα και τι η περίοδος;
- Πρόβλεψε πόσο διαρκεί μία περιφορά.

### Στην καθημερινή ζωή
Οι επιταχυντές σωματιδίων, όπως το κύκλοτρο, κρατούν τα φορτισμένα σωματίδια σε κυκλικές τροχιές με μαγνήτες· το μαγνητικό πεδίο της Γης οδηγεί τα φορτισμένα σωματίδια του Ήλιου προς τους πόλους, όπου φωτίζουν το σέλας.)",
    "",
};

// The middle proton reaches x = 0.1 after 1.2 μs. The slow one needs about 0.9 μs to get to the
// slit, so by then both of the others have met the jaws and the checks without a time can be read.
const TemplateContent velocity_selector{
    build_velocity_selector,
    R"(### What we will see
Three protons, slow, middle and fast, enter a region where an electric field pushes them down and a magnetic field pushes them up. Only the proton whose speed is exactly E / B goes straight on and through the slit; the other two bend away and stop on its jaws.

### Look for
- The middle proton's height stays zero all the way.
- The slow proton bends down, towards the negative plate: for it the electric force wins.
- The fast proton bends up: for it the magnetic force wins.

### Try this
- Show that the proton at E / B feels no net force, whatever its charge and mass.
- Why does the magnetic force grow with the speed but the electric force does not?
- Predict the speed of the proton that gets through.

### In everyday life
A velocity selector is the first part of many mass spectrometers: it lets through ions of one speed only, so that the magnet that follows can sort them by mass.)",
    R"(### Τι θα δούμε
Τρία πρωτόνια, ένα αργό, ένα μεσαίο και ένα γρήγορο, μπαίνουν σε μια περιοχή όπου ένα ηλεκτρικό πεδίο τα σπρώχνει προς τα κάτω και ένα μαγνητικό πεδίο προς τα πάνω. Μόνο το πρωτόνιο που έχει ταχύτητα ακριβώς E / B συνεχίζει ευθύγραμμα και περνά από τη σχισμή· τα άλλα δύο εκτρέπονται και σταματούν στα χείλη της.

### Τι να προσέξουμε
- Το ύψος του μεσαίου πρωτονίου μένει μηδέν σε όλη τη διαδρομή.
- Το αργό πρωτόνιο εκτρέπεται προς τα κάτω, προς τον αρνητικό οπλισμό: γι' αυτό υπερισχύει η ηλεκτρική δύναμη.
- Το γρήγορο πρωτόνιο εκτρέπεται προς τα πάνω: γι' αυτό υπερισχύει η μαγνητική δύναμη.

### Δοκίμασε
- Δείξε ότι στο πρωτόνιο με ταχύτητα E / B η συνισταμένη δύναμη είναι μηδέν, όποιο κι αν είναι το φορτίο και η μάζα του.
- Γιατί η μαγνητική δύναμη μεγαλώνει με την ταχύτητα ενώ η ηλεκτρική όχι;
- Πρόβλεψε την ταχύτητα του πρωτονίου που περνά.

### Στην καθημερινή ζωή
Ο επιλογέας ταχυτήτων είναι το πρώτο τμήμα πολλών φασματογράφων μάζας: αφήνει να περάσουν μόνο ιόντα μίας ταχύτητας, ώστε ο μαγνήτης που ακολουθεί να τα διαχωρίσει ανάλογα με τη μάζα τους.)",
    "[Proton at E/B].x >= 0.1",
};

// The condition waits for neon-22, the later of the two ions, to be back on the left of its field
// and high up. The height has to be part of it: with x < 0.04 alone it would hold from the very
// start.
const TemplateContent mass_spectrometer{
    build_mass_spectrometer,
    R"(### What we will see
Ions of neon-20 and neon-22 leave a velocity selector at the same speed, 10⁵ m/s, and enter a magnetic field. Each turns half a circle and lands on a photographic plate; the heavier ion turns a wider circle and lands farther up.

### Look for
- Both ions go straight through the selector: they have the same speed.
- The two half circles: neon-22's is wider.
- The two landing points, 2r above the entry: about 8.3 cm and 9.1 cm.

### Try this
- Work out both radii with r = m·υ / (q·B').
- Show that the landing points are in the ratio of the masses, 22 : 20.
- Predict where neon-22 lands.

### In everyday life
Mass spectrometers weigh atoms and molecules: they find the isotopes in a rock to date it, trace doping in sport and check what is in a medicine.)",
    R"(### Τι θα δούμε
Ιόντα νέου-20 και νέου-22 βγαίνουν από έναν επιλογέα ταχυτήτων με την ίδια ταχύτητα, 10⁵ m/s, και μπαίνουν σε μαγνητικό πεδίο. Το καθένα διαγράφει ένα ημικύκλιο και πέφτει σε μια φωτογραφική πλάκα· το βαρύτερο ιόν διαγράφει μεγαλύτερο κύκλο και πέφτει πιο ψηλά.

### Τι να προσέξουμε
- Και τα δύο ιόντα περνούν ευθύγραμμα από τον επιλογέα: έχουν την ίδια ταχύτητα.
- Τα δύο ημικύκλια: του νέου-22 είναι ευρύτερο.
- Τα δύο σημεία πρόσπτωσης, 2r πάνω από την είσοδο: περίπου 8,3 cm και 9,1 cm.

### Δοκίμασε
- Υπολόγισε τις δύο ακτίνες με τη σχέση r = m·υ / (q·B').
- Δείξε ότι τα σημεία πρόσπτωσης είναι σε λόγο ίσο με τον λόγο των μαζών, 22 : 20.
- Πρόβλεψε πού θα πέσει το νέο-22.

### Στην καθημερινή ζωή
Οι φασματογράφοι μάζας «ζυγίζουν» άτομα και μόρια: βρίσκουν τα ισότοπα σε ένα πέτρωμα για να το χρονολογήσουν, ανιχνεύουν το ντόπινγκ στον αθλητισμό και ελέγχουν τη σύσταση των φαρμάκων.)",
    "[Neon-22].y > 0.05 and [Neon-22].x < 0.04",
};

// The face of the screen, reached 8 ns after the start. The spot is checked without a time and so
// relies on this very line: a condition farther out would find the electron higher, by 1.1 mm for
// each centimetre.
const TemplateContent electron_in_a_capacitor{
    build_electron_in_a_capacitor,
    R"(### What we will see
A fast electron enters the space between two charged plates, is bent towards the positive plate, and after the plates runs straight on to a screen, where it makes a spot above the middle.

### Look for
- Between the plates the path curves; after them it is straight.
- The height on leaving the plates: about 2.75 mm.
- The spot on the screen: much higher, about 1.4 cm, because the electron leaves at an angle.

### Try this
- Work out the acceleration a = e·E / m: why is it so huge?
- Predict how far the electron has risen when it leaves the plates.
- Why does the electron bend towards the positive plate, not the negative one?

### In everyday life
In the tube of an old television or an oscilloscope, pairs of plates swept the electron beam across the screen many thousand times a second to draw the picture.)",
    R"(### Τι θα δούμε
Ένα γρήγορο ηλεκτρόνιο μπαίνει ανάμεσα σε δύο φορτισμένους οπλισμούς, εκτρέπεται προς τον θετικό οπλισμό και, μετά τον πυκνωτή, συνεχίζει ευθύγραμμα ως μια οθόνη, όπου αφήνει ένα φωτεινό σημάδι πάνω από το μέσο.

### Τι να προσέξουμε
- Ανάμεσα στους οπλισμούς η τροχιά καμπυλώνει· μετά από αυτούς είναι ευθεία.
- Το ύψος στην έξοδο από τον πυκνωτή: περίπου 2,75 mm.
- Το σημάδι στην οθόνη: πολύ πιο ψηλά, περίπου 1,4 cm, γιατί το ηλεκτρόνιο βγαίνει υπό γωνία.

### Δοκίμασε
- Υπολόγισε την επιτάχυνση a = e·E / m: γιατί είναι τόσο τεράστια;
- Πρόβλεψε πόσο έχει ανυψωθεί το ηλεκτρόνιο όταν βγαίνει από τον πυκνωτή.
- Γιατί το ηλεκτρόνιο εκτρέπεται προς τον θετικό οπλισμό και όχι προς τον αρνητικό;

### Στην καθημερινή ζωή
Στον καθοδικό σωλήνα μιας παλιάς τηλεόρασης ή ενός παλμογράφου, ζεύγη οπλισμών σάρωναν με τη δέσμη ηλεκτρονίων την οθόνη χιλιάδες φορές το δευτερόλεπτο για να σχηματιστεί η εικόνα.)",
    "[Electron].x >= 0.15",
};

// The "hundred million times" slower in the notes, in both languages, is the 10 ns given to the
// unit of time in the builder. Changing that scale makes the sentence wrong, though no check would
// notice.
const TemplateContent proton_in_a_magnetic_field{
    build_proton_in_a_magnetic_field,
    R"(### What we will see
A proton moving at a million metres per second goes round a circle about 4 cm across in a magnetic field. One turn takes only 0.13 μs; here the run is slowed down a hundred million times.

### Look for
- The speed: it stays at 10⁶ m/s all the time.
- The magnetic force: always towards the centre of the circle.
- The time of one turn, about 131 ns.

### Try this
- Work out r = m·υ / (q·B) and T = 2π·m / (q·B).
- Predict how wide the circle is.
- If the proton were twice as fast, how would the radius and the period change?

### In everyday life
Cyclotrons in hospitals speed up protons on growing circles like this one to make the radioactive tracers used in medical scans, or to treat tumours.)",
    R"(### Τι θα δούμε
Ένα πρωτόνιο που κινείται με ένα εκατομμύριο μέτρα το δευτερόλεπτο διαγράφει σε μαγνητικό πεδίο έναν κύκλο με διάμετρο περίπου 4 cm. Μία περιφορά διαρκεί μόλις 0,13 μs· εδώ η κίνηση δείχνεται εκατό εκατομμύρια φορές πιο αργά.

### Τι να προσέξουμε
- Την ταχύτητα: μένει 10⁶ m/s όλη την ώρα.
- Τη μαγνητική δύναμη: δείχνει πάντα προς το κέντρο του κύκλου.
- Τη διάρκεια μιας περιφοράς, περίπου 131 ns.

### Δοκίμασε
- Υπολόγισε τα r = m·υ / (q·B) και T = 2π·m / (q·B).
- Πρόβλεψε πόσο είναι η διάμετρος του κύκλου.
- Αν το πρωτόνιο κινούνταν με διπλάσια ταχύτητα, πώς θα άλλαζαν η ακτίνα και η περίοδος;

### Στην καθημερινή ζωή
Τα κύκλοτρα των νοσοκομείων επιταχύνουν πρωτόνια σε όλο και μεγαλύτερους κύκλους σαν αυτόν, για να παραχθούν τα ραδιενεργά ιχνηθετικά των ιατρικών απεικονίσεων ή για την ακτινοθεραπεία όγκων.)",
    "",
};

// Carbon-14 starts last and turns the widest half circle, so once it has come out below the field
// the other two have landed as well. The same two-part condition, x > 0.03 and y < 0, holds the
// meters.
const TemplateContent carbon_isotopes{
    build_carbon_isotopes,
    R"(### What we will see
Ions of carbon-12, carbon-13 and carbon-14, all with the same charge and the same speed, enter a magnetic field through a slit. Each turns half a circle and lands on a plate; the heavier the ion, the farther from the slit.

### Look for
- Three half circles, the widest for carbon-14.
- The landing points, one diameter from the slit: about 5.0, 5.4 and 5.8 cm.
- The gaps between the landing points are almost equal: the masses differ by one unit each.

### Try this
- Work out the three diameters with 2r = 2·m·υ / (q·B).
- Predict where carbon-14 lands.
- Why could a chemical method not tell these three atoms apart?

### In everyday life
Counting carbon-14 atoms this way, with an accelerator mass spectrometer, dates ancient bones, wood and cloth from just a few milligrams.)",
    R"(### Τι θα δούμε
Ιόντα άνθρακα-12, άνθρακα-13 και άνθρακα-14, όλα με το ίδιο φορτίο και την ίδια ταχύτητα, μπαίνουν από μια σχισμή σε μαγνητικό πεδίο. Το καθένα διαγράφει ένα ημικύκλιο και πέφτει σε μια πλάκα· όσο βαρύτερο είναι το ιόν, τόσο μακρύτερα από τη σχισμή.

### Τι να προσέξουμε
- Τρία ημικύκλια, το ευρύτερο του άνθρακα-14.
- Τα σημεία πρόσπτωσης, σε απόσταση μιας διαμέτρου από τη σχισμή: περίπου 5,0, 5,4 και 5,8 cm.
- Τα κενά ανάμεσα στα σημεία πρόσπτωσης είναι σχεδόν ίσα: οι μάζες διαφέρουν κατά μία μονάδα η καθεμία.

### Δοκίμασε
- Υπολόγισε τις τρεις διαμέτρους με τη σχέση 2r = 2·m·υ / (q·B).
- Πρόβλεψε πού θα πέσει ο άνθρακας-14.
- Γιατί μια χημική μέθοδος δεν θα μπορούσε να ξεχωρίσει αυτά τα τρία άτομα;

### Στην καθημερινή ζωή
Μετρώντας με αυτόν τον τρόπο τα άτομα άνθρακα-14, με έναν φασματογράφο μάζας με επιταχυντή, χρονολογούνται αρχαία οστά, ξύλα και υφάσματα από λίγα μόνο χιλιοστόγραμμα.)",
    "[Carbon-14].x > 0.03 and [Carbon-14].y < 0",
};

// The four angles in the notes are those the builder gets from tan(θ/2) = d / (2b), rounded to
// whole degrees. How long the run lasts is set in the builder, by its greatest duration.
const TemplateContent rutherford_scattering{
    build_rutherford_scattering,
    R"(### What we will see
Five alpha particles of 5 MeV fly one after another at a gold nucleus, each aimed at a different distance from it. The far ones are turned a little, the near ones a lot, and the one aimed straight at it stops and comes back.

### Look for
- The turn grows as the aim comes closer: about 14°, 28°, 53° and 90°.
- Alpha 5, aimed head on, stops about 45 fm from the centre and returns.
- The paths are hyperbolas, bent away from the nucleus: the force repels.

### Try this
- Work out the closest approach d from k·2e·79e / d = 5 MeV.
- Check the turns with tan(θ/2) = d / (2b), b being the aim's distance from the nucleus.
- Why could a spread-out positive charge, as in Thomson's model, never send a particle back?

### In everyday life
Rutherford's students saw about one alpha particle in eight thousand bounce back from a thin gold foil. From this he found, in 1911, that the atom has a tiny, heavy, positive nucleus.)",
    R"(### Τι θα δούμε
Πέντε σωματίδια άλφα των 5 MeV κατευθύνονται το ένα μετά το άλλο προς έναν πυρήνα χρυσού, το καθένα σκοπευμένο σε διαφορετική απόσταση από αυτόν. Τα μακρινά εκτρέπονται λίγο, τα κοντινά πολύ, και αυτό που κατευθύνεται κατευθείαν πάνω του σταματά και γυρίζει πίσω.

### Τι να προσέξουμε
- Η εκτροπή μεγαλώνει όσο το σωματίδιο σκοπεύει πιο κοντά: περίπου 14°, 28°, 53° και 90°.
- Το Άλφα 5, σε μετωπική πορεία, σταματά περίπου 45 fm από το κέντρο και επιστρέφει.
- Οι τροχιές είναι υπερβολές που καμπυλώνουν μακριά από τον πυρήνα: η δύναμη είναι απωστική.

### Δοκίμασε
- Υπολόγισε την ελάχιστη απόσταση d από τη σχέση k·2e·79e / d = 5 MeV.
- Έλεγξε τις εκτροπές με τη σχέση εφ(θ/2) = d / (2b), όπου b η απόσταση σκόπευσης από τον πυρήνα.
- Γιατί ένα απλωμένο θετικό φορτίο, όπως στο πρότυπο του Thomson, δεν θα μπορούσε ποτέ να στείλει ένα σωματίδιο πίσω;

### Στην καθημερινή ζωή
Οι μαθητές του Rutherford είδαν περίπου ένα σωματίδιο άλφα στα οκτώ χιλιάδες να αναπηδά πίσω από ένα λεπτό φύλλο χρυσού. Από αυτό ο Rutherford συμπέρανε, το 1911, ότι το άτομο έχει έναν μικροσκοπικό, βαρύ, θετικά φορτισμένο πυρήνα.)",
    "",
};

// The readings asked for at 5 cm and 20 cm should come to about 8·10⁻⁵ T and 2·10⁻⁵ T from the
// long wire, with the 4·10⁻⁵ T at 10 cm between them. The test wire carries 5 A and adds a field
// of its own close by.
const TemplateContent field_of_a_straight_wire{
    build_field_of_a_straight_wire,
    R"(### What we will see
A long straight wire carries 20 A out of the page; we look along it, so it is a dot. Its field lines are circles round it. A light test wire 10 cm away, with a current the same way, is pulled towards it.

### Look for
- The field lines: circles, crowded near the wire and spread out far from it.
- The meter of B = μ₀·I / (2π·r): it grows as the test wire comes closer.
- The force on the test wire grows too, as B does.

### Try this
- Work out B at 10 cm, and the force B·I·l on each metre of the test wire.
- Use the probe to read B at 5 cm and at 20 cm: how does it change with the distance?
- Which way does the field circle the wire? Check with the right-hand rule.

### In everyday life
Near a power line or a cable the field falls off with the distance in the same way; a compass next to a wire carrying a current turns, as Ørsted saw in 1820.)",
    R"(### Τι θα δούμε
Ένας μακρύς ευθύγραμμος αγωγός διαρρέεται από ρεύμα 20 A με φορά προς τα έξω από τη σελίδα· τον βλέπουμε κατά μήκος, γι' αυτό φαίνεται σαν τελεία. Οι δυναμικές γραμμές του πεδίου του είναι κύκλοι γύρω του. Ένας ελαφρύς δοκιμαστικός αγωγός σε απόσταση 10 cm, με ρεύμα της ίδιας φοράς, έλκεται προς αυτόν.

### Τι να προσέξουμε
- Τις δυναμικές γραμμές: κύκλους, πυκνούς κοντά στον αγωγό και αραιούς μακριά του.
- Το όργανο του B = μ₀·I / (2π·r): η ένδειξή του μεγαλώνει όσο ο δοκιμαστικός αγωγός πλησιάζει.
- Μεγαλώνει και η δύναμη στον δοκιμαστικό αγωγό, όπως και το B.

### Δοκίμασε
- Υπολόγισε το B στα 10 cm και τη δύναμη B·I·l σε κάθε μέτρο του δοκιμαστικού αγωγού.
- Με τον ανιχνευτή διάβασε το B στα 5 cm και στα 20 cm: πώς μεταβάλλεται με την απόσταση;
- Με ποια φορά περιστρέφονται οι δυναμικές γραμμές γύρω από τον αγωγό; Έλεγξέ το με τον κανόνα του δεξιού χεριού.

### Στην καθημερινή ζωή
Κοντά σε μια γραμμή μεταφοράς ή σε ένα καλώδιο το πεδίο εξασθενεί με την απόσταση με τον ίδιο τρόπο· μια πυξίδα δίπλα σε αγωγό που διαρρέεται από ρεύμα στρέφεται, όπως παρατήρησε ο Ørsted το 1820.)",
    "",
};

// The wires have a radius of 1 cm and touch when their centres are 2 cm apart, so at 3 cm the
// upper pair has come close but not yet met. Near contact the force, growing as one over the
// distance, becomes large.
const TemplateContent parallel_currents{
    build_parallel_currents,
    R"(### What we will see
Two pairs of long parallel wires, seen end-on, carry 50 A each. In the upper pair the currents run the same way and the wires come together; in the lower pair they run opposite ways and the wires fly apart.

### Look for
- The force on each wire at the start: 5 mN for each metre of wire.
- The upper wires speed up more and more as they approach: the force grows as the distance shrinks.
- The field lines: round both wires together for the upper pair, squeezed between the wires for the lower pair.

### Try this
- Work out the force with F = μ₀·I₁·I₂·l / (2π·d).
- Predict the acceleration of Wire 2 at the start.
- What would happen if only one of the two currents were doubled? Does each wire still feel the same force?

### In everyday life
The ampere was once defined by this very force: 2·10⁻⁷ N on each metre between two wires 1 m apart with 1 A each. The wires of a coil pull on each other in the same way.)",
    R"(### Τι θα δούμε
Δύο ζεύγη μακριών παράλληλων αγωγών, που τα βλέπουμε κατά μήκος, διαρρέονται το καθένα από 50 A. Στο πάνω ζεύγος τα ρεύματα έχουν την ίδια φορά και οι αγωγοί πλησιάζουν· στο κάτω ζεύγος έχουν αντίθετη φορά και οι αγωγοί απομακρύνονται.

### Τι να προσέξουμε
- Τη δύναμη σε κάθε αγωγό στην αρχή: 5 mN σε κάθε μέτρο αγωγού.
- Οι πάνω αγωγοί επιταχύνονται όλο και περισσότερο καθώς πλησιάζουν: η δύναμη μεγαλώνει όσο μικραίνει η απόσταση.
- Τις δυναμικές γραμμές: στο πάνω ζεύγος περικλείουν και τους δύο αγωγούς, στο κάτω συμπιέζονται ανάμεσά τους.

### Δοκίμασε
- Υπολόγισε τη δύναμη με τη σχέση F = μ₀·I₁·I₂·l / (2π·d).
- Πρόβλεψε την επιτάχυνση του Αγωγού 2 στην αρχή.
- Τι θα γινόταν αν διπλασιαζόταν μόνο το ένα από τα δύο ρεύματα; Δέχονται και οι δύο αγωγοί ίσες δυνάμεις;

### Στην καθημερινή ζωή
Το αμπέρ ορίστηκε κάποτε ακριβώς με αυτή τη δύναμη: 2·10⁻⁷ N σε κάθε μέτρο ανάμεσα σε δύο αγωγούς που απέχουν 1 m και διαρρέονται από 1 A ο καθένας. Με τον ίδιο τρόπο έλκονται μεταξύ τους οι σπείρες ενός πηνίου.)",
    "[Wire 2].x - [Wire 1].x < 0.03",
};

// At y = −2.6 the rod has fallen 5.2 m, after a little under 3 s, and is still inside the field,
// which ends at −3.2. The speed at the end, which the question asks for, is therefore the steady
// one.
const TemplateContent rod_falling_on_rails{
    build_rod_falling_on_rails,
    R"(### What we will see
A metal rod slides down two upright rails, joined at the top through a resistor, in a magnetic field into the page. At first it speeds up; then the current induced in it brakes it, and it falls at a steady speed of about 2 m/s.

### Look for
- The graph of the speed: it levels off within about a second.
- The EMF B·L·υ and the current grow with the speed, then stay the same.
- The heat in the resistance grows steadily: the weight's work becomes heat.

### Try this
- Work out the steady speed υ = m·g·R / (B²·L²).
- Make the rod heavier with the slider: how does the steady speed change?
- Show that at the steady speed m·g·υ = I²·R.

### In everyday life
Eddy-current brakes on trains, roller coasters and free-fall towers slow things down in the same way, smoothly and without touching.)",
    R"(### Τι θα δούμε
Μια μεταλλική ράβδος γλιστρά προς τα κάτω πάνω σε δύο κατακόρυφες ράγες, που ενώνονται στην κορυφή μέσω ενός αντιστάτη, μέσα σε μαγνητικό πεδίο με φορά προς τη σελίδα. Στην αρχή επιταχύνεται· μετά το επαγωγικό ρεύμα τη φρενάρει και πέφτει με σταθερή ταχύτητα, περίπου 2 m/s.

### Τι να προσέξουμε
- Τη γραφική παράσταση της ταχύτητας: σταθεροποιείται μέσα σε περίπου ένα δευτερόλεπτο.
- Η ΗΕΔ B·L·υ και το ρεύμα μεγαλώνουν με την ταχύτητα και μετά μένουν σταθερά.
- Η θερμότητα στην αντίσταση αυξάνεται σταθερά: το έργο του βάρους γίνεται θερμότητα.

### Δοκίμασε
- Υπολόγισε την οριακή ταχύτητα υ = m·g·R / (B²·L²).
- Κάνε τη ράβδο βαρύτερη με τον ρυθμιστή: πώς αλλάζει η οριακή ταχύτητα;
- Δείξε ότι στην οριακή ταχύτητα ισχύει m·g·υ = I²·R.

### Στην καθημερινή ζωή
Τα φρένα δινορευμάτων στα τρένα, στα τρενάκια του λούνα παρκ και στους πύργους ελεύθερης πτώσης επιβραδύνουν με τον ίδιο τρόπο, ομαλά και χωρίς επαφή.)",
    "[Rod].y < -2.6",
};

// "A little over a third" in the notes is e^(−1/1.067) ≈ 0.39, the share of ω left after each
// second. A change of the field, the resistance or the mass changes this as well as the 1.6 V.
const TemplateContent rod_turning_in_a_magnetic_field{
    build_rod_turning,
    R"(### What we will see
Seen from above: a metal rod turns about one end in a magnetic field, its two ends joined through a resistor by sliding contacts. It starts at one turn a second and slows down, because the induced current brakes it.

### Look for
- The EMF at the start: about 1.6 V, half of B·ω·L².
- The angular velocity and the EMF die away together: each second they keep a little over a third of their value.
- The heat in the resistance: it ends up as all the kinetic energy the rod had.

### Try this
- Work out the EMF ½·B·ω·L² at the start.
- Why is the EMF ½·B·ω·L² and not B·ω·L²? Think of the speed of each bit of the rod.
- Predict how fast the rod turns after 1 s.

### In everyday life
Faraday's disc, the first dynamo, was a copper disc turning between the poles of a magnet; the meters that count the electricity of a house used to have an aluminium disc braked in the same way.)",
    R"(### Τι θα δούμε
Από ψηλά: μια μεταλλική ράβδος στρέφεται γύρω από το ένα άκρο της μέσα σε μαγνητικό πεδίο, ενώ τα δύο άκρα της συνδέονται μέσω ενός αντιστάτη με ολισθαίνουσες επαφές. Ξεκινά με μία περιστροφή το δευτερόλεπτο και επιβραδύνεται, γιατί το επαγωγικό ρεύμα τη φρενάρει.

### Τι να προσέξουμε
- Την ΗΕΔ στην αρχή: περίπου 1,6 V, το μισό του B·ω·L².
- Η γωνιακή ταχύτητα και η ΗΕΔ σβήνουν μαζί: κάθε δευτερόλεπτο μένει λίγο παραπάνω από το ένα τρίτο τους.
- Τη θερμότητα στην αντίσταση: στο τέλος ισούται με όλη την κινητική ενέργεια που είχε η ράβδος.

### Δοκίμασε
- Υπολόγισε την ΗΕΔ ½·B·ω·L² στην αρχή.
- Γιατί η ΗΕΔ είναι ½·B·ω·L² και όχι B·ω·L²; Σκέψου την ταχύτητα κάθε τμήματος της ράβδου.
- Πρόβλεψε πόσο γρήγορα στρέφεται η ράβδος μετά από 1 s.

### Στην καθημερινή ζωή
Ο δίσκος του Faraday, η πρώτη γεννήτρια, ήταν ένας χάλκινος δίσκος που περιστρεφόταν ανάμεσα στους πόλους ενός μαγνήτη· οι παλιοί μετρητές ρεύματος των σπιτιών είχαν έναν δίσκο αλουμινίου που φρενάριζε με τον ίδιο τρόπο.)",
    "",
};

// The rod reaches x = 7 after about 7.8 s, later than the last check at 6 s and well before the
// end of the field at 8.75. Its EMF at the end is thus the steady 0.5 V that the question wants.
const TemplateContent rod_pushed_on_rails{
    build_rod_pushed_on_rails,
    R"(### What we will see
Seen from above: a metal rod lies across two rails joined through a resistor, in a magnetic field into the page. A steady push of 0.25 N drives it along; the induced current brakes it more and more, and it soon moves at a steady 1 m/s.

### Look for
- The graph of the speed: it climbs and levels off at 1 m/s.
- The EMF B·L·υ follows the speed: 0.5 V at the end.
- Once the speed is steady, all the work of the push becomes heat.

### Try this
- Work out the steady speed υ = F·R / (B²·L²).
- Predict the EMF when the rod moves steadily.
- Show that at the steady speed F·υ = I²·R.

### In everyday life
Every generator works like this rod: something has to push against the magnetic braking force, and that work becomes the electrical energy we use.)",
    R"(### Τι θα δούμε
Από ψηλά: μια μεταλλική ράβδος ακουμπά κάθετα σε δύο ράγες που ενώνονται μέσω ενός αντιστάτη, μέσα σε μαγνητικό πεδίο με φορά προς τη σελίδα. Μια σταθερή δύναμη 0,25 N τη σπρώχνει κατά μήκος τους· το επαγωγικό ρεύμα τη φρενάρει όλο και περισσότερο και σύντομα κινείται με σταθερή ταχύτητα 1 m/s.

### Τι να προσέξουμε
- Τη γραφική παράσταση της ταχύτητας: ανεβαίνει και σταθεροποιείται στο 1 m/s.
- Η ΗΕΔ B·L·υ ακολουθεί την ταχύτητα: 0,5 V στο τέλος.
- Όταν η ταχύτητα σταθεροποιηθεί, όλο το έργο της δύναμης γίνεται θερμότητα.

### Δοκίμασε
- Υπολόγισε την οριακή ταχύτητα υ = F·R / (B²·L²).
- Πρόβλεψε την ΗΕΔ όταν η ράβδος κινείται με σταθερή ταχύτητα.
- Δείξε ότι στην οριακή ταχύτητα ισχύει F·υ = I²·R.

### Στην καθημερινή ζωή
Κάθε γεννήτρια λειτουργεί όπως αυτή η ράβδος: κάτι πρέπει να σπρώχνει ενάντια στη μαγνητική δύναμη που φρενάρει, και αυτό το έργο γίνεται η ηλεκτρική ενέργεια που χρησιμοποιούμε.)",
    "[Rod].x > 7",
};

// The back edge of the loop leaves the field when its middle is at 3.25, so at x = 4 the braking
// is over and the last speed is settled at 1 m/s.
const TemplateContent loop_through_a_magnetic_field{
    build_loop_through_a_field,
    R"(### What we will see
Seen from above: a square wire loop glides through a region of magnetic field. There is an EMF and a current only while it enters and while it leaves the field; each time it is braked and loses a little speed.

### Look for
- The graph of the EMF: a step up while entering, zero inside, a step the other way while leaving.
- The speed: 1.5 m/s, then 1.25 m/s inside, then 1 m/s after.
- The heat in the loop grows only while the EMF is not zero.

### Try this
- Work out the EMF B·a·υ as the loop starts to enter.
- Why is there no EMF while the loop is wholly inside the field?
- Use Lenz's rule to explain why the current brakes the loop both when it enters and when it leaves.

### In everyday life
Metal detectors and induction cooktops rely on currents induced by a changing flux; a magnet dropped through a copper pipe falls slowly for the same reason.)",
    R"(### Τι θα δούμε
Από ψηλά: ένα τετράγωνο συρμάτινο πλαίσιο γλιστρά περνώντας μέσα από μια περιοχή μαγνητικού πεδίου. ΗΕΔ και ρεύμα υπάρχουν μόνο όσο μπαίνει και όσο βγαίνει από το πεδίο· κάθε φορά φρενάρει και χάνει λίγη ταχύτητα.

### Τι να προσέξουμε
- Τη γραφική παράσταση της ΗΕΔ: ένα σκαλοπάτι προς τα πάνω στην είσοδο, μηδέν μέσα, ένα σκαλοπάτι αντίθετου προσήμου στην έξοδο.
- Την ταχύτητα: 1,5 m/s, μετά 1,25 m/s μέσα στο πεδίο και 1 m/s στο τέλος.
- Η θερμότητα στο πλαίσιο αυξάνεται μόνο όσο η ΗΕΔ δεν είναι μηδέν.

### Δοκίμασε
- Υπολόγισε την ΗΕΔ B·a·υ τη στιγμή που το πλαίσιο αρχίζει να μπαίνει.
- Γιατί δεν υπάρχει ΗΕΔ όσο το πλαίσιο βρίσκεται ολόκληρο μέσα στο πεδίο;
- Με τον κανόνα του Lenz εξήγησε γιατί το ρεύμα φρενάρει το πλαίσιο και όταν μπαίνει και όταν βγαίνει.

### Στην καθημερινή ζωή
Οι ανιχνευτές μετάλλων και οι επαγωγικές εστίες στηρίζονται σε ρεύματα που προκαλεί μια μεταβαλλόμενη μαγνητική ροή· για τον ίδιο λόγο ένας μαγνήτης πέφτει αργά μέσα σε έναν χάλκινο σωλήνα.)",
    "[Loop].x > 4",
};

// The lower plate itself. The speed, the energy and the time to cross are checked without a time,
// and all three are right only if they are read at this point; past the plate the clock would run
// on.
const TemplateContent proton_between_two_plates{
    build_proton_between_two_plates,
    R"(### What we will see
A proton is let go at the positive plate of a capacitor with 1 000 V across 1 cm. The field accelerates it evenly across the gap; it reaches the negative plate at about 440 km/s after some 46 ns.

### Look for
- The speed grows evenly with time: the field, and so the force, is the same everywhere between the plates.
- The kinetic energy in electronvolts: 1 000 eV at the negative plate, q·V.

### Try this
- Work out the speed with ½·m·υ² = q·V before you run.
- If the voltage were four times larger, how much faster would the proton arrive?

### In everyday life
Every particle accelerator starts with a voltage like this one: the "electronvolt" is the energy an electron or a proton gains across one volt.)",
    R"(### Τι θα δούμε
Ένα πρωτόνιο αφήνεται στον θετικό οπλισμό ενός πυκνωτή με τάση 1 000 V και απόσταση οπλισμών 1 cm. Το πεδίο το επιταχύνει ομαλά· φτάνει στον αρνητικό οπλισμό με περίπου 440 km/s σε περίπου 46 ns.

### Τι να προσέξουμε
- Η ταχύτητα αυξάνεται ομαλά με τον χρόνο: το πεδίο, άρα και η δύναμη, είναι ίδιο παντού ανάμεσα στους οπλισμούς.
- Την κινητική ενέργεια σε ηλεκτρονιοβόλτ: 1 000 eV στον αρνητικό οπλισμό, όσο το q·V.

### Δοκίμασε
- Υπολόγισε την ταχύτητα από τη σχέση ½·m·υ² = q·V πριν από την εκτέλεση.
- Αν η τάση ήταν τετραπλάσια, πόσες φορές μεγαλύτερη ταχύτητα θα είχε το πρωτόνιο στο τέλος;

### Στην καθημερινή ζωή
Κάθε επιταχυντής σωματιδίων ξεκινά με μια τάση σαν αυτή: το «ηλεκτρονιοβόλτ» είναι η ενέργεια που αποκτά ένα ηλεκτρόνιο ή ένα πρωτόνιο όταν διασχίζει τάση ενός βολτ.)",
    "[Proton].y <= -0.005",
};

// Twice as far as the end of the plates at 0.04, so that the straight part of the path can be seen
// too. The deflection is by then larger than on leaving, which is why its check names a time and
// the angle's does not.
const TemplateContent electron_beam_between_plates{
    build_electron_beam_between_plates,
    R"(### What we will see
A fast electron enters midway between two charged plates and is bent towards the positive plate along a parabola; it leaves them about 1.6 mm higher, at 4.5°.

### Look for
- The meter held as the electron leaves the plates: the deflection y = ½·a·t².
- The angle to the plates: it grows inside and stays the same outside.

### Try this
- Work out the time between the plates, then the deflection and the angle.
- How would the deflection change if the electrons were twice as fast?

### In everyday life
Cathode-ray tubes and oscilloscopes drew their pictures by bending an electron beam between plates like these.)",
    R"(### Τι θα δούμε
Ένα γρήγορο ηλεκτρόνιο μπαίνει στο μέσο της απόστασης δύο φορτισμένων οπλισμών και εκτρέπεται προς τον θετικό οπλισμό σε τροχιά παραβολής· βγαίνει περίπου 1,6 mm ψηλότερα, υπό γωνία 4,5°.

### Τι να προσέξουμε
- Το όργανο που κρατά την τιμή τη στιγμή της εξόδου: την απόκλιση y = ½·a·t².
- Τη γωνία με τους οπλισμούς: μεγαλώνει μέσα στο πεδίο και μένει σταθερή έξω από αυτό.

### Δοκίμασε
- Υπολόγισε τον χρόνο κίνησης ανάμεσα στους οπλισμούς και μετά την απόκλιση και τη γωνία.
- Πώς θα άλλαζε η απόκλιση αν τα ηλεκτρόνια είχαν διπλάσια ταχύτητα;

### Στην καθημερινή ζωή
Οι καθοδικοί σωλήνες και οι παλμογράφοι σχημάτιζαν την εικόνα τους εκτρέποντας μια δέσμη ηλεκτρονίων ανάμεσα σε τέτοιους οπλισμούς.)",
    "[Electron].x >= 0.08",
};

// The 21 cm and 0.33 μs of the notes are 2·circling_radius and circling_period, rounded. The
// checks name fractions of that period as their times, up to one whole turn.
const TemplateContent charge_circling_in_a_magnetic_field{
    build_charge_circling,
    R"(### What we will see
A proton shot at right angles into a magnetic field goes round a circle about 21 cm across, once every 0.33 μs, without ever speeding up or slowing down.

### Look for
- The force meter: the same size all the time, always towards the centre.
- The speed: it never changes, so the field does no work.

### Try this
- Work out the force, the radius and the period before you run.
- Which way does the proton go round? Check it with the rule for the force on a moving charge.

### In everyday life
The same circle lets a cyclotron keep protons in step with its alternating voltage, since the period does not depend on the speed.)",
    R"(### Τι θα δούμε
Ένα πρωτόνιο που μπαίνει κάθετα στις δυναμικές γραμμές ενός μαγνητικού πεδίου διαγράφει κύκλο με διάμετρο περίπου 21 cm, μία φορά κάθε 0,33 μs, χωρίς ποτέ να επιταχύνεται ή να επιβραδύνεται.

### Τι να προσέξουμε
- Το όργανο της δύναμης: ίδιο μέτρο όλη την ώρα, πάντα προς το κέντρο.
- Την ταχύτητα: δεν αλλάζει ποτέ, άρα το πεδίο δεν παράγει έργο.

### Δοκίμασε
- Υπολόγισε τη δύναμη, την ακτίνα και την περίοδο πριν από την εκτέλεση.
- Προς ποια φορά περιφέρεται το πρωτόνιο; Έλεγξέ το με τον κανόνα για τη δύναμη σε κινούμενο φορτίο.

### Στην καθημερινή ζωή
Χάρη σε αυτόν τον κύκλο ένα κύκλοτρο κρατά τα πρωτόνια συγχρονισμένα με την εναλλασσόμενη τάση του, αφού η περίοδος δεν εξαρτάται από την ταχύτητα.)",
    "",
};

// The rod passes x = 5 after about 2.8 s, later than the checks at 2.5 s and before the field ends
// at x = 6. The 6.4 m/s² at the start in the notes is the pull alone, 0.64 / 0.1.
const TemplateContent rod_pulled_on_rails{
    build_rod_pulled_on_rails,
    R"(### What we will see
A steady force pulls a metal rod along two rails in a magnetic field. The induced current brakes it more and more until the rod moves at a steady 2 m/s.

### Look for
- The acceleration: 6.4 m/s² at the start, 3.2 m/s² at 1 m/s, zero at the steady speed.
- The EMF and the current follow the speed: 1.6 V and 0.8 A at the end.

### Try this
- Answer the four questions before you run, then check them with the meters.
- How would the steady speed change with twice the resistance?

### In everyday life
A generator turns the work of whatever drives it into electrical energy in the same way: at a steady speed, the power put in equals the power given out.)",
    R"(### Τι θα δούμε
Μια σταθερή δύναμη τραβά μια μεταλλική ράβδο κατά μήκος δύο ραγών μέσα σε μαγνητικό πεδίο. Το επαγωγικό ρεύμα τη φρενάρει όλο και περισσότερο, ώσπου η ράβδος κινείται με σταθερή ταχύτητα 2 m/s.

### Τι να προσέξουμε
- Την επιτάχυνση: 6,4 m/s² στην αρχή, 3,2 m/s² στο 1 m/s, μηδέν στην οριακή ταχύτητα.
- Η ΗΕΔ και το ρεύμα ακολουθούν την ταχύτητα: 1,6 V και 0,8 A στο τέλος.

### Δοκίμασε
- Απάντησε στα τέσσερα ερωτήματα πριν από την εκτέλεση και μετά έλεγξέ τα με τα όργανα.
- Πώς θα άλλαζε η οριακή ταχύτητα με διπλάσια αντίσταση;

### Στην καθημερινή ζωή
Μια γεννήτρια μετατρέπει με τον ίδιο τρόπο το έργο αυτού που την κινεί σε ηλεκτρική ενέργεια: σε σταθερή ταχύτητα, η ισχύς που δίνουμε ισούται με την ισχύ που παίρνουμε.)",
    "[Rod].x > 5",
};

// The steps follow the reasoning of the scene: the field, the acceleration, the shape of the path,
// and last the deflection, which the run itself answers. The measured step reads at 1 +
// capacitor_entry_s, the moment the scene's own checks use, so the two cannot drift apart.
std::vector<doc::LessonStep> a_charge_in_a_capacitor_steps(const doc::SceneModel& scene,
                                                           const TranslationTable& table) {
    // The number after the list of choices is the place of the right answer, counted from zero: 1
    // picks "is the same everywhere". Reordering the choices means changing it. The body of a
    // measured step is given by its English name, not by an id, as the builder's ids are not at
    // hand here.
    return StepBuilder(scene, table)
        .read("Seen from above, a charged bead glides into the space between two charged plates. "
              "The top plate is positive, the bottom one negative. Press Run and watch its path.")
        .choice("Between the plates the field points from the positive plate to the negative one.",
                "The electric field between the plates…",
                {"is strongest in the middle", "is the same everywhere", "is zero in the middle"},
                1, "Between parallel plates the field is uniform: E = V / d everywhere.")
        .number("The plates are d = 2 m apart with V = 100 V between them.",
                "How strong is the field?", 50, "V/m", "E = V / d = 100 V / 2 m = 50 V/m.")
        .number("The bead carries q = +20 μC and its mass is 1 g.",
                "What is its acceleration across the plates?", 1, "m/s²",
                "F = q·E = 20·10⁻⁶ · 50 = 10⁻³ N, a = F / m = 10⁻³ / 0.001 = 1 m/s².")
        .choice("Along the plates no force acts; across them the force is constant.",
                "Between the plates the bead's path is…",
                {"a straight line", "a parabola", "an arc of a circle"}, 1,
                "Steady motion along the plates and evenly accelerated motion across them make a "
                "parabola, as for a ball thrown sideways.")
        .measured("It is between the plates for 4 m / 4 m/s = 1 s. Predict, then check with the "
                  "run.",
                  {.question = "How far has the bead moved sideways when it leaves the plates?",
                   .body = "Charge",
                   .quantity = "Pos Y",
                   .statistic = Statistic::ValueAtTime,
                   .time = 1 + capacitor_entry_s,
                   .unit = "m",
                   .explanation = "y = ½·a·t² = ½ · 1 · 1² = 0.5 m, towards the negative plate "
                                  "(−0.5 m)."})
        .written("Set the charge to a negative value with the slider and run again.",
                 "What changes in the path, and why?")
        .take();
}

// Goes through the five questions of the problem in order. The typed answers are the rounded ones
// of the written solution, such as 9.6·10¹², while the speed of question 4 is taken from the run.
std::vector<doc::LessonStep> proton_between_two_plates_steps(const doc::SceneModel& scene,
                                                             const TranslationTable& table) {
    // The measured speed is that at the end of the run, so it depends on the run stopping at the
    // negative plate. The 2 percent allowed covers the gap between an answer from rounded
    // constants, 4.38·10⁵ m/s, and the run's 4.37·10⁵.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the proton cross from the positive plate to "
              "the negative one.")
        .number("Question 1: E = V / d.", "How strong is the field between the plates?", 1e5, "V/m",
                "E = 1 000 V / 0.01 m = 10⁵ V/m.")
        .number("Question 2: F = e·E and a = F / m.", "What is the proton's acceleration?", 9.6e12,
                "m/s²", "a = 1.6·10⁻¹⁹ · 10⁵ / 1.67·10⁻²⁷ ≈ 9.6·10¹² m/s².")
        .number("Question 3: the work of the field is W = e·V.",
                "How much kinetic energy does the proton gain, in joules?", 1.6e-16, "J",
                "W = 1.6·10⁻¹⁹ C · 1 000 V = 1.6·10⁻¹⁶ J = 1 000 eV.")
        .measured("Question 4: predict the speed at the negative plate and check it with the run.",
                  {.question = "How fast does the proton hit the negative plate?",
                   .body = "Proton",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .tolerance = 0.02,
                   .explanation = "½·m·υ² = e·V gives υ = √(2 · 1.6·10⁻¹⁶ / 1.67·10⁻²⁷) ≈ "
                                  "4.38·10⁵ m/s."})
        .number("Question 5: from rest the mean speed is υ / 2.", "How long does it take to cross?",
                4.6e-8, "s", "t = 2d / υ = 0.02 / 4.38·10⁵ ≈ 4.6·10⁻⁸ s.")
        .take();
}

// Follows the questions of the problem, which ask for both the field and the direction of the push
// in question 1. Here the field's value appears within question 2, and the first step to answer is
// the direction.
std::vector<doc::LessonStep> electron_beam_between_plates_steps(const doc::SceneModel& scene,
                                                                const TranslationTable& table) {
    // The right choice is the first, number 0: the electron goes to the positive plate. The
    // deflection is read 1.5 ns after the start, by the same two constants as in the scene's
    // checks; the time inside alone would read it too early.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the electron between the plates.")
        .choice("Question 1: the electrons are negative.", "They are pushed…",
                {"towards the positive plate", "towards the negative plate", "along the plates"}, 0,
                "A negative charge is pushed against the field, towards the positive plate.")
        .number("Question 2: a = (e/m)·E with E = V / d.", "What is the acceleration?", 1.76e15,
                "m/s²", "E = 200 / 0.02 = 10⁴ V/m, a = 1.76·10¹¹ · 10⁴ = 1.76·10¹⁵ m/s².")
        .number("Question 3: along the plates the speed stays υ₀.",
                "How long are the electrons between the plates?", 1.33e-9, "s",
                "t = ℓ / υ₀ = 0.04 / 3·10⁷ ≈ 1.33·10⁻⁹ s.")
        .measured("Question 4: predict the deflection and check it with the run.",
                  {.question = "How far has the electron been deflected when it leaves?",
                   .body = "Electron",
                   .quantity = "Pos Y",
                   .statistic = Statistic::ValueAtTime,
                   .time = deflected_entry_s + deflected_inside_s,
                   .unit = "m",
                   .tolerance = 0.02,
                   .explanation = "y = ½·a·t² = ½ · 1.76·10¹⁵ · (1.33·10⁻⁹)² ≈ 1.56·10⁻³ m."})
        .number("Question 5: tan θ = υy / υ₀ with υy = a·t.",
                "At what angle to the plates do they leave?", 4.5, "°",
                "υy = 1.76·10¹⁵ · 1.33·10⁻⁹ ≈ 2.35·10⁶ m/s, tan θ ≈ 0.078, θ ≈ 4.5°.")
        .take();
}

// The questions on force, radius and period have numbers from the rounded constants; the work is a
// choice, as its answer is none. The last step lets the run confirm that answer through the speed,
// which stays at 2·10⁶ m/s.
std::vector<doc::LessonStep>
charge_circling_in_a_magnetic_field_steps(const doc::SceneModel& scene,
                                          const TranslationTable& table) {
    // The speed is the same at every moment, so reading it at the end of the run does not depend
    // on the proton having made exactly one turn. The 1 percent allowed is wider than the scene's
    // own check.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the proton go round.")
        .number("Question 1: F = q·υ·B.", "How large is the force on the proton?", 6.4e-14, "N",
                "F = 1.6·10⁻¹⁹ · 2·10⁶ · 0.2 = 6.4·10⁻¹⁴ N.")
        .number("Question 2: q·υ·B = m·υ² / r.", "What is the radius of the circle?", 0.104, "m",
                "r = m·υ / (q·B) = 1.67·10⁻²⁷ · 2·10⁶ / (1.6·10⁻¹⁹ · 0.2) ≈ 0.104 m.")
        .number("Question 3: T = 2π·m / (q·B).", "How long does one turn take?", 3.3e-7, "s",
                "T = 2π · 1.67·10⁻²⁷ / 3.2·10⁻²⁰ ≈ 3.3·10⁻⁷ s.")
        .choice("Question 4: the force is always at right angles to the velocity.",
                "In one turn the field does…", {"positive work", "no work", "negative work"}, 1,
                "A force at right angles to the motion does no work: the speed stays.")
        .measured("Let the proton go round once and check the speed.",
                  {.question = "How fast is the proton after a full turn?",
                   .body = "Proton",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .tolerance = 0.01,
                   .explanation = "The field does no work, so the speed stays 2·10⁶ m/s."})
        .take();
}

// Question 1 is split into two steps, the EMF first, because the current and the acceleration are
// worked out from it. The steady speed is measured in the run, and the steps after it build on its
// value of 2 m/s.
std::vector<doc::LessonStep> rod_pulled_on_rails_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table) {
    // The measured speed is the last one of the run, about 2.8 s after the start and some nine
    // time constants in, so it has settled. The numbers are those of pulled_force, pulled_ohms and
    // the rest, written out in the texts, and have to be changed along with them.
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and watch the speed and the EMF of the rod.")
        .number("Question 1: EMF = B·υ·L.", "What is the EMF when the rod moves at 1 m/s?", 0.8,
                "V", "EMF = 1 · 1 · 0.8 = 0.8 V.")
        .number("Question 1: I = EMF / R, then a = (F − B·I·L) / m.",
                "What is the acceleration at 1 m/s?", 3.2, "m/s²",
                "I = 0.4 A, B·I·L = 0.32 N, a = (0.64 − 0.32) / 0.1 = 3.2 m/s².")
        .measured("Question 2: predict the steady speed and check it with the run.",
                  {.question = "What steady speed does the rod reach?",
                   .body = "Rod",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .tolerance = 0.02,
                   .explanation = "υ = F·R / (B²·L²) = 0.64 · 2 / 0.64 = 2 m/s."})
        .number("Question 3: at the steady speed I = B·υ·L / R.", "What is the current then?", 0.8,
                "A", "EMF = 1 · 2 · 0.8 = 1.6 V, I = 1.6 / 2 = 0.8 A.")
        .number("Question 4: compare F·υ with I²·R.", "What is the power of the pull?", 1.28, "W",
                "F·υ = 0.64 · 2 = 1.28 W = I²·R = 0.8² · 2.")
        .take();
}

} // namespace vt::teaching::fields
