#pragma once

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace vt {

/// A non-owning reference to a derivative f(t, state, derivative): it writes dstate/dt at time t
/// into `derivative` (same length as `state`). The callable must outlive the reference.
class DerivativeRef {
public:
    // Implicit, so that a lambda can be passed where a reference is asked for.
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, DerivativeRef>>>
    DerivativeRef(F&& f)
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f))))
        , call_([](void* object, double t, std::span<const double> state,
                   std::span<double> derivative) {
            (*static_cast<std::remove_reference_t<F>*>(object))(t, state, derivative);
        }) {}

    void operator()(double t, std::span<const double> state, std::span<double> derivative) const {
        call_(object_, t, state, derivative);
    }

private:
    void* object_;
    void (*call_)(void*, double, std::span<const double>, std::span<double>);
};

/// Scratch vectors of the integrator, kept between calls so that a sub-step allocates nothing.
struct DormandPrinceWorkspace {
    std::vector<double> k[7];
    std::vector<double> stage;
    std::vector<double> next;
};

/// How one advance over a sub-step went.
struct DormandPrinceResult {
    double elapsed = 0;    ///< time units actually advanced; equals h unless the loop gave up
    double next_step = 0;  ///< time units, the step size to carry to the next call (≥ 1e-9)
    int trials = 0;        ///< trial steps taken, accepted and rejected
    int accepted = 0;      ///< trial steps accepted
    bool completed = true; ///< false when the loop gave up before covering h
};

/// Advances `state` from time t0 over h (> 0) with the Dormand–Prince 5(4) method, each trial
/// step accepted when every component's error is within 1e-11 relative plus 1e-13 absolute.
/// `carried_step` is the step size the previous call returned (≤ 0 or not finite: none, start
/// from h). On return `state` holds the state at t0 + elapsed and `final_derivative` (same
/// length) f at that state. When the loop gives up (10000 trials, or the step collapses),
/// `completed` is false and the state holds what was accepted so far.
DormandPrinceResult dormand_prince_advance(std::span<double> state, double t0, double h,
                                           double carried_step, DerivativeRef f,
                                           std::span<double> final_derivative,
                                           DormandPrinceWorkspace& workspace);

} // namespace vt
