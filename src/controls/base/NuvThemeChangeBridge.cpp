#include "controls/base/NuvThemeChangeBridge.h"

#include "platform/forms/Forms.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesConst.h"

#include <vector>

// A theme change walks every form's children twice (once to tell each control, once to find the
// windowed ones). On a big form the walks are bound by scattered reads, not by work: a node, and
// the liveness token behind it, sit apart from their control. So the walks reach a child through
// its parent's list and hand out nodes only for windowed children, whose own walks may outlive
// them; a windowless control is read once to be told, and once more to be passed over only when
// it has windowed siblings (the parent's count of them spares the second walk). A node keeps the
// nodes of its children by place, checked against the child now at that place, so that a walk
// does not look each up in the table.
class TNuvThemeChangeBridge::TNode final : public INuvThemeChangeNode {
public:
    TNode(TNuvThemeChangeBridge& Bridge, TControl* Control)
        : FBridge(Bridge), FControl(Control), FWindowed(Control->IsWindowed()) {}

    void Rebind(TControl* Control) {
        FControl = Control;
        FWindowed = Control->IsWindowed();
        FChildren.clear();
    }
    [[nodiscard]] bool Alive() const { return FControl.Alive(); }
    [[nodiscard]] bool BoundTo(const TControl* Control) const { return FControl.Raw() == Control && Alive(); }
    void ForgetChildren() { FChildren.clear(); }

    [[nodiscard]] bool Visible() const override {
        const TControl* c = FControl.Get();
        return c && c->Visible();
    }
    [[nodiscard]] bool IsWindowed() const override { return FWindowed && Alive(); }
    [[nodiscard]] bool HandleAllocated() const override {
        const TWinControl* w = Windowed();
        return w && w->HandleAllocated();
    }
    [[nodiscard]] int ControlCount() const override {
        const TWinControl* w = Windowed();
        return w ? w->ControlCount() : 0;
    }
    INuvThemeChangeNode* Control(int Index) override {
        const TWinControl* w = Windowed();
        if (!w || Index < 0 || Index >= w->ControlCount()) return nullptr;
        TControl* child = w->Controls(Index);
        const auto at = std::size_t(Index);
        if (at < FChildren.size() && FChildren[at] && FChildren[at]->BoundTo(child)) return FChildren[at];
        TNode* node = FBridge.NodeOf(child);
        if (FChildren.size() < std::size_t(w->ControlCount()))
            FChildren.resize(std::size_t(w->ControlCount()));
        FChildren[at] = node;
        return node;
    }
    void SendThemeMessage(unsigned Msg) override {
        if (TControl* c = FControl.Get()) c->Perform(Msg);
    }
    // A child in its parent's list right now is alive unless its destruction has begun (which is
    // when its liveness token goes), so reaching it needs neither its node nor that token.
    void SendThemeMessageToControl(int Index, unsigned Msg) override {
        TControl* child = ChildAt(Index);
        if (child && !(child->ComponentState() & csDestroying)) child->Perform(Msg);
    }
    [[nodiscard]] bool HasWindowedControls() const override {
        const TWinControl* w = Windowed();
        return w && w->WindowedControlCount() > 0;
    }
    INuvThemeChangeNode* WindowedControl(int Index) override {
        const TControl* child = ChildAt(Index);
        if (!child || !child->IsWindowed()) return nullptr;
        INuvThemeChangeNode* node = Control(Index);
        return node && node->IsWindowed() ? node : nullptr;
    }

private:
    [[nodiscard]] TControl* ChildAt(int Index) const {
        const TWinControl* w = Windowed();
        return w && Index >= 0 && Index < w->ControlCount() ? w->Controls(Index) : nullptr;
    }
    [[nodiscard]] TWinControl* Windowed() const {
        TControl* c = FWindowed ? FControl.Get() : nullptr;
        return static_cast<TWinControl*>(c);
    }

    TNuvThemeChangeBridge& FBridge;
    TComponentRef<TControl> FControl;
    bool FWindowed;
    // The children's nodes by place as last seen; an entry is used only while it is bound to the
    // child at its place.
    std::vector<TNode*> FChildren;
};

TNuvThemeChangeBridge::TNuvThemeChangeBridge() {
    // Reached first, so they are destroyed after the bridge: the bridge is gone before the
    // application frees its forms.
    (void)WindowSystem();
    (void)Application();
    (void)NuvThemeServices();
    NuvApplication().SetThemeChangeForms(this);
}

TNuvThemeChangeBridge::~TNuvThemeChangeBridge() {
    if (NuvApplication().ThemeChangeForms() == this) NuvApplication().SetThemeChangeForms(nullptr);
    if (FHiddenWindow && WindowSystem().IsWindow(FHiddenWindow)) WindowSystem().DestroyWindow(FHiddenWindow);
}

int TNuvThemeChangeBridge::FormCount() const {
    return Screen().FormCount();
}

INuvThemeChangeNode* TNuvThemeChangeBridge::Form(int Index) {
    const auto& forms = Screen().Forms();
    if (Index < 0 || Index >= int(forms.size())) return nullptr;
    return NodeOf(forms[std::size_t(Index)]);
}

INuvThemeChangeNode* TNuvThemeChangeBridge::MainForm() {
    TCustomForm* main = Application().MainForm();
    return main ? NodeOf(main) : nullptr;
}

TNuvThemeChangeBridge::TNode* TNuvThemeChangeBridge::NodeOf(TControl* Control) {
    auto& slot = FNodes[Control];
    if (!slot)
        slot = std::make_unique<TNode>(*this, Control);
    else if (!slot->Alive())
        slot->Rebind(Control); // a new control at the address of one that is gone
    return slot.get();
}

void TNuvThemeChangeBridge::PruneDeadNodes() {
    constexpr std::size_t minimum = 64;
    if (FNodes.size() < 2 * FNodesAfterPrune + minimum) return;
    std::erase_if(FNodes, [](const auto& entry) { return !entry.second->Alive(); });
    // The nodes that remain may point at erased ones.
    for (auto& entry : FNodes)
        entry.second->ForgetChildren();
    FNodesAfterPrune = FNodes.size();
}

void TNuvThemeChangeBridge::EnsureHiddenWindow() {
    TWindowSystem& ws = WindowSystem();
    if (FHiddenWindow && ws.IsWindow(FHiddenWindow)) return;
    TCreateParams params;
    params.Caption = "NuvThemeServices";
    params.MessageOnly = true;
    ws.CreateWindow(
        params,
        [this](TMessage& m) {
            if (m.Msg == WM_THEMECHANGED)
                NuvThemeServices().SystemThemeChanged();
            else
                m.Result = WindowSystem().DefWindowProc(FHiddenWindow, m);
        },
        nullptr, &FHiddenWindow);
}

TNuvThemeChangeBridge& NuvThemeChangeBridge() {
    static TNuvThemeChangeBridge bridge;
    return bridge;
}
