#pragma once
// Connects theme-change propagation to the window layer: the application object walks the
// screen's forms and their control trees through this adapter, and a hidden message window hands
// the platform's theme-change message to the theme services.
//
// The bridge is one process-wide object, installed on the application object when it is first
// reached (every control of the pack reaches it when it is created) and removed again before the
// application and its forms go away.

#include "platform/forms/Controls.h"
#include "themes/NuvClass.h"

#include <memory>
#include <unordered_map>

class TNuvThemeChangeBridge final : public INuvThemeChangeForms {
public:
    TNuvThemeChangeBridge();
    TNuvThemeChangeBridge(const TNuvThemeChangeBridge&) = delete;
    TNuvThemeChangeBridge& operator=(const TNuvThemeChangeBridge&) = delete;
    ~TNuvThemeChangeBridge() override;

    [[nodiscard]] int FormCount() const override;
    INuvThemeChangeNode* Form(int Index) override;
    INuvThemeChangeNode* MainForm() override;
    void ThemeChangeFinished() override { PruneDeadNodes(); }

    // The hidden window that receives the platform's theme-change message; made when a window of
    // the pack is first made (the window system has chosen its backend by then). 0 before.
    [[nodiscard]] HWND HiddenWindow() const { return FHiddenWindow; }
    void EnsureHiddenWindow();

private:
    class TNode;
    // One node per control address: a node handed out stays valid until a theme change has
    // finished, whatever happens to its control, and a control that is gone reads as an empty
    // leaf.
    TNode* NodeOf(TControl* Control);
    // Drops the nodes of controls that are gone once they make up half the table: forms built and
    // freed one after another would otherwise leave the table growing with every control ever
    // walked, and every walk slower.
    void PruneDeadNodes();

    std::unordered_map<const TControl*, std::unique_ptr<TNode>> FNodes;
    std::size_t FNodesAfterPrune = 0;
    HWND FHiddenWindow = 0;
};

// The process's bridge, installed on first use.
TNuvThemeChangeBridge& NuvThemeChangeBridge();
