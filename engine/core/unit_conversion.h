#pragma once

#include "base/result.h"
#include "core/physics_snapshot.h"
#include "document/scene_model.h"

namespace vt {

/// The size of one internal unit of length, time and mass, in metres, seconds and kilograms.
struct InternalUnits {
    double length_m = 1;
    double time_s = 1;
    double mass_kg = 1;

    bool is_identity() const { return length_m == 1 && time_s == 1 && mass_kg == 1; }
};

/// The units a document asks for: its `unitScale`, or SI. Fails (WorldNotBuilt) with
/// "Invalid parameter: unitScale." and the component that is not a finite positive number.
Result<InternalUnits> internal_units_of(const doc::SceneModel& scene);

/// `scene` with every length, time, mass and derived quantity the world uses expressed in
/// `units`.
doc::SceneModel to_internal_units(doc::SceneModel scene, const InternalUnits& units);

/// Converts a frame read in internal units back to the document's SI units, in place.
void to_document_units(PhysicsSnapshot& snapshot, const InternalUnits& units);

} // namespace vt
