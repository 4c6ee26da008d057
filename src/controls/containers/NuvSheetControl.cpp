// Pages and their container: the page list, activation, removal, visibility and navigation.

#include "controls/containers/NuvSheetControl.h"

#include "platform/forms/Forms.h"

#include <algorithm>

// ---- TNuvCustomSheet --------------------------------------------------------------------------

TNuvCustomSheet::TNuvCustomSheet(TComponent* AOwner) : TNuvCustomPanelFill(AOwner) {
    // Pages take child controls and fill their container. They start hidden, because only
    // SetActiveSheet makes a page visible.
    FControlStyle |= csAcceptsControls | csDoubleClicks | csNoDesignVisible;
    SetAlign(alClient);
    SetVisible(false);
}

TNuvCustomSheet::~TNuvCustomSheet() {
    Destroying();
    // Detaching here runs RemovePage, which sees IsDestroying and skips hiding and reparenting the
    // page.
    SetSheetControl(nullptr);
}

void TNuvCustomSheet::SetSheetControl(TNuvCustomSheetControl* Value) {
    if (FSheetControl == Value) return;
    // FSheetControl is not assigned here. RemovePage and InsertPage set it through AttachTo.
    if (FSheetControl) FSheetControl->RemovePage(this);
    if (Value) Value->InsertPage(this, true);
}

int TNuvCustomSheet::PageIndex() const {
    return FSheetControl ? FSheetControl->IndexOfSheet(this) : -1;
}

void TNuvCustomSheet::SetPageIndex(int Value) {
    if (!FSheetControl) return;
    const int old = PageIndex();
    // MovePage raises std::out_of_range when Value is outside the pages.
    if (old != Value) FSheetControl->MovePage(old, Value);
}

void TNuvCustomSheet::SetIncluded(bool Value) {
    if (FInclude == Value) return;
    FInclude = Value;
    // At design time, or with no container, only the flag changes.
    if (IsDesigning() || !FSheetControl) return;
    TNuvCustomSheetControl& control = *FSheetControl;
    // Showing any page, or hiding one that is not active, only repaints the tabs.
    if (Value || control.FActivePage != this) {
        control.PageTabChanged(this, false);
        return;
    }
    // Hiding the active page activates the next included page, else the previous one. With
    // neither, SetActiveSheet(nullptr) hides the page.
    control.SetActiveSheet(control.Neighbour(this));
    // The neighbour's activation may have been refused: the tab goes all the same.
    control.PageTabChanged(this, false);
}

void TNuvCustomSheet::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_TEXTCHANGED:
        inherited::Dispatch(m);
        // A caption change repaints the tab only while the tab is shown.
        if (FSheetControl && FInclude) FSheetControl->PageTabChanged(this, true);
        return;
    case CM_COLORCHANGED:
        inherited::Dispatch(m);
        if (FSheetControl) {
            // Children that may show the page's colour are told it changed; a themed page that
            // shows its parent through shows none of its own.
            if (!ThemedSeeThrough()) NotifyChildren(CM_NUVTHEMECHANGED);
            if (FInclude) FSheetControl->PageTabChanged(this, false);
        }
        return;
    default:
        inherited::Dispatch(m);
    }
}

void TNuvCustomSheet::Paint() {
    // Nothing is drawn while loading, while reading state, or while the page is not on screen.
    if (IsLoading() || (FControlState & csReadingState) || !Showing()) return;
    FillBackground();
    PaintShownBevel();
}

void TNuvCustomSheet::DoThemeChanged() {
    if (!FSheetControl) {
        inherited::DoThemeChanged();
        return;
    }
    // The control's mode governs its pages; stored without the setter's reaction.
    (void)FTheme.SetThemeMode(FSheetControl->ThemeMode());
    UpdateOpacity();
    Invalidate();
    NotifyChildren(CM_NUVTHEMECHANGED);
}

void TNuvCustomSheet::Loaded() {
    inherited::Loaded();
    // After loading, the container's mode overrides whatever mode the page read for itself.
    if (FSheetControl) (void)FTheme.SetThemeMode(FSheetControl->ThemeMode());
}

// ---- TNuvCustomSheetControl -------------------------------------------------------------------

TNuvCustomSheetControl::TNuvCustomSheetControl(TComponent* AOwner) : TNuvCustomPanel(AOwner) {
    // Children are not dropped on the container; pages join it through InsertPage.
    FControlStyle &= ~(csAcceptsControls | csPannable);
}

TNuvCustomSheetControl::~TNuvCustomSheetControl() {
    Destroying();
    // The pages belong to their owner: they only forget this control.
    for (TNuvCustomSheet* page : FPages)
        page->AttachTo(nullptr);
    FPages.clear();
    FActivePage = nullptr;
}

