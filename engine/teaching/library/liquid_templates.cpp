/*
 * Builds nine water and particle-liquid experiments as scenes, with guides in two languages and
 * lesson steps for two of them. Each builder creates a SceneBuilder, adds pools, tanks, bodies or
 * liquids, then meters, checks and a view, and returns the scene with take(). Patterns with
 * English names in braces become formulas through one helper, so meters and checks read the same
 * quantities in either language. Sizes and masses appear again as literals in formulas, expected
 * values, labels and guides, so a change to one has to be carried to the others.
 */
#include "teaching/library/liquid_templates.h"

#include "base/unique_id.h"
#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace vt::teaching::liquids {

namespace {

using doc::Vector2;

// ---------------------------------------------------------------------------------------------
// The vocabulary of the fluid scenes
//
// The laboratory is a plane: a body's mass is its density times its area, and the water of a
// fluid region weighs 1 kg per m² of the plane, a slice of real water 1 mm thick. Volumes are
// areas (m²) and the weight of the displaced water is ρ·A·g with ρ = 1 kg/m².

// A name as a formula writes it: in brackets, since in Greek it is accented and has spaces.
std::string bracketed(std::string_view name) {
    // "Stone" becomes "[Stone]"; a name of several words, such as "Left water", stays in one piece
    // this way.
    std::string out("[");
    out.append(name).append("]");
    return out;
}

// Formulas are written with English names in braces ("{Block}.y"); each becomes the name the
// body or the liquid has in the scene as built, so meters and checks read it in Greek too.
std::string formula(const SceneBuilder& s, std::string_view pattern) {
    // Walks the pattern from one pair of braces to the next, copying the text between pairs and
    // replacing each name. In an untranslated scene "1 - {Stone}.y" becomes "1 - [Stone].y".
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        // Covers both a pattern with no further brace and an opening brace that is never closed:
        // the remainder is copied as it stands, brace included.
        if (close == std::string_view::npos) {
            out.append(pattern.substr(at));
            break;
        }
        out.append(pattern.substr(at, open - at));
        out.append(bracketed(s.text(pattern.substr(open + 1, close - open - 1))));
        // Continues after the closing brace, so a name that was put in is not itself searched for
        // braces.
        at = close + 1;
    }
    return out;
}

void meter(SceneBuilder& s, std::string_view label, std::string_view pattern,
           std::string_view unit) {
    // The finished text is kept in a local variable, so it is alive until add returns.
    const std::string shown = formula(s, pattern);
    s.add(Meter{.quantity = "Formula", .formula = shown, .label = label, .unit = unit});
}

struct Check {
    std::string_view label{};
    std::string_view formula{}; ///< English names in braces
    // Where the formula is a comparison, it counts as 1 when true; such checks expect 1 with a
    // tolerance of 0.01.
    double expected = 0;
    double tolerance = 0; ///< in the check's unit
    std::string_view unit{};
    // Moment of the run at which the formula is compared. In these scenes it lies before the
    // builder's max_duration, so the run gets that far.
    double time = 1; ///< s
};

void add_check(SceneBuilder& s, const Check& c) {
    doc::SceneCheck check;
    // Label and formula both go through the translation, the label as a whole and the formula name
    // by name.
    check.label = s.text(c.label);
    check.time = c.time;
    check.formula = formula(s, c.formula);
    check.expected = c.expected;
    check.tolerance = c.tolerance;
    // A ratio or a comparison has no unit, and the optional field is then left unset.
    if (!c.unit.empty()) {
        check.unit = std::string(c.unit);
    }
    s.scene().checks.push_back(std::move(check));
}

/// Still water in a rectangle whose floor is at `bottom` and whose surface is at `surface`.
struct Pool {
    // right must exceed left and surface must exceed bottom, since the region's width and height
    // are taken as differences.
    std::string_view name = "Water";
    float left = -1;
    float right = 1;
    float bottom = 0;
    float surface = 1;
    float density = 1;
};

// The pool's water and the glass walls that hold it, on the ground.
void add_pool(SceneBuilder& s, const Pool& p) {
    doc::FieldRegion r;
    r.id = new_unique_id();
    r.name = s.text(p.name);
    r.kind = doc::FieldRegionKind::Fluid;
    // Edges become a centre and a size: a pool from -0.8 to 0.8 with its floor at 0 and its
    // surface at 1 is centred on (0, 0.5), 1.6 m wide and 1 m high.
    r.center = {(p.left + p.right) / 2, (p.bottom + p.surface) / 2};
    r.width = p.right - p.left;
    r.height = p.surface - p.bottom;
    r.liquid = doc::Liquid{.density = p.density};
    s.scene().field_regions.push_back(std::move(r));
    // The floor's top meets the lower edge of the water and runs 1.5 m past it on each side, so
    // the glass walls stand on it as well.
    s.add(Floor{.top = p.bottom, .from = p.left - 1.5f, .to = p.right + 1.5f});
    // The glass ends 0.25 m above the surface, 1.25 m high for a pool 1 m deep, so a body floating
    // at the surface is still held in.
    const float wall_height = p.surface - p.bottom + 0.25f;
    // Each wall's centre lies half its 0.06 m thickness outside the water, so the inner faces
    // stand on the region's edges: for an edge at -0.8 the wall covers -0.86 to -0.8.
    for (const float x : {p.left - 0.03f, p.right + 0.03f}) {
        s.add(Box{.name = "Glass",
                  .at = {x, p.bottom + wall_height / 2},
                  .width = 0.06f,
                  .height = wall_height,
                  .color = colors::steel,
                  .fixed = true});
    }
}

// A fixed slab of the tanks and shelves the particle liquids stand in.
void slab(SceneBuilder& s, std::string_view name, float x0, float x1, float y0, float y1) {
    // Takes edges instead of a centre and a size, so touching slabs can share a coordinate. x0
    // must be less than x1 and y0 less than y1, or the sizes come out negative.
    s.add(Box{.name = name,
              .at = {(x0 + x1) / 2, (y0 + y1) / 2},
              .width = x1 - x0,
              .height = y1 - y0,
              .color = colors::steel,
              .elasticity = 0,
              .friction = 0.5f,
              .fixed = true});
}

// An open tank with its inside from x0 to x1 and its floor's top at `floor`, walls `height` high
// and 0.1 m thick.
void tank(SceneBuilder& s, float x0, float x1, float floor, float height) {
    // The base reaches 0.1 m past the inside on both sides, so the two walls rest on it and the
    // corners are closed. For an inside from -0.6 to 0.6 it runs from -0.7 to 0.7.
    slab(s, "Tank", x0 - 0.1f, x1 + 0.1f, floor - 0.1f, floor);
    slab(s, "Tank", x0 - 0.1f, x0, floor, floor + height);
    slab(s, "Tank", x1, x1 + 0.1f, floor, floor + height);
}

// A block of particle liquid filling the rectangle from (x0, y0) to (x1, y1).
void liquid_block(SceneBuilder& s, std::string_view name, doc::LiquidMaterial material, float x0,
                  float x1, float y0, float y1) {
    doc::LiquidModel l;
    // Each block gets its own id, so two blocks of the same material, as in the connected vessels,
    // are separate liquids whose levels can be read separately.
    l.id = new_unique_id();
    l.name = s.text(name);
    l.material = material;
    l.form = doc::LiquidForm::Block;
    // The callers pass the coordinates of the slabs' inner faces, so the liquid starts against the
    // slabs without overlapping them.
    l.center = {(x0 + x1) / 2, (y0 + y1) / 2};
    l.width = x1 - x0;
    l.height = y1 - y0;
    l.angle = -0.15f;
    l.speed = 2.2f;
    s.scene().liquids.push_back(std::move(l));
}

// Particle liquids in these scenes are coarse: a few hundred particles that the page draws as a
// surface and a check runs in a few seconds.
void coarse(SceneBuilder& s) {
    // The resolution is set on the scene and not on a single liquid, so one call serves however
    // many blocks are added.
    s.scene().liquid_resolution = doc::LiquidResolution::Coarse;
}

void view(SceneBuilder& s, Vector2 centre, float zoom) {
    s.centre_view(centre);
    s.scene().view_settings.viewport_zoom = zoom;
}

// ---------------------------------------------------------------------------------------------
// Archimedes' Principle

// A 0.3 m × 0.3 m block of density 3 (0.27 kg, W = 2.649 N) hangs from a spring balance
// (k = 10 N/m) under the water: it displaces 0.09 m² of water, whose weight 0.883 N is the
// buoyant force, and the balance reads W − B = 1.766 N, a stretch of 0.1766 m.
constexpr float archimedes_stiffness = 10;
// The value 1.55 is also written out in the meter and check formulas, as are the stiffness 10 and
// the ceiling 2.4. Changing a constant alone would leave the formulas computing the force of a
// different spring.
constexpr float archimedes_natural = 1.55f; // m; the block hangs with its top 1.7266 m below
constexpr float archimedes_ceiling = 2.4f;  // m, the spring's top

