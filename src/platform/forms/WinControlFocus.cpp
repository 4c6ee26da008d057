// Focus, tab order and the keyboard of windowed controls: dialog keys and accelerators.

#include "platform/forms/Controls.h"

#include "platform/forms/Forms.h"
#include "platform/core/UpdateBracket.h"

#include <algorithm>
#include <vector>

// ---- focus -----------------------------------------------------------------------------------

void TWinControl::SetTabStop(bool value) {
    if (!Store(FTabStop, value)) return;
    if (FHandle) {
        const std::uint32_t style = WindowSystem().GetStyle(FHandle);
        WindowSystem().SetStyle(FHandle, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
    Perform(CM_TABSTOPCHANGED);
}

int TWinControl::TabOrder() const {
    if (!FParent) return -1;
    const std::size_t at = FParent->FTabList.Rank(this);
    return at < FParent->FTabList.Count() ? int(at) : -1;
}

// The parent's tab list moves the control without renumbering the others (see TOrderList), so
// a move costs the same however far it goes.
void TWinControl::SetTabOrder(int order) {
    if (!FParent) return;
    auto& list = FParent->FTabList;
    // Orders past the end take the last place.
    const std::size_t to = std::size_t(std::max(order, 0));
    if (list.Move(this, to)) return;
    list.Add(this);
    list.Move(this, to);
}

bool TWinControl::CanFocus() const {
    const TCustomForm* form = GetParentForm(this);
    if (!form) return false;
    for (const TControl* c = this; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const {
    return FHandle && FHandle == WindowSystem().GetFocus();
}

void TWinControl::SetFocus() {
    if (TCustomForm* form = GetParentForm(this)) {
        form->FocusControl(this);
    } else if (!FParent) {
        WindowSystem().SetFocus(Handle());
    }
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : FTabList) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

// The tab order of the descendants is the tree of tab lists read depth first (GetTabOrderList);
// the steps below walk that order from a control without building it, so that a step costs what
// it passes over and not the number of controls.
TWinControl* TWinControl::TabNeighbour(TWinControl* c, bool goForward) const {
    if (goForward) {
        if (!c) return FTabList.Empty() ? nullptr : FTabList.First();
        // After c: its first child, or the sibling after it or after one of its parents.
        if (!c->FTabList.Empty()) return c->FTabList.First();
        for (; c != this; c = c->FParent)
            if (TWinControl* next = c->FParent->FTabList.Next(c)) return next;
        return nullptr;
    }
    // Before c: the deepest last descendant of the sibling before it, or its parent.
    TWinControl* before = nullptr;
    if (!c) {
        if (FTabList.Empty()) return nullptr;
        before = FTabList.Last();
    } else {
        TWinControl* parent = c->FParent;
        before = parent->FTabList.Prev(c);
        if (!before) return parent == this ? nullptr : parent;
    }
    while (!before->FTabList.Empty())
        before = before->FTabList.Last();
    return before;
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    if (FTabList.Empty()) return nullptr;
    // A control outside this one's tab order starts the walk at its beginning (or its end).
    const bool inList = current && current != this && ContainsControl(current);
    TWinControl* start = inList ? current : nullptr;
    TWinControl* c = start;
    while (true) {
        c = TabNeighbour(c, goForward);
        if (!c) {
            // Past the end: around to the other end, unless the walk began there.
            if (!start) return nullptr;
            c = TabNeighbour(nullptr, goForward);
        }
        if (c == start) return nullptr;
        if (c != current && c->CanFocus() && (!checkTabStop || c->FTabStop) &&
            (!checkParent || c->FParent == this))
            return c;
    }
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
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

// ---- focus-change listeners ------------------------------------------------------------------
//
// A focus change used to be broadcast through the whole tree, though only a few controls act on
// it: every step cost a message per control. Now the root of each tree (the form, for a tree on
// a form) keeps the register of its listening descendants, and the form tells those alone.
//
// The order is the broadcast's: depth first, siblings bottom to top. The listeners of the
// library do not depend on one another (each compares the new focus with itself), but a
// listener may do anything, so nothing is left to chance: the register is put into tree order
// before a delivery whenever the tree changed since the last one (a check that costs a look at
// each listener while it did not). As with the broadcast, the first listener that answers
// non-zero ends the delivery. A listener that leaves the tree, or is freed, before its turn is
// skipped; one that joins while a delivery runs first hears the next one.

struct TWinControl::TFocusRegister {
    std::vector<TControl*> Listeners; // at their FFocusSlot; nullptr where one left mid-delivery
    int Delivering = 0;
    bool Holes = false;

    void Compact() {
        if (!Holes) return;
        std::erase(Listeners, nullptr);
        Renumber();
        Holes = false;
    }
    void Renumber() {
        for (std::size_t i = 0; i < Listeners.size(); ++i)
            Listeners[i]->FFocusSlot = i;
    }
};

void TWinControl::TPartsFree::operator()(TFocusRegister* r) const {
    delete r;
}

TWinControl* TWinControl::TreeRoot(TWinControl* c) {
    while (c->Parent())
        c = c->Parent();
    return c;
}

// The listener being told through the register: its own inherited handling must not pass the
// message on to its children, which the register reaches by itself.
static const TControl* GToldListener = nullptr;

void TWinControl::Enlist(TWinControl* root, TControl* listener) {
    if (!root->FFocusRegister) root->FFocusRegister.reset(new TFocusRegister);
    auto& list = root->FFocusRegister->Listeners;
    listener->FFocusSlot = list.size();
    list.push_back(listener);
}

void TWinControl::Delist(TWinControl* root, TControl* listener) {
    TFocusRegister* r = root->FFocusRegister.get();
    if (!r) return;
    auto& list = r->Listeners;
    const std::size_t at = listener->FFocusSlot;
    if (at >= list.size() || list[at] != listener) return;
    if (r->Delivering > 0) {
        // The running delivery walks the list by place: leave the place empty.
        list[at] = nullptr;
        r->Holes = true;
        return;
    }
    // Places a finished delivery left empty would otherwise be moved into this one.
    r->Compact();
    const std::size_t slot = listener->FFocusSlot;
    list[slot] = list.back();
    list[slot]->FFocusSlot = slot;
    list.pop_back();
}

void TWinControl::MoveFocusListeners(TControl* child, TWinControl* from, TWinControl* to) {
    const auto move = [from, to](TControl* c) {
        if (from) Delist(from, c);
        if (to) Enlist(to, c);
    };
    // A root is not in its own register: the child leaves one of the two trees' registers only.
    if (child->FHearsFocusChanges) {
        if (from && from != child) Delist(from, child);
        if (to && to != child) Enlist(to, child);
    }
    if (!child->IsWindowed()) return;
    auto* top = static_cast<TWinControl*>(child);
    if (from == top) {
        // The child was a root of its own: its register holds every listener below it.
        TFocusRegister* r = top->FFocusRegister.get();
        if (!r) return;
        std::vector<TControl*> listeners;
        for (TControl* c : r->Listeners)
            if (c) listeners.push_back(c);
        for (TControl* c : listeners)
            move(c);
        return;
    }
    // The child leaves a larger tree: only a walk through it finds its listeners, and none is
    // needed while that tree has none.
    if (!from || !from->FFocusRegister || from->FFocusRegister->Listeners.empty()) return;
    std::vector<TWinControl*> pending{top};
    while (!pending.empty()) {
        TWinControl* w = pending.back();
        pending.pop_back();
        for (TControl* c : w->FControls) {
            if (c->FHearsFocusChanges) move(c);
            if (c->IsWindowed()) pending.push_back(static_cast<TWinControl*>(c));
        }
    }
}

bool TWinControl::TreeBefore(const TControl* a, const TControl* b) {
    if (a == b) return false;
    const auto depth = [](const TControl* c) {
        int d = 0;
        for (; c->FParent; c = c->FParent)
            ++d;
        return d;
    };
    int da = depth(a), db = depth(b);
    const TControl* x = a;
    const TControl* y = b;
    for (; da > db; --da)
        x = x->FParent;
    for (; db > da; --db)
        y = y->FParent;
    // One inside the other: the outer one comes first.
    if (x == y) return y == a;
    while (x->FParent != y->FParent) {
        x = x->FParent;
        y = y->FParent;
    }
    if (!x->FParent) return x < y; // different trees: any fixed order
    return x->FParent->ChildPos(x) < x->FParent->ChildPos(y);
}

void TControl::SetHearsFocusChanges(bool value) {
    if (FHearsFocusChanges == value) return;
    FHearsFocusChanges = value;
    if (!FParent) return;
    TWinControl* root = TWinControl::TreeRoot(FParent);
    if (value)
        TWinControl::Enlist(root, this);
    else
        TWinControl::Delist(root, this);
}

void TWinControl::TellFocusListeners(TMessage& m) {
    if (GToldListener == this) return;
    TWinControl* root = TreeRoot(this);
    TFocusRegister* r = root->FFocusRegister.get();
    if (!r) return;
    if (r->Delivering == 0) {
        r->Compact();
        if (!std::is_sorted(r->Listeners.begin(), r->Listeners.end(), TreeBefore)) {
            std::sort(r->Listeners.begin(), r->Listeners.end(), TreeBefore);
            r->Renumber();
        }
    }
    const std::size_t count = r->Listeners.size();
    if (count == 0) return;
    const TComponentRef<TWinControl> rootAlive(root), selfAlive(this);
    struct TDelivery {
        TFocusRegister* Register;
        const TComponentRef<TWinControl>& RootAlive;
        const TControl* Outer = GToldListener;
        explicit TDelivery(TFocusRegister* r, const TComponentRef<TWinControl>& alive)
            : Register(r), RootAlive(alive) {
            ++Register->Delivering;
        }
        TDelivery(const TDelivery&) = delete;
        TDelivery& operator=(const TDelivery&) = delete;
        ~TDelivery() {
            GToldListener = Outer;
            if (RootAlive) --Register->Delivering;
        }
    } delivery(r, rootAlive);
    for (std::size_t i = 0; i < count; ++i) {
        TControl* c = r->Listeners[i];
        if (!c || c == this || (root != this && !ContainsControl(c))) continue;
        GToldListener = c;
        if (c->WindowProc)
            c->WindowProc(m);
        else
            c->WndProc(m);
        if (!rootAlive || !selfAlive || m.Result != 0) return;
    }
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
    if (!form || form == self || !form->KeyPreview()) return nullptr;
    return form;
}

bool TWinControl::DoKeyDown(int& key, TShiftState shift) {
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
    if (m.WParam == WPARAM(VK_SPACE)) return;
    if (TCustomForm* form = GetParentForm(this)) m.Result = form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam);
}
