// A real window under Xvfb: the test starts its own X server on a free display, runs the end-to-end
// app there with the SDL backend, clicks its button and types with xdotool, checks that both
// reached their controls, and compares the window's pixels on the X server with the headless
// picture of the same form after the same input. The last test does the same for the
// demonstration window on a Wayland compositor (weston) of its own.

#include "platform/raster/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// A child process with its stdout on a pipe; stopped (SIGTERM, then SIGKILL) when it goes away.
class TChild {
public:
    TChild(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, int passFd = -1) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // The extra entries replace inherited ones of the same name.
        std::vector<std::string> envStrings;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& x : extraEnv)
                replaced |= x.compare(0, name.size() + 1, name + "=") == 0;
            if (!replaced) envStrings.push_back(entry);
        }
        for (const std::string& e : extraEnv)
            envStrings.push_back(e);
        std::vector<char*> env;
        for (std::string& e : envStrings)
            env.push_back(e.data());
        env.push_back(nullptr);
        if (posix_spawnp(&FPid, argv[0].c_str(), &actions, nullptr, args.data(), env.data()) != 0) FPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        FOut = out[0];
    }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;
    ~TChild() {
        Stop();
        if (FOut >= 0) close(FOut);
    }

    [[nodiscard]] bool Running() const { return FPid > 0; }

    // The next line of output, or nothing when none came in time.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const auto nl = FBuffer.find('\n'); nl != std::string::npos) {
                std::string line = FBuffer.substr(0, nl);
                FBuffer.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{FOut, POLLIN, 0};
            if (poll(&p, 1, int(left.count())) <= 0) return std::nullopt;
            char chunk[256];
            const ssize_t n = read(FOut, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            FBuffer.append(chunk, std::size_t(n));
        }
    }

    // Waits for the exit code (at most the timeout; -1 when it did not end).
    int Wait(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (FPid > 0) {
            int status = 0;
            if (waitpid(FPid, &status, WNOHANG) == FPid) {
                FPid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    // Asks the child to end (SIGTERM) and returns its exit code (-1 when it had to be killed).
    int Terminate() {
        if (FPid <= 0) return -1;
        kill(FPid, SIGTERM);
        const int code = Wait(5000ms);
        if (code == -1) Stop();
        return code;
    }

    void Stop() {
        if (FPid <= 0) return;
        kill(FPid, SIGTERM);
        if (Wait(3000ms) == -1 && FPid > 0) {
            kill(FPid, SIGKILL);
            Wait(3000ms);
        }
    }

private:
    pid_t FPid = -1;
    int FOut = -1;
    std::string FBuffer;
};

int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    TChild child(argv, env);
    if (!child.Running()) return -1;
    while (child.ReadLine(10s)) {
    }
    return child.Wait(20s);
}


// Its own X server on a free display: the server picks the number and writes it to the descriptor
// it is given. The screen is WIDTHxHEIGHTxDEPTH.
class TXServer {
public:
    explicit TXServer(const std::string& screen = "800x600x24") {
        int displayPipe[2];
        if (pipe(displayPipe) != 0) return;
        FServer = std::make_unique<TChild>(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"},
            std::vector<std::string>{}, displayPipe[1]);
        close(displayPipe[1]);
        FPipe = displayPipe[0];
        // The number ends with a newline; the pipe stays open as long as the server runs, since it
        // gives up when it cannot write all of it.
        std::string display;
        for (const auto deadline = std::chrono::steady_clock::now() + 15s;
             display.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline;) {
            pollfd p{FPipe, POLLIN, 0};
            char buffer[32];
            if (poll(&p, 1, 100) <= 0) continue;
            const ssize_t n = read(FPipe, buffer, sizeof buffer);
            if (n <= 0) break;
            display.append(buffer, std::size_t(n));
        }
        if (display.find('\n') == std::string::npos) return;
        while (!display.empty() && (display.back() == '\n' || display.back() == ' '))
            display.pop_back();
        if (!display.empty()) FDisplay = ":" + display;
    }
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;
    ~TXServer() { Stop(); }

    // Empty when the server did not come up.
    [[nodiscard]] const std::string& Display() const { return FDisplay; }

    void Stop() {
        FServer.reset();
        if (FPipe >= 0) close(FPipe);
        FPipe = -1;
    }

private:
    std::unique_ptr<TChild> FServer;
    int FPipe = -1;
    std::string FDisplay;
};

// The environment an SDL program needs on that server. Under the sanitizers it does not look for
// leaks: SDL keeps a D-Bus connection that libdbus never frees.
std::vector<std::string> SdlEnvironment(const std::string& display) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
            "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0"};
}

// What a command printed, and its exit code.
std::pair<int, std::string> Output(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    TChild child(argv, env);
    std::string said;
    while (const auto line = child.ReadLine(10s))
        said += *line + "\n";
    return {child.Wait(20s), said};
}

} // namespace

TEST(EndToEnd, ClicksAndTypingInARealWindowReachTheirControlsAndItShowsWhatTheHeadlessRunDraws) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    const auto dir = std::filesystem::path(NUV_BINARY_DIR) / "e2e";
    std::filesystem::create_directories(dir);

    TXServer xvfb;
    const std::string& display = xvfb.Display();
    ASSERT_FALSE(display.empty()) << "Xvfb did not report a display";
    // The headless run of the same form below is checked for leaks as usual.
    const std::vector<std::string> env = SdlEnvironment(display);

    TChild app({NUV_E2E_APP, "sdl"}, env);
    ASSERT_TRUE(app.Running());
    const auto ready = app.ReadLine(20s);
    ASSERT_TRUE(ready.has_value()) << "the app did not come up on " << display;
    std::istringstream fields(*ready);
    std::string word;
    int fx = 0, fy = 0, fw = 0, fh = 0, bx = 0, by = 0;
    fields >> word >> fx >> fy >> fw >> fh >> bx >> by;
    ASSERT_EQ(word, "ready") << *ready;

    // On a busy machine the window may be mapped a little after the app said it was ready: a click
    // that found no window is tried again.
    std::optional<std::string> reply;
    for (int attempt = 0; attempt < 5 && reply != "clicked"; ++attempt) {
        ASSERT_EQ(
            RunToEnd({"xdotool", "mousemove", "--sync", std::to_string(bx), std::to_string(by), "click", "1"},
                     env),
            0);
        reply = app.ReadLine(2s);
    }
    EXPECT_EQ(reply, "clicked") << "the click did not reach the button";
    ASSERT_EQ(app.ReadLine(10s), "painted");
    // Typing goes through the platform's key and text events to the focused field; a shifted
    // letter checks that the modifier travels with it.
    ASSERT_EQ(RunToEnd({"xdotool", "type", "--delay", "30", "Nuv ok"}, env), 0);
    std::optional<std::string> typed;
    for (int i = 0; i < 10 && typed != "text Nuv ok"; ++i)
        typed = app.ReadLine(5s);
    EXPECT_EQ(typed, "text Nuv ok") << "typed text did not reach the focused field";

    const auto shot = dir / "window.png";
    const auto expected = dir / "headless.png";
    std::filesystem::remove(shot);
    std::filesystem::remove(expected);
    const std::string crop =
        std::to_string(fw) + "x" + std::to_string(fh) + "+" + std::to_string(fx) + "+" + std::to_string(fy);
    ASSERT_EQ(RunToEnd({"import", "-display", display, "-window", "root", "-crop", crop, "+repage",
                        "PNG24:" + shot.string()},
                       env),
              0);
    ASSERT_EQ(RunToEnd({NUV_E2E_APP, "headless", expected.string(), "Nuv ok"}, {}), 0);
    EXPECT_EQ(app.Terminate(), 0) << "asked to end, the app closes its form and exits cleanly";
    xvfb.Stop();

    TBitmap real, headless;
    std::string error;
    ASSERT_TRUE(real.LoadFromPNGFile(shot.string(), &error)) << error;
    ASSERT_TRUE(headless.LoadFromPNGFile(expected.string(), &error)) << error;
    ASSERT_EQ(real.Width(), headless.Width());
    ASSERT_EQ(real.Height(), headless.Height());
    int differing = 0;
    TBitmap diff(real.Width(), real.Height());
    for (int y = 0; y < real.Height(); ++y)
        for (int x = 0; x < real.Width(); ++x) {
            const bool same = real.GetPixel(x, y) == headless.GetPixel(x, y);
            differing += !same;
            diff.SetPixel(x, y, same ? clWhite : clRed);
        }
    if (differing) diff.SaveToPNGFile((dir / "diff.png").string());
    EXPECT_EQ(differing, 0) << "pixels differ; see " << (dir / "diff.png").string();
    EXPECT_EQ(real.GetPixel(bx - fx, by - fy - 10), ColorToRGB(clLime)) << "the clicked button shows";
}

