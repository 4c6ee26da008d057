#pragma once
// The page control: the tab strip bound to pages of class TNuvTabSheet, with the page-level
// events (OnChangingEx, OnPageClose), page creation and removal, and closing tabs.

#include "controls/containers/NuvTabControl.h"
#include "platform/widgets/ItemPicker.h"

class TNuvPageControl;
class TNuvTabSheet;

using TNuvPageChangeEvent = std::function<void(TObject* Sender, TNuvTabSheet* NewPage, bool& Cancel)>;
using TNuvPageCloseEvent = std::function<void(TObject* Sender, TNuvTabSheet* Page, bool& Cancel)>;

class TNuvTabSheet : public TNuvCustomSheet {
    NUV_CLASS_INFO(TNuvCustomSheet)

public:
    explicit TNuvTabSheet(TComponent* AOwner);

    [[nodiscard]] TNuvPageControl* PageControl() const;
    void SetPageControl(TNuvPageControl* Value);
    [[nodiscard]] bool TabVisible() const { return Included(); }
    void SetTabVisible(bool Value) { SetIncluded(Value); }
    [[nodiscard]] bool TabEnabled() const { return FTabEnabled; }
    // Enables or disables the page's child controls with it.
    void SetTabEnabled(bool Value);
    [[nodiscard]] void* Data() const { return FData; }
    void SetData(void* Value) { FData = Value; }

protected:
    bool FTabEnabled = true;
    void* FData = nullptr;
};

class TNuvPageControl : public TNuvCustomTabControl, public IItemPicker {
    NUV_CLASS_INFO(TNuvCustomTabControl)

public:
    explicit TNuvPageControl(TComponent* AOwner);
    ~TNuvPageControl() override;

    [[nodiscard]] TNuvTabSheet* ActivePage() const { return static_cast<TNuvTabSheet*>(FActivePage); }
    void SetActivePage(TNuvTabSheet* Value) { SetActiveSheet(Value); }
    [[nodiscard]] int ActivePageIndex() const { return TabIndex(); }
    void SetActivePageIndex(int Value) { SetTabIndex(Value); }
    [[nodiscard]] int PageCount() const override { return Count(); }
    // Raises std::out_of_range for an index outside the page list.
    [[nodiscard]] TNuvTabSheet* Pages(int Index) const { return static_cast<TNuvTabSheet*>(GetSheet(Index)); }
    [[nodiscard]] TNuvTabSheet* PageAt(int X, int Y) const;
    // A new page owned by the control's owner, joined and activated.
    TNuvTabSheet* AddPage();
    // Detaches the page at that index and destroys it.
    void RemovePage(int AIndex);
    using TNuvCustomSheetControl::RemovePage;
    void MovePage(int OldIndex, int NewIndex) override;

    [[nodiscard]] bool FreeClosedPages() const { return FXPages; }
    void SetFreeClosedPages(bool Value) { FXPages = Value; }
    // Stored only; held so that it reads none once the page is gone.
    [[nodiscard]] TNuvTabSheet* DefaultPage() const { return FDefaultPage.Get(); }
    void SetDefaultPage(TNuvTabSheet* Value) { FDefaultPage = Value; }
    [[nodiscard]] bool DockSite() const { return FDockSite; }
    void SetDockSite(bool Value) { FDockSite = Value; }

    [[nodiscard]] int TabIndex() const override;
    void SetTabIndex(int Value) override;
    bool NextTab() override;
    bool PrevTab() override;

    // ---- IItemPicker: a pick is a click on the tab -------------------------------------
    [[nodiscard]] int PickCount() const override { return PageCount(); }
    std::optional<TPickClick> PickClick(int index, int step) override;

    TNuvPageChangeEvent OnChangingEx;
    TNuvPageCloseEvent OnPageClose;

protected:
    void DoPageChanging(TNuvCustomSheet* NewPage, bool& Cancel) override;
    TNuvCustomSheet* CreateSheet(TComponent* AOwner) override;
    void DoCloseTab(int Index) override;
    bool IsTabEnabled(int Index) const override;
    void GetTabCaption(int Index, std::string& Text) const override;
    TColor GetTabColor(int Index) const override;
    TComponent* GetPopupPage() const override { return FActivePage; }

    bool FXPages = true;
    TComponentRef<TNuvTabSheet> FDefaultPage;
    bool FDockSite = false;
};
