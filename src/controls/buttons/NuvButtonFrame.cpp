#include "controls/buttons/NuvButtonFrame.h"

#include "platform/raster/Bitmap.h"
#include "themes/NuvThemes.h"

#include <memory>

int ButtonBorderWidth(TNuvUserButtonStyle Style) {
    switch (Style) {
    case ubsWin31:
        return 3;
    case ubsFlat:
    case ubsFlatUnColored:
    case ubsExplorer:
    case ubsExplorerColored:
    case ubsCombo:
    case ubsOffice:
    case ubsOfficeTransp:
        return 1;
    default:
        return 2;
    }
}

bool IsFlatButtonStyle(TNuvUserButtonStyle Style) {
    return (Style >= ubsDelphiFlat && Style <= ubsExplorerColored) || Style == ubsOffice ||
           Style == ubsOfficeTransp || Style == ubsWin40Ext;
}

bool IsDownButtonState(TNuvButtonState State) {
    return State == bsOptionSet || State == bsDown || State == bsDropDownOpen || State == bsDisabledDown;
}

namespace {

bool Has(TNuvButtonFrameFlags Flags, TNuvButtonFrameFlag f) {
    return (Flags & ButtonFrameBit(f)) != 0;
}

bool IsDisabledState(TNuvButtonState State) {
    return State == bsDisabledUp || State == bsDisabledDown;
}

// Pressed looks follow the mouse: pressed, opened or held down while disabled.
bool IsPressedState(TNuvButtonState State) {
    return State == bsDown || State == bsDropDownOpen || State == bsDisabledDown;
}

} // namespace

TThemedButton ThemedPushButtonDetail(TNuvButtonState State, TNuvButtonFrameFlags Flags) {
    TThemedButton detail = Has(Flags, bffHot)              ? tbPushButtonHot
                           : Has(Flags, bffDefaultFocused) ? tbPushButtonDefaulted
                                                           : tbPushButtonNormal;
    if (IsDownButtonState(State)) detail = tbPushButtonPressed;
    if (IsDisabledState(State)) detail = tbPushButtonDisabled;
    return detail;
}

TThemedComboBox ThemedComboButtonDetail(TNuvButtonState State, TNuvButtonFrameFlags Flags) {
    TThemedComboBox detail = Has(Flags, bffHot) ? tcDropDownButtonHot : tcDropDownButtonNormal;
    if (IsDownButtonState(State)) detail = tcDropDownButtonPressed;
    if (IsDisabledState(State)) detail = tcDropDownButtonDisabled;
    return detail;
}

TThemedToolBar ThemedToolButtonDetail(TNuvButtonState State, TNuvButtonFrameFlags Flags) {
    const int base = Has(Flags, bffDropDownPart)      ? int(ttbSplitButtonDropDownNormal)
                     : Has(Flags, bffHasDropDownPart) ? int(ttbSplitButtonNormal)
                                                      : int(ttbButtonNormal);
    // Offsets within each run of details: normal, hot, pressed, disabled, checked, checked hot.
    int offset = 0;
    if (Has(Flags, bffHot)) offset = State == bsOptionSet ? 5 : 1;
    if (State == bsOptionSet && !Has(Flags, bffHot)) offset = 4;
    if (IsPressedState(State)) offset = 2;
    if (IsDisabledState(State)) offset = 3;
    return TThemedToolBar(base + offset);
}

