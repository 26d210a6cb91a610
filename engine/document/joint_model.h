#pragma once

namespace vt::doc {

struct JointModel {};

template <class Io>
void describe(Io&, JointModel&) {}

} // namespace vt::doc
