// The custom edit: the one-line layout (measuring, caret x, hit-testing, horizontal scrolling),
// the geometry inside the frame, painting, row height and auto size, the cue banner and the
// password character. Auto completion is with its component (NuvEditAutoComplete.cpp).

#include "controls/edits/NuvEdit.h"

#include "graphics/NuvFXCaption.h"
#include "platform/text/Text.h"
#include "platform/windows/Window.h"
#include "themes/NuvFaceMetrics.h"
#include "themes/NuvThemes.h"
#include "themes/NuvVisualStyles.h"

#include <algorithm>

// ---- layout ----------------------------------------------------------------------------------

void TNuvEditTextLayout::Invalidate(TNuvEditChanges AChanges) {
    // FValid holds two bits: 1 means the measured extents are current and 2 means the scroll
    // offset is. A layout or text change clears the first bit; a layout, caret or text change
    // clears the second.
    if (AChanges.Contains(euTextLayout) || AChanges.Contains(euTextChanged)) FValid &= ~1u;
    if (AChanges.Contains(euTextChanged)) {
        // A text change that did not come through TextReplaced (a new text) is measured whole.
        if (!FReplaced) FTextReset = true;
        // FReplaced is consumed here, so the next text change counts as a new text unless another
        // TextReplaced call comes first.
        FReplaced = false;
    }
    // A caret move makes the next scroll computation bring the caret into view; other changes only
    // clamp the offset.
    if (AChanges.Contains(euCursorChanged)) FCaretIntoView = true;
    if (AChanges.Contains(euTextLayout) || AChanges.Contains(euCursorChanged) ||
        AChanges.Contains(euTextChanged))
        FValid &= ~2u;
}

void TNuvEditTextLayout::Invalidate(TNuvEditChanges AChanges, const std::string& /*AText*/,
                                    bool ACheckSpell) {
    // The text argument is unused; only the live-spelling flag is stored before the usual
    // invalidation.
    FCheckSpell = ACheckSpell;
    Invalidate(AChanges);
}

void TNuvEditTextLayout::TextReplaced(int Offset, int Removed, int Inserted) {
    // A replacement is kept as a pending change, so Measure can patch the extents instead of
    // measuring the whole text.
    FReplaced = true;
    FValid &= ~1u;
    if (!FPending) {
        FPending = TPendingChange{Offset, Removed, Inserted};
        return;
    }
    // Both changes as one: from the first scalar either touched to the last, in the text before
    // the first and after the second.
    TPendingChange& p = *FPending;
    // Example: the first change at offset 2 removed 1 and inserted 3; the second at offset 4
    // removes 2 and inserts 0. Then start is 2, end is max(5, 6) = 6, oldEnd is 6 - 3 + 1 = 4 and
    // newEnd is 6 - 2 + 0 = 4, giving {2, 2, 2}.
    const int start = std::min(p.Offset, Offset);
    const int end = std::max(p.Offset + p.Inserted, Offset + Removed); // in the text between
    const int oldEnd = end - p.Inserted + p.Removed, newEnd = end - Removed + Inserted;
    p = {start, oldEnd - start, newEnd - start};
}

void TNuvEditTextLayout::Measure() {
    if (FValid & 1u) return;
    const TFont& font = FEdit.EffectiveFont();
    const int tracing = FEdit.Font3D().Tracing();
    const char32_t password = FEdit.PasswordChar();
    // With a password character each character shows as one glyph, so the length is the character
    // count; otherwise it is the scalar count, the offset of position n + 1.
    const int length = password != 0 ? FEdit.TextModel().Length()
                                     : FEdit.TextModel().OffsetOf(FEdit.TextModel().Length() + 1);
    const auto source = [this](int Start, int Count) { return FEdit.DisplayScalars(Start, Count); };
    // The extents are patched only when the last measure used the same font and tracing, no
    // password character was involved and no whole-text reset is pending; otherwise all is
    // measured again and the settings are kept for the next comparison.
    const bool same = FMeasured && !FTextReset && password == 0 && FMeasurePassword == 0 &&
                      tracing == FMeasureTracing && font.SameAs(FMeasureFont);
    if (!same) {
        FExtents.Assign(font, tracing, length, source);
        FMeasureFont.Assign(font);
        FMeasureTracing = tracing;
        FMeasurePassword = password;
        FTextHeight = ResolveFont(font)->Metrics().Height;
    } else if (FPending) {
        FExtents.Replace(FPending->Offset, FPending->Removed, FPending->Inserted, source);
    }
    // The pending change is dropped either way, since a full measure already includes it.
    FPending.reset();
    FMeasured = true;
    FTextReset = false;
    FValid |= 1u;
}

