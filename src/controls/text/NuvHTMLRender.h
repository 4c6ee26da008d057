#pragma once
// A small HTML renderer: a string with a restricted set of HTML-like tags becomes a flat list of
// styled runs, line starts and embedded objects (TNuvHTMLData), laid out in lines with optional
// word wrapping, painted on a canvas and hit-tested for links and input items (TNuvHTMLRender).
//
// Text is UTF-8 throughout. Runs are measured through the platform's text shaping, so accented,
// decomposed and non-Latin text measures as it draws, and a run is never split inside a UTF-8
// sequence. One job per file: NuvHTMLParse.cpp (scanning, runs, wrapping while scanning),
// NuvHTMLTags.cpp (what each tag does), NuvHTMLText.cpp (UTF-8, references, attribute values),
// NuvHTMLLayout.cpp (measuring and lines), NuvHTMLRender.cpp (painting, hit-testing, navigation,
// plain text and regenerated HTML), NuvHTMLControls.cpp (the controls the `control` tag makes).
//
// Input the parser does not understand is kept, never swallowed: an unknown or unterminated
// entity, a numeric reference outside the characters there are, a '<' that opens no tag (a
// space or digit after it, no closing '>') and an unterminated comment stay literal text. Closing
// tags without an opening one (font, lists) change nothing. Sizes from attributes are brought
// into 0 .. NuvHTMLMaxExtent.

#include "platform/core/Strings.h"
#include "platform/core/Types.h"
#include "platform/forms/Controls.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"
#include "platform/raster/Font.h"
#include "platform/raster/ImageList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum TNuvHTMLItemType : std::uint8_t {
    hitChar,      // a text run
    hitSoftBreak, // line end made by wrapping
    hitBreak,     // forced line end
    hitPara,      // paragraph start
    hitBitmap,
    hitHR, // horizontal rule
    hitLI, // list item start
    hitUL,
    hitOL,
    hitIndent,
    hitInput,
    hitControl,
    hitVar, // variable
};
enum TNuvHTMLInputType : std::uint8_t { itCheckBox, itRadioButton };

// The largest width, height or indent an attribute can ask for.
inline constexpr int NuvHTMLMaxExtent = 32767;
// The most controls one text embeds: each is a window of the host's parent, and a text of
// thousands of `control` tags would bury the form in windows. Tags past this many are ignored
// like those of a class that is not registered: nothing is created and nothing is shown.
inline constexpr int NuvHTMLMaxControls = 256;

// Flags of TNuvHTMLItem::BoolState.
inline constexpr unsigned hfIsLink = 1u << 0;
inline constexpr unsigned hfIsSub = 1u << 1;
inline constexpr unsigned hfIsSuper = 1u << 2;
inline constexpr unsigned hfAbsolute = 1u << 3;   // hitIndent: an absolute position
inline constexpr unsigned hfTab = 1u << 4;        // hitChar: the gap a tab makes
inline constexpr unsigned hfClosePara = 1u << 31; // made by or after a closing paragraph

class TNuvHTMLData;
class TNuvHTMLRender;

class TNuvHTMLItem {
public:
    TNuvHTMLItem(TNuvHTMLData* AOwner, TNuvHTMLItemType AType) : FOwner(AOwner), FItemType(AType) {}
    TNuvHTMLItem(const TNuvHTMLItem&) = delete;
    TNuvHTMLItem& operator=(const TNuvHTMLItem&) = delete;
    virtual ~TNuvHTMLItem();

    [[nodiscard]] TNuvHTMLData* Owner() const { return FOwner; }
    [[nodiscard]] TNuvHTMLItemType ItemType() const { return FItemType; }
    [[nodiscard]] const std::string& Text() const { return FText; }
    [[nodiscard]] const std::string& LinkRef() const { return FLinkRef; }
    [[nodiscard]] const std::string& FontRef() const { return FFontRef; }
    [[nodiscard]] int FntCnt() const { return FFntCnt; }
    [[nodiscard]] unsigned BoolState() const { return FBoolState; }
    [[nodiscard]] bool IsLink() const { return FBoolState & hfIsLink; }
    [[nodiscard]] bool IsSub() const { return FBoolState & hfIsSub; }
    [[nodiscard]] bool IsSuper() const { return FBoolState & hfIsSuper; }
    [[nodiscard]] bool Transparent() const { return FTransparent; }
    [[nodiscard]] int Indent() const { return FIndent; }
    // Object size; for line-start items the line's width (indent included) and height.
    [[nodiscard]] int ObjectWidth() const { return FWidth; }
    [[nodiscard]] int ObjectHeight() const { return FHeight; }
    [[nodiscard]] int Tag() const { return FTag; }
    [[nodiscard]] bool IsLineStart() const;
    [[nodiscard]] const TBitmap* Image() const { return FImage.get(); }

