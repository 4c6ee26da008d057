#pragma once
// The page control: the tab strip bound to pages of class TNuvTabSheet, with the page-level
// events (OnChangingEx, OnPageClose), page creation and removal, and closing tabs.
//
// As a dock site (DockSite) each control docked here gets a page of its own, made for it and
// freed when it leaves; its caption and visibility show on the tab, and its tab is where it is
// dragged out again.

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

    // ---- docking ------------------------------------------------------------------------
    // A control docked here is not taken a second time.
    void GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) override;
    // Whatever the pointer, a docked control takes the control's whole window.
    void DockOver(TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept) override;
    // A new page for the control: it joins the control, the control docks onto it, the tab
    // shows the control's name and visibility, and it is activated when the control shows.
    void DockDrop(TDragDockObject* Source, int X, int Y) override;
    // The page that holds a control docked here (its first child), or none.
    [[nodiscard]] TNuvTabSheet* PageOfDockClient(const TControl* Client) const;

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
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void DoMouseExit() override;
    void DoAddDockClient(TControl* Client, const TRect& Rect) override;
    void DoRemoveDockClient(TControl* Client) override;
    bool DoUnDock(TWinControl* NewTarget, TControl* Client) override;
    void DockNotification(TControl* Client, UINT Msg) override;
    // The docked control on the page of the tab under the point, or nullptr.
    [[nodiscard]] TControl* DockClientAtTab(int X, int Y) const;

    bool FXPages = true;
    TComponentRef<TNuvTabSheet> FDefaultPage;
    // The page being made for a control that docks, and the one a leaving control leaves.
    TNuvTabSheet* FNewDockSheet = nullptr;
    TComponentRef<TNuvTabSheet> FUndockingPage;
    // A press on the tab of a docked control, waiting for the pointer to move off.
    bool FDockMouseDown = false;
    TPoint FDockMousePos;
};
