#pragma once
// The desktop's scale: how many device pixels one pixel of a form designed at 96 dpi becomes
// (1.0 at 96 dpi, 1.5 at 144, 2.0 at 192). A scale is kept as a whole number of pixels per
// inch, so that laying a form out again is the exact rational step dpi/96 (TControl::ChangeScale)
// rather than a floating-point product.

#include <optional>
#include <string_view>

inline constexpr int DesignPixelsPerInch = 96;
// The scales a window may take; anything outside is not a desktop's scale and is ignored.
inline constexpr double MinScreenScale = 1.0;
inline constexpr double MaxScreenScale = 4.0;

// The pixels per inch of a scale, to the nearest whole one.
[[nodiscard]] int ScaleToPixelsPerInch(double scale);
// The scale when it lies in the range, rounded to a whole number of pixels per inch; nothing
// otherwise.
[[nodiscard]] std::optional<double> CheckedScreenScale(double scale);
// A scale written as a decimal number ("1.5", "2"), spaces around it allowed; nothing for text
// that is not one number or lies outside the range. The answer is rounded to a whole number of
// pixels per inch.
[[nodiscard]] std::optional<double> ParseScreenScale(std::string_view text);
// The scale NUV_SCALE asks for, or nothing when it is unset or not a scale.
[[nodiscard]] std::optional<double> EnvironmentScreenScale();
// The scale of the X resources' Xft.dpi (the text of the root window's RESOURCE_MANAGER, one
// "name:\tvalue" a line, as desktops publish their font resolution), 96 being 1.0; nothing when
// the resource is missing or is no usable resolution.
[[nodiscard]] std::optional<double> XftDpiScreenScale(std::string_view resources);

// The scale the painting under way is laid out for: a windowed control's painting sets it from
// its form's pixels per inch, so that whatever paints there, into the window or into a bitmap on
// the way, can size its lines for the picture it belongs to. 1.0 outside painting.
[[nodiscard]] double PaintScale();

// Sets PaintScale for its lifetime and gives the one before back when it ends (paintings nest).
class [[nodiscard]] TPaintScaleScope {
public:
    explicit TPaintScaleScope(double scale);
    ~TPaintScaleScope();
    TPaintScaleScope(const TPaintScaleScope&) = delete;
    TPaintScaleScope& operator=(const TPaintScaleScope&) = delete;

private:
    double FPrevious;
};
