/*
 * Builds seven scenes of bodies moving under one another's gravity, from the Earth and Moon to
 * three stars on a figure of eight, and joins each scene to its English text, its Greek text and
 * the condition that ends its run. A builder takes a translation table, has space() set the units,
 * the physics and the view, adds its bodies through orb(), and then hangs meters and a graph on
 * the ids that orb() returned. Quantities that involve two bodies are written as formula strings
 * by the small text helpers. Start positions, speeds, stop times and the figures quoted in the
 * texts all follow from the same masses and distances, so a change to one of these has to be
 * carried through to the others.
 */
#include "teaching/library/gravitation_templates.h"

#include "teaching/library/scene_builder.h"

#include <string>

namespace vt::teaching::gravitation {

namespace {

using doc::Statistic;

// Real masses (kg), radii and distances (m). The speeds in the scenes are the circular speeds
// √(G·M/r) worked out from these with G = 6.674e-11 N·m²/kg².
constexpr float earth_mass = 5.972e24f;
// Given to orb() as the radius of the ball, so it is a drawn size as well as a fact. The orbits
// themselves depend on the masses and on distances between centres.
constexpr float earth_radius = 6.371e6f;
// Besides being the Sun's own mass, this is the mass of each star in the three-body scene, of the
// light star and, doubled, of the heavy star in the binary, and the unit of mass of the three-body
// scene. The start speeds there were worked out from it, so changing it alone would open or
// tighten those orbits.
constexpr float sun_mass = 1.989e30f;
// Used for the Sun alone. The stars of the other scenes are given radii of their own.
constexpr float sun_radius = 6.96e8f;

// Orbits run in units that keep the engine's numbers near 1 (the document stays in SI), with
// gravity off, bodies pulling one another by Newton's law and the accurate integrator, which
// keeps an orbit closed over many turns. The view is fitted so that a circle of `view_radius`
// metres round `centre` fills the canvas's height (80 px per metre at zoom 1).
void space(SceneBuilder& s, doc::UnitScale units, doc::Vector2 centre, float view_radius) {
    // A reference, as is the one to the view settings below: the assignments must reach the scene
    // inside the builder, and a copy would lose them.
    doc::WorldSettings& w = s.scene().world_settings;
    // A uniform downward pull would add the same acceleration to all bodies and carry the whole
    // system off the view, so the pull between the bodies has to be the one force left.
    w.gravity = {0, 0};
    w.universal_gravitation = true;
    w.accurate_integration = true;
    w.unit_scale = units;
    doc::ViewSettings& v = s.scene().view_settings;
    v.show_grid = false;
    v.show_body_paths = true;
    // A radius of view_radius metres comes to 80 · 3 = 240 px, half of a canvas 480 px high. For
    // the Moon's scene 3 / 4.2e8 gives 5.7e-7 px per metre, so its path, 3.797e8 m from the
    // centre, runs 217 px out. view_radius must be above zero.
    v.viewport_zoom = 3 / view_radius;
    s.centre_view(centre);
}

// The distance between two bodies, and half the cross product of their relative position and
// velocity, as formulas naming the bodies as the scene does.
std::string bracketed(const SceneBuilder& s, std::string_view english) {
    // The name goes through the translation table first, because a formula finds a body by the
    // name it bears in the scene's language. The brackets hold a name with spaces or accents
    // together, such as [Slow Probe]. The argument must be the same English text that was given to
    // orb(), or the formula names no body.
    std::string out = "[";
    out.append(s.text(english));
    out.append("]");
    return out;
}

// Gives, for the Moon, the Earth and x, the text "([Moon].x - [Earth].x)". The outer brackets
// matter because callers square the result or multiply it: without them "a - b^2" would square
// only the second term.
std::string relative(const SceneBuilder& s, std::string_view body, std::string_view centre,
                     std::string_view quantity) {
    std::string out = "(";
    out.append(bracketed(s, body)).append(".").append(quantity).append(" - ");
    out.append(bracketed(s, centre)).append(".").append(quantity).append(")");
    return out;
}

// Written as a difference of both bodies' positions, since the central body is free to move too
// and need not stay at the origin. At the start of the Moon's scene it is 3.7973e8 − (−4.668e6) ≈
// 3.844e8 m, while the Moon's own x would fall short by the Earth's offset.
std::string distance_formula(const SceneBuilder& s, std::string_view body,
                             std::string_view centre) {
    std::string out = "sqrt(";
    out.append(relative(s, body, centre, "x")).append("^2 + ");
    out.append(relative(s, body, centre, "y")).append("^2)");
    return out;
}

// Gives ½·|x·vy − y·vx| with positions and velocities both taken relative to the centre. For the
// ellipse it starts at 0.5 · 1e7 · 7575.9 ≈ 3.79e10 m²/s, and at the far point 0.5 · 2.5714e7 ·
// 2946 gives the same. abs() drops the sign, so the sense in which the body goes round does not
// matter.
std::string areal_velocity_formula(const SceneBuilder& s, std::string_view body,
                                   std::string_view centre) {
    std::string out = "0.5 * abs(";
    out.append(relative(s, body, centre, "x")).append(" * ");
    out.append(relative(s, body, centre, "vy")).append(" - ");
    out.append(relative(s, body, centre, "y")).append(" * ");
    out.append(relative(s, body, centre, "vx")).append(")");
    return out;
}

// Adds one body, with everything in metres, kilograms and metres per second whatever the unit
// scale of the scene. The name is the English one, which the formulas must repeat. Bounce and
// friction are zero, so that only gravity and the start velocity shape the path. The id returned
// is what meters, graphs and exercises use to refer to the body.
doc::UniqueID orb(SceneBuilder& s, std::string_view name, doc::Vector2 at, doc::Vector2 velocity,
                  float radius, float mass, doc::Color color) {
    return s.add(Ball{.name = name,
                      .at = at,
                      .radius = radius,
                      .mass = mass,
                      .color = color,
                      .velocity = velocity,
                      .elasticity = 0,
                      .friction = 0});
}

// The Moon 384 400 km from the Earth, both round their common centre of mass: relative speed
// √(G·(M + m)/r) = 1 024.5 m/s, of which the Earth takes m/(M + m), 12.4 m/s. One turn takes
// 2π·r/v = 2.357·10⁶ s ≈ 27.3 days.
TemplateScene build_earth_and_moon(const TranslationTable& t) {
    // The title is given in English here, like the other texts of a builder. The builder object
    // gathers the scene piece by piece until take() hands it over at the end.
    SceneBuilder s(t, "Earth and Moon");
    s.about("The Moon circles the Earth, held on its path by gravity.",
            "Gravity provides the centripetal force of an orbit: G·M·m/r² = m·v²/r.");
    // With these units a speed of 1 stands for 1e8 / 4e5 = 250 m/s, so the Moon moves at about 4
    // and sits at about 3.8. The view radius leaves a margin of roughly a tenth beyond the Moon's
    // path.
    space(s, {.length = 1e8, .time = 4e5, .mass = 1e22}, {0, 0}, 4.2e8f);
    const float moon_mass = 7.342e22f;
    // The centre of mass is at the origin: the Earth's offset is 3.844e8 · m/(M + m) ≈ 4.668e6 m
    // on the side away from the Moon. Its small speed balances the momentum of the Moon, 5.972e24
    // · 12.44 ≈ 7.342e22 · 1012.06 ≈ 7.43e25 kg·m/s. With an Earth at rest the pair would drift
    // slowly towards positive y.
    orb(s, "Earth", {-4.668e6f, 0}, {0, -12.44f}, earth_radius, earth_mass, colors::blue);
    // Starting on the x axis and moving along y puts the velocity at right angles to the radius,
    // as a circle needs. The y position therefore begins at zero and rises to its first crest
    // after a quarter of a turn.
    auto moon = orb(s, "Moon", {3.7973e8f, 0}, {0, 1012.06f}, 1.737e6f, moon_mass, colors::grey);
    // At this zoom the Earth's radius is about 3.6 px and the Moon's 1 px. Five times larger, they
    // are about 18 px and 5 px, still small beside the 217 px of the orbit.
    s.scene().view_settings.body_magnification = 5;
    const std::string distance = distance_formula(s, "Moon", "Earth");
    // A formula meter has no body of its own: the formula names the two bodies it reads.
    s.add(Meter{.quantity = "Formula",
                .formula = distance,
                .label = "Distance from the Earth",
                .unit = "m"});
    s.add(Meter{.body = moon, .quantity = "Speed", .label = "Speed of the Moon", .unit = "m/s"});
    // Time in the formulas is in seconds of the scene, not of the viewer's clock. One turn of
    // 2.357e6 s reads as 27.3 days.
    s.add(
        Meter{.quantity = "Formula", .formula = "t / 86400", .label = "Time in days", .unit = "d"});
    s.graph("Time", {{moon, "Pos X"}, {moon, "Pos Y"}});
    // The exercise holds no number to compare with. Body, quantity and statistic say how the
    // answer is read from the run, here as the time between crests of the Moon's y position, at
    // about 5.9e5 s and 2.95e6 s. The stop condition must therefore let the second crest go by.
    s.exercise({.question = "How long does the Moon take to go once round the Earth?",
                .body = moon,
                .quantity = "Pos Y",
                .statistic = Statistic::Period,
                .unit = "s",
                .explanation = "Gravity is the centripetal force: G·M/r² = 4π²·r/T², so "
                               "T = 2π·√(r³/(G·M)) = 2π·√((3.844·10⁸)³/(6.674·10⁻¹¹·5.97·10²⁴)) "
                               "≈ 2.36·10⁶ s, about 27.3 days."});
    // take() comes last in each builder, after the final meter, graph or exercise has been added.
    // The builder object is not used again.
    return s.take();
}

// Three satellites at 10 000 km, 15 874 km and 25 198 km from the Earth's centre: the radii grow
// by 2^(2/3) each, so by Kepler's third law (T² ∝ r³) the periods double: 9 952 s, 19 905 s and
// 39 809 s.
TemplateScene build_satellites(const TranslationTable& t) {
    SceneBuilder s(t, "Satellites (Kepler's Third Law)");
    s.about("Three satellites circle the Earth at different heights.",
            "The farther a satellite, the slower it moves and the longer its year: T² ∝ r³.");
    // A speed of 1 stands for 1e7 / 5000 = 2000 m/s, which puts the three satellites between about
    // 2 and 3.2. The view reaches 2.8e7 m, a little beyond the outermost circle at 2.52e7 m.
    space(s, {.length = 1e7, .time = 5000, .mass = 1e22}, {0, 0}, 2.8e7f);
    s.scene().view_settings.show_orbits = true;
    // The Earth can start at rest here, unlike in the Moon's scene: satellites of 500 kg against
    // 5.972e24 kg give it no motion that could be seen, so no balancing speed is needed.
    orb(s, "Earth", {0, 0}, {}, earth_radius, earth_mass, colors::blue);

    // One row for each satellite. The radius is that of the orbit, measured from the Earth's
    // centre and not from its surface, and it serves as the starting x; the speed is the starting
    // velocity along y.
    struct Orbit {
        std::string_view name;
        float radius; // m
        float speed;  // m/s
        doc::Color color;
    };

    // Radius and speed belong together. The circular speed falls with the square root of the
    // radius: 6313.3 / √1.5874 ≈ 5010.9 m/s for the middle row. A radius changed without its speed
    // would turn the circle into an ellipse and spoil the 1 : 2 : 4 of the periods.
    const Orbit orbits[] = {{"Inner Satellite", 1.0e7f, 6313.3f, colors::red},
                            {"Middle Satellite", 1.5874e7f, 5010.8f, colors::orange},
                            {"Outer Satellite", 2.5198e7f, 3977.1f, colors::green}};
    // Kept in the order of the rows, since the graph and the exercise below pick satellites by
    // index: 1 is the middle one. The array size, the loop bound and the number of rows must
    // agree.
    doc::UniqueID ids[3];
    for (int i = 0; i < 3; ++i) {
        // The ball's radius of 400 km is chosen for the eye, not from a real satellite: at this
        // zoom it gives about 3.4 px. All three start in line on the x axis, far enough apart for
        // the balls not to touch.
        ids[i] = orb(s, orbits[i].name, {orbits[i].radius, 0}, {0, orbits[i].speed}, 4e5f, 500,
                     orbits[i].color);
        s.add(Meter{.body = ids[i], .quantity = "Speed", .label = orbits[i].name, .unit = "m/s"});
    }
    s.add(
        Meter{.quantity = "Formula", .formula = "t / 3600", .label = "Time in hours", .unit = "h"});
    // The three y positions start from zero and rise together, so the waves can be compared from a
    // common start, and the doubling of the period shows as a doubling of the wavelength.
    s.graph("Time", {{ids[0], "Pos Y"}, {ids[1], "Pos Y"}, {ids[2], "Pos Y"}});
    // The middle satellite passes its crests at about 4 976 s and 24 881 s, both before the run
    // ends at 40 000 s. The outer one has only one crest in that time, at about 9 952 s, so its
    // period could not be read in this way without a longer run.
    s.exercise({.question = "The inner satellite goes round once in 9 952 s. How long does the "
                            "middle satellite take? Its orbit is 1.587 times as wide.",
                .body = ids[1],
                .quantity = "Pos Y",
                .statistic = Statistic::Period,
                .unit = "s",
                .explanation = "Kepler's third law: T² ∝ r³, so T = 9 952 · 1.587^1.5 ≈ 9 952 · 2 "
                               "≈ 19 900 s."});
    return s.take();
}

// Launched 10 000 km from the Earth's centre at 1.2 times the circular speed (7 576 m/s instead
// of 6 313 m/s): eccentricity 1.2² − 1 = 0.44, farthest point r·(1 + e)/(1 − e) ≈ 25 714 km,
// where the speed has fallen to 7 576·10 000/25 714 ≈ 2 946 m/s. One turn takes 23 749 s.
TemplateScene build_elliptical_orbit(const TranslationTable& t) {
    SceneBuilder s(t, "Elliptical Orbit");
    s.about("A satellite launched faster than the circular speed moves on an ellipse.",
            "On an ellipse a satellite is fastest near the Earth and slowest far away, sweeping "
            "equal areas in equal times.");
    // The view is centred to the left of the Earth because the ellipse is: it runs from x = 1e7 to
    // about −2.571e7 m, with its middle near −7.86e6. From the chosen centre the far point is
    // 1.82e7 m away, within the 2.0e7 m of the view.
    space(s, {.length = 1e7, .time = 3000, .mass = 1e22}, {-0.75e7f, 0}, 2.0e7f);
    s.scene().view_settings.show_orbits = true;
    orb(s, "Earth", {0, 0}, {}, earth_radius, earth_mass, colors::blue);
    // The launch is at right angles to the radius and above the circular speed, which makes the
    // starting point the nearest one. The far point then lies on the opposite side, on the
    // negative x axis, and is reached after half a turn, about 11 900 s.
    auto satellite = orb(s, "Satellite", {1e7f, 0}, {0, 7575.9f}, 4e5f, 500, colors::red);
    // Replaces the whole set of vector settings of this body with one that asks for the velocity
    // arrow. The arrow makes the change of speed along the ellipse visible.
    s.body(satellite).vectors = doc::BodyVectors{.velocity = true};
    const std::string distance = distance_formula(s, "Satellite", "Earth");
    // Takes the same two names as the distance above. A satellite renamed in orb() must be renamed
    // in both formulas.
    const std::string areal = areal_velocity_formula(s, "Satellite", "Earth");
    s.add(Meter{.quantity = "Formula",
                .formula = distance,
                .label = "Distance from the Earth",
                .unit = "m"});
    s.add(Meter{.body = satellite, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(
        Meter{.quantity = "Formula", .formula = areal, .label = "Areal Velocity", .unit = "m²/s"});
    s.graph("Time", {{satellite, "Speed"}});
    // The smallest speed of the run is the speed at the far point only if the run gets that far.
    // The stop just after one full turn makes sure of it, while one before about 11 900 s would
    // give a speed still falling.
    s.exercise({.question = "How slow is the satellite at the farthest point of its orbit, "
                            "25 714 km from the Earth's centre?",
                .body = satellite,
                .quantity = "Speed",
                .statistic = Statistic::Minimum,
                .unit = "m/s",
                .explanation = "The areal velocity ½·r·v is the same at both ends of the "
                               "ellipse: v = 7 576 · 10 000 / 25 714 ≈ 2 946 m/s."});
    return s.take();
}

// Two probes 7 000 km from the Earth's centre, where the escape speed is √(2·G·M/r) ≈ 10 671
// m/s. The slow one (0.9 of it, 9 604 m/s) goes out to 29 842 km and comes back after 24 883
// s; the fast one (1.05 of it, 11 205 m/s) never returns and would keep √(v² − v_esc²) ≈
// 3 416 m/s far away.
TemplateScene build_escape_velocity(const TranslationTable& t) {
    SceneBuilder s(t, "Escape Velocity");
    s.about("Two probes leave the Earth, one a little slower and one a little faster than the "
            "escape speed.",
            "A body escapes for good when its kinetic energy is at least as large as the "
            "gravitational energy that binds it: v ≥ √(2·G·M/r).");
    // Fitted to the slow probe, whose ellipse spans x = 7e6 to about −2.984e7 m: from this centre
    // the far end is 2.18e7 m away. The fast probe leaves this view during the run, and its
    // distance and speed can then be followed on the meters.
    space(s, {.length = 1e7, .time = 3000, .mass = 1e22}, {-0.8e7f, 0}, 3.6e7f);
    orb(s, "Earth", {0, 0}, {}, earth_radius, earth_mass, colors::blue);
    // The eccentricity follows from the share of the escape speed: 2 · 0.9² − 1 = 0.62, so the far
    // point is 7e6 · 1.62 / 0.38 ≈ 2.984e7 m. Any share below 1 gives a closed path.
    auto slow = orb(s, "Slow Probe", {7e6f, 0}, {0, 9604.2f}, 3e5f, 500, colors::orange);
    // Starts on the other side of the Earth with the opposite velocity, so the probes begin well
    // apart and go round in the same sense. With 1.05 of the escape speed the eccentricity is 2 ·
    // 1.05² − 1 ≈ 1.205, above 1, and the path stays open.
    auto fast = orb(s, "Fast Probe", {-7e6f, 0}, {0, -11204.9f}, 3e5f, 500, colors::red);
    const std::string slow_distance = distance_formula(s, "Slow Probe", "Earth");
    const std::string fast_distance = distance_formula(s, "Fast Probe", "Earth");
    s.add(Meter{.quantity = "Formula",
                .formula = slow_distance,
                .label = "Distance of the slow probe",
                .unit = "m"});
    s.add(Meter{.quantity = "Formula",
                .formula = fast_distance,
                .label = "Distance of the fast probe",
                .unit = "m"});
    s.add(Meter{
        .body = fast, .quantity = "Speed", .label = "Speed of the fast probe", .unit = "m/s"});

    s.graph("Time", {{slow, "Speed"}, {fast, "Speed"}});
    // The slowest point comes after half a turn, about 12 400 s, well inside the run. The answer
    // rests on r·v being equal at the two ends, which holds there because the velocity is square
    // to the radius at both.
    s.exercise({.question = "How slow is the slow probe at its farthest point, 29 842 km from the "
                            "Earth's centre?",
                .body = slow,
                .quantity = "Speed",
                .statistic = Statistic::Minimum,
                .unit = "m/s",
                .explanation = "There it moves at right angles to the radius, as at the start, "
                               "and r·v stays the same: v = 9 604 · 7 000 / 29 842 ≈ 2 253 m/s."});
    return s.take();
}

// Mercury, Venus, the Earth and Mars on circular orbits at their mean distances from the Sun;
// their years, 2π·√(r³/(G·M)), are 88, 225, 365 and 687 days.
TemplateScene build_inner_planets(const TranslationTable& t) {
    SceneBuilder s(t, "Inner Planets");
    s.about("The four planets nearest the Sun go round it, each with its own year.",
            "The planets nearer the Sun move faster and need less time for one turn.");
    // A speed of 1 stands for 1e11 / 4e6 = 25 000 m/s, so the planets move at about 1 to 1.9. The
    // view reaches just beyond the orbit of Mars at 2.279e11 m.
    space(s, {.length = 1e11, .time = 4e6, .mass = 1e24}, {0, 0}, 2.4e11f);
    // One pixel is 1e9 m here, so the Sun's radius would be 0.7 px; forty times larger it is about
    // 28 px. Mercury's orbit, at 58 px, sets the limit: beyond a factor of about 83 the Sun would
    // be drawn over it.
    s.scene().view_settings.body_magnification = 40;
    // Left at rest at the origin: the four planets together have about 1.18e25 kg, some 168 000
    // times less than the Sun, so its own motion is too small to matter.
    orb(s, "Sun", {0, 0}, {}, sun_radius, sun_mass, colors::yellow);

    // One row for each planet. The distance is from the Sun's centre and becomes the starting x,
    // while the radius is that of the planet itself.
    struct Planet {
        std::string_view name;
        float distance; // m
        float speed;    // m/s
        float radius;   // m
        float mass;     // kg
        doc::Color color;
    };

    // The speeds are √(G·M/r) with the Sun's mass alone: for the Earth √(1.3275e20 / 1.496e11) ≈
    // 29 788 m/s. The planets start in line on the x axis, so their waves in the graph all begin
    // at zero.
    const Planet planets[] = {
        {"Mercury", 5.791e10f, 47877.7f, 2.44e6f, 3.301e23f, colors::grey},
        {"Venus", 1.0821e11f, 35024.9f, 6.052e6f, 4.867e24f, colors::orange},
        {"Earth", 1.496e11f, 29788.2f, earth_radius, earth_mass, colors::blue},
        {"Mars", 2.2794e11f, 24132.4f, 3.39e6f, 6.417e23f, colors::red},
    };
    // Filled inside the loop by matching the English name of the row, so it works in either
    // language. If that row were renamed without the comparison, the exercise would be left with
    // an id that belongs to no planet.
    doc::UniqueID mercury;
    std::vector<GraphSeries> series;
    // One pass creates the planet, its curve and its speed meter, so the three stay in the same
    // order, and a new row in the table needs no other code.
    for (const Planet& p : planets) {
        auto id = orb(s, p.name, {p.distance, 0}, {0, p.speed}, p.radius, p.mass, p.color);
        if (p.name == "Mercury") {
            mercury = id;
        }
        series.push_back({id, "Pos Y"});
        s.add(Meter{.body = id, .quantity = "Speed", .label = p.name, .unit = "m/s"});
    }
    s.add(
        Meter{.quantity = "Formula", .formula = "t / 86400", .label = "Time in days", .unit = "d"});
    // The list is moved into the graph and must not be used after this call.
    s.graph("Time", std::move(series));
    // Mercury goes round about 4.2 times before the run stops, which gives four crests of its y
    // position, more than the two a period needs. Mars covers only about half a turn, so the same
    // question about Mars could not be answered from this run.
    s.exercise({.question = "How long is a year on Mercury? It is 0.387 times as far from the Sun "
                            "as the Earth.",
                .body = mercury,
                .quantity = "Pos Y",
                .statistic = Statistic::Period,
                .unit = "s",
                .explanation = "Kepler's third law: T = 365.25 days · 0.387^1.5 ≈ 88 days ≈ "
                               "7.6·10⁶ s."});
    return s.take();
}

// Stars of two and one solar masses, one astronomical unit apart, round their common centre of
// mass: relative speed √(G·3·M☉/a) = 51 595 m/s, shared 1 : 2, so 17 198 m/s and 34 396 m/s; a
// turn takes 1.822·10⁷ s, 211 days.
TemplateScene build_binary_stars(const TranslationTable& t) {
    SceneBuilder s(t, "Binary Stars");
    s.about("Two stars circle their common centre of mass.",
            "Both stars orbit the centre of mass; the heavier one moves on the smaller circle.");
    // A speed of 1 stands for 1e11 / 2.5e6 = 40 000 m/s. The view is fitted to the larger circle,
    // that of the light star, at 9.97e10 m.
    space(s, {.length = 1e11, .time = 2.5e6, .mass = 1e30}, {0, 0}, 1.2e11f);
    // The radii of the stars come to about 2.4 px and 1.6 px at this zoom, and to 36 px and 24 px
    // when magnified, so the heavier one can be told by its size.
    s.scene().view_settings.body_magnification = 15;
    s.scene().view_settings.show_system_center_of_mass = true;
    // The distance of 1.496e11 m is split 1 : 2 about the origin, a third for the heavy star and
    // two thirds for the light one. The velocities are opposite and in the same ratio, 2 · 17
    // 198.2 ≈ 34 396.5, so the total momentum is zero and the marked centre of mass stays where it
    // is.
    auto heavy =
        orb(s, "Heavy Star", {-4.9867e10f, 0}, {0, -17198.2f}, 1.2e9f, 2 * sun_mass, colors::blue);
    auto light =
        orb(s, "Light Star", {9.9733e10f, 0}, {0, 34396.5f}, 8e8f, sun_mass, colors::orange);
    s.add(Meter{
        .body = heavy, .quantity = "Speed", .label = "Speed of the heavy star", .unit = "m/s"});
    s.add(Meter{
        .body = light, .quantity = "Speed", .label = "Speed of the light star", .unit = "m/s"});
    s.add(
        Meter{.quantity = "Formula", .formula = "t / 86400", .label = "Time in days", .unit = "d"});
    // The two curves are mirror images at different scales: the stars stand on opposite sides of
    // the centre of mass, and the light one swings twice as far.
    s.graph("Time", {{heavy, "Pos X"}, {light, "Pos X"}});
    // On a circle the speed stays the same, so the maximum is simply the speed itself and does not
    // depend on how long the run lasts.
    s.exercise({.question = "The heavy star moves at about 17 200 m/s. How fast does the light "
                            "star move?",
                .body = light,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "The centre of mass stays put, so the momenta are equal and "
                               "opposite: v = 2 · 17 200 ≈ 34 400 m/s, twice as fast on a circle "
                               "twice as wide."});
    return s.take();
}

// Three equal stars of one solar mass chasing one another along a figure of eight: the
// solution found by Moore (1993) and by Chenciner and Montgomery (2000). In units of one
// astronomical unit, one solar mass and √(AU³/(G·M☉)) = 5.022·10⁶ s it starts from
// (∓0.97000436, ±0.24308753) and (0, 0) with the middle star at (−0.93240737, −0.86473146) and
// the others at half of that, reversed; one figure takes 6.3259 of those units, 3.177·10⁷ s.
TemplateScene build_three_body_problem(const TranslationTable& t) {
    SceneBuilder s(t, "Three-Body Problem");
    s.about("Three equal stars move under their mutual gravity along a figure of eight.",
            "Three bodies can move in patterns no two bodies can; most such patterns are "
            "chaotic, a very few repeat.");
    const double au = 1.496e11;
    // This is √(AU³/(G·M☉)). With it as the unit of time, and the astronomical unit and the solar
    // mass as the others, G·M becomes 1 and the start values below can be used as they are. It
    // must be worked out anew if the distance or the mass changes.
    const double time_unit = 5.022118e6;
    // The view radius is measured on the height of the canvas, while the figure of eight lies on
    // its side: star A starts 1.451e11 m out along x, about 317 px from the middle. The picture
    // therefore relies on a canvas wider than it is high.
    space(s, {.length = au, .time = time_unit, .mass = sun_mass}, {0, 0}, 1.1e11f);
    s.scene().view_settings.body_magnification = 15;
    s.scene().view_settings.show_system_center_of_mass = true;
    // Comes to about 29 788 m/s, the circular speed at one astronomical unit from the Sun. The
    // middle star, at 1.2717 of these units, starts at about 37 900 m/s.
    const double speed = au / time_unit; // m/s per unit of speed
    // The product is formed in double and narrowed once at the end, so the many digits of the
    // start values are cut only by the last rounding to float. The figure of eight closes only for
    // start values very near these.
    auto place = [&](double x, double y) {
        return doc::Vector2{static_cast<float>(x * au), static_cast<float>(y * au)};
    };
    auto velocity = [&](double x, double y) {
        return doc::Vector2{static_cast<float>(x * speed), static_cast<float>(y * speed)};
    };
    // Stars A and B stand at opposite points and share one velocity. The centre of mass is thus at
    // the origin, where star C starts.
    auto a = orb(s, "Star A", place(-0.97000436, 0.24308753), velocity(0.46620368, 0.43236573),
                 7e8f, sun_mass, colors::red);
    auto b = orb(s, "Star B", place(0.97000436, -0.24308753), velocity(0.46620368, 0.43236573),
                 7e8f, sun_mass, colors::blue);
    // Its velocity is minus twice that of the others, 0.46620368 · 2 ≈ 0.93240737, so the three
    // momenta add up to zero and the figure stays in the middle of the view. A change to one
    // star's velocity needs a matching change in the others, or the whole group drifts.
    auto c = orb(s, "Star C", place(0, 0), velocity(-0.93240737, -0.86473146), 7e8f, sun_mass,
                 colors::green);
    for (const auto& id : {a, b, c}) {
        s.add(Meter{.body = id, .quantity = "Speed", .label = s.body(id).name, .unit = "m/s"});
    }
    s.add(
        Meter{.quantity = "Formula", .formula = "t / 86400", .label = "Time in days", .unit = "d"});
    // The stars follow one path a third of a turn apart, so the three curves have the same shape,
    // each shifted by about 1.06e7 s.
    s.graph("Time", {{a, "Speed"}, {b, "Speed"}, {c, "Speed"}});
    return s.take();
}

} // namespace

const TemplateContent earth_and_moon{
    build_earth_and_moon,
    R"(### What we will see
The Earth and the Moon at their real distance, 384 400 km apart. The Moon goes round the Earth once in about 27 days. The Earth also moves a little, on a small circle round the common centre of mass of the two.

### Look for
- The speed of the Moon: about 1 km/s, the same all the way round, because the orbit is a circle.
- The distance meter: it stays the same too.
- The graph of the Moon's position: two waves a quarter of a turn apart.

### Try this
- Predict how long one turn of the Moon takes, then run and check.
- Work out the force with which the Earth pulls the Moon: F = G·M·m/r².
- Does the Moon's mass matter for its period? Think of G·M·m/r² = m·v²/r.

### In everyday life
The phases of the Moon repeat about every month because the Moon goes once round the Earth; the tides of the sea follow the Moon's pull.)",
    R"(### Τι θα δούμε
Τη Γη και τη Σελήνη στην πραγματική τους απόσταση, 384 400 km. Η Σελήνη κάνει έναν γύρο γύρω από τη Γη σε περίπου 27 ημέρες. Και η Γη κινείται λίγο, σε έναν μικρό κύκλο γύρω από το κοινό κέντρο μάζας των δύο σωμάτων.

### Τι να προσέξουμε
- Την ταχύτητα της Σελήνης: περίπου 1 km/s, ίδια σε όλη την τροχιά, γιατί η τροχιά είναι κύκλος.
- Το όργανο της απόστασης: μένει κι αυτή σταθερή.
- Τη γραφική παράσταση της θέσης της Σελήνης: δύο κύματα που απέχουν ένα τέταρτο του γύρου.

### Δοκίμασε
- Πρόβλεψε πόσο διαρκεί ένας γύρος της Σελήνης και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε τη δύναμη με την οποία η Γη έλκει τη Σελήνη: F = G·M·m/r².
- Παίζει ρόλο η μάζα της Σελήνης για την περίοδό της; Σκέψου τη σχέση G·M·m/r² = m·v²/r.

### Στην καθημερινή ζωή
Οι φάσεις της Σελήνης επαναλαμβάνονται περίπου κάθε μήνα, γιατί η Σελήνη κάνει έναν γύρο γύρω από τη Γη· η παλίρροια της θάλασσας ακολουθεί την έλξη της Σελήνης.)",
    // The period is read from the Moon's height, which needs two crests: at a quarter turn and at
    // one turn and a quarter. The run goes on a little past the second, to 1.3 turns.
    "(t > 2.5e6) * (Moon.x < -1e8) > 0.5",
};

// The outer satellite needs 39 809 s for one turn, so this stop comes about 190 s after it. The
// periods in both texts are those of the builder's table: 9 952 s is 2 h 46 min.
const TemplateContent satellites{
    build_satellites,
    R"(### What we will see
Three satellites go round the Earth on circles of 10 000 km, 15 900 km and 25 200 km from its centre. The outer circles are longer, and the satellites on them move more slowly, so their years are much longer: 2 h 46 min, 5 h 32 min and 11 h 4 min. The run stops when the outer satellite has gone round once.

### Look for
- The speed meters: the farther the satellite, the slower it moves.
- While the outer satellite goes round once, the middle one goes round twice and the inner one four times.
- The graph: three waves, each twice as long as the one before.

### Try this
- Predict the period of the middle satellite from Kepler's third law, then run and check.
- Check that T²/r³ is the same for all three satellites.
- How far from the Earth's centre must a satellite be to go round once a day? (T² ∝ r³, and it is about 42 000 km.)

### In everyday life
The International Space Station goes round the Earth in an hour and a half; television satellites, far higher, take exactly one day and so seem to hang still above the same place.)",
    R"(### Τι θα δούμε
Τρεις δορυφόροι κινούνται γύρω από τη Γη σε κύκλους με ακτίνες 10 000 km, 15 900 km και 25 200 km από το κέντρο της. Οι εξωτερικοί κύκλοι είναι μεγαλύτεροι και οι δορυφόροι τους κινούνται πιο αργά, γι' αυτό οι περίοδοί τους είναι πολύ μεγαλύτερες: 2 h 46 min, 5 h 32 min και 11 h 4 min. Το πείραμα σταματά όταν ο εξωτερικός δορυφόρος έχει κάνει έναν γύρο.

### Τι να προσέξουμε
- Τα όργανα της ταχύτητας: όσο πιο μακριά είναι ο δορυφόρος, τόσο πιο αργά κινείται.
- Όσο ο εξωτερικός δορυφόρος κάνει έναν γύρο, ο μεσαίος κάνει δύο και ο εσωτερικός τέσσερις.
- Τη γραφική παράσταση: τρία κύματα, το καθένα διπλάσιο σε διάρκεια από το προηγούμενο.

### Δοκίμασε
- Πρόβλεψε την περίοδο του μεσαίου δορυφόρου με τον τρίτο νόμο του Kepler και μετά τρέξε το πείραμα για να το ελέγξεις.
- Έλεγξε ότι ο λόγος T²/r³ είναι ίδιος και για τους τρεις δορυφόρους.
- Πόσο μακριά από το κέντρο της Γης πρέπει να βρίσκεται ένας δορυφόρος για να κάνει έναν γύρο την ημέρα; (T² ∝ r³, και είναι περίπου 42 000 km.)

### Στην καθημερινή ζωή
Ο Διεθνής Διαστημικός Σταθμός κάνει τον γύρο της Γης σε μιάμιση ώρα· οι τηλεοπτικοί δορυφόροι, πολύ ψηλότερα, χρειάζονται ακριβώς μία ημέρα και γι' αυτό φαίνονται ακίνητοι πάνω από τον ίδιο τόπο.)",
    "t > 40000",
};

// One turn takes 23 749 s, and the run ends about 50 s later, with the ellipse closed on the
// screen. The 26 000 km and the 6 h 36 min in both texts follow from the launch speed in the
// builder.
const TemplateContent elliptical_orbit{
    build_elliptical_orbit,
    R"(### What we will see
A satellite is launched 10 000 km from the Earth's centre, 20 % faster than it would need for a circle. It moves out along an ellipse to almost 26 000 km, slows down on the way, and falls back to where it started after about 6 h 36 min.

### Look for
- The speed: greatest at the nearest point, smallest at the farthest point.
- The areal velocity meter: it stays the same all the way round. That is Kepler's second law.
- The Earth is not at the centre of the ellipse but at one of its two foci.

### Try this
- Predict the speed at the farthest point, then run and check.
- Compare r·v at the nearest and at the farthest point.
- Which part of the orbit takes longer, the half near the Earth or the half far from it?

### In everyday life
Comets come close to the Sun and rush past it, then spend most of their long year far out, moving slowly. The Earth's own orbit is an ellipse too, so close to a circle that it is hard to see.)",
    R"(### Τι θα δούμε
Ένας δορυφόρος εκτοξεύεται 10 000 km από το κέντρο της Γης, με ταχύτητα 20 % μεγαλύτερη από αυτή που θα χρειαζόταν για κυκλική τροχιά. Απομακρύνεται σε μια έλλειψη ως σχεδόν 26 000 km, επιβραδύνεται στη διαδρομή και επιστρέφει στο σημείο από όπου ξεκίνησε μετά από περίπου 6 h 36 min.

### Τι να προσέξουμε
- Την ταχύτητα: είναι μέγιστη στο πλησιέστερο σημείο και ελάχιστη στο πιο απομακρυσμένο.
- Το όργανο της εμβαδικής ταχύτητας: μένει ίδια σε όλη την τροχιά. Αυτός είναι ο δεύτερος νόμος του Kepler.
- Η Γη δεν βρίσκεται στο κέντρο της έλλειψης, αλλά σε μία από τις δύο εστίες της.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα στο πιο απομακρυσμένο σημείο και μετά τρέξε το πείραμα για να το ελέγξεις.
- Σύγκρινε το γινόμενο r·v στο πλησιέστερο και στο πιο απομακρυσμένο σημείο.
- Ποιο μέρος της τροχιάς διαρκεί περισσότερο, το μισό κοντά στη Γη ή το μισό μακριά της;

### Στην καθημερινή ζωή
Οι κομήτες πλησιάζουν τον Ήλιο και περνούν δίπλα του πολύ γρήγορα, ενώ το μεγαλύτερο μέρος του μακρύ τους έτους το περνούν μακριά, κινούμενοι αργά. Και η τροχιά της Γης είναι έλλειψη, τόσο κοντά σε κύκλο που δύσκολα το διακρίνουμε.)",
    "t > 23800",
};

