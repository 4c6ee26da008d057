// Focus, tab order and the keyboard of windowed controls: dialog keys and accelerators.

#include "platform/Controls.h"

#include "platform/Forms.h"
#include "platform/UpdateBracket.h"

#include <algorithm>
#include <unordered_map>

// ---- focus -----------------------------------------------------------------------------------

void TWinControl::SetTabStop(bool value) {
    // When Store returns false, neither the native style nor CM_TABSTOPCHANGED is touched.
    if (!Store(FTabStop, value)) return;
    // Only a control that already has a window gets its WS_TABSTOP bit kept in step here.
    if (FHandle) {
        const std::uint32_t style = WindowSystem().GetStyle(FHandle);
        WindowSystem().SetStyle(FHandle, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
    Perform(CM_TABSTOPCHANGED);
}

// Positions in the last parent's tab list asked about, so that reading the tab order of every
// child (a form's properties listed) costs one pass over the list instead of one per child. An
// entry is used only when the list still has the control there; anything else rebuilds.
int TWinControl::TabOrder() const {
    if (!FParent) return -1;
    const auto& list = FParent->FTabList;
    // These thread_local statics are shared by every control on the thread and describe one parent
    // at a time. Asking about a child of another parent wipes them.
    static thread_local const TWinControl* cachedParent = nullptr;
    static thread_local std::unordered_map<const TWinControl*, std::size_t> cached;
    auto lookup = [&]() -> int {
        auto it = cached.find(this);
        if (it == cached.end() || it->second >= list.size() || list[it->second] != this) return -1;
        return int(it->second);
    };
    // A cached index counts only if this parent's list still holds the control there. For example,
    // with cached B=1 and C moved ahead of B, list[1] is C, so the map is rebuilt.
    if (cachedParent == FParent)
        if (const int order = lookup(); order >= 0) return order;
    cachedParent = FParent;
    cached.clear();
    for (std::size_t i = 0; i < list.size(); ++i)
        cached[list[i]] = i;
    // After a rebuild, a control missing from its parent's tab list gets -1.
    return lookup();
}

void TWinControl::SetTabOrder(int order) {
    if (!FParent) return;
    auto& list = FParent->FTabList;
    // Erasing first makes order count positions among the other controls. A control that was not
    // in the list is still inserted.
    std::erase(list, this);
    // With 3 other controls, an order of -5 becomes 0 and an order of 10 becomes 3, which is the
    // end of the list.
    order = std::clamp(order, 0, int(list.size()));
    list.insert(list.begin() + order, this);
}

bool TWinControl::CanFocus() const {
    const TCustomForm* form = GetParentForm(this);
    if (!form) return false;
    // The walk stops before the form, so only the control and its ancestors below the form are
    // checked for Visible and Enabled.
    for (const TControl* c = this; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const {
    return FHandle && FHandle == WindowSystem().GetFocus();
}

void TWinControl::SetFocus() {
    // A control inside a form lets the form move the focus. Only a parentless control without a
    // form sets the native focus. A parented control with no form does nothing.
    if (TCustomForm* form = GetParentForm(this)) {
        form->FocusControl(this);
    } else if (!FParent) {
        WindowSystem().SetFocus(Handle());
    }
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    // The list is built depth-first: each control is followed by all of its descendants, in tab
    // order.
    for (TWinControl* c : FTabList) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = int(list.size());
    int start = int(std::find(list.begin(), list.end(), current) - list.begin());
    // A current control that is not in the list starts the search at an end. Forward begins at
    // count-1, so the first step lands on 0. Backward begins at 0, so the first step lands on
    // count-1.
    if (start == count) start = goForward ? count - 1 : 0;
    int i = start;
    do {
        // With count 3, going backward from 0 gives 2 and going forward from 2 gives 0. Each entry
        // is visited once, and start comes last.
        i = goForward ? (i + 1) % count : (i == 0 ? count : i) - 1;
        TWinControl* c = list[std::size_t(i)];
        if (c != current && c->CanFocus() && (!checkTabStop || c->FTabStop) &&
            (!checkParent || c->FParent == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // When tab stops are not checked, only direct children of this control are candidates.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

void TWinControl::RemoveFocus(bool removing) {
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, removing);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

// ---- keyboard --------------------------------------------------------------------------------

void TWinControl::KeyDown(int& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(int& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

static TWinControl* PreviewForm(TWinControl* self) {
    TCustomForm* form = GetParentForm(self);
    // The form itself gets no preview, which avoids calling back into its own DoKeyDown. A form
    // with KeyPreview off gets none either.
    if (!form || form == self || !form->KeyPreview()) return nullptr;
    return form;
}

bool TWinControl::DoKeyDown(int& key, TShiftState shift) {
    // If the previewing form consumes the key, this control's handlers never see it. The return
    // value means the key is handled, that is, a handler set it to 0.
    if (TWinControl* form = PreviewForm(this); form && form->DoKeyDown(key, shift)) return true;
    if (FControlStyle & csNoStdEvents) return false;
    KeyDown(key, shift);
    return key == 0;
}

bool TWinControl::DoKeyUp(int& key, TShiftState shift) {
    if (TWinControl* form = PreviewForm(this); form && form->DoKeyUp(key, shift)) return true;
    if (FControlStyle & csNoStdEvents) return false;
    KeyUp(key, shift);
    return key == 0;
}

bool TWinControl::DoKeyPress(char32_t& key) {
    if (TWinControl* form = PreviewForm(this); form && form->DoKeyPress(key)) return true;
    if (FControlStyle & csNoStdEvents) return false;
    KeyPress(key);
    return key == 0;
}

// Dialog keys: Tab, the arrows, Return and Escape go to the form (CM_DIALOGKEY) unless the
// focused control asks for them through WM_GETDLGCODE.
void TWinControl::CNKeyDown(TMessage& m) {
    // Result stays 1 (handled) on every early return. It is reset to 0 only when nobody claimed
    // the key.
    m.Result = 1;
    const int key = int(m.WParam);
    if (Perform(CM_CHILDKEY, WPARAM(key), reinterpret_cast<LPARAM>(this)) != 0) return;
    LRESULT mask = 0;
    switch (key) {
    case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        mask = DLGC_WANTARROWS;
        break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL:
        mask = DLGC_WANTALLKEYS;
        break;
    default:
        break;
    }
    // Only Tab, the arrows, Return, Execute, Escape and Cancel get a mask. These keys reach the
    // form only if neither CM_WANTSPECIALKEY nor WM_GETDLGCODE claims them.
    if (mask && Perform(CM_WANTSPECIALKEY, WPARAM(key)) == 0 && (Perform(WM_GETDLGCODE) & mask) == 0) {
        if (TCustomForm* form = GetParentForm(this);
            form && form->Perform(CM_DIALOGKEY, WPARAM(key), m.LParam) != 0)
            return;
    }
    m.Result = 0;
}

// A character the focused control does not want may be a form's accelerator.
void TWinControl::CNChar(TMessage& m) {
    m.Result = 1;
    if ((Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0) {
        if (TCustomForm* form = GetParentForm(this);
            form && form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0)
            return;
    }
    m.Result = 0;
}

void TWinControl::CNSysChar(TMessage& m) {
    m.Result = 0;
    // A space returns with Result 0 without offering it to the form.
    if (m.WParam == WPARAM(VK_SPACE)) return;
    // The form's answer to CM_DIALOGCHAR becomes the result directly, so a zero answer leaves the
    // character unhandled.
    if (TCustomForm* form = GetParentForm(this)) m.Result = form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam);
}
