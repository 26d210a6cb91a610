/*
 * Builds new optics pieces from preset shapes and decides whether an element may take a place in a
 * scene. A replacement passes through check_optical_element, which tests the fields every element
 * has and then hands the variant to check_kind, where glass goes on to check_glass. The first
 * refusal found ends the work and travels back as the Status. A new piece is returned to the
 * caller, not added: the scene is read only for the identifiers already taken. No state is kept
 * between calls.
 */
#include "editing/optics_edits.h"

#include "base/unique_id.h"
#include "editing/edit_context.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace vt::editing {

namespace {

// The most rays one source may send of each colour; the tracer reads more as this many.
constexpr int most_rays = 1000;

bool finite(double v) {
    return std::isfinite(v);
}

bool positive(double v) {
    return v > 0 && std::isfinite(v);
}

// Where one type covers two pieces, the sign of its parameter picks the name: a radius of -4 gives
// "Concave Mirror", 4 gives "Convex Mirror". Glass is "Glass" whatever its corners, because the
// kind does not record whether it began as a block or a prism. The last branch takes every
// remaining alternative, so a type added to the variant would be called "Detector" until it gets a
// branch of its own.
std::string name_by_kind(const doc::OpticsKind& kind) {
    return std::visit(
        [](const auto& k) -> std::string {
            using K = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<K, doc::RaySource>) {
                return "Laser";
            } else if constexpr (std::is_same_v<K, doc::BeamSource>) {
                return "Beam";
            } else if constexpr (std::is_same_v<K, doc::LampSource>) {
                return "Lamp";
            } else if constexpr (std::is_same_v<K, doc::PlaneMirror>) {
                return "Mirror";
            } else if constexpr (std::is_same_v<K, doc::CurvedMirror>) {
                return k.radius < 0 ? "Concave Mirror" : "Convex Mirror";
            } else if constexpr (std::is_same_v<K, doc::ThinLens>) {
                return k.focal_length < 0 ? "Diverging Lens" : "Converging Lens";
            } else if constexpr (std::is_same_v<K, doc::GlassPolygon>) {
                return "Glass";
            } else if constexpr (std::is_same_v<K, doc::LightScreen>) {
                return "Screen";
            } else {
                return "Detector";
            }
        },
        kind);
}

// Whether the segments ab and cd cross at a point inside both.
bool cross_properly(doc::Vector2 a, doc::Vector2 b, doc::Vector2 c, doc::Vector2 d) {
    // The sign of the cross product of pq and pr: 1 when r lies left of the line from p to q, -1
    // when right, 0 when on it. The coordinates are widened to double before the products are
    // formed.
    auto side = [](doc::Vector2 p, doc::Vector2 q, doc::Vector2 r) {
        const double s = (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.y) - p.y) -
                         (static_cast<double>(q.y) - p.y) * (static_cast<double>(r.x) - p.x);
        return (s > 0) - (s < 0);
    };
    // Each segment must have the other's ends on opposite sides. For (0,0)-(2,2) and (2,0)-(0,1)
    // the signs are -1 and 1, then 1 and -1, so both products are -1 and they cross. An end lying
    // on the other line gives a product of 0, so segments that only touch do not count.
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// The order matters: the area and crossing tests below rely on at least three corners with finite
// coordinates.
Status check_glass(const doc::GlassPolygon& g) {
    const std::vector<doc::Vector2>& v = g.vertices;
    if (v.size() < 3) {
        return refuse("A piece of glass needs three corners or more.");
    }
    if (!std::all_of(v.begin(), v.end(),
                     [](doc::Vector2 p) { return finite(p.x) && finite(p.y); })) {
        return refuse("The corners of the glass must be finite numbers.");
    }
    if (!positive(g.index)) {
        return refuse("A refractive index must be a positive number.");
    }
    // The shoelace sum, twice the signed area. Its sign tells only which way round the corners
    // run, so the absolute value is compared and either direction is accepted.
    double twice_area = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const doc::Vector2 p = v[i];
        const doc::Vector2 q = v[(i + 1) % v.size()];
        twice_area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    // Corners (0,0), (1,1), (2,2) sum to 0 and are refused here. The small threshold allows for
    // rounding, and the negated comparison would refuse a NaN too.
    if (!(std::abs(twice_area) > 1e-12)) {
        return refuse("The glass has no area: its corners lie on one line.");
    }
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Side i runs from corner i to the next. Starting at i + 2 leaves out the neighbouring
        // side, which shares a corner with it. A triangle therefore has no pair to test, and a
        // quadrilateral has two: sides 0 and 2, and sides 1 and 3.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue; // the first and last sides meet at a corner
            }
            if (cross_properly(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n])) {
                return refuse("The sides of the glass must not cross.");
            }
        }
    }
    return {};
}

