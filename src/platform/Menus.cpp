/*
 * Builds menu item trees and shows one as a modal popup at a screen point. TMenuItem keeps child
 * pointers with back-links to their parent, and deletes the children it still holds when it is
 * destroyed or cleared. TPopupMenu::Popup creates a TPopupMenuWindow over its root item, places it
 * inside the work area, and gives it the mouse capture and keyboard grab. It then pumps
 * application messages until the window reports Done, restores the grab, destroys the window,
 * fires OnClose and only then clicks the chosen item. The window lays out item rectangles once,
 * when it is constructed, and tracks a highlighted index from mouse and key messages.
 */
#include "platform/Menus.h"

#include "platform/Forms.h"
#include "platform/UpdateBracket.h"

#include <algorithm>

// The static local is built once, on the first call; each builder step names a property with its
// getter and setter.
const TClassInfo& TMenuItem::StaticClassInfo() {
    using C = TMenuItem;
    static const TClassInfo info = TClassInfoBuilder<C>("TMenuItem", &TComponent::StaticClassInfo())
                                       .Str("Caption", &C::Caption, &C::SetCaption)
                                       .Bool("Enabled", &C::Enabled, &C::SetEnabled)
                                       .Bool("Visible", &C::Visible, &C::SetVisible)
                                       .Bool("Checked", &C::Checked, &C::SetChecked)
                                       .Build();
    return info;
}

const TClassInfo& TPopupMenu::StaticClassInfo() {
    using C = TPopupMenu;
    static const TClassInfo info = TClassInfoBuilder<C>("TPopupMenu", &TComponent::StaticClassInfo())
                                       .Bool("AutoPopup", &C::AutoPopup, &C::SetAutoPopup)
                                       .Bool("IsOpen", &C::IsOpen, nullptr)
                                       .Build();
    return info;
}

// ---- TMenuItem -------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Children are deleted from the back. Each Remove clears the child's FParent first, so the child's
// own destructor does not call back into this vector while it is being emptied.
TMenuItem::~TMenuItem() {
    Destroying();
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        Remove(item);
        delete item;
    }
    if (FParent) FParent->Remove(this);
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

// Null or self is ignored, and an item is first taken from any current parent. The clamp is
// applied after that removal: with three items, moving the item at 0 to index 5 removes it (Count
// becomes 2), clamps to 2 and appends it.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) return;
    if (item->FParent) item->FParent->Remove(item);
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    // Only direct children are removed; std::erase drops every copy of the pointer.
    if (!item || item->FParent != this) return;
    std::erase(FItems, item);
    item->FParent = nullptr;
}

void TMenuItem::Clear() {
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        Remove(item);
        delete item;
    }
}

TMenuItem& TMenuItem::AddItem(const std::string& caption, TNotifyEvent onClick) {
    // The new item is owned by this item's owner, but it is also added here, so this item's
    // destructor or Clear deletes it.
    auto* item = new TMenuItem(Owner());
    item->SetCaption(caption);
    item->OnClick = std::move(onClick);
    Add(item);
    return *item;
}

void TMenuItem::Click() {
    // Visible is not checked; only disabled items and a missing handler are skipped.
    if (FEnabled && OnClick) OnClick(this);
}

// ---- the popup window ------------------------------------------------------------------------

// A top-level popup that lists the visible items. It holds the mouse capture and the keyboard
// while open; the menu's modal loop runs until it is Done.
class TPopupMenuWindow : public TCustomControl {
public:
    TPopupMenuWindow(TMenuItem& items) : TCustomControl(nullptr), FRoot(&items) {
        FVisible = false;
        FParentFont = false;
        FParentColor = false;
        FColor = clMenu;
        FFont.SetColor(clMenuText);
        // The window handles presses itself in Dispatch. Layout runs only here, so items changed
        // while the menu is open keep their old rectangles.
        FControlStyle &= ~(csCaptureMouse | csClickEvents);
        Layout();
    }

