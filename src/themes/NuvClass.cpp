#include "themes/NuvClass.h"

#include "themes/NuvThemesConst.h"
#include "themes/NuvVisualStyles.h"

bool TNuvApplication::XPThemesSupported() const {
    const INuvVisualStyles& engine = NuvVisualStyles();
    return engine.Available() && engine.Enabled();
}

bool TNuvApplication::UseXPThemes() const {
    return FUseXPThemes && XPThemesSupported();
}

void TNuvApplication::SetUseXPThemes(bool Value) {
    if (Value == FUseXPThemes || (Value && !XPThemesSupported())) return;
    FUseXPThemes = Value;
    INuvVisualStyles& engine = NuvVisualStyles();
    if (!engine.Available()) return;
    if (FForms)
        if (INuvThemeChangeNode* main = FForms->MainForm()) main->SendThemeMessage(WM_THEMECHANGED);
    if (Value)
        engine.SetScope(vssNonClientAndControls);
    else if (!FUseXPThemesNuvOnly)
        engine.SetScope(vssNothing);
    DoThemeChange();
}

void TNuvApplication::SetUseXPThemesNuvOnly(bool Value) {
    if (Value == FUseXPThemesNuvOnly) return;
    FUseXPThemesNuvOnly = Value;
    if (Value && FThemeGlobalMode != ttmPlatform) {
        NuvVisualStyles().SetScope(vssNonClientAndControls);
        DoThemeChange();
    }
}

void TNuvApplication::SetEditMode(TNuvEditModes Value) {
    if (!Store(FEditMode, Value)) return;
    if (OnEditModeChange) OnEditModeChange(*this);
}

void TNuvApplication::SetThemeGlobalMode(TNuvThemeMode Value) {
    if (Value == FThemeGlobalMode) return;
    FThemeGlobalMode = Value;
    DoThemeChange();
}

// Children are fetched by index on every step and the counts re-read, because a control's
// reaction (re-creating its window, rebuilding children) may change the tree under the walk.
void TNuvApplication::DoThemeChange() {
    if (!FForms) return;
    ++FThemeChangeSerial;
    {
        const TUpdateScope propagating(FPropagating);
        for (int i = 0; i < FForms->FormCount(); ++i) {
            INuvThemeChangeNode* form = FForms->Form(i);
            if (!form) continue;
            form->SendThemeMessage(CM_NUVTHEMECHANGED);
            if (!form->Visible()) continue;
            for (int c = 0; c < form->ControlCount(); ++c)
                form->SendThemeMessageToControl(c, CM_NUVTHEMECHANGED);
            SendToWindowedDescendants(*form);
            if (!FUseXPThemesNuvOnly) form->SendThemeMessage(WM_THEMECHANGED);
        }
    }
    if (FForms && !FPropagating.Active()) FForms->ThemeChangeFinished();
}

void TNuvApplication::SendToWindowedDescendants(INuvThemeChangeNode& Parent) {
    // Nothing is sent while passing over windowless children, so nothing can change under the
    // walk: a parent without windowed children needs no walk, and its children are not read.
    if (!Parent.HasWindowedControls()) return;
    for (int c = 0; c < Parent.ControlCount(); ++c) {
        INuvThemeChangeNode* child = Parent.WindowedControl(c);
        if (!child) continue;
        if (child->HandleAllocated()) {
            child->SendThemeMessage(WM_THEMECHANGED);
            child = Parent.Control(c);
            if (!child) continue;
        }
        SendToWindowedDescendants(*child);
    }
}

TNuvApplication& NuvApplication() {
    static TNuvApplication application;
    return application;
}
