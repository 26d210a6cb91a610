#pragma once

#include <string>

namespace vt {

class Lab;

/// The JSON description of the installed scene that the page draws from: everything that does
/// not change while the run goes (shapes, colours, names, connections, settings). "null" when it
/// cannot be encoded.
std::string describe_scene(const Lab& lab);

} // namespace vt
