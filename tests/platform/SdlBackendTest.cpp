#include "platform/backend/Sdl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets an environment variable for one scope and puts back what was there.
class TEnvScope {
public:
    TEnvScope(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~TEnvScope() {
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }
    TEnvScope(const TEnvScope&) = delete;
    TEnvScope& operator=(const TEnvScope&) = delete;

private:
    const char* FName;
    std::optional<std::string> FOld;
};

} // namespace

// SDL opens a D-Bus connection that libdbus never frees; under the leak checker that is not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// A window nobody can see is no window: with no reachable display the program must take its
// headless path instead of showing forms into memory and waiting for a close that never comes.
TEST(SdlBackend, NoBackendWhenTheDisplayShowsNothingToAPerson) {
    struct Case {
        const char* display;
        const char* driver;
    };
    const std::vector<Case> cases = {
        {":4242", nullptr},     // a display that does not exist: SDL falls back to off-screen
        {":4242", "offscreen"}, // asked for by name
        {":4242", "dummy"},
    };
    TEnvScope wayland("WAYLAND_DISPLAY", nullptr);
    for (const Case& c : cases) {
        TEnvScope display("DISPLAY", c.display);
        TEnvScope driver("SDL_VIDEODRIVER", c.driver);
        EXPECT_EQ(CreateSdlBackend(), nullptr) << c.display << " " << (c.driver ? c.driver : "");
    }
}
