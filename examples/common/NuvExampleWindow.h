#pragma once
// What the examples share: a form is shown in a window until it is closed or, where no display
// opens, painted on the headless backend and saved as a picture.

#include <nuv/platform/forms/Forms.h>
#include <nuv/platform/windows/Window.h>
#include <nuv/platform/forms/HeadlessDesktop.h>

#include <cstdio>
#include <string>

// The headless backend when no display could be opened, else null.
inline THeadlessDesktop* HeadlessBackend() {
    TBackend& backend = WindowSystem().Backend();
    return backend.Name() == "headless" ? static_cast<THeadlessDesktop*>(&backend) : nullptr;
}

// Paints what is pending and saves the form as FOLDER/NAME.png; false, with the reason on
// standard error, when it cannot.
inline bool SaveForm(THeadlessDesktop& headless, TForm& form, const std::string& folder, const std::string& name) {
    headless.Pump();
    const std::string file = folder + "/" + name + ".png";
    std::string error;
    if (!headless.SaveSnapshot(form.Handle(), file, &error)) {
        std::fprintf(stderr, "cannot save %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    std::printf("wrote %s\n", file.c_str());
    return true;
}

// Shows the form in its window and handles messages until the window is closed.
inline int RunUntilClosed(TForm& form) {
    TApplication& app = Application();
    form.OnClose = [&app](TObject*, TCloseAction&) { app.Terminate(); };
    form.Show();
    while (!app.Terminated() && form.Visible())
        app.HandleMessage();
    return 0;
}
