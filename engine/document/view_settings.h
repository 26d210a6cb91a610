/*
 * Holds the display choices stored with a scene, from grid, axes and vectors to overlays, number
 * format, playback and viewport, and ties each field to its stored key. Every record here has a
 * `describe` template that hands an `Io` object the key and a non-const reference to the field, so
 * one listing can serve an `Io` that fills the record and one that reads it. The enums have
 * `names_of` overloads that supply their texts by position.
 */
#pragma once

#include "document/values.h"

#include <array>
#include <optional>
#include <string_view>

namespace vt::doc {

/// What snaps to the grid while editing.
enum class GridSnap { Centre, Edges, Both };

// The parameter is unnamed because only its type matters: it picks the overload, and the whole
// list comes back whatever the value. Texts stand in enumerator order, so `Edges`, value 1, pairs
// with "edges"; reordering one list without the other would swap meanings.
constexpr std::array<std::string_view, 3> names_of(GridSnap) {
    return {"centre", "edges", "both"};
}

/// Origin and direction of the measuring axes ("Measure along it").
struct MeasuringAxes {
    Vector2 origin;  ///< m
    float angle = 0; ///< rad
};

template <class Io>
void describe(Io& io, MeasuringAxes& m) {
    io.member("angle", m.angle);
    io.member("origin", m.origin);
}

enum class NumberStyle { Automatic, DecimalPlaces, SignificantFigures, Scientific };

// Same positional pairing as for `GridSnap`: `SignificantFigures` has value 2 and entry 2 is
// "Significant Figures". A new enumerator needs a larger array size as well as its text, since a
// size left unfilled yields an empty name.
constexpr std::array<std::string_view, 4> names_of(NumberStyle) {
    return {"Automatic", "Decimal Places", "Significant Figures", "Scientific"};
}

/// How numbers are shown.
struct NumberFormat {
    NumberStyle style = NumberStyle::Automatic;
    int digits = 2;
};

template <class Io>
void describe(Io& io, NumberFormat& n) {
    // Both fields are passed on whatever the style, so `digits` is kept even while the style is
    // `Automatic`.
    io.member("digits", n.digits);
    io.member("style", n.style);
}

/// What the canvas shows; saved with the scene so that it opens showing the same.
struct ViewSettings {
    bool show_grid = true;
    float grid_size = 1; ///< m
    bool show_axes = true;
    bool show_velocity_vectors = false;
    float velocity_vector_scale = 0.5f;
    bool show_force_vectors = false;
    float force_vector_scale = 1;
    // An empty optional is a state of its own, distinct from false or zero: it says that no choice
    // was recorded. Code that reads these fields must decide what empty means.
    std::optional<bool> show_vector_components;
    std::optional<bool> show_vector_values;
    // Opaque greys that darken from background (0.95) through grid (0.85) to axes (0.5), so the
    // lines stand out from what lies behind them.
    Color background_color{0.95f, 0.95f, 0.95f, 1};
    Color grid_color{0.85f, 0.85f, 0.85f, 1};
    Color axis_color{0.5f, 0.5f, 0.5f, 1};
    std::optional<bool> show_acceleration_vectors;
    std::optional<bool> show_energy_labels;
    std::optional<bool> show_body_paths;
    std::optional<bool> fade_trajectory;
    std::optional<UniqueID> reference_body_id;
    std::optional<bool> graphs_from_reference;
    std::optional<bool> snap_to_grid;
    // Carries separate x and y numbers, where `grid_size` is a single one.
    std::optional<Vector2> grid_steps; ///< m
    std::optional<bool> grid_labels;
    // Easily confused with `snap_to_grid`: that one is a yes or no under "snapToGrid", this one
    // picks centre, edges or both under "gridSnap".
    std::optional<GridSnap> grid_snap;
    std::optional<MeasuringAxes> measuring_axes;
    std::optional<NumberFormat> number_format;
    std::optional<bool> show_field_lines;
    std::optional<bool> show_equipotentials;
    std::optional<bool> show_orbits;
    std::optional<bool> show_center_of_mass;
    std::optional<bool> show_system_center_of_mass;
    std::optional<bool> show_energy_bars;
    std::optional<bool> show_strobe;
    std::optional<double> strobe_interval; ///< s
    std::optional<float> body_magnification;
    std::optional<double> playback_speed;
    std::optional<float> viewport_zoom;
    std::optional<Vector2> viewport_center; ///< m
};

// Plain fields go through `member` and `std::optional` fields through `optional`; a field whose
// type changes between the two must change its call too. A new field that is not listed here never
// reaches the `Io`.
template <class Io>
void describe(Io& io, ViewSettings& v) {
    io.member("axisColor", v.axis_color);
    io.member("backgroundColor", v.background_color);
    io.optional("bodyMagnification", v.body_magnification);
    io.optional("fadeTrajectory", v.fade_trajectory);
    io.member("forceVectorScale", v.force_vector_scale);
    io.member("gridColor", v.grid_color);
    io.optional("gridLabels", v.grid_labels);
    io.member("gridSize", v.grid_size);
    io.optional("gridSnap", v.grid_snap);
    io.optional("graphsFromReference", v.graphs_from_reference);
    io.optional("gridSteps", v.grid_steps);
    io.optional("measuringAxes", v.measuring_axes);
    io.optional("numberFormat", v.number_format);
    io.optional("playbackSpeed", v.playback_speed);
    io.optional("referenceBodyID", v.reference_body_id);
    io.optional("showAccelerationVectors", v.show_acceleration_vectors);
    io.member("showAxes", v.show_axes);
    io.optional("showBodyPaths", v.show_body_paths);
    io.optional("showCenterOfMass", v.show_center_of_mass);
    io.optional("showEnergyBars", v.show_energy_bars);
    io.optional("showEnergyLabels", v.show_energy_labels);
    io.optional("showEquipotentials", v.show_equipotentials);
    io.optional("showFieldLines", v.show_field_lines);
    io.member("showForceVectors", v.show_force_vectors);
    io.member("showGrid", v.show_grid);
    io.optional("showOrbits", v.show_orbits);
    io.optional("showStrobe", v.show_strobe);
    io.optional("showSystemCenterOfMass", v.show_system_center_of_mass);
    io.optional("showVectorComponents", v.show_vector_components);
    io.optional("showVectorValues", v.show_vector_values);
    io.member("showVelocityVectors", v.show_velocity_vectors);
    io.optional("snapToGrid", v.snap_to_grid);
    io.optional("strobeInterval", v.strobe_interval);
    io.member("velocityVectorScale", v.velocity_vector_scale);
    io.optional("viewportCenter", v.viewport_center);
    io.optional("viewportZoom", v.viewport_zoom);
}

} // namespace vt::doc
