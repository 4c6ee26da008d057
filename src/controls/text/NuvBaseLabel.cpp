#include "controls/text/NuvBaseLabel.h"

#include "controls/base/NuvCaptionLayout.h"
#include "controls/base/NuvStatusBar.h"
#include "platform/raster/Canvas.h"
#include "platform/forms/Forms.h"
#include "themes/NuvVisualStyles.h"

#include <algorithm>

const TClassInfo& TNuvBaseLabel::StaticClassInfo() {
    static const TClassInfo info("TNuvBaseLabel", &TNuvBaseGraphicControl::StaticClassInfo(), {});
    return info;
}

TNuvBaseLabel::TNuvBaseLabel(TComponent* AOwner) : TNuvBaseGraphicControl(AOwner) {
    FAutoSize = true;
    FParentColor = true;
    FParentFont = true;
}

TNuvBaseLabel::~TNuvBaseLabel() {
    Destroying();
    FTwinkleTimer.reset();
    if (FControl) FControl->RemoveFreeNotification(this);
}

// ---- text format -----------------------------------------------------------------------------

unsigned TNuvBaseLabel::TextFlags() const {
    unsigned flags = NuvAlignmentTextFlags(FAlignment) | DT_EXPANDTABS | DT_WORDBREAK;
    if (FOptions & LabelOptionBit(loPathEllipsis)) flags |= DT_PATH_ELLIPSIS;
    if (FOptions & LabelOptionBit(loEndEllipsis)) flags |= DT_END_ELLIPSIS;
    if (FOptions & LabelOptionBit(loEditControl)) flags |= DT_EDITCONTROL;
    if (!FMultiLine) flags |= DT_SINGLELINE;
    if (!FAccelChar) flags |= DT_NOPREFIX;
    return flags | DrawTextBiDiModeFlagsReadingOnly();
}

void TNuvBaseLabel::SetShowAccelChar(bool Value) {
    if (!Store(FAccelChar, Value)) return;
    AdjustBounds();
    ObjectChanged(nullptr);
}

void TNuvBaseLabel::SetMultiLine(bool Value) {
    if (!Store(FMultiLine, Value)) return;
    AdjustBounds();
    ObjectChanged(nullptr);
}

void TNuvBaseLabel::SetAlignment(TNuvAlignment Value) {
    if (Store(FAlignment, Value)) ObjectChanged(nullptr);
}

void TNuvBaseLabel::SetOptions(TNuvLabelOptions Value) {
    if (!Store(FOptions, Value)) return;
    AdjustBounds();
    ObjectChanged(nullptr);
}

void TNuvBaseLabel::SetFontSmoothing(bool Value) {
    if (Store(FAntialiased, Value)) ObjectChanged(nullptr);
}

// The text layer smooths a font of default quality, so "off" has to ask for hard edges to show.
// Smoothing on asks for antialiased text whatever the desktop says; off leaves it to the desktop.
static TFontQuality SmoothingQuality(bool Antialiased) {
    return Antialiased ? fqAntialiased : fqDefault;
}

void TNuvBaseLabel::PrepareFont(TCanvas& Canvas) const {
    Canvas.Font() = Font();
    Canvas.Font().SetQuality(SmoothingQuality(FAntialiased));
}

int TNuvBaseLabel::StatusBarGap() const {
    const auto* bar = dynamic_cast<const INuvStatusBar*>(Parent());
    return bar ? std::max(0, bar->ControlGap()) : -1;
}

// ---- auto size -------------------------------------------------------------------------------

void TNuvBaseLabel::SetAutoSize(bool Value) {
    inherited::SetAutoSize(Value);
    AdjustBounds();
}

void TNuvBaseLabel::SetParent(TWinControl* AParent) {
    inherited::SetParent(AParent);
    AdjustBounds();
}

TRect TNuvBaseLabel::MeasureCaption(const TRect& Rect, int Margin) {
    TNuv3DCaption* effect = CaptionEffect();
    TFont font = Font();
    font.SetQuality(SmoothingQuality(FAntialiased));
    TRect r = Rect;
    // Measuring a turned caption stores the text's offsets in the caption object; that is not a
    // change the label has to react to.
    const bool wasUpdating = effect && effect->IsUpdating();
    if (effect && !wasUpdating) effect->BeginUpdate();
    CalcText3DRect(Caption(), effect, TextFlags(), Margin, FAccelChar, FMultiLine, font, r);
    if (effect && !wasUpdating) effect->EndUpdate(false);
    return r;
}

void TNuvBaseLabel::AdjustBounds() {
    if (FAdjusting.Active() || !WantsAutoSize() || Align() != alNone || IsLoading()) return;
    const TRect r = MeasureCaption(TRect(0, 0, Width(), Height()), AutoSizeMargin());
    // On a status bar the caption starts after the bar's gap, which the width makes room for.
    const int gap = std::max(0, StatusBarGap());
    const TUpdateScope adjusting(FAdjusting);
    SetBounds(Left(), Top(), r.Width() + gap, r.Height());
}