// The stop is set by the slow probe, back after 24 883 s; the fast one has no period to wait for.
// A new launch speed for the slow probe changes this time and the distances in both texts.
const TemplateContent escape_velocity{
    build_escape_velocity,
    R"(### What we will see
Two probes leave the Earth from 7 000 km from its centre, where the escape speed is about 10.7 km/s. The slow probe, at 9.6 km/s, climbs out to almost 30 000 km, stops rising and falls back. The fast probe, at 11.2 km/s, keeps going and never comes back. The run stops when the slow probe is back where it started.

### Look for
- The speed graph: the slow probe's speed falls and rises again as it comes back; the fast probe's keeps falling.
- The speed of the fast probe: it falls, but ever more slowly, and never reaches zero.
- The paths: the slow probe moves on a closed ellipse with the Earth at one focus; the fast probe's path opens out and never closes.

### Try this
- Predict how slow the slow probe is at its farthest point, then run and check.
- Work out the escape speed from the Earth's surface, 6 371 km from its centre: √(2·G·M/R).
- Why does the escape speed not depend on the mass of the probe?

### In everyday life
Space probes to Mars and beyond are launched faster than the escape speed; satellites that circle the Earth are launched slower, so gravity keeps them close.)",
    R"(### Τι θα δούμε
Δύο διαστημικά σκάφη φεύγουν από τη Γη από απόσταση 7 000 km από το κέντρο της, όπου η ταχύτητα διαφυγής είναι περίπου 10,7 km/s. Το αργό σκάφος, με 9,6 km/s, ανεβαίνει σχεδόν ως τα 30 000 km, σταματά να απομακρύνεται και επιστρέφει. Το γρήγορο σκάφος, με 11,2 km/s, συνεχίζει και δεν επιστρέφει ποτέ. Το πείραμα σταματά όταν το αργό σκάφος έχει γυρίσει εκεί από όπου ξεκίνησε.

