// The tab control's settings, hit tests and input: clicks on tabs and buttons, the scroll
// repeat, hot tracking, keys, the wheel, accelerators and focus.

#include "controls/containers/NuvTabControl.h"

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "themes/NuvFaceMetrics.h"

#include <algorithm>

// Names follow the TTabPosition enumerators in declaration order, so name i belongs to value i;
// the table is built once, on the first call.
const TEnumInfo& TabPositionInfo() {
    static constexpr std::string_view Names[]{"tpTop", "tpBottom", "tpLeft", "tpRight"};
    static const TEnumInfo info{"TTabPosition", Names};
    return info;
}

// Names follow the TNuvTabStyle enumerators in declaration order; adding a style means adding its
// name at the same place.
const TEnumInfo& NuvTabStyleInfo() {
    static constexpr std::string_view Names[]{"tsTabs", "tsButtons", "tsFlatButtons", "tsSquareTabs",
                                              "tsNetTabs"};
    static const TEnumInfo info{"TNuvTabStyle", Names};
    return info;
}

// Names are in the order of the option bits, from toCloseButton (1) up to toShowAccelChar (32), so
// name i belongs to bit 1 << i.
const TEnumInfo& NuvTabOptionsInfo() {
    static constexpr std::string_view Names[]{"toCloseButton",   "toNoTabIfEmpty",      "toShowBorder",
                                              "toShowFocusRect", "toMouseWheelSupport", "toShowAccelChar"};
    static const TEnumInfo info{"TNuvTabOption", Names};
    return info;
}

namespace {
// Thrown by SetTabPosition and SetTabStyle when a button style would meet a left or right strip.
constexpr const char* IncompatibleTabStyle = "Tab position incompatible with current tab style";
}

// Accepts child controls and paints its whole area itself instead of the parent's background.
// AutoFocus is turned off here although the sheet control defaults it on. Any change to the
// caption object comes back through ObjectChanged.
TNuvCustomTabControl::TNuvCustomTabControl(TComponent* AOwner) : TNuvCustomSheetControl(AOwner) {
    FControlStyle |= csAcceptsControls | csOpaque;
    FControlStyle &= ~csParentBackground;
    FAutoFocus = false;
    FFont3D = std::make_unique<TNuvFxCaption>(this);
    FFont3D->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
    MakeCloseGlyph();
    SetTabStop(true);
    SetThemeMode(ttmPlatform);
}

// Destroying comes first so that IsDestroying holds during teardown and ObjectChanged skips its
// Realign. The timer is freed and the caption's callback, which captures this, is dropped so that
// neither can reach the dying control.
TNuvCustomTabControl::~TNuvCustomTabControl() {
    Destroying();
    StopTimer();
    FFont3D->OnChange = nullptr;
}

// ---- settings ---------------------------------------------------------------------------------

void TNuvCustomTabControl::LayoutChanged() {
    // ObjectChanged comes before Realign so the pages are placed against the new strip measures.
    ObjectChanged(nullptr);
    Realign();
}

// Turning hot tracking off clears the hot button and hot tab so nothing stays highlighted. Turning
// it on starts with no hot part until the mouse moves.
void TNuvCustomTabControl::SetHotTrack(bool Value) {
    if (FHotTrack == Value) return;
    FHotTrack = Value;
    if (!Value) {
        FHotButton = tbkNone;
        FHotTabIndex = -1;
    }
    LayoutChanged();
}

// Only stored: the menu is read when a right click lands on a tab, so nothing needs laying out
// again.
void TNuvCustomTabControl::SetTabMenu(TPopupMenu* Value) {
    FTabMenu = Value;
}

// Clamped to the 16-bit range of the field before the comparison, so 40000 is stored as 32767 and
// setting 40000 again is a no-op.
void TNuvCustomTabControl::SetMinTabWidth(int Value) {
    Value = std::clamp(Value, -32768, 32767);
    if (FMinTabWidth == Value) return;
    FMinTabWidth = std::int16_t(Value);
    LayoutChanged();
}

// FFirstTab is the single-row scroll position; switching modes starts again from the first tab.
void TNuvCustomTabControl::SetMultiLine(bool Value) {
    if (FMultiline == Value) return;
    FMultiline = Value;
    FFirstTab = 0;
    LayoutChanged();
}

void TNuvCustomTabControl::SetOffsetX(int Value) {
    Value = std::clamp(Value, -32768, 32767);
    if (FOffset.X == Value) return;
    FOffset.X = std::int16_t(Value);
    LayoutChanged();
}

