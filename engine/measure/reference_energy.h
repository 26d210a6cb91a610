#pragma once

// The reference total energy of a run, against which the energy bars show what was lost or
// gained.

#include "core/run_observer.h"

#include <optional>

namespace vt {

/// The scene's total energy as first evaluated in the run, evaluated again whenever the frame
/// evaluated is the run's start (t = 0). Attached to the lab, it forgets the total whenever the
/// run starts over (a reset, an open, an edit).
class ReferenceEnergy final : public RunObserver {
public:
    /// The reference for a frame at `timestamp` (s) whose total energy is `total` (J): `total`
    /// itself the first time in the run or at t = 0, else the total kept.
    double reference(double timestamp, double total);

    /// The total kept; empty until the run's first evaluation.
    const std::optional<double>& kept() const { return total_; }

    void run_restarted(const Lab&) override { total_.reset(); }

    void frame_recorded(const Lab&, const PhysicsSnapshot&) override {}

private:
    std::optional<double> total_;
};

} // namespace vt
