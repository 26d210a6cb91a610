#pragma once

namespace vt::doc {

struct GasContainer {};

template <class Io>
void describe(Io&, GasContainer&) {}

} // namespace vt::doc
