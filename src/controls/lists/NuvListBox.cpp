// TNuvCustomListBox: item painting, settings and the theme reaction.

#include "controls/lists/NuvListBox.h"

#include "controls/base/NuvBackground.h"
#include "controls/base/NuvScale.h"
#include "controls/base/NuvThemeChangeBridge.h"
#include "platform/text/Text.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemesConst.h"
#include "themes/NuvVisualStyles.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
// The names of the pen styles, in the order NuvPenStyleInfo gives them to the enum info.
constexpr std::array<std::string_view, 7> PenStyleNames{
    "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};
} // namespace

const TEnumInfo& NuvListBoxLargeTextOptionsInfo() {
    return EnumInfoOf<TNuvListBoxLargeTextOptions>();
}

const TEnumInfo& NuvPenStyleInfo() {
    // Built on the first call; every later call returns the same object.
    static const TEnumInfo info{"TPenStyle", PenStyleNames};
    return info;
}

// The list starts in the platform's theme mode, and the 3-D caption is made here, before the body
// runs, so that the body can hook its change handler.
TNuvCustomListBox::TNuvCustomListBox(TComponent* AOwner)
    : TCustomListBox(AOwner), INuvThemed(*this, ttmPlatform), FFont3D(std::make_unique<TNuv3DCaption>(this)) {
    NuvThemeChangeBridge();
    FFont3D->OnChange = [this](TNuvObject*) { Changed(); };
    // Owner-drawn fixed rows, so every item reaches Paint and DrawItem at the height set next,
    // DefaultItemHeight.
    SetStyle(lbOwnerDrawFixed);
    SetItemHeight(DefaultItemHeight);
}

TNuvCustomListBox::~TNuvCustomListBox() {
    Destroying();
    // The caption's handler calls Changed on this list, so it is cleared before the list goes
    // away.
    FFont3D->OnChange = nullptr;
}

void TNuvCustomListBox::CreateWnd() {
    // The hidden window for theme notices is made before the list's own window.
    NuvThemeChangeBridge().EnsureHiddenWindow();
    inherited::CreateWnd();
}

// ---- theme -----------------------------------------------------------------------------------

void TNuvCustomListBox::DoThemeChanged() {
    // At design time a theme change does not repaint.
    if (IsDesigning()) return;
    Invalidate();
}

// ---- settings --------------------------------------------------------------------------------

void TNuvCustomListBox::SetMultiLine(bool Value) {
    // Each setter carries on only when Store reports a change, so setting the same value again
    // neither remeasures nor repaints.
    if (!Store(FMultiLine, Value)) return;
    ApplyAutoHeight();
    Changed();
}

void TNuvCustomListBox::SetTransparent(bool Value) {
    if (Store(FTransparent, Value)) Changed();
}

void TNuvCustomListBox::SetVerticalScrollBar(bool Value) {
    // Only the bar's visibility changes; the list still scrolls.
    if (Store(FVertical, Value)) SetVertScrollBarHidden(!Value);
}

void TNuvCustomListBox::SetFlat(bool Value) {
    if (Store(FFlat, Value)) Changed();
}

void TNuvCustomListBox::SetHideFocus(bool Value) {
    if (Store(FHideFocus, Value)) Changed();
}

void TNuvCustomListBox::SetHorzGridLine(bool Value) {
    if (Store(FHorzGridline, Value)) Changed();
}

void TNuvCustomListBox::SetDisabledColor(TColor Value) {
    // The disabled colour shows only while the list is disabled, so only then does a change
    // repaint; the grid and bevel colours below likewise repaint only while their feature is on.
    if (Store(FDisabledColor, Value) && !Enabled()) Changed();
}

void TNuvCustomListBox::SetSelectedColor(TColor Value) {
    if (Store(FSelectedColor, Value)) Changed();
}

void TNuvCustomListBox::SetSelectedFontColor(TColor Value) {
    if (Store(FSelectedFontColor, Value)) Changed();
}

void TNuvCustomListBox::SetSelectedFontStyle(TFontStyles Value) {
    // Only the four style bits are kept, and the mask is applied before the comparison, so a value
    // that differs only in other bits is no change.
    if (Store(FSelectedFontStyle, Value & (fsBold | fsItalic | fsUnderline | fsStrikeOut))) Changed();
}

void TNuvCustomListBox::SetHorzGridColor(TColor Value) {
    if (Store(FHorzGridColor, Value) && FHorzGridline) Changed();
}

