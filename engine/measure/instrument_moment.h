#pragma once

#include "core/body_trace.h"
#include "core/physics_snapshot.h"
#include "document/values.h"

#include <optional>

namespace vt {

class Lab;

/// The moment of the run instruments are read at: a frame, and the time samples are taken at.
struct InstrumentMoment {
    const PhysicsSnapshot* frame = nullptr; ///< null when the lab has no frame
    std::optional<double> time;             ///< s; empty: the live run, the latest samples

    /// The run time formulas read as `t`, s: the frame's, else the moment's time, else 0.
    double clock() const;
};

/// The moment shown: at `time_s` when it is given, else at the lab's review time while it
/// reviews, else live. A reviewed moment shows the last recorded frame not later than its time
/// (+1e-9), or the latest frame when none is. The lab itself is not touched.
InstrumentMoment shown_moment(const Lab& lab, std::optional<double> time_s);

/// The moment of a recorded frame, as the run stood when it was recorded.
InstrumentMoment frame_moment(const PhysicsSnapshot& frame);

/// The sample of a body or point at `moment`: the last one not later than its time (+1e-9), or
/// the latest one live; null when there is none.
const BodyTraceSample* sample_at(const Lab& lab, const doc::UniqueID& id,
                                 const InstrumentMoment& moment);

} // namespace vt
