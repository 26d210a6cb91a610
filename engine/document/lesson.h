#pragma once

namespace vt::doc {

struct Lesson {};

template <class Io>
void describe(Io&, Lesson&) {}

} // namespace vt::doc