TemplateScene build_archimedes(const TranslationTable& t) {
    // The stone hangs free and covered, so at rest its weight, the buoyant force and the pull of
    // the spring balance each other. That is what lets a meter derive the buoyant force from the
    // other two.
    SceneBuilder s(t, "Archimedes' Principle");
    s.about("A stone block hangs from a spring balance, all of it under water.",
            "A body in a liquid is pushed up by a force equal to the weight of the liquid it "
            "displaces.");
    add_pool(s, {.left = -0.8f, .right = 0.8f, .bottom = 0, .surface = 1});
    // The beam's lower edge is the height at which the spring is fastened, so the spring's length
    // is 2.4 m less the height of the stone's top.
    auto beam =
        s.add(Ceiling{.name = "Beam", .bottom = archimedes_ceiling, .from = -0.5f, .to = 0.5f});
    // Centred at 0.55 m, the stone covers 0.4 to 0.7 m and is wholly under the surface at 1 m. Its
    // mass is density times area, 3 · 0.3 · 0.3 = 0.27 kg.
    auto block = s.add(Box{.name = "Stone",
                           .at = {0, 0.55f},
                           .width = 0.3f,
                           .height = 0.3f,
                           .mass = 0.27f,
                           .color = colors::grey});
    // The lower end holds the middle of the stone's top face, at 0.55 + 0.15 = 0.7 m. The spring
    // starts 2.4 − 0.7 = 1.7 m long, so it is stretched by 0.15 m and pulls with 1.5 N. That is
    // less than the 1.766 N needed, so the stone sinks a little and comes to rest near 0.523 m.
    auto balance = s.add(Spring{.name = "Spring balance",
                                .a = {beam, {0, archimedes_ceiling}},
                                .b = {block, {0, 0.7f}},
                                .stiffness = archimedes_stiffness,
                                .damping = 1,
                                .natural_length = archimedes_natural});
    s.add(Meter{.body = balance, .quantity = "Force", .label = "Spring balance", .unit = "N"});
    // Reads the stone's current mass, so the value follows the slider.
    meter(s, "Weight W = m·g", "{Stone}.m * g", "N");
    // The bracket is the spring's stretch: the ceiling, less the stone's centre, less half its
    // height, less the natural length. At rest, with the centre at 0.5234 m, it is 0.1766 m, so B
    // = 2.649 − 1.766 = 0.883 N. While the stone still moves, its acceleration enters too and the
    // value is not yet the buoyant force.
    meter(s, "Buoyant force B = W − reading",
          "{Stone}.m * g - 10 * (2.4 - {Stone}.y - 0.15 - 1.55)", "N");
    // The area 0.3 · 0.3 = 0.09 m² is a fixed number here, so the value stands for the displaced
    // water only while the stone is fully covered.
    meter(s, "Weight of the displaced water ρ·V·g", "1 * 0.09 * g", "N");
    meter(s, "Depth of the stone's centre", "1 - {Stone}.y", "m");
    // The pressure of real water, 1000 kg/m³, at the depth of the stone's bottom and top: their
    // difference over the stone's side is the buoyant force.
    meter(s, "Water pressure at the stone's bottom ρ·g·h", "1000 * g * (1 - {Stone}.y + 0.15)",
          "Pa");
    // The two pressures differ by 1000 · 9.81 · 0.3 = 2943 Pa at any depth. On a face 0.3 m long
    // and 1 mm deep that makes 2943 · 0.3 · 0.001 = 0.883 N, the same as the buoyant force.
    meter(s, "Water pressure at the stone's top ρ·g·h", "1000 * g * (1 - {Stone}.y - 0.15)", "Pa");
    // Over this range the stone at rest stays under water and off the floor: at 0.1 kg its top is
    // near 0.84 m, at 0.5 kg its bottom is near 0.15 m. It is also heavier than the 0.09 kg of
    // water it displaces, so the spring remains stretched.
    s.add(Control{.target = block,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.1f,
                  .maximum = 0.5f,
                  .label = "Mass of the stone"});
    s.add(Label{
        .text = "Water, ρ = 1 kg/m² (1 mm of real water)", .at = {0, 1.12f}, .font_size = 14});
    // The quantity asked for is the simulated height at 8 s, whereas the explanation quotes
    // numbers that hold for a stone of 0.27 kg.
    s.exercise({.question = "The stone starts 0.55 m above the floor of the tank. How high is its "
                            "centre when it hangs at rest?",
                .body = block,
                .quantity = "Pos Y",
                .statistic = doc::Statistic::ValueAtTime,
                .time = 8,
                .unit = "m",
                .tolerance = 0.02,
                .explanation = "The balance holds up the weight less the buoyant force, 2.65 N − "
                               "0.88 N = 1.77 N, so the spring is 1.77 / 10 = 0.177 m longer than "
                               "its natural 1.55 m: the centre hangs at 2.4 − 1.727 − 0.15 ≈ "
                               "0.52 m."});
    s.graph("Time", {{block, "Pos Y"}});
    s.max_duration(12);
    // The tolerance is 2 % of the expected 0.883 N, about 0.018 N. With a spring of 10 N/m the
    // stone's height must therefore be right to some 1.8 mm.
    add_check(s, {.label = "Buoyant force = weight of the displaced water",
                  .formula = "{Stone}.m * g - 10 * (2.4 - {Stone}.y - 0.15 - 1.55)",
                  .expected = 0.09 * 9.81,
                  .tolerance = 0.02 * 0.09 * 9.81,
                  .unit = "N",
                  .time = 8});
    // The same height read the other way: here the spring's force itself is compared with (0.27 −
    // 0.09) · 9.81 = 1.766 N.
    add_check(s, {.label = "The balance reads the weight less the buoyant force",
                  .formula = "10 * (2.4 - {Stone}.y - 0.15 - 1.55)",
                  .expected = (0.27 - 0.09) * 9.81,
                  .tolerance = 0.02 * (0.27 - 0.09) * 9.81,
                  .unit = "N",
                  .time = 8});
    view(s, {0, 1.2f}, 2.2f);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Bobbing Block

// A 0.4 m × 0.3 m block of density 0.6 dropped onto water bobs and settles 0.6 · 0.3 = 0.18 m
// deep: its centre at 1 − 0.18 + 0.15 = 0.97 m.
TemplateScene build_bobbing_block(const TranslationTable& t) {
    // The block is let go in the air, so it reaches the water with some speed, overshoots its
    // floating depth and swings about it until the water has damped the motion.
    SceneBuilder s(t, "Bobbing Block");
    s.about("A wooden block dropped onto water bobs up and down and comes to float.",
            "A floating body sinks until the water it displaces weighs as much as the body: its "
            "depth is ρ_body / ρ_water of its height.");
    add_pool(s, {.left = -1, .right = 1, .bottom = 0, .surface = 1});
    // The mass is density times area, 0.6 · 0.4 · 0.3 = 0.072 kg. The bottom starts at 1.4 − 0.15
    // = 1.25 m, so it falls 0.25 m before it meets the water.
    auto block = s.add(Box{.name = "Block",
                           .at = {0, 1.4f},
                           .width = 0.4f,
                           .height = 0.3f,
                           .mass = 0.072f,
                           .color = colors::wood});
    s.add(Meter{.body = block, .quantity = "Pos Y", .label = "Height of the centre", .unit = "m"});
    // Surface less the block's bottom edge. The value is negative in the air, −0.25 m at the
    // start, and 0.18 m when the centre rests at 0.97 m. It assumes that the block floats level.
    meter(s, "Depth under the surface", "1 - ({Block}.y - 0.15)", "m");
    // Dividing by the height gives the ratio of the densities at rest, 0.18 / 0.3 = 0.6.
    meter(s, "Depth / height", "(1 - ({Block}.y - 0.15)) / 0.3", "");
    s.add(Meter{.body = block, .quantity = "Vel Y", .label = "Vertical speed", .unit = "m/s"});
    s.add(Label{.text = "Wood, ρ = 0.6 of water's", .at = {0, 1.8f}, .font_size = 14});
    s.exercise({.question = "How deep does the block float, from its bottom to the surface?",
                .body = block,
                .quantity = "Pos Y",
                .statistic = doc::Statistic::ValueAtTime,
                .time = 10,
                .unit = "m",
                .tolerance = 0.02,
                .explanation = "It sinks 0.6 · 0.3 m = 0.18 m, so its centre settles at "
                               "1 − 0.18 + 0.15 = 0.97 m."});
    s.graph("Time", {{block, "Pos Y"}});
    // The limit leaves time for the exercise at 10 s and the checks at 12 s.
    s.max_duration(15);
    // Two per cent of 0.18 m allows an error of 3.6 mm.
    add_check(s, {.label = "Depth = ρ_body / ρ_water · height",
                  .formula = "1 - ({Block}.y - 0.15)",
                  .expected = 0.18,
                  .tolerance = 0.02 * 0.18,
                  .unit = "m",
                  .time = 12});
    // The depth alone could be met by chance while the block swings through its balance point; a
    // speed near zero at the same moment makes that unlikely.
    add_check(s, {.label = "The block has come to rest",
                  .formula = "{Block}.vy",
                  .expected = 0,
                  .tolerance = 0.03,
                  .unit = "m/s",
                  .time = 12});
    view(s, {0, 1}, 2.2f);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Connected Vessels

// Two vessels 0.95 m wide joined by a gap 0.2 m high under the wall between them, with water
// 0.8 m and 0.2 m deep: it flows until both stand at one level, near half the sum.
TemplateScene build_connected_vessels(const TranslationTable& t) {
    SceneBuilder s(t, "Connected Vessels");
    s.about("Two vessels joined at the bottom, one with deep water and one with shallow water.",
            "In connected vessels a liquid at rest stands at the same level in all of them.");
    coarse(s);
    // The base and the outer walls form one basin, with its inside from -1 to 1 and its floor at
    // 0, which the fourth slab then divides.
    slab(s, "Tank", -1.1f, 1.1f, -0.1f, 0);
    slab(s, "Tank", -1.1f, -1, 0, 1.2f);
    slab(s, "Tank", 1, 1.1f, 0, 1.2f);
    // The dividing wall starts 0.2 m above the floor. The gap below it is the one connection
    // between the two sides; without it the levels would stay apart.
    slab(s, "Tank", -0.05f, 0.05f, 0.2f, 1.2f);
    // The blocks leave out the 0.1 m under the wall, which the water has to fill first. Their
    // areas are 0.95 · 0.8 = 0.76 m² and 0.95 · 0.2 = 0.19 m². Less the 0.02 m² in the gap, that
    // spreads over 1.9 m of width to a common level of about 0.49 m.
    liquid_block(s, "Left water", doc::LiquidMaterial::Water, -1, -0.05f, 0, 0.8f);
    liquid_block(s, "Right water", doc::LiquidMaterial::Water, 0.05f, 1, 0, 0.2f);
    // The names in braces must be spelled as they were given to liquid_block: both pass through
    // s.text and so come out as the same name in any language.
    meter(s, "Level on the left", "{Left water}.level", "m");
    meter(s, "Level on the right", "{Right water}.level", "m");
    meter(s, "Difference of the levels", "{Left water}.level - {Right water}.level", "m");
    // The pressures are those of real water at 1000 kg/m³: a level of 0.5 m gives 1000 · 9.81 ·
    // 0.5 = 4905 Pa.
    meter(s, "Pressure at the bottom, left ρ·g·h", "1000 * g * {Left water}.level", "Pa");
    meter(s, "Pressure at the bottom, right ρ·g·h", "1000 * g * {Right water}.level", "Pa");
    s.add(Label{.text = "The wall between the vessels is open at the bottom",
                .at = {0, 1.45f},
                .font_size = 14});
    s.max_duration(12);
    add_check(s, {.label = "Both levels are the same",
                  .formula = "{Left water}.level - {Right water}.level",
                  .expected = 0,
                  .tolerance = 0.06,
                  .unit = "m",
                  .time = 8});
    // ρ·g·h with real water's 1000 kg/m³: 6 cm of level is 590 Pa.
    add_check(s, {.label = "The pressure at the bottom is the same on both sides",
                  .formula = "1000 * g * ({Left water}.level - {Right water}.level)",
                  .expected = 0,
                  .tolerance = 600,
                  .unit = "Pa",
                  .time = 8});
    // Equal levels say nothing about how high they are; this check ties the common level to the
    // amount of water put in. The calculated 0.49 m lies well inside the accepted 0.42 to 0.58 m.
    add_check(s, {.label = "Level on the right",
                  .formula = "{Right water}.level",
                  .expected = 0.5,
                  .tolerance = 0.08,
                  .unit = "m",
                  .time = 8});
    view(s, {0, 0.7f}, 2);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Torricelli's Law

// A tank 1 m wide with water 1 m deep and a hole 0.15 m high at the bottom of its right wall:
// the water leaves the hole with √(2·g·h), h the depth of the hole's middle under the surface.
TemplateScene build_torricelli(const TranslationTable& t) {
    SceneBuilder s(t, "Torricelli's Law");
    s.about("Water spurts from a hole at the bottom of a tank.",
            "A liquid leaves a hole at depth h under its surface with the speed of a body fallen "
            "from h: v = √(2·g·h).");
    coarse(s);
    slab(s, "Tank", -0.6f, 0.6f, -0.1f, 0);
    slab(s, "Tank", -0.6f, -0.5f, 0, 1.3f);
    // The right wall begins at 0.15 m instead of at the floor, and that opening is the hole. The
    // base ends at 0.6 m, level with the wall's outer face, so the jet falls free beyond it.
    slab(s, "Tank", 0.5f, 0.6f, 0.15f, 1.3f);
    // The water fills the inside to a depth of 1 m, so the hole's middle starts 1 − 0.075 = 0.925
    // m under the surface.
    liquid_block(s, "Water", doc::LiquidMaterial::Water, -0.5f, 0.5f, 0, 1.0f);
    // The jet's speed is taken as the largest horizontal speed in the liquid, not as an average
    // over the hole.
    meter(s, "Speed of the jet", "{Water}.vxmax", "m/s");
    meter(s, "Depth of the hole h", "{Water}.level - 0.075", "m");
    // At the start this is √(2 · 9.81 · 0.925) ≈ 4.26 m/s. The expression has a meaning only while
    // the surface stands above the hole's middle.
    meter(s, "Torricelli's speed √(2·g·h)", "sqrt(2 * g * ({Water}.level - 0.075))", "m/s");
    s.add(Label{.text = "Hole 0.15 m high at the bottom", .at = {0.9f, 0.3f}, .font_size = 14});
    s.max_duration(6);
    // The jet is a stream of particles a few spacings wide: its fastest particle follows
    // √(2·g·h) to about a tenth.
    add_check(s, {.label = "Jet speed / √(2·g·h)",
                  .formula = "{Water}.vxmax / sqrt(2 * g * ({Water}.level - 0.075))",
                  .expected = 1,
                  .tolerance = 0.15,
                  .time = 0.5});
    // The ratio allows the same expected value later in the run: level and jet speed have both
    // fallen by then, but their relation should still give 1 within 0.15.
    add_check(s, {.label = "Jet speed / √(2·g·h) as the tank empties",
                  .formula = "{Water}.vxmax / sqrt(2 * g * ({Water}.level - 0.075))",
                  .expected = 1,
                  .tolerance = 0.15,
                  .time = 1.5});
    // A comparison counts as 1 or 0, so expecting 1 within 0.01 means that it must be true. It
    // shows that the tank really empties from its 1 m, which the ratios alone would not tell.
    add_check(s, {.label = "The level has dropped",
                  .formula = "{Water}.level < 0.7",
                  .expected = 1,
                  .tolerance = 0.01,
                  .time = 2});
    view(s, {0.5f, 0.3f}, 2);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// What Floats

struct Piece {
    // The name does three jobs: it is the text of the label, the name of the body and the name in
    // braces that the meters and checks use.
    std::string_view name;
    // Compared with water, whose density is 1 in these scenes, so values below 1 float.
    float density;
    float x;
    doc::Color color;
};

// Cork has to stay first, because the builder takes the first id as the cork's. The centres are
// 0.6 m apart and the blocks 0.3 m wide, so 0.3 m lies free between neighbours.
constexpr Piece pieces[] = {
    {"Cork", 0.25f, -1.2f, colors::orange},     {"Wood", 0.6f, -0.6f, colors::wood},
    {"Ice", 0.9f, 0, {0.70f, 0.88f, 0.98f, 1}}, {"Plastic", 1.2f, 0.6f, colors::green},
    {"Stone", 2.6f, 1.2f, colors::grey},
};

// Five blocks 0.3 m × 0.2 m dropped into water 1 m deep: those less dense than water float with
// ρ / ρ_water of their height under the surface; the others sink to the bottom.
TemplateScene build_what_floats(const TranslationTable& t) {
    SceneBuilder s(t, "What Floats");
    s.about("Blocks of cork, wood, ice, plastic and stone are dropped into water.",
            "A body floats when it is less dense than the liquid and sinks when it is denser.");
    add_pool(s, {.left = -1.6f, .right = 1.6f, .bottom = 0, .surface = 1});
    std::optional<doc::UniqueID> cork;
    for (const Piece& p : pieces) {
        // Mass is density times the area 0.3 · 0.2 = 0.06 m²: 0.015 kg for cork, 0.156 kg for
        // stone. The bottoms start at 1.2 m, 0.2 m above the water.
        auto id = s.add(Box{.name = p.name,
                            .at = {p.x, 1.3f},
                            .width = 0.3f,
                            .height = 0.2f,
                            .mass = p.density * 0.06f,
                            .color = p.color});
        // Only the first pass fills the optional, so later pieces do not overwrite the cork's id.
        // The exercise below dereferences it, which relies on the array having at least one piece.
        if (!cork) {
            cork = id;
        }
        s.add(Label{.text = p.name, .at = {p.x, 1.6f}, .font_size = 13});
    }
    // Depth of the bottom edge over the block's height: the cork's centre at 1.05 m gives (1 −
    // 0.95) / 0.2 = 0.25. The fraction is negative while a block is above the water.
    meter(s, "Cork under water", "(1 - ({Cork}.y - 0.1)) / 0.2", "");
    meter(s, "Wood under water", "(1 - ({Wood}.y - 0.1)) / 0.2", "");
    meter(s, "Ice under water", "(1 - ({Ice}.y - 0.1)) / 0.2", "");
    // For the blocks that sink, the height tells more than a fraction: one that lies on the floor
    // shows half its 0.2 m, that is 0.1 m.
    meter(s, "Height of the plastic", "{Plastic}.y", "m");
    meter(s, "Height of the stone", "{Stone}.y", "m");
    s.add(Label{.text = "Densities: cork 0.25, wood 0.6, ice 0.9, plastic 1.2, stone 2.6",
                .at = {0, 1.9f},
                .font_size = 14});
    s.exercise({.question = "How high above the floor of the tank is the cork's centre when it "
                            "floats at rest?",
                .body = *cork,
                .quantity = "Pos Y",
                .statistic = doc::Statistic::ValueAtTime,
                .time = 8,
                .unit = "m",
                .tolerance = 0.02,
                .explanation = "A quarter of the cork's 0.2 m, 0.05 m, is under the surface at "
                               "1 m: its centre floats at 1 − 0.05 + 0.1 = 1.05 m."});
    s.max_duration(15);
    // A tolerance of 0.02 in the fraction is 0.02 · 0.2 m = 4 mm of height.
    add_check(s, {.label = "Cork floats a quarter under",
                  .formula = "(1 - ({Cork}.y - 0.1)) / 0.2",
                  .expected = 0.25,
                  .tolerance = 0.02,
                  .time = 12});
    add_check(s, {.label = "Wood floats 0.6 under",
                  .formula = "(1 - ({Wood}.y - 0.1)) / 0.2",
                  .expected = 0.6,
                  .tolerance = 0.02,
                  .time = 12});
    add_check(s, {.label = "Ice floats 0.9 under",
                  .formula = "(1 - ({Ice}.y - 0.1)) / 0.2",
                  .expected = 0.9,
                  .tolerance = 0.02,
                  .time = 12});
    // The centre rests at half the block's height, 0.1 m. This also demands that the block lies
    // flat: standing on its narrow side its centre would be at 0.15 m, outside the tolerance of
    // 0.01 m.
    add_check(s, {.label = "Plastic lies on the bottom",
                  .formula = "{Plastic}.y",
                  .expected = 0.1,
                  .tolerance = 0.01,
                  .unit = "m",
                  .time = 12});
    add_check(s, {.label = "Stone lies on the bottom",
                  .formula = "{Stone}.y",
                  .expected = 0.1,
                  .tolerance = 0.01,
                  .unit = "m",
                  .time = 12});
    view(s, {0, 1}, 1.6f);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Water Seeps into Sand

// A layer of sand 0.3 m thick with water poured over it, 0.2 m deep: the water runs into the
// spaces between the grains, wets the sand and its surface sinks towards the sand's.
TemplateScene build_seeping(const TranslationTable& t) {
    SceneBuilder s(t, "Water Seeps into Sand");
    s.about("Water lies on a layer of dry sand in a tank.",
            "Sand is porous: water runs into the spaces between its grains and wets it.");
    coarse(s);
    // The walls are 0.9 m high, well above the 0.5 m to which sand and water reach at the start.
    tank(s, -0.6f, 0.6f, 0, 0.9f);
    // Sand and water share the edge at 0.3 m, so the water lies directly on the sand when the run
    // begins.
    liquid_block(s, "Sand", doc::LiquidMaterial::Sand, -0.6f, 0.6f, 0, 0.3f);
    liquid_block(s, "Water", doc::LiquidMaterial::Water, -0.6f, 0.6f, 0.3f, 0.5f);
    meter(s, "Surface of the water", "{Water}.level", "m");
    meter(s, "Top of the sand", "{Sand}.level", "m");
    // This is a number of grains, not a fraction; the first check below divides it by n to get
    // one.
    meter(s, "Wet grains of sand", "{Sand}.wet", "");
    meter(s, "Volume of the water", "{Water}.V", "m²");
    s.add(Label{.text = "Dark sand is wet", .at = {0, 1.1f}, .font_size = 14});
    s.max_duration(20);
    // Dividing by n makes the check independent of how many grains the block was filled with.
    add_check(s, {.label = "More than half the sand is wet",
                  .formula = "{Sand}.wet / {Sand}.n > 0.5",
                  .expected = 1,
                  .tolerance = 0.01,
                  .time = 16});
    // The surface starts at 0.5 m, so it must have gone down by more than 0.05 m.
    add_check(s, {.label = "The water's surface has sunk",
                  .formula = "{Water}.level < 0.45",
                  .expected = 1,
                  .tolerance = 0.01,
                  .time = 16});
    // The block of 1.2 m by 0.2 m holds 24 · 4 = 96 particles of 0.05 m · 0.05 m, together 0.24
    // m². The tolerance of 0.001 m² is less than the 0.0025 m² of a single particle, so losing one
    // is enough to fail.
    add_check(s, {.label = "No water is lost",
                  .formula = "{Water}.V",
                  .expected = 96 * 0.05 * 0.05,
                  .tolerance = 0.001,
                  .unit = "m²",
                  .time = 16});
    view(s, {0, 0.5f}, 2.4f);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Water, Honey, Jelly and Sand

struct Lane {
    std::string_view name;
    doc::LiquidMaterial material;
    // Height of the shelf's top face, on which the block stands.
    float floor;
};

// The shelves are 0.6 m apart. With end walls 0.4 m high and slabs 0.08 m thick, 0.12 m stays open
// between a wall's top and the shelf above it.
constexpr Lane lanes[] = {
    {"Water", doc::LiquidMaterial::Water, 1.8f},
    {"Honey", doc::LiquidMaterial::Honey, 1.2f},
    {"Jelly", doc::LiquidMaterial::Jelly, 0.6f},
    {"Sand", doc::LiquidMaterial::Sand, 0},
};

// Four shelves 2 m long, each with a block 0.4 m × 0.3 m held at its left end and let go: water
// runs out at once, honey creeps, jelly sags and wobbles, sand slumps into a heap.
TemplateScene build_four_materials(const TranslationTable& t) {
    SceneBuilder s(t, "Water, Honey, Jelly and Sand");
    s.about("Blocks of water, honey, jelly and sand are let go on four shelves.",
            "Liquids flow, the more slowly the more viscous they are; jelly holds together and "
            "sand, a granular material, piles up.");
    coarse(s);
    for (const Lane& lane : lanes) {
        slab(s, "Shelf", -1.1f, 1.1f, lane.floor - 0.08f, lane.floor);
        slab(s, "Shelf", -1.1f, -1, lane.floor, lane.floor + 0.4f);
        slab(s, "Shelf", 1, 1.1f, lane.floor, lane.floor + 0.4f);
        // The block stands against the left wall and takes up 0.4 m of the 2 m. Its free side is
        // at -0.6, which is where each front starts.
        liquid_block(s, lane.name, lane.material, -1, -0.6f, lane.floor, lane.floor + 0.3f);
        s.add(Label{.text = lane.name, .at = {-1.45f, lane.floor + 0.15f}, .font_size = 14});
    }
    // A front is an x coordinate of the scene, not a distance covered: it starts at -0.6, and the
    // right wall stands at 1.
    meter(s, "Front of the water", "{Water}.front", "m");
    meter(s, "Front of the honey", "{Honey}.front", "m");
    meter(s, "Front of the jelly", "{Jelly}.front", "m");
    meter(s, "Front of the sand", "{Sand}.front", "m");
    s.max_duration(10);
    // Each check has its own moment, since the materials part at different times. This one asks
    // for a lead of more than 0.1 m after 0.6 s.
    add_check(s, {.label = "Water runs ahead of honey",
                  .formula = "{Water}.front > {Honey}.front + 0.1",
                  .expected = 1,
                  .tolerance = 0.01,
                  .time = 0.6});
    // Starting from -0.6, the sand must have spread by less than 0.4 m after 4 s. At that same
    // moment the water has to be past 0.8.
    add_check(s, {.label = "Sand stops in a heap",
                  .formula = "{Sand}.front < -0.2",
                  .expected = 1,
                  .tolerance = 0.01,
                  .time = 4});
    // A margin of 0.3 m after 1 s tells a slow liquid from a body that only sags.
    add_check(s, {.label = "Jelly lags far behind honey",
                  .formula = "{Honey}.front > {Jelly}.front + 0.3",
                  .expected = 1,
                  .tolerance = 0.01,
                  .time = 1});
    // A front beyond 0.8 means a run of more than 1.4 m, to within 0.2 m of the right wall.
    add_check(s, {.label = "Water reaches the far end",
                  .formula = "{Water}.front > 0.8",
                  .expected = 1,
                  .tolerance = 0.01,
                  .time = 4});
    view(s, {0, 1.1f}, 1.8f);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// A Tap Fills a Tank

// A tap 0.15 m wide pours straight down at 1 m/s, rows of three particles 0.05 m apart: 0.15 m²
// a second, until it has poured the 0.3 m² it was set to and closes, after 2 s.
constexpr double tap_rate = 3 * 0.05 * 1.0; // m²/s

// The scene sets two values side by side: the volume the tap itself reports and the product Q · t,
// which the formula works out from plain numbers.
TemplateScene build_tap(const TranslationTable& t) {
    SceneBuilder s(t, "A Tap Fills a Tank");
    s.about("A tap pours water into an empty tank and closes when it has given 0.3 m².",
            "The volume poured is the flow rate times the time: V = Q·t.");
    coarse(s);
    // The inside is 1 m wide, so the level in metres equals the volume in m² once the water is at
    // rest. The 0.3 m² poured stays far below the rim at 0.8 m.
    tank(s, -0.5f, 0.5f, 0, 0.8f);
    // The tap is filled in field by field, since liquid_block makes the Block form alone and sets
    // neither a volume limit nor the switch.
    doc::LiquidModel tap;
    tap.id = new_unique_id();
    tap.name = s.text("Tap");
    tap.material = doc::LiquidMaterial::Water;
    tap.form = doc::LiquidForm::Tap;
    // The opening covers x from -0.325 to -0.175, over the tank's inside, and its centre is 0.3 m
    // above the rim.
    tap.center = {-0.25f, 1.1f};
    // Three particles 0.05 m apart fit side by side in this width. tap_rate counts on it, and so
    // does the 0.15 in the meter below.
    tap.width = 0.15f;
    tap.height = 0.08f;
    // A quarter turn clockwise from the x axis, in radians, which points straight down.
    tap.angle = -std::numbers::pi_v<float> / 2;
    tap.speed = 1;
    tap.is_on = true;
    // At 0.15 m² a second this limit is reached after 0.3 / 0.15 = 2 s.
    tap.max_volume = 0.3f;
    s.scene().liquids.push_back(std::move(tap));
    meter(s, "Water poured V", "{Tap}.V", "m²");
    // min holds the calculated volume at 0.3 m² once the tap has closed: at 1 s it gives 0.15, and
    // from 2 s on it stays 0.3. Without it the two meters would part at that moment.
    meter(s, "Flow rate × time Q·t", "min(0.15 * t, 0.3)", "m²");
    meter(s, "Level in the tank V / width", "{Tap}.V / 1", "m");
    s.add(Label{.text = "Flow rate Q = 0.15 m²/s", .at = {0.3f, 1.2f}, .font_size = 14});
    s.max_duration(8);
    // At 1 m/s a row of three particles leaves every 0.05 s and adds 3 · 0.05 · 0.05 = 0.0075 m²,
    // so the volume grows in jumps. A moment just after 1 s and a tolerance of 0.008 m², slightly
    // more than one row, allow for that.
    add_check(s, {.label = "Volume after 1 s = Q · 1 s",
                  .formula = "{Tap}.V",
                  .expected = tap_rate * 1,
                  .tolerance = 0.008,
                  .unit = "m²",
                  .time = 1.01});
    // A second point on the line shows that the flow is steady: 0.15 · 1.5 = 0.225 m², against
    // 0.15 m² half a second earlier.
    add_check(s, {.label = "Volume after 1.5 s = Q · 1.5 s",
                  .formula = "{Tap}.V",
                  .expected = tap_rate * 1.5,
                  .tolerance = 0.008,
                  .unit = "m²",
                  .time = 1.51});
    // Taken 3 s after the limit should have been reached. The tolerance is less than one row of
    // particles, so a tap that poured a row too many fails.
    add_check(s, {.label = "The tap closes at 0.3 m²",
                  .formula = "{Tap}.V",
                  .expected = 0.3,
                  .tolerance = 0.003,
                  .unit = "m²",
                  .time = 5});
    view(s, {0, 0.6f}, 2.4f);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// How Deep Does a Plank Float?

constexpr Vector2 school_gravity{0, -10};

// A plank 1.2 m long and 0.10 m thick of wood of density 600 kg/m³ floats in water: 6 cm of it
// under the surface and 4 cm above.
TemplateScene build_plank(const TranslationTable& t) {
    SceneBuilder s(t, "How Deep Does a Plank Float?");
    s.about("A wooden plank floats on still water.",
            "A floating body displaces its own weight of water: its depth is ρ_wood / ρ_water of "
            "its thickness.");
    // Setting a statement here together with the kind Problem is what makes finish keep it; if
    // either were missing, the guide would take its place.
    s.scene().problem = s.text(R"(**Gymnasium, Year 2 · Ch. 4 Pressure**

A wooden plank 10 cm thick floats flat on still water. The wood has density ρ = 600 kg/m³ and the water ρ_w = 1000 kg/m³. Take g = 10 m/s².

1. What fraction of the plank is under the water?
2. How deep under the surface is the bottom of the plank?
3. How much of the plank stands out of the water?)");
    s.scene().problem_kind = doc::ProblemKind::Problem;
    // The solution takes the questions in the order of the statement, and its results 0.6, 6 cm
    // and 4 cm are the ones the checks below test.
    s.scene().solution = s.text(R"(## 1. The fraction under water
The plank floats, so the buoyant force equals its weight: ρ_w·V_under·g = ρ·V·g. So V_under / V = ρ / ρ_w = 600 / 1000 = **0.6**: six tenths of the plank are under the water.

## 2. The depth
The plank lies flat, so the fraction of its volume is the fraction of its thickness: d = 0.6 · 10 cm = **6 cm**.

## 3. Above the water
10 cm − 6 cm = **4 cm**.)");
    // The statement tells the pupil to take g = 10 m/s², so the scene is given the same value. The
    // floating depth does not depend on it, as g cancels out of ρ_w · V_under · g = ρ · V · g.
    s.scene().world_settings.gravity = school_gravity;
    add_pool(s, {.left = -1.2f, .right = 1.2f, .bottom = 0, .surface = 1});
    // 600 kg/m³ becomes 0.6 beside the water's 1, so the mass is 0.6 · 1.2 · 0.1 = 0.072 kg. The
    // plank starts with its bottom on the surface, at 1.05 − 0.05 = 1 m, and has only 6 cm to
    // settle.
    auto plank = s.add(Box{.name = "Plank",
                           .at = {0, 1.05f},
                           .width = 1.2f,
                           .height = 0.1f,
                           .mass = 0.6f * 1.2f * 0.1f,
                           .color = colors::wood});
    // At rest the centre is at 0.99 m: the bottom lies at 0.94 m, 0.06 m deep, and the top at 1.04
    // m, 0.04 m clear of the water.
    meter(s, "Depth of the bottom", "1 - ({Plank}.y - 0.05)", "m");
    meter(s, "Above the water", "{Plank}.y + 0.05 - 1", "m");
    meter(s, "Fraction under water", "(1 - ({Plank}.y - 0.05)) / 0.1", "");
    s.graph("Time", {{plank, "Pos Y"}});
    s.max_duration(12);
    // The three checks ask for the same precision: 0.02 of a thickness of 0.1 m is 2 mm, which is
    // also the tolerance of the two lengths below.
    add_check(s, {.label = "Fraction under water",
                  .formula = "(1 - ({Plank}.y - 0.05)) / 0.1",
                  .expected = 0.6,
                  .tolerance = 0.02,
                  .time = 10});
    add_check(s, {.label = "Depth of the bottom",
                  .formula = "1 - ({Plank}.y - 0.05)",
                  .expected = 0.06,
                  .tolerance = 0.002,
                  .unit = "m",
                  .time = 10});
    add_check(s, {.label = "Above the water",
                  .formula = "{Plank}.y + 0.05 - 1",
                  .expected = 0.04,
                  .tolerance = 0.002,
                  .unit = "m",
                  .time = 10});
    view(s, {0, 1}, 2);
    return s.take();
}

} // namespace

// The guide quotes 1.77 N, 2.65 N and 0.88 N, which follow from the stone's 0.27 kg, its 0.09 m²
// and g = 9.81. Both languages carry them, the Greek with a decimal comma. The four headings have
// to stay as they are and in this order, since the tests compare them. The prediction for 0.4 kg
// comes to (0.4 − 0.09) · 9.81 ≈ 3.04 N.
const TemplateContent archimedes_principle{
    build_archimedes,
    R"(### What we will see
A stone block hangs from a spring balance with all of it under water. The balance reads less than the block's weight: the water pushes the block up.

### Look for
- The spring balance settles near 1.77 N, while the weight of the block is 2.65 N.
- The buoyant force, weight minus reading, is 0.88 N: exactly the weight of the water the block pushes aside, ρ·V·g.
- The depth of the block does not change the buoyant force, as long as all of it is under water.

### Try this
- Make the block heavier with the slider: does the buoyant force change? Does the reading?
- Drag the beam up so that half the block is out of the water: what happens to the buoyant force?
- Predict the reading for a block of 0.4 kg before you run.

### In everyday life
A stone feels lighter when you lift it under water, and a swimmer floats with almost no effort: the water carries most of the weight.)",
    R"(### Τι θα δούμε
Ένας πέτρινος κύβος κρέμεται από δυναμόμετρο, ολόκληρος μέσα στο νερό. Το δυναμόμετρο δείχνει λιγότερο από το βάρος του κύβου: το νερό τον σπρώχνει προς τα πάνω.

### Τι να προσέξουμε
- Το δυναμόμετρο ισορροπεί κοντά στα 1,77 N, ενώ το βάρος του κύβου είναι 2,65 N.
- Η άνωση, βάρος μείον ένδειξη, είναι 0,88 N: ακριβώς το βάρος του νερού που εκτοπίζει ο κύβος, ρ·V·g.
- Το βάθος του κύβου δεν αλλάζει την άνωση, όσο είναι ολόκληρος μέσα στο νερό.

### Δοκίμασε
- Κάνε τον κύβο βαρύτερο με τον ολισθητή: αλλάζει η άνωση; Αλλάζει η ένδειξη;
- Σύρε τη δοκό προς τα πάνω, ώστε ο μισός κύβος να βγει από το νερό: τι γίνεται η άνωση;
- Πρόβλεψε την ένδειξη για κύβο 0,4 kg πριν τρέξεις την προσομοίωση.

### Στην καθημερινή ζωή
Μια πέτρα μοιάζει ελαφρύτερη όταν τη σηκώνουμε μέσα στο νερό, και ένας κολυμβητής επιπλέει σχεδόν χωρίς κόπο: το νερό σηκώνει το μεγαλύτερο μέρος του βάρους.)",
    "",
};

// For the density 0.9 of the second task the mass in the card has to be 0.9 · 0.12 = 0.108 kg, and
// the block floats 0.27 m deep. In the third task the depth stays the same, since the height of
// the fall changes only the swinging.
const TemplateContent bobbing_block{
    build_bobbing_block,
    R"(### What we will see
A wooden block falls onto water, sinks too deep, bounces up, bobs a few times and comes to float.

### Look for
- The graph of its height: an oscillation that the water damps.
- At rest the block is 0.18 m under the surface: 0.6 of its 0.3 m height, as its density is 0.6 of water's.
- At rest the buoyant force equals the weight: the displaced water weighs as much as the block.

### Try this
- Make the block lighter with the mass in its card: does it float higher or lower?
- Predict the depth of a block of density 0.9, then check it.
- Drop the block from higher up: does it end at the same depth?

### In everyday life
A boat loaded with cargo sits deeper in the water; ships carry marks on their side that show how deep they may safely sink.)",
    R"(### Τι θα δούμε
Ένας ξύλινος κύβος πέφτει στο νερό, βυθίζεται πολύ, αναπηδά, ταλαντώνεται μερικές φορές και τελικά επιπλέει.

### Τι να προσέξουμε
- Το διάγραμμα του ύψους του: μια ταλάντωση που το νερό αποσβένει.
- Σε ισορροπία ο κύβος είναι 0,18 m κάτω από την επιφάνεια: τα 0,6 του ύψους του 0,3 m, αφού η πυκνότητά του είναι τα 0,6 της πυκνότητας του νερού.
- Σε ισορροπία η άνωση είναι ίση με το βάρος: το νερό που εκτοπίζεται ζυγίζει όσο ο κύβος.

### Δοκίμασε
- Κάνε τον κύβο ελαφρύτερο από τη μάζα στην καρτέλα του: επιπλέει πιο ψηλά ή πιο χαμηλά;
- Πρόβλεψε το βάθος ενός κύβου πυκνότητας 0,9 και έλεγξέ το.
- Άφησε τον κύβο από πιο ψηλά: καταλήγει στο ίδιο βάθος;

### Στην καθημερινή ζωή
Ένα φορτωμένο πλοίο βυθίζεται περισσότερο· στο πλάι των πλοίων υπάρχουν γραμμές που δείχνουν πόσο βαθιά επιτρέπεται να βυθιστούν με ασφάλεια.)",
    "",
};

// With 1 m of water on the left the areas add up to 0.95 + 0.19 = 1.14 m², and the common level
// comes to about 0.59 m. It is a little under the plain mean of 0.6 m because some water fills the
// gap under the wall.
const TemplateContent connected_vessels{
    build_connected_vessels,
    R"(### What we will see
Two vessels are joined under the wall between them. The left one holds deep water, the right one shallow water. Water flows through the opening until it stops.

### Look for
- The water on the left sinks and the water on the right rises.
- They stop at the same level, about 0.5 m: the meter of the difference goes to zero.
- The level does not depend on the shape of each vessel, only on how much water there is.

### Try this
- Make the right vessel's water deeper in its card: where do the levels meet now?
- Predict the common level if the left vessel held 1 m of water.
- Use fine particles in the liquid's card and compare how long the flow takes.

### In everyday life
A watering can's spout fills up to the level of the water in the can; builders use a clear hose full of water to mark two points at the same height.)",
    R"(### Τι θα δούμε
Δύο δοχεία ενώνονται κάτω από το τοίχωμα που τα χωρίζει. Το αριστερό έχει βαθύ νερό, το δεξί ρηχό. Το νερό ρέει από το άνοιγμα μέχρι να σταματήσει.

### Τι να προσέξουμε
- Το νερό αριστερά κατεβαίνει και το νερό δεξιά ανεβαίνει.
- Σταματούν στο ίδιο ύψος, περίπου 0,5 m: το όργανο της διαφοράς μηδενίζεται.
- Η στάθμη δεν εξαρτάται από το σχήμα του κάθε δοχείου, μόνο από το πόσο νερό υπάρχει.

### Δοκίμασε
- Κάνε πιο βαθύ το νερό του δεξιού δοχείου στην καρτέλα του: πού συναντιούνται τώρα οι στάθμες;
- Πρόβλεψε την κοινή στάθμη αν το αριστερό δοχείο είχε 1 m νερό.
- Διάλεξε λεπτά σωματίδια στην καρτέλα του υγρού και σύγκρινε πόση ώρα κρατά η ροή.

### Στην καθημερινή ζωή
Το στόμιο του ποτιστηριού γεμίζει μέχρι τη στάθμη του νερού στο ποτιστήρι· οι οικοδόμοι βάζουν νερό σε ένα διάφανο λάστιχο για να σημαδέψουν δύο σημεία στο ίδιο ύψος.)",
    "",
};

// The prediction for a surface 0.3 m above the hole is √(2 · 9.81 · 0.3) ≈ 2.43 m/s, against some
// 4.26 m/s at the start.
const TemplateContent torricellis_law{
    build_torricelli,
    R"(### What we will see
A tank full of water has a hole at the bottom of its right wall. A jet of water spurts out, fast at first and slower as the tank empties.

### Look for
- The speed of the jet beside Torricelli's speed √(2·g·h): they agree while the tank empties.
- The deeper the hole under the surface, the faster the jet: the water leaves as fast as a stone fallen from the surface to the hole.
- As the level drops, the jet falls closer to the tank.

### Try this
- Make the water in the tank deeper in its card: how much faster is the jet at the start?
- Predict the speed of the jet when the surface is 0.3 m above the hole.
- Change the liquid to honey: does it still leave with √(2·g·h)?

### In everyday life
Water comes out harder from a tap on the ground floor than on the top floor, because the tank on the roof is higher above it; a dam's outlets at the bottom shoot the strongest jets.)",
    R"(### Τι θα δούμε
Μια δεξαμενή γεμάτη νερό έχει μια τρύπα στη βάση του δεξιού τοιχώματος. Ένας πίδακας νερού εκτοξεύεται, γρήγορα στην αρχή και πιο αργά καθώς η δεξαμενή αδειάζει.

### Τι να προσέξουμε
- Την ταχύτητα του πίδακα δίπλα στην ταχύτητα του Torricelli √(2·g·h): συμφωνούν καθώς η δεξαμενή αδειάζει.
- Όσο πιο βαθιά είναι η τρύπα κάτω από την επιφάνεια, τόσο πιο γρήγορος ο πίδακας: το νερό βγαίνει όσο γρήγορα θα έφτανε μια πέτρα που έπεσε από την επιφάνεια ως την τρύπα.
- Καθώς η στάθμη κατεβαίνει, ο πίδακας πέφτει πιο κοντά στη δεξαμενή.

### Δοκίμασε
- Κάνε πιο βαθύ το νερό της δεξαμενής στην καρτέλα του: πόσο πιο γρήγορος είναι ο πίδακας στην αρχή;
- Πρόβλεψε την ταχύτητα του πίδακα όταν η επιφάνεια είναι 0,3 m πάνω από την τρύπα.
- Άλλαξε το υγρό σε μέλι: βγαίνει πάλι με √(2·g·h);

### Στην καθημερινή ζωή
Το νερό τρέχει πιο δυνατά από τη βρύση του ισογείου παρά του τελευταίου ορόφου, γιατί η δεξαμενή στην ταράτσα είναι ψηλότερα από αυτήν· τα ανοίγματα στη βάση ενός φράγματος βγάζουν τους πιο ορμητικούς πίδακες.)",
    "",
};

// The plastic begins to float when its mass falls below 0.06 kg, the mass of water that fills its
// 0.06 m²; it is built with 0.072 kg. A density of 0.5 leaves 0.1 m of the 0.2 m under water.
// Doubling the width at the same density changes nothing, since the weight and the displaced water
// double together.
const TemplateContent what_floats{
    build_what_floats,
    R"(### What we will see
Five blocks of the same size, of cork, wood, ice, plastic and stone, are dropped into water. Three float, two sink.

### Look for
- The blocks less dense than water float; the denser ones sink to the bottom.
- A floating block's fraction under water is its density compared with water's: a quarter for cork, 0.6 for wood, 0.9 for ice.
- The size of a block does not decide whether it floats; its density does.

### Try this
- Give the plastic block less mass in its card until it floats: what density is that?
- Predict how much of a block of density 0.5 sinks.
- Make one block twice as wide with the same density: does it float deeper?

### In everyday life
Only a tenth of an iceberg shows above the sea. A steel ship floats because, with the air inside its hull, it is on the whole less dense than water.)",
    R"(### Τι θα δούμε
Πέντε κομμάτια ίδιου μεγέθους, από φελλό, ξύλο, πάγο, πλαστικό και πέτρα, πέφτουν στο νερό. Τρία επιπλέουν, δύο βυθίζονται.

### Τι να προσέξουμε
- Τα κομμάτια με πυκνότητα μικρότερη από του νερού επιπλέουν· τα πυκνότερα βυθίζονται ως τον πάτο.
- Το μέρος ενός κομματιού που επιπλέει και είναι κάτω από το νερό είναι ο λόγος της πυκνότητάς του προς του νερού: το ένα τέταρτο για τον φελλό, 0,6 για το ξύλο, 0,9 για τον πάγο.
- Δεν κρίνει το μέγεθος αν ένα σώμα επιπλέει· την κρίνει η πυκνότητά του.

### Δοκίμασε
- Δώσε στο πλαστικό μικρότερη μάζα στην καρτέλα του μέχρι να επιπλεύσει: ποια πυκνότητα είναι αυτή;
- Πρόβλεψε πόσο βυθίζεται ένα κομμάτι πυκνότητας 0,5.
- Κάνε ένα κομμάτι διπλάσιο σε πλάτος με την ίδια πυκνότητα: βυθίζεται περισσότερο;

### Στην καθημερινή ζωή
Μόνο το ένα δέκατο ενός παγόβουνου φαίνεται πάνω από τη θάλασσα. Ένα ατσάλινο πλοίο επιπλέει, γιατί μαζί με τον αέρα μέσα στο κύτος του είναι συνολικά λιγότερο πυκνό από το νερό.)",
    "",
};

