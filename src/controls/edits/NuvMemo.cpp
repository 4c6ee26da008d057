// The class tables of the memo; TNuvMemo publishes its settings by their stored names.

#include "controls/edits/NuvMemo.h"

#include "controls/edits/NuvEditPublished.h"

#include <array>
#include <string_view>

namespace {
// Each name is paired by TEnumInfo with the type name given, and the pair is published for the
// ScrollBars setting below; the maLeft/maRight list does the same for Margin.Alignment.
constexpr std::array<std::string_view, 5> ScrollBarKindNames{"skHorizontal", "skVertical", "skBoth", "skAuto",
                                                             "skNone"};
const TEnumInfo ScrollBarKindInfo{"TNuvMemoScrollBarKind", ScrollBarKindNames};
constexpr std::array<std::string_view, 2> MarginAlignmentNames{"maLeft", "maRight"};
const TEnumInfo MarginAlignmentInfo{"TNuvMarginAlignment", MarginAlignmentNames};

// What the memo lists of its own between Alignment and the family's behaviour settings.
void PublishMemoLayout(TClassInfoBuilder<TNuvMemo>& b) {
    using C = TNuvMemo;
    // Every entry publishes a stored name with its getter and setter; Int entries also give the
    // accepted range, so LineGap is held to the class's own MinLineGap..MaxLineGap and TabChars to
    // 1..128.
    b.Enum("ScrollBars", ScrollBarKindInfo, &C::ScrollBars, &C::SetScrollBars)
        .Bool("WordWrap", &C::WordWrap, &C::SetWordWrap)
        .Bool("WantReturns", &C::WantReturns, &C::SetWantReturns)
        .Bool("WantTabs", &C::WantTabs, &C::SetWantTabs)
        .Bool("Lined", &C::Lined, &C::SetLined)
        .Int("LineGap", &C::LineGap, &C::SetLineGap, C::MinLineGap, C::MaxLineGap)
        .Int("TabChars", &C::TabChars, &C::SetTabChars, 1, 128)
        .Bool("IgnoreLastEmptyLine", &C::IgnoreLastEmptyLine, &C::SetIgnoreLastEmptyLine)
        .Color(
            "LineStyle.Color", [](const C& c) { return c.LineStyle().Color; },
            [](C& c, TColor v) {
                // The setter takes a whole pen, so the current one is copied, one field is changed
                // and it is written back; this keeps the width when only the colour is set.
                TPen p = c.LineStyle();
                p.Color = v;
                c.SetLineStyle(p);
            })
        .Int(
            "LineStyle.Width", [](const C& c) { return c.LineStyle().Width; },
            [](C& c, int v) {
                // Same read-modify-write as the colour, here for the width, which is published in
                // the range 0..64.
                TPen p = c.LineStyle();
                p.Width = v;
                c.SetLineStyle(p);
            },
            0, 64)
        .Int(
            "Margin.Width", [](const C& c) { return c.Margin().Width(); },
            [](C& c, int v) { c.Margin().SetWidth(v); }, 0, TNuvMarginObject::MaxWidth)
        .Enum(
            "Margin.Alignment", MarginAlignmentInfo, [](const C& c) { return c.Margin().Alignment(); },
            [](C& c, TNuvMarginAlignment v) { c.Margin().SetAlignment(v); })
        .Int(
            "HorizScrollBar.BarWidth", [](const C& c) { return c.HorizScrollBar().BarWidth(); },
            [](C& c, int v) { c.HorizScrollBar().SetBarWidth(v); }, 0, TNuvMarginObject::MaxWidth)
        .Int(
            "VertScrollBar.BarWidth", [](const C& c) { return c.VertScrollBar().BarWidth(); },
            [](C& c, int v) { c.VertScrollBar().SetBarWidth(v); }, 0, TNuvMarginObject::MaxWidth)
        .Color(
            "HorizScrollBar.Color", [](const C& c) { return c.HorizScrollBar().Color(); },
            [](C& c, TColor v) { c.HorizScrollBar().SetColor(v); })
        .Color(
            "VertScrollBar.Color", [](const C& c) { return c.VertScrollBar().Color(); },
            [](C& c, TColor v) { c.VertScrollBar().SetColor(v); })
        .Bool("AskForLoop", &C::AskForLoop, &C::SetAskForLoop);
}
} // namespace

// Both accessors give other files the enum tables that live in this file's anonymous namespace.
const TEnumInfo& NuvMemoScrollBarKindInfo() {
    return ScrollBarKindInfo;
}

const TEnumInfo& NuvMarginAlignmentInfo() {
    return MarginAlignmentInfo;
}

// Publishes nothing of its own: the empty list leaves only what TStrings publishes.
const TClassInfo& TNuvMemoStrings::StaticClassInfo() {
    static const TClassInfo info("TNuvMemoStrings", &TStrings::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCustomMemo::StaticClassInfo() {
    using C = TNuvCustomMemo;
    // Each entry has a getter and a null setter, so Row, Column and FirstRow are listed for
    // reading only.
    static const TClassInfo info = TClassInfoBuilder<C>("TNuvCustomMemo", &TNuvBaseEdit::StaticClassInfo())
                                       // Queries of the lazily built layout, constant to the reader.
                                       .Int("Row", [](const C& c) { return const_cast<C&>(c).Row(); }, nullptr)
                                       .Int("Column", [](const C& c) { return const_cast<C&>(c).Column(); }, nullptr)
                                       .Int("FirstRow", [](const C& c) { return const_cast<C&>(c).FirstRow(); }, nullptr)
                                       .Build();
    return info;
}

const TClassInfo& TNuvMemo::StaticClassInfo() {
    using C = TNuvMemo;
    // The immediately invoked lambda runs once, when the function is first called; the
    // function-local static then returns the same table on every later call.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvMemo", &TNuvCustomMemo::StaticClassInfo());
        // The family helper publishes the settings shared by all edits and calls each hook at its
        // point: Lines after Text, the memo's layout settings after Alignment, and the parent
        // theme mode at the end.
        NuvPublishEditFamily<C>(b, {.AfterText =
                                        [](TClassInfoBuilder<C>& b) {
                                            b.Strings("Lines", [](C& c) -> TStrings& { return c.Lines(); });
                                        },
                                    .AfterAlignment = PublishMemoLayout,
                                    .AtEnd = NuvPublishEditParentThemeMode<C>});
        return b.Build();
    }();
    return info;
}
