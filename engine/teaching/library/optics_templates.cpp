#include "teaching/library/optics_templates.h"

#include "base/unique_id.h"
#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt::teaching::optics {

namespace {

using doc::Vector2;

constexpr double pi = std::numbers::pi;

double radians(double degrees) {
    return degrees * pi / 180.0;
}

// ---------------------------------------------------------------------------------------------
// The vocabulary of the optics scenes

/// One piece of the bench. Angles are the element's own: a source's direction, a straight
/// piece's normal, the turn of a glass polygon.
struct Piece {
    std::string_view name{};
    doc::OpticsKind kind = doc::RaySource{};
    Vector2 at{};     ///< m
    double angle = 0; ///< rad
    bool white = false;
    double wavelength = 650; ///< nm: a red laser unless said otherwise
    std::optional<doc::Spectrum> spectrum{};
    std::optional<double> dispersion{}; ///< nm²; none is crown glass
};

// The dispersion constant of flint glass, nm²: its colours spread three times as far as crown
// glass's (4200, what glass has when nothing is said).
constexpr double flint = 13000;

doc::UniqueID add(SceneBuilder& s, const Piece& p) {
    doc::OpticalElement e;
    e.id = new_unique_id();
    e.name = s.text(p.name);
    e.kind = p.kind;
    e.center = p.at;
    e.angle = p.angle;
    e.white = p.white;
    e.wavelength = p.wavelength;
    e.spectrum = p.spectrum;
    e.dispersion = p.dispersion;
    s.scene().optics.push_back(e);
    return e.id;
}

// A solution check of `quantity` ("lit" or "spot") of the element `element` after `time` s,
// read by the name the element has in the scene, in brackets so that a Greek name reads too.
void light_check(SceneBuilder& s, std::string_view label, std::string_view element,
                 std::string_view quantity, double expected, double tolerance,
                 std::string_view unit = {}) {
    doc::SceneCheck c;
    c.label = s.text(label);
    c.time = 0.5;
    c.formula = "[" + s.text(element) + "]." + std::string(quantity);
    c.expected = expected;
    c.tolerance = tolerance;
    if (!unit.empty()) {
        c.unit = std::string(unit);
    }
    s.scene().checks.push_back(std::move(c));
}

Vector2 point(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

Vector2 rotated(Vector2 v, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return point(c * v.x - s * v.y, s * v.x + c * v.y);
}

// A half-length of a straight piece, or nothing for a source and a glass polygon.
double half_length(const doc::OpticsKind& kind) {
    if (const auto* m = std::get_if<doc::PlaneMirror>(&kind)) {
        return m->length / 2;
    }
    if (const auto* m = std::get_if<doc::CurvedMirror>(&kind)) {
        return m->length / 2;
    }
    if (const auto* l = std::get_if<doc::ThinLens>(&kind)) {
        return l->length / 2;
    }
    if (const auto* s = std::get_if<doc::LightScreen>(&kind)) {
        return s->length / 2;
    }
    if (const auto* d = std::get_if<doc::LightDetector>(&kind)) {
        return d->length / 2;
    }
    return 0;
}

// The bench fills the canvas with a margin: the page shows a stored zoom of 1 as 80 px per
// metre of a 900 × 480 canvas. Every piece, body and label is taken in, so nothing the light
// reaches sits under the canvas's edge; a small bench is not blown up past 1.5 times.
void frame_bench(SceneBuilder& s) {
    constexpr float canvas_width = 900.0f / 80;
    constexpr float canvas_height = 480.0f / 80;
    Vector2 low{1e9f, 1e9f};
    Vector2 high{-1e9f, -1e9f};
    auto take = [&](Vector2 p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    };
    for (const doc::OpticalElement& e : s.scene().optics) {
        const double h = half_length(e.kind);
        const Vector2 along = point(-std::sin(e.angle) * h, std::cos(e.angle) * h);
        take({e.center.x + along.x, e.center.y + along.y});
        take({e.center.x - along.x, e.center.y - along.y});
        if (const auto* g = std::get_if<doc::GlassPolygon>(&e.kind)) {
            for (Vector2 v : g->vertices) {
                const Vector2 r = rotated(v, e.angle);
                take({e.center.x + r.x, e.center.y + r.y});
            }
        }
    }
    for (const doc::AnnotationModel& a : s.scene().annotations) {
        take(a.position);
    }
    for (const doc::BodyModel& b : s.scene().bodies) {
        take(b.transform.position);
    }
    const float zoom = std::min({0.82f * canvas_width / std::max(high.x - low.x, 0.1f),
                                 0.78f * canvas_height / std::max(high.y - low.y, 0.1f), 1.5f});
    s.centre_view({(low.x + high.x) / 2, (low.y + high.y) / 2});
    s.scene().view_settings.viewport_zoom = zoom;
}

// An equilateral prism of side `side`, apex up before it is turned, with its centre at the
// centroid (the prism the palette adds, at any size).
doc::GlassPolygon prism(double side, double index = 1.5) {
    const double h = side * std::sqrt(3.0) / 2;
    return {{point(-side / 2, -h / 3), point(side / 2, -h / 3), point(0, 2 * h / 3)}, index};
}

// A spectroscope: a source whose ray meets a 60° prism at the angle of least deviation for the
// index 1.5, and a screen across the ray that leaves it. The whole set is turned so that the ray
// leaves the prism along `out_angle`; `source` is `distance_in` before the prism's first face and
// the screen `distance_out` after its second.
struct Spectroscope {
    std::string_view source = "Lamp";
    std::string_view glass = "Prism";
    std::string_view screen = "Screen";
    Vector2 prism_at{};
    double side = 2;
    double out_angle = 0; ///< rad
    double distance_in = 3;
    double distance_out = 4;
    double screen_length = 2;
    bool white = false;
    std::optional<doc::Spectrum> spectrum{};
    double dispersion = flint;
};

// The angle of the ray on either side of a 60° prism of index 1.5 at least deviation, measured
// from the base: the ray inside runs parallel to the base.
double least_deviation_tilt() {
    return std::asin(1.5 * std::sin(radians(30))) - radians(30);
}

void add(SceneBuilder& s, const Spectroscope& k) {
    const double tilt = least_deviation_tilt();
    const double turn = k.out_angle + tilt;
    const double h = k.side * std::sqrt(3.0) / 2;
    const Vector2 first_face = point(-k.side / 4, h / 6);
    const Vector2 second_face = point(k.side / 4, h / 6);
    const Vector2 source = rotated(point(first_face.x - k.distance_in * std::cos(tilt),
                                         first_face.y - k.distance_in * std::sin(tilt)),
                                   turn);
    const Vector2 screen = rotated(point(second_face.x + k.distance_out * std::cos(tilt),
                                         second_face.y - k.distance_out * std::sin(tilt)),
                                   turn);
    const Vector2 c = k.prism_at;
    add(s, {.name = k.source,
            .kind = doc::RaySource{},
            .at = {c.x + source.x, c.y + source.y},
            .angle = tilt + turn,
            .white = k.white,
            .wavelength = 589,
            .spectrum = k.spectrum});
    add(s, {.name = k.glass,
            .kind = prism(k.side),
            .at = c,
            .angle = turn,
            .dispersion = k.dispersion});
    add(s, {.name = k.screen,
            .kind = doc::LightScreen{.length = k.screen_length},
            .at = {c.x + screen.x, c.y + screen.y},
            .angle = k.out_angle});
}

// A half-disc of glass, flat face up across the centre, its round side made of `edges` straight
// edges: a ray aimed at the centre through the middle of one of them enters without bending.
doc::GlassPolygon half_disc(double radius, int edges, double index) {
    doc::GlassPolygon g;
    g.index = index;
    for (int k = 0; k <= edges; ++k) {
        const double phi = pi + pi * k / edges;
        g.vertices.push_back(point(radius * std::cos(phi), radius * std::sin(phi)));
    }
    return g;
}

// ---------------------------------------------------------------------------------------------
// Reflection

// A red laser meets a flat mirror lying on the bench at 40° from the normal; the reflected ray
// leaves at 40° on the other side and falls on a detector placed where the law of reflection
// says it will.
TemplateScene build_reflection(const TranslationTable& t) {
    SceneBuilder s(t, "Reflection");
    s.about("A laser ray falls on a plane mirror and is reflected onto a detector.",
            "The angle of reflection equals the angle of incidence, and the incident ray, the "
            "reflected ray and the normal lie in one plane.");
    const double incidence = radians(40);
    const Vector2 hit{0, -1.5f};
    const double reach = 3.5;
    add(s, {.name = "Mirror", .kind = doc::PlaneMirror{.length = 3}, .at = hit, .angle = pi / 2});
    add(s, {.name = "Laser",
            .at = point(hit.x - reach * std::sin(incidence), hit.y + reach * std::cos(incidence)),
            .angle = -(pi / 2 - incidence)});
    add(s, {.name = "Detector",
            .kind = doc::LightDetector{.length = 0.4},
            .at = point(hit.x + reach * std::sin(incidence), hit.y + reach * std::cos(incidence)),
            .angle = pi / 2 - incidence + pi});
    s.add(Label{.text = "Angle of incidence 40°", .at = {-2.6f, -0.9f}});
    light_check(s, "The reflected ray reaches the detector", "Detector", "lit", 1, 0.1);
    frame_bench(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Refraction

// A red laser falls at 45° on the top face of a glass block of index 1.5: inside, the ray runs at
// arcsin(sin 45° / 1.5) = 28.1° from the normal; it leaves the bottom face at 45° again, parallel
// to the ray that came in and shifted aside, and lands on a screen under the block. The block's
// index is the same for every colour, so the numbers of the lesson come out exactly.
TemplateScene build_refraction(const TranslationTable& t) {
    SceneBuilder s(t, "Refraction");
    s.about("A laser ray passes from air into a glass block and out again.",
            "Light changes direction where it passes from one material into another: "
            "n₁·sin θ₁ = n₂·sin θ₂.");
    const double incidence = radians(45);
    add(s, {.name = "Glass Block",
            .kind = doc::GlassPolygon{{{-2.5f, -1}, {2.5f, -1}, {2.5f, 1}, {-2.5f, 1}}, 1.5},
            .at = {0, -1},
            .dispersion = 0});
    add(s, {.name = "Laser",
            .at = point(-3 * std::sin(incidence), 3 * std::cos(incidence)),
            .angle = -(pi / 2 - incidence)});
    add(s,
        {.name = "Screen", .kind = doc::LightScreen{.length = 4}, .at = {2, -3}, .angle = pi / 2});
    s.add(Label{.text = "Air", .at = {-3.2f, 0.4f}});
    s.add(Label{.text = "Glass, n = 1.5", .at = {-1.4f, -1.6f}});
    frame_bench(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Total Internal Reflection

// A half-disc of glass (n = 1.5, critical angle arcsin(1/1.5) = 41.8°) with two lasers aimed at
// the centre of its flat face through its round side, which they cross without bending. Laser 1
// meets the flat face at 37.5° and leaves it at arcsin(1.5 · sin 37.5°) = 65.9°; Laser 2 meets it
// at 47.5°, more than the critical angle, and all its light is reflected back into the glass.
TemplateScene build_total_internal_reflection(const TranslationTable& t) {
    SceneBuilder s(t, "Total Internal Reflection");
    s.about("Two laser rays inside a half-disc of glass meet its flat face, one below and one "
            "above the critical angle.",
            "Light going from glass into air is totally reflected when it meets the surface at "
            "more than the critical angle, sin θc = 1 / n.");
    const double radius = 1.5;
    add(s, {.name = "Half-Disc of Glass",
            .kind = half_disc(radius, 36, 1.5),
            .at = {0, 0},
            .dispersion = 0});

    struct Aim {
        std::string_view name;
        double incidence_deg;
        bool from_left;
    };

    for (const Aim& aim : {Aim{"Laser 1", 37.5, true}, Aim{"Laser 2", 47.5, false}}) {
        const double off = radians(aim.incidence_deg);
        const double phi = aim.from_left ? 1.5 * pi - off : 1.5 * pi + off;
        const double reach = 2.6;
        add(s, {.name = aim.name,
                .at = point(reach * std::cos(phi), reach * std::sin(phi)),
                .angle = phi + pi});
    }
    // Detector 1 stands where Laser 1 leaves the flat face, at 65.9° from the normal; Detector 2
    // where Laser 2 would go on if it left the glass: it stays dark.
    for (const auto& [name, angle] :
         {std::pair{"Detector 1", -std::asin(1.5 * std::sin(radians(37.5)))},
          std::pair{"Detector 2", radians(47.5)}}) {
        const double out = pi / 2 + angle;
        add(s, {.name = name,
                .kind = doc::LightDetector{.length = 0.4},
                .at = point(2.2 * std::cos(out), 2.2 * std::sin(out)),
                .angle = out});
    }
    light_check(s, "Laser 1 leaves the glass", "Detector 1", "lit", 1, 0.1);
    light_check(s, "Laser 2 is totally reflected", "Detector 2", "lit", 0, 0.1);
    s.add(Label{.text = "Laser 1: 37.5°", .at = {-3.3f, -2.4f}});
    s.add(Label{.text = "Laser 2: 47.5°", .at = {3.3f, -2.4f}});
    s.add(Label{.text = "Critical angle 41.8°", .at = {0, 2.2f}});
    frame_bench(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Prism and White Light

// A narrow ray of white light meets a 60° prism of flint glass at the angle of least deviation
// (48.6° for n = 1.5). Each of the seven colours has its own index, n = 1.5 + 13000·(1/λ² −
// 1/589²), so each leaves at its own angle: red (650 nm, n = 1.493) is turned least, violet
// (430 nm, n = 1.533) most, and a screen 4 m on catches the spectrum.
TemplateScene build_prism(const TranslationTable& t) {
    SceneBuilder s(t, "Prism and White Light");
    s.about("A ray of white light passes through a glass prism and spreads into the colours of "
            "the rainbow.",
            "White light is a mixture of colours; glass refracts each colour by a different "
            "amount (dispersion), violet most and red least.");
    add(s, Spectroscope{.source = "White Light",
                        .prism_at = {-1, 0.6f},
                        .side = 2,
                        .out_angle = -least_deviation_tilt(),
                        .distance_in = 3,
                        .distance_out = 4,
                        .screen_length = 2,
                        .white = true});
    s.add(Label{.text = "Flint glass prism", .at = {-1, -0.4f}});
    frame_bench(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Image by a Converging Lens

// A lamp 0.6 m above the axis and 2.5 m before a lens of focal length 1.5 m: 1/v = 1/1.5 − 1/2.5,
// v = 3.75 m, magnification −v/u = −1.5. Every ray from the lamp that passes the lens meets the
// others on the screen at 3.75 m, 0.9 m below the axis: a real, inverted, larger image.
TemplateScene build_converging_lens(const TranslationTable& t) {
    SceneBuilder s(t, "Image by a Converging Lens");
    s.about("The rays of a lamp pass through a converging lens and meet again on a screen: the "
            "lens forms a real image of the lamp.",
            "A converging lens forms an image where 1/f = 1/u + 1/v; the magnification is "
            "m = −v/u.");
    add(s, {.name = "Converging Lens",
            .kind = doc::ThinLens{.length = 2.4, .focal_length = 1.5},
            .at = {0, 0},
            .angle = 0});
    add(s, {.name = "Lamp",
            .kind = doc::LampSource{.count = 11, .spread = 0.7},
            .at = {-2.5f, 0.6f},
            .angle = radians(-11.5),
            .wavelength = 589});
    add(s, {.name = "Screen",
            .kind = doc::LightScreen{.length = 3},
            .at = {3.75f, -0.5f},
            .angle = 0});
    s.add(Label{.text = "Focus F", .at = {-1.5f, -0.3f}});
    s.add(Label{.text = "Focus F′", .at = {1.5f, -0.3f}});
    s.add(Label{.text = "f = 1.5 m", .at = {0, 1.6f}});
    // The image is 0.9 m below the axis: 0.4 m below the screen's centre.
    light_check(s, "The image on the screen", "Screen", "lit", 1, 0.1);
    light_check(s, "Where the image lands on the screen", "Screen", "spot", -0.4, 0.02, "m");
    frame_bench(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Diverging Lens

// A beam of seven rays parallel to the axis meets a lens of focal length −1.5 m: the rays spread
// out as if they came from the focus 1.5 m before the lens (a virtual focus), and a ray h from
// the axis reaches a screen 3 m behind the lens at 3·h.
TemplateScene build_diverging_lens(const TranslationTable& t) {
    SceneBuilder s(t, "Diverging Lens");
    s.about("A beam of parallel rays spreads out after a diverging lens.",
            "After a diverging lens parallel rays spread out as if they came from its focus, a "
            "point before the lens: the focus is virtual and f is negative.");
    add(s, {.name = "Light Beam",
            .kind = doc::BeamSource{.width = 1.2, .count = 7},
            .at = {-3.5f, 0},
            .angle = 0});
    add(s, {.name = "Diverging Lens",
            .kind = doc::ThinLens{.length = 2, .focal_length = -1.5},
            .at = {0, 0},
            .angle = 0});
    add(s, {.name = "Screen", .kind = doc::LightScreen{.length = 4.4f}, .at = {3, 0}, .angle = 0});
    s.add(Label{.text = "Virtual focus F", .at = {-1.5f, -0.4f}});
    s.add(Label{.text = "f = −1.5 m", .at = {0, 1.4f}});
    frame_bench(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Concave Mirror

// A beam parallel to the axis meets a concave mirror of radius 4 m: the rays near the axis are
// reflected through the focus, R/2 = 2 m before the mirror, where a small detector lights up.
// The beam has no ray on the axis itself, so nothing reaches the detector before the mirror.
TemplateScene build_concave_mirror(const TranslationTable& t) {
    SceneBuilder s(t, "Concave Mirror");
    s.about("A beam of parallel rays is reflected by a concave mirror through its focus.",
            "A concave mirror brings rays parallel to its axis together at its focus, halfway "
            "between the mirror and its centre of curvature: f = R/2.");
    add(s, {.name = "Light Beam",
            .kind = doc::BeamSource{.width = 1, .count = 6},
            .at = {-3.5f, 0},
            .angle = 0});
    add(s, {.name = "Concave Mirror",
            .kind = doc::CurvedMirror{.length = 2.4, .radius = -4},
            .at = {3, 0},
            .angle = pi});
    add(s,
        {.name = "Detector", .kind = doc::LightDetector{.length = 0.1}, .at = {1, 0}, .angle = 0});
    s.add(Label{.text = "Focus F", .at = {1, -0.6f}});
    s.add(Label{.text = "Centre of curvature C", .at = {-1, -0.6f}});
    s.add(Label{.text = "R = 4 m", .at = {3, 1.6f}});
    light_check(s, "The rays meet at the focus", "Detector", "lit", 1, 0.1);
    frame_bench(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Rotating Mirror

// A mirror (a thin bar whose faces reflect) turns at 0.15 rad/s on a motor; a laser shines on it
// along the bench. The motor turns the mirror clockwise; the reflected ray turns twice as fast,
// 2 · 0.15 = 0.3 rad/s, and its spot runs up the screen: turning a mirror by θ turns the
// reflected ray by 2θ.
TemplateScene build_rotating_mirror(const TranslationTable& t) {
    SceneBuilder s(t, "Rotating Mirror");
    s.about("A laser shines on a turning mirror; the reflected ray sweeps across a screen.",
            "When a mirror turns by an angle θ, the reflected ray turns by 2θ.");
    const auto stand = s.add(Box{.name = "Stand",
                                 .at = {0, -1.3f},
                                 .width = 0.4f,
                                 .height = 0.4f,
                                 .color = colors::dark,
                                 .fixed = true});
    const auto mirror = s.add(Box{.name = "Mirror",
                                  .at = {0, 0},
                                  .width = 0.08f,
                                  .height = 1.6f,
                                  .mass = 1,
                                  .angle_deg = 20,
                                  .color = colors::steel});
    s.body(mirror).light = doc::LightSurface::Mirror;
    s.body(stand).light = doc::LightSurface::Opaque;
    s.add(Pin{.name = "Motor", .a = stand, .b = mirror, .at = {0, 0}, .motor_speed = 0.15f});
    add(s, {.name = "Laser", .at = {-4.5f, 0}, .angle = 0});
    add(s,
        {.name = "Screen", .kind = doc::LightScreen{.length = 3}, .at = {-3, -1.9f}, .angle = 0});
    s.add(Label{.text = "The mirror turns at 0.15 rad/s", .at = {1.8f, 1.4f}});
    // The checks read the mirror by the name it has in the scene, in brackets for a Greek name.
    const std::string named = "[" + s.text("Mirror") + "]";
    auto check = [&](std::string_view label, std::string_view quantity, double time,
                     double expected, double tolerance, std::string_view unit) {
        doc::SceneCheck c;
        c.label = s.text(label);
        c.time = time;
        c.formula = named + "." + std::string(quantity);
        c.expected = expected;
        c.tolerance = tolerance;
        c.unit = std::string(unit);
        s.scene().checks.push_back(std::move(c));
    };
    // Clockwise, so the angle falls: 20° − 0.15 rad/s · 2 s = 0.349 − 0.3 = 0.049 rad.
    check("The mirror's rate of turning", "omega", 1, -0.15, 0.005, "rad/s");
    check("The mirror's angle after 2 s", "angle", 2, radians(20) - 0.3, 0.01, "rad");
    frame_bench(s);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Hydrogen Spectrum and Spectra of the Elements

// The light of a hydrogen lamp through a flint prism: four lines of the Balmer series, the
// electron falling to level 2 from levels 3 to 6, λ = 1239.842 / (13.6057·(1/4 − 1/n²)) nm:
// 656 nm (red), 486 nm (blue-green), 434 nm and 410 nm (violet).
TemplateScene build_hydrogen_spectrum(const TranslationTable& t) {
    SceneBuilder s(t, "Hydrogen Spectrum");
    s.about("The light of a hydrogen lamp passes through a prism and shows four coloured lines.",
            "A gas gives light only of certain wavelengths, from the jumps of its electrons "
            "between energy levels; hydrogen's visible lines end on level 2.");
    add(s, Spectroscope{.source = "Hydrogen Lamp",
                        .prism_at = {-1, 0.6f},
                        .side = 2,
                        .out_angle = -least_deviation_tilt(),
                        .distance_in = 3,
                        .distance_out = 4,
                        .screen_length = 2,
                        .spectrum = doc::Spectrum::Hydrogen});
    s.add(Label{.text = "Balmer series: n → 2", .at = {2.6f, 1.2f}});
    frame_bench(s);
    return s.take();
}

// Five lamps side by side, hydrogen to neon, each with its own small prism turned so that the
// light leaves it straight down onto a screen: five spectra of lines, each gas named under its
// screen.
TemplateScene build_spectra_of_the_elements(const TranslationTable& t) {
    SceneBuilder s(t, "Spectra of the Elements");
    s.about("The light of five gas lamps passes through five prisms; every gas has its own "
            "lines.",
            "Every element gives its own line spectrum, so the lines name the element, even in "
            "the light of a distant star.");

    struct Gas {
        std::string_view lamp;
        std::string_view prism;
        std::string_view screen;
        std::string_view label;
        doc::Spectrum spectrum;
    };

    const Gas gases[] = {
        {"Hydrogen Lamp", "Prism 1", "Screen 1", "Hydrogen (H)", doc::Spectrum::Hydrogen},
        {"Helium Lamp", "Prism 2", "Screen 2", "Helium (He)", doc::Spectrum::Helium},
        {"Sodium Lamp", "Prism 3", "Screen 3", "Sodium (Na)", doc::Spectrum::Sodium},
        {"Mercury Lamp", "Prism 4", "Screen 4", "Mercury (Hg)", doc::Spectrum::Mercury},
        {"Neon Lamp", "Prism 5", "Screen 5", "Neon (Ne)", doc::Spectrum::Neon},
    };
    float x = -4.4f;
    for (const Gas& g : gases) {
        add(s, Spectroscope{.source = g.lamp,
                            .glass = g.prism,
                            .screen = g.screen,
                            .prism_at = {x, 0.8f},
                            .side = 0.8,
                            .out_angle = -pi / 2,
                            .distance_in = 1.2,
                            .distance_out = 2.6,
                            .screen_length = 0.9,
                            .spectrum = g.spectrum});
        s.add(Label{.text = g.label, .at = {x, -2.5f}});
        x += 2.2f;
    }
    frame_bench(s);
    return s.take();
}

} // namespace

const TemplateContent reflection{
    build_reflection,
    R"(### What we will see
A red laser shines on a plane mirror at 40° from the normal. The ray is reflected and falls on a detector, which lights up.

### Look for
- The normal: the line at right angles to the mirror where the ray meets it.
- The angle of incidence and the angle of reflection: both 40°, on either side of the normal.
- The detector lights up only when the reflected ray falls on it.

### Try this
- Click the mirror's surface to see the two angles. Turn the laser: do they stay equal?
- Turn the mirror by 10°: by how much does the reflected ray turn?
- Aim the laser along the normal: where does the ray go?

### In everyday life
A bathroom mirror, the rear-view mirror of a car and the periscope of a submarine all work by the law of reflection. A rough surface reflects light too, but scatters it in every direction, so we see no image in it.)",
    R"(### Τι θα δούμε
Ένα κόκκινο λέιζερ φωτίζει έναν επίπεδο καθρέφτη υπό γωνία 40° από την κάθετη. Η ακτίνα ανακλάται και πέφτει σε έναν ανιχνευτή, που φωτίζεται.

### Τι να προσέξουμε
- Την κάθετη: τη γραμμή που είναι κάθετη στον καθρέφτη στο σημείο όπου τον συναντά η ακτίνα.
- Τη γωνία πρόσπτωσης και τη γωνία ανάκλασης: είναι και οι δύο 40°, από τις δύο πλευρές της κάθετης.
- Ο ανιχνευτής φωτίζεται μόνο όταν πέφτει πάνω του η ανακλώμενη ακτίνα.

### Δοκίμασε
- Κάνε κλικ στην επιφάνεια του καθρέφτη για να δεις τις δύο γωνίες. Στρίψε το λέιζερ: μένουν ίσες;
- Στρίψε τον καθρέφτη κατά 10°: πόσο στρίβει η ανακλώμενη ακτίνα;
- Στρέψε το λέιζερ πάνω στην κάθετη: πού πηγαίνει η ακτίνα;

### Στην καθημερινή ζωή
Ο καθρέφτης του μπάνιου, ο καθρέφτης ενός αυτοκινήτου και το περισκόπιο ενός υποβρυχίου λειτουργούν με τον νόμο της ανάκλασης. Μια τραχιά επιφάνεια ανακλά κι αυτή το φως, αλλά το σκορπίζει προς όλες τις κατευθύνσεις, γι' αυτό δεν βλέπουμε είδωλο σε αυτήν.)",
    "",
};

const TemplateContent refraction{
    build_refraction,
    R"(### What we will see
A red laser falls at 45° on a glass block of index 1.5. The ray bends towards the normal as it enters the glass, runs through it at 28° from the normal and bends back as it leaves, landing on a screen below.

### Look for
- The ray bends where it crosses the surface, not inside the glass.
- In the glass the ray is closer to the normal: 28.1° instead of 45°.
- The ray that leaves the block is parallel to the ray that came in, only shifted aside.

### Try this
- Click the top face of the block to see the angle of incidence and the angle of refraction, and check n₁·sin θ₁ = n₂·sin θ₂.
- Turn the laser so that it falls along the normal: does the ray bend?
- Make the block's index 2 or 1.33 (water) in its card: what changes?

### In everyday life
A straw in a glass of water looks broken and a swimming pool looks shallower than it is: the light from under the water bends as it leaves the water. Glasses and the lenses of cameras bend light by refraction.)",
    R"(### Τι θα δούμε
Ένα κόκκινο λέιζερ πέφτει υπό γωνία 45° σε ένα γυάλινο πλακίδιο με δείκτη διάθλασης 1,5. Η ακτίνα πλησιάζει την κάθετη όταν μπαίνει στο γυαλί, το διασχίζει υπό γωνία 28° από την κάθετη, ξαναστρίβει όταν βγαίνει και πέφτει σε μια οθόνη από κάτω.

### Τι να προσέξουμε
- Η ακτίνα αλλάζει κατεύθυνση εκεί όπου περνά τη διαχωριστική επιφάνεια, όχι μέσα στο γυαλί.
- Μέσα στο γυαλί η ακτίνα είναι πιο κοντά στην κάθετη: 28,1° αντί για 45°.
- Η ακτίνα που βγαίνει από το πλακίδιο είναι παράλληλη με αυτή που μπήκε, μόνο μετατοπισμένη.

### Δοκίμασε
- Κάνε κλικ στην πάνω έδρα του πλακιδίου για να δεις τη γωνία πρόσπτωσης και τη γωνία διάθλασης και έλεγξε τον νόμο n₁·ημθ₁ = n₂·ημθ₂.
- Στρίψε το λέιζερ ώστε να πέφτει πάνω στην κάθετη: εκτρέπεται η ακτίνα;
- Κάνε τον δείκτη διάθλασης του πλακιδίου 2 ή 1,33 (νερό) στην κάρτα του: τι αλλάζει;

### Στην καθημερινή ζωή
Ένα καλαμάκι μέσα σε ένα ποτήρι νερό φαίνεται σπασμένο και μια πισίνα φαίνεται πιο ρηχή απ' ό,τι είναι: το φως που έρχεται από το νερό διαθλάται καθώς βγαίνει στον αέρα. Τα γυαλιά οράσεως και οι φακοί των φωτογραφικών μηχανών εκτρέπουν το φως με διάθλαση.)",
    "",
};

const TemplateContent total_internal_reflection{
    build_total_internal_reflection,
    R"(### What we will see
Two lasers shine through the round side of a half-disc of glass towards the centre of its flat face. Laser 1 meets the flat face at 37.5° and gets out into the air; Laser 2 meets it at 47.5° and is reflected back into the glass, all of it.

### Look for
- The rays cross the round side without bending: they travel along a radius.
- Laser 1 leaves the glass far from the normal, at 65.9°.
- Laser 2 does not get out at all: its angle is larger than the critical angle, 41.8° for n = 1.5.

### Try this
- Turn Laser 1 slowly towards larger angles, always aiming at the centre: at what angle does the ray stop getting out?
- Work out the critical angle from sin θc = 1 / n and compare.
- Make the glass's index 1.33 (water): is the critical angle larger or smaller now?

### In everyday life
Optical fibres carry telephone calls and the internet as light that is totally reflected again and again along a thin glass thread. A diamond sparkles because light is trapped inside it by total reflection.)",
    R"(### Τι θα δούμε
Δύο λέιζερ φωτίζουν μέσα από την καμπύλη πλευρά ενός γυάλινου ημικυκλικού πλακιδίου προς το κέντρο της επίπεδης έδρας του. Το λέιζερ 1 συναντά την επίπεδη έδρα υπό γωνία 37,5° και βγαίνει στον αέρα· το λέιζερ 2 τη συναντά υπό γωνία 47,5° και ανακλάται ολόκληρο πίσω στο γυαλί.

### Τι να προσέξουμε
- Οι ακτίνες περνούν την καμπύλη πλευρά χωρίς να εκτραπούν: κινούνται πάνω σε μια ακτίνα του κύκλου.
- Το λέιζερ 1 βγαίνει από το γυαλί πολύ μακριά από την κάθετη, υπό γωνία 65,9°.
- Το λέιζερ 2 δεν βγαίνει καθόλου: η γωνία του είναι μεγαλύτερη από την κρίσιμη γωνία, 41,8° για n = 1,5.

### Δοκίμασε
- Στρίψε σιγά σιγά το λέιζερ 1 προς μεγαλύτερες γωνίες, στοχεύοντας πάντα στο κέντρο: σε ποια γωνία παύει να βγαίνει η ακτίνα;
- Υπολόγισε την κρίσιμη γωνία από τη σχέση ημθcrit = 1 / n και σύγκρινε.
- Κάνε τον δείκτη διάθλασης του γυαλιού 1,33 (νερό): η κρίσιμη γωνία γίνεται μεγαλύτερη ή μικρότερη;

### Στην καθημερινή ζωή
Οι οπτικές ίνες μεταφέρουν τα τηλεφωνήματα και το διαδίκτυο ως φως που παθαίνει ολική ανάκλαση ξανά και ξανά μέσα σε ένα λεπτό γυάλινο νήμα. Ένα διαμάντι λαμπυρίζει επειδή το φως παγιδεύεται μέσα του με ολικές ανακλάσεις.)",
    "",
};

const TemplateContent prism_and_white_light{
    build_prism,
    R"(### What we will see
A narrow ray of white light passes through a glass prism. It comes out as a fan of seven colours, from red to violet, which a screen catches as a spectrum.

### Look for
- Red is turned least and violet most.
- The colours separate at the first face of the prism and separate further at the second.
- White light is made of all these colours: the prism only sorts them.

### Try this
- Turn the light source a little either way: where is the spectrum turned least (least deviation)?
- Set the prism's dispersion to crown glass, 4200 nm², in its card: is the spectrum wider or narrower?
- Give the source one wavelength instead of white light: how many rays leave the prism now?

### In everyday life
A rainbow is sunlight sorted into its colours by raindrops, each acting like a small prism. Newton was the first to show, with two prisms, that white light is a mixture of colours.)",
    R"(### Τι θα δούμε
Μια λεπτή δέσμη λευκού φωτός περνά μέσα από ένα γυάλινο πρίσμα. Βγαίνει σαν βεντάλια επτά χρωμάτων, από το κόκκινο ως το ιώδες, που μια οθόνη τα δείχνει ως φάσμα.

### Τι να προσέξουμε
- Το κόκκινο εκτρέπεται λιγότερο και το ιώδες περισσότερο.
- Τα χρώματα χωρίζουν στην πρώτη έδρα του πρίσματος και απομακρύνονται ακόμη περισσότερο στη δεύτερη.
- Το λευκό φως αποτελείται από όλα αυτά τα χρώματα: το πρίσμα απλώς τα ξεχωρίζει.

### Δοκίμασε
- Στρίψε λίγο την πηγή του φωτός προς τη μία ή την άλλη μεριά: πότε εκτρέπεται λιγότερο το φάσμα (ελάχιστη εκτροπή);
- Βάλε στο πρίσμα τη διασπορά του γυαλιού crown, 4200 nm², στην κάρτα του: το φάσμα γίνεται πλατύτερο ή στενότερο;
- Δώσε στην πηγή ένα μόνο μήκος κύματος αντί για λευκό φως: πόσες ακτίνες βγαίνουν τώρα από το πρίσμα;

### Στην καθημερινή ζωή
Το ουράνιο τόξο είναι το φως του ήλιου χωρισμένο στα χρώματά του από τις σταγόνες της βροχής, που η καθεμιά λειτουργεί σαν ένα μικρό πρίσμα. Ο Νεύτωνας έδειξε πρώτος, με δύο πρίσματα, ότι το λευκό φως είναι μείγμα χρωμάτων.)",
    "",
};

const TemplateContent image_by_a_converging_lens{
    build_converging_lens,
    R"(### What we will see
The rays of a lamp 2.5 m before a converging lens of focal length 1.5 m pass through the lens and meet again at one point of a screen 3.75 m behind it: the lens forms a real image of the lamp.

### Look for
- Every ray from the lamp that passes the lens reaches the same point of the screen.
- The image is on the other side of the axis: it is inverted.
- The image is 0.9 m from the axis while the lamp is 0.6 m: it is 1.5 times larger.

### Try this
- Check the lens equation 1/f = 1/u + 1/v and the magnification m = −v/u with these numbers.
- Move the lamp further from the lens: where must the screen go to catch a sharp image?
- Bring the lamp closer than the focus: do the rays still meet behind the lens?

### In everyday life
The lens of the eye forms a real, inverted image on the retina, and the brain turns it the right way up. A camera and a projector form real images with converging lenses.)",
    R"(### Τι θα δούμε
Οι ακτίνες μιας λάμπας, 2,5 m μπροστά από έναν συγκλίνοντα φακό με εστιακή απόσταση 1,5 m, περνούν από τον φακό και συναντιούνται πάλι σε ένα σημείο μιας οθόνης 3,75 m πίσω του: ο φακός σχηματίζει πραγματικό είδωλο της λάμπας.

### Τι να προσέξουμε
- Κάθε ακτίνα της λάμπας που περνά από τον φακό φτάνει στο ίδιο σημείο της οθόνης.
- Το είδωλο βρίσκεται από την άλλη πλευρά του άξονα: είναι αντεστραμμένο.
- Το είδωλο απέχει 0,9 m από τον άξονα ενώ η λάμπα 0,6 m: είναι 1,5 φορές μεγαλύτερο.

### Δοκίμασε
- Έλεγξε την εξίσωση του φακού 1/f = 1/u + 1/v και τη μεγέθυνση m = −v/u με αυτούς τους αριθμούς.
- Απομάκρυνε τη λάμπα από τον φακό: πού πρέπει να πάει η οθόνη για να πάρει καθαρό είδωλο;
- Φέρε τη λάμπα πιο κοντά από την εστία: συναντιούνται ακόμη οι ακτίνες πίσω από τον φακό;

### Στην καθημερινή ζωή
Ο κρυσταλλοειδής φακός του ματιού σχηματίζει πραγματικό, αντεστραμμένο είδωλο στον αμφιβληστροειδή και ο εγκέφαλος το «αναποδογυρίζει». Η φωτογραφική μηχανή και ο προβολέας σχηματίζουν πραγματικά είδωλα με συγκλίνοντες φακούς.)",
    "",
};

const TemplateContent diverging_lens{
    build_diverging_lens,
    R"(### What we will see
A beam of seven parallel rays passes through a diverging lens of focal length −1.5 m. After the lens the rays spread out, as if they all came from one point 1.5 m before the lens.

### Look for
- The ray through the middle of the lens goes on straight.
- The further a ray is from the axis, the more it is turned away from it.
- Drawn backwards, the rays that leave meet at the virtual focus F, before the lens.

### Try this
- Measure on the screen how far the outermost ray is from the axis and check that it is three times its height at the lens.
- Make the focal length −3 m in the lens's card: do the rays spread more or less?
- Put a converging lens of focal length 1.5 m right after the diverging one: what happens to the beam?

### In everyday life
Glasses for short sight have diverging lenses: they spread the light a little, so that the eye forms the image on the retina and not in front of it. A peephole in a door has a diverging lens that shows a wide, small upright image.)",
    R"(### Τι θα δούμε
Μια δέσμη επτά παράλληλων ακτίνων περνά μέσα από έναν αποκλίνοντα φακό με εστιακή απόσταση −1,5 m. Μετά τον φακό οι ακτίνες απλώνονται, σαν να έρχονται όλες από ένα σημείο 1,5 m μπροστά από τον φακό.

### Τι να προσέξουμε
- Η ακτίνα που περνά από το κέντρο του φακού συνεχίζει ευθύγραμμα.
- Όσο πιο μακριά από τον άξονα είναι μια ακτίνα, τόσο περισσότερο απομακρύνεται από αυτόν.
- Οι προεκτάσεις των ακτίνων που βγαίνουν συναντιούνται στη φανταστική εστία F, μπροστά από τον φακό.

### Δοκίμασε
- Μέτρησε στην οθόνη πόσο απέχει η ακραία ακτίνα από τον άξονα και έλεγξε ότι είναι τριπλάσια από την απόστασή της στον φακό.
- Κάνε την εστιακή απόσταση −3 m στην κάρτα του φακού: οι ακτίνες απλώνονται περισσότερο ή λιγότερο;
- Βάλε αμέσως μετά τον αποκλίνοντα έναν συγκλίνοντα φακό με εστιακή απόσταση 1,5 m: τι γίνεται με τη δέσμη;

### Στην καθημερινή ζωή
Τα γυαλιά για τη μυωπία έχουν αποκλίνοντες φακούς: απλώνουν λίγο το φως, ώστε το μάτι να σχηματίζει το είδωλο πάνω στον αμφιβληστροειδή και όχι μπροστά του. Το ματάκι μιας πόρτας έχει αποκλίνοντα φακό που δείχνει ένα μικρό, όρθιο είδωλο με μεγάλο οπτικό πεδίο.)",
    "",
};

const TemplateContent concave_mirror{
    build_concave_mirror,
    R"(### What we will see
A beam of parallel rays falls on a concave mirror of radius 4 m. The reflected rays meet at the focus, 2 m before the mirror, where a small detector lights up.

### Look for
- The focus is halfway between the mirror and its centre of curvature C: f = R/2.
- Each ray obeys the law of reflection at the point where it meets the mirror; there the normal points to C.
- The rays far from the axis cross it a little closer to the mirror than those near it.

### Try this
- Make the beam wider in its card: do the outer rays still pass through the detector?
- Replace the beam by a lamp 6 m from the mirror and find where its rays meet.
- Make the radius positive, +4 m, so that the mirror is convex: where do the rays seem to come from?

### In everyday life
The headlights of a car and a torch have a lamp at the focus of a concave mirror, so that the light leaves as a parallel beam. Satellite dishes and large telescopes gather the waves of a far source at their focus.)",
    R"(### Τι θα δούμε
Μια δέσμη παράλληλων ακτίνων πέφτει σε έναν κοίλο καθρέφτη ακτίνας καμπυλότητας 4 m. Οι ανακλώμενες ακτίνες συναντιούνται στην εστία, 2 m μπροστά από τον καθρέφτη, όπου ένας μικρός ανιχνευτής φωτίζεται.

### Τι να προσέξουμε
- Η εστία βρίσκεται στη μέση της απόστασης του καθρέφτη από το κέντρο καμπυλότητας C: f = R/2.
- Κάθε ακτίνα ακολουθεί τον νόμο της ανάκλασης στο σημείο όπου συναντά τον καθρέφτη· εκεί η κάθετη δείχνει προς το C.
- Οι ακτίνες που απέχουν πολύ από τον άξονα τον τέμνουν λίγο πιο κοντά στον καθρέφτη από εκείνες που είναι κοντά του.

### Δοκίμασε
- Κάνε τη δέσμη πλατύτερη στην κάρτα της: περνούν ακόμη οι ακραίες ακτίνες από τον ανιχνευτή;
- Βάλε στη θέση της δέσμης μια λάμπα 6 m από τον καθρέφτη και βρες πού συναντιούνται οι ακτίνες της.
- Κάνε την ακτίνα καμπυλότητας θετική, +4 m, ώστε ο καθρέφτης να γίνει κυρτός: από πού φαίνεται να έρχονται οι ακτίνες;

### Στην καθημερινή ζωή
Οι προβολείς ενός αυτοκινήτου και ένας φακός χειρός έχουν τη λάμπα στην εστία ενός κοίλου καθρέφτη, ώστε το φως να βγαίνει σαν παράλληλη δέσμη. Τα δορυφορικά πιάτα και τα μεγάλα τηλεσκόπια μαζεύουν στην εστία τους τα κύματα μιας μακρινής πηγής.)",
    "",
};

const TemplateContent rotating_mirror{
    build_rotating_mirror,
    R"(### What we will see
A laser shines on a mirror that a motor turns slowly, at 0.15 rad/s. The reflected ray sweeps across a screen, and its spot moves up the screen as the mirror turns.

### Look for
- The reflected ray turns twice as fast as the mirror: 0.3 rad/s.
- The light changes at every moment of the run, because the mirror is a body that moves.
- When the mirror's normal points at the laser, the ray goes straight back.

### Try this
- Pause the run twice, 1 s apart, and measure by how much the reflected ray has turned.
- Make the motor turn twice as fast: how fast does the spot move now?
- Replace the screen by a detector: how often does it light up?

### In everyday life
Supermarket barcode readers and laser printers sweep a laser beam with a turning mirror. In 1862 Foucault measured the speed of light with a mirror turning hundreds of times a second.)",
    R"(### Τι θα δούμε
Ένα λέιζερ φωτίζει έναν καθρέφτη που τον περιστρέφει αργά ένας κινητήρας, με 0,15 rad/s. Η ανακλώμενη ακτίνα σαρώνει μια οθόνη και η φωτεινή κηλίδα της ανεβαίνει πάνω στην οθόνη καθώς στρίβει ο καθρέφτης.

### Τι να προσέξουμε
- Η ανακλώμενη ακτίνα στρίβει δύο φορές πιο γρήγορα από τον καθρέφτη: 0,3 rad/s.
- Το φως αλλάζει σε κάθε στιγμή της εκτέλεσης, γιατί ο καθρέφτης είναι σώμα που κινείται.
- Όταν η κάθετη του καθρέφτη δείχνει προς το λέιζερ, η ακτίνα γυρίζει πίσω στον εαυτό της.

### Δοκίμασε
- Σταμάτησε την εκτέλεση δύο φορές, με διαφορά 1 s, και μέτρησε πόσο έχει στρίψει η ανακλώμενη ακτίνα.
- Κάνε τον κινητήρα να γυρίζει δύο φορές πιο γρήγορα: πόσο γρήγορα κινείται τώρα η κηλίδα;
- Βάλε έναν ανιχνευτή στη θέση της οθόνης: πόσο συχνά φωτίζεται;

### Στην καθημερινή ζωή
Οι σαρωτές γραμμωτού κώδικα στα σούπερ μάρκετ και οι εκτυπωτές λέιζερ σαρώνουν μια δέσμη λέιζερ με έναν περιστρεφόμενο καθρέφτη. Το 1862 ο Φουκό μέτρησε την ταχύτητα του φωτός με έναν καθρέφτη που έκανε εκατοντάδες στροφές το δευτερόλεπτο.)",
    "",
};

const TemplateContent hydrogen_spectrum{
    build_hydrogen_spectrum,
    R"(### What we will see
The light of a hydrogen lamp passes through a prism. Instead of a continuous band of colours the screen shows four separate lines: red, blue-green and two violet.

### Look for
- The red line, 656 nm: the electron falls from level 3 to level 2.
- The blue-green line, 486 nm (4 → 2), and the two violet lines, 434 nm (5 → 2) and 410 nm (6 → 2).
- Nothing between the lines: hydrogen gives only these wavelengths.

### Try this
- Work out the energy of the photon of each line from E = h·c / λ, with h·c = 1240 eV·nm, and compare it with the differences of the levels Eₙ = −13.6 eV / n².
- Give the lamp white light in its card and compare the two spectra.
- Set the lamp to helium or neon: are the lines the same?

### In everyday life
The lines of hydrogen are seen in the light of the Sun and of the stars; from them astronomers learnt that the stars are made mostly of hydrogen. Bohr explained these very lines with his model of the atom in 1913.)",
    R"(### Τι θα δούμε
Το φως μιας λυχνίας υδρογόνου περνά μέσα από ένα πρίσμα. Αντί για μια συνεχή ταινία χρωμάτων η οθόνη δείχνει τέσσερις χωριστές γραμμές: μία κόκκινη, μία γαλαζοπράσινη και δύο ιώδεις.

### Τι να προσέξουμε
- Την κόκκινη γραμμή, 656 nm: το ηλεκτρόνιο πέφτει από τη στάθμη 3 στη στάθμη 2.
- Τη γαλαζοπράσινη γραμμή, 486 nm (4 → 2), και τις δύο ιώδεις, 434 nm (5 → 2) και 410 nm (6 → 2).
- Τίποτα ανάμεσα στις γραμμές: το υδρογόνο εκπέμπει μόνο αυτά τα μήκη κύματος.

### Δοκίμασε
- Υπολόγισε την ενέργεια του φωτονίου κάθε γραμμής από τη σχέση E = h·c / λ, με h·c = 1240 eV·nm, και σύγκρινέ τη με τις διαφορές των ενεργειακών σταθμών Eₙ = −13,6 eV / n².
- Δώσε στη λυχνία λευκό φως στην κάρτα της και σύγκρινε τα δύο φάσματα.
- Βάλε στη λυχνία ήλιο ή νέον: είναι ίδιες οι γραμμές;

### Στην καθημερινή ζωή
Οι γραμμές του υδρογόνου φαίνονται στο φως του Ήλιου και των άστρων· από αυτές οι αστρονόμοι έμαθαν ότι τα άστρα αποτελούνται κυρίως από υδρογόνο. Ο Bohr εξήγησε αυτές ακριβώς τις γραμμές με το πρότυπό του για το άτομο το 1913.)",
    "",
};

