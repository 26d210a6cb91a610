#include "labs/waves/doppler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt::labs {
namespace {

doc::DopplerSetup on_the_track(double wave_speed, double source_speed) {
    doc::DopplerSetup d;
    d.wave_speed = wave_speed;
    d.source_speed = source_speed;
    d.frequency = 2;
    d.length = 12;
    // One listener on the track 10 m from its start, ahead of the source; one at the start,
    // which the source leaves behind.
    d.listeners_from_start = std::vector<doc::ListenerPlace>{{10, 0}, {0, 0}};
    return d;
}

TEST(Doppler, TheSourceRunsAlongItsTrackAndStopsAtItsEnd) {
    const doc::DopplerSetup d = on_the_track(3, 1.2);

    struct Case {
        double t, x;
    };

    for (const Case c : {Case{-1, -6}, Case{0, -6}, Case{2.5, -3}, Case{10, 6}, Case{30, 6}}) {
        EXPECT_NEAR(doppler_source(d, c.t).x, c.x, 1e-12) << c.t;
        EXPECT_EQ(doppler_source(d, c.t).y, 0);
    }
}

TEST(Doppler, ListenersHearFTimesVOverVMinusOrPlusTheSourceSpeed) {
    struct Case {
        double v, vs, f;
    };

    for (const Case c : {Case{3, 1.2, 2}, Case{340, 100, 500}, Case{5, 0, 2}}) {
        doc::DopplerSetup d = on_the_track(c.v, c.vs);
        d.frequency = c.f;
        const auto [ahead, behind] = doppler_listeners(d);
        // Before the source reaches the listener ahead, and long after the first fronts.
        const double t = std::min(9 / std::max(c.vs, 1e-9), 4.0);
        const std::optional<double> approaching = heard_frequency(d, ahead, t);
        const std::optional<double> receding = heard_frequency(d, behind, t);
        ASSERT_TRUE(approaching && receding) << c.v << ", " << c.vs;
        EXPECT_NEAR(*approaching, c.f * c.v / (c.v - c.vs), 1e-6 * c.f) << c.v << ", " << c.vs;
        EXPECT_NEAR(*receding, c.f * c.v / (c.v + c.vs), 1e-6 * c.f) << c.v << ", " << c.vs;
    }
}

TEST(Doppler, ADefaultListenerHearsNothingUntilTwoFrontsHaveArrivedThenAHigherPitch) {
    const doc::DopplerSetup d; // listeners 1.5 m off the track at 0.75 and 0.25 of its length
    const auto [ahead, behind] = doppler_listeners(d);
    EXPECT_NEAR(ahead.x, 3, 1e-12);
    EXPECT_NEAR(ahead.y, 1.5, 1e-12);
    EXPECT_NEAR(behind.x, -3, 1e-12);
    // The first front reaches the listener ahead at √(9² + 1.5²) / 3 ≈ 3.04 s.
    EXPECT_FALSE(heard_frequency(d, ahead, 0.1));
    EXPECT_FALSE(heard_frequency(d, ahead, 3.2));
    const std::optional<double> later = heard_frequency(d, ahead, 4);
    ASSERT_TRUE(later);
    EXPECT_GT(*later, d.frequency);

    using Change = void (*)(doc::DopplerSetup&);
    const Change bad_setups[] = {
        [](doc::DopplerSetup& b) { b.wave_speed = 0; },
        [](doc::DopplerSetup& b) { b.frequency = 0; },
        [](doc::DopplerSetup& b) { b.length = std::nan(""); },
    };
    for (Change change : bad_setups) {
        doc::DopplerSetup bad = d;
        change(bad);
        EXPECT_FALSE(heard_frequency(bad, ahead, 4));
        EXPECT_TRUE(doppler_fronts(bad, 4).empty());
    }
    // Emission numbers past 2^53, where adding one moves nothing, and past the largest double.
    for (double f : {1e20, 1e300}) {
        doc::DopplerSetup dense = d;
        dense.frequency = f;
        EXPECT_LE(doppler_fronts(dense, 4).size(), 20000u);
        const std::optional<double> heard = heard_frequency(dense, ahead, 4);
        EXPECT_TRUE(!heard || std::isfinite(*heard));
    }
    EXPECT_FALSE(heard_frequency(d, ahead, 0));
    EXPECT_FALSE(heard_frequency(d, ahead, -2));
}

TEST(Doppler, ASourceFasterThanItsWavesDrawsAMachConeWithSinThetaVOverVs) {
    const double v = 3;
    const double vs = 6;
    const doc::DopplerSetup d = on_the_track(v, vs);
    const double t = 1.5; // the source is 9 m along, short of the track's end
    const PlaneVector s = doppler_source(d, t);
    const std::vector<DopplerFront> fronts = doppler_fronts(d, t);
    ASSERT_EQ(fronts.size(), 4u);
    // The cone's edge runs back from the source at θ to the track; every front touches it.
    const double theta = std::asin(v / vs);
    const PlaneVector edge{-std::cos(theta), std::sin(theta)};
    for (const DopplerFront& f : fronts) {
        const double dx = f.center.x - s.x;
        const double dy = f.center.y - s.y;
        const double from_edge = std::abs(dx * edge.y - dy * edge.x);
        EXPECT_NEAR(from_edge, f.radius, 1e-9);
        EXPECT_LT(f.center.x + f.radius, s.x + 1e-9); // none is ahead of the source
    }
}

TEST(Doppler, FrontsAreThoseEmittedWithinReachOfTheTrack) {
    const doc::DopplerSetup d = on_the_track(3, 1.2);
    // Emissions at 0, 0.5, … while each is younger than (12 + 2·3) / 3 = 6 s.
    const std::vector<DopplerFront> fronts = doppler_fronts(d, 20);
    ASSERT_EQ(fronts.size(), 13u); // k = 28 … 40
    EXPECT_NEAR(fronts.front().radius, 3 * (20 - 14), 1e-9);
    EXPECT_NEAR(fronts.back().radius, 0, 1e-9);
    EXPECT_NEAR(fronts.back().center.x, 6, 1e-9);
}

} // namespace
} // namespace vt::labs
