#pragma once

// The trace a probe leaves on a string or in a tank: (time, displacement) pairs, kept short.

#include <cstddef>
#include <vector>

namespace vt::labs {

struct ProbeSample {
    double time = 0;         ///< s
    double displacement = 0; ///< m
};

/// Appends a sample; once the oldest is more than 8 s older than the newest, the samples more
/// than 4 s older than the newest are dropped, so a trace holds between 4 s and 8 s of the run.
inline void append_probe(std::vector<ProbeSample>& trace, ProbeSample sample) {
    trace.push_back(sample);
    if (trace.front().time < sample.time - 8.0) {
        std::size_t keep_from = 0;
        while (keep_from < trace.size() && trace[keep_from].time < sample.time - 4.0) {
            ++keep_from;
        }
        trace.erase(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(keep_from));
    }
}

/// The last sample not later than `time_s` (+1e-9), or null.
inline const ProbeSample* probe_at(const std::vector<ProbeSample>& trace, double time_s) {
    const ProbeSample* found = nullptr;
    for (const ProbeSample& s : trace) {
        if (s.time > time_s + 1e-9) {
            break;
        }
        found = &s;
    }
    return found;
}

} // namespace vt::labs
