// The edits in a real window, for the end-to-end test, and a clipboard holder and reader that
// reach the same X clipboard from processes of their own.
//
//   edits        a form with a Nuv edit, a Nuv spin edit and a Nuv memo; stdout
//                "ready EX EY SX SY MX MY" (the centres of the edit, of the spin edit's text and of
//                the memo on the screen), then "edit T", "spin T" or "memo T" whenever the text of
//                one of them changed and shows (the memo's line breaks written as "|").
//   hold TEXT    puts TEXT on the clipboard and serves it until asked to end; stdout "holding".
//   read         prints the clipboard's text as "clipboard T" and ends.

#include "controls/edits/NuvEdit.h"
#include "controls/edits/NuvMemo.h"
#include "controls/edits/NuvSpinEdit.h"
#include "platform/windows/Clipboard.h"
#include "platform/forms/Forms.h"
#include "platform/backend/Sdl.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t Ending = 0;

class TE2eEditForm : public TForm {
public:
    explicit TE2eEditForm(TComponent* owner) : TForm(owner) {
        SetName("E2eEditForm");
        SetCaption("Nuv edits");
        SetBorderStyle(bsSingle);
        SetBounds(60, 40, 260, 220);
        Edit = &MakeComponent<TNuvEdit>(*this);
        Edit->SetName("Edit");
        Edit->SetBounds(12, 12, 230, 24);
        Edit->SetParent(this);
        Spin = &MakeComponent<TNuvSpinEdit>(*this);
        Spin->SetName("Spin");
        Spin->SetBounds(12, 60, 120, 24);
        Spin->SetMinValue(10);
        Spin->SetMaxValue(500);
        Spin->SetValue(20);
        Spin->SetParent(this);
        Memo = &MakeComponent<TNuvMemo>(*this);
        Memo->SetName("Memo");
        Memo->SetBounds(12, 100, 230, 100);
        Memo->SetParent(this);
        SetActiveControl(Edit);
    }
    TNuvMemo* Memo = nullptr;
    TNuvEdit* Edit = nullptr;
    TNuvSpinEdit* Spin = nullptr;
};

bool UseSdl() {
    auto backend = CreateSdlBackend();
    if (!backend) {
        std::fprintf(stderr, "nuv_e2e_edit_app: no display\n");
        return false;
    }
    WindowSystem().SetBackend(std::move(backend));
    return true;
}

void Settle(TApplication& app) {
    for (int i = 0; i < 30; ++i) {
        app.ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int RunEdits() {
    if (!UseSdl()) return 2;
    TApplication& app = Application();
    auto& form = app.CreateForm<TE2eEditForm>();
    form.Show();
    Settle(app);
    const TPoint e = form.Edit->ClientToScreen({form.Edit->Width() / 2, form.Edit->Height() / 2});
    const TPoint s = form.Spin->ClientToScreen({form.Spin->TextRect().Left + 10, form.Spin->Height() / 2});
    const TPoint m = form.Memo->ClientToScreen({form.Memo->Width() / 2, form.Memo->Height() / 2});
    std::printf("ready %d %d %d %d %d %d\n", e.X, e.Y, s.X, s.Y, m.X, m.Y);
    std::fflush(stdout);
    std::string shownEdit = form.Edit->Text(), shownSpin = form.Spin->Text(), shownMemo = form.Memo->Text();
    app.OnIdle = [&](TObject*, bool&) {
        if (form.Edit->Text() != shownEdit) {
            shownEdit = form.Edit->Text();
            std::printf("edit %s\n", shownEdit.c_str());
            std::fflush(stdout);
        }
        if (form.Spin->Text() != shownSpin) {
            shownSpin = form.Spin->Text();
            std::printf("spin %s\n", shownSpin.c_str());
            std::fflush(stdout);
        }
        if (form.Memo->Text() != shownMemo) {
            shownMemo = form.Memo->Text();
            std::string shown;
            for (std::size_t i = 0; i < shownMemo.size(); ++i) {
                if (shownMemo.compare(i, 2, "\r\n") == 0) ++i;
                shown += shownMemo[i] == '\n' || shownMemo[i] == '\r' ? '|' : shownMemo[i];
            }
            std::printf("memo %s\n", shown.c_str());
            std::fflush(stdout);
        }
    };
    app.Run();
    return 0;
}

int RunHold(const std::string& text) {
    if (!UseSdl()) return 2;
    std::signal(SIGTERM, [](int) { Ending = 1; });
    TApplication& app = Application();
    Clipboard().SetAsText(text);
    std::printf("holding\n");
    std::fflush(stdout);
    // The text is handed out while events are served.
    while (!Ending) {
        app.ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

int RunRead() {
    if (!UseSdl()) return 2;
    std::printf("clipboard %s\n", Clipboard().AsText().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "edits") return RunEdits();
    if (mode == "hold" && argc > 2) return RunHold(argv[2]);
    if (mode == "read") return RunRead();
    std::fprintf(stderr, "usage: nuv_e2e_edit_app edits | hold TEXT | read\n");
    return 2;
}
