#pragma once

namespace vt::doc {

struct FieldRegion {};

template <class Io>
void describe(Io&, FieldRegion&) {}

} // namespace vt::doc
