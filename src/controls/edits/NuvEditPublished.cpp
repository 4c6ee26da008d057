// The class tables of the edits; TNuvEdit lists the family's shared settings (NuvEditPublished.h)
// with its own, by their stored names.

#include "controls/edits/NuvEditPublished.h"

#include "controls/buttons/NuvSpeedButton.h"
#include "controls/edits/NuvEditAutoComplete.h"
#include "platform/forms/Forms.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace {
// Value names of the letter-case setting, listed under the type name TEditCharCase; the CharCase
// property below reads and writes its value through this table.
constexpr std::array<std::string_view, 3> CharCaseNames{"ecNormal", "ecUpperCase", "ecLowerCase"};
const TEnumInfo CharCaseInfo{"TEditCharCase", CharCaseNames};
constexpr std::array<std::string_view, 6> CaretStyleNames{"csDefault", "csBlock",  "csUnder",
                                                          "csOver",    "csBitmap", "csUnderBlock"};
// Value names for the Caret.Style property below, under the type name TNuvCaretStyles.
const TEnumInfo CaretStyleInfo{"TNuvCaretStyles", CaretStyleNames};
constexpr std::array<std::string_view, 3> CaretBitmapNames{"cbBmpSize", "cbTile", "cbStretch"};
// Value names for the Caret.CaretBmpMode property below, under the type name TNuvCaretBitmap.
const TEnumInfo CaretBitmapInfo{"TNuvCaretBitmap", CaretBitmapNames};

// The edit's own settings, each run at its place in the family's list: after Alignment...
void PublishEditBehaviour(TClassInfoBuilder<TNuvEdit>& b) {
    using C = TNuvEdit;
    // A component shared from another form is named with that form ("Form2.Complete1").
    b.Ref<TNuvEditAutoComplete>("AutoComplete", "auto-completion component", &C::AutoComplete,
                                &C::SetAutoComplete)
        .Bool("AutoSelect", &C::AutoSelect, &C::SetAutoSelect)
        .Bool("AutoSize", &C::AutoSize, &C::SetAutoSize)
        .Enum(
            "Caret.Style", CaretStyleInfo, [](const C& c) { return c.Caret().Style(); },
            [](C& c, TNuvCaretStyles v) { c.Caret().SetStyle(v); })
        .Int(
            "Caret.Width", [](const C& c) { return c.Caret().Width(); },
            [](C& c, int v) { c.Caret().SetWidth(v); }, 0, 65535)
        .Int(
            "Caret.Height", [](const C& c) { return c.Caret().Height(); },
            [](C& c, int v) { c.Caret().SetHeight(v); }, 0, 65535)
        .Int(
            "Caret.BlinkRate", [](const C& c) { return c.Caret().BlinkRate(); },
            [](C& c, int v) { c.Caret().SetBlinkRate(v); }, 0, 65535)
        .Enum(
            "Caret.CaretBmpMode", CaretBitmapInfo, [](const C& c) { return c.Caret().CaretBmpMode(); },
            [](C& c, TNuvCaretBitmap v) { c.Caret().SetCaretBmpMode(v); })
        .Int(
            "Caret.ImageIndex", [](const C& c) { return c.Caret().ImageIndex(); },
            [](C& c, int v) { c.Caret().SetImageIndex(v); })
        .Int(
            "Caret.ListIndex", [](const C& c) { return c.Caret().ListIndex(); },
            [](C& c, int v) { c.Caret().SetListIndex(v); }, 0, 65535)
        .Bool(
            "Caret.CanEnable", [](const C& c) { return c.Caret().CanEnable(); },
            [](C& c, bool v) { c.Caret().SetCanEnable(v); })
        .Enum("CharCase", CharCaseInfo, &C::CharCase, &C::SetCharCase)
        .Bool("Ctl3D", &C::Ctl3D, &C::SetCtl3D)
        .Str("CueBanner", &C::CueBanner, &C::SetCueBanner)
        .Enum("CustomButtonsStyle", NuvUserButtonStyleInfo(), &C::CustomButtonsStyle,
              &C::SetCustomButtonsStyle)
        .Int("CustomButtonWidth", &C::CustomButtonWidth, &C::SetCustomButtonWidth, 0, MaxControlExtent)
        .Bool("CustomButtonParentCtlXP", &C::CustomButtonParentCtlXP, &C::SetCustomButtonParentCtlXP);
}

