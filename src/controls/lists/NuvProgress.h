#pragma once
// The progress bar: a windowless meter that shows a value within a range as one solid bar, a row
// of cells, an area the application draws, or the themed progress element.
//
// TNuvBaseMeter holds the value model (a range, the value in it and the percentage that is
// drawn), the bevel, the text and the redraw policy; TNuvCustomProgress adds the styles, the
// colours, the cells and the events; TNuvProgress publishes them. The cell settings live in
// TNuvSmallBar.
//
// Arithmetic. Every "Round" below is the exact quotient rounded half to even and every "Trunc"
// the exact quotient cut towards zero, both computed on integers, so that a half is a true half:
// Round(2.5) = 2 and Round(3.5) = 4 whatever the binary form of the operands would have made of
// them. Percentages are whole numbers 0..100.
//
// Redraw policy. A change of the percentage through Position, UserValue, Add or Sub is drawn at
// once, straight onto the control's canvas and without invalidating anything, when it moved at
// least Delta points from the percentage drawn last, or when it reached 0 or 100; a smaller
// step draws and invalidates nothing and shows at the next paint. Range, style, colour and
// settings changes refresh the control as every graphic control does (the progress bar is
// transparent, so it is invalidated).

#include "controls/base/NuvGraphicControl.h"
#include "graphics/Nuv3DCaption.h"
#include "graphics/NuvBevel.h"
#include "graphics/NuvGraph.h"
#include "graphics/NuvObject.h"
#include "platform/widgets/ComCtrls.h"

#include <cstdint>
#include <functional>
#include <memory>

// A whole percentage, 0 to 100.
using TNuvPercent = std::uint8_t;

enum TNuvMeterDirection : std::uint8_t {
    mdHorizontal,        // fills from the left
    mdVertical,          // fills from the top downwards
    mdHorizontalReverse, // fills from the right
    mdVerticalReverse    // fills from the bottom upwards
};

enum TNuvMeterTextOptions : std::uint8_t { toNoText, toCaption, toPercent };

enum TNuvProgressStyle : std::uint8_t {
    pgBar,           // one solid bar
    pgSmallBar,      // cells in one colour
    pgSmallBarColor, // cells whose colours OnGetColor may choose
    pgOwnerDraw,     // OnPaint draws
    pgXPBar          // the themed progress element
};

// dest: the filled part; notDest: the unfilled part; aRect: everything inside the frame.
using TNuvProgressPaintEvent = std::function<void(TObject* Sender, TCanvas& aCanvas, const TRect& dest,
                                                  const TRect& notDest, const TRect& aRect)>;
// nr counts the cells from 0; aColor comes in as the cells' colour.
using TNuvProgressColorEvent = std::function<void(TObject* Sender, std::uint8_t nr, TColor& aColor)>;

[[nodiscard]] inline constexpr bool IsVerticalMeter(TNuvMeterDirection d) {
    return d == mdVertical || d == mdVerticalReverse;
}

// The exact arithmetic the meter uses (see the top of this file). Den must be positive.
[[nodiscard]] std::int64_t NuvRoundHalfEven(std::int64_t Num, std::int64_t Den);
[[nodiscard]] std::int64_t NuvTruncDiv(std::int64_t Num, std::int64_t Den);

// ---- cells ----------------------------------------------------------------------------------

class TNuvSmallBar : public TNuvObject {
public:
    explicit TNuvSmallBar(void* AOwner = nullptr) : TNuvObject(AOwner) {}

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvSmallBar"; }
    // From another TNuvSmallBar: all five settings, one notification.
    void Assign(const TNuvObject& Source) override;

    // Stored, streamed and notified; the control does not snap its size to whole cells.
    [[nodiscard]] bool AutoSize() const { return FAutosize; }
    void SetAutoSize(bool Value);
    // Brought into 1..255: there is always at least one cell to divide the length by.
    [[nodiscard]] int BarCount() const { return FBarCount; }
    void SetBarCount(int Value);
    [[nodiscard]] TColor BarColor() const { return FColor; }
    void SetBarColor(TColor Value);
    // Gaps in pixels, brought into 0..255.
    [[nodiscard]] int HSpace() const { return FHSpace; }
    void SetHSpace(int Value);
    [[nodiscard]] int VSpace() const { return FVSpace; }
    void SetVSpace(int Value);

