#pragma once
// The published list of the edit family, declared once: the settings the edit and the memo both
// list, in the order a listing shows them, and the places where each lists what is its own.

#include "controls/base/NuvPublishedProps.h"
#include "controls/edits/NuvEdit.h"

#include <functional>

// The value names of the text alignment of the edit family.
[[nodiscard]] const TEnumInfo& NuvEditAlignmentInfo();
[[nodiscard]] const TEnumInfo& NuvEditOptionsInfo();

// The edit options as a set, under the same name wherever a member of the family lists them.
template <class C> void NuvPublishEditOptions(TClassInfoBuilder<C>& b) {
    b.Set(
        "Options", NuvEditOptionsInfo(), [](const C& c) { return c.Options().Bits(); },
        [](C& c, unsigned long long v) { c.SetOptions(TNuvEditOptions::FromBits(v)); });
}

// What one member of the family lists of its own, by where it goes in the shared list. A slot
// left empty lists nothing there.
template <class C> struct TNuvEditOwnProperties {
    using TAdd = std::function<void(TClassInfoBuilder<C>&)>;
    TAdd AfterBevel = nullptr;
    TAdd AfterText = nullptr;
    TAdd AfterAlignment = nullptr;
    TAdd AfterMaxLength = nullptr;
    TAdd AfterReadOnly = nullptr;
    TAdd AtEnd = nullptr;
};

// Both list ParentThemeMode, each at its own place of its own part.
template <class C> TClassInfoBuilder<C>& NuvPublishEditParentThemeMode(TClassInfoBuilder<C>& b) {
    return b.Bool("ParentThemeMode", &C::ParentThemeMode, &C::SetParentThemeMode);
}

template <class C>
TClassInfoBuilder<C>& NuvPublishEditFamily(TClassInfoBuilder<C>& b, const TNuvEditOwnProperties<C>& Own) {
    const auto own = [&b](const typename TNuvEditOwnProperties<C>::TAdd& Add) {
        if (Add) Add(b);
    };
    NuvPublishTheme(b);
    NuvPublishBevel(b);
    own(Own.AfterBevel);
    b.Str("Text", &C::Text, &C::SetText);
    own(Own.AfterText);
    b.Enum("Alignment", NuvEditAlignmentInfo(), &C::Alignment, &C::SetAlignment);
    own(Own.AfterAlignment);
    b.Bool("DraggingAllowed", &C::DraggingAllowed, &C::SetDraggingAllowed)
        .Bool("Flat", &C::Flat, &C::SetFlat)
        .Bool("FocusOnMouseAbove", &C::FocusOnMouseAbove, &C::SetFocusOnMouseAbove)
        .Bool("HideSelection", &C::HideSelection, &C::SetHideSelection)
        .Color("HighlightBack", &C::HighlightBack, &C::SetHighlightBack)
        .Color("HighlightText", &C::HighlightText, &C::SetHighlightText)
        .With(NuvPublishImages<C>)
        .Int("MaxLength", &C::MaxLength, &C::SetMaxLength, 0);
    own(Own.AfterMaxLength);
    b.Bool("ReadOnly", &C::ReadOnly, &C::SetReadOnly);
    own(Own.AfterReadOnly);
    b.Bool("TabOnEnter", &C::TabOnEnter, &C::SetTabOnEnter)
        .Bool("Transparent", &C::Transparent, &C::SetTransparent);
    own(Own.AtEnd);
    return b;
}
