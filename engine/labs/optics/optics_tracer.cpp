/*
 * Follows rays of light through a plane scene of mirrors, lenses, glass, screens, detectors and
 * body outlines. Elements and placed bodies are first flattened into one set of surfaces: straight
 * edges grouped into outlines, and arcs for curved mirrors. Each source's rays are then followed
 * one by one: find the nearest surface ahead, record the segment, then turn or stop. Directions
 * must stay at unit length, because the circle and arc tests take the ray's parameter to be a
 * distance. The surfaces must be complete before tracing starts, since the tracer holds pointers
 * into their lists.
 */
#include "labs/optics/optics_tracer.h"

#include "labs/optics/light_spectra.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <variant>

namespace vt::labs {

namespace {

using P = PlaneVector;

P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}

P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}

P operator*(double k, P a) {
    return {k * a.x, k * a.y};
}

double dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}

double cross(P a, P b) {
    // Positive when `b` lies counter-clockwise from `a`. Its size is |a| |b| times the sine of the
    // angle between them, which is what the parallel test and the polygon's area rest on.
    return a.x * b.y - a.y * b.x;
}

double length(P a) {
    return std::hypot(a.x, a.y);
}

bool finite(double v) {
    return std::isfinite(v);
}

bool finite(P p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

P at(const doc::Vector2& v) {
    return {v.x, v.y};
}

P direction(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

// Sides of a polygon closer to parallel with a ray than this (the sine of the angle between them)
// are not met by it.
constexpr double parallel_sine = 1e-14;
// A circle standing for a round body has this many corners.
constexpr int round_body_corners = 96;

// What a surface does to light that reaches it.
enum class Act { Mirror, Lens, Glass, Screen, Detector, Absorb };

// A straight surface from `p` to `q`.
struct Edge {
    // One record serves every act, so fields that an act does not use keep their defaults.
    P p;
    P q;
    Act act = Act::Absorb;
    std::size_t element = 0; // the detector's place in the elements' list
    P normal;                // a mirror's normal; the outward normal of a glass edge
    P centre;                // a lens's centre, axis (its normal) and the line it lies along
    P axis;
    P along;
    double focal_length = 0;
    double index = 1;      // glass at 589 nm
    double dispersion = 0; // nm²
    P side;                // q − p
    double parallel = 0;   // |side × d| at or below this: the ray runs along the edge
};

// A curved mirror: the arc of `radius` round `centre` within `half_angle` of `axis`.
struct Arc {
    P centre;
    P axis;
    double radius = 0;
    double half_angle = 0;
};

// Edges `begin` … `end` − 1 of one outline, all within `radius` of `centre`: a ray that passes
// that circle by, or reaches it only beyond a nearer hit, meets none of them. Straight elements
// are outlines of one edge with no circle round them.
struct Outline {
    std::size_t begin = 0;
    std::size_t end = 0;
    P centre;
    double radius = INFINITY;
};

struct Surfaces {
    std::vector<Edge> edges;
    std::vector<Outline> outlines;
    std::vector<Arc> arcs;
};

void add_edge(Surfaces& out, Edge e) {
    // Worked out once per edge because `meet_edge` needs them for every ray. The limit grows with
    // the side, as |side × d| does: a side of length 2 gets 2e-14.
    e.side = e.q - e.p;
    e.parallel = parallel_sine * length(e.side);
    out.edges.push_back(e);
}

void add_polygon(Surfaces& out, const std::vector<P>& corners, Edge kind) {
    const std::size_t n = corners.size();
    if (n < 2) {
        return;
    }
    double twice_area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        twice_area += cross(corners[i], corners[(i + 1) % n]);
    }
    // An outline of no area (its corners on one line) has no inside for light to cross.
    if (!(std::abs(twice_area) > 1e-12)) {
        return;
    }
    // A counter-clockwise outline has its outside on the right of each side.
    const double outward = twice_area >= 0 ? 1 : -1;
    // The circle is centred on the mean of the corners and reaches the farthest one. A disc is
    // convex, so it then holds the sides as well.
    Outline outline;
    outline.begin = out.edges.size();
    for (const P& c : corners) {
        outline.centre = outline.centre + (1.0 / static_cast<double>(n)) * c;
    }
    outline.radius = 0;
    for (const P& c : corners) {
        outline.radius = std::max(outline.radius, length(c - outline.centre));
    }
    // A little room, so that a ray grazing a corner is never turned away by rounding.
    outline.radius = outline.radius * (1 + 1e-9) + 1e-9;
    for (std::size_t i = 0; i < n; ++i) {
        const P p = corners[i];
        const P q = corners[(i + 1) % n];
        const P side = q - p;
        const double len = length(side);
        // A repeated corner gives a side of no length, which has no normal. Leaving it out opens
        // no gap, as its neighbours meet at that same point.
        if (!(len > 0) || !finite(len)) {
            continue;
        }
        Edge e = kind;
        e.p = p;
        e.q = q;
        // The side turned a quarter turn clockwise and scaled to unit length. The bottom side (1,
        // 0) of a counter-clockwise square gives (0, −1), which points out of it; a clockwise
        // outline has the sign flipped. `through_glass` tells entering from leaving by this
        // direction.
        e.normal = (outward / len) * P{side.y, -side.x};
        add_edge(out, e);
    }
    outline.end = out.edges.size();
    // `may_meet` reads an infinite radius as no circle at all, so these edges are tested against
    // every ray instead of being skipped by a bad comparison.
    if (!finite(outline.radius)) {
        outline.radius = INFINITY;
    }
    out.outlines.push_back(outline);
}

// A straight element's ends: its length across its normal, centred on its centre.
void add_straight(Surfaces& out, const doc::OpticalElement& el, double len, Edge kind) {
    // The angle is that of the normal, so an element at angle 0 stands upright. With length 2 and
    // centre (5, 0) it runs from (5, −1) to (5, 1).
    const P a = direction(el.angle);
    const P b{-a.y, a.x};
    const P c = at(el.center);
    kind.p = c - (len / 2) * b;
    kind.q = c + (len / 2) * b;
    kind.normal = a;
    kind.centre = c;
    kind.axis = a;
    kind.along = b;
    Outline single;
    single.begin = out.edges.size();
    add_edge(out, kind);
    single.end = out.edges.size();
    out.outlines.push_back(single);
}

bool positive(double v) {
    // NaN fails the first comparison, so it is refused along with infinity, zero and negative
    // values.
    return v > 0 && finite(v);
}

void add_element(Surfaces& out, const doc::OpticalElement& el, std::size_t index) {
    // Elements with unusable numbers are dropped without a message, and sources add no surface, so
    // light passes through them. `index` remains the place in the caller's list, so dropped
    // elements do not shift the others.
    if (!finite(at(el.center)) || !finite(el.angle)) {
        return;
    }
    std::visit(
        [&](const auto& kind) {
            using K = std::decay_t<decltype(kind)>;
            Edge e;
            e.element = index;
            if constexpr (std::is_same_v<K, doc::PlaneMirror>) {
                if (positive(kind.length)) {
                    e.act = Act::Mirror;
                    add_straight(out, el, kind.length, e);
                }
            } else if constexpr (std::is_same_v<K, doc::ThinLens>) {
                if (positive(kind.length) && finite(kind.focal_length) && kind.focal_length != 0) {
                    e.act = Act::Lens;
                    e.focal_length = kind.focal_length;
                    add_straight(out, el, kind.length, e);
                }
            } else if constexpr (std::is_same_v<K, doc::LightScreen>) {
                if (positive(kind.length)) {
                    e.act = Act::Screen;
                    add_straight(out, el, kind.length, e);
                }
            } else if constexpr (std::is_same_v<K, doc::LightDetector>) {
                if (positive(kind.length)) {
                    e.act = Act::Detector;
                    add_straight(out, el, kind.length, e);
                }
            } else if constexpr (std::is_same_v<K, doc::CurvedMirror>) {
                if (positive(kind.length) && finite(kind.radius) && kind.radius != 0) {
                    const P a = direction(el.angle);
                    const double r = std::abs(kind.radius);
                    Arc arc;
                    // The sign of the radius chooses the side on which the centre of curvature
                    // lies. For a mirror at the origin with angle 0, radius 2 puts it at (−2, 0)
                    // and radius −2 at (2, 0); either way the arc passes through the element's
                    // centre.
                    arc.centre = at(el.center) - kind.radius * a;
                    arc.radius = r;
                    // From the centre of curvature towards the mirror's middle.
                    arc.axis = kind.radius < 0 ? -1.0 * a : a;
                    // The length is measured along the arc: length 1 at radius 2 gives 0.25 rad to
                    // each side. The cap at π is a full circle.
                    arc.half_angle = std::min(kind.length / (2 * r), std::numbers::pi);
                    if (finite(arc.centre) && finite(arc.half_angle)) {
                        out.arcs.push_back(arc);
                    }
                }
            } else if constexpr (std::is_same_v<K, doc::GlassPolygon>) {
                const double d = el.dispersion.value_or(crown_dispersion);
                if (kind.vertices.size() >= 3 && positive(kind.index) && finite(d)) {
                    const double cs = std::cos(el.angle);
                    const double sn = std::sin(el.angle);
                    std::vector<P> corners;
                    for (const doc::Vector2& v : kind.vertices) {
                        corners.push_back(at(el.center) +
                                          P{cs * v.x - sn * v.y, sn * v.x + cs * v.y});
                    }
                    // One corner that is not finite drops the whole polygon, since the remaining
                    // corners would make a different shape.
                    if (std::all_of(corners.begin(), corners.end(),
                                    [](P p) { return finite(p); })) {
                        e.act = Act::Glass;
                        e.index = kind.index;
                        e.dispersion = d;
                        add_polygon(out, corners, e);
                    }
                }
            }
        },
        el.kind);
}

// The distance along the ray (o, d) to the edge, if it meets it beyond the ray's start.
std::optional<double> meet_edge(P o, P d, const Edge& e) {
    const P side = e.side;
    // Solves o + t·d = p + s·side by cross products. From (0, 0) along (1, 0) to the edge (5,
    // −1)–(5, 1), the denominator is 2, t = 10 / 2 = 5 and s = 1 / 2, the middle of the edge.
    const double denominator = cross(d, side);
    if (std::abs(denominator) <= e.parallel) {
        return std::nullopt;
    }
    const P w = e.p - o;
    const double t = cross(w, side) / denominator;
    const double s = cross(w, d) / denominator;
    // The least distance keeps a ray from meeting again the surface it has just left. Both ends of
    // the edge count, so sides that share a corner leave no gap there.
    if (t > min_hit_distance && s >= 0 && s <= 1) {
        return t;
    }
    return std::nullopt;
}

// False only when the ray (o, d) cannot meet the outline's circle before `nearest`.
bool may_meet(P o, P d, const Outline& outline, double nearest) {
    if (!finite(outline.radius)) {
        return true;
    }
    // Solves |m + t·d| = radius for a `d` of unit length. From the origin along +x to a circle of
    // radius 1 round (5, 0), b = −5, c = 24 and disc = 1, so the ray enters at 4 and the outline
    // matters only if nothing nearer than that was found.
    const P m = o - outline.centre;
    const double c = dot(m, m) - outline.radius * outline.radius;
    if (c <= 0) {
        return true; // the ray starts inside
    }
    const double b = dot(m, d);
    const double disc = b * b - c;
    if (b > 0 || disc < 0) {
        return false; // going away from it, or passing it by
    }
    return -b - std::sqrt(disc) < nearest;
}

bool on_arc(const Arc& arc, P point) {
    const P r = point - arc.centre;
    // The absolute value folds both sides of the axis together, giving an angle from 0 to π. A
    // half angle of π therefore accepts the whole circle.
    const double angle = std::atan2(std::abs(cross(arc.axis, r)), dot(arc.axis, r));
    return angle <= arc.half_angle;
}

std::optional<double> meet_arc(P o, P d, const Arc& arc) {
    const P m = o - arc.centre;
    const double b = dot(m, d);
    const double c = dot(m, m) - arc.radius * arc.radius;
    const double disc = b * b - c;
    if (!(disc >= 0)) {
        return std::nullopt;
    }
    const double root = std::sqrt(disc);
    // The nearer crossing is tried first, but it may lie behind the start or on the part of the
    // circle that is not mirror. With the centre at (0, 0), radius 2 and axis +x, a ray from (−5,
    // 0) along +x crosses at 3 and 7; only the second, at (2, 0), is on the arc.
    for (const double t : {-b - root, -b + root}) {
        if (t > min_hit_distance && on_arc(arc, o + t * d)) {
            return t;
        }
    }
    return std::nullopt;
}

P reflect(P d, P n) {
    // `n` must have unit length, but its sign does not matter, so mirrors reflect from both faces.
    return d - (2 * dot(d, n)) * n;
}

P normalised(P v) {
    const double len = length(v);
    // A vector of no length has no direction; the NaN makes `trace_ray` end the ray.
    return len > 0 ? (1 / len) * v : P{NAN, NAN};
}

// Where a ray goes on from glass edge `e`: bent by Snell's law, or reflected when it cannot
// leave (total internal reflection).
P through_glass(P d, const Edge& e, double wavelength) {
    const double n = refractive_index(e.index, e.dispersion, wavelength);
    // Without a usable index at this wavelength the ray goes straight on.
    if (!positive(n)) {
        return d;
    }
    // The outward normal alone decides this, and the outside is taken to have index 1.
    const bool entering = dot(d, e.normal) < 0;
    const double eta = entering ? 1 / n : n;
    const P facing = entering ? e.normal : -1.0 * e.normal;
    const double cos_in = -dot(d, facing);
    // The squared cosine of the angle after refraction. Leaving glass of index 1.5 at 45° gives 1
    // − 2.25 · 0.5 = −0.125, so no refracted ray exists and the light is reflected inside.
    // Entering at 45° gives about 0.78.
    const double k = 1 - eta * eta * (1 - cos_in * cos_in);
    if (k < 0) {
        return reflect(d, facing);
    }
    return normalised(eta * d + (eta * cos_in - std::sqrt(k)) * facing);
}

P through_lens(P d, P hit, const Edge& e) {
    // The thin lens changes the ray's slope by −h / f, where h is the height of the hit above the
    // lens's centre. A ray parallel to the axis at h = 1 with f = 2 leaves with slope −0.5 and
    // crosses the axis 2 further on; a negative f bends it away.
    const double h = dot(hit - e.centre, e.along);
    const double across = dot(d, e.axis);
    // Keeps the ray travelling the way it came, so the lens works from either side. The floor of
    // 1e-12 in the next step prevents a division by zero for a ray running along the lens.
    const double s = across >= 0 ? 1 : -1;
    const double slope = dot(d, e.along) / std::max(std::abs(across), 1e-12) - h / e.focal_length;
    return normalised(s * e.axis + slope * e.along);
}

void trace_ray(const Surfaces& surfaces, LightRay ray, double max_length, Light& out,
               std::vector<bool>& lit) {
    P o = ray.origin;
    P d = ray.direction;
    // The limit on segments ends rays that would otherwise bounce for ever, for example between
    // two facing mirrors.
    for (int segment = 0; segment < max_segments_per_ray; ++segment) {
        // The limit applies to each segment, not to the whole path. If nothing nearer is found,
        // the segment is drawn to this length and marked as escaping.
        double nearest = max_length;
        const Edge* edge = nullptr;
        const Arc* arc = nullptr;
        for (const Outline& outline : surfaces.outlines) {
            if (!may_meet(o, d, outline, nearest)) {
                continue;
            }
            for (std::size_t i = outline.begin; i < outline.end; ++i) {
                const Edge& e = surfaces.edges[i];
                // `nearest` shrinks with each hit, which lets `may_meet` skip more outlines. At
                // equal distances the surface added first wins. Setting one of `edge` and `arc`
                // clears the other, so at most one is in force.
                if (const std::optional<double> t = meet_edge(o, d, e); t && *t < nearest) {
                    nearest = *t;
                    edge = &e;
                    arc = nullptr;
                }
            }
        }
        for (const Arc& a : surfaces.arcs) {
            if (const std::optional<double> t = meet_arc(o, d, a); t && *t < nearest) {
                nearest = *t;
                arc = &a;
                edge = nullptr;
            }
        }
        const P hit = o + nearest * d;
        if (!finite(hit)) {
            return;
        }
        const bool escapes = edge == nullptr && arc == nullptr;
        // Recorded before the surface acts, so the last stretch to a screen, detector or opaque
        // side is drawn too. The intensity is passed on unchanged, as no surface here dims a ray.
        out.segments.push_back({o, hit, ray.wavelength, ray.intensity, escapes});
        if (escapes) {
            return;
        }
        P next;
        if (arc != nullptr) {
            // The normal of an arc at the hit is the radius through it.
            next = reflect(d, normalised(hit - arc->centre));
        } else {
            switch (edge->act) {
            case Act::Mirror:
                next = reflect(d, edge->normal);
                break;
            case Act::Lens:
                next = through_lens(d, hit, *edge);
                break;
            case Act::Glass:
                next = through_glass(d, *edge, ray.wavelength);
                break;
            case Act::Screen:
                out.hits.push_back({hit, ray.wavelength});
                return;
            case Act::Detector:
                // Many rays may set the same flag, so a detector is listed once however much light
                // it gets. The ray ends here, and what lies behind the detector stays in its
                // shadow.
                lit[edge->element] = true;
                return;
            case Act::Absorb:
                return;
            }
        }
        if (!finite(next)) {
            return;
        }
        d = next;
        // Starting slightly ahead of the hit, together with the least distance in the meeting
        // tests, stops rounding from making the ray strike the same point again.
        o = hit + restart_offset * d;
    }
}

std::vector<P> body_polygon(const doc::Shape& shape) {
    std::vector<P> corners;
    if (const auto* circle = std::get_if<doc::CircleShape>(&shape)) {
        // The corners lie on the circle, so the sides dip inside it by at most about 0.05% of the
        // radius. Corners are given in the shape's own frame, and a shape of none of these kinds
        // gives an empty list.
        for (int k = 0; k < round_body_corners; ++k) {
            const double a = 2 * std::numbers::pi * k / round_body_corners;
            corners.push_back(static_cast<double>(circle->radius) * direction(a));
        }
    } else if (const auto* box = std::get_if<doc::RectangleShape>(&shape)) {
        const double w = box->width / 2.0;
        const double h = box->height / 2.0;
        corners = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    } else if (const auto* polygon = std::get_if<doc::PolygonShape>(&shape)) {
        for (const doc::Vector2& v : polygon->vertices) {
            corners.push_back(at(v));
        }
    }
    return corners;
}

void place(std::vector<P>& corners, P offset, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (P& p : corners) {
        // Turns about the origin first and shifts afterwards; the other order would swing the
        // offset round too.
        p = offset + P{c * p.x - s * p.y, s * p.x + c * p.y};
    }
}

} // namespace

