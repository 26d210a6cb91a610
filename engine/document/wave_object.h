#pragma once

namespace vt::doc {

struct WaveObject {};

template <class Io>
void describe(Io&, WaveObject&) {}

} // namespace vt::doc