// A combo box's list drops down in a borderless popup window of its own, reaching past the form
// it belongs to; the popup takes the pointer, and a click on an item there chooses it.
TEST(EndToEnd, AComboBoxDropsItsListInARealPopupWindowWhereAClickChoosesAnItem) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    TXServer xvfb;
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not report a display";
    const std::vector<std::string> env = SdlEnvironment(xvfb.Display());
    TChild app({NUV_E2E_APP, "combo"}, env);
    ASSERT_TRUE(app.Running());
    const auto ready = app.ReadLine(20s);
    ASSERT_TRUE(ready.has_value()) << "the app did not come up";
    std::istringstream fields(*ready);
    std::string word;
    int bx = 0, by = 0, formBottom = 0;
    fields >> word >> bx >> by >> formBottom;
    ASSERT_EQ(word, "ready") << *ready;

    std::optional<std::string> dropped;
    for (int attempt = 0; attempt < 5 && !(dropped && dropped->starts_with("dropped ")); ++attempt) {
        ASSERT_EQ(RunToEnd({"xdotool", "mousemove", std::to_string(bx), std::to_string(by), "sleep", "0.1", "click",
                            "1"},
                           env),
                  0);
        dropped = app.ReadLine(2s);
    }
    ASSERT_TRUE(dropped && dropped->starts_with("dropped "))
        << "the click on the button did not open the list";
    std::istringstream item(*dropped);
    int lx = 0, ly = 0;
    item >> word >> lx >> ly;
    EXPECT_GT(ly, formBottom) << "the item lies past the form: only a window of its own shows it there";

    ASSERT_EQ(
        RunToEnd({"xdotool", "mousemove", "--sync", std::to_string(lx), std::to_string(ly), "click", "1"},
                 env),
        0);
    EXPECT_EQ(app.ReadLine(10s), "chose Fig") << "the click in the popup did not choose the item";
    EXPECT_EQ(app.Terminate(), 0);
}

