// The class tables of the typed and spin edits; TNuvSpinEdit publishes the settings by their
// stored names.

#include "controls/base/NuvPublishedProps.h"
#include "controls/buttons/NuvSpeedButton.h"
#include "controls/edits/NuvEditPublished.h"
#include "controls/edits/NuvSpinEdit.h"

// Returns the shared enumeration table for TNuvMaskType.
const TEnumInfo& NuvMaskTypeInfo() {
    return EnumInfoOf<TNuvMaskType>();
}

// Publishes no properties of its own (the empty list) and only links this class under
// TNuvCustomEdit's table. The next two tables do the same, chaining the ext spin edit under the
// mask edit and the integer spin edit under the ext spin edit.
const TClassInfo& TNuvCustomMaskEdit::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomMaskEdit", &TNuvCustomEdit::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCustomExtSpinEdit::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomExtSpinEdit", &TNuvCustomMaskEdit::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCustomSpinEdit::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomSpinEdit", &TNuvCustomExtSpinEdit::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvSpinEdit::StaticClassInfo() {
    using C = TNuvSpinEdit;
    // The lambda runs once, on the first call, while the function-local static is initialised. C++
    // makes that initialisation thread-safe, and later calls return the same table.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvSpinEdit", &TNuvCustomSpinEdit::StaticClassInfo());
        // The theme and bevel settings come from shared helpers and are added before the edit's
        // own entries.
        NuvPublishTheme(b);
        NuvPublishBevel(b);
        b.Enum("Alignment", NuvEditAlignmentInfo(), &C::Alignment, &C::SetAlignment)
            .Bool("AutoDisableButtons", &C::AutoDisableButtons, &C::SetAutoDisableButtons)
            .Bool("AutoSelect", &C::AutoSelect, &C::SetAutoSelect)
            .Bool("AutoSize", &C::AutoSize, &C::SetAutoSize)
            .Bool("CheckOnExitOnly", &C::CheckOnExitOnly, &C::SetCheckOnExitOnly)
            .Bool("Ctl3D", &C::Ctl3D, &C::SetCtl3D)
            .Enum("CustomButtonsStyle", NuvUserButtonStyleInfo(), &C::CustomButtonsStyle, &C::SetCustomButtonsStyle)
            // A few buttons of this width still add up within the layout's coordinates.
            .Int("CustomButtonWidth", &C::CustomButtonWidth, &C::SetCustomButtonWidth, 0, 32767)
            .Bool("CustomButtonParentCtlXP", &C::CustomButtonParentCtlXP, &C::SetCustomButtonParentCtlXP)
            .Bool("EditorEnabled", &C::EditorEnabled, &C::SetEditorEnabled)
            .Bool("ForceOverwriteMode", &C::ForceOverwriteMode, &C::SetForceOverwriteMode)
            // The first repeat waits Interval and 200 ms more: a minute at most keeps that in range.
            .Int("Interval", &C::Interval, &C::SetInterval, 1, 60000)
            .Int("LineSize", &C::LineSize, &C::SetLineSize)
            .Int("MaxLength", &C::MaxLength, &C::SetMaxLength, 0)
            .Int("MaxValue", &C::MaxValue, &C::SetMaxValue)
            .Int("MinValue", &C::MinValue, &C::SetMinValue);
        // The shared edit options are added between MinValue and PageSize.
        NuvPublishEditOptions(b);
        b.Int("PageSize", &C::PageSize, &C::SetPageSize)
            .Bool("ParentThemeMode", &C::ParentThemeMode, &C::SetParentThemeMode)
            .Bool("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Color("SpinBtnColor", &C::SpinBtnColor, &C::SetSpinBtnColor)
            .Bool("SpinBtnDiag", &C::SpinBtnDiag, &C::SetSpinBtnDiag)
            .Color("SpinBtnHotColor", &C::SpinBtnHotColor, &C::SetSpinBtnHotColor)
            .Int("SpinBtnWidth", &C::SpinBtnWidth, &C::SetSpinBtnWidth, -1)
            .Str("Suffix", &C::Suffix, &C::SetSuffix)
            .Bool("TabOnEnter", &C::TabOnEnter, &C::SetTabOnEnter)
            .Int("Value", &C::Value, &C::SetValue)
            // Read-only: the text follows the value.
            .Str("Text", &C::Text, nullptr);
        // The builder is consumed here; the finished table is what the static keeps.
        return b.Build();
    }();
    return info;
}
