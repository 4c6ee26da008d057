#pragma once
// The two showcase pages of the demonstration window: every kind of control of the pack, painted
// by the current renderer, with a caption naming each. Nothing on them changes the theme; every
// control paints in ttmNative on its own (not its parent's mode), so it follows the renderer
// chosen on the Settings page, falls back to the platform theme when the renderer is switched
// off, and repaints on every theme change.
//
// Both build into Page, which they expect to be about 774 x 610 pixels. The controls are owned
// by Owner (the window) and carry the names the window's other code and tests look up.

class TComponent;
class TWinControl;

// "Standard themed controls": the speed-button row with its bitmap list, progress bars, check and
// radio groups, the list boxes, the edits, check box and radio button, scroll and track bars.
// NuvSpeedButton2 closes the form that Owner is (or that holds the button).
void CreateStandardControlsPage(TComponent& Owner, TWinControl& Page);

// "Additional themed controls": the button bar and the tool bar and tree view of the second
// control family.
void CreateAdditionalControlsPage(TComponent& Owner, TWinControl& Page);