Status check_kind(const doc::OpticsKind& kind) {
    return std::visit(
        [](const auto& k) -> Status {
            using K = std::decay_t<decltype(k)>;
            // A ray source has no parameter tested here; its wavelength has been checked by
            // check_optical_element.
            if constexpr (std::is_same_v<K, doc::RaySource>) {
                return {};
            } else if constexpr (std::is_same_v<K, doc::BeamSource>) {
                if (k.count < 1 || k.count > most_rays) {
                    return refuse("A light source sends 1 to 1000 rays.");
                }
                // Zero is allowed, unlike the lengths below.
                if (!(k.width >= 0) || !finite(k.width)) {
                    return refuse("A beam's width must be zero or more.");
                }
                return {};
            } else if constexpr (std::is_same_v<K, doc::LampSource>) {
                if (k.count < 1 || k.count > most_rays) {
                    return refuse("A light source sends 1 to 1000 rays.");
                }
                if (!(k.spread >= 0) || !finite(k.spread)) {
                    return refuse("A lamp's spread must be zero or more.");
                }
                return {};
            } else if constexpr (std::is_same_v<K, doc::GlassPolygon>) {
                return check_glass(k);
            } else {
                // Mirrors, lenses, screens and detectors arrive here and share the length test, so
                // a new kind without a `length` member will not compile until it has its own
                // branch. Length comes first: a lens of length 0 and focal length 0 is refused for
                // its length.
                if (!positive(k.length)) {
                    return refuse("An optics piece's length must be positive.");
                }
                if constexpr (std::is_same_v<K, doc::ThinLens>) {
                    if (!finite(k.focal_length) || k.focal_length == 0) {
                        return refuse("A lens's focal length must be a number other than 0.");
                    }
                }
                if constexpr (std::is_same_v<K, doc::CurvedMirror>) {
                    if (!finite(k.radius) || k.radius == 0) {
                        return refuse("A curved mirror's radius must be a number other than 0.");
                    }
                }
                return {};
            }
        },
        kind);
}

doc::OpticalElement piece(doc::OpticsKind kind, bool white = false) {
    doc::OpticalElement e;
    e.kind = std::move(kind);
    e.white = white;
    return e;
}

} // namespace

Result<doc::OpticalElement> new_optical_element(const doc::SceneModel& scene, std::string_view kind,
                                                std::optional<doc::Vector2> at) {
    doc::OpticalElement e;
    if (kind == "Laser") {
        e = piece(doc::RaySource{});
        // Set only for the laser; the other pieces keep the wavelength a fresh OpticalElement has.
        e.wavelength = 650;
    } else if (kind == "Beam") {
        e = piece(doc::BeamSource{1.2, 7}, true);
    } else if (kind == "Lamp") {
        e = piece(doc::LampSource{13, 0.6}, true);
    } else if (kind == "Mirror") {
        e = piece(doc::PlaneMirror{2});
    } else if (kind == "Concave Mirror") {
        e = piece(doc::CurvedMirror{2, -4});
    } else if (kind == "Convex Mirror") {
        e = piece(doc::CurvedMirror{2, 4});
    } else if (kind == "Converging Lens") {
        e = piece(doc::ThinLens{2, 2});
    } else if (kind == "Diverging Lens") {
        e = piece(doc::ThinLens{2, -2});
    } else if (kind == "Glass Block") {
        e = piece(doc::GlassPolygon{{{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {-0.5f, 1}}, 1.5});
    } else if (kind == "Prism") {
        // An equilateral triangle of side 1.6 standing on its base, its centroid at the centre.
        const double h = 1.6 * std::sqrt(3.0) / 2;
        // The height is about 1.386, so the base lies at y = -0.462 and the apex at 0.924. The
        // three heights sum to 0, which puts the centroid at the origin.
        const auto third = static_cast<float>(h / 3);
        e = piece(doc::GlassPolygon{{{-0.8f, -third}, {0.8f, -third}, {0, 2 * third}}, 1.5});
    } else if (kind == "Screen") {
        e = piece(doc::LightScreen{3});
    } else if (kind == "Light Detector") {
        e = piece(doc::LightDetector{0.3});
    } else {
        return refuse("Unknown optics piece " + std::string(kind) + ".");
    }
    // The detector is the one piece whose name differs from the word that asks for it.
    e.name = kind == "Light Detector" ? "Detector" : std::string(kind);
    e.center = at.value_or(doc::Vector2{0, 0});
    const auto taken = [&](const doc::UniqueID& id) {
        return std::any_of(scene.optics.begin(), scene.optics.end(),
                           [&](const doc::OpticalElement& o) { return o.id == id; });
    };
    // Draws again until no optics element of this scene has the identifier; other objects in the
    // scene are not compared.
    do {
        e.id = new_unique_id();
    } while (taken(e.id));
    return e;
}

Status check_optical_element(const doc::OpticalElement& e) {
    if (!finite(e.center.x) || !finite(e.center.y) || !finite(e.angle)) {
        return refuse("An optics piece's centre and angle must be finite numbers.");
    }
    if (!positive(e.wavelength)) {
        return refuse("A light source's wavelength must be a positive number of nanometres.");
    }
    // Dispersion is optional and is tested whenever present, whatever the kind of the element.
    if (e.dispersion && !finite(*e.dispersion)) {
        return refuse("A glass's dispersion must be a finite number.");
    }
    return check_kind(e.kind);
}

// Works on its own copy of the element and writes to the scene in one assignment at the end, so a
// refusal at any step leaves the scene as it was.
Status replace_optical_element(doc::SceneModel& scene, std::size_t index,
                               doc::OpticalElement element) {
    if (index >= scene.optics.size()) {
        return refuse("No such object.");
    }
    if (Status s = check_optical_element(element); !s) {
        return s;
    }
    // Must come before the duplicate search, which compares the identifier the element will really
    // carry.
    if (element.id.empty()) {
        element.id = scene.optics[index].id;
    }
    for (std::size_t i = 0; i < scene.optics.size(); ++i) {
        // The element being replaced is skipped, otherwise a record that keeps its own identifier
        // would be refused.
        if (i != index && scene.optics[i].id == element.id) {
            return refuse("Another optics piece has the identifier " + element.id + ".");
        }
    }
    if (element.name.empty()) {
        element.name = name_by_kind(element.kind);
    }
    scene.optics[index] = std::move(element);
    return {};
}

} // namespace vt::editing
