/*
 * Turns a list of parts into linear equations for node voltages and source currents, and solves
 * them for one moment. CircuitNetwork does what depends on the parts alone: it joins ends into
 * nodes, picks the ground and numbers the unknowns so the matrix is a narrow band. solve_circuit
 * fills a BandSystem from those numbers, the stored state and the step, then derives each part's
 * voltage and current from the result. solve_with_diodes repeats that until the diode states
 * settle or a limit is reached, and leaves them in the state for the next call. An empty solution
 * means the circuit could not be solved.
 */
#include "labs/circuit/circuit_solver.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <utility>
#include <variant>

namespace vt::labs {

namespace {

// Added to the diagonal of every node row, S: a node that nothing drives (a voltmeter's end, an
// open switch's) then sits at the ground's voltage instead of making the system singular.
constexpr double node_leak = 1e-9;
// A blocking diode's conductance, S, and a conducting one's series resistance, Ω.
constexpr double blocking_conductance = 1e-9;
constexpr double conducting_resistance = 1;
// Pivots this small mean the circuit is singular (a loop of ideal sources, say).
constexpr double smallest_pivot = 1e-15;
// Smallest values the parts' parameters are taken at.
constexpr double least_resistance = 1e-6;      // Ω
constexpr double least_reactance_value = 1e-9; // F and H
// An end further than this from the origin (mm) is not joined to any other: its key would not
// be exact.
constexpr double largest_key_mm = 9e15;
// Limits the solves spent looking for settled diode states, since a set of diodes may keep
// switching back and forth.
constexpr std::size_t diode_solves = 40;

// Such a source has no resistance to divide by, so its current becomes an unknown of its own. The
// battery test must match the one in solve_circuit: a battery treated as ideal there reads its
// source_unknown, which is assigned only to parts accepted here.
bool is_ideal_source(const doc::CircuitKind& kind) {
    if (const auto* battery = std::get_if<doc::BatteryPart>(&kind)) {
        return !(battery->internal_resistance > 0);
    }
    return std::holds_alternative<doc::AcSourcePart>(kind);
}

bool is_diode(const doc::CircuitKind& kind) {
    return std::holds_alternative<doc::DiodePart>(kind) ||
           std::holds_alternative<doc::LedPart>(kind);
}

double forward_voltage(const doc::CircuitKind& kind) {
    if (const auto* led = std::get_if<doc::LedPart>(&kind)) {
        return led_forward_voltage(led->color);
    }
    if (const auto* diode = std::get_if<doc::DiodePart>(&kind)) {
        return diode->forward_voltage;
    }
    return 0;
}

// Whether every number the part's kind holds is finite: a part that is not cannot be solved.
bool finite_parameters(const doc::CircuitKind& kind) {
    return std::visit(
        [](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, doc::BatteryPart>) {
                return std::isfinite(p.emf) && std::isfinite(p.internal_resistance);
            } else if constexpr (std::is_same_v<P, doc::ResistorPart> ||
                                 std::is_same_v<P, doc::BulbPart>) {
                return std::isfinite(p.resistance);
            } else if constexpr (std::is_same_v<P, doc::CapacitorPart>) {
                return std::isfinite(p.capacitance);
            } else if constexpr (std::is_same_v<P, doc::DiodePart>) {
                return std::isfinite(p.forward_voltage);
            } else if constexpr (std::is_same_v<P, doc::InductorPart>) {
                return std::isfinite(p.inductance);
            } else if constexpr (std::is_same_v<P, doc::AcSourcePart>) {
                return std::isfinite(p.amplitude) && std::isfinite(p.frequency);
            } else {
                return true;
            }
        },
        kind);
}

// A value clamped from below; a value that is not a number takes the bound.
double at_least(double value, double least) {
    return value >= least ? value : least;
}

std::optional<long long> millimetres(double metres) {
    const double mm = std::round(metres * 1000);
    // Below 2^53, about 9.007e15, a double holds every whole number exactly, so within this limit
    // equal keys mean equal rounded positions.
    if (!std::isfinite(mm) || std::abs(mm) > largest_key_mm) {
        return std::nullopt;
    }
    return static_cast<long long>(mm);
}

// The system in band storage: row i holds columns i − kl … i + kl + ku, room for the fill that
// row exchanges within the band bring.
class BandSystem {
public:
    // Storage grows with n times the band instead of n squared: 100 unknowns with a band of 3 take
    // 100 × 10 values rather than 10000.
    BandSystem(std::size_t n, std::size_t band)
        : n_(n), kl_(band), ku_(band), width_(3 * band + 1), a_(n * width_, 0.0), rhs_(n, 0.0) {}

