// The class tables of the published labels.

#include "controls/text/NuvLabel.h"
#include "controls/text/NuvLabelPublished.h"
#include "controls/text/NuvSimpleLabel.h"

#include <array>
#include <string_view>

namespace {
// Views of string literals, so the static TEnumInfo objects below can rely on them for the whole
// run.
constexpr std::array<std::string_view, 4> JumpModeNames{"jmInternet", "jmApplication", "jmNone", "jmCustom"};
constexpr std::array<std::string_view, 4> LabelOptionNames{"loPathEllipsis", "loEndEllipsis", "loEditControl",
                                                           "loShowLabelHint"};
} // namespace

// Created once on the first call; every later call returns the same object.
const TEnumInfo& NuvJumpModesInfo() {
    static const TEnumInfo info{"TNuvJumpModes", JumpModeNames};
    return info;
}

const TEnumInfo& NuvLabelOptionsInfo() {
    static const TEnumInfo info{"TNuvLabelOption", LabelOptionNames};
    return info;
}

// Names TNuvCustomSimpleLabel's info as parent, adds the shared label properties, then eleven for
// the simple label, of which Counter gets no setter.
const TClassInfo& TNuvSimpleLabel::StaticClassInfo() {
    using C = TNuvSimpleLabel;
    // The lambda runs once, so the builder is used only during that first initialization.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvSimpleLabel", &TNuvCustomSimpleLabel::StaticClassInfo());
        NuvPublishLabel(b)
            .Bool("FontSmoothing", &C::FontSmoothing, &C::SetFontSmoothing)
            .Bool("UseGlobalTimer", &C::UseGlobalTimer, &C::SetUseGlobalTimer)
            .Str("Jump", &C::Jump, &C::SetJump)
            .Enum("JumpMode", NuvJumpModesInfo(), &C::JumpMode, &C::SetJumpMode)
            .Color("ActiveColor", &C::ActiveColor, &C::SetActiveColor)
            .Color("InActiveColor", &C::InActiveColor, &C::SetInActiveColor)
            .Bool("JumpUnderline", &C::JumpUnderline, &C::SetJumpUnderline)
            .Bool("ShowURLInHint", &C::ShowURLInHint, &C::SetShowURLInHint)
            .Bool("ShowURLMenu", &C::ShowURLMenu, &C::SetShowURLMenu)
            .Bool("UseAsJump", &C::UseAsJump, &C::SetUseAsJump)
            .Int("Counter", &C::Counter, nullptr);
        return b.Build();
    }();
    return info;
}

// Same pattern as above, parented on TNuvCustomLabel's info.
const TClassInfo& TNuvLabel::StaticClassInfo() {
    using C = TNuvLabel;
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvLabel", &TNuvCustomLabel::StaticClassInfo());
        // FontFX.Angle has no member pointers to bind, so lambdas read and write the angle through
        // the FontFX() object.
        NuvPublishLabel(b).Int(
            "FontFX.Angle", [](const C& c) { return c.FontFX().Angle(); },
            [](C& c, int v) { c.FontFX().SetAngle(v); });
        return b.Build();
    }();
    return info;
}
