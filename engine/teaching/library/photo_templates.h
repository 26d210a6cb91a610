#pragma once

// The experiments of the photocell and the photogate: light of one colour frees electrons from a
// metal plate only above the metal's threshold frequency, the anode's reverse voltage that stops
// the fastest of them measures their kinetic energy (e·V₀ = hf − φ), and a light detector on the
// optics bench times a pendulum whose bob cuts its beam.

#include "teaching/library/template_scene.h"

namespace vt::teaching::photo {

extern const TemplateContent photoelectric_effect;
extern const TemplateContent stopping_voltage;
extern const TemplateContent photogate_and_pendulum;

} // namespace vt::teaching::photo
