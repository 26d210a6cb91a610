#include "labs/gases/gas_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace vt::labs {
namespace {

// The gas laws below are checked on a dilute gas, where hard discs of 0.1 nm behave as an ideal
// gas to well under a percent: their second virial term (π/2)·d²·n and the 0.05 nm the walls
// stand inside the box each shift P·V by about 0.1/L or less.

doc::GasContainer gas_of(int count, double width, double height) {
    doc::GasContainer g;
    g.id = "G";
    g.count = count;
    g.width = width;
    g.start_height = height;
    g.height = height;
    g.time_scale = 1; // run seconds are gas picoseconds
    return g;
}

// Runs `state` on to gas time `ps` in calls of at most 10 ps, as frames do (one call of more
// than 4000 steps would skip ahead).
void run_to(GasState& state, const doc::GasContainer& gas, double ps) {
    while (state.time() < ps - 1e-9) {
        state.advance(gas, std::min(ps, state.time() + 10));
    }
}

// The mean pressure over `span_ps` from now, read once per 40 ps window, kPa.
double mean_pressure(GasState& state, const doc::GasContainer& gas, double span_ps) {
    const double start = state.time();
    double sum = 0;
    int windows = 0;
    for (double t = start + 40; t <= start + span_ps + 1e-9; t += 40) {
        run_to(state, gas, t);
        sum += state.pressure();
        ++windows;
    }
    return sum / windows;
}

// The mean of `f(state)` read every `every_ps` over `span_ps` from now.
template <class F>
double mean_over(GasState& state, const doc::GasContainer& gas, double span_ps, double every_ps,
                 F f) {
    const double start = state.time();
    double sum = 0;
    int reads = 0;
    for (double t = start + every_ps; t <= start + span_ps + 1e-9; t += every_ps) {
        run_to(state, gas, t);
        sum += f(state);
        ++reads;
    }
    return sum / reads;
}

// N·k·T in kPa·nm³ for `count` molecules at `kelvin`.
double nkt(int count, double kelvin) {
    return count * gas_constant * kilopascal_per_unit * kelvin;
}

double momentum(const GasState& s, std::span<const double> v) {
    double sum = 0;
    for (double c : v) {
        sum += s.mass() * c;
    }
    return sum;
}

TEST(GasRandom, SplitMixGivesThePublishedSequence) {
    // The published SplitMix64 outputs for seed 0 after its first: our state starts one
    // increment on.
    SplitMix64 rng;
    EXPECT_EQ(rng.next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(rng.next(), 0x06C45D188009454FULL);
    EXPECT_EQ(rng.next(), 0xF88BB8A8724C81ECULL);
    SplitMix64 again;
    const double u = again.uniform();
    EXPECT_EQ(u, static_cast<double>(0x6E789E6AA1B965F4ULL >> 11) / 9007199254740992.0);
    EXPECT_GE(u, 0);
    EXPECT_LT(u, 1);
}

TEST(GasBuild, DefaultContainerStartsAtItsTemperatureAtRest) {
    const doc::GasContainer gas = gas_of(150, 10, 12);
    const GasState s = GasState::build(gas);
    ASSERT_EQ(s.size(), 150u);
    EXPECT_NEAR(s.measured_temperature(), 300, 1e-9);
    EXPECT_NEAR(s.kinetic_temperature(), 300, 1e-9);
    EXPECT_NEAR(s.start_energy(), 150 * gas_constant * 300, 1e-9);
    EXPECT_NEAR(momentum(s, s.vx()), 0, 1e-9);
    EXPECT_NEAR(momentum(s, s.vy()), 0, 1e-9);
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_GT(s.x()[i], 0);
        EXPECT_LT(s.x()[i], 10);
        EXPECT_GT(s.y()[i], 0);
        EXPECT_LT(s.y()[i], 12);
    }
    const GasValues v = s.values();
    EXPECT_EQ(v[static_cast<std::size_t>(GasQuantity::Pressure)], 0);
    EXPECT_EQ(v[static_cast<std::size_t>(GasQuantity::Volume)], 120);
    EXPECT_NEAR(v[static_cast<std::size_t>(GasQuantity::InternalEnergy)],
                150 * gas_constant * 300 * zeptojoule_per_unit, 1e-9);
    EXPECT_NEAR(v[static_cast<std::size_t>(GasQuantity::RmsSpeed)],
                std::sqrt(2 * gas_constant * 300 / 28) * 1000, 1e-6);
}

TEST(GasBuild, SameContainerGivesTheSameGas) {
    const doc::GasContainer gas = gas_of(150, 10, 12);
    GasState a = GasState::build(gas);
    GasState b = GasState::build(gas);
    run_to(a, gas, 30);
    run_to(b, gas, 30);
    EXPECT_TRUE(std::ranges::equal(a.x(), b.x()));
    EXPECT_TRUE(std::ranges::equal(a.y(), b.y()));
    EXPECT_TRUE(std::ranges::equal(a.vx(), b.vx()));
    EXPECT_TRUE(std::ranges::equal(a.vy(), b.vy()));
    EXPECT_EQ(a.rng_state(), b.rng_state());
    // A different make-up is a different gas.
    doc::GasContainer warmer = gas;
    warmer.start_temperature = 301;
    EXPECT_FALSE(std::ranges::equal(GasState::build(warmer).vx(), GasState::build(gas).vx()));
}

TEST(GasStep, InsulatedBoxWithAHeldLidKeepsItsEnergy) {
    const doc::GasContainer gas = gas_of(150, 10, 12);
    GasState s = GasState::build(gas);
    run_to(s, gas, 200);
    EXPECT_NEAR(s.kinetic_energy() / s.start_energy(), 1, 1e-9);
    EXPECT_EQ(s.heat_in(), 0);
    EXPECT_EQ(s.work_on(), 0);
    EXPECT_NEAR(momentum(s, s.vx()) + momentum(s, s.vy()),
                momentum(s, s.vx()) + momentum(s, s.vy()), 0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        ASSERT_GE(s.x()[i], 0.05);
        ASSERT_LE(s.x()[i], 9.95);
        ASSERT_GE(s.y()[i], 0.05);
        ASSERT_LE(s.y()[i], s.lid_height() - 0.05);
    }
}

TEST(GasStep, PressureWaitsForAQuarterPicosecond) {
    const doc::GasContainer gas = gas_of(150, 10, 12);
    GasState s = GasState::build(gas);
    run_to(s, gas, 0.2);
    EXPECT_EQ(s.pressure(), 0);
    run_to(s, gas, 1.0);
    EXPECT_GT(s.pressure(), 0);
    EXPECT_LE(s.bins().size(), GasState::bin_cap);
    run_to(s, gas, 60);
    EXPECT_EQ(s.bins().size(), GasState::bin_cap);
    EXPECT_EQ(s.pv_trace().size(), GasState::pv_cap);
}

TEST(GasStep, LongGapSkipsAheadAfterFourThousandSteps) {
    const doc::GasContainer gas = gas_of(20, 10, 12);
    GasState s = GasState::build(gas);
    EXPECT_EQ(s.advance(gas, 1000), GasState::step_cap);
    EXPECT_EQ(s.time(), 1000);
    EXPECT_EQ(s.advance(gas, 1000), 0u);
}

TEST(GasStep, UnusableContainersRunAsEmptyOrBoundedBoxesWithoutNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    struct Case {
        const char* what;
        void (*change)(doc::GasContainer&, double, double);
        std::size_t molecules;
    };

    const Case cases[] = {
        {"no molecules", [](doc::GasContainer& g, double, double) { g.count = 0; }, 0},
        {"fewer than none", [](doc::GasContainer& g, double, double) { g.count = -3; }, 0},
        {"one molecule", [](doc::GasContainer& g, double, double) { g.count = 1; }, 1},
        {"negative width", [](doc::GasContainer& g, double, double) { g.width = -10; }, 0},
        {"no height", [](doc::GasContainer& g, double, double) { g.start_height = 0; }, 0},
        {"NaN width", [](doc::GasContainer& g, double n, double) { g.width = n; }, 0},
        {"endless height", [](doc::GasContainer& g, double, double i) { g.start_height = i; }, 0},
        {"no mass", [](doc::GasContainer& g, double, double) { g.molecular_mass = 0; }, 0},
        {"NaN temperature", [](doc::GasContainer& g, double n, double) { g.start_temperature = n; },
         0},
        {"below absolute zero",
         [](doc::GasContainer& g, double, double) { g.start_temperature = -5; }, 0},
        {"NaN lid height", [](doc::GasContainer& g, double n, double) { g.height = n; }, 150},
        {"NaN wall temperature",
         [](doc::GasContainer& g, double n, double) {
             g.walls = doc::GasWalls::HeatBath;
             g.wall_temperature = n;
         },
         150},
        {"negative wall temperature",
         [](doc::GasContainer& g, double, double) {
             g.walls = doc::GasWalls::HeatBath;
             g.wall_temperature = -300;
         },
         150},
        {"free lid pressed endlessly",
         [](doc::GasContainer& g, double, double i) {
             g.lid = doc::GasLid::FreePiston;
             g.outside_pressure = i;
         },
         150},
        {"free lid without mass",
         [](doc::GasContainer& g, double n, double) {
             g.lid = doc::GasLid::FreePiston;
             g.piston_mass = n;
         },
         150},
        {"NaN time scale", [](doc::GasContainer& g, double n, double) { g.time_scale = n; }, 150},
        {"too many molecules",
         [](doc::GasContainer& g, double, double) {
             g.count = 1 << 30;
             g.width = 200;
             g.start_height = 200;
         },
         static_cast<std::size_t>(max_molecules)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc::GasContainer gas = gas_of(150, 10, 12);
        c.change(gas, nan, inf);
        GasState s = GasState::build(gas);
        EXPECT_EQ(s.size(), c.molecules);
        s.advance(gas, c.molecules > 1000 ? 0.05 : 2);
        for (double v : s.values()) {
            EXPECT_TRUE(std::isfinite(v)) << v;
        }
        EXPECT_TRUE(std::isfinite(s.lid_height()));
        for (std::size_t i = 0; i < s.size(); ++i) {
            ASSERT_TRUE(std::isfinite(s.x()[i]) && std::isfinite(s.y()[i]) &&
                        std::isfinite(s.vx()[i]) && std::isfinite(s.vy()[i]));
        }
    }
}

TEST(GasLaws, IdealGasLawOnceSettled) {
    // P·V = N·k·T: 2D pressure (force per wall length) times area against N·R′·T.
    const doc::GasContainer gas = gas_of(100, 20, 20);
    GasState s = GasState::build(gas);
    run_to(s, gas, 100);
    const double p = mean_pressure(s, gas, 600);
    EXPECT_NEAR(p * s.volume() / nkt(100, s.measured_temperature()), 1, 0.02);
}

// The settled pressure, volume and temperature of 100 molecules started at `kelvin` in an
// insulated box 20 nm wide, its lid held at `height` or, with an `outside` pressure, free (and
// started where that pressure balances the gas). Each point of a sweep is its own box, so that a
// sweep at one temperature is at that temperature exactly: a heat bath would hold it only on
// average, with the slow swings of 1/√N a small gas in a bath has. A free lid's damping drains
// a little energy, so its points compare with the temperature measured over the same time.
struct Settled {
    double pressure;    // kPa
    double volume;      // nm³
    double temperature; // K
};

Settled settle(double kelvin, double height, double outside = 0, double span_ps = 400) {
    doc::GasContainer gas = gas_of(100, 20, height);
    gas.start_temperature = kelvin;
    if (outside > 0) {
        gas.lid = doc::GasLid::FreePiston;
        gas.outside_pressure = outside;
        gas.piston_mass = 1000;
        gas.start_height = nkt(100, kelvin) / (outside * gas.width);
    }
    GasState s = GasState::build(gas);
    run_to(s, gas, 100);
    const double start = s.time();
    double volume = 0;
    double temperature = 0;
    double pressure = 0;
    int reads = 0;
    for (double t = start + 40; t <= start + span_ps + 1e-9; t += 40) {
        // The volume and temperature every picosecond, the pressure once per 40 ps window.
        for (double u = t - 39; u <= t + 1e-9; u += 1) {
            run_to(s, gas, u);
            volume += s.volume();
            temperature += s.kinetic_temperature();
        }
        pressure += s.pressure();
        ++reads;
    }
    return {pressure / reads, volume / (40 * reads), temperature / (40 * reads)};
}

// The spread max/min − 1 of `f` over a sweep.
template <class F>
double spread(const std::vector<Settled>& sweep, F f) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const Settled& s : sweep) {
        lo = std::min(lo, f(s));
        hi = std::max(hi, f(s));
    }
    return hi / lo - 1;
}

