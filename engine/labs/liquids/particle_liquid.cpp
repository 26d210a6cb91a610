/*
 * Simulates water-like liquids, jelly and sand as particles whose velocities are derived from how
 * far they moved. The constructor works out the rest density and a table of wall influence, fills
 * blocks with particles and notes the taps. After that step() does all the work on parallel
 * per-particle arrays: it pours from taps, applies gravity and viscosity over the previous pair
 * list, moves the particles, lists pairs anew and then corrects positions for springs, pressure,
 * grain contacts and obstacles. Displacement over the step becomes the new velocity, so
 * corrections have to come before that point. Obstacles receive the opposite impulses and a
 * smoothed liquid level.
 */
#include "labs/liquids/particle_liquid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt::labs {

namespace {

// Indexed by the enum's value, so the rows must keep the order of doc::LiquidResolution. Reach is
// twice the spacing in each row, and the particle limit stands for the same area throughout: 3500
// · 0.05² = 7143 · 0.035² = 14000 · 0.025² ≈ 8.75 m².
constexpr std::array<LiquidResolutionParameters, 3> resolutions = {{
    {0.05, 0.1, 0.022, 1.0 / 240, 3500},
    {0.035, 0.07, 0.0154, 1.0 / 360, 7143},
    {0.025, 0.05, 0.011, 1.0 / 480, 14000},
}};

// Indexed by the enum's value. The last row is also read by its number, as materials[3], for the
// seeping of liquid through sand in step(), so moving it changes that step too. A grain above zero
// is what makes step() treat a material as sand instead of fluid.
constexpr std::array<LiquidMaterialParameters, 4> materials = {{
    {0.16, 0.16, 0, 4, true, 0.02, 1.0, true, 0, 0, 0, 0, 0.4},
    {0.16, 0.16, 60, 4, true, 0.3, 1.4, true, 0, 0, 0, 0, 0.4},
    {0.16, 0.16, 10, 4, true, 0.2, 1.05, false, 0.12, 0, 0, 0, 0.4},
    {0.16, 0.16, 0, 0, false, 0.6, 1.6, false, 0, 0.6, 40, 150, 0.5},
}};

// Pairs of the neighbour list reach this far, in H, so that they still hold every pair within
// H a step later.
constexpr double list_reach = 1.15;
// The wall table has this many steps over H.
constexpr int wall_steps = 64;
// A sand grain that moved less than this times the time step with enough contacts rests.
constexpr double resting_grain = 0.08;
// Contacts with other grains and with obstacles both count towards this.
constexpr int resting_contacts = 3;

// |(x, y)|. The particles' numbers are far from overflowing a square, so this need not take the
// care (and the time) of std::hypot.
double distance_of(double x, double y) {
    return std::sqrt(x * x + y * y);
}

bool finite(double v) {
    return std::isfinite(v);
}

// How far from the origin a liquid may lie, m: beyond it the 32-bit coordinates the page is
// handed could no longer tell particles S apart.
constexpr double reach_limit = 1e5;

// Whether an entry's numbers are finite and it lies within reach (its sizes too).
bool within_reach(const doc::LiquidModel& l) {
    const double numbers[] = {l.center.x, l.center.y, l.width, l.height};
    for (double v : numbers) {
        // Infinite and NaN numbers have to be refused here, since the block and tap code after it
        // divides, rounds and casts these values without checking them again.
        if (!finite(v) || std::fabs(v) > reach_limit) {
            return false;
        }
    }
    return true;
}

double cross(PlaneVector a, PlaneVector b) {
    return a.x * b.y - a.y * b.x;
}

// Signed distance from `p` to the surface of an obstacle (negative inside) and the outward
// normal there.
struct SurfacePoint {
    // Infinity means that no shape was found, which fails the later tests against H and the
    // particle radius, so an obstacle without shapes exerts nothing.
    double distance = std::numeric_limits<double>::infinity();
    PlaneVector normal;
};

// Expects a convex polygon with its corners counter-clockwise, since the outward normal is the
// edge turned clockwise. Two searches run side by side: the edge with the least depth serves a
// point inside, the nearest point of the outline serves one outside. In a unit square the point
// (0.5, 0.9) is inside, 0.1 below the top edge, which gives distance -0.1 and normal (0, 1).
SurfacePoint polygon_surface(const std::vector<PlaneVector>& poly, PlaneVector p) {
    SurfacePoint best;
    bool inside = true;
    double nearest = std::numeric_limits<double>::infinity();
    PlaneVector nearest_normal;
    double least_depth = std::numeric_limits<double>::infinity();
    PlaneVector depth_normal;
    for (std::size_t e = 0; e < poly.size(); ++e) {
        const PlaneVector a = poly[e];
        const PlaneVector b = poly[(e + 1) % poly.size()];
        const PlaneVector ab{b.x - a.x, b.y - a.y};
        const double len = distance_of(ab.x, ab.y);
        // Repeated corners give an edge of no length, which has no normal and would divide by
        // zero.
        if (!(len > 0)) {
            continue;
        }
        const PlaneVector out{ab.y / len, -ab.x / len};
        const double side = out.x * (p.x - a.x) + out.y * (p.y - a.y);
        // One edge with the point on its outer side is enough to put it outside a convex polygon.
        if (side > 0) {
            inside = false;
        }
        if (-side < least_depth) {
            least_depth = -side;
            depth_normal = out;
        }
        double t = ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (len * len);
        // Clamping keeps the foot of the perpendicular on the edge. Past its end the nearest point
        // is the corner, and the normal then points from that corner to the particle.
        t = std::clamp(t, 0.0, 1.0);
        const PlaneVector q{a.x + t * ab.x, a.y + t * ab.y};
        const double d = distance_of(p.x - q.x, p.y - q.y);
        if (d < nearest) {
            nearest = d;
            // A point lying on the outline has no offset to take a direction from, so the edge's
            // own normal stands in.
            nearest_normal = d > 1e-12 ? PlaneVector{(p.x - q.x) / d, (p.y - q.y) / d} : out;
        }
    }
    if (inside) {
        best.distance = -least_depth;
        best.normal = depth_normal;
    } else {
        best.distance = nearest;
        best.normal = nearest_normal;
    }
    return best;
}

// The least signed distance over all shapes wins, so for a point inside several overlapping shapes
// the one it lies deepest in decides the normal.
SurfacePoint obstacle_surface(const LiquidObstacle& o, PlaneVector p) {
    SurfacePoint best;
    for (const auto& poly : o.polygons) {
        const SurfacePoint s = polygon_surface(poly, p);
        if (s.distance < best.distance) {
            best = s;
        }
    }
    for (const auto& [c, r] : o.circles) {
        const double d = distance_of(p.x - c.x, p.y - c.y);
        if (d - r < best.distance) {
            best.distance = d - r;
            // At the very centre each direction is equally short, and straight up is chosen so
            // that the normal still has unit length.
            best.normal =
                d > 1e-12 ? PlaneVector{(p.x - c.x) / d, (p.y - c.y) / d} : PlaneVector{0, 1};
        }
    }
    return best;
}

// The shoelace sum is signed by the winding, and taking its absolute value makes the result the
// same for either order of corners.
double polygon_area(const std::vector<PlaneVector>& poly) {
    double twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        twice += cross(poly[i], poly[(i + 1) % poly.size()]);
    }
    return std::fabs(twice) / 2;
}

