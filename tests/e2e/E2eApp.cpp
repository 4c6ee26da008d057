// The form the end-to-end test drives: run with "sdl" it shows the form in a real window and
// reports on stdout; run with "headless FILE.png" it shows the same form headless, clicks the
// same button and saves the picture.
//
// stdout in sdl mode: "ready FX FY FW FH BX BY" (the form's client area and the button's centre
// on the screen), then "clicked" when the button is clicked and "painted" once the window shows
// the result, and "text T" whenever the focused field's text changed and shows. The program ends
// when it is asked to (a signal, or the window closed).
//
// Run with "combo" it shows a form with a combo box near its bottom edge, so that the open list
// reaches past the form: stdout "ready BX BY FB" (the drop-down button's centre on the screen and
// the screen row below the form's client area), then
// "dropped LX LY" once the list shows (the centre of its seventh item), then "chose T" once the
// list closed with item T chosen.
//
// Run with "save-dialog FOLDER" it shows the toolkit's save dialog in a real window instead.

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/io/FileSave.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HeadlessDesktop.h"
#include "platform/backend/Sdl.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// A push button drawn the classic way: raised edge, centred caption; green once clicked.
class TE2eButton : public TCustomControl {
public:
    explicit TE2eButton(TComponent* owner) : TCustomControl(owner) {}

protected:
    void Paint() override {
        TCanvas& c = Canvas();
        TRect r = ClientRect();
        c.FillRect(r, Color());
        c.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        c.Font() = Font();
        c.SetBkMode(bkTransparent);
        c.DrawText(Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
};

// A focused field that keeps the characters typed into it.
class TE2eField : public TCustomControl {
public:
    explicit TE2eField(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }

protected:
    void Paint() override {
        TCanvas& c = Canvas();
        TRect r = ClientRect();
        c.FillRect(r, clWindow);
        c.Brush().Color = clWindowFrame;
        c.FrameRect(r);
        c.Font() = Font();
        c.SetBkMode(bkTransparent);
        r.Inflate(-3, 0);
        c.DrawText(Caption(), r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    void KeyPress(char32_t& key) override {
        if (key >= 32 && key < 127) SetCaption(Caption() + char(key));
        Invalidate();
    }
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_GETDLGCODE) {
            m.Result = DLGC_WANTCHARS;
            return;
        }
        TCustomControl::Dispatch(m);
    }
};

// Windowless text.
class TE2eLabel : public TGraphicControl {
public:
    explicit TE2eLabel(TComponent* owner) : TGraphicControl(owner) {}

protected:
    void Paint() override {
        TCanvas& c = Canvas();
        c.Font() = Font();
        c.SetBkMode(bkTransparent);
        TRect r = ClientRect();
        c.DrawText(Caption(), r, DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
};

class TE2eForm : public TForm {
public:
    explicit TE2eForm(TComponent* owner) : TForm(owner) {
        SetName("E2eForm");
        SetCaption("Nuv end-to-end");
        SetBorderStyle(bsSingle);
        SetBounds(60, 40, 240, 160);
        auto& label = MakeComponent<TE2eLabel>(*this);
        label.SetBounds(12, 10, 200, 16);
        label.SetCaption("Hello from the window layer");
        label.SetParent(this);
        Button = &MakeComponent<TE2eButton>(*this);
        Button->SetName("Button");
        Button->SetBounds(70, 60, 100, 30);
        Button->SetColor(clBtnFace);
        Button->SetCaption("Click me");
        Button->SetParent(this);
        Button->OnClick = [this](TObject*) {
            Button->SetCaption("Clicked");
            Button->SetColor(clLime);
            Clicked = true;
        };
        Field = &MakeComponent<TE2eField>(*this);
        Field->SetBounds(180, 10, 50, 20);
        Field->SetParent(this);
        SetActiveControl(Field);
        auto& framed = MakeComponent<TE2eButton>(*this);
        framed.SetBounds(12, 110, 216, 36);
        framed.SetColor(clWindow);
        framed.SetCaption("A window with a frame");
        framed.SetBorderWidth(3);
        framed.SetParent(this);
    }
    TE2eButton* Button = nullptr;
    TE2eField* Field = nullptr;
    bool Clicked = false;
};

class TE2eComboForm : public TForm {
public:
    explicit TE2eComboForm(TComponent* owner) : TForm(owner) {
        SetName("E2eComboForm");
        SetCaption("Nuv combo box");
        SetBorderStyle(bsSingle);
        SetBounds(60, 40, 240, 90);
        Combo = &MakeComponent<TComboBox>(*this);
        Combo->SetName("Combo");
        Combo->SetBounds(12, 20, 150, 21);
        Combo->SetParent(this);
        for (const char* fruit :
             {"Apple", "Apricot", "Banana", "Cherry", "Date", "Elderberry", "Fig", "Grape"})
            Combo->Items().Add(fruit);
        Combo->SetStyle(csDropDownList);
        Combo->OnSelect = [this](TObject*) { Chosen = Combo->Text(); };
    }
    TComboBox* Combo = nullptr;
    std::string Chosen;
};

int RunHeadless(const std::string& file, const std::string& text) {
    THeadlessDesktop& headless = UseHeadlessBackend();
    auto& form = Application().CreateForm<TE2eForm>();
    form.Show();
    headless.Pump();
    headless.Click(*form.Button);
    headless.TypeText(text);
    std::string error;
    if (!headless.SaveSnapshot(form.Handle(), file, &error)) {
        std::fprintf(stderr, "nuv_e2e_app: %s\n", error.c_str());
        return 1;
    }
    return form.Clicked ? 0 : 1;
}

// Puts the window system on a real display; false (and a word on stderr) when there is none.
bool UseSdl() {
    auto backend = CreateSdlBackend();
    if (!backend) {
        std::fprintf(stderr, "nuv_e2e_app: no display\n");
        return false;
    }
    WindowSystem().SetBackend(std::move(backend));
    return true;
}

int RunSdl() {
    if (!UseSdl()) return 2;
    TApplication& app = Application();
    auto& form = app.CreateForm<TE2eForm>();
    form.Show();
    // Let the platform map, place and expose the window before anyone looks at it.
    for (int i = 0; i < 30; ++i) {
        app.ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const TPoint origin = form.ClientToScreen({0, 0});
    const TPoint button = form.Button->ClientToScreen({form.Button->Width() / 2, form.Button->Height() / 2});
    std::printf("ready %d %d %d %d %d %d\n", origin.X, origin.Y, form.ClientWidth(), form.ClientHeight(),
                button.X, button.Y);
    std::fflush(stdout);
    bool reported = false;
    std::string shownText;
    app.OnIdle = [&](TObject*, bool&) {
        // Idle comes after painting and presentation, so the window already shows what changed.
        if (form.Clicked && !reported) {
            reported = true;
            std::printf("clicked\npainted\n");
            std::fflush(stdout);
        }
        if (form.Field->Caption() != shownText) {
            shownText = form.Field->Caption();
            std::printf("text %s\n", shownText.c_str());
            std::fflush(stdout);
        }
    };
    app.Run();
    return 0;
}

int RunSdlCombo() {
    if (!UseSdl()) return 2;
    TApplication& app = Application();
    auto& form = app.CreateForm<TE2eComboForm>();
    form.Show();
    for (int i = 0; i < 30; ++i) {
        app.ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const TRect b = form.Combo->ButtonRect();
    const TPoint button = form.Combo->ClientToScreen({(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
    const int formBottom = form.ClientToScreen({0, form.ClientHeight()}).Y;
    std::printf("ready %d %d %d\n", button.X, button.Y, formBottom);
    std::fflush(stdout);
    bool dropped = false, chose = false;
    app.OnIdle = [&](TObject*, bool&) {
        TComboBox& combo = *form.Combo;
        if (combo.DroppedDown() && !dropped) {
            dropped = true;
            const TRect r = combo.ListBox().ItemRect(6);
            const TPoint item =
                combo.ListBox().ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
            std::printf("dropped %d %d\n", item.X, item.Y);
            std::fflush(stdout);
        }
        if (dropped && !chose && !combo.DroppedDown() && !form.Chosen.empty()) {
            chose = true;
            std::printf("chose %s\n", form.Chosen.c_str());
            std::fflush(stdout);
        }
    };
    app.Run();
    return 0;
}

// A save dialog in a real window, starting in FOLDER: "dialog" once it is about to show, then
// "saved NAME" (and the file written there) or "cancelled" when it is done.
int RunSaveDialog(const std::string& folder) {
    if (!UseSdl()) return 2;
    TSaveDialog dialog(nullptr);
    dialog.SetInitialDir(folder);
    dialog.SetFilter("XML files|*.xml|All files|*.*");
    dialog.SetDefaultExt("xml");
    dialog.SetOptions(dialog.Options() | OpenOptionBit(ofOverwritePrompt));
    std::printf("dialog\n");
    std::fflush(stdout);
    if (!dialog.Execute()) {
        std::printf("cancelled\n");
        return 0;
    }
    std::string error;
    if (!SaveWholeFile(dialog.FileName(), "<Theme/>\n", &error)) {
        std::fprintf(stderr, "nuv_e2e_app: %s\n", error.c_str());
        return 1;
    }
    std::printf("saved %s\n", dialog.FileName().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "headless" && argc > 2) return RunHeadless(argv[2], argc > 3 ? argv[3] : "");
    if (mode == "sdl") return RunSdl();
    if (mode == "combo") return RunSdlCombo();
    if (mode == "save-dialog" && argc > 2) return RunSaveDialog(argv[2]);
    std::fprintf(stderr, "usage: nuv_e2e_app sdl | combo | save-dialog FOLDER | headless FILE.png [TYPED TEXT]\n");
    return 2;
}