    // Width and height as laid out (LineGap included in the height); BaseLine receives the
    // descent below the baseline.
    [[nodiscard]] virtual int GetWidth();
    [[nodiscard]] virtual int GetHeight(int& BaseLine);
    // Font style, height, colours, link reference, font face, indent, font count and flags.
    virtual void Assign(const TNuvHTMLItem& Source);

    TFontStyles FontStyle = 0;
    int FontHeight = -11;
    TColor FontBgColor = clNone;
    TColor FontColor = clWindowText; // for links clNone means the link colour

protected:
    friend class TNuvHTMLData;
    friend class TNuvHTMLRender;
    friend class TNuvHTMLParser;

    // The measuring canvas with the run's font selected.
    TCanvas& SelectFont();
    // The metrics of the run's font, resolved once per face, height and style of the data.
    const TTextMetric& Metrics();
    // The pixel height the font is drawn at: sub- and superscript are smaller.
    [[nodiscard]] int DrawnHeight() const;

    TNuvHTMLData* FOwner;
    TNuvHTMLItemType FItemType;
    std::string FText;
    std::string FLinkRef;
    std::string FFontRef = "MS Sans Serif";
    int FFntCnt = 0;
    int FTWidth = 0;
    bool FTWidthKnown = false; // FTWidth holds the measured run width
    int FWidth = 0;
    int FHeight = 0;
    int FIndent = 0;
    unsigned FBoolState = 0;
    bool FTransparent = true;
    int FTag = 0;
    std::unique_ptr<TBitmap> FImage; // hitBitmap: the picture, when one was found
};

// Line-start items: hitSoftBreak, hitBreak, hitPara, hitLI, hitUL, hitOL.
class TNuvHTMLBreakItem : public TNuvHTMLItem {
public:
    using TNuvHTMLItem::TNuvHTMLItem;
    int GetWidth() override;
    int GetHeight(int& BaseLine) override;
    void AssignBreakProps(const TNuvHTMLBreakItem& Source) { FAlignment = Source.FAlignment; }

    // 0 left, 1 centre, 2 right.
    [[nodiscard]] int Alignment() const { return FAlignment; }
    // The line's descent below its baseline.
    [[nodiscard]] int LineBaseline() const { return FLineBaseline; }
    [[nodiscard]] int ListLevel() const { return FListLevel; }
    // 0 or less: a bullet.
    [[nodiscard]] int ListItemN() const { return FListItemN; }

protected:
    friend class TNuvHTMLData;
    friend class TNuvHTMLRender;
    friend class TNuvHTMLParser;
    int FAlignment = 0;
    int FLineBaseline = 0;
    int FListLevel = 0;
    int FListItemN = 0;
    bool FEmptyLine = false; // set by the layout: nothing follows on the line
};

class TNuvHTMLInputItem : public TNuvHTMLItem {
public:
    TNuvHTMLInputItem(TNuvHTMLData* AOwner, TNuvHTMLInputType AType);
    [[nodiscard]] TNuvHTMLInputType InputType() const { return FInputType; }
    [[nodiscard]] const std::string& Name() const { return FName; }
    [[nodiscard]] const std::string& Value() const { return FValue; }
    [[nodiscard]] bool Checked() const { return FChecked; }
    // A radio button clears the others of its group.
    void SetChecked(bool Value);
    // A click: a check box toggles, a radio button becomes checked.
    void Click();
    [[nodiscard]] std::string GenerateHTML() const;

private:
    friend class TNuvHTMLParser;
    TNuvHTMLInputType FInputType;
    std::string FName;
    std::string FValue;
    bool FChecked = false;
};