// The area of `poly` below the level y = `level`.
double area_below(const std::vector<PlaneVector>& poly, double level) {
    // Clips the polygon against the level, walking its edges and keeping corners at or below it
    // plus the crossing points. A unit square standing on y = 0 with the level at 0.25 keeps two
    // corners, gains (1, 0.25) and (0, 0.25), and yields 0.25.
    std::vector<PlaneVector> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const PlaneVector p = poly[i];
        const PlaneVector q = poly[(i + 1) % poly.size()];
        const bool pin = p.y <= level;
        const bool qin = q.y <= level;
        if (pin) {
            out.push_back(p);
        }
        // The ends lie on different sides of the level, so q.y differs from p.y and the division
        // below has a non-zero divisor.
        if (pin != qin) {
            const double t = (level - p.y) / (q.y - p.y);
            out.push_back({p.x + t * (q.x - p.x), level});
        }
    }
    return out.size() >= 3 ? polygon_area(out) : 0.0;
}

// The corners lie on the circle, so the area comes out about 0.6 % small (3.121·r² against
// 3.142·r²). The submerged share divides two areas taken from this same polygon, so a fully
// covered circle still gives exactly 1.
std::vector<PlaneVector> circle_polygon(PlaneVector c, double r) {
    std::vector<PlaneVector> out;
    constexpr int corners = 32;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * 3.14159265358979323846 * k / corners;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

} // namespace

// The value must be one of the enum's own, as the index is not checked.
LiquidResolutionParameters resolution_parameters(doc::LiquidResolution resolution) {
    return resolutions[static_cast<std::size_t>(resolution)];
}

// The reference points into the constant table and stays valid for the whole run.
const LiquidMaterialParameters& material_parameters(doc::LiquidMaterial material) {
    return materials[static_cast<std::size_t>(material)];
}

// step() picks the particles near an obstacle by these bounds and does not refresh them itself, so
// they must be brought up to date after the shapes move and before the next step. Without shapes
// low stays at +infinity and high at -infinity, a box that no particle is in.
void LiquidObstacle::refresh_bounds() {
    low = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    high = {-low.x, -low.y};
    auto take = [&](PlaneVector p, double grow) {
        low.x = std::min(low.x, p.x - grow);
        low.y = std::min(low.y, p.y - grow);
        high.x = std::max(high.x, p.x + grow);
        high.y = std::max(high.y, p.y + grow);
    };
    for (const auto& poly : polygons) {
        for (const PlaneVector& p : poly) {
            take(p, 0);
        }
    }
    for (const auto& [c, r] : circles) {
        take(c, r);
    }
}

