// The painting of the tab strip: the pane, the strip behind the tabs, every tab in its style,
// state and side, and the close and scroll buttons, classic or through the theme services.

#include "controls/containers/NuvTabPaint.h"

#include "controls/base/NuvCaptionLayout.h"
#include "controls/base/NuvScale.h"
#include "controls/buttons/NuvButtonFrame.h"
#include "graphics/Nuv3DCaption.h"
#include "graphics/NuvGraphUtils.h"
#include "platform/raster/Canvas.h"
#include "platform/raster/ImageList.h"
#include "themes/NuvClassicPainter.h"
#include "themes/NuvFaceMetrics.h"
#include "themes/NuvThemes.h"

#include <algorithm>
#include <string>

namespace {

bool IsVerticalPosition(TTabPosition p) {
    return p == tpLeft || p == tpRight;
}

// The arrow of a net-style scroll button: lines of 7, 5, 3 and 1 pixels from the base to the tip,
// centred in r.
void DrawNetArrow(TCanvas& c, const TRect& r, bool vertical, bool first, TColor color, int shift) {
    // This is the arrow's bounding box: 7 wide and 4 tall on a vertical strip, 4 wide and 7 tall
    // otherwise. For a 16x16 horizontal button with no shift, x0 = Left+6 and y0 = Top+4.
    const int w = vertical ? 7 : 4, h = vertical ? 4 : 7;
    // shift moves the whole arrow one pixel down and right. DrawTabButton uses it to draw a
    // disabled arrow in two offset colours.
    const int x0 = r.Left + (r.Width() - w) / 2 + shift, y0 = r.Top + (r.Height() - h) / 2 + shift;
    for (int k = 0; k < 4; ++k) {
        // Line k lies k steps from the tip and is 2k + 1 long.
        const int len = 2 * k + 1, off = 3 - k;
        if (vertical) {
            // When first is true, the one-pixel tip (k=3) lands at y0+3, so the base is at y0.
            // Otherwise the tip is at y0 and the base at y0+3.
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
    // tblNormal, and any value not listed, maps to fsNormal.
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
    // A close button gets only its themed detail. A scroll button also carries ffAlone.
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
    // Selected takes precedence over hot.
    face.State = Selected ? fsChecked : Hot ? fsHot : fsNormal;
    face.Rect = R;
    face.TabStyle = TNuvClassicTabStyle(Style);
    face.Side = TNuvFaceSide(Position);
    return face;
}

TNuvTabShape TabShape(const TRect& Rect, TTabPosition Position, bool Selected, TNuvThemeMode Mode,
                      int ClientWidth, int ClientHeight) {
    const int t = FaceMetric(Mode, fmTabNudge);
    TRect r = Rect;
    // Selected tabs grow by 2 pixels on each side. Bottom tabs then rise by t more and right tabs
    // move left by 2t, the same nudge unselected tabs get below. For example, with t=1, a selected
    // bottom tab {10,0,60,20} becomes {8,-3,62,22}.
    if (Selected) {
        r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
        if (Position == tpBottom) r.Top -= t;
        if (Position == tpRight) r.Left -= 2 * t;
        // Clamps along the strip so a grown tab stays inside the client area. A tab at Left 0
        // keeps Left 0 instead of -2.
        if (IsVerticalPosition(Position)) {
            r.Top = std::max(r.Top, 0);
            r.Bottom = std::min(r.Bottom, ClientHeight - t);
        } else {
            r.Left = std::max(r.Left, 0);
            r.Right = std::min(r.Right, ClientWidth - 2 * t);
        }
    } else {
        if (Position == tpBottom) r.Top -= t;
        if (Position == tpRight) r.Left -= 2 * t;
    }
    TRect clip = r;
    // The clip drops the open metric from the side facing the pages, so that edge of a selected
    // face is clipped away. Unselected tabs have open 0, so their clip equals the shape.
    const int open = Selected ? FaceMetric(Mode, fmTabSelectedOpen) : 0;
    switch (Position) {
    case tpTop:
        clip.Bottom -= open;
        break;
    case tpBottom:
        clip.Top += open;
        break;
    case tpLeft:
        clip.Right -= open;
        break;
    case tpRight:
        clip.Left += open;
        break;
    }
    return {r, clip};
}

bool EraseThemedSheetBackground(TNuvCustomSheetControl& Control, TCanvas& Canvas) {
    // Behaviour: under a theme the control erases its page area with the theme's pane; without
    // one the base's erase runs instead.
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
    // A hidden control returns before FTabRect is cleared, so the last strip rectangle stays in
    // place.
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
        // The border is drawn only with toShowBorder and a non-button style.
        if ((FOptions & toShowBorder) && !ButtonStyle()) face.Flags.Include(ffBorder);
        NuvThemeServices().DrawFace(mode, canvas.Handle(), face);
    };
    // Without a strip nothing of the last layout is left to hit.
    auto forgetLayout = [&] {
        FTabList.clear();
        FEnabledButton.fill(false);
    };
    bool anyTab = false;
    // Stops at the first visible tab, since only whether any tab exists matters.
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
    // In multiline mode GetTabArea also measures the rows and may move FFirstTab. The pane takes
    // the rest of the client area: with tpTop and area.Bottom = 24, the pane starts at y = 24.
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
    // The pane is drawn before the tabs, so tabs that grow into its edge paint over it.
    drawPane(pane);
    LayoutTabs(canvas, area, false);
    canvas.Font().Assign(Font());
}

TColor TNuvCustomTabControl::GetStripColor() {
    // The classic strip is the control's own tab background.
    TNuvFace strip;
    strip.SetDetail(ttTabRoot);
    strip.TabStyle = TNuvClassicTabStyle(FTabStyle);
    strip.Color = FTabBKColor;
    // Theme services resolve the strip colour from FTabBKColor, the style and whether the control
    // is being designed.
    const bool designing = (ComponentState() & csDesigning) != 0;
    return NuvThemeServices().TabStripColor(GetEffectiveThemeMode(), strip, designing);
}

void TNuvCustomTabControl::DrawTab(int Index, const TRect& Rect, bool Selected) {
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    // Only an outline face can be turned for side captions.
    if (!canvas.TextMetrics().TrueType) canvas.Font().SetName("Arial");
    // The brush is reset to a solid fill in the tab colour before the owner-draw branch, so
    // OnDrawTab gets a canvas already prepared this way.
    canvas.Brush().Bitmap.reset();
    canvas.Brush().Style = bsSolid;
    canvas.Brush().Color = GetTabColor(Index);
    if (FOwnerDraw) {
        if (OnDrawTab) OnDrawTab(this, Index, Rect, Selected);
        return;
    }
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    TNuvThemeServices& services = NuvThemeServices();
    // The last tab in the laid-out list gets Followed set to false, because no tab comes after it.
    const bool lastTab = !FTabList.empty() && FTabList.back().RefIndex == Index;
    const bool hot = Index == FHotTabIndex;
    std::string text;
    GetTabCaption(Index, text);

    TRect clip = Rect;
    TNuvFace face = TabFace(FTabStyle, FTabPosition, Selected, hot, Rect);
    face.Color = GetTabColor(Index);
    face.Followed = !lastTab;
    if (BackgroundFromParent())
        face.Beneath = [this](TCanvas& c, const TRect& r) { BackDrawArea(c, r, TPoint{0, 0}, 0); };
    // A tab whose face grows when selected takes the shape the face metrics give it; a theme
    // paints a tab of another side as a top tab turned there.
    if (services.TabFaceGrows(mode, face)) {
        const TNuvTabShape shape =
            TabShape(Rect, FTabPosition, Selected, mode, ClientWidth(), ClientHeight());
        face.Rect = shape.Rect;
        clip = shape.Clip;
    }
    // The face painter returns the rectangle used for content. The focus rectangle comes from it,
    // and the caption box is that rectangle inset by 2.
    TRect r = services.DrawTabFace(mode, canvas.Handle(), face, clip);

    const TRect focus = r;
    TRect c{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};

    TCustomImageList* images = ImageList();
    // The image index equals the tab index and is drawn only when the list holds it. Top and
    // bottom tabs put the image on the left, left tabs at the bottom, and right tabs at the top.
    // The caption box then shrinks by the image plus two gaps: with iw=16 and gap 2, c.Left moves
    // by 20.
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
            c.Bottom -= ih + 2 * FImageGap;
            break;
        case tpRight:
            images->Draw(canvas, c.Left + (c.Width() - iw) / 2, c.Top + FImageGap, Index);
            c.Top += ih + 2 * FImageGap;
            break;
        }
    } else {
        // Without an image, a 3-pixel margin is left on the side where the caption starts.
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

    // While designing, the theme's caption colour is skipped and the font keeps its own colour.
    if (!(ComponentState() & csDesigning)) {
        // A look without a text colour for the detail (the classic look has none) leaves the
        // font's own.
        const TColor text = NuvThemeServices().GetThemeColor(
            mode, ::GetDetails(teTab, ThemedTabCaptionDetail(Index == TabIndex(), hot)), TmtTextColor);
        if (text != clNone) canvas.Font().SetColor(text);
    }
    // The hot colour is applied unless the theme mode is native.
    if (hot && NuvThemeServices().UseTheme(mode) != ttmNative) canvas.Font().SetColor(FHotColor);

    const bool vertical = IsVerticalPosition(FTabPosition);
    // Left captions turn 90 degrees and right captions 270 degrees. Horizontal captions stay
    // unturned.
    const TNuvQuietCaptionTurn turn(*FFont3D, !vertical ? 0 : FTabPosition == tpLeft ? 90 : 270);
    if (!vertical) {
        if (!(FOptions & toShowAccelChar)) format |= DT_NOPREFIX;
    } else {
        // Side captions are measured turned, then aligned to the bottom centre on left tabs and
        // the top centre on right tabs.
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
        // The focus rectangle is inset 1 pixel on button styles and 3 on other tabs.
        const int d = FTabStyle == tsButtons || FTabStyle == tsFlatButtons ? 1 : 3;
        canvas.Brush().Style = bsSolid;
        canvas.Font().SetColor(clBlack);
        NuvDrawFocusRect(canvas, {focus.Left + d, focus.Top + d, focus.Right - d, focus.Bottom - d}, NuvControlScale(*this));
    }
}

void TNuvCustomTabControl::DrawTabButton(TNuvTabButtonKind Kind) {
    if (Kind == tbkNone || Kind == tbkTab) return;
    TCanvas& canvas = Canvas();
    const TRect r = GetButtonRect(Kind);
    // This reads the enabled state LayoutTabs stored, not a fresh computation, so it reflects the
    // last layout.
    const bool enabled = FEnabledButton[std::size_t(Kind)];
    const bool vertical = IsVerticalPosition(FTabPosition);
    const bool first = Kind == tbkScrollLeft;
    if (FTabStyle == tsNetTabs) {
        // Net-style buttons get a 3D frame only when enabled and either down (last argument true)
        // or hot (false). A normal button draws no frame.
        if (enabled && Kind == FDownButton)
            Draw3DFrame(canvas.Handle(), r, false, TNuvFrameSides::All(), GetStripColor(), true);
        else if (enabled && Kind == FHotButton)
            Draw3DFrame(canvas.Handle(), r, false, TNuvFrameSides::All(), GetStripColor(), false);
        if (Kind == tbkClose) {
            // The 14x13 glyph sits 2 pixels into the 16x16 button.
            if (FCloseBtnBitmap) canvas.Draw(r.Left + 2, r.Top + 2, *FCloseBtnBitmap);
        } else if (enabled) {
            DrawNetArrow(canvas, r, vertical, first, clBlack, 0);
        } else {
            // A disabled arrow draws a highlight copy one pixel down and right, then a shadow copy
            // on top.
            DrawNetArrow(canvas, r, vertical, first, clBtnHighlight, 1);
            DrawNetArrow(canvas, r, vertical, first, clBtnShadow, 0);
        }
        return;
    }
    // All other styles draw the button as a theme face built from its enabled, hot and down state.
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