std::string TNuvEditTextLayout::Text() const {
    return FEdit.DisplayString();
}

int TNuvEditTextLayout::ShownScalars(int APos) const {
    // The position is clamped to 1..n+1 and turned into the count of shown scalars before it,
    // which is one per character with a password character.
    const int pos = std::clamp(APos, 1, FEdit.TextModel().Length() + 1);
    return FEdit.PasswordChar() != 0 ? pos - 1 : FEdit.TextModel().OffsetOf(pos);
}

std::string TNuvEditTextLayout::ShownPart(const TNuvShownStretch& Stretch, int& AX) {
    Measure();
    // origin is the client x of the text's first scalar.
    const int origin = ScrollOffset() + FEdit.TextRect().Left;
    const TTextLineExtents::TSpan span =
        FExtents.SpanFor(Stretch.Left - origin, Stretch.Right - origin, Stretch.Margin);
    AX = origin + span.X;
    return EncodeUTF8(FEdit.DisplayScalars(span.Start, span.Count));
}

int TNuvEditTextLayout::Width() {
    Measure();
    return FExtents.Width();
}

int TNuvEditTextLayout::Height() {
    Measure();
    return FTextHeight;
}

int TNuvEditTextLayout::PosX(int APos) {
    Measure();
    // Position 1 and an empty text sit at x 1; any other position is the extent of what comes
    // before it, plus one.
    if (APos <= 1 || FEdit.TextModel().Length() == 0) return 1;
    return FExtents.ExtentOf(ShownScalars(APos)) + 1;
}

int TNuvEditTextLayout::ScrollOffset() {
    ComputeScroll();
    return FScrollOffset;
}

int TNuvEditTextLayout::CharPosToX(int APos) {
    return ScrollOffset() + FEdit.TextRect().Left + PosX(APos);
}

int TNuvEditTextLayout::GetCharNear(int X) {
    Measure();
    // x is taken relative to the text's first pixel, in the same 1-based terms that PosX uses.
    const int x = X - FEdit.TextRect().Left - ScrollOffset() + 1;
    const int n = FEdit.TextModel().Length();
    // The extent through character i (1-based).
    auto through = [&](int i) { return FExtents.ExtentOf(ShownScalars(i + 1)); };
    int i = 1;
    // Finds the first character whose running extent passes x. Negative tracing can make the
    // extents shrink, so that case uses a linear scan instead of halving.
    if (FEdit.Font3D().Tracing() >= 0) {
        // Advances are not negative: the extents grow, and the first beyond x is found by halving.
        int lo = 1, hi = n + 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (through(mid) > x)
                hi = mid;
            else
                lo = mid + 1;
        }
        i = lo;
    } else {
        while (i <= n && through(i) <= x)
            ++i;
    }
    // A point beyond every character maps to the end position n + 1.
    if (i > n) return n + 1;
    const int c = through(i), prev = i > 1 ? through(i - 1) : 0;
    // Picks the nearer edge of the character. For example, with prev 10 and c 20, x 16 gives 4 < 6
    // and the position after it, while x 14 gives the position before it.
    return c - x < x - prev ? i + 1 : i;
}