void TNuvCustomTabControl::SetOffsetY(int Value) {
    Value = std::clamp(Value, -32768, 32767);
    if (FOffset.Y == Value) return;
    FOffset.Y = std::int16_t(Value);
    LayoutChanged();
}

// Options only trigger ObjectChanged, never a Realign of the pages.
void TNuvCustomTabControl::SetOptions(TNuvTabOptions Value) {
    if (FOptions == Value) return;
    FOptions = Value;
    ObjectChanged(nullptr);
}

void TNuvCustomTabControl::SetOwnerDraw(bool Value) {
    if (FOwnerDraw == Value) return;
    FOwnerDraw = Value;
    LayoutChanged();
}

// Ragged rows exist only in multi-line mode, so a single row needs no new layout.
void TNuvCustomTabControl::SetRaggedRight(bool Value) {
    if (FRaggedRight == Value) return;
    FRaggedRight = Value;
    if (FMultiline) LayoutChanged();
}

void TNuvCustomTabControl::SetShowTabs(bool Value) {
    if (FShowTabs == Value) return;
    FShowTabs = Value;
    LayoutChanged();
}

void TNuvCustomTabControl::SetTabAlignment(TNuvAlignment Value) {
    if (FTabAlignment == Value) return;
    FTabAlignment = Value;
    ObjectChanged(nullptr);
}

void TNuvCustomTabControl::SetTabBkColor(TColor Value) {
    if (FTabBKColor == Value) return;
    FTabBKColor = Value;
    ObjectChanged(nullptr);
}

void TNuvCustomTabControl::SetTabHeight(int Value) {
    Value = std::clamp(Value, -32768, 32767);
    if (FTabSize.Y == Value) return;
    FTabSize.Y = std::int16_t(Value);
    LayoutChanged();
}

void TNuvCustomTabControl::SetTabWidth(int Value) {
    Value = std::clamp(Value, -32768, 32767);
    if (FTabSize.X == Value) return;
    FTabSize.X = std::int16_t(Value);
    LayoutChanged();
}

// Checked before assignment, so a refused value leaves the position unchanged. Realign runs before
// ObjectChanged.
void TNuvCustomTabControl::SetTabPosition(TTabPosition Value) {
    if (FTabPosition == Value) return;
    if ((Value == tpLeft || Value == tpRight) && ButtonStyle()) throw EInvalidOperation(IncompatibleTabStyle);
    FTabPosition = Value;
    Realign();
    ObjectChanged(nullptr);
}

// The same check as SetTabPosition, seen from the style side: button styles need a top or bottom
// strip.
void TNuvCustomTabControl::SetTabStyle(TNuvTabStyle Value) {
    if (FTabStyle == Value) return;
    if ((Value == tsButtons || Value == tsFlatButtons) && Vertical())
        throw EInvalidOperation(IncompatibleTabStyle);
    FTabStyle = Value;
    Realign();
    ObjectChanged(nullptr);
}

// FFirstTab is reset before the inherited change handling, so the repaint it starts already begins
// at the first tab.
void TNuvCustomTabControl::ObjectChanged(TNuvObject* Sender) {
    if (FMultiline) FFirstTab = 0;
    inherited::ObjectChanged(Sender);
    // The rows start anew: their number, and so the pages' place, may change.
    if (FMultiline && !IsDestroying()) Realign();
}

// The cached image size is refreshed before the inherited handling and the Realign, so both see
// the new list's measures.
void TNuvCustomTabControl::ImageListChanged(TNuvObject* Sender) {
    RefreshImageSize();
    inherited::ImageListChanged(Sender);
    Realign();
}

// Skipped while loading, destroying or reading, when pages are still being attached. A caption
// change on a single row needs only a repaint of the strip.
void TNuvCustomTabControl::PageTabChanged(TNuvCustomSheet*, bool CaptionOnly) {
    if (Busy()) return;
    if (CaptionOnly && !FMultiline) {
        InvalidateTabStrip();
        return;
    }
    // Another tab or another width may change the rows, and with them the pages' place.
    ObjectChanged(nullptr);
    if (FMultiline) Realign();
}

// -1 in both sizes means no tab images: either no image list is assigned or it is empty.
void TNuvCustomTabControl::RefreshImageSize() {
    if (!TabImagesAvailable()) {
        FIntImageWidth = FIntImageHeight = -1;
    } else {
        FIntImageWidth = ImageList()->Width();
        FIntImageHeight = ImageList()->Height();
    }
}

