// The class tables of the scroll bar and its thumb: the bar lists the properties a form sets and
// a script reads by name, its bevels and its fill object as "Bevel.*", "ThumbBevel.*" and
// "Back.*".

#include "controls/base/NuvPublishedProps.h"
#include "controls/lists/NuvScrollBar.h"
#include "platform/windows/Cursors.h"

namespace {

// Shows a cursor value by its name, for the ThumbCursor property.
std::string CursorText(long long v) {
    return CursorToString(TCursor(v));
}

// Reads a cursor name back. An unknown name yields no value rather than crDefault, so the builder
// can tell a bad name from the default cursor.
std::optional<long long> CursorValue(std::string_view s) {
    TCursor c = crDefault;
    if (!StringToCursor(s, c)) return std::nullopt;
    return c;
}

// The settings of a bevel reached by Get, under Prefix.
template <class C, class G> void PublishBevel(TClassInfoBuilder<C>& b, const std::string& Prefix, G Get) {
    // The builder copies each name as it takes it.
    auto name = [&](const char* n) { return Prefix + n; };
    // Six entries per bevel. Each getter and setter reaches the bevel through Get on every call
    // instead of holding it, so they work on whichever control they are given. With Prefix
    // "Bevel." the first name is "Bevel.StyleInner".
    b.Enum(
         name("StyleInner"), NuvBevelStyleInfo(), [Get](const C& c) { return Get(c).StyleInner(); },
         [Get](C& c, TNuvBevelStyle v) { Get(c).SetStyleInner(v); })
        .Enum(
            name("StyleOuter"), NuvBevelStyleInfo(), [Get](const C& c) { return Get(c).StyleOuter(); },
            [Get](C& c, TNuvBevelStyle v) { Get(c).SetStyleOuter(v); })
        .Int(
            name("WidthInner"), [Get](const C& c) { return Get(c).WidthInner(); },
            [Get](C& c, int v) { Get(c).SetWidthInner(v); })
        .Int(
            name("WidthOuter"), [Get](const C& c) { return Get(c).WidthOuter(); },
            [Get](C& c, int v) { Get(c).SetWidthOuter(v); })
        .Enum(
            name("Mode"), NuvBevelModeInfo(), [Get](const C& c) { return Get(c).Mode(); },
            [Get](C& c, TNuvBevelMode v) { Get(c).SetMode(v); })
        .Enum(
            name("StandardStyle"), EnumInfoOf<TNuvBorderStyle>(),
            [Get](const C& c) { return Get(c).StandardStyle(); },
            [Get](C& c, TNuvBorderStyle v) { Get(c).SetStandardStyle(v); });
}

} // namespace

// The thumb adds no properties of its own and lists only what its base class lists.
const TClassInfo& TNuvScrollBarThumb::StaticClassInfo() {
    static const TClassInfo info("TNuvScrollBarThumb", &TNuvCustomPanelFill::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvScrollBar::StaticClassInfo() {
    using C = TNuvScrollBar;
    // Built once by a lambda that runs on the first call; later calls return the same table.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvScrollBar", &TNuvCustomBevelPanel::StaticClassInfo());
        NuvPublishTheme(b);
        // Both bevels share one set of names, told apart only by prefix, as in "Bevel.Mode" and
        // "ThumbBevel.Mode".
        PublishBevel(
            b, "Bevel.", [](auto& c) -> auto& { return c.Bevel(); });
        PublishBevel(
            b, "ThumbBevel.", [](auto& c) -> auto& { return c.ThumbBevel(); });
        // A null setter makes a property read-only, as for TrackLength and Delta. Of the fill
        // object, only "Back.Style" is listed, through getter and setter lambdas.
        b.Bool("Flat", &C::Flat, &C::SetFlat)
            .Bool("HideFocus", &C::HideFocus, &C::SetHideFocus)
            .Int("Max", &C::Max, &C::SetMax)
            .Int("Min", &C::Min, &C::SetMin)
            .Int("Position", &C::Position, &C::SetPosition)
            .Int("SmallChange", &C::SmallChange, &C::SetSmallChange)
            .Int("LargeChange", &C::LargeChange, &C::SetLargeChange)
            .Int("ThumbLength", &C::ThumbLength, &C::SetThumbLength)
            .Int("TrackLength", &C::TrackLength, nullptr)
            .Int("BarWidth", &C::BarWidth, &C::SetBarWidth)
            .Enum("BackStyle", NuvBackStyleInfo(), &C::BackStyle, &C::SetBackStyle)
            .Enum("ThumbMode", NuvThumbModeInfo(), &C::ThumbMode, &C::SetThumbMode)
            .Bool("ThumbFlat", &C::ThumbFlat, &C::SetThumbFlat)
            .Color("ThumbColor", &C::ThumbColor, &C::SetThumbColor)
            .IntText("ThumbCursor", CursorText, CursorValue, &C::ThumbCursor, &C::SetThumbCursor)
            .Enum("Kind", NuvScrollBarKindInfo(), &C::Kind, &C::SetKind)
            .Int("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth)
            .Enum(
                "Back.Style", EnumInfoOf<TNuvFillStyle>(), [](const C& c) { return c.Back().Style(); },
                [](C& c, TNuvFillStyle v) { c.Back().SetStyle(v); })
            .Bool("AllowMousePos", &C::AllowMousePos, &C::SetAllowMousePos)
            .Bool("Ctl3D", &C::Ctl3D,
                  [](C& c, bool v) {
                      // Setting Ctl3D by name also clears ParentCtl3D in the same write. Setting
                      // ParentCtl3D by name leaves Ctl3D as it is.
                      c.SetCtl3D(v);
                      c.SetParentCtl3D(false);
                  })
            .Bool("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D)
            .Bool("Transparent", &C::Transparent, &C::SetTransparent)
            .Bool("UseGlobalTimer", &C::UseGlobalTimer, &C::SetUseGlobalTimer)
            .Bool("CanBeFocused", &C::CanBeFocused, &C::SetCanBeFocused)
            .Int("Delta", &C::Delta, nullptr);
        // The finished table is kept by the static above and shared by every later call.
        return b.Build();
    }();
    return info;
}