    [[nodiscard]] bool Done() const { return FDone; }
    [[nodiscard]] TMenuItem* Chosen() const { return FChosen.Get(); }
    // Only sets the flag; Popup's loop sees it after the current message.
    void Cancel() { FDone = true; }

    // Item rectangles in client coordinates; hidden items have none.
    [[nodiscard]] TRect ItemRect(int index) const {
        // An out-of-range index, like a hidden item, gives an empty rectangle.
        return index >= 0 && index < int(FRects.size()) ? FRects[std::size_t(index)] : TRect{};
    }

protected:
    static constexpr int Margin = 3;
    // Left space for the check mark; Layout adds it on both sides of the widest caption.
    static constexpr int Gutter = 20;

    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        params.Style = WS_POPUP;
        params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    }

    // Example: text height 13 gives itemHeight 19; a widest caption of 80 gives width 120. Items
    // shown as item, separator, item end at y = 3+19+9+19 = 50, so the window is 126 by 53.
    void Layout() {
        const TMenuItem& items = *FRoot.Get();
        TBitmap scratch(1, 1);
        TCanvas& measure = scratch.Canvas();
        measure.Font() = FFont;
        const int textHeight = measure.TextHeight("Wg");
        // Items are at least 17 pixels high.
        const int itemHeight = std::max(17, textHeight + 6);
        int width = 0;
        for (int i = 0; i < items.Count(); ++i) {
            const TMenuItem* item = items.Items(i);
            if (!item->Visible() || item->IsLine()) continue;
            TRect r(0, 0, 0, 0);
            measure.DrawText(item->Caption(), r, DT_CALCRECT | DT_SINGLELINE);
            width = std::max(width, r.Width());
        }
        width += 2 * Gutter;
        // Every item gets a slot, so indexes match the item list; hidden items keep an empty
        // rectangle.
        FRects.assign(std::size_t(items.Count()), TRect{});
        int y = Margin;
        for (int i = 0; i < items.Count(); ++i) {
            const TMenuItem* item = items.Items(i);
            if (!item->Visible()) continue;
            const int h = item->IsLine() ? 9 : itemHeight;
            FRects[std::size_t(i)] = TRect(Margin, y, Margin + width, y + h);
            y += h;
        }
        FWidth = width + 2 * Margin;
        FHeight = y + Margin;
    }

    [[nodiscard]] int ItemAt(TPoint p) const {
        for (int i = 0; i < int(FRects.size()); ++i)
            if (FRects[std::size_t(i)].Contains(p)) return i;
        // -1 when no item rectangle contains the point.
        return -1;
    }

    [[nodiscard]] bool Selectable(int i) const {
        const TMenuItem* root = FRoot.Get();
        // Bounds-checked, so -1 and a vanished root give false.
        if (!root || i < 0 || i >= root->Count()) return false;
        const TMenuItem& items = *root;
        const TMenuItem* item = items.Items(i);
        return item->Visible() && !item->IsLine();
    }

    void SetHot(int i) {
        if (!Store(FHot, i)) return;
        Invalidate();
    }

    void Choose(int i) {
        // A disabled item is not chosen, and the menu stays open.
        if (!Selectable(i) || !FRoot->Items(i)->Enabled()) return;
        FChosen = FRoot->Items(i);
        FDone = true;
    }

    // Wraps around and skips separators and hidden items, trying at most n positions; if nothing
    // is selectable, the highlight is unchanged. With n=4: from 3 stepping 1 gives 0, from 0
    // stepping -1 gives 3, from -1 stepping -1 starts at 3.
    void MoveHot(int step) {
        const int n = FRoot ? FRoot->Count() : 0;
        if (n == 0) return;
        int i = FHot;
        for (int k = 0; k < n; ++k) {
            i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
            if (Selectable(i)) {
                SetHot(i);
                return;
            }
        }
    }

    void Accelerator(char32_t ch) {
        std::vector<int> matches;
        for (int i = 0; FRoot && i < FRoot->Count(); ++i)
            if (Selectable(i) && IsAccel(ch, FRoot->Items(i)->Caption())) matches.push_back(i);
        // A single match is chosen at once. A disabled item can still match, and then Choose does
        // nothing.
        if (matches.size() == 1) return Choose(matches.front());
        // Several items share the letter: the highlight moves through them.
        auto next = std::upper_bound(matches.begin(), matches.end(), FHot);
        if (!matches.empty()) SetHot(next == matches.end() ? matches.front() : *next);
    }

    void Dispatch(TMessage& m) override {
        // The menu went away while open: nothing is left to choose.
        if (!FRoot) Cancel();
        switch (m.Msg) {
        case WM_MOUSEMOVE: {
            const int i = ItemAt(LParamToPoint(m.LParam));
            // Hovering over a separator leaves the highlight where it is; leaving every item
            // clears it.
            if (Selectable(i)) {
                SetHot(i);
                FArmed = true;
            } else if (i < 0) {
                SetHot(-1);
            }
            return;
        }
        // A press inside arms the menu, so the next release can choose.
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
            // A press outside closes the menu and goes nowhere else.
            if (!ClientRect().Contains(LParamToPoint(m.LParam)))
                Cancel();
            else
                FArmed = true;
            return;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            // The release of the press that opened the menu selects nothing.
            if (FArmed) Choose(ItemAt(LParamToPoint(m.LParam)));
            return;
        case WM_CAPTURECHANGED:
            // Losing the capture to another window closes the menu.
            if (HWND(m.LParam) != FHandle) Cancel();
            return;
        case WM_GETDLGCODE:
            // Asks for every key, so arrows, Tab and characters reach this window instead of
            // dialog navigation.
            m.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
            return;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (int(m.WParam)) {
            case VK_DOWN:
                return MoveHot(1);
            case VK_UP:
                return MoveHot(-1);
            case VK_RETURN:
                // With no highlight (-1), Choose does nothing.
                return Choose(FHot);
            case VK_ESCAPE:
            case VK_MENU:
                return Cancel();
            default:
                return;
            }
        case WM_CHAR:
        case WM_SYSCHAR:
            // Control characters are skipped; Return and Escape arrive as WM_KEYDOWN.
            if (m.WParam >= 32) Accelerator(char32_t(m.WParam));
            return;
        default:
            TCustomControl::Dispatch(m);
        }
    }

    void Paint() override {
        const TMenuItem* root = FRoot.Get();
        if (!root) return;
        const TMenuItem& items = *root;
        TCanvas& c = Canvas();
        TRect client = ClientRect();
        c.FillRect(client, clMenu);
        c.DrawEdge(client, EDGE_RAISED, BF_RECT);
        c.Font() = FFont;
        c.SetBkMode(bkTransparent);
        for (int i = 0; i < items.Count(); ++i) {
            const TMenuItem* item = items.Items(i);
            const TRect r = ItemRect(i);
            if (r.IsEmpty()) continue;
            if (item->IsLine()) {
                // A shadow line and a highlight line are drawn just above the middle; a 9-pixel
                // separator at top 22 uses rows 25 and 26.
                const int y = r.Top + r.Height() / 2 - 1;
                c.FillRect(TRect(r.Left + 1, y, r.Right - 1, y + 1), clBtnShadow);
                c.FillRect(TRect(r.Left + 1, y + 1, r.Right - 1, y + 2), clBtnHighlight);
                continue;
            }
            const bool hot = i == FHot;
            if (hot) c.FillRect(r, clHighlight);
            if (item->Checked()) {
                // The 13-pixel check box is centred vertically in the gutter; in a 19-pixel item
                // it starts 3 pixels down.
                const TRect check = TRect::FromSize(r.Left + 2, r.Top + (r.Height() - 13) / 2, 13, 13);
                c.DrawFrameControl(check, DFC_MENU, DFCS_MENUCHECK);
            }
            TRect text(r.Left + Gutter, r.Top, r.Right - 4, r.Bottom);
            const unsigned format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
            // A disabled item that is highlighted gets plain gray text on the highlight, without
            // the emboss.
            if (!item->Enabled() && !hot) {
                // The classic embossed look of a disabled item.
                TRect shadow = text.Offsetted(1, 1);
                c.Font().SetColor(clBtnHighlight);
                c.DrawText(item->Caption(), shadow, format);
                c.Font().SetColor(clBtnShadow);
            } else {
                c.Font().SetColor(!item->Enabled() ? clGrayText : hot ? clHighlightText : clMenuText);
            }
            c.DrawText(item->Caption(), text, format);
        }
    }