std::vector<LightRay> emitted_rays(const doc::OpticalElement& el) {
    std::vector<LightRay> rays;
    const double theta = el.angle;
    const P c = at(el.center);
    // An empty list is the answer for unusable numbers and for elements that are not sources, so
    // `trace_light` can ask every element without checking its kind.
    if (!finite(theta) || !finite(c)) {
        return rays;
    }
    // The geometry of the rays, one wavelength's worth.
    std::vector<std::pair<P, double>> starts; // origin and direction angle
    if (std::holds_alternative<doc::RaySource>(el.kind)) {
        starts.push_back({c, theta});
    } else if (const auto* beam = std::get_if<doc::BeamSource>(&el.kind)) {
        if (!finite(beam->width)) {
            return rays;
        }
        const int n = std::clamp(beam->count, 1, max_rays_per_source);
        const P across{-std::sin(theta), std::cos(theta)};
        for (int i = 0; i < n; ++i) {
            // Spreads the rays evenly with one on each rim: width 2 and 5 rays give −1, −0.5, 0,
            // 0.5 and 1. A single ray goes through the centre, as n − 1 would divide by zero.
            const double o = n == 1 ? 0.0 : beam->width * (static_cast<double>(i) / (n - 1) - 0.5);
            starts.push_back({c + o * across, theta});
        }
    } else if (const auto* lamp = std::get_if<doc::LampSource>(&el.kind)) {
        if (!finite(lamp->spread)) {
            return rays;
        }
        const int n = std::clamp(lamp->count, 1, max_rays_per_source);
        for (int i = 0; i < n; ++i) {
            double a = theta;
            // Over a full turn the first and last rays would coincide, so the step is a turn
            // divided by n: 4 rays leave at 0°, 90°, 180° and 270°. A narrower fan includes both
            // rims, so 90° with 3 rays gives −45°, 0° and 45°.
            if (lamp->spread >= 2 * std::numbers::pi) {
                a = theta + 2 * std::numbers::pi * i / n;
            } else if (n > 1) {
                a = theta + lamp->spread * (static_cast<double>(i) / (n - 1) - 0.5);
            }
            starts.push_back({c, a});
        }
    } else {
        return rays;
    }

    std::vector<std::pair<double, double>> colours; // wavelength and starting intensity
    // A spectrum takes precedence over `white`, and `white` over the single wavelength. If none of
    // them is usable, the source emits nothing.
    if (el.spectrum) {
        for (const SpectrumLine& line : spectrum_lines(*el.spectrum)) {
            // Lifts weak lines so that they still show: a line of intensity 1 starts at 0.9 and
            // one of 0.1 at 0.36.
            colours.push_back({line.wavelength, 0.6 * line.intensity + 0.3});
        }
    } else if (el.white) {
        const double n = white_wavelengths.size();
        for (const double w : white_wavelengths) {
            // Shares the brightness among the wavelengths but never goes below 0.35, so 5 of them
            // would get 0.5 each and 10 would get 0.35.
            colours.push_back({w, std::max(2.5 / n, 0.35)});
        }
    } else if (positive(el.wavelength)) {
        colours.push_back({el.wavelength, 1.0});
    }
    for (const auto& [wavelength, intensity] : colours) {
        if (!(intensity > faintest_ray)) {
            continue;
        }
        for (const auto& [origin, angle] : starts) {
            rays.push_back({origin, direction(angle), wavelength, intensity});
        }
    }
    return rays;
}

