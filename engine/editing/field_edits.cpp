/*
 * Builds field regions from fixed presets, and swaps a given record into a scene once it has
 * passed a check. new_field_region touches no scene and returns the region for its caller to
 * place. replace_field_region settles the record's identifier and name after the check and writes
 * to the scene last, so a refusal leaves the scene as it was.
 */
#include "editing/field_edits.h"

#include "base/unique_id.h"
#include "editing/edit_context.h"

#include <cmath>
#include <string>

namespace vt::editing {

namespace {

std::string name_by_kind(doc::FieldRegionKind kind) {
    switch (kind) {
    case doc::FieldRegionKind::Capacitor:
        return "Capacitor";
    case doc::FieldRegionKind::Magnetic:
        return "Magnetic Field";
    case doc::FieldRegionKind::Fluid:
        return "Liquid";
    }
    // Reached only by a value outside the three kinds; the switch has no default, so a compiler
    // can warn when a kind is added.
    return "Field";
}

doc::FieldRegion rectangle(doc::FieldRegionKind kind, float width, float height) {
    doc::FieldRegion r;
    r.kind = kind;
    r.width = width;
    r.height = height;
    return r;
}

Status finite(std::string_view what, double value) {
    if (!std::isfinite(value)) {
        return refuse("A field region's " + std::string(what) + " must be a finite number.");
    }
    return {};
}

// Finiteness comes first, so the sign tests below deal only with real numbers and a NaN gets the
// message that fits it. The first failure is the one reported.
Status check(const doc::FieldRegion& r) {
    const std::pair<std::string_view, double> numbers[] = {
        {"centre", r.center.x},
        {"centre", r.center.y},
        {"angle", r.angle},
        {"width", r.width},
        {"height", r.height},
        {"voltage", r.voltage},
        {"magnetic field", r.magnetic_field},
    };
    for (const auto& [what, value] : numbers) {
        if (Status s = finite(what, value); !s) {
            return s;
        }
    }
    if (!(r.width > 0)) {
        return refuse("A field region's width must be positive.");
    }
    // A circle may have a height of zero or less, though the loop above still wants it finite.
    if (!r.is_circle && !(r.height > 0)) {
        return refuse("A field region's height must be positive.");
    }
    if (r.coil) {
        if (!std::isfinite(r.coil->turns) || !std::isfinite(r.coil->current) ||
            !std::isfinite(r.coil->length)) {
            return refuse("A coil's turns, current and length must be finite numbers.");
        }
        if (!(r.coil->length > 0)) {
            return refuse("A coil's length must be positive.");
        }
    }
    if (r.liquid) {
        if (!std::isfinite(r.liquid->density) || !std::isfinite(r.liquid->drag_coefficient) ||
            !std::isfinite(r.liquid->viscosity)) {
            return refuse("A liquid's density, drag coefficient and viscosity must be finite "
                          "numbers.");
        }
        if (!(r.liquid->density > 0)) {
            return refuse("A liquid's density must be positive.");
        }
    }
    return {};
}

} // namespace

Result<doc::FieldRegion> new_field_region(std::string_view kind, std::optional<doc::Vector2> at) {
    doc::FieldRegion r;
    if (kind == "capacitor") {
        r = rectangle(doc::FieldRegionKind::Capacitor, 4, 1.5f);
        r.voltage = 100;
    } else if (kind == "magnetic") {
        r = rectangle(doc::FieldRegionKind::Magnetic, 4, 3);
        r.magnetic_field = -0.5f;
    } else if (kind == "liquid") {
        r = rectangle(doc::FieldRegionKind::Fluid, 6, 3);
        r.liquid = doc::Liquid{1, 1, 0.5f};
    } else if (kind == "coil") {
        r = rectangle(doc::FieldRegionKind::Magnetic, 4, 4);
        r.is_circle = true;
        r.coil = doc::Coil{1000, 1, 0.5f};
        // Named here because the kind is Magnetic, and the fallback below would call it "Magnetic
        // Field".
        r.name = "Coil";
    } else {
        return refuse("Unknown field " + std::string(kind) + ".");
    }
    if (r.name.empty()) {
        r.name = name_by_kind(r.kind);
    }
    r.center = at.value_or(doc::Vector2{0, 0});
    r.id = new_unique_id();
    return r;
}

Status replace_field_region(doc::SceneModel& scene, std::size_t index, doc::FieldRegion region) {
    if (index >= scene.field_regions.size()) {
        return refuse("No such object.");
    }
    if (Status s = check(region); !s) {
        return s;
    }
    // The old identifier is taken over before the search for duplicates, so what is searched for
    // is the id that will be stored.
    if (region.id.empty()) {
        region.id = scene.field_regions[index].id;
    }
    for (std::size_t i = 0; i < scene.field_regions.size(); ++i) {
        // The region being replaced is skipped; otherwise a record that keeps its own identifier
        // would be refused.
        if (i != index && scene.field_regions[i].id == region.id) {
            return refuse("Another field region has the identifier " + region.id + ".");
        }
    }
    if (region.name.empty()) {
        region.name = name_by_kind(region.kind);
    }
    scene.field_regions[index] = std::move(region);
    return {};
}

} // namespace vt::editing