### Τι να προσέξουμε
- Τη γραφική παράσταση της ταχύτητας: η ταχύτητα του αργού σκάφους μειώνεται και ξαναμεγαλώνει καθώς επιστρέφει· του γρήγορου μειώνεται συνεχώς.
- Την ταχύτητα του γρήγορου σκάφους: μειώνεται, αλλά όλο και πιο αργά, και δεν μηδενίζεται ποτέ.
- Τις τροχιές: το αργό σκάφος κινείται σε μια κλειστή έλλειψη με τη Γη σε μία εστία της· η τροχιά του γρήγορου ανοίγει και δεν κλείνει ποτέ.

### Δοκίμασε
- Πρόβλεψε πόσο αργά κινείται το αργό σκάφος στο πιο απομακρυσμένο σημείο του και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε την ταχύτητα διαφυγής από την επιφάνεια της Γης, 6 371 km από το κέντρο της: √(2·G·M/R).
- Γιατί η ταχύτητα διαφυγής δεν εξαρτάται από τη μάζα του σκάφους;

### Στην καθημερινή ζωή
Τα διαστημικά σκάφη για τον Άρη και πιο μακριά εκτοξεύονται με ταχύτητα μεγαλύτερη από την ταχύτητα διαφυγής· οι δορυφόροι που γυρίζουν γύρω από τη Γη εκτοξεύονται πιο αργά, ώστε η βαρύτητα να τους κρατά κοντά της.)",
    "t > 24900",
};

