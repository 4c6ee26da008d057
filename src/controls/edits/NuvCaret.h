#pragma once
// The caret settings of the text controls and the platform caret built from them. The owner's
// window gets the caret while it has the focus: Enable builds and shows it, Disable hides and
// destroys it. The platform caret blinks at BlinkRate while this caret holds it; hiding,
// destroying and disabling put back the blink time there was when the settings were made.

#include "graphics/NuvObject.h"
#include "platform/raster/Bitmap.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <memory>

class TWinControl;
class TCustomImageList;

enum TNuvCaretStyles { csDefault, csBlock, csUnder, csOver, csBitmap, csUnderBlock };
enum TNuvCaretBitmap { cbBmpSize, cbTile, cbStretch };

// The caret's shape and rate: what Assign copies.
struct TNuvCaretShape {
    TNuvCaretStyles FStyle = csDefault;
    int FWidth = 2;
    int FHeight = 10;
    int FBlinkRate = 530;
};

class TNuvCaret : public TNuvObject, private TNuvCaretShape {
public:
    explicit TNuvCaret(TWinControl* AOwner);
    ~TNuvCaret() override;
    [[nodiscard]] std::string_view ClassName() const override { return "TNuvCaret"; }
    // Copies BlinkRate, Width, Height and Style.
    void Assign(const TNuvObject& Source) override;

    [[nodiscard]] TNuvCaretStyles Style() const { return FStyle; }
    void SetStyle(TNuvCaretStyles Value);
    [[nodiscard]] int Width() const { return FWidth; }
    void SetWidth(int Value);
    [[nodiscard]] int Height() const { return FHeight; }
    void SetHeight(int Value);
    [[nodiscard]] int BlinkRate() const { return FBlinkRate; }
    void SetBlinkRate(int Value);
    [[nodiscard]] const std::shared_ptr<TBitmap>& Bitmap() const { return FBitmap; }
    void SetBitmap(std::shared_ptr<TBitmap> Value);
    [[nodiscard]] TNuvCaretBitmap CaretBmpMode() const { return FBmpMode; }
    void SetCaretBmpMode(TNuvCaretBitmap Value);
    [[nodiscard]] TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(TCustomImageList* Value);
    [[nodiscard]] int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    [[nodiscard]] int ListIndex() const { return FListIndex; }
    void SetListIndex(int Value);
    [[nodiscard]] bool CanEnable() const { return FCanEnable; }
    void SetCanEnable(bool Value) { FCanEnable = Value; }

    // The size the platform caret gets for a text row of FontHeight pixels (csDefault: a line
    // wide, the row high; a line is one pixel at 100 % and follows the owner's scale).
    [[nodiscard]] TSize CaretSize() const;
    void SetFontHeight(int Value) { FFontHeight = Value; }
    [[nodiscard]] int FontHeight() const { return FFontHeight; }

    void CreateCaret();
    void DestroyCaret();
    void ShowCaret();
    void HideCaret();
    // Builds and shows the caret (not at design time, not without CanEnable).
    void Enable();
    // Hides and destroys it.
    void Disable();
    // Moves the platform caret, only while the owner has the focus.
    void SetCaretPos(int X, int Y);
    [[nodiscard]] bool Exists() const { return FCreated; }
    [[nodiscard]] bool Shown() const { return FShown; }

private:
    void RestoreBlinkTime();
    [[nodiscard]] std::shared_ptr<const TBitmap> CaretBitmap() const;

    TWinControl* FControl;
    unsigned FOldBlinkTime = 530;
    std::shared_ptr<TBitmap> FBitmap;
    TNuvCaretBitmap FBmpMode = cbBmpSize;
    TCustomImageList* FImageList = nullptr;
    int FImageIndex = 0;
    int FListIndex = 0;
    bool FCanEnable = true;
    bool FCreated = false;
    bool FShown = false;
    int FFontHeight = 0;
};
