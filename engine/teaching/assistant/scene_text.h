#pragma once

// The scene as the assistant reads it: one plain English text of everything the scene holds.

#include "core/lab.h"

#include <string>

namespace vt::teaching {

/// The scene line (title, gravity, the present time), its units, the physics model, one line a
/// body and a connection, the start contacts' friction, the view's reference body, and a
/// heading for each further kind of object the scene has, then its exercise, stop condition,
/// statement, solution and lesson.
std::string scene_text(const Lab& lab);

} // namespace vt::teaching
