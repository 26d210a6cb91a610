#pragma once

#include "core/lab.h"
#include "teaching/open_laboratory.h"

namespace vt::wire {

/// The module's one laboratory with its run parts and translations, created on first use. The
/// only run state the module keeps outside it is the result buffer and the state array.
teaching::OpenLaboratory& laboratory();

/// The laboratory's lab.
inline Lab& open_lab() {
    return laboratory().lab();
}

/// Installs `scene` (with the graph it opens with, if any) and answers the wire status: 0 with
/// the scene description in the result buffer, or 3 with the load error.
std::int32_t install_and_describe(doc::SceneModel scene,
                                  std::optional<TemplateGraph> graph = std::nullopt);

/// Answers the wire status of an install that has been made: the description or the error.
std::int32_t describe_install(const vt::Status& installed);

} // namespace vt::wire
