#pragma once

// The gas laboratory's run beside the rigid bodies: one running gas per container of the scene,
// kept by container id, built at the first frame and again when the container's make-up changes
// or the run goes back, and the trace of the container's quantities that graphs and exercises
// read.

#include "core/lab.h"
#include "core/laboratory_run.h"
#include "labs/gases/gas_state.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vt::labs {

/// Quantity numbers of a gas container (the catalogue's ordinals 47 to 54, in `GasQuantity`
/// order).
inline constexpr std::uint32_t gas_first_quantity = 47;

/// The catalogue ordinal of `q`.
constexpr std::uint32_t catalogue_ordinal(GasQuantity q) {
    return gas_first_quantity + static_cast<std::uint32_t>(q);
}

/// One point of a container's trace: the run time and the eight quantities then.
struct GasSample {
    double time = 0; ///< s, run time
    GasValues values{};
};

class GasRun final : public LaboratoryRun {
public:
    /// A trace reaching `trace_cap` samples is cut to its newest `trace_keep`.
    static constexpr std::size_t trace_cap = 60001;
    static constexpr std::size_t trace_keep = 50000;

    LaboratoryKind kind() const override { return LaboratoryKind::Gases; }

    void restart(const doc::SceneModel& scene) override;
    void advance(const doc::SceneModel& scene, double time_s) override;
    /// `gases`: one object per container (`x`, `y`, `heat`, `lid`, `temperature`, `pressure`,
    /// `volume`), always written. While reviewing, the readings and the lid are those of the
    /// trace at the review time; the molecules are the latest (their past is not kept).
    void write_frame(doc::JsonWriter& out, std::optional<double> review_time_s) const override;
    /// `gases`: each container's document record with `lidBounds` [lowest, highest] (nm).
    void write_description(doc::JsonWriter& out) const override;
    /// Quantities 47 to 54 of container `index` now; NaN for other quantities or no container.
    double object_value(std::size_t index, std::uint32_t quantity) const override;
    /// The same from container `index`'s trace: the last sample not later than `time_s`.
    double object_value_at(std::size_t index, std::uint32_t quantity, double time_s) const override;

    /// The number of containers as last installed.
    std::size_t container_count() const { return containers_.size(); }

    /// Container `index`'s running gas; null before its first frame or for no container.
    const GasState* state(std::size_t index) const;

    /// Container `index`'s trace, oldest first; empty for a container that does not exist.
    const std::vector<GasSample>& trace(std::size_t index) const;

    /// Container `index`'s quantities now: those of a gas not yet built (the start
    /// temperature, everything else 0) before its first frame; empty for no container.
    std::optional<GasValues> values(std::size_t index) const;

private:
    struct Entry {
        std::optional<GasState> state;
        std::vector<GasSample> trace;
    };

    std::vector<doc::GasContainer> containers_;
    std::vector<Entry> entries_; // beside containers_
};

/// The gas run of `lab`; null when the lab was given none.
const GasRun* gas_run(const Lab& lab);
GasRun* gas_run(Lab& lab);

/// The series block of `samples` (a container's trace): N as a double, then one (x, y) pair per
/// sample from `from` on (`from` clamped to 0 … N). Indices 0 to 7 select the `GasQuantity`
/// members, any other index the sample time. Answers the number of pairs.
std::int32_t gas_series_block(std::span<const GasSample> samples, std::int32_t x, std::int32_t y,
                              std::int64_t from, std::vector<double>& out);

} // namespace vt::labs