// The given low and high corners are only the start of the box outside which particles are
// dropped; the entries within reach widen it, and a fixed margin is added after that. Entries are
// visited in order, so when the particle limit is reached the later blocks are the ones left
// short.
ParticleLiquid::ParticleLiquid(std::span<const doc::LiquidModel> liquids,
                               doc::LiquidResolution resolution, PlaneVector low, PlaneVector high)
    : res_(resolution_parameters(resolution)) {
    const double S = res_.spacing;
    const double H = res_.reach;
    // Rest density: a square lattice round one point, the point left out.
    const int span = static_cast<int>(std::ceil(H / S)) + 1;
    // This sum has to use the same kernel as the densities in step(), or a lattice at rest would
    // push or pull itself. With H = 2·S the four side neighbours give 4 · 0.5² = 1 and the four
    // corner ones 4 · 0.293² ≈ 0.343, so the rest density is about 1.343.
    for (int i = -span; i <= span; ++i) {
        for (int j = -span; j <= span; ++j) {
            const double r = distance_of(i * S, j * S);
            if ((i != 0 || j != 0) && r < H) {
                rest_density_ += (1 - r / H) * (1 - r / H);
            }
        }
    }
    // The wall table: a half-plane of lattice particles below a wall at y = 0, seen from a
    // particle at height d, averaged over 8 offsets of the lattice.
    for (int step = 0; step <= wall_steps; ++step) {
        // The heights run from 0 to H inclusive, one row more than there are steps. In the last
        // row each lattice particle is farther than H away, so the sums are zero and the wall's
        // influence fades out without a jump.
        const double d = H * step / wall_steps;
        std::array<double, 4> sum{};
        constexpr int offsets = 8;
        for (int o = 0; o < offsets; ++o) {
            // As 3 and 8 share no factor, o from 0 to 7 gives the shifts 0, 3, 6, 1, 4, 7, 2, 5:
            // each is used once, and the sideways shift does not simply follow the vertical one.
            const double ox = S * ((3 * o) % offsets) / offsets;
            const double oy = S * (o + 0.5) / offsets;
            for (int i = -span - 1; i <= span + 1; ++i) {
                for (int j = 0; j <= span + 1; ++j) {
                    const double dx = ox + i * S;
                    const double dy = d + oy + j * S;
                    const double r = distance_of(dx, dy);
                    if (r >= H || r <= 0) {
                        continue;
                    }
                    const double q = 1 - r / H;
                    // The first two columns are the wall's share of the density and near density,
                    // with the kernels step() uses between particles. The last two weigh the
                    // pressure and near pressure pushes by dy / r, the part along the wall's
                    // normal, as the sideways parts cancel out over a flat wall.
                    sum[0] += q * q;
                    sum[1] += q * q * q;
                    sum[2] += q * dy / r;
                    sum[3] += q * q * dy / r;
                }
            }
        }
        for (double& v : sum) {
            v /= offsets;
        }
        wall_[step] = sum;
    }
    cull_low_ = low;
    cull_high_ = high;
    auto grow_box = [&](double x0, double y0, double x1, double y1) {
        cull_low_.x = std::min(cull_low_.x, x0);
        cull_low_.y = std::min(cull_low_.y, y0);
        cull_high_.x = std::max(cull_high_.x, x1);
        cull_high_.y = std::max(cull_high_.y, y1);
    };
    for (std::size_t e = 0; e < liquids.size(); ++e) {
        const doc::LiquidModel& l = liquids[e];
        if (!within_reach(l)) {
            continue;
        }
        grow_box(l.center.x - std::fabs(l.width) / 2, l.center.y - std::fabs(l.height) / 2,
                 l.center.x + std::fabs(l.width) / 2, l.center.y + std::fabs(l.height) / 2);
    }
    // Written as a negated comparison so that NaN bounds are caught along with an inverted box,
    // such as one that started out empty and met no entry to widen it.
    if (!(cull_low_.x <= cull_high_.x) || !(cull_low_.y <= cull_high_.y)) {
        cull_low_ = {0, 0};
        cull_high_ = {0, 0};
    }
    // Leaves room for splashes before remove_outside() drops a particle: 6 m to each side, 4 m
    // below and 8 m above.
    cull_low_.x -= 6;
    cull_high_.x += 6;
    cull_low_.y -= 4;
    cull_high_.y += 8;

    for (std::size_t e = 0; e < liquids.size(); ++e) {
        const doc::LiquidModel& l = liquids[e];
        const auto mat = static_cast<std::uint8_t>(l.material);
        if (!within_reach(l)) {
            continue;
        }
        if (l.form == doc::LiquidForm::Tap) {
            LiquidTap tap;
            tap.id = l.id;
            tap.entry = e;
            tap.position = {l.center.x, l.center.y};
            tap.angle = finite(l.angle) ? l.angle : 0.0;
            // The lower bounds on speed and width keep an open tap pouring, since emit() gains its
            // rows from speed · dt.
            tap.speed = finite(l.speed) ? std::max(0.1, static_cast<double>(l.speed)) : 0.1;
            tap.width = std::max(0.01, static_cast<double>(l.width));
            tap.material = mat;
            tap.is_on = l.is_on;
            if (l.max_volume && finite(*l.max_volume)) {
                // The volume is turned into a count of particles of area S² each: 0.01 m² at S =
                // 0.05 gives 4. The cap keeps the rounded value within a 64-bit long. A volume
                // that is not finite leaves the tap without a limit.
                tap.left = std::lround(
                    std::min(std::max(0.0, static_cast<double>(*l.max_volume)) / (S * S), 1e15));
            }
            taps_.push_back(std::move(tap));
            continue;
        }
        // A block without a positive width and height adds no particles, which also keeps the
        // counts below from going negative.
        if (!(l.width > 0) || !(l.height > 0)) {
            continue;
        }
        // Counts the cell centres at S/2, 3·S/2 and so on that fall inside the size: 0.6 m at S =
        // 0.035 gives ceil(17.14 - 0.5) = 17. The small 1e-6 stops rounding noise from adding a
        // column whose centre would lie right on the edge.
        const auto columns = static_cast<long>(std::ceil(l.width / S - 0.5 - 1e-6));
        const auto rows = static_cast<long>(std::ceil(l.height / S - 0.5 - 1e-6));
        const double left = l.center.x - l.width / 2.0;
        const double bottom = l.center.y - l.height / 2.0;
        const std::size_t first = x_.size();
        std::vector<long> lattice; // column·rows + row of each new particle, for the springs
        // Particles go in column by column from the bottom up. The spring search below computes
        // indices from this order, so the two must change together.
        for (long i = 0; i < columns && x_.size() < res_.limit; ++i) {
            for (long j = 0; j < rows && x_.size() < res_.limit; ++j) {
                // Shifts each particle by up to 2 % of S, so that the block is not a perfectly
                // symmetric lattice. Two numbers are drawn per particle, so changing the order or
                // number of draws changes the whole run.
                const double jx = (2 * random_unit() - 1) * 0.02 * S;
                const double jy = (2 * random_unit() - 1) * 0.02 * S;
                add_particle(left + S / 2 + i * S + jx, bottom + S / 2 + j * S + jy, 0, 0, mat);
                lattice.push_back(i * rows + j);
            }
        }
        const LiquidMaterialParameters& m = materials[mat];
        if (m.spring > 0) {
            // Lattice neighbours within 0.8·H lie at most two columns or rows away.
            const double join = 0.8 * H;
            // Looks only at later columns and higher rows of the same column, so that a pair is
            // joined once. The 0.8·H = 1.6·S limit takes in side neighbours at S and corner ones
            // at 1.41·S but not those at 2·S: a 6 × 6 block gets 60 + 50 = 110 springs.
            for (std::size_t a = first; a < x_.size(); ++a) {
                const long ia = lattice[a - first] / rows;
                const long ja = lattice[a - first] % rows;
                for (long di = 0; di <= 2; ++di) {
                    for (long dj = -2; dj <= 2; ++dj) {
                        if (di == 0 && dj <= 0) {
                            continue;
                        }
                        const long ib = ia + di;
                        const long jb = ja + dj;
                        if (ib >= columns || jb < 0 || jb >= rows) {
                            continue;
                        }
                        const std::size_t b = first + static_cast<std::size_t>(ib * rows + jb);
                        // The particle limit may have cut the block short, leaving lattice places
                        // without a particle.
                        if (b >= x_.size()) {
                            continue;
                        }
                        const double d = distance_of(x_[b] - x_[a], y_[b] - y_[a]);
                        if (d < join) {
                            // The rest length is the measured distance, shifts included, so a new
                            // block starts without tension.
                            springs_.push_back(
                                {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), d});
                        }
                    }
                }
            }
        }
    }
    // The first step() applies viscosity before it lists pairs itself, so it needs this list of
    // the starting positions.
    find_neighbours();
}

// A linear congruential generator that relies on 64-bit unsigned wrap-around. The top 53 bits fill
// a double's mantissa, giving a value from 0 up to but not including 1, and the same state gives
// the same sequence.
double ParticleLiquid::random_unit() {
    random_ = random_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(random_ >> 11) * 0x1.0p-53;
}

