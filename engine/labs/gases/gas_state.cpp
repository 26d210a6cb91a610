/*
 * Simulates a two-dimensional gas of hard discs in a box with a held or free lid and reports its
 * thermodynamic quantities. `build` lays out the molecules; `advance` then turns run time into gas
 * time and repeats `step` until the clock catches up. A step moves the lid first, then the
 * molecules, then resolves collisions, and last updates the clock, the smoothed temperature, the
 * impulse bins and the P–V trace. `pressure` and `values` read that stored state without changing
 * it. Random draws come from one generator with a fixed seed, so the order of the draws is part of
 * the result.
 */
#include "labs/gases/gas_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt::labs {

namespace {

constexpr double radius_nm = 0.05;
constexpr double diameter_squared = 0.01;    // nm², two molecules touch closer than this
constexpr double coincident_squared = 1e-18; // nm², two molecules at one spot do not collide
// Well under the 0.1 nm diameter, so that molecules are seen to overlap before they can pass
// through each other.
constexpr double step_travel_nm = 0.03;      // a typical fast molecule moves at most this far
constexpr double longest_step_ps = 0.01;
constexpr double held_lid_speed = 0.02;  // nm/ps, the fastest a held lid moves
constexpr double piston_damping_ps = 40; // a free lid's motion fades over this long
constexpr double smoothing_ps = 20;      // the shown temperature follows over this long
constexpr double bin_length_ps = 0.5;
constexpr double pressure_window_ps = 40;
constexpr double shortest_pressure_span_ps = 0.25;
// Summing many `dt` leaves rounding residue in the clock; comparisons with it allow this much.
constexpr double time_slack_ps = 1e-9;
constexpr double cells_per_nm = 4; // 0.25 nm cells, wider than a molecule's reach
// Beyond this many cells along a side the last cell takes the rest: a pair that touches still
// lies in one cell or two neighbouring ones, the search only gets slower in a huge box.
constexpr std::size_t max_cells_per_side = 1024;

// The row order must match `GasQuantity` and the order in `values`, because `gas_quantity_named`
// casts the row index straight to the enum.
const GasQuantityName quantity_names[gas_quantity_count] = {
    {"Temperature T", "K"},      {"Pressure P", "kPa"}, {"Volume V", "nm³"},
    {"Internal Energy U", "zJ"}, {"Heat In Q", "zJ"},   {"Work on Gas W", "zJ"},
    {"Mean Speed", "m/s"},       {"RMS Speed", "m/s"},
};

double finite_or(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

bool usable_size(double value) {
    return std::isfinite(value) && value > 0;
}

// The extra cell takes positions at the far edge: 10 nm gives 40 + 1 = 41 cells, so position 10
// lands in index 40. The limit is compared as a double, before the cast, so a huge length cannot
// overflow it.
std::size_t cells_along(double length_nm) {
    const double cells = std::floor(cells_per_nm * std::max(length_nm, 0.0)) + 1;
    return cells >= static_cast<double>(max_cells_per_side) ? max_cells_per_side
                                                            : static_cast<std::size_t>(cells);
}

// ⌊4·position⌋ clamped to the grid; molecules never stand below 0, so truncation is the floor.
std::uint32_t cell_index(double position_nm, std::size_t cells) {
    const double c = cells_per_nm * position_nm;
    // Written as a negation so that NaN also goes to cell 0 instead of reaching the integer cast.
    if (!(c > 0)) {
        return 0;
    }
    return c >= static_cast<double>(cells - 1) ? static_cast<std::uint32_t>(cells - 1)
                                               : static_cast<std::uint32_t>(c);
}

} // namespace

std::span<const GasQuantityName> gas_quantity_names() {
    return quantity_names;
}

std::optional<GasQuantity> gas_quantity_named(std::string_view name) {
    for (std::size_t i = 0; i < gas_quantity_count; ++i) {
        if (quantity_names[i].name == name) {
            return static_cast<GasQuantity>(i);
        }
    }
    return std::nullopt;
}

std::uint64_t SplitMix64::next() {
    state += increment;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SplitMix64::uniform() {
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

// `u1` can be 0, whose logarithm is infinite; the floor of 1e-12 bounds the result to about ±7.4.
// The draws are separate statements because their order must be fixed for runs to repeat.
double SplitMix64::gaussian() {
    const double u1 = uniform();
    const double u2 = uniform();
    return std::sqrt(-2 * std::log(std::max(u1, 1e-12))) * std::cos(2 * std::numbers::pi * u2);
}

// Holds just the fields `build` reads. Lid, walls, height, pressure and time scale are read anew
// while running, so changing them does not call for a new state.
GasSetupKey setup_key_of(const doc::GasContainer& gas) {
    return {gas.count, gas.molecular_mass, gas.start_temperature, gas.width, gas.start_height};
}

// A start height of 12 gives 1.8 to 24; a height of 5 gives 1.5 to 13, where the fixed limits win.
// An unusable height counts as 0 and gives 1.5 to 8.
std::array<double, 2> lid_bounds(double start_height) {
    const double h = usable_size(start_height) ? start_height : 0.0;
    return {std::max(1.5, 0.15 * h), std::max(h + 8, 2 * h)};
}

GasState GasState::build(const doc::GasContainer& gas) {
    GasState s;
    s.key_ = setup_key_of(gas);
    const bool usable = usable_size(gas.width) && usable_size(gas.start_height) &&
                        usable_size(gas.molecular_mass) && std::isfinite(gas.start_temperature) &&
                        gas.start_temperature >= 0;
    // Each bad size is replaced on its own, so even an empty box has finite volume, and a mass of
    // 1 keeps the later divisions by `mass_` defined.
    s.width_ = usable_size(gas.width) ? gas.width : 0.0;
    s.start_height_ = usable_size(gas.start_height) ? gas.start_height : 0.0;
    s.mass_ = usable_size(gas.molecular_mass) ? gas.molecular_mass : 1.0;
    s.lid_height_ = s.start_height_;
    // The clamp comes before the cast, since a negative count would turn into a huge unsigned one.
    const std::size_t n =
        usable ? static_cast<std::size_t>(std::clamp(gas.count, 0, max_molecules)) : 0;
    s.x_.resize(n);
    s.y_.resize(n);
    s.vx_.resize(n);
    s.vy_.resize(n);
    if (n == 0) {
        return s;
    }
    const double nd = static_cast<double>(n);
    // Picks a column count that makes the grid cells roughly square: 150 molecules in 10 × 12 nm
    // give √125 ≈ 11.2, so 12 columns and 13 rows.
    const auto columns = static_cast<std::size_t>(
        std::max(1.0, std::ceil(std::sqrt(s.width_ * nd / s.start_height_))));
    const std::size_t rows = (n + columns - 1) / columns;
    const double w = s.width_ / static_cast<double>(columns);
    const double h = s.start_height_ / static_cast<double>(std::max<std::size_t>(rows, 1));
    // Spread of one velocity component, √(R′T/m); about 0.30 nm/ps for mass 28 at 300 K.
    const double sigma = std::sqrt(gas_constant * gas.start_temperature / s.mass_);
    double mean_vx = 0;
    double mean_vy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto col = static_cast<double>(i % columns);
        const auto row = static_cast<double>(i / columns);
        // The jitter is at most 0.15 of a cell either way, so neighbours start at least 0.7 of a
        // cell apart.
        s.x_[i] = w * (col + 0.5 + 0.3 * (s.rng_.uniform() - 0.5));
        s.y_[i] = h * (row + 0.5 + 0.3 * (s.rng_.uniform() - 0.5));
        s.vx_[i] = sigma * s.rng_.gaussian();
        s.vy_[i] = sigma * s.rng_.gaussian();
        mean_vx += s.vx_[i];
        mean_vy += s.vy_[i];
    }
    // With equal masses, removing the mean velocity removes the net momentum. It also takes out
    // energy, so the rescaling must come afterwards; scaling leaves a zero mean at zero.
    mean_vx /= nd;
    mean_vy /= nd;
    for (std::size_t i = 0; i < n; ++i) {
        s.vx_[i] -= mean_vx;
        s.vy_[i] -= mean_vy;
    }
    const double wanted = nd * gas_constant * gas.start_temperature;
    const double had = s.kinetic_energy();
    // Zero for a gas started at 0 K, and for a single molecule, whose mean velocity is its own;
    // both stay at rest instead of dividing by zero.
    if (had > 0) {
        const double scale = std::sqrt(wanted / had);
        for (std::size_t i = 0; i < n; ++i) {
            s.vx_[i] *= scale;
            s.vy_[i] *= scale;
        }
    }
    s.start_energy_ = s.kinetic_energy();
    // Starts the smoothed value at the true temperature, so it does not climb from 0.
    s.measured_temperature_ = s.kinetic_temperature();
    return s;
}

double GasState::kinetic_energy() const {
    double sum = 0;
    for (std::size_t i = 0; i < x_.size(); ++i) {
        sum += vx_[i] * vx_[i] + vy_[i] * vy_[i];
    }
    return 0.5 * mass_ * sum;
}

// Two directions of motion carry ½·R′·T each, so the energy per molecule is R′·T with no factor of
// 3/2.
double GasState::kinetic_temperature() const {
    return x_.empty() ? 0.0 : kinetic_energy() / (static_cast<double>(x_.size()) * gas_constant);
}

double GasState::pressure() const {
    const double since = time_ - pressure_window_ps - time_slack_ps;
    // Bins are in time order, so the first one inside the window starts the sum. After a long
    // clock jump all old bins fall outside and the pressure reads 0 until new ones build up.
    auto first = std::find_if(bins_.begin(), bins_.end(),
                              [&](const GasImpulseBin& b) { return b.start >= since; });
    if (first == bins_.end() || !(time_ - first->start > shortest_pressure_span_ps)) {
        return 0;
    }
    double impulse = 0;
    double perimeter = 0;
    for (auto b = first; b != bins_.end(); ++b) {
        impulse += b->impulse;
        perimeter += b->perimeter;
    }
    // The lid may have moved during the window, so the wall length is averaged over the bins.
    perimeter /= static_cast<double>(bins_.end() - first);
    if (!(perimeter > 0)) {
        return 0;
    }
    // Divides by the time elapsed since the first bin began, not by a bin count, because the
    // newest bin is still filling.
    return impulse / ((time_ - first->start) * perimeter) * kilopascal_per_unit;
}

GasValues GasState::values() const {
    double speeds = 0;
    double squares = 0;
    for (std::size_t i = 0; i < x_.size(); ++i) {
        const double v2 = vx_[i] * vx_[i] + vy_[i] * vy_[i];
        squares += v2;
        speeds += std::sqrt(v2);
    }
    const double n = static_cast<double>(x_.size());
    // 1 nm/ps is 1000 m/s.
    const double mean = x_.empty() ? 0.0 : speeds / n * 1000;
    const double rms = x_.empty() ? 0.0 : std::sqrt(squares / n) * 1000;
    return {measured_temperature_,
            pressure(),
            volume(),
            0.5 * mass_ * squares * zeptojoule_per_unit,
            heat_in_ * zeptojoule_per_unit,
            work_on_ * zeptojoule_per_unit,
            mean,
            rms};
}

std::size_t GasState::advance(const doc::GasContainer& gas, double run_time_s) {
    const double time_scale = std::max(finite_or(gas.time_scale, 0.0), 0.0);
    const double target = std::max(finite_or(run_time_s, 0.0), 0.0) * time_scale;
    std::size_t steps = 0;
    // A target behind the clock takes no steps: the gas never runs backwards.
    while (time_ < target - time_slack_ps && steps < step_cap) {
        step(gas, target);
        ++steps;
    }
    // Just the clock jumps; molecules and lid stay where the last step left them. Steps are at
    // most 0.01 ps, so one call simulates no more than 40 ps.
    if (steps == step_cap && time_ < target) {
        time_ = target;
    }
    return steps;
}

// Needs `target_ps` later than `time_`: `dt` is cut to the remaining time and the held lid divides
// by it.
void GasState::step(const doc::GasContainer& gas, double target_ps) {
    const double wall_temperature = std::max(finite_or(gas.wall_temperature, 0.0), 0.0);
    // Takes the warmer of gas and walls, since a hot wall can throw back molecules faster than the
    // present gas. The floor of 1 K keeps the speed above zero in an empty or frozen box.
    const double t_use =
        std::max({x_.empty() ? 0.0 : kinetic_temperature(), wall_temperature, 1.0});
    const double v_typ = 4 * std::sqrt(2 * gas_constant * t_use / mass_);
    // Mass 28 at 300 K gives 1.69 nm/ps and 0.018 ps, cut to 0.01; mass 4 gives 4.47 nm/ps and
    // about 0.0067 ps. The last term lands the step on the target.
    const double dt =
        std::min({step_travel_nm / std::max(v_typ, 1e-6), longest_step_ps, target_ps - time_});

    // The lid.
    const auto [lowest, highest] = lid_bounds(start_height_);
    if (gas.lid == doc::GasLid::Held) {
        const double wanted = std::clamp(finite_or(gas.height, start_height_), lowest, highest);
        // The speed that would reach the wanted height within this step, capped; near the goal it
        // drops below the cap, so the lid arrives without overshooting.
        lid_velocity_ = std::clamp((wanted - lid_height_) / dt, -held_lid_speed, held_lid_speed);
    } else {
        const double piston = std::max(finite_or(gas.piston_mass, 1.0), 1.0);
        const double outside = finite_or(gas.outside_pressure, 0.0);
        // Outside pressure pushes the lid down; the gas pushes back through the single hits in
        // `move_molecules`. For 800 kPa, width 20 and piston mass 1000 the pull is about 0.0096
        // nm/ps².
        lid_velocity_ = std::exp(-dt / piston_damping_ps) *
                        (lid_velocity_ - dt * outside * width_ / (kilopascal_per_unit * piston));
    }
    lid_height_ += dt * lid_velocity_;
    if (lid_height_ <= lowest) {
        lid_height_ = lowest;
        // At a stop, any speed into it is dropped, because molecules hitting the lid this step are
        // reflected using `lid_velocity_`.
        lid_velocity_ = std::max(lid_velocity_, 0.0);
    } else if (lid_height_ >= highest) {
        lid_height_ = highest;
        lid_velocity_ = std::min(lid_velocity_, 0.0);
    }

    double impulse = 0;
    move_molecules(gas, dt, impulse);
    if (x_.size() >= 2) {
        collide_molecules();
    }
    time_ += dt;
    // A step of 0.01 ps closes 1/2000 of the gap to the current temperature.
    measured_temperature_ +=
        std::min(dt / smoothing_ps, 1.0) * (kinetic_temperature() - measured_temperature_);

    const double bin_start = std::floor(time_ / bin_length_ps) * bin_length_ps;
    // Exact comparison works because the same bin number times the same length gives the same
    // double. A time of 1.27 ps belongs to the bin starting at 1.0.
    if (bins_.empty() || bins_.back().start != bin_start) {
        bins_.push_back({bin_start, 0.0, 2 * (width_ + lid_height_)});
        if (bins_.size() > bin_cap) {
            bins_.pop_front();
        }
    }
    bins_.back().impulse += impulse;
    // Recorded after the impulse is added, so the pressure includes this step.
    pv_trace_.push_back({volume(), pressure()});
    if (pv_trace_.size() > pv_cap) {
        pv_trace_.pop_front();
    }
}

void GasState::move_molecules(const doc::GasContainer& gas, double dt, double& impulse) {
    const bool bath = gas.walls == doc::GasWalls::HeatBath;
    const double sigma_wall =
        std::sqrt(gas_constant * std::max(finite_or(gas.wall_temperature, 0.0), 0.0) / mass_);
    const bool free_lid = gas.lid == doc::GasLid::FreePiston;
    const double piston = std::max(finite_or(gas.piston_mass, 1.0), 1.0);
    const double m = mass_;
    const double right = width_ - radius_nm;
    // A heat-bath wall sends the molecule back with a fresh velocity drawn at the wall's
    // temperature: `normal` away from the wall, `tangent` along it.
    auto thermalise = [&](double& normal, double& tangent, double away) {
        const double before = normal * normal + tangent * tangent;
        const double old_normal = normal;
        // The normal speed follows a Rayleigh distribution rather than a Gaussian, because fast
        // molecules reach a wall more often. Gaussian normals would settle the gas below the wall
        // temperature.
        normal = away * sigma_wall * std::sqrt(-2 * std::log(std::max(rng_.uniform(), 1e-12)));
        tangent = sigma_wall * rng_.gaussian();
        // Negative when the molecule leaves slower than it came, so `heat_in_` is a net sum.
        heat_in_ += 0.5 * m * (normal * normal + tangent * tangent - before);
        impulse += m * std::abs(normal - old_normal);
    };
    auto reflect = [&](double& normal, double away) {
        const double old_normal = normal;
        // Sets the direction instead of flipping the sign, so a molecule already heading inward is
        // not sent back out.
        normal = away * std::abs(normal);
        impulse += m * std::abs(normal - old_normal);
    };
    for (std::size_t i = 0; i < x_.size(); ++i) {
        double& x = x_[i];
        double& y = y_[i];
        double& vx = vx_[i];
        double& vy = vy_[i];
        x += dt * vx;
        y += dt * vy;
        if (x < radius_nm || x > right) {
            const double away = x < radius_nm ? 1.0 : -1.0;
            // Mirrors the overshoot at the wall: 0.03 becomes 0.07 on the left side.
            x = x < radius_nm ? 2 * radius_nm - x : 2 * right - x;
            if (bath) {
                thermalise(vx, vy, away);
            } else {
                reflect(vx, away);
            }
        }
        if (y < radius_nm) {
            y = 2 * radius_nm - y;
            if (bath) {
                // At the floor `vy` is the normal component, so the arguments swap places.
                thermalise(vy, vx, 1.0);
            } else {
                reflect(vy, 1.0);
            }
        }
        const double top = lid_height_ - radius_nm;
        // Tests motion relative to the lid: a molecule at rest is still struck by a descending
        // lid, while one leaving faster than the lid is not hit twice.
        if (y > top && vy > lid_velocity_) {
            const double before = vy;
            if (free_lid) {
                // The old lid velocity is saved because both results of this elastic two-body
                // collision need it. Later molecules in the same loop meet the updated lid.
                const double lid = lid_velocity_;
                lid_velocity_ = (2 * m * vy + lid * (piston - m)) / (m + piston);
                vy = (vy * (m - piston) + 2 * piston * lid) / (m + piston);
            } else {
                // The limit of an infinitely heavy lid: 0.5 nm/ps against a lid at −0.02 returns
                // at −0.54, and the gain in energy is booked as work.
                vy = 2 * lid_velocity_ - vy;
            }
            work_on_ += 0.5 * m * (vy * vy - before * before);
            impulse += m * std::abs(vy - before);
        }
        // Whatever the lid did, the molecule stays under it and inside the walls.
        x = std::clamp(x, std::min(radius_nm, right), std::max(radius_nm, right));
        y = std::clamp(y, radius_nm, std::max(radius_nm, top));
    }
}

void GasState::collide_molecules() {
    const std::size_t n = x_.size();
    const std::size_t nx = cells_along(width_);
    const std::size_t ny = cells_along(lid_height_);
    const std::size_t cells = nx * ny;
    // Counts go one slot late so the running sum yields start offsets: cells holding 2, 0 and 3
    // molecules become 0, 2, 2, 5, and cell c spans entries `[c]` to `[c + 1]`.
    cell_start_.assign(cells + 1, 0);
    cell_of_.resize(n);
    column_of_.resize(n);
    sorted_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t cx = cell_index(x_[i], nx);
        const auto c = static_cast<std::uint32_t>(cell_index(y_[i], ny) * nx + cx);
        cell_of_[i] = c;
        column_of_[i] = cx;
        ++cell_start_[c + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) {
        cell_start_[c + 1] += cell_start_[c];
    }
    {
        std::vector<std::uint32_t>& fill = scratch_;
        // A copy of the offsets advances as cells fill, leaving `cell_start_` intact for the
        // search below.
        fill.assign(cell_start_.begin(), cell_start_.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            sorted_[fill[cell_of_[i]]++] = static_cast<std::uint32_t>(i);
        }
    }
    auto collide = [&](std::uint32_t i, std::uint32_t j) {
        const double dx = x_[i] - x_[j];
        const double dy = y_[i] - y_[j];
        const double d2 = dx * dx + dy * dy;
        if (!(d2 > coincident_squared && d2 < diameter_squared)) {
            return;
        }
        const double approach = dx * (vx_[i] - vx_[j]) + dy * (vy_[i] - vy_[j]);
        // A pair can still overlap after its hit; skipping those moving apart keeps it from being
        // turned back together.
        if (approach >= 0) {
            return;
        }
        // Equal masses swap their velocity components along the line of centres, which keeps
        // momentum and energy. With dx = 0.08 and speeds −0.5 and 0.3, k is −10 and the speeds
        // become 0.3 and −0.5.
        const double k = approach / d2;
        vx_[i] -= k * dx;
        vy_[i] -= k * dy;
        vx_[j] += k * dx;
        vy_[j] += k * dy;
    };
    // Each pair once: the rest of its own cell, then the four neighbours ahead of it (right,
    // and the three above).
    for (std::size_t p = 0; p < n; ++p) {
        const std::uint32_t i = sorted_[p];
        const std::size_t c = cell_of_[i];
        const std::size_t cx = column_of_[i];
        for (std::uint32_t q = static_cast<std::uint32_t>(p) + 1; q < cell_start_[c + 1]; ++q) {
            collide(i, sorted_[q]);
        }
        auto visit = [&](std::size_t other) {
            for (std::uint32_t q = cell_start_[other]; q < cell_start_[other + 1]; ++q) {
                collide(i, sorted_[q]);
            }
        };
        // In the last column `c + 1` would be the first cell of the next row, not a neighbour.
        if (cx + 1 < nx) {
            visit(c + 1);
        }
        if (c + nx < cells) {
            const std::size_t above = c + nx;
            if (cx > 0) {
                visit(above - 1);
            }
            visit(above);
            if (cx + 1 < nx) {
                visit(above + 1);
            }
        }
    }
}

} // namespace vt::labs
