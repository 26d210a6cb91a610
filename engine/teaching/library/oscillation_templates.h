#pragma once

// The Energy & Oscillations experiments (springs, pendulums, damping, resonance) and the
// worksheets that start from them.

#include "teaching/library/template_scene.h"

namespace vt::teaching::oscillations {

extern const TemplateContent spring;
extern const TemplateContent horizontal_spring;
extern const TemplateContent pendulum;
extern const TemplateContent coupled_oscillators;
extern const TemplateContent resonance;
extern const TemplateContent shock_absorber;
extern const TemplateContent loss_of_contact;

/// "Energy in a Pendulum", on Pendulum.
std::vector<doc::LessonStep> energy_in_a_pendulum_steps(const doc::SceneModel& scene,
                                                        const TranslationTable& table);
/// "A Mass on a Spring", on Spring.
std::vector<doc::LessonStep> a_mass_on_a_spring_steps(const doc::SceneModel& scene,
                                                      const TranslationTable& table);
/// "Resonance", on Resonance.
std::vector<doc::LessonStep> resonance_steps(const doc::SceneModel& scene,
                                             const TranslationTable& table);

} // namespace vt::teaching::oscillations
