#pragma once

// The optics bench's ray tracer. Sources send rays; each ray goes straight to the nearest
// surface (a mirror, a thin lens, an edge of glass, a screen, a detector or the outline of a body
// marked as mirror, glass or opaque), is reflected, bent or caught there, and goes on until it
// is caught, leaves the bench or has made its limit of segments. Every ray is tested against
// every surface: a bench has few pieces.

#include "core/plane_vector.h"
#include "document/optical_element.h"
#include "document/scene_model.h"

#include <cstddef>
#include <span>
#include <vector>

namespace vt::labs {

/// One ray as a source sends it.
struct LightRay {
    PlaneVector origin;    ///< m
    PlaneVector direction; ///< unit
    double wavelength = 0; ///< nm
    double intensity = 1;  ///< relative
};

/// One straight piece of a ray's path.
struct LightSegment {
    PlaneVector from; ///< m
    PlaneVector to;   ///< m
    double wavelength = 0;
    double intensity = 0;
    bool escapes = false; ///< the ray left the bench without meeting anything
};

/// Where a ray landed on a screen.
struct ScreenHit {
    PlaneVector point;     ///< m
    double wavelength = 0; ///< nm
};

/// What the light of a bench does.
struct Light {
    std::vector<LightSegment> segments;
    std::vector<ScreenHit> hits;
    std::vector<std::size_t> lit; ///< detectors that light reached, as positions in the
                                  ///< elements' list, ascending
};

/// The outline of a body that takes part in the light, placed as it stands in the frame traced.
struct BodySurface {
    doc::LightSurface surface = doc::LightSurface::Opaque;
    double index = 1.5;               ///< refractive index of a glass body at 589 nm
    std::vector<PlaneVector> outline; ///< m, a closed polygon, either way round
};

/// A ray goes on for at most this many segments (light caught between two mirrors stops).
inline constexpr int max_segments_per_ray = 60;
/// A beam or lamp sends at most this many rays of each wavelength; a larger count is read as it.
inline constexpr int max_rays_per_source = 1000;
/// A trace follows at most this many rays in all, the first sources' first.
inline constexpr std::size_t max_traced_rays = 20000;
/// A ray starts (and starts again after each surface) this far along its way, m, and a surface
/// nearer than `min_hit_distance` is the one it just left.
inline constexpr double restart_offset = 1e-7;
inline constexpr double min_hit_distance = 1e-9;
/// Rays weaker than this are not traced.
inline constexpr double faintest_ray = 0.02;

/// The rays `element` sends, one copy per wavelength of its light; none when it is not a source
/// or has a number that is not finite. A count above `max_rays_per_source` sends that many.
std::vector<LightRay> emitted_rays(const doc::OpticalElement& element);

/// Traces every source of `elements` through the other elements and the `bodies`. A ray that
/// meets nothing within `max_length` (m) makes one segment of that length marked as escaping.
/// Elements whose numbers could bend light into nonsense (a lens of focal length 0, a size that
/// is not positive, a number that is not finite) let light pass as if they were not there.
Light trace_light(std::span<const doc::OpticalElement> elements,
                  std::span<const BodySurface> bodies, double max_length);

/// The outlines, in the scene, of `body` placed at `pose`: one polygon per part (a circle as a
/// regular 96-sided polygon); nothing when the body has no light surface.
std::vector<BodySurface> body_surfaces(const doc::BodyModel& body, const doc::Transform& pose);

/// The distance a ray may go, m: 400 of the scene's length unit (400 m without a unit scale).
double longest_ray(const doc::SceneModel& scene);

} // namespace vt::labs
