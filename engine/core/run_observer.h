#pragma once

namespace vt {

class Lab;
struct PhysicsSnapshot;

/// A part of a run kept beside the lab (meter latches, an energy reference, a laboratory's own
/// simulator): told when the run starts over and of every frame the lab records, in recording
/// order, so that it never has to tell a new run from the history or catch up on frames.
///
/// The lab holds observers by address and does not own them: an observer outlives every lab it
/// is attached to (the owner of both keeps them side by side).
class RunObserver {
public:
    /// The lab has just installed a document (an open, a reset, an edit): the run is empty and
    /// its first frame, if the world was built, follows as `frame_recorded`.
    virtual void run_restarted(const Lab& lab) = 0;

    /// The lab has just recorded `frame` (as the history keeps it, its last entry); the traces
    /// hold the frame's samples.
    virtual void frame_recorded(const Lab& lab, const PhysicsSnapshot& frame) = 0;

protected:
    RunObserver() = default;
    RunObserver(const RunObserver&) = default;
    RunObserver& operator=(const RunObserver&) = default;
    ~RunObserver() = default;
};

} // namespace vt
