#pragma once

// The gas experiments (molecules in a box to the adiabatic compression) and the gas lessons.
// Each scene is one box of gas drawn in the middle of the canvas, read by meters of its
// temperature, pressure and volume; its checks compare the run with the ideal gas laws.

#include "teaching/library/template_scene.h"

namespace vt::teaching::gases {

extern const TemplateContent molecules_in_a_box;
extern const TemplateContent boyles_law;
extern const TemplateContent charles_law;
extern const TemplateContent gay_lussacs_law;
extern const TemplateContent adiabatic_compression;

/// "What Is Temperature?", on Molecules in a Box.
std::vector<doc::LessonStep> what_is_temperature_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table);
/// "Speeds of Molecules", on Molecules in a Box.
std::vector<doc::LessonStep> speeds_of_molecules_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table);
/// "Isothermal Compression", on Boyle's Law.
std::vector<doc::LessonStep> isothermal_compression_steps(const doc::SceneModel& scene,
                                                          const TranslationTable& table);
/// "Adiabatic Compression", on the experiment of that name.
std::vector<doc::LessonStep> adiabatic_compression_steps(const doc::SceneModel& scene,
                                                         const TranslationTable& table);

} // namespace vt::teaching::gases