void TNuvEditTextLayout::ComputeScroll() {
    if (FValid & 2u) return;
    Measure();
    const TRect& r = FEdit.TextRect();
    const int D = r.Width(), W = FExtents.Width();
    if (W > D) {
        if (FCaretIntoView) {
            // x is the caret's client pixel. A caret left of the area is scrolled to a quarter of
            // the width inside it, and one at or past the right edge to a quarter before that
            // edge. For example, with Left 0, Right 100 and offset 0, a caret at 130 gives an
            // offset of 0 + 100 - 130 - 25 = -55, putting it at 75.
            const int x = FScrollOffset + r.Left + PosX(FEdit.CurrentChar()) - 1;
            if (x < r.Left)
                FScrollOffset = r.Left + D / 4 + FScrollOffset - x;
            else if (x >= r.Right)
                FScrollOffset = FScrollOffset + r.Right - x - D / 4;
        }
        // The offset is then clamped: never positive, which would leave a gap before the text, and
        // never so negative that the text ends before the right edge.
        if (FScrollOffset > 0) FScrollOffset = 0;
        if (W + FScrollOffset < D) FScrollOffset = D - W;
    } else {
        // Text that fits is placed by alignment and needs no scrolling to show the caret.
        switch (FEdit.Alignment()) {
        case taLeftJustify: FScrollOffset = 0; break;
        case taRightJustify: FScrollOffset = D - W; break;
        case taCenter: FScrollOffset = (D - W) / 2; break;
        }
    }
    FCaretIntoView = false;
    FValid |= 2u;
}

TPoint TNuvEditTextLayout::GetCaretPos(bool& ARedraw, bool& AScrolled) {
    const int before = FScrollOffset;
    ComputeScroll();
    AScrolled = FScrollOffset != before;
    // A redraw is asked for when live spelling is on and the caret has left the word being typed.
    ARedraw = FCheckSpell && FEdit.SpellCaretLeftWord();
    // The caret stands one pixel left of the position's edge.
    return {CharPosToX(FEdit.CurrentChar()) - 1, FEdit.TextRect().Top};
}

std::string TNuvEditTextLayout::GetSpellText() const {
    return FEdit.PasswordChar() != 0 ? std::string() : FEdit.Text();
}

TRect TNuvEditTextLayout::GetSpellArea(int APos, int ALength) {
    // The spelling underline is one pixel high, two pixels above the bottom of the row.
    const int y = FEdit.TextRect().Top + FEdit.RowHeight() - 2;
    return {CharPosToX(APos) - 1, y, CharPosToX(APos + ALength) - 1, y + 1};
}

// ---- what the edit and the memo share -------------------------------------------------------

void TNuvBaseEdit::PlaceInnerRect(TNuvThemeMode Mode) {
    if (!WindowsMode()) {
        // Outside Windows mode the bevel decides the inner area.
        FInnerRect = FBevel->ClientRect(ClientRect());
        return;
    }
    // A theme's edit face keeps its frame inside the client and says where its content starts;
    // the classic border belongs to the window's frame, so then the content is the whole client.
    const TThemedEdit detail = !Enabled()                   ? teEditTextDisabled
                               : FReadOnly                  ? teEditTextReadOnly
                               : (Focused() || MouseAbove()) ? teEditTextFocused
                                                             : teEditTextNormal;
    FInnerRect = NuvThemeServices().ContentRect(Mode, HandleAllocated() ? Canvas().Handle() : HDC{},
                                                GetDetails(detail), ClientRect());
    // An application-wide custom style draws a wider border than the detail's content admits.
    if (NuvVisualStyles().CustomStyleActive()) FInnerRect.Inflate(-2, -2);
}

void TNuvBaseEdit::PlaceTextRect(TNuvThemeMode Mode) {
    // eoNarrowHeight drops the one-pixel top and bottom margin.
    FTextRectBorderY = FOptions.Contains(eoNarrowHeight) ? 0 : 1;
    FTextRect = FPaintRect;
    FTextRect.Left += 1;
    FTextRect.Right -= 1;
    FTextRect.Top += FTextRectBorderY;
    FTextRect.Bottom -= FTextRectBorderY;
    // The face's inset moves only the left and top edges; right and bottom keep their margins.
    const int inset = FaceMetric(Mode, fmEditTextInset);
    FTextRect.Left += inset;
    FTextRect.Top += inset;
}

