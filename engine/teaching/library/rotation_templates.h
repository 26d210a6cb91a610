#pragma once

// The Rotation experiments (rigid bodies that turn, and bodies on curved paths) and the
// worksheets that start from them.

#include "teaching/library/template_scene.h"

namespace vt::teaching::rotation {

extern const TemplateContent rolling_and_sliding;
extern const TemplateContent thrown_dumbbell;
extern const TemplateContent physical_pendulum;
extern const TemplateContent hoop_and_disc_race;
extern const TemplateContent disc_with_a_hole;
extern const TemplateContent point_on_a_rolling_wheel;
extern const TemplateContent toppling_l_shape;
extern const TemplateContent uniform_circular_motion;
extern const TemplateContent ladder_against_a_wall;
extern const TemplateContent plank_on_two_supports;
extern const TemplateContent puck_on_a_thread;
extern const TemplateContent loop_the_loop;
extern const TemplateContent ball_leaving_a_spiral;

/// "Centripetal Force", on Uniform Circular Motion.
std::vector<doc::LessonStep> centripetal_force_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table);
/// "Rolling and Sliding", on Rolling and Sliding.
std::vector<doc::LessonStep> rolling_and_sliding_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table);

} // namespace vt::teaching::rotation
