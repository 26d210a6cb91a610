#pragma once

namespace vt::doc {

struct SceneCheck {};

template <class Io>
void describe(Io&, SceneCheck&) {}

} // namespace vt::doc