private:
    TComponentRef<TMenuItem> FRoot;
    std::vector<TRect> FRects;
    // -1 means no item is highlighted.
    int FHot = -1;
    bool FDone = false;
    bool FArmed = false;
    // Read by Popup after the loop, before the window is destroyed.
    TComponentRef<TMenuItem> FChosen;
};

// ---- TPopupMenu ------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

TPopupMenu::~TPopupMenu() {
    Destroying();
    // Ends a running modal loop; the window itself belongs to Popup's local unique_ptr.
    if (FWindow) FWindow->Cancel();
}

TCustomControl* TPopupMenu::PopupWindow() const {
    return FWindow;
}

TRect TPopupMenu::ItemScreenRect(int index) const {
    if (!FWindow) return {};
    const TRect r = FWindow->ItemRect(index);
    if (r.IsEmpty()) return {};
    // Converts client coordinates to screen coordinates by adding the screen position of the
    // client origin.
    const TPoint o = FWindow->ClientToScreen({0, 0});
    return r.Offsetted(o.X, o.Y);
}

TRect TPopupMenu::ShowingItemRect(const TMenuItem& item) {
    auto* menu = dynamic_cast<TPopupMenu*>(item.Owner());
    const TMenuItem* root = item.Parent();
    // Only direct children of an open menu's root are found, and only when the item's owner is
    // that menu.
    if (!menu || !menu->IsOpen() || root != menu->FItems) return {};
    for (int i = 0; i < root->Count(); ++i)
        if (root->Items(i) == &item) return menu->ItemScreenRect(i);
    return {};
}

