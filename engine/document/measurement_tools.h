#pragma once

namespace vt::doc {

struct RulerMeasurement {};

struct ProtractorMeasurement {};

template <class Io>
void describe(Io&, ProtractorMeasurement&) {}

template <class Io>
void describe(Io&, RulerMeasurement&) {}

} // namespace vt::doc