// The Earth's turn takes 2π · 1.496e11 / 29 788 ≈ 3.156e7 s, so the run ends shortly after it. The
// counts of turns in both texts hold for this length of run.
const TemplateContent inner_planets{
    build_inner_planets,
    R"(### What we will see
Mercury, Venus, the Earth and Mars go round the Sun at their real distances and speeds. The run lasts one Earth year: Mercury goes round about four times, Venus one and a half times, Mars only halfway.

### Look for
- The speed meters: Mercury, the nearest, is the fastest, at almost 48 km/s; Mars is the slowest.
- After one year the Earth is back where it started.
- The graph: four waves of very different lengths, the planets' years.

### Try this
- Predict the length of Mercury's year, then run and check.
- Count how many times Mercury goes round while the Earth goes round once.
- Check Kepler's third law with the distances: T² / r³ is the same for all four planets.

### In everyday life
Venus and Mars are sometimes close to us and bright in the night sky, sometimes on the far side of the Sun and hard to see, because they go round the Sun with years different from ours.)",
    R"(### Τι θα δούμε
Ο Ερμής, η Αφροδίτη, η Γη και ο Άρης περιφέρονται γύρω από τον Ήλιο με τις πραγματικές τους αποστάσεις και ταχύτητες. Το πείραμα διαρκεί ένα γήινο έτος: ο Ερμής κάνει περίπου τέσσερις γύρους, η Αφροδίτη ενάμιση γύρο και ο Άρης μόνο μισό.

