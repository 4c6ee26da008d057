// The class tables of the progress bar: the meter and custom layers publish nothing, TNuvProgress
// lists its properties; the settings objects appear as "SmallBar.<name>", "Font3D.<name>" and
// "Bevel.<name>".

#include "controls/base/NuvPublishedProps.h"
#include "controls/lists/NuvProgress.h"
#include "platform/forms/Menus.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {
// Each name stands at the index of its value in TNuvMeterDirection, so this list has to keep the
// enum's order: mdHorizontal is 0 and mdVerticalReverse is 3.
constexpr std::array<std::string_view, 4> MeterDirectionNames{"mdHorizontal", "mdVertical",
                                                              "mdHorizontalReverse", "mdVerticalReverse"};
// In the order of TNuvMeterTextOptions: toNoText is 0, toCaption 1 and toPercent 2.
constexpr std::array<std::string_view, 3> MeterTextOptionNames{"toNoText", "toCaption", "toPercent"};
// In the order of TNuvProgressStyle, pgBar at 0 through pgXPBar at 4; a style added to the enum
// needs its name added here at the same index.
constexpr std::array<std::string_view, 5> ProgressStyleNames{"pgBar", "pgSmallBar", "pgSmallBarColor",
                                                             "pgOwnerDraw", "pgXPBar"};

// The caption's two enumerations are looked up through EnumInfoOf, so the Font3D properties below
// can name them without another table in this file.
const TEnumInfo& ThreeDStyleInfo() {
    return EnumInfoOf<TNuvThreeDStyle>();
}

const TEnumInfo& ThreeDOrientationInfo() {
    return EnumInfoOf<TNuvThreeDOrientation>();
}
} // namespace

// A function-local static: it is built on the first call, and every later call returns that same
// object, so the references handed to the property tables stay valid.
const TEnumInfo& NuvMeterDirectionInfo() {
    static const TEnumInfo info{"TNuvMeterDirection", MeterDirectionNames};
    return info;
}

const TEnumInfo& NuvMeterTextOptionsInfo() {
    static const TEnumInfo info{"TNuvMeterTextOptions", MeterTextOptionNames};
    return info;
}

const TEnumInfo& NuvProgressStyleInfo() {
    static const TEnumInfo info{"TNuvProgressStyle", ProgressStyleNames};
    return info;
}

// The meter layer has an empty property list. Its table still names TNuvGraphicControl's table as
// its parent, which keeps the chain of tables unbroken down to TNuvProgress.
const TClassInfo& TNuvBaseMeter::StaticClassInfo() {
    static const TClassInfo info("TNuvBaseMeter", &TNuvGraphicControl::StaticClassInfo(), {});
    return info;
}

// This layer also publishes nothing and only links TNuvProgress's table to TNuvBaseMeter's.
const TClassInfo& TNuvCustomProgress::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomProgress", &TNuvBaseMeter::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvProgress::StaticClassInfo() {
    using C = TNuvProgress;
    // The lambda runs once, when the static is first initialised. It fills a builder and turns it
    // into the finished table, so the whole list is put together a single time.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvProgress", &TNuvCustomProgress::StaticClassInfo());
        NuvPublishTheme(b);
        NuvPublishBevel(b);
        // The bounds given here match what the setters accept. BarCount is limited to 1..255 and
        // the spaces to 0..255. Step and Position are limited to 0..100. Delta allows 0, which
        // SetDelta takes as 1. The Font3D depth values are cast to std::uint8_t, so their 0..255
        // bound keeps the cast lossless. MaxValue, MinValue and UserValue have no bound, because
        // their setters arrange the range themselves.
        b.Enum("Alignment", AlignmentInfo, &C::Alignment, &C::SetAlignment)
            .Color("BarColor", &C::BarColor, &C::SetBarColor)
            .Enum("Bar3D", EnumInfoOf<TNuvBorderStyle>(), &C::Bar3D, &C::SetBar3D)
            .Int("Delta", &C::Delta, &C::SetDelta, 0, 255)
            .Enum("Direction", NuvMeterDirectionInfo(), &C::Direction, &C::SetDirection)
            .Enum(
                "Font3D.Style", ThreeDStyleInfo(), [](const C& c) { return c.Font3D().Style(); },
                [](C& c, TNuvThreeDStyle v) { c.Font3D().SetStyle(v); })
            .Enum(
                "Font3D.Orientation", ThreeDOrientationInfo(),
                [](const C& c) { return c.Font3D().Orientation(); },
                [](C& c, TNuvThreeDOrientation v) { c.Font3D().SetOrientation(v); })
            .Int(
                "Font3D.LightDepth", [](const C& c) { return int(c.Font3D().LightDepth()); },
                [](C& c, int v) { c.Font3D().SetLightDepth(std::uint8_t(v)); }, 0, 255)
            .Int(
                "Font3D.ShadowDepth", [](const C& c) { return int(c.Font3D().ShadowDepth()); },
                [](C& c, int v) { c.Font3D().SetShadowDepth(std::uint8_t(v)); }, 0, 255)
            .Color(
                "Font3D.LightColor", [](const C& c) { return c.Font3D().LightColor(); },
                [](C& c, TColor v) { c.Font3D().SetLightColor(v); })
            .Color(
                "Font3D.ShadowColor", [](const C& c) { return c.Font3D().ShadowColor(); },
                [](C& c, TColor v) { c.Font3D().SetShadowColor(v); })
            .Int("MaxValue", &C::MaxValue, &C::SetMaxValue)
            .Int("MinValue", &C::MinValue, &C::SetMinValue)
            .Enum("OptionsText", NuvMeterTextOptionsInfo(), &C::OptionsText, &C::SetOptionsText)
            .Ref<TPopupMenu>("PopupMenu", "popup menu", &C::PopupMenu, &C::SetPopupMenu)
            .Bool(
                "SmallBar.AutoSize", [](const C& c) { return c.SmallBar().AutoSize(); },
                [](C& c, bool v) { c.SmallBar().SetAutoSize(v); })
            .Int(
                "SmallBar.BarCount", [](const C& c) { return c.SmallBar().BarCount(); },
                [](C& c, int v) { c.SmallBar().SetBarCount(v); }, 1, 255)
            .Color(
                "SmallBar.BarColor", [](const C& c) { return c.SmallBar().BarColor(); },
                [](C& c, TColor v) { c.SmallBar().SetBarColor(v); })
            .Int(
                "SmallBar.HSpace", [](const C& c) { return c.SmallBar().HSpace(); },
                [](C& c, int v) { c.SmallBar().SetHSpace(v); }, 0, 255)
            .Int(
                "SmallBar.VSpace", [](const C& c) { return c.SmallBar().VSpace(); },
                [](C& c, int v) { c.SmallBar().SetVSpace(v); }, 0, 255)
            .Enum("Style", NuvProgressStyleInfo(), &C::Style, &C::SetStyle)
            .Bool("UseFontColor", &C::UseFontColor, &C::SetUseFontColor)
            .Int("Step", &C::Step, &C::SetStep, 0, 100)
            .Int("Position", &C::Position, &C::SetPosition, 0, 100)
            .Int("UserValue", &C::UserValue, &C::SetUserValue);
        // Build turns the listed properties into the table that the static keeps.
        return b.Build();
    }();
    return info;
}