// When loading does not begin on the first page, the single row is scrolled so that the stored
// active tab is laid out.
void TNuvCustomTabControl::Loaded() {
    inherited::Loaded();
    RefreshImageSize();
    if (!FStartFirstPage && !TabShowing(TabIndex())) MakeTabVisible(TabIndex());
    Realign();
}

void TNuvCustomTabControl::DoThemeChanged() {
    inherited::DoThemeChanged();
    ObjectChanged(nullptr);
    Realign();
}

// The rectangle from the inherited call is replaced. The client area is inset by the theme's pane
// inset d, then the strip side is moved past the strip. Example: d = 2, client 0,0,200,100, tabs
// on top with the strip ending at 24 gives 2,26,198,98.
void TNuvCustomTabControl::AdjustClientRect(TRect& Rect) {
    inherited::AdjustClientRect(Rect);
    const int d = FaceMetric(GetEffectiveThemeMode(), fmTabPaneInset);
    TRect r = ClientRect();
    r = {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
    if (FShowTabs) {
        const TRect area = GetTabArea();
        switch (FTabPosition) {
        case tpTop:
            r.Top = area.Bottom + d;
            break;
        case tpBottom:
            r.Bottom = area.Top - d;
            break;
        case tpLeft:
            r.Left = area.Right + d;
            break;
        case tpRight:
            r.Right = area.Left - d;
            break;
        }
    }
    Rect = r;
}

// ---- tabs -------------------------------------------------------------------------------------

void TNuvCustomTabControl::GetTabCaption(int, std::string& Text) const {
    // Default: no caption. Descendants supply the page captions.
    Text.clear();
}

TColor TNuvCustomTabControl::GetTabColor(int) const {
    return Color();
}

// The strip rectangle rejects most points cheaply. The result is the tab's page index, not its
// position in FTabList; tabs scrolled out of the row are not in the list and give -1.
int TNuvCustomTabControl::IndexOfTabAt(int X, int Y) const {
    const TPoint pt{X, Y};
    if (!FTabRect.Contains(pt)) return -1;
    for (const TNuvTabListItem& item : FTabList)
        if (item.pRect.Contains(pt)) return item.RefIndex;
    return -1;
}

// An empty rectangle means the tab is not laid out, for example scrolled out of a single row.
TRect TNuvCustomTabControl::TabRect(int Index) const {
    for (const TNuvTabListItem& item : FTabList)
        if (item.RefIndex == Index) return item.pRect;
    return {};
}

bool TNuvCustomTabControl::TabShowing(int Index) const {
    return std::any_of(FTabList.begin(), FTabList.end(),
                       [Index](const TNuvTabListItem& i) { return i.RefIndex == Index; });
}

// Exact comparison of the page Caption; the first match wins and the result is a page index,
// counting hidden pages too.
int TNuvCustomTabControl::IndexOfTabByCaption(const std::string& aTabCaption) const {
    for (int i = 0; i < Count(); ++i)
        if (GetSheet(i)->Caption() == aTabCaption) return i;
    return -1;
}

int TNuvCustomTabControl::IndexOfTabByName(const std::string& aTabName) const {
    for (int i = 0; i < Count(); ++i)
        if (GetSheet(i)->Name() == aTabName) return i;
    return -1;
}

// 0, no flags at all, for a point outside the client area; htNowhere inside it but off every tab.
THitTests TNuvCustomTabControl::GetHitTestInfoAt(int X, int Y) const {
    if (!ClientRect().Contains({X, Y})) return 0;
    return IndexOfTabAt(X, Y) >= 0 ? htOnItem : htNowhere;
}

// ---- invalidation -----------------------------------------------------------------------------

void TNuvCustomTabControl::InvalidatePart(TNuvTabButtonKind Kind, int Index) {
    // A tab index of -1 means the hot tab; if there is none either, nothing is invalidated.
    // Drawing waits for the window handle.
    if (!HandleAllocated() || Kind == tbkNone) return;
    TRect r;
    if (Kind == tbkTab) {
        if (Index < 0) Index = FHotTabIndex;
        if (Index < 0) return;
        r = TabRect(Index);
        // A selected tab is drawn larger than its laid-out place.
        r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
    } else {
        r = GetButtonRect(Kind);
    }
    if (!r.IsEmpty()) InvalidateRect(WindowHandle(), &r, false);
}

// Widened by 2 pixels toward the pages, the same growth InvalidatePart allows for a selected tab.
void TNuvCustomTabControl::InvalidateTabStrip() {
    if (!HandleAllocated()) return;
    TRect r = FTabRect;
    switch (FTabPosition) {
    case tpTop:
        r.Bottom += 2;
        break;
    case tpBottom:
        r.Top -= 2;
        break;
    case tpLeft:
        r.Right += 2;
        break;
    case tpRight:
        r.Left -= 2;
        break;
    }
    InvalidateRect(WindowHandle(), &r, false);
}

// ---- mouse ------------------------------------------------------------------------------------

void TNuvCustomTabControl::ClickTab(int Index) {
    // Ignores -1 and the tab already active, so a click on the current tab raises no change
    // events.
    if (Index >= 0 && Index != TabIndex()) SetTabIndex(Index);
}

void TNuvCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The weak reference goes null if a handler destroys the control, hence the checks after each
    // call that can run user code.
    TComponentRef<TNuvCustomTabControl> self(this);
    inherited::MouseDown(Button, Shift, X, Y);
    if (!self) return;
    const TNuvTabButtonKind kind = ButtonAt(X, Y);
    if (Button == mbLeft) {
        if (kind == tbkNone) {
            const int index = IndexOfTabAt(X, Y);
            if (index >= 0) {
                ClickTab(index);
                if (!self) return;
                FDownButton = tbkTab;
            }
        } else if (!IsDesigning()) {
            FDownButton = kind;
            // The close button is only shown pressed here; the tab closes on release, in MouseUp.
            if (kind == tbkClose) {
                InvalidatePart(kind);
            } else {
                // One step at once, then the timer repeats it while the button stays down.
                ScrollTabs(kind == tbkScrollLeft ? -1 : 1);
                if (!FTimer) {
                    FTimer = std::make_unique<TTimer>(nullptr);
                    FTimer->SetEnabled(false);
                    FTimer->SetOnTimer([this](TObject*) { ScrollTimerTick(); });
                }
                // The first repeat waits longer: with the default 100 ms interval it fires after
                // 300 ms, then ScrollTimerTick drops it to 100 ms.
                FTimer->SetInterval(FTimerInterval + 200u);
                FTimer->SetEnabled(true);
            }
        }
    } else if (Button == mbRight && TabMenu() && kind == tbkNone) {
        const int index = IndexOfTabAt(X, Y);
        if (index >= 0) {
            ClickTab(index);
            if (!self) return;
            TPopupMenu* menu = TabMenu();
            if (!menu) return;
            // The menu learns which page was clicked; the default GetPopupPage gives nullptr.
            menu->SetPopupComponent(GetPopupPage());
            const TPoint screen = ClientToScreen({X, Y});
            menu->Popup(screen.X, screen.Y);
            if (!self) return;
        }
    }
    // Focus is taken after the click has been handled, and never while designing.
    if (!IsDesigning() && TabStop() && CanFocus() && !Focused()) SetFocus();
}