### Τι να προσέξουμε
- Τα όργανα της ταχύτητας: ο Ερμής, ο πλησιέστερος, είναι ο πιο γρήγορος, με σχεδόν 48 km/s· ο Άρης είναι ο πιο αργός.
- Μετά από ένα έτος η Γη βρίσκεται ξανά εκεί από όπου ξεκίνησε.
- Τη γραφική παράσταση: τέσσερα κύματα με πολύ διαφορετικές διάρκειες, τα έτη των πλανητών.

### Δοκίμασε
- Πρόβλεψε τη διάρκεια του έτους του Ερμή και μετά τρέξε το πείραμα για να το ελέγξεις.
- Μέτρησε πόσους γύρους κάνει ο Ερμής όσο η Γη κάνει έναν.
- Έλεγξε τον τρίτο νόμο του Kepler με τις αποστάσεις: ο λόγος T²/r³ είναι ίδιος και για τους τέσσερις πλανήτες.

### Στην καθημερινή ζωή
Η Αφροδίτη και ο Άρης άλλοτε βρίσκονται κοντά μας και λάμπουν στον νυχτερινό ουρανό και άλλοτε βρίσκονται πίσω από τον Ήλιο και δύσκολα φαίνονται, γιατί περιφέρονται γύρω από τον Ήλιο με έτη διαφορετικά από το δικό μας.)",
    "t > 3.16e7",
};