void TNuvCustomListBox::SetHorzGridStyle(TPenStyle Value) {
    if (Store(FHorzGridStyle, Value) && FHorzGridline) Changed();
}

void TNuvCustomListBox::SetHideSelection(bool Value) {
    if (Store(FHideSelection, Value)) Changed();
}

void TNuvCustomListBox::SetLargeTextOptions(TNuvListBoxLargeTextOptions Value) {
    if (!Store(FLargeTextOptions, Value)) return;
    // Moving to or from lbltHorzScrollBar remeasures: ScrollWidth is the widest item with that
    // option and 0 with any other.
    UpdateScrollWidth();
    Changed();
}

void TNuvCustomListBox::SetMargin(int Value) {
    // Clamped to 0..255: 300 stores 255 and -4 stores 0. The scroll width is then applied again,
    // because it adds both margins.
    if (!Store(FMargin, std::clamp(Value, 0, 255))) return;
    ApplyScrollWidth();
    Changed();
}

void TNuvCustomListBox::SetItemAutoHeight(bool Value) {
    if (!Store(FAutoHeight, Value)) return;
    ApplyAutoHeight();
}

void TNuvCustomListBox::SetBeveledFocus(bool Value) {
    if (Store(FBeveledFocus, Value)) Changed();
}

void TNuvCustomListBox::SetBevelFocusLightColor(TColor Value) {
    if (Store(FBevelFocusLightColor, Value) && FBeveledFocus) Changed();
}

void TNuvCustomListBox::SetBevelFocusShadowColor(TColor Value) {
    if (Store(FBevelFocusDarkColor, Value) && FBeveledFocus) Changed();
}

// Word-wrapped items each take the height of their own text (the list's rows vary then);
// otherwise every row takes the height of "Wq" in the font. Either is one pixel more than the
// text needs when that is more than the default.
void TNuvCustomListBox::ApplyAutoHeight() {
    const bool perItem = FAutoHeight && FMultiLine;
    if (perItem) {
        FAutoVariable = true;
        // Measures every item again.
        if (Style() == lbOwnerDrawVariable) SetStyle(lbOwnerDrawFixed);
        SetStyle(lbOwnerDrawVariable);
        return;
    }
    // Fixed rows come back only if this code made them variable, so a variable style the
    // application chose stays.
    if (FAutoVariable) {
        FAutoVariable = false;
        SetStyle(lbOwnerDrawFixed);
    }
    if (!FAutoHeight) return;
    // A scratch bitmap measures in the list's font without needing the window handle.
    TBitmap scratch(1, 1, pf24bit);
    scratch.Canvas().Font().Assign(Font());
    const int measured = scratch.Canvas().TextHeight("Wq");
    // With the least height at 16, a measured 15 gives 16 and a measured 18 gives 19.
    SetItemHeight(measured > FLeastAutoHeight ? measured + 1 : FLeastAutoHeight);
}

// The least automatic height first: a font scaled with the form reaches the list after its own
// bounds (as its parent's font), and measures against it then.
void TNuvCustomListBox::ChangeScale(int M, int D) {
    // An identity factor or a non-positive one is passed on unscaled.
    if (M == D || M <= 0 || D <= 0) return inherited::ChangeScale(M, D);
    // At M 144 and D 96 the least automatic height goes from 16 to 24 and a margin of 2 goes to 3.
    FLeastAutoHeight = MulDiv(FLeastAutoHeight, M, D);
    FMargin = std::clamp(MulDiv(FMargin, M, D), 0, 255);
    // With automatic height the row comes from ApplyAutoHeight below, and a standard list keeps
    // the platform's height; max keeps the row at least 1 pixel high.
    if (!FAutoHeight && Style() != lbStandard) SetItemHeight(std::max(1, MulDiv(ItemHeight(), M, D)));
    inherited::ChangeScale(M, D);
    ApplyAutoHeight();
    ApplyScrollWidth();
    Invalidate();
}