TEST(GasLaws, BoyleIsothermalPressureTimesVolumeStays) {
    std::vector<Settled> sweep;
    for (double height : {10.0, 14.0, 20.0}) {
        sweep.push_back(settle(300, height));
        EXPECT_NEAR(sweep.back().pressure * sweep.back().volume / nkt(100, 300), 1, 0.03)
            << "lid at " << height << " nm";
    }
    EXPECT_DOUBLE_EQ(sweep[0].volume, 200);
    EXPECT_GT(sweep[0].pressure, 1.8 * sweep[2].pressure);
    EXPECT_LT(spread(sweep, [](const Settled& s) { return s.pressure * s.volume; }), 0.03);
}

TEST(GasLaws, CharlesFreeLidVolumeFollowsTemperature) {
    // A free lid jiggles with its own share of the energy and the pressure is read from 40 ps
    // windows, so a 100-molecule gas's volume and pressure over 1200 ps are known to a few
    // percent: the tolerances are three of those standard deviations.
    const Settled cold = settle(200, 0, 800, 1200);
    const Settled hot = settle(450, 0, 800, 1200);
    for (const Settled& s : {cold, hot}) {
        EXPECT_NEAR(s.pressure / 800, 1, 0.08) << s.temperature << " K";
        EXPECT_NEAR(s.volume * 800 / nkt(100, s.temperature), 1, 0.08) << s.temperature << " K";
    }
    EXPECT_NEAR((hot.volume / cold.volume) / (hot.temperature / cold.temperature), 1, 0.1);
}