// Just over the 1.822e7 s of one turn, so that both circles are seen to close. The period depends
// on the sum of the masses and on the distance, and this time moves with them.
const TemplateContent binary_stars{
    build_binary_stars,
    R"(### What we will see
Two stars, one twice as heavy as the other, one astronomical unit apart. Both go round their common centre of mass once in about 211 days, always on opposite sides of it.

### Look for
- The centre of mass: it stays still between the stars, twice as near the heavy star as the light one.
- The light star moves on the bigger circle, twice as fast as the heavy star.
- Both stars take exactly the same time for one turn.

### Try this
- Predict the speed of the light star, then run and check.
- Check that the two momenta, m·v, are equal.
- What would happen if the two stars had equal masses?

### In everyday life
About half of the stars we see are in pairs like these. Astronomers find planets round other stars in the same way: the star wobbles a little round the centre of mass it shares with its planet.)",
    R"(### Τι θα δούμε
Δύο αστέρες, ο ένας διπλάσιος σε μάζα από τον άλλον, σε απόσταση μίας αστρονομικής μονάδας. Και οι δύο περιφέρονται γύρω από το κοινό τους κέντρο μάζας μία φορά σε περίπου 211 ημέρες, πάντα σε αντίθετες πλευρές του.

### Τι να προσέξουμε
- Το κέντρο μάζας: μένει ακίνητο ανάμεσα στους αστέρες, δύο φορές πιο κοντά στον βαρύ απ' ό,τι στον ελαφρύ.
- Ο ελαφρύς αστέρας κινείται στον μεγαλύτερο κύκλο, δύο φορές πιο γρήγορα από τον βαρύ.
- Και οι δύο αστέρες χρειάζονται ακριβώς τον ίδιο χρόνο για έναν γύρο.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα του ελαφρύ αστέρα και μετά τρέξε το πείραμα για να το ελέγξεις.
- Έλεγξε ότι οι δύο ορμές, m·v, είναι ίσες.
- Τι θα συνέβαινε αν οι δύο αστέρες είχαν ίσες μάζες;

