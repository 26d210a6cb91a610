#pragma once

// The assistant's tools that build the scene: a new scene, bodies, connections, contact pairs,
// the world, forces, cuts, combinations, mirrors, mechanisms, removals and the view. Each one
// turns its arguments into edit requests on a copy of the scene (or, where the edit keys have no
// word for it, changes the copy directly) and answers in one plain English text.

#include "base/result.h"
#include "teaching/assistant/assistant_tools.h"

namespace vt::teaching {

Result<ToolOutcome> new_scene_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_bodies_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> update_body_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> remove_body_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> connect_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> set_contact_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> set_world_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_force_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> remove_force_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> set_body_physics_tool(const ToolContext& context,
                                          const ToolArguments& arguments);
Result<ToolOutcome> cut_bodies_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> combine_bodies_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> mirror_bodies_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> add_mechanism_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> remove_object_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> set_view_tool(const ToolContext& context, const ToolArguments& arguments);

/// "point_a" -> "pointA", "stop_when" -> "stopWhen"; a key in its own spelling stays as it is.
std::string camel_case(std::string_view key);

} // namespace vt::teaching
