#pragma once

// The Mechanisms experiments (pulleys, slots, gears and belts) and the worksheets that start from
// them.

#include "teaching/library/template_scene.h"

namespace vt::teaching::mechanisms {

extern const TemplateContent atwood_machine;
extern const TemplateContent block_on_a_table;
extern const TemplateContent bead_on_a_circular_track;
extern const TemplateContent car_with_suspension;
extern const TemplateContent hanging_chain;
extern const TemplateContent piston_and_crank;
extern const TemplateContent gear_train;
extern const TemplateContent belt_drive;
extern const TemplateContent rack_and_pinion;

/// "Newton's Second Law", on Atwood Machine.
std::vector<doc::LessonStep> newtons_second_law_steps(const doc::SceneModel& scene,
                                                      const TranslationTable& table);
/// "Energy on a Track", on Bead on a Circular Track.
std::vector<doc::LessonStep> energy_on_a_track_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table);

} // namespace vt::teaching::mechanisms
