#pragma once

namespace vt::doc {

struct CircuitComponent {};

template <class Io>
void describe(Io&, CircuitComponent&) {}

} // namespace vt::doc
