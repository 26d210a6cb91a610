#pragma once

// The motion the textbook equations predict for one body from its start state: a table of
// states at a fixed step, computed by one of four models, and the theory curve a graph card
// draws from it.

#include "core/run_observer.h"
#include "document/scene_model.h"
#include "measure/graph_quantity.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vt {

class Lab;

/// One predicted state of a body.
struct TheorySample {
    double t = 0;                 ///< s from the start of the run
    doc::Vector2 position;        ///< m, the body's origin
    doc::Vector2 velocity;        ///< m/s, of the centre of mass
    doc::Vector2 acceleration;    ///< m/s², of the centre of mass
    double angular_velocity = 0;  ///< rad/s
    double kinetic_energy = 0;    ///< J
    double potential_energy = 0;  ///< J, gravity and the springs the model includes
    doc::Vector2 force;           ///< N, mass × acceleration
    doc::Vector2 origin_velocity; ///< m/s, of the body's origin
};

/// A body's predicted motion: samples every `interval` from t = 0, valid up to `ends_at` when
/// the model stops holding (a rope going slack or taut, a slide reaching its limit).
struct TheoryPrediction {
    enum class Model { FreeFlight, Pendulum, Pulley, Slide };

    doc::UniqueID body_id;
    Model model = Model::FreeFlight;
    double interval = 1.0 / 240;
    std::vector<TheorySample> samples;
    std::optional<double> ends_at;
};

/// The prediction for body `index` of `scene` over `length_s` (at most 600 s), or empty when no
/// model describes its motion: something else acts on it that the models leave out (another
/// moving body it interacts with, formula forces, liquids, fields on its charge, conditions that
/// change the scene) or its connections are none the models know.
std::optional<TheoryPrediction> predict_motion(const doc::SceneModel& scene, std::size_t index,
                                               double length_s);

/// A predicted state at time `t`, interpolated between the samples around it (positions and
/// velocities by cubic Hermite interpolation); empty outside the samples.
std::optional<TheorySample> sample_at(const TheoryPrediction& prediction, double t);

/// Predictions by body id, kept until something changes the motion: a new run (it follows the
/// lab as an observer), a hand force or blow, a control's change (their callers clear it).
class TheoryCache : public RunObserver {
public:
    void clear() { predictions_.clear(); }

    void run_restarted(const Lab&) override { clear(); }

    void frame_recorded(const Lab&, const PhysicsSnapshot&) override {}

    /// The prediction of body `index` long enough for `duration_s` (within `horizon_s`),
    /// computed and kept when the kept one is too short and has no end.
    const TheoryPrediction* fetch(const doc::SceneModel& scene, std::size_t index,
                                  double duration_s, double horizon_s);

    /// Predictions computed since the cache was made, for tests to count.
    std::size_t computed() const { return computed_; }

private:
    std::unordered_map<doc::UniqueID, std::optional<TheoryPrediction>> predictions_;
    std::size_t computed_ = 0;
};

/// The theory curve of body `index` of `lab` as (x, y) pairs of quantities `x` and `y` over the
/// first `duration_s` s of the run, ended early at the body's first contact, the hand's first
/// grab and the end of its model. Empty when no curve can be given: an index out of range, a
/// duration that is not positive, a scene-wide quantity, no prediction.
std::vector<std::pair<double, double>> theory_curve(const Lab& lab, TheoryCache& cache,
                                                    std::int64_t index, GraphQuantity x,
                                                    GraphQuantity y, double duration_s);

} // namespace vt
