// The classic pictures of the tab strip: the tabs in each classic style, and the strip's own
// buttons. The close button is the small caption close picture; a scroll button is a whole raised
// button with its arrow a quarter of its side deep, which a spin pair's half is not, so the strip
// flags its arrows as standing alone.

#include "graphics/NuvGraphUtils.h"
#include "themes/NuvClassicPainter.h"

namespace {

constexpr int SpinPartUp = 1, SpinPartDown = 2, SpinPartUpHorz = 3, SpinPartDownHorz = 4;

bool IsSmallClose(const TThemedElementDetails& Details) {
    return Details.Element == teWindow && Details.Part == GetDetails(twSmallCloseButtonNormal).Part;
}

bool IsSpinArrow(const TThemedElementDetails& Details) {
    return Details.Element == teSpin && Details.Part >= SpinPartUp && Details.Part <= SpinPartDownHorz;
}

unsigned FrameControlState(const TNuvFace& Face) {
    unsigned state = Face.Has(ffFlat) ? DFCS_FLAT : 0u;
    switch (Face.State) {
    case fsDisabled:
    case fsCheckedDisabled:
        return state | DFCS_INACTIVE;
    case fsPressed:
    case fsChecked:
    case fsOpened:
        return state | DFCS_PUSHED;
    case fsHot:
        return state | DFCS_HOT;
    case fsNormal:
        break;
    }
    return state;
}

// The spin pair laid horizontally calls its right-pointing half "up".
unsigned ScrollGlyph(int Part) {
    switch (Part) {
    case SpinPartDown:
        return DFCS_SCROLLDOWN;
    case SpinPartUpHorz:
        return DFCS_SCROLLRIGHT;
    case SpinPartDownHorz:
        return DFCS_SCROLLLEFT;
    default:
        return DFCS_SCROLLUP;
    }
}

bool IsTabItem(const TThemedElementDetails& Details) {
    return Details.Element == teTab && Details.Part == GetDetails(ttTopTabItemNormal).Part;
}

bool IsPane(const TThemedElementDetails& Details) {
    return Details == GetDetails(ttPane);
}

bool IsVerticalSide(TNuvFaceSide Side) {
    return Side == fsdLeft || Side == fsdRight;
}

void DrawPolylines(TCanvas& c, const std::vector<TNuvPolyline>& lines, TColor color) {
    c.Pen().Color = color;
    for (const TNuvPolyline& line : lines) {
        if (line.empty()) continue;
        c.MoveTo(line.front().X, line.front().Y);
        for (std::size_t i = 1; i < line.size(); ++i)
            c.LineTo(line[i].X, line[i].Y);
    }
}

void DrawOutline(TCanvas& c, const TNuvTabOutline& outline, TColor light, TColor dark, TColor shadow) {
    const TCanvasStateGuard guard = c.Save(spPen);
    c.Pen().Style = psSolid;
    c.Pen().Width = 1;
    c.Pen().Mode = pmCopy;
    DrawPolylines(c, outline.Light, light);
    DrawPolylines(c, outline.Dark, dark);
    DrawPolylines(c, outline.Shadow, shadow);
}

// The sides of a square tab away from the pages.
TNuvFrameSides SidesAwayFromPages(TNuvFaceSide Side) {
    switch (Side) {
    case fsdBottom:
        return {fsLeft, fsBottom, fsRight};
    case fsdLeft:
        return {fsLeft, fsTop, fsBottom};
    case fsdRight:
        return {fsRight, fsTop, fsBottom};
    case fsdTop:
        break;
    }
    return {fsLeft, fsTop, fsRight};
}

// A push-like frame of the button styles, raised, or set while its tab is selected.
TRect ButtonTabFrame(TCanvas& Canvas, const TRect& R, bool Selected) {
    TNuvFace button;
    button.SetDetail(Selected ? tbPushButtonPressed : tbPushButtonNormal);
    button.State = Selected ? fsChecked : fsNormal;
    button.Rect = R;
    return PaintClassicButtonFrame(Canvas, button);
}

TRect PaintTab(TCanvas& Canvas, const TNuvFace& Face) {
    const bool selected = Face.State == fsChecked;
    TRect r = Face.Rect;
    // Buttons stand clear of the pages below a top strip and above a bottom one.
    auto lessTowardPages = [&](int d) {
        if (Face.Side == fsdTop) r.Bottom -= d;
        if (Face.Side == fsdBottom) r.Top += d;
    };
    switch (Face.TabStyle) {
    case ctsButtons:
        lessTowardPages(4);
        return ButtonTabFrame(Canvas, r, selected);
    case ctsFlatButtons:
        if (Face.Followed) {
            TNuvFace sep;
            sep.SetDetail(ttbSeparatorNormal);
            sep.Rect = {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1};
            PaintClassicFace(Canvas, sep);
        }
        r = {r.Left + 4, r.Top, r.Right - 4, r.Bottom};
        lessTowardPages(4);
        return selected ? ButtonTabFrame(Canvas, r, true) : r;
    case ctsNetTabs:
        if (!selected) {
            // No fill of its own: a line in the face colour just past it parts it from the next.
            if (Face.Followed) {
                const TCanvasStateGuard guard = Canvas.Save(spPen);
                Canvas.Pen().Style = psSolid;
                Canvas.Pen().Width = 1;
                Canvas.Pen().Mode = pmCopy;
                Canvas.Pen().Color = clBtnFace;
                if (IsVerticalSide(Face.Side)) {
                    Canvas.MoveTo(r.Left + 2, r.Bottom);
                    Canvas.LineTo(r.Right - 2, r.Bottom);
                } else {
                    Canvas.MoveTo(r.Right, r.Top + 2);
                    Canvas.LineTo(r.Right, r.Bottom - 2);
                }
            }
            return r;
        }
        PaintClassicBeneath(Canvas, Face);
        DrawOutline(Canvas, NetTabOutline(r, Face.Side), OffsetColorChannels(clBtnHighlight, 20, 20, 20),
                    cl3DDkShadow, cl3DDkShadow);
        return r;
    case ctsSquareTabs:
        PaintClassicBeneath(Canvas, Face);
        Draw3DFrame(&Canvas, r, true, SidesAwayFromPages(Face.Side), clBtnFace, false);
        return r;
    case ctsTabs:
        break;
    }
    PaintClassicBeneath(Canvas, Face);
    DrawOutline(Canvas, ClassicTabOutline(r, Face.Side), clBtnHighlight, cl3DDkShadow, clBtnShadow);
    return r;
}

// The pages' pane: what lies beneath it or its colour, in a sunken two-pixel frame when bordered.
TRect PaintPane(TCanvas& Canvas, const TNuvFace& Face) {
    PaintClassicBeneath(Canvas, Face);
    if (!Face.Has(ffBorder)) return Face.Rect;
    Draw3DFrame(&Canvas, Face.Rect, true, TNuvFrameSides::All(), clBtnFace, false);
    return Face.Rect.Inflated(-2, -2);
}

} // namespace

