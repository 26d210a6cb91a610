#pragma once

// The "When" meters of a run: each keeps the value its meter had at the first moment its
// condition held.

#include "document/meter_model.h"
#include "document/scene_model.h"
#include "formula/meter_latch.h"
#include "measure/instrument_meter.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class Lab;
struct PhysicsSnapshot;

/// The latch records of the lab's current run, one per meter with a condition.
///
/// The lab records frames without knowing its meters, so the latches follow its history: each
/// `follow` runs the latch step for the frames recorded since the last one, every meter in
/// document order, with the meter's value and condition as they stood at that frame. A lab that
/// installed a document since (a reset, an edit) has started a new run, and the latches start
/// again from its first frame. Frames the history dropped before a `follow` saw them are never
/// latched, so it is to be called at least once per half history (20 000 frames).
class InstrumentLatches {
public:
    /// Brings the latches up to the lab's latest recorded frame.
    void follow(const Lab& lab);

    /// Forgets every latch and frame seen: the next `follow` starts over.
    void clear();

    /// The latch of meter `id`; null when it has no condition or none was followed.
    const formula::MeterLatch* latch(const doc::UniqueID& id) const;

private:
    // What the latches were built from: meters with other targets, quantities or conditions
    // latch differently, so a change of any of these starts them again.
    struct MeterKey {
        doc::UniqueID id;
        std::optional<doc::UniqueID> target;
        std::string quantity;
        std::optional<std::string> formula;
        std::optional<std::string> condition;

        bool operator==(const MeterKey&) const = default;
    };

    struct Latched {
        doc::UniqueID id;
        MeterReading reading;
        formula::MeterLatch latch;
    };

    // The last frame followed, to tell the same run from a new one that happens to have as
    // many frames.
    struct FrameMark {
        double timestamp = 0;
        std::vector<doc::Vector2> positions;

        bool operator==(const FrameMark&) const = default;
    };

    bool same_run(const Lab& lab) const;
    void start(const Lab& lab);
    void latch_frame(const Lab& lab, const PhysicsSnapshot& frame);
    static FrameMark mark_of(const PhysicsSnapshot& frame);
    static std::vector<MeterKey> keys_of(const doc::SceneModel& scene);

    const void* adapter_ = nullptr;
    std::size_t frames_seen_ = 0;
    std::optional<FrameMark> last_frame_;
    std::vector<MeterKey> keys_;
    std::vector<Latched> meters_;
};

} // namespace vt
