#include "formula/meter_latch.h"

#include <algorithm>
#include <cmath>

namespace vt::formula {

namespace {

// Keeps x within [low, high]; unlike std::clamp it needs no low <= high.
double hold_within(double x, double low, double high) {
    return std::max(low, std::min(x, high));
}

bool opposite_signs(double a, double b) {
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

void shift(MeterLatch& latch, double t, std::optional<double> value,
           const std::optional<FormulaCondition>& condition) {
    latch.earlier = latch.previous;
    latch.previous = MeterLatch::Frame{t, condition ? condition->gap : std::nullopt, value};
}

// Whether the condition counts as reached in this frame. An equality is rarely met exactly at a
// frame: it is reached where the gap changes sign, or where it comes within 1 % of the size and
// stops shrinking (the closest approach of a ball whose top is exactly the height asked for).
bool reached(const FormulaCondition& c, const MeterLatch::Frame* previous) {
    if (!c.is_equality || !c.can_cross || !c.gap) {
        return c.holds;
    }
    const double g = *c.gap;
    const bool near = std::fabs(g) <= 0.01 * c.size;
    if (previous == nullptr || !previous->gap) {
        return near || c.holds;
    }
    const double gp = *previous->gap;
    const bool stopped_shrinking = std::fabs(g) >= std::fabs(gp) - 1e-9 * c.size;
    return opposite_signs(g, gp) || g == 0 || c.holds || (near && stopped_shrinking);
}

// The meter's value at t_star, from the three frames around it: straight between the last two
// where the earlier slope is out of proportion to the last step, the parabola through all three
// where the two agree in scale, and the earlier slope continued otherwise.
double value_at(double t_star, double t, double v, const MeterLatch::Frame& previous, double vp,
                double te, double ve) {
    const double tp = previous.time;
    const double w = (vp - ve) / (tp - te);
    const double d = v - vp;
    if (t > tp && std::fabs(w) > 4 * std::fabs(d / (t - tp)) + 1e-9) {
        return vp + d * (t_star - tp) / (t - tp);
    }
    if (t > tp && std::fabs(d) <= 4 * std::fabs(w) * (t - tp) + 1e-9) {
        return ve * (t_star - tp) * (t_star - t) / ((te - tp) * (te - t)) +
               vp * (t_star - te) * (t_star - t) / ((tp - te) * (tp - t)) +
               v * (t_star - te) * (t_star - tp) / ((t - te) * (t - tp));
    }
    return vp + w * (t_star - tp);
}

MeterLatch::Catch place(const MeterLatch& latch, const FormulaCondition& c, double t, double v) {
    const std::optional<MeterLatch::Frame>& previous = latch.previous;
    if (!previous || !previous->gap || !c.gap || *c.gap == 0 || *previous->gap == 0 ||
        !opposite_signs(*c.gap, *previous->gap)) {
        return {t, v};
    }
    const double g = *c.gap;
    const double gp = *previous->gap;
    const double tp = previous->time;
    double t_star = tp + (t - tp) * hold_within(gp / (gp - g), 0.0, 1.0);
    if (!previous->value) {
        return {t_star, v};
    }
    const double vp = *previous->value;
    const std::optional<MeterLatch::Frame>& earlier = latch.earlier;
    if (earlier && earlier->gap && earlier->value && earlier->time < tp) {
        const double te = earlier->time;
        const double s = (gp - *earlier->gap) / (tp - te);
        const bool approaching = (s < 0 && gp > 0) || (s >= 0 && gp <= 0);
        if (!c.is_equality) {
            if (s == 0 || !approaching) {
                return {t, v};
            }
            const double t_line = tp - gp / s;
            if (t_line > t + (t - tp)) {
                return {t, v};
            }
            t_star = hold_within(t_line, tp, t);
        } else if (s != 0 && approaching) {
            t_star = hold_within(tp - gp / s, tp, t);
        }
        return {t_star, value_at(t_star, t, v, *previous, vp, te, *earlier->value)};
    }
    if (t > tp) {
        return {t_star, vp + (v - vp) * (t_star - tp) / (t - tp)};
    }
    return {t_star, v};
}

} // namespace

void latch_step(MeterLatch& latch, double t, std::optional<double> value,
                const std::optional<FormulaCondition>& condition) {
    if (latch.caught) {
        return;
    }
    if (condition && value) {
        if (reached(*condition, latch.previous ? &*latch.previous : nullptr)) {
            latch.caught = place(latch, *condition, t, *value);
        }
    }
    shift(latch, t, value, condition);
}

} // namespace vt::formula
