#pragma once

// The assistant's tools that run the scene unseen: a table of values from one run (simulate)
// and one measured number per value of a parameter (sweep). Both run copies in laboratories of
// their own, so the open laboratory and its run stay as they were; a sweep may keep its runs
// beside the live one.

#include "base/result.h"
#include "teaching/assistant/assistant_tools.h"

#include <vector>

namespace vt::teaching {

/// The sample times of a run of `seconds`: `times` as given when there are any, otherwise
/// `samples` (11 when absent, held within 2 … 60) times spread evenly from 0 to `seconds`.
std::vector<double> sample_times(double seconds, std::optional<double> samples);

/// The values a sweep runs: with a finite `step` other than 0, from `from` towards `to` in steps
/// of |step| (1 … 30 values); otherwise `steps` (8 when absent, held within 2 … 40) values spread
/// evenly from `from` to `to`.
std::vector<double> sweep_values(double from, double to, std::optional<double> step,
                                 std::optional<double> steps);

Result<ToolOutcome> simulate_tool(const ToolContext& context, const ToolArguments& arguments);
Result<ToolOutcome> sweep_tool(const ToolContext& context, const ToolArguments& arguments);

} // namespace vt::teaching