// ... after MaxLength ...
void PublishEditInput(TClassInfoBuilder<TNuvEdit>& b) {
    using C = TNuvEdit;
    // The calls run in listing order, so the shared helpers put Options and then ParentThemeMode
    // between OEMConvert and PasswordChar.
    b.Bool("OEMConvert", &C::OEMConvert, &C::SetOEMConvert);
    NuvPublishEditOptions(b);
    NuvPublishEditParentThemeMode(b);
    // The password character is read and written as text through the PasswordCharText accessors,
    // so it is listed as a string.
    b.Str("PasswordChar", &C::PasswordCharText, &C::SetPasswordCharText);
}

// ... after ReadOnly ...
void PublishEditSpelling(TClassInfoBuilder<TNuvEdit>& b) {
    using C = TNuvEdit;
    // The reference is typed as a plain component, but SetSpellChecker throws
    // std::invalid_argument for one that is not a spell-check link and leaves the old checker
    // attached.
    b.Ref<TComponent>("SpellChecker", "spell checker", &C::SpellChecker, &C::SetSpellChecker)
        .Bool(
            "Spelling.LiveCheck", [](const C& c) { return c.Spelling().LiveCheck(); },
            [](C& c, bool v) { c.Spelling().SetLiveCheck(v); })
        .Bool(
            "Spelling.MenuSuggestions", [](const C& c) { return c.Spelling().MenuSuggestions(); },
            [](C& c, bool v) { c.Spelling().SetMenuSuggestions(v); })
        .Color(
            "Spelling.UnderlineColor", [](const C& c) { return c.Spelling().UnderlineColor(); },
            [](C& c, TColor v) { c.Spelling().SetUnderlineColor(v); });
}

// ... and at the end.
void PublishEditValidation(TClassInfoBuilder<TNuvEdit>& b) {
    using C = TNuvEdit;
    // Run from the AtEnd slot, so these two follow TabOnEnter and Transparent as the last entries
    // of the edit's list.
    b.Bool("UseGlobalTimer", &C::UseGlobalTimer, &C::SetUseGlobalTimer)
        .Str("ValidationMsgString", &C::ValidationMsgString, &C::SetValidationMsgString);
}
} // namespace

// The set that NuvPublishEditOptions lists as Options takes its value names from here.
const TEnumInfo& NuvEditOptionsInfo() {
    return EnumInfoOf<TNuvEditOption>();
}

// The family's Alignment property shares the general AlignmentInfo table rather than keeping its
// own names.
const TEnumInfo& NuvEditAlignmentInfo() {
    return AlignmentInfo;
}

const TClassInfo& TNuvBaseEdit::StaticClassInfo() {
    using C = TNuvBaseEdit;
    // A function-local static, so the table is built on the first call only and every later call
    // returns the same object; the base edit's entries follow those of TNuvCustomBevelPanel.
    static const TClassInfo info = TClassInfoBuilder<C>("TNuvBaseEdit", &TNuvCustomBevelPanel::StaticClassInfo())
                                       .Int("CurrentChar", &C::CurrentChar, &C::SetCurrentChar)
                                       .Int("SelStart", &C::SelStart, &C::SetSelStart)
                                       .Int("SelLength", &C::SelLength, &C::SetSelLength)
                                       .Str("SelText", &C::SelText, &C::SetSelText)
                                       .Bool("Modified", &C::Modified, &C::SetModified)
                                       .Int("FirstLine", &C::FirstLine, nullptr)
                                       .Str("Delimiters", &C::DelimiterText, &C::SetDelimiterText)
                                       .Bool("AskForLoop", &C::AskForLoop, &C::SetAskForLoop)
                                       .Build();
    return info;
}

const TClassInfo& TNuvCustomEdit::StaticClassInfo() {
    // The custom edit lists nothing of its own: its table has an empty list and only points to the
    // base edit's.
    static const TClassInfo info("TNuvCustomEdit", &TNuvBaseEdit::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvEdit::StaticClassInfo() {
    using C = TNuvEdit;
    // An immediately invoked lambda lets the builder be handed to the family helper before Build
    // while the result still stays a static built once.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvEdit", &TNuvCustomEdit::StaticClassInfo());
        // AfterText is left empty, so nothing is listed between Text and Alignment; the
        // bound-label properties follow the bevel ones.
        NuvPublishEditFamily<C>(b, {.AfterBevel = NuvPublishBoundLabel<C>,
                                    .AfterAlignment = PublishEditBehaviour,
                                    .AfterMaxLength = PublishEditInput,
                                    .AfterReadOnly = PublishEditSpelling,
                                    .AtEnd = PublishEditValidation});
        return b.Build();
    }();
    return info;
}
