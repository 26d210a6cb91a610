/*
 * Catches, for each meter with a condition, the first moment of the run at which it held. A
 * restart rebuilds the list from the scene, and each recorded frame then advances the entries not
 * yet caught. Frames that arrive before any restart find an empty list.
 */
#include "measure/instrument_latches.h"

#include "core/lab.h"

namespace vt {

void InstrumentLatches::run_restarted(const Lab& lab) {
    meters_.clear();
    for (const doc::MeterModel& m : lab.scene().meters) {
        // Most meters have no condition; only those with one are worth reading.
        if (!m.condition) {
            continue;
        }
        MeterReading reading(lab.scene(), m);
        if (reading.has_condition()) {
            meters_.push_back({m.id, std::move(reading), {}});
        }
    }
}

void InstrumentLatches::frame_recorded(const Lab& lab, const PhysicsSnapshot& frame) {
    const InstrumentMoment moment = frame_moment(frame);
    for (Latched& m : meters_) {
        // A catch is final until the next restart.
        if (m.latch.caught) {
            continue;
        }
        formula::latch_step(m.latch, frame.timestamp, m.reading.value(lab, moment),
                            m.reading.condition(lab, moment));
    }
}

// The pointer refers into `meters_`, so it must not be kept across a restart.
const formula::MeterLatch* InstrumentLatches::latch(const doc::UniqueID& id) const {
    for (const Latched& m : meters_) {
        if (m.id == id) {
            return &m.latch;
        }
    }
    return nullptr;
}

} // namespace vt
