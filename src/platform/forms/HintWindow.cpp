/*
 * Hint popup: constructed hidden in the info colours, created as a topmost tool popup that never
 * activates, sized by CalcHintRect, then placed and shown by ActivateHint and painted by Paint.
 * ActivateHint sets the caption before showing, and Paint draws the text inside a 3 by 2 pixel
 * inset that matches the padding CalcHintRect adds. Hit tests answer transparent, so the mouse
 * reaches the windows below.
 */
#include "platform/forms/HintWindow.h"

#include "platform/forms/Forms.h"

const TClassInfo& THintWindow::StaticClassInfo() {
    static const TClassInfo info("THintWindow", &TCustomControl::StaticClassInfo(), {});
    return info;
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    FVisible = false;
    FParentColor = false;
    FParentFont = false;
    FColor = clInfoBk;
    FFont.SetColor(clInfoText);
    // Without capture and click events, a press on the hint neither grabs the mouse nor raises
    // clicks.
    FControlStyle &= ~(csCaptureMouse | csClickEvents);
}

void THintWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP;
    // WS_EX_NOACTIVATE keeps the active form and its focus while the hint shows; WS_EX_TOPMOST
    // keeps the hint above other windows.
    params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
}

TRect THintWindow::CalcHintRect(int maxWidth, const std::string& hint) {
    // A 1x1 bitmap serves only as a canvas for measuring the text in the hint's font.
    TBitmap scratch(1, 1);
    TCanvas& measure = scratch.Canvas();
    measure.Font() = FFont;
    // A short hint is as wide as its text; a long one wraps at maxWidth.
    TRect r(0, 0, 0, 0);
    measure.DrawText(hint, r, DT_CALCRECT | DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    // Example: maxWidth 300 and a text 420 pixels wide is measured again wrapped at 300; a line
    // break forces the wrapped measure too, since a single line ignores it.
    if (r.Width() > maxWidth || hint.find('\n') != std::string::npos) {
        // std::max keeps the wrapping width at least 1 when maxWidth is zero or negative.
        r = TRect(0, 0, std::max(1, maxWidth), 0);
        measure.DrawText(hint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    }
    // Text inset: two pixels on each side plus the frame.
    return {0, 0, r.Right + 6, r.Bottom + 4};
}

void THintWindow::ActivateHint(const TRect& screenRect, const std::string& hint) {
    SetCaption(hint);
    TRect r = screenRect;
    // The rectangle is shifted, never resized, into the work area: right and bottom first, then
    // left and top, so a hint larger than the work area ends up aligned to its top-left. Example:
    // work area right 1920, hint right 2000, shifted 80 to the left.
    const TRect work = Screen().WorkAreaRect();
    if (r.Right > work.Right) r.Offset(work.Right - r.Right, 0);
    if (r.Bottom > work.Bottom) r.Offset(0, work.Bottom - r.Bottom);
    if (r.Left < work.Left) r.Offset(work.Left - r.Left, 0);
    if (r.Top < work.Top) r.Offset(0, work.Top - r.Top);
    SetBoundsRect(r);
    Show();
    // Repaints even when the window was already visible, so a new text replaces the old one.
    Invalidate();
}

void THintWindow::Paint() {
    TCanvas& c = Canvas();
    const TRect r = ClientRect();
    c.FillRect(r, FColor);
    c.Brush().Color = clWindowFrame;
    c.FrameRect(r);
    TRect text = r.Inflated(-3, -2);
    c.Font() = FFont;
    c.SetBkMode(bkTransparent);
    c.DrawText(FText, text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

void THintWindow::Dispatch(TMessage& m) {
    // The hint lets the mouse through to whatever is below it.
    if (m.Msg == WM_NCHITTEST) {
        m.Result = HTTRANSPARENT;
        return;
    }
    inherited::Dispatch(m);
}
