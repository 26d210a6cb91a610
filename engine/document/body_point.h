#pragma once

namespace vt::doc {

struct BodyPoint {};

template <class Io>
void describe(Io&, BodyPoint&) {}

} // namespace vt::doc
