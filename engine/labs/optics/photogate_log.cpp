#include "labs/optics/photogate_log.h"

#include <algorithm>
#include <variant>

namespace vt::labs {

namespace {

// A frame this much before a gate's last one means the run went back, s.
constexpr double back_in_time_s = 1e-9;
// A frame no more than this after a gate's last one is the same frame again, s.
constexpr double same_time_s = 1e-12;

} // namespace

void PhotogateLog::record(std::span<const doc::OpticalElement> elements,
                          std::span<const std::size_t> lit, double time_s) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!std::holds_alternative<doc::LightDetector>(elements[i].kind)) {
            continue;
        }
        const bool now_lit = std::binary_search(lit.begin(), lit.end(), i);
        auto [at, fresh] = gates_.try_emplace(elements[i].id);
        Photogate& gate = at->second;
        if (!fresh && gate.last_time > time_s + back_in_time_s) {
            gate = Photogate{};
        }
        if (gate.started && !(time_s > gate.last_time + same_time_s) && now_lit == gate.lit) {
            continue;
        }
        if (gate.started) {
            if (gate.lit && !now_lit) {
                gate.cuts.push_back(time_s);
            } else if (!gate.lit && now_lit && !gate.cuts.empty() &&
                       gate.dark_spells.size() < gate.cuts.size()) {
                gate.dark_spells.push_back(time_s - gate.cuts.back());
            }
        }
        gate.lit = now_lit;
        gate.started = true;
        gate.last_time = time_s;
    }
}

GateTimes gate_times(const Photogate& gate, double time_s) {
    const double until = time_s + back_in_time_s;
    GateTimes times;
    while (times.cuts < gate.cuts.size() && gate.cuts[times.cuts] <= until) {
        ++times.cuts;
    }
    // Dark spell j follows cut j: the light came back after that cut and before the next.
    for (std::size_t j = std::min(gate.dark_spells.size(), times.cuts); j > 0; --j) {
        if (gate.cuts[j - 1] + gate.dark_spells[j - 1] <= until) {
            times.last_dark_s = gate.dark_spells[j - 1];
            break;
        }
    }
    const std::size_t n = times.cuts;
    if (n >= 2) {
        times.between_s = gate.cuts[n - 1] - gate.cuts[n - 2];
    }
    if (n >= 3) {
        times.two_interruptions_s = gate.cuts[n - 1] - gate.cuts[n - 3];
    }
    return times;
}

const Photogate* PhotogateLog::gate(const doc::UniqueID& id) const {
    auto at = gates_.find(id);
    return at == gates_.end() ? nullptr : &at->second;
}

} // namespace vt::labs
