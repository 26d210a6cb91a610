#pragma once

#include "core/lab.h"

namespace vt::wire {

/// The module's one laboratory, created on first use as an empty "Untitled Scene" whose world
/// has not been loaded.
Lab& open_lab();

/// Installs `scene` (with the graph it opens with, if any) and answers the wire status: 0 with
/// the scene description in the result buffer, or 3 with the load error.
std::int32_t install_and_describe(doc::SceneModel scene,
                                  std::optional<TemplateGraph> graph = std::nullopt);

/// Answers the wire status of an install that has been made: the description or the error.
std::int32_t describe_install(const vt::Status& installed);

} // namespace vt::wire
