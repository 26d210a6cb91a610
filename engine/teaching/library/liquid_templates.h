#pragma once

// The fluid experiments (Archimedes' principle to a tap filling a tank), the lesson "Buoyancy"
// and the solved problem of a floating plank. Floating and pressure use still water in fluid
// regions, exact and cheap; flow (a jet, connected vessels, honey, sand, a tap) uses particle
// liquids. Their checks compare the run with the closed forms of hydrostatics.

#include "teaching/library/template_scene.h"

namespace vt::teaching::liquids {

extern const TemplateContent archimedes_principle;
extern const TemplateContent bobbing_block;
extern const TemplateContent connected_vessels;
extern const TemplateContent torricellis_law;
extern const TemplateContent what_floats;
extern const TemplateContent water_seeps_into_sand;
extern const TemplateContent water_honey_jelly_and_sand;
extern const TemplateContent a_tap_fills_a_tank;
extern const TemplateContent how_deep_does_a_plank_float;

/// "Buoyancy", on Archimedes' Principle.
std::vector<doc::LessonStep> buoyancy_steps(const doc::SceneModel& scene,
                                            const TranslationTable& table);
/// The solved problem's steps, on How Deep Does a Plank Float?
std::vector<doc::LessonStep> how_deep_does_a_plank_float_steps(const doc::SceneModel& scene,
                                                               const TranslationTable& table);

} // namespace vt::teaching::liquids
