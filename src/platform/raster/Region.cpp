#include "platform/raster/Region.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

// Every operation runs through one band sweep: the y axis is cut at every band edge of both
// operands, each slice combines the two span lists of that slice, and the result is coalesced
// into maximal bands. A set of pixels therefore has exactly one rectangle list, which is what
// lets operator== compare lists.

namespace {

struct TSpan {
    int Left;
    int Right;
    friend bool operator==(const TSpan&, const TSpan&) = default;
};

enum TRegionOp { roUnion, roIntersect, roSubtract };

bool Keep(TRegionOp op, bool inA, bool inB) {
    switch (op) {
    case roUnion:
        return inA || inB;
    case roIntersect:
        return inA && inB;
    case roSubtract:
        return inA && !inB;
    }
    return false;
}

// The spans of the band of `rects` that covers row y; `index` walks forward across calls with
// increasing y, so one sweep costs linear time.
void SpansAt(const std::vector<TRect>& rects, std::size_t& index, int y, std::vector<TSpan>& out) {
    out.clear();
    while (index < rects.size() && rects[index].Bottom <= y)
        ++index;
    if (index >= rects.size() || rects[index].Top > y) return;
    const int top = rects[index].Top;
    for (std::size_t i = index; i < rects.size() && rects[i].Top == top; ++i)
        out.push_back({rects[i].Left, rects[i].Right});
}

void CombineSpans(const std::vector<TSpan>& a, const std::vector<TSpan>& b, TRegionOp op,
                  std::vector<TSpan>& out) {
    out.clear();
    std::vector<int> xs;
    xs.reserve((a.size() + b.size()) * 2);
    for (const auto& s : a)
        xs.push_back(s.Left), xs.push_back(s.Right);
    for (const auto& s : b)
        xs.push_back(s.Left), xs.push_back(s.Right);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::size_t ia = 0, ib = 0;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        const int x0 = xs[k], x1 = xs[k + 1];
        while (ia < a.size() && a[ia].Right <= x0)
            ++ia;
        while (ib < b.size() && b[ib].Right <= x0)
            ++ib;
        const bool inA = ia < a.size() && a[ia].Left <= x0;
        const bool inB = ib < b.size() && b[ib].Left <= x0;
        if (!Keep(op, inA, inB)) continue;
        if (!out.empty() && out.back().Right == x0)
            out.back().Right = x1;
        else
            out.push_back({x0, x1});
    }
}

// Collects the slices of a sweep, top down, into the canonical list: a slice directly below the
// last band with the same spans grows that band instead of starting one.
class TBandWriter {
public:
    // Takes the slice's spans (leaving the vector empty or stale for the caller to refill).
    void Add(int y0, int y1, std::vector<TSpan>& spans) {
        if (FBottom == y0 && spans == FPrevious) {
            for (std::size_t i = FBandStart; i < FOut.size(); ++i)
                FOut[i].Bottom = y1;
        } else {
            FBandStart = FOut.size();
            for (const auto& s : spans)
                FOut.push_back({s.Left, y0, s.Right, y1});
            FPrevious.swap(spans);
        }
        FBottom = y1;
    }
    [[nodiscard]] std::vector<TRect> Take() { return std::move(FOut); }

private:
    std::vector<TRect> FOut;
    std::vector<TSpan> FPrevious;
    int FBottom = INT_MIN;
    std::size_t FBandStart = 0; // index in FOut of the last band's first rectangle
};

std::vector<TRect> Combine(const std::vector<TRect>& a, const std::vector<TRect>& b, TRegionOp op) {
    std::vector<int> ys;
    ys.reserve((a.size() + b.size()) * 2);
    for (const auto& r : a)
        ys.push_back(r.Top), ys.push_back(r.Bottom);
    for (const auto& r : b)
        ys.push_back(r.Top), ys.push_back(r.Bottom);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    TBandWriter bands;
    std::vector<TSpan> spansA, spansB, spans;
    std::size_t ia = 0, ib = 0;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const int y0 = ys[k], y1 = ys[k + 1];
        SpansAt(a, ia, y0, spansA);
        SpansAt(b, ib, y0, spansB);
        CombineSpans(spansA, spansB, op, spans);
        if (!spans.empty()) bands.Add(y0, y1, spans);
    }
    return bands.Take();
}