int TNuvCustomSheetControl::IndexOfSheet(const TNuvCustomSheet* Sheet) const {
    const auto it = std::find(FPages.begin(), FPages.end(), Sheet);
    // A page not in the list gives -1.
    return it == FPages.end() ? -1 : int(it - FPages.begin());
}

void TNuvCustomSheetControl::InsertPage(TNuvCustomSheet* aValue, bool Active) {
    if (!aValue) return;
    // A page already listed is not added twice, but it is still reattached and reparented.
    if (IndexOfSheet(aValue) < 0) FPages.push_back(aValue);
    aValue->AttachTo(this);
    aValue->SetParent(this);
    if (aValue->FInclude) PageTabChanged(aValue, false);
    // A busy control joins the page without activating it.
    if (Active && !Busy()) SetActiveSheet(aValue);
}

void TNuvCustomSheetControl::RemovePage(TNuvCustomSheet* aValue) {
    const int index = IndexOfSheet(aValue);
    if (index < 0) return;
    // The neighbour is found before the erase, because Neighbour needs the page's index.
    TNuvCustomSheet* next = Neighbour(aValue);
    const bool wasActive = FActivePage == aValue;
    FPages.erase(FPages.begin() + index);
    if (wasActive) {
        // The page leaves whatever the changing events say: it cannot stay shown here.
        if (!aValue->IsDestroying()) {
            // A leaving active page gets OnAfterShowPage and is hidden, without the changing
            // events.
            if (aValue->OnAfterShowPage) aValue->OnAfterShowPage(aValue);
            aValue->SetVisible(false);
        }
        FActivePage = nullptr;
    }
    aValue->AttachTo(nullptr);
    // The page is unparented only while it is still parented here.
    if (!aValue->IsDestroying() && aValue->Parent() == this) aValue->SetParent(nullptr);
    if (!IsDestroying()) {
        // Activating the neighbour may be vetoed, and then no page is active.
        if (next) SetActiveSheet(next);
        PageTabChanged(nullptr, false);
    }
    if (FPages.empty() && FActivePage && !IsDestroying()) SetActiveSheet(nullptr);
    // OnChange fires here only when the active page went and nothing replaced it. A successful
    // SetActiveSheet raises its own OnChange.
    if (wasActive && !FActivePage && !IsDestroying() && !Busy() && OnChange) OnChange(this);
}

void TNuvCustomSheetControl::FreePage(TNuvCustomSheet* aValue) {
    // A page that is not in this control is never deleted here.
    if (IndexOfSheet(aValue) < 0) return;
    RemovePage(aValue);
    delete aValue;
}

void TNuvCustomSheetControl::FreePages() {
    BeginUpdate();
    // Inside BeginUpdate, SetActiveSheet refuses every page, so freeing from the back moves no
    // activation through the other pages.
    while (!FPages.empty())
        FreePage(FPages.back());
    EndUpdate(true);
}

void TNuvCustomSheetControl::MovePage(int OldIndex, int NewIndex) {
    const int n = Count();
    if (OldIndex < 0 || OldIndex >= n || NewIndex < 0 || NewIndex >= n)
        throw std::out_of_range("List index out of bounds");
    if (OldIndex == NewIndex) return;
    TNuvCustomSheet* page = FPages[std::size_t(OldIndex)];
    FPages.erase(FPages.begin() + OldIndex);
    // NewIndex is the final position: A B C D moving 0 to 2 becomes B C D after the erase, then B
    // C A D.
    FPages.insert(FPages.begin() + NewIndex, page);
}

TNuvCustomSheet* TNuvCustomSheetControl::Neighbour(const TNuvCustomSheet* P) const {
    const int index = IndexOfSheet(P);
    if (index < 0) return nullptr;
    // The page itself is skipped. The next included page comes first, then the nearest earlier
    // one.
    for (int i = index + 1; i < Count(); ++i)
        if (FPages[std::size_t(i)]->FInclude) return FPages[std::size_t(i)];
    for (int i = index - 1; i >= 0; --i)
        if (FPages[std::size_t(i)]->FInclude) return FPages[std::size_t(i)];
    return nullptr;
}

