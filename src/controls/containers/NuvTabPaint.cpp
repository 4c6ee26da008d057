// The painting of the tab strip: the pane, the strip behind the tabs, every tab in its style,
// state and side, and the close and scroll buttons, classic or through the theme services.

#include "controls/containers/NuvTabPaint.h"

#include "controls/base/NuvCaptionLayout.h"
#include "controls/buttons/NuvButtonFrame.h"
#include "graphics/Nuv3DCaption.h"
#include "graphics/NuvBmp.h"
#include "graphics/NuvGraphUtils.h"
#include "platform/raster/Canvas.h"
#include "platform/raster/ImageList.h"
#include "themes/NuvClassicPainter.h"
#include "themes/NuvThemes.h"
#include "themes/NuvVisualStyles.h"

#include <algorithm>
#include <numbers>
#include <string>

namespace {

// The visual-styles property ids of an element's fill and text colours.
constexpr int FillColorProp = 3802;
constexpr int TextColorProp = 3803;

bool IsVerticalPosition(TTabPosition p) {
    return p == tpLeft || p == tpRight;
}

// The arrow of a net-style scroll button: lines of 7, 5, 3 and 1 pixels from the base to the tip,
// centred in r.
void DrawNetArrow(TCanvas& c, const TRect& r, bool vertical, bool first, TColor color, int shift) {
    const int w = vertical ? 7 : 4, h = vertical ? 4 : 7;
    const int x0 = r.Left + (r.Width() - w) / 2 + shift, y0 = r.Top + (r.Height() - h) / 2 + shift;
    for (int k = 0; k < 4; ++k) {
        // Line k lies k steps from the tip and is 2k + 1 long.
        const int len = 2 * k + 1, off = 3 - k;
        if (vertical) {
            const int y = first ? y0 + k : y0 + 3 - k;
            c.FillRect({x0 + off, y, x0 + off + len, y + 1}, color);
        } else {
            const int x = first ? x0 + k : x0 + 3 - k;
            c.FillRect({x, y0 + off, x + 1, y0 + off + len}, color);
        }
    }
}

} // namespace

// ---- tables -----------------------------------------------------------------------------------

TNuvFaceState TabButtonFaceState(TNuvTabButtonLook Look) {
    switch (Look) {
    case tblDisabled:
        return fsDisabled;
    case tblPressed:
        return fsPressed;
    case tblHot:
        return fsHot;
    case tblNormal:
        break;
    }
    return fsNormal;
}

TNuvFace TabButtonFace(TNuvTabButtonKind Kind, bool VerticalStrip, TNuvTabButtonLook Look, const TRect& R) {
    TNuvFace face;
    if (Kind == tbkClose) {
        face.SetDetail(ThemedTabCloseDetail(Look));
    } else {
        face.SetDetail(ThemedTabScrollDetail(VerticalStrip, Kind == tbkScrollLeft, Look));
        face.Flags.Include(ffAlone);
    }
    face.State = TabButtonFaceState(Look);
    face.Rect = R;
    return face;
}

TNuvFace TabFace(TNuvTabStyle Style, TTabPosition Position, bool Selected, bool Hot, const TRect& R) {
    TNuvFace face;
    face.SetDetail(ThemedTabItemDetail(Selected, Hot));
    face.State = Selected ? fsChecked : Hot ? fsHot : fsNormal;
    face.Rect = R;
    face.TabStyle = TNuvClassicTabStyle(Style);
    face.Side = TNuvFaceSide(Position);
    return face;
}

TNuvTabShape TabShape(const TRect& Rect, TTabPosition Position, bool Selected, bool Themed, int ClientWidth,
                      int ClientHeight) {
    const int t = Themed ? 1 : 0;
    TRect r = Rect;
    if (Selected) {
        r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
        if (Position == tpBottom) r.Top -= t;
        if (Position == tpRight) r.Left -= 2 * t;
        if (IsVerticalPosition(Position)) {
            r.Top = std::max(r.Top, 0);
            r.Bottom = std::min(r.Bottom, ClientHeight - t);
        } else {
            r.Left = std::max(r.Left, 0);
            r.Right = std::min(r.Right, ClientWidth - 2 * t);
        }
    } else if (Themed) {
        if (Position == tpBottom) r.Top -= 1;
        if (Position == tpRight) r.Left -= 2;
    }
    TRect clip = r;
    if (Selected && Themed) switch (Position) {
        case tpTop:
            clip.Bottom -= 1;
            break;
        case tpBottom:
            clip.Top += 1;
            break;
        case tpLeft:
            clip.Right -= 1;
            break;
        case tpRight:
            clip.Left += 1;
            break;
        }
    return {r, clip};
}

