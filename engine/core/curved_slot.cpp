#include "core/curved_slot.h"

#include <cmath>
#include <numbers>

namespace vt {

namespace {

constexpr float two_pi = 2 * std::numbers::pi_v<float>;

// 1/m and (ρ × t)²/I of one body for an impulse along t at arm ρ; a body that does not move, or
// turns not at all, adds nothing of that part.
float compliance(const b2Body* body, b2Vec2 arm, b2Vec2 t) {
    if (body->GetType() != b2_dynamicBody || body->GetMass() <= 0) {
        return 0;
    }
    const float inv_inertia =
        body->IsFixedRotation() || body->GetInertia() <= 0
            ? 0.0f
            : 1 / (body->GetInertia() - body->GetMass() * body->GetLocalCenter().LengthSquared());
    const float rt = b2Cross(arm, t);
    return 1 / body->GetMass() + rt * rt * (std::isfinite(inv_inertia) ? inv_inertia : 0.0f);
}

} // namespace

void update_curved_slots(std::vector<CurvedSlot>& slots) {
    for (CurvedSlot& s : slots) {
        const b2Vec2 centre = s.holder->GetWorldPoint(s.local_centre);
        const b2Vec2 pin = s.slider->GetWorldPoint(s.local_pin);
        const b2Vec2 d = pin - centre;
        float phi = std::atan2(d.y, d.x) - s.holder->GetAngle() - s.start_angle;
        while (phi - s.turn > std::numbers::pi_v<float>) {
            phi -= two_pi;
        }
        while (phi - s.turn < -std::numbers::pi_v<float>) {
            phi += two_pi;
        }
        s.turn = phi;
        if (s.keyed || (!s.lower && !s.upper)) {
            continue;
        }
        const float arc = s.radius * phi;
        const bool past_upper = s.upper && arc > *s.upper;
        const bool past_lower = s.lower && arc < *s.lower;
        if (!past_upper && !past_lower) {
            continue;
        }
        const float limit = past_upper ? *s.upper : *s.lower;
        s.turn = limit / s.radius;

        // Put the pin back on the circle at the end of the arc, the slider's angle kept.
        const float angle = s.turn + s.start_angle + s.holder->GetAngle();
        const b2Vec2 radial(std::cos(angle), std::sin(angle));
        const b2Vec2 end = centre + std::fabs(s.radius) * radial;
        s.slider->SetTransform(s.slider->GetPosition() + (end - pin), s.slider->GetAngle());

        // The arc runs with growing φ for a positive radius; its tangent at the pin points
        // towards growing arc length.
        const b2Vec2 t = (s.radius > 0 ? 1.0f : -1.0f) * b2Vec2(-radial.y, radial.x);
        const float w = b2Dot(s.slider->GetLinearVelocityFromWorldPoint(end) -
                                  s.holder->GetLinearVelocityFromWorldPoint(end),
                              t);
        if (!((past_upper && w > 0) || (past_lower && w < 0))) {
            continue;
        }
        const float k = compliance(s.slider, end - s.slider->GetWorldCenter(), t) +
                        compliance(s.holder, end - s.holder->GetWorldCenter(), t);
        if (!(k > 0)) {
            continue;
        }
        const b2Vec2 impulse = (-w / k) * t;
        s.slider->ApplyLinearImpulse(impulse, end, true);
        s.holder->ApplyLinearImpulse(-impulse, end, true);
    }
}

} // namespace vt
