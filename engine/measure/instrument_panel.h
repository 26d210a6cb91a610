#pragma once

// Everything the page draws of the scene's instruments at one moment, as JSON.

#include "measure/instrument_moment.h"

#include <string>

namespace vt {

class Lab;
class InstrumentLatches;

/// How the latches are shown.
struct LatchDisplay {
    /// Off: a catch shows as soon as it exists. On: a moment with a review time shows a catch
    /// only from its own time on (+1e-9).
    bool as_recorded = false;
};

/// The `Instruments` JSON of `lab` at `moment` (keys sorted, optional members left out):
///
///     {"controls":[{"action"?,"choices":[…],"label"?,"maximum","minimum","position":[x,y],
///                   "property","style","target"?,"unit","value"?,"variable"?}…],
///      "forces":[{"force":[fx,fy],"name","point":[x,y]}…],
///      "labels":["v = 2.50 m/s"…],
///      "meters":[{"caught"?,"choices":[…],"condition"?,"formula"?,"label"?,"maximum"?,
///                 "minimum"?,"ownUnit"?,"position":[x,y],"quantity","style","target"?,"unit",
///                 "value"?}…]}
///
/// A meter with a condition shows the value it caught while its catch is shown, and no value
/// before. `latches` must have followed the lab's run. "null" if the text cannot be encoded.
std::string instruments_json(const Lab& lab, const InstrumentMoment& moment,
                             const InstrumentLatches& latches, LatchDisplay display);

/// A label's text with every {formula} replaced by its value at `moment` in the engine's number
/// form; a part that does not parse, or an unclosed brace, stays as written.
std::string label_text(const Lab& lab, std::string_view text, const InstrumentMoment& moment);

} // namespace vt
