/*
 * Checks how a screen scale is read from text, from the NUV_SCALE environment variable and from an
 * X resources string, and how the headless backend keeps it. The ScaleCases table feeds both the
 * parser test and the environment test, so each accepted text must give the same scale on both
 * paths and each refused one must leave the backend at 1.0. TEnvGuard sets a variable for one
 * scope and restores it, so each test leaves the environment as it found it.
 */
#include "platform/windows/ScreenScale.h"
#include "platform/backend/Headless.h"
#include "platform/windows/Backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// An environment variable set (or unset) for the test's lifetime, then given back.
class TEnvGuard {
public:
    // The old value is copied into a std::string because the pointer getenv returns may be
    // overwritten by the following setenv or unsetenv; a null value unsets the variable instead of
    // setting it.
    TEnvGuard(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Restores by the stored pointer, so the name must outlive the guard; the tests pass string
    // literals.
    ~TEnvGuard() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }
    // Copying is refused because two guards for one variable would each restore it on destruction.
    TEnvGuard(const TEnvGuard&) = delete;
    TEnvGuard& operator=(const TEnvGuard&) = delete;

private:
    const char* FName;
    std::optional<std::string> FOld;
};

struct TScaleCase {
    const char* Text;
    std::optional<double> Expected;
};

// Scales that are a whole number of pixels per inch over 96 and the ones that are not.
constexpr TScaleCase ScaleCases[] = {
    {"1", 1.0},
    {"1.0", 1.0},
    {"1.25", 1.25},
    {"1.5", 1.5},
    {"1.75", 1.75},
    {"2", 2.0},
    {"2.0", 2.0},
    {"3", 3.0},
    {"4", 4.0},
    {" 1.5 ", 1.5},
    {"1.3", 125 / 96.0},
    {"", std::nullopt},
    {"abc", std::nullopt},
    {"1.5x", std::nullopt},
    {"0", std::nullopt},
    {"-2", std::nullopt},
    {"0.5", std::nullopt},
    {"4.5", std::nullopt},
    {"nan", std::nullopt},
    {"inf", std::nullopt},
    {"1,5", std::nullopt},
    {"+2", std::nullopt},
    {"1e0", std::nullopt},
    {"2 2", std::nullopt},
};

} // namespace

TEST(ScreenScale, ParsesTheScalesOfADesktopAndRefusesTheRest) {
    // For "1.3", 1.3 × 96 = 124.8 pixels per inch, which the table expects as 125, so the scale is
    // 125/96 rather than 1.3.
    for (const TScaleCase& c : ScaleCases)
        EXPECT_EQ(ParseScreenScale(c.Text), c.Expected) << '"' << c.Text << '"';
}

TEST(ScreenScale, PixelsPerInchAreTheScaleOf96) {
    struct TCase {
        double Scale;
        int Dpi;
    };
    static constexpr TCase Cases[] = {{1.0, 96},   {1.25, 120}, {1.5, 144},
                                      {1.75, 168}, {2.0, 192},  {3.0, 288}};
    for (const TCase& c : Cases)
        EXPECT_EQ(ScaleToPixelsPerInch(c.Scale), c.Dpi) << c.Scale;
}

TEST(ScreenScale, NuvScaleSetsTheScaleOfTheBackendAndABadOneIsIgnored) {
    // No display: the default backend is the headless one, which takes the scale all the same.
    const TEnvGuard display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    for (const TScaleCase& c : ScaleCases) {
        const TEnvGuard scale("NUV_SCALE", c.Text);
        const std::unique_ptr<TBackend> backend = CreateDefaultBackend();
        ASSERT_EQ(backend->Name(), "headless");
        // A refused text leaves the backend at 1.0 through the value_or fallback.
        EXPECT_EQ(backend->WindowScale(0), c.Expected.value_or(1.0)) << "NUV_SCALE=\"" << c.Text << '"';
    }
    const TEnvGuard unset("NUV_SCALE", nullptr);
    EXPECT_EQ(CreateDefaultBackend()->WindowScale(0), 1.0);
}

TEST(ScreenScale, XftDpiOfTheXResourcesIsTheScaleOver96) {
    struct TCase {
        const char* Resources;
        std::optional<double> Expected;
    };
    static constexpr TCase Cases[] = {
        {"Xft.dpi:\t192\n", 2.0},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 1.5},
        {"Xft.dpi:\t120", 1.25},
        {"Xft.dpi:\t96\n", 1.0},
        {"Xft.dpi:\t120\r\n", 1.25},
        {"Xft.dpi:\t72\n", std::nullopt},
        {"Xft.dpi:\tlarge\n", std::nullopt},
        {"Xft.antialias:\t1\n", std::nullopt},
        {"Xcursor.size:\t48\nXft.dpix:\t192\n", std::nullopt},
        {"", std::nullopt},
    };
    // Xft.dpi 72 would give 0.75 and is refused; a missing final newline or a CRLF ending still
    // reads, while Xft.dpix is not taken for Xft.dpi.
    for (const TCase& c : Cases)
        EXPECT_EQ(XftDpiScreenScale(c.Resources), c.Expected) << '"' << c.Resources << '"';
}

TEST(ScreenScale, TheHeadlessBackendTakesItsScaleFromItsConstructorAndSetter) {
    THeadlessBackend fresh;
    EXPECT_EQ(fresh.WindowScale(0), 1.0);
    THeadlessBackend backend({0, 0, 800, 600}, 2.0);
    EXPECT_EQ(backend.WindowScale(0), 2.0);
    backend.SetScale(1.75);
    EXPECT_EQ(backend.WindowScale(0), 1.75);
    for (double bad : {0.0, -1.0, 0.5, 9.0})
        backend.SetScale(bad);
    EXPECT_EQ(backend.WindowScale(0), 1.75);
    // An out-of-range scale passed to the constructor gives 1.0, whereas the setter above keeps
    // the previous 1.75.
    EXPECT_EQ(THeadlessBackend({0, 0, 800, 600}, 7.0).WindowScale(0), 1.0);
}
