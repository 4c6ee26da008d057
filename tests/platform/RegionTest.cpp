#include "platform/raster/Region.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>

namespace {

using TRects = std::vector<TRect>;

// A reference model: the pixel set on a small grid.
constexpr int GridSize = 24;
using TGrid = std::array<std::array<bool, GridSize>, GridSize>;

TGrid GridOf(const TRegion& r) {
    TGrid g{};
    for (const TRect& rc : r.Rects())
        for (int y = std::max(rc.Top, 0); y < std::min(rc.Bottom, GridSize); ++y)
            for (int x = std::max(rc.Left, 0); x < std::min(rc.Right, GridSize); ++x)
                g[y][x] = true;
    return g;
}

// Bands sorted top-down, rectangles of a band share Top/Bottom and are sorted, separated by gaps;
// touching bands differ (else they would have been merged).
void ExpectCanonical(const TRegion& r) {
    const TRects& rs = r.Rects();
    for (std::size_t i = 0; i < rs.size(); ++i) {
        ASSERT_FALSE(rs[i].IsEmpty());
        if (i == 0) continue;
        const TRect &a = rs[i - 1], &b = rs[i];
        if (a.Top == b.Top) {
            ASSERT_EQ(a.Bottom, b.Bottom);
            ASSERT_LT(a.Right, b.Left) << "spans of a band must be separated";
        } else {
            ASSERT_LE(a.Bottom, b.Top) << "bands must not overlap";
        }
    }
}

} // namespace

TEST(Region, UnionOfOverlappingRectanglesIsBandedAndCanonical) {
    TRegion r(Rect(0, 0, 10, 10));
    r.Unite(Rect(5, 5, 15, 15));
    EXPECT_EQ(r.Rects(), (TRects{{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}));
    // Built in the other order, the same pixels give the same list.
    TRegion s(Rect(5, 5, 15, 15));
    s.Unite(Rect(0, 0, 10, 10));
    EXPECT_EQ(r, s);
    EXPECT_EQ(r.BoundingBox(), Rect(0, 0, 15, 15));
}

TEST(Region, NeighboursMergeHorizontallyAndVertically) {
    TRegion h(Rect(0, 0, 5, 10));
    h.Unite(Rect(5, 0, 10, 10));
    EXPECT_EQ(h.Rects(), (TRects{{0, 0, 10, 10}}));
    TRegion v(Rect(0, 0, 10, 5));
    v.Unite(Rect(0, 5, 10, 10));
    EXPECT_EQ(v, TRegion(Rect(0, 0, 10, 10)));
    // A region cut in two and glued back is the plain rectangle again.
    TRegion cut(Rect(0, 0, 10, 10));
    cut.Subtract(Rect(0, 4, 10, 6));
    EXPECT_EQ(cut.Rects().size(), 2u);
    cut.Unite(Rect(0, 4, 10, 6));
    EXPECT_EQ(cut, TRegion(Rect(0, 0, 10, 10)));
}

TEST(Region, SubtractIntersectAndQueries) {
    TRegion frame(Rect(0, 0, 10, 10));
    frame.Subtract(Rect(3, 3, 7, 7));
    EXPECT_EQ(frame.Rects(), (TRects{{0, 0, 10, 3}, {0, 3, 3, 7}, {7, 3, 10, 7}, {0, 7, 10, 10}}));
    EXPECT_TRUE(frame.Contains({0, 0}));
    EXPECT_TRUE(frame.Contains({9, 5}));
    EXPECT_FALSE(frame.Contains({5, 5}));
    EXPECT_FALSE(frame.Contains({10, 0})) << "right edge is outside";
    EXPECT_FALSE(frame.Contains({0, 10})) << "bottom edge is outside";
    EXPECT_TRUE(frame.Intersects(Rect(2, 2, 4, 4)));
    EXPECT_FALSE(frame.Intersects(Rect(3, 3, 7, 7)));
    EXPECT_FALSE(frame.Intersects(Rect(4, 4, 2, 2))) << "inverted rectangles are empty";

    TRegion inner = frame.Intersected(TRegion(Rect(2, 2, 8, 8)));
    EXPECT_EQ(inner.BoundingBox(), Rect(2, 2, 8, 8));
    EXPECT_FALSE(inner.Contains({5, 5}));

    TRegion none = frame.Subtracted(TRegion(Rect(-5, -5, 20, 20)));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.BoundingBox(), TRect{});
    EXPECT_TRUE(TRegion(Rect(5, 5, 5, 9)).IsEmpty());
    EXPECT_TRUE(TRegion(Rect(5, 9, 2, 1)).IsEmpty());
}

