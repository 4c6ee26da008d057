#pragma once
// TNuvCustomListBox: the pack's owner-drawn list box over the platform's list box. The platform
// keeps the items, the selection, scrolling and the keyboard; this layer decides how an item
// looks: selection colours (and hiding them without the focus), the disabled colour, a
// horizontal grid line, a plain or bevelled focus mark, text through the 3-D caption routine,
// and the theme mode with the shared rule of the pack.
//
// Painting visits only the items that show, whatever the count.
//
// Large text: with lbltHorzScrollBar the list keeps the width of its widest item (ScrollWidth)
// and, while the client area is narrower than that, every item is that wide plus the margins
// and the list scrolls sideways over it; the ellipsis options cut the text instead, so only
// that option measures the items.

#include "controls/base/NuvThemed.h"
#include "graphics/Nuv3DCaption.h"
#include "platform/widgets/ListBox.h"

#include <memory>
#include <string>

enum TNuvListBoxLargeTextOptions {
    lbltNone,
    lbltEndEllipsis,
    lbltPathEllipsis,
    lbltHorzScrollBar,
    lbltShowHint
};
template <> struct TNuvEnumNames<TNuvListBoxLargeTextOptions> {
    static constexpr std::string_view TypeName = "TNuvListBoxLargeTextOptions";
    static constexpr std::array<std::string_view, 5> Items{"lbltNone", "lbltEndEllipsis", "lbltPathEllipsis",
                                                           "lbltHorzScrollBar", "lbltShowHint"};
};

[[nodiscard]] const TEnumInfo& NuvListBoxLargeTextOptionsInfo();
[[nodiscard]] const TEnumInfo& NuvPenStyleInfo();

class TNuvCustomListBox : public TCustomListBox, public INuvThemed {
    NUV_CLASS_INFO(TCustomListBox)

public:
    explicit TNuvCustomListBox(TComponent* AOwner);
    ~TNuvCustomListBox() override;

    // ---- look --------------------------------------------------------------------------
    [[nodiscard]] bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    [[nodiscard]] TNuv3DCaption& Font3D() { return *FFont3D; }
    [[nodiscard]] const TNuv3DCaption& Font3D() const { return *FFont3D; }
    [[nodiscard]] bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // Off, the vertical bar stays hidden; the keys still scroll the list.
    [[nodiscard]] bool VerticalScrollBar() const { return FVertical; }
    void SetVerticalScrollBar(bool Value);
    [[nodiscard]] bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    [[nodiscard]] bool HideFocus() const { return FHideFocus; }
    void SetHideFocus(bool Value);
    [[nodiscard]] bool HorzGridLine() const { return FHorzGridline; }
    void SetHorzGridLine(bool Value);
    [[nodiscard]] TColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(TColor Value);
    [[nodiscard]] TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value);
    [[nodiscard]] TColor SelectedFontColor() const { return FSelectedFontColor; }
    void SetSelectedFontColor(TColor Value);
    [[nodiscard]] TFontStyles SelectedFontStyle() const { return FSelectedFontStyle; }
    void SetSelectedFontStyle(TFontStyles Value);
    [[nodiscard]] TColor HorzGridColor() const { return FHorzGridColor; }
    void SetHorzGridColor(TColor Value);
    [[nodiscard]] TPenStyle HorzGridStyle() const { return FHorzGridStyle; }
    void SetHorzGridStyle(TPenStyle Value);
    [[nodiscard]] bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    [[nodiscard]] TNuvListBoxLargeTextOptions LargeTextOptions() const { return FLargeTextOptions; }
    void SetLargeTextOptions(TNuvListBoxLargeTextOptions Value);
    // The widest item's content (ItemContentWidth) with lbltHorzScrollBar, else 0. It follows
    // the items, the font and whatever else changes how wide an item is drawn.
    [[nodiscard]] int ScrollWidth() const { return FHorzWidth; }
    [[nodiscard]] int Margin() const { return FMargin; }
    void SetMargin(int Value);
    [[nodiscard]] bool ItemAutoHeight() const { return FAutoHeight; }
    void SetItemAutoHeight(bool Value);
    [[nodiscard]] bool BeveledFocus() const { return FBeveledFocus; }
    void SetBeveledFocus(bool Value);
    [[nodiscard]] TColor BevelFocusLightColor() const { return FBevelFocusLightColor; }
    void SetBevelFocusLightColor(TColor Value);
    [[nodiscard]] TColor BevelFocusShadowColor() const { return FBevelFocusDarkColor; }
    void SetBevelFocusShadowColor(TColor Value);

    // The colour the selection is painted in now: none when hidden or disabled.
    [[nodiscard]] TColor SelectionColor() const;
    // In the platform's mode under an application-wide custom style, the style's list colours
    // replace Back and Text where the control lets it restyle them.
    void StyleListColors(TColor& Back, TColor& Text) const;

    // The text an item shows (the whole item string here; descendants show a part of it).
    [[nodiscard]] virtual std::string GetStringValue(int Index) const;

    // ---- validation target -------------------------------------------------------------
    // A reported error message becomes a new item.
    void SetErrorMessage(const std::string& Value, int ErrorLevel);
    // The last item: the last message reported; empty when the list holds no item.
    [[nodiscard]] std::string GetLastErrorMessage() const;

    static constexpr int DefaultItemHeight = 16;
    // The rows, the margins and the automatic height's least row follow the scale with the
    // bounds, so text in a font given in points keeps fitting its row.
    void ChangeScale(int M, int D) override;

    TNotifyEvent OnSelect;

