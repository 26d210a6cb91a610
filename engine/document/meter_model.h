#pragma once

namespace vt::doc {

struct MeterModel {};

template <class Io>
void describe(Io&, MeterModel&) {}

} // namespace vt::doc
