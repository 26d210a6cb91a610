#pragma once

// The Collisions experiments and the worksheets that start from them.

#include "teaching/library/template_scene.h"

namespace vt::teaching::collisions {

extern const TemplateContent collision;
extern const TemplateContent heavy_and_light_ball;
extern const TemplateContent inelastic_collision;
extern const TemplateContent newtons_cradle;
extern const TemplateContent glancing_collision;
extern const TemplateContent ballistic_pendulum;
extern const TemplateContent bullet_through_a_block;
extern const TemplateContent head_on_elastic_collision;

/// "The Ballistic Pendulum", on Ballistic Pendulum.
std::vector<doc::LessonStep> ballistic_pendulum_steps(const doc::SceneModel& scene,
                                                      const TranslationTable& table);
/// "Elastic Collision", on Collision.
std::vector<doc::LessonStep> elastic_collision_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table);

} // namespace vt::teaching::collisions
