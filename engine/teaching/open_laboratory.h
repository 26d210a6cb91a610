#pragma once

// The laboratory a user works in: the one open lab with every part of its run that the layers
// above core keep, and the translation table the page hands over.

#include "base/result.h"
#include "core/lab.h"
#include "labs/waves/sound_cues.h"
#include "measure/instrument_latches.h"
#include "measure/instrument_panel.h"
#include "measure/reference_energy.h"
#include "measure/theory.h"
#include "teaching/translation_table.h"

#include <cstdint>

namespace vt::teaching {

/// The open laboratory and what follows its run. The run parts are attached to the lab as
/// observers, so every install (new, open, reset, edit, a library entry) starts them over and
/// every recorded frame reaches them; nothing of one run outlives the next install. Later
/// laboratories add their run parts here the same way.
///
/// It stays where it was made: the lab holds its observers by address.
class OpenLaboratory {
public:
    /// An empty "Untitled Scene" whose world has not been loaded, and no translations (English).
    OpenLaboratory();
    OpenLaboratory(const OpenLaboratory&) = delete;
    OpenLaboratory& operator=(const OpenLaboratory&) = delete;

    Lab& lab() { return lab_; }

    const Lab& lab() const { return lab_; }

    /// The "When" meters' catches in the present run.
    const InstrumentLatches& latches() const { return latches_; }

    /// How catches show during review; a user's setting, kept across runs and scenes.
    LatchDisplay& latch_display() { return latch_display_; }

    /// The reference total energy of the present run.
    ReferenceEnergy& reference_energy() { return reference_energy_; }

    /// The theory curves' predictions for the present run.
    TheoryCache& theory() { return theory_; }

    /// The collision clicks of the present run, waiting for the page to play them.
    labs::SoundCues& sound_cues() { return sound_cues_; }

    /// The table engine texts and built-in scenes are written with.
    TranslationTable& translations() { return translations_; }

    const TranslationTable& translations() const { return translations_; }

    /// Builds template `index` in the table's language and installs it with its graph. Fails as
    /// `build_template` does, with the laboratory untouched, or as the install does.
    Status open_template(std::int64_t index);

    /// The same for worksheet `index`.
    Status open_worksheet(std::int64_t index);

private:
    Lab lab_;
    InstrumentLatches latches_;
    LatchDisplay latch_display_;
    ReferenceEnergy reference_energy_;
    TheoryCache theory_;
    labs::SoundCues sound_cues_;
    TranslationTable translations_;
};

} // namespace vt::teaching
