#pragma once

namespace vt::doc {

struct Exercise {};

template <class Io>
void describe(Io&, Exercise&) {}

} // namespace vt::doc
