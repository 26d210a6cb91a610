#pragma once

// The optics experiments (reflection to the rotating mirror), the spectra of the atomic physics
// topic, which are seen through a prism, and the lesson on refraction. Each scene is a bench seen
// from above: light sources, mirrors, lenses and glass laid out so that the rays the page draws
// show the law the experiment is about.

#include "teaching/library/template_scene.h"

namespace vt::teaching::optics {

extern const TemplateContent reflection;
extern const TemplateContent refraction;
extern const TemplateContent total_internal_reflection;
extern const TemplateContent prism_and_white_light;
extern const TemplateContent image_by_a_converging_lens;
extern const TemplateContent diverging_lens;
extern const TemplateContent concave_mirror;
extern const TemplateContent rotating_mirror;
extern const TemplateContent hydrogen_spectrum;
extern const TemplateContent spectra_of_the_elements;

/// "Refraction of Light", on the experiment Refraction.
std::vector<doc::LessonStep> refraction_of_light_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table);

} // namespace vt::teaching::optics
