#pragma once

// The assistant's tools that set a scene's teaching content: the exercise, the lesson and the
// solution checks. Each checks everything it is given against a copy of the scene before it
// changes anything, and the changed copy starts the run anew.

#include "base/result.h"
#include "teaching/assistant/assistant_tools.h"

namespace vt::teaching {

/// The exercise card's question and what a hidden run measures for it; an empty question
/// removes the exercise.
Result<ToolOutcome> set_exercise_tool(const ToolContext& context, const ToolArguments& arguments);

/// The lesson's title and steps; no steps removes the lesson.
Result<ToolOutcome> set_lesson_tool(const ToolContext& context, const ToolArguments& arguments);

/// Replaces (or with `append` extends) the solution checks and reports a hidden run of them;
/// an empty list removes them.
Result<ToolOutcome> set_checks_tool(const ToolContext& context, const ToolArguments& arguments);

} // namespace vt::teaching
