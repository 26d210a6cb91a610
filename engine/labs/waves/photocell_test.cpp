#include "labs/waves/photocell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace vt::labs {
namespace {

doc::Photocell cell(doc::Metal metal, double wavelength_nm, double intensity = 0.6,
                    double voltage = 1) {
    return {
        .metal = metal, .wavelength = wavelength_nm, .intensity = intensity, .voltage = voltage};
}

TEST(Photocell, StoppingVoltageIsPhotonEnergyLessWorkFunction) {
    struct Case {
        doc::Metal metal;
        double wavelength_nm;
        double work_function_ev;
    };

    const Case cases[] = {
        {doc::Metal::Caesium, 500, 2.14},  {doc::Metal::Sodium, 400, 2.28},
        {doc::Metal::Sodium, 300, 2.28},   {doc::Metal::Calcium, 350, 2.87},
        {doc::Metal::Zinc, 250, 4.33},     {doc::Metal::Copper, 200, 4.65},
        {doc::Metal::Platinum, 150, 5.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wavelength_nm);
        const doc::Photocell p = cell(c.metal, c.wavelength_nm);
        // hf from Planck's constant and the light's frequency, not from hc.
        const double hf = 4.135667e-15 * 299792458 / (c.wavelength_nm * 1e-9);
        ASSERT_TRUE(emits(p));
        EXPECT_NEAR(kinetic_max_ev(p), hf - c.work_function_ev, 1e-4);
        // Just past the stopping voltage no electron reaches the anode; just short of it a few do.
        EXPECT_EQ(photocurrent_a(p, -(hf - c.work_function_ev) - 1e-3), 0);
        EXPECT_GT(photocurrent_a(p, -(hf - c.work_function_ev) + 1e-2), 0);
    }
}

TEST(Photocell, SodiumAt400nmSaturatesAtAnyForwardVoltageAndStopsAtItsKineticEnergy) {
    const doc::Photocell p = cell(doc::Metal::Sodium, 400, 0.6);
    EXPECT_NEAR(photon_energy_ev(400), 3.0996, 1e-4);
    EXPECT_NEAR(kinetic_max_ev(p), 0.8196, 1e-4);
    for (double v : {0.0, 0.5, 4.0, 50.0}) {
        EXPECT_DOUBLE_EQ(photocurrent_a(p, v), 0.6e-6) << v;
    }
    EXPECT_NEAR(photocurrent_a(p, -0.8196), 0, 1e-12);
    for (double v : {-0.82, -1.0, -50.0}) {
        EXPECT_EQ(photocurrent_a(p, v), 0) << v;
    }
    // Less reaches the anode the stronger the retarding voltage.
    double before = photocurrent_a(p, 0);
    for (double v = -0.05; v > -0.8; v -= 0.05) {
        const double now = photocurrent_a(p, v);
        EXPECT_LT(now, before) << v;
        before = now;
    }
}

TEST(Photocell, NoElectronLeavesBelowTheThresholdOrInTheDark) {
    const doc::Photocell cases[] = {
        cell(doc::Metal::Sodium, 600, 1000), // E = 2.066 eV < 2.28 eV
        cell(doc::Metal::Platinum, 250, 1),  // 4.96 eV < 5.65 eV
        cell(doc::Metal::Sodium, 400, 0),    // no light
        cell(doc::Metal::Sodium, 0, 1),      // E not finite
        cell(doc::Metal::Sodium, -400, 1),
    };
    for (const doc::Photocell& p : cases) {
        SCOPED_TRACE(p.wavelength);
        EXPECT_FALSE(emits(p));
        EXPECT_EQ(photocurrent_a(p, 5), 0);
        EXPECT_TRUE(photo_electrons(p, 2).empty());
    }
}

TEST(Photocell, DrawsFollowSplitMix64) {
    // SplitMix64 seeded with 0 first gives 0xe220a8397b1dcdaf, the finaliser of its first step.
    EXPECT_EQ(drawn_from_index(0x9e3779b97f4a7c15ULL),
              static_cast<double>(0xe220a8397b1dcdafULL >> 11) * 0x1p-53);
    EXPECT_EQ(drawn_from_index(0), 0);
}

// The share collected against a retarding voltage is the share of the emitted electrons whose
// energy across the gap, ε·cos²θ, is at least e|V|: counted here over the electrons' own draws.
TEST(Photocell, CollectedShareMatchesTheElectronsDrawn) {
    const doc::Photocell p = cell(doc::Metal::Sodium, 400);
    const double k_max = kinetic_max_ev(p);
    constexpr int n = 200000;
    for (double v : {-0.1, -0.3, -0.5, -0.7}) {
        int crossing = 0;
        for (std::uint64_t k = 0; k < n; ++k) {
            const std::uint64_t seed = 3 * k + 0x9e3779b97f4a7c15ULL;
            const double theta = (drawn_from_index(seed + 1) - 0.5) * std::numbers::pi;
            const double across = drawn_from_index(seed) * k_max * std::pow(std::cos(theta), 2);
            crossing += across >= -v ? 1 : 0;
        }
        EXPECT_NEAR(collected_share(p, v), static_cast<double>(crossing) / n, 0.005) << v;
    }
}

TEST(Photocell, ElectronsCrossTheTubeOrTurnBackAsTheVoltageSays) {
    struct Case {
        double voltage;
        bool any_at_anode;
        bool any_returning;
    };

    const Case cases[] = {
        {2, true, false}, {0, true, false}, {-0.4, true, true}, {-1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voltage);
        const doc::Photocell p = cell(doc::Metal::Sodium, 400, 2, c.voltage);
        bool at_anode = false;
        bool returning = false;
        for (double t = 0; t < 10; t += 0.25) {
            for (const PhotoElectron& e : photo_electrons(p, t)) {
                ASSERT_GE(e.x, -1.5);
                ASSERT_LE(e.x, 1.5);
                ASSERT_LE(std::abs(e.y), 1);
                at_anode = at_anode || e.x > 1.2;
                returning = returning || e.returning;
            }
        }
        EXPECT_EQ(at_anode, c.any_at_anode);
        EXPECT_EQ(returning, c.any_returning);
    }
    // The same moment draws the same electrons; before the start there are none.
    const doc::Photocell p = cell(doc::Metal::Sodium, 400, 0.6, -0.3);
    const std::vector<PhotoElectron> once = photo_electrons(p, 3.7);
    const std::vector<PhotoElectron> again = photo_electrons(p, 3.7);
    ASSERT_FALSE(once.empty());
    ASSERT_EQ(once.size(), again.size());
    EXPECT_EQ(once.back().x, again.back().x);
    EXPECT_TRUE(photo_electrons(p, -0.1).empty());
    // An absurd intensity still gives a bounded picture.
    EXPECT_LE(photo_electrons(cell(doc::Metal::Sodium, 400, 1e12), 30).size(),
              max_electrons_considered);
}

} // namespace
} // namespace vt::labs