const TemplateContent spectra_of_the_elements{
    build_spectra_of_the_elements,
    R"(### What we will see
Five lamps, of hydrogen, helium, sodium, mercury and neon, shine through five prisms. Each screen shows the line spectrum of one gas: a few bright lines of its own colours.

### Look for
- Every gas has its own lines, like a fingerprint.
- Sodium's two yellow lines, 589.0 nm and 589.6 nm, lie so close that they look like one.
- Neon's lines are mostly red and orange, mercury's green and violet.

### Try this
- Count the lines of each gas and compare them with the colour of its lamp.
- Give one lamp white light: what does its screen show now?
- Set the prisms to crown glass, 4200 nm², in their cards: can you still tell the lines apart?

### In everyday life
Street lamps with sodium give a yellow light, neon signs glow red. By the lines in the light of the stars astronomers know what the stars are made of without ever going there; helium was found in the Sun before it was found on the Earth.)",
    R"(### Τι θα δούμε
Πέντε λυχνίες, υδρογόνου, ηλίου, νατρίου, υδραργύρου και νέου, φωτίζουν μέσα από πέντε πρίσματα. Κάθε οθόνη δείχνει το γραμμικό φάσμα ενός αερίου: λίγες φωτεινές γραμμές με τα δικά του χρώματα.