    // Column i − kl lands in slot 0 and the diagonal in slot kl. With a band of 2 a row has 7
    // slots, and row 5 keeps column 3 in slot 0, column 5 in slot 2 and column 9 in slot 6.
    // Nothing checks the range: a column outside it would land in another row's storage.
    double& at(std::size_t i, std::size_t j) { return a_[i * width_ + (j + kl_ - i)]; }

    void add(std::size_t i, std::size_t j, double value) {
        // The ground has no unknown, so terms for its row or column are dropped here. Its voltage
        // is 0 and the callers need no special case.
        if (i != CircuitNetwork::no_unknown && j != CircuitNetwork::no_unknown) {
            at(i, j) += value;
        }
    }

    void add_rhs(std::size_t i, double value) {
        if (i != CircuitNetwork::no_unknown) {
            rhs_[i] += value;
        }
    }

    // Gaussian elimination with partial pivoting. Rows below k + kl hold nothing in column k,
    // so searching the band finds the pivot a search of the whole column would. Empty when a
    // pivot is too small.
    std::optional<std::vector<double>> solve() {
        // A row brought up from as far as kl below can hold entries up to ku right of its own
        // diagonal, so after an exchange row k may reach kl + ku columns to the right.
        const std::size_t reach = kl_ + ku_;
        for (std::size_t k = 0; k < n_; ++k) {
            const std::size_t last_row = std::min(n_ - 1, k + kl_);
            std::size_t pivot = k;
            double largest = std::abs(at(k, k));
            for (std::size_t i = k + 1; i <= last_row; ++i) {
                const double size = std::abs(at(i, k));
                if (size > largest) {
                    largest = size;
                    pivot = i;
                }
            }
            // Written as a negation so that a pivot that is not a number also ends the solve.
            if (!(largest > smallest_pivot)) {
                return std::nullopt;
            }
            const std::size_t last_col = std::min(n_ - 1, k + reach);
            // Columns left of k are already eliminated, so the exchange can start at k. The right
            // side must move along with its row.
            if (pivot != k) {
                for (std::size_t j = k; j <= last_col; ++j) {
                    std::swap(at(k, j), at(pivot, j));
                }
                std::swap(rhs_[k], rhs_[pivot]);
            }
            const double diagonal = at(k, k);
            for (std::size_t i = k + 1; i <= last_row; ++i) {
                const double factor = at(i, k) / diagonal;
                if (factor == 0) {
                    continue;
                }
                // The entry is set to zero directly, since the loop below starts one column
                // further on and would leave the old value behind.
                at(i, k) = 0;
                for (std::size_t j = k + 1; j <= last_col; ++j) {
                    at(i, j) -= factor * at(k, j);
                }
                rhs_[i] -= factor * rhs_[k];
            }
        }
        std::vector<double> x(n_, 0.0);
        // Back substitution runs from the last row up, because each row needs the x values to its
        // right. The matrix and right side have been overwritten by now, so a system can be solved
        // only once.
        for (std::size_t i = n_; i-- > 0;) {
            double sum = rhs_[i];
            const std::size_t last_col = std::min(n_ - 1, i + reach);
            for (std::size_t j = i + 1; j <= last_col; ++j) {
                sum -= at(i, j) * x[j];
            }
            x[i] = sum / at(i, i);
        }
        return x;
    }

private:
    std::size_t n_;
    std::size_t kl_;
    std::size_t ku_;
    std::size_t width_;
    std::vector<double> a_;
    std::vector<double> rhs_;
};

// Node order of reverse Cuthill–McKee: neighbours stay close in the order, so a chain or a loop
// of parts gives a system a few columns wide however long it is.
std::vector<std::size_t> banded_order(std::size_t nodes,
                                      const std::vector<std::vector<std::size_t>>& neighbours) {
    std::vector<std::size_t> order;
    order.reserve(nodes);
    std::vector<bool> placed(nodes, false);
    std::vector<std::size_t> by_degree(nodes);
    for (std::size_t i = 0; i < nodes; ++i) {
        by_degree[i] = i;
    }
    // Starting from nodes with few neighbours begins a chain at one of its ends rather than in the
    // middle. The stable sort keeps ties in node order, so the same parts give the same numbering.
    // Parallel parts list a neighbour more than once and count towards the degree.
    std::stable_sort(by_degree.begin(), by_degree.end(), [&](std::size_t l, std::size_t r) {
        return neighbours[l].size() < neighbours[r].size();
    });
    // Each pass that finds an unplaced node walks one connected piece of the circuit, so separate
    // circuits follow one another in the order.
    for (std::size_t start : by_degree) {
        if (placed[start]) {
            continue;
        }
        placed[start] = true;
        // The order doubles as the queue of the breadth-first walk: head marks the next node to
        // expand, and new nodes are appended behind it.
        std::size_t head = order.size();
        order.push_back(start);
        while (head < order.size()) {
            const std::size_t node = order[head++];
            std::vector<std::size_t> next;
            for (std::size_t other : neighbours[node]) {
                if (!placed[other]) {
                    // Marked when queued, not when expanded, so a node reached by two routes or by
                    // parallel parts enters the order once.
                    placed[other] = true;
                    next.push_back(other);
                }
            }
            std::stable_sort(next.begin(), next.end(), [&](std::size_t l, std::size_t r) {
                return neighbours[l].size() < neighbours[r].size();
            });
            order.insert(order.end(), next.begin(), next.end());
        }
    }
    std::reverse(order.begin(), order.end());
    return order;
}

std::size_t distance(std::size_t i, std::size_t j) {
    // The larger index comes first because an unsigned difference below zero would wrap to a huge
    // number.
    return i > j ? i - j : j - i;
}

} // namespace

