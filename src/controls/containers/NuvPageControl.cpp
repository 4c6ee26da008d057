// The page control: tab sheets, the page changing events, closing tabs, and picks by script.

#include "controls/containers/NuvPageControl.h"

#include <stdexcept>

// ---- TNuvTabSheet -----------------------------------------------------------------------------

TNuvTabSheet::TNuvTabSheet(TComponent* AOwner) : TNuvCustomSheet(AOwner) {}

TNuvPageControl* TNuvTabSheet::PageControl() const {
    return static_cast<TNuvPageControl*>(FSheetControl);
}

void TNuvTabSheet::SetPageControl(TNuvPageControl* Value) {
    SetSheetControl(Value);
}

namespace {
// Enables or disables every child, descending into containers.
void EnableChildren(TWinControl& parent, bool value) {
    for (TControl* child : parent.ControlList()) {
        child->SetEnabled(value);
        if (auto* win = dynamic_cast<TWinControl*>(child); win && (win->ControlStyle() & csAcceptsControls))
            EnableChildren(*win, value);
    }
}
} // namespace

void TNuvTabSheet::SetTabEnabled(bool Value) {
    if (FTabEnabled == Value) return;
    FTabEnabled = Value;
    EnableChildren(*this, Value);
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
    auto* page = static_cast<TNuvTabSheet*>(CreateSheet(Owner()));
    page->SetPageControl(this);
    return page;
}

void TNuvPageControl::RemovePage(int AIndex) {
    TNuvCustomSheet* page = GetSheet(AIndex);
    TNuvCustomSheetControl::RemovePage(page);
    delete page;
}

void TNuvPageControl::MovePage(int OldIndex, int NewIndex) {
    TNuvCustomTabControl::MovePage(OldIndex, NewIndex);
    ObjectChanged(nullptr);
}

TNuvTabSheet* TNuvPageControl::PageAt(int X, int Y) const {
    const int index = IndexOfTabAt(X, Y);
    return index >= 0 ? Pages(index) : nullptr;
}

int TNuvPageControl::TabIndex() const {
    return FActivePage ? IndexOfSheet(FActivePage) : -1;
}

void TNuvPageControl::SetTabIndex(int Value) {
    if (Value == -1) {
        if (FActivePage || Busy()) SetActiveSheet(nullptr);
        return;
    }
    TNuvCustomSheet* page = GetSheet(Value);
    if (page != FActivePage || Busy()) SetActiveSheet(page);
}

bool TNuvPageControl::NextTab() {
    if (!FActivePage) return false;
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
    if (!Busy()) {
        if (OnChangingEx) {
            OnChangingEx(this, static_cast<TNuvTabSheet*>(NewPage), Cancel);
        } else if (OnChanging) {
            bool allow = !Cancel;
            OnChanging(this, allow);
            Cancel = !allow;
        }
    }
    if (!Cancel && !FMultiline) MakeTabVisible(IndexOfSheet(NewPage));
}

void TNuvPageControl::DoCloseTab(int Index) {
    TNuvTabSheet* page = Pages(Index);
    bool Cancel = false;
    if (OnPageClose) {
        TComponentRef<TNuvTabSheet> held(page);
        OnPageClose(this, page, Cancel);
        // The handler may have freed the page itself.
        if (!held) return;
    }
    if (Cancel) return;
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
    if (step > 0 || index < 0 || index >= PageCount() || !IsTabVisible(index)) return std::nullopt;
    if (!TabShowing(index)) {
        // Bring the tab into the row, as a user would by scrolling.
        MakeTabVisible(index);
        Repaint();
    }
    const TRect r = TabRect(index);
    if (r.IsEmpty()) return std::nullopt;
    return TPickClick{this, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}};
}
