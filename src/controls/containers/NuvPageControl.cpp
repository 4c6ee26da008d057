// The page control: tab sheets, the page changing events, closing tabs, and picks by script.

#include "controls/containers/NuvPageControl.h"

#include "platform/forms/Forms.h"

#include <cstdlib>
#include <stdexcept>

// ---- TNuvTabSheet -----------------------------------------------------------------------------

TNuvTabSheet::TNuvTabSheet(TComponent* AOwner) : TNuvCustomSheet(AOwner) {}

// The cast is unchecked: it relies on the sheet control this page was joined to being a
// TNuvPageControl.
TNuvPageControl* TNuvTabSheet::PageControl() const {
    return static_cast<TNuvPageControl*>(FSheetControl);
}

void TNuvTabSheet::SetPageControl(TNuvPageControl* Value) {
    // SetSheetControl removes the page from its old control and inserts it into the new one as the
    // active page, unless that control is busy.
    SetSheetControl(Value);
}

namespace {
// Enables or disables every child, descending into containers.
void EnableChildren(TWinControl& parent, bool value) {
    // Walks the whole subtree: every descendant gets the same value, so a child that was disabled
    // on its own is enabled again when the tab is.
    for (TControl* child : parent.ControlList()) {
        child->SetEnabled(value);
        if (auto* win = dynamic_cast<TWinControl*>(child); win && (win->ControlStyle() & csAcceptsControls))
            EnableChildren(*win, value);
    }
}
} // namespace

void TNuvTabSheet::SetTabEnabled(bool Value) {
    // An unchanged value returns early, so the subtree is not walked and the tabs are not
    // repainted.
    if (FTabEnabled == Value) return;
    FTabEnabled = Value;
    EnableChildren(*this, Value);
    // The tab strip repaints because IsTabEnabled reads FTabEnabled when it draws the tab.
    if (FSheetControl) FSheetControl->Invalidate();
}

// ---- TNuvPageControl --------------------------------------------------------------------------

TNuvPageControl::TNuvPageControl(TComponent* AOwner) : TNuvCustomTabControl(AOwner) {
    FControlStyle |= csDoubleClicks | csPannable;
}

TNuvPageControl::~TNuvPageControl() {
    Destroying();
}

TNuvCustomSheet* TNuvPageControl::CreateSheet(TComponent* AOwner) {
    return new TNuvTabSheet(AOwner);
}

TNuvTabSheet* TNuvPageControl::AddPage() {
    // The page is owned by the control's owner, not by the control. The cast holds because
    // CreateSheet makes a TNuvTabSheet. Joining the control also activates the page unless the
    // control is busy.
    auto* page = static_cast<TNuvTabSheet*>(CreateSheet(Owner()));
    page->SetPageControl(this);
    return page;
}

void TNuvPageControl::RemovePage(int AIndex) {
    // GetSheet raises std::out_of_range for a bad index, before anything is detached.
    TNuvCustomSheet* page = GetSheet(AIndex);
    TNuvCustomSheetControl::RemovePage(page);
    delete page;
}

void TNuvPageControl::MovePage(int OldIndex, int NewIndex) {
    TNuvCustomTabControl::MovePage(OldIndex, NewIndex);
    ObjectChanged(nullptr);
}

TNuvTabSheet* TNuvPageControl::PageAt(int X, int Y) const {
    // A negative index means no tab is under the point.
    const int index = IndexOfTabAt(X, Y);
    return index >= 0 ? Pages(index) : nullptr;
}

int TNuvPageControl::TabIndex() const {
    return FActivePage ? IndexOfSheet(FActivePage) : -1;
}

void TNuvPageControl::SetTabIndex(int Value) {
    // -1 deactivates the page. While Busy() the call is made even when no page is active.
    if (Value == -1) {
        if (FActivePage || Busy()) SetActiveSheet(nullptr);
        return;
    }
    TNuvCustomSheet* page = GetSheet(Value);
    // The activation can still be refused by the changing events, and then FActivePage stays as it
    // was.
    if (page != FActivePage || Busy()) SetActiveSheet(page);
}

bool TNuvPageControl::NextTab() {
    if (!FActivePage) return false;
    // Only the first visible tab after the active one is tried. If the pages are A, B (hidden), C
    // with A active, C is chosen. If the change to C is vetoed, TabIndex stays 0, the result is
    // false, and no later tab is tried.
    for (int i = TabIndex() + 1; i < Count(); ++i)
        if (IsTabVisible(i)) {
            SetTabIndex(i);
            return TabIndex() == i;
        }
    return false;
}

bool TNuvPageControl::PrevTab() {
    if (!FActivePage) return false;
    for (int i = TabIndex() - 1; i >= 0; --i)
        if (IsTabVisible(i)) {
            SetTabIndex(i);
            return TabIndex() == i;
        }
    return false;
}