### Στην καθημερινή ζωή
Περίπου οι μισοί από τους αστέρες που βλέπουμε είναι σε ζεύγη σαν αυτό. Οι αστρονόμοι βρίσκουν πλανήτες γύρω από άλλους αστέρες με τον ίδιο τρόπο: ο αστέρας ταλαντεύεται λίγο γύρω από το κέντρο μάζας που μοιράζεται με τον πλανήτη του.)",
    "t > 1.83e7",
};

// One figure takes 6.3259 · 5.022118e6 ≈ 3.177e7 s, and the stop follows it closely. The time
// scales with the unit of time in the builder, so the two must be changed together.
const TemplateContent three_body_problem{
    build_three_body_problem,
    R"(### What we will see
Three stars of one solar mass each pull on one another. Started in just the right way, they chase one another round a figure of eight and come back to where they began after about a year.

### Look for
- The paths: all three stars run along the same figure of eight.
- The speed graph: each star speeds up as it passes between the other two and slows down in the loops.
- The centre of mass of the three stays in the middle all the time.

### Try this
- Change the speed of one star a little in its settings and run again: does the figure of eight survive?
- Count how long one figure of eight takes.
- Think why the motion of two bodies can always be worked out with a formula, while that of three in general cannot.

### In everyday life
The Sun, the Earth and the Moon are a three-body system too; so are the Sun, Jupiter and the asteroids. Their motion can only be worked out step by step, as this laboratory does.)",
    R"(### Τι θα δούμε
