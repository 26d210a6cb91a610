#pragma once

namespace vt::doc {

struct SceneVariable {};

template <class Io>
void describe(Io&, SceneVariable&) {}

} // namespace vt::doc