// A display that cannot be reached must not leave the demonstration program showing its form to
// nobody: it takes the headless path, writes its pictures into the folder it was given (made when
// missing) and ends.
TEST(EndToEnd, TheDemoWithAnUnreachableDisplayWritesItsPicturesAndEnds) {
    const auto dir = std::filesystem::path(NUV_BINARY_DIR) / "e2e" / "unreachable";
    std::filesystem::remove_all(dir);
    const auto out = dir / "made" / "here";
    // As for the SDL app above: SDL's D-Bus connection is never freed, so no leak check here.
    const char* asan = std::getenv("ASAN_OPTIONS");
    TChild demo(
        {NUV_DEMO, "--samples", out.string()},
        {"DISPLAY=:4242", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
         "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0"});
    ASSERT_TRUE(demo.Running());
    std::string said;
    while (const auto line = demo.ReadLine(30s))
        said += *line + "\n";
    EXPECT_EQ(demo.Wait(30s), 0) << said;
    EXPECT_NE(said.find("no display: cannot open DISPLAY=:4242; wrote the controls sample form to"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_regular_file(out / "canvas-sample.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(out / "controls-sample.png"));
}

TEST(EndToEnd, TheDemoExplainsItsCommandLine) {
    TChild help({NUV_DEMO, "--help"}, {});
    const auto first = help.ReadLine(20s);
    EXPECT_EQ(help.Wait(20s), 0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, "usage: nuv-demo [FOLDER]");
    EXPECT_FALSE(std::filesystem::exists("--help"));

    EXPECT_EQ(RunToEnd({NUV_DEMO, "--bogus"}, {}), 2);
    EXPECT_EQ(RunToEnd({NUV_DEMO, "a", "b"}, {}), 2);
}

// The sample form is an ordinary application window: its own task-bar entry, transient for no
// one, sizeable by the user and by the grip of its "Size grip" panel; the pointer sweeping into
// a flat panel and out again leaves it as it was.
TEST(EndToEnd, TheSampleFormIsANormalSizeableWindowWhoseGripAndHoverWork) {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "xwininfo", "import"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    const auto dir = std::filesystem::path(NUV_BINARY_DIR) / "e2e" / "sample";
    std::filesystem::create_directories(dir);
    TXServer xvfb;
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not report a display";
    const std::vector<std::string> env = SdlEnvironment(xvfb.Display());
    TChild demo({NUV_DEMO, "--samples", dir.string()}, env);
    ASSERT_TRUE(demo.Running());
    std::optional<std::string> line;
    while ((line = demo.ReadLine(30s)) && line->find("showing the controls sample form") == std::string::npos) {
    }
    ASSERT_TRUE(line.has_value()) << "the demo did not show its form";

    std::string window;
    for (int attempt = 0; attempt < 50 && window.empty(); ++attempt) {
        auto [code, said] = Output({"xdotool", "search", "--onlyvisible", "--name", "^Nuv control framework$"}, env);
        if (code == 0) window = said.substr(0, said.find('\n'));
        if (window.empty()) std::this_thread::sleep_for(100ms);
    }
    ASSERT_FALSE(window.empty()) << "no visible window has the form's caption as its title";

    const auto [propCode, props] = Output({"xprop", "-id", window}, env);
    ASSERT_EQ(propCode, 0);
    EXPECT_EQ(props.find("WM_TRANSIENT_FOR"), std::string::npos) << props;
    EXPECT_EQ(props.find("SKIP_TASKBAR"), std::string::npos) << props;
    EXPECT_EQ(props.find("program specified maximum size"), std::string::npos) << "a fixed-size window";

    auto shot = [&](const std::string& name) {
        const auto file = dir / name;
        std::filesystem::remove(file);
        EXPECT_EQ(RunToEnd({"import", "-display", xvfb.Display(), "-window", window, "PNG24:" + file.string()}, env), 0);
        TBitmap picture;
        std::string error;
        EXPECT_TRUE(picture.LoadFromPNGFile(file.string(), &error)) << error;
        return picture;
    };
    // One xdotool run moves the pointer through the points, a little apart in time as a hand would.
    auto pointer = [&](const std::vector<std::pair<int, int>>& points) {
        std::vector<std::string> argv = {"xdotool"};
        for (const auto& [x, y] : points)
            argv.insert(argv.end(), {"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.03"});
        EXPECT_EQ(RunToEnd(argv, env), 0);
    };
    auto sameOrCount = [](const TBitmap& a, const TBitmap& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
        int differing = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                differing += a.GetPixel(x, y) != b.GetPixel(x, y);
        return differing;
    };

    // Small steps from outside the first column's flat panel into it, and back out of the window.
    pointer({{700, 500}});
    std::this_thread::sleep_for(300ms);
    const TBitmap before = shot("before-hover.png");
    std::vector<std::pair<int, int>> sweep;
    for (int x = 215; x >= 165; x -= 5)
        sweep.emplace_back(x, 150);
    for (int x = 165; x <= 215; x += 5)
        sweep.emplace_back(x, 150);
    sweep.emplace_back(700, 500);
    pointer(sweep);
    // A busy machine may show the last move late: a stuck look stays, so waiting hides nothing.
    int differing = -1;
    for (int attempt = 0; attempt < 30 && differing != 0; ++attempt) {
        std::this_thread::sleep_for(100ms);
        differing = sameOrCount(before, shot("after-hover.png"));
    }
    EXPECT_EQ(differing, 0) << "the hover look stuck";

    // The grip is the bottom-right corner of the "Size grip" panel at (18, 170, 188, 204).
    EXPECT_EQ(RunToEnd({"xdotool", "mousemove", "--sync", "180", "196", "mousedown", "1"}, env), 0);
    pointer({{190, 206}, {200, 216}, {210, 226}, {220, 236}});
    EXPECT_EQ(RunToEnd({"xdotool", "mouseup", "1"}, env), 0);
    std::string size;
    for (int attempt = 0; attempt < 30 && size != "708x440"; ++attempt) {
        const auto [code, info] = Output({"xwininfo", "-id", window}, env);
        const auto w = info.find("Width: "), h = info.find("Height: ");
        if (w != std::string::npos && h != std::string::npos)
            size = std::to_string(std::stoi(info.substr(w + 7))) + "x" + std::to_string(std::stoi(info.substr(h + 8)));
        if (size != "708x440") std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(size, "708x440") << "the grip sizes its 668 x 400 form by the drag";
    EXPECT_EQ(demo.Terminate(), 0);
}

// The toolkit's save dialog in a real window: a name typed into its focused name field and Enter
// give a file where the name says (the default extension added); Escape writes nothing.
TEST(EndToEnd, TheSaveDialogInARealWindowIsCompletedByTypingAndCancelledByEscape) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    const auto dir = std::filesystem::path(NUV_BINARY_DIR) / "e2e" / "save-dialog";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TXServer xvfb;
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not report a display";
    const std::vector<std::string> env = SdlEnvironment(xvfb.Display());

    struct TCase {
        const char* Keys;
        const char* Typed;
        std::string Said;
    };
    const TCase cases[] = {
        {"Return", "mytheme", "saved " + (dir / "mytheme.xml").string()},
        {"Escape", "other", "cancelled"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        TChild app({NUV_E2E_APP, "save-dialog", dir.string()}, env);
        ASSERT_TRUE(app.Running());
        ASSERT_EQ(app.ReadLine(20s), "dialog");
        std::string window;
        for (int attempt = 0; attempt < 100 && window.empty(); ++attempt) {
            auto [code, said] = Output({"xdotool", "search", "--onlyvisible", "--name", "^Save As$"}, env);
            if (code == 0) window = said.substr(0, said.find('\n'));
            if (window.empty()) std::this_thread::sleep_for(100ms);
        }
        ASSERT_FALSE(window.empty()) << "no visible window is titled Save As";
        // Without a window manager the keyboard goes where the pointer is.
        ASSERT_EQ(RunToEnd({"xdotool", "mousemove", "--window", window, "40", "40"}, env), 0);
        ASSERT_EQ(RunToEnd({"xdotool", "type", "--delay", "30", c.Typed}, env), 0);
        ASSERT_EQ(RunToEnd({"xdotool", "key", c.Keys}, env), 0);
        EXPECT_EQ(app.ReadLine(20s), c.Said);
        EXPECT_EQ(app.Wait(20s), 0);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "mytheme.xml"));
    EXPECT_FALSE(std::filesystem::exists(dir / "other.xml"));
    EXPECT_FALSE(std::filesystem::exists(dir / "other"));
}

// Keys typed with xdotool into the Nuv edits of a real window, and a paste from the X clipboard
// while another process holds it; a copy from the edit is then what a third process reads there.
TEST(EndToEnd, TheNuvEditsTakeTypingAndThePlatformClipboard) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    TXServer xvfb;
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not report a display";
    const std::vector<std::string> env = SdlEnvironment(xvfb.Display());

    TChild holder({NUV_E2E_EDIT_APP, "hold", "pasted \xE2\x82\xAC"}, env);
    ASSERT_TRUE(holder.Running());
    ASSERT_EQ(holder.ReadLine(20s), "holding");

    TChild app({NUV_E2E_EDIT_APP, "edits"}, env);
    ASSERT_TRUE(app.Running());
    const auto ready = app.ReadLine(20s);
    ASSERT_TRUE(ready.has_value()) << "the app did not come up";
    std::istringstream fields(*ready);
    std::string word;
    int ex = 0, ey = 0, sx = 0, sy = 0, mx = 0, my = 0;
    fields >> word >> ex >> ey >> sx >> sy >> mx >> my;
    ASSERT_EQ(word, "ready") << *ready;
    // Waits for a line, skipping the ones on the way (each typed key reports the text so far).
    auto awaitLine = [&](const std::string& expected) {
        std::optional<std::string> line;
        for (int i = 0; i < 20 && line != expected; ++i)
            line = app.ReadLine(5s);
        return line == expected;
    };
    auto xdotool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        return RunToEnd(args, env);
    };

    // The window may be mapped a little after the app said it was ready: the click is tried
    // again until the typing shows.
    bool typed = false;
    for (int attempt = 0; attempt < 5 && !typed; ++attempt) {
        ASSERT_EQ(xdotool({"mousemove", "--sync", std::to_string(ex), std::to_string(ey), "click", "1"}), 0);
        ASSERT_EQ(xdotool({"type", "--delay", "30", "Ab1"}), 0);
        typed = awaitLine("edit Ab1");
    }
    ASSERT_TRUE(typed) << "typed text did not reach the edit";
    ASSERT_EQ(xdotool({"key", "--delay", "30", "ctrl+v"}), 0);
    EXPECT_TRUE(awaitLine("edit Ab1pasted \xE2\x82\xAC")) << "the paste did not bring the held text";
    ASSERT_EQ(xdotool({"key", "--delay", "30", "BackSpace", "Home", "Delete"}), 0);
    EXPECT_TRUE(awaitLine("edit b1pasted ")) << "editing keys did not reach the edit";

    // A copy puts the selection on the X clipboard, where another process reads it.
    ASSERT_EQ(xdotool({"key", "--delay", "30", "ctrl+a", "ctrl+c"}), 0);
    std::string read;
    for (int attempt = 0; attempt < 10 && read != "clipboard b1pasted \n"; ++attempt) {
        read = Output({NUV_E2E_EDIT_APP, "read"}, env).second;
        if (read != "clipboard b1pasted \n") std::this_thread::sleep_for(200ms);
    }
    EXPECT_EQ(read, "clipboard b1pasted \n");

    // The spin edit: the upper bound applies as the digits come, the arrow key steps.
    ASSERT_EQ(xdotool({"mousemove", "--sync", std::to_string(sx), std::to_string(sy), "click", "1"}), 0);
    ASSERT_EQ(xdotool({"key", "--delay", "30", "ctrl+a"}), 0);
    ASSERT_EQ(xdotool({"type", "--delay", "30", "1"}), 0);
    EXPECT_TRUE(awaitLine("spin 1")) << "a digit below the minimum stays as typed";
    ASSERT_EQ(xdotool({"type", "--delay", "30", "999"}), 0);
    EXPECT_TRUE(awaitLine("spin 500")) << "the maximum did not apply while typing";
    ASSERT_EQ(xdotool({"key", "--delay", "30", "Down"}), 0);
    EXPECT_TRUE(awaitLine("spin 499"));

    // The memo: Return breaks the line, and a paste brings the clipboard's line breaks along.
    ASSERT_EQ(xdotool({"mousemove", "--sync", std::to_string(mx), std::to_string(my), "click", "1"}), 0);
    ASSERT_EQ(xdotool({"type", "--delay", "30", "top"}), 0);
    ASSERT_EQ(xdotool({"key", "--delay", "30", "Return"}), 0);
    EXPECT_TRUE(awaitLine("memo top|")) << "Return did not break the memo's line";
    holder.Stop();
    TChild lines({NUV_E2E_EDIT_APP, "hold", "one\ntwo"}, env);
    ASSERT_EQ(lines.ReadLine(20s), "holding");
    ASSERT_EQ(xdotool({"key", "--delay", "30", "ctrl+v"}), 0);
    EXPECT_TRUE(awaitLine("memo top|one|two")) << "the pasted lines did not reach the memo";
    ASSERT_EQ(xdotool({"key", "--delay", "30", "Up", "End", "Delete"}), 0);
    EXPECT_TRUE(awaitLine("memo top|onetwo")) << "the memo's keys did not move between lines";
    lines.Stop();

    EXPECT_EQ(app.Terminate(), 0);
    holder.Stop();
}

namespace {

// The id of the visible window with exactly that title, or empty when none shows in time.
std::string VisibleWindow(const std::string& title, const std::vector<std::string>& env) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto [code, said] = Output({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, env);
        if (code == 0 && !said.empty()) return said.substr(0, said.find('\n'));
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

// The demonstration window once the program says it shows it and it is visible under its
// caption: its id, or empty with why not in problem.
std::string DemoWindow(TChild& demo, const std::vector<std::string>& env, std::string& problem) {
    std::optional<std::string> line;
    while ((line = demo.ReadLine(30s)) && line->find("showing the theme renderer window") == std::string::npos) {
    }
    if (!line) {
        problem = "the demo did not show its window";
        return {};
    }
    std::string window = VisibleWindow("Nuv Simple Gradient & Simple Gradient Extended Theme Renderers", env);
    if (window.empty()) problem = "no visible window has the demo's caption as its title";
    return window;
}

// The window's pixels as the X server holds them (a window manager's frame is not part of them).
std::optional<TBitmap> GrabWindow(const std::string& window, const std::filesystem::path& file,
                                  const std::vector<std::string>& env) {
    std::filesystem::remove(file);
    if (RunToEnd({"import", "-window", window, "PNG24:" + file.string()}, env) != 0) return std::nullopt;
    TBitmap picture;
    if (!picture.LoadFromPNGFile(file.string())) return std::nullopt;
    return picture;
}

// How many pixels differ outside the masked rectangles (-1 for another size); a picture of the
// differences in red goes to diffFile when there are any.
int DifferingPixels(const TBitmap& a, const TBitmap& b, const std::vector<TRect>& masked,
                    const std::filesystem::path& diffFile) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int differing = 0;
    TBitmap diff(a.Width(), a.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            bool ignored = false;
            for (const TRect& r : masked)
                ignored |= x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
            const bool same = ignored || a.GetPixel(x, y) == b.GetPixel(x, y);
            differing += !same;
            diff.SetPixel(x, y, same ? clWhite : clRed);
        }
    if (differing) diff.SaveToPNGFile(diffFile.string());
    return differing;
}

} // namespace

// The demonstration program in its real window, clicked through its tabs and a colour scheme as a
// user would, shows after each click the very pixels its scripted headless run draws after the
// same clicks: both backends paint through the same canvas. The click points come from the
// window's headless layout, so they follow the window when its layout changes.
TEST(EndToEnd, TheDemoWindowClickedThroughItsTabsAndASchemeShowsWhatItsHeadlessRunDraws) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    const auto dir = std::filesystem::path(NUV_BINARY_DIR) / "e2e" / "demo";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    // What is clicked, as a target of the layout reader and as a line of the script; each state
    // is compared under its name. The last click goes back to "Info" with the new scheme on.
    struct TStep {
        const char* Name;
        const char* Target;
        std::string Line;
    };
    const TStep steps[] = {
        {"standard", "tab:1", "select NuvPageControl1 1"},
        {"additional", "tab:2", "select NuvPageControl1 2"},
        {"settings", "tab:3", "select NuvPageControl1 3"},
        {"metallic", "NuvSpeedButton14", "click NuvSpeedButton14"},
        {"info-metallic", "tab:0", "select NuvPageControl1 0"},
    };
    std::vector<std::string> layoutArgs = {NUV_E2E_DEMO_LAYOUT};
    for (const TStep& s : steps)
        layoutArgs.emplace_back(s.Target);
    const auto [layoutCode, layout] = Output(layoutArgs, {});
    ASSERT_EQ(layoutCode, 0) << layout;
    std::istringstream points(layout);
    std::vector<TPoint> at;
    for (int x = 0, y = 0; points >> x >> y;)
        at.push_back({x, y});
    ASSERT_EQ(at.size(), std::size(steps)) << layout;

    // The headless run: the window as it opens, then after each click.
    const auto script = dir / "clicks.txt";
    {
        std::ofstream out(script);
        out << "snapshot " << (dir / "info-headless.png").string() << "\n";
        for (const TStep& s : steps)
            out << s.Line << "\nsnapshot " << (dir / (std::string(s.Name) + "-headless.png")).string() << "\n";
    }
    const auto [scriptCode, scriptSaid] = Output({NUV_DEMO, "--script", script.string()}, {});
    ASSERT_EQ(scriptCode, 0) << scriptSaid;

    // The window is 782 x 642: a screen larger than that shows all of it.
    TXServer xvfb("1024x768x24");
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not report a display";
    const std::vector<std::string> env = SdlEnvironment(xvfb.Display());
    TChild demo({NUV_DEMO}, env);
    ASSERT_TRUE(demo.Running());
    std::string problem;
    const std::string window = DemoWindow(demo, env, problem);
    ASSERT_FALSE(window.empty()) << problem;

    // Painting follows a click asynchronously: the window is grabbed until it matches, for a while.
    auto matches = [&](const std::string& name) {
        TBitmap expected;
        std::string error;
        if (!expected.LoadFromPNGFile((dir / (name + "-headless.png")).string(), &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        int differing = -1;
        for (int attempt = 0; attempt < 30 && differing != 0; ++attempt) {
            if (attempt) std::this_thread::sleep_for(100ms);
            const auto real = GrabWindow(window, dir / (name + "-window.png"), env);
            if (!real) continue;
            differing = DifferingPixels(*real, expected, {}, dir / (name + "-diff.png"));
        }
        EXPECT_EQ(differing, 0) << name << ": " << (differing < 0 ? "the sizes differ" : "pixels differ") << "; see "
                                << (dir / (name + "-diff.png")).string();
        return differing == 0;
    };
    // The pointer starts in the middle of the screen, over the window; the headless run has it
    // nowhere near, so it goes to a corner of the screen the window does not reach.
    ASSERT_EQ(RunToEnd({"xdotool", "mousemove", "--sync", "1020", "760"}, env), 0);
    // Only once the window shows its first state does a click land on what it shows.
    ASSERT_TRUE(matches("info"));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].Name);
        ASSERT_EQ(RunToEnd({"xdotool", "mousemove", "--sync", "--window", window, std::to_string(at[i].X),
                            std::to_string(at[i].Y), "click", "1"},
                           env),
                  0);
        if (!matches(steps[i].Name)) break;
    }
    EXPECT_EQ(demo.Terminate(), 0) << "asked to end, the demo closes its window and exits cleanly";
}

