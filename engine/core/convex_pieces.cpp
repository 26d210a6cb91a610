/*
 * Turns a closed outline into convex polygons with few enough corners for the collision solver.
 * The outline is checked, made counter-clockwise in double precision and thinned of near-straight
 * corners where needed; it is then kept whole or cut into triangles that are joined back into
 * larger convex pieces. Triangles and merged pieces are lists of indices into one corner array, so
 * a common edge is found by equal indices, not by comparing coordinates. The turn and ear tests
 * rely on counter-clockwise order, so the reversal has to come before them.
 */
#include "core/convex_pieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt {

namespace {

struct Point {
    double x = 0;
    double y = 0;
};

Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

double length(Point a) {
    return std::hypot(a.x, a.y);
}

Error invalid_shape() {
    return Error{ErrorCode::WorldNotBuilt, "Invalid shape configuration"};
}

// Shoelace sum, giving twice the area: positive for counter-clockwise, negative for clockwise. The
// unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
double signed_area2(const std::vector<Point>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        a += cross(p[i], p[(i + 1) % p.size()]);
    }
    return a;
}

// Each segment's ends must lie strictly on opposite sides of the other's line. A zero cross
// product, as when an end touches the other line, does not count as crossing.
bool segments_cross(Point a, Point b, Point c, Point d) {
    const double d1 = cross(b - a, c - a);
    const double d2 = cross(b - a, d - a);
    const double d3 = cross(d - c, a - c);
    const double d4 = cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool crosses_itself(const std::vector<Point>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Starting at i + 2 skips the next edge, which shares a corner with edge i.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue; // neighbours through the closing edge
            }
            if (segments_cross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

// Turning angle at each corner of a counter-clockwise outline; positive where it turns left.
double turn_at(const std::vector<Point>& p, std::size_t i) {
    const std::size_t n = p.size();
    const Point in = p[i] - p[(i + n - 1) % n];
    const Point out = p[(i + 1) % n] - p[i];
    return std::atan2(cross(in, out), in.x * out.x + in.y * out.y);
}

bool is_convex_ccw(const std::vector<Point>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        // A straight corner (turn 0) fails as well, so passing outlines have no collinear corners.
        if (turn_at(p, i) <= 0) {
            return false;
        }
    }
    return true;
}

// Drops corners that turn by less than 3°, one at a time (the flattest first), so that the
// shape of a finely sampled curve survives while its near-straight corners go.
std::vector<Point> simplify(std::vector<Point> p) {
    constexpr double min_turn_rad = 3.0 * std::numbers::pi / 180.0;
    // Turns are measured afresh after each removal because the neighbours take over the dropped
    // corner's turn. On an evenly sampled circle with 1° per corner, dropping one leaves 1.5° at
    // both neighbours, so removal stops by itself once the remaining corners reach 3°.
    while (p.size() > 3) {
        // The value p.size() means that no corner is below the threshold.
        std::size_t flattest = p.size();
        double smallest = min_turn_rad;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const double turn = std::fabs(turn_at(p, i));
            if (turn < smallest) {
                smallest = turn;
                flattest = i;
            }
        }
        if (flattest == p.size()) {
            break;
        }
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(flattest));
    }
    return p;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner that touches a
// candidate ear blocks it.
bool inside_triangle(Point q, Point a, Point b, Point c) {
    return cross(b - a, q - a) >= 0 && cross(c - b, q - b) >= 0 && cross(a - c, q - c) >= 0;
}

// Ear clipping of a simple counter-clockwise outline into triangles of vertex indices.
bool triangulate(const std::vector<Point>& p, std::vector<std::vector<std::size_t>>& out) {
    // Indices of the corners not yet clipped, still in outline order; p itself is never changed,
    // so indices already written to out stay valid.
    std::vector<std::size_t> left(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        left[i] = i;
    }
    while (left.size() > 3) {
        const std::size_t n = left.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const std::size_t ia = left[(i + n - 1) % n];
            const std::size_t ib = left[i];
            const std::size_t ic = left[(i + 1) % n];
            // A reflex or straight corner cannot be an ear.
            if (cross(p[ib] - p[ia], p[ic] - p[ib]) <= 0) {
                continue;
            }
            bool empty = true;
            for (std::size_t other : left) {
                if (other == ia || other == ib || other == ic) {
                    continue;
                }
                if (inside_triangle(p[other], p[ia], p[ib], p[ic])) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                out.push_back({ia, ib, ic});
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        // A full round without an ear would repeat forever, so the caller is told that the split
        // failed.
        if (!clipped) {
            return false;
        }
    }
    // The last three corners form the final triangle, so n corners give n − 2 triangles.
    out.push_back(left);
    return true;
}

// Joins neighbouring pieces while the union stays convex and within the corner limit.
void merge_pieces(const std::vector<Point>& p, std::vector<std::vector<std::size_t>>& pieces) {
    // Looks for an edge that a runs as u→v and b runs as v→u, which is how two counter-clockwise
    // neighbours share it. For a = {0,1,2} and b = {0,2,3} the edge is 2→0 in a and 0→2 in b; the
    // walk gives 0,1,2 from a, then 3 from b. The first shared edge found decides the answer.
    auto try_merge = [&](const std::vector<std::size_t>& a, const std::vector<std::size_t>& b,
                         std::vector<std::size_t>& merged) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::size_t u = a[i];
            const std::size_t v = a[(i + 1) % a.size()];
            for (std::size_t j = 0; j < b.size(); ++j) {
                if (b[j] != v || b[(j + 1) % b.size()] != u) {
                    continue;
                }
                // a runs ... u v ..., b runs ... v u ...: walk a from v round to u, then b
                // from u's successor round to v's predecessor.
                merged.clear();
                for (std::size_t k = 0; k < a.size(); ++k) {
                    merged.push_back(a[(i + 1 + k) % a.size()]);
                }
                for (std::size_t k = 2; k < b.size(); ++k) {
                    merged.push_back(b[(j + k) % b.size()]);
                }
                // The union has a.size() + b.size() − 2 corners, since u and v are counted once:
                // two hexagons would give 10 and are refused.
                if (merged.size() > max_piece_corners) {
                    return false;
                }
                std::vector<Point> pts;
                for (std::size_t index : merged) {
                    pts.push_back(p[index]);
                }
                return is_convex_ccw(pts);
            }
        }
        return false;
    };
    bool changed = true;
    std::vector<std::size_t> merged;
    // Each merge shortens the list, which shifts indices and may open new merges, so the search
    // restarts from the first pair. It ends because every merge removes one piece.
    while (changed) {
        changed = false;
        for (std::size_t a = 0; a < pieces.size() && !changed; ++a) {
            for (std::size_t b = a + 1; b < pieces.size() && !changed; ++b) {
                if (try_merge(pieces[a], pieces[b], merged)) {
                    pieces[a] = merged;
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(b));
                    changed = true;
                }
            }
        }
    }
}

} // namespace

