/*
 * Installs a scene into the one laboratory, a function-local static, and turns the outcome into a
 * wire status, leaving either the scene's description or the error's message in the result buffer.
 */
#include "exports/open_lab.h"

#include "core/scene_description.h"
#include "exports/result_buffer.h"

namespace vt::wire {

teaching::OpenLaboratory& laboratory() {
    static teaching::OpenLaboratory open;
    return open;
}

std::int32_t describe_install(const vt::Status& installed) {
    if (!installed) {
        return report(installed.error());
    }
    set_result(describe_scene(open_lab()));
    return status_ok;
}

std::int32_t install_and_describe(doc::SceneModel scene, std::optional<TemplateGraph> graph) {
    return describe_install(open_lab().install(std::move(scene), std::move(graph)));
}

} // namespace vt::wire