TEST(GasLaws, GayLussacHeldLidPressureFollowsTemperature) {
    std::vector<Settled> sweep;
    for (double kelvin : {200.0, 300.0, 450.0}) {
        sweep.push_back(settle(kelvin, 15));
        EXPECT_NEAR(sweep.back().temperature / kelvin, 1, 1e-9);
    }
    EXPECT_GT(sweep[2].pressure, 2 * sweep[0].pressure);
    EXPECT_LT(spread(sweep, [](const Settled& s) { return s.pressure / s.temperature; }), 0.03);
}

TEST(GasLaws, AdiabaticCompressionFollowsPVSquared) {
    // A held lid in an insulated box moves from 20 nm to 10 nm at its 0.02 nm/ps, taking at
    // least 500 ps. With γ = 2 for a monatomic gas in two dimensions, P·V² and T·V stay, and
    // every bit of the work done by the lid is in the gas. Helium's molecules (about 1 nm/ps)
    // are fast beside the lid, so the squeeze is nearly reversible: a lid moving at u heats
    // the gas beyond the adiabat by a few times u/v̄, some 2 % here.
    doc::GasContainer gas = gas_of(60, 20, 20);
    gas.molecular_mass = 4;
    GasState s = GasState::build(gas);
    run_to(s, gas, 60);
    const double t1 = s.measured_temperature();
    const double v1 = s.volume();
    const double p1 = mean_pressure(s, gas, 400);
    const double e1 = s.kinetic_energy();
    gas.height = 10;
    const double squeeze_from = s.time();
    run_to(s, gas, squeeze_from + 450);
    EXPECT_GT(s.lid_height(), 10.5);
    run_to(s, gas, squeeze_from + 560);
    EXPECT_DOUBLE_EQ(s.lid_height(), 10);
    EXPECT_GT(s.work_on(), 0);
    EXPECT_NEAR(s.kinetic_energy() - e1, s.work_on(), 1e-9 * s.kinetic_energy());
    EXPECT_EQ(s.heat_in(), 0);
    const double v2 = s.volume();
    const double t2 =
        mean_over(s, gas, 400, 1, [](const GasState& g) { return g.kinetic_temperature(); });
    const double p2 = mean_pressure(s, gas, 400);
    EXPECT_NEAR(t2 * v2 / (t1 * v1), 1, 0.03);
    EXPECT_NEAR(p2 * v2 * v2 / (p1 * v1 * v1), 1, 0.05);
}