void TNuvPageControl::DoPageChanging(TNuvCustomSheet* NewPage, bool& Cancel) {
    // While busy, no changing event is raised, but the tab is still scrolled into view.
    if (!Busy()) {
        // OnChangingEx takes precedence. The older OnChanging uses an allow flag, so the Cancel
        // flag is inverted on the way in and again on the way out.
        if (OnChangingEx) {
            OnChangingEx(this, static_cast<TNuvTabSheet*>(NewPage), Cancel);
        } else if (OnChanging) {
            bool allow = !Cancel;
            OnChanging(this, allow);
            Cancel = !allow;
        }
    }
    // With a single row, the tab of the page that will become active is scrolled into view only
    // when the change goes ahead.
    if (!Cancel && !FMultiline) MakeTabVisible(IndexOfSheet(NewPage));
}

void TNuvPageControl::DoCloseTab(int Index) {
    TNuvTabSheet* page = Pages(Index);
    bool Cancel = false;
    if (OnPageClose) {
        // The reference turns empty if the page is freed inside the handler. Without it, the code
        // would touch a deleted page.
        TComponentRef<TNuvTabSheet> held(page);
        OnPageClose(this, page, Cancel);
        // The handler may have freed the page itself.
        if (!held) return;
    }
    if (Cancel) return;
    // With FreeClosedPages the page is removed and deleted. Otherwise only its tab is hidden,
    // which moves the active page to a neighbour.
    if (FXPages)
        FreePage(page);
    else
        page->SetTabVisible(false);
}

bool TNuvPageControl::IsTabEnabled(int Index) const {
    return Pages(Index)->TabEnabled();
}

void TNuvPageControl::GetTabCaption(int Index, std::string& Text) const {
    Text = Pages(Index)->Caption();
}

TColor TNuvPageControl::GetTabColor(int Index) const {
    const TNuvTabSheet* page = Pages(Index);
    // Behaviour: under the control's theme a page over its parent's background lets it show
    // through and shows no colour of its own, so its tab takes the control's.
    return IsThemed() && page->ParentBackground() ? Color() : page->Color();
}

std::optional<TPickClick> TNuvPageControl::PickClick(int index, int step) {
    // Only one-step picks are served. An index outside the pages or a hidden tab gives no click.
    if (step > 0 || index < 0 || index >= PageCount() || !IsTabVisible(index)) return std::nullopt;
    if (!TabShowing(index)) {
        // Bring the tab into the row, as a user would by scrolling.
        MakeTabVisible(index);
        // The repaint comes before TabRect is read, after the row has been scrolled.
        Repaint();
    }
    const TRect r = TabRect(index);
    // A tab with an empty rectangle cannot be clicked.
    if (r.IsEmpty()) return std::nullopt;
    // The click goes to the middle of the tab: Left 10, Right 90, Top 0, Bottom 20 gives (50, 10).
    return TPickClick{this, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}};
}

// ---- docking ----------------------------------------------------------------------------------

TNuvTabSheet* TNuvPageControl::PageOfDockClient(const TControl* Client) const {
    // A control counts only while this control is its dock site, and only when it is the first
    // child of a page.
    if (!Client || Client->HostDockSite() != this) return nullptr;
    for (int i = 0; i < PageCount(); ++i) {
        TNuvTabSheet* page = Pages(i);
        if (page->ControlCount() > 0 && page->Controls(0) == Client) return page;
    }
    return nullptr;
}

TControl* TNuvPageControl::DockClientAtTab(int X, int Y) const {
    TNuvTabSheet* page = PageAt(X, Y);
    if (!page || page->ControlCount() == 0) return nullptr;
    TControl* client = page->Controls(0);
    // A page whose first child has since docked elsewhere yields nothing.
    return client->HostDockSite() == this ? client : nullptr;
}

void TNuvPageControl::GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) {
    // CanDock is set before the inherited call, which receives it and may change it.
    CanDock = PageOfDockClient(Client) == nullptr;
    inherited::GetSiteInfo(Client, InfluenceRect, MousePos, CanDock);
}

void TNuvPageControl::DockOver(TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept) {
    Source->DockRect = ScreenBounds();
    inherited::DockOver(Source, X, Y, State, Accept);
}