std::vector<doc::Vector2> merge_close_points(const std::vector<doc::Vector2>& points, double gap_m,
                                             bool closed) {
    std::vector<doc::Vector2> out;
    for (const doc::Vector2& v : points) {
        // Compares with the last point kept, not the last one read, so a slow drift is not
        // swallowed: with a gap of 0.002, x = 0, 0.0015, 0.003 keeps 0 and 0.003.
        if (!out.empty() && std::hypot(v.x - out.back().x, v.y - out.back().y) < gap_m) {
            continue;
        }
        out.push_back(v);
    }
    // Dropping the last point exposes the one before it, hence the loop; at least one point
    // remains.
    while (closed && out.size() > 1 &&
           std::hypot(out.back().x - out.front().x, out.back().y - out.front().y) < gap_m) {
        out.pop_back();
    }
    return out;
}

bool is_strictly_convex(const ConvexPiece& piece) {
    if (piece.size() < 3) {
        return false;
    }
    std::vector<Point> p;
    for (const doc::Vector2& v : piece) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            return false;
        }
        p.push_back({v.x, v.y});
    }
    // Checks every pair, not just neighbours, so opposite corners of a thin piece count too.
    for (std::size_t i = 0; i < p.size(); ++i) {
        for (std::size_t j = i + 1; j < p.size(); ++j) {
            if (length(p[i] - p[j]) <= corner_weld_m) {
                return false;
            }
        }
    }
    if (signed_area2(p) < 0) {
        std::reverse(p.begin(), p.end());
    }
    return is_convex_ccw(p);
}

Result<std::vector<ConvexPiece>> convex_pieces(const std::vector<doc::Vector2>& outline) {
    if (outline.size() < 3) {
        return invalid_shape();
    }
    std::vector<Point> p;
    for (const doc::Vector2& v : outline) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            return invalid_shape();
        }
        p.push_back({v.x, v.y});
    }
    // The modulo includes the closing edge, so an outline that repeats its first point at the end
    // is refused.
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (length(p[(i + 1) % p.size()] - p[i]) <= corner_weld_m) {
            return invalid_shape();
        }
    }
    const double area2 = signed_area2(p);
    if (!(std::fabs(area2) > corner_weld_m * corner_weld_m) || crosses_itself(p)) {
        return invalid_shape();
    }
    if (area2 < 0) {
        std::reverse(p.begin(), p.end());
    }
    // A convex outline within the limit skips this step and so keeps even corners that turn by
    // less than 3°.
    if (!(p.size() <= max_piece_corners && is_convex_ccw(p))) {
        p = simplify(std::move(p));
    }

    std::vector<std::vector<std::size_t>> pieces;
    // Tested again because simplification may have made the outline small and convex enough to
    // stay whole.
    if (p.size() <= max_piece_corners && is_convex_ccw(p)) {
        std::vector<std::size_t> all(p.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            all[i] = i;
        }
        pieces.push_back(std::move(all));
    } else {
        if (!triangulate(p, pieces)) {
            return invalid_shape();
        }
        merge_pieces(p, pieces);
    }

    std::vector<ConvexPiece> out;
    for (const auto& piece : pieces) {
        ConvexPiece corners;
        for (std::size_t index : piece) {
            corners.push_back({static_cast<float>(p[index].x), static_cast<float>(p[index].y)});
        }
        // A sliver of float-rounded corners could still be welded or flattened by the solver;
        // such a piece carries no area worth keeping, but an outline made only of them is no
        // shape at all.
        if (is_strictly_convex(corners)) {
            out.push_back(std::move(corners));
        }
    }
    if (out.empty()) {
        return invalid_shape();
    }
    return out;
}

} // namespace vt
