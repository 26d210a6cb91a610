#pragma once

#include "base/result.h"
#include "document/values.h"

#include <vector>

namespace vt {

/// A convex outline, counter-clockwise, in the body's own axes (m).
using ConvexPiece = std::vector<doc::Vector2>;

/// The most corners one collision polygon may have.
constexpr std::size_t max_piece_corners = 8;

/// Corners closer than this (m) are one corner to the collision solver; outlines and pieces are
/// held to it so that no corner is ever welded away after the split.
constexpr double corner_weld_m = 0.0005;

/// The convex pieces of a closed outline (either winding), each of at most
/// `max_piece_corners` corners. A convex outline within the limit is returned as it is; a longer
/// or concave one loses the corners that turn by less than 3° and is then split. Fails with
/// "Invalid shape configuration" for fewer than three corners, a value that is not finite,
/// repeated corners, an outline without area or one that crosses itself.
Result<std::vector<ConvexPiece>> convex_pieces(const std::vector<doc::Vector2>& outline);

/// Whether `piece` is a strictly convex outline (either winding) of at least three corners
/// that are pairwise farther apart than `corner_weld_m`.
bool is_strictly_convex(const ConvexPiece& piece);

/// `points` with every point closer than `gap_m` to the last one kept dropped; for a closed
/// outline the last point is also dropped while it lies that close to the first.
std::vector<doc::Vector2> merge_close_points(const std::vector<doc::Vector2>& points, double gap_m,
                                             bool closed);

} // namespace vt