void TNuvBaseEdit::PaintFrame(TCanvas& c, TNuvThemeMode Mode) {
    TNuvThemeServices& services = NuvThemeServices();
    // The field's face under everything else: a theme's normal edit face, which keeps its own
    // colour unless the theme lets Color show; the classic look has no face there, and Color
    // fills the inner area. A see-through edit shows its parent's background instead, and still
    // wears the themed bevel when a theme applies.
    TNuvFace face;
    face.SetDetail(teEditTextNormal);
    face.Rect = ClientRect();
    const bool seeThrough = Transparent() && BackgroundFromParent();
    const bool themed = !seeThrough && services.DrawFace(Mode, c.Handle(), face).Themed;
    // FThemeFaceKept is set when the theme painted its face and the application does not let Color
    // show; then neither this fill nor PaintTextAreaBackground paints over it.
    FThemeFaceKept = themed && !NuvApplication().ThemeUseColorProperty();
    if (!seeThrough && !FThemeFaceKept && !StyledByCustomStyle(seClient)) PaintTextBackground(c, FInnerRect);
    // With the window's border a theme draws it as the face of the edit's state; the classic one
    // belongs to the window's frame, and the bevel modes draw their own bevel.
    if (WindowsMode()) {
        face.SetDetail(BorderDetail());
        // A theme that drew the border finishes the frame here.
        if (services.DrawFace(Mode, c.Handle(), face).Themed) return;
    }
    // A flat edit shows its bevel while it has the attention, or whenever its face wears it.
    face.Flags = Flat() ? TNuvFaceFlags{ffFlat} : TNuvFaceFlags{};
    // The full bevel is drawn while focused, at design time, or when the face wears it; otherwise
    // the inactive border is drawn.
    if (Focused() || IsDesigning() || services.FaceWearsBevel(Mode, face))
        PaintBorder();
    else
        DrawInactiveBorder();
}

void TNuvBaseEdit::PaintTextBackground(TCanvas& c, const TRect& r) {
    c.Brush().Style = bsSolid;
    c.Brush().Color = GetEffectiveBackColor();
    c.FillRect(r);
}

void TNuvBaseEdit::PaintTextAreaBackground(TCanvas& c) {
    if (!Transparent() && !FThemeFaceKept) PaintTextBackground(c, FTextRect);
}

std::optional<TNuvShownStretch> TNuvBaseEdit::ShownStretch() const {
    // Rotated fonts and FX captions are drawn whole: no stretch makes PaintTextArea draw the full
    // text.
    if (GetEffectiveFont().Orientation() != 0 || dynamic_cast<const TNuvFxCaption*>(FFont3D.get()))
        return std::nullopt;
    // Each side widens by twice the light and shadow depths plus 2, so the 3D offsets of glyphs at
    // the edges still show; the margin is the em size plus 2.
    const int moved = 2 * (FFont3D->LightDepth() + FFont3D->ShadowDepth()) + 2;
    return TNuvShownStretch{FTextRect.Left - moved, FTextRect.Right + moved,
                            ResolveFont(GetEffectiveFont())->EmSize() + 2};
}

void TNuvBaseEdit::PaintSelectedText(TCanvas& c, TRect Sel, std::string_view Text, const TRect& Rect) {
    // The selection is clipped to the text area, and the whole text is drawn again in the
    // highlight colours inside that clip, so only the selected cells change.
    Sel.Intersect(FTextRect);
    if (Sel.IsEmpty()) return;
    const TCanvasStateGuard guard = c.Save(spClip);
    c.IntersectClipRect(Sel);
    c.Brush().Style = bsSolid;
    c.Brush().Color = FHighBackColor;
    c.FillRect(Sel);
    c.Font().Assign(GetEffectiveFont());
    c.Font().SetColor(FHighTextColor);
    c.Brush().Style = bsClear;
    DrawText3D(c, Text, nullptr, nullptr, TextStyles(), TextFormat, Rect);
}