void TNuvBaseLabel::Loaded() {
    inherited::Loaded();
    AdjustBounds();
}

// ---- blinking --------------------------------------------------------------------------------

void TNuvBaseLabel::SetTwinkle(bool Value) {
    if (!Store(FTwinkle, Value)) return;
    if (Value && !IsDesigning()) {
        FTwinkleFlag = true;
        FTwinkleTimer = std::make_unique<TTimer>(nullptr);
        FTwinkleTimer->SetEnabled(Enabled());
        PhaseLength();
        FTwinkleTimer->SetOnTimer([this](TObject*) { TwinkleTick(); });
        return;
    }
    FTwinkleTimer.reset();
    if (!FTwinkleFlag) {
        FTwinkleFlag = true;
        ObjectChanged(nullptr);
    }
}

void TNuvBaseLabel::TwinkleTick() {
    FTwinkleFlag = !FTwinkleFlag;
    PhaseLength();
    if (Visible()) RefreshControl();
}

void TNuvBaseLabel::PhaseLength() {
    if (FTwinkleTimer)
        FTwinkleTimer->SetInterval(unsigned(std::max(1, FTwinkleFlag ? FTwinkleVisible : FTwinkleInVisible)));
}

// A new length reaches the phase that is running, not only the next one of its kind: a label
// switched on and then given its lengths blinks with those lengths from the start.
void TNuvBaseLabel::SetTwinkleVisible(int Value) {
    FTwinkleVisible = Value;
    if (FTwinkleFlag) PhaseLength();
}

void TNuvBaseLabel::SetTwinkleInVisible(int Value) {
    FTwinkleInVisible = Value;
    if (!FTwinkleFlag) PhaseLength();
}

void TNuvBaseLabel::SetTwinkleColor(TColor Value) {
    if (!Store(FTwinkleColor, Value)) return;
    if (!FTwinkleFlag) ObjectChanged(nullptr);
}

TColor TNuvBaseLabel::PhaseColor() const {
    if (!FTwinkleFlag) return FTwinkleColor;
    // A custom style that styles fonts gives the caption its label colour.
    if (!StyledByCustomStyle(seFont)) return Font().Color();
    const TColor styled = NuvVisualStyles().LabelTextColor();
    return styled != clNone ? styled : clWindowText;
}

// ---- focus control and accelerator -----------------------------------------------------------

void TNuvBaseLabel::SetFocusControl(TWinControl* Value) {
    TWinControl* was = FControl;
    if (!Store(FControl, Value)) return;
    if (was) was->RemoveFreeNotification(this);
    if (Value) Value->FreeNotification(this);
    AdjustBounds();
}

void TNuvBaseLabel::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FControl) FControl = nullptr;
}

void TNuvBaseLabel::DialogChar(TMessage& m) {
    if (FAccelChar && FControl && Enabled() && IsAccel(char32_t(m.WParam), Caption()) &&
        FControl->CanFocus()) {
        FControl->SetFocus();
        m.Result = 1;
        return;
    }
    inherited::Dispatch(m);
}

// ---- validation message and hint -------------------------------------------------------------

void TNuvBaseLabel::SetErrorMessage(const std::string& Value, int ErrorLevel) {
    FLastErrorMessage = Value;
    FLastErrorLevel = ErrorLevel;
    {
        const TUpdateScope setting(FSettingMessage);
        SetCaption(Value);
    }
    FCaptionIsMessage = true;
}

std::string TNuvBaseLabel::LabelHint() const {
    if (Hint().empty() && (FOptions & LabelOptionBit(loShowLabelHint))) return Caption();
    return Hint();
}

// ---- dispatch --------------------------------------------------------------------------------

void TNuvBaseLabel::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_DIALOGCHAR:
        return DialogChar(m);
    case CM_TEXTCHANGED:
        if (!FSettingMessage.Active()) FCaptionIsMessage = false;
        AdjustBounds();
        ObjectChanged(nullptr);
        return;
    case CM_FONTCHANGED:
        inherited::Dispatch(m);
        AdjustBounds();
        return;
    case CM_ENABLEDCHANGED:
        if (FTwinkleTimer) FTwinkleTimer->SetEnabled(Enabled());
        inherited::Dispatch(m);
        return;
    case CM_HINTSHOW:
        // Without a hint of its own the label may supply one (its caption, its target).
        if (Hint().empty())
            if (std::string supplied = LabelHint(); !supplied.empty())
                reinterpret_cast<THintInfo*>(m.LParam)->HintStr = TApplication::GetShortHint(supplied);
        inherited::Dispatch(m);
        return;
    default:
        inherited::Dispatch(m);
    }
}
