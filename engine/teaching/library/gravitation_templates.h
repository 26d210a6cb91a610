#pragma once

// The Gravitation experiments: planets, moons and stars moving under their mutual attraction, at
// their real sizes, distances and speeds.

#include "teaching/library/template_scene.h"

namespace vt::teaching::gravitation {

extern const TemplateContent earth_and_moon;
extern const TemplateContent satellites;
extern const TemplateContent elliptical_orbit;
extern const TemplateContent escape_velocity;
extern const TemplateContent inner_planets;
extern const TemplateContent binary_stars;
extern const TemplateContent three_body_problem;

} // namespace vt::teaching::gravitation