// The text gives no numbers, so the depths of the layers in build_seeping can change without
// touching either language. Its three observations, the sinking surface, the wet grains and the
// constant volume, are the ones the checks there test.
const TemplateContent water_seeps_into_sand{
    build_seeping,
    R"(### What we will see
A tank holds a layer of dry sand with water above it. The water runs down into the sand and wets it; the sand turns dark where it is wet.

### Look for
- The surface of the water sinks towards the top of the sand.
- The meter of wet grains climbs as the water goes deeper.
- No water is lost: its volume stays the same, it only fills the spaces between the grains.

### Try this
- Make the layer of water thicker in its card: does the sand hold it all?
- Pour honey instead of water: does it seep in as quickly?
- Make the sand layer thinner and predict where the water's surface ends.

### In everyday life
Rain disappears into a sandy beach but forms puddles on clay; wells draw the water that has seeped into the sand and gravel under the ground.)",
    R"(### Τι θα δούμε
Μια δεξαμενή έχει ένα στρώμα ξερής άμμου και νερό από πάνω. Το νερό κατεβαίνει μέσα στην άμμο και τη βρέχει· η άμμος σκουραίνει όπου βράχηκε.

### Τι να προσέξουμε
- Η επιφάνεια του νερού κατεβαίνει προς την επιφάνεια της άμμου.
- Το όργανο των βρεγμένων κόκκων ανεβαίνει καθώς το νερό προχωρά πιο βαθιά.
- Δεν χάνεται νερό: ο όγκος του μένει ίδιος, απλώς γεμίζει τα κενά ανάμεσα στους κόκκους.

