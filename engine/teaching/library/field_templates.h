#pragma once

// The experiments of electric and magnetic fields: charges between plates and in magnetic
// regions (from a charged bead to protons, electrons, ions and alpha particles), wires that carry
// currents, and rods and loops in which moving through a field drives a current; the lesson on
// a charge in a capacitor and the solved problems on fields. Particles keep their real charges
// and masses; their scenes run in units of centimetres and fractions of a microsecond, so that
// a proton's circle takes seconds on the screen.

#include "teaching/library/template_scene.h"

namespace vt::teaching::fields {

extern const TemplateContent charge_in_a_capacitor;
extern const TemplateContent charge_in_a_magnetic_field;
extern const TemplateContent velocity_selector;
extern const TemplateContent mass_spectrometer;
extern const TemplateContent electron_in_a_capacitor;
extern const TemplateContent proton_in_a_magnetic_field;
extern const TemplateContent carbon_isotopes;
extern const TemplateContent rutherford_scattering;
extern const TemplateContent field_of_a_straight_wire;
extern const TemplateContent parallel_currents;
extern const TemplateContent rod_falling_on_rails;
extern const TemplateContent rod_turning_in_a_magnetic_field;
extern const TemplateContent rod_pushed_on_rails;
extern const TemplateContent loop_through_a_magnetic_field;

extern const TemplateContent proton_between_two_plates;
extern const TemplateContent electron_beam_between_plates;
extern const TemplateContent charge_circling_in_a_magnetic_field;
extern const TemplateContent rod_pulled_on_rails;

/// "A Charge in a Capacitor", on Charge in a Capacitor.
std::vector<doc::LessonStep> a_charge_in_a_capacitor_steps(const doc::SceneModel& scene,
                                                           const TranslationTable& table);

std::vector<doc::LessonStep> proton_between_two_plates_steps(const doc::SceneModel& scene,
                                                             const TranslationTable& table);
std::vector<doc::LessonStep> electron_beam_between_plates_steps(const doc::SceneModel& scene,
                                                                const TranslationTable& table);
std::vector<doc::LessonStep>
charge_circling_in_a_magnetic_field_steps(const doc::SceneModel& scene,
                                          const TranslationTable& table);
std::vector<doc::LessonStep> rod_pulled_on_rails_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table);

} // namespace vt::teaching::fields
