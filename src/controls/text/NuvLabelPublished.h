/*
 * NuvPublishLabel registers on a class-info builder the properties both labels share, binding each
 * name to getters and setters of C, and returns that builder so a caller can chain more.
 */
#pragma once
// The published properties both labels share.

#include "controls/base/NuvControlTheme.h"
#include "platform/core/PublishedProperties.h"

[[nodiscard]] const TEnumInfo& NuvLabelOptionsInfo();

template <class C> TClassInfoBuilder<C>& NuvPublishLabel(TClassInfoBuilder<C>& b) {
    // The template keyword before Ref is required because b's type depends on C.
    return b.Bool("Transparent", &C::Transparent, &C::SetTransparent)
        .Bool("ShowAccelChar", &C::ShowAccelChar, &C::SetShowAccelChar)
        .Bool("MultiLine", &C::MultiLine, &C::SetMultiLine)
        .Enum("Alignment", NuvAlignmentInfo(), &C::Alignment, &C::SetAlignment)
        .Set("Options", NuvLabelOptionsInfo(), &C::Options, &C::SetOptions)
        .Set("StyleElements", NuvStyleElementsInfo(), &C::StyleElements, &C::SetStyleElements)
        .Bool("Twinkle", &C::Twinkle, &C::SetTwinkle)
        .Int("TwinkleVisible", &C::TwinkleVisible, &C::SetTwinkleVisible)
        .Int("TwinkleInVisible", &C::TwinkleInVisible, &C::SetTwinkleInVisible)
        .Color("TwinkleColor", &C::TwinkleColor, &C::SetTwinkleColor)
        .template Ref<TWinControl>("FocusControl", "window control", &C::FocusControl, &C::SetFocusControl);
}
