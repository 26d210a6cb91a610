/*
 * Checks the string simulation against the textbook behaviour of waves: travel time, reflection at
 * each kind of right end, and resonance at the harmonics. The tests run a string to a chosen time
 * and read either its probe trace or the largest swing of each point, gathered step by step. Two
 * tests also compare string_marks() with places worked out by hand, and the last one covers
 * records that cannot run and a string that exhausts its step budget.
 */
#include "labs/waves/string_wave.h"

#include "labs/waves/wave_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vt::labs {
namespace {

// Sets no probe, so a test that reads the trace must add one before it builds the string.
doc::WaveString pulse_string(double length, double speed, doc::RightEnd right) {
    doc::WaveString s;
    s.length = length;
    s.speed = speed;
    s.left = doc::LeftEnd::OnePulse;
    s.right = right;
    s.amplitude = 0.4;
    s.frequency = 1; // a half sine 0.5 s long, its crest sent at 0.25 s
    return s;
}

// The largest |y| each point reaches while the string runs from `from_s` to `to_s`.
std::vector<double> envelope(StringWave& string, double from_s, double to_s) {
    // The build-up is stepped through unrecorded. The budget is far above the need: 60 s at a step
    // of 0.01 s takes about 6000 steps.
    string.advance(from_s, 10'000'000);
    std::vector<double> most(string.displacements().size(), 0.0);
    while (string.time() + string.dt() <= to_s) {
        // One step per call, so that no level between two looks is missed in the maximum.
        string.advance(string.time() + string.dt(), 1);
        for (std::size_t i = 0; i < most.size(); ++i) {
            most[i] = std::max(most[i], std::abs(string.displacements()[i]));
        }
    }
    return most;
}

TEST(StringWave, APulseTravelsAtTheSpeedTensionAndMassPerLengthGive) {
    struct Case {
        double tension; // N
        double mu;      // kg/m
    };

    // The speeds come out as 4, 2 and 3 m/s.
    for (const Case c : {Case{8, 0.5}, Case{2, 0.5}, Case{0.9, 0.1}}) {
        const double v = std::sqrt(c.tension / c.mu);
        doc::WaveString setup = pulse_string(12, v, doc::RightEnd::NoReflection);
        setup.probe = 6;
        StringWave string(setup);
        // The crest leaves at 0.25 s and needs 6 / v to reach the probe, 1.75 s in all at 4 m/s;
        // the run goes on for 0.75 s after that.
        string.advance(6 / v + 1, 10'000'000);
        const auto& trace = string.probe_trace();
        const auto crest = std::max_element(trace.begin(), trace.end(), [](auto& a, auto& b) {
            return a.displacement < b.displacement;
        });
        // An empty trace would make `crest` the end iterator, which must not be read below.
        ASSERT_NE(crest, trace.end());
        // Samples lie one step apart, so the crest's time is known no better than that.
        EXPECT_NEAR(crest->time, 6 / v + 0.25, string.dt()) << "v = " << v;
        // At dt = dx / c the scheme carries the pulse without changing its shape.
        EXPECT_NEAR(crest->displacement, 0.4, 0.004) << "v = " << v;
    }
}

TEST(StringWave, APulseComesBackInvertedFromAFixedEndUprightFromAFreeOneAndNotAtAllFromNone) {
    struct Case {
        doc::RightEnd right;
        double extreme; // the reflected pulse's crest at the middle, m
    };

    const Case cases[] = {
        {doc::RightEnd::Fixed, -0.4}, {doc::RightEnd::Free, 0.4}, {doc::RightEnd::NoReflection, 0}};
    for (const Case& c : cases) {
        doc::WaveString setup = pulse_string(6, 2, c.right);
        setup.probe = 3;
        StringWave string(setup);
        // Sent past the middle at 1.75 s, back at 4.75 s.
        string.advance(5.5, 10'000'000);
        double lowest = 0;
        double highest = 0;
        for (const ProbeSample& s : string.probe_trace()) {
            // The outgoing pulse crosses the middle from 1.5 to 2 s and the reflected one from 4.5
            // to 5 s, so this keeps the reflection alone. The run stops at 5.5 s, before a second
            // reflection can get back.
            if (s.time > 4) {
                lowest = std::min(lowest, s.displacement);
                highest = std::max(highest, s.displacement);
            }
        }
        // Picks the side on which the reflection is expected; the second check below then wants
        // the opposite side to stay flat. Without a reflection both sides must be near 0.
        const double extreme = c.extreme < 0 ? lowest : highest;
        EXPECT_NEAR(extreme, c.extreme, 0.02) << static_cast<int>(c.right);
        EXPECT_LT(c.extreme < 0 ? highest : -lowest, 0.02) << static_cast<int>(c.right);
    }
}

TEST(StringWave, DrivenAtAHarmonicTheStringResonatesWithItsNodesAtMultiplesOfLOverN) {
    const double length = 6;
    const double speed = 2;
    for (int n = 1; n <= 3; ++n) {
        auto driven = [&](double frequency) {
            doc::WaveString s;
            s.length = length;
            s.speed = speed;
            s.left = doc::LeftEnd::Oscillator;
            s.right = doc::RightEnd::Fixed;
            s.amplitude = 0.01;
            s.frequency = frequency;
            return s;
        };
        // The harmonics are 1/6, 1/3 and 1/2 Hz for this string.
        const double fn = n * speed / (2 * length);
        StringWave at_harmonic(driven(fn));
        // The window is the last full period before 60 s, so every point passes through both of
        // its extremes in it.
        const std::vector<double> most = envelope(at_harmonic, 60 - 1 / fn, 60);
        const double antinode = *std::max_element(most.begin(), most.end());
        // Halfway between two harmonics, such as 0.25 Hz for n = 1, where reflections do not add
        // up in step.
        StringWave between(driven((n + 0.5) * speed / (2 * length)));
        const std::vector<double> off = envelope(between, 60 - 1 / fn, 60);
        EXPECT_GT(antinode, 8 * *std::max_element(off.begin(), off.end())) << "n = " << n;
        for (int k = 0; k <= n; ++k) {
            // For n = 3 the nodes fall on points 0, 100, 200 and 300, and the antinodes on 50, 150
            // and 250.
            const std::size_t node = static_cast<std::size_t>(std::lround(300.0 * k / n));
            EXPECT_LT(most[node], 0.1 * antinode) << "n = " << n << ", node " << k;
            if (k < n) {
                const std::size_t loop =
                    static_cast<std::size_t>(std::lround(300.0 * (k + 0.5) / n));
                EXPECT_GT(most[loop], 0.9 * antinode) << "n = " << n << ", antinode " << k;
            }
        }

        // The marks say the same.
        doc::WaveString marked = driven(fn);
        marked.marks_nodes = true;
        const std::optional<StringMarks> marks = string_marks(marked);
        ASSERT_TRUE(marks);
        ASSERT_EQ(marks->nodes.size(), static_cast<std::size_t>(n + 1));
        ASSERT_EQ(marks->antinodes.size(), static_cast<std::size_t>(n));
        for (int k = 0; k <= n; ++k) {
            // The marks are listed from the right end towards the left: 6, 3 and 0 m for n = 2.
            EXPECT_NEAR(marks->nodes[k], length - k * length / n, 1e-9);
        }
        EXPECT_NEAR(marks->antinodes[0], length - length / (2 * n), 1e-9);
    }
}

TEST(StringWave, MarksFollowTheRightEnd) {
    doc::WaveString s;
    s.left = doc::LeftEnd::Oscillator;
    s.length = 6;
    s.speed = 2;
    s.frequency = 0.5; // λ = 4 m
    s.marks_nodes = true;
    s.right = doc::RightEnd::Free;
    std::optional<StringMarks> marks = string_marks(s);
    ASSERT_TRUE(marks);
    // A free end is an antinode, so the antinodes start at 6 m and follow every half wavelength, 2
    // m; the nodes start a quarter wavelength, 1 m, further in.
    EXPECT_EQ(marks->antinodes, (std::vector<double>{6, 4, 2, 0}));
    EXPECT_EQ(marks->nodes, (std::vector<double>{5, 3, 1}));
    // Each change from here breaks a single condition, and the one broken before is put back
    // first.
    s.right = doc::RightEnd::NoReflection;
    EXPECT_FALSE(string_marks(s));
    s.right = doc::RightEnd::Fixed;
    s.left = doc::LeftEnd::OnePulse;
    EXPECT_FALSE(string_marks(s));
    s.left = doc::LeftEnd::Oscillator;
    s.marks_nodes = false;
    EXPECT_FALSE(string_marks(s));
}

TEST(StringWave, ARecordThatCannotRunStaysAtRestAndNeverStallsItsCaller) {
    doc::WaveString bad = pulse_string(6, 0, doc::RightEnd::Fixed);
    // Each record is stopped in its own way: zero speed gives a step of 2e7 s, longer than the
    // run; the negative length gives a negative step and is caught by the runnable() flag; a NaN
    // step fails the loop's comparison.
    for (doc::WaveString s : {bad, pulse_string(-1, 2, doc::RightEnd::Fixed),
                              pulse_string(6, std::nan(""), doc::RightEnd::Free)}) {
        StringWave string(s);
        string.advance(100, 1000);
        for (double y : string.displacements()) {
            EXPECT_EQ(y, 0);
        }
        EXPECT_EQ(string.displacement_at(3), 0);
    }
    // A string far faster than its length takes its step budget, then jumps to the target.
    StringWave fast(pulse_string(0.01, 3e5, doc::RightEnd::Fixed));
    // The step is about 1.1e-10 s, so 1 s would need some 9e9 steps.
    EXPECT_EQ(fast.advance(1, 1000), 1000u);
    // Exact equality holds because the time is assigned from the target, not summed.
    EXPECT_EQ(fast.time(), 1);
    for (double y : fast.displacements()) {
        EXPECT_TRUE(std::isfinite(y));
    }
}

} // namespace
} // namespace vt::labs
