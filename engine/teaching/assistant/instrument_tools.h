#pragma once

// The assistant's tools that place instruments on the scene: meters, controls, variables,
// marked points, rulers and protractors. Each checks its arguments against a copy of the scene,
// adds the instrument to the copy, and the changed copy starts the run anew.

#include "base/result.h"
#include "teaching/assistant/assistant_tools.h"

namespace vt::teaching {

Result<ToolOutcome> add_meter_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_control_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> set_variable_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_point_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_ruler_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_protractor_tool(const ToolContext& context, const ToolArguments& arguments);

} // namespace vt::teaching