### Δοκίμασε
- Κάνε πιο παχύ το στρώμα του νερού στην καρτέλα του: το χωράει όλο η άμμος;
- Ρίξε μέλι αντί για νερό: διεισδύει το ίδιο γρήγορα;
- Κάνε πιο λεπτό το στρώμα της άμμου και πρόβλεψε πού θα σταματήσει η επιφάνεια του νερού.

### Στην καθημερινή ζωή
Η βροχή χάνεται μέσα στην άμμο μιας παραλίας αλλά σχηματίζει λακκούβες στον πηλό· τα πηγάδια αντλούν το νερό που έχει διεισδύσει στην άμμο και στα χαλίκια κάτω από το έδαφος.)",
    "",
};

// What the guide tells is what the checks of build_four_materials test: water ahead of honey,
// honey ahead of jelly, and sand that halts after a short way. A change of material or shelf has
// to keep these true.
const TemplateContent water_honey_jelly_and_sand{
    build_four_materials,
    R"(### What we will see
Four blocks of the same size, of water, honey, jelly and sand, stand at the left end of four shelves and are let go at the same moment.

### Look for
- Water runs out at once and reaches the far end first.
- Honey, far more viscous, creeps along slowly.
- Jelly sags and wobbles but holds together; sand slumps into a heap with sloping sides and stops.

### Try this
- Change the honey to water in its card and compare the fronts.
- Watch the sand's heap: is its slope the same every time?
- Tip the water block onto the jelly's shelf: what does the jelly do when the water hits it?

### In everyday life
Honey takes a long time to pour from a spoon, while water runs off at once; a child's sand castle keeps its slopes, but a water castle is impossible.)",
    R"(### Τι θα δούμε
Τέσσερα κομμάτια ίδιου μεγέθους, από νερό, μέλι, ζελέ και άμμο, στέκονται στην αριστερή άκρη τεσσάρων ραφιών και αφήνονται ελεύθερα την ίδια στιγμή.

### Τι να προσέξουμε
- Το νερό απλώνεται αμέσως και φτάνει πρώτο στην άλλη άκρη.
- Το μέλι, πολύ πιο παχύρρευστο, προχωρά αργά.
- Το ζελέ κάθεται και τρέμει αλλά μένει ενωμένο· η άμμος σωριάζεται σε ένα σωρό με κεκλιμένες πλευρές και σταματά.

### Δοκίμασε
- Άλλαξε το μέλι σε νερό στην καρτέλα του και σύγκρινε τα μέτωπα.
- Παρατήρησε τον σωρό της άμμου: έχει κάθε φορά την ίδια κλίση;
- Μετάφερε το νερό στο ράφι του ζελέ: τι κάνει το ζελέ όταν το χτυπά το νερό;

### Στην καθημερινή ζωή
Το μέλι αργεί πολύ να πέσει από το κουτάλι, ενώ το νερό τρέχει αμέσως· ένα κάστρο από άμμο κρατά τις πλαγιές του, ενώ ένα κάστρο από νερό είναι αδύνατο.)",
    "",
};

