// The class tables of the page control and its pages. The custom layers publish nothing; a tab
// sheet publishes no ThemeMode, so a control placed on a page finds no parent mode to take.

#include "controls/base/NuvPublishedProps.h"
#include "controls/containers/NuvPageControl.h"

#include <stdexcept>

const TClassInfo& TNuvCustomSheet::StaticClassInfo() {
    // The list of properties is empty; only the parent link is given, so the properties the class
    // chain publishes come from TNuvCustomPanelFill and above.
    static const TClassInfo info("TNuvCustomSheet", &TNuvCustomPanelFill::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCustomSheetControl::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomSheetControl", &TNuvCustomPanel::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCustomTabControl::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomTabControl", &TNuvCustomSheetControl::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvTabSheet::StaticClassInfo() {
    using C = TNuvTabSheet;
    // The table is built once, on the first call, by the lambda. Initialising a local static is
    // thread-safe in C++11 and later.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvTabSheet", &TNuvCustomSheet::StaticClassInfo());
        // Whatever NuvPublishBevel publishes is added before the sheet's own properties.
        NuvPublishBevel(b);
        b.Bool("ParentBackground", &C::ParentBackground, &C::SetParentBackground)
            .Int("ImageIndex", &C::ImageIndex, &C::SetImageIndex)
            .Int("ListIndex", &C::ListIndex, &C::SetListIndex)
            .Bool("TabEnabled", &C::TabEnabled, &C::SetTabEnabled)
            .Bool("TabVisible", &C::TabVisible, &C::SetTabVisible)
            .Str("Description", &C::Description, &C::SetDescription)
            .Int("PageIndex", &C::PageIndex, &C::SetPageIndex);
        // The ActiveControl-style references are absent here: every entry reads and writes through
        // the sheet's own accessors.
        return b.Build();
    }();
    return info;
}

namespace {
// A page of the control by component name; the empty name stands for none.
TNuvTabSheet* PageByName(const TNuvPageControl& c, const std::string& name) {
    // An empty name sets no page, so assigning "" to ActivePage deactivates the page through
    // SetActiveSheet(nullptr).
    if (name.empty()) return nullptr;
    // Names are compared with SameText, and the first page that matches wins.
    for (int i = 0; i < c.PageCount(); ++i)
        if (SameText(c.Pages(i)->Name(), name)) return c.Pages(i);
    // The exception is raised before the setter runs, so an unknown name leaves the active page
    // and default page unchanged.
    throw std::invalid_argument("'" + name + "' is not a page of " + c.Name());
}

std::string PageName(const TNuvTabSheet* page) {
    // No page maps to the empty string, which PageByName reads back as none, so the value
    // round-trips.
    return page ? page->Name() : std::string();
}
} // namespace

const TClassInfo& TNuvPageControl::StaticClassInfo() {
    using C = TNuvPageControl;
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvPageControl", &TNuvCustomTabControl::StaticClassInfo());
        // The theme properties come first, ahead of the control's own list.
        NuvPublishTheme(b);
        // The four Int entries with -32768 and 32767 give the builder a 16-bit range for the sizes
        // and offsets.
        b.Bool("Transparent", &C::Transparent, &C::SetTransparent)
            .Bool("SaveResources", &C::SaveResources, &C::SetSaveResources)
            .Bool("StartFirstPage", &C::StartFirstPage, &C::SetStartFirstPage)
            .Bool("AutoFocus", &C::AutoFocus, &C::SetAutoFocus)
            .Bool("HotTrack", &C::HotTrack, &C::SetHotTrack)
            .Color("HotColor", &C::HotColor, &C::SetHotColor)
            .Bool("ParentBackground", &C::ParentBackground, &C::SetParentBackground)
            .Ref<TNuvCustomImageList>("ImageList", "image list", &C::ImageList, &C::SetImageList)
            .Int("ListIndex", &C::ListIndex, &C::SetListIndex)
            .Int("MinTabWidth", &C::MinTabWidth, &C::SetMinTabWidth, -32768, 32767)
            .Bool("MultiLine", &C::MultiLine, &C::SetMultiLine)
            .Int("OffsetX", &C::OffsetX, &C::SetOffsetX, -32768, 32767)
            .Int("OffsetY", &C::OffsetY, &C::SetOffsetY, -32768, 32767)
            .Set("Options", NuvTabOptionsInfo(), &C::Options, &C::SetOptions)
            .Bool("OwnerDraw", &C::OwnerDraw, &C::SetOwnerDraw)
            .Bool("RaggedRight", &C::RaggedRight, &C::SetRaggedRight)
            .Bool("ScrollOpposite", &C::ScrollOpposite, &C::SetScrollOpposite)
            .Bool("ShowTabs", &C::ShowTabs, &C::SetShowTabs)
            .Enum("TabAlignment", NuvAlignmentInfo(), &C::TabAlignment, &C::SetTabAlignment)
            .Color("TabBkColor", &C::TabBkColor, &C::SetTabBkColor)
            .Int("TabHeight", &C::TabHeight, &C::SetTabHeight, -32768, 32767)
            .Int("TabWidth", &C::TabWidth, &C::SetTabWidth, -32768, 32767)
            .Enum("TabPosition", TabPositionInfo(), &C::TabPosition, &C::SetTabPosition)
            .Enum("TabStyle", NuvTabStyleInfo(), &C::TabStyle, &C::SetTabStyle)
            .Str(
                "ActivePage", [](const C& c) { return PageName(c.ActivePage()); },
                [](C& c, const std::string& v) { c.SetActivePage(PageByName(c, v)); })
            .Bool("FreeClosedPages", &C::FreeClosedPages, &C::SetFreeClosedPages)
            .Str(
                "DefaultPage", [](const C& c) { return PageName(c.DefaultPage()); },
                [](C& c, const std::string& v) { c.SetDefaultPage(PageByName(c, v)); })
            // Public rather than published, listed for scripts.
            .Int("ActivePageIndex", &C::ActivePageIndex, &C::SetActivePageIndex)
            .Int("TabIndex", &C::TabIndex, &C::SetTabIndex)
            .Int("PageCount", &C::PageCount, nullptr)
            .Int("RowCount", &C::RowCount, nullptr)
            .Int("HotTabIndex", &C::HotTabIndex, nullptr);
        // The last three entries pass nullptr as the setter, so scripts can read them but cannot
        // write them.
        return b.Build();
    }();
    return info;
}
