/*
 * Checks the splitting of outlines by properties of the result instead of exact pieces, so a
 * different but valid split still passes. Valid outlines go through a shared check of corner
 * count, convexity, winding and total area, except for the densely sampled square, where the piece
 * and corner counts are checked. Refused outlines must all give the same error.
 */
#include "core/convex_pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace vt {
namespace {

// Signed, so a clockwise piece comes out negative and would lower the total; the casts keep the
// products in double.
double area(const ConvexPiece& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& u = p[i];
        const auto& v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return a / 2;
}

double total_area(const std::vector<ConvexPiece>& pieces) {
    double a = 0;
    for (const ConvexPiece& p : pieces) {
        a += area(p);
    }
    return a;
}

std::vector<doc::Vector2> regular(int corners, float radius) {
    std::vector<doc::Vector2> v;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * std::numbers::pi * i / corners;
        v.push_back({float(radius * std::cos(a)), float(radius * std::sin(a))});
    }
    return v;
}

void expect_valid_cover(const std::vector<ConvexPiece>& pieces, double expected_area) {
    for (const ConvexPiece& p : pieces) {
        EXPECT_LE(p.size(), max_piece_corners);
        EXPECT_TRUE(is_strictly_convex(p));
        EXPECT_GT(area(p), 0) << "pieces run counter-clockwise";
    }
    // The slack is relative to the expected area because the corners are rounded to float.
    EXPECT_NEAR(total_area(pieces), expected_area, 1e-5 * expected_area + 1e-9);
}

TEST(ConvexPieces, SmallConvexOutlineIsOnePiece) {
    // Clockwise in, counter-clockwise out, with every corner kept.
    auto pieces = convex_pieces({{0, 0}, {0, 1}, {2, 1}, {2, 0}});
    ASSERT_TRUE(pieces.ok());
    ASSERT_EQ(pieces->size(), 1u);
    EXPECT_EQ((*pieces)[0].size(), 4u);
    expect_valid_cover(*pieces, 2);
}

TEST(ConvexPieces, TwelveCornersBecomeSeveralPiecesOfAtMostEight) {
    // Each corner turns by 30°, far above the 3° threshold, so all twelve survive and the full
    // area must be covered; twelve corners cannot fit in one piece of eight.
    const auto outline = regular(12, 1);
    auto pieces = convex_pieces(outline);
    ASSERT_TRUE(pieces.ok());
    EXPECT_GE(pieces->size(), 2u);
    expect_valid_cover(*pieces, 3.0); // a regular dodecagon of circumradius 1 has area 3
}

TEST(ConvexPieces, ConcaveOutlinesAreSplitWithoutLosingArea) {
    // An L of area 3 and a star whose area follows from its ten triangles about the centre.
    auto l = convex_pieces({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    ASSERT_TRUE(l.ok());
    EXPECT_GE(l->size(), 2u);
    expect_valid_cover(*l, 3);

    std::vector<doc::Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const double a = std::numbers::pi * i / 5;
        const double r = i % 2 == 0 ? 1.0 : 0.4;
        star.push_back({float(r * std::cos(a)), float(r * std::sin(a))});
    }
    auto pieces = convex_pieces(star);
    ASSERT_TRUE(pieces.ok());
    // Each of the ten triangles has sides 1 and 0.4 with 36° between them, which gives about 1.176
    // in all.
    expect_valid_cover(*pieces, 10 * 0.5 * 1.0 * 0.4 * std::sin(std::numbers::pi / 5));
}

TEST(ConvexPieces, NearlyStraightCornersOfALongOutlineAreDropped) {
    // A square whose sides are sampled every 0.1 m: only its four real corners turn.
    std::vector<doc::Vector2> square;
    // Each side adds its starting corner and nine points along it, 40 in all. That is over the
    // corner limit, so simplification runs and removes the 36 points that do not turn.
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < 10; ++i) {
            const float t = i / 10.0f;
            const doc::Vector2 corners[] = {{t, 0}, {1, t}, {1 - t, 1}, {0, 1 - t}};
            square.push_back(corners[side]);
        }
    }
    auto pieces = convex_pieces(square);
    ASSERT_TRUE(pieces.ok());
    ASSERT_EQ(pieces->size(), 1u);
    EXPECT_EQ((*pieces)[0].size(), 4u);
}

TEST(ConvexPieces, DegenerateOutlinesAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<doc::Vector2>> cases = {
        {},
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}},             // collinear
        {{0, 0}, {1, 0}, {1, 0}, {0, 1}},     // repeated corner
        {{0, 0}, {1, 0}, {nan, 1}},           // not a number
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},     // crosses itself
        {{0, 0}, {0.0001f, 0}, {0, 0.0001f}}, // corners the solver would weld
    };
    for (const auto& outline : cases) {
        SCOPED_TRACE(outline.size());
        auto pieces = convex_pieces(outline);
        // Stops the test here on an unexpected success, so that error() is read only from a failed
        // result.
        ASSERT_FALSE(pieces.ok());
        EXPECT_EQ(pieces.error().message, "Invalid shape configuration");
        EXPECT_EQ(pieces.error().code, ErrorCode::WorldNotBuilt);
    }
}

TEST(MergeClosePoints, DropsPointsWithinTheGapAndClosesTheLoop) {
    // The second point is 0.001 from the first and is dropped; the last is about 0.0011 from the
    // first and goes when the loop is closed, leaving (0,0), (1,0) and (1,1).
    const auto merged =
        merge_close_points({{0, 0}, {0.001f, 0}, {1, 0}, {1, 1}, {0.0005f, 0.001f}}, 0.002, true);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[1].x, 1);
    EXPECT_EQ(merge_close_points({{0, 0}, {0.001f, 0}}, 0.002, false).size(), 1u);
}

} // namespace
} // namespace vt