// Half the width gives twice the level, 0.3 / 0.5 = 0.6 m, still under the rim at 0.8 m. Without
// the limit the tank of 1 m by 0.8 m fills in about 0.8 / 0.15 ≈ 5.3 s, within the 8 s of the run.
const TemplateContent a_tap_fills_a_tank{
    build_tap,
    R"(### What we will see
A tap pours water into an empty tank at a steady rate. It is set to give 0.3 m² and closes by itself when it has.

### Look for
- The water poured grows in step with the time: V = Q·t with Q = 0.15 m²/s.
- The meter Q·t beside the volume poured: they agree at every moment.
- After 2 s the tap closes; the tank holds 0.3 m², a layer about 0.3 m deep in a tank 1 m wide.

### Try this
- Make the tap pour faster in its card: how long does it take now to give 0.3 m²?
- Predict the level in a tank half as wide.
- Remove the tap's limit and find how long the tank takes to fill to its brim.

### In everyday life
A bath fills in a time that depends on how far the tap is opened; a water meter counts the volume that passes as flow rate times time.)",
    R"(### Τι θα δούμε
Μια βρύση ρίχνει νερό σε μια άδεια δεξαμενή με σταθερό ρυθμό. Είναι ρυθμισμένη να δώσει 0,3 m² και κλείνει μόνη της μόλις τα δώσει.

