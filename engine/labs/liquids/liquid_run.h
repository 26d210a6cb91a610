#pragma once

// The liquids laboratory's run: the particle liquid that moves with each world the lab builds
// (a coupling stepped inside the world's sub-steps), the liquid frame of every recorded frame,
// and the liquid history kept for review.

#include "core/lab.h"
#include "core/laboratory_run.h"
#include "core/world_coupling.h"
#include "labs/liquids/particle_liquid.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace vt::labs {

/// The particle liquid of one world, with the bodies it sees as obstacles.
class LiquidCoupling final : public WorldCoupling {
public:
    /// The liquid of `world`'s document (SI units): its blocks and taps at its resolution, the
    /// bodies that are not sensors as obstacles.
    explicit LiquidCoupling(const WorldRecords& world);

    LaboratoryKind kind() const override { return LaboratoryKind::Liquids; }

    /// Runs a liquid step whenever the world's time has reached the liquid clock plus the
    /// liquid time step, with the obstacles where their bodies are, and hands each moving body
    /// the impulse the particles gave it, spread as a force over the sub-steps to the next.
    void sub_step(WorldRecords& world, double time) override;

    void read_frame(PhysicsSnapshot& snapshot) const override;

    ParticleLiquid& liquid() { return liquid_; }

    const ParticleLiquid& liquid() const { return liquid_; }

private:
    void refresh_obstacles();

    ParticleLiquid liquid_;
    double clock_ = 0;                                    ///< s, time of the liquid's last step
    std::vector<std::pair<std::size_t, b2Body*>> bodies_; ///< document index and body, per obstacle
    std::vector<LiquidObstacle> obstacles_;

    struct Push {
        b2Vec2 force{0, 0};
        float torque = 0;
    };

    std::vector<Push> pushes_; ///< per obstacle, the particles' last impulse over the step
};

class LiquidRun final : public LaboratoryRun, public WorldCouplingSource {
public:
    /// A liquid frame is kept for every `history_every`-th recorded frame; the history holds at
    /// most `history_cap` of them and drops its oldest `history_drop` on reaching it.
    static constexpr std::size_t history_every = 4;
    static constexpr std::size_t history_cap = 1500;
    static constexpr std::size_t history_drop = 375;

    LaboratoryKind kind() const override { return LaboratoryKind::Liquids; }

    void restart(const doc::SceneModel& scene) override;
    void advance(const doc::SceneModel& scene, double time_s) override;
    void take_frame(const PhysicsSnapshot& snapshot) override;

    const WorldCouplingSource* coupling_source() const override { return this; }

    void write_frame(doc::JsonWriter& out, std::optional<double> review_time_s) const override;
    void write_description(doc::JsonWriter& out) const override;

    /// The particle liquid of a world in SI units whose document has liquids; null otherwise.
    std::unique_ptr<WorldCoupling> couple(const WorldRecords& world,
                                          const InternalUnits& units) const override;

    /// The liquid frame shown at `review_time_s`: the last kept one not later than it (+1e-9),
    /// else the latest; null when the run has no liquid.
    const LiquidFrame* shown_frame(std::optional<double> review_time_s) const;

    /// What a formula reads of the liquid of entry `index`'s material (`[Water].level`, …; the
    /// numbers of `formula::liquid_ordinal`), in the latest frame or the last kept one not later
    /// than `time_s`.
    double object_value(std::size_t index, std::uint32_t quantity) const override;
    double object_value_at(std::size_t index, std::uint32_t quantity, double time_s) const override;

    /// The kept liquid frames, oldest first, with their run times.
    const std::deque<std::pair<double, LiquidFrame>>& history() const { return history_; }

    /// The document's liquid entries as last installed.
    const std::vector<doc::LiquidModel>& entries() const { return entries_; }

private:
    std::vector<doc::LiquidModel> entries_;
    doc::LiquidResolution resolution_ = doc::LiquidResolution::Normal;
    bool resolution_set_ = false;
    std::optional<LiquidFrame> current_;
    std::deque<std::pair<double, LiquidFrame>> history_;
    std::size_t frames_ = 0;
};

/// The liquid run of `lab`; null when the lab was given none.
const LiquidRun* liquid_run(const Lab& lab);
LiquidRun* liquid_run(Lab& lab);

/// The running particle liquid of `lab`'s world; null without one.
LiquidCoupling* liquid_coupling(Lab& lab);

/// Opens or closes the tap of `lab`'s document entry `index` for the running liquid (not the
/// document) from its next step. False, changing nothing, when the entry is not a tap.
bool set_tap_open(Lab& lab, std::size_t index, bool open);

} // namespace vt::labs