// ---- the custom edit -------------------------------------------------------------------------

TNuvCustomEdit::TNuvCustomEdit(TComponent* AOwner) : TNuvBaseEdit(AOwner) {
    // The layout and buttons are made here, and LayoutChanged does nothing while either is
    // missing, which covers calls made during base construction.
    FDisplayText = std::make_unique<TNuvEditTextLayout>(*this);
    FCustomButtons = std::make_unique<TNuvSpecialButtons>(*this);
    // Behaviour: whether the buttons follow the edit's later theme modes or keep their own; a
    // themed edit starts with them following.
    FCustomXP = IsThemed();
    UpdateGeometry();
}

TNuvCustomEdit::~TNuvCustomEdit() {
    Destroying();
    FCustomButtons->Clear();
}

std::u32string TNuvCustomEdit::DisplayScalars(int Start, int Count) const {
    // A password shows one password character per character; otherwise the model's scalars are
    // used. Surrogate values and values above 0x10FFFF become U+FFFD.
    std::u32string s = FPasswordChar != 0 ? std::u32string(std::size_t(std::max(0, Count)), FPasswordChar)
                                          : FText.Scalars().Substr(std::size_t(Start), std::size_t(Count));
    // As the text reads in UTF-8.
    for (char32_t& c : s)
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    return s;
}

std::string TNuvCustomEdit::DisplayString() const {
    if (FPasswordChar == 0) return Text();
    // With a password character, the display string is one password character per character,
    // encoded as UTF-8.
    return EncodeUTF8(std::u32string(std::size_t(FText.Length()), FPasswordChar));
}

void TNuvCustomEdit::SetPasswordChar(char32_t Value) {
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    Change({euTextLayout});
}

std::string TNuvCustomEdit::PasswordCharText() const {
    return FPasswordChar ? EncodeUTF8(std::u32string(1, FPasswordChar)) : std::string();
}

void TNuvCustomEdit::SetPasswordCharText(const std::string& Value) {
    const std::u32string s = DecodeUTF8(Value);
    // Only the first scalar of the string is used; an empty string sets 0, meaning no password
    // character.
    SetPasswordChar(s.empty() ? 0 : s[0]);
}

void TNuvCustomEdit::SetCueBanner(const std::string& Value) {
    if (FCueBanner == Value) return;
    FCueBanner = Value;
    Change({euTextAppearance});
}

void TNuvCustomEdit::SetAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    ApplyAutoSize();
}

void TNuvCustomEdit::SetCustomButtonWidth(int Value) {
    if (FCustomButtonWidth == Value) return;
    // The width is stored clamped to 0..MaxControlExtent, while the equality test compares the
    // unclamped value; a negative width is stored as 0.
    FCustomButtonWidth = std::clamp(Value, 0, MaxControlExtent);
    SetBorders();
}

void TNuvCustomEdit::SetCustomButtonsStyle(TNuvUserButtonStyle Value) {
    if (FCustomButtonStyle == Value) return;
    FCustomButtonStyle = Value;
    SetBorders();
}

void TNuvCustomEdit::SetCustomButtonParentCtlXP(bool Value) {
    FCustomXP = Value;
    SetBorders();
}

int TNuvCustomEdit::CorrectWidth() {
    // The width of "Q" is measured on a 1x1 scratch bitmap in the effective font, so no window
    // handle is needed.
    TBitmap scratch(1, 1);
    scratch.Canvas().Font().Assign(GetEffectiveFont());
    return scratch.Canvas().TextWidth("Q");
}

