// The class tables of the panels: the custom layers publish nothing (so a control on them finds
// no "ThemeMode" to follow), the published panels list their properties.

#include "controls/base/NuvPanels.h"
#include "controls/base/NuvPublishedProps.h"
#include "platform/windows/ScrollBars.h"

#include <array>
#include <string_view>

// The value names behind the Bevel.StyleInner and Bevel.StyleOuter entries, taken from the generic
// enumeration table rather than written out by hand.
const TEnumInfo& NuvBevelStyleInfo() {
    return EnumInfoOf<TNuvBevelStyle>();
}

const TEnumInfo& NuvScrollCodeInfo() {
    // A function-local static: it is built on the first call and the same object is returned
    // after, so callers may keep the reference. The names are constexpr views over string
    // literals, which last as long as the program.
    static constexpr std::array<std::string_view, 9> Names{"scLineUp",   "scLineDown", "scPageUp",
                                                           "scPageDown", "scPosition", "scTrack",
                                                           "scTop",      "scBottom",   "scEndScroll"};
    static const TEnumInfo info{"TScrollCode", Names};
    return info;
}

const TEnumInfo& NuvBevelModeInfo() {
    return EnumInfoOf<TNuvBevelMode>();
}

// Only the class name and the link to the base class's table; the empty list adds no property at
// this layer.
const TClassInfo& TNuvCustomBevelPanel::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomBevelPanel", &TNuvCustomPanel::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCustomParentPanel::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomParentPanel", &TNuvCustomBevelPanel::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCustomPanelFill::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomPanelFill", &TNuvCustomParentPanel::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvSimplePanel::StaticClassInfo() {
    // The lambda runs once, at the first call, filling a builder with the shared panel set and
    // freezing it into the table.
    static const TClassInfo info = [] {
        TClassInfoBuilder<TNuvSimplePanel> b("TNuvSimplePanel", &TNuvCustomBevelPanel::StaticClassInfo());
        NuvPublishPanel(b);
        return b.Build();
    }();
    return info;
}

const TClassInfo& TNuvParentPanel::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfoBuilder<TNuvParentPanel> b("TNuvParentPanel", &TNuvCustomParentPanel::StaticClassInfo());
        NuvPublishPanel(b);
        return b.Build();
    }();
    return info;
}

const TClassInfo& TNuvPanelFill::StaticClassInfo() {
    using C = TNuvPanelFill;
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvPanelFill", &TNuvCustomPanelFill::StaticClassInfo());
        NuvPublishPanel(b);
        // Beyond the shared panel set, the fill panel publishes its alignment, its transparent
        // border and the caption's angle. The angle sits on the owned caption object, so it goes
        // through lambdas over FontFx rather than member pointers.
        b.Enum("Alignment", NuvAlignmentInfo(), &C::Alignment, &C::SetAlignment)
            .Bool("TransparentBorder", &C::TransparentBorder, &C::SetTransparentBorder)
            .Int(
                "FontFX.Angle", [](const C& c) { return c.FontFx().Angle(); },
                [](C& c, int v) { c.FontFx().SetAngle(v); });
        return b.Build();
    }();
    return info;
}