Light trace_light(std::span<const doc::OpticalElement> elements,
                  std::span<const BodySurface> bodies, double max_length) {
    // A length that is zero, negative or not finite falls back to the value `longest_ray` gives
    // for a scene without a scale.
    if (!positive(max_length)) {
        max_length = 400;
    }
    Surfaces surfaces;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        add_element(surfaces, elements[i], i);
    }
    for (const BodySurface& body : bodies) {
        // One point that is not finite leaves the whole body out. An empty outline passes this
        // test but is dropped by `add_polygon`.
        if (!std::all_of(body.outline.begin(), body.outline.end(), [](P p) { return finite(p); })) {
            continue;
        }
        Edge kind;
        switch (body.surface) {
        case doc::LightSurface::Mirror:
            kind.act = Act::Mirror;
            break;
        case doc::LightSurface::Glass:
            if (!positive(body.index)) {
                // Inside the switch this moves on to the next body, so the glass gets no outline
                // at all.
                continue;
            }
            kind.act = Act::Glass;
            kind.index = body.index;
            kind.dispersion = crown_dispersion;
            break;
        case doc::LightSurface::Opaque:
            kind.act = Act::Absorb;
            break;
        }
        add_polygon(surfaces, body.outline, kind);
    }

    Light light;
    std::vector<bool> lit(elements.size(), false);
    std::size_t traced = 0;
    for (const doc::OpticalElement& el : elements) {
        for (const LightRay& ray : emitted_rays(el)) {
            // The allowance is shared by all sources in list order. The break leaves only the
            // inner loop, but the count stays at the limit, so later sources trace nothing either.
            if (traced == max_traced_rays) {
                break;
            }
            ++traced;
            trace_ray(surfaces, ray, max_length, light, lit);
        }
    }
    // Collecting by position gives an ascending list without duplicates, which the binary searches
    // in `optics_run.cpp` depend on.
    for (std::size_t i = 0; i < lit.size(); ++i) {
        if (lit[i]) {
            light.lit.push_back(i);
        }
    }
    return light;
}

