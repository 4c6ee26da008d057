// Alignment of children (Align), anchoring (Anchors) and auto-sizing of windowed controls.

#include "platform/forms/Controls.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

// ---- alignment -------------------------------------------------------------------------------

// Adding aligned children one at a time (outside DisableAlign/EnableAlign) runs a pass after
// each: a whole pass would cost each addition a look at every sibling. Bounds are read straight
// from the controls everywhere, so deferring the pass until someone reads them would leave
// stale values in many places; instead the pass that follows an insertion starts from what the
// last pass left (TAlignCache) and places only what the new child can change: itself and the
// controls after it in the alignment order, and any control that did not take the bounds it was
// asked for. The controls before it would be asked for the very bounds they hold, and a control
// that holds what it asks for keeps it (its constraints and auto-size are applied whenever they
// change). So the result is the whole pass's, bound for bound; whatever could make it differ
// (a sibling moved, shown, hidden, re-aligned, re-anchored, reordered or removed, new limits, a
// resize handler set anywhere, a new client area, a pass that could not run) sends the next pass
// the whole way.

struct TWinControl::TAlignCache {
    static constexpr std::size_t Kinds = 5;
    TRect Start;                         // the area the pass began with
    std::vector<TControl*> Lists[Kinds]; // each alignment's controls in the order placed
    std::vector<TRect> Before[Kinds];    // the area left before each of them was placed
    TRect ListStart[Kinds + 1];          // the area left before each alignment; the last: after all
    std::size_t Unclean[Kinds] = {};     // the first that did not take what it was asked for
    std::vector<TControl*> Anchored;
    std::size_t ChildCount = 0;
    unsigned CanResizeAssignments = 0; // as the last whole pass began
    const TControl* Placing = nullptr;
    bool Stale = true;
};

void TWinControl::TPartsFree::operator()(TAlignCache* c) const {
    delete c;
}

static constexpr TAlign AlignOrder[] = {alTop, alBottom, alLeft, alRight, alClient};

// Within one alignment the position decides the order of placing.
static int AlignKey(const TControl* c, TAlign align) {
    switch (align) {
    case alTop:
        return c->Top();
    case alBottom:
        return -(c->Top() + c->Height());
    case alLeft:
        return c->Left();
    case alRight:
        return -(c->Left() + c->Width());
    default:
        return 0;
    }
}

void TWinControl::EnableAlign() {
    if (FAlignLevel > 0 && --FAlignLevel == 0 && FAlignPending) {
        FAlignPending = false;
        Realign();
    }
}

void TWinControl::Realign() {
    AlignControl(nullptr);
}

void TWinControl::AlignControl(TControl* control) {
    if (FAlignLevel > 0) {
        FAlignPending = true;
        AlignCacheStale();
        return;
    }
    if (FControlState & csAlignmentNeeded) {
        // Already aligning: the children follow. A request from another than the control being
        // placed means something changed that the running pass does not know of.
        if (!control || !FAlignCache || control != FAlignCache->Placing) AlignCacheStale();
        return;
    }
    TRect r = ClientRect();
    AdjustClientRect(r);
    FControlState |= csAlignmentNeeded;
    struct TDone {
        TWinControl& Self;
        ~TDone() { Self.FControlState &= ~csAlignmentNeeded; }
    } done{*this};
    AlignControls(control, r);
}

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::AlignCacheStale() {
    if (FAlignCache) FAlignCache->Stale = true;
}

void TWinControl::AlignChildMoved(const TControl* child) {
    if (FAlignCache && child != FAlignCache->Placing) FAlignCache->Stale = true;
}

void TWinControl::AlignInserted(TControl* child) {
    // Only aligned controls move their siblings (as in RequestAlign): adding one that is not
    // aligned leaves the others where they are, and costs no pass over all of them.
    if (child->FAlign == alNone) {
        // While a pass runs (a handler adding it) the anchored list is being walked: leave it be.
        if (FControlState & csAlignmentNeeded)
            AlignCacheStale();
        else if (FAlignCache && !FAlignCache->Stale) {
            ++FAlignCache->ChildCount;
            if (child->FAnchors != DefaultAnchors) FAlignCache->Anchored.push_back(child);
        }
        return;
    }
    FAlignInserted = child;
    struct TDone {
        TControl*& Inserted;
        ~TDone() { Inserted = nullptr; }
    } done{FAlignInserted};
    Realign();
}

