// The class tables of the combo boxes. The custom layers publish nothing of their own; the two
// published classes list what a form sets, the colour combo leaving out what it decides itself
// (its items, style, item height and text show but cannot be set by name).

#include "controls/base/NuvPublishedProps.h"
#include "controls/edits/NuvColorComboBox.h"
#include "platform/forms/Menus.h"

#include <stdexcept>

namespace {

// What both published combos share.
template <class C> TClassInfoBuilder<C>& PublishCombo(TClassInfoBuilder<C>& b) {
    // The shared theme and bound-label entries go onto the same builder first; the chain then
    // returns that builder, so each caller can append its own entries after the common ones.
    NuvPublishTheme(b);
    NuvPublishBoundLabel(b);
    return b.Bool("ParentThemeMode", &C::ParentThemeMode, &C::SetParentThemeMode)
        .Bool("Flat", &C::Flat, &C::SetFlat)
        .Bool("UseGlobalTimer", &C::UseGlobalTimer, &C::SetUseGlobalTimer)
        .Bool("Ctl3D", &C::Ctl3D, &C::SetCtl3D)
        .Bool("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D)
        .Int("HelpContext", &C::HelpContext, &C::SetHelpContext)
        .Enum("ImeMode", NuvImeModeInfo(), &C::ImeMode, &C::SetImeMode)
        .Str("ImeName", &C::ImeName, &C::SetImeName)
        .Enum("DragKind", EnumInfoOf<TDragKind>(), &C::DragKind, &C::SetDragKind)
        .Enum("ValidatedValue", NuvValidatedListValueInfo(), &C::ValidatedValue, &C::SetValidatedValue)
        .Str("ValidationMsgString", &C::ValidationMsgString, &C::SetValidationMsgString)
        .template Ref<TWinControl>("FocusControl", "control", &C::FocusControl, &C::SetFocusControl)
        .template Ref<TPopupMenu>("PopupMenu", "popup menu", &C::PopupMenu, &C::SetPopupMenu);
}

} // namespace

// The themed layer passes an empty property list, so its table adds nothing and only links to the
// standard combo box's table as its parent.
const TClassInfo& TNuvThemedComboBox::StaticClassInfo() {
    static const TClassInfo info("TNuvThemedComboBox", &TCustomComboBox::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCustomComboBox::StaticClassInfo() {
    // Like the themed layer, this one publishes nothing; it sits between the themed layer and the
    // two published combos, which both name it as their ancestor.
    static const TClassInfo info("TNuvCustomComboBox", &TNuvThemedComboBox::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvComboBox::StaticClassInfo() {
    using C = TNuvComboBox;
    // Built once, on the first call, by a lambda that is invoked at once; the local static then
    // gives every later call the same table.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvComboBox", &TNuvCustomComboBox::StaticClassInfo());
        // Interval is held to 1 through 60000 and MRUMax to 0 through 1000; MRUCount has no
        // setter, so a form can read it but never set it.
        PublishCombo(b)
            .Bool("Search", &C::Search, &C::SetSearch)
            .Int("Interval", &C::Interval, &C::SetInterval, 1, 60000)
            .Bool("MRUList", &C::MRUList, &C::SetMRUList)
            .Int("MRUMax", &C::MRUMax, &C::SetMRUMax, 0, 1000)
            .Int("MRUCount", &C::MRUCount, nullptr);
        // Build turns the chained entries into the table that becomes the static.
        return b.Build();
    }();
    return info;
}

const TClassInfo& TNuvCustomColorComboBox::StaticClassInfo() {
    // Another empty layer, placed between the custom combo and the published colour combo.
    static const TClassInfo info("TNuvCustomColorComboBox", &TNuvCustomComboBox::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvColorComboBox::StaticClassInfo() {
    using C = TNuvColorComboBox;
    static const TClassInfo info = [] {
        // The style names and their enum info are statics, so they stay alive as long as the table
        // whose Style entry uses them.
        static constexpr std::string_view comboStyleNames[] = {"csDropDown", "csSimple", "csDropDownList",
                                                               "csOwnerDrawFixed", "csOwnerDrawVariable"};
        static const TEnumInfo comboStyles{"TComboBoxStyle", comboStyleNames};
        TClassInfoBuilder<C> b("TNuvColorComboBox", &TNuvCustomColorComboBox::StaticClassInfo());
        PublishCombo(b)
            .Strings("CustomColors", [](C& c) -> TStrings& { return c.CustomColors(); })
            .Bool("CustomMode", &C::CustomMode, &C::SetCustomMode)
            .Set("DlgOptions", NuvColorDialogOptionsInfo(), &C::DlgOptions, &C::SetDlgOptions)
            .Int("DlgHelpContext", &C::DlgHelpContext, &C::SetDlgHelpContext)
            .Enum("DisplayStyle", NuvColorCBStyleInfo(), &C::DisplayStyle, &C::SetDisplayStyle)
            .Set("Options", NuvColorCBOptionsInfo(), &C::Options, &C::SetOptions)
            // NoColor reads as -1; a colour is written and read by its name or number.
            .IntText(
                "SelectedColor",
                [](long long v) { return v == -1 ? std::string("-1") : ColorToString(TColor(v)); },
                [](std::string_view text) -> std::optional<long long> {
                    // The text "-1" maps straight to -1. Any other text is parsed as a colour, and
                    // a parse that yields NoColor is also folded to -1, so both spellings of no
                    // colour read the same. Text that parses to no colour gives nullopt.
                    if (text == "-1") return -1;
                    if (const auto c = StringToColor(text)) return *c == NoColor ? -1 : (long long)*c;
                    return std::nullopt;
                },
                [](const C& c) -> long long {
                    // The integer getter mirrors the text form: NoColor travels as -1, and any
                    // other colour as its own number. The setter undoes this, so NoColor survives
                    // a round trip.
                    const TColor v = c.SelectedColor();
                    return v == NoColor ? -1 : (long long)v;
                },
                [](C& c, long long v) { c.SetSelectedColor(v == -1 ? NoColor : TColor(v)); })
            .Str("SelectedColorName", &C::SelectedColorName, nullptr)
            // The colour combo decides these itself: readable, not settable by name.
            .Enum("Style", comboStyles, &C::Style, nullptr)
            .Int("ItemHeight", &C::ItemHeight, nullptr)
            .Int("MaxLength", &C::MaxLength, nullptr)
            .Str(
                "Items", [](const C& c) { return StringsToPropText(c.Items()); }, nullptr)
            .Str(
                "Text", [](const C& c) { return c.Text(); }, nullptr);
        // Style, ItemHeight, MaxLength, Items and Text are added with no setters. A form can read
        // them but not set them; the colour combo decides them itself.
        return b.Build();
    }();
    return info;
}