TNuvTabOutline ClassicTabOutline(const TRect& r, TNuvFaceSide Side) {
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    switch (Side) {
    case fsdBottom:
        return {{{{L, T}, {L, B - 3}, {L + 2, B - 1}}},
                {{{L + 2, B - 1}, {R - 3, B - 1}, {R, B - 4}}, {{R - 1, B - 3}, {R - 1, T - 1}}},
                {{{L + 2, B - 2}, {R - 2, B - 2}}, {{R - 2, B - 3}, {R - 2, T - 1}}}};
    case fsdLeft:
        // The highlight starts in the tab's last column, as the other sides' lines start inside.
        return {{{{R - 1, T}, {L + 2, T}, {L, T + 2}, {L, B - 2}}},
                {{{L + 1, B - 2}, {L + 2, B - 1}, {R, B - 1}}},
                {{{L + 2, B - 2}, {R, B - 2}}}};
    case fsdRight:
        return {{{{L, T}, {R - 3, T}, {R - 1, T + 2}}},
                {{{R - 1, T + 2}, {R - 1, B - 3}, {R - 3, B - 1}, {L - 1, B - 1}}},
                {{{R - 2, T + 2}, {R - 2, B - 2}}, {{R - 3, B - 2}, {L - 1, B - 2}}}};
    case fsdTop:
        break;
    }
    return {{{{L, B - 1}, {L, T + 2}, {L + 2, T}, {R - 2, T}}},
            {{{R - 2, T + 1}, {R - 1, T + 2}, {R - 1, B}}},
            {{{R - 2, T + 2}, {R - 2, B}}}};
}

TNuvTabOutline NetTabOutline(const TRect& r, TNuvFaceSide Side) {
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    switch (Side) {
    case fsdBottom:
        return {{{{L, T}, {L, B}}}, {{{R - 1, T}, {R - 1, B - 1}, {L, B - 1}}}, {}};
    case fsdLeft:
        return {{{{R - 1, T}, {L, T}, {L, B}}}, {{{L + 1, B - 1}, {R, B - 1}}}, {}};
    case fsdRight:
        return {{{{L, T}, {R - 1, T}}}, {{{R - 1, T}, {R - 1, B}}, {{L, B - 1}, {R - 1, B - 1}}}, {}};
    case fsdTop:
        break;
    }
    return {{{{L, B - 1}, {L, T}, {R, T}}}, {{{R - 1, T + 1}, {R - 1, B - 1}}}, {}};
}

bool IsClassicTabStrip(const TThemedElementDetails& Details) {
    return IsSmallClose(Details) || IsTabItem(Details) || IsPane(Details);
}

bool IsClassicTabStripFace(const TNuvFace& Face) {
    const TThemedElementDetails d = Face.Details();
    return IsSmallClose(d) || IsTabItem(d) || IsPane(d) || (Face.Has(ffAlone) && IsSpinArrow(d));
}

TRect PaintClassicTabStrip(TCanvas& Canvas, const TNuvFace& Face) {
    const TThemedElementDetails d = Face.Details();
    if (IsTabItem(d)) return PaintTab(Canvas, Face);
    if (IsPane(d)) return PaintPane(Canvas, Face);
    if (IsSmallClose(d))
        Canvas.DrawFrameControl(Face.Rect, DFC_CAPTION, DFCS_CAPTIONCLOSE | FrameControlState(Face));
    else
        Canvas.DrawFrameControl(Face.Rect, DFC_SCROLL, ScrollGlyph(d.Part) | FrameControlState(Face));
    // Both pictures stand in a two-pixel edge, flat or not.
    return Face.Rect.Inflated(-2, -2);
}

TColor ClassicTabStripColor(const TNuvFace& Face) {
    return Face.TabStyle == ctsNetTabs ? OffsetColorChannels(Face.Color, 20, 20, 20) : Face.Color;
}

bool ClassicTabGrows(const TNuvFace& Face) {
    return Face.TabStyle != ctsButtons && Face.TabStyle != ctsFlatButtons;
}