void TNuvCustomEdit::ApplyAutoSize() {
    // Nothing happens while loading; Loaded applies the size afterwards.
    if (!FAutoSize || IsLoading()) return;
    const int row = RowHeight();
    const TRect client = ClientRect();
    const int bevel = FBevel->ClientRect(client).Left - client.Left;
    // The height is 5/4 of the row plus 5 in Windows mode, or plus twice the bevel width
    // otherwise. For example, a row of 16 gives 25, or 24 with a bevel of 2.
    const int h = WindowsMode() ? row * 5 / 4 + 5 : row * 5 / 4 + 2 * bevel;
    // The width only grows: at least the current width and at least the buttons' total plus 30,
    // capped at MaxControlExtent unless the edit is already wider. For example, 3 buttons of 20 on
    // a width of 50 give 90. The sums are 64-bit, so large counts cannot overflow.
    const int w = int(std::clamp<long long>((long long)FCustomButtons->Count() * FCustomButtonWidth + 30, Width(),
                                            std::max(Width(), MaxControlExtent)));
    // The inherited SetBounds also places the bound label.
    if (h != Height() || w != Width()) inherited::SetBounds(Left(), Top(), w, h);
}

void TNuvCustomEdit::UpdateGeometry() {
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    PlaceInnerRect(mode);
    // Buttons wider than the edit leave an empty text area, never an inverted one.
    const long long left = (long long)FCustomButtons->CountAligned(taLeftJustify) * FCustomButtonWidth;
    const long long right = (long long)FCustomButtons->CountAligned(taRightJustify) * FCustomButtonWidth;
    FPaintRect = FInnerRect;
    // Left-aligned buttons take their room from the left and right-aligned ones from the right,
    // with Left never past Right. For example, an inner area of 0..100 and 4 left buttons of 30
    // give Left 100 and Right 100.
    FPaintRect.Left = int(std::min<long long>(FInnerRect.Left + left, FInnerRect.Right));
    FPaintRect.Right = int(std::max<long long>(FInnerRect.Right - right, FPaintRect.Left));
    PlaceTextRect(mode);
}

void TNuvCustomEdit::Resize() {
    inherited::Resize();
    // The cached text bitmap no longer matches the size, so it is dropped.
    FTextBitmap.reset();
    SetBorders();
    Change({euTextLayout});
}

void TNuvCustomEdit::Loaded() {
    inherited::Loaded();
    SetBorders();
    ApplyAutoSize();
}

void TNuvCustomEdit::Dispatch(TMessage& m) {
    inherited::Dispatch(m);
    // A font or theme change remeasures the text, may resize the edit and places the buttons
    // again.
    if (m.Msg == CM_FONTCHANGED || m.Msg == CM_NUVTHEMECHANGED || m.Msg == WM_THEMECHANGED) {
        Change({euTextLayout});
        ApplyAutoSize();
        SetBorders();
    } else if (m.Msg == CM_ENABLEDCHANGED) {
        Change({euTextAppearance});
    }
}

void TNuvCustomEdit::LayoutChanged(TNuvEditChanges Changes) {
    if (!FDisplayText || !FCustomButtons) return;
    if (Changes.Contains(euTextLayout)) UpdateGeometry();
    // A text change that did not come from typing or deleting drops the spelling anchor.
    if (Changes.Contains(euTextChanged) && !FInsert && !FIsDeleting) FSpellAnchor = 0;
    const bool spell = SpellingAvailable() && FSpelling->LiveCheck();
    // When live spelling has been switched on or off, the layout gets the new flag along with the
    // changes.
    if (spell != FDisplayText->CheckSpell())
        FDisplayText->Invalidate(Changes, DisplayString(), spell);
    else
        FDisplayText->Invalidate(Changes);
}

void TNuvCustomEdit::RepaintText() {
    Invalidate();
}

void TNuvCustomEdit::PlaceCaret() {
    UpdateGeometry();
    // There are at most two rounds: placing the caret may scroll the text or need a spelling
    // redraw, and then the position is computed again against the new offset.
    for (int round = 0; round < 2; ++round) {
        bool redraw = false, scrolled = false;
        const TPoint p = FDisplayText->GetCaretPos(redraw, scrolled);
        FCaret->SetFontHeight(RowHeight());
        const bool inside = p.X >= FTextRect.Left - 1 && p.X <= FTextRect.Right && p.Y >= FTextRect.Top &&
                            p.Y < FTextRect.Bottom;
        // A caret outside the text area goes to (-100, -100), off the control.
        FCaret->SetCaretPos(inside ? p.X : -100, inside ? p.Y : -100);
        if (!scrolled && !redraw) break;
        RepaintText();
    }
}

