#pragma once
// The scroll bar: a windowed control built from child controls, two arrow buttons, a thumb (a
// small fill panel with a window of its own) and the track, which is the bar's own client area
// between the arrows. It keeps an integer position within a range, moves by a small step on the
// arrows, the arrow keys and the wheel, by a large step on track presses and the page keys, lets
// the thumb be dragged, repeats track presses while the button is held, and reports every
// movement through OnScroll.
//
// One mapping between positions and thumb offsets serves the thumb's placement and its dragging,
// in exact arithmetic: with n = (track length - thumb length), or 1 when that is 0, and R = Max -
// Min, a position p lies at the offset Round((p - Min) * n / R) and a drag of d pixels moves the
// position by Round(d * R / n) from where the drag began. Round halves to even. The automatic
// thumb is Round(track * E / (E + R)) long (E: the extent of the bar's inside along its axis),
// at least 16 and at most the track.

#include "controls/base/NuvPanels.h"
#include "controls/base/NuvPressState.h"
#include "controls/lists/NuvSpinButton.h"
#include "platform/windows/TimerPool.h"
#include "themes/NuvFace.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#define NUV_SCROLL_BAR_KIND_VALUES(V) V(skVertical) V(skHorizontal)
#define NUV_THUMB_MODE_VALUES(V) V(tmFixed) V(tmAuto)
#define NUV_BACK_STYLE_VALUES(V) V(bsDefault) V(bsUser)
NUV_ENUMERATION(TNuvScrollBarKind, NUV_SCROLL_BAR_KIND_VALUES)
// tmFixed: the thumb keeps ThumbLength; tmAuto: its length follows the range.
NUV_ENUMERATION(TNuvThumbMode, NUV_THUMB_MODE_VALUES)
// bsDefault: the built-in track pattern or the themed track; bsUser: the Back fill object.
NUV_ENUMERATION(TNuvBackStyle, NUV_BACK_STYLE_VALUES)

[[nodiscard]] const TEnumInfo& NuvScrollBarKindInfo();
[[nodiscard]] const TEnumInfo& NuvThumbModeInfo();
[[nodiscard]] const TEnumInfo& NuvBackStyleInfo();

// The bar's frame: a single lowered line.
class TScrollBarBevel : public TNuvBevel {
public:
    explicit TScrollBarBevel(void* AOwner = nullptr);
    [[nodiscard]] std::string_view ClassName() const override { return "TScrollBarBevel"; }
};

// The thumb's frame: a raised outer bevel.
class TThumbBevel : public TNuvBevel {
public:
    explicit TThumbBevel(void* AOwner = nullptr);
    [[nodiscard]] std::string_view ClassName() const override { return "TThumbBevel"; }
};

// The arithmetic of the bar, apart from any control so that a bar of another family can share
// it. Every division is exact: no intermediate value is rounded.
namespace NuvScrollMath {
// Round(Num / Den), halves to even; Den must not be 0.
[[nodiscard]] std::int64_t RoundDiv(std::int64_t Num, std::int64_t Den);
// The automatic thumb length for a track of TrackLength pixels, an inside extent of Extent pixels
// and a range of Range positions (Max - Min, which may exceed the 32-bit integers).
[[nodiscard]] int AutoThumbLength(int TrackLength, int Extent, std::int64_t Range);
// The thumb's offset from the start of its track of Span pixels (track length, or the inside
// extent less both arrows), within [0, Span - ThumbLength].
[[nodiscard]] int ThumbOffset(int Span, int ThumbLength, int Min, int Max, int Position);
// The position a drag that moved Moved pixels along the bar since it began at StartPosition
// reaches, within [Min, Max].
[[nodiscard]] int DragPosition(int TrackLength, int ThumbLength, int Min, int Max, int StartPosition,
                               int Moved);
} // namespace NuvScrollMath

class TNuvScrollBar;

class TNuvScrollBarThumb : public TNuvCustomPanelFill {
    NUV_CLASS_INFO(TNuvCustomPanelFill)

public:
    explicit TNuvScrollBarThumb(TComponent* AOwner);