class TNuvHTMLControlItem : public TNuvHTMLItem {
public:
    // Takes AControl over; a parent that goes first frees it instead. From now on a change of
    // the control's text (typing into an edit) raises the render's OnInputItemTextChanged with
    // this item.
    TNuvHTMLControlItem(TNuvHTMLData* AOwner, TControl* AControl, std::string AClass,
                        std::vector<std::pair<std::string, std::string>> AProps);
    ~TNuvHTMLControlItem() override;
    [[nodiscard]] TControl* Control() const { return FControl.Get(); }
    [[nodiscard]] const std::string& ControlClass() const { return FClass; }
    [[nodiscard]] std::string GenerateHTML() const;

private:
    void TextChanged();

    TComponentRef<TControl> FControl;
    std::string FClass;
    std::vector<std::pair<std::string, std::string>> FProps;
};

// Paints an input item; the check-box painter draws check boxes and radio buttons.
class TNuvHTMLControlPainter {
public:
    virtual ~TNuvHTMLControlPainter() = default;
    virtual void Paint(TCanvas& Canvas, const TRect& R, const TNuvHTMLInputItem& Item, bool Hot,
                       bool Selected) = 0;
};
class TNuvHTMLCheckBoxPainter : public TNuvHTMLControlPainter {
public:
    void Paint(TCanvas& Canvas, const TRect& R, const TNuvHTMLInputItem& Item, bool Hot,
               bool Selected) override;
};

struct TFontSettings {
    std::string FontName;
    int Height = 0;
    TColor Color = clNone;
    TColor BgColor = clNone;
};

// One line as laid out: its start item, its items and where it lies.
struct TNuvHTMLLine {
    int Start = 0; // index of the line-start item
    int End = 0;   // one past the last item of the line
    int X = 0;     // start x relative to the drawing rectangle's left
    int Top = 0;   // relative to the text's top
    int Height = 0;
    int Baseline = 0; // descent below the baseline
};

class TNuvHTMLData {
public:
    explicit TNuvHTMLData(TNuvHTMLRender* ARender);
    TNuvHTMLData(const TNuvHTMLData&) = delete;
    TNuvHTMLData& operator=(const TNuvHTMLData&) = delete;
    ~TNuvHTMLData();

    [[nodiscard]] TNuvHTMLRender* Render() const { return FRender; }
    [[nodiscard]] int ItemCount() const { return int(FArray.size()); }
    [[nodiscard]] TNuvHTMLItem* GetItem(int Index) const;
    // The keyboard-navigable items (links, inputs, controls), in order.
    [[nodiscard]] const std::vector<TNuvHTMLItem*>& ControlsArray() const { return FControlsArray; }
    [[nodiscard]] const std::vector<std::string>& RadioList() const { return FRadioList; }
    [[nodiscard]] int LineCount() const;
    void ClearArray();
    [[nodiscard]] std::string GenerateHTML() const;
    [[nodiscard]] std::string AsText() const;

    // Widest line and total height, after the last preparation.
    [[nodiscard]] TSize TextSize() const { return FTextSize; }
    // The lines as placed in a rectangle Width pixels wide (alignment applied).
    [[nodiscard]] std::vector<TNuvHTMLLine> Lines(int Width) const;
    // Where item Index lies in a rectangle Width pixels wide, relative to its top-left; empty
    // for an item that is not drawn.
    [[nodiscard]] TRect ItemRect(int Index, int Width) const;

    TColor LinkColor = 0xFF0000;
    TFontStyles LinkStyle = fsUnderline;
    // The colour of the link under the pointer; clNone keeps the link's own colour.
    TColor LinkHoverColor = 0x0000FF;
    TColor DefaultColor = clWindowText;
    TColor DefaultBgColor = clNone;
    TFontStyles DefaultStyle = 0;
    int DefaultHeight = -11;
    std::string DefaultFont = "MS Sans Serif";
    int Charset = 1;
    int LineSpacing = 0; // minimum height of empty lines; 0 = none
    int LineGap = 0;     // added to every item and line height
    int MaxWidth = 0;    // wrapping width
    TColor HighlightColor = clHighlightText;
    TColor HighlightBgColor = clHighlight;
    TNuvHTMLItem* SelectedItem = nullptr;
    TNuvHTMLItem* ActiveItem = nullptr; // the input item or link under the pointer
    TRect Rect;                         // last drawing rectangle
    int HOffset = 0;
    int VOffset = 0;
    void* AuxData = nullptr;
    int HTMLTabWidth = 20;

private:
    friend class TNuvHTMLRender;
    friend class TNuvHTMLParser;
    friend class TNuvHTMLItem;

