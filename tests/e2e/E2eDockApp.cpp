// Docking in a real window, for the end-to-end test: a form with a page control that is a dock
// site (two pages) and beside it a panel that docks from its press.
//
// stdout: "ready PX PY SX SY" (the panel's centre and the middle of the page control's pages on
// the screen), then whenever the panel's place changed and shows: "docked N CAPTION TX TY" (the
// page count, the active page's caption, the centre of its tab on the screen) or "floating X Y"
// (the screen position of the panel's top-left in its floating form).

#include "controls/base/NuvPanels.h"
#include "controls/containers/NuvPageControl.h"
#include "platform/backend/Sdl.h"
#include "platform/forms/Forms.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

class TE2eDockForm : public TForm {
public:
    explicit TE2eDockForm(TComponent* owner) : TForm(owner) {
        SetName("E2eDockForm");
        SetCaption("Nuv docking");
        SetBorderStyle(bsSingle);
        SetBounds(60, 40, 420, 260);
        Pages = &MakeComponent<TNuvPageControl>(*this);
        Pages->SetName("Pages");
        Pages->SetBounds(10, 10, 260, 200);
        Pages->SetDockSite(true);
        Pages->SetParent(this);
        for (const char* caption : {"One", "Two"}) {
            TNuvTabSheet* page = Pages->AddPage();
            page->SetCaption(caption);
        }
        Tool = &MakeComponent<TNuvSimplePanel>(*this);
        Tool->SetName("Tool");
        Tool->SetCaption("Tool box");
        Tool->SetBounds(290, 60, 110, 80);
        Tool->SetDragKind(dkDock);
        Tool->SetDragMode(dmAutomatic);
        Tool->SetParent(this);
    }
    TNuvPageControl* Pages = nullptr;
    TNuvSimplePanel* Tool = nullptr;
};

void Settle(TApplication& app) {
    for (int i = 0; i < 30; ++i) {
        app.ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Where the panel is, in the words of the output.
std::string Place(const TE2eDockForm& form) {
    TControl* host = form.Tool->HostDockSite();
    if (host == form.Pages) {
        const TNuvPageControl& pages = *form.Pages;
        const TRect tab = pages.TabRect(pages.ActivePageIndex());
        const TPoint t = pages.ClientToScreen({(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
        return "docked " + std::to_string(pages.PageCount()) + " " + pages.ActivePage()->Caption() + " " +
               std::to_string(t.X) + " " + std::to_string(t.Y);
    }
    if (dynamic_cast<TCustomDockForm*>(host) && host->Showing()) {
        const TPoint p = form.Tool->ClientToScreen({0, 0});
        return "floating " + std::to_string(p.X) + " " + std::to_string(p.Y);
    }
    return "on the form";
}

} // namespace

int main() {
    auto backend = CreateSdlBackend();
    if (!backend) {
        std::fprintf(stderr, "nuv_e2e_dock_app: no display\n");
        return 2;
    }
    WindowSystem().SetBackend(std::move(backend));
    TApplicationScope scope;
    TApplication& app = Application();
    auto& form = app.CreateForm<TE2eDockForm>();
    form.Show();
    Settle(app);
    const TPoint p = form.Tool->ClientToScreen({form.Tool->Width() / 2, form.Tool->Height() / 2});
    const TPoint s = form.Pages->ClientToScreen({form.Pages->Width() / 2, form.Pages->Height() / 2});
    std::printf("ready %d %d %d %d\n", p.X, p.Y, s.X, s.Y);
    std::fflush(stdout);
    std::string told = Place(form);
    app.OnIdle = [&](TObject*, bool&) {
        // Told at idle time, once the input that moved the panel has been handled.
        const std::string now = Place(form);
        if (now == told) return;
        told = now;
        std::printf("%s\n", now.c_str());
        std::fflush(stdout);
    };
    app.Run();
    return 0;
}