bool TWinControl::PlaceAligned(TControl* c, TAlign align, TRect& rect) {
    int l = rect.Left, t = rect.Top, w = c->FWidth, h = c->FHeight;
    switch (align) {
    case alTop:
        w = rect.Width();
        break;
    case alBottom:
        t = rect.Bottom - h;
        w = rect.Width();
        break;
    case alLeft:
        h = rect.Height();
        break;
    case alRight:
        l = rect.Right - w;
        h = rect.Height();
        break;
    default:
        w = rect.Width();
        h = rect.Height();
        break;
    }
    if (FAlignCache) FAlignCache->Placing = c;
    c->SetBounds(l, t, w, h);
    if (FAlignCache) FAlignCache->Placing = nullptr;
    switch (align) {
    case alTop:
        rect.Top += c->FHeight;
        break;
    case alBottom:
        rect.Bottom -= c->FHeight;
        break;
    case alLeft:
        rect.Left += c->FWidth;
        break;
    case alRight:
        rect.Right -= c->FWidth;
        break;
    default:
        break;
    }
    // A handler that asks about resizing may answer differently next time.
    return c->FLeft == l && c->FTop == t && c->FWidth == w && c->FHeight == h && !c->OnCanResize &&
           c->FAlign == align && c->FVisible;
}

void TWinControl::AlignControls(TControl* control, TRect& rect) {
    TControl* inserted = std::exchange(FAlignInserted, nullptr);
    if (inserted && !control && AlignAfterInsert(inserted, rect)) return;
    if (!FAlignCache) FAlignCache.reset(new TAlignCache);
    TAlignCache& cache = *FAlignCache;
    cache.Stale = false;
    cache.Start = rect;
    cache.CanResizeAssignments = TCanResizeEvent::Assignments();
    // One pass sorts the children into the alignments; most children of a big form have none.
    std::vector<TControl*> byAlign[std::size(AlignOrder)];
    for (TControl* c : FControls) {
        if (c->FAlign == alNone || !c->FVisible) continue;
        for (std::size_t k = 0; k < std::size(AlignOrder); ++k)
            if (c->FAlign == AlignOrder[k]) byAlign[k].push_back(c);
    }
    for (std::size_t k = 0; k < std::size(AlignOrder); ++k) {
        const TAlign align = AlignOrder[k];
        std::vector<TControl*>& list = byAlign[k];
        // At the same place the control being aligned comes first, then the z-order.
        std::stable_sort(list.begin(), list.end(), [&](const TControl* a, const TControl* b) {
            const int ka = AlignKey(a, align), kb = AlignKey(b, align);
            if (ka != kb) return ka < kb;
            return a == control && b != control;
        });
        cache.ListStart[k] = rect;
        cache.Unclean[k] = list.size();
        cache.Before[k].clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            cache.Before[k].push_back(rect);
            if (!PlaceAligned(list[i], align, rect) && cache.Unclean[k] == list.size()) cache.Unclean[k] = i;
        }
        cache.Lists[k] = std::move(list);
    }
    cache.ListStart[std::size(AlignOrder)] = rect;
    cache.Anchored.clear();
    for (TControl* c : FControls)
        if (c->FAlign == alNone && c->FAnchors != DefaultAnchors) cache.Anchored.push_back(c);
    AlignAnchored(cache.Anchored);
    cache.ChildCount = FControls.size();
    // The next pass would sort the controls by where they are now; when that is not the order
    // they were placed in (controls that share a place), it has to go the whole way.
    for (std::size_t k = 0; k < std::size(AlignOrder) && !cache.Stale; ++k) {
        const auto& list = cache.Lists[k];
        for (std::size_t i = 1; i < list.size(); ++i) {
            const int ka = AlignKey(list[i - 1], AlignOrder[k]), kb = AlignKey(list[i], AlignOrder[k]);
            if (ka > kb || (ka == kb && ChildPos(list[i - 1]) > ChildPos(list[i]))) {
                cache.Stale = true;
                break;
            }
        }
    }
}