TColor PlatformPaneColor(TNuvThemeServices& Services) {
    if (!Services.ThemesEnabled(ttmPlatform)) return clInfoBk;
    // The platform has no colour for the pane: the middle of a painted one stands for it.
    TBitmap probe(16, 16, pf32bit);
    Services.DrawElement(ttmPlatform, probe.Canvas().Handle(), ttPane, TRect{0, 0, 16, 16}, nullptr);
    return probe.GetPixel(8, 8);
}

bool EraseThemedSheetBackground(TNuvCustomSheetControl& Control, TCanvas& Canvas) {
    if (!Control.IsThemed()) return false;
    const TRect c = Control.ClientRect();
    NuvThemeServices().DrawElement(Control.GetEffectiveThemeMode(), Canvas.Handle(), ttPane,
                                   TRect{c.Left - 4, c.Top - 4, c.Right + 4, c.Bottom + 4}, nullptr);
    return true;
}

// ---- the sheet control's erase and the tab control's painting ----------------------------------

bool TNuvCustomSheetControl::ErasePane(HDC DC) {
    return EraseThemedSheetBackground(*this, *DC);
}

void TNuvCustomTabControl::Paint() {
    if (!Showing()) return;
    FTabRect = TRect{};
    TCanvas& canvas = Canvas();
    const TRect client = ClientRect();
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    auto drawPane = [&](const TRect& pane) {
        TNuvFace face;
        face.SetDetail(ttPane);
        face.Rect = pane;
        face.Color = Color();
        // The classic pane stands on the control's background, which covers the strip too.
        face.Beneath = [this](TCanvas&, const TRect&) { FillBackground(); };
        if ((FOptions & toShowBorder) && !ButtonStyle()) face.Flags.Include(ffBorder);
        NuvThemeServices().DrawFace(mode, canvas.Handle(), face);
    };
    // Without a strip nothing of the last layout is left to hit.
    auto forgetLayout = [&] {
        FTabList.clear();
        FEnabledButton.fill(false);
    };
    bool anyTab = false;
    for (int i = 0; i < PageCount() && !anyTab; ++i)
        anyTab = IsTabVisible(i);
    if (!anyTab && (FOptions & toNoTabIfEmpty)) {
        forgetLayout();
        drawPane(client);
        return;
    }
    if (!FShowTabs) {
        forgetLayout();
        return;
    }
    TRect area = GetTabArea();
    TRect pane = client;
    switch (FTabPosition) {
    case tpTop:
        pane.Top = area.Bottom;
        break;
    case tpBottom:
        pane.Bottom = area.Top;
        break;
    case tpLeft:
        pane.Left = area.Right;
        break;
    case tpRight:
        pane.Right = area.Left;
        break;
    }
    drawPane(pane);
    LayoutTabs(canvas, area, false);
    canvas.Font().Assign(Font());
}

TColor TNuvCustomTabControl::GetStripColor() {
    // Colour choice: the classic strip is the control's own tab background (lighter for the net
    // style); a theme's comes from the theme or the platform's pane.
    if (!IsThemed())
        return FTabStyle == tsNetTabs ? OffsetColorChannels(FTabBKColor, 20, 20, 20) : FTabBKColor;
    TNuvThemeServices& services = NuvThemeServices();
    const bool designing = (ComponentState() & csDesigning) != 0;
    if (!designing && services.UseTheme(GetEffectiveThemeMode()) == ttmNative)
        return services.GetThemeColor(ttmNative, teTab, 1, 0, FillColorProp);
    return PlatformPaneColor(services);
}

