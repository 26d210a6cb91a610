#pragma once

// The Motion experiments and the worksheets that start from them.

#include "teaching/library/template_scene.h"

namespace vt::teaching::motion {

extern const TemplateContent ball_drop;
extern const TemplateContent projectile;
extern const TemplateContent drop_and_throw;
extern const TemplateContent air_resistance;
extern const TemplateContent cart_drop;
extern const TemplateContent stop_when_it_lands;

/// "Free Fall", on Ball Drop.
std::vector<doc::LessonStep> free_fall_steps(const doc::SceneModel& scene,
                                             const TranslationTable& table);
/// "Velocity and Acceleration", on Ball Drop.
std::vector<doc::LessonStep> velocity_and_acceleration_steps(const doc::SceneModel& scene,
                                                             const TranslationTable& table);
/// "Horizontal Throw", on Drop and Throw.
std::vector<doc::LessonStep> horizontal_throw_steps(const doc::SceneModel& scene,
                                                    const TranslationTable& table);

} // namespace vt::teaching::motion
