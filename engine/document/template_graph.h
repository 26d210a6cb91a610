#pragma once

#include "document/values.h"

#include <string>
#include <vector>

namespace vt {

/// One curve of a graph: a quantity of one body, by its catalogue name ("Speed", "Pos Y"), or of
/// one circuit part ("Voltage V", "Current I", "Power P"), which `body` then names by its id.
struct GraphSeries {
    doc::UniqueID body; ///< the id of a body, a circuit part or a gas container
    std::string quantity;
};

/// The graph a built-in scene opens with: the quantity on the horizontal axis ("Time") and its
/// curves.
struct TemplateGraph {
    std::string x;
    std::vector<GraphSeries> series;
};

} // namespace vt
