#pragma once

// The "When" meters of a run: each keeps the value its meter had at the first moment its
// condition held.

#include "core/run_observer.h"
#include "document/meter_model.h"
#include "formula/meter_latch.h"
#include "measure/instrument_meter.h"

#include <vector>

namespace vt {

/// The latch records of a lab's current run, one per meter with a condition.
///
/// Attached to the lab, they run the latch step on every frame as it is recorded, every meter in
/// document order, so that no frame escapes them however long a step is or however much of the
/// history has been dropped since. Every install starts them again from the document's meters,
/// which is also how a changed condition loses its catch.
class InstrumentLatches final : public RunObserver {
public:
    void run_restarted(const Lab& lab) override;
    void frame_recorded(const Lab& lab, const PhysicsSnapshot& frame) override;

    /// The latch of meter `id`; null when it has no condition or the run has not started.
    const formula::MeterLatch* latch(const doc::UniqueID& id) const;

private:
    struct Latched {
        doc::UniqueID id;
        MeterReading reading;
        formula::MeterLatch latch;
    };

    std::vector<Latched> meters_;
};

} // namespace vt
