// The class tables of the list boxes. The custom layers publish what their published descendants
// share; "ThemeMode" is published by the lists that a child may follow.

#include "controls/base/NuvPublishedProps.h"
#include "controls/lists/NuvCheckListBox.h"
#include "controls/lists/NuvMultiColumnListBox.h"
#include "controls/text/NuvLabelPublished.h"
#include "platform/forms/Controls.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {
// Builds the reflection tables that expose the list boxes' properties by name, each entry a getter
// with an optional setter and, for many integers, a value range. Each StaticClassInfo returns a
// function-local static that is built on the first call and chained to its parent's table, so a
// lookup climbs from a concrete class through the TNuvCustomListBox layers or through the scroll
// box. The layers given an empty list add nothing and only link the chain. PublishCustomListBox
// adds the shared list settings to a builder that a concrete class then extends. TNuvListBox
// forwards most of its entries through lambdas to LB() or Header().
constexpr std::array<std::string_view, 4> FontStyleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
// Both "SelectedFontStyle" entries and "HeaderFont.Style" read their set members' names from this
// one table.
const TEnumInfo FontStylesInfo{"TFontStyle", FontStyleNames};

// The settings every published list of the TNuvCustomListBox line shares.
template <class C> TClassInfoBuilder<C>& PublishCustomListBox(TClassInfoBuilder<C>& b) {
    // Called as a statement of its own, so its result is not chained; the theme entries still go
    // into the same builder b, ahead of the entries below.
    NuvPublishTheme(b);
    // Returns the same builder, so a caller can keep adding its own entries, as TNuvCheckListBox
    // does; "Margin" takes 0 to 255.
    return b.Bool("ParentThemeMode", &C::ParentThemeMode, &C::SetParentThemeMode)
        .Bool("MultiLine", &C::MultiLine, &C::SetMultiLine)
        .Bool("Transparent", &C::Transparent, &C::SetTransparent)
        .Bool("VerticalScrollBar", &C::VerticalScrollBar, &C::SetVerticalScrollBar)
        .Bool("Flat", &C::Flat, &C::SetFlat)
        .Bool("HideFocus", &C::HideFocus, &C::SetHideFocus)
        .Bool("HorzGridLine", &C::HorzGridLine, &C::SetHorzGridLine)
        .Color("DisabledColor", &C::DisabledColor, &C::SetDisabledColor)
        .Color("SelectedColor", &C::SelectedColor, &C::SetSelectedColor)
        .Color("SelectedFontColor", &C::SelectedFontColor, &C::SetSelectedFontColor)
        .Set("SelectedFontStyle", FontStylesInfo, &C::SelectedFontStyle, &C::SetSelectedFontStyle)
        .Color("HorzGridColor", &C::HorzGridColor, &C::SetHorzGridColor)
        .Enum("HorzGridStyle", NuvPenStyleInfo(), &C::HorzGridStyle, &C::SetHorzGridStyle)
        .Bool("HideSelection", &C::HideSelection, &C::SetHideSelection)
        .Enum("LargeTextOptions", NuvListBoxLargeTextOptionsInfo(), &C::LargeTextOptions,
              &C::SetLargeTextOptions)
        .Int("Margin", &C::Margin, &C::SetMargin, 0, 255)
        .Bool("ItemAutoHeight", &C::ItemAutoHeight, &C::SetItemAutoHeight)
        .Bool("BeveledFocus", &C::BeveledFocus, &C::SetBeveledFocus)
        .Color("BevelFocusLightColor", &C::BevelFocusLightColor, &C::SetBevelFocusLightColor)
        .Color("BevelFocusShadowColor", &C::BevelFocusShadowColor, &C::SetBevelFocusShadowColor);
}
} // namespace

// The list's width of its widest item replaces the platform's settable scroll width.
const TClassInfo& TNuvCustomListBox::StaticClassInfo() {
    using C = TNuvCustomListBox;
    // A null setter makes "ScrollWidth" read-only. The static is built once, on the first call,
    // and every later call returns the same table.
    static const TClassInfo info =
        TClassInfoBuilder<C>("TNuvCustomListBox", &TCustomListBox::StaticClassInfo())
            .Int("ScrollWidth", &C::ScrollWidth, nullptr)
            .Build();
    return info;
}

// An empty list: lookups on this layer fall through to TNuvCustomListBox's table.
const TClassInfo& TNuvCustomImageListBox::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomImageListBox", &TNuvCustomListBox::StaticClassInfo(), {});
    return info;
}

