#pragma once

// The Forces & Friction experiments and the worksheets that start from them.

#include "teaching/library/template_scene.h"

namespace vt::teaching::forces {

extern const TemplateContent inclined_plane;
extern const TemplateContent sliding_to_a_stop;
extern const TemplateContent push_set_by_a_slider;
extern const TemplateContent hanging_sign;
extern const TemplateContent breaking_rope;
extern const TemplateContent measuring_along_a_slope;
extern const TemplateContent frictionless_track;

/// "Friction Stops a Block", on Sliding to a Stop.
std::vector<doc::LessonStep> friction_stops_a_block_steps(const doc::SceneModel& scene,
                                                          const TranslationTable& table);
/// "On an Inclined Plane", on Inclined Plane.
std::vector<doc::LessonStep> on_an_inclined_plane_steps(const doc::SceneModel& scene,
                                                        const TranslationTable& table);

} // namespace vt::teaching::forces
