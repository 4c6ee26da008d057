#pragma once
// A control's theme settings, one interface for every control of the pack whatever its toolkit
// base: the mode it asks for, whether its parent's or the application's mode rules instead, the
// mode that results, and what an application-wide custom style may restyle. Code holding a
// control of any class reaches them with dynamic_cast<INuvThemed*>.
//
// The settings live in the TNuvControlTheme held here, so the getters and setters are written
// once; a control answers only how it reacts to a change, through the protected virtuals.

#include "controls/base/NuvControlTheme.h"
#include "platform/forms/Controls.h"

class INuvThemed {
public:
    INuvThemed(const INuvThemed&) = delete;
    INuvThemed& operator=(const INuvThemed&) = delete;

    // ---- theme mode --------------------------------------------------------------------
    [[nodiscard]] TNuvThemeMode ThemeMode() const { return FTheme.ThemeMode(); }
    void SetThemeMode(TNuvThemeMode Value) {
        if (FTheme.SetThemeMode(Value)) DoThemeChanged();
    }
    [[nodiscard]] bool ThemeGlobalMode() const { return FTheme.ThemeGlobalMode(); }
    void SetThemeGlobalMode(bool Value) {
        if (FTheme.SetThemeGlobalMode(Value)) DoThemeChanged();
    }
    [[nodiscard]] bool ParentThemeMode() const { return FTheme.ParentThemeMode(); }
    void SetParentThemeMode(bool Value) {
        if (FTheme.SetParentThemeMode(Value)) DoThemeChanged();
    }
    // The mode every theme-services call of the control passes.
    [[nodiscard]] TNuvThemeMode GetEffectiveThemeMode() const { return FTheme.EffectiveMode(); }
    [[nodiscard]] bool IsThemed() const { return GetEffectiveThemeMode() != ttmNone; }
    // Older forms stored whether the control followed the platform's visual styles.
    [[nodiscard]] bool CtlXP() const { return FTheme.CtlXP(); }
    void SetCtlXP(bool Value) {
        if (FTheme.SetCtlXP(Value)) DoThemeChanged();
    }

    // ---- custom style ------------------------------------------------------------------
    // The parts an application-wide custom style may restyle.
    [[nodiscard]] TStyleElements StyleElements() const { return FTheme.StyleElements(); }
    void SetStyleElements(TStyleElements Value) {
        if (FTheme.SetStyleElements(Value)) StyleElementsChanged();
    }
    // An application-wide custom style is active and StyleElements lets it restyle Element.
    [[nodiscard]] bool StyledByCustomStyle(TStyleElement Element) const {
        return FTheme.StyledByCustomStyle(Element);
    }

protected:
    INuvThemed(TControl& Control, TNuvThemeMode Mode) : FTheme(Control, Mode) {}
    virtual ~INuvThemed() = default;

    // The control's reaction when the mode it paints in may have changed.
    virtual void DoThemeChanged() = 0;
    // Its reaction to a new StyleElements: a repaint unless it batches its own.
    virtual void StyleElementsChanged() { FTheme.Control().Invalidate(); }

    TNuvControlTheme FTheme;
};

// The theme settings with the image-list reference and the background effect, which the two
// control bases add (the lists and combo boxes show no image of their own).
class TNuvThemedImages : public INuvThemed {
public:
    [[nodiscard]] TCustomImageList* ImageList() const { return FTheme.ImageList(); }
    virtual void SetImageList(TCustomImageList* Value) {
        FTheme.SetImageList(Value);
        ImageListChanged(nullptr);
    }
    [[nodiscard]] int ImageIndex() const { return FTheme.ImageIndex(); }
    // Values below the base's lowest index are ignored.
    void SetImageIndex(int Value) {
        if (FTheme.SetImageIndex(Value, FLowestImageIndex)) ImageListChanged(nullptr);
    }
    [[nodiscard]] int ListIndex() const { return FTheme.ListIndex(); }
    void SetListIndex(int Value) {
        if (FTheme.SetListIndex(Value)) ImageListChanged(nullptr);
    }
    // True unless the list holds the selected image.
    [[nodiscard]] bool IMLEmpty() const { return FTheme.IMLEmpty(); }

    [[nodiscard]] TNuvBitmapEffectObject& BackFX() { return FTheme.BackFX(); }
    void SetBackFX(const TNuvBitmapEffectObject& Value) { FTheme.BackFX().Assign(Value); }

protected:
    TNuvThemedImages(TControl& Control, TNuvThemeMode Mode, int LowestImageIndex)
        : INuvThemed(Control, Mode), FLowestImageIndex(LowestImageIndex) {}

    // The control's reaction to a new list, index, or a change inside the list.
    virtual void ImageListChanged(TNuvObject* Sender) = 0;

private:
    int FLowestImageIndex;
};
