#pragma once
// The track bar: a windowed slider with a groove (a bordered or themed track), an optional row of
// tick marks on one or both sides and a thumb that the user drags, steps with the keyboard or the
// mouse wheel, or pages towards by pressing on the track (with auto-repeat on a 300 ms timer).
// The thumb image is built once into a strip of two cells, normal and pressed, from themed
// details, from a classic drawing, or from an application bitmap or image list, and is drawn at
// the position.
//
// One scale serves ticks and thumb: a value v lies
//     offset(v) = span * (v - MinValue) div (MaxValue - MinValue)
// pixels from the minimum end, where span is the content length less one thumb width; the minimum
// sits at the left of a horizontal bar and at the bottom of a vertical one. A one-value range
// (MaxValue = MinValue) puts everything at offset 0. Track presses compare the pointer with an
// offset of the same span counted from the client edge, and a drag reads the value over the
// content length less half a thumb (see ValueAt and PressOffset).

#include "controls/base/NuvBase.h"
#include "graphics/NuvFillObject.h"
#include "graphics/NuvGraph.h"
#include "platform/raster/Bitmap.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/TimerPool.h"
#include "platform/windows/Timers.h"

#include <cstdint>
#include <functional>
#include <memory>

enum TNuvOrientation { toHorizontal, toVertical };
enum TNuvThumbStyle { tsStandard, tsFlat, tsCustom };
enum TNuvTickStyle { tsAuto, tsOwnerDraw, tsNone };
enum TNuvTickMarks { tmBoth, tmBottomRight, tmTopLeft };
enum TNuvTrackBarFocusStyle { tbFocus, tbInvisibleFocus, tbNoFocus };

// Sender, the canvas, the tick's value and the point where its line starts.
using TNuvDrawTickEvent = std::function<void(TObject* Sender, TCanvas& aCanvas, int aValue, TPoint pos)>;

// The value names of the track bar's enumerations.
[[nodiscard]] const TEnumInfo& NuvOrientationInfo();
[[nodiscard]] const TEnumInfo& NuvThumbStyleInfo();
[[nodiscard]] const TEnumInfo& NuvTickStyleInfo();
[[nodiscard]] const TEnumInfo& NuvTickMarksInfo();
[[nodiscard]] const TEnumInfo& NuvTrackBarFocusStyleInfo();

// The pattern brush a pressed classic thumb is filled with: Color and clBtnHighlight in a
// checkerboard, Color on the pixels whose x + y is even (counted from the canvas origin).
[[nodiscard]] TBrush NuvDitherBrush(TColor Color);

class TNuvCustomTrackBar : public TNuvCustomPanel {
    NUV_CLASS_INFO(TNuvCustomPanel)

public:
    explicit TNuvCustomTrackBar(TComponent* AOwner);
    ~TNuvCustomTrackBar() override;

    // The olive every built-in strip is filled with before the cells are drawn; it never shows.
    static constexpr TColor StripTransparentColor = 0x008080;
    // The page-repeat interval of a press on the track.
    static constexpr unsigned RepeatInterval = 300;

    // ---- range and position ------------------------------------------------------------
    [[nodiscard]] int MaxValue() const { return FMax; }
    void SetMaxValue(int Value);
    [[nodiscard]] int MinValue() const { return FMin; }
    void SetMinValue(int Value);
    [[nodiscard]] int Position() const { return FPosition; }
    // Clamped into [MinValue, MaxValue]; a change repaints the old and the new thumb and raises
    // OnChange.
    void SetPosition(int Value);
    // Stores both ends and puts Position at Value1 directly, without a check, repaint or event
    // (a later setter clamps it).
    void SetRange(int Value1, int Value2);
    [[nodiscard]] int LineSize() const { return FLineSize; }
    void SetLineSize(int Value) { FLineSize = Value; }
    [[nodiscard]] int PageSize() const { return FPageSize; }
    void SetPageSize(int Value) { FPageSize = Value; }

