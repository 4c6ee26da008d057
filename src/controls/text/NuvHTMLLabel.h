#pragma once
// The HTML label: a windowless control with a bevel that shows HTML text through its own
// TNuvHTMLRender and reports link clicks. Hovering a link shows the hand cursor and paints the
// link in LinkHoverColor; clicking it raises OnLinkClick with the link's href instead of OnClick.

#include "controls/base/NuvGraphicControl.h"
#include "controls/text/NuvHTMLRender.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/forms/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/core/UpdateBracket.h"

#include <functional>
#include <memory>
#include <string>

using TNuvHTMLLinkClickEvent = std::function<void(TObject* Sender, const std::string& HRef)>;

class TNuvCustomHTMLLabel : public TNuvGraphicControl {
    NUV_CLASS_INFO(TNuvGraphicControl)

public:
    explicit TNuvCustomHTMLLabel(TComponent* AOwner);
    ~TNuvCustomHTMLLabel() override;

    [[nodiscard]] TNuvHTMLRender& Render() { return *FRender; }
    [[nodiscard]] const TNuvHTMLRender& Render() const { return *FRender; }

    [[nodiscard]] TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    [[nodiscard]] TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    [[nodiscard]] int LineGap() const { return FLineGap; }
    void SetLineGap(int Value);
    [[nodiscard]] TColor LinkColor() const { return FLinkColor; }
    void SetLinkColor(TColor Value);
    [[nodiscard]] TFontStyles LinkStyle() const { return FLinkStyle; }
    void SetLinkStyle(TFontStyles Value);
    // The colour of the link under the pointer; clNone leaves hovered links as they are.
    [[nodiscard]] TColor LinkHoverColor() const { return FLinkHoverColor; }
    void SetLinkHoverColor(TColor Value);
    [[nodiscard]] bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    [[nodiscard]] TPopupMenu* LinkPopupMenu() const { return FLinkPopupMenu.Get(); }
    void SetLinkPopupMenu(TPopupMenu* Value) { FLinkPopupMenu = Value; }
    void SetAutoSize(bool Value) override;
    // Whether a custom style colours the text decides the text's default colour.
    void SetStyleElements(TStyleElements Value);

    // Bevel widths around the text.
    [[nodiscard]] int Margin() const;
    // Where the text is drawn, in client coordinates.
    [[nodiscard]] TRect TextRect() const;
    // Parses and lays the caption out again (and sizes the label with AutoSize).
    void PrepareText();

    TNuvHTMLLinkClickEvent OnLinkClick;
    TKvHTMLImageNeededEvent OnImageNeeded;
    TNuvHTMLVariableNeededEvent OnVariableNeeded;
    TNuvHTMLTagFoundEvent OnTagFound;
    TNuvHTMLControlCreatedEvent OnControlCreated;
    TNuvHTMLControlPositionNeededEvent OnAdjustControlPosition;

protected:
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void Resize() override;
    void Loaded() override;
    bool IsEmpty() override { return Caption().empty(); }
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Click() override;
    void DoMouseEnter() override;
    void DoMouseExit() override;
    void ImageListChanged(TNuvObject* Sender) override;
    // A custom style may colour the text.
    void DoThemeChanged() override;
    // The bevel's widths decide the wrapping width.
    void ObjectChanged(TNuvObject* Sender) override;

private:
    // The link under a client point, if any.
    [[nodiscard]] bool LinkAt(TPoint P, std::string& href) const;
    // The link item under a client point, nullptr when there is none.
    [[nodiscard]] const TNuvHTMLItem* LinkItemAt(TPoint P) const;
    void Changed();

    std::unique_ptr<TNuvHTMLRender> FRender;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    int FLineGap = 0;
    TColor FLinkColor = 0xFF0000;
    TFontStyles FLinkStyle = fsUnderline;
    TColor FLinkHoverColor = 0x0000FF;
    bool FWordWrap = true;
    TComponentRef<TPopupMenu> FLinkPopupMenu;
    TCursor FSavedCursor = crDefault;
    bool FHandShown = false;
    // The width given from outside: with AutoSize the text wraps there, not at the width the
    // label shrank to for the previous text.
    int FWrapWidth = -1;
    TPoint FPressed;
    TPoint FReleased;
    TUpdateBracket FPreparing{TUpdateBracket::TKind::Flag};
};

class TNuvHTMLLabel : public TNuvCustomHTMLLabel {
    NUV_CLASS_INFO(TNuvCustomHTMLLabel)

public:
    explicit TNuvHTMLLabel(TComponent* AOwner) : TNuvCustomHTMLLabel(AOwner) {}
};