// Appends to every array that persists per particle, which must stay equally long; an array added
// here also has to be handled in remove_outside(). Appending leaves existing indices valid, so
// pairs and springs need no change. A poured particle is in no pair until the next
// find_neighbours().
void ParticleLiquid::add_particle(double x, double y, double vx, double vy, std::uint8_t material) {
    x_.push_back(x);
    y_.push_back(y);
    px_.push_back(x);
    py_.push_back(y);
    vx_.push_back(vx);
    vy_.push_back(vy);
    in_sand_.push_back(0);
    mat_.push_back(material);
    wet_.push_back(0);
    contacts_.push_back(0);
}

// The entry is the index in the list given to the constructor, not in taps_. False means that no
// tap came from it: a block, an index out of range or an entry refused as out of reach.
bool ParticleLiquid::set_tap(std::size_t entry, bool open) {
    for (LiquidTap& tap : taps_) {
        if (tap.entry == entry) {
            tap.is_on = open;
            return true;
        }
    }
    return false;
}

// The field poured holds the length of stream owed, in metres, and each S of it releases one row
// across the tap. At speed 2.2, S = 0.035 and 1/360 s a step adds 0.0061 m, so a row comes about
// every 5.7 steps, and the remainder carries over.
void ParticleLiquid::emit(double dt) {
    const double S = res_.spacing;
    for (LiquidTap& tap : taps_) {
        if (!tap.is_on) {
            continue;
        }
        tap.poured += dt * tap.speed;
        const auto m = std::max<long>(1, std::lround(tap.width / S));
        const double c = std::cos(tap.angle);
        const double s = std::sin(tap.angle);
        while (tap.poured >= S && tap.is_on) {
            if (x_.size() >= res_.limit) {
                // At the limit the rows still owed are poured into nothing, all at once.
                const double rows = std::floor(tap.poured / S);
                tap.poured -= rows * S;
                // The volume counts down even though no particles appear, so a limited tap still
                // closes at the particle limit.
                if (tap.left) {
                    *tap.left -= static_cast<long>(std::min(rows * m, 1e15));
                    tap.is_on = *tap.left > 0;
                }
                break;
            }
            tap.poured -= S;
            // A row poured earlier in the step has flowed on by what is still owed, so that the
            // rows of one step lie S apart along the stream.
            const double ahead = tap.poured;
            for (long k = 0; k < m && x_.size() < res_.limit; ++k) {
                // Centres the row on the tap: three particles sit at -S, 0 and S across the
                // stream.
                const double off = S * (static_cast<double>(k) - (m - 1) / 2.0);
                add_particle(tap.position.x - off * s + ahead * c,
                             tap.position.y + off * c + ahead * s, tap.speed * c, tap.speed * s,
                             tap.material);
            }
            if (tap.left) {
                *tap.left -= m;
                // Rows are not split to match the volume, so the count may pass zero. With 4 left
                // and rows of 3 it goes 4, 1, -2: two rows are poured, six particles in all, and
                // the tap closes.
                if (*tap.left <= 0) {
                    tap.is_on = false;
                }
            }
        }
    }
}