double led_forward_voltage(doc::LedColor color) {
    switch (color) {
    case doc::LedColor::Red:
        return 1.8;
    case doc::LedColor::Yellow:
        return 2.0;
    case doc::LedColor::Green:
        return 2.1;
    case doc::LedColor::Blue:
        return 3.0;
    }
    // A value that matches no case gets the voltage of red.
    return 1.8;
}

CircuitNetwork::CircuitNetwork(std::span<const doc::CircuitComponent> parts)
    : parts_(parts.begin(), parts.end()) {
    std::map<std::pair<long long, long long>, std::size_t> keys;
    // Ends share a node when they round to the same millimetre: x = 0.0496 m and x = 0.0504 m both
    // give 50, while 0.0506 m gives 51. An end without a usable key gets a fresh node that nothing
    // else can join.
    auto node_of = [&](const doc::Vector2& end) {
        const auto x = millimetres(end.x);
        const auto y = millimetres(end.y);
        if (!x || !y) {
            return node_count_++;
        }
        auto [it, added] = keys.emplace(std::pair(*x, *y), node_count_);
        if (added) {
            ++node_count_;
        }
        return it->second;
    };
    ends_.reserve(2 * parts_.size());
    bool grounded = false;
    for (const doc::CircuitComponent& part : parts_) {
        ends_.push_back(node_of(part.a));
        ends_.push_back(node_of(part.b));
        if (!grounded && std::holds_alternative<doc::BatteryPart>(part.kind)) {
            // Both ends of the part were just pushed, so the second last entry is the node of its
            // end a. The first battery in part order thus sets where 0 V lies, and later ones
            // change nothing.
            ground_ = ends_[ends_.size() - 2];
            grounded = true;
        }
        finite_ = finite_ && finite_parameters(part.kind);
        dynamic_ = dynamic_ || std::holds_alternative<doc::CapacitorPart>(part.kind) ||
                   std::holds_alternative<doc::InductorPart>(part.kind) ||
                   std::holds_alternative<doc::AcSourcePart>(part.kind);
    }

    std::vector<std::vector<std::size_t>> neighbours(node_count_);
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        const std::size_t a = node_a(p);
        const std::size_t b = node_b(p);
        // A part with both ends on one node links nothing and would only raise that node's degree.
        if (a != b) {
            neighbours[a].push_back(b);
            neighbours[b].push_back(a);
        }
    }
    const std::vector<std::size_t> order = banded_order(node_count_, neighbours);
    std::vector<std::size_t> position(node_count_);
    for (std::size_t i = 0; i < order.size(); ++i) {
        position[order[i]] = i;
    }
    // Each source's current comes right after the later of its two nodes.
    std::vector<std::vector<std::size_t>> sources_after(node_count_);
    source_unknown_.assign(parts_.size(), no_unknown);
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        if (is_ideal_source(parts_[p].kind)) {
            // Keeping the current next to one of its nodes holds the band narrow; numbering all
            // currents after the nodes would put some far from the nodes they couple to.
            const std::size_t later =
                position[node_a(p)] > position[node_b(p)] ? node_a(p) : node_b(p);
            sources_after[later].push_back(p);
        }
    }
    node_unknown_.assign(node_count_, no_unknown);
    for (std::size_t node : order) {
        // The ground takes no number, but sources listed after it still get theirs, so the loop
        // below must run for it too.
        if (node != ground_) {
            node_unknown_[node] = unknowns_++;
        }
        for (std::size_t p : sources_after[node]) {
            source_unknown_[p] = unknowns_++;
        }
    }
    // The band is the largest distance between two unknowns that share a part. With ends at 3 and
    // 6 and a source current at 7, it is at least 4. These are the pairs solve_circuit writes to,
    // so a part that couples further unknowns has to be counted here as well.
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        const std::size_t touched[] = {node_unknown_[node_a(p)], node_unknown_[node_b(p)],
                                       source_unknown_[p]};
        for (std::size_t i : touched) {
            for (std::size_t j : touched) {
                if (i != no_unknown && j != no_unknown) {
                    band_ = std::max(band_, distance(i, j));
                }
            }
        }
    }
}

