// Painting the button bar: the whole picture is built off screen (background, bevel, section
// buttons, items, drop marker, scroll buttons) and reaches the screen in one copy, or, while a
// section opens softly, as a strip sliding over the previous picture.

#include "controls/base/NuvCaptionLayout.h"
#include "controls/base/NuvImageListBridge.h"
#include "controls/containers/NuvButtonBar.h"
#include "controls/edits/NuvEdit.h"
#include "graphics/NuvGraphUtils.h"
#include "platform/text/Text.h"
#include "themes/NuvThemes.h"

#include <algorithm>

namespace {
// Passed as the system-colour index to GetThemeSysColor when the theme gives no tool-bar fill.
constexpr int ColorBtnFace = 15;

// A theme colour, else the theme's system colour for the property, else clNone.
TColor ThemedTextColor(TNuvThemeMode mode, const TThemedElementDetails& details) {
    TNuvThemeServices& services = NuvThemeServices();
    TColor c = services.GetThemeColor(mode, details, TmtTextColor);
    if (c == clNone) c = services.GetThemeSysColor(mode, teWindow, TmtTextColor);
    return c;
}

// An empty glyph draws nothing; a transparent one takes its bottom-left pixel as the colour to
// leave out.
void DrawGlyphAt(TCanvas& canvas, const TBitmap& glyph, TPoint at, bool transparent) {
    if (glyph.Empty()) return;
    const TRect dest = TRect::FromSize(at.X, at.Y, glyph.Width(), glyph.Height());
    if (transparent)
        canvas.TransparentBlt(dest, glyph, glyph.BoundsRect(), glyph.GetPixel(0, glyph.Height() - 1));
    else
        canvas.CopyRect(dest, glyph, glyph.BoundsRect());
}
} // namespace

void TNuvButtonBar::PaintBackground(TCanvas& Canvas, const TRect& R) {
    if (R.IsEmpty()) return;
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    TNuvThemeServices& services = NuvThemeServices();
    TNuvFace bar;
    bar.SetDetail(ttbToolBarDontCare);
    bar.Rect = R;
    bar.Color = Color();
    bar.BarPart = TNuvFace::bpBack;
    // Used when the face needs what lies beneath it; when BackDrawArea draws nothing, the bar
    // colour fills the spot.
    bar.Beneath = [this](TCanvas& c, const TRect& at) {
        if (!BackDrawArea(c, at, TPoint{0, 0}, 0)) c.FillRect(at, Color());
    };
    // A theme's bar is its tool-bar fill, else its button-face colour; a custom style that may
    // restyle the client leaves the bar its own colour.
    TColor themed = Color();
    if (!StyledByCustomStyle(seClient)) {
        themed = services.FaceColor(mode, bar, TmtFillColor, clNone);
        if (themed == clNone) themed = services.GetThemeSysColor(mode, teToolBar, ColorBtnFace);
        if (themed == clNone) themed = Color();
    }
    services.DrawFaceFill(mode, Canvas.Handle(), bar, themed);
}

void TNuvButtonBar::Paint() {
    // Nothing is painted while loading or when the client area is empty.
    if (IsLoading()) return;
    const TRect client = ClientRect();
    if (client.IsEmpty()) return;
    TBitmap picture(client.Width(), client.Height());
    TCanvas& c = picture.Canvas();
    c.Font() = Font();
    PaintBackground(c, client);
    // Without a visible section only the background is shown.
    if (FStore.FirstVisibleFrom(FOpen) >= 0) {
        // Arrange runs before any drawing so that the bevel, buttons and items use rectangles for
        // the current size and open section.
        Arrange();
        Bevel().PaintBevel(c, client, false);
        if (!FLayout.SingleSectionMode())
            for (int i = 0; i < SectionCount(); ++i)
                if (FStore.At(i).Visible()) DrawButton(i, c);
        PaintSectionItems(false, c, false);
    }
    TCanvas& screen = Canvas();
    if (FAnim.Active) {
        // The buttons between the two sections slide from their old to their new place, with a
        // growing part of the new item area beside them.
        TBitmap frame = FAnim.Old;
        const TRect& S = FAnim.Strip;
        const int extent = Horizontal() ? S.Height() : S.Width();
        // k grows with N + D and stops at the strip's length: a strip 200 high with N 60 and D 20
        // gives k 80.
        const int k = std::min(FAnim.N + FAnim.D, extent);
        TRect head = S, tail = S;
        if (Horizontal()) {
            head.Bottom = S.Top + k;
            tail.Top = S.Bottom - k;
        } else {
            head.Right = S.Left + k;
            tail.Left = S.Right - k;
        }
        // Later copies the first k pixels of the new strip into the last k of the old frame;
        // otherwise the last k of the new strip go into the first k.
        if (FAnim.Later)
            frame.Canvas().CopyRect(tail, picture, head);
        else
            frame.Canvas().CopyRect(head, picture, tail);
        screen.Draw(0, 0, frame);
        // FShown keeps the picture now on screen.
        FShown = std::move(frame);
    } else {
        screen.Draw(0, 0, picture);
        FShown = std::move(picture);
    }
    // The full-picture copy covered the edit box, so it is asked to repaint.
    if (TNuvEdit* edit = EditBox()) edit->Invalidate();
}

