// The button bar's class table and the value names of its enumerations.

#include "controls/base/NuvPublishedProps.h"
#include "controls/containers/NuvButtonBar.h"

#include <array>
#include <string_view>

// Each of these functions builds its TEnumInfo once, on the first call, as a function-local
// static, and returns a reference to that same object on every later call.
const TEnumInfo& NuvButtonBarOrientationInfo() {
    static constexpr std::array<std::string_view, 2> Names{"bbHorizontal", "bbVertical"};
    static const TEnumInfo info{"TNuvButtonBarOrientation", Names};
    return info;
}

const TEnumInfo& NuvItemOrientationInfo() {
    // The store's text form writes a section's ItemOrientation with these names and reads it back
    // by looking them up. A name the lookup does not find fails the whole load, so renaming one
    // here stops earlier layout files from loading.
    static constexpr std::array<std::string_view, 3> Names{"ioVertical", "ioHorizontal", "ioAuto"};
    static const TEnumInfo info{"TNuvItemOrientation", Names};
    return info;
}

const TEnumInfo& NuvButtonBarFocusStyleInfo() {
    static constexpr std::array<std::string_view, 3> Names{"bfGlyph", "bfText", "bfGlyphText"};
    static const TEnumInfo info{"TNuvButtonBarFocusStyle", Names};
    return info;
}

const TEnumInfo& NuvBBIniSaveOptionInfo() {
    // These are the options published as IniSaveOptions. The store's ini reader and writer test
    // each one to decide whether its matching keys are read or written.
    static constexpr std::array<std::string_view, 10> Names{
        "ssSectionName",      "ssSectionListIndex", "ssIconState",   "ssItemNames", "ssItemImageIndex",
        "ssSectionScrollPos", "ssSectionHint",      "ssSectionOpen", "ssItemHint",  "ssItemEnabled"};
    static const TEnumInfo info{"TNuvBBIniSaveOption", Names};
    return info;
}

namespace {
// The captions of the sections, or of the open section's items, separated by commas.
std::string SectionCaptions(const TNuvButtonBar& c) {
    std::string out;
    // The first caption goes in without a comma and each later one after a comma. For example,
    // captions A, B and C give A,B,C, and no sections give an empty string.
    for (int i = 0; i < c.SectionCount(); ++i)
        out += (i ? "," : "") + c.Sections(i).Caption();
    return out;
}

std::string OpenItemCaptions(const TNuvButtonBar& c) {
    std::string out;
    // An Open value outside the sections, such as -1 or one past the last, yields an empty string
    // instead of asking Sections for an index it does not hold.
    if (c.Open() < 0 || c.Open() >= c.SectionCount()) return out;
    const TNuvButtonBarSection& s = c.Sections(c.Open());
    for (int j = 0; j < s.ItemCount(); ++j)
        out += (j ? "," : "") + s.Items(j).Caption();
    return out;
}
} // namespace

const TClassInfo& TNuvButtonBar::StaticClassInfo() {
    using C = TNuvButtonBar;
    // The table is built by a lambda that runs once, when the first call initializes the static;
    // later calls return the table already built.
    static const TClassInfo info = [] {
        // The builder is given the parent class's table. NuvPublishPanel adds the panel properties
        // before the bar's own, which follow in the chain below.
        TClassInfoBuilder<C> b("TNuvButtonBar", &TNuvCustomPanelFill::StaticClassInfo());
        NuvPublishPanel(b);
        // Each Int entry carries its lower and upper bound after the accessors, for example 1 to
        // 60000 for ScrollDelay. The Ini entries have no accessors on the bar itself, so lambdas
        // forward them to the section store. The entries at the end with a null setter are
        // read-only, and Open is the only one of them given a setter. SectionCaptions and
        // OpenItemCaptions are worked out from the current sections each time they are read.
        b.Enum("Orientation", NuvButtonBarOrientationInfo(), &C::Orientation, &C::SetOrientation)
            .Int("SectionBtnSize", &C::SectionBtnSize, &C::SetSectionBtnSize, 0, 32767)
            .Int("FixedSectionLeftBorder", &C::FixedSectionLeftBorder, &C::SetFixedSectionLeftBorder, -32768,
                 32767)
            .Int("FixedSectionRightBorder", &C::FixedSectionRightBorder, &C::SetFixedSectionRightBorder,
                 -32768, 32767)
            .Int("SmallItemHeight", &C::SmallItemHeight, &C::SetSmallItemHeight, -1, 32767)
            .Int("LargeItemHeight", &C::LargeItemHeight, &C::SetLargeItemHeight, -1, 32767)
            .Ref<TNuvCustomImageList>("LargeImageList", "image list", &C::LargeImageList,
                                      &C::SetLargeImageList)
            .Ref<TNuvCustomImageList>("SmallImageList", "image list", &C::SmallImageList,
                                      &C::SetSmallImageList)
            .Int("ScrollDelay", &C::ScrollDelay, &C::SetScrollDelay, 1, 60000)
            .Int("ScrollStep", &C::ScrollStep, &C::SetScrollStep, -1, 32767)
            .Color("FillSelectedColor", &C::FillSelectedColor, &C::SetFillSelectedColor)
            .Bool("FillSelectedItem", &C::FillSelectedItem, &C::SetFillSelectedItem)
            .Bool("TransparentButtons", &C::TransparentButtons, &C::SetTransparentButtons)
            .Bool("SingleSectionMode", &C::SingleSectionMode, &C::SetSingleSectionMode)
            .Bool("SoftScroll", &C::SoftScroll, &C::SetSoftScroll)
            .Bool("SaveAndRestore", &C::SaveAndRestore, &C::SetSaveAndRestore)
            .Bool("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Enum("FocusStyle", NuvButtonBarFocusStyleInfo(), &C::FocusStyle, &C::SetFocusStyle)
            .Bool("UseGlobalTimer", &C::UseGlobalTimer, &C::SetUseGlobalTimer)
            .Str(
                "IniKey", [](const C& c) { return c.SectionStore().IniKey(); },
                [](C& c, const std::string& v) { c.SectionStore().SetIniKey(v); })
            .Str(
                "IniSection", [](const C& c) { return c.SectionStore().IniSection(); },
                [](C& c, const std::string& v) { c.SectionStore().SetIniSection(v); })
            .Set(
                "IniSaveOptions", NuvBBIniSaveOptionInfo(),
                [](const C& c) { return c.SectionStore().IniSaveOptions(); },
                [](C& c, TNuvBBIniSaveOptions v) { c.SectionStore().SetIniSaveOptions(v); })
            .Enum(
                "IniUse", NuvIniUseInfo(), [](const C& c) { return c.SectionStore().IniUse(); },
                [](C& c, TNuvIniUse v) { c.SectionStore().SetIniUse(v); })
            // Public rather than published, listed for scripts.
            .Int("Open", &C::Open, &C::SetOpen)
            .Int("SelectedItem", &C::SelectedItem, nullptr)
            .Int("HighlightedItem", &C::HighlightedItem, nullptr)
            .Int("OldBarPos", &C::OldBarPos, nullptr)
            .Int("SectionCount", &C::SectionCount, nullptr)
            .Str("SectionCaptions", SectionCaptions, nullptr)
            .Str("OpenItemCaptions", OpenItemCaptions, nullptr);
        // Build turns the entries gathered above into the table kept in the static.
        return b.Build();
    }();
    return info;
}