CircuitSolution solve_circuit(const CircuitNetwork& network, const CircuitState& state,
                              const SolveStep& step) {
    const auto parts = network.parts();
    // The negated test also turns away a step length that is not a number, not just zero and
    // negative ones.
    if (network.node_count() < 2 || !network.finite() || !std::isfinite(step.time_s) ||
        !(step.step_s > 0)) {
        return {};
    }
    // A missing or non-finite stored value counts as 0, so short state vectors are accepted and
    // one bad entry cannot spoil the whole system.
    auto entry = [](const std::vector<double>& values, std::size_t p) {
        return p < values.size() && std::isfinite(values[p]) ? values[p] : 0.0;
    };
    auto conducting = [&](std::size_t p) {
        // A diode without an entry is taken to conduct, the same default that solve_with_diodes
        // fills in.
        return p >= state.diode_on.size() || state.diode_on[p] != 0;
    };
    const double dt = step.step_s;
    const CircuitHistory* history = step.history;

    BandSystem system(network.unknowns(), network.band());
    for (std::size_t node = 0; node < network.node_count(); ++node) {
        const std::size_t u = network.node_unknown(node);
        system.add(u, u, node_leak);
    }
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const std::size_t a = network.node_unknown(network.node_a(p));
        const std::size_t b = network.node_unknown(network.node_b(p));
        // A conductance g between the ends and a fixed current j from a to b: i = g·V + j.
        auto stamp = [&](double g, double j) {
            // Each node row adds up the currents leaving the node, so i enters row a with a plus
            // and row b with a minus, and the fixed j moves to the right side with its sign
            // turned. A 100 Ω resistor adds 0.01 to both diagonals and −0.01 to the cross entries.
            // If both ends are one node, the terms cancel.
            system.add(a, a, g);
            system.add(b, b, g);
            system.add(a, b, -g);
            system.add(b, a, -g);
            system.add_rhs(a, -j);
            system.add_rhs(b, j);
        };
        // An ideal source: V(b) − V(a) = emf, its current from a to b an unknown of its own.
        auto source = [&](double emf) {
            const std::size_t s = network.source_unknown(p);
            // The first two entries put the source's current into the node rows; the next two and
            // the right side form the voltage equation in row s. That row has no diagonal entry at
            // first, one reason the elimination exchanges rows.
            system.add(a, s, 1);
            system.add(b, s, -1);
            system.add(s, b, 1);
            system.add(s, a, -1);
            system.add_rhs(s, emf);
        };
        std::visit(
            [&](const auto& kind) {
                using K = std::decay_t<decltype(kind)>;
                if constexpr (std::is_same_v<K, doc::WirePart> ||
                              std::is_same_v<K, doc::AmmeterPart>) {
                    stamp(wire_conductance, 0);
                } else if constexpr (std::is_same_v<K, doc::SwitchPart>) {
                    // An open switch adds nothing, so its ends are tied only through other parts
                    // and the node leak.
                    if (kind.closed) {
                        stamp(wire_conductance, 0);
                    }
                } else if constexpr (std::is_same_v<K, doc::ResistorPart> ||
                                     std::is_same_v<K, doc::BulbPart>) {
                    stamp(1 / at_least(kind.resistance, least_resistance), 0);
                } else if constexpr (std::is_same_v<K, doc::BatteryPart>) {
                    if (kind.internal_resistance > 0) {
                        // From i = (V + emf) / r with V = V(a) − V(b). A 9 V battery with 2 Ω
                        // inside and a 7 Ω load has V = −7, so i = 0.5 · (−7) + 4.5 = 1 A.
                        stamp(1 / kind.internal_resistance, kind.emf / kind.internal_resistance);
                    } else {
                        source(kind.emf);
                    }
                } else if constexpr (std::is_same_v<K, doc::AcSourcePart>) {
                    source(kind.amplitude *
                           std::sin(2 * std::numbers::pi * kind.frequency * step.time_s));
                } else if constexpr (std::is_same_v<K, doc::DiodePart> ||
                                     std::is_same_v<K, doc::LedPart>) {
                    if (conducting(p)) {
                        // The line i = (V − forward voltage) / resistance crosses zero at the
                        // forward voltage, the same point where solve_with_diodes switches the
                        // state.
                        stamp(1 / conducting_resistance,
                              -forward_voltage(parts[p].kind) / conducting_resistance);
                    } else {
                        stamp(blocking_conductance, 0);
                    }
                } else if constexpr (std::is_same_v<K, doc::CapacitorPart>) {
                    // In the steady case a capacitor adds no terms, which leaves it open.
                    if (!step.steady) {
                        const double c = at_least(kind.capacitance, least_reactance_value);
                        const double vc = entry(state.capacitor_voltage, p);
                        if (history != nullptr) {
                            // The trapezoidal rule sets the mean of the old and new current equal
                            // to C · ΔV / dt. With 1 mF, dt = 1 ms, a stored 1 V and an old
                            // current of 0.5 A, g = 2 and j = −2.5; ending at 1.5 V gives i = 0.5
                            // A.
                            const double g = 2 * c / dt;
                            stamp(g, -g * vc - entry(history->capacitor_current, p));
                        } else {
                            // Backward Euler uses the new current alone, so g is half as large and
                            // no old current is needed.
                            const double g = c / dt;
                            stamp(g, -g * vc);
                        }
                    }
                } else if constexpr (std::is_same_v<K, doc::InductorPart>) {
                    const double il = entry(state.inductor_current, p);
                    if (step.steady) {
                        // A steady coil is a fixed current with no conductance, so the stored
                        // value flows whatever the voltage.
                        stamp(0, il);
                    } else {
                        const double l = at_least(kind.inductance, least_reactance_value);
                        if (history != nullptr) {
                            // The coil's current grows by dt / L times the mean of the old and new
                            // voltage. With 10 mH, dt = 1 ms, a stored 0.2 A and an old 2 V, g =
                            // 0.05 and j = 0.3; a new 4 V gives 0.5 A.
                            const double g = dt / (2 * l);
                            stamp(g, il + g * entry(history->inductor_voltage, p));
                        } else {
                            stamp(dt / l, il);
                        }
                    }
                }
                // A voltmeter carries nothing.
            },
            parts[p].kind);
    }

    std::optional<std::vector<double>> x = system.solve();
    if (!x) {
        return {};
    }
    auto node_voltage = [&](std::size_t node) {
        const std::size_t u = network.node_unknown(node);
        return u == CircuitNetwork::no_unknown ? 0.0 : (*x)[u];
    };

    CircuitSolution solution;
    solution.voltage.resize(parts.size());
    solution.current.resize(parts.size());
    for (std::size_t p = 0; p < parts.size(); ++p) {
        // The currents below repeat the formulas stamped above, with the same clamps and the same
        // choice of rule. A change to one side must be made on the other, or the reported currents
        // no longer balance at the nodes.
        const double v = node_voltage(network.node_a(p)) - node_voltage(network.node_b(p));
        const double i = std::visit(
            [&](const auto& kind) -> double {
                using K = std::decay_t<decltype(kind)>;
                if constexpr (std::is_same_v<K, doc::WirePart> ||
                              std::is_same_v<K, doc::AmmeterPart>) {
                    return v * wire_conductance;
                } else if constexpr (std::is_same_v<K, doc::SwitchPart>) {
                    return kind.closed ? v * wire_conductance : 0.0;
                } else if constexpr (std::is_same_v<K, doc::ResistorPart> ||
                                     std::is_same_v<K, doc::BulbPart>) {
                    return v / at_least(kind.resistance, least_resistance);
                } else if constexpr (std::is_same_v<K, doc::BatteryPart>) {
                    if (kind.internal_resistance > 0) {
                        return (v + kind.emf) / kind.internal_resistance;
                    }
                    return (*x)[network.source_unknown(p)];
                } else if constexpr (std::is_same_v<K, doc::AcSourcePart>) {
                    return (*x)[network.source_unknown(p)];
                } else if constexpr (std::is_same_v<K, doc::DiodePart> ||
                                     std::is_same_v<K, doc::LedPart>) {
                    if (conducting(p)) {
                        return (v - forward_voltage(parts[p].kind)) / conducting_resistance;
                    }
                    return v * blocking_conductance;
                } else if constexpr (std::is_same_v<K, doc::CapacitorPart>) {
                    if (step.steady) {
                        return 0.0;
                    }
                    const double c = at_least(kind.capacitance, least_reactance_value);
                    const double vc = entry(state.capacitor_voltage, p);
                    if (history != nullptr) {
                        return 2 * c / dt * (v - vc) - entry(history->capacitor_current, p);
                    }
                    return c / dt * (v - vc);
                } else if constexpr (std::is_same_v<K, doc::InductorPart>) {
                    const double il = entry(state.inductor_current, p);
                    if (step.steady) {
                        return il;
                    }
                    const double l = at_least(kind.inductance, least_reactance_value);
                    if (history != nullptr) {
                        return il + dt / (2 * l) * (v + entry(history->inductor_voltage, p));
                    }
                    return il + v * dt / l;
                } else {
                    return 0.0;
                }
            },
            parts[p].kind);
        // Values this large are no answer a lesson can show; the circuit reads as unsolvable.
        if (!std::isfinite(v) || !std::isfinite(i) || !std::isfinite(v * i)) {
            return {};
        }
        solution.voltage[p] = v;
        solution.current[p] = i;
        // The size alone counts here, whichever way the current flows; the LED test below looks
        // only at current from a to b.
        if (std::abs(i) > short_circuit_current) {
            solution.short_circuit = true;
        }
        if (std::holds_alternative<doc::LedPart>(parts[p].kind) && i > led_overload_current) {
            solution.overloaded_leds.push_back(p);
        }
    }
    return solution;
}

