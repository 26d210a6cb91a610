#pragma once

// What the laboratory sounds like: a click for every collision worth hearing, with a volume
// that grows with the impact speed and a pitch that falls with the mass, and the steady tone of
// a wave source (or the tone a Doppler listener hears, shifted as the heard frequency is).

#include "core/lab.h"
#include "core/run_observer.h"
#include "labs/waves/wave_run.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vt::labs {

struct Click {
    float volume = 0; ///< 0 … 1
    double pitch = 0; ///< Hz
};

/// The collision clicks of one lab's run, heard from each recorded frame: attach it to the
/// lab. A pair of bodies is heard once per impact, from whichever body reports it first.
class SoundCues final : public RunObserver {
public:
    /// Clicks waiting to be fetched beyond this many drop the oldest: only the newest few are
    /// ever played, and a page that plays none must not make the list grow without end.
    static constexpr std::size_t pending_cap = 64;
    /// A fetch answers at most this many, the newest.
    static constexpr std::size_t clicks_per_fetch = 8;

    void run_restarted(const Lab& lab) override;
    void frame_recorded(const Lab& lab, const PhysicsSnapshot& frame) override;

    /// The newest clicks (at most `clicks_per_fetch`), oldest first; none are left pending.
    std::vector<Click> take_clicks();

    const std::vector<Click>& pending() const { return clicks_; }

private:
    std::unordered_map<doc::UniqueID, double> heard_;
    std::vector<Click> clicks_;
};

/// What `lab_sounds` plays besides the clicks.
enum class ToneMode : std::int32_t {
    ClicksOnly = 0,
    Source = 1,   ///< the wave object's own source
    Listener = 2, ///< what a Doppler listener hears
};

/// The tone of wave object `index` in `mode` at `time_s`, Hz, with 440 Hz standing for the
/// source's own frequency; empty for an object without one and outside 40 … 6000 Hz.
std::optional<double> wave_tone(const WaveRun& run, ToneMode mode, std::size_t index,
                                std::size_t listener, double time_s);

/// The `Sounds` answer: {"clicks": [{"pitch", "volume"}…], "tone"?}.
std::string describe_sounds(const std::vector<Click>& clicks, std::optional<double> tone);

} // namespace vt::labs