    // The length of one cell along the direction in an area of w x h: Trunc((length - space *
    // cells) / cells). It may be 0 or negative when the area is too small for the gaps.
    [[nodiscard]] int GetBarExtend(TNuvMeterDirection Direction, int w, int h) const;

private:
    bool FAutosize = true;
    std::uint8_t FBarCount = 10;
    TColor FColor = clNavy;
    std::uint8_t FHSpace = 3;
    std::uint8_t FVSpace = 3;
};

// The meter's bevel: lowered outside by default.
class TNuvBaseMeterBevel : public TNuvBevel {
public:
    explicit TNuvBaseMeterBevel(void* AOwner = nullptr) : TNuvBevel(AOwner) { SetStyleOuter(bvLowered); }
    [[nodiscard]] std::string_view ClassName() const override { return "TNuvBaseMeterBevel"; }
};

// ---- value model, frame, text and redraw policy ---------------------------------------------

class TNuvBaseMeter : public TNuvGraphicControl {
    NUV_CLASS_INFO(TNuvGraphicControl)

public:
    explicit TNuvBaseMeter(TComponent* AOwner);
    ~TNuvBaseMeter() override;

    // Adds to (subtracts from) the percentage, stopping at 100 (0); 0 does nothing. aValue is
    // brought into 0..100 first. UserValue follows the new percentage as Position makes it.
    void Add(int aValue);
    void Sub(int aValue);
    void StepAdd() { Add(FStep); }
    void StepSub() { Sub(FStep); }
    // The pixel length of aPercent of aExtend: min(aExtend, Trunc(aPercent * aExtend / 100)).
    [[nodiscard]] static int GetExtend(int aPercent, int aExtend);

    // ---- range and value ------------------------------------------------------------------
    // A bound equal to the other one is ignored; one beyond the other swaps their roles. A
    // UserValue left outside the range moves to the bound that was set.
    [[nodiscard]] int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value);
    [[nodiscard]] int MinValue() const { return FMinValue; }
    void SetMinValue(int Value);
    // The percentage. Setting it brings the value into 0..100 and moves UserValue to match.
    [[nodiscard]] int Position() const { return FPercentValue; }
    void SetPosition(int Value);
    // The value in the range; brought into it, and the percentage follows.
    [[nodiscard]] int UserValue() const { return FUserValue; }
    void SetUserValue(int Value);
    // The percentage UserValue stands for, Round((v - MinValue) * 100 / range), within 0..100.
    [[nodiscard]] TNuvPercent PercentOf(int v) const;
    // The amount of StepAdd and StepSub, 0..100.
    [[nodiscard]] int Step() const { return FStep; }
    void SetStep(int Value);
    // The smallest move of the percentage that is drawn at once, 1..255 (0 is taken as 1).
    [[nodiscard]] int Delta() const { return FDelta; }
    void SetDelta(int Value);

    // ---- look -----------------------------------------------------------------------------
    [[nodiscard]] TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    [[nodiscard]] TNuvMeterDirection Direction() const { return FDirection; }
    void SetDirection(TNuvMeterDirection Value);
    [[nodiscard]] TNuvMeterTextOptions OptionsText() const { return FTextOptions; }
    void SetOptionsText(TNuvMeterTextOptions Value);
    [[nodiscard]] bool UseFontColor() const { return FUseFontColor; }
    void SetUseFontColor(bool Value);
    [[nodiscard]] TNuv3DCaption& Font3D() { return *F3DCaption; }
    [[nodiscard]] const TNuv3DCaption& Font3D() const { return *F3DCaption; }
    void SetFont3D(const TNuv3DCaption& Value) { F3DCaption->Assign(Value); }

    // The percentage drawn last (what the redraw policy compares with).
    [[nodiscard]] TNuvPercent DrawnValue() const { return FOldValue; }