void TNuvCustomTabControl::DrawTab(int Index, const TRect& Rect, bool Selected) {
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    // Only an outline face can be turned for side captions.
    if (!canvas.TextMetrics().TrueType) canvas.Font().SetName("Arial");
    canvas.Brush().Bitmap.reset();
    canvas.Brush().Style = bsSolid;
    canvas.Brush().Color = GetTabColor(Index);
    if (FOwnerDraw) {
        if (OnDrawTab) OnDrawTab(this, Index, Rect, Selected);
        return;
    }
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    // Placement, not painter: a theme has a top tab alone, which stands a pixel nearer the pages
    // on the bottom and right and is turned there through a bitmap, in every style.
    const bool themePlaced = IsThemed();
    const bool lastTab = !FTabList.empty() && FTabList.back().RefIndex == Index;
    const bool hot = Index == FHotTabIndex;
    std::string text;
    GetTabCaption(Index, text);

    // Tabs grow when selected; the button styles keep their place.
    const bool grows = themePlaced || (FTabStyle != tsButtons && FTabStyle != tsFlatButtons);
    TNuvTabShape shape{Rect, Rect};
    if (grows) shape = TabShape(Rect, FTabPosition, Selected, themePlaced, ClientWidth(), ClientHeight());
    TNuvFace face = TabFace(FTabStyle, FTabPosition, Selected, hot, shape.Rect);
    face.Color = GetTabColor(Index);
    face.Followed = !lastTab;
    if (BackgroundFromParent())
        face.Beneath = [this](TCanvas& c, const TRect& r) { BackDrawArea(c, r, TPoint{0, 0}, 0); };
    TRect r = DrawTabFace(face, shape.Clip, themePlaced && FTabPosition != tpTop);

    const TRect focus = r;
    TRect c{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};

    TCustomImageList* images = ImageList();
    if (TabImagesAvailable() && Index < images->Count()) {
        const int iw = images->Width(), ih = images->Height();
        switch (FTabPosition) {
        case tpTop:
        case tpBottom:
            images->Draw(canvas, c.Left + FImageGap, c.Top + (c.Height() - ih) / 2, Index);
            c.Left += iw + 2 * FImageGap;
            break;
        case tpLeft:
            images->Draw(canvas, c.Left + (c.Width() - iw) / 2, c.Bottom - FImageGap - ih, Index);
            c.Bottom -= iw + 2 * FImageGap;
            break;
        case tpRight:
            images->Draw(canvas, c.Left + (c.Width() - iw) / 2, c.Top + FImageGap, Index);
            c.Top += iw + 2 * FImageGap;
            break;
        }
    } else {
        switch (FTabPosition) {
        case tpTop:
        case tpBottom:
            c.Left += 3;
            break;
        case tpLeft:
            c.Bottom -= 3;
            break;
        case tpRight:
            c.Top += 3;
            break;
        }
    }

    unsigned format =
        NuvAlignmentTextFlags(FTabAlignment) | DT_SINGLELINE | DrawTextBiDiModeFlagsReadingOnly();

    if (!(ComponentState() & csDesigning)) {
        // A look without a text colour for the detail (the classic look has none) leaves the
        // font's own.
        const TColor text = NuvThemeServices().GetThemeColor(
            mode, ::GetDetails(teTab, ThemedTabCaptionDetail(Index == TabIndex(), hot)), TextColorProp);
        if (text != clNone) canvas.Font().SetColor(text);
    }
    if (hot && NuvThemeServices().UseTheme(mode) != ttmNative) canvas.Font().SetColor(FHotColor);

    const bool vertical = IsVerticalPosition(FTabPosition);
    const TNuvQuietCaptionTurn turn(*FFont3D, !vertical ? 0 : FTabPosition == tpLeft ? 90 : 270);
    if (!vertical) {
        if (!(FOptions & toShowAccelChar)) format |= DT_NOPREFIX;
    } else {
        FFont3D->SetPosXY(0, 0);
        TRect m{c.Left, c.Top, c.Right - 1, c.Bottom};
        CalcText3DRect(text, FFont3D.get(), format, 0, (FOptions & toShowAccelChar) != 0, false,
                       canvas.Font(), m);
        c = NuvAlignRect(m, c, FTabPosition == tpLeft ? agBottomCenter : agTopCenter);
    }
    TNuvDrawTextStyles styles;
    styles.Include(IsTabEnabled(Index) ? dtEnabled : dtDisabled);
    styles.Include(dt3DDisabled);
    styles.Include(dtClip);
    DrawText3D(canvas, text, FFont3D.get(), nullptr, styles, format, c);
    canvas.Font().Assign(Font());

    if ((FOptions & toShowFocusRect) && TabStop() && Focused() && Selected) {
        const int d = FTabStyle == tsButtons || FTabStyle == tsFlatButtons ? 1 : 3;
        canvas.Brush().Style = bsSolid;
        canvas.Font().SetColor(clBlack);
        canvas.DrawFocusRect({focus.Left + d, focus.Top + d, focus.Right - d, focus.Bottom - d});
    }
}

