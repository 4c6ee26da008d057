#pragma once
// Menu items and the popup menu a control shows modally at a point: captions with '&'
// accelerators, "-" separators, enabled and checked states, radio groups, shortcut texts,
// submenus, click handlers.

#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A key with modifiers in one number, as the classic menus store it: the virtual key in the low
// byte, and the modifier bits below.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

[[nodiscard]] TShortCut ShortCut(int key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, int& key, TShiftState& shift);
// "Ctrl+Shift+C", "Alt+F4", "Del"; empty for scNone or a key that has no name.
[[nodiscard]] std::string ShortCutToText(TShortCut shortCut);
// The reverse (modifier and key names matched without regard to letter case); scNone for an
// empty or unknown text.
[[nodiscard]] TShortCut TextToShortCut(std::string_view text);

class TMenuItem : public TComponent {
    NUV_CLASS_INFO(TComponent)

public:
    explicit TMenuItem(TComponent* AOwner);
    // Frees the sub-items, as the classic menu items do.
    ~TMenuItem() override;

    [[nodiscard]] const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption) { FCaption = caption; }
    [[nodiscard]] bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    [[nodiscard]] bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    [[nodiscard]] bool Checked() const { return FChecked; }
    // Checking a radio item unchecks the radio items of its group among its siblings.
    void SetChecked(bool value);
    [[nodiscard]] bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool value);
    [[nodiscard]] int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    // A click checks the item (a radio item) or toggles its check mark, before OnClick.
    [[nodiscard]] bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }
    [[nodiscard]] TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value) { FShortCut = value; }
    [[nodiscard]] bool IsLine() const { return FCaption == "-"; }
    // Shown, not a separator, and enabled: what the highlight and a click can land on.
    [[nodiscard]] bool Selectable() const { return FVisible && FEnabled && !IsLine(); }
    // Has sub-items to show: choosing it opens them instead of clicking it.
    [[nodiscard]] bool HasSubmenu() const;

    [[nodiscard]] int Count() const { return int(FItems.size()); }
    [[nodiscard]] TMenuItem* Items(int index) const { return FItems.at(std::size_t(index)); }
    [[nodiscard]] TMenuItem* Parent() const { return FParent; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    void Clear();
    // Creates, adds and returns a sub-item (owned by this item's owner, freed with this item).
    TMenuItem& AddItem(const std::string& caption, TNotifyEvent onClick = {});

    // Checks (AutoCheck), then runs OnClick; a disabled item does nothing.
    virtual void Click();
    TNotifyEvent OnClick;

private:
    void UncheckRadioSiblings();

    std::string FCaption;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    bool FRadioItem = false;
    int FGroupIndex = 0;
    bool FAutoCheck = false;
    TShortCut FShortCut = scNone;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
};

class TPopupMenuWindow;
struct TMenuLoop;

class TPopupMenu : public TComponent {
    NUV_CLASS_INFO(TComponent)

public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    [[nodiscard]] TMenuItem& Items() { return *FItems; }
    [[nodiscard]] bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }
    [[nodiscard]] TComponent* PopupComponent() const { return FPopupComponent.Get(); }
    void SetPopupComponent(TComponent* component) { FPopupComponent = component; }

    // Shows the menu at a screen point and returns when it closes: by a click on an enabled
    // item, Return on the highlighted one or its '&' letter (the item's OnClick then runs, after
    // the menu is gone), or by Escape at the first level, a click outside or the end of input.
    //
    // An item with sub-items opens its submenu beside it when the mouse rests on it for
    // SubmenuDelay ms, at a click, or with Right or Return while highlighted; Left or Escape
    // closes the innermost submenu. Up and Down move the highlight of the innermost menu over
    // the items that can be chosen, wrapping at the ends.
    virtual void Popup(int x, int y);
    [[nodiscard]] bool IsOpen() const { return FLoop != nullptr; }
    // While open: the menu's first window, and an item's rectangle on the screen (empty when the
    // item is hidden).
    [[nodiscard]] TCustomControl* PopupWindow() const;
    [[nodiscard]] TRect ItemScreenRect(int index) const;
    // The window showing the items of parent (the menu's root or an open submenu's item), or
    // nullptr.
    [[nodiscard]] TCustomControl* SubmenuWindow(const TMenuItem& parent) const;
    // The screen rectangle of an item in whichever open menu shows it; empty when none does.
    [[nodiscard]] static TRect ShowingItemRect(const TMenuItem& item);

    unsigned SubmenuDelay = 400;

    TNotifyEvent OnPopup;
    TNotifyEvent OnClose;

private:
    TMenuItem* FItems = nullptr; // owned
    bool FAutoPopup = true;
    TComponentRef<TComponent> FPopupComponent;
    TMenuLoop* FLoop = nullptr;
    friend class TPopupMenuWindow;
};