protected:
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void DoThemeChanged() override;

    // Draws the meter when the percentage moved far enough (see the top of this file).
    void RefreshMeter() { Redraw(false); }
    // The percentage to show.
    [[nodiscard]] virtual TNuvPercent GetPercentToShow() const { return FPercentValue; }
    // Paints the inside of the frame onto the off-screen canvas.
    virtual void DrawMeter(TCanvas& aCanvas, const TRect& dest, const TRect& inner, const TRect& notDest);
    // The caption or the percentage: over the filled part in the background colour, over the
    // rest in Unfilled (with UseFontColor once, in the font's colour).
    void DrawMeterText(TCanvas& aCanvas, const TRect& dest, const TRect& inner, const TRect& notDest,
                       TColor Unfilled);
    // Paints the frame and answers the rectangle inside it: the theme's bar where one paints it,
    // else the bevel setting.
    TRect PaintFrame(TCanvas& aCanvas, const TRect& Client);

private:
    // Always: the paint handler's case, where the current percentage is drawn whatever moved.
    void Redraw(bool Always);
    [[nodiscard]] bool MovedEnough(TNuvPercent P) const;
    // The value Position stands for in the range.
    [[nodiscard]] int UserValueOf(TNuvPercent P) const;
    // Draws the meter onto Target, a canvas in the control's coordinates.
    void RenderTo(TCanvas& Target);

    std::unique_ptr<TNuv3DCaption> F3DCaption;
    TAlignment FAlignment = taCenter;
    TNuvMeterDirection FDirection = mdHorizontal;
    int FMaxValue = 100;
    int FMinValue = 0;
    TNuvPercent FPercentValue = 0;
    TNuvPercent FOldValue = 0;
    TNuvPercent FStep = 10;
    TNuvMeterTextOptions FTextOptions = toNoText;
    bool FUseFontColor = false;
    int FUserValue = 0;
    std::uint8_t FDelta = 1;
};

// ---- styles, colours, cells, events ---------------------------------------------------------

class TNuvCustomProgress : public TNuvBaseMeter {
    NUV_CLASS_INFO(TNuvBaseMeter)

public:
    explicit TNuvCustomProgress(TComponent* AOwner);
    ~TNuvCustomProgress() override;

    // Choosing a cell style (outside loading) sets Delta to half a cell's share of 100.
    [[nodiscard]] TNuvProgressStyle Style() const { return FStyle; }
    void SetStyle(TNuvProgressStyle Value);
    // The solid bar's colour and frame; a change repaints only in pgBar, where they show.
    [[nodiscard]] TColor BarColor() const { return FBarColor; }
    void SetBarColor(TColor Value);
    [[nodiscard]] TNuvBorderStyle Bar3D() const { return FBar3D; }
    void SetBar3D(TNuvBorderStyle Value);
    [[nodiscard]] TNuvSmallBar& SmallBar() { return *FSmBar; }
    [[nodiscard]] const TNuvSmallBar& SmallBar() const { return *FSmBar; }
    void SetSmallBar(const TNuvSmallBar& Value) { FSmBar->Assign(Value); }

    // The style drawn where no theme shows its chunk: the cells for pgXPBar when the application
    // does not use the platform's visual styles.
    [[nodiscard]] TNuvProgressStyle EffectiveStyle() const;

    TNuvProgressPaintEvent OnPaint;
    TNuvProgressColorEvent OnGetColor;

protected:
    void DrawMeter(TCanvas& aCanvas, const TRect& dest, const TRect& inner, const TRect& notDest) override;

private:
    void DrawCells(TCanvas& aCanvas, const TRect& dest, const TRect& inner, bool Colored);

    TColor FBarColor = clNavy;
    TNuvBorderStyle FBar3D = lsNone;
    std::unique_ptr<TNuvSmallBar> FSmBar;
    TNuvProgressStyle FStyle = pgSmallBar;
};

class TNuvProgress : public TNuvCustomProgress {
    NUV_CLASS_INFO(TNuvCustomProgress)

public:
    using TNuvCustomProgress::TNuvCustomProgress;
};

// The value names of the meter's enumerations, for the published properties.
[[nodiscard]] const TEnumInfo& NuvMeterDirectionInfo();
[[nodiscard]] const TEnumInfo& NuvMeterTextOptionsInfo();
[[nodiscard]] const TEnumInfo& NuvProgressStyleInfo();
