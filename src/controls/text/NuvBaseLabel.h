#pragma once
// The base of the pack's plain labels: windowless controls that draw a caption through the 3-D
// caption routine. It keeps what both labels share: the text format (nine alignment positions,
// ellipses, edit-control breaking, multi-line, accelerators), auto size, the blinking caption,
// the focus control reached by the accelerator, font smoothing and the validation message.

#include "controls/base/NuvGraphicControl.h"
#include "graphics/Nuv3DCaption.h"
#include "graphics/NuvShapeFill.h"
#include "platform/text/Text.h"
#include "platform/windows/Timers.h"

#include <cstdint>
#include <memory>
#include <string>

enum TNuvLabelOption : std::uint8_t { loPathEllipsis, loEndEllipsis, loEditControl, loShowLabelHint };
// A set of TNuvLabelOption bits (bit n for value n).
using TNuvLabelOptions = unsigned;
inline constexpr TNuvLabelOptions LabelOptionBit(TNuvLabelOption o) {
    return 1u << o;
}

class TNuvBaseLabel : public TNuvBaseGraphicControl {
    NUV_CLASS_INFO(TNuvBaseGraphicControl)

public:
    explicit TNuvBaseLabel(TComponent* AOwner);
    ~TNuvBaseLabel() override;

    [[nodiscard]] bool ShowAccelChar() const { return FAccelChar; }
    void SetShowAccelChar(bool Value);
    [[nodiscard]] bool DBControl() const { return FDBControl; }
    void SetDBControl(bool Value) { FDBControl = Value; }
    [[nodiscard]] bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    [[nodiscard]] TNuvAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TNuvAlignment Value);
    [[nodiscard]] TNuvLabelOptions Options() const { return FOptions; }
    void SetOptions(TNuvLabelOptions Value);
    // On, the caption is drawn antialiased; off, without antialiasing (hard glyph edges in the
    // font colour alone).
    [[nodiscard]] bool FontSmoothing() const { return FAntialiased; }
    void SetFontSmoothing(bool Value);
    // The platform's text is always smoothed unless a font asks for non-antialiased output.
    [[nodiscard]] static bool SystemFontSmoothingState() { return SystemFontSmoothing(); }
    // The label lies on the pack's status bar (its parent is one).
    [[nodiscard]] bool StatusBarControl() const { return StatusBarGap() >= 0; }
    [[nodiscard]] bool UseGlobalTimer() const { return FUseGlobalTimer; }
    void SetUseGlobalTimer(bool Value) { FUseGlobalTimer = Value; }
    void SetAutoSize(bool Value) override;
    // A status bar's gap depends on the parent, so auto size runs again with a new one.
    void SetParent(TWinControl* AParent) override;

    // ---- blinking ----------------------------------------------------------------------
    [[nodiscard]] bool Twinkle() const { return FTwinkle; }
    void SetTwinkle(bool Value);
    // Milliseconds of the shown and of the hidden phase.
    [[nodiscard]] int TwinkleVisible() const { return FTwinkleVisible; }
    void SetTwinkleVisible(int Value);
    [[nodiscard]] int TwinkleInVisible() const { return FTwinkleInVisible; }
    void SetTwinkleInVisible(int Value);
    // The colour of the hidden phase; clNone leaves the caption out.
    [[nodiscard]] TColor TwinkleColor() const { return FTwinkleColor; }
    void SetTwinkleColor(TColor Value);
    // The caption is in its shown phase.
    [[nodiscard]] bool TwinkleShown() const { return FTwinkleFlag; }

    // ---- focus control -----------------------------------------------------------------
    [[nodiscard]] TWinControl* FocusControl() const { return FControl; }
    void SetFocusControl(TWinControl* Value);
    [[nodiscard]] TWinControl* GetControl() const { return FControl; }

    // ---- validation target -------------------------------------------------------------
    // The caption shows the message. It is text from outside the label, so it is never taken
    // as a jump target.
    void SetErrorMessage(const std::string& Value, int ErrorLevel);
    [[nodiscard]] const std::string& GetLastErrorMessage() const { return FLastErrorMessage; }
    [[nodiscard]] int LastErrorLevel() const { return FLastErrorLevel; }
    [[nodiscard]] bool CaptionIsErrorMessage() const { return FCaptionIsMessage; }

    // Sizes the label to its caption (auto size).
    virtual void CorrectBounds() { AdjustBounds(); }

    // The text format the caption is drawn and measured with.
    [[nodiscard]] unsigned TextFlags() const;
    // The hint text in effect: with loShowLabelHint and no hint of its own, the caption.
    [[nodiscard]] virtual std::string LabelHint() const;

protected:
    // The gap of the status bar the label lies on, -1 when it lies on none.
    [[nodiscard]] int StatusBarGap() const;
    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    bool IsEmpty() override { return Caption().empty(); }

    // The caption effect the label draws and measures with.
    [[nodiscard]] virtual TNuv3DCaption* CaptionEffect() = 0;
    // Room kept around the measured caption.
    [[nodiscard]] virtual int AutoSizeMargin() { return 0; }
    // Whether the label sizes itself to its caption now.
    [[nodiscard]] virtual bool WantsAutoSize() const { return AutoSize(); }
    virtual void AdjustBounds();
    // The caption's block measured from Rect's top-left, Margin pixels of room around it.
    TRect MeasureCaption(const TRect& Rect, int Margin = 0);
    // The canvas font for the caption, with the label's smoothing.
    void PrepareFont(TCanvas& Canvas) const;
    // The colour of the current phase, or clNone when the caption is not drawn now.
    [[nodiscard]] TColor PhaseColor() const;

    bool FAccelChar = true;
    bool FDBControl = false;
    bool FTwinkle = false;
    bool FMultiLine = false;
    TNuvAlignment FAlignment = agTopLeft;
    TNuvLabelOptions FOptions = 0;
    std::unique_ptr<TTimer> FTwinkleTimer;
    int FTwinkleVisible = 700;
    int FTwinkleInVisible = 700;
    TColor FTwinkleColor = clNone;
    bool FTwinkleFlag = true;
    bool FAntialiased = false;
    bool FUseGlobalTimer = false;
    TWinControl* FControl = nullptr; // not owned; forgotten when it goes away

private:
    void TwinkleTick();
    // Sets the blink timer to the length of the phase the caption is in.
    void PhaseLength();
    void DialogChar(TMessage& m);

    std::string FLastErrorMessage;
    int FLastErrorLevel = 0;
    bool FCaptionIsMessage = false;
    TUpdateBracket FSettingMessage;
    TUpdateBracket FAdjusting;
};
