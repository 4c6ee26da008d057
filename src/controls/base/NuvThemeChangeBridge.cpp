#include "controls/base/NuvThemeChangeBridge.h"

#include "platform/Forms.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesConst.h"

class TNuvThemeChangeBridge::TNode final : public INuvThemeChangeNode {
public:
    TNode(TNuvThemeChangeBridge& Bridge, TControl* Control) : FBridge(Bridge), FControl(Control) {}

    void Rebind(TControl* Control) { FControl = Control; }
    [[nodiscard]] bool Alive() const { return FControl.Alive(); }

    [[nodiscard]] bool Visible() const override {
        const TControl* c = FControl.Get();
        return c && c->Visible();
    }
    [[nodiscard]] bool IsWindowed() const override {
        const TControl* c = FControl.Get();
        return c && c->IsWindowed();
    }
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
        return FBridge.NodeOf(w->Controls(Index));
    }
    void SendThemeMessage(unsigned Msg) override {
        if (TControl* c = FControl.Get()) c->Perform(Msg);
    }

private:
    [[nodiscard]] TWinControl* Windowed() const {
        TControl* c = FControl.Get();
        return c && c->IsWindowed() ? static_cast<TWinControl*>(c) : nullptr;
    }

    TNuvThemeChangeBridge& FBridge;
    TComponentRef<TControl> FControl;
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

INuvThemeChangeNode* TNuvThemeChangeBridge::NodeOf(TControl* Control) {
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