namespace {

void FocusInside(TCanvas& Canvas, const TRect& Frame, int Inset) {
    Canvas.Brush().Style = bsSolid;
    Canvas.DrawFocusRect(Frame.Inflated(-Inset, -Inset));
}

// The checked face: single pixels of Color and white in turn, from the device origin.
std::shared_ptr<const TBitmap> CheckedPattern(TColor Color) {
    auto pattern = std::make_shared<TBitmap>(8, 8);
    const TColor face = ColorToRGB(Color), white = RGB(255, 255, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern->SetPixel(x, y, (x + y) % 2 == 0 ? white : face);
    return pattern;
}

void Line(TCanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color) {
    // Horizontal or vertical, the end point left out.
    Canvas.FillRect(TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + (x1 == x2 ? 1 : 0),
                          std::max(y1, y2) + (y1 == y2 ? 1 : 0)},
                    Color);
}

void Outline(TCanvas& Canvas, const TRect& R, TColor Color) {
    if (R.IsEmpty()) return;
    Canvas.FillRect({R.Left, R.Top, R.Right, R.Top + 1}, Color);
    Canvas.FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Color);
    Canvas.FillRect({R.Left, R.Top, R.Left + 1, R.Bottom}, Color);
    Canvas.FillRect({R.Right - 1, R.Top, R.Right, R.Bottom}, Color);
}

void Edge(TCanvas& Canvas, TRect R, unsigned EdgeKind, unsigned Flags) {
    Canvas.DrawEdge(R, EdgeKind, Flags);
}

void OfficeFrame(TCanvas& Canvas, bool Hot, TColor Color, TNuvButtonFrameFlags Flags, TNuvButtonState State,
                 TNuvUserButtonStyle Style, TRect& Rect) {
    TColor fill = Color;
    if (IsDownButtonState(State)) fill = TColor(0xF7DFD6);
    if (Hot) fill = State == bsOptionSet ? TColor(0xE0A88D) : TColor(0xEFD3C6);
    auto keep = Canvas.Save(spPen | spBrush);
    if (fill != Color) {
        Canvas.Pen() = TPen{TColor(0xC66931), 1, psSolid, pmCopy};
        Canvas.Brush().Color = fill;
        Canvas.Brush().Style = bsSolid;
        Canvas.Brush().Bitmap.reset();
        Canvas.Rectangle(Rect);
    } else if (Style == ubsOffice) {
        Canvas.FillRect(Rect, Color);
    }
    const TRect frame = Rect;
    Rect.Inflate(-3, -3);
    if (Has(Flags, bffFocused)) FocusInside(Canvas, frame, 3);
    if (IsDownButtonState(State)) Rect.Offset(1, 1);
}

} // namespace

