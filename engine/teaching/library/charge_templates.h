#pragma once

// The experiments with charged bodies (Coulomb's law, a dipole, charged pendulums) and the
// worksheets that start from them.

#include "teaching/library/template_scene.h"

namespace vt::teaching::charges {

extern const TemplateContent coulombs_law;
extern const TemplateContent electric_dipole;
extern const TemplateContent charged_pendulums;

/// "Charges Push and Pull", on Coulomb's Law.
std::vector<doc::LessonStep> charges_push_and_pull_steps(const doc::SceneModel& scene,
                                                         const TranslationTable& table);

} // namespace vt::teaching::charges
