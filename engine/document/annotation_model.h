#pragma once

namespace vt::doc {

struct AnnotationModel {};

template <class Io>
void describe(Io&, AnnotationModel&) {}

} // namespace vt::doc
