#pragma once

namespace vt::doc {

struct ContactPair {};

template <class Io>
void describe(Io&, ContactPair&) {}

} // namespace vt::doc