### Τι να προσέξουμε
- Κάθε αέριο έχει τις δικές του γραμμές, σαν δακτυλικό αποτύπωμα.
- Οι δύο κίτρινες γραμμές του νατρίου, 589,0 nm και 589,6 nm, είναι τόσο κοντά που φαίνονται σαν μία.
- Οι γραμμές του νέου είναι κυρίως κόκκινες και πορτοκαλί, του υδραργύρου πράσινες και ιώδεις.

### Δοκίμασε
- Μέτρησε τις γραμμές κάθε αερίου και σύγκρινέ τες με το χρώμα της λυχνίας του.
- Δώσε σε μία λυχνία λευκό φως: τι δείχνει τώρα η οθόνη της;
- Βάλε στα πρίσματα γυαλί crown, 4200 nm², στις κάρτες τους: ξεχωρίζουν ακόμη οι γραμμές;

### Στην καθημερινή ζωή
Οι λάμπες νατρίου στους δρόμους δίνουν κίτρινο φως, οι επιγραφές νέον λάμπουν κόκκινες. Από τις γραμμές στο φως των άστρων οι αστρονόμοι ξέρουν από τι αποτελούνται τα άστρα χωρίς να πάνε ποτέ εκεί· το ήλιο βρέθηκε στον Ήλιο πριν βρεθεί στη Γη.)",
    "",
};

