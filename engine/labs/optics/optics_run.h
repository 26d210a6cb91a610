#pragma once

// The optics laboratory's run beside the rigid bodies: the light of the scene's optics bench,
// traced with the bodies marked as mirror, glass or opaque where the frame shows them. When such
// a body and a light source are both in the scene the light is traced again at every frame;
// otherwise once per install. Every recorded frame also times the light detectors' photogates.

#include "core/lab.h"
#include "core/laboratory_run.h"
#include "labs/optics/optics_tracer.h"
#include "labs/optics/photogate_log.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vt::labs {

/// Quantity numbers of an optical element.
inline constexpr std::uint32_t optics_lit_quantity = 0;    ///< detector or screen: 1 lit, 0 dark
inline constexpr std::uint32_t optics_spot_quantity = 1;   ///< screen: mean place of its light, m
inline constexpr std::uint32_t optics_cuts_quantity = 2;   ///< detector: interruptions so far
inline constexpr std::uint32_t optics_dark_quantity = 3;   ///< detector: last dark spell, s
inline constexpr std::uint32_t optics_period_quantity = 4; ///< detector: last cut − third last, s

/// Whether `light` lands on element `index` of `elements` (a detector or a screen), as 1 or 0,
/// or, for `optics_spot_quantity`, where on a screen the light lands: the mean of its hits'
/// places along the screen, m from its centre towards the end its angle turns to (the left of
/// its normal). NaN for any other element, quantity or index, and for the spot of a dark screen.
double element_value(std::span<const doc::OpticalElement> elements, const Light& light,
                     std::size_t index, std::uint32_t quantity);

/// The light of `elements` with the bodies of `lab` as its shown frame has them (the reviewed
/// frame while the user reviews the run; the document's start places before any frame).
Light trace_in_lab(const Lab& lab, std::span<const doc::OpticalElement> elements);

/// True when `scene` has a light source and a body with a light surface: its light changes as
/// the bodies move.
bool light_moves(const doc::SceneModel& scene);

/// Writes `light`'s members `segments`, `hits` and `lit` into the open object `out`.
void write_light(doc::JsonWriter& out, const Light& light);

/// `light` as the JSON object of those three members.
std::string light_text(const Light& light);

class OpticsRun final : public LaboratoryRun {
public:
    /// The run of `lab`'s optics; it reads the lab's frames, so it lives no longer than the lab
    /// and goes with it (a lab is not moved once its laboratories are attached).
    explicit OpticsRun(const Lab& lab) : lab_(&lab) {}

    LaboratoryKind kind() const override { return LaboratoryKind::Optics; }

    void restart(const doc::SceneModel& scene) override;
    void advance(const doc::SceneModel& scene, double time_s) override;
    /// `optics`: the light of the shown frame (`segments`, `hits`, `lit`).
    void write_frame(doc::JsonWriter& out, std::optional<double> review_time_s) const override;
    /// `optics`: the elements, the light at the start, `moving`, and what the page draws light
    /// with: the gases' `spectra`, hydrogen's levels (`bohr`), the `flint` and `crown` glasses.
    void write_description(doc::JsonWriter& out) const override;

    /// The light of the latest frame.
    const Light& light() const { return light_; }

    /// Whether light reached detector `index` (a position in the scene's optics) in the latest
    /// frame; false for any other element or index.
    bool lit(std::size_t index) const;

    /// `element_value` of the latest frame's light, or a detector's photogate: its cuts (0 before
    /// its first frame), its last dark spell and its time per two interruptions (NaN until the
    /// gate has timed one).
    double object_value(std::size_t index, std::uint32_t quantity) const override;
    /// The same for the frame the lab shows (the reviewed one): light that moves with the bodies
    /// is traced again with them as they stood; still light is the latest. A photogate reads
    /// what it had timed by `time_s`.
    double object_value_at(std::size_t index, std::uint32_t quantity, double time_s) const override;

    /// Whether the light is traced again at every frame.
    bool moving() const { return moving_; }

    /// The detectors' photogates of this run, taken at every recorded frame.
    const PhotogateLog& photogates() const { return photogates_; }

private:
    // Takes the scene's optics and traces their light, keeping the photogates.
    void take(const doc::SceneModel& scene);
    // A photogate quantity of detector `index` as timed by `time_s`.
    double gate_value(std::size_t index, std::uint32_t quantity, double time_s) const;

    const Lab* lab_;
    std::vector<doc::OpticalElement> elements_;
    bool moving_ = false;
    Light light_;
    PhotogateLog photogates_;
};

/// The optics run of `lab`; null when the lab was given none.
const OpticsRun* optics_run(const Lab& lab);

} // namespace vt::labs