    void CalcLayout();
    [[nodiscard]] int LineX(const TNuvHTMLBreakItem& Start, int Width) const;
    // Item Index (on Line) relative to the text's top-left.
    [[nodiscard]] TRect ItemRectOnLine(const TNuvHTMLLine& Line, int Index) const;

    TNuvHTMLRender* FRender;
    // Font metrics by face, height and style. Laying out and painting ask for them per item, and
    // a text of many faces would otherwise have the platform open each face again and again.
    std::unordered_map<std::string, TTextMetric> FMetrics;
    std::vector<std::unique_ptr<TNuvHTMLItem>> FArray;
    std::vector<TNuvHTMLItem*> FControlsArray;
    std::vector<std::string> FRadioList;
    std::vector<int> FLineStarts; // indexes of the line-start items
    TSize FTextSize;
};

using TKvHTMLImageNeededEvent = std::function<void(TObject* Sender, const std::string& Src, TBitmap& Image)>;
using TNuvHTMLImageNeededEvent =
    std::function<void(TObject* Sender, const std::string& SourceName, TBitmap& Image)>;
// InputItem: the TNuvHTMLInputItem that was checked or unchecked, or the TNuvHTMLControlItem whose
// control's text changed.
using TNuvHTMLInputItemChangedEvent = std::function<void(TObject* Sender, TNuvHTMLItem* InputItem)>;
using TNuvHTMLVariableNeededEvent =
    std::function<void(TObject* Sender, const std::string& aVarName, std::string& aVarValue)>;
using TNuvHTMLControlPositionNeededEvent =
    std::function<void(TObject* Sender, TControl* aControl, void* aData, int& X, int& Y)>;
using TNuvHTMLControlVisibilityNeededEvent =
    std::function<void(TObject* Sender, TControl* aControl, void* aData, bool& aVisible)>;
using TNuvHTMLControlCreatedEvent = std::function<void(TObject* Sender, TControl* aControl)>;
using TNuvHTMLTagFoundEvent = std::function<void(TObject* Sender, std::string& Tag, TNuvHTMLItem*& Item,
                                                 TStrings& Params, bool aClosing, bool aSupported)>;

// The toolkit controls the `control` tag can create, by class name (letter case ignored): TEdit,
// TButton, TNuvCheckBox and TNuvRadioButton, and what the program registers (a class registered
// again is replaced).
[[nodiscard]] std::unique_ptr<TControl> NuvHTMLCreateControl(std::string_view ClassName);
void NuvHTMLRegisterControlClass(std::string_view ClassName, std::function<TControl*()> Make);
[[nodiscard]] bool NuvHTMLControlClassRegistered(std::string_view ClassName);

class TNuvHTMLRender : public TObject {
    NUV_CLASS_INFO(TObject)

public:
    TNuvHTMLRender();
    ~TNuvHTMLRender() override;

    [[nodiscard]] TNuvHTMLData& Data() { return *FData; }
    [[nodiscard]] const TNuvHTMLData& Data() const { return *FData; }
    // Makes NewData current (not owned; nullptr goes back to the render's own data).
    void SetData(TNuvHTMLData* NewData);
    [[nodiscard]] std::unique_ptr<TNuvHTMLData> CreateData() { return std::make_unique<TNuvHTMLData>(this); }
    void DestroyData(std::unique_ptr<TNuvHTMLData> Data);

    // Parses Text into the current data (or CurData) and lays it out; with AutoWrap and a
    // MaxWidth above 0 lines wrap at MaxWidth pixels (0 or less: no wrapping).
    void PrepareText(std::string_view Text, int MaxWidth, bool AutoWrap);
    void PrepareToData(std::string_view Text, int MaxWidth, bool AutoWrap, TNuvHTMLData& CurData);

