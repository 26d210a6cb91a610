#pragma once

// The assistant's tools: one table that the call decoder looks names up in and that the page
// lists to the assistant (name, description, JSON Schema of the snake_case arguments).

#include "base/result.h"
#include "core/lab.h"
#include "document/scene_model.h"
#include "measure/instrument_latches.h"
#include "measure/instrument_panel.h"
#include "teaching/assistant/tool_arguments.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt::teaching {

/// What a tool did: a text for the assistant and, when it changed the scene, the changed copy:
/// installed as a new start, or, when `kept`, put in while the run goes on.
struct ToolOutcome {
    std::string text;
    std::optional<doc::SceneModel> changed;
    bool kept = false;
    /// Runs made unseen that the lab keeps beside its own (a sweep's), oldest first.
    std::vector<KeptRun> kept_runs = {};
};

/// What a tool reads: the lab, and the catches of its run's "When" meters.
struct ToolContext {
    const Lab& lab;
    const InstrumentLatches* latches = nullptr; ///< none: no meter has caught anything
    LatchDisplay display;
};

/// One tool. `schema` is the JSON text of an object schema of its arguments.
struct AssistantTool {
    std::string_view name;
    std::string_view description;
    std::string_view schema;
    Result<ToolOutcome> (*run)(const ToolContext& context, const ToolArguments& arguments);
};

/// The tools, in the order names are looked up.
std::span<const AssistantTool> assistant_tools();

/// The table as JSON: [{"description", "inputSchema", "name"}, …] in lookup order.
std::string assistant_tools_json();

/// The answer of one call: the text, whether the scene changed and, if so, whether its run
/// went on (`kept`) rather than starting anew.
struct AssistantReply {
    std::string text;
    bool changed = false;
    bool kept = false;
};

/// Decodes `call_json` ({"tool", "arguments"?, "running"?}), runs the tool on a copy of the
/// lab's scene and, when it changed the copy, installs it as a new start. Every failure is a
/// value: an undecodable call, "Unknown tool NAME.", an argument refusal, a tool's own refusal
/// or the install's message; on any of them the lab keeps its scene and run.
/// `latches` and `display` are those of the run the meters are read in.
Result<AssistantReply> call_assistant(Lab& lab, std::string_view call_json,
                                      const InstrumentLatches* latches = nullptr,
                                      LatchDisplay display = {});

} // namespace vt::teaching