void TNuvButtonBar::DrawButton(int index, TCanvas& aCanvas) {
    if (index < 0 || index >= SectionCount()) return;
    TNuvButtonBarSection& s = Sections(index);
    const TRect r = s.FRect;
    if (r.IsEmpty()) return;
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    const TCanvasStateGuard guard = aCanvas.Save();
    // A button shows pressed only while its press is still held, and hot only when it is not
    // pressed.
    const bool pressed = FSectionButtonDown == index && FPress.Held();
    const bool hot = !pressed && FOldMouseOverSectionButton == index;
    const TThemedButton detail = pressed ? tbPushButtonPressed : hot ? tbPushButtonHot : tbPushButtonNormal;
    TNuvFace button;
    button.SetDetail(detail);
    button.State = pressed ? fsPressed : hot ? fsHot : fsNormal;
    button.Rect = r;
    button.Color = clBtnFace;
    button.BarPart = TNuvFace::bpSection;
    if (FTransBtns)
        button.Beneath = [this](TCanvas& c, const TRect& at) {
            if (!BackDrawArea(c, at, TPoint{0, 0}, 0)) c.FillRect(at, clBtnFace);
        };
    const TRect face = NuvThemeServices().DrawFace(mode, aCanvas.Handle(), button).Content;
    // With ParentFont the bar's own font and effects serve the caption.
    TNuv3DCaption* caption = s.ParentFont() ? static_cast<TNuv3DCaption*>(FFont3D.get()) : &s.Font3D();
    aCanvas.Font() = s.ParentFont() ? Font() : s.Font();
    // Only a theme has a colour for the caption; the classic one keeps the font's.
    if (const TColor text = ThemedTextColor(mode, ::GetDetails(detail)); text != clNone)
        aCanvas.Font().SetColor(text);
    // Without an effects object the caption is not drawn.
    if (!caption) return;
    TNuvFxCaption fx;
    fx.TNuv3DCaption::Assign(*caption);
    const TNuvDrawTextStyles styles{s.Enabled() ? dtEnabled : dtDisabled, dt3DDisabled, dtClip};
    // On a vertical bar a TrueType caption is turned 90 degrees, measured, centred in the button
    // and drawn without the glyph.
    if (!Horizontal() && IsTrueTypeFont(aCanvas.Font())) {
        fx.SetAngle(90);
        TRect m = r;
        CalcText3DRect(s.Caption(), &fx, DT_SINGLELINE | DT_NOPREFIX, 0, false, false, aCanvas.Font(), m);
        m = NuvAlignRect(m, r, agCenter);
        DrawText3D(aCanvas, s.Caption(), &fx, &r, styles, DT_SINGLELINE | DT_NOPREFIX, m);
        return;
    }
    TNuvLayoutGlyph glyph;
    if (!s.Glyph().Empty()) {
        const TBitmap* g = &s.Glyph();
        glyph.Size = TSize{g->Width(), g->Height()};
        glyph.Draw = [g](TCanvas& cv, TPoint at) { DrawGlyphAt(cv, *g, at, true); };
    }
    TNuvGlyphTextRects rects;
    // Otherwise the glyph and caption share the face's content rectangle, arranged by the
    // section's Layout.
    LayoutGlyphAndText(aCanvas, s.Caption(), &fx, face, glyph, s.Layout(), styles, false, false, rects);
}