// Rebuilds pairs_ from the current positions. In each pair the lower index comes first, and no
// pair appears twice. Since the list reaches beyond H, its users have to measure the distance
// again.
void ParticleLiquid::find_neighbours() {
    // Cleared before the early returns, so that fewer than two particles leave an empty list and
    // not a stale one.
    pairs_.clear();
    const std::size_t n = x_.size();
    if (n < 2) {
        return;
    }
    // A uniform grid of cell H over the particles' bounds grown by three cells. The particles
    // are sorted by cell (a counting sort, so that each cell holds its particles in index
    // order); each particle meets the cells round its own, row by row, and in each the
    // particles above its index from the highest down. The pairs thus come out in an order
    // that the state alone gives. Particles spread too thinly for a grid of modest size share
    // the slots of a hashed grid of the same cells instead, in the same order.
    const double H = res_.reach;
    constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
    cell_x_.resize(n);
    cell_y_.resize(n);
    cell_slot_.resize(n);
    // Beyond this many cells from the origin a particle is far outside any cull box.
    constexpr double far = 1e15;
    std::int64_t low_x = std::numeric_limits<std::int64_t>::max();
    std::int64_t low_y = low_x;
    std::int64_t high_x = std::numeric_limits<std::int64_t>::min();
    std::int64_t high_y = high_x;
    std::size_t placed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double cx = std::floor(x_[i] / H);
        const double cy = std::floor(y_[i] / H);
        // The negated tests also catch NaN. Such a particle gets no cell and so no pairs, and the
        // casts to 64-bit integers below see only values they can hold.
        if (!(std::fabs(cx) < far) || !(std::fabs(cy) < far)) {
            cell_slot_[i] = none;
            continue;
        }
        cell_x_[i] = static_cast<std::int64_t>(cx);
        cell_y_[i] = static_cast<std::int64_t>(cy);
        cell_slot_[i] = 0;
        low_x = std::min(low_x, cell_x_[i]);
        low_y = std::min(low_y, cell_y_[i]);
        high_x = std::max(high_x, cell_x_[i]);
        high_y = std::max(high_y, cell_y_[i]);
        ++placed;
    }
    if (placed < 2) {
        return;
    }
    constexpr std::int64_t margin = 3;
    // With three spare cells on each side, the cells one step round any particle lie inside the
    // table, so slot() needs no bounds check in the dense case.
    const std::int64_t columns = high_x - low_x + 1 + 2 * margin;
    const std::int64_t rows = high_y - low_y + 1 + 2 * margin;
    // The grid may have 16 cells per particle but at least 65536: 3500 particles get 65536, 14000
    // get 224000.
    const auto grid_limit = static_cast<std::int64_t>(std::max<std::size_t>(16 * n, 1 << 16));
    // Dividing the limit by the columns tests the size without forming columns · rows, which could
    // overflow for particles very far apart.
    const bool dense = columns <= grid_limit && rows <= grid_limit / columns;
    std::size_t table = 1;
    if (dense) {
        table = static_cast<std::size_t>(columns * rows);
    } else {
        // The size must be a power of two, as slot() masks the hash with table - 1: for 14000
        // particles it is 32768.
        while (table < 2 * n) {
            table <<= 1;
        }
    }
    auto slot = [&](std::int64_t cx, std::int64_t cy) {
        if (dense) {
            return static_cast<std::size_t>((cy - low_y + margin) * columns +
                                            (cx - low_x + margin));
        }
        // Negative cell numbers wrap to large unsigned ones, which is well defined. Different
        // cells may get the same slot, which is why the pair loop compares the cell numbers when
        // the grid is hashed.
        const auto h = static_cast<std::uint64_t>(cx) * 73856093ULL ^
                       static_cast<std::uint64_t>(cy) * 19349663ULL;
        return static_cast<std::size_t>((h ^ (h >> 29)) & (table - 1));
    };
    cell_start_.assign(table + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (cell_slot_[i] != none) {
            const std::size_t s = slot(cell_x_[i], cell_y_[i]);
            cell_slot_[i] = static_cast<std::uint32_t>(s);
            // Counts are stored one place ahead, so that the running sum below turns them into
            // starting positions: counts of 2, 0 and 3 become the starts 0, 2, 2 and the end 5.
            ++cell_start_[s + 1];
        }
    }
    for (std::size_t s = 0; s < table; ++s) {
        cell_start_[s + 1] += cell_start_[s];
    }
    cell_items_.resize(placed);
    // A separate copy moves forward as the slots fill, since cell_start_ is still needed to find
    // each slot's range.
    cell_fill_.assign(cell_start_.begin(), cell_start_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (cell_slot_[i] != none) {
            cell_items_[cell_fill_[cell_slot_[i]]++] = static_cast<std::uint32_t>(i);
        }
    }
    const double reach2 = list_reach * H * list_reach * H;
    std::size_t listed = 0;
    // Opens up the capacity left from earlier steps for writing by index; the variable listed
    // tracks how many pairs are real, and the last line cuts the rest off.
    pairs_.resize(pairs_.capacity());
    for (std::size_t i = 0; i < n; ++i) {
        if (cell_slot_[i] == none) {
            continue;
        }
        const double xi = x_[i];
        const double yi = y_[i];
        const auto pi = static_cast<std::uint32_t>(i);
        std::array<std::size_t, 9> slots{};
        std::size_t candidates = 0;
        for (std::size_t c = 0; c < slots.size(); ++c) {
            slots[c] = slot(cell_x_[i] + static_cast<std::int64_t>(c % 3) - 1,
                            cell_y_[i] + static_cast<std::int64_t>(c / 3) - 1);
            candidates += cell_start_[slots[c] + 1] - cell_start_[slots[c]];
        }
        // Room for every candidate, so that a pair is written whether it is near or not and
        // kept by moving the end past it: no branch to mispredict on the distance.
        if (listed + candidates > pairs_.size()) {
            pairs_.resize(std::max(2 * pairs_.size(), listed + candidates));
        }
        auto* out = pairs_.data();
        for (std::size_t c = 0; c < slots.size(); ++c) {
            const std::int64_t cx = cell_x_[i] + static_cast<std::int64_t>(c % 3) - 1;
            const std::int64_t cy = cell_y_[i] + static_cast<std::int64_t>(c / 3) - 1;
            const std::uint32_t begin = cell_start_[slots[c]];
            for (std::uint32_t k = cell_start_[slots[c] + 1]; k > begin; --k) {
                const std::uint32_t j = cell_items_[k - 1];
                // Indices rise within a slot and are read from the top down, so everything after
                // this one is lower too. Those pairs are found from the other particle.
                if (j <= i) {
                    break;
                }
                // Particles of another cell may share a hashed slot. Without this check a pair
                // could be listed twice when two of the nine cells fall in the same slot.
                if (!dense && (cell_x_[j] != cx || cell_y_[j] != cy)) {
                    continue;
                }
                const double ex = x_[j] - xi;
                const double ey = y_[j] - yi;
                out[listed] = {pi, j};
                listed += ex * ex + ey * ey < reach2 ? 1 : 0;
            }
        }
    }
    pairs_.resize(listed);
}