    // ---- geometry ----------------------------------------------------------------------
    [[nodiscard]] TNuvOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TNuvOrientation Value);
    // Inset of the content from the client edge; values <= 0 are ignored.
    [[nodiscard]] int Margin() const { return FMargin; }
    void SetMargin(int Value);
    // Thickness of the track, at least 3 (smaller values are ignored).
    [[nodiscard]] int TrackWidth() const { return FTrackWidth; }
    void SetTrackWidth(int Value);
    // Extra inset of the track fill inside its frame.
    [[nodiscard]] int TrackBorder() const { return FTrackBorder; }
    void SetTrackBorder(int Value);
    [[nodiscard]] TNuvBorderStyle TrackBorderStyle() const { return FTrackBorderStyle; }
    void SetTrackBorderStyle(TNuvBorderStyle Value);
    [[nodiscard]] TColor TrackColor() const { return FTrackColor; }
    void SetTrackColor(TColor Value);
    // The parent's background shows in the track.
    [[nodiscard]] bool TrackTransparent() const { return FTrackTransparent; }
    void SetTrackTransparent(bool Value);
    [[nodiscard]] TNuvFillObject& TrackFillObject() { return *FTrackFillObject; }
    [[nodiscard]] const TNuvFillObject& TrackFillObject() const { return *FTrackFillObject; }
    void SetTrackFillObject(const TNuvFillObject& Value) { FTrackFillObject->Assign(Value); }

    // ---- ticks -------------------------------------------------------------------------
    [[nodiscard]] TNuvTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TNuvTickStyle Value);
    [[nodiscard]] TNuvTickMarks TickMarks() const { return FTickMarks; }
    void SetTickMarks(TNuvTickMarks Value);
    // Value distance between ticks; <= 1 means every value; below -1 is ignored.
    [[nodiscard]] int TickGap() const { return FTickGap; }
    void SetTickGap(int Value);
    [[nodiscard]] int TickLength() const { return FTickLength; }
    void SetTickLength(int Value);
    [[nodiscard]] TColor TickColor() const { return FTickColor; }
    void SetTickColor(TColor Value);

    // ---- thumb -------------------------------------------------------------------------
    [[nodiscard]] TNuvThumbStyle ThumbStyle() const { return FThumbStyle; }
    void SetThumbStyle(TNuvThumbStyle Value);
    [[nodiscard]] TColor ThumbColor() const { return FThumbColor; }
    void SetThumbColor(TColor Value);
    // The application's thumb strip: two cells side by side, normal and pressed. Assigning one
    // switches ThumbStyle to tsCustom; a 32-bit picture is drawn through its (straight) alpha
    // channel, a 24-bit one opaque except for pixels of StripTransparentColor.
    [[nodiscard]] const TBitmap& Thumb() const { return FThumb; }
    void SetThumb(const TBitmap& Value);
    // The strip actually drawn and one cell's extent across and along the track.
    [[nodiscard]] const TBitmap& ThumbMaster() const { return FThumbMaster; }
    [[nodiscard]] int ThumbWidth() const { return FThumbWidth; }
    [[nodiscard]] int ThumbHeight() const { return FThumbHeight; }
    // Rebuilds the thumb strip.
    void Init() { BuildThumbStrip(); }

    // ---- focus -------------------------------------------------------------------------
    [[nodiscard]] TNuvTrackBarFocusStyle FocusStyle() const { return FFocusStyle; }
    void SetFocusStyle(TNuvTrackBarFocusStyle Value);
    [[nodiscard]] TColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(TColor Value);
    [[nodiscard]] bool UseFocusColor() const { return FUseFocusColor; }
    void SetUseFocusColor(bool Value);

    // The repeat timer comes from the application's shared pool instead of a timer of its own.
    [[nodiscard]] bool UseGlobalTimer() const { return FUseGlobalTimer; }
    void SetUseGlobalTimer(bool Value);
    [[nodiscard]] bool RepeatTimerEnabled() const;

    // ---- layout as the last paint or input computed it ---------------------------------
    [[nodiscard]] TRect TrackRect() const { return FTrackRect; }
    [[nodiscard]] TRect ContentRect() const { return FCRect; }
    // The thumb's rectangle for a value under the current client size and settings.
    [[nodiscard]] TRect ThumbRectFor(int Value);
    // Where the line of the tick for Value starts on its top/left side (or, with only bottom/right
    // ticks, on that side), in client coordinates.
    [[nodiscard]] TPoint TickStart(int Value, bool bottomRight);
    [[nodiscard]] bool Sliding() const { return FSliding; }

    // Copies the settings of another track bar (the TrackBorder through its setter); false for
    // any other source.
    bool Assign(const TNuvCustomTrackBar& Source);

    bool isTransparentSet() const override { return FTransparent || FTrackTransparent; }

    TNotifyEvent OnChange;
    TNuvDrawTickEvent OnDrawTick;
    TScrollEvent OnTrack;
    // Called at the end of every paint.
    TNotifyEvent OnDrawFrame;

