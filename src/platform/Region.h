#pragma once
// A clipping region: a set of pixels kept as a list of non-overlapping rectangles in y-x bands.

#include "platform/Types.h"

#include <span>
#include <vector>

class TRegion {
public:
    TRegion() = default;
    explicit TRegion(const TRect& r);
    // The union of any number of rectangles, built in one sweep down the list.
    static TRegion UnionOf(std::span<const TRect> rects);

    [[nodiscard]] bool IsEmpty() const { return FRects.empty(); }
    [[nodiscard]] const std::vector<TRect>& Rects() const { return FRects; }
    [[nodiscard]] TRect BoundingBox() const;
    [[nodiscard]] bool Contains(TPoint p) const;
    [[nodiscard]] bool Intersects(const TRect& r) const;

    void Unite(const TRegion& other);
    void Unite(const TRect& r) { Unite(TRegion(r)); }
    void Intersect(const TRegion& other);
    void Intersect(const TRect& r);
    void Subtract(const TRegion& other);
    void Subtract(const TRect& r) { Subtract(TRegion(r)); }
    void Offset(int dx, int dy);
    void Clear() { FRects.clear(); }

    [[nodiscard]] TRegion United(const TRegion& o) const { TRegion r = *this; r.Unite(o); return r; }
    [[nodiscard]] TRegion Intersected(const TRegion& o) const { TRegion r = *this; r.Intersect(o); return r; }
    [[nodiscard]] TRegion Subtracted(const TRegion& o) const { TRegion r = *this; r.Subtract(o); return r; }
    [[nodiscard]] TRegion Offsetted(int dx, int dy) const { TRegion r = *this; r.Offset(dx, dy); return r; }

    // Same pixel set (the rectangle lists are canonical, so this compares them).
    friend bool operator==(const TRegion&, const TRegion&) = default;

private:
    std::vector<TRect> FRects; // canonical: sorted by bands, no overlaps, horizontally coalesced
};