void TNuvCustomEdit::SelectAll() {
    BeginUpdate();
    // The caret goes to the end within the same batch as the inherited SelectAll.
    GotoParaEnd();
    inherited::SelectAll();
    EndUpdate();
}

void TNuvCustomEdit::MapKey(int& Key) {
    if (Key == VK_UP) Key = VK_LEFT;
    if (Key == VK_DOWN) Key = VK_RIGHT;
}

void TNuvCustomEdit::DoEnter() {
    // The caret height is set before the inherited entry enables the caret.
    if (FCaret) FCaret->SetFontHeight(RowHeight());
    TComponentRef<TNuvCustomEdit> self(this);
    inherited::DoEnter();
    if (self) Invalidate();
}

void TNuvCustomEdit::DoExit() {
    FCompleted = false;
    TComponentRef<TNuvCustomEdit> self(this);
    inherited::DoExit();
    if (!self) return;
    // Only a focused edit keeps the bitmap. Clearing the anchor lets the word that was being typed
    // show its spelling underline.
    FTextBitmap.reset();
    FSpellAnchor = 0;
    Invalidate();
}

// ---- painting --------------------------------------------------------------------------------

void TNuvCustomEdit::Paint() {
    // The geometry is recomputed on each paint, before the frame and the text are drawn.
    UpdateGeometry();
    TCanvas& c = Canvas();
    PaintFrame(c, GetEffectiveThemeMode());
    PaintText(c);
}

void TNuvCustomEdit::PaintText(TCanvas& c) {
    if (FTextRect.IsEmpty()) return;
    const int w = FTextRect.Width(), h = FTextRect.Height();
    // The bitmap is rebuilt only when its size or pixel format differs from the target's.
    const TPixelFormat format = c.Target().PixelFormat();
    if (!FTextBitmap || FTextBitmap->Width() != w || FTextBitmap->Height() != h ||
        FTextBitmap->PixelFormat() != format)
        FTextBitmap = std::make_unique<TBitmap>(w, h, format);
    TCanvas& pc = FTextBitmap->Canvas();
    // What lies under the text (the fill, a theme's or the parent's background) is where the
    // picture starts, so the text blends as it would on the window.
    pc.BitBlt(0, 0, w, h, c, FTextRect.Left, FTextRect.Top, cmSrcCopy);
    {
        const TCanvasStateGuard guard = pc.Save();
        // The origin shift lets PaintTextArea draw in client coordinates while writing into the
        // bitmap.
        pc.SetOrigin({-FTextRect.Left, -FTextRect.Top});
        PaintTextArea(pc);
    }
    // The finished text area is copied back to the window in one step.
    c.BitBlt(FTextRect.Left, FTextRect.Top, w, h, *FTextBitmap, 0, 0, cmSrcCopy);
    // Only a focused edit, which repaints with every key, keeps it.
    if (!Focused()) FTextBitmap.reset();
}

TColor TNuvCustomEdit::TextColor() const {
    // Without a custom style the font colour is used. A custom style gives its element colour for
    // the state, and when it has none, clWindowText is used.
    if (!StyledByCustomStyle(seFont)) return GetEffectiveFont().Color();
    // The third of the element colours, counted from the border colour.
    constexpr int TextColorKind = 2;
    const TThemedEdit detail = !Enabled()  ? teEditTextDisabled
                               : FReadOnly ? teEditTextReadOnly
                                           : teEditTextNormal;
    TColor styled = clNone;
    if (NuvVisualStyles().ElementColor(GetDetails(detail), TextColorKind, styled) && styled != clNone)
        return styled;
    return clWindowText;
}

