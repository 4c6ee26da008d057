#pragma once
// A clipping region: a set of pixels kept as a list of non-overlapping rectangles in y-x bands.

#include "platform/core/Types.h"

#include <memory>
#include <span>
#include <vector>

class TRegion {
public:
    TRegion() = default;
    explicit TRegion(const TRect& r);
    // The union of any number of rectangles, built in one sweep down the list.
    static TRegion UnionOf(std::span<const TRect> rects);

    [[nodiscard]] bool IsEmpty() const { return !FRects; }
    [[nodiscard]] const std::vector<TRect>& Rects() const;
    [[nodiscard]] TRect BoundingBox() const { return FRects ? FBox : TRect{}; }
    [[nodiscard]] bool Contains(TPoint p) const;
    [[nodiscard]] bool Intersects(const TRect& r) const;

    void Unite(const TRegion& other);
    void Unite(const TRect& r) { Unite(TRegion(r)); }
    void Intersect(const TRegion& other);
    void Intersect(const TRect& r);
    void Subtract(const TRegion& other);
    void Subtract(const TRect& r) { Subtract(TRegion(r)); }
    void Offset(int dx, int dy);
    void Clear() {
        FRects.reset();
        FBox = {};
    }

    [[nodiscard]] TRegion United(const TRegion& o) const { TRegion r = *this; r.Unite(o); return r; }
    [[nodiscard]] TRegion Intersected(const TRegion& o) const { TRegion r = *this; r.Intersect(o); return r; }
    [[nodiscard]] TRegion Subtracted(const TRegion& o) const { TRegion r = *this; r.Subtract(o); return r; }
    [[nodiscard]] TRegion Offsetted(int dx, int dy) const { TRegion r = *this; r.Offset(dx, dy); return r; }

    // Same pixel set (the rectangle lists are canonical, so this compares them).
    friend bool operator==(const TRegion& a, const TRegion& b) {
        return a.FRects == b.FRects || a.Rects() == b.Rects();
    }

private:
    void Assign(std::vector<TRect>&& rects);

    // Canonical: sorted by bands, no overlaps, horizontally coalesced. The list is never changed
    // in place, only replaced, so copies of a region share it: saving a canvas clipped to a
    // region of thousands of rectangles costs no copy of them. Null when empty.
    std::shared_ptr<const std::vector<TRect>> FRects;
    TRect FBox; // the bounding box of the list, kept with it (stale once the list is moved away)
};