void DrawClassicButtonFrame(TCanvas& Canvas, bool Hot, TColor Color, TNuvButtonFrameFlags Flags,
                            TNuvButtonState State, TNuvUserButtonStyle Style, TRect& Rect) {
    auto keep = Canvas.Save(spPen | spBrush);
    const bool down = IsDownButtonState(State);
    const bool flatRange = Style >= ubsDelphiFlat && Style <= ubsExplorerColored;
    if (Style != ubsExplorer && Style != ubsExplorerColored) {
        if (State == bsOptionSet && !(Hot && flatRange)) {
            TBrush checked;
            checked.Bitmap = CheckedPattern(Color);
            Canvas.Brush() = checked;
            Canvas.FillRect(Rect);
        } else {
            Canvas.FillRect(Rect, Color);
        }
    }
    if (!down && Has(Flags, bffDefaultFocused)) {
        Outline(Canvas, Rect, clWindowFrame);
        Rect.Inflate(-1, -1);
    }
    const TRect frame = Rect;
    TRect r = Rect;
    switch (Style) {
    case ubsWin31:
        Edge(Canvas, r, BDR_SUNKENOUTER, BF_TOPLEFT | BF_SOFT);
        Edge(Canvas, r, BDR_RAISEDOUTER, BF_BOTTOMRIGHT);
        r.Inflate(-1, -1);
        if (down) {
            Edge(Canvas, r, BDR_SUNKENINNER, BF_TOPLEFT);
        } else {
            Canvas.DrawEdge(r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
            Canvas.DrawEdge(r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        }
        break;
    case ubsWin40:
        if (down) {
            Edge(Canvas, r, EDGE_SUNKEN, BF_RECT);
        } else {
            Canvas.DrawEdge(r, BDR_RAISEDOUTER, BF_RECT | BF_SOFT | BF_ADJUST);
            Canvas.DrawEdge(r, BDR_RAISEDINNER, BF_RECT);
        }
        break;
    case ubsDelphi:
        Outline(Canvas, r, clBlack);
        r.Inflate(-1, -1);
        if (down) {
            Line(Canvas, r.Left, r.Top, r.Right, r.Top, clBtnShadow);
            Line(Canvas, r.Left, r.Top, r.Left, r.Bottom, clBtnShadow);
        } else {
            Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT);
        }
        break;
    case ubsDelphiFlat:
    case ubsFlat:
    case ubsFlatUnColored:
    case ubsNavigator:
    case ubsExplorer:
    case ubsExplorerColored: {
        const bool outlined = Style == ubsDelphiFlat || Style == ubsNavigator;
        if (down) {
            if (outlined) {
                Outline(Canvas, r, Canvas.Pen().Color);
                r.Inflate(-1, -1);
            }
            Edge(Canvas, r, BDR_SUNKENOUTER, BF_RECT);
        } else if (Hot) {
            if (outlined) {
                Outline(Canvas, r, Canvas.Pen().Color);
                r.Inflate(-1, -1);
            }
            Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT);
        }
        break;
    }
    case ubsIntegrated:
    case ubsCombo:
        if (down) {
            Outline(Canvas, r, clBtnShadow);
        } else if (!r.IsEmpty()) {
            Outline(Canvas, r, clBlack);
            Line(Canvas, r.Left, r.Top, r.Right - 1, r.Top, clBtnFace);
            Line(Canvas, r.Left, r.Top, r.Left, r.Bottom - 1, clBtnFace);
            const TRect inner = r.Inflated(-1, -1);
            Outline(Canvas, inner, clWhite);
            if (!inner.IsEmpty()) {
                Line(Canvas, inner.Right - 1, inner.Top, inner.Right - 1, inner.Bottom, clBtnShadow);
                Line(Canvas, inner.Left, inner.Bottom - 1, inner.Right, inner.Bottom - 1, clBtnShadow);
            }
        }
        break;
    case ubsWin40Ext:
        if (down)
            Edge(Canvas, r, EDGE_SUNKEN, BF_RECT);
        else if (Hot)
            Edge(Canvas, r, EDGE_RAISED, BF_RECT);
        else
            Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT);
        break;
    case ubsOffice:
    case ubsOfficeTransp:
        break;
    }
    if (Has(Flags, bffFocused)) FocusInside(Canvas, frame, down ? 4 : 3);
    Rect = frame.Inflated(-3, -3);
    if (down) Rect.Offset(1, 1);
}

bool DrawButtonFrame(TCanvas& Canvas, bool Hot, TNuvThemeMode ThemeMode, TColor Color,
                     TNuvButtonFrameFlags Flags, TNuvButtonState State, TNuvUserButtonStyle Style,
                     TRect& Rect) {
    if (Hot) Flags |= ButtonFrameBit(bffHot);
    if (Has(Flags, bffThemed) && ThemeMode != ttmNone) {
        TNuvThemeServices& services = NuvThemeServices();
        switch (Style) {
        case ubsWin31:
        case ubsWin40:
        case ubsDelphi:
        case ubsIntegrated:
        case ubsWin40Ext:
            services.DrawElement(ThemeMode, &Canvas, ThemedPushButtonDetail(State, Flags), Rect, nullptr);
            break;
        case ubsCombo:
            services.DrawElement(ThemeMode, &Canvas, ThemedComboButtonDetail(State, Flags), Rect, nullptr);
            break;
        default:
            services.DrawElement(ThemeMode, &Canvas, ThemedToolButtonDetail(State, Flags), Rect, nullptr);
            break;
        }
        Rect.Inflate(-3, -3);
        if (Has(Flags, bffFocused)) {
            auto keep = Canvas.Save(spBrush);
            Canvas.DrawFocusRect(Rect);
        }
        return true;
    }
    if (Style == ubsOffice || Style == ubsOfficeTransp) {
        OfficeFrame(Canvas, Hot, Color, Flags, State, Style, Rect);
        return false;
    }
    DrawClassicButtonFrame(Canvas, Hot, Color, Flags, State, Style, Rect);
    return false;
}
