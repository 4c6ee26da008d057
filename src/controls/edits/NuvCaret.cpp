/*
 * Turns the caret settings into a platform caret on the owner's window and follows its life with
 * two flags: FCreated once the platform caret is built, FShown while it is visible. The setters
 * clamp and store a value and call Changed; only the blink rate reaches a live caret at once.
 * CreateCaret sizes the caret from CaretSize and, in the bitmap style, takes the picture
 * CaretBitmap builds. ShowCaret applies BlinkRate and HideCaret restores the blink time recorded
 * at construction. Enable rebuilds and shows the caret, Disable hides and destroys it, and the
 * destructor destroys a caret that is still built.
 */
#include "controls/edits/NuvCaret.h"

#include "controls/base/NuvScale.h"
#include "platform/forms/Controls.h"
#include "platform/raster/ImageList.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <stdexcept>

TNuvCaret::TNuvCaret(TWinControl* AOwner) : TNuvObject(AOwner), FControl(AOwner) {
    // The blink time in force when the settings are made is kept so that RestoreBlinkTime can put
    // it back, and BlinkRate starts equal to it rather than the shape's default.
    FOldBlinkTime = WindowSystem().Caret().SystemBlinkTime;
    FBlinkRate = int(FOldBlinkTime);
}

TNuvCaret::~TNuvCaret() {
    if (FCreated) DestroyCaret();
}

void TNuvCaret::Assign(const TNuvObject& Source) {
    const auto* src = dynamic_cast<const TNuvCaret*>(&Source);
    if (!src) {
        TNuvObject::Assign(Source);
        return;
    }
    // Only the shape base is copied: style, width, height and blink rate. Bitmap, image list and
    // indexes stay as they were.
    static_cast<TNuvCaretShape&>(*this) = *src;
    Changed();
}

void TNuvCaret::SetStyle(TNuvCaretStyles Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Changed();
}

void TNuvCaret::SetWidth(int Value) {
    // The clamp runs before the equality check, so on a width of 0, SetWidth(-5) becomes 0,
    // changes nothing and calls no Changed.
    Value = std::clamp(Value, 0, 0xFFFF);
    if (FWidth == Value) return;
    FWidth = Value;
    Changed();
}

void TNuvCaret::SetHeight(int Value) {
    Value = std::clamp(Value, 0, 0xFFFF);
    if (FHeight == Value) return;
    FHeight = Value;
    Changed();
}

void TNuvCaret::SetBlinkRate(int Value) {
    Value = std::clamp(Value, 0, 0xFFFF);
    if (FBlinkRate == Value) return;
    FBlinkRate = Value;
    // A built caret takes the new rate at once; otherwise the rate is applied when the caret is
    // created or shown.
    if (FCreated) SetCaretBlinkTime(unsigned(FBlinkRate));
    Changed();
}

void TNuvCaret::SetBitmap(std::shared_ptr<TBitmap> Value) {
    FBitmap = std::move(Value);
    Changed();
}

void TNuvCaret::SetCaretBmpMode(TNuvCaretBitmap Value) {
    if (FBmpMode == Value) return;
    FBmpMode = Value;
    Changed();
}

void TNuvCaret::SetImageList(TCustomImageList* Value) {
    if (FImageList == Value) return;
    FImageList = Value;
    Changed();
}

void TNuvCaret::SetImageIndex(int Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Changed();
}

void TNuvCaret::SetListIndex(int Value) {
    Value = std::clamp(Value, 0, 0xFFFF);
    if (FListIndex == Value) return;
    FListIndex = Value;
    Changed();
}

// The line of the default caret and of the under and over bars is one device pixel at 100 % and
// MulDiv(1, M, D), at least one, at the owner's scale M/D (TNuvScale::Line): 1 at 125 %, 2 at
// 150 % and 200 %. Block and bitmap sizes are the user's own pixels.
TSize TNuvCaret::CaretSize() const {
    // Without an owner the line is one pixel.
    const int line = FControl ? NuvControlScale(*FControl).Line() : 1;
    switch (FStyle) {
    case csDefault: return {line, std::max(1, FFontHeight)};
    case csBlock:
    case csUnderBlock: return {FWidth, FHeight};
    case csUnder:
    case csOver: return {FWidth, line};
    case csBitmap: break;
    }
    // In the bitmap style the bitmap's own size is used only in cbBmpSize with a bitmap set;
    // tiled, stretched and image-list pictures are Width x Height.
    if (FBmpMode != cbBmpSize || !FBitmap) return {FWidth, FHeight};
    return {FBitmap->Width(), FBitmap->Height()};
}

