// The class tables of the check and radio groups and of their buttons.

#include "controls/buttons/NuvButtonGroup.h"

#include <vector>

namespace {

// Items is set as a whole: the new lines are checked against the group's limit before any of
// them is stored, so a refused text leaves the list as it was.
TPropInfo ItemsProperty() {
    // One entry serves both groups because the accessors go through TNuvCustomButtonGroup. For the
    // check group, the Limit lambda set in its constructor returns MaxValueItems, or -1 while
    // IgnoreValue is on.
    TPropInfo p;
    p.Name = "Items";
    p.Kind = tkStrings;
    p.GetStr = [](const TObject& o) {
        return StringsToPropText(static_cast<const TNuvCustomButtonGroup&>(o).Items());
    };
    p.SetStr = [](TObject& o, const std::string& v) {
        TStringList lines;
        StringsFromPropText(lines, v);
        static_cast<TNuvCustomButtonGroup&>(o).Items().Assign(lines);
    };
    return p;
}

// Adds the properties both concrete groups share on top of those from NuvPublishGroupBox. It
// returns the builder so each caller can chain the properties of its own kind after them.
template <class C> TClassInfoBuilder<C>& PublishButtonGroup(TClassInfoBuilder<C>& b) {
    NuvPublishGroupBox(b);
    // The BtnAlignment.* entries reach the alignment sub-object through its getter, so they appear
    // as flat dotted names. FocusedIndex gets a null setter, which makes it read-only; it reports
    // the focused button's index, or -1 when none has focus. GlyphSize (0..255), ItemHeight
    // (-1..32767) and ItemOffset (±32767) pass their ranges to the builder. Ref needs the template
    // keyword because b's type depends on C.
    b.Enum(
         "BtnAlignment.Alignment", NuvAlignmentInfo(),
         [](const C& c) { return c.BtnAlignment().Alignment(); },
         [](C& c, TNuvAlignment v) { c.BtnAlignment().SetAlignment(v); })
        .Enum(
            "BtnAlignment.AlignText2Glyph", TNuvButtonControl::TextArrangeInfo(),
            [](const C& c) { return c.BtnAlignment().AlignText2Glyph(); },
            [](C& c, TNuvTextArrange v) { c.BtnAlignment().SetAlignText2Glyph(v); })
        .Int(
            "BtnAlignment.OffsetX", [](const C& c) { return c.BtnAlignment().OffsetX(); },
            [](C& c, int v) { c.BtnAlignment().SetOffsetX(v); })
        .Int(
            "BtnAlignment.OffsetY", [](const C& c) { return c.BtnAlignment().OffsetY(); },
            [](C& c, int v) { c.BtnAlignment().SetOffsetY(v); })
        .Int(
            "BtnAlignment.Spacing", [](const C& c) { return c.BtnAlignment().Spacing(); },
            [](C& c, int v) { c.BtnAlignment().SetSpacing(v); })
        .Int("Columns", &C::Columns, &C::SetColumns)
        .Int("FocusedIndex", &C::FocusedIndex, nullptr)
        .Bool("FlatGlyphs", &C::FlatGlyphs, &C::SetFlatGlyphs)
        .Enum("FocusStyle", TNuvButtonControl::FocusStyleInfo(), &C::FocusStyle, &C::SetFocusStyle)
        .Color("FocusColor", &C::FocusColor, &C::SetFocusColor)
        .Bool("UseFocusColor", &C::UseFocusColor, &C::SetUseFocusColor)
        .template Ref<TNuvCustomImageList>("GlyphImageList", "image list", &C::GlyphImageList,
                                           &C::SetGlyphImageList)
        .Int("GlyphImageIndex", &C::GlyphImageIndex, &C::SetGlyphImageIndex)
        .Int("GlyphListIndex", &C::GlyphListIndex, &C::SetGlyphListIndex)
        .Bool("GlyphFlat", &C::GlyphFlat, &C::SetGlyphFlat)
        .Int("GlyphSize", &C::GlyphSize, &C::SetGlyphSize, 0, 255)
        .Bool("GlyphTransparent", &C::GlyphTransparent, &C::SetGlyphTransparent)
        .Color("GlyphTransparentColor", &C::GlyphTransparentColor, &C::SetGlyphTransparentColor)
        .Enum("HelpContextBtn", NuvChildHelpContextIDInfo(), &C::HelpContextBtn, &C::SetHelpContextBtn)
        .Int("ItemHeight", &C::ItemHeight, &C::SetItemHeight, -1, 32767)
        .Int("ItemOffset", &C::ItemOffset, &C::SetItemOffset, -32767, 32767)
        .Bool("MultiLine", &C::MultiLine, &C::SetMultiLine)
        .Bool("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
        .Bool("UseBitmap", &C::UseBitmap, &C::SetUseBitmap);
    // Font3D is given as an accessor that returns a reference, so NuvPublish3DCaption works on
    // each instance's own caption object rather than on a value.
    NuvPublish3DCaption(b, "Font3D", [](C& c) -> TNuv3DCaption& { return c.Font3D(); });
    return b;
}

// The builder's table with Items added.
TClassInfo WithItems(TClassInfo&& built) {
    // Copies the builder's own properties and appends Items after them. The table is then rebuilt
    // under the same name and parent, so only the property list differs from what the builder
    // made.
    std::vector<TPropInfo> props = built.OwnProperties();
    props.push_back(ItemsProperty());
    return TClassInfo(built.Name(), built.Parent(), std::move(props));
}

} // namespace

// The enum table behind the HelpContextBtn entry of the shared group properties.
const TEnumInfo& NuvChildHelpContextIDInfo() {
    return EnumInfoOf<TNuvChildHelpContextID>();
}

// The abstract classes list no properties of their own. They only link the parent chain: the
// button group to the group box, and the radio and check groups to the button group.
const TClassInfo& TNuvCustomButtonGroup::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomButtonGroup", &TNuvCustomGroupBox::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCustomRadioGroup::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomRadioGroup", &TNuvCustomButtonGroup::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCustomCheckGroup::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomCheckGroup", &TNuvCustomButtonGroup::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvRadioGroup::StaticClassInfo() {
    using C = TNuvRadioGroup;
    // Being a function-local static, the lambda runs once, on the first call. ItemIndex is chained
    // after the shared properties, and WithItems appends Items last.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvRadioGroup", &TNuvCustomRadioGroup::StaticClassInfo());
        PublishButtonGroup(b).Int("ItemIndex", &C::ItemIndex, &C::SetItemIndex);
        return WithItems(b.Build());
    }();
    return info;
}

const TClassInfo& TNuvCheckGroup::StaticClassInfo() {
    using C = TNuvCheckGroup;
    // Built as for the radio group, plus GlyphNumber with the same 1..3 range that SetGlyphNumber
    // clamps to, then Value and IgnoreValue. SetValue ignores its argument while IgnoreValue is
    // on. SetIgnoreValue throws when it is switched off with more items than MaxValueItems.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvCheckGroup", &TNuvCustomCheckGroup::StaticClassInfo());
        PublishButtonGroup(b)
            .Int("GlyphNumber", &C::GlyphNumber, &C::SetGlyphNumber, 1, 3)
            .Int("Value", &C::Value, &C::SetValue)
            .Bool("IgnoreValue", &C::IgnoreValue, &C::SetIgnoreValue);
        return WithItems(b.Build());
    }();
    return info;
}

// The group buttons publish what the check box and radio button do.
const TClassInfo& TNuvRadioGroupButton::StaticClassInfo() {
    static const TClassInfo info("TNuvRadioGroupButton", &TNuvRadioButton::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCheckGroupButton::StaticClassInfo() {
    static const TClassInfo info("TNuvCheckGroupButton", &TNuvCheckBox::StaticClassInfo(), {});
    return info;
}