void TNuvCustomListBox::MeasureItem(int Index, int& Height) {
    if (FAutoHeight && FMultiLine) {
        // The text is wrapped in the client width less both margins, at least 1 pixel; DT_CALCRECT
        // only sets r's height and draws nothing.
        TBitmap scratch(1, 1, pf24bit);
        TCanvas& c = scratch.Canvas();
        c.Font().Assign(Font());
        TRect r(0, 0, std::max(1, ClientWidth() - 2 * FMargin), 0);
        c.DrawText(GetStringValue(Index), r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        // The height only grows: with Height 16, text 30 pixels high gives 31, and text 12 pixels
        // high leaves 16.
        if (r.Height() > Height) Height = r.Height() + 1;
    }
    inherited::MeasureItem(Index, Height);
}

// ---- the widest item ------------------------------------------------------------------------

int TNuvCustomListBox::ItemContentWidth(int Index, TCanvas& Measure) {
    // The text alone; the margins are added by ApplyScrollWidth.
    return Measure.TextWidth(GetStringValue(Index));
}

void TNuvCustomListBox::UpdateScrollWidth() {
    // Stays 0 when the option is off or the list is empty, so ScrollWidth then reads 0.
    int widest = 0;
    if (FLargeTextOptions == lbltHorzScrollBar && Count() > 0) {
        TBitmap scratch(1, 1, pf24bit);
        scratch.Canvas().Font().Assign(Font());
        for (int i = 0; i < Count(); ++i)
            widest = std::max(widest, ItemContentWidth(i, scratch.Canvas()));
    }
    // When the widest item is unchanged, nothing is applied again.
    if (!Store(FHorzWidth, widest)) return;
    ApplyScrollWidth();
}

// An item added can only widen the list; any other change may narrow it.
void TNuvCustomListBox::ItemsChanged(int Added) {
    inherited::ItemsChanged(Added);
    if (FLargeTextOptions != lbltHorzScrollBar) return;
    // A negative Added remeasures every item; otherwise Added is used as the index of the one new
    // item.
    if (Added < 0) return UpdateScrollWidth();
    TBitmap scratch(1, 1, pf24bit);
    scratch.Canvas().Font().Assign(Font());
    // With FHorzWidth at 120, a new item 150 wide raises it to 150, and one 90 wide leaves it as
    // it is.
    if (const int w = ItemContentWidth(Added, scratch.Canvas()); w > FHorzWidth) {
        FHorzWidth = w;
        ApplyScrollWidth();
    }
}

void TNuvCustomListBox::ApplyScrollWidth() {
    // With FHorzWidth 300 and Margin 1, a client 200 wide gets 302; a client 400 wide gets 0, so
    // there is no sideways range.
    inherited::SetScrollWidth(FHorzWidth > ClientWidth() ? FHorzWidth + 2 * FMargin : 0);
}

// ---- text and errors -------------------------------------------------------------------------

std::string TNuvCustomListBox::GetStringValue(int Index) const {
    return Items().Get(Index);
}

void TNuvCustomListBox::SetErrorMessage(const std::string& Value, int) {
    // The error level is ignored; every message is appended the same way.
    Items().Add(Value);
}

std::string TNuvCustomListBox::GetLastErrorMessage() const {
    const int n = Count();
    // An empty list gives an empty string.
    return n > 0 ? Items().Get(n - 1) : std::string();
}

// ---- painting --------------------------------------------------------------------------------

void TNuvCustomListBox::Click() {
    TComponentRef<TNuvCustomListBox> self(this);
    // OnSelect follows the inherited click and runs only while self still tests true.
    inherited::Click();
    if (self && OnSelect) OnSelect(this);
}

TColor TNuvCustomListBox::SelectionColor() const {
    // clNone tells PaintListItem not to highlight, so a selected item is then painted like the
    // others.
    if (!Enabled()) return clNone;
    if (FHideSelection && !Focused()) return clNone;
    return FSelectedColor;
}

void TNuvCustomListBox::StyleListColors(TColor& Back, TColor& Text) const {
    // Outside the platform's mode the colours passed in stay. Inside it, each one is replaced only
    // where the control lets the style restyle it and the engine's colour is not clNone.
    if (GetEffectiveThemeMode() != ttmPlatform) return;
    INuvVisualStyles& engine = NuvVisualStyles();
    if (FTheme.StyledByCustomStyle(seClient)) {
        const TColor c = engine.EditColor();
        if (c != clNone) Back = c;
    }
    if (FTheme.StyledByCustomStyle(seFont)) {
        const TColor c = engine.LabelTextColor();
        if (c != clNone) Text = c;
    }
}

void TNuvCustomListBox::InvalidateItemRect(int Index) {
    // Does nothing for an index outside the items or before the window exists.
    if (Index < 0 || Index >= Count() || !HandleAllocated()) return;
    const TRect r = ItemRect(Index).Intersected(ClientRect());
    if (!r.IsEmpty()) InvalidateRect(WindowHandle(), &r, true);
}

// A list without a selection still shows where the focus is: on the item an arrow key would
// select first.
int TNuvCustomListBox::FocusMarkIndex() {
    if (Count() == 0) return -1;
    if (const int index = ItemIndex(); index >= 0) return index;
    // With no selection, a caret at 5 of 10 items gives 5; a caret of -1, or 12, gives 0.
    const auto caret = int(Perform(LB_GETCARETINDEX));
    return caret >= 0 && caret < Count() ? caret : 0;
}

void TNuvCustomListBox::Paint() {
    TCanvas& canvas = Canvas();
    const TRect client = ClientRect();
    const TRect clip = canvas.ClipBox().Intersected(client);
    TColor back = Color(), text = clNone;
    StyleListColors(back, text);
    // The disabled colour overrides the style's colour too.
    if (!Enabled()) back = FDisabledColor;
    const int n = Count();
    // Columns leave gaps after their last items: the background goes first.
    if (Columns() > 0) canvas.FillRect(clip, back);
    // Items from the top one down to the first that starts below the clip (or, in columns, right
    // of the client area): what shows, however many items there are.
    int bottom = 0;
    for (int i = TopIndex(); i < n; ++i) {
        const TRect r = ItemRect(i);
        if (Columns() > 0 ? r.Left >= client.Right : r.Top >= clip.Bottom) break;
        // Keeps the bottom of the last row reached, so the fill below starts after it.
        if (Columns() == 0) bottom = r.Bottom;
        if (!r.Intersected(clip).IsEmpty()) PaintListItem(i, r);
    }
    if (Columns() > 0) return;
    if (bottom < clip.Bottom) {
        // Below the rows: starts at the last row's bottom, or at the clip's top when the rows end
        // above it.
        const TRect rest(clip.Left, std::max(bottom, clip.Top), clip.Right, clip.Bottom);
        if (FTransparent) {
            if (INuvBackground* source = NuvBackgroundSource(*this, true)) {
                // Where the area's corner sits in the parent's client coordinates, so that the
                // parent's background lines up.
                const TPoint at = Parent()->ScreenToClient(ClientToScreen(rest.TopLeft()));
                // A background source that draws the area ends the paint; otherwise the plain fill
                // follows.
                if (source->BackDrawArea(canvas, rest, at, 0)) return;
            }
        }
        canvas.FillRect(rest, back);
    }
}

void TNuvCustomListBox::PaintListItem(int Index, const TRect& Rect) {
    TCanvas& canvas = Canvas();
    const bool enabled = Enabled();
    const bool selected = Selected(Index);
    const TColor selection = SelectionColor();
    // The focus mark shows only on an enabled list that has the focus.
    const bool focusMark = enabled && Focused() && Index == FocusMarkIndex();
    TOwnerDrawState state = 0;
    if (selected) state |= odSelected;
    if (!enabled) state |= odDisabled;
    if (focusMark) state |= odFocused;

    // The guard restores the canvas when it goes out of scope, so this item's clip, font and brush
    // do not carry over to the next item.
    const TCanvasStateGuard guard = canvas.Save();
    canvas.IntersectClipRect(Rect);
    canvas.Font().Assign(Font());
    canvas.Brush().Style = bsSolid;
    TColor back = Color(), text = Font().Color();
    StyleListColors(back, text);
    canvas.Brush().Color = enabled ? back : FDisabledColor;
    canvas.Font().SetColor(text);
    // While the selection is hidden, a selected item keeps the normal colours and can take a
    // transparent background.
    const bool highlighted = selected && selection != clNone;
    if (highlighted) {
        canvas.Brush().Color = selection;
        canvas.Font().SetColor(FSelectedFontColor);
        canvas.Font().SetStyle(FSelectedFontStyle);
    }
    bool painted = false;
    if (FTransparent && !highlighted) {
        if (INuvBackground* source = NuvBackgroundSource(*this, true)) {
            // The last item takes the background down to the bottom of the client area.
            TRect area = Rect;
            if (Index == Count() - 1) area.Bottom = std::max(area.Bottom, ClientHeight());
            const TPoint at = Parent()->ScreenToClient(ClientToScreen(area.TopLeft()));
            painted = source->BackDrawArea(canvas, area, at, 0);
        }
    }
    // When no background was drawn, the item is filled with the brush chosen above.
    if (!painted) canvas.FillRect(Rect);

    // Virtual: descendants draw their own content over the filled item.
    DrawItem(Index, Rect, state);

    if (FHorzGridline) {
        canvas.Pen().Color = FHorzGridColor;
        canvas.Pen().Style = FHorzGridStyle;
        canvas.Pen().Width = 1;
        // The grid line uses the item's last pixel row, which the text rectangle leaves out.
        canvas.MoveTo(Rect.Left, Rect.Bottom - 1);
        canvas.LineTo(Rect.Right, Rect.Bottom - 1);
    }
    if (focusMark && !FHideFocus) {
        if (FBeveledFocus) {
            // Dark lines on the left and top, light lines on the right and bottom. LineTo stops
            // short of its end point, so the last line runs to l - 1 to reach the left column.
            const int l = Rect.Left, t = Rect.Top, r = Rect.Right - 1, b = Rect.Bottom - 1;
            canvas.Pen().Style = psSolid;
            canvas.Pen().Width = 1;
            canvas.Pen().Color = FBevelFocusDarkColor;
            canvas.MoveTo(l, b);
            canvas.LineTo(l, t);
            canvas.LineTo(r, t);
            canvas.Pen().Color = FBevelFocusLightColor;
            canvas.LineTo(r, b);
            canvas.LineTo(l - 1, b);
        } else {
            NuvDrawFocusRect(canvas, Rect, NuvControlScale(*this));
        }
    }
}

void TNuvCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    const TRect text(Rect.Left + FMargin, Rect.Top, Rect.Right - FMargin, Rect.Bottom - 1);
    if (OnDrawItem) {
        OnDrawItem(this, Index, text, State);
        return;
    }
    DrawItemText(Index, text, State);
}

