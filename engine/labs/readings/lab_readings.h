#pragma once

// The readings panel of the object the user selected beside the canvas: named rows of values
// with their units and the decimals shown, and for some objects a plot (a circuit part's
// oscilloscope trace, a gas's p–V trace and speed histogram, a probe's trace, a photocell's
// current–voltage characteristic). Readings are worked out on demand from the runs and kept
// nowhere.

#include "core/lab.h"
#include "document/json_writer.h"

#include <cstdint>

namespace vt::labs {

/// The kinds of object a reading is asked of.
enum class ReadingKind : std::int32_t {
    CircuitPart = 0,  ///< index into the scene's circuit parts
    GasContainer = 1, ///< index into `gases`
    WaveObject = 2,   ///< index into `waves`
    OpticsElement = 3 ///< index into `optics`; only a detector gives readings
};

class GasRun;
class WaveRun;

/// Writes the readings of object `index` of `kind` in `lab` as one object: `rows` always, and
/// the kind's plot members when it has them. An unknown kind, an index out of range, a gas not
/// yet running, a wave object without a probe (or a Doppler set-up) and an optics element other
/// than a detector give the empty reading {"rows":[]}.
void write_lab_readings(doc::JsonWriter& out, const Lab& lab, std::int32_t kind,
                        std::int32_t index);

/// The readings of gas container `index` of `run`: its quantities, the p–V plot `pv` and the
/// speed histogram (`histogram`, `curve`, `top`).
void write_gas_readings(doc::JsonWriter& out, const GasRun* run, std::int64_t index);

/// The readings of wave object `index` of `run`: a string's or a tank's probe point with its
/// `trace`, or a photocell with its `photo`.
void write_wave_readings(doc::JsonWriter& out, const WaveRun* run, std::int64_t index);

/// The readings of optics element `index` of `lab`'s scene when it is a light detector: its
/// photogate's interruptions and timings, and `lit`.
void write_detector_readings(doc::JsonWriter& out, const Lab& lab, std::int64_t index);

} // namespace vt::labs