// Adds nothing either; the check list's entries belong to TNuvCheckListBox below.
const TClassInfo& TNuvCustomCheckListBox::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomCheckListBox", &TNuvCustomImageListBox::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCheckListBox::StaticClassInfo() {
    using C = TNuvCheckListBox;
    // The lambda runs once, so the builder can be a named local that PublishCustomListBox fills
    // before the chain continues on the builder it returns.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvCheckListBox", &TNuvCustomCheckListBox::StaticClassInfo());
        // "Layout.*" entries reach the layout object through c.Layout() on every read and write.
        // "ListIndex" has only a minimum of 0, "DefaultItem" of -1, "GlyphNumber" of 1. "Value"
        // takes the whole 64-bit range, and "CheckedCount" is read-only.
        PublishCustomListBox(b)
            .Ref<TNuvCustomImageList>("ImageList", "image list", &C::ImageList, &C::SetImageList)
            .Int("ListIndex", &C::ListIndex, &C::SetListIndex, 0)
            .Int("DefaultItem", &C::DefaultItem, &C::SetDefaultItem, -1)
            .Set("Options", NuvImageBoxOptionsInfo(), &C::Options, &C::SetOptions)
            .Str("Delimiter", &C::DelimiterText, &C::SetDelimiterText)
            .Bool("ImagesOnly", &C::ImagesOnly, &C::SetImagesOnly)
            .Enum(
                "Layout.Alignment", NuvAlignmentInfo(), [](const C& c) { return c.Layout().Alignment(); },
                [](C& c, TNuvAlignment v) { c.Layout().SetAlignment(v); })
            .Enum(
                "Layout.AlignText2Glyph", EnumInfoOf<TNuvTextArrange>(),
                [](const C& c) { return c.Layout().AlignText2Glyph(); },
                [](C& c, TNuvTextArrange v) { c.Layout().SetAlignText2Glyph(v); })
            .Int(
                "Layout.OffsetX", [](const C& c) { return c.Layout().OffsetX(); },
                [](C& c, int v) { c.Layout().SetOffsetX(v); })
            .Int(
                "Layout.OffsetY", [](const C& c) { return c.Layout().OffsetY(); },
                [](C& c, int v) { c.Layout().SetOffsetY(v); })
            .Int(
                "Layout.Spacing", [](const C& c) { return c.Layout().Spacing(); },
                [](C& c, int v) { c.Layout().SetSpacing(v); })
            .Int("GlyphNumber", &C::GlyphNumber, &C::SetGlyphNumber, 1, std::numeric_limits<int>::max())
            .Int("GlyphColumn", &C::GlyphColumn, &C::SetGlyphColumn, 0, std::numeric_limits<int>::max())
            .Bool("BtnAllowUnselect", &C::BtnAllowUnselect, &C::SetBtnAllowUnselect)
            .Enum("BtnMode", NuvButtonListModeInfo(), &C::BtnMode, &C::SetBtnMode)
            .Bool("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Bool("BtnFlat", &C::BtnFlat, &C::SetBtnFlat)
            .Bool("BtnDefault", &C::BtnDefault, &C::SetBtnDefault)
            .Int("BtnGap", &C::BtnGap, &C::SetBtnGap, 0, 255)
            .Bool("SelectByClick", &C::SelectByClick, &C::SetSelectByClick)
            .Int("Value", &C::Value, &C::SetValue, std::numeric_limits<std::int64_t>::min(),
                 std::numeric_limits<std::int64_t>::max())
            .Int("CheckedCount", &C::CheckedCount, nullptr);
        // Build turns the collected entries into the table that the static keeps.
        return b.Build();
    }();
    return info;
}

const TClassInfo& TNuvHeaderControl::StaticClassInfo() {
    using C = TNuvHeaderControl;
    static const TClassInfo info = [] {
        // The header chains to the platform's THeaderControl table, not to a list's.
        TClassInfoBuilder<C> b("TNuvHeaderControl", &THeaderControl::StaticClassInfo());
        // The three theme entries are added one by one here, and "ParentThemeMode" lets the header
        // follow its parent's mode.
        b.Enum("ThemeMode", NuvThemeModeInfo(), &C::ThemeMode, &C::SetThemeMode)
            .Bool("ThemeGlobalMode", &C::ThemeGlobalMode, &C::SetThemeGlobalMode)
            .Bool("ParentThemeMode", &C::ParentThemeMode, &C::SetParentThemeMode);
        return b.Build();
    }();
    return info;
}

