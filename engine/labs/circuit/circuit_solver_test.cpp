/*
 * Builds small circuits in memory and checks their solved voltages and currents against values
 * worked out by hand. The static checks mostly go through a simulator made at time 0, whose first
 * solution is the steady one; a few use the network or the diode solve directly to see node
 * joining, band width or final diode states. The later tests drive the simulator through time and
 * check charging, oscillation, step limits and rebuilding from saved state. Results are looked up
 * by a part's position in its list, so reordering a list means changing the indices in the
 * assertions below it.
 */
#include "labs/circuit/circuit_solver.h"

#include "labs/circuit/circuit_simulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vt::labs {
namespace {

using doc::CircuitComponent;
using doc::CircuitKind;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

CircuitComponent part(std::string id, CircuitKind kind, doc::Vector2 a, doc::Vector2 b) {
    CircuitComponent c;
    // Copied before the next line moves the string into the name; in the other order the id would
    // be taken from a moved-from string.
    c.id = id;
    c.name = std::move(id);
    c.kind = kind;
    c.a = a;
    c.b = b;
    return c;
}

// Points of a square loop, corners 1 m apart.
constexpr doc::Vector2 p00{0, 0};
constexpr doc::Vector2 p01{0, 1};
constexpr doc::Vector2 p11{1, 1};
constexpr doc::Vector2 p10{1, 0};

// A steady solve with the diodes settled, as a simulator built at time 0 gives it.
CircuitSolution steady(const std::vector<CircuitComponent>& parts) {
    // With no saved charges or currents and a start at time 0, capacitors begin at their own
    // `initial_voltage`. The simulator is a temporary, so the solution has to leave by value.
    return CircuitSimulator(parts, {}, {}, 0).solution();
}

// Every value a solution holds is a finite number.
void expect_finite(const CircuitSolution& s) {
    // An empty solution passes, as there is nothing to loop over; a test that needs actual values
    // must assert that it is not empty first. Indexing `current` by the size of `voltage` relies
    // on both having one entry per part.
    for (std::size_t p = 0; p < s.voltage.size(); ++p) {
        EXPECT_TRUE(std::isfinite(s.voltage[p])) << p;
        EXPECT_TRUE(std::isfinite(s.current[p])) << p;
    }
}

// The battery runs from p00 to p01, which makes p01 its positive end and p00 the ground. Turning
// the resistor round flips the sign of both its readings and leaves the battery's alone.
TEST(CircuitSolve, BatteryAcrossResistorGivesSignsByOrientation) {
    struct Case {
        const char* what;
        doc::Vector2 a;
        doc::Vector2 b;
        double voltage;
    };

    const Case cases[] = {{"resistor from + to −", p01, p00, 6}, {"turned round", p00, p01, -6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CircuitSolution s = steady({part("bat", doc::BatteryPart{6, 0}, p00, p01),
                                          part("r", doc::ResistorPart{10}, c.a, c.b)});
        ASSERT_FALSE(s.empty());
        EXPECT_NEAR(s.voltage[1], c.voltage, 1e-6);
        EXPECT_NEAR(s.current[1], c.voltage / 10, 1e-7);
        // The sign cancels in the product, so both orientations dissipate the same 6 V · 0.6 A =
        // 3.6 W.
        EXPECT_NEAR(std::abs(s.voltage[1] * s.current[1]), 3.6, 1e-6);
        // The battery reads V(a) − V(b) = 0 − 6, negative while it drives 0.6 A from `a` to `b`
        // through itself.
        EXPECT_NEAR(s.voltage[0], -6, 1e-6);
        EXPECT_NEAR(s.current[0], 0.6, 1e-7);
        EXPECT_FALSE(s.short_circuit);
    }
}

TEST(CircuitSolve, BatteryWithInternalResistanceSharesTheEmf) {
    const CircuitSolution s = steady({part("bat", doc::BatteryPart{6, 2}, p00, p01),
                                      part("r", doc::ResistorPart{10}, p01, p00)});
    // One loop of 2 Ω + 10 Ω on 6 V carries 0.5 A. The internal resistance drops 1 V of the emf,
    // leaving 5 V at the terminals, read as −5 across the battery and +5 across the resistor.
    EXPECT_NEAR(s.current[0], 0.5, 1e-7);
    EXPECT_NEAR(s.voltage[0], -5, 1e-6);
    EXPECT_NEAR(s.voltage[1], 5, 1e-6);
}

TEST(CircuitSolve, ShortedBatteryIsFlagged) {
    // Covers both ways a battery enters the system: with 0 Ω it has a current unknown of its own,
    // with 0.01 Ω it does not. The wire conducts 1e6 S, so the first case carries about 6 V · 1e6
    // S = 6 MA and the second about 6 / 0.01 = 600 A, both beyond the 100 A limit.
    for (double r : {0.0, 0.01}) {
        SCOPED_TRACE(r);
        const CircuitSolution s = steady(
            {part("bat", doc::BatteryPart{6, r}, p00, p01), part("w", doc::WirePart{}, p01, p00)});
        ASSERT_FALSE(s.empty());
        EXPECT_GT(std::abs(s.current[1]), 100);
        EXPECT_TRUE(s.short_circuit);
    }
}

TEST(CircuitSolve, EndsJoinByTheirRoundedMillimetre) {
    struct Case {
        float first;
        float second;
        bool joined;
    };

    // In millimetres, 1000.2 and 1000.4 both round to 1000 and join. 1000.4 and 1000.6 are just as
    // close together but round to 1000 and 1001, so they stay apart. The last pair straddles zero:
    // −0.4 and 0.4 must land on one node, with no separate negative zero.
    const Case cases[] = {
        {1.0002f, 1.0004f, true}, {1.0004f, 1.0006f, false}, {-0.0004f, 0.0004f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " and " << c.second);
        const std::vector<CircuitComponent> parts = {
            part("w1", doc::WirePart{}, {0, 5}, {c.first, 0}),
            part("w2", doc::WirePart{}, {c.second, 0}, {3, 5})};
        const CircuitNetwork network(parts);
        // The facing ends are `b` of the first wire and `a` of the second. Two wires have four
        // ends, so one shared node leaves three and no shared node leaves four.
        EXPECT_EQ(network.node_b(0) == network.node_a(1), c.joined);
        EXPECT_EQ(network.node_count(), c.joined ? 3u : 4u);
    }
}

TEST(CircuitSolve, LedConductsAndOverloadsWithItsSeriesResistor) {
    struct Case {
        double resistance;
        double current;
        bool overloaded;
    };

    // A conducting red LED drops 1.8 V and adds 1 Ω in series, hence 221 and 11 in the divisors.
    // 3.2 V / 221 Ω is about 14.5 mA, under the 30 mA limit; 3.2 V / 11 Ω is about 291 mA, well
    // over it.
    const Case cases[] = {{220, (5 - 1.8) / 221, false}, {10, (5 - 1.8) / 11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resistance);
        const CircuitSolution s = steady({part("bat", doc::BatteryPart{5, 0}, p00, p01),
                                          part("r", doc::ResistorPart{c.resistance}, p01, p11),
                                          part("led", doc::LedPart{doc::LedColor::Red}, p11, p00)});
        ASSERT_FALSE(s.empty());
        EXPECT_NEAR(s.current[2], c.current, 1e-6);
        // The list holds part indices, and the LED is the third part, so an overload reads {2}.
        EXPECT_EQ(s.overloaded_leds,
                  c.overloaded ? std::vector<std::size_t>{2} : std::vector<std::size_t>{});
    }
}

// The diode's `a` end is on the ground and its `b` end is pulled up to 5 V through the resistor,
// so it sees the full −5 V in reverse.
TEST(CircuitSolve, DiodeTurnedRoundBlocks) {
    const CircuitSolution s = steady({part("bat", doc::BatteryPart{5, 0}, p00, p01),
                                      part("r", doc::ResistorPart{100}, p01, p11),
                                      part("d", doc::DiodePart{0.7}, p00, p11)});
    ASSERT_FALSE(s.empty());
    EXPECT_NEAR(s.voltage[2], -5, 1e-6);
    // A blocking diode is not an open circuit but a conductance of 1 nS, so −5 V lets −5 nA
    // through. Voltage and current must agree to rounding here, not just to a loose tolerance.
    EXPECT_DOUBLE_EQ(s.current[2], s.voltage[2] * 1e-9);
    EXPECT_NEAR(s.current[1], 0, 1e-8);
}

TEST(CircuitSolve, DiodeStatesSettleWithinTheirSolves) {
    // Two diodes in series, each blocking or conducting by what the other does.
    std::vector<CircuitComponent> parts = {
        part("bat", doc::BatteryPart{1, 0}, p00, p01), part("d1", doc::DiodePart{0.7}, p01, p11),
        part("d2", doc::DiodePart{0.7}, p11, p10), part("r", doc::ResistorPart{10}, p10, p00)};
    const CircuitNetwork network(parts);
    CircuitState state;
    // The state goes in with empty vectors and comes back with `diode_on` filled in per part,
    // which the check below reads by part index. The default step is a 1 ms backward Euler step at
    // time 0 without history.
    const CircuitSolution s = solve_with_diodes(network, state, {});
    ASSERT_FALSE(s.empty());
    // 1 V cannot open two 0.7 V diodes: both end up blocking.
    EXPECT_EQ(state.diode_on[1] + state.diode_on[2], 0);
    EXPECT_NEAR(s.current[3], 0, 1e-8);
}

// Two ideal batteries across the same nodes fix one voltage twice, here to 6 V and 3 V, and a
// battery joined to itself demands 6 V between a node and itself; both make the system singular.
// The last two cases have fewer than two nodes.
TEST(CircuitSolve, UnsolvableCircuitsGiveAnEmptySolution) {
    struct Case {
        const char* what;
        std::vector<CircuitComponent> parts;
    };

    const Case cases[] = {
        {"two ideal batteries in parallel",
         {part("b1", doc::BatteryPart{6, 0}, p00, p01),
          part("b2", doc::BatteryPart{3, 0}, p00, p01)}},
        {"an ideal battery with both ends at one point",
         {part("b", doc::BatteryPart{6, 0}, p00, p00), part("r", doc::ResistorPart{}, p00, p01)}},
        {"a single point", {part("w", doc::WirePart{}, p00, p00)}},
        {"no parts", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CircuitSolution s = steady(c.parts);
        EXPECT_TRUE(s.empty());
        EXPECT_FALSE(s.short_circuit);
        // The accessors are the way to read an empty solution: they give 0 for an index beyond the
        // vectors, while indexing `voltage` directly would run past its end.
        EXPECT_EQ(s.voltage_of(0), 0);
        EXPECT_EQ(s.current_of(0), 0);
    }
}

TEST(CircuitSolve, IdleLoopsAndLooseEndsReadZero) {
    struct Case {
        const char* what;
        std::vector<CircuitComponent> parts;
        std::size_t idle; // a part that must carry nothing
    };

    // The first two cases have nodes with no source to fix their voltage. The 1 nS leak from each
    // node to the ground is what gives them a definite one, so the system can be solved instead of
    // being singular.
    const Case cases[] = {
        {"a loop of ideal wires",
         {part("w1", doc::WirePart{}, p00, p01), part("w2", doc::WirePart{}, p01, p11),
          part("w3", doc::WirePart{}, p11, p00)},
         1},
        {"a resistor off on its own",
         {part("b", doc::BatteryPart{6, 0}, p00, p01), part("r", doc::ResistorPart{}, p01, p00),
          part("loose", doc::ResistorPart{5}, {4, 4}, {5, 5})},
         2},
        {"a resistor with both ends at one point",
         {part("b", doc::BatteryPart{6, 0}, p00, p01), part("r", doc::ResistorPart{}, p01, p00),
          part("dot", doc::ResistorPart{5}, p11, p11)},
         2},
        {"an open switch",
         {part("b", doc::BatteryPart{6, 0}, p00, p01), part("s", doc::SwitchPart{false}, p01, p11),
          part("r", doc::ResistorPart{}, p11, p00)},
         2},
        {"a voltmeter",
         {part("b", doc::BatteryPart{6, 0}, p00, p01), part("v", doc::VoltmeterPart{}, p01, p00)},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CircuitSolution s = steady(c.parts);
        ASSERT_FALSE(s.empty());
        expect_finite(s);
        // For the voltmeter, less than 1 µA at 6 V means the meter must conduct less than about
        // 0.17 µS, or 6 MΩ and up.
        EXPECT_NEAR(s.current[c.idle], 0, 1e-6);
        EXPECT_FALSE(s.short_circuit);
    }
}

// A circuit with a part of every kind, one of whose numbers is then set to a bad value.
std::vector<CircuitComponent> every_kind() {
    std::vector<CircuitComponent> parts = {
        part("bat", doc::BatteryPart{6, 0.5}, {0, 0}, {0, 1}),
        part("r", doc::ResistorPart{10}, {0, 1}, {1, 1}),
        part("bulb", doc::BulbPart{12}, {1, 1}, {2, 1}),
        part("sw", doc::SwitchPart{true}, {2, 1}, {3, 1}),
        part("c", doc::CapacitorPart{0.1}, {3, 1}, {3, 0}),
        part("d", doc::DiodePart{0.7}, {3, 1}, {4, 1}),
        part("led", doc::LedPart{doc::LedColor::Green}, {4, 1}, {4, 0}),
        part("l", doc::InductorPart{1}, {3, 0}, {2, 0}),
        part("ac", doc::AcSourcePart{6, 1}, {2, 0}, {1, 0}),
        part("w", doc::WirePart{}, {1, 0}, {0, 0}),
        part("am", doc::AmmeterPart{}, {4, 0}, {3, 0}),
        part("vm", doc::VoltmeterPart{}, {0, 1}, {4, 0}),
    };
    // Index 4 is the capacitor. The setters in the test below also find parts by position (0
    // battery, 1 resistor, 2 bulb, 4 capacitor, 5 diode, 7 coil, 8 AC source), and `std::get`
    // throws if the kind there is another, so new parts belong at the end.
    parts[4].initial_voltage = 2;
    return parts;
}

// Puts each bad value into one field at a time of an otherwise sound circuit: 11 fields by 8
// values make 88 circuits. An empty solution is an accepted outcome; a NaN or an infinity in a
// solution, a trace or the stored state is not.
TEST(CircuitSolve, BadNumbersNeverGiveNotANumber) {
    using Setter = void (*)(std::vector<CircuitComponent>&, double);

    struct Field {
        const char* what;
        Setter set;
    };

    const Field fields[] = {
        {"emf",
         [](auto& p, double v) {
             std::get<doc::BatteryPart>(p[0].kind).emf = v;
         }},
        {"internalResistance",
         [](auto& p, double v) {
             std::get<doc::BatteryPart>(p[0].kind).internal_resistance = v;
         }},
        {"resistance",
         [](auto& p, double v) {
             std::get<doc::ResistorPart>(p[1].kind).resistance = v;
         }},
        {"bulb resistance",
         [](auto& p, double v) {
             std::get<doc::BulbPart>(p[2].kind).resistance = v;
         }},
        {"capacitance",
         [](auto& p, double v) {
             std::get<doc::CapacitorPart>(p[4].kind).capacitance = v;
         }},
        {"initialVoltage",
         [](auto& p, double v) {
             p[4].initial_voltage = v;
         }},
        {"forwardVoltage",
         [](auto& p, double v) {
             std::get<doc::DiodePart>(p[5].kind).forward_voltage = v;
         }},
        {"inductance",
         [](auto& p, double v) {
             std::get<doc::InductorPart>(p[7].kind).inductance = v;
         }},
        {"amplitude",
         [](auto& p, double v) {
             std::get<doc::AcSourcePart>(p[8].kind).amplitude = v;
         }},
        {"frequency",
         [](auto& p, double v) {
             std::get<doc::AcSourcePart>(p[8].kind).frequency = v;
         }},
        {"an end's x",
         [](auto& p, double v) {
             p[1].b.x = static_cast<float>(v);
         }},
    };
    // Zero and −5 try the lower clamps, 1e-300 and 1e300 overflow or vanish when divided or
    // squared, and 3e38 lies just under the float limit of about 3.4e38, so it is still finite
    // when used as an end's x.
    const double values[] = {0, -5, 1e-300, 1e300, 3e38, nan, inf, -inf};
    for (const Field& field : fields) {
        for (double value : values) {
            SCOPED_TRACE(testing::Message() << field.what << " = " << value);
            std::vector<CircuitComponent> parts = every_kind();
            field.set(parts, value);
            CircuitSimulator sim(parts, {}, {}, 0);
            expect_finite(sim.solution());
            // The first check saw the steady solve at time 0; advancing brings in the companion
            // models, whose terms are built from the capacitance, the inductance and the step.
            sim.advance(0.05);
            expect_finite(sim.solution());
            for (std::size_t p = 0; p < parts.size(); ++p) {
                for (const CircuitSample& sample : sim.trace(p)) {
                    ASSERT_TRUE(std::isfinite(sample.voltage) && std::isfinite(sample.current));
                }
                // The stored state is checked apart from the solution, since it feeds the
                // following steps and could carry a bad number into them. Asking for parts of
                // other kinds must give a finite number too.
                EXPECT_TRUE(std::isfinite(sim.capacitor_voltage(p)));
                EXPECT_TRUE(std::isfinite(sim.inductor_current(p)));
            }
        }
    }
}

TEST(CircuitSolve, SmallValuesAreClamped) {
    // A resistor of no resistance conducts as 1 µΩ; a capacitor of none as 1 nF.
    const CircuitSolution s = steady({part("bat", doc::BatteryPart{6, 1}, p00, p01),
                                      part("r", doc::ResistorPart{-3}, p01, p00)});
    // With −3 Ω raised to 1 µΩ the loop carries 6 / (1 + 0.000001), about 5.999994 A. Taken as it
    // stands, −3 Ω would give 6 / (1 − 3) = −3 A.
    EXPECT_NEAR(s.current[1], 6, 1e-4);
    EXPECT_TRUE(std::isfinite(s.voltage[1]));
}

// A ring of one battery and 999 resistors has 1000 nodes: 999 voltage unknowns and one source
// current. Elimination within a band costs roughly unknowns times band squared, so a narrow band
// is what keeps long chains cheap to solve.
TEST(CircuitSolve, ThousandPartLoopStaysNarrow) {
    std::vector<CircuitComponent> parts = {part("bat", doc::BatteryPart{6, 0}, {0, 0}, {0, 1})};
    const int resistors = 999;
    for (int i = 0; i < resistors; ++i) {
        // Neighbouring points lie 10 mm apart, far enough to stay separate nodes when rounded to
        // millimetres. The last resistor returns to {0, 0} to close the ring at the battery.
        const doc::Vector2 a{static_cast<float>(i) * 0.01f, 1};
        const doc::Vector2 b = i + 1 == resistors
                                   ? doc::Vector2{0, 0}
                                   : doc::Vector2{static_cast<float>(i + 1) * 0.01f, 1};
        parts.push_back(part("r" + std::to_string(i), doc::ResistorPart{1},
                             i == 0 ? doc::Vector2{0, 1} : a, b));
    }
    const CircuitNetwork network(parts);
    EXPECT_LE(network.band(), 4u);
    const CircuitSolution s = steady(parts);
    ASSERT_FALSE(s.empty());
    // Each node's 1 nS leak to the ground takes a few nA of the 6 mA.
    EXPECT_NEAR(s.current[0], 6.0 / resistors, 1e-5);
    // Part 500 is halfway round, where about half the nodes have already leaked. A thousand nodes
    // averaging 3 V at 1 nS lose about 3 µA together, which fits the 10 µA tolerance.
    EXPECT_NEAR(s.current[500], 6.0 / resistors, 1e-5);
}

// Kirchhoff's current law at every node but the ground: what the parts take out of it is what
// they bring in, but for the node's 1 nS leak. It holds whatever order the system was eliminated
// in.
void expect_currents_balance(const CircuitNetwork& network, const CircuitSolution& s) {
    // A wire's current is its tiny voltage times 1 MS: its rounding scales with the currents.
    std::vector<double> net(network.node_count(), 0.0);
    std::vector<double> largest(network.node_count(), 0.0);
    // Needs a solution that is not empty and that came from the same parts in the same order as
    // the network, because currents are matched to nodes by part index alone.
    for (std::size_t p = 0; p < network.parts().size(); ++p) {
        for (std::size_t node : {network.node_a(p), network.node_b(p)}) {
            largest[node] = std::max(largest[node], std::abs(s.current[p]));
        }
        // Current runs from `a` to `b` through the part, so it leaves the node at `a` and enters
        // the one at `b`. A part with both ends on one node cancels itself out.
        net[network.node_a(p)] += s.current[p];
        net[network.node_b(p)] -= s.current[p];
    }
    for (std::size_t node = 0; node < net.size(); ++node) {
        if (node == network.ground()) {
            continue; // it takes in every other node's leak
        }
        // The fixed 1e-7 A allows for the leak of a node up to 100 V from the ground. The second
        // term grows with the current: a wire carrying 1000 A adds 1e-6 A.
        EXPECT_NEAR(net[node], 0, 1e-7 + 1e-9 * largest[node]) << "node " << node;
    }
}

TEST(CircuitSolve, MeshOfMixedPartsKeepsEveryNodeBalanced) {
    // A 9 × 9 grid of resistors of assorted sizes, some of them wires, some batteries (ideal and
    // not): rows that need exchanging (the sources' rows have nothing on their diagonal) and a
    // band much wider than a chain's.
    std::uint32_t seed = 12345;
    auto next = [&] {
        // A linear congruential generator that relies on unsigned 32-bit wraparound. The fixed
        // seed gives the same grid on each run, and the shift drops the low bits, which repeat
        // with short periods. Adding or reordering calls to `next` changes the whole grid.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    std::vector<CircuitComponent> parts;
    const int side = 9;
    auto add = [&](doc::Vector2 a, doc::Vector2 b) {
        const std::string id = "p" + std::to_string(parts.size());
        // Of the seven outcomes, one gives a wire, one an ideal battery of 0 to 11 V, one a
        // battery with 0.5 Ω inside, and the remaining four a resistor from 0.1 to 100 Ω.
        switch (next() % 7) {
        case 0:
            parts.push_back(part(id, doc::WirePart{}, a, b));
            break;
        case 1:
            parts.push_back(part(id, doc::BatteryPart{static_cast<double>(next() % 12), 0}, a, b));
            break;
        case 2:
            parts.push_back(part(id, doc::BatteryPart{4.5, 0.5}, a, b));
            break;
        default:
            parts.push_back(part(id, doc::ResistorPart{0.1 * (1 + next() % 1000)}, a, b));
        }
    };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const doc::Vector2 here{static_cast<float>(x), static_cast<float>(y)};
            // Linking a point just to its right and upper neighbours visits each grid edge once: 2
            // · 9 · 8 = 144 parts on 81 nodes.
            if (x + 1 < side) {
                add(here, {here.x + 1, here.y});
            }
            if (y + 1 < side) {
                add(here, {here.x, here.y + 1});
            }
        }
    }
    // Ideal sources in a loop make a grid singular; drop every one that closes a loop with
    // others, keeping the rest.
    std::vector<CircuitComponent> kept;
    for (CircuitComponent& p : parts) {
        kept.push_back(p);
        // The prefix was solvable before this part was added, so an empty answer can be laid on
        // the new battery. It is turned into a 47 Ω resistor rather than removed, which keeps the
        // grid's edges complete and the prefix solvable for the next round.
        if (std::holds_alternative<doc::BatteryPart>(p.kind) && steady(kept).empty()) {
            kept.back().kind = doc::ResistorPart{47};
        }
    }
    const CircuitNetwork network(kept);
    // Guards the test itself: if the grid ever came out with a chain's narrow band, the checks
    // below would no longer exercise wide elimination.
    EXPECT_GT(network.band(), 8u);
    const CircuitSolution s = steady(kept);
    ASSERT_FALSE(s.empty());
    expect_currents_balance(network, s);
    // Resistors obey Ohm's law and ideal batteries hold their emf.
    for (std::size_t p = 0; p < kept.size(); ++p) {
        if (const auto* r = std::get_if<doc::ResistorPart>(&kept[p].kind)) {
            // Multiplied out instead of dividing the voltage, so the tolerance is in volts as for
            // the batteries below. Wires and batteries with internal resistance are not checked
            // here, only through the node balance.
            EXPECT_NEAR(s.current[p] * r->resistance, s.voltage[p], 1e-9);
        } else if (const auto* b = std::get_if<doc::BatteryPart>(&kept[p].kind);
                   b && b->internal_resistance == 0) {
            EXPECT_NEAR(s.voltage[p], -b->emf, 1e-9);
        }
    }
}

TEST(CircuitSimulation, CapacitorChargesToSixtyThreePercentInOneTimeConstant) {
    CircuitSimulator sim({part("bat", doc::BatteryPart{10, 0}, p00, p01),
                          part("r", doc::ResistorPart{1000}, p01, p11),
                          part("c", doc::CapacitorPart{0.002}, p11, p00)},
                         {}, {}, 0);
    EXPECT_EQ(sim.capacitor_voltage(2), 0);
    // `advance` takes the time to reach, not a duration, and returns the number of steps taken: 2
    // s at 1 ms each. R·C = 1000 Ω · 0.002 F is also 2 s, so the capacitor should hold 10 · (1 −
    // 1/e), about 6.32 V.
    EXPECT_EQ(sim.advance(2.0), 2000u);
    EXPECT_NEAR(sim.time(), 2.0, 1e-9);
    EXPECT_NEAR(sim.capacitor_voltage(2), 10 * (1 - std::exp(-1.0)), 0.01);
    // The stored charge and the reported solution must describe the same instant, not lie one step
    // apart.
    EXPECT_NEAR(sim.solution().voltage[2], sim.capacitor_voltage(2), 1e-12);
}

TEST(CircuitSimulation, CoilAndCapacitorOscillateWithTheirPeriod) {
    std::vector<CircuitComponent> parts = {part("c", doc::CapacitorPart{0.2}, p00, p10),
                                           part("l", doc::InductorPart{0.8}, p10, p00)};
    parts[0].initial_voltage = 5;
    CircuitSimulator sim(parts, {}, {}, 0);
    EXPECT_EQ(sim.capacitor_voltage(0), 5);
    std::vector<double> downward; // times the capacitor's voltage falls through zero
    double before = sim.capacitor_voltage(0);
    // 720 frames of 1/120 s make 6 s. The period is 2π·√0.16, about 2.51 s, and the voltage starts
    // at its positive peak, so it falls through zero near 0.63, 3.14 and 5.65 s.
    for (int frame = 1; frame <= 720; ++frame) {
        sim.advance(frame / 120.0);
        const double now = sim.capacitor_voltage(0);
        if (before > 0 && now <= 0) {
            downward.push_back(sim.time());
        }
        before = now;
    }
    ASSERT_GE(downward.size(), 2u);
    // A crossing is noticed at the end of its frame, up to 8.3 ms late. The difference of two
    // crossings is off by no more than about that, inside the 20 ms allowed.
    EXPECT_NEAR(downward[1] - downward[0], 2 * M_PI * std::sqrt(0.2 * 0.8), 0.02);
    // The trapezoidal rule keeps the swing: no energy lost after two periods.
    double peak = 0;
    for (const CircuitSample& s : sim.trace(0)) {
        peak = std::max(peak, std::abs(s.voltage));
    }
    // Backward Euler would shrink this swing by about 3.1e-6 of itself per step, some 1.9 % over
    // 6000 steps, while the tolerance is 1 %.
    EXPECT_NEAR(peak, 5, 0.05);
}

TEST(CircuitSimulation, StaticCircuitsOnlyTakeTheTime) {
    CircuitSimulator sim(
        {part("bat", doc::BatteryPart{6, 0}, p00, p01), part("r", doc::ResistorPart{10}, p01, p00)},
        {}, {}, 0);
    EXPECT_TRUE(sim.is_static());
    // With nothing that changes in time no step is taken or recorded: the clock jumps to 3 s, the
    // trace stays empty and the solution from the start still stands.
    EXPECT_EQ(sim.advance(3), 0u);
    EXPECT_EQ(sim.time(), 3);
    EXPECT_TRUE(sim.trace(1).empty());
    EXPECT_NEAR(sim.solution().current[1], 0.6, 1e-7);
}

TEST(CircuitSimulation, LongPausesAndTracesAreBounded) {
    CircuitSimulator sim(
        {part("ac", doc::AcSourcePart{6, 1}, p00, p01), part("r", doc::ResistorPart{10}, p01, p00)},
        {}, {}, 0);
    // 100 s would be 100 000 steps of 1 ms. The call stops at `max_steps` and still sets the clock
    // to the time asked for, so a long pause cannot stall the caller.
    EXPECT_EQ(sim.advance(100), CircuitSimulator::max_steps);
    EXPECT_EQ(sim.time(), 100);
    const std::vector<CircuitSample> trace = sim.trace(1);
    EXPECT_LE(trace.back().time - trace.front().time, CircuitSimulator::trace_span_s);
    EXPECT_GE(trace.size(), CircuitSimulator::trace_keep);
    // Going on after the jump steps from the new time.
    EXPECT_EQ(sim.advance(100.01), 10u);
    EXPECT_NEAR(sim.trace(1).back().time, 100.01, 1e-9);
}

TEST(CircuitSimulation, RebuildKeepsChargesCurrentsAndTime) {
    std::vector<CircuitComponent> parts = {part("bat", doc::BatteryPart{10, 0}, p00, p01),
                                           part("r", doc::ResistorPart{1000}, p01, p11),
                                           part("c", doc::CapacitorPart{0.002}, p11, p10),
                                           part("l", doc::InductorPart{0.5}, p10, p00)};
    CircuitSimulator sim(parts, {}, {}, 0);
    sim.advance(1);
    const PartValues charges = sim.capacitor_voltages();
    const PartValues currents = sim.inductor_currents();
    // Proves there is state worth carrying over, or the equalities below could hold with zeros.
    // After 1 s of a 2 s time constant the capacitor is near 3.9 V and the coil carries about 6
    // mA.
    ASSERT_GT(charges.at("c"), 1);
    ASSERT_GT(currents.at("l"), 1e-4);
    // Charges and currents are handed over by part id, while the getters below take positions. The
    // start time goes along too, as it decides whether initial voltages apply.
    const CircuitSimulator rebuilt(parts, charges, currents, sim.time());
    EXPECT_EQ(rebuilt.time(), sim.time());
    EXPECT_EQ(rebuilt.capacitor_voltage(2), charges.at("c"));
    EXPECT_EQ(rebuilt.inductor_current(3), currents.at("l"));
    // Nothing known of a capacitor after time 0: it starts empty, whatever it held at 0.
    parts[2].initial_voltage = 4;
    EXPECT_EQ(CircuitSimulator(parts, {}, {}, 1).capacitor_voltage(2), 0);
    EXPECT_EQ(CircuitSimulator(parts, {}, {}, 0).capacitor_voltage(2), 4);
}

} // namespace
} // namespace vt::labs
