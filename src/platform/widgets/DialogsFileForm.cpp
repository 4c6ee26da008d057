// The form of the open and save dialogs. It shows a TFileDialogSession and feeds it what the user
// does; every decision is the session's.

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/DialogsForms.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/MessageDlg.h"
#include "platform/widgets/StdCtrls.h"

#include <memory>
#include <vector>

namespace {

// Posted to itself once the form shows, so that a folder that could not be read at the start is
// reported over the form rather than before it appears.
constexpr UINT WM_STARTPROBLEM = WM_USER + 1;

class TFileDialogForm : public TForm {
public:
    TFileDialogForm(TComponent* AOwner, TFileDialogSession& session, const std::string& title)
        : TForm(AOwner), FSession(session) {
        const bool save = session.Kind() == TFileDialogKind::Save;
        SetName(save ? "SaveDialog" : "OpenDialog");
        SetCaption(!title.empty() ? title : save ? "Save As" : "Open");
        SetBorderStyle(bsDialog);
        SetPosition(poOwnerFormCenter);
        SetClientWidth(440);
        SetClientHeight(300);

        AddDialogLabel(*this, *this, "LookIn", {8, 8, 64, 28}).SetCaption("Look in:");
        FPath = &AddDialogLabel(*this, *this, "Path", {64, 8, 364, 28});
        FPath->SetEllipsisPosition(epPathEllipsis);
        FUp = &AddDialogPart<TButton>(*this, *this, "Up", {372, 6, 432, 29});
        FUp->SetCaption("Up");
        FUp->OnClick = [this](TObject*) { GoUp(); };

        FList = &AddDialogPart<TListBox>(*this, *this, "Folders", {8, 36, 432, 204});
        if (session.Kind() == TFileDialogKind::Open &&
            (session.Options() & OpenOptionBit(ofAllowMultiSelect))) {
            FList->SetMultiSelect(true);
            FList->SetExtendedSelect(true);
        }
        FList->OnClick = [this](TObject*) { ListClicked(); };
        FList->OnDblClick = [this](TObject*) { ListDoubleClicked(); };

        AddDialogLabel(*this, *this, "FileNameLabel", {8, 212, 90, 233}).SetCaption("File name:");
        FName = &AddDialogPart<TEdit>(*this, *this, "FileName", {90, 212, 340, 233});
        FName->SetText(session.InitialName());
        FOk = &AddDialogPart<TButton>(*this, *this, "OK", {352, 211, 432, 234});
        FOk->SetCaption(save ? "Save" : "Open");
        FOk->SetDefault(true);
        FOk->OnClick = [this](TObject*) { Complete(); };

        AddDialogLabel(*this, *this, "FileTypeLabel", {8, 242, 90, 263}).SetCaption("Files of type:");
        FTypes = &AddDialogPart<TListBox>(*this, *this, "FileType", {90, 242, 340, 292});
        for (const TFileFilter& f : session.Filters())
            FTypes->Items().Add(f.Description);
        FTypes->SetItemIndex(session.Filters().empty() ? -1 : session.FilterIndex() - 1);
        FTypes->OnClick = [this](TObject*) { TypeChosen(); };
        auto& cancel = AddDialogPart<TButton>(*this, *this, "Cancel", {352, 242, 432, 265});
        cancel.SetCaption("Cancel");
        cancel.SetCancel(true);
        cancel.SetModalResult(mrCancel);

        Fill();
        SetActiveControl(FName);
    }

protected:
    void DoShow() override {
        TForm::DoShow();
        if (!FSession.Message().empty() && HandleAllocated()) PostMessage(Handle(), WM_STARTPROBLEM);
    }
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_STARTPROBLEM) {
            if (!FSession.Message().empty()) ShowProblem(FSession.Message());
            return;
        }
        TForm::Dispatch(m);
    }

