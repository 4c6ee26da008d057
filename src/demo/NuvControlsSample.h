#pragma once
// A sample form that shows the control framework side by side in the three theme modes: for each
// of ttmNative, ttmPlatform and ttmNone a column of panels (bevel, window border, flat, size grip,
// a gradient fill panel with a transparent strip on it) and labels (3-D, turned, jump, blinking
// off). The program shows it until the demonstration window exists; a test renders it.

#include "platform/forms/Forms.h"

#include <memory>

// The form, not yet shown. Every control is owned by it.
[[nodiscard]] std::unique_ptr<TForm> CreateNuvControlsSampleForm();