protected:
    void Dispatch(TMessage& Message) override;
    void Loaded() override;
    void Paint() override;
    void DoThemeChanged() override;
    void ImageListChanged(TNuvObject* Sender) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void KeyDown(int& Key, TShiftState Shift) override;

    virtual void DoTrack(TScrollCode Code, int& Value);
    virtual void DoChange();

private:
    [[nodiscard]] bool Horizontal() const { return FOrientation == toHorizontal; }
    [[nodiscard]] long long Range() const { return (long long)FMax - FMin; }
    // Length of the content along the track less one thumb width.
    [[nodiscard]] long long Span() const;
    // Pixels of Value from the minimum end (see the top of this file).
    [[nodiscard]] int Offset(long long Value) const;
    // FCRect, fmyw, fmyh and FTrackRect from the client rectangle; the strip first when it is
    // out of date.
    void UpdateLayout();
    // Where the thumb for Value starts along the track, in client coordinates (left edge of a
    // horizontal thumb, top edge of a vertical one).
    [[nodiscard]] int ThumbLead(int Value) const;
    [[nodiscard]] TRect ThumbRectOf(int Value) const;
    // The value a drag to a client point sets, within [MinValue, MaxValue].
    [[nodiscard]] int ValueAt(TPoint P) const;
    // The offset g of Position a track press and its repeat compare the pointer with: before it
    // pages towards the left or the top end.
    [[nodiscard]] int PressOffset() const;

    void BuildThumbStrip();
    void EnsureThumbStrip();
    void ThumbExtents();
    void CopyCustomStrip(const TBitmap& Source);
    void InvalidateThumb();
    void DrawThumb(TCanvas& Canvas);
    void DrawTicks(TCanvas& Canvas);
    void DrawFocusMark(TCanvas& Canvas);

    // Steps Position towards Value through OnTrack (Code) and the setter, then OnTrack(scEndScroll).
    void KeyStep(TScrollCode Code, long long Value);
    // The step of a navigation key; false for any other key.
    bool StepKey(int Key);
    void PageStep(bool Up);
    void RepeatTick();
    void SetRepeatTimer(bool Enabled);
    void DropRepeatTimer();
    [[nodiscard]] long long Clamp(long long Value) const;

    int FMax = 10;
    int FMin = 0;
    int FLineSize = 1;
    int FPageSize = 2;
    int FPosition = 0;
    int FTickLength = 6;
    int FMargin = 1;
    TNuvTickStyle FTickStyle = tsAuto;
    TNuvTickMarks FTickMarks = tmBottomRight;
    int FTickGap = -1;
    TColor FFocusColor = clGray;
    TColor FTickColor = clBlack;
    bool FTrackTransparent = false;
    bool FUseFocusColor = false;
    std::uint8_t FDirection = 1;
    TNuvTrackBarFocusStyle FFocusStyle = tbFocus;
    TNuvBorderStyle FTrackBorderStyle = lsLoweredExt;
    int FTrackBorder = 0;
    TColor FTrackColor = clWhite;
    TColor FThumbColor = clBtnFace;
    int FTrackWidth = 10;
    TRect FTrackRect;
    TRect FBRect;
    TRect FCRect;
    TNuvThumbStyle FThumbStyle = tsStandard;
    TBitmap FThumb;
    TBitmap FThumbMaster;
    // The strip is drawn through its alpha channel (a custom strip), not its olive.
    bool FStripAlpha = false;
    // What the built-in strip was last built for; a change of either rebuilds it before use.
    TNuvThemeMode FStripMode = ttmNone;
    bool FStripEnabled = true;
    bool FStripBuilt = false;
    std::unique_ptr<TNuvFillObject> FTrackFillObject;
    TNuvOrientation FOrientation = toHorizontal;
    TPoint FMousePos;
    bool FSliding = false;
    int FThumbHeight = 0;
    int FThumbWidth = 0;
    int fh = 0;
    int fmyw = 0;
    int fmyh = 0;
    bool FUseGlobalTimer = false;
    std::unique_ptr<TTimer> FTimer;
    TTimerPool::TId FPoolTimer = 0;
};

class TNuvTrackBar : public TNuvCustomTrackBar {
    NUV_CLASS_INFO(TNuvCustomTrackBar)

public:
    explicit TNuvTrackBar(TComponent* AOwner) : TNuvCustomTrackBar(AOwner) {}
};