    void DrawText(TCanvas& Canvas, TPoint SrcPoint, const TRect& R, TColor AdjustFromColor);
    void DrawTextEx(TCanvas& ACanvas, TPoint ASrcPoint, const TRect& AR, bool UseOverColors, TColor AColor,
                    TColor ABkColor, TColor ASelColor, TColor ASelBkColor, TColor AAdjustFromColor);

    // The item at a point of the rectangle R (the text scrolled by SrcPoint), or nullptr.
    [[nodiscard]] TNuvHTMLItem* ItemAt(TPoint P, TPoint SrcPoint, const TRect& R) const;
    bool IsCursorOverLink(TPoint P, TPoint SrcPoint, const TRect& R, std::string& href) const;
    void SelectLinkAt(TPoint P, TPoint SrcPoint, const TRect& R);
    void SelectNextLink();
    void SelectPrevLink();
    void SelectNextSuitableItem();
    void SelectPrevSuitableItem();
    [[nodiscard]] TNuvHTMLInputItem* FindInputItemByName(std::string_view AName, int FindFrom = 0) const;
    // The active item follows the pointer; true when it changed (the text needs repainting).
    bool MouseMoveTransfer(TShiftState Shift, int X, int Y, const TRect& R);
    void ClickTransfer(int X, int Y, const TRect& R);
    void KeyDownTransfer(int& Key, TShiftState Shift);
    [[nodiscard]] std::string AsText() const { return FData->AsText(); }
    void Change();

    // Text prepared from now on is measured on DC (not owned: the caller keeps it alive while it
    // is set; the render selects its fonts into it), so that it is laid out for that device;
    // nullptr goes back to the render's own measuring canvas.
    void SetDC(HDC DC) { FDC = DC; }
    // The measuring canvas: the one SetDC gave, else one pixel of the render's own.
    [[nodiscard]] TCanvas& MeasureCanvas() { return FDC ? *FDC : FMeasure.Canvas(); }

    bool DoubleBuffered = true;
    bool LinkSelect = false;
    TControl* Control = nullptr; // the hosting control: parent side of embedded controls
    // Pictures for `img` when neither event supplies one: src is an index into this list.
    TCustomImageList* ImageList = nullptr;
    std::unique_ptr<TNuvHTMLControlPainter> Painter;

    TKvHTMLImageNeededEvent OnImageNeeded;
    TNuvHTMLImageNeededEvent OnImageNeededEx;
    TNotifyEvent OnChange;
    TNuvHTMLInputItemChangedEvent OnInputItemChecked;
    TNuvHTMLInputItemChangedEvent OnInputItemTextChanged;
    TNuvHTMLVariableNeededEvent OnVariableNeeded;
    TNuvHTMLControlPositionNeededEvent OnAdjustControlPosition;
    TNuvHTMLControlVisibilityNeededEvent OnSetControlVisibility;
    TNuvHTMLControlCreatedEvent OnControlCreated;
    TNuvHTMLTagFoundEvent OnTagFound;

private:
    friend class TNuvHTMLParser;
    void Select(TNuvHTMLItem* Item);
    void Step(bool Forward, bool LinksOnly);
    void DrawLines(TCanvas& C, TPoint Src, const TRect& R, bool UseOverColors, TColor AColor, TColor ABkColor,
                   TColor ASelColor, TColor ASelBkColor, TColor AAdjustFromColor);

    std::unique_ptr<TNuvHTMLData> FOwnData;
    TNuvHTMLData* FData;
    TBitmap FMeasure{1, 1};
    HDC FDC = nullptr;
    TBitmap FBuffer;
};

// One code point of UTF-8 text at Pos: its length in bytes (1 for an invalid byte, which reads
// as U+FFFD) and the value.
[[nodiscard]] int NuvHTMLDecodeUTF8(std::string_view Text, std::size_t Pos, char32_t& Code);
// The HTML 4 character reference names the parser knows, with their code points.
[[nodiscard]] bool NuvHTMLEntity(std::string_view Name, char32_t& Code);