void TNuvButtonBar::PaintSectionItems(bool restore, TCanvas& aCanvas, bool aOwnBmp) {
    TNuvButtonBarSection* s = OpenSection();
    if (!s) return;
    const TRect area = s->FClientRect;
    if (area.IsEmpty()) return;
    // Background and items go into a bitmap the size of the client, and only the item area is
    // copied over, so nothing outside it changes.
    if (aOwnBmp) {
        const TRect client = ClientRect();
        TBitmap own(client.Width(), client.Height());
        PaintBackground(own.Canvas(), area);
        PaintSectionItems(false, own.Canvas(), false);
        aCanvas.CopyRect(area, own, area);
        return;
    }
    {
        const TCanvasStateGuard guard = aCanvas.Save();
        // Clipping keeps items scrolled past the area off the section buttons.
        aCanvas.IntersectClipRect(area);
        if (restore) PaintBackground(aCanvas, area);
        // Items are placed again at the current scroll position before drawing.
        PlaceItems();
        for (int j = 0; j < s->ItemCount(); ++j)
            DrawItem(aCanvas, j);
        DrawDropMarker(aCanvas);
    }
    // The scroll buttons stand in the border beside the area as much as in it.
    DrawScrollButtons(aCanvas);
}

void TNuvButtonBar::DrawItem(TCanvas& Canvas, int Index) {
    // Needs an open section; Index must be one of its items.
    TNuvButtonBarSection& s = *OpenSection();
    TNuvButtonBarItem& item = s.Items(Index);
    const TRect r = item.FRect;
    const TRect area = s.FClientRect;
    // An item wholly outside the area is skipped and keeps no glyph or text rectangles.
    if (r.Intersected(area).IsEmpty()) {
        item.FGlyphRect = item.FTextRect = TRect{};
        return;
    }
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    TFont font;
    font.Assign(s.ItemFont());
    TNuv3DCaption effects;
    effects.Assign(s.ParentFont() ? static_cast<const TNuv3DCaption&>(*FFont3D) : s.Font3D());
    std::string caption = item.Caption();
    // The handler may change the copies of the font, effects and caption for this item alone.
    if (OnGetItemSettings) OnGetItemSettings(this, FOpen, Index, font, effects, caption);
    const bool small = s.UseSmallImages();
    // Small images keep the text left-aligned beside the glyph; large ones centre it.
    const std::uint32_t format = DT_NOPREFIX | (small ? 0u : unsigned(DT_CENTER)) |
                                 (s.MultiLine() ? unsigned(DT_WORDBREAK) : unsigned(DT_SINGLELINE));

    // The glyph: the item's own, else the list's image.
    TBitmap listGlyph;
    // The item's own glyph comes first; failing that, the list's image goes into listGlyph, and
    // failing both there is no glyph.
    const TBitmap* glyph = small ? &item.SmallGlyph() : &item.LargeGlyph();
    if (glyph->Empty()) {
        TCustomImageList* list = small ? SmallImageList() : LargeImageList();
        glyph = list && NuvIMLGetBitmap(list, s.ListIndex(), item.ImageIndex(), listGlyph, clNone)
                    ? &listGlyph
                    : nullptr;
    }
    // A zero-height rectangle at the item's top lets CalcText3DRect report the height the caption
    // needs.
    TRect measure{r.Left, r.Top, r.Right, r.Top};
    CalcText3DRect(caption, &effects, format, 0, false, s.MultiLine(), font, measure);
    const int th = measure.Height();
    TRect g, t;
    // Small: with r.Left 10 and a glyph 16 wide, the glyph spans 11-27 from 7 down and the text
    // starts at 29, 11 down.
    if (small) {
        g = glyph ? TRect::FromSize(r.Left + 1, r.Top + 7, glyph->Width(), glyph->Height())
                  : TRect{r.Left, r.Top + 7, r.Left, r.Top + 7};
        t = TRect{g.Right + 2, r.Top + 11, r.Right, r.Top + 11 + th};
    } else {
        // Large: an item 80 wide and a glyph 32 wide put the glyph at 24 in; the text sits at the
        // item's bottom.
        g = glyph ? TRect::FromSize(r.Left + (r.Width() - glyph->Width()) / 2, r.Top + 7, glyph->Width(),
                                    glyph->Height())
                  : TRect{r.Left, r.Top + 7, r.Left, r.Top + 7};
        t = TRect{r.Left, r.Bottom - th, r.Right, r.Bottom};
    }

    // The highlight rectangle.
    TRect F;
    switch (FFocusStyle) {
    case bfGlyph:
        F = g;
        break;
    case bfText:
        F = t;
        break;
    case bfGlyphText:
        F = t;
        if (!g.IsEmpty()) {
            F = TRect{std::min(g.Left, t.Left), std::min(g.Top, t.Top), std::max(g.Right, t.Right),
                      std::max(g.Bottom, t.Bottom)};
            // When the glyph lies above and left of the text, the joined rectangle grows by one
            // pixel on both of those sides.
            if (g.Top <= t.Top && g.Left <= t.Left) {
                --F.Left;
                --F.Top;
            }
        }
        break;
    }
    const int cut = small ? FSmallItemHeight : FLargeItemHeight;
    // The highlight is capped at the item height setting: a height of 70 with a cut of 60 leaves
    // 60.
    if (cut > 0 && F.Height() > cut) F.Bottom = F.Top + cut;

    // Only the item under the mouse gets a highlight; the selected one shows it pressed.
    const bool hot = FOldMouseOverItem == Index;
    const bool pressed = FSelectedItem == Index;
    TNuvFace highlight;
    highlight.SetDetail(pressed ? ttbButtonPressed : ttbButtonHot);
    highlight.State = pressed ? fsPressed : fsHot;
    highlight.Rect = F;
    highlight.Color = FSelectedColor;
    highlight.BarPart = FFillHighlightedItem ? TNuvFace::bpItem : TNuvFace::bpBareItem;
    TNuvFacePainted lit;
    if (hot) lit = NuvThemeServices().DrawFace(mode, Canvas.Handle(), highlight);
    // Only a theme has a colour for the caption; the classic one keeps the font's.
    {
        const TThemedToolBar d = hot ? (pressed ? ttbButtonPressed : ttbButtonHot) : ttbButtonNormal;
        const TColor text = ThemedTextColor(mode, ::GetDetails(d));
        if (text != clNone) font.SetColor(text);
    }

    if (glyph) DrawGlyphAt(Canvas, *glyph, g.TopLeft(), s.TransparentGlyphs());

    Canvas.Font() = font;
    const TNuvDrawTextStyles styles{item.Enabled() ? dtEnabled : dtDisabled, dt3DDisabled};
    // The caption turns when the item orientation is vertical, or automatic on a vertical bar; it
    // is then centred in the item, and t records where it went.
    const bool turned = s.ItemOrientation() == ioVertical || (s.ItemOrientation() == ioAuto && !Horizontal());
    if (turned) {
        TNuvFxCaption fx;
        fx.TNuv3DCaption::Assign(effects);
        fx.SetAngle(90);
        TRect m = t;
        CalcText3DRect(caption, &fx, DT_SINGLELINE | DT_NOPREFIX, 0, false, false, font, m);
        m = NuvAlignRect(m, r, agCenter);
        t = m;
        DrawText3D(Canvas, caption, &fx, nullptr, styles, DT_SINGLELINE | DT_NOPREFIX, m);
    } else {
        DrawText3D(Canvas, caption, &effects, nullptr, styles, format, t);
    }

    // A theme's hot button is whole; the classic one adds a bevel over the glyph and caption.
    if (hot && !lit.Themed) {
        const TNuvFillObject& fill = *FFillObject;
        // A shadow-coloured brush fill gets a shadow-coloured bevel; any other fill gets the bar
        // colour.
        const bool shadowFill = fill.Style() == sfBrush && fill.Brush().Color == clBtnShadow;
        TNuvFace bevel = highlight;
        bevel.BarPart = TNuvFace::bpItemBevel;
        bevel.Color = shadowFill ? clBtnShadow : Color();
        NuvThemeServices().DrawFace(mode, Canvas.Handle(), bevel);
    }
    // The glyph and text rectangles stay with the item for later use.
    item.FGlyphRect = g;
    item.FTextRect = t;
}