### Τι να προσέξουμε
- Το νερό που έπεσε μεγαλώνει ανάλογα με τον χρόνο: V = Q·t με Q = 0,15 m²/s.
- Το όργανο Q·t δίπλα στον όγκο που έπεσε: συμφωνούν σε κάθε στιγμή.
- Μετά από 2 s η βρύση κλείνει· η δεξαμενή έχει 0,3 m², ένα στρώμα περίπου 0,3 m σε δεξαμενή πλάτους 1 m.

### Δοκίμασε
- Κάνε τη βρύση να ρίχνει πιο γρήγορα στην καρτέλα της: πόσο χρόνο χρειάζεται τώρα για τα 0,3 m²;
- Πρόβλεψε τη στάθμη σε δεξαμενή με το μισό πλάτος.
- Βγάλε το όριο της βρύσης και βρες σε πόσο χρόνο γεμίζει η δεξαμενή ως το χείλος.

### Στην καθημερινή ζωή
Μια μπανιέρα γεμίζει σε χρόνο που εξαρτάται από το πόσο ανοίγουμε τη βρύση· ο μετρητής νερού μετρά τον όγκο που περνά ως παροχή επί χρόνο.)",
    "",
};

// The scene brings its own problem statement, so finish does not put this guide in its place. The
// answer to the second task is 0.6 again: a plank 20 cm thick sinks 12 cm.
const TemplateContent how_deep_does_a_plank_float{
    build_plank,
    R"(### What we will see
A wooden plank 10 cm thick floats flat on still water.

### Look for
- The plank settles with 6 cm under the surface and 4 cm above it.
- The fraction under water is the density of the wood over that of water, 0.6.

### Try this
- Change the plank's mass in its card and predict its new depth.
- Make the plank twice as thick: is the fraction under water still 0.6?

### In everyday life
Logs floated down rivers to the sawmill ride with most of their wood under water; a raft's load pushes it deeper until the water it displaces weighs as much as raft and load.)",
    R"(### Τι θα δούμε
Μια ξύλινη σανίδα πάχους 10 cm επιπλέει οριζόντια σε ακίνητο νερό.

### Τι να προσέξουμε
- Η σανίδα ισορροπεί με 6 cm κάτω από την επιφάνεια και 4 cm πάνω από αυτήν.
- Το μέρος κάτω από το νερό είναι ο λόγος της πυκνότητας του ξύλου προς την πυκνότητα του νερού, 0,6.

### Δοκίμασε
- Άλλαξε τη μάζα της σανίδας στην καρτέλα της και πρόβλεψε το νέο βάθος.
- Κάνε τη σανίδα διπλάσια σε πάχος: είναι πάλι 0,6 το μέρος κάτω από το νερό;

### Στην καθημερινή ζωή
Οι κορμοί που κατεβαίνουν τα ποτάμια προς το πριονιστήριο ταξιδεύουν με το μεγαλύτερο μέρος τους κάτω από το νερό· το φορτίο μιας σχεδίας τη βυθίζει μέχρι το νερό που εκτοπίζει να ζυγίζει όσο η σχεδία με το φορτίο.)",
    "",
};