namespace {

// A window manager (openbox) on the test's own display, ready once it announces itself on the
// root window; it ends with the object.
class TWindowManager {
public:
    explicit TWindowManager(const std::vector<std::string>& env) {
        FProcess = std::make_unique<TChild>(std::vector<std::string>{"openbox", "--sm-disable"}, env);
        for (int attempt = 0; attempt < 100 && FProcess->Running() && !FReady; ++attempt) {
            const auto [code, said] = Output({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, env);
            FReady = code == 0 && said.find("window id") != std::string::npos;
            if (!FReady) std::this_thread::sleep_for(100ms);
        }
    }
    [[nodiscard]] bool Ready() const { return FReady; }

private:
    std::unique_ptr<TChild> FProcess;
    bool FReady = false;
};

// The window ids a property lists ("window id # 0x400007, 0x600003"), in order.
std::vector<unsigned long> WindowIds(const std::string& said) {
    std::vector<unsigned long> ids;
    for (std::size_t at = said.find("0x"); at != std::string::npos; at = said.find("0x", at + 2))
        ids.push_back(std::stoul(said.substr(at), nullptr, 16));
    return ids;
}

std::string Property(const std::string& window, const char* name, const std::vector<std::string>& env) {
    std::vector<std::string> argv = {"xprop"};
    if (window == "root")
        argv.emplace_back("-root");
    else
        argv.insert(argv.end(), {"-id", window});
    argv.emplace_back(name);
    return Output(argv, env).second;
}

// "WxH" as the X server has the window now.
std::string WindowSize(const std::string& window, const std::vector<std::string>& env) {
    const std::string said = Output({"xdotool", "getwindowgeometry", window}, env).second;
    const auto at = said.find("Geometry: ");
    if (at == std::string::npos) return {};
    return said.substr(at + 10, said.find('\n', at) - at - 10);
}

} // namespace

// The demonstration window on a desktop with a window manager. Its save dialog is transient for
// it, a modal dialog by type and state, offered without minimise and maximise; a click on the
// window it blocks leaves the dialog above it and active. The window cannot be made smaller than
// the size its tabs are laid out for.
TEST(EndToEnd, UnderAWindowManagerTheDemoDialogStaysAboveItsWindowWhichKeepsItsMinimumSize) {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "openbox"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    const auto [layoutCode, layout] = Output({NUV_E2E_DEMO_LAYOUT, "tab:3", "NuvSpeedButton23"}, {});
    ASSERT_EQ(layoutCode, 0) << layout;
    std::istringstream points(layout);
    int tabX = 0, tabY = 0, saveX = 0, saveY = 0;
    ASSERT_TRUE(points >> tabX >> tabY >> saveX >> saveY) << layout;

    TXServer xvfb("1024x768x24");
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not report a display";
    const std::vector<std::string> env = SdlEnvironment(xvfb.Display());
    TWindowManager wm(env);
    ASSERT_TRUE(wm.Ready()) << "openbox did not come up";
    TChild demo({NUV_DEMO}, env);
    ASSERT_TRUE(demo.Running());
    std::string problem;
    const std::string window = DemoWindow(demo, env, problem);
    ASSERT_FALSE(window.empty()) << problem;
    const unsigned long windowId = std::stoul(window);
    EXPECT_NE(Property(window, "WM_NORMAL_HINTS", env).find("program specified minimum size: 782 by 642"),
              std::string::npos)
        << Property(window, "WM_NORMAL_HINTS", env);

    // The Settings tab, then its Save button; the window may take a moment to take clicks.
    auto click = [&](const std::string& on, int x, int y) {
        return RunToEnd({"xdotool", "mousemove", "--sync", "--window", on, std::to_string(x),
                         std::to_string(y), "click", "1"},
                        env);
    };
    std::string dialog;
    for (int attempt = 0; attempt < 10 && dialog.empty(); ++attempt) {
        ASSERT_EQ(click(window, tabX, tabY), 0);
        std::this_thread::sleep_for(300ms);
        ASSERT_EQ(click(window, saveX, saveY), 0);
        for (int look = 0; look < 10 && dialog.empty(); ++look) {
            const auto [code, said] =
                Output({"xdotool", "search", "--onlyvisible", "--name", "^Save As$"}, env);
            if (code == 0 && !said.empty()) dialog = said.substr(0, said.find('\n'));
            if (dialog.empty()) std::this_thread::sleep_for(100ms);
        }
    }
    ASSERT_FALSE(dialog.empty()) << "the Save button did not open the save dialog";
    const unsigned long dialogId = std::stoul(dialog);

    EXPECT_EQ(WindowIds(Property(dialog, "WM_TRANSIENT_FOR", env)), std::vector<unsigned long>{windowId});
    EXPECT_NE(Property(dialog, "_NET_WM_STATE", env).find("_NET_WM_STATE_MODAL"), std::string::npos);
    EXPECT_NE(Property(dialog, "_NET_WM_WINDOW_TYPE", env).find("= _NET_WM_WINDOW_TYPE_DIALOG"),
              std::string::npos);
    // Asked for: moving and closing only (the Motif hints' flags, then functions: move 4, close
    // 32; minimise 8 and maximise 16 left out). Openbox keeps offering to minimise a dialog
    // whatever the hints say (it minimises the owner along), but not to maximise it.
    std::istringstream motif(Property(dialog, "_MOTIF_WM_HINTS", env));
    std::string field;
    std::vector<unsigned long> hints;
    while (motif >> field)
        if (field.starts_with("0x")) hints.push_back(std::stoul(field, nullptr, 16));
    ASSERT_GE(hints.size(), 2u) << Property(dialog, "_MOTIF_WM_HINTS", env);
    EXPECT_EQ(hints[0] & 1, 1u) << "the functions are given";
    EXPECT_EQ(hints[1], 4u | 32u);
    const std::string actions = Property(dialog, "_NET_WM_ALLOWED_ACTIONS", env);
    EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
    EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
    EXPECT_EQ(Property(window, "_NET_WM_STATE", env).find("_NET_WM_STATE_MODAL"), std::string::npos);

    // Centred on the window: the dialog's middle is the window's middle, to a pixel of rounding.
    auto middle = [&](const std::string& id) {
        const std::string said = Output({"xdotool", "getwindowgeometry", id}, env).second;
        int x = 0, y = 0, w = 0, h = 0;
        char sep = 0;
        std::istringstream at(said.substr(said.find("Position: ") + 10));
        at >> x >> sep >> y;
        std::istringstream size(said.substr(said.find("Geometry: ") + 10));
        size >> w >> sep >> h;
        return TPoint{x + w / 2, y + h / 2};
    };
    const TPoint windowMiddle = middle(window), dialogMiddle = middle(dialog);
    EXPECT_LE(std::abs(windowMiddle.X - dialogMiddle.X), 1) << windowMiddle.X << " " << dialogMiddle.X;
    EXPECT_LE(std::abs(windowMiddle.Y - dialogMiddle.Y), 1) << windowMiddle.Y << " " << dialogMiddle.Y;

    // A click on the window, beside the dialog: the dialog stays above it and takes the focus.
    auto above = [&] {
        const std::vector<unsigned long> stacking =
            WindowIds(Property("root", "_NET_CLIENT_LIST_STACKING", env));
        const auto w = std::find(stacking.begin(), stacking.end(), windowId);
        const auto d = std::find(stacking.begin(), stacking.end(), dialogId);
        return w != stacking.end() && d != stacking.end() && d > w;
    };
    EXPECT_TRUE(above()) << Property("root", "_NET_CLIENT_LIST_STACKING", env);
    ASSERT_EQ(click(window, 20, 620), 0);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(above()) << "the click raised the window over its dialog: "
                         << Property("root", "_NET_CLIENT_LIST_STACKING", env);
    EXPECT_EQ(WindowIds(Property("root", "_NET_ACTIVE_WINDOW", env)), std::vector<unsigned long>{dialogId});
    // The dialog has the keyboard: Escape closes it.
    ASSERT_EQ(RunToEnd({"xdotool", "key", "Escape"}, env), 0);
    bool closed = false;
    for (int attempt = 0; attempt < 50 && !closed; ++attempt) {
        const auto [code, said] = Output({"xdotool", "search", "--onlyvisible", "--name", "^Save As$"}, env);
        closed = said.empty();
        if (!closed) std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(closed) << "Escape did not close the dialog";

    // Sized by request: larger goes, smaller than the minimum stops at the minimum.
    struct TSizing {
        const char* Asked;
        const char* Got;
    };
    for (const TSizing& s : {TSizing{"900x700", "900x700"}, TSizing{"400x300", "782x642"}}) {
        SCOPED_TRACE(s.Asked);
        const std::string before = WindowSize(window, env);
        const std::string asked = s.Asked;
        const auto x = asked.find('x');
        ASSERT_EQ(RunToEnd({"xdotool", "windowsize", window, asked.substr(0, x), asked.substr(x + 1)}, env),
                  0);
        std::string now = before;
        for (int attempt = 0; attempt < 20 && now == before; ++attempt) {
            std::this_thread::sleep_for(100ms);
            now = WindowSize(window, env);
        }
        EXPECT_EQ(now, s.Got);
    }
    EXPECT_EQ(demo.Terminate(), 0) << "asked to end, the demo closes its window and exits cleanly";
}

namespace {

// The id of the active window, as the window manager tells it.
std::string ActiveWindow(const std::vector<std::string>& env) {
    const auto [code, said] = Output({"xdotool", "getactivewindow"}, env);
    return code == 0 ? said.substr(0, said.find('\n')) : std::string{};
}

// A key as xdotool names it, written the way a UI script names it.
std::string ScriptKey(const std::string& key) {
    static const std::pair<const char*, const char*> names[] = {
        {"ctrl+Tab", "Ctrl+Tab"}, {"shift+Tab", "Shift+Tab"}, {"Return", "Enter"}, {"space", "Space"}};
    for (const auto& [xdotool, script] : names)
        if (key == xdotool) return script;
    return key;
}

} // namespace

// A whole Settings session of the demonstration window done with the keyboard alone, in its real
// window on a desktop with a window manager: to the Settings tab, the Metallic scheme, the
// button element's normal push-button detail, red as its start colour, Apply; the theme saved
// through the save dialog, the Blue scheme chosen, and the file loaded back through the open
// dialog, its message box answered. The file holds the red, every speed button (the detail
// edited) starts red again, and after each step the window shows the pixels a headless run of
// the same keys draws.
TEST(EndToEnd, ASettingsSessionDoneWithTheKeyboardAloneSavesAndLoadsTheChangedColour) {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "openbox", "import"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    const auto dir = std::filesystem::path(NUV_BINARY_DIR) / "e2e" / "keys";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto saved = dir / "mine.xml";
    const auto savedHeadless = dir / "headless-mine.xml";

    // Each step types its text (in the headless run its own, for a file of its own), then
    // presses its keys. A step that leaves a modal window showing names its title; after any
    // other the window is compared with the headless picture. The file name is typed without its
    // extension, which the save dialog adds.
    struct TStep {
        const char* Name;
        std::vector<std::string> Keys;
        std::string Typed = {}, TypedHeadless = {};
        const char* Opens = nullptr;
    };
    const TStep steps[] = {
        {"settings", {"ctrl+Tab", "ctrl+Tab", "ctrl+Tab"}},
        // The scheme buttons: the first Tab marks Blue, two to the right is Metallic.
        {"metallic", {"Tab", "Right", "Right", "Return"}},
        // Past the page-control mode, the theme-file panel, the name and the colour editor's
        // buttons to the element and detail combo boxes, then on to the start colour.
        {"detail", {"Tab", "Tab", "Tab", "Tab", "Tab", "Down", "Tab", "Down", "Down", "Down", "Tab", "Tab"}},
        // Typing picks the colour by the name its item shows.
        {"red", {}, "Red", "Red"},
        // Back to the colour editor's buttons, whose mark is on "Set clNone"; Apply is two left.
        {"applied", {"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Left", "Left", "space"}},
        {"save", {"shift+Tab", "shift+Tab", "Return"}, "", "", "Save As"},
        {"saved", {"Return"}, (dir / "mine").string(), (dir / "headless-mine").string()},
        {"blue", {"shift+Tab", "shift+Tab", "Left", "Left", "space"}},
        {"open", {"Tab", "Tab", "Right", "Return"}, "", "", "Open"},
        // The name field asks for "Blue", which the file does not hold: the box says what was
        // loaded instead.
        {"asked", {"Return"}, saved.string(), savedHeadless.string(), "Information"},
        {"loaded", {"Return"}},
    };

    // The headless run of the same keys, the window drawn as it opens and after each step.
    const auto script = dir / "keys.txt";
    {
        std::ofstream out(script);
        out << "snapshot " << (dir / "info-headless.png").string() << "\n";
        for (const TStep& s : steps) {
            if (!s.TypedHeadless.empty()) out << "type " << s.TypedHeadless << "\n";
            for (const std::string& k : s.Keys)
                out << "key " << ScriptKey(k) << "\n";
            if (!s.Opens)
                out << "snapshot " << (dir / (std::string(s.Name) + "-headless.png")).string() << "\n";
        }
    }
    const auto [scriptCode, scriptSaid] = Output({NUV_DEMO, "--script", script.string()}, {});
    ASSERT_EQ(scriptCode, 0) << scriptSaid;
    ASSERT_TRUE(std::filesystem::is_regular_file(savedHeadless)) << "the headless run saved nothing";

    // A point of a scheme button the window never marks or presses: its first band inside the
    // frame, which is the start colour of the normal push button.
    const auto [layoutCode, layout] = Output({NUV_E2E_DEMO_LAYOUT, "rect:NuvSpeedButton13"}, {});
    ASSERT_EQ(layoutCode, 0) << layout;
    std::istringstream bounds(layout);
    int bx = 0, by = 0, bw = 0, bh = 0;
    ASSERT_TRUE(bounds >> bx >> by >> bw >> bh) << layout;
    const TPoint band{bx + bw / 2, by + 1};

    TXServer xvfb("1024x768x24");
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not report a display";
    const std::vector<std::string> env = SdlEnvironment(xvfb.Display());
    TWindowManager wm(env);
    ASSERT_TRUE(wm.Ready()) << "openbox did not come up";
    TChild demo({NUV_DEMO}, env);
    ASSERT_TRUE(demo.Running());
    std::string problem;
    const std::string window = DemoWindow(demo, env, problem);
    ASSERT_FALSE(window.empty()) << problem;

    // Keys follow each other in order, but painting follows them when the program gets to it:
    // the window is grabbed until it matches, for a while.
    std::optional<TBitmap> shown;
    auto matches = [&](const std::string& name) {
        TBitmap expected;
        std::string error;
        if (!expected.LoadFromPNGFile((dir / (name + "-headless.png")).string(), &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        int differing = -1;
        for (int attempt = 0; attempt < 50 && differing != 0; ++attempt) {
            if (attempt) std::this_thread::sleep_for(100ms);
            shown = GrabWindow(window, dir / (name + "-window.png"), env);
            if (shown) differing = DifferingPixels(*shown, expected, {}, dir / (name + "-diff.png"));
        }
        EXPECT_EQ(differing, 0) << name << ": " << (differing < 0 ? "the sizes differ" : "pixels differ")
                                << "; see " << (dir / (name + "-diff.png")).string();
        return differing == 0;
    };
    // A window of that title shows and has the keyboard, or none of that title shows.
    auto modal = [&](const std::string& title, bool showing) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto [code, said] =
                Output({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, env);
            const std::string id = code == 0 ? said.substr(0, said.find('\n')) : std::string{};
            if (showing ? !id.empty() && ActiveWindow(env) == id : id.empty()) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    };

    // The pointer goes to a corner the window does not reach, as in the headless run; the window
    // is given the keyboard once, and everything after that is keys.
    ASSERT_EQ(RunToEnd({"xdotool", "mousemove", "--sync", "1020", "760"}, env), 0);
    ASSERT_TRUE(matches("info"));
    ASSERT_EQ(RunToEnd({"xdotool", "windowactivate", "--sync", window}, env), 0);
    bool active = false;
    for (int attempt = 0; attempt < 50 && !active; ++attempt) {
        active = ActiveWindow(env) == window;
        if (!active) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(active) << "the window did not become the active one";

    const char* waitingFor = nullptr;
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.Name);
        if (!s.Typed.empty()) {
            ASSERT_EQ(RunToEnd({"xdotool", "type", "--delay", "30", s.Typed}, env), 0);
        }
        if (!s.Keys.empty()) {
            std::vector<std::string> argv = {"xdotool", "key", "--delay", "50"};
            argv.insert(argv.end(), s.Keys.begin(), s.Keys.end());
            ASSERT_EQ(RunToEnd(argv, env), 0);
        }
        if (waitingFor) {
            ASSERT_TRUE(modal(waitingFor, false)) << waitingFor << " did not close";
        }
        waitingFor = s.Opens;
        if (s.Opens) {
            ASSERT_TRUE(modal(s.Opens, true)) << "no active window is titled " << s.Opens;
            continue;
        }
        ASSERT_TRUE(matches(s.Name));
        if (std::string_view(s.Name) == "saved") {
            bool written = false;
            for (int attempt = 0; attempt < 50 && !written; ++attempt) {
                written = std::filesystem::is_regular_file(saved);
                if (!written) std::this_thread::sleep_for(100ms);
            }
            ASSERT_TRUE(written) << saved.string() << " was not written";
        }
        // The edited detail is the normal push button's: its start colour begins every speed
        // button. Red after Apply and after the load, Blue's own in between.
        const std::string_view name = s.Name;
        if (name == "applied" || name == "blue" || name == "loaded") {
            EXPECT_EQ(shown->GetPixel(band.X, band.Y), name == "blue" ? TColor(0xFEECDD) : clRed);
        }
    }
    EXPECT_EQ(demo.Terminate(), 0) << "asked to end, the demo closes its window and exits cleanly";

    // The file the real window saved: the Metallic scheme with the normal push button's start
    // colour red and its end colour Metallic's own; the headless run wrote the very same.
    std::ifstream file(saved);
    ASSERT_TRUE(file.good()) << saved.string() << " was not written";
    const std::string xml{std::istreambuf_iterator<char>(file), {}};
    const auto scheme = xml.find("<ColorScheme Name=\"Metallic\">");
    ASSERT_NE(scheme, std::string::npos) << xml.substr(0, 300);
    const auto element = xml.find("<ThemedElement Name=\"teButton\"", scheme);
    ASSERT_NE(element, std::string::npos);
    const auto detail = xml.find("<Detail Name=\"tbPushButtonNormal\"", element);
    ASSERT_NE(detail, std::string::npos);
    EXPECT_EQ(xml.substr(detail, xml.find("/>", detail) - detail),
              "<Detail Name=\"tbPushButtonNormal\" StartFillColor=\"clRed\" EndFillColor=\"$00B59799\" "
              "FrameColor=\"clNone\"");
    std::ifstream headlessFile(savedHeadless);
    EXPECT_EQ(xml, std::string(std::istreambuf_iterator<char>(headlessFile), {}));
}

// A panel dragged with the real mouse onto a page control that is a dock site becomes a page of
// its own; its tab dragged out onto the desktop floats it in a window of its own there and frees
// the page. The drags go in small steps, as a hand moves.
TEST(EndToEnd, UnderAWindowManagerAPanelDocksOntoAPageControlAndItsTabDragsItOutIntoAWindowOfItsOwn) {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "openbox"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    TXServer xvfb("1024x768x24");
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not report a display";
    const std::vector<std::string> env = SdlEnvironment(xvfb.Display());
    TWindowManager wm(env);
    ASSERT_TRUE(wm.Ready()) << "openbox did not come up";
    TChild app({NUV_E2E_DOCK_APP}, env);
    ASSERT_TRUE(app.Running());
    const auto ready = app.ReadLine(20s);
    ASSERT_TRUE(ready.has_value()) << "the app did not come up";
    std::istringstream fields(*ready);
    std::string word;
    int px = 0, py = 0, sx = 0, sy = 0;
    fields >> word >> px >> py >> sx >> sy;
    ASSERT_EQ(word, "ready") << *ready;

    // Press at from, move there in steps of 10 pixels, release.
    auto drag = [&](TPoint from, TPoint to) {
        std::vector<std::string> args = {"xdotool", "mousemove", "--sync", std::to_string(from.X),
                                         std::to_string(from.Y), "mousedown", "1"};
        const int steps = std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y)) / 10 + 1;
        for (int i = 1; i <= steps; ++i) {
            args.insert(args.end(), {"sleep", "0.02", "mousemove", std::to_string(from.X + (to.X - from.X) * i / steps),
                                     std::to_string(from.Y + (to.Y - from.Y) * i / steps)});
        }
        args.insert(args.end(), {"sleep", "0.1", "mouseup", "1"});
        return RunToEnd(args, env);
    };
    // The window may take clicks a little after the app said it was ready: the drag is tried again.
    std::optional<std::string> docked;
    for (int attempt = 0; attempt < 5 && !(docked && docked->starts_with("docked ")); ++attempt) {
        ASSERT_EQ(drag({px, py}, {sx, sy}), 0);
        docked = app.ReadLine(3s);
    }
    ASSERT_TRUE(docked && docked->starts_with("docked ")) << "the panel did not dock: " << docked.value_or("");
    std::istringstream dockedFields(*docked);
    int pages = 0, tx = 0, ty = 0;
    std::string caption;
    dockedFields >> word >> pages >> caption >> tx >> ty;
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(caption, "Tool") << "the new page is active and named after the panel";

    // Out by its tab, onto the desktop right of the window.
    const TPoint drop{800, 500};
    ASSERT_EQ(drag({tx, ty}, drop), 0);
    const auto floating = app.ReadLine(5s);
    ASSERT_TRUE(floating.has_value()) << "dragging the tab out did nothing";
    // The window manager puts the window's frame where the window asked to be, at the drop point:
    // the panel lies inside the frame's border and title bar, a few pixels right and down.
    std::istringstream floatingFields(*floating);
    int fx = 0, fy = 0;
    floatingFields >> word >> fx >> fy;
    ASSERT_EQ(word, "floating") << *floating;
    EXPECT_TRUE(fx >= drop.X && fx < drop.X + 10 && fy >= drop.Y && fy < drop.Y + 40) << *floating;
    std::string window;
    for (int look = 0; look < 30 && window.empty(); ++look) {
        const auto [code, said] = Output({"xdotool", "search", "--onlyvisible", "--name", "^Tool box$"}, env);
        if (code == 0 && !said.empty()) window = said.substr(0, said.find('\n'));
        if (window.empty()) std::this_thread::sleep_for(100ms);
    }
    EXPECT_FALSE(window.empty()) << "no window with the panel's caption shows";
    EXPECT_EQ(app.Terminate(), 0);
}

namespace {

// A Wayland compositor (weston) of the test's own, on a socket of its own in a private runtime
// folder; it ends with the object. Weston's headless backend offers clients no seat, and SDL
// (2.26) cannot start its Wayland driver without one, so weston runs on its X11 backend in the
// test's Xvfb: its seat's pointer and keyboard are what xdotool moves and types there. With
// --debug it lets weston-screenshooter read back what it composed.
class TWayland {
public:
    explicit TWayland(const std::string& xDisplay) {
        char folder[] = "/tmp/nuv-wayland-XXXXXX"; // mkdtemp makes it 0700, as Wayland wants
        if (!mkdtemp(folder)) return;
        FRuntime = folder;
        const std::string socket = "nuv-e2e-" + std::to_string(getpid());
        FEnv = {"XDG_RUNTIME_DIR=" + FRuntime.string(), "WAYLAND_DISPLAY=" + socket};
        FProcess = std::make_unique<TChild>(
            std::vector<std::string>{"weston", "--backend=x11-backend.so", "--socket=" + socket, "--idle-time=0",
                                     "--use-pixman", "--width=1024", "--height=768", "--no-config", "--debug",
                                     "--log=" + (FRuntime / "weston.log").string()},
            std::vector<std::string>{"DISPLAY=" + xDisplay, FEnv[0]});
        for (int i = 0; i < 200 && !std::filesystem::exists(FRuntime / socket); ++i)
            std::this_thread::sleep_for(50ms);
        FReady = std::filesystem::exists(FRuntime / socket);
    }
    TWayland(const TWayland&) = delete;
    TWayland& operator=(const TWayland&) = delete;
    ~TWayland() {
        FProcess.reset();
        std::error_code ec;
        if (!FRuntime.empty()) std::filesystem::remove_all(FRuntime, ec);
    }