protected:
    void Dispatch(TMessage& Message) override;
    void CreateWnd() override;
    void Paint() override;
    void Click() override;
    // Draws the item's content into rect (the whole item): the text rectangle is rect inset by
    // Margin left and right and one pixel at the bottom; an assigned OnDrawItem draws it there.
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void MeasureItem(int Index, int& Height) override;
    // The item's text in its text rectangle, in the canvas's font and colour.
    virtual void DrawItemText(int Index, const TRect& TextRect, TOwnerDrawState State);
    [[nodiscard]] virtual bool ItemDisabled(int) const { return false; }
    void DoThemeChanged() override;
    void ItemsChanged(int Added) override;
    // How wide the item's content is drawn, measured with the list's font on Measure: its text
    // here; descendants add what they draw beside the text.
    [[nodiscard]] virtual int ItemContentWidth(int Index, TCanvas& Measure);
    // Measures every item again (after a change of what every item's width depends on).
    void UpdateScrollWidth();
    // Repaints one item (nothing for an index that is not there).
    void InvalidateItemRect(int Index);
    // The item that shows the focus while the list has it: the selected one, else the item the
    // keys start from (the caret), else the first; -1 in an empty list.
    [[nodiscard]] int FocusMarkIndex();

private:
    void PaintListItem(int Index, const TRect& Rect);
    void ApplyAutoHeight();
    void Changed() { Invalidate(); }
    // Widens the items and sets the sideways range while the client area is narrower than
    // ScrollWidth; otherwise the items are as wide as the client area.
    void ApplyScrollWidth();
    // The list's own width is ScrollWidth; the platform's scroll width follows from it.
    using TCustomListBox::SetScrollWidth;

    bool FMultiLine = false;
    std::unique_ptr<TNuv3DCaption> FFont3D;
    bool FTransparent = false;
    bool FVertical = true;
    bool FFlat = false;
    bool FHideFocus = false;
    bool FHorzGridline = false;
    TColor FDisabledColor = clWindow;
    TColor FSelectedColor = clHighlight;
    TColor FSelectedFontColor = clHighlightText;
    TColor FHorzGridColor = clSilver;
    TPenStyle FHorzGridStyle = psSolid;
    bool FHideSelection = false;
    TNuvListBoxLargeTextOptions FLargeTextOptions = lbltNone;
    int FHorzWidth = 0;
    int FMargin = 1;
    TFontStyles FSelectedFontStyle = 0;
    bool FAutoHeight = false;
    // The least automatic row height, DefaultItemHeight at the list's scale.
    int FLeastAutoHeight = DefaultItemHeight;
    // The rows were made variable for word-wrapped automatic heights.
    bool FAutoVariable = false;
    bool FBeveledFocus = false;
    TColor FBevelFocusLightColor = clWhite;
    TColor FBevelFocusDarkColor = clGray;
};
