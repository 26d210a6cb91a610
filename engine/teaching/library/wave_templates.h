#pragma once

// The wave experiments (a pulse on a string to a source faster than its waves), the wave lessons
// and the two solved problems on a string. Each scene holds its wave objects and, as scene
// variables, the numbers its worked answers use, so that meters show the closed forms beside the
// waves and the checks say when a changed number no longer gives the stated answer.

#include "teaching/library/template_scene.h"

namespace vt::teaching::waves {

extern const TemplateContent pulse_on_a_string;
extern const TemplateContent reflection_at_a_free_end;
extern const TemplateContent two_pulses_meet;
extern const TemplateContent standing_waves;
extern const TemplateContent interference_of_two_sources;
extern const TemplateContent double_slit;
extern const TemplateContent diffraction_by_a_slit;
extern const TemplateContent doppler_effect;
extern const TemplateContent faster_than_sound;

extern const TemplateContent wavelength_on_a_string;
extern const TemplateContent third_harmonic_on_a_string;

/// "A Pulse on a String", on Pulse on a String.
std::vector<doc::LessonStep> a_pulse_on_a_string_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table);
/// "Standing Waves", on the experiment of that name.
std::vector<doc::LessonStep> standing_waves_steps(const doc::SceneModel& scene,
                                                  const TranslationTable& table);
/// "Interference by Two Slits", on Double Slit.
std::vector<doc::LessonStep> interference_by_two_slits_steps(const doc::SceneModel& scene,
                                                             const TranslationTable& table);
/// "The Doppler Effect", on Doppler Effect.
std::vector<doc::LessonStep> the_doppler_effect_steps(const doc::SceneModel& scene,
                                                      const TranslationTable& table);

std::vector<doc::LessonStep> wavelength_on_a_string_steps(const doc::SceneModel& scene,
                                                          const TranslationTable& table);
std::vector<doc::LessonStep> third_harmonic_on_a_string_steps(const doc::SceneModel& scene,
                                                              const TranslationTable& table);

} // namespace vt::teaching::waves
