// The class tables of the memo; TNuvMemo publishes its settings by their stored names.

#include "controls/edits/NuvMemo.h"

#include "controls/base/NuvPublishedProps.h"

#include <array>
#include <string_view>

namespace {
constexpr std::array<std::string_view, 5> ScrollBarKindNames{"skHorizontal", "skVertical", "skBoth", "skAuto",
                                                             "skNone"};
const TEnumInfo ScrollBarKindInfo{"TNuvMemoScrollBarKind", ScrollBarKindNames};
constexpr std::array<std::string_view, 2> MarginAlignmentNames{"maLeft", "maRight"};
const TEnumInfo MarginAlignmentInfo{"TNuvMarginAlignment", MarginAlignmentNames};
constexpr std::array<std::string_view, 3> AlignmentNames{"taLeftJustify", "taRightJustify", "taCenter"};
const TEnumInfo MemoAlignmentInfo{"TAlignment", AlignmentNames};
} // namespace

const TEnumInfo& NuvMemoScrollBarKindInfo() {
    return ScrollBarKindInfo;
}

const TEnumInfo& NuvMarginAlignmentInfo() {
    return MarginAlignmentInfo;
}

const TClassInfo& TNuvMemoStrings::StaticClassInfo() {
    static const TClassInfo info("TNuvMemoStrings", &TStrings::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCustomMemo::StaticClassInfo() {
    using C = TNuvCustomMemo;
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
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvMemo", &TNuvCustomMemo::StaticClassInfo());
        NuvPublishTheme(b);
        NuvPublishBevel(b);
        b.Str("Text", &C::Text, &C::SetText)
            .Strings("Lines", [](C& c) -> TStrings& { return c.Lines(); })
            .Enum("Alignment", MemoAlignmentInfo, &C::Alignment, &C::SetAlignment)
            .Enum("ScrollBars", ScrollBarKindInfo, &C::ScrollBars, &C::SetScrollBars)
            .Bool("WordWrap", &C::WordWrap, &C::SetWordWrap)
            .Bool("WantReturns", &C::WantReturns, &C::SetWantReturns)
            .Bool("WantTabs", &C::WantTabs, &C::SetWantTabs)
            .Bool("Lined", &C::Lined, &C::SetLined)
            .Int("LineGap", &C::LineGap, &C::SetLineGap)
            .Int("TabChars", &C::TabChars, &C::SetTabChars, 1, 128)
            .Bool("IgnoreLastEmptyLine", &C::IgnoreLastEmptyLine, &C::SetIgnoreLastEmptyLine)
            .Color(
                "LineStyle.Color", [](const C& c) { return c.LineStyle().Color; },
                [](C& c, TColor v) {
                    TPen p = c.LineStyle();
                    p.Color = v;
                    c.SetLineStyle(p);
                })
            .Int(
                "LineStyle.Width", [](const C& c) { return c.LineStyle().Width; },
                [](C& c, int v) {
                    TPen p = c.LineStyle();
                    p.Width = v;
                    c.SetLineStyle(p);
                },
                0, 64)
            .Int(
                "Margin.Width", [](const C& c) { return c.Margin().Width(); },
                [](C& c, int v) { c.Margin().SetWidth(v); }, 0)
            .Enum(
                "Margin.Alignment", MarginAlignmentInfo, [](const C& c) { return c.Margin().Alignment(); },
                [](C& c, TNuvMarginAlignment v) { c.Margin().SetAlignment(v); })
            .Int(
                "HorizScrollBar.BarWidth", [](const C& c) { return c.HorizScrollBar().BarWidth(); },
                [](C& c, int v) { c.HorizScrollBar().SetBarWidth(v); })
            .Int(
                "VertScrollBar.BarWidth", [](const C& c) { return c.VertScrollBar().BarWidth(); },
                [](C& c, int v) { c.VertScrollBar().SetBarWidth(v); })
            .Color(
                "HorizScrollBar.Color", [](const C& c) { return c.HorizScrollBar().Color(); },
                [](C& c, TColor v) { c.HorizScrollBar().SetColor(v); })
            .Color(
                "VertScrollBar.Color", [](const C& c) { return c.VertScrollBar().Color(); },
                [](C& c, TColor v) { c.VertScrollBar().SetColor(v); })
            .Bool("AskForLoop", &C::AskForLoop, &C::SetAskForLoop)
            .Bool("DraggingAllowed", &C::DraggingAllowed, &C::SetDraggingAllowed)
            .Bool("Flat", &C::Flat, &C::SetFlat)
            .Bool("FocusOnMouseAbove", &C::FocusOnMouseAbove, &C::SetFocusOnMouseAbove)
            .Bool("HideSelection", &C::HideSelection, &C::SetHideSelection)
            .Color("HighlightBack", &C::HighlightBack, &C::SetHighlightBack)
            .Color("HighlightText", &C::HighlightText, &C::SetHighlightText)
            .Int("ImageIndex", &C::ImageIndex, &C::SetImageIndex)
            .Int("ListIndex", &C::ListIndex, &C::SetListIndex)
            .Int("MaxLength", &C::MaxLength, &C::SetMaxLength, 0)
            .Bool("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Bool("TabOnEnter", &C::TabOnEnter, &C::SetTabOnEnter)
            .Bool("Transparent", &C::Transparent, &C::SetTransparent)
            .Bool("ParentThemeMode", &C::ParentThemeMode, &C::SetParentThemeMode);
        return b.Build();
    }();
    return info;
}
