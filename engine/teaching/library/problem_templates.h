/*
 * Declares the data and the worksheet builders for a set of mechanics problems, so that the
 * library's lists can refer to them while the definitions live elsewhere. Each problem comes as a
 * pair under one base name: a constant TemplateContent, from which a scene is built, and a
 * function ending in _steps, which takes a built scene and a translation table and returns the
 * lesson steps for it. The content therefore comes first and the steps second, since the steps are
 * made for a scene that exists already. Nothing here holds mutable state.
 */
#pragma once

// The solved problems whose physics is mechanics, and their worksheets: each scene carries the
// statement with a textbook's numbers, the worked solution, meters for the values asked, and
// solution checks that a hidden run of the scene reproduces.

#include "teaching/library/template_scene.h"

namespace vt::teaching::problems {

// A const object at namespace scope has internal linkage by default, so extern is what lets other
// source files link to these. A source file that defines one has to see this declaration first, or
// write extern itself; otherwise its object stays private and users of the name fail to link.
// Declaring a problem here does not list it: the tests find problems through scene_templates(), by
// a topic that starts with "Problems: " and a content that is set. A listed problem must build a
// scene with a statement, a solution and at least one check.
extern const TemplateContent puck_gliding_on_ice;
extern const TemplateContent spring_under_a_hanging_load;
extern const TemplateContent two_pulls_on_a_crate;
extern const TemplateContent swing_released_from_60;
extern const TemplateContent repelling_charges_on_a_table;
extern const TemplateContent period_of_a_cart_on_a_spring;
extern const TemplateContent braking_after_a_reaction_time;
extern const TemplateContent catching_up;
extern const TemplateContent ball_thrown_up_from_a_balcony;
extern const TemplateContent a_constant_force_stops_a_cart;
extern const TemplateContent the_weight_lands;
extern const TemplateContent lamp_on_two_ropes;
extern const TemplateContent up_a_rough_ramp_and_back;
extern const TemplateContent lifting_a_crate;
extern const TemplateContent a_bounce_loses_energy;
extern const TemplateContent where_the_field_vanishes;
extern const TemplateContent ball_off_a_shed_roof;
extern const TemplateContent puck_on_a_string;
extern const TemplateContent carts_that_couple;
extern const TemplateContent a_bullet_passes_through_a_crate;
extern const TemplateContent cart_on_a_spring_period_and_top_speed;
extern const TemplateContent block_hanging_from_two_springs;
extern const TemplateContent light_ball_bounces_back;
extern const TemplateContent bullet_into_a_block_on_a_spring;
extern const TemplateContent bucket_on_a_winch;

// The builders follow the order of the constants above, one for each, so puck_gliding_on_ice_steps
// belongs to puck_gliding_on_ice. The scene is taken by const reference, so a builder can read its
// bodies but is not meant to change it, and the steps come back by value in the order of the
// vector. Pass the scene of the matching problem: all builders share one signature, so the
// compiler accepts a mismatched pair without complaint.
std::vector<doc::LessonStep> puck_gliding_on_ice_steps(const doc::SceneModel& scene,
                                                       const TranslationTable& table);
std::vector<doc::LessonStep> spring_under_a_hanging_load_steps(const doc::SceneModel& scene,
                                                               const TranslationTable& table);
std::vector<doc::LessonStep> two_pulls_on_a_crate_steps(const doc::SceneModel& scene,
                                                        const TranslationTable& table);
std::vector<doc::LessonStep> swing_released_from_60_steps(const doc::SceneModel& scene,
                                                          const TranslationTable& table);
std::vector<doc::LessonStep> repelling_charges_on_a_table_steps(const doc::SceneModel& scene,
                                                                const TranslationTable& table);
std::vector<doc::LessonStep> period_of_a_cart_on_a_spring_steps(const doc::SceneModel& scene,
                                                                const TranslationTable& table);
std::vector<doc::LessonStep> braking_after_a_reaction_time_steps(const doc::SceneModel& scene,
                                                                 const TranslationTable& table);
std::vector<doc::LessonStep> catching_up_steps(const doc::SceneModel& scene,
                                               const TranslationTable& table);
std::vector<doc::LessonStep> ball_thrown_up_from_a_balcony_steps(const doc::SceneModel& scene,
                                                                 const TranslationTable& table);
std::vector<doc::LessonStep> a_constant_force_stops_a_cart_steps(const doc::SceneModel& scene,
                                                                 const TranslationTable& table);
std::vector<doc::LessonStep> the_weight_lands_steps(const doc::SceneModel& scene,
                                                    const TranslationTable& table);
std::vector<doc::LessonStep> lamp_on_two_ropes_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table);
std::vector<doc::LessonStep> up_a_rough_ramp_and_back_steps(const doc::SceneModel& scene,
                                                            const TranslationTable& table);
std::vector<doc::LessonStep> lifting_a_crate_steps(const doc::SceneModel& scene,
                                                   const TranslationTable& table);
std::vector<doc::LessonStep> a_bounce_loses_energy_steps(const doc::SceneModel& scene,
                                                         const TranslationTable& table);

// The worksheet test holds a lesson to at least four steps, and a step that asks a measured
// question must have a body id in its exercise. A body renamed or removed in a problem's content
// can therefore affect its builder too, and the two are best changed together.
std::vector<doc::LessonStep> where_the_field_vanishes_steps(const doc::SceneModel& scene,
                                                            const TranslationTable& table);
std::vector<doc::LessonStep> ball_off_a_shed_roof_steps(const doc::SceneModel& scene,
                                                        const TranslationTable& table);
std::vector<doc::LessonStep> puck_on_a_string_steps(const doc::SceneModel& scene,
                                                    const TranslationTable& table);
std::vector<doc::LessonStep> carts_that_couple_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table);
std::vector<doc::LessonStep> a_bullet_passes_through_a_crate_steps(const doc::SceneModel& scene,
                                                                   const TranslationTable& table);
std::vector<doc::LessonStep>
cart_on_a_spring_period_and_top_speed_steps(const doc::SceneModel& scene,
                                            const TranslationTable& table);
std::vector<doc::LessonStep> block_hanging_from_two_springs_steps(const doc::SceneModel& scene,
                                                                  const TranslationTable& table);
std::vector<doc::LessonStep> light_ball_bounces_back_steps(const doc::SceneModel& scene,
                                                           const TranslationTable& table);
std::vector<doc::LessonStep> bullet_into_a_block_on_a_spring_steps(const doc::SceneModel& scene,
                                                                   const TranslationTable& table);

// A new problem needs both halves, its constant above and its builder here, with the same
// parameters as the others.
std::vector<doc::LessonStep> bucket_on_a_winch_steps(const doc::SceneModel& scene,
                                                     const TranslationTable& table);

} // namespace vt::teaching::problems
