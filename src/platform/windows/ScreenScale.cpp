/*
 * Turns text into a desktop scale and keeps the scale of the painting under way. A decimal number,
 * the NUV_SCALE variable or the Xft.dpi line of the X resources goes through the same path: Number
 * parses it and CheckedScreenScale holds it to MinScreenScale..MaxScreenScale, snapped to whole
 * pixels per inch. A thread-local paint scale is set and restored by nested TPaintScaleScope
 * objects. The backend keeps one scale and, when it is the window system's backend, tells its
 * input about each top-level window once the scale changes.
 */
#include "platform/windows/ScreenScale.h"

#include "platform/windows/Backend.h"
#include "platform/windows/Window.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

std::string_view Trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only fixed notation filling the whole trimmed text is accepted: " 1.5 " gives 1.5, while "1e2",
// "1.5x" and "" give nothing. Non-finite results are refused too.
std::optional<double> Number(std::string_view s) {
    s = Trimmed(s);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> CheckedScreenScale(double scale) {
    // The negated test also turns NaN away. Example: 1.3 becomes lround(124.8) = 125 dpi, so 125 /
    // 96 ≈ 1.302 is answered.
    if (!(scale >= MinScreenScale && scale <= MaxScreenScale)) return std::nullopt;
    return ScaleToPixelsPerInch(scale) / double(DesignPixelsPerInch);
}

int ScaleToPixelsPerInch(double scale) {
    return int(std::lround(scale * DesignPixelsPerInch));
}

std::optional<double> ParseScreenScale(std::string_view text) {
    const std::optional<double> value = Number(text);
    return value ? CheckedScreenScale(*value) : std::nullopt;
}

std::optional<double> EnvironmentScreenScale() {
    const char* value = std::getenv("NUV_SCALE");
    return value ? ParseScreenScale(value) : std::nullopt;
}

// Only the first line starting with "Xft.dpi:" counts, and the match is case-sensitive. Example:
// "Xft.dpi:\t144" gives 144 / 96 = 1.5. An unusable value there answers nothing without trying
// later lines.
std::optional<double> XftDpiScreenScale(std::string_view resources) {
    constexpr std::string_view Name = "Xft.dpi:";
    while (!resources.empty()) {
        const std::size_t eol = resources.find('\n');
        const std::string_view line = resources.substr(0, eol);
        // A last line without a newline is still read.
        resources = eol == std::string_view::npos ? std::string_view() : resources.substr(eol + 1);
        if (!line.starts_with(Name)) continue;
        const std::optional<double> dpi = Number(line.substr(Name.size()));
        return dpi ? CheckedScreenScale(*dpi / DesignPixelsPerInch) : std::nullopt;
    }
    return std::nullopt;
}

// ---- the scale of the painting under way -------------------------------------------------

namespace {
// Thread-local, so paintings on different threads do not see each other's scale.
thread_local double CurrentPaintScale = 1.0;
} // namespace

double PaintScale() {
    return CurrentPaintScale;
}

TPaintScaleScope::TPaintScaleScope(double scale) : FPrevious(CurrentPaintScale) {
    // Zero, negative or NaN scales fall back to 1.0.
    CurrentPaintScale = scale > 0 ? scale : 1.0;
}

TPaintScaleScope::~TPaintScaleScope() {
    CurrentPaintScale = FPrevious;
}

// ---- the backend's part --------------------------------------------------------------------

double TBackend::WindowScale(HWND) const {
    return FScale;
}

// Out-of-range or unchanged scales are ignored. A backend that is not the window system's own
// keeps the new scale but notifies nobody.
void TBackend::SetScale(double scale) {
    const std::optional<double> checked = CheckedScreenScale(scale);
    if (!checked || *checked == FScale) return;
    FScale = *checked;
    TWindowSystem& ws = WindowSystem();
    if (!ws.HasBackend() || &ws.Backend() != this) return;
    for (HWND window : ws.TopLevelWindows())
        ScaleChanged(window);
}

void TBackend::ScaleChanged(HWND window) {
    TWindowSystem& ws = WindowSystem();
    if (ws.HasBackend() && &ws.Backend() == this) ws.Input().WindowScaleChanged(window);
}
