#pragma once

// The assistant's tools of the special laboratories: field regions, circuit parts, the optics
// bench, wave objects and the photocell, gas containers and particle liquids, and the readings
// of circuits, light and gases. The adding tools make each object as the laboratory's own add
// key does, set the values given and have the laboratory's replace check take the record, so a
// value the page would refuse is refused here in the same words; the reading tools run a copy of
// the scene and leave the open laboratory as it was.

#include "base/result.h"
#include "teaching/assistant/assistant_tools.h"

namespace vt::teaching {

Result<ToolOutcome> add_field_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_circuit_part_tool(const ToolContext& context,
                                          const ToolArguments& arguments);
Result<ToolOutcome> read_circuit_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_optics_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> trace_optics_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_wave_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_gas_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_liquid_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> read_gas_tool(const ToolContext& context, const ToolArguments& arguments);

} // namespace vt::teaching
