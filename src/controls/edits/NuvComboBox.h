#pragma once
// The pack's combo boxes over the platform's combo box, which keeps the items, the selection, the
// edit field, the drop-down list and the keyboard. TNuvThemedComboBox adds the theme mode and
// paints the frame and the drop-down button through the theme services (or the classic button
// when unthemed), tracking hover and press, and keeps the bound label beside the control.
// TNuvCustomComboBox adds the flat border, a
// most-recently-used section at the top of the items and incremental search.
//
// Button states, from what the user does (one value, see ButtonState):
//   disabled                         -> disabled
//   pointer over the control/button  -> hot
//   pressed on the button, list open -> pressed (wins over hot)
//   otherwise                        -> normal

#include "controls/base/NuvThemed.h"
#include "controls/text/NuvBoundLabel.h"
#include "platform/widgets/ComboBox.h"
#include "platform/windows/TimerPool.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemesCommonTypes.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

enum TNuvValidatedListValue { vlvText, vlvIndex };
enum TImeMode {
    imDisable,
    imClose,
    imOpen,
    imDontCare,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};
template <> struct TNuvEnumNames<TNuvValidatedListValue> {
    static constexpr std::string_view TypeName = "TNuvValidatedListValue";
    static constexpr std::array<std::string_view, 2> Items{"vlvText", "vlvIndex"};
};
template <> struct TNuvEnumNames<TImeMode> {
    static constexpr std::string_view TypeName = "TImeMode";
    static constexpr std::array<std::string_view, 12> Items{
        "imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha",   "imAlpha",
        "imHira",    "imSKata", "imKata", "imChinese",  "imSHanguel", "imHanguel"};
};
enum TNuvComboButtonState { cbsNormal, cbsHot, cbsPressed, cbsDisabled };

[[nodiscard]] const TEnumInfo& NuvValidatedListValueInfo();
[[nodiscard]] const TEnumInfo& NuvImeModeInfo();

class TNuvThemedComboBox : public TCustomComboBox, public TNuvBoundLabelHost, public INuvThemed {
    NUV_CLASS_INFO(TCustomComboBox)

public:
    explicit TNuvThemedComboBox(TComponent* AOwner);
    ~TNuvThemedComboBox() override;

    // The drop-down list's window.
    [[nodiscard]] HWND ListHandle() const { return ListBox().WindowHandle(); }

    // ---- geometry and state ------------------------------------------------------------
    [[nodiscard]] int BtnWidth() const { return FBtnWidth; }
    // Where the drop-down button is painted, in client coordinates (empty for csSimple).
    [[nodiscard]] TRect DropButtonRect() const;
    // The area the selected item or the text field takes.
    [[nodiscard]] TRect InnerRect() const;
    [[nodiscard]] bool MouseAbove() const { return FMouseAbove; }
    [[nodiscard]] bool MouseAboveBtn() const { return FMouseAboveBtn; }
    // The left button went down on the drop-down button and is held. While the list is open the
    // list holds the mouse and sees the release, so the platform's own press state decides.
    [[nodiscard]] bool Pressed() const { return FPressed && (ButtonPressed() || !DroppedDown()); }
    [[nodiscard]] TNuvComboButtonState ButtonState() const;
    // The detail the button's face is drawn with in the effective mode.
    [[nodiscard]] TThemedComboBox ButtonDetail() const;
    // The detail the frame's face is drawn with in the effective mode.
    [[nodiscard]] TThemedComboBox FrameDetail() const;
    // The colour kept while themed (clNone: none).
    [[nodiscard]] TColor SavedColor() const { return FBgrColor; }
    // Under a theme the list's background is still to be filled with Color before its next
    // paint (once after creation and after each theme change).
    [[nodiscard]] bool FillListBackgroundPending() const { return FFillListBoxBgr; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl* AParent) override;
    // The button keeps its share of the control: its width scales by the same ratio.
    void ChangeScale(int M, int D) override;

protected:
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void CreateWnd() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void BeforeListPaint(TCanvas& Canvas) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void CloseUp() override;
    void DoThemeChanged() override;
    // What the classic look reads of the frame's face: none (the sunken edge), or the custom
    // borders (TNuvCustomComboBox).
    [[nodiscard]] virtual TNuvFaceFlags BorderFlags() const { return {}; }
    // The theme's scroll-bar width for the look, else the platform's thumb width, both taken at
    // 96 dpi and scaled to the control's own scale.
    void ComputeBtnWidth();
    // Right-to-left reading puts the button at the left.
    [[nodiscard]] bool RightToLeft() const { return BiDiMode() != bdLeftToRight; }

private:
    [[nodiscard]] bool RendererNumbering() const;
    // Behaviour: a theme paints over the user's colour, which is held aside meanwhile, and its
    // list may keep what an earlier theme left behind the items; classically neither happens.
    [[nodiscard]] bool ThemeOverColour() const { return IsThemed(); }
    void SetMouseAboveBtn(bool Value);
    void UpdateMouseAbove();

