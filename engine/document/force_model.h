#pragma once

namespace vt::doc {

struct ForceModel {};

template <class Io>
void describe(Io&, ForceModel&) {}

} // namespace vt::doc