// The answers are fixed numbers worked out for the stone as built, 0.27 kg and 0.09 m² with g =
// 9.81, and are not measured from the scene; a changed stone needs new ones here. The steps build
// on each other: the weight, the reading, their difference, then the weight of the displaced
// water, which comes to the same 0.88 N. A correct choice is given by its position counted from 0,
// so 2 means the third answer.
std::vector<doc::LessonStep> buoyancy_steps(const doc::SceneModel& scene,
                                            const TranslationTable& table) {
    // The calls form a chain on one temporary builder, and take() at the end hands over the
    // finished list, so it has to stay last.
    return StepBuilder(scene, table)
        .read("A stone block of 0.27 kg hangs from a spring balance, all of it under water. In "
              "this laboratory the water is a slice 1 mm thick: 1 kg of it fills 1 m² of the "
              "screen. Press Run and wait until the balance comes to rest.")
        .number("The weight of the block is W = m·g with g = 9.81 m/s².",
                "What is the weight of the block?", 2.65, "N", "W = 0.27 kg · 9.81 m/s² ≈ 2.65 N.")
        .choice("Look at the spring balance.", "Under water the balance reads…",
                {"more than the weight", "the weight", "less than the weight"}, 2,
                "The water pushes the block up, so the balance has less to hold.")
        .number("The buoyant force is the weight less the reading of the balance, 1.77 N.",
                "How large is the buoyant force?", 0.88, "N", "B = 2.65 N − 1.77 N = 0.88 N.")
        .number("The block is 0.3 m × 0.3 m: it pushes aside 0.09 m² of water, of 1 kg per m².",
                "What is the weight of the water the block pushes aside?", 0.88, "N",
                "m = 1 kg/m² · 0.09 m² = 0.09 kg, and its weight 0.09 kg · 9.81 m/s² ≈ 0.88 N: "
                "the same as the buoyant force. This is Archimedes' principle.")
        .choice(
            "Now think of the same block made of wood, lighter than water.",
            "Let go in water, the wooden block…",
            {"sinks to the bottom", "floats, partly out of the water", "stays wherever it is put"},
            1,
            "Fully under water it would get the same buoyant force, 0.88 N, more than its "
            "weight: it rises until the water it displaces weighs as much as it does.")
        .written("A steel nail sinks, but a steel ship floats.",
                 "Explain with Archimedes' principle why the ship floats.")
        .take();
}