void TPopupMenu::Popup(int x, int y) {
    // A second call while open does nothing. The self reference is checked after OnPopup.
    if (FWindow) return;
    TComponentRef<TPopupMenu> self(this);
    if (OnPopup) OnPopup(this);
    if (!self) return;

    TWindowSystem& ws = WindowSystem();
    auto window = std::make_unique<TPopupMenuWindow>(*FItems);
    // Opens towards the bottom right, flipping where the work area ends.
    const TRect work = Screen().WorkAreaRect();
    int left = x, top = y;
    // Flips left of the point when the menu would cross the right edge. With work.Right 1920, x
    // 1850 and width 126, left becomes 1724, but never less than work.Left.
    if (left + window->Width() > work.Right) left = std::max(work.Left, x - window->Width());
    if (top + window->Height() > work.Bottom) top = std::max(work.Top, y - window->Height());
    window->SetBounds(left, top, window->Width(), window->Height());
    window->Show();
    const HWND handle = window->Handle();
    ws.SetCapture(handle);
    // The previous grab is kept and restored only if the grab is still this window's.
    const HWND previousGrab = ws.Input().KeyboardGrab();
    ws.Input().SetKeyboardGrab(handle);
    FWindow = window.get();

    TApplication& app = Application();
    while (!window->Done()) {
        // Ends on Done, when HandleMessage returns false, or when the application is terminating.
        if (!app.HandleMessage() || app.Terminated()) break;
    }
    // Taken before the window is destroyed.
    TComponentRef<TMenuItem> chosen = window->Chosen();
    if (ws.Input().KeyboardGrab() == handle) ws.Input().SetKeyboardGrab(previousGrab);
    if (ws.GetCapture() == handle) ws.ReleaseCapture();
    window.reset();
    // If the menu was destroyed during the loop, no member is touched.
    if (!self) return;
    FWindow = nullptr;
    if (OnClose) OnClose(this);
    // Runs last, after OnClose and with the window gone.
    if (TMenuItem* item = chosen.Get()) item->Click();
    Mouse().Refresh();
}