std::vector<BodySurface> body_surfaces(const doc::BodyModel& body, const doc::Transform& pose) {
    std::vector<BodySurface> out;
    if (!body.light) {
        return out;
    }
    const double index = body.light_index.value_or(1.5);
    auto add = [&](std::vector<P> corners) {
        // The last step from the body's own frame to the scene's, shared by single shapes and
        // parts.
        place(corners, at(pose.position), pose.angle);
        if (corners.size() >= 2) {
            out.push_back({*body.light, index, std::move(corners)});
        }
    };
    // When there are parts, they stand in for `body.shape`, which is then not read.
    if (body.parts && !body.parts->empty()) {
        for (const doc::BodyPart& part : *body.parts) {
            std::vector<P> corners = body_polygon(part.shape);
            // A part is placed within the body before `add` applies the body's pose, and the order
            // matters. A part centred at (1, 0) on a body at (5, 0) turned a quarter turn ends up
            // centred at (5, 1).
            place(corners, at(part.offset), part.angle);
            add(std::move(corners));
        }
    } else {
        add(body_polygon(body.shape));
    }
    return out;
}

double longest_ray(const doc::SceneModel& scene) {
    const auto& scale = scene.world_settings.unit_scale;
    if (scale && positive(scale->length)) {
        // The reach follows the scene's unit of length, so a scale of 0.01 gives rays of 4 instead
        // of 400.
        return 400 * scale->length;
    }
    return 400;
}

} // namespace vt::labs