    [[nodiscard]] bool Ready() const { return FReady; }
    // XDG_RUNTIME_DIR and WAYLAND_DISPLAY of this compositor.
    [[nodiscard]] const std::vector<std::string>& Environment() const { return FEnv; }

    // What the compositor shows, read back through its screenshooter (which writes into the
    // folder it runs in).
    std::optional<TBitmap> Screenshot() {
        const auto folder = FRuntime / "shots";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (RunToEnd({"sh", "-c", "cd '" + folder.string() + "' && exec weston-screenshooter"}, FEnv) != 0)
            return std::nullopt;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            TBitmap picture;
            if (picture.LoadFromPNGFile(entry.path().string())) return picture;
        }
        return std::nullopt;
    }

private:
    std::filesystem::path FRuntime;
    std::vector<std::string> FEnv;
    std::unique_ptr<TChild> FProcess;
    bool FReady = false;
};

// Where the picture shows in full within the screen, or nothing.
std::optional<TPoint> Find(const TBitmap& screen, const TBitmap& picture) {
    for (int y = 0; y + picture.Height() <= screen.Height(); ++y)
        for (int x = 0; x + picture.Width() <= screen.Width(); ++x) {
            bool same = true;
            for (int py = 0; same && py < picture.Height(); ++py)
                for (int px = 0; same && px < picture.Width(); ++px)
                    same = screen.GetPixel(x + px, y + py) == picture.GetPixel(px, py);
            if (same) return TPoint{x, y};
        }
    return std::nullopt;
}

} // namespace

