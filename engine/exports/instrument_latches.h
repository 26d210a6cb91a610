#pragma once

namespace vt::wire {

/// Brings the "When" meters of the open lab up to its latest recorded frame. They follow the
/// recorded history, which drops its oldest half when full, so a long run calls this at least
/// once per half history.
void follow_instrument_latches();

} // namespace vt::wire