TRect TNuvCustomTabControl::DrawTabFace(const TNuvFace& Face, const TRect& Clip, bool Turned) {
    TCanvas& canvas = Canvas();
    TNuvThemeServices& services = NuvThemeServices();
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    if (!Turned) {
        return services.DrawFace(mode, canvas.Handle(), Face, &Clip).Content;
    }
    // Other sides paint a top tab off screen and turn it so that its open side faces the pages.
    const TRect& R = Face.Rect;
    const int w = R.Width(), h = R.Height();
    if (w <= 0 || h <= 0) return R;
    const bool vertical = IsVerticalPosition(FTabPosition);
    TBitmap b(vertical ? h : w, vertical ? w : h, pf32bit);
    TBitmap b2(w, h, pf32bit);
    const TRect bRect{0, 0, b.Width(), b.Height()};
    if (NuvVisualStyles().CustomStyleActive())
        services.DrawElement(mode, b.Canvas().Handle(), ttBody,
                             TRect{bRect.Left - 4, bRect.Top - 4, bRect.Right + 4, bRect.Bottom + 4},
                             nullptr);
    TNuvFace top = Face;
    top.Rect = bRect;
    top.Side = fsdTop;
    services.DrawFace(mode, b.Canvas().Handle(), top);
    switch (FTabPosition) {
    case tpBottom:
        FlipBitmapVertical(b, b2);
        break;
    case tpLeft:
        RotateBitmap(b, b2, std::numbers::pi / 2);
        break;
    case tpRight:
        RotateBitmap(b, b2, 3 * std::numbers::pi / 2);
        break;
    case tpTop:
        break;
    }
    canvas.CopyRect(Clip, b2,
                    TRect{Clip.Left - R.Left, Clip.Top - R.Top, Clip.Right - R.Left, Clip.Bottom - R.Top});
    return R;
}

void TNuvCustomTabControl::DrawTabButton(TNuvTabButtonKind Kind) {
    if (Kind == tbkNone || Kind == tbkTab) return;
    TCanvas& canvas = Canvas();
    const TRect r = GetButtonRect(Kind);
    const bool enabled = FEnabledButton[std::size_t(Kind)];
    const bool vertical = IsVerticalPosition(FTabPosition);
    const bool first = Kind == tbkScrollLeft;
    if (FTabStyle == tsNetTabs) {
        if (enabled && Kind == FDownButton)
            Draw3DFrame(canvas.Handle(), r, false, TNuvFrameSides::All(), GetStripColor(), true);
        else if (enabled && Kind == FHotButton)
            Draw3DFrame(canvas.Handle(), r, false, TNuvFrameSides::All(), GetStripColor(), false);
        if (Kind == tbkClose) {
            if (FCloseBtnBitmap) canvas.Draw(r.Left + 2, r.Top + 2, *FCloseBtnBitmap);
        } else if (enabled) {
            DrawNetArrow(canvas, r, vertical, first, clBlack, 0);
        } else {
            DrawNetArrow(canvas, r, vertical, first, clBtnHighlight, 1);
            DrawNetArrow(canvas, r, vertical, first, clBtnShadow, 0);
        }
        return;
    }
    const TNuvTabButtonLook look = TabButtonLook(enabled, Kind == FHotButton, Kind == FDownButton);
    NuvThemeServices().DrawFace(GetEffectiveThemeMode(), canvas.Handle(),
                                TabButtonFace(Kind, vertical, look, r));
}

void TNuvCustomTabControl::MakeCloseGlyph() {
    FCloseBtnBitmap = std::make_unique<TBitmap>(14, 13);
    // The net style's close glyph is the classic flat picture in every theme, cut to its cross.
    TNuvFace face = TabButtonFace(tbkClose, false, tblNormal, TRect{-1, -1, 15, 14});
    face.Flags.Include(ffFlat);
    PaintClassicFace(FCloseBtnBitmap->Canvas(), face);
    FCloseBtnBitmap->Transparent = true;
}
