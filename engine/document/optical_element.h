#pragma once

namespace vt::doc {

struct OpticalElement {};

template <class Io>
void describe(Io&, OpticalElement&) {}

} // namespace vt::doc
