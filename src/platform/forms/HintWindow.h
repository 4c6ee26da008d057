#pragma once
// The hint window: a small top-level popup that never takes the focus, showing a text in the info
// colours with a one-pixel frame.

#include "platform/forms/Controls.h"

class THintWindow : public TCustomControl {
    NUV_CLASS_INFO(TCustomControl)

public:
    explicit THintWindow(TComponent* AOwner);
    // The size the hint needs, at (0, 0); the text wraps at maxWidth.
    [[nodiscard]] virtual TRect CalcHintRect(int maxWidth, const std::string& hint);
    // Shows the hint at a screen rectangle.
    virtual void ActivateHint(const TRect& screenRect, const std::string& hint);
    void ReleaseHandle() { Hide(); }

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void Dispatch(TMessage& Message) override;
};
