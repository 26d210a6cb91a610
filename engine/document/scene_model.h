/*
 * Holds a whole scene as plain data and lists, once for both directions, how its members map to
 * JSON keys. The same describe function serves reading and writing: the `Io` object passed in
 * decides which way the values move, and `io.reading` tells the two apart where they must differ.
 * Keys are visited in alphabetical order, which gives the written text its sorted form. The lists
 * are independent of each other, and rules across records, such as unique ids, are left to
 * check_scene.
 */
#pragma once

#include "document/annotation_model.h"
#include "document/body_model.h"
#include "document/body_point.h"
#include "document/circuit_component.h"
#include "document/contact_pair.h"
#include "document/control_model.h"
#include "document/exercise.h"
#include "document/field_region.h"
#include "document/force_model.h"
#include "document/gas_container.h"
#include "document/iso_date.h"
#include "document/joint_model.h"
#include "document/lesson.h"
#include "document/liquid_model.h"
#include "document/measurement_tools.h"
#include "document/meter_model.h"
#include "document/optical_element.h"
#include "document/scene_check.h"
#include "document/scene_variable.h"
#include "document/view_settings.h"
#include "document/wave_object.h"
#include "document/world_settings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::doc {

/// Title and bookkeeping of a scene.
struct SceneMetadata {
    std::string title;
    std::string author;
    std::string description;
    std::string learning_objective;
    // Written in UTC and whole seconds, whatever zone the text that was read used.
    Date created_at;
    Date modified_at;
    // Free text belonging to the document, unrelated to `schema_version`.
    std::string version;
    std::vector<std::string> tags;
};

// A new field needs a line here as well, at its place in key order; without one it is neither read
// nor written.
template <class Io>
void describe(Io& io, SceneMetadata& m) {
    io.member("author", m.author);
    io.member("createdAt", m.created_at);
    io.member("description", m.description);
    io.member("learningObjective", m.learning_objective);
    io.member("modifiedAt", m.modified_at);
    io.member("tags", m.tags);
    io.member("title", m.title);
    io.member("version", m.version);
}

enum class UnitsSystem { Metric, Imperial };

// The names stand in the order of the enumerators, index 0 being Metric, and the two must be
// changed together. Matching is exact: "Metric" with a capital is refused.
constexpr std::array<std::string_view, 2> names_of(UnitsSystem) {
    return {"metric", "imperial"};
}

/// How a scene's statement is meant: a problem to solve, or a description of the experiment.
enum class ProblemKind { Problem, About };

// As above, the order follows the enumerators and the texts are the stored form.
constexpr std::array<std::string_view, 2> names_of(ProblemKind) {
    return {"problem", "about"};
}

/// A whole scene: the record a `.psim` document stores.
struct SceneModel {
    // Starts at 1; read_scene raises zero and negative values to 1, so a scene it returns has at
    // least 1.
    int schema_version = 1;
    SceneMetadata metadata;
    UnitsSystem units = UnitsSystem::Metric;
    WorldSettings world_settings;
    ViewSettings view_settings;
    std::vector<BodyModel> bodies;
    std::vector<JointModel> joints;
    std::vector<AnnotationModel> annotations;
    // These pairs are told apart by their two body ids and are not part of the unique-id check.
    std::vector<ContactPair> contact_pairs;
    std::vector<FieldRegion> field_regions;
    std::optional<Exercise> exercise;
    std::vector<MeterModel> meters;
    std::vector<ControlModel> controls;
    std::vector<ForceModel> forces;
    std::optional<Lesson> lesson;
    // A check has no id; its results are matched to it by position, so the order of this list
    // carries meaning.
    std::vector<SceneCheck> checks;
    std::optional<std::string> solution;
    std::optional<std::string> problem;
    std::optional<ProblemKind> problem_kind;
    std::vector<OpticalElement> optics;
    std::vector<WaveObject> waves;
    std::vector<GasContainer> gases;
    std::vector<LiquidModel> liquids;
    std::optional<LiquidResolution> liquid_resolution;
    std::vector<CircuitComponent> circuit;
    std::vector<SceneVariable> variables;
    std::vector<BodyPoint> points;
    std::vector<RulerMeasurement> rulers;
    std::vector<ProtractorMeasurement> protractors;
};

// `member` makes a key required on reading, `member_or` supplies a default when it is absent, and
// `optional` leaves an empty list or unset value out of the written text. A scene without `joints`
// is therefore refused, while one without `meters` reads as having none.
template <class Io>
void describe(Io& io, SceneModel& s) {
    io.member_or("annotations", s.annotations, std::vector<AnnotationModel>{});
    io.member("bodies", s.bodies);
    io.optional("checks", s.checks);
    io.optional("circuit", s.circuit);
    // The older name of contactPairs is read only when the newer one is absent.
    if (io.reading && !io.has("contactPairs")) {
        // Reading alone comes this way, so a scene loaded from the older key is written back under
        // `contactPairs`. When both keys are present the older one is ignored.
        io.read_only("contactFrictions", s.contact_pairs);
    } else {
        io.member_or("contactPairs", s.contact_pairs, std::vector<ContactPair>{});
    }
    io.optional("controls", s.controls);
    io.optional("exercise", s.exercise);
    io.optional("fieldRegions", s.field_regions);
    io.optional("forces", s.forces);
    io.optional("gases", s.gases);
    io.member("joints", s.joints);
    io.optional("lesson", s.lesson);
    io.optional("liquidResolution", s.liquid_resolution);
    io.optional("liquids", s.liquids);
    io.member("metadata", s.metadata);
    io.optional("meters", s.meters);
    io.optional("optics", s.optics);
    io.optional("points", s.points);
    io.optional("problem", s.problem);
    io.optional("problemKind", s.problem_kind);
    io.optional("protractors", s.protractors);
    io.optional("rulers", s.rulers);
    io.member("schemaVersion", s.schema_version);
    io.optional("solution", s.solution);
    io.member("units", s.units);
    io.optional("variables", s.variables);
    io.member("viewSettings", s.view_settings);
    io.optional("waves", s.waves);
    io.member("worldSettings", s.world_settings);
}

} // namespace vt::doc