void TNuvCustomTabControl::ScrollTimerTick() {
    // Restores the steady interval after the longer first delay.
    if (FTimer) FTimer->SetInterval(FTimerInterval);
    try {
        if (FDownButton == tbkScrollLeft)
            ScrollTabs(-1);
        else if (FDownButton == tbkScrollRight)
            ScrollTabs(1);
    } catch (...) {
        // A throwing scroll stops the repeat before the exception leaves, so the timer does not
        // keep firing into the same error.
        StopTimer();
        throw;
    }
}

void TNuvCustomTabControl::StopTimer() {
    // The timer is destroyed, not just disabled; the next press on a scroll button creates a new
    // one.
    FTimer.reset();
}

void TNuvCustomTabControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TComponentRef<TNuvCustomTabControl> self(this);
    inherited::MouseUp(Button, Shift, X, Y);
    if (!self) return;
    if (FDownButton != tbkNone) {
        const TNuvTabButtonKind pressed = FDownButton;
        // Only a press that began on the close button closes: a press on a tab or a scroll
        // button released over it does nothing.
        if (!IsDesigning() && pressed == tbkClose && ButtonAt(X, Y) == tbkClose && TabIndex() != -1) {
            FDownButton = tbkNone;
            StopTimer();
            DoCloseTab(TabIndex());
            // DoCloseTab may free the control, for example by freeing its last page owner.
            if (!self) return;
            InvalidatePart(tbkClose);
        } else {
            // A scroll button that became disabled while pressed, say at the row's end, stops
            // being hot.
            if (FHotButton == pressed && pressed != tbkTab && !ButtonEnabled(pressed)) FHotButton = tbkNone;
            InvalidatePart(pressed);
        }
    }
    // Cleared on every path, so no press or repeat outlives the release.
    FDownButton = tbkNone;
    StopTimer();
}

