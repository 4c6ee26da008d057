#pragma once
// The page container: a list of pages (sheets), which one is shown, activation with its events,
// navigation among pages and the themed background. The tab strip is TNuvCustomTabControl's;
// the published page control is TNuvPageControl.
//
// Pages are owned by their owner component, never by the control. A page that is destroyed
// first leaves its control; a control that is destroyed first lets its pages go (they forget it).

#include "controls/base/NuvPanels.h"

#include <functional>
#include <string>
#include <vector>

class TNuvCustomSheetControl;

// Sender, var Cancel.
using TNuvStandardEvent = std::function<void(TObject* Sender, bool& Cancel)>;

class TNuvCustomSheet : public TNuvCustomPanelFill {
    NUV_CLASS_INFO(TNuvCustomPanelFill)

public:
    explicit TNuvCustomSheet(TComponent* AOwner);
    ~TNuvCustomSheet() override;

    [[nodiscard]] TNuvCustomSheetControl* SheetControl() const { return FSheetControl; }
    // Leaves the old control (RemovePage) and joins the new one, which activates it.
    void SetSheetControl(TNuvCustomSheetControl* Value);
    // The page's index in its control's page list, -1 without a control; setting it moves the page.
    [[nodiscard]] int PageIndex() const;
    void SetPageIndex(int Value);
    // Whether the page takes part (has a tab).
    [[nodiscard]] bool Included() const { return FInclude; }
    void SetIncluded(bool Value);
    [[nodiscard]] const std::string& Description() const { return FDescription; }
    void SetDescription(const std::string& Value) { FDescription = Value; }

    // Raised on the page about to become active.
    TNotifyEvent OnBeforeShowPage;
    // Raised on the page being left, before it is hidden.
    TNotifyEvent OnAfterShowPage;
    // Asked by the control's NextPage while this page is active; may cancel.
    TNuvStandardEvent OnNextPage;

protected:
    friend class TNuvCustomSheetControl;

    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void DoThemeChanged() override;
    void Loaded() override;
    // Only the control's list bookkeeping: no activation, no repaint.
    void AttachTo(TNuvCustomSheetControl* Value) { FSheetControl = Value; }

    TNuvCustomSheetControl* FSheetControl = nullptr; // not owned; cleared by the control
    bool FInclude = true;
    std::string FDescription;
};

class TNuvCustomSheetControl : public TNuvCustomPanel {
    NUV_CLASS_INFO(TNuvCustomPanel)

public:
    explicit TNuvCustomSheetControl(TComponent* AOwner);
    ~TNuvCustomSheetControl() override;

    [[nodiscard]] TNuvCustomSheet* ActiveSheet() const { return FActivePage; }
    // Activation: the page changing check, show, hide the old one, the page events, OnChange.
    void SetActiveSheet(TNuvCustomSheet* Value);
    [[nodiscard]] const std::vector<TNuvCustomSheet*>& Sheets() const { return FPages; }
    [[nodiscard]] int Count() const { return int(FPages.size()); }
    // Raises std::out_of_range for an index outside the page list.
    [[nodiscard]] TNuvCustomSheet* GetSheet(int Index) const { return FPages.at(std::size_t(Index)); }
    [[nodiscard]] int IndexOfSheet(const TNuvCustomSheet* Sheet) const;
    [[nodiscard]] bool AutoFocus() const { return FAutoFocus; }
    void SetAutoFocus(bool Value) { FAutoFocus = Value; }
    [[nodiscard]] bool SaveResources() const { return FSaveResources; }
    void SetSaveResources(bool Value) { FSaveResources = Value; }
    [[nodiscard]] bool StartFirstPage() const { return FStartFirstPage; }
    void SetStartFirstPage(bool Value) { FStartFirstPage = Value; }

    void InsertPage(TNuvCustomSheet* aValue, bool Active);
    void RemovePage(TNuvCustomSheet* aValue);
    void FreePage(TNuvCustomSheet* aValue);
    void FreePages();
    virtual void MovePage(int OldIndex, int NewIndex);

    virtual void FirstPage();
    void LastPage();
    void InitPages() { FirstPage(); }
    void NextPage();
    void PrevPage();
    void ActivePageByCaption(const std::string& aValue);
    void ActivePageByName(const std::string& aValue);

    // The next included page after P, else the previous one before it, else none.
    [[nodiscard]] TNuvCustomSheet* Neighbour(const TNuvCustomSheet* P) const;

    TNotifyEvent OnChange;

protected:
    friend class TNuvCustomSheet;

    void Loaded() override;
    void Dispatch(TMessage& Message) override;
    // The background erase: true when it painted the page area itself (defined with the
    // painting; otherwise the base's erase runs).
    bool ErasePane(HDC DC);

    virtual void DoPageChanging(TNuvCustomSheet* NewPage, bool& Cancel);
    [[nodiscard]] virtual bool IsTabVisible(int Index) const;
    [[nodiscard]] virtual int VisiblePageCount() const;
    // What the page control's AddPage creates.
    [[nodiscard]] virtual TNuvCustomSheet* CreateSheet(TComponent* AOwner) = 0;
    // A page's tab caption or visibility changed.
    virtual void PageTabChanged(TNuvCustomSheet* Page, bool CaptionOnly);
    [[nodiscard]] bool Busy() const {
        return IsLoading() || IsDestroying() || (FControlState & csReadingState);
    }

    bool FAutoFocus = true;
    TNuvCustomSheet* FActivePage = nullptr; // not owned; always one of FPages or none
    std::vector<TNuvCustomSheet*> FPages;   // not owned; in tab order
    bool FSaveResources = false;
    bool FStartFirstPage = true;
};