TEST(Region, OffsetMovesAndSaturatesAtTheCoordinateLimits) {
    TRegion r(Rect(0, 0, 4, 4));
    r.Unite(Rect(6, 0, 8, 2));
    const TRegion moved = r.Offsetted(10, -3);
    EXPECT_EQ(moved.Rects(), (TRects{{10, -3, 14, -1}, {16, -3, 18, -1}, {10, -1, 14, 1}}));
    EXPECT_EQ(moved.Offsetted(-10, 3), r);

    // Far beyond the limit: the rectangles squeeze to nothing instead of overflowing.
    TRegion far = r.Offsetted(INT_MAX, 0);
    EXPECT_TRUE(far.IsEmpty());
    // Partly squeezed: what is left stays canonical.
    TRegion edge(Rect(0, 0, 10, 5));
    edge.Unite(Rect(0, 5, 12, 10));
    edge.Offset(INT_MAX - 5, 0);
    EXPECT_EQ(edge.Rects(), (TRects{{INT_MAX - 5, 0, INT_MAX, 10}}));
}

TEST(Region, RandomOperationsAgreeWithAPixelModel) {
    std::mt19937 rng(12345);
    auto randomRect = [&] {
        std::uniform_int_distribution<int> d(-2, GridSize + 1);
        return Rect(d(rng), d(rng), d(rng), d(rng));
    };
    for (int round = 0; round < 300; ++round) {
        TRegion a, b;
        for (int i = 0; i < 4; ++i)
            a.Unite(randomRect());
        for (int i = 0; i < 4; ++i)
            b.Unite(randomRect());
        const TGrid ga = GridOf(a), gb = GridOf(b);
        const TRegion u = a.United(b), n = a.Intersected(b), s = a.Subtracted(b);
        const TGrid gu = GridOf(u), gn = GridOf(n), gs = GridOf(s);
        for (int y = 0; y < GridSize; ++y)
            for (int x = 0; x < GridSize; ++x) {
                ASSERT_EQ(gu[y][x], ga[y][x] || gb[y][x]) << "union at " << x << "," << y;
                ASSERT_EQ(gn[y][x], ga[y][x] && gb[y][x]) << "intersection at " << x << "," << y;
                ASSERT_EQ(gs[y][x], ga[y][x] && !gb[y][x]) << "difference at " << x << "," << y;
                ASSERT_EQ(u.Contains({x, y}), gu[y][x]);
            }
        ExpectCanonical(u);
        ExpectCanonical(n);
        ExpectCanonical(s);
        // Canonical lists: the same pixels built another way compare equal.
        EXPECT_EQ(u, b.United(a));
        EXPECT_EQ(s.United(n), a);
    }
}

// The one-sweep union of a list: touching and overlapping rectangles, empty ones and repeats,
// the same canonical list as adding them one at a time.
TEST(Region, UnionOfAListEqualsAddingOneAtATime) {
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> d(-2, GridSize + 1), count(0, 40);
    for (int round = 0; round < 300; ++round) {
        TRects rects;
        TRegion added;
        for (int i = count(rng); i > 0; --i) {
            rects.push_back(Rect(d(rng), d(rng), d(rng), d(rng)));
            if (i % 5 == 0) rects.push_back(rects.back());
        }
        for (const TRect& r : rects)
            added.Unite(r);
        const TRegion swept = TRegion::UnionOf(rects);
        ExpectCanonical(swept);
        ASSERT_EQ(swept, added) << "round " << round;
    }
    // A lattice of touching cells is one rectangle.
    TRects cells;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            cells.push_back(Rect(x * 3, y * 2, x * 3 + 3, y * 2 + 2));
    EXPECT_EQ(TRegion::UnionOf(cells).Rects(), (TRects{{0, 0, 15, 8}}));
}

// Cutting a region to one rectangle visits only the bands and rectangles it crosses; bands cut
// to the same spans must merge again. A sheet with a lattice of holes has many bands, with cuts
// falling on band and rectangle edges as often as between them.
TEST(Region, CutToOneRectangleAgreesWithAPixelModel) {
    TRegion sheet(Rect(0, 0, GridSize, GridSize));
    for (int y = 2; y < GridSize; y += 5)
        for (int x = 1; x < GridSize; x += 4)
            sheet.Subtract(Rect(x, y, x + 2, y + 3));
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> d(-2, GridSize + 1);
    for (int round = 0; round < 400; ++round) {
        TRegion a = sheet;
        if (round % 2 == 1)
            for (int i = 0; i < 4; ++i)
                a.Subtract(Rect(d(rng), d(rng), d(rng), d(rng)));
        const TRect cut = Rect(d(rng), d(rng), d(rng), d(rng));
        const TRegion c = a.Intersected(TRegion(cut));
        const TGrid ga = GridOf(a), gc = GridOf(c);
        bool any = false;
        for (int y = 0; y < GridSize; ++y)
            for (int x = 0; x < GridSize; ++x) {
                const bool inCut = x >= cut.Left && x < cut.Right && y >= cut.Top && y < cut.Bottom;
                ASSERT_EQ(gc[y][x], ga[y][x] && inCut) << "at " << x << "," << y;
                ASSERT_EQ(a.Contains({x, y}), ga[y][x]) << "at " << x << "," << y;
                any = any || gc[y][x];
            }
        ExpectCanonical(c);
        EXPECT_EQ(c, a.Subtracted(a.Subtracted(TRegion(cut)))) << "not canonical: bands left unmerged";
        EXPECT_EQ(c, TRegion(cut).Intersected(a)) << "the cut region as the left operand";
        EXPECT_EQ(a.Intersects(cut), any);
    }
}