private:
    // The listing of the session, folders shown with a trailing '/'.
    void Fill() {
        FPath->SetCaption(FSession.Folder());
        TStrings& items = FList->Items();
        items.BeginUpdate();
        items.Clear();
        for (const TFolderItem& item : FSession.Listing().Items)
            items.Add(item.IsFolder ? item.Name + "/" : item.Name);
        items.EndUpdate();
        FList->SetItemIndex(-1);
        FListedName.clear();
    }

    [[nodiscard]] const TFolderItem* Chosen() const {
        const int i = FList->ItemIndex();
        const auto& items = FSession.Listing().Items;
        return i >= 0 && i < int(items.size()) ? &items[std::size_t(i)] : nullptr;
    }

    // The file chosen in the list goes into the name field; several chosen files go there
    // quoted, as the session reads them back.
    void ListClicked() {
        if (!FList->MultiSelect()) {
            if (const TFolderItem* item = Chosen(); item && !item->IsFolder) {
                FName->SetText(item->Name);
                FListedName = item->Name;
            }
            return;
        }
        std::vector<std::string> files;
        const auto& items = FSession.Listing().Items;
        for (int i = 0; i < FList->Count() && i < int(items.size()); ++i)
            if (FList->Selected(i) && !items[std::size_t(i)].IsFolder)
                files.push_back(items[std::size_t(i)].Name);
        if (files.size() == 1) {
            FName->SetText(files.front());
            FListedName = files.front();
        } else if (files.size() > 1) {
            std::string text;
            for (const std::string& f : files)
                text += (text.empty() ? "\"" : " \"") + f + "\"";
            FName->SetText(text);
        }
    }

    void ListDoubleClicked() {
        const TFolderItem* item = Chosen();
        if (!item) return;
        if (item->IsFolder)
            Enter(item->Name);
        else
            Respond(FSession.ConfirmListed(TFolderItem(*item))); // a copy: the listing changes
    }

    void Enter(const std::string& folder) {
        if (FSession.SetFolder(folder))
            Fill();
        else
            ShowProblem(FSession.Message());
    }

    // The name is what one types next, so it gets the focus back from the button.
    void GoUp() {
        if (FSession.Up())
            Fill();
        else if (!FSession.Message().empty())
            ShowProblem(FSession.Message());
        if (FName->CanFocus()) FName->SetFocus();
    }

    void TypeChosen() {
        if (FTypes->ItemIndex() < 0) return;
        FSession.SetFilterIndex(FTypes->ItemIndex() + 1);
        Fill();
    }

    // OK, or Enter: a folder chosen in the list is entered; otherwise the name field counts.
    void Complete() {
        if (ActiveControl() == FList) {
            if (const TFolderItem* item = Chosen(); item && item->IsFolder) {
                Enter(item->Name);
                return;
            }
        }
        // A name the list put there is the listed file, whatever characters it holds.
        if (!FListedName.empty() && FName->Text() == FListedName)
            Respond(FSession.ConfirmListed(TFolderItem{FListedName, false}));
        else
            Respond(FSession.Confirm(FName->Text()));
    }

    void Respond(const TFileConfirmResult& r) {
        switch (r.Action) {
        case TFileConfirm::None:
            break;
        case TFileConfirm::Navigated:
            Fill();
            FName->SetText("");
            break;
        case TFileConfirm::Filtered:
            Fill();
            break;
        case TFileConfirm::Accepted:
            SetModalResult(mrOk);
            break;
        case TFileConfirm::AskOverwrite:
        case TFileConfirm::AskCreate:
            if (AskYesNo(r.Message)) {
                FSession.Accept(r.FileName);
                SetModalResult(mrOk);
            }
            break;
        case TFileConfirm::Refused:
            ShowProblem(r.Message);
            break;
        }
        if (ModalResult() == mrNone && FName->CanFocus()) FName->SetFocus();
    }

    // No is the default: Enter alone never replaces or creates a file.
    bool AskYesNo(const std::string& text) {
        const std::unique_ptr<TForm> box = CreateMessageDialog(text, Caption(), {mbYes, mbNo}, 1);
        return ShowMessageDialog(*box) == mrYes;
    }
    void ShowProblem(const std::string& text) {
        const std::unique_ptr<TForm> box = CreateMessageDialog(text, Caption(), {mbOK});
        (void)ShowMessageDialog(*box);
    }

    TFileDialogSession& FSession;
    TLabel* FPath = nullptr;
    TButton* FUp = nullptr;
    TListBox* FList = nullptr;
    TEdit* FName = nullptr;
    TButton* FOk = nullptr;
    TListBox* FTypes = nullptr;
    // The name of the listed file the list last put into the name field.
    std::string FListedName;
};

} // namespace

bool TOpenDialog::Execute() {
    TFileDialogSession session(*this);
    bool accepted = false;
    {
        TFileDialogForm form(nullptr, session, FTitle);
        if (OnShow) OnShow(this);
        accepted = form.ShowModal() == mrOk && session.Accepted();
        if (OnClose) OnClose(this);
    }
    if (accepted) Apply(session);
    return accepted;
}