std::vector<doc::LessonStep> refraction_of_light_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table) {
    return StepBuilder(scene, table)
        .read("A red laser falls on a glass block at 45° from the normal. Where the ray enters "
              "the glass it changes direction: it is refracted. Click the top face of the block "
              "to see the angles.")
        .choice("Look at the ray inside the glass.", "Entering the glass, the ray bends…",
                {"towards the normal", "away from the normal", "not at all"}, 0,
                "Light is slower in glass than in air, so the ray turns towards the normal.")
        .number(
            "Snell's law: n₁·sin θ₁ = n₂·sin θ₂, with n = 1 for air and n = 1.5 for this glass.",
            "What is the angle of refraction in the glass, in degrees?", 28.1, "°",
            "sin θ₂ = sin 45° / 1.5 = 0.471, so θ₂ = 28.1°.", 0.02)
        .choice("Look at the ray that leaves the bottom of the block.",
                "Compared with the ray that falls on the block, it is…",
                {"parallel to it, shifted aside", "turned further from the normal",
                 "at right angles to it"},
                0,
                "At the bottom face the light passes from glass back to air and turns by as much "
                "as it turned going in.")
        .choice("Turn the laser so that it falls along the normal of the top face.",
                "A ray that falls along the normal…",
                {"passes into the glass without bending", "bends towards the right",
                 "is reflected back"},
                0, "The angle of incidence is 0°, so the angle of refraction is 0° too.")
        .number("Set the laser back to 45° and make the block's index 2 in its card.",
                "What is the angle of refraction now, in degrees?", 20.7, "°",
                "sin θ₂ = sin 45° / 2 = 0.354, so θ₂ = 20.7°: the larger the index, the more "
                "the ray bends.",
                0.02)
        .written("Think of a straw in a glass of water.",
                 "Why does the straw look broken at the surface of the water?")
        .take();
}

} // namespace vt::teaching::optics