const TClassInfo& TNuvCustomScrollBox::StaticClassInfo() {
    // Chains to the bevel panel's table and adds nothing of its own.
    static const TClassInfo info("TNuvCustomScrollBox", &TNuvCustomBevelPanel::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvExtListBox::StaticClassInfo() {
    // Adds nothing; TNuvMyListBox, the inner list, builds on it.
    static const TClassInfo info("TNuvExtListBox", &TNuvCustomListBox::StaticClassInfo(), {});
    return info;
}

// The inner list publishes no "ThemeMode": it follows its container's.
const TClassInfo& TNuvMyListBox::StaticClassInfo() {
    // An empty list, so no entry is added at this level.
    static const TClassInfo info("TNuvMyListBox", &TNuvExtListBox::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvListBox::StaticClassInfo() {
    using C = TNuvListBox;
    static const TClassInfo info = [] {
        // Both the names and the enum info are static, so they live as long as the static table
        // built from them.
        static constexpr std::array<std::string_view, 3> listStyleNames{"lbStandard", "lbOwnerDrawFixed",
                                                                        "lbOwnerDrawVariable"};
        static const TEnumInfo listStyles{"TListBoxStyle", listStyleNames};
        // The parent is the scroll box rather than a list class, since the published list is a
        // container holding a header and an inner list.
        TClassInfoBuilder<C> b("TNuvListBox", &TNuvCustomScrollBox::StaticClassInfo());
        // Adds the panel's entries first, the same way PublishCustomListBox does for the lists.
        NuvPublishPanel(b);
        // "Bevel.StandardStyle" goes through c.Bevel(). The entries after "IniKey" live on the
        // inner list and are read and written through c.LB(). "Items" has one accessor that
        // returns the strings by reference, so edits go straight into the list. "ItemHeight" takes
        // 1 to 255. "Count" and "SelCount" are read-only. "Hint" is read from and written to the
        // inner list only.
        b.Enum(
             "Bevel.StandardStyle", EnumInfoOf<TNuvBorderStyle>(),
             [](const C& c) { return c.Bevel().StandardStyle(); },
             [](C& c, TNuvBorderStyle v) { c.Bevel().SetStandardStyle(v); })
            .Str("Delimiter", &C::DelimiterText, &C::SetDelimiterText)
            .Enum("GridLines", NuvLBGridLinesInfo(), &C::GridLines, &C::SetGridLines)
            .Enum("Style", listStyles, &C::Style, &C::SetStyle)
            .Color("SelectedFontColor", &C::SelectedFontColor, &C::SetSelectedFontColor)
            .Color("GridHorzColor", &C::GridHorzColor, &C::SetGridHorzColor)
            .Color("GridVertColor", &C::GridVertColor, &C::SetGridVertColor)
            .Color("SelectedColor", &C::SelectedColor, &C::SetSelectedColor)
            .Set("SelectedFontStyle", FontStylesInfo, &C::SelectedFontStyle, &C::SetSelectedFontStyle)
            .Int("VirtualWidth", &C::VirtualWidth, &C::SetVirtualWidth, 0, MaxControlExtent)
            .Set("ColumnOptions", NuvLabelOptionsInfo(), &C::ColumnOptions, &C::SetColumnOptions)
            .Enum("GridHorzStyle", NuvPenStyleInfo(), &C::GridHorzStyle, &C::SetGridHorzStyle)
            .Enum("GridVertStyle", NuvPenStyleInfo(), &C::GridVertStyle, &C::SetGridVertStyle)
            .Bool("VirtualAutoWidth", &C::VirtualAutoWidth, &C::SetVirtualAutoWidth)
            .Bool("AlternateColors", &C::AlternateColors, &C::SetAlternateColors)
            .Color("AltLineColor", &C::AltLineColor, &C::SetAltLineColor)
            .Color("AltFontColor", &C::AltFontColor, &C::SetAltFontColor)
            .Int("ColumnsWidth", &C::ColumnsWidth, nullptr)
            .Enum("IniUse", NuvIniUseInfo(), &C::IniUse, &C::SetIniUse)
            .Str("Section", &C::Section, &C::SetSection)
            .Str("IniKey", &C::IniKey, &C::SetIniKey)
            // The inner list's.
            .Strings("Items", [](C& c) -> TStrings& { return c.Items(); })
            .Int(
                "ItemIndex", [](const C& c) { return c.LB().ItemIndex(); },
                [](C& c, int v) { c.LB().SetItemIndex(v); })
            .Int(
                "ItemHeight", [](const C& c) { return c.LB().ItemHeight(); },
                [](C& c, int v) { c.LB().SetItemHeight(v); }, 1, 255)
            .Bool(
                "MultiSelect", [](const C& c) { return c.LB().MultiSelect(); },
                [](C& c, bool v) { c.LB().SetMultiSelect(v); })
            .Bool(
                "ExtendedSelect", [](const C& c) { return c.LB().ExtendedSelect(); },
                [](C& c, bool v) { c.LB().SetExtendedSelect(v); })
            .Bool(
                "Sorted", [](const C& c) { return c.LB().Sorted(); },
                [](C& c, bool v) { c.LB().SetSorted(v); })
            .Bool(
                "TabStop", [](const C& c) { return c.LB().TabStop(); },
                [](C& c, bool v) { c.LB().SetTabStop(v); })
            .Color(
                "Color", [](const C& c) { return c.LB().Color(); },
                [](C& c, TColor v) { c.LB().SetColor(v); })
            .Bool(
                "ItemAutoHeight", [](const C& c) { return c.LB().ItemAutoHeight(); },
                [](C& c, bool v) { c.LB().SetItemAutoHeight(v); })
            .Bool(
                "BeveledFocus", [](const C& c) { return c.LB().BeveledFocus(); },
                [](C& c, bool v) { c.LB().SetBeveledFocus(v); })
            .Int(
                "TopIndex", [](const C& c) { return c.LB().TopIndex(); },
                [](C& c, int v) { c.LB().SetTopIndex(v); })
            .Int(
                "Count", [](const C& c) { return c.LB().Count(); }, nullptr)
            .Int(
                "SelCount", [](const C& c) { return c.LB().SelCount(); }, nullptr)
            .Bool(
                "ShowHint", [](const C& c) { return c.ShowHint(); },
                [](C& c, bool v) {
                    // Setting the hint flag reaches the container and both children, so hints show
                    // whichever child the mouse is over; reading returns the container's flag.
                    c.SetShowHint(v);
                    c.LB().SetShowHint(v);
                    c.Header().SetShowHint(v);
                })
            .Bool(
                "ParentShowHint", [](const C& c) { return c.ParentShowHint(); },
                [](C& c, bool v) {
                    // Same fan-out for the parent flag: container first, then inner list and
                    // header.
                    c.SetParentShowHint(v);
                    c.LB().SetParentShowHint(v);
                    c.Header().SetParentShowHint(v);
                })
            .Str(
                "Hint", [](const C& c) { return c.LB().Hint(); },
                [](C& c, const std::string& v) { c.LB().SetHint(v); })
            // The header's.
            .Strings("HeaderSections", &C::HeaderSectionLines)
            .Int("HeaderHeight", &C::HeaderHeight, &C::SetHeaderHeight, 0, MaxControlExtent)
            .Bool("HeaderVisible", &C::HeaderVisible, &C::SetHeaderVisible)
            .Bool(
                "HeaderHotTrack", [](const C& c) { return c.Header().HotTrack(); },
                [](C& c, bool v) { c.Header().SetHotTrack(v); })
            .Bool(
                "HeaderFlat", [](const C& c) { return c.Header().Style() == hsFlat; },
                [](C& c, bool v) { c.Header().SetStyle(v ? hsFlat : hsButtons); })
            .Bool(
                "AllowResize", [](const C& c) { return c.Header().AllowResize(); },
                [](C& c, bool v) { c.Header().SetAllowResize(v); })
            .Str(
                "HeaderFont.Name", [](const C& c) { return c.Header().Font().Name(); },
                [](C& c, const std::string& v) { c.Header().Font().SetName(v); })
            .Int(
                "HeaderFont.Size", [](const C& c) { return c.Header().Font().Size(); },
                [](C& c, int v) { c.Header().Font().SetSize(v); })
            .Color(
                "HeaderFont.Color", [](const C& c) { return c.Header().Font().Color(); },
                [](C& c, TColor v) { c.Header().Font().SetColor(v); })
            .Set(
                "HeaderFont.Style", FontStylesInfo, [](const C& c) { return c.Header().Font().Style(); },
                [](C& c, TFontStyles v) { c.Header().Font().SetStyle(v); });
        // By this point the header entries are in. "HeaderSections" goes through
        // HeaderSectionLines. "HeaderFlat" reads true only for hsFlat and writes hsFlat or
        // hsButtons. The "HeaderFont.*" entries go through c.Header().Font().
        return b.Build();
    }();
    return info;
}