// The saturated sum, noting in clamped whether saturation changed it.
int SaturatedAdd(int v, int d, bool& clamped) {
    const std::int64_t exact = std::int64_t(v) + d;
    const int kept = Saturate(exact);
    clamped = clamped || kept != exact;
    return kept;
}

} // namespace

TRegion::TRegion(const TRect& r) {
    if (!r.IsEmpty()) Assign({r});
}

TRegion TRegion::UnionOf(std::span<const TRect> rects) {
    // A sweep down the y edges with the rectangles that cover the current slice: each slice's
    // spans are the covering rectangles' x ranges sorted and merged, so the cost follows the
    // rectangles per slice, not the pairs of rectangles.
    std::vector<TRect> byTop;
    byTop.reserve(rects.size());
    std::vector<int> ys;
    ys.reserve(rects.size() * 2);
    for (const TRect& r : rects) {
        if (r.IsEmpty()) continue;
        byTop.push_back(r);
        ys.push_back(r.Top);
        ys.push_back(r.Bottom);
    }
    std::sort(byTop.begin(), byTop.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    TBandWriter bands;
    std::vector<TRect> active;
    std::vector<TSpan> spans;
    std::size_t next = 0;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const int y0 = ys[k], y1 = ys[k + 1];
        std::erase_if(active, [y0](const TRect& r) { return r.Bottom <= y0; });
        for (; next < byTop.size() && byTop[next].Top <= y0; ++next)
            active.push_back(byTop[next]);
        if (active.empty()) continue;
        std::sort(active.begin(), active.end(),
                  [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
        spans.clear();
        for (const TRect& r : active) {
            if (!spans.empty() && r.Left <= spans.back().Right)
                spans.back().Right = std::max(spans.back().Right, r.Right);
            else
                spans.push_back({r.Left, r.Right});
        }
        bands.Add(y0, y1, spans);
    }
    TRegion result;
    result.Assign(bands.Take());
    return result;
}

const std::vector<TRect>& TRegion::Rects() const {
    static const std::vector<TRect> none;
    return FRects ? *FRects : none;
}

void TRegion::Assign(std::vector<TRect>&& rects) {
    if (rects.empty()) {
        Clear();
        return;
    }
    FBox = rects.front();
    for (const auto& r : rects) {
        FBox.Left = std::min(FBox.Left, r.Left);
        FBox.Right = std::max(FBox.Right, r.Right);
    }
    FBox.Bottom = rects.back().Bottom;
    FRects = std::make_shared<const std::vector<TRect>>(std::move(rects));
}

namespace {

// The first rectangle of the first band reaching below y. Bands are sorted and disjoint, so
// their bottoms never decrease along the list.
std::vector<TRect>::const_iterator FirstBandBelow(const std::vector<TRect>& rects, int y) {
    return std::partition_point(rects.begin(), rects.end(), [y](const TRect& r) { return r.Bottom <= y; });
}

// The end of the band that starts at `band`.
std::vector<TRect>::const_iterator BandEnd(std::vector<TRect>::const_iterator band,
                                           std::vector<TRect>::const_iterator end) {
    const int top = band->Top;
    return std::partition_point(band, end, [top](const TRect& r) { return r.Top == top; });
}

// The first rectangle of [band, bandEnd) reaching right of x: within a band the rectangles are
// sorted and disjoint along x.
std::vector<TRect>::const_iterator FirstRightOf(std::vector<TRect>::const_iterator band,
                                                std::vector<TRect>::const_iterator bandEnd, int x) {
    return std::partition_point(band, bandEnd, [x](const TRect& r) { return r.Right <= x; });
}

// The region of `rects` cut to r. Only the bands r crosses are visited, and in each only the
// rectangles it overlaps, so clipping a large region to a small rectangle costs what is kept.
// Cutting bands to the same x range can make neighbouring ones equal; those are merged back
// into one to keep the list canonical.
std::vector<TRect> ClippedTo(const std::vector<TRect>& rects, const TRect& r) {
    TBandWriter bands;
    if (r.IsEmpty()) return bands.Take();
    std::vector<TSpan> spans;
    for (auto band = FirstBandBelow(rects, r.Top); band != rects.end() && band->Top < r.Bottom;) {
        const auto bandEnd = BandEnd(band, rects.end());
        spans.clear();
        for (auto it = FirstRightOf(band, bandEnd, r.Left); it != bandEnd && it->Left < r.Right; ++it)
            spans.push_back({std::max(it->Left, r.Left), std::min(it->Right, r.Right)});
        if (!spans.empty()) bands.Add(std::max(band->Top, r.Top), std::min(band->Bottom, r.Bottom), spans);
        band = bandEnd;
    }
    return bands.Take();
}

} // namespace

bool TRegion::Contains(TPoint p) const {
    const auto band = FirstBandBelow(Rects(), p.Y);
    if (band == Rects().end() || band->Top > p.Y) return false;
    const auto bandEnd = BandEnd(band, Rects().end());
    const auto it = FirstRightOf(band, bandEnd, p.X);
    return it != bandEnd && it->Left <= p.X;
}

bool TRegion::Intersects(const TRect& rect) const {
    if (rect.IsEmpty()) return false;
    for (auto band = FirstBandBelow(Rects(), rect.Top); band != Rects().end() && band->Top < rect.Bottom;) {
        const auto bandEnd = BandEnd(band, Rects().end());
        const auto it = FirstRightOf(band, bandEnd, rect.Left);
        if (it != bandEnd && it->Left < rect.Right) return true;
        band = bandEnd;
    }
    return false;
}

void TRegion::Unite(const TRegion& other) {
    if (other.IsEmpty()) return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    Assign(Combine(Rects(), other.Rects(), roUnion));
}

void TRegion::Intersect(const TRegion& other) {
    if (IsEmpty()) return;
    const std::vector<TRect>&mine = Rects(), &theirs = other.Rects();
    if (theirs.size() <= 1) {
        theirs.empty() ? Clear() : Intersect(theirs.front());
    } else if (mine.size() == 1) {
        // The other region cut to this rectangle (shared, not copied, when inside it).
        const TRect r = mine.front();
        *this = other;
        Intersect(r);
    } else {
        Assign(Combine(mine, theirs, roIntersect));
    }
}

void TRegion::Intersect(const TRect& r) {
    if (IsEmpty()) return;
    // A region already inside the rectangle stays as it is, shared.
    if (FBox.Left >= r.Left && FBox.Top >= r.Top && FBox.Right <= r.Right && FBox.Bottom <= r.Bottom) return;
    Assign(ClippedTo(Rects(), r));
}

void TRegion::Subtract(const TRegion& other) {
    if (IsEmpty() || other.IsEmpty()) return;
    // Nothing in common: the region stays as it is, shared.
    if (FBox.Intersected(other.FBox).IsEmpty()) return;
    Assign(Combine(Rects(), other.Rects(), roSubtract));
}

void TRegion::Offset(int dx, int dy) {
    // Saturating, so that an absurd offset degrades the region instead of overflowing. Clamped
    // coordinates can squeeze rectangles to nothing or make neighbouring bands equal, so such a
    // result is brought back to the canonical form.
    bool clamped = false;
    std::vector<TRect> moved;
    moved.reserve(Rects().size());
    for (const auto& r : Rects()) {
        const TRect m{SaturatedAdd(r.Left, dx, clamped), SaturatedAdd(r.Top, dy, clamped),
                      SaturatedAdd(r.Right, dx, clamped), SaturatedAdd(r.Bottom, dy, clamped)};
        if (!m.IsEmpty()) moved.push_back(m);
    }
    Assign(clamped ? Combine(moved, {}, roUnion) : std::move(moved));
}