void TNuvButtonBar::DrawDropMarker(TCanvas& Canvas) {
    TNuvButtonBarSection* s = OpenSection();
    // A negative FOldBarPos means there is no marker to show.
    if (!s || FOldBarPos < 0) return;
    const TRect& a = s->FClientRect;
    const int n = s->ItemCount();
    int at;
    // The marker stands at the area's start for an empty section, before item FOldBarPos, or after
    // the last item when FOldBarPos is past the end.
    if (n == 0)
        at = Horizontal() ? a.Top : a.Left;
    else if (FOldBarPos < n)
        at = Horizontal() ? s->Items(FOldBarPos).FRect.Top : s->Items(FOldBarPos).FRect.Left;
    else
        at = Horizontal() ? s->Items(n - 1).FRect.Bottom : s->Items(n - 1).FRect.Right;
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Brush().Color = clBlack;
    Canvas.Brush().Style = bsSolid;
    Canvas.Pen().Color = clBlack;
    Canvas.Pen().Width = 0;
    if (Horizontal()) {
        // A one-pixel line inset 4 from each edge, with a 6-pixel triangle at each end pointing
        // inwards.
        const int l = a.Left + 4, r = a.Right - 4;
        Canvas.FillRect(TRect{l, at, r, at + 1}, clBlack);
        const TPoint left[]{{l, at - 6}, {l + 6, at}, {l, at + 6}};
        const TPoint right[]{{r - 1, at - 6}, {r - 7, at}, {r - 1, at + 6}};
        Canvas.Polygon(left);
        Canvas.Polygon(right);
    } else {
        const int t = a.Top + 4, b = a.Bottom - 4;
        Canvas.FillRect(TRect{at, t, at + 1, b}, clBlack);
        const TPoint top[]{{at - 6, t}, {at, t + 6}, {at + 6, t}};
        const TPoint bottom[]{{at - 6, b - 1}, {at, b - 7}, {at + 6, b - 1}};
        Canvas.Polygon(top);
        Canvas.Polygon(bottom);
    }
}

