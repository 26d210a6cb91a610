#pragma once

#include "document/values.h"

#include <string>
#include <vector>

namespace vt {

/// One curve of a graph: a quantity of one body, by its catalogue name ("Speed", "Pos Y").
struct GraphSeries {
    doc::UniqueID body;
    std::string quantity;
};

/// The graph a built-in scene opens with: the quantity on the horizontal axis ("Time") and its
/// curves.
struct TemplateGraph {
    std::string x;
    std::vector<GraphSeries> series;
};

} // namespace vt