    int FBtnWidth = 0;
    bool FPressed = false;
    bool FMouseAbove = false;    // over the control or its text field
    bool FMouseOverSelf = false; // over the control's own window
    bool FMouseOverEdit = false; // over the text field
    bool FMouseAboveBtn = false;
    TColor FBgrColor = clNone;
    bool FFillListBoxBgr = true;
    bool FPainting = false;
};

class TNuvCustomComboBox : public TNuvThemedComboBox {
    NUV_CLASS_INFO(TNuvThemedComboBox)

public:
    explicit TNuvCustomComboBox(TComponent* AOwner);
    ~TNuvCustomComboBox() override;

    [[nodiscard]] bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    // Typing selects the first item the text starts once typing pauses for Interval ms.
    [[nodiscard]] bool Search() const { return FSearch; }
    void SetSearch(bool Value);
    [[nodiscard]] int Interval() const { return FTimerInterval; }
    void SetInterval(int Value);
    [[nodiscard]] bool UseGlobalTimer() const { return FUseGlobalTimer; }
    void SetUseGlobalTimer(bool Value);
    // Receives the focus after a selection made with the mouse or Enter.
    // A control that goes away is forgotten.
    [[nodiscard]] TWinControl* FocusControl() const { return FFocusCtrl.Get(); }
    void SetFocusControl(TWinControl* Value) { FFocusCtrl = Value; }

    [[nodiscard]] bool MRUList() const { return FMRUList; }
    void SetMRUList(bool Value);
    [[nodiscard]] int MRUMax() const { return FMRUMax; }
    void SetMRUMax(int Value);
    [[nodiscard]] int MRUCount() const { return FMRUCount; }
    [[nodiscard]] bool isMRUItem(int Index) const { return Index >= 0 && Index < FMRUCount; }

    // ---- validation --------------------------------------------------------------------
    // A validator answers an error level for the text (or index); 0 is valid.
    using TValidator = std::function<int(const std::string& Text, int Index)>;
    void SetValidator(TValidator Value) { FValidator = std::move(Value); }
    [[nodiscard]] const TValidator& GetValidator() const { return FValidator; }
    [[nodiscard]] const std::string& ValidationMsgString() const { return FValidationMsgString; }
    void SetValidationMsgString(const std::string& Value) { FValidationMsgString = Value; }
    [[nodiscard]] TNuvValidatedListValue ValidatedValue() const { return FValidatedValue; }
    void SetValidatedValue(TNuvValidatedListValue Value) { FValidatedValue = Value; }
    [[nodiscard]] bool ErrorIndication() const { return FErrorIndication; }
    void RespondToError(int ErrorLevel);
    [[nodiscard]] bool SupportsDefaultIndication() const { return true; }

    // ---- settings kept for forms written for other platforms -----------------------------
    // The input method and docking are not served here; the values are kept so that a form
    // reads back as it was written. Ctl3D follows the parent's published "Ctl3D" while
    // ParentCtl3D is on; setting it turns ParentCtl3D off.
    [[nodiscard]] bool Ctl3D() const;
    void SetCtl3D(bool Value);
    [[nodiscard]] bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool Value) { FParentCtl3D = Value; }
    [[nodiscard]] int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }
    [[nodiscard]] TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode Value) { FImeMode = Value; }
    [[nodiscard]] const std::string& ImeName() const { return FImeName; }
    void SetImeName(const std::string& Value) { FImeName = Value; }

    std::function<void(TObject* Sender, int ErrorLevel)> OnValidationError;
    TNotifyEvent OnEditClick;

    static constexpr int DefaultInterval = 1500;
    static constexpr int DefaultMRUMax = 5;

protected:
    void Dispatch(TMessage& Message) override;
    void Select() override;
    void Change() override;
    void DropDown() override;
    void CloseUp() override;
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    [[nodiscard]] TNuvFaceFlags BorderFlags() const override;
    void Validate();
    // Most-recently-used bookkeeping after a selection.
    void UpdateMRU();

private:
    void EditKeyDown(int Key);
    void StopSearchTimer();
    void SearchTimerFired();
    [[nodiscard]] TTimerPool& SearchTimers();

    bool FFlat = false;
    bool FSearch = false;
    int FTimerInterval = DefaultInterval;
    bool FUseGlobalTimer = false;
    TTimerPool FOwnTimers;
    TTimerPool* FTimerPool = nullptr; // the pool FTimerId lives in
    TTimerPool::TId FTimerId = 0;
    TComponentRef<TWinControl> FFocusCtrl;
    bool FMRUList = false;
    int FMRUMax = DefaultMRUMax;
    int FMRUCount = 0;
    int FBaseItemHeight = 0;         // the item height before the MRU section added its 4 pixels
    bool FSelectedSinceDrop = false; // a selection came while the list was open
    TValidator FValidator;
    std::string FValidationMsgString;
    bool FErrorIndication = false;
    TNuvValidatedListValue FValidatedValue = vlvText;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    int FHelpContext = 0;
    TImeMode FImeMode = imDontCare;
    std::string FImeName;
};

class TNuvComboBox : public TNuvCustomComboBox {
    NUV_CLASS_INFO(TNuvCustomComboBox)

public:
    explicit TNuvComboBox(TComponent* AOwner) : TNuvCustomComboBox(AOwner) {}
};