void TNuvButtonBar::DrawScrollButtons(TCanvas& Canvas) {
    TNuvButtonBarSection* s = OpenSection();
    if (!s) return;
    const int total = TotalExtent(), visible = VisibleExtent();
    // When the items fit, a non-zero scroll position returns to 0 and a repaint is asked for.
    if (total < visible) {
        if (s->FScrollPos != 0) {
            s->FScrollPos = 0;
            Invalidate();
        }
        return;
    }
    // A button that does not show but fits gets the background painted over it, hiding any button
    // drawn there earlier.
    if (UpButtonShows())
        DrawScrollButton(Canvas, s->FUpBtnRect, true, FUpBtn.State() == bsDown);
    else if (ScrollButtonFits(s->FUpBtnRect))
        PaintBackground(Canvas, s->FUpBtnRect);
    if (DownButtonShows())
        DrawScrollButton(Canvas, s->FDnBtnRect, false, FDnBtn.State() == bsDown);
    else if (ScrollButtonFits(s->FDnBtnRect))
        PaintBackground(Canvas, s->FDnBtnRect);
}

void TNuvButtonBar::DrawScrollButton(TCanvas& Canvas, const TRect& R, bool Up, bool Pressed) {
    // A theme shows the arrow at rest also while it is held.
    TNuvFace button;
    // Horizontal bars use up and down arrows, vertical ones left and right.
    button.SetDetail(Horizontal() ? (Up ? tsArrowBtnUpNormal : tsArrowBtnDownNormal)
                                  : (Up ? tsArrowBtnLeftNormal : tsArrowBtnRightNormal));
    button.State = Pressed ? fsPressed : fsNormal;
    button.Rect = R;
    button.Color = clBtnFace;
    button.GlyphColor = clBlack;
    button.BarPart = TNuvFace::bpScroll;
    NuvThemeServices().DrawFace(GetEffectiveThemeMode(), Canvas.Handle(), button);
}