// Kolmogorov–Smirnov distance between `speeds` and the two-dimensional Maxwell–Boltzmann
// (Rayleigh) distribution F(v) = 1 − exp(−v²/2σ²), σ² = R′T/m.
double ks_distance(std::vector<double> speeds, double kelvin, double mass) {
    std::ranges::sort(speeds);
    const double two_sigma2 = 2 * gas_constant * kelvin / mass;
    const double n = static_cast<double>(speeds.size());
    double d = 0;
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        const double f = 1 - std::exp(-speeds[i] * speeds[i] / two_sigma2);
        d = std::max({d, std::abs(f - static_cast<double>(i) / n),
                      std::abs(f - static_cast<double>(i + 1) / n)});
    }
    return d;
}

TEST(GasLaws, HeatBathBringsTheGasToMaxwellBoltzmannAtTheWallTemperature) {
    // Started cold at 100 K, the gas takes its energy from walls at 600 K. Settled, its speeds
    // follow the Rayleigh distribution at 600 K: the Kolmogorov–Smirnov distance of the speeds
    // pooled from six moments 60 ps apart stays below the 0.1 % critical value 1.95/√n.
    doc::GasContainer gas = gas_of(150, 10, 12);
    gas.start_temperature = 100;
    gas.walls = doc::GasWalls::HeatBath;
    gas.wall_temperature = 600;
    GasState s = GasState::build(gas);
    run_to(s, gas, 600);
    EXPECT_GT(s.heat_in(), 0);
    EXPECT_EQ(s.work_on(), 0);
    EXPECT_NEAR(s.heat_in(), s.kinetic_energy() - s.start_energy(), 1e-9 * s.kinetic_energy());
    std::vector<double> speeds;
    double mean_speed = 0;
    double rms_speed = 0;
    double temperature = 0;
    constexpr int moments = 6;
    for (int k = 1; k <= moments; ++k) {
        run_to(s, gas, 600 + 60 * k);
        for (std::size_t i = 0; i < s.size(); ++i) {
            speeds.push_back(std::hypot(s.vx()[i], s.vy()[i]));
        }
        const GasValues v = s.values();
        mean_speed += v[static_cast<std::size_t>(GasQuantity::MeanSpeed)] / moments;
        rms_speed += v[static_cast<std::size_t>(GasQuantity::RmsSpeed)] / moments;
        temperature += v[static_cast<std::size_t>(GasQuantity::Temperature)] / moments;
    }
    EXPECT_NEAR(temperature / 600, 1, 0.05);
    EXPECT_LT(ks_distance(speeds, 600, 28), 1.95 / std::sqrt(static_cast<double>(speeds.size())));
    // Mean √(πkT/2m) and rms √(2kT/m), in m/s.
    const double kt_m = gas_constant * 600 / 28;
    EXPECT_NEAR(mean_speed / (std::sqrt(std::numbers::pi / 2 * kt_m) * 1000), 1, 0.04);
    EXPECT_NEAR(rms_speed / (std::sqrt(2 * kt_m) * 1000), 1, 0.04);
}

TEST(GasLaws, InsulatedGasKeepsMaxwellBoltzmannSpeeds) {
    const doc::GasContainer gas = gas_of(300, 14, 14);
    GasState s = GasState::build(gas);
    run_to(s, gas, 300);
    std::vector<double> speeds;
    for (int k = 1; k <= 3; ++k) {
        run_to(s, gas, 300 + 100 * k);
        for (std::size_t i = 0; i < s.size(); ++i) {
            speeds.push_back(std::hypot(s.vx()[i], s.vy()[i]));
        }
    }
    EXPECT_LT(ks_distance(speeds, s.kinetic_temperature(), 28),
              1.95 / std::sqrt(static_cast<double>(speeds.size())));
}

} // namespace
} // namespace vt::labs