CircuitSolution solve_with_diodes(const CircuitNetwork& network, CircuitState& state,
                                  const SolveStep& step) {
    const auto parts = network.parts();
    // Entries already present are kept, so the states found in the last step are the first guess
    // for this one and often need a single solve.
    state.diode_on.resize(parts.size(), 1);
    const std::vector<std::uint8_t> start = state.diode_on;
    CircuitSolution solution;
    bool changed = false;
    for (std::size_t solves = 1;; ++solves) {
        solution = solve_circuit(network, state, step);
        changed = false;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            if (!is_diode(parts[p].kind)) {
                continue;
            }
            // Take 1 V feeding a green LED (2.1 V) through 100 Ω. Guessed conducting, the solve
            // gives about −0.011 A and 2.089 V, below 2.1, so it is set to blocking. The second
            // solve gives nearly 1 V, still blocking, and the loop ends.
            const std::uint8_t on = solution.voltage_of(p) >= forward_voltage(parts[p].kind);
            changed = changed || on != state.diode_on[p];
            state.diode_on[p] = on;
        }
        if (!changed || solves >= diode_solves) {
            break;
        }
    }
    // Without history the last solve already is backward Euler, unless the states changed after
    // it (the last of the allowed solves).
    if (state.diode_on != start && (step.history != nullptr || changed)) {
        // The copy leaves the caller's step as it was; only the history is dropped, while time and
        // step length stay the same.
        SolveStep plain = step;
        plain.history = nullptr;
        solution = solve_circuit(network, state, plain);
    }
    return solution;
}

} // namespace vt::labs