    // The scroll bar it belongs to (its parent), or none.
    [[nodiscard]] TNuvScrollBar* ScrollBar() const;
    // A press on the thumb is held (the drag, or another button's press).
    [[nodiscard]] bool MousePressed() const { return FPress.Held(); }
    // A bitmap of the thumb's size in its colour with the hot thumb's face (themed, the thumb;
    // classic, five grey lines across the bar's axis), set as the thumb's centred fill bitmap.
    void CreateGripBmp(bool Vertical);

protected:
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void DoMouseEnter() override;
    void DoMouseExit() override;

private:
    friend class TNuvScrollBar;
    // Hot while the pointer is over the thumb; pressed while held, wherever the pointer goes:
    // the thumb follows it.
    TNuvPressState FPress;
    [[nodiscard]] TNuvFace ThumbFace(bool Vertical, TNuvButtonState State, const TRect& Rect) const;
    // The bar's mode: the thumb is painted as the bar is.
    [[nodiscard]] TNuvThemeMode BarThemeMode() const;
};

class TNuvScrollBar : public TNuvCustomBevelPanel {
    NUV_CLASS_INFO(TNuvCustomBevelPanel)

public:
    explicit TNuvScrollBar(TComponent* AOwner);
    ~TNuvScrollBar() override;

    // ---- range and position ------------------------------------------------------------
    [[nodiscard]] int Min() const { return FMin; }
    void SetMin(int Value);
    [[nodiscard]] int Max() const { return FMax; }
    void SetMax(int Value);
    [[nodiscard]] int Position() const { return FPosition; }
    // Clamped to [Min, Max]; raises no OnScroll.
    void SetPosition(int Value);
    [[nodiscard]] int SmallChange() const { return FSmall; }
    void SetSmallChange(int Value) { FSmall = Value; }
    [[nodiscard]] int LargeChange() const { return FLarge; }
    void SetLargeChange(int Value) { FLarge = Value; }
    // Position less the position where the last thumb drag began.
    [[nodiscard]] int Delta() const { return FPosition - FOldPosition; }

    // ---- geometry ----------------------------------------------------------------------
    [[nodiscard]] TNuvScrollBarKind Kind() const { return FKind; }
    void SetKind(TNuvScrollBarKind Value);
    // Arrow button extent along the bar (not below 0).
    [[nodiscard]] int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    // Thumb extent along the bar (not below 0); ignored in tmAuto, where the range decides it.
    [[nodiscard]] int ThumbLength() const { return FThumbLength; }
    void SetThumbLength(int Value);
    [[nodiscard]] TNuvThumbMode ThumbMode() const { return FThumbMode; }
    void SetThumbMode(TNuvThumbMode Value);
    [[nodiscard]] int TrackLength() const { return FTrackLength; }
    // The bar's thickness; 0 or less takes the system's scroll-bar size.
    [[nodiscard]] int BarWidth() const { return FBarWidth; }
    void SetBarWidth(int Value);
    // The arrow buttons, a fixed thumb and a bar width of its own scale with the bounds (a bar
    // of the system's size has it in its bounds already).
    void ChangeScale(int M, int D) override;
    // The client rectangle inside the bevel, as of the last CalcPaintRect.
    [[nodiscard]] const TRect& PaintRect() const { return FPaintRect; }
    virtual void CalcPaintRect();
    virtual void CalcTrackLength();

    // ---- look --------------------------------------------------------------------------
    [[nodiscard]] TNuvBackStyle BackStyle() const { return FBackStyle; }
    void SetBackStyle(TNuvBackStyle Value);
    [[nodiscard]] TNuvFillObject& Back() { return *FBack; }
    [[nodiscard]] const TNuvFillObject& Back() const { return *FBack; }
    void SetBack(const TNuvFillObject& Value) { FBack->Assign(Value); }
    [[nodiscard]] TColor ThumbColor() const { return FThumbColor; }
    void SetThumbColor(TColor Value);
    [[nodiscard]] TThumbBevel& ThumbBevel() { return *FThumbBevel; }
    [[nodiscard]] const TThumbBevel& ThumbBevel() const { return *FThumbBevel; }
    void SetThumbBevel(const TNuvBevel& Value) { FThumbBevel->Assign(Value); }
    [[nodiscard]] bool ThumbFlat() const { return FThumbFlat; }
    void SetThumbFlat(bool Value);
    [[nodiscard]] TCursor ThumbCursor() const { return FThumbCursor; }
    void SetThumbCursor(TCursor Value);
    [[nodiscard]] bool HideFocus() const { return FHideFocus; }
    void SetHideFocus(bool Value);
    // Ctl3D follows the parent's published Ctl3D while on; setting Ctl3D turns it off.
    [[nodiscard]] bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool Value);

    // ---- behaviour ---------------------------------------------------------------------
    // The thumb can be dragged.
    [[nodiscard]] bool AllowMousePos() const { return FAllowMousePos; }
    void SetAllowMousePos(bool Value) { FAllowMousePos = Value; }
    [[nodiscard]] bool CanBeFocused() const { return FCanBeFocused; }
    void SetCanBeFocused(bool Value);
    // Track repeats run on the application's shared timer pool instead of a timer of their own.
    [[nodiscard]] bool UseGlobalTimer() const { return FUseGlobalTimer; }
    void SetUseGlobalTimer(bool Value) { FUseGlobalTimer = Value; }
    // A track press is repeating.
    [[nodiscard]] bool Repeating() const { return FTimerId != 0 || FPoolTimer != 0; }
    [[nodiscard]] bool MoveThumb() const { return FMoveThumb; }

    // ---- parts -------------------------------------------------------------------------
    [[nodiscard]] TNuvScrollBarThumb& Thumb() { return *FBtnS; }
    [[nodiscard]] TNuvSpinButton& DecButton() { return *FBtn1; }
    [[nodiscard]] TNuvSpinButton& IncButton() { return *FBtn2; }
    // The track picture: the 8 x 8 pattern, or the themed track as large as the bar.
    [[nodiscard]] const TBitmap& TrackImage() const { return *FB; }

    void ObjectChanged(TNuvObject* Sender) override;
    // Runs the layout of the arrows and the thumb (nothing while updating).
    void AdjustControls();

    TScrollEvent OnScroll;