void TNuvCustomSheetControl::SetActiveSheet(TNuvCustomSheet* V) {
    if (!V) {
        // Clearing the active page raises no changing event. A page that is being destroyed is not
        // touched.
        if (FActivePage && !FActivePage->IsDestroying()) {
            TNuvCustomSheet* old = FActivePage;
            if (old->OnAfterShowPage) old->OnAfterShowPage(old);
            old->SetVisible(false);
        }
        FActivePage = nullptr;
        if (FNeedInvalidate) ObjectChanged(nullptr);
        return;
    }
    // The same page, a page not in this control, or an update in progress changes nothing.
    if (V == FActivePage || IndexOfSheet(V) < 0 || IsUpdating()) {
        if (FNeedInvalidate) ObjectChanged(nullptr);
        return;
    }
    bool Cancel = false;
    // The base DoPageChanging does nothing. Subclasses may set Cancel, and then nothing changes.
    DoPageChanging(V, Cancel);
    if (Cancel) return;
    // Align is disabled while the page is shown, brought to front and focused, so its layout runs
    // once at EnableAlign.
    V->DisableAlign();
    V->SetVisible(true);
    V->BringToFront();
    if (!IsDesigning() && V->CanFocus() && FAutoFocus)
        if (TWinControl* first = V->FindNextControl(nullptr, true, true, false)) first->SetFocus();
    // The new page shows before the old one hides, so the control never shows no page.
    if (TNuvCustomSheet* old = FActivePage) {
        if (old->OnAfterShowPage) old->OnAfterShowPage(old);
        old->SetVisible(false);
    }
    // The old page's OnAfterShowPage runs before the new page's OnBeforeShowPage, and both run
    // before FActivePage changes.
    if (V->OnBeforeShowPage) V->OnBeforeShowPage(V);
    FActivePage = V;
    V->EnableAlign();
    // SaveResources frees the window handles of every page except the new active one.
    if (FSaveResources)
        for (TNuvCustomSheet* page : FPages)
            if (page != V && page->HandleAllocated()) page->DestroyHandle();
    // OnChange is not raised while the new page is loading, reading state or being destroyed.
    if (!V->IsLoading() && !(V->ControlState() & csReadingState) && !V->IsDestroying() && OnChange)
        OnChange(this);
    if (FNeedInvalidate) ObjectChanged(nullptr);
}

void TNuvCustomSheetControl::FirstPage() {
    for (TNuvCustomSheet* page : FPages)
        if (page->FInclude) return SetActiveSheet(page);
}

void TNuvCustomSheetControl::LastPage() {
    for (auto it = FPages.rbegin(); it != FPages.rend(); ++it)
        if ((*it)->FInclude) return SetActiveSheet(*it);
}

void TNuvCustomSheetControl::NextPage() {
    if (!FActivePage) return;
    bool Cancel = false;
    // OnNextPage can veto a move forward. PrevPage has no such event.
    if (FActivePage->OnNextPage) FActivePage->OnNextPage(this, Cancel);
    if (Cancel) return;
    for (int i = IndexOfSheet(FActivePage) + 1; i < Count(); ++i)
        if (FPages[std::size_t(i)]->FInclude) return SetActiveSheet(FPages[std::size_t(i)]);
}

void TNuvCustomSheetControl::PrevPage() {
    if (!FActivePage) return;
    for (int i = IndexOfSheet(FActivePage) - 1; i >= 0; --i)
        if (FPages[std::size_t(i)]->FInclude) return SetActiveSheet(FPages[std::size_t(i)]);
}

void TNuvCustomSheetControl::ActivePageByCaption(const std::string& aValue) {
    for (TNuvCustomSheet* page : FPages)
        if (page->FInclude && page->Caption() == aValue) return SetActiveSheet(page);
}

void TNuvCustomSheetControl::ActivePageByName(const std::string& aValue) {
    for (TNuvCustomSheet* page : FPages)
        if (page->FInclude && page->Name() == aValue) return SetActiveSheet(page);
}

void TNuvCustomSheetControl::Loaded() {
    inherited::Loaded();
    // At run time StartFirstPage activates the first included page, whatever page was stored as
    // active.
    if (FStartFirstPage && !IsDesigning()) FirstPage();
    if (FSaveResources)
        for (TNuvCustomSheet* page : FPages)
            if (page != FActivePage && page->HandleAllocated()) page->DestroyHandle();
}

void TNuvCustomSheetControl::Dispatch(TMessage& m) {
    // An erase with a device context that ErasePane handles is reported as done (Result 1), and
    // the inherited handler is skipped.
    if (m.Msg == WM_ERASEBKGND && m.WParam && ErasePane(reinterpret_cast<HDC>(m.WParam))) {
        m.Result = 1;
        return;
    }
    inherited::Dispatch(m);
}

void TNuvCustomSheetControl::DoPageChanging(TNuvCustomSheet*, bool&) {}

bool TNuvCustomSheetControl::IsTabVisible(int Index) const {
    // At design time every tab counts as visible. An index outside the pages makes at() raise
    // std::out_of_range.
    return IsDesigning() || FPages.at(std::size_t(Index))->FInclude;
}

int TNuvCustomSheetControl::VisiblePageCount() const {
    return int(
        std::count_if(FPages.begin(), FPages.end(), [](const TNuvCustomSheet* p) { return p->FInclude; }));
}

void TNuvCustomSheetControl::PageTabChanged(TNuvCustomSheet*, bool) {
    // While busy, tab changes do not repaint.
    if (!Busy()) Invalidate();
}