void TNuvPageControl::DockDrop(TDragDockObject* Source, int X, int Y) {
    TControl* client = Source->Control();
    // Unlike AddPage, a docking page is owned by this control.
    auto* sheet = new TNuvTabSheet(this);
    // DoAddDockClient reads this during DockClient to parent the control on the new sheet instead
    // of on the control itself.
    FNewDockSheet = sheet;
    try {
        if (auto* form = dynamic_cast<TCustomForm*>(client)) sheet->SetCaption(form->Caption());
        // The page is inserted inactive. Activation waits until the control's visibility is known.
        InsertPage(sheet, false);
        DockClient(*Source);
    } catch (...) {
        FNewDockSheet = nullptr;
        delete sheet;
        throw;
    }
    FNewDockSheet = nullptr;
    const bool visible = client->Visible();
    sheet->SetTabVisible(visible);
    // This replaces the form caption set above.
    sheet->SetCaption(client->Name());
    if (visible) SetActivePage(sheet);
    // The docked control fills its page.
    client->SetAlign(alClient);
    if (OnDockDrop) OnDockDrop(this, Source, X, Y);
}

void TNuvPageControl::DoAddDockClient(TControl* Client, const TRect& Rect) {
    if (FNewDockSheet)
        Client->SetParent(FNewDockSheet);
    else
        inherited::DoAddDockClient(Client, Rect);
}

bool TNuvPageControl::DoUnDock(TWinControl* NewTarget, TControl* Client) {
    // If the inherited undock refuses, no page is remembered.
    if (!inherited::DoUnDock(NewTarget, Client)) return false;
    // DoRemoveDockClient reads this page later. Align is cleared so the control is no longer
    // stretched to the page once it leaves.
    FUndockingPage = PageOfDockClient(Client);
    if (FUndockingPage) Client->SetAlign(alNone);
    return true;
}

void TNuvPageControl::DoRemoveDockClient(TControl* Client) {
    TNuvTabSheet* page = FUndockingPage.Get();
    // The reference is taken and cleared together, so no later removal can reuse a stale page.
    FUndockingPage = nullptr;
    // A control that did not get away (its new site failed) keeps its page.
    if (!page || IsDestroying() || Client->Parent() == page) return;
    // The next included page after the active one, else the one before it; never the page that
    // is about to go.
    const int active = TabIndex();
    TNuvTabSheet* next = nullptr;
    // For pages P0 to P3 with P1 active and leaving, P2 is chosen if it is visible, else P3, else
    // P0.
    for (int i = active + 1; i < PageCount() && !next; ++i)
        if (Pages(i) != page && IsTabVisible(i)) next = Pages(i);
    for (int i = active - 1; i >= 0 && !next; --i)
        if (Pages(i) != page && IsTabVisible(i)) next = Pages(i);
    if (next) SetActivePage(next);
    // FreePage removes the page from the list and deletes it.
    FreePage(page);
}

void TNuvPageControl::DockNotification(TControl* Client, UINT Msg) {
    TNuvTabSheet* page = PageOfDockClient(Client);
    if (!page) return;
    if (Msg == CM_TEXTCHANGED) {
        const std::string& text = Client->Caption();
        // Only the first line of the caption is shown: "Tools\r\nmore" gives "Tools". Without a
        // line break, npos makes substr keep the whole text.
        page->SetCaption(text.substr(0, text.find_first_of("\r\n")));
    } else if (Msg == CM_VISIBLECHANGED) {
        page->SetTabVisible(Client->Visible());
    }
}

// A press on the tab of a docked control drags the control out: at once for a double click,
// otherwise once the pointer has gone more than 4 pixels from the press.
void TNuvPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The inherited handler may free the control. The reference shows whether it survived.
    TComponentRef<TNuvPageControl> self(this);
    inherited::MouseDown(Button, Shift, X, Y);
    if (!self) return;
    // Any earlier pending press is dropped first.
    FDockMouseDown = false;
    if (!DockSite() || Button != mbLeft) return;
    TControl* client = DockClientAtTab(X, Y);
    if (!client) return;
    if (Shift & ssDouble) {
        // A double click starts the drag at once.
        client->BeginDrag(true);
    } else {
        FDockMouseDown = true;
        FDockMousePos = {X, Y};
    }
}

void TNuvPageControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FDockMouseDown = false;
    inherited::MouseUp(Button, Shift, X, Y);
}

void TNuvPageControl::MouseMove(TShiftState Shift, int X, int Y) {
    TComponentRef<TNuvPageControl> self(this);
    inherited::MouseMove(Shift, X, Y);
    if (!self || !FDockMouseDown) return;
    // A press at (10,10) ignores a move to (14,13). A move to (15,10) starts the drag.
    if (std::abs(X - FDockMousePos.X) <= 4 && std::abs(Y - FDockMousePos.Y) <= 4) return;
    FDockMouseDown = false;
    // The client is looked up at the press point, because the pointer may already be off the tab.
    if (TControl* client = DockClientAtTab(FDockMousePos.X, FDockMousePos.Y)) client->BeginDrag(false);
}

void TNuvPageControl::DoMouseExit() {
    // Leaving the control drops a pending press, so re-entering does not start a drag.
    FDockMouseDown = false;
    inherited::DoMouseExit();
}
