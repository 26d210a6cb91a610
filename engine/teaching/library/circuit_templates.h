#pragma once

// The circuit experiments (Ohm's law to the bridge rectifier), the circuit lessons and the solved
// problems that need a circuit. Each circuit is drawn as on the board: a rectangular loop with the
// parts on its sides and wires at right angles.

#include "teaching/library/template_scene.h"

namespace vt::teaching::circuits {

extern const TemplateContent ohms_law;
extern const TemplateContent bulbs_in_series_and_in_parallel;
extern const TemplateContent voltage_divider;
extern const TemplateContent charging_a_capacitor;
extern const TemplateContent diodes_and_leds;
extern const TemplateContent a_coil_delays_the_current;
extern const TemplateContent lc_oscillation;
extern const TemplateContent rlc_resonance;
extern const TemplateContent alternating_current_in_a_resistor;
extern const TemplateContent half_wave_rectifier;
extern const TemplateContent bridge_rectifier;

extern const TemplateContent circuit_with_three_resistors;
extern const TemplateContent battery_with_internal_resistance;
extern const TemplateContent two_lamps_series_or_parallel;
extern const TemplateContent lc_circuit_period_and_peak_current;

/// "Ohm's Law", on the experiment of that name.
std::vector<doc::LessonStep> ohms_law_steps(const doc::SceneModel& scene,
                                            const TranslationTable& table);
/// "Bulbs in Series and in Parallel", on the experiment of that name.
std::vector<doc::LessonStep> bulbs_in_series_and_in_parallel_steps(const doc::SceneModel& scene,
                                                                   const TranslationTable& table);
/// "Electrical Oscillations (LC)", on LC Oscillation.
std::vector<doc::LessonStep> electrical_oscillations_steps(const doc::SceneModel& scene,
                                                           const TranslationTable& table);

std::vector<doc::LessonStep> circuit_with_three_resistors_steps(const doc::SceneModel& scene,
                                                                const TranslationTable& table);
std::vector<doc::LessonStep> battery_with_internal_resistance_steps(const doc::SceneModel& scene,
                                                                    const TranslationTable& table);
std::vector<doc::LessonStep> two_lamps_series_or_parallel_steps(const doc::SceneModel& scene,
                                                                const TranslationTable& table);
std::vector<doc::LessonStep>
lc_circuit_period_and_peak_current_steps(const doc::SceneModel& scene,
                                         const TranslationTable& table);

} // namespace vt::teaching::circuits