// Advances by one fixed time step of the resolution. Obstacle bounds must be current. Impulses are
// added to what the obstacles already hold, and their level is carried from step to step, so the
// caller has to pass the same obstacle state on and clear the impulses when it has used them.
void ParticleLiquid::step(PlaneVector gravity, std::span<LiquidObstacle> obstacles) {
    const double dt = res_.time_step;
    const double S = res_.spacing;
    const double H = res_.reach;
    // 1. Taps.
    time_ += dt;
    ++steps_;
    emit(dt);
    // Taken after the taps have poured, so that new particles fall and move in this same step. It
    // stays right until remove_outside().
    const std::size_t n = x_.size();
    // Without grains the sand's pair terms and the grains' pass have nothing to do.
    const bool grains = std::any_of(mat_.begin(), mat_.end(),
                                    [](std::uint8_t m) { return materials[m].grain > 0; });
    // 2. Gravity.
    for (std::size_t i = 0; i < n; ++i) {
        vx_[i] += dt * gravity.x;
        vy_[i] += dt * gravity.y;
    }
    // 3. Viscosity and 4. sand against liquid, over the pairs listed last step.
    std::fill(in_sand_.begin(), in_sand_.end(), 0.0);
    for (const auto& [i, j] : pairs_) {
        const double dx = x_[j] - x_[i];
        const double dy = y_[j] - y_[i];
        // The list reaches to 1.15·H and the particles have moved since it was made, so the real
        // distance decides.
        if (!(dx * dx + dy * dy < H * H)) {
            continue;
        }
        const double r = distance_of(dx, dy);
        if (!(r > 1e-12)) {
            continue;
        }
        const double q = r / H;
        const double ux = dx / r;
        const double uy = dy / r;
        const LiquidMaterialParameters& a = materials[mat_[i]];
        const LiquidMaterialParameters& b = materials[mat_[j]];
        const double u = (vx_[i] - vx_[j]) * ux + (vy_[i] - vy_[j]) * uy;
        // Only particles approaching each other are damped; a pair moving apart is left alone.
        if (u > 0) {
            const double sigma = (a.sigma + b.sigma) / 2;
            const double beta = (a.beta + b.beta) / 2;
            // The impulse is split between the two, so their approach speed drops by exactly this
            // much. The cap of u/2 takes away at most half, where the quadratic term could
            // otherwise turn fast particles back.
            const double impulse = std::min(u / 2, dt * (1 - q) * (sigma * u + beta * u * u));
            vx_[i] -= impulse / 2 * ux;
            vy_[i] -= impulse / 2 * uy;
            vx_[j] += impulse / 2 * ux;
            vy_[j] += impulse / 2 * uy;
        }
        if (grains && (a.grain > 0) != (b.grain > 0)) {
            const std::uint32_t sand = a.grain > 0 ? i : j;
            const std::uint32_t wet = a.grain > 0 ? j : i;
            const LiquidMaterialParameters& ms = materials[mat_[sand]];
            const LiquidMaterialParameters& ml = materials[mat_[wet]];
            // Relative velocity shrinks by the share w, at most one half per pair. Each side
            // changes in proportion to the other's density, and as all particles have the same
            // area this conserves momentum.
            const double w = std::min((1 - q) * dt * std::max(a.drag, b.drag), 0.5);
            const double total = ms.density + ml.density;
            const double dvx = vx_[sand] - vx_[wet];
            const double dvy = vy_[sand] - vy_[wet];
            vx_[wet] += w * dvx * ms.density / total;
            vy_[wet] += w * dvy * ms.density / total;
            vx_[sand] -= w * dvx * ml.density / total;
            vy_[sand] -= w * dvy * ml.density / total;
            wet_[sand] = 1;
            // The sum over nearby grains tells step 12 how deep in sand this liquid particle is.
            in_sand_[wet] += 1 - q;
        }
    }
    // 5. Move.
    for (std::size_t i = 0; i < n; ++i) {
        // The position at the start of the step is the reference for friction, resting grains and
        // the final velocity, so it must be saved before any move.
        px_[i] = x_[i];
        py_[i] = y_[i];
        x_[i] += dt * vx_[i];
        y_[i] += dt * vy_[i];
        contacts_[i] = 0;
    }
    // 6. Neighbours.
    find_neighbours();
    // 7. Jelly's springs.
    std::erase_if(springs_, [&](const Spring& s) {
        const double dx = x_[s.j] - x_[s.i];
        const double dy = y_[s.j] - y_[s.i];
        const double d = distance_of(dx, dy);
        // A spring stretched past three times its rest length is removed for good, so jelly can
        // tear.
        if (d > 3 * s.rest) {
            return true;
        }
        if (d > 1e-12) {
            const double k = materials[mat_[s.i]].spring;
            // Each end takes half of the share k of the stretch. Positions change at once and the
            // next spring sees them, so the order of the springs is part of the result.
            const double move = k * (d - s.rest) / 2 / d;
            x_[s.i] += move * dx;
            y_[s.i] += move * dy;
            x_[s.j] -= move * dx;
            y_[s.j] -= move * dy;
        }
        return false;
    });

    // The obstacles each particle is near.
    std::vector<NearObstacle>& near = near_;
    near.clear();
    for (std::size_t o = 0; o < obstacles.size(); ++o) {
        const LiquidObstacle& ob = obstacles[o];
        for (std::size_t i = 0; i < n; ++i) {
            // The bounds are widened by H because the wall acts on density up to that distance,
            // not just on contact.
            if (x_[i] >= ob.low.x - H && x_[i] <= ob.high.x + H && y_[i] >= ob.low.y - H &&
                y_[i] <= ob.high.y + H) {
                near.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(o)});
            }
        }
    }
    // 8. Double density relaxation of the fluid particles.
    density_.assign(n, 0);
    near_density_.assign(n, 0);
    auto weight = [&](std::uint32_t i, std::uint32_t j) {
        const LiquidMaterialParameters& a = materials[mat_[i]];
        const LiquidMaterialParameters& b = materials[mat_[j]];
        // Sand and liquid see each other through the sand's pores: their mutual weight is what the
        // porosity leaves solid.
        if ((a.grain > 0) != (b.grain > 0)) {
            return 1 - (a.grain > 0 ? a.porosity : b.porosity);
        }
        return 1.0;
    };
    // The pairs within H, with their offsets, for the densities and again for the pushes: the
    // positions do not change between the two.
    close_.clear();
    for (const auto& [i, j] : pairs_) {
        const double dx = x_[j] - x_[i];
        const double dy = y_[j] - y_[i];
        const double r = distance_of(dx, dy);
        if (!(r < H)) {
            continue;
        }
        close_.push_back({i, j, dx, dy, r});
        // The density uses q² and the near density q³, which matters mainly for very close
        // particles and keeps them from clumping.
        const double q = 1 - r / H;
        const double w = grains ? weight(i, j) : 1.0;
        density_[i] += w * q * q;
        density_[j] += w * q * q;
        near_density_[i] += w * q * q * q;
        near_density_[j] += w * q * q * q;
    }
    // The wall's share, at the distance to the nearest obstacle surface.
    near_distance_.resize(near.size());
    auto table = [&](double d, int column) {
        // Interpolates between rows: d = 0.1·H lands at 6.4, so row 6 counts 0.6 and row 7 counts
        // 0.4. The lower row is held at 63 so that d = H still has a row after it.
        const double at = std::clamp(d / H, 0.0, 1.0) * wall_steps;
        const int lo = std::min(static_cast<int>(at), wall_steps - 1);
        const double t = at - lo;
        return wall_[lo][column] * (1 - t) + wall_[lo + 1][column] * t;
    };
    for (std::size_t k = 0; k < near.size(); ++k) {
        near_distance_[k] = obstacle_surface(obstacles[near[k].obstacle],
                                             {x_[near[k].particle], y_[near[k].particle]})
                                .distance;
        // A particle already inside the obstacle counts as touching its surface, since the table
        // starts at 0.
        const double d = std::max(near_distance_[k], 0.0);
        if (d < H) {
            density_[near[k].particle] += table(d, 0);
            near_density_[near[k].particle] += table(d, 1);
        }
    }
    pressure_.assign(n, 0);
    near_pressure_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const LiquidMaterialParameters& m = materials[mat_[i]];
        // Grains keep a pressure of zero, which the pushes below and the obstacle pass rely on.
        if (m.grain > 0) {
            continue;
        }
        double p = m.k * (density_[i] - rest_density_);
        // Below the rest density the pressure turns into a pull. Cohesive materials keep 0.3 of
        // it, so a density 0.2 short pulls with 0.06·k; the others do not pull at all.
        if (p < 0) {
            p = m.cohesive ? 0.3 * p : 0.0;
        }
        pressure_[i] = p;
        near_pressure_[i] = m.k_near * near_density_[i];
    }
    std::vector<double>& moved_x = moved_x_;
    std::vector<double>& moved_y = moved_y_;
    // Moves are collected and applied together after the loop, because the offsets in close_ hold
    // only while the positions stand still.
    moved_x.assign(n, 0);
    moved_y.assign(n, 0);
    for (const ClosePair& c : close_) {
        const std::uint32_t i = c.i;
        const std::uint32_t j = c.j;
        const bool fi = !grains || materials[mat_[i]].grain == 0;
        const bool fj = !grains || materials[mat_[j]].grain == 0;
        // Two grains exert no pressure on each other; their contact is handled in step 9.
        if (!fi && !fj) {
            continue;
        }
        const double dx = c.dx;
        const double dy = c.dy;
        const double r = c.r;
        if (!(r > 1e-12)) {
            continue;
        }
        const double q = 1 - r / H;
        // Between a grain and a fluid only the fluid's pressure counts, as averaging with the
        // grain's zero would halve the push.
        const double p =
            fi && fj ? (pressure_[i] + pressure_[j]) / 2 : (fi ? pressure_[i] : pressure_[j]);
        const double pn = fi && fj ? (near_pressure_[i] + near_pressure_[j]) / 2
                                   : (fi ? near_pressure_[i] : near_pressure_[j]);
        const double push = (grains ? weight(i, j) : 1.0) * H * (p * q + pn * q * q) / 2;
        // Half the push goes to each particle, and dividing by r makes a unit vector of the
        // offset. Equal and opposite moves leave the pair's midpoint in place.
        const double half = push / 2 / r;
        moved_x[i] -= half * dx;
        moved_y[i] -= half * dy;
        moved_x[j] += half * dx;
        moved_y[j] += half * dy;
    }
    for (std::size_t i = 0; i < n; ++i) {
        x_[i] += moved_x[i];
        y_[i] += moved_y[i];
    }
    // 9. Grains.
    using Pairs = std::span<const std::pair<std::uint32_t, std::uint32_t>>;
    for (const auto& [i, j] : grains ? Pairs(pairs_) : Pairs()) {
        const LiquidMaterialParameters& a = materials[mat_[i]];
        const LiquidMaterialParameters& b = materials[mat_[j]];
        if (!(a.grain > 0) || !(b.grain > 0)) {
            continue;
        }
        const double dx = x_[j] - x_[i];
        const double dy = y_[j] - y_[i];
        const double r = distance_of(dx, dy);
        // Grains act as discs of diameter S. The distance is measured afresh, because the
        // relaxation and earlier pairs of this loop have moved them.
        if (!(r < S) || !(r > 1e-12)) {
            continue;
        }
        const double ux = dx / r;
        const double uy = dy / r;
        // One pass removes half the overlap: at S = 0.05 and r = 0.04 the push is 0.005, each
        // grain moves 0.0025 and the distance becomes 0.045. The rest is left to later steps.
        const double push = (S - r) / 2;
        x_[i] -= push / 2 * ux;
        y_[i] -= push / 2 * uy;
        x_[j] += push / 2 * ux;
        y_[j] += push / 2 * uy;
        // Coulomb friction on the sliding along the contact.
        const double sx = (x_[i] - px_[i]) - (x_[j] - px_[j]);
        const double sy = (y_[i] - py_[i]) - (y_[j] - py_[j]);
        // How far the two have slid past each other since the start of the step, measured along
        // the contact.
        const double slide = -sx * uy + sy * ux;
        const double grain = std::max(a.grain, b.grain);
        // Friction cancels the slide up to the coefficient times the push: with 0.6 and a push of
        // 0.005 m, at most 0.003 m. Each grain takes half, so a smaller slide is stopped
        // completely and not reversed.
        const double cut = std::copysign(std::min(std::fabs(slide), grain * push), slide) / 2;
        x_[i] -= cut * -uy;
        y_[i] -= cut * ux;
        x_[j] += cut * -uy;
        y_[j] += cut * ux;
        // The counter is a single byte, so it stops at 255 instead of wrapping to zero.
        contacts_[i] = static_cast<std::uint8_t>(std::min(contacts_[i] + 1, 255));
        contacts_[j] = static_cast<std::uint8_t>(std::min(contacts_[j] + 1, 255));
    }
    // 10. Obstacles: the wall pressure and the surface keep the particles out; what the
    // particles' momentum loses the obstacle gains.
    const double radius = res_.particle_radius;
    std::array<double, materials.size()> keep_sliding{};
    for (std::size_t m = 0; m < materials.size(); ++m) {
        // Friction is given as the loss per 1/240 s, and the power rescales it to the time step. A
        // friction of 0.3 keeps 0.7 at 1/240 s and about 0.84 at 1/480 s, so finer resolutions
        // slide alike over the same time.
        keep_sliding[m] = std::pow(1 - materials[m].friction, 240 * dt);
    }
    for (std::size_t k = 0; k < near.size(); ++k) {
        const std::uint32_t i = near[k].particle;
        LiquidObstacle& ob = obstacles[near[k].obstacle];
        const LiquidMaterialParameters& m = materials[mat_[i]];
        const SurfacePoint s = obstacle_surface(ob, {x_[i], y_[i]});
        // The position before this obstacle acts, so that the impulse below counts only what this
        // obstacle did to the particle.
        const double x0 = x_[i];
        const double y0 = y_[i];
        // The obstacle stands in for the particles missing behind its surface: the fluid's own
        // pressures, weighted by the table, push along the normal. Cohesive fluid under its rest
        // density is drawn to the surface the same way.
        if (m.grain == 0 && s.distance < H) {
            const double d = std::max(s.distance, 0.0);
            const double push =
                H * (pressure_[i] * table(d, 2) + near_pressure_[i] * table(d, 3)) / 2;
            x_[i] += push * s.normal.x;
            y_[i] += push * s.normal.y;
        }
        if (s.distance < radius) {
            const double out = radius - s.distance;
            x_[i] += out * s.normal.x;
            y_[i] += out * s.normal.y;
            // The obstacle's surface velocity where the particle touches it.
            const double rx = x_[i] - ob.center_of_mass.x;
            const double ry = y_[i] - ob.center_of_mass.y;
            // Velocity of the obstacle at the contact: its centre's motion plus the turn about the
            // centre of mass.
            const double wx = ob.velocity.x - ob.angular_velocity * ry;
            const double wy = ob.velocity.y + ob.angular_velocity * rx;
            const double relx = (x_[i] - px_[i]) - wx * dt;
            const double rely = (y_[i] - py_[i]) - wy * dt;
            const double normal = relx * s.normal.x + rely * s.normal.y;
            // Only sliding relative to the moving surface is damped; the part along the normal is
            // left as the push made it.
            const double tx = relx - normal * s.normal.x;
            const double ty = rely - normal * s.normal.y;
            const double keep = keep_sliding[mat_[i]];
            x_[i] -= (1 - keep) * tx;
            y_[i] -= (1 - keep) * ty;
            contacts_[i] = static_cast<std::uint8_t>(std::min(contacts_[i] + 1, 255));
        }
        if (ob.takes_impulses) {
            // A particle weighs its cell's area times the density. For coarse water at density 1
            // that is 0.0025, so a push of 0.001 m within 1/240 s gives the obstacle 0.0006 N·s
            // the other way.
            const double mass = S * S * m.density;
            const double jx = -mass * (x_[i] - x0) / dt;
            const double jy = -mass * (y_[i] - y0) / dt;
            ob.impulse.x += jx;
            ob.impulse.y += jy;
            ob.angular_impulse +=
                cross({x_[i] - ob.center_of_mass.x, y_[i] - ob.center_of_mass.y}, {jx, jy});
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const LiquidMaterialParameters& m = materials[mat_[i]];
        // 11. Sand at rest.
        if (m.grain > 0 && contacts_[i] >= resting_contacts &&
            distance_of(x_[i] - px_[i], y_[i] - py_[i]) < resting_grain * dt) {
            // Setting the grain back makes its velocity zero below, which keeps a settled pile
            // from creeping. The limit is a speed of 0.08 m/s, or 0.00033 m in a step of 1/240 s.
            x_[i] = px_[i];
            y_[i] = py_[i];
        }
        // 12. Liquid in sand.
        if (in_sand_[i] > 0) {
            // Shortens the step's displacement by a factor between 0 and 1, so seeping slows the
            // liquid without reversing it however large the sum gets: a product of 1 halves the
            // move.
            const double keep = 1 / (1 + materials[3].seep * dt * in_sand_[i]);
            x_[i] = px_[i] + keep * (x_[i] - px_[i]);
            y_[i] = py_[i] + keep * (y_[i] - py_[i]);
        }
        // 13. Velocities.
        vx_[i] = (x_[i] - px_[i]) / dt;
        vy_[i] = (y_[i] - py_[i]) / dt;
    }
    // Comes before the levels are measured so that particles which left the box or lost finite
    // coordinates do not count. From here on x_.size() may be less than n.
    remove_outside();
    // 14. How deep each obstacle lies in the liquid.
    for (LiquidObstacle& ob : obstacles) {
        // Starting from the obstacle's lowest point means that with no liquid near the measured
        // level is its underside, and nothing is submerged.
        double measured = ob.low.y;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            // The liquid beside the obstacle shows its level as well as what lies over it.
            if (x_[i] >= ob.low.x - 2 * H && x_[i] <= ob.high.x + 2 * H && y_[i] >= ob.low.y - H) {
                measured = std::max(measured, y_[i] + radius);
            }
        }
        // The first measurement is taken as it is; later the level closes a share 2·dt of the gap,
        // 1/120 per step at 1/240 s. A single splashing particle therefore hardly moves it.
        ob.level = ob.level ? *ob.level + std::min(2 * dt, 1.0) * (measured - *ob.level) : measured;
        double below = 0;
        double area = 0;
        for (const auto& poly : ob.polygons) {
            below += area_below(poly, *ob.level);
            area += polygon_area(poly);
        }
        for (const auto& [c, r] : ob.circles) {
            const std::vector<PlaneVector> poly = circle_polygon(c, r);
            below += area_below(poly, *ob.level);
            area += polygon_area(poly);
        }
        // An obstacle without area counts as not submerged, which avoids dividing by zero.
        ob.submerged = area > 0 ? std::clamp(below / area, 0.0, 1.0) : 0.0;
    }
}

