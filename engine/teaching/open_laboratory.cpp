/*
 * Attaches the run observers to one lab at construction, and opens a built-in template or
 * worksheet by building its scene and graph first and installing the pair only once the build has
 * succeeded.
 */
#include "teaching/open_laboratory.h"

#include "document/scene_io.h"
#include "labs/laboratories.h"
#include "teaching/library/library.h"

#include <utility>

namespace vt::teaching {

namespace {

doc::SceneModel untitled_scene() {
    doc::SceneModel scene = doc::new_scene(doc::now());
    scene.metadata.title = "Untitled Scene";
    return scene;
}

Status install_built(Lab& lab, Result<TemplateScene> built) {
    if (!built) {
        return built.error();
    }
    return lab.install(std::move(built->scene), std::move(built->graph));
}

} // namespace

// The attaching is done in the body because the observers are declared after lab_ and so are
// constructed after it.
OpenLaboratory::OpenLaboratory() : lab_(untitled_scene()) {
    lab_.attach(latches_);
    lab_.attach(reference_energy_);
    lab_.attach(theory_);
    lab_.attach(sound_cues_);
    labs::attach_laboratories(lab_);
}

Status OpenLaboratory::open_template(std::int64_t index) {
    return install_built(lab_, build_template(index, translations_));
}

Status OpenLaboratory::open_worksheet(std::int64_t index) {
    return install_built(lab_, build_worksheet(index, translations_));
}

} // namespace vt::teaching
