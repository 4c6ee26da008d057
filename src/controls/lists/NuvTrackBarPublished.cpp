// The class tables of the track bars: the custom layer publishes nothing (so a control on it finds
// no "ThemeMode" to follow), TNuvTrackBar lists its properties.

#include "controls/lists/NuvTrackBar.h"

#include "controls/base/NuvPublishedProps.h"
#include "graphics/NuvFillObject.h"
#include "platform/raster/PictureProperty.h"

#include <array>
#include <string_view>

namespace {
// The tick-marks names follow the order the paint code's thumb table is indexed by (both, bottom
// or right, top or left).
constexpr std::array<std::string_view, 2> OrientationNames{"toHorizontal", "toVertical"};
constexpr std::array<std::string_view, 3> ThumbStyleNames{"tsStandard", "tsFlat", "tsCustom"};
constexpr std::array<std::string_view, 3> TickStyleNames{"tsAuto", "tsOwnerDraw", "tsNone"};
constexpr std::array<std::string_view, 3> TickMarksNames{"tmBoth", "tmBottomRight", "tmTopLeft"};
constexpr std::array<std::string_view, 3> FocusStyleNames{"tbFocus", "tbInvisibleFocus", "tbNoFocus"};
} // namespace

// Each info object is a function-local static, so it is built on the first call and the returned
// reference stays valid for the rest of the program.
const TEnumInfo& NuvOrientationInfo() {
    static const TEnumInfo info{"TNuvOrientation", OrientationNames};
    return info;
}

const TEnumInfo& NuvThumbStyleInfo() {
    static const TEnumInfo info{"TNuvThumbStyle", ThumbStyleNames};
    return info;
}

const TEnumInfo& NuvTickStyleInfo() {
    static const TEnumInfo info{"TNuvTickStyle", TickStyleNames};
    return info;
}

const TEnumInfo& NuvTickMarksInfo() {
    static const TEnumInfo info{"TNuvTickMarks", TickMarksNames};
    return info;
}

const TEnumInfo& NuvTrackBarFocusStyleInfo() {
    static const TEnumInfo info{"TNuvTrackBarFocusStyle", FocusStyleNames};
    return info;
}

// The empty list adds no properties to those inherited through the parent pointer to
// TNuvCustomPanel's table.
const TClassInfo& TNuvCustomTrackBar::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomTrackBar", &TNuvCustomPanel::StaticClassInfo(), {});
    return info;
}

// The lambda runs once, on the first call, and the finished table is kept in the static.
const TClassInfo& TNuvTrackBar::StaticClassInfo() {
    using C = TNuvTrackBar;
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvTrackBar", &TNuvCustomTrackBar::StaticClassInfo());
        // Each entry pairs a published name with a getter and setter of TNuvTrackBar. The fill
        // style has lambdas instead of member pointers because it lives on the sub-object returned
        // by TrackFillObject(). Publishing "ThemeMode" here gives the derived bar the property
        // that the custom layer lacks. DrawTicks treats any TickGap of 1 or less as a tick on
        // every value.
        b.Color("FocusColor", &C::FocusColor, &C::SetFocusColor)
            .Enum("FocusStyle", NuvTrackBarFocusStyleInfo(), &C::FocusStyle, &C::SetFocusStyle)
            .Bool("UseFocusColor", &C::UseFocusColor, &C::SetUseFocusColor)
            .Int("MaxValue", &C::MaxValue, &C::SetMaxValue)
            .Int("MinValue", &C::MinValue, &C::SetMinValue)
            .Int("Margin", &C::Margin, &C::SetMargin, 1, MaxControlExtent)
            .Int("LineSize", &C::LineSize, &C::SetLineSize)
            .Int("PageSize", &C::PageSize, &C::SetPageSize)
            .Enum("Orientation", NuvOrientationInfo(), &C::Orientation, &C::SetOrientation)
            .Color("ThumbColor", &C::ThumbColor, &C::SetThumbColor)
            .Enum("ThumbStyle", NuvThumbStyleInfo(), &C::ThumbStyle, &C::SetThumbStyle)
            .With([](auto& b) { PublishPicture(b, "Thumb", &C::Thumb, &C::SetThumb); })
            .Color("TickColor", &C::TickColor, &C::SetTickColor)
            .Int("TickGap", &C::TickGap, &C::SetTickGap, -1)
            .Int("TickLength", &C::TickLength, &C::SetTickLength)
            .Enum("TickMarks", NuvTickMarksInfo(), &C::TickMarks, &C::SetTickMarks)
            .Enum("TickStyle", NuvTickStyleInfo(), &C::TickStyle, &C::SetTickStyle)
            .Enum("TrackBorderStyle", EnumInfoOf<TNuvBorderStyle>(), &C::TrackBorderStyle,
                  &C::SetTrackBorderStyle)
            .Int("TrackBorder", &C::TrackBorder, &C::SetTrackBorder)
            .Color("TrackColor", &C::TrackColor, &C::SetTrackColor)
            .Int("TrackWidth", &C::TrackWidth, &C::SetTrackWidth, 3, MaxControlExtent)
            .Enum(
                "TrackFillObject.Style", EnumInfoOf<TNuvFillStyle>(),
                [](const C& c) { return c.TrackFillObject().Style(); },
                [](C& c, TNuvFillStyle v) { c.TrackFillObject().SetStyle(v); })
            .Bool("TrackTransparent", &C::TrackTransparent, &C::SetTrackTransparent)
            .Bool("ParentBackground", &C::ParentBackground, &C::SetParentBackground)
            .Bool("Transparent", &C::Transparent, &C::SetTransparent)
            .With(NuvPublishImages<C>)
            .Bool("UseGlobalTimer", &C::UseGlobalTimer, &C::SetUseGlobalTimer)
            .Enum("ThemeMode", NuvThemeModeInfo(), &C::ThemeMode, &C::SetThemeMode)
            .Bool("ThemeGlobalMode", &C::ThemeGlobalMode, &C::SetThemeGlobalMode)
            .Bool("CtlXP", &C::CtlXP, &C::SetCtlXP)
            .Int("Position", &C::Position, &C::SetPosition);
        // Build turns the builder's collected entries into the class table that the static keeps.
        return b.Build();
    }();
    // Every caller gets the same table, so its identity can be compared across calls.
    return info;
}
