#include "controls/base/NuvThemeChangeBridge.h"

#include "platform/Forms.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesConst.h"

#include <vector>

// A theme change walks every form's children twice (once to tell each control, once to find the
// windowed ones), and on a big form each step used to look its node up in the table: scattered
// reads that cost more than telling the control. A node therefore keeps the nodes of its
// children by place, checked against the child now at that place, and whether its control is
// windowed, so that the second walk passes a windowless control without reading it.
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

private:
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
