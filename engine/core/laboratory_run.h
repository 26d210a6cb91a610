#pragma once

// The run of a special laboratory (a circuit, a gas, waves, …) beside the rigid bodies. Each
// laboratory keeps its own run behind this one narrow interface: the lab owns it, starts it over
// with every install and advances it to every frame it records, before the run's observers hear of
// the frame; the frame and the scene description take the laboratory's members from it. A
// laboratory lives in its own folder under engine/labs/ and is attached to every lab that the
// layers above make (the open lab and the hidden runs), so that a check or a sweep sees the same
// laboratory the user does.

#include "document/json_writer.h"
#include "document/scene_model.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace vt {

class WorldCouplingSource;
struct PhysicsSnapshot;

/// The special laboratories, one run of each kind at most per lab.
enum class LaboratoryKind : std::uint8_t { Circuit, Gases, Optics, Fields, Waves, Liquids };

/// What a special laboratory's run does for the lab that owns it.
class LaboratoryRun {
public:
    virtual ~LaboratoryRun() = default;

    virtual LaboratoryKind kind() const = 0;

    /// The lab has installed `scene` (an open, a reset, an edit): drop everything of the old run
    /// and build what the document holds, at time 0. `advance(scene, 0)` follows at once.
    virtual void restart(const doc::SceneModel& scene) = 0;

    /// Takes the run on to `time_s` (document seconds, the time of the lab's latest frame). A
    /// time before the run's own means the run went back: it starts over from the document.
    virtual void advance(const doc::SceneModel& scene, double time_s) = 0;

    /// Hears of every frame the lab records, before `advance` takes the run to its time: for a
    /// laboratory that moves with the world and reads what it carried in the frame.
    virtual void take_frame(const PhysicsSnapshot& /*snapshot*/) {}

    /// What couples the laboratory into every world the lab builds; null (the default) for one
    /// that runs beside the world without touching it.
    virtual const WorldCouplingSource* coupling_source() const { return nullptr; }

    /// Writes the laboratory's members of `lab_frame` into the open object `out`: the state
    /// shown at `review_time_s` when the user reviews the run, else the latest. Members sort
    /// themselves; a laboratory with nothing to show writes nothing.
    virtual void write_frame(doc::JsonWriter& out, std::optional<double> review_time_s) const = 0;

    /// Writes the laboratory's members of the scene description's `lab` object into the open
    /// object `out`; nothing when the document has none of its objects.
    virtual void write_description(doc::JsonWriter& out) const = 0;

    /// The value of quantity `quantity` (a number the laboratory gives its quantities) of its
    /// object `index` (a position in its document section) in the latest state, for formulas,
    /// meters and checks; NaN when there is no such object or quantity.
    virtual double object_value(std::size_t /*index*/, std::uint32_t /*quantity*/) const {
        return std::nan("");
    }

    /// The same value as the run stood at `time_s` (document seconds, before the latest state),
    /// for readers that show a reviewed moment: from what the laboratory keeps of its run, the
    /// last state not later than the time. NaN when it keeps nothing of that moment (the default:
    /// a laboratory that keeps no history of its objects).
    virtual double object_value_at(std::size_t /*index*/, std::uint32_t /*quantity*/,
                                   double /*time_s*/) const {
        return std::nan("");
    }

protected:
    LaboratoryRun() = default;
    LaboratoryRun(const LaboratoryRun&) = default;
    LaboratoryRun& operator=(const LaboratoryRun&) = default;
};

} // namespace vt
