#pragma once

// The special laboratories a lab is given: every lab the layers above make (the open one, the
// hidden runs of checks, sweeps and the assistant) gets the same set, so each of them runs the
// whole scene.

#include "core/lab.h"

namespace vt::labs {

/// Gives `lab` the run of every special laboratory built so far.
void attach_laboratories(Lab& lab);

} // namespace vt::labs
