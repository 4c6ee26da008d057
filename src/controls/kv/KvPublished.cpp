// The class tables of the Kv tool bar, its buttons and the tree. Each publishes "ThemeMode", so
// children that follow their parent's mode (the tree's scroll bars) find it.

#include "controls/base/NuvPublishedProps.h"
#include "controls/kv/KvToolBar.h"
#include "controls/kv/KvXTree.h"

// Hot is published with no setter, so it can be read but not written: it follows the mouse through
// the button's press state.
const TClassInfo& TKvToolButton::StaticClassInfo() {
    using C = TKvToolButton;
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TKvToolButton", &TNuvBaseGraphicControl::StaticClassInfo());
        NuvPublishTheme(b)
            .Bool("ParentThemeMode", &C::ParentThemeMode, &C::SetParentThemeMode)
            .Enum("Style", KvToolButtonStyleInfo(), &C::Style, &C::SetStyle)
            .Bool("Down", &C::Down, &C::SetDown)
            .Int("ImageIndex", &C::ImageIndex, &C::SetImageIndex, -1)
            .Bool("Hot", &C::Hot, nullptr);
        return b.Build();
    }();
    return info;
}

const TClassInfo& TKvToolBar::StaticClassInfo() {
    using C = TKvToolBar;
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TKvToolBar", &TNuvCustomControl::StaticClassInfo());
        NuvPublishTheme(b)
            .Bool("ParentThemeMode", &C::ParentThemeMode, &C::SetParentThemeMode)
            .Bool("ShowCaptions", &C::ShowCaptions, &C::SetShowCaptions)
            .Bool("PlatformTransparent", &C::PlatformTransparent, &C::SetPlatformTransparent)
            .Bool("Transparent", &C::Transparent, &C::SetTransparent)
            .Int("ButtonCount", &C::ButtonCount, nullptr)
            .Int("ButtonHeight", &C::ButtonHeight, nullptr);
        return b.Build();
    }();
    return info;
}

const TClassInfo& TKvXTree::StaticClassInfo() {
    using C = TKvXTree;
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TKvXTree", &TNuvCustomControl::StaticClassInfo());
        NuvPublishTheme(b)
            .Bool("ParentThemeMode", &C::ParentThemeMode, &C::SetParentThemeMode)
            .Bool("ShowColumns", &C::ShowColumns, &C::SetShowColumns)
            .Strings("Sections", &C::SectionLines)
            .Int("HeaderHeight", &C::HeaderHeight, &C::SetHeaderHeight, 0, MaxControlExtent)
            .Int("LineHeight", &C::LineHeight, &C::SetLineHeight, 1, MaxControlExtent)
            .Int("ItemIndent", &C::ItemIndent, &C::SetItemIndent, 0, MaxControlExtent)
            .Int("FixedColumns", &C::FixedColumns, &C::SetFixedColumns, 0, MaxControlExtent)
            .Int("Gutter", &C::Gutter, &C::SetGutter, 0, MaxControlExtent)
            .Int("ScrollBarWidth", &C::ScrollBarWidth, &C::SetScrollBarWidth, 1, MaxControlExtent)
            .Bool("SortOnHeaderClick", &C::SortOnHeaderClick, &C::SetSortOnHeaderClick)
            .Int("SortColumn", &C::SortColumn, &C::SetSortColumn, -1, MaxControlExtent)
            .Bool("SortDescending", &C::SortDescending, &C::SetSortDescending)
            .Int("ItemIndex", &C::ItemIndex, &C::SetItemIndex, -1)
            .Str("SelectedText", &C::SelectedText, nullptr)
            .Bool("SelectedExpanded", &C::SelectedExpanded, &C::SetSelectedExpanded)
            .Int("TopRow", &C::TopRow, &C::SetTopRow, 0)
            .Int("RowCount", &C::RowCount, nullptr);
        return b.Build();
    }();
    return info;
}
