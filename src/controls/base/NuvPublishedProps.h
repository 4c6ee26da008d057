#pragma once
// The published properties the descendants of the bases share, added to a class's table in one
// call, so each published control lists the same names with the same behaviour.

#include "controls/base/NuvBitmapList.h"
#include "controls/base/NuvControlTheme.h"
#include "graphics/NuvBevel.h"
#include "graphics/NuvGraph.h"
#include "platform/core/PublishedProperties.h"

// The value names of the bevel enumerations.
[[nodiscard]] const TEnumInfo& NuvBevelStyleInfo();
[[nodiscard]] const TEnumInfo& NuvBevelModeInfo();
// The value names of the toolkit's scroll codes, for the range controls' scroll events.
[[nodiscard]] const TEnumInfo& NuvScrollCodeInfo();

// ThemeMode, ThemeGlobalMode, StyleElements, and the stream-only "CtlXP".
template <class C> TClassInfoBuilder<C>& NuvPublishTheme(TClassInfoBuilder<C>& b) {
    return b.Enum("ThemeMode", NuvThemeModeInfo(), &C::ThemeMode, &C::SetThemeMode)
        .Bool("ThemeGlobalMode", &C::ThemeGlobalMode, &C::SetThemeGlobalMode)
        .Set("StyleElements", NuvStyleElementsInfo(), &C::StyleElements, &C::SetStyleElements)
        .Bool("CtlXP", &C::CtlXP, &C::SetCtlXP);
}

// The settings of an owned bevel, as "Bevel.<name>".
template <class C> TClassInfoBuilder<C>& NuvPublishBevel(TClassInfoBuilder<C>& b) {
    return b
        .Enum(
            "Bevel.StyleInner", NuvBevelStyleInfo(), [](const C& c) { return c.Bevel().StyleInner(); },
            [](C& c, TNuvBevelStyle v) { c.Bevel().SetStyleInner(v); })
        .Enum(
            "Bevel.StyleOuter", NuvBevelStyleInfo(), [](const C& c) { return c.Bevel().StyleOuter(); },
            [](C& c, TNuvBevelStyle v) { c.Bevel().SetStyleOuter(v); })
        .Int(
            "Bevel.WidthInner", [](const C& c) { return c.Bevel().WidthInner(); },
            [](C& c, int v) { c.Bevel().SetWidthInner(v); })
        .Int(
            "Bevel.WidthOuter", [](const C& c) { return c.Bevel().WidthOuter(); },
            [](C& c, int v) { c.Bevel().SetWidthOuter(v); })
        .Enum(
            "Bevel.Mode", NuvBevelModeInfo(), [](const C& c) { return c.Bevel().Mode(); },
            [](C& c, TNuvBevelMode v) { c.Bevel().SetMode(v); });
}

// The image a control shows from an image list: the list by its component name, and the image.
template <class C> TClassInfoBuilder<C>& NuvPublishImages(TClassInfoBuilder<C>& b) {
    return b.template Ref<TNuvCustomImageList>("ImageList", "image list", &C::ImageList, &C::SetImageList)
        .Int("ImageIndex", &C::ImageIndex, &C::SetImageIndex)
        .Int("ListIndex", &C::ListIndex, &C::SetListIndex);
}

// The panel settings every published panel shares.
template <class C> TClassInfoBuilder<C>& NuvPublishPanel(TClassInfoBuilder<C>& b) {
    NuvPublishTheme(b);
    NuvPublishBevel(b);
    b.Bool("ParentBackground", &C::ParentBackground, &C::SetParentBackground)
        .Bool("Transparent", &C::Transparent, &C::SetTransparent)
        .Bool("Flat", &C::Flat, &C::SetFlat)
        .Bool("Ctl3D", &C::Ctl3D, &C::SetCtl3D)
        .Bool("NoHandleUpdate", &C::NoHandleUpdate, &C::SetNoHandleUpdate)
        .Bool("AllowMoving", &C::AllowMoving, &C::SetAllowMoving)
        .Bool("AllowSizing", &C::AllowSizing, &C::SetAllowSizing)
        .Bool("ControlLocked", &C::ControlLocked, &C::SetControlLocked)
        .Bool("SizeGrip", &C::SizeGrip, &C::SetSizeGrip);
    return NuvPublishImages(b);
}