Τρεις αστέρες, με μάζα ενός ηλιακού η καθένας, έλκουν ο ένας τον άλλον. Αν ξεκινήσουν με τον κατάλληλο τρόπο, κυνηγιούνται πάνω σε ένα σχήμα οκτώ και επιστρέφουν εκεί από όπου ξεκίνησαν μετά από περίπου ένα έτος.

### Τι να προσέξουμε
- Τις τροχιές: και οι τρεις αστέρες κινούνται πάνω στο ίδιο σχήμα οκτώ.
- Τη γραφική παράσταση της ταχύτητας: κάθε αστέρας επιταχύνεται όταν περνά ανάμεσα από τους άλλους δύο και επιβραδύνεται στις καμπύλες.
- Το κέντρο μάζας των τριών μένει συνεχώς στη μέση.

### Δοκίμασε
- Άλλαξε λίγο την ταχύτητα ενός αστέρα στις ρυθμίσεις του και τρέξε ξανά: διατηρείται το σχήμα οκτώ;
- Μέτρησε πόσο διαρκεί ένα σχήμα οκτώ.
- Σκέψου γιατί η κίνηση δύο σωμάτων υπολογίζεται πάντα με έναν τύπο, ενώ η κίνηση τριών γενικά όχι.

### Στην καθημερινή ζωή
Ο Ήλιος, η Γη και η Σελήνη αποτελούν κι αυτά ένα σύστημα τριών σωμάτων· το ίδιο και ο Ήλιος, ο Δίας και οι αστεροειδείς. Η κίνησή τους υπολογίζεται μόνο βήμα βήμα, όπως κάνει αυτό το εργαστήριο.)",
    "t > 3.18e7",
};

} // namespace vt::teaching::gravitation
