#pragma once
// Menu items and the popup menu a control shows modally at a point: captions with '&'
// accelerators, "-" separators, enabled and checked states, click handlers.

#include "platform/Controls.h"

#include <string>
#include <vector>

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
    void SetChecked(bool value) { FChecked = value; }
    [[nodiscard]] bool IsLine() const { return FCaption == "-"; }

    [[nodiscard]] int Count() const { return int(FItems.size()); }
    [[nodiscard]] TMenuItem* Items(int index) const { return FItems.at(std::size_t(index)); }
    [[nodiscard]] TMenuItem* Parent() const { return FParent; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    void Clear();
    // Creates, adds and returns a sub-item (owned by this item's owner, freed with this item).
    TMenuItem& AddItem(const std::string& caption, TNotifyEvent onClick = {});

    virtual void Click();
    TNotifyEvent OnClick;

private:
    std::string FCaption;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
};

class TPopupMenuWindow;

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
    // the menu is gone), or by Escape, a click outside or the end of input.
    virtual void Popup(int x, int y);
    [[nodiscard]] bool IsOpen() const { return FWindow != nullptr; }
    // While open: the menu's window, and an item's rectangle on the screen (empty when the item
    // is hidden).
    [[nodiscard]] TCustomControl* PopupWindow() const;
    [[nodiscard]] TRect ItemScreenRect(int index) const;
    // The screen rectangle of an item in whichever open menu shows it; empty when none does.
    [[nodiscard]] static TRect ShowingItemRect(const TMenuItem& item);

    TNotifyEvent OnPopup;
    TNotifyEvent OnClose;

private:
    TMenuItem* FItems = nullptr; // owned
    bool FAutoPopup = true;
    TComponentRef<TComponent> FPopupComponent;
    TPopupMenuWindow* FWindow = nullptr;
};
