#pragma once
// The application object's theming part: whether the platform's visual styles are wanted, the
// application-wide theme mode, and the propagation of a theme change to every form and control.

#include "platform/windows/TimerPool.h"
#include "platform/core/UpdateBracket.h"
#include "themes/NuvThemesCommonTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

// csDesktop, the scheme worked out from the desktop's appearance, comes last so that the others
// keep their ordinals.
#define NUV_COLOR_SCHEME_VALUES(V)                                                                           \
    V(csBlue)                                                                                                \
    V(csMetallic) V(csHomestead) V(csBlack) V(csVistaBasic) V(csCustom) V(csDefaultScheme) V(csUnknown)     \
    V(csDesktop)
NUV_ENUMERATION(TNuvColorScheme, NUV_COLOR_SCHEME_VALUES)

// The scheme names by value, as shown and stored.
inline constexpr std::array<std::string_view, 9> NuvColorSchemeNames{
    "Blue", "Metallic", "Homestead", "Black", "VistaBasic", "Custom", "Default", "Unknown", "Desktop"};

// The insert/overwrite and modifier-key state shared by every edit of the program.
#define NUV_EDIT_MODE_VALUES(V) V(emInsert) V(emShift) V(emCtrl) V(emAlt) V(emCaps) V(emNum) V(emScroll)
NUV_ENUMERATION(TNuvEditMode, NUV_EDIT_MODE_VALUES)
using TNuvEditModes = TNuvSetOf<TNuvEditMode>;

class TNuvApplication;
using TNuvApplicationEvent = std::function<void(TNuvApplication& Sender)>;

// A form or control as theme-change propagation sees it. The window layer adapts its forms and
// controls to this; the theme layer needs no more of them.
class INuvThemeChangeNode {
public:
    virtual ~INuvThemeChangeNode() = default;
    [[nodiscard]] virtual bool Visible() const = 0;
    // A control with a native window of its own (or the ability to have one).
    [[nodiscard]] virtual bool IsWindowed() const = 0;
    // Its native window exists.
    [[nodiscard]] virtual bool HandleAllocated() const = 0;
    // Direct child controls (windowed and graphic), in child order.
    [[nodiscard]] virtual int ControlCount() const = 0;
    // None when Index is no longer valid: a message handler may have changed the tree.
    virtual INuvThemeChangeNode* Control(int Index) = 0;
    // Delivers Msg with both parameters 0, synchronously.
    virtual void SendThemeMessage(unsigned Msg) = 0;
    // Control(Index)->SendThemeMessage(Msg), for a tree that can reach the child without handing
    // out a node for it.
    virtual void SendThemeMessageToControl(int Index, unsigned Msg) {
        if (INuvThemeChangeNode* child = Control(Index)) child->SendThemeMessage(Msg);
    }
    // Whether any direct child is windowed (a walk of windowed children can then be left out).
    [[nodiscard]] virtual bool HasWindowedControls() const { return ControlCount() > 0; }
    // Control(Index) when that is windowed, none otherwise, for a tree that can tell a windowless
    // child without a node.
    virtual INuvThemeChangeNode* WindowedControl(int Index) {
        INuvThemeChangeNode* child = Control(Index);
        return child && child->IsWindowed() ? child : nullptr;
    }
};

// The application's forms in the platform's form order.
class INuvThemeChangeForms {
public:
    virtual ~INuvThemeChangeForms() = default;
    [[nodiscard]] virtual int FormCount() const = 0;
    virtual INuvThemeChangeNode* Form(int Index) = 0;
    // None before the main form exists.
    virtual INuvThemeChangeNode* MainForm() = 0;
    // The outermost theme change has reached every form: no node handed out during it is held.
    virtual void ThemeChangeFinished() {}
};

class TNuvApplication {
public:
    TNuvApplication() = default;
    TNuvApplication(const TNuvApplication&) = delete;
    TNuvApplication& operator=(const TNuvApplication&) = delete;

    // Platform visual styles wanted; reads True only while they are also supported.
    [[nodiscard]] bool UseXPThemes() const;
    void SetUseXPThemes(bool Value);
    // Only the pack's controls follow theme changes: forms get no WM_THEMECHANGED.
    [[nodiscard]] bool UseXPThemesNuvOnly() const { return FUseXPThemesNuvOnly; }
    void SetUseXPThemesNuvOnly(bool Value);
    // The platform reports visual styles available and active.
    [[nodiscard]] bool XPThemesSupported() const;
    // A themed control still fills its client area with its own Color.
    [[nodiscard]] bool ThemeUseColorProperty() const { return FThemeUseColorProperty; }
    void SetThemeUseColorProperty(bool Value) { FThemeUseColorProperty = Value; }
    // The mode of controls whose ThemeGlobalMode switch is on.
    [[nodiscard]] TNuvThemeMode ThemeGlobalMode() const { return FThemeGlobalMode; }
    void SetThemeGlobalMode(TNuvThemeMode Value);

    // The forms a theme change reaches; none (the default) reaches nothing. Not owned: the window
    // layer installs it and removes it before it goes away.
    void SetThemeChangeForms(INuvThemeChangeForms* Forms) { FForms = Forms; }
    [[nodiscard]] INuvThemeChangeForms* ThemeChangeForms() const { return FForms; }

    // Sends CM_NUVTHEMECHANGED to every form; a visible form also passes it to its direct child
    // controls, WM_THEMECHANGED goes down its windowed descendants and, unless
    // UseXPThemesNuvOnly, to the form itself.
    void DoThemeChange();
    // The number of the theme change being propagated now, 0 when none is. Each propagation has
    // a number of its own: a control the change reaches by several paths (its parent's
    // forwarding, then the walk of windowed descendants) reacts to the first and ignores the rest.
    [[nodiscard]] std::uint64_t ThemeChangeInProgress() const {
        return FPropagating.Active() ? FThemeChangeSerial : 0;
    }

    // One state for all edits: emInsert off means typing overwrites. Storing a different value
    // raises OnEditModeChange (the new value is in place when it runs).
    [[nodiscard]] TNuvEditModes EditMode() const { return FEditMode; }
    void SetEditMode(TNuvEditModes Value);
    TNuvApplicationEvent OnEditModeChange;

    // The shared timer pool of controls whose UseGlobalTimer is on.
    [[nodiscard]] TTimerPool& GlobalTimer() { return FGlobalTimer; }

private:
    void SendToWindowedDescendants(INuvThemeChangeNode& Parent);

    bool FUseXPThemes = true;
    bool FUseXPThemesNuvOnly = false;
    bool FThemeUseColorProperty = true;
    TNuvThemeMode FThemeGlobalMode = ttmPlatform;
    INuvThemeChangeForms* FForms = nullptr;
    std::uint64_t FThemeChangeSerial = 0;
    TUpdateBracket FPropagating;
    TNuvEditModes FEditMode{emInsert};
    TTimerPool FGlobalTimer;
};

// The process-wide application object, created on first use.
TNuvApplication& NuvApplication();
