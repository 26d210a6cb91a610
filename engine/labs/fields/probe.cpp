/*
 * Works out what a field probe reads at a point of the scene and writes it as JSON. The lab's
 * scene, with body positions from the shown snapshot if there is one, is first reduced to a map of
 * charges, masses, wires, regions and uniform gravity. A reading is then computed from that map
 * and a point alone, so one map can serve many points. Quantities with nothing to cause them stay
 * unset in the reading, and those left unset or not finite are omitted from the JSON.
 */
#include "labs/fields/probe.h"

#include "core/field_forces.h"
#include "core/field_regions.h"
#include "core/shape_geometry.h"
#include "document/json_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt::labs {

namespace {

// The softening of the gravitational potential, m².
constexpr double potential_softening = 1e-6;

bool finite(PlaneVector p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

const BodySnapshot* shown_body(const PhysicsSnapshot* snap, std::size_t index,
                               const doc::UniqueID& id) {
    // Checked before the lookup, so a removed body counts as gone even if the snapshot still lists
    // it.
    if (snap == nullptr || snap->removed_bodies.contains(id)) {
        return nullptr;
    }
    // Tries the scene's own index first, which avoids a search when both lists are in the same
    // order; the id check catches the case where they are not. The pointer returned points into
    // the snapshot and lives no longer than it does.
    if (index < snap->bodies.size() && snap->bodies[index].id == id) {
        return &snap->bodies[index];
    }
    for (const BodySnapshot& b : snap->bodies) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

// The pressure of the first fluid region holding `p`: the depth below the highest point of its
// outline, measured against gravity, times |g|·ρ.
std::optional<double> pressure_at(const FieldMap& map, PlaneVector p) {
    const double g = std::hypot(map.gravity.x, map.gravity.y);
    // Written as a negation so that NaN is turned away along with zero. Without gravity there is
    // no "up" to measure depth against, nor a direction to divide by `g`.
    if (!(g > 0) || !std::isfinite(g)) {
        return std::nullopt;
    }
    for (const doc::FieldRegion& r : map.regions) {
        if (r.kind != doc::FieldRegionKind::Fluid || !region_contains(r, p)) {
            continue;
        }
        const PlaneVector up{-map.gravity.x / g, -map.gravity.y / g};
        double level = -INFINITY;
        for (const PlaneVector& q : region_outline(r)) {
            // Projecting each outline point on the unit vector `up` gives its height for gravity
            // in any direction. With gravity (0, −9.8), a surface at y = 2 and `p` at y = 0.5, the
            // depth is 1.5 and the pressure in water 1.5 · 9.8 · 1000 = 14 700 Pa.
            level = std::max(level, up.x * q.x + up.y * q.y);
        }
        const double density = 1000.0 * (r.liquid ? r.liquid->density : 1.0f);
        // Held at zero so that a point the region contains but that lies slightly above the
        // outline's highest point does not read a negative pressure.
        const double depth = std::max(level - (up.x * p.x + up.y * p.y), 0.0);
        const double pressure = depth * g * density;
        return std::isfinite(pressure) ? std::optional<double>(pressure) : std::nullopt;
    }
    return std::nullopt;
}

void write_vector(doc::JsonWriter& out, std::string_view name, PlaneVector v) {
    out.key(name);
    out.begin_array();
    out.number(v.x);
    out.number(v.y);
    out.end_array();
}

} // namespace

FieldMap field_map_of(const Lab& lab) {
    const doc::SceneModel& scene = lab.scene();
    const doc::WorldSettings& settings = scene.world_settings;
    FieldMap map;
    map.regions = scene.field_regions;
    // Zero stands for "bodies do not attract": it keeps masses out of the sources here and skips
    // the mass sum in `probe_at`.
    map.gravitational_constant =
        settings.universal_gravitation ? settings.gravitational_constant : 0.0;
    if (settings.unit_scale && std::isfinite(settings.unit_scale->length) &&
        settings.unit_scale->length > 0) {
        // A thousandth of the scene's unit of length; without a usable scale the map keeps its
        // default softening.
        map.softening = 0.001 * settings.unit_scale->length;
    }
    map.gravity = {settings.gravity.x, settings.gravity.y};
    const PhysicsSnapshot* snap = lab.shown_snapshot();
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        const doc::BodyModel& model = scene.bodies[i];
        PlaneVector at{model.transform.position.x, model.transform.position.y};
        if (snap != nullptr) {
            const BodySnapshot* shown = shown_body(snap, i, model.id);
            if (shown == nullptr) {
                continue; // removed from the run
            }
            // During a run the snapshot's centre replaces the document's position, so the fields
            // follow the bodies as shown.
            at = {shown->world_center.x, shown->world_center.y};
        }
        if (!finite(at)) {
            continue;
        }
        // Comes before the probe test, so a probe body that carries a current still adds its
        // magnetic field. One body can be both a wire and a source.
        if (model.wire && model.wire->current != 0 && std::isfinite(model.wire->current)) {
            map.wires.push_back({at, model.wire->current});
        }
        // A probe's own charge and mass are left out, or it would mostly measure itself.
        if (model.is_probe.value_or(false)) {
            continue;
        }
        const double charge = model.charge.value_or(0.0f);
        const double mass = map.gravitational_constant > 0 ? mass_of(model) : 0.0;
        const bool charged = charge != 0 && std::isfinite(charge);
        const bool massive = mass > 0 && std::isfinite(mass);
        if (charged || massive) {
            // Charge and mass are judged apart: a body with a non-finite charge but a good mass
            // still attracts, with its charge entered as 0.
            map.sources.push_back({at, charged ? charge : 0.0, massive ? mass : 0.0});
        }
    }
    return map;
}

ProbeReading probe_at(const FieldMap& map, PlaneVector p) {
    ProbeReading out;
    const double eps2 = map.softening * map.softening;
    const bool any_charge = std::any_of(map.sources.begin(), map.sources.end(),
                                        [](const FieldMap::Source& s) { return s.charge != 0; });
    const bool any_capacitor =
        std::any_of(map.regions.begin(), map.regions.end(), [](const doc::FieldRegion& r) {
            return r.kind == doc::FieldRegionKind::Capacitor;
        });
    if (any_charge || any_capacitor) {
        PlaneVector e = regions_electric_field(map.regions, p);
        double v = 0;
        for (const FieldMap::Source& s : map.sources) {
            if (s.charge == 0) {
                continue;
            }
            const double dx = p.x - s.position.x;
            const double dy = p.y - s.position.y;
            // The softening keeps the division finite at a charge's own position, where `dx` and
            // `dy` are 0 and its field contribution comes out as 0.
            const double r2 = dx * dx + dy * dy + eps2;
            const double strength = coulomb_constant * s.charge / (r2 * std::sqrt(r2));
            e.x += strength * dx;
            e.y += strength * dy;
            v += coulomb_constant * s.charge / std::sqrt(r2);
        }
        out.electric = e;
        // Only point charges add to `v`, so a capacitor region alone gives a field but no
        // potential.
        if (any_charge) {
            out.potential = v;
        }
    }
    out.gravity = map.gravity;
    const double G = map.gravitational_constant;
    const bool any_mass = std::any_of(map.sources.begin(), map.sources.end(),
                                      [](const FieldMap::Source& s) { return s.mass > 0; });
    if (G > 0 && any_mass) {
        PlaneVector g;
        double phi = 0;
        for (const FieldMap::Source& s : map.sources) {
            if (!(s.mass > 0)) {
                continue;
            }
            // Runs from the point to the mass, the reverse of the charge loop, because gravity
            // pulls towards its source.
            const double dx = s.position.x - p.x;
            const double dy = s.position.y - p.y;
            const double r2 = dx * dx + dy * dy;
            const double soft = r2 + eps2;
            const double strength = G * s.mass / (soft * std::sqrt(soft));
            g.x += strength * dx;
            g.y += strength * dy;
            phi -= G * s.mass / std::sqrt(r2 + potential_softening);
        }
        // Replaces the uniform gravity set above instead of adding to it.
        out.gravity = g;
        out.gravitational_potential = phi;
    }
    if (!map.wires.empty()) {
        PlaneVector b;
        for (const FieldMap::WireSource& w : map.wires) {
            const double dx = p.x - w.position.x;
            const double dy = p.y - w.position.y;
            const double strength =
                magnetic_constant * w.current / (2 * std::numbers::pi * (dx * dx + dy * dy + eps2));
            // (−dy, dx) is the offset turned a quarter counterclockwise, so a positive current's
            // field circles that way: to the right of the wire it points along +y.
            b.x -= strength * dy;
            b.y += strength * dx;
        }
        out.magnetic = b;
    }
    out.pressure = pressure_at(map, p);
    return out;
}

std::string describe_probe(const ProbeReading& r) {
    // A field too strong for a double (a charge of 1e38 C) is left out rather than written as
    // a number that is none.
    auto vector = [](const std::optional<PlaneVector>& v) {
        // One bad component drops the whole vector, so a reader never gets half of one.
        return v && finite(*v) ? v : std::nullopt;
    };
    auto scalar = [](const std::optional<double>& v) {
        return v && std::isfinite(*v) ? v : std::nullopt;
    };
    doc::JsonWriter out;
    out.begin_object();
    if (const auto e = vector(r.electric)) {
        write_vector(out, "electric", *e);
    }
    if (const auto phi = scalar(r.gravitational_potential)) {
        out.key("gravitationalPotential");
        out.number(*phi);
    }
    if (const auto g = vector(r.gravity)) {
        write_vector(out, "gravity", *g);
    }
    if (const auto b = vector(r.magnetic)) {
        write_vector(out, "magnetic", *b);
    }
    if (const auto v = scalar(r.potential)) {
        out.key("potential");
        out.number(*v);
    }
    if (const auto p = scalar(r.pressure)) {
        out.key("pressure");
        out.number(*p);
    }
    out.end_object();
    return out.take();
}

} // namespace vt::labs
