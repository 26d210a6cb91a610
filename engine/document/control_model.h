#pragma once

namespace vt::doc {

struct ControlModel {};

template <class Io>
void describe(Io&, ControlModel&) {}

} // namespace vt::doc