void TNuvCustomEdit::PaintTextArea(TCanvas& c) {
    const TCanvasStateGuard guard = c.Save();
    c.IntersectClipRect(FTextRect);
    PaintTextAreaBackground(c);
    c.Font().Assign(GetEffectiveFont());
    // The cue banner shows only for an empty, unfocused edit, and then no text or selection is
    // painted.
    if (FText.Length() == 0 && !Focused() && !FCueBanner.empty()) {
        c.Brush().Style = bsClear;
        c.SetBkMode(bkTransparent);
        NuvThemeServices().DrawCueBanner(GetEffectiveThemeMode(), c.Handle(), FCueBanner, FTextRect);
        return;
    }
    c.Font().SetColor(TextColor());
    const int row = RowHeight();
    TRect r = FTextRect;
    r.Left += FDisplayText->ScrollOffset();
    // The rectangle is made at least as wide as the text, so scrolled text is not cut by the
    // rectangle; ShownPart moves r.Left to where its span starts.
    r.Right = std::max(r.Right, r.Left + FDisplayText->Width() + 1);
    const std::optional<TNuvShownStretch> stretch = ShownStretch();
    const std::string text = stretch ? FDisplayText->ShownPart(*stretch, r.Left) : FDisplayText->Text();
    c.SetTextCharacterExtra(FFont3D->Tracing());
    c.Brush().Style = bsClear;
    DrawText3D(c, text, FFont3D.get(), nullptr, TextStyles(), TextFormat, r);
    if (FText.SelLength() > 0 && !FSelectionHidden) {
        // The selected characters' cells, left edge of the first to left edge of the one after.
        const TRect sel(CharPosToX(FText.SelStart()) - 1, FTextRect.Top,
                        CharPosToX(FText.SelStart() + FText.SelLength()) - 1, FTextRect.Top + row);
        PaintSelectedText(c, sel, text, r);
    }
    // Spelling underlines are drawn last, over the text and the selection.
    if (FDisplayText->CheckSpell()) PaintSpelling(c);
}

void TNuvCustomEdit::TextReplaced(int Offset, int Removed, int Inserted) {
    inherited::TextReplaced(Offset, Removed, Inserted);
    if (FDisplayText) FDisplayText->TextReplaced(Offset, Removed, Inserted);
    // After typing or deleting in a focused edit, the anchor is the position just after the
    // inserted scalars; for example, inserting 1 at offset 4 anchors at the position of offset 5.
    // Any other replacement clears it.
    FSpellAnchor = (FInsert || FIsDeleting) && Focused() ? FText.PosOfOffset(Offset + Inserted) : 0;
}

bool TNuvCustomEdit::SpellCaretLeftWord() {
    // Returns true once, when the caret leaves the spelling error at the anchor, and clears the
    // anchor then. With no error at the anchor, the anchor is dropped quietly once the caret moves
    // away from it.
    if (FSpellAnchor == 0) return false;
    const TNuvSpellRange* held = SpellErrorAt(FSpellAnchor);
    if (!held) {
        if (FText.CurrentChar() != FSpellAnchor) FSpellAnchor = 0;
        return false;
    }
    if (FText.CurrentChar() >= held->Start && FText.CurrentChar() <= held->Start + held->Length) return false;
    FSpellAnchor = 0;
    return true;
}

void TNuvCustomEdit::PaintSpelling(TCanvas& c) {
    const TColor color = FSpelling->UnderlineColor();
    // The error under the anchor, the word being typed, gets no underline until the caret leaves
    // it.
    const TNuvSpellRange* held = FSpellAnchor ? SpellErrorAt(FSpellAnchor) : nullptr;
    for (const TNuvSpellRange& e : SpellErrors()) {
        if (&e == held) continue;
        const TRect line = FDisplayText->GetSpellArea(e.Start, e.Length).Intersected(FTextRect);
        // Each underline is clipped to the text area and filled in the spelling colour.
        if (!line.IsEmpty()) c.FillRect(line, color);
    }
}