// The numbered questions follow the statement written by build_plank, in the same order and with
// the results of its solution. Lengths are asked in centimetres, 6 and 4, while the scene's meters
// show metres, 0.06 and 0.04, so a change of the plank has to be converted here.
std::vector<doc::LessonStep> how_deep_does_a_plank_float_steps(const doc::SceneModel& scene,
                                                               const TranslationTable& table) {
    return StepBuilder(scene, table)
        .read("Read the problem. Press Run and wait until the plank floats at rest.")
        .choice("The plank floats at rest.", "The buoyant force on the plank is…",
                {"smaller than its weight", "equal to its weight", "larger than its weight"}, 1,
                "At rest the forces balance: the buoyant force holds up the whole weight.")
        .number("Question 1: the water displaced weighs as much as the plank.",
                "What fraction of the plank is under the water?", 0.6, "",
                "V_under / V = ρ / ρ_w = 600 / 1000 = 0.6.")
        .number("Question 2: the plank lies flat.", "How deep is the bottom of the plank?", 6, "cm",
                "d = 0.6 · 10 cm = 6 cm.")
        .number("Question 3: the rest stands out of the water.",
                "How much of the plank is above the water?", 4, "cm", "10 cm − 6 cm = 4 cm.")
        .written("The plank is taken to the Dead Sea, whose water is much denser.",
                 "Does it float higher or lower there? Explain.")
        .take();
}

} // namespace vt::teaching::liquids