// The caret's picture: the bitmap as it is, or tiled or stretched over Width x Height; an image
// of the image list stands in when no bitmap is set.
std::shared_ptr<const TBitmap> TNuvCaret::CaretBitmap() const {
    std::shared_ptr<TBitmap> source = FBitmap;
    // The image list stands in only for an index inside its range, and a failed GetBitmap drops
    // the source, so no picture results.
    if (!source && FImageList && FImageIndex >= 0 && FImageIndex < FImageList->Count()) {
        source = std::make_shared<TBitmap>(FImageList->Width(), FImageList->Height());
        if (!FImageList->GetBitmap(FImageIndex, *source)) source.reset();
    }
    if (!source || source->Width() <= 0 || source->Height() <= 0) return nullptr;
    if (FBmpMode == cbBmpSize) return source;
    // A Width or Height of 0 counts as 1, so the output bitmap is never empty.
    const int w = std::max(1, FWidth), h = std::max(1, FHeight);
    auto out = std::make_shared<TBitmap>(w, h);
    if (FBmpMode == cbStretch) {
        out->Canvas().StretchDraw(TRect(0, 0, w, h), *source);
    } else {
        // Tiling steps by the source size from the origin: a 16x16 source over 40x10 is drawn at x
        // = 0, 16 and 32, and the last column is cut off by the output's edge.
        for (int y = 0; y < h; y += source->Height())
            for (int x = 0; x < w; x += source->Width())
                out->Canvas().Draw(x, y, *source);
    }
    return out;
}

void TNuvCaret::CreateCaret() {
    // Without a window handle nothing is built and FCreated keeps its value.
    if (!FControl || !FControl->HandleAllocated()) return;
    const TSize size = CaretSize();
    std::shared_ptr<const TBitmap> bitmap = FStyle == csBitmap ? CaretBitmap() : nullptr;
    // Sizes below 1 are raised to 1.
    FCreated = ::CreateCaret(FControl->Handle(), bitmap, std::max(1, size.cx), std::max(1, size.cy));
    // A new caret starts hidden, so a ShowCaret must follow.
    FShown = false;
    if (FCreated) SetCaretBlinkTime(unsigned(FBlinkRate));
}

void TNuvCaret::DestroyCaret() {
    if (!FCreated) return;
    RestoreBlinkTime();
    // The platform caret is destroyed only while the owner's window still holds it; if another
    // window has taken it, only this object's flags are cleared.
    if (FControl && WindowSystem().Caret().Owner() == (FControl->HandleAllocated() ? FControl->Handle() : 0))
        ::DestroyCaret();
    FCreated = false;
    FShown = false;
}

void TNuvCaret::ShowCaret() {
    if (!FCreated || FShown) return;
    // The rate is set on each show because HideCaret put the old blink time back.
    SetCaretBlinkTime(unsigned(FBlinkRate));
    // FShown follows the platform call's result, so after a failed show a later ShowCaret tries
    // again.
    FShown = ::ShowCaret(FControl->Handle());
}

void TNuvCaret::HideCaret() {
    if (!FCreated || !FShown) return;
    ::HideCaret(FControl->Handle());
    RestoreBlinkTime();
    FShown = false;
}

void TNuvCaret::Enable() {
    if (!FCanEnable || !FControl || FControl->IsDesigning()) return;
    // An existing caret is destroyed first so that changed settings take effect in the new one.
    if (FCreated) DestroyCaret();
    CreateCaret();
    ShowCaret();
}

void TNuvCaret::Disable() {
    HideCaret();
    DestroyCaret();
}

void TNuvCaret::SetCaretPos(int X, int Y) {
    // Ignored until the caret is built and while the owner lacks the focus.
    if (!FCreated || !FControl || !FControl->Focused()) return;
    ::SetCaretPos(X, Y);
}

void TNuvCaret::RestoreBlinkTime() {
    SetCaretBlinkTime(FOldBlinkTime);
}
