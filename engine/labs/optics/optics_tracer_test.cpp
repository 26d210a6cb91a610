/*
 * Builds small optics benches, traces them and compares the resulting segments, screen hits and
 * lit detectors with closed-form optics. Short helpers make the pieces, `trace` runs them with a
 * limit of 400 m, and further helpers read headings and line crossings back from the segments.
 * Many checks pick segments by position, so they depend on a ray's segments standing together in
 * travel order, with the rays of a white source following one another colour by colour. Angles are
 * in radians and lengths in metres. Tolerances are mostly 1e-6 where float positions or the 1e-7
 * restart offset show in the result, and tighter where they do not.
 */
#include "labs/optics/optics_tracer.h"

#include "labs/optics/light_spectra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vt::labs {
namespace {

constexpr double pi = std::numbers::pi;

// The centre is narrowed to float while the angle stays a double. A position such as 0.1 is
// therefore off by about 1.5e-9, and one near 2 by up to about 1e-7, which the callers' tolerances
// must allow for. Pieces share the id "e", so results can only be told apart by position in the
// list.
doc::OpticalElement element(doc::OpticsKind kind, PlaneVector center, double angle = 0) {
    doc::OpticalElement e;
    e.id = "e";
    e.name = "e";
    e.kind = std::move(kind);
    e.center = {static_cast<float>(center.x), static_cast<float>(center.y)};
    e.angle = angle;
    return e;
}

// A laser of `wavelength` that reaches `target` going at `angle`.
doc::OpticalElement laser_towards(PlaneVector target, double angle, double wavelength = 589) {
    // Starts 2 m back along the ray: target (−1, 0.25) at angle 0 gives a laser at (−3, 0.25). Any
    // other piece within those 2 m would be met before the target.
    doc::OpticalElement e = element(
        doc::RaySource{}, {target.x - 2 * std::cos(angle), target.y - 2 * std::sin(angle)}, angle);
    // The default of 589 nm is the wavelength at which a glass's index is stated, so tests that
    // keep it can use n directly, whatever the dispersion.
    e.wavelength = wavelength;
    return e;
}

doc::OpticalElement glass(std::vector<doc::Vector2> vertices, double index = 1.5,
                          std::optional<double> dispersion = std::nullopt) {
    // Centre (0, 0) and angle 0 make the vertices scene coordinates. An unset dispersion is passed
    // on as unset, which the colour test expects to act as `crown_dispersion`.
    doc::OpticalElement e = element(doc::GlassPolygon{std::move(vertices), index}, {0, 0});
    e.dispersion = dispersion;
    return e;
}

// A square block of glass from (−1, −1) to (1, 1).
doc::OpticalElement block(double index = 1.5) {
    return glass({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, index);
}

// Taking vectors by value lets tests pass braced lists; they outlive the spans that `trace_light`
// receives for the call.
Light trace(std::vector<doc::OpticalElement> elements, std::vector<BodySurface> bodies = {}) {
    return trace_light(elements, bodies, 400);
}

// The result lies between −π and π, so a ray going back along −x reads near π or near −π depending
// on the sign of a tiny y difference. Expected values have to be given in that range too.
double heading(const LightSegment& s) {
    return std::atan2(s.to.y - s.from.y, s.to.x - s.from.x);
}

double seg_length(const LightSegment& s) {
    return std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
}

// Where the line through segment `s` crosses the vertical line x = `x`.
double y_at(const LightSegment& s, double x) {
    // `k` is not held to 0..1, so the line also extends behind the segment's start, as virtual
    // images need. From (0, 1) to (2, 0), x = −2 gives k = −1 and y = 2. The segment must not be
    // vertical.
    const double k = (x - s.from.x) / (s.to.x - s.from.x);
    return s.from.y + k * (s.to.y - s.from.y);
}

// Where the line through segment `s` crosses the axis y = 0.
double x_on_axis(const LightSegment& s) {
    // Extends the line in the same way, and needs a segment that is not parallel to the axis;
    // callers use rays that start off the axis.
    const double k = (0 - s.from.y) / (s.to.y - s.from.y);
    return s.from.x + k * (s.to.x - s.from.x);
}

// Light without segments or hits counts as finite, so a source that sends nothing passes this
// check.
bool all_finite(const Light& light) {
    for (const LightSegment& s : light.segments) {
        for (double v : {s.from.x, s.from.y, s.to.x, s.to.y, s.wavelength, s.intensity}) {
            if (!std::isfinite(v)) {
                return false;
            }
        }
    }
    for (const ScreenHit& h : light.hits) {
        if (!std::isfinite(h.point.x) || !std::isfinite(h.point.y)) {
            return false;
        }
    }
    return true;
}

// ---- refraction ------------------------------------------------------------------------------

TEST(OpticsRefraction, EnteringGlassFollowsSnellsLaw) {
    // The left face's normal lies along x, so the laser's heading is itself the angle of
    // incidence. For 0.5 rad and n = 1.5 the ray inside heads at asin(0.479 / 1.5) ≈ 0.325 rad.
    for (const double incidence : {0.0, 0.2, 0.5, 0.9, 1.3, -0.7}) {
        SCOPED_TRACE(incidence);
        for (const double n : {1.33, 1.5, 2.4}) {
            const Light light = trace({laser_towards({-1, 0.25}, incidence), block(n)});
            // Segment 0 ends on the face and segment 1 runs inside the glass. What follows depends
            // on the far side, so only a minimum count is required.
            ASSERT_GE(light.segments.size(), 2u);
            EXPECT_NEAR(heading(light.segments[1]), std::asin(std::sin(incidence) / n), 1e-6);
        }
    }
}

TEST(OpticsRefraction, LeavingGlassBendsAwayUntilTheCriticalAngleThenReflectsTotally) {
    const double n = 1.5;
    const double critical = std::asin(1 / n); // about 41.8°

    struct Case {
        double inside; // angle from the normal of the right face, rad
        bool leaves;
    };

    // The middle cases lie 1e-6 rad either side of the critical angle. Just below it the ray still
    // leaves, but only about 0.0015 rad from grazing the face.
    for (const Case c : {Case{0.3, true}, Case{critical - 1e-6, true}, Case{critical + 1e-6, false},
                         Case{0.9, false}}) {
        SCOPED_TRACE(c.inside);
        // A laser inside the block aimed at its right face.
        doc::OpticalElement inside = element(doc::RaySource{}, {0, 0}, c.inside);
        // This block is taller than `block()` so that the steepest ray still meets the right face
        // first: at 0.9 rad it reaches x = 1 at y = tan 0.9 ≈ 1.26, above the top of the smaller
        // one.
        const Light light = trace({inside, glass({{-1, -3}, {1, -3}, {1, 3}, {-1, 3}}, n)});
        ASSERT_GE(light.segments.size(), 2u);
        EXPECT_NEAR(light.segments[0].to.x, 1, 1e-9);
        if (c.leaves) {
            EXPECT_NEAR(heading(light.segments[1]), std::asin(n * std::sin(c.inside)), 1e-6);
            EXPECT_TRUE(light.segments[1].escapes);
        } else {
            // Reflection at a vertical face turns only the x component round, hence π minus the
            // old heading. The ray is still inside the block, so its next segment has to end on
            // another face.
            EXPECT_NEAR(heading(light.segments[1]), pi - c.inside, 1e-6);
            EXPECT_FALSE(light.segments[1].escapes);
        }
    }
}

// A prism of apex angle A = 2·atan(1/2) with its base on the x axis; at minimum deviation the
// ray crosses it parallel to the base and D = 2·asin(n·sin(A/2)) − A.
struct Prism {
    // Half the base is 1 and the height 2, so half the apex angle is atan(1/2) and the whole about
    // 0.927 rad (53.1°). Changing the vertices in `piece` means changing this number as well.
    static constexpr double apex = 2 * 0.46364760900080611; // 2·atan(1/2)

    static doc::OpticalElement piece(std::optional<double> dispersion = std::nullopt) {
        return glass({{-1, 0}, {1, 0}, {0, 2}}, 1.5, dispersion);
    }

    // The heading of a ray meeting the left face at an angle of incidence `i`.
    static double heading_for(double i) { return -apex / 2 + i; }

    // Segment 2 is the ray after the prism; `at` throws if the trace has fewer than three
    // segments. A positive result is a turn towards the base.
    static double deviation(const Light& light, double i) {
        return heading_for(i) - heading(light.segments.at(2));
    }
};

TEST(OpticsRefraction, APrismAtMinimumDeviationTurnsLightByTheClosedForm) {
    const double n = 1.5;
    // With sin(A/2) = 0.447 this gives asin(0.671) ≈ 0.735 rad, and so a least deviation of 2 ·
    // 0.735 − 0.927 ≈ 0.543 rad. The target (−0.5, 1) is the middle of the left face.
    const double i_min = std::asin(n * std::sin(Prism::apex / 2));
    const Light light =
        trace({laser_towards({-0.5, 1}, Prism::heading_for(i_min)), Prism::piece()});
    ASSERT_GE(light.segments.size(), 3u);
    EXPECT_NEAR(heading(light.segments[1]), 0, 1e-6) << "crosses parallel to the base";
    const double d_min = 2 * i_min - Prism::apex;
    EXPECT_NEAR(Prism::deviation(light, i_min), d_min, 1e-6);
    // Moving the incidence to either side must increase the deviation, which shows that the closed
    // form is a minimum and not just a matching value.
    for (const double off : {-0.05, 0.05}) {
        const double i = i_min + off;
        const Light other =
            trace({laser_towards({-0.5, 1}, Prism::heading_for(i)), Prism::piece()});
        EXPECT_GT(Prism::deviation(other, i), d_min + 1e-5) << off;
    }
}

TEST(OpticsRefraction, EachColourBendsByTheIndexLawAndRedLeast) {
    // The unset case covers the default dispersion and the other an explicit one.
    for (const std::optional<double> dispersion : {std::optional<double>(), {flint_dispersion}}) {
        const double d = dispersion.value_or(crown_dispersion);
        SCOPED_TRACE(d);
        doc::OpticalElement white = laser_towards({-0.5, 1}, Prism::heading_for(0.6));
        white.white = true;
        const Light light = trace({white, Prism::piece(dispersion)});
        // Seven colours, each meeting the prism, crossing it and leaving.
        ASSERT_EQ(light.segments.size(), 7u * 3u);
        // Starts below any deviation expected here, so the first colour passes; from then on each
        // must exceed the one before. This relies on `white_wavelengths` running from long to
        // short.
        double last_deviation = -1;
        for (std::size_t c = 0; c < 7; ++c) {
            const LightSegment& inside = light.segments[c * 3 + 1];
            const double wavelength = white_wavelengths[c];
            EXPECT_EQ(inside.wavelength, wavelength);
            // The bracket is zero at 589 nm. At 650 nm it is about −5.2e-7 and at 430 nm about
            // +2.5e-6, so a positive `d` lowers the index for red and raises it for violet.
            const double n = 1.5 + d * (1 / (wavelength * wavelength) - 1 / (589.0 * 589.0));
            EXPECT_NEAR(refractive_index(1.5, d, wavelength), n, 1e-15);
            // The inward normal of the left face heads at −A/2, which is `heading_for(0)`; the
            // refracted angle is added to it.
            EXPECT_NEAR(heading(inside), Prism::heading_for(0) + std::asin(std::sin(0.6) / n),
                        1e-6);
            const double deviation = Prism::heading_for(0.6) - heading(light.segments[c * 3 + 2]);
            EXPECT_GT(deviation, last_deviation) << "red (650 nm) first, bent least";
            last_deviation = deviation;
        }
    }
}

// ---- lenses and mirrors ----------------------------------------------------------------------

// A lens of focal length `f` at the origin, its axis along x.
doc::OpticalElement lens(double f) {
    return element(doc::ThinLens{4, f}, {0, 0});
}

// Rays from a point at (−u, h) fanning over a small angle towards a lens.
doc::OpticalElement point_object(double u, double h, double spread = 0.2) {
    // Nine rays make 18 segments with one lens: even positions run to the lens, odd ones leave it.
    return element(doc::LampSource{9, spread}, {-u, h}, 0);
}

TEST(OpticsLens, EveryRayFromAPointMeetsAtTheThinLensImage) {
    struct Case {
        double f, u, h;
    };

    for (const Case c : {Case{2, 3, 0.5}, Case{2, 6, 0.25}, Case{1.5, 4, -0.5}, Case{-2, 3, 0.5},
                         Case{-1, 5, 0.25}}) {
        SCOPED_TRACE(testing::Message() << "f " << c.f << " u " << c.u);
        // For f = 2 and u = 3, v = 6 and the magnification is −2, so a point at height 0.5 has its
        // image at (6, −1). For f = −2, v = −1.2 and the image stands upright at height 0.2. No
        // case may have u equal to f, where v has no finite value.
        const double v = 1 / (1 / c.f - 1 / c.u); // 1/f = 1/u + 1/v; v < 0: a virtual image
        const double magnification = -v / c.u;
        const Light light = trace({point_object(c.u, c.h), lens(c.f)});
        ASSERT_EQ(light.segments.size(), 18u);
        for (std::size_t r = 0; r < 9; ++r) {
            const LightSegment& after = light.segments[r * 2 + 1];
            EXPECT_NEAR(after.from.x, 0, 1e-6);
            // The tolerance can be this tight because the ideal lens law holds for the whole fan,
            // not only near the axis, and because the positions used are exact as floats.
            EXPECT_NEAR(y_at(after, v), magnification * c.h, 1e-9);
        }
    }
}

TEST(OpticsLens, AParallelBeamMeetsAtTheFocusOrSpreadsFromIt) {
    for (const double f : {2.0, -2.0}) {
        SCOPED_TRACE(f);
        const Light light = trace(
            {element(doc::BeamSource{1.2, 7}, {-3, 0}), element(doc::ThinLens{2, f}, {0, 0})});
        ASSERT_EQ(light.segments.size(), 14u);
        for (std::size_t r = 0; r < 7; ++r) {
            // The crossing is taken at x = f with its sign: for −2 the outgoing lines are extended
            // back to the focus on the beam's side of the lens.
            EXPECT_NEAR(y_at(light.segments[r * 2 + 1], f), 0, 1e-9);
        }
    }
}

// A mirror of radius `r` at the origin facing +x: concave (r < 0) or convex.
doc::OpticalElement curved(double r, double length = 2) {
    return element(doc::CurvedMirror{length, r}, {0, 0});
}

TEST(OpticsMirror, ParaxialRaysFollowTheMirrorEquationWithHalfTheRadius) {
    struct Case {
        double radius, u;
    };

    for (const Case c : {Case{-4, 6}, Case{-4, 3}, Case{-6, 10}, Case{4, 6}, Case{6, 3}}) {
        SCOPED_TRACE(testing::Message() << "R " << c.radius << " u " << c.u);
        // Sign as distances in front of the mirror: f = R/2 is positive for a concave mirror.
        const double f = -c.radius / 2;
        // For R = −4 and u = 6, f = 2 and v = 3; for R = 4, f = −2 and v = −1.5. Unlike in the
        // lens tests, x itself is the distance in front of the mirror, so `v` can go straight to
        // `y_at`.
        const double v = 1 / (1 / f - 1 / c.u); // negative: behind the mirror
        // The narrow fan and the small height keep the rays close to the axis. A round mirror
        // meets the equation only in that limit, hence the looser 2e-5 below.
        doc::OpticalElement object = element(doc::LampSource{5, 0.004}, {c.u, 0.01}, pi);
        const Light light = trace({object, curved(c.radius)});
        ASSERT_EQ(light.segments.size(), 10u);
        for (std::size_t r = 0; r < 5; ++r) {
            const LightSegment& back = light.segments[r * 2 + 1];
            // The image of a point just off the axis is −v/u times as far off it.
            EXPECT_NEAR(y_at(back, v), -v / c.u * 0.01, 2e-5);
        }
    }
}

TEST(OpticsMirror, ParallelRaysMeetAtHalfTheRadiusAndTheArcEndsWhereItsLengthDoes) {
    for (const double h : {0.01, -0.02, 0.03}) {
        const Light light = trace({element(doc::RaySource{}, {5, h}, pi), curved(-4)});
        ASSERT_EQ(light.segments.size(), 2u);
        // A ray parallel to the axis crosses it at 4 − 2 / cos θ, where sin θ = h / 4. At h = 0.03
        // that is about 1.99994, well within the tolerance.
        EXPECT_NEAR(x_on_axis(light.segments[1]), 2, 1e-3) << h;
    }
    // An arc of length 2 and radius 4 spans 0.25 rad either side: a ray at height 1.5 misses it.
    const Light past = trace({element(doc::RaySource{}, {5, 1.5}, pi), curved(-4)});
    // The arc reaches only 4 · sin 0.25 ≈ 0.99 from the axis.
    ASSERT_EQ(past.segments.size(), 1u);
    EXPECT_TRUE(past.segments[0].escapes);
}

TEST(OpticsMirror, APlaneMirrorSendsANormalRayStraightBackAndReflectsAtEqualAngles) {
    for (const double incidence : {0.0, 0.4, -1.0}) {
        SCOPED_TRACE(incidence);
        doc::OpticalElement mirror = element(doc::PlaneMirror{2}, {0, 0}, pi / 2); // faces up
        // Aiming at x = 0.1 shows that the ray turns where it meets the mirror and not at its
        // centre. With incidence 0.4 it arrives at −π/2 + 0.4 and leaves at π/2 − 0.4.
        const Light light = trace({laser_towards({0.1, 0}, -pi / 2 + incidence), mirror});
        ASSERT_EQ(light.segments.size(), 2u);
        EXPECT_NEAR(heading(light.segments[1]), pi / 2 - incidence, 1e-9);
        EXPECT_NEAR(light.segments[1].from.x, 0.1, 1e-6);
    }
}

// ---- bodies ----------------------------------------------------------------------------------

TEST(OpticsBodies, BodyOutlinesActAsMirrorGlassOrAbsorbWhereTheyStand) {
    doc::BodyModel box;
    box.shape = doc::RectangleShape{2, 2};
    doc::BodyModel ball;
    ball.shape = doc::CircleShape{1};
    const doc::Transform turned{{3, 0}, static_cast<float>(pi / 4)};

    box.light = doc::LightSurface::Mirror;
    const std::vector<BodySurface> mirror = body_surfaces(box, {{3, 0}, 0});
    ASSERT_EQ(mirror.size(), 1u);
    const Light back = trace({element(doc::RaySource{}, {0, 0.5})}, mirror);
    ASSERT_EQ(back.segments.size(), 2u);
    // The box is 2 wide and centred at x = 3, so its near side stands at x = 2.
    EXPECT_NEAR(back.segments[0].to.x, 2, 1e-9);
    EXPECT_NEAR(heading(back.segments[1]), pi, 1e-9);

    // Turned by 45°, the box's corner points at the laser: the ray meets it at x = 3 − √2.
    box.light = doc::LightSurface::Opaque;
    // The ray meets a corner, where two sides are equally near. With an opaque body either side
    // gives the same end point.
    const Light stopped = trace({element(doc::RaySource{}, {0, 0})}, body_surfaces(box, turned));
    ASSERT_EQ(stopped.segments.size(), 1u);
    EXPECT_NEAR(stopped.segments[0].to.x, 3 - std::sqrt(2.0), 1e-6);
    EXPECT_FALSE(stopped.segments[0].escapes);

    // A glass disc (a 96-gon, turned so that a side faces the laser) takes the ray through its
    // middle straight on, once in, once out.
    ball.light = doc::LightSurface::Glass;
    ball.light_index = 1.6;
    // Half of one side's angle, about 0.033 rad. With a flat side in front, the entry and exit lie
    // cos(π/96) ≈ 0.9995 from the centre instead of a full radius.
    const double half_step = pi / 96;
    const std::vector<BodySurface> disc =
        body_surfaces(ball, {{3, 0}, static_cast<float>(half_step)});
    ASSERT_EQ(disc.size(), 1u);
    EXPECT_EQ(disc[0].outline.size(), 96u);
    EXPECT_EQ(disc[0].index, 1.6);
    const Light through = trace({element(doc::RaySource{}, {0, 0})}, disc);
    ASSERT_EQ(through.segments.size(), 3u);
    EXPECT_NEAR(through.segments[1].from.x, 3 - std::cos(half_step), 1e-6);
    EXPECT_NEAR(through.segments[2].from.x, 3 + std::cos(half_step), 1e-6);
    EXPECT_NEAR(heading(through.segments[2]), 0, 1e-6);

    // A body that takes no part lets light through.
    ball.light.reset();
    EXPECT_TRUE(body_surfaces(ball, turned).empty());
}

// ---- sources, detectors and limits -----------------------------------------------------------

TEST(OpticsSources, IntensitiesAndRaysFollowTheSourcesLight) {
    doc::OpticalElement laser = element(doc::RaySource{}, {0, 0});
    laser.wavelength = 650;
    ASSERT_EQ(emitted_rays(laser).size(), 1u);
    EXPECT_EQ(emitted_rays(laser)[0].intensity, 1);
    EXPECT_EQ(emitted_rays(laser)[0].wavelength, 650);

    doc::OpticalElement beam = element(doc::BeamSource{1.2, 7}, {0, 0});
    beam.white = true;
    const std::vector<LightRay> white = emitted_rays(beam);
    ASSERT_EQ(white.size(), 49u);
    // The seven colours share a total of 2.5 between them, whatever the number of rays in the
    // beam.
    EXPECT_NEAR(white[0].intensity, 2.5 / 7, 1e-15); // 0.357
    EXPECT_NEAR(white[0].origin.y, -0.6, 1e-7);
    // The first seven rays are one colour across the whole width, edge to edge, so position 6 is
    // that colour's other edge.
    EXPECT_NEAR(white[6].origin.y, 0.6, 1e-7);

    doc::OpticalElement lamp = element(doc::LampSource{3, 2 * pi}, {0, 0}, 0.5);
    lamp.spectrum = doc::Spectrum::Sodium;
    const std::vector<LightRay> sodium = emitted_rays(lamp);
    ASSERT_EQ(sodium.size(), 6u);
    EXPECT_NEAR(sodium[0].intensity, 0.6 * 0.9 + 0.3, 1e-15);
    // Sodium sends two lines of three rays each, so position 3 is the first ray of the second
    // line, at 0.9; the first line has 0.84.
    EXPECT_NEAR(sodium[3].intensity, 0.6 * 1.0 + 0.3, 1e-15);
    // Over a full turn the rays are a third of a turn apart. A fan that included both ends would
    // send its first and last ray the same way. Here the angle is 0.5 + 2.094 = 2.594, still below
    // π.
    EXPECT_NEAR(std::atan2(sodium[1].direction.y, sodium[1].direction.x), 0.5 + 2 * pi / 3, 1e-12);

    doc::OpticalElement one = element(doc::LampSource{1, 0.6}, {0, 0}, 0.3);
    ASSERT_EQ(emitted_rays(one).size(), 1u);
    // A lone ray goes along the lamp's axis, not along an edge of its fan.
    EXPECT_NEAR(emitted_rays(one)[0].direction.y, std::sin(0.3), 1e-12);

    // Pieces that are not sources send nothing, and a huge count is held to its limit.
    EXPECT_TRUE(emitted_rays(element(doc::PlaneMirror{}, {0, 0})).empty());
    // The count is huge but still fits an int, so the limit is what gets tested and not an
    // overflow.
    EXPECT_EQ(emitted_rays(element(doc::BeamSource{1, 2000000000}, {0, 0})).size(),
              static_cast<std::size_t>(max_rays_per_source));
}

TEST(OpticsLimits, RaysStopAtTheirSegmentLimitAndEscapeAfterTheLongestRay) {
    const Light lost = trace({element(doc::RaySource{}, {1, 1}, 0.3)});
    ASSERT_EQ(lost.segments.size(), 1u);
    EXPECT_TRUE(lost.segments[0].escapes);
    EXPECT_NEAR(seg_length(lost.segments[0]), 400, 1e-9);
    // The same lone ray with another `max_length` shows that the escape length comes from the
    // argument.
    EXPECT_NEAR(
        seg_length(
            trace_light(std::vector{element(doc::RaySource{}, {0, 0})}, {}, 1000).segments[0]),
        1000, 1e-9);

    // Two mirrors facing each other hold a normal ray for good: it stops after its limit.
    const Light caught =
        trace({element(doc::RaySource{}, {0, 0}), element(doc::PlaneMirror{2}, {1, 0}, pi),
               element(doc::PlaneMirror{2}, {-1, 0})});
    // The first segment is 1 m long and the others 2 m. The last one ends on a mirror like the
    // rest, so reaching the limit does not mark it as escaping.
    EXPECT_EQ(caught.segments.size(), static_cast<std::size_t>(max_segments_per_ray));
    for (const LightSegment& s : caught.segments) {
        EXPECT_FALSE(s.escapes);
    }
}

TEST(OpticsDetectors, ScreensRecordWhereLightLandsAndDetectorsAreListedByIndex) {
    doc::OpticalElement white = element(doc::RaySource{}, {0, 0});
    white.white = true;
    // `lit` counts positions over the whole list, sources included: the detectors stand at 0 and
    // 4. The laser at (0, 3) goes up and is caught at y = 5 before it can reach y = 9, while the
    // white one meets only the screen.
    const Light light =
        trace({element(doc::LightDetector{0.3}, {0, 5}, -pi / 2), white,
               element(doc::LightScreen{3}, {4, 0}, pi), element(doc::RaySource{}, {0, 3}, pi / 2),
               element(doc::LightDetector{0.3}, {0, 9}, -pi / 2)});
    ASSERT_EQ(light.hits.size(), 7u);
    EXPECT_NEAR(light.hits[0].point.x, 4, 1e-9);
    EXPECT_EQ(light.hits[0].wavelength, 650);
    EXPECT_EQ(light.hits[6].wavelength, 430);
    EXPECT_EQ(light.lit, std::vector<std::size_t>{0}) << "the nearer detector shades the other";
}

TEST(OpticsBadInput, FaultyPiecesNeitherTrapNorBendLightIntoNaN) {
    const double nan = std::nan("");
    // Height 0.1 keeps the laser off the lens centre, where a working lens would let it go
    // straight on too.
    doc::OpticalElement laser = element(doc::RaySource{}, {-3, 0.1});
    doc::OpticalElement nan_source = laser;
    nan_source.angle = nan;
    doc::OpticalElement nan_wavelength = laser;
    nan_wavelength.wavelength = nan;
    doc::OpticalElement violet = laser;
    // Away from 589 nm the dispersion takes effect. In the last case it brings the index to 1.5 −
    // 1e9 · 3.37e-6, about −3366.
    violet.wavelength = 400;
    doc::OpticalElement nan_mirror = element(doc::PlaneMirror{2}, {0, 0}, pi);
    nan_mirror.center.x = static_cast<float>(nan);

    struct Case {
        std::string name;
        std::vector<doc::OpticalElement> elements;
        // When false, only finite numbers and segment lengths within the limit are checked,
        // because the path is not laid down.
        bool passes; // the laser goes straight on as if the piece were not there
    };

    const Case cases[] = {
        {"lens of focal length 0", {laser, lens(0)}, true},
        {"lens of NaN focal length", {laser, lens(nan)}, true},
        {"mirror of length 0", {laser, element(doc::PlaneMirror{0}, {0, 0}, pi)}, true},
        {"mirror at NaN", {laser, nan_mirror}, true},
        {"curved mirror of radius 0", {laser, curved(0)}, true},
        {"glass of two corners", {laser, glass({{0, -1}, {0, 1}})}, true},
        {"glass of no area", {laser, glass({{0, -1}, {0, 1}, {0, 0}})}, true},
        {"glass of index 0", {laser, glass({{0, -1}, {1, -1}, {1, 1}}, 0)}, true},
        {"glass of NaN index", {laser, glass({{0, -1}, {1, -1}, {1, 1}}, nan)}, true},
        {"source of NaN angle", {nan_source}, false},
        {"source of NaN wavelength", {nan_wavelength}, false},
        {"overlapping blocks",
         {laser, block(), block(1.7), element(doc::ThinLens{2, 1}, {0, 0})},
         false},
        {"source inside glass and a lens",
         {element(doc::LampSource{31, 2 * pi}, {0, 0}), block(), lens(0.001)},
         false},
        {"glass whose index law goes below zero",
         {violet, glass({{0, -1}, {1, -1}, {1, 1}}, 1.5, -1e9)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Light light = trace(c.elements);
        EXPECT_TRUE(all_finite(light));
        for (const LightSegment& s : light.segments) {
            EXPECT_LE(seg_length(s), 400 + 1e-9);
        }
        if (c.passes) {
            ASSERT_EQ(light.segments.size(), 1u);
            // One escaping segment on an unchanged heading means that the piece neither caught,
            // split nor bent the ray.
            EXPECT_TRUE(light.segments[0].escapes);
            EXPECT_NEAR(heading(light.segments[0]), 0, 1e-12);
        }
    }
}

} // namespace
} // namespace vt::labs
