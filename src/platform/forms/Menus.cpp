/*
 * Menu items form a tree of components; shortcuts encode a key in the low byte and modifier bits
 * above it, to and from text. TPopupMenu::Popup keeps a TMenuLoop on its stack with one
 * TPopupMenuWindow per open level, gives the first window the mouse capture and the keyboard, and
 * handles application messages until the loop is done. Each window's Dispatch turns mouse and key
 * messages into TMenuLoop calls, which move highlights, open and close submenu levels and record
 * the chosen item. Only once the windows are gone does Popup raise OnClose and click the chosen
 * item.
 */
#include "platform/forms/Menus.h"

#include "platform/forms/Forms.h"
#include "platform/core/UpdateBracket.h"

#include <algorithm>
#include <memory>

const TClassInfo& TMenuItem::StaticClassInfo() {
    using C = TMenuItem;
    // ShortCut is stored as a number but read and written as text such as "Ctrl+S"; Count can only
    // be read (no setter).
    static const TClassInfo info =
        TClassInfoBuilder<C>("TMenuItem", &TComponent::StaticClassInfo())
            .Str("Caption", &C::Caption, &C::SetCaption)
            .Bool("Enabled", &C::Enabled, &C::SetEnabled)
            .Bool("Visible", &C::Visible, &C::SetVisible)
            .Bool("Checked", &C::Checked, &C::SetChecked)
            .Bool("RadioItem", &C::RadioItem, &C::SetRadioItem)
            .Int("GroupIndex", &C::GroupIndex, &C::SetGroupIndex)
            .Bool("AutoCheck", &C::AutoCheck, &C::SetAutoCheck)
            .IntText(
                "ShortCut", [](long long v) { return ShortCutToText(TShortCut(v)); },
                [](std::string_view text) -> std::optional<long long> {
                    const TShortCut sc = TextToShortCut(text);
                    // Text that parses to nothing is rejected, while empty text gives scNone and
                    // so clears the shortcut.
                    if (sc == scNone && !text.empty()) return std::nullopt;
                    return sc;
                },
                &C::ShortCut, &C::SetShortCut)
            .Int("Count", &C::Count, nullptr)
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

// ---- shortcuts -------------------------------------------------------------------------------

namespace {

struct TKeyText {
    int Key;
    std::string_view Text;
};
// The classic names of keys in shortcut texts.
constexpr TKeyText ShortCutKeys[] = {
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_ESCAPE, "Esc"}, {VK_RETURN, "Enter"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},    {VK_HOME, "Home"},    {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},  {VK_INSERT, "Ins"},   {VK_DELETE, "Del"},
};
constexpr std::pair<TShortCut, std::string_view> ShortCutModifiers[] = {
    {scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

// Named keys first, then letters and digits as themselves, then F1 to F12 (key VK_F1 + 4 gives
// "F5"); any other key has no text.
std::string KeyText(int key) {
    for (const TKeyText& k : ShortCutKeys)
        if (k.Key == key) return std::string(k.Text);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    if (key >= VK_F1 && key < VK_F1 + 12) return "F" + std::to_string(key - VK_F1 + 1);
    return {};
}

// The reverse of KeyText, letter case ignored: "esc" gives VK_ESCAPE, "q" gives 'Q', "f12" gives
// VK_F1 + 11; unknown text gives 0.
int KeyFromText(std::string_view text) {
    for (const TKeyText& k : ShortCutKeys)
        if (SameText(k.Text, text)) return k.Key;
    if (text.size() == 1) {
        const char c = char(std::toupper(static_cast<unsigned char>(text[0])));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    }
    for (int n = 1; n <= 12; ++n)
        if (SameText(text, "F" + std::to_string(n))) return VK_F1 + n - 1;
    return 0;
}

} // namespace

TShortCut ShortCut(int key, TShiftState shift) {
    // Only keys 1 to 255 fit in the low byte below the modifier bits; any other key gives scNone.
    if (key <= 0 || key > 0xFF) return scNone;
    TShortCut sc = TShortCut(key);
    if (shift & ssShift) sc |= scShift;
    if (shift & ssCtrl) sc |= scCtrl;
    if (shift & ssAlt) sc |= scAlt;
    return sc;
}

void ShortCutToKey(TShortCut shortCut, int& key, TShiftState& shift) {
    key = shortCut & 0xFF;
    shift = 0;
    if (shortCut & scShift) shift |= ssShift;
    if (shortCut & scCtrl) shift |= ssCtrl;
    if (shortCut & scAlt) shift |= ssAlt;
}

// Modifiers are always written in the order Shift, Ctrl, Alt, whatever order they were set in; a
// key without a name gives an empty text even with modifiers.
std::string ShortCutToText(TShortCut shortCut) {
    std::string key = KeyText(shortCut & 0xFF);
    if (key.empty()) return {};
    std::string text;
    for (const auto& [bit, name] : ShortCutModifiers)
        if (shortCut & bit) text += name;
    return text + key;
}

TShortCut TextToShortCut(std::string_view text) {
    TShortCut modifiers = 0;
    // Passes repeat until none strips a prefix, so modifiers come in any order: "ctrl+shift+a"
    // loses "ctrl+" in the first pass and "shift+" in the second, leaving 'A' with Ctrl and Shift.
    // The size check keeps a lone "Shift+" from being stripped, so it fails as a key and gives
    // scNone.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [bit, name] : ShortCutModifiers)
            if (text.size() > name.size() && SameText(text.substr(0, name.size()), name)) {
                modifiers |= bit;
                text.remove_prefix(name.size());
                found = true;
            }
    }
    const int key = KeyFromText(text);
    // An unknown key gives scNone even when modifiers were found.
    return key ? TShortCut(key | modifiers) : scNone;
}

// ---- TMenuItem -------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Children go newest first, each one detached before it is deleted, so its own destructor finds no
// parent to remove itself from; then this item leaves its own parent.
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

void TMenuItem::Insert(int index, TMenuItem* item) {
    // A null item or the item itself is ignored; an item that belongs to another item moves here.
    // The index is clamped: -5 inserts first, past the end appends.
    if (!item || item == this) return;
    if (item->FParent) item->FParent->Remove(item);
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    // Only direct children are detached; the item is not deleted.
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
    // The new item is owned by this item's owner, and Add makes it a child of this item.
    auto* item = new TMenuItem(Owner());
    item->SetCaption(caption);
    item->OnClick = std::move(onClick);
    Add(item);
    return *item;
}

void TMenuItem::SetChecked(bool value) {
    // Only a change that checks the item unchecks the radio siblings.
    if (!Store(FChecked, value)) return;
    if (value) UncheckRadioSiblings();
}

void TMenuItem::SetRadioItem(bool value) {
    if (!Store(FRadioItem, value)) return;
    if (FChecked) UncheckRadioSiblings();
}

void TMenuItem::SetGroupIndex(int value) {
    if (!Store(FGroupIndex, value)) return;
    if (FChecked) UncheckRadioSiblings();
}

// Applies only to a radio item with a parent: the other radio items under the same parent with the
// same GroupIndex have their field cleared directly, without events.
void TMenuItem::UncheckRadioSiblings() {
    if (!FRadioItem || !FParent) return;
    for (TMenuItem* sibling : FParent->FItems)
        if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
            sibling->FChecked = false;
}

bool TMenuItem::HasSubmenu() const {
    // An item whose children are all hidden acts as a plain item: it gets no arrow and opens
    // nothing.
    return std::any_of(FItems.begin(), FItems.end(), [](const TMenuItem* i) { return i->Visible(); });
}

void TMenuItem::Click() {
    // A disabled item ignores the click. With AutoCheck, a radio item always becomes checked and
    // any other item toggles; this happens before OnClick, so the handler sees the new state.
    if (!FEnabled) return;
    if (FAutoCheck) SetChecked(FRadioItem ? true : !FChecked);
    if (OnClick) OnClick(this);
}

// ---- the popup windows -----------------------------------------------------------------------

// One level of an open menu: a top-level popup listing the visible items of one item. The first
// level holds the mouse capture and the keyboard for the whole menu and hands what it gets to
// the menu loop, which decides for every level.
class TPopupMenuWindow : public TCustomControl {
public:
    // Has no owner: the loop's Levels hold the window. Layout runs here, so the width and height
    // are known before the caller places the window.
    TPopupMenuWindow(TMenuLoop& loop, TMenuItem& items)
        : TCustomControl(nullptr), FLoop(loop), FRoot(&items) {
        FVisible = false;
        FParentFont = false;
        FParentColor = false;
        FColor = clMenu;
        FFont.SetColor(clMenuText);
        FControlStyle &= ~(csCaptureMouse | csClickEvents);
        Layout();
    }

    [[nodiscard]] TMenuItem* Root() const { return FRoot.Get(); }
    [[nodiscard]] int Hot() const { return FHot; }
    // Item rectangles in client coordinates; hidden items have none.
    [[nodiscard]] TRect ItemRect(int index) const {
        // An index out of range gives an empty rectangle, as hidden items have.
        return index >= 0 && index < int(FRects.size()) ? FRects[std::size_t(index)] : TRect{};
    }
    [[nodiscard]] TRect ItemScreenRect(int index) const {
        const TRect r = ItemRect(index);
        if (r.IsEmpty()) return {};
        const TPoint o = ClientToScreen({0, 0});
        return r.Offsetted(o.X, o.Y);
    }
    [[nodiscard]] int ItemAt(TPoint client) const {
        for (int i = 0; i < int(FRects.size()); ++i)
            if (FRects[std::size_t(i)].Contains(client)) return i;
        return -1;
    }
    [[nodiscard]] TMenuItem* Item(int i) const {
        const TMenuItem* root = FRoot.Get();
        // Null when the index is out of range or the root item has been freed.
        return root && i >= 0 && i < root->Count() ? root->Items(i) : nullptr;
    }
    [[nodiscard]] bool Selectable(int i) const {
        const TMenuItem* item = Item(i);
        return item && item->Selectable();
    }
    void SetHot(int i) {
        if (Store(FHot, i)) Invalidate();
    }
    // Down (step 1) or up (-1) to the next item that can be chosen, round the ends.
    void MoveHot(int step) {
        // Example: 5 items, nothing hot, step -1 starts at item 4; hot 4 with step 1 goes to 0.
        // Each index is tried at most once, so with nothing selectable the highlight stays as it
        // was.
        const int n = FRoot ? FRoot->Count() : 0;
        int i = FHot;
        for (int k = 0; k < n; ++k) {
            i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
            if (Selectable(i)) return SetHot(i);
        }
    }

protected:
    static constexpr int Margin = 3;
    static constexpr int Gutter = 20;      // left of the captions (check marks), right (arrows)
    static constexpr int ShortCutGap = 16; // between the longest caption and the shortcuts

    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        params.Style = WS_POPUP;
        params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    }

    void Layout() {
        const TMenuItem& items = *FRoot.Get();
        TBitmap scratch(1, 1);
        TCanvas& measure = scratch.Canvas();
        measure.Font() = FFont;
        const int textHeight = measure.TextHeight("Wg");
        // Rows are at least 17 pixels high, or the text height plus 6.
        const int itemHeight = std::max(17, textHeight + 6);
        int captions = 0, shortCuts = 0;
        for (int i = 0; i < items.Count(); ++i) {
            const TMenuItem* item = items.Items(i);
            // Widths come only from visible items that are not separator lines.
            if (!item->Visible() || item->IsLine()) continue;
            TRect r(0, 0, 0, 0);
            measure.DrawText(item->Caption(), r, DT_CALCRECT | DT_SINGLELINE);
            captions = std::max(captions, r.Width());
            if (const std::string sc = ShortCutToText(item->ShortCut()); !sc.empty())
                shortCuts = std::max(shortCuts, measure.TextWidth(sc));
        }
        // Example: widest caption 80, widest shortcut 50 gives 2*20 + 80 + 16 + 50 = 186; the
        // window is then 192 wide with its margins.
        const int width = 2 * Gutter + captions + (shortCuts ? ShortCutGap + shortCuts : 0);
        // One rectangle per item, hidden ones included, so rectangle indices equal item indices;
        // hidden items keep an empty rectangle, which ItemAt and Paint never hit.
        FRects.assign(std::size_t(items.Count()), TRect{});
        int y = Margin;
        for (int i = 0; i < items.Count(); ++i) {
            const TMenuItem* item = items.Items(i);
            if (!item->Visible()) continue;
            // Separator lines take 9 pixels instead of a full row.
            const int h = item->IsLine() ? 9 : itemHeight;
            FRects[std::size_t(i)] = TRect(Margin, y, Margin + width, y + h);
            y += h;
        }
        FWidth = width + 2 * Margin;
        FHeight = y + Margin;
    }

    void Dispatch(TMessage& m) override;

    void Paint() override {
        const TMenuItem* root = FRoot.Get();
        if (!root) return;
        TCanvas& c = Canvas();
        TRect client = ClientRect();
        c.FillRect(client, clMenu);
        c.DrawEdge(client, EDGE_RAISED, BF_RECT);
        c.Font() = FFont;
        c.SetBkMode(bkTransparent);
        for (int i = 0; i < root->Count(); ++i) {
            const TMenuItem* item = root->Items(i);
            const TRect r = ItemRect(i);
            if (r.IsEmpty()) continue;
            if (item->IsLine()) {
                // A separator is a shadow line with a highlight line below it, near the middle of
                // its row.
                const int y = r.Top + r.Height() / 2 - 1;
                c.FillRect(TRect(r.Left + 1, y, r.Right - 1, y + 1), clBtnShadow);
                c.FillRect(TRect(r.Left + 1, y + 1, r.Right - 1, y + 2), clBtnHighlight);
                continue;
            }
            PaintItem(*item, r, i == FHot);
        }
    }

    void PaintItem(const TMenuItem& item, const TRect& r, bool hot) {
        TCanvas& c = Canvas();
        if (hot) c.FillRect(r, clHighlight);
        const auto glyph = [&](int left, unsigned kind) {
            // Glyphs are 13x13, centred vertically in the row.
            const TRect box = TRect::FromSize(left, r.Top + (r.Height() - 13) / 2, 13, 13);
            if (!item.Enabled() && !hot) {
                DrawGlyph(box.Offsetted(1, 1), kind, clBtnHighlight);
                DrawGlyph(box, kind, clBtnShadow);
            } else {
                DrawGlyph(box, kind, !item.Enabled() ? clGrayText : hot ? clHighlightText : clMenuText);
            }
        };
        if (item.Checked()) glyph(r.Left + 2, item.RadioItem() ? DFCS_MENUBULLET : DFCS_MENUCHECK);
        if (item.HasSubmenu()) glyph(r.Right - Gutter + 3, DFCS_MENUARROW);
        // The caption and the right-aligned shortcut share the box between the two gutters.
        const TRect text(r.Left + Gutter, r.Top, r.Right - Gutter, r.Bottom);
        const std::string shortCut = ShortCutToText(item.ShortCut());
        const auto write = [&](const TRect& box, TColor color) {
            TRect caption = box, keys = box;
            c.Font().SetColor(color);
            c.DrawText(item.Caption(), caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            if (!shortCut.empty())
                c.DrawText(shortCut, keys, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        };
        if (!item.Enabled() && !hot) {
            // The classic embossed look of a disabled item.
            write(text.Offsetted(1, 1), clBtnHighlight);
            write(text, clBtnShadow);
        } else {
            write(text, !item.Enabled() ? clGrayText : hot ? clHighlightText : clMenuText);
        }
    }

    // The platform draws menu glyphs in the menu text colour; in any other colour the glyph is
    // drawn on white first and its ink painted over in that colour.
    void DrawGlyph(const TRect& box, unsigned kind, TColor color) {
        TCanvas& c = Canvas();
        // Colours are compared as RGB, so a system colour and an equal plain colour both take the
        // direct path.
        if (ColorToRGB(color) == ColorToRGB(clMenuText)) {
            c.DrawFrameControl(box, DFC_MENU, kind);
            return;
        }
        // Every pixel of the mask that is not white is filled in the wanted colour, one pixel at a
        // time.
        TBitmap mask(box.Width(), box.Height());
        mask.Fill(clWhite);
        TRect all(0, 0, box.Width(), box.Height());
        mask.Canvas().DrawFrameControl(all, DFC_MENU, kind);
        const TColor white = ColorToRGB(clWhite);
        for (int y = 0; y < box.Height(); ++y)
            for (int x = 0; x < box.Width(); ++x)
                if (mask.GetPixel(x, y) != white)
                    c.FillRect(TRect::FromSize(box.Left + x, box.Top + y, 1, 1), color);
    }

private:
    TMenuLoop& FLoop;
    TComponentRef<TMenuItem> FRoot;
    std::vector<TRect> FRects;
    int FHot = -1;
};

// An open menu: its levels (the first one and the open submenus, innermost last) and the one
// choice it ends with.
struct TMenuLoop {
    explicit TMenuLoop(unsigned submenuDelay) : SubmenuDelay(submenuDelay) {}

    unsigned SubmenuDelay;
    // The first level is the root menu, and each following level is the submenu of an item of the
    // level before it.
    std::vector<std::unique_ptr<TPopupMenuWindow>> Levels;
    bool Done = false;
    // Set by the first press or move onto an item: the release of the press that opened the
    // menu chooses nothing.
    bool Armed = false;
    // A component reference, so an item freed while the menu is open reads as null.
    TComponentRef<TMenuItem> Chosen;
    // The submenu that opens (or closes) when the mouse rests on an item.
    UINT_PTR HoverTimer = 0;
    // The level whose hot item the pending hover timer acts on; -1 when none is pending.
    int HoverLevel = -1;

    void Cancel() { Done = true; }
    [[nodiscard]] int Top() const { return int(Levels.size()) - 1; }

    // The innermost level whose window holds the screen point, or -1.
    [[nodiscard]] int LevelAt(TPoint screen) const {
        // Searched innermost first, because a submenu may overlap the level it opened from.
        for (int l = Top(); l >= 0; --l)
            if (Levels[std::size_t(l)]->BoundsRect().Contains(screen)) return l;
        return -1;
    }

    // The item of level whose submenu is the next level, or -1.
    [[nodiscard]] int OpenItem(int level) const {
        // The innermost level has no open submenu.
        if (level >= Top()) return -1;
        const TPopupMenuWindow& w = *Levels[std::size_t(level)];
        const TMenuItem* child = Levels[std::size_t(level) + 1]->Root();
        for (int i = 0; w.Root() && i < w.Root()->Count(); ++i)
            if (w.Item(i) == child) return i;
        return -1;
    }

    void Choose(TMenuItem* item) {
        // A null or unselectable item is ignored and the loop goes on.
        if (!item || !item->Selectable()) return;
        Chosen = item;
        Done = true;
    }

    // Closes the levels from level on (never the first).
    void CloseFrom(int level) {
        // The first level is never closed here: the capture, the keyboard and the hover timer all
        // belong to its window.
        level = std::max(level, 1);
        while (Top() >= level)
            Levels.pop_back();
    }

    void OpenSubmenu(int level, int index, bool highlightFirst) {
        TPopupMenuWindow& parent = *Levels[std::size_t(level)];
        TMenuItem* item = parent.Item(index);
        if (!item || !item->Selectable() || !item->HasSubmenu()) return;
        StopHover();
        parent.SetHot(index);
        // When this item's submenu is already the next level it stays open; otherwise the deeper
        // levels close and a new one opens.
        if (OpenItem(level) != index) {
            CloseFrom(level + 1);
            auto window = std::make_unique<TPopupMenuWindow>(*this, *item);
            // Beside the item, its first entry level with it; to the left where the screen ends.
            const TRect work = Screen().WorkAreaRect();
            const TRect itemRect = parent.ItemScreenRect(index), box = parent.BoundsRect();
            int left = box.Right - 3, top = itemRect.Top - 3;
            if (left + window->Width() > work.Right)
                left = std::max(work.Left, box.Left - window->Width() + 3);
            if (top + window->Height() > work.Bottom)
                top = std::max(work.Top, work.Bottom - window->Height());
            window->SetBounds(left, top, window->Width(), window->Height());
            window->Show();
            Levels.push_back(std::move(window));
        }
        // Keyboard opening highlights the first selectable entry unless one is already hot.
        if (highlightFirst && Levels.back()->Hot() < 0) Levels.back()->MoveHot(1);
    }

    void StopHover() {
        if (HoverTimer) KillTimer(Levels.front()->Handle(), HoverTimer);
        HoverTimer = 0;
        HoverLevel = -1;
    }

    // After the delay, the hot item of level shows its submenu, or the submenu of another item
    // closes.
    void StartHover(int level) {
        StopHover();
        HoverLevel = level;
        // The timer lives on the first level's window. The callback reads and clears HoverLevel,
        // then checks again that the level still exists, since levels may have closed before it
        // fired.
        HoverTimer = SetTimer(Levels.front()->Handle(), 1, SubmenuDelay, [this](HWND, UINT_PTR) {
            const int l = HoverLevel;
            StopHover();
            if (l < 0 || l > Top()) return;
            const int hot = Levels[std::size_t(l)]->Hot();
            if (OpenItem(l) == hot) return;
            CloseFrom(l + 1);
            if (hot >= 0) OpenSubmenu(l, hot, false);
        });
    }

    void MouseMove(TPoint screen) {
        const int level = LevelAt(screen);
        if (level < 0) {
            // Off every menu: the innermost one lets go of its highlight.
            if (OpenItem(Top()) < 0) Levels.back()->SetHot(-1);
            return;
        }
        TPopupMenuWindow& w = *Levels[std::size_t(level)];
        // Reaching a submenu keeps it open whatever the mouse crossed on the way.
        if (level > 0 && HoverLevel >= 0 && HoverLevel < level) {
            StopHover();
            for (int l = 0; l < level; ++l)
                Levels[std::size_t(l)]->SetHot(OpenItem(l));
        }
        const int i = w.ItemAt(w.ScreenToClient(screen));
        const int hot = w.Selectable(i) ? i : -1;
        if (w.Selectable(i)) Armed = true;
        // The same highlight as before changes nothing, and no timer restarts.
        if (hot == w.Hot()) return;
        w.SetHot(hot);
        const bool opens = hot >= 0 && w.Item(hot)->HasSubmenu();
        // Back on the item whose submenu is open, the pending hover is dropped. A new item with a
        // submenu, or a different submenu left open, waits SubmenuDelay before opening or closing.
        if (OpenItem(level) == hot)
            StopHover();
        else if (opens || OpenItem(level) >= 0)
            StartHover(level);
    }

    void MouseDown(TPoint screen) {
        // A press outside closes the whole menu and goes nowhere else.
        if (LevelAt(screen) < 0) return Cancel();
        Armed = true;
    }

    void MouseUp(TPoint screen) {
        const int level = LevelAt(screen);
        // A release before anything armed the menu is ignored; e.g. the release of the press that
        // opened the menu, over its first item, chooses nothing.
        if (!Armed || level < 0) return;
        TPopupMenuWindow& w = *Levels[std::size_t(level)];
        const int i = w.ItemAt(w.ScreenToClient(screen));
        TMenuItem* item = w.Item(i);
        if (!item || !item->Selectable()) return;
        if (item->HasSubmenu())
            OpenSubmenu(level, i, false);
        else
            Choose(item);
    }

    void Key(int vk) {
        // Keys always act on the innermost level.
        TPopupMenuWindow& w = *Levels.back();
        TMenuItem* hot = w.Item(w.Hot());
        switch (vk) {
        case VK_DOWN:
            return w.MoveHot(1);
        case VK_UP:
            return w.MoveHot(-1);
        case VK_RIGHT:
            if (hot && hot->HasSubmenu()) OpenSubmenu(Top(), w.Hot(), true);
            return;
        case VK_RETURN:
            if (hot && hot->HasSubmenu())
                OpenSubmenu(Top(), w.Hot(), true);
            else
                Choose(hot);
            return;
        case VK_LEFT:
            // Left closes only a submenu; Escape does the same but ends the menu at the first
            // level; Alt ends the whole menu.
            if (Top() > 0) CloseFrom(Top());
            return;
        case VK_ESCAPE:
            if (Top() > 0)
                CloseFrom(Top());
            else
                Cancel();
            return;
        case VK_MENU:
            return Cancel();
        default:
            return;
        }
    }

    void Accelerator(char32_t ch) {
        TPopupMenuWindow& w = *Levels.back();
        std::vector<int> matches;
        // Only selectable items of the innermost level whose caption IsAccel accepts for the
        // character count.
        for (int i = 0; w.Root() && i < w.Root()->Count(); ++i)
            if (w.Selectable(i) && IsAccel(ch, w.Item(i)->Caption())) matches.push_back(i);
        if (matches.size() == 1) {
            if (w.Item(matches.front())->HasSubmenu()) return OpenSubmenu(Top(), matches.front(), true);
            return Choose(w.Item(matches.front()));
        }
        // Several items share the letter: the highlight moves through them.
        auto next = std::upper_bound(matches.begin(), matches.end(), w.Hot());
        if (!matches.empty()) w.SetHot(next == matches.end() ? matches.front() : *next);
    }
};

void TPopupMenuWindow::Dispatch(TMessage& m) {
    // The menu went away while open: nothing is left to choose.
    if (!FRoot) FLoop.Cancel();
    const auto screen = [&] { return ClientToScreen(LParamToPoint(m.LParam)); };
    switch (m.Msg) {
    case WM_MOUSEMOVE:
        return FLoop.MouseMove(screen());
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        return FLoop.MouseDown(screen());
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        return FLoop.MouseUp(screen());
    case WM_CAPTURECHANGED:
        // The lParam names the window that now has the capture; losing it to another window ends
        // the menu.
        if (HWND(m.LParam) != FHandle) FLoop.Cancel();
        return;
    case WM_GETDLGCODE:
        // Asks for every key, so arrows, Tab and Enter reach the menu instead of dialog
        // navigation.
        m.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return FLoop.Key(int(m.WParam));
    case WM_CHAR:
    case WM_SYSCHAR:
        // Control characters are skipped; Enter and Escape arrive as key presses.
        if (m.WParam >= 32) FLoop.Accelerator(char32_t(m.WParam));
        return;
    default:
        TCustomControl::Dispatch(m);
    }
}

// ---- TPopupMenu ------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

TPopupMenu::~TPopupMenu() {
    Destroying();
    // A menu freed while open ends its loop; Popup then sees its self reference go null and
    // touches no more members.
    if (FLoop) FLoop->Cancel();
}

TCustomControl* TPopupMenu::PopupWindow() const {
    return FLoop ? FLoop->Levels.front().get() : nullptr;
}

TRect TPopupMenu::ItemScreenRect(int index) const {
    return FLoop ? FLoop->Levels.front()->ItemScreenRect(index) : TRect{};
}

TCustomControl* TPopupMenu::SubmenuWindow(const TMenuItem& parent) const {
    if (!FLoop) return nullptr;
    for (const auto& level : FLoop->Levels)
        if (level->Root() == &parent) return level.get();
    return nullptr;
}

// Finds the root item, takes its owner as the popup menu, and answers only while the item's parent
// level is showing; an empty rectangle otherwise.
TRect TPopupMenu::ShowingItemRect(const TMenuItem& item) {
    const TMenuItem* root = &item;
    while (root->Parent())
        root = root->Parent();
    const auto* menu = dynamic_cast<const TPopupMenu*>(root->Owner());
    const TMenuItem* parent = item.Parent();
    if (!menu || !parent) return {};
    const auto* window = static_cast<const TPopupMenuWindow*>(menu->SubmenuWindow(*parent));
    if (!window) return {};
    for (int i = 0; i < parent->Count(); ++i)
        if (parent->Items(i) == &item) return window->ItemScreenRect(i);
    return {};
}

void TPopupMenu::Popup(int x, int y) {
    // A second Popup while this one is open does nothing.
    if (FLoop) return;
    TComponentRef<TPopupMenu> self(this);
    if (OnPopup) OnPopup(this);
    // OnPopup may free the menu; then nothing opens.
    if (!self) return;

    TWindowSystem& ws = WindowSystem();
    // The loop lives on this stack frame; FLoop points at it only while Popup runs.
    TMenuLoop loop(SubmenuDelay);
    auto window = std::make_unique<TPopupMenuWindow>(loop, *FItems);
    // Opens towards the bottom right, flipping where the work area ends.
    const TRect work = Screen().WorkAreaRect();
    int left = x, top = y;
    // Example: x 1800, menu 200 wide, work area right 1920: 2000 > 1920, so the menu opens at
    // 1600, to the left of the point.
    if (left + window->Width() > work.Right) left = std::max(work.Left, x - window->Width());
    if (top + window->Height() > work.Bottom) top = std::max(work.Top, y - window->Height());
    window->SetBounds(left, top, window->Width(), window->Height());
    window->Show();
    const HWND handle = window->Handle();
    loop.Levels.push_back(std::move(window));
    // Capture and keyboard grab go to the first level's window, so input for every level arrives
    // there; the previous grab is kept to be given back.
    ws.SetCapture(handle);
    const HWND previousGrab = ws.Input().KeyboardGrab();
    ws.Input().SetKeyboardGrab(handle);
    FLoop = &loop;

    TApplication& app = Application();
    while (!loop.Done) {
        // The loop also ends when no more input can arrive or the application terminates.
        if (!app.HandleMessage() || app.Terminated()) break;
    }
    // The choice is read before the windows are freed.
    TComponentRef<TMenuItem> chosen = loop.Chosen;
    loop.StopHover();
    // Capture and grab are given back only if they are still this menu's.
    if (ws.Input().KeyboardGrab() == handle) ws.Input().SetKeyboardGrab(previousGrab);
    if (ws.GetCapture() == handle) ws.ReleaseCapture();
    if (self) FLoop = nullptr;
    // The windows are gone and FLoop is cleared before OnClose and the click, so a handler can pop
    // this menu up again.
    loop.Levels.clear();
    if (!self) return;
    if (OnClose) OnClose(this);
    // The click comes last; the reference reads null if the chosen item was freed meanwhile.
    if (TMenuItem* item = chosen.Get()) item->Click();
    Mouse().Refresh();
}
