#pragma once

// The photogates of the optics bench: every light detector times when its light is cut, so that
// a pendulum or a falling body passing through a beam can be timed. The log belongs to one run:
// it is emptied with the run, and a gate starts afresh when the run goes back in time.

#include "document/optical_element.h"

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace vt::labs {

/// One detector's record of the light it saw.
struct Photogate {
    bool lit = false;         ///< at `last_time`
    std::vector<double> cuts; ///< s, run times the light was cut (lit → dark), oldest first
    std::vector<double> dark_spells; ///< s, lengths of the completed dark spells, oldest first
    bool started = false;            ///< the gate has seen a frame
    double last_time = 0;            ///< s, run time of the last frame seen
};

/// What a gate had timed by some moment of its run.
struct GateTimes {
    std::size_t cuts = 0;                      ///< interruptions
    std::optional<double> last_dark_s;         ///< the last completed dark spell
    std::optional<double> between_s;           ///< last cut − the one before
    std::optional<double> two_interruptions_s; ///< last cut − the third from last
};

/// The timings of `gate` counting only what happened by `time_s` (+1e-9 s); an infinite time
/// counts everything. A dark spell counts once it has ended by then.
GateTimes gate_times(const Photogate& gate, double time_s);

class PhotogateLog {
public:
    /// Takes the frame at `time_s` (s): each detector of `elements`, in order, is lit when its
    /// index is in `lit` (sorted). A gate seen for the first time, or after the run went back,
    /// starts afresh and counts no transition on that frame; the same frame time again changes
    /// a gate only when its light changed.
    void record(std::span<const doc::OpticalElement> elements, std::span<const std::size_t> lit,
                double time_s);

    /// The gate of the detector with `id`; null before a frame saw it.
    const Photogate* gate(const doc::UniqueID& id) const;

    /// Drops every gate: a new run.
    void clear() { gates_.clear(); }

private:
    std::map<doc::UniqueID, Photogate> gates_;
};

} // namespace vt::labs