void TNuvCustomListBox::DrawItemText(int Index, const TRect& TextRect, TOwnerDrawState State) {
    TCanvas& canvas = Canvas();
    unsigned format = DT_NOPREFIX | DT_VCENTER;
    if (UseRightToLeftReading()) format |= DT_RTLREADING;
    // Multi-line text wraps; otherwise a single line is centred vertically. Only the two ellipsis
    // options cut long text; the others leave it to the clip.
    format |= FMultiLine ? DT_WORDBREAK : DT_SINGLELINE;
    if (FLargeTextOptions == lbltEndEllipsis) format |= DT_END_ELLIPSIS;
    if (FLargeTextOptions == lbltPathEllipsis) format |= DT_PATH_ELLIPSIS;
    // Either the whole list or this item (ItemDisabled) being disabled greys the text, except on a
    // selected item, which keeps the selection's text colour.
    const bool disabled = (State & odDisabled) || ItemDisabled(Index);
    if (disabled && !(State & odSelected)) canvas.Font().SetColor(clGrayText);
    canvas.SetBkMode(bkTransparent);
    DrawText3D(canvas, GetStringValue(Index), FFont3D.get(), nullptr, {disabled ? dtDisabled : dtEnabled},
               format, TextRect);
}

// ---- messages --------------------------------------------------------------------------------

void TNuvCustomListBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
    // A theme change can reach the list by several paths; it reacts to the first.
    case WM_THEMECHANGED:
        inherited::Dispatch(m);
        // The platform handles the message first; the pack's own notice is not passed on.
        if (!IsDesigning() && FTheme.FirstNoticeOfThemeChange()) DoThemeChanged();
        return;
    case CM_NUVTHEMECHANGED:
        if (FTheme.FirstNoticeOfThemeChange()) DoThemeChanged();
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        // The disabled colour and the focus mark depend on Enabled.
        Invalidate();
        return;
    case CM_FONTCHANGED:
        inherited::Dispatch(m);
        // The row height first, then the widths, both in the new font.
        ApplyAutoHeight();
        UpdateScrollWidth();
        return;
    // Whether the items are widened depends on the client width.
    case WM_SIZE:
        inherited::Dispatch(m);
        ApplyScrollWidth();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        inherited::Dispatch(m);
        // A hidden selection shows again with the focus, on every selected item.
        if (FHideSelection) Invalidate();
        // The focus mark appears or goes away with the focus, so its item is repainted.
        InvalidateItemRect(FocusMarkIndex());
        return;
    default:
        inherited::Dispatch(m);
    }
}
