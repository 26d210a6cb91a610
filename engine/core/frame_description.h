#pragma once

#include <string>

namespace vt {

class Lab;

/// The per-frame state of the special laboratories in the shown frame, as JSON: `waves` (one
/// frame per wave object) and `gases` (one per container), each an array, and `circuit`,
/// `optics` and `liquid` (the particle count, open taps and submerged fractions) when the scene
/// has them. A scene without special laboratories answers
/// {"gases":[],"waves":[]}.
std::string describe_frame(const Lab& lab);

} // namespace vt