// The demonstration window natively on Wayland: SDL takes its Wayland driver (no X display is
// named), the window shows in the compositor's picture exactly as its headless run draws it, a
// click on a tab through the compositor's seat changes the page as the scripted run does, and
// asked to end the program closes its window and exits cleanly.
TEST(EndToEnd, OnWaylandTheDemoShowsWhatItsHeadlessRunDrawsTakesAClickAndEndsCleanly) {
    for (const char* tool : {"weston", "weston-screenshooter", "Xvfb", "xdotool"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    const auto dir = std::filesystem::path(NUV_BINARY_DIR) / "e2e" / "wayland";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    const auto [layoutCode, layout] = Output({NUV_E2E_DEMO_LAYOUT, "tab:1"}, {});
    ASSERT_EQ(layoutCode, 0) << layout;
    TPoint tab{-1, -1};
    std::istringstream(layout) >> tab.X >> tab.Y;
    ASSERT_GE(tab.X, 0) << layout;
    const auto script = dir / "tab.txt";
    {
        std::ofstream out(script);
        out << "snapshot " << (dir / "info-headless.png").string() << "\nselect NuvPageControl1 1\nsnapshot "
            << (dir / "standard-headless.png").string() << "\n";
    }
    const auto [scriptCode, scriptSaid] = Output({NUV_DEMO, "--script", script.string()}, {});
    ASSERT_EQ(scriptCode, 0) << scriptSaid;
    TBitmap info, standard;
    ASSERT_TRUE(info.LoadFromPNGFile((dir / "info-headless.png").string()));
    ASSERT_TRUE(standard.LoadFromPNGFile((dir / "standard-headless.png").string()));

    TXServer xvfb("1024x768x24");
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not report a display";
    TWayland wayland(xvfb.Display());
    ASSERT_TRUE(wayland.Ready()) << "weston did not open its socket";
    std::vector<std::string> env = wayland.Environment();
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.insert(env.end(), {"DISPLAY=", "SDL_VIDEODRIVER=wayland", "NUV_SAY_VIDEO_DRIVER=1",
                           "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") +
                               "detect_leaks=0"});
    TChild demo({NUV_DEMO}, env);
    ASSERT_TRUE(demo.Running());
    EXPECT_EQ(demo.ReadLine(30s), "sdl video driver: wayland");
    EXPECT_EQ(demo.ReadLine(30s), "nuv-demo: showing the theme renderer window; close it to end");

    // The compositor draws its pointer into its picture: it goes to a corner the window does not
    // reach. Weston's X11 backend moves its pointer by the motion it is told of: from the corner
    // of the X screen, the pointer goes where xdotool puts the X pointer.
    const std::vector<std::string> xEnv = {"DISPLAY=" + xvfb.Display()};
    ASSERT_EQ(RunToEnd({"xdotool", "mousemove", "0", "0", "sleep", "0.3", "mousemove", "1020", "760"}, xEnv), 0);

    // Where the compositor put the window is its own choice: the window is where its picture is.
    auto shows = [&](const TBitmap& expected, const std::string& name) -> std::optional<TPoint> {
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (attempt) std::this_thread::sleep_for(100ms);
            const auto screen = wayland.Screenshot();
            if (!screen) continue;
            if (const auto at = Find(*screen, expected)) return at;
            if (attempt == 49) screen->SaveToPNGFile((dir / (name + "-screen.png")).string());
        }
        return std::nullopt;
    };
    const auto at = shows(info, "info");
    ASSERT_TRUE(at.has_value()) << "the compositor never showed the window as drawn headless; see "
                                << (dir / "info-screen.png").string();

    // After the click the pointer goes back to its corner, as the headless run has no pointer
    // over the tabs.
    const std::string x = std::to_string(at->X + tab.X), y = std::to_string(at->Y + tab.Y);
    ASSERT_EQ(RunToEnd({"xdotool", "mousemove", x, y, "sleep", "0.3", "click", "1", "sleep", "0.3", "mousemove",
                        "1020", "760"},
                       xEnv),
              0);
    const auto after = shows(standard, "standard");
    ASSERT_TRUE(after.has_value()) << "the click did not bring up the tab; see "
                                   << (dir / "standard-screen.png").string();
    EXPECT_EQ(*after, *at) << "the window stayed where it was";

    EXPECT_EQ(demo.Terminate(), 0) << "asked to end, the demo closes its window and exits cleanly";
}