bool TWinControl::AlignAfterInsert(TControl* inserted, const TRect& area) {
    TAlignCache* cache = FAlignCache.get();
    if (!cache || cache->Stale || cache->Start != area || FControls.size() != cache->ChildCount + 1 ||
        FControls.back() != inserted || cache->CanResizeAssignments != TCanResizeEvent::Assignments())
        return false;
    std::size_t insertedKind = std::size(AlignOrder);
    if (inserted->FVisible)
        for (std::size_t k = 0; k < std::size(AlignOrder); ++k)
            if (inserted->FAlign == AlignOrder[k]) insertedKind = k;
    TRect rect = area;
    bool same = true; // the area left is what the last pass had here
    for (std::size_t k = 0; k < std::size(AlignOrder); ++k) {
        const TAlign align = AlignOrder[k];
        auto& list = cache->Lists[k];
        auto& before = cache->Before[k];
        std::size_t from = same ? cache->Unclean[k] : 0;
        std::size_t at = list.size();
        if (k == insertedKind) {
            // By position, then z-order, and the new child is on top: after all at its place.
            const int key = AlignKey(inserted, align);
            at = std::size_t(
                std::upper_bound(list.begin(), list.end(), key,
                                 [align](int v, const TControl* c) { return v < AlignKey(c, align); }) -
                list.begin());
            from = std::min(from, at);
        }
        if (same && from > 0) rect = from < list.size() ? before[from] : cache->ListStart[k + 1];
        if (k == insertedKind) {
            list.insert(list.begin() + std::ptrdiff_t(at), inserted);
            before.insert(before.begin() + std::ptrdiff_t(at), TRect());
        }
        if (!same) cache->ListStart[k] = rect;
        cache->Unclean[k] = list.size();
        for (std::size_t i = from; i < list.size(); ++i) {
            before[i] = rect;
            if (!PlaceAligned(list[i], align, rect) && cache->Unclean[k] == list.size())
                cache->Unclean[k] = i;
        }
        for (std::size_t i = std::max<std::size_t>(from, 1); i < list.size(); ++i) {
            const int ka = AlignKey(list[i - 1], align), kb = AlignKey(list[i], align);
            if (ka > kb || (ka == kb && ChildPos(list[i - 1]) > ChildPos(list[i]))) cache->Stale = true;
        }
        same = rect == cache->ListStart[k + 1];
        cache->ListStart[k + 1] = rect;
    }
    if (cache->Stale) {
        // Something changed while placing: the anchored controls are taken as a whole pass
        // would take them.
        cache->Anchored.clear();
        for (TControl* c : FControls)
            if (c->FAlign == alNone && c->FAnchors != DefaultAnchors) cache->Anchored.push_back(c);
    }
    AlignAnchored(cache->Anchored);
    cache->ChildCount = FControls.size();
    return true;
}

void TWinControl::AlignAnchored(const std::vector<TControl*>& anchored) {
    if (anchored.empty()) return;
    const TRect client = ClientRect();
    for (TControl* c : anchored) {
        const TPoint o = c->FOriginalParentSize;
        if (o.X <= 0 || o.Y <= 0) continue;
        const TPoint r = c->FAnchorRules;
        int l = c->FLeft, t = c->FTop, w = c->FWidth, h = c->FHeight;
        const TAnchors a = c->FAnchors;
        if (a.Contains(akRight)) {
            if (a.Contains(akLeft))
                w = client.Width() - (o.X - r.X);
            else
                l = client.Width() - (o.X - r.X);
        } else if (!a.Contains(akLeft)) {
            l = MulDiv(r.X, client.Width(), o.X) - w / 2;
        }
        if (a.Contains(akBottom)) {
            if (a.Contains(akTop))
                h = client.Height() - (o.Y - r.Y);
            else
                t = client.Height() - (o.Y - r.Y);
        } else if (!a.Contains(akTop)) {
            t = MulDiv(r.Y, client.Height(), o.Y) - h / 2;
        }
        c->FAnchorMove = true;
        c->SetBounds(l, t, w, h);
        c->FAnchorMove = false;
    }
}

bool TWinControl::CanAutoSize(int& newWidth, int& newHeight) {
    int right = 0, bottom = 0;
    bool any = false;
    for (const TControl* c : FControls) {
        if (!c->FVisible) continue;
        any = true;
        right = std::max(right, c->FLeft + c->FWidth);
        bottom = std::max(bottom, c->FTop + c->FHeight);
    }
    if (!any) return false;
    const TRect client = ClientRect();
    newWidth = right + (FWidth - client.Width());
    newHeight = bottom + (FHeight - client.Height());
    return true;
}