void TNuvCustomTabControl::MouseMove(TShiftState Shift, int X, int Y) {
    inherited::MouseMove(Shift, X, Y);
    if (IsDesigning()) return;
    const TNuvTabButtonKind kind = ButtonAt(X, Y);
    // Over a button, tab hot tracking is skipped; a disabled button never becomes hot.
    if (kind != tbkNone) {
        if (FHotTrack && ButtonEnabled(kind) && kind != FHotButton) {
            InvalidatePart(FHotButton);
            FHotButton = kind;
            FHotTabIndex = -1;
            InvalidatePart(kind);
        }
        return;
    }
    // Dragging off a pressed close or scroll button cancels the press and its repeat; a press that
    // began on a tab is kept.
    if (FDownButton != tbkNone && FDownButton != tbkTab) {
        InvalidatePart(FDownButton);
        FDownButton = tbkNone;
        StopTimer();
    }
    if (!FHotTrack) return;
    const int index = IndexOfTabAt(X, Y);
    if (index < 0) {
        InvalidatePart(FHotButton);
        FHotButton = tbkNone;
        FHotTabIndex = -1;
    } else if (!(FHotButton == tbkTab && FHotTabIndex == index)) {
        InvalidatePart(FHotButton);
        FHotButton = tbkTab;
        FHotTabIndex = index;
        InvalidatePart(tbkTab, index);
    }
}

void TNuvCustomTabControl::DoMouseExit() {
    inherited::DoMouseExit();
    // Leaving the control drops any highlight, which MouseMove alone would leave behind.
    if (FHotTrack && FHotButton != tbkNone) {
        InvalidatePart(FHotButton);
        FHotButton = tbkNone;
        FHotTabIndex = -1;
    }
}

bool TNuvCustomTabControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool handled = inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
    // Only for a focused tab stop. A negative delta, the wheel turned toward the user, selects the
    // previous tab; the result is ORed with the inherited one.
    if ((FOptions & toMouseWheelSupport) && Focused() && TabStop() && WheelDelta != 0)
        handled = (WheelDelta < 0 ? PrevTab() : NextTab()) || handled;
    return handled;
}

// ---- keyboard and focus -----------------------------------------------------------------------

void TNuvCustomTabControl::KeyDown(int& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    // Left and Up go back, Right and Down forward, whatever the strip's edge; the key is not
    // cleared.
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        PrevTab();
        break;
    case VK_RIGHT:
    case VK_DOWN:
        NextTab();
        break;
    default:
        break;
    }
}

void TNuvCustomTabControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_GETDLGCODE:
        inherited::Dispatch(m);
        // Arrow keys are claimed so that dialog navigation leaves them to KeyDown.
        m.Result |= DLGC_WANTARROWS;
        return;
    case CM_CHILDKEY:
        // Ctrl+Tab and Ctrl+Shift+Tab go round the pages from anywhere inside the control.
        if (m.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
            const bool back = GetKeyState(VK_SHIFT) < 0;
            if (!(back ? PrevTab() : NextTab())) {
                // At either end the next page is the one at the other end.
                const int wrap = back ? LastVisibleTab() : FirstVisibleTab();
                if (wrap >= 0 && wrap != TabIndex()) SetTabIndex(wrap);
            }
            m.Result = 1;
            return;
        }
        inherited::Dispatch(m);
        return;
    case CM_DIALOGCHAR:
        inherited::Dispatch(m);
        // Only when no inner control took the character. Hidden, disabled and current tabs are
        // skipped, and the lowest matching index wins.
        if (m.Result == 0 && (FOptions & toShowAccelChar) && CanFocus()) {
            for (int i = 0; i < PageCount(); ++i) {
                if (i == TabIndex() || !IsTabVisible(i) || !IsTabEnabled(i)) continue;
                std::string caption;
                GetTabCaption(i, caption);
                if (IsAccel(char32_t(m.WParam), caption)) {
                    SetTabIndex(i);
                    m.Result = 1;
                    return;
                }
            }
        }
        return;
    case WM_SETFOCUS:
        inherited::Dispatch(m);
        if (TabStop()) {
            // With AutoFocus the focus moves on into the active page; the strip is repainted for
            // the focus rectangle.
            if (FAutoFocus && FActivePage && FActivePage->CanFocus()) FActivePage->SetFocus();
            InvalidateTabStrip();
        }
        return;
    case WM_KILLFOCUS:
        inherited::Dispatch(m);
        // Losing focus repaints the strip as well, so the focus rectangle goes away.
        if (TabStop()) InvalidateTabStrip();
        return;
    default:
        inherited::Dispatch(m);
    }
}
