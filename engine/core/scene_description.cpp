#include "core/scene_description.h"

#include "core/lab.h"
#include "core/shape_geometry.h"
#include "document/json_codec.h"

namespace vt {

namespace {

using doc::JsonWriter;

void pair(JsonWriter& out, double x, double y) {
    out.begin_array();
    out.number(x);
    out.number(y);
    out.end_array();
}

void point(JsonWriter& out, const doc::Vector2& v) {
    out.begin_array();
    out.number(v.x);
    out.number(v.y);
    out.end_array();
}

void color(JsonWriter& out, const doc::Color& c) {
    out.begin_array();
    out.number(c.red);
    out.number(c.green);
    out.number(c.blue);
    out.number(c.alpha);
    out.end_array();
}

template <class T>
void member(JsonWriter& out, std::string_view key, const T& value) {
    out.key(key);
    doc::write_value(out, value);
}

template <class T>
void optional_member(JsonWriter& out, std::string_view key, const std::optional<T>& value) {
    if (value) {
        member(out, key, *value);
    }
}

void index_member(JsonWriter& out, std::string_view key, std::optional<std::size_t> index) {
    if (index) {
        out.key(key);
        out.integer(static_cast<std::int64_t>(*index));
    }
}

// One drawable piece: a circle's radius or a polygon's corners, placed in the body's axes.
void piece(JsonWriter& out, const doc::Shape& shape, const doc::Vector2& offset, float angle) {
    out.begin_object();
    out.key("angle");
    out.number(angle);
    out.key("offset");
    point(out, offset);
    if (const auto* c = std::get_if<doc::CircleShape>(&shape)) {
        out.key("radius");
        out.number(c->radius);
    } else {
        out.key("points");
        out.begin_array();
        if (const auto* r = std::get_if<doc::RectangleShape>(&shape)) {
            double w = r->width / 2.0;
            double h = r->height / 2.0;
            pair(out, -w, -h);
            pair(out, w, -h);
            pair(out, w, h);
            pair(out, -w, h);
        } else {
            for (const doc::Vector2& v : std::get<doc::PolygonShape>(shape).vertices) {
                point(out, v);
            }
        }
        out.end_array();
    }
    out.end_object();
}

void vector_switches(JsonWriter& out, const doc::BodyVectors& v) {
    out.key("vectors");
    out.begin_array();
    const std::pair<bool, const char*> switches[] = {
        {v.velocity, "velocity"},  {v.acceleration, "acceleration"},
        {v.forces, "forces"},      {v.net_force, "netForce"},
        {v.path, "path"},          {v.strobe, "strobe"},
        {v.free_body, "freeBody"},
    };
    for (const auto& [on, name] : switches) {
        if (on) {
            out.string(name);
        }
    }
    out.end_array();
}

void body(JsonWriter& out, const doc::BodyModel& b, bool joined) {
    out.begin_object();
    member(out, "id", b.id);
    member(out, "name", b.name);
    member(out, "fixed", b.type == doc::BodyType::Static);
    member(out, "sensor", b.is_sensor);
    out.key("pieces");
    out.begin_array();
    if (b.parts && !b.parts->empty()) {
        for (const doc::BodyPart& p : *b.parts) {
            piece(out, p.shape, p.offset, p.angle);
        }
    } else {
        piece(out, b.shape, {}, 0);
    }
    out.end_array();
    out.key("fill");
    color(out, b.style.fill_color);
    out.key("stroke");
    color(out, b.style.stroke_color);
    member(out, "strokeWidth", b.style.stroke_width);
    member(out, "ground", b.style.look.value_or(doc::SurfaceLook::Automatic));
    if (const auto* r = std::get_if<doc::RectangleShape>(&b.shape)) {
        out.key("size");
        pair(out, r->width, r->height);
    }
    if (b.vectors) {
        vector_switches(out, *b.vectors);
    }
    member(out, "mass", mass_of(b));
    member(out, "density", b.material.density);
    member(out, "friction", b.material.friction);
    optional_member(out, "staticFriction", b.material.static_friction);
    member(out, "restitution", b.material.restitution);
    out.key("velocity");
    point(out, b.velocity);
    member(out, "angle", b.transform.angle);
    member(out, "omega", b.angular_velocity);
    optional_member(out, "charge", b.charge);
    optional_member(out, "airDrag", b.air_drag);
    optional_member(out, "drivingForce", b.driving_force);
    optional_member(out, "formulaForce", b.formula_force);
    optional_member(out, "removeCondition", b.remove_condition);
    optional_member(out, "freezeCondition", b.freeze_condition);
    member(out, "joined", joined);
    member(out, "fixedRotation", b.fixed_rotation);
    member(out, "pointContact", b.point_contact.value_or(false));
    optional_member(out, "potentialZeroY", b.potential_zero_y);
    optional_member(out, "smoothFoot", b.smooth_foot_radius);
    member(out, "customMass", false);
    if (b.custom_center_of_mass) {
        out.key("centerOfMass");
        point(out, *b.custom_center_of_mass);
    } else {
        out.key("centerOfMass");
        point(out, area_of(b).centroid);
    }
    optional_member(out, "inertia", b.custom_inertia);
    if (!b.impact) {
        member(out, "impact", std::string("bounce"));
    } else if (std::holds_alternative<doc::ImpactStick>(*b.impact)) {
        member(out, "impact", std::string("stick"));
    } else {
        member(out, "impact", std::string("pass"));
        member(out, "impactResistance", std::get<doc::ImpactPassThrough>(*b.impact).resistance);
    }
    member(out, "collidesWithMoving", b.collides_with_moving.value_or(true));
    if (b.conductor) {
        member(out, "conductor", b.conductor->kind);
        member(out, "conductorResistance", b.conductor->resistance);
    }
    optional_member(out, "wire", b.wire);
    member(out, "probe", b.is_probe.value_or(false));
    member(out, "gravityScale", b.gravity_scale);
    member(out, "linearDamping", b.linear_damping);
    member(out, "angularDamping", b.angular_damping);
    optional_member(out, "light", b.light);
    if (b.light) {
        member(out, "lightIndex", b.light_index.value_or(1.5));
    }
    optional_member(out, "image", b.style.image_name);
    member(out, "cornered", !std::holds_alternative<doc::CircleShape>(b.shape));
    if (b.strip) {
        out.key("strip");
        out.begin_object();
        member(out, "kind", b.strip->kind);
        member(out, "thickness", b.strip->thickness);
        member(out, "roundEnds", b.strip->round_ends);
        optional_member(out, "radius", b.strip->radius);
        optional_member(out, "turns", b.strip->turns);
        optional_member(out, "clockwise", b.strip->clockwise);
        optional_member(out, "smooth", b.strip->smooth);
        out.end_object();
    }
    out.end_object();
}

void world(JsonWriter& out, const doc::WorldSettings& w) {
    out.key("world");
    out.begin_object();
    member(out, "linearDamping", w.linear_damping);
    member(out, "angularDamping", w.angular_damping);
    member(out, "conserveEnergy", w.conserve_energy);
    member(out, "schoolPhysics", w.school_physics.value_or(false));
    member(out, "accurate", w.accurate_integration);
    member(out, "universalGravitation", w.universal_gravitation);
    member(out, "gravitationalConstant", w.gravitational_constant);
    optional_member(out, "maxDuration", w.max_duration);
    optional_member(out, "stopCondition", w.stop_condition);
    bool real_scale = w.unit_scale && (w.unit_scale->length != 1 || w.unit_scale->time != 1 ||
                                       w.unit_scale->mass != 1);
    member(out, "realScale", real_scale);
    member(out, "timeUnit", w.unit_scale ? w.unit_scale->time : 1.0);
    out.end_object();
}

void view(JsonWriter& out, const doc::SceneModel& s) {
    const doc::ViewSettings& v = s.view_settings;
    const doc::UnitScale scale = s.world_settings.unit_scale.value_or(doc::UnitScale{});
    out.key("view");
    out.begin_object();
    member(out, "velocity", v.show_velocity_vectors);
    member(out, "acceleration", v.show_acceleration_vectors.value_or(false));
    member(out, "forces", v.show_force_vectors);
    member(out, "values", v.show_vector_values.value_or(false));
    member(out, "paths", v.show_body_paths.value_or(false));
    member(out, "velocityScale", v.velocity_vector_scale);
    member(out, "forceScale", v.force_vector_scale);
    member(out, "timeUnit", scale.time);
    member(out, "massUnit", scale.mass);
    member(out, "lengthUnit", scale.length);
    member(out, "energyBars", v.show_energy_bars.value_or(false));
    member(out, "strobe", v.show_strobe.value_or(false));
    member(out, "energyLabels", v.show_energy_labels.value_or(false));
    optional_member(out, "strobeInterval", v.strobe_interval);
    member(out, "fieldLines", v.show_field_lines.value_or(false));
    member(out, "equipotentials", v.show_equipotentials.value_or(false));
    member(out, "orbits", v.show_orbits.value_or(false));
    member(out, "centerOfMass", v.show_center_of_mass.value_or(false));
    optional_member(out, "playbackSpeed", v.playback_speed);
    member(out, "systemCenterOfMass", v.show_system_center_of_mass.value_or(false));
    member(out, "graphsFromReference", v.graphs_from_reference.value_or(false));
    member(out, "gravitation", s.world_settings.universal_gravitation);
    member(out, "magnification", v.body_magnification.value_or(1));
    if (v.measuring_axes) {
        out.key("axes");
        out.begin_object();
        out.key("origin");
        point(out, v.measuring_axes->origin);
        member(out, "angle", v.measuring_axes->angle);
        out.end_object();
    }
    member(out, "grid", v.show_grid);
    member(out, "gridSize", v.grid_size);
    if (v.grid_steps) {
        out.key("gridSteps");
        point(out, *v.grid_steps);
    }
    member(out, "gridLabels", v.grid_labels.value_or(false));
    member(out, "gridSnap", v.grid_snap.value_or(doc::GridSnap::Centre));
    member(out, "worldAxes", v.show_axes);
    member(out, "snapToGrid", v.snap_to_grid.value_or(false));
    member(out, "fadePaths", v.fade_trajectory.value_or(true));
    member(out, "components", v.show_vector_components.value_or(false));
    if (v.number_format && v.number_format->style != doc::NumberStyle::Automatic) {
        member(out, "numberFormat", v.number_format->style);
    } else {
        member(out, "numberFormat", std::string("automatic"));
    }
    member(out, "digits", v.number_format ? v.number_format->digits : 2);
    member(out, "bodyMagnification", v.body_magnification.value_or(1));
    out.end_object();
}

} // namespace

std::string describe_scene(const Lab& lab) {
    const doc::SceneModel& s = lab.scene();
    JsonWriter out;
    out.begin_object();
    member(out, "title", s.metadata.title);
    member(out, "description", s.metadata.description);
    optional_member(out, "problem", s.problem);
    optional_member(out, "problemKind", s.problem_kind);
    optional_member(out, "solution", s.solution);
    if (!s.checks.empty()) {
        member(out, "checks", s.checks);
    }
    optional_member(out, "exercise", s.exercise);
    optional_member(out, "lesson", s.lesson);
    out.key("lab");
    out.begin_object();
    out.end_object();
    member(out, "fields", s.field_regions);
    if (s.view_settings.reference_body_id) {
        index_member(out, "referenceBody", lab.body_index(*s.view_settings.reference_body_id));
    }
    if (s.view_settings.viewport_center) {
        out.key("center");
        point(out, *s.view_settings.viewport_center);
    }
    optional_member(out, "zoom", s.view_settings.viewport_zoom);
    out.key("gravity");
    point(out, s.world_settings.gravity);
    world(out, s.world_settings);
    view(out, s);
    out.key("bodies");
    out.begin_array();
    for (const doc::BodyModel& b : s.bodies) {
        body(out, b, false);
    }
    out.end_array();
    out.end_object();
    return out.take();
}

} // namespace vt
