// Alignment of children (Align), anchoring (Anchors) and auto-sizing of windowed controls.

#include "platform/Controls.h"

#include <algorithm>

// ---- alignment -------------------------------------------------------------------------------

void TWinControl::EnableAlign() {
    // Disabling nests: only the outermost EnableAlign realigns, and only if an alignment was
    // requested meanwhile. Extra calls at level 0 are ignored.
    if (FAlignLevel > 0 && --FAlignLevel == 0 && FAlignPending) {
        FAlignPending = false;
        Realign();
    }
}

void TWinControl::Realign() {
    AlignControl(nullptr);
}

void TWinControl::AlignControl(TControl* control) {
    // While alignment is disabled, the request is only remembered for EnableAlign.
    if (FAlignLevel > 0) {
        FAlignPending = true;
        return;
    }
    // A child's SetBounds can ask for another alignment; this flag turns that inner request into a
    // no-op.
    if (FControlState & csAlignmentNeeded) return; // already aligning: the children follow
    TRect r = ClientRect();
    // Subclasses may shrink the area the children can fill; the base leaves it unchanged.
    AdjustClientRect(r);
    FControlState |= csAlignmentNeeded;
    AlignControls(control, r);
    FControlState &= ~csAlignmentNeeded;
}

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::AlignControls(TControl* control, TRect& rect) {
    static constexpr TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
    // One pass sorts the children into the alignments; most children of a big form have none.
    std::vector<TControl*> byAlign[std::size(order)];
    for (TControl* c : FControls) {
        // Hidden and unaligned children take no space.
        if (c->FAlign == alNone || !c->FVisible) continue;
        for (std::size_t k = 0; k < std::size(order); ++k)
            if (c->FAlign == order[k]) byAlign[k].push_back(c);
    }
    for (std::size_t k = 0; k < std::size(order); ++k) {
        const TAlign align = order[k];
        std::vector<TControl*>& list = byAlign[k];
        // Within one alignment the position decides the order; at the same place the control
        // being aligned comes first, then the z-order.
        auto key = [align](const TControl* c) {
            switch (align) {
            case alTop:
                return c->FTop;
            case alBottom:
                // Negated, so the lowest bottom edge sorts first and takes the bottom: bottoms 300
                // and 250 give keys -300 and -250.
                return -(c->FTop + c->FHeight);
            case alLeft:
                return c->FLeft;
            case alRight:
                return -(c->FLeft + c->FWidth);
            default:
                return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](const TControl* a, const TControl* b) {
            if (key(a) != key(b)) return key(a) < key(b);
            // At equal keys the control being aligned goes first, so a control dropped onto
            // another's place takes that slot; stable_sort keeps z-order for the rest.
            return a == control && b != control;
        });
        for (TControl* c : list) {
            const int w = c->FWidth, h = c->FHeight;
            switch (align) {
            case alTop:
                c->SetBounds(rect.Left, rect.Top, rect.Width(), h);
                // The area shrinks by the height the control ended with after SetBounds, not by
                // the height requested.
                rect.Top += c->FHeight;
                break;
            case alBottom:
                c->SetBounds(rect.Left, rect.Bottom - h, rect.Width(), h);
                rect.Bottom -= c->FHeight;
                break;
            case alLeft:
                c->SetBounds(rect.Left, rect.Top, w, rect.Height());
                rect.Left += c->FWidth;
                break;
            case alRight:
                c->SetBounds(rect.Right - w, rect.Top, w, rect.Height());
                rect.Right -= c->FWidth;
                break;
            default:
                // Every alClient control gets the whole remaining area, which is not reduced, so
                // several of them overlap.
                c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
                break;
            }
        }
    }
    // Anchored controls keep their distances to the anchored edges of the client area.
    std::vector<TControl*> anchored;
    for (TControl* c : FControls)
        if (c->FAlign == alNone && c->FAnchors != DefaultAnchors) anchored.push_back(c);
    if (anchored.empty()) return;
    const TRect client = ClientRect();
    for (TControl* c : anchored) {
        const TPoint o = c->FOriginalParentSize;
        // Without a recorded original parent size there is nothing to measure against, so the
        // control is skipped.
        if (o.X <= 0 || o.Y <= 0) continue;
        const TPoint r = c->FAnchorRules;
        int l = c->FLeft, t = c->FTop, w = c->FWidth, h = c->FHeight;
        const TAnchors a = c->FAnchors;
        if (a & AnchorBit(akRight)) {
            if (a & AnchorBit(akLeft))
                w = client.Width() - (o.X - r.X);
            else
                l = client.Width() - (o.X - r.X);
        } else if (!(a & AnchorBit(akLeft))) {
            // With neither side anchored, r.X is scaled by the width ratio and the control is
            // centred on it: r.X 100, o.X 400 and client 800 give 200, so l = 200 - w / 2.
            l = MulDiv(r.X, client.Width(), o.X) - w / 2;
        }
        if (a & AnchorBit(akBottom)) {
            if (a & AnchorBit(akTop))
                h = client.Height() - (o.Y - r.Y);
            else
                t = client.Height() - (o.Y - r.Y);
        } else if (!(a & AnchorBit(akTop))) {
            t = MulDiv(r.Y, client.Height(), o.Y) - h / 2;
        }
        // Set only around this call, so SetBounds can tell an anchoring move from an ordinary one.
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
    // With no visible children no size is proposed, and the outputs stay untouched.
    if (!any) return false;
    const TRect client = ClientRect();
    // Adds the difference between outer and client size: children reaching x 150 in a control 200
    // wide with a 180-wide client give a width of 170.
    newWidth = right + (FWidth - client.Width());
    newHeight = bottom + (FHeight - client.Height());
    return true;
}
