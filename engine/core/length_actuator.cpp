#include "core/length_actuator.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// The shortest an actuator ever becomes, and the shortest rod Box2D is handed.
constexpr float min_actuator_length = 0.01f;
constexpr float min_rod_length = 0.001f;
// Changes smaller than this are rounding, not a drive.
constexpr float length_change_floor = 1e-7f;

} // namespace

void advance_length_actuator(LengthActuator& act, float h, std::optional<float> target) {
    const float old = act.length;
    float length = target && std::isfinite(*target) ? *target : old + act.rate * h;
    if (act.upper) {
        length = std::min(length, *act.upper);
    }
    if (act.lower) {
        length = std::max(length, *act.lower);
    }
    length = std::max(length, min_actuator_length);
    act.extension_speed = h > 0 ? (length - old) / h : 0.0f;
    act.length = length;
    if (act.rod == nullptr || std::fabs(length - act.rod->GetLength()) <= length_change_floor) {
        return;
    }
    act.rod->GetBodyA()->SetAwake(true);
    act.rod->GetBodyB()->SetAwake(true);
    const float rod = std::max(length, min_rod_length);
    // Box2D keeps min ≤ length ≤ max: widen first, then narrow to the new length.
    act.rod->SetMinLength(0);
    act.rod->SetMaxLength(1e30f);
    act.rod->SetLength(rod);
    act.rod->SetMinLength(rod);
    act.rod->SetMaxLength(rod);
}

} // namespace vt