// Packs the surviving particles to the front in their old order and renumbers the springs and
// pairs to match. Indices held from before this call are no longer valid once something was
// removed.
void ParticleLiquid::remove_outside() {
    const std::size_t n = x_.size();
    std::vector<std::uint32_t>& moved_to = moved_to_;
    moved_to.assign(n, std::numeric_limits<std::uint32_t>::max());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool inside = finite(x_[i]) && finite(y_[i]) && x_[i] >= cull_low_.x &&
                            x_[i] <= cull_high_.x && y_[i] >= cull_low_.y && y_[i] <= cull_high_.y;
        if (!inside) {
            continue;
        }
        moved_to[i] = static_cast<std::uint32_t>(kept);
        // The target index is never ahead of the one being read, so no particle is overwritten
        // before it has been copied.
        if (kept != i) {
            x_[kept] = x_[i];
            y_[kept] = y_[i];
            px_[kept] = px_[i];
            py_[kept] = py_[i];
            vx_[kept] = vx_[i];
            vy_[kept] = vy_[i];
            in_sand_[kept] = in_sand_[i];
            mat_[kept] = mat_[i];
            wet_[kept] = wet_[i];
            contacts_[kept] = contacts_[i];
        }
        ++kept;
    }
    // Nothing was dropped, so the indices in springs and pairs are still right.
    if (kept == n) {
        return;
    }
    // Densities, pressures and collected moves are missing from this list because step() sizes and
    // clears them anew each time.
    for (auto* v : {&x_, &y_, &px_, &py_, &vx_, &vy_, &in_sand_}) {
        v->resize(kept);
    }
    for (auto* v : {&mat_, &wet_, &contacts_}) {
        v->resize(kept);
    }
    constexpr auto gone = std::numeric_limits<std::uint32_t>::max();
    std::erase_if(springs_, [&](Spring& s) {
        // A spring goes with either of its ends, so jelly partly outside the box keeps only the
        // springs among what remains.
        if (moved_to[s.i] == gone || moved_to[s.j] == gone) {
            return true;
        }
        s.i = moved_to[s.i];
        s.j = moved_to[s.j];
        return false;
    });
    // The next step() uses these pairs for viscosity before listing new ones. Since packing keeps
    // the order, the lower index still comes first.
    std::erase_if(pairs_, [&](auto& p) {
        if (moved_to[p.first] == gone || moved_to[p.second] == gone) {
            return true;
        }
        p.first = moved_to[p.first];
        p.second = moved_to[p.second];
        return false;
    });
}

} // namespace vt::labs