protected:
    void Dispatch(TMessage& Message) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Loaded() override;
    void Paint() override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void DoMouseExit() override;
    void DoThemeChanged() override;

private:
    friend class TNuvScrollBarThumb;

    // OnScroll with scEndScroll, then with Code.
    void Notify(TScrollCode Code);
    // OnScroll once with Code.
    void Raise(TScrollCode Code);
    // A handler changed the position it was given: it is taken, within the range.
    void TakeHandlerPosition(int Pos);
    // scTop at or below Min, then scBottom at or above Max.
    void LimitCheck();
    void LineStep(int Direction, bool TakeFocus);
    // Moves the position by Delta, stopping at the ends of the range however large the step.
    void StepPosition(std::int64_t Delta);
    void TakeFocus();
    // Which side of the thumb a point along the bar lies on: -1 before it, 1 after it, 0 on it.
    [[nodiscard]] int SideOfThumb(int X, int Y) const;
    void TrackPress(TMouseButton Button, TShiftState Shift, int X, int Y, bool Repeat);
    void StartRepeat();
    void StopRepeat();
    void ThumbMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void ThumbMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The thumb lost the mouse while held: the drag ends where it is, as on a release.
    void ThumbCaptureLost();
    // The track's face over Rect, in the bar's colour.
    [[nodiscard]] TNuvFace TrackFace(const TRect& Rect) const;
    void MakePattern();
    // The themed track when a theme paints it, the pattern when not.
    void UpdateTrackImage();
    void UpdateCaret();
    void HideCaret();
    void ArrowMouse(bool Down, TMouseButton Button, TShiftState Shift, int X, int Y, TControl* Sender);

    UINT_PTR FTimerId = 0;
    TTimerPool::TId FPoolTimer = 0;
    int MX = 0, MY = 0;
    int FMin = 0;
    int FMax = 100;
    int FSmall = 1;
    int FLarge = 10;
    int FThumbLength = 16;
    int FButtonWidth = 16;
    int FBarWidth = 0;
    int FPosition = 0;
    int FOldPosition = 0;
    TNuvScrollBarKind FKind = skHorizontal;
    std::unique_ptr<TNuvFillObject> FBack;
    TNuvThumbMode FThumbMode = tmFixed;
    TNuvBackStyle FBackStyle = bsDefault;
    TCursor FThumbCursor = crDefault;
    std::unique_ptr<TThumbBevel> FThumbBevel;
    bool FThumbFlat = false;
    bool FAllowMousePos = true;
    bool FCanBeFocused = true;
    bool FParentCtl3D = true;
    TNuvScrollBarThumb* FBtnS = nullptr; // owned through the component tree
    TNuvSpinButton* FBtn1 = nullptr;     // the decrement arrow
    TNuvSpinButton* FBtn2 = nullptr;     // the increment arrow
    TRect FPaintRect;
    std::shared_ptr<TBitmap> FB;
    bool FMoveThumb = false;
    TPoint FMousePos;
    TPoint FDragStart;
    // The side of the thumb the repeating track press pages towards (-1 or 1).
    int FRepeatSide = 0;
    TColor FThumbColor = clBtnFace;
    int FTrackLength = 100;
    bool FUseGlobalTimer = false;
    bool FHideFocus = false;
    bool FCaretShown = false;
    TUpdateBracket FLayingOut{TUpdateBracket::TKind::Flag};
};
