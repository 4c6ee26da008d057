// Jump labels with the process launcher and a fake desktop opener on the search path, in a
// folder of the test's own: the target reaches the opener as one argument, the opener is not
// left as a child of this process, and a missing opener is reported, not only shown grey.

#include "controls/text/NuvJumpLauncher.h"
#include "controls/text/NuvSimpleLabel.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HeadlessDesktop.h"
#include "support/ScratchDirTest.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace {

// Sets PATH for the scope of a test.
class TPathScope {
public:
    explicit TPathScope(const std::string& path) {
        if (const char* old = std::getenv("PATH")) FOld = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~TPathScope() {
        if (FOld)
            setenv("PATH", FOld->c_str(), 1);
        else
            unsetenv("PATH");
    }
    TPathScope(const TPathScope&) = delete;
    TPathScope& operator=(const TPathScope&) = delete;

private:
    std::optional<std::string> FOld;
};

class JumpOpenerTest : public ScratchDirTest {
protected:
    JumpOpenerTest() : ScratchDirTest("nuv-jump") {}

    // A fake opener that writes its argument count, its first argument and its parent's process
    // id to "opened" beside itself.
    void InstallFakeOpener() {
        const std::filesystem::path opener = Dir / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n"
                                 "out=\"$(dirname \"$0\")/opened\"\n"
                                 "{ printf '%s\\n' \"$#\" \"$1\" \"$PPID\"; } > \"$out.part\" && "
                                 "mv \"$out.part\" \"$out\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }

    // What the fake opener wrote, once it has run (it runs on its own, so this waits for it).
    std::string WaitForOpened() {
        const std::filesystem::path opened = Dir / "opened";
        for (int i = 0; i < 500 && !std::filesystem::exists(opened); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadFile(opened);
    }
};

// A shown form with one jump label on it.
struct TJumpForm {
    THeadlessDesktop& Headless = UseHeadlessBackend();
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TNuvSimpleLabel* Label = nullptr;

    TJumpForm(TNuvJumpModes mode, const std::string& jump) {
        Form->SetBorderStyle(bsNone);
        Form->SetBoundsRect({0, 0, 200, 80});
        Label = &MakeComponent<TNuvSimpleLabel>(*Form);
        Label->SetName("Site");
        Label->SetCaption("Site");
        Label->SetJump(jump);
        Label->SetJumpMode(mode);
        Label->SetParent(Form.get());
        Form->Show();
        Headless.Pump();
    }
    ~TJumpForm() {
        Form.reset();
        Headless.Pump();
    }
};

} // namespace

TEST_F(JumpOpenerTest, TheOpenerGetsTheTargetAsOneArgumentAndIsNotLeftAsAChild) {
    InstallFakeOpener();
    TPathScope path(Dir.string() + ":/usr/bin:/bin");
    const std::string target = "https://example.org/a b;$(touch pwned) `touch pwned` 'q\" &";
    TNuvProcessJumpLauncher launcher;
    ASSERT_TRUE(launcher.OpenDocument(target)) << launcher.LastError();
    const std::string opened = WaitForOpened();
    const std::string parent = std::to_string(getpid());
    EXPECT_EQ(opened.substr(0, opened.rfind('\n', opened.size() - 2) + 1), "1\n" + target + "\n")
        << "one argument, unchanged";
    EXPECT_NE(opened.substr(opened.rfind('\n', opened.size() - 2) + 1), parent + "\n")
        << "the opener is not this process's child";
    EXPECT_FALSE(std::filesystem::exists(Dir / "pwned")) << "no shell read the target";
    // Nothing started here is left to reap: this process has no children at all.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(JumpOpenerTest, AMissingOpenerGreysTheLabelAndSaysWhyOnce) {
    TPathScope path(Dir.string()); // no opener anywhere on it
    {
        TJumpForm f(jmInternet, "https://example.org");
        testing::internal::CaptureStderr();
        f.Headless.Click(*f.Label);
        f.Headless.Click(*f.Label);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(f.Label->Enabled());
        EXPECT_EQ(f.Label->JumpMode(), jmNone);
        EXPECT_EQ(said, "Site: could not open \"https://example.org\": \"xdg-open\" was not found\n");
    }
    {
        // A program that hooks the failure hears of it instead.
        TJumpForm f(jmInternet, "https://example.org");
        std::vector<std::string> heard;
        f.Label->OnJumpError = [&](TObject* sender, const std::string& t, const std::string& why) {
            EXPECT_EQ(sender, f.Label);
            heard.push_back(t + " | " + why);
        };
        testing::internal::CaptureStderr();
        f.Headless.Click(*f.Label);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(heard, (std::vector<std::string>{"https://example.org | \"xdg-open\" was not found"}));
    }
    {
        // A program that cannot be run is reported too; the label stays as it was.
        TJumpForm f(jmApplication, "no-such-program-here");
        testing::internal::CaptureStderr();
        f.Headless.Click(*f.Label);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Site: could not open \"no-such-program-here\": \"no-such-program-here\" was not found\n");
        EXPECT_TRUE(f.Label->Enabled());
        EXPECT_EQ(f.Label->JumpMode(), jmApplication);
    }
}

TEST_F(JumpOpenerTest, AnOpenerThatCannotBeExecutedIsReportedAsNotStarted) {
    // Found on the path but not a program the system can run: the start itself fails.
    const std::filesystem::path opener = Dir / "xdg-open";
    std::ofstream(opener) << "#!/no/such/interpreter\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    TPathScope path(Dir.string());
    TNuvProcessJumpLauncher launcher;
    EXPECT_FALSE(launcher.OpenDocument("https://example.org"));
    EXPECT_EQ(launcher.LastError(),
              "\"" + opener.string() + "\" could not be started: No such file or directory");
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}
