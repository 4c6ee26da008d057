#pragma once
// The button bar: a stack of section buttons of which one is open; the open section shows its
// items (icons with captions) between the buttons above it and those below it. Items hot-track,
// click, move by dragging, take a new caption in place, and the item area scrolls when they do
// not fit. The background comes from the fill object; themed, the buttons are push buttons, hot
// items toolbar buttons and the scroll buttons scroll-bar arrows.
//
// The sections and items, and where they are kept, are the bar's store (NuvButtonBarStore.h).

#include "controls/base/NuvPanels.h"
#include "controls/base/NuvPressState.h"
#include "controls/buttons/NuvGlyphTextLayout.h"
#include "controls/containers/NuvButtonBarLayout.h"
#include "controls/containers/NuvButtonBarStore.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/ImageList.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TCustomIniFile;
class THintWindow;
class TNuvEdit;
class TNuvButtonBar;
class TNuvButtonBarSection;
class TTimer;

enum TNuvItemOrientation : std::uint8_t { ioVertical, ioHorizontal, ioAuto };
enum TNuvButtonBarFocusStyle : std::uint8_t { bfGlyph, bfText, bfGlyphText };
enum TNuvHintTimerMode : std::uint8_t { htHide, htShow };
[[nodiscard]] const TEnumInfo& NuvButtonBarOrientationInfo();
[[nodiscard]] const TEnumInfo& NuvItemOrientationInfo();
[[nodiscard]] const TEnumInfo& NuvButtonBarFocusStyleInfo();
[[nodiscard]] const TEnumInfo& NuvBBIniSaveOptionInfo();

using TNuvButtonBarBeforeSectionChange =
    std::function<void(TObject* Sender, int CurrentSection, int NewSection, bool& allowExit)>;
using TNuvButtonBarSectionChange = std::function<void(TObject* Sender, int CurrentSection, int NewSection)>;
using TNuvButtonBarSectionChanged = std::function<void(TObject* Sender, int CurrentSection, int OldSection)>;
using TNuvButtonBarOnBeforeItemClick =
    std::function<void(TObject* Sender, int Section, int Item, bool& allowClick)>;
using TNuvButtonBarOnItemClick = std::function<void(TObject* Sender, int Section, int Item)>;
using TNuvMouseItem = std::function<void(TObject* Sender, int Item)>;
using TNuvButtonBarGetItemSettings = std::function<void(TObject* Sender, int Section, int Item, TFont& Font,
                                                        TNuv3DCaption& Font3D, std::string& caption)>;
using TNuvButtonBarGetSectionFileName = std::function<void(TObject* Sender, std::string& s)>;
using TNuvButtonBarDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                                      TDragState State, bool& Accept, int Section, int Item)>;
using TNuvButtonBarDragDropEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, int Section, int Item)>;

// ---- items -----------------------------------------------------------------------------------

class TNuvButtonBarItem {
public:
    explicit TNuvButtonBarItem(TNuvButtonBarSection* ASection) : FSection(ASection) {}
    TNuvButtonBarItem(const TNuvButtonBarItem&) = delete;
    TNuvButtonBarItem& operator=(const TNuvButtonBarItem&) = delete;

    // Every stored setting (not the rectangles of the last paint, not the link object).
    void Assign(const TNuvButtonBarItem& Source);

    [[nodiscard]] TNuvButtonBarSection* Section() const { return FSection; }
    [[nodiscard]] int Index() const;
    void SetIndex(int Value);

    [[nodiscard]] const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    [[nodiscard]] const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    [[nodiscard]] TBitmap& LargeGlyph() { return FLargeGlyph; }
    void SetLargeGlyph(const TBitmap& Value);
    [[nodiscard]] TBitmap& SmallGlyph() { return FSmallGlyph; }
    void SetSmallGlyph(const TBitmap& Value);
    [[nodiscard]] TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value) { FCursor = Value; }
    [[nodiscard]] bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    [[nodiscard]] bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    [[nodiscard]] int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    [[nodiscard]] long long Tag() const { return FTag; }
    void SetTag(long long Value) { FTag = Value; }
    // -1: the section's item height.
    [[nodiscard]] int Height() const { return FHeight; }
    void SetHeight(int Value);
    [[nodiscard]] int ItemHeight() const;
    [[nodiscard]] void* LinkObject() const { return FObject; }
    void SetLinkObject(void* Value) { FObject = Value; }

    // Where the last paint put the glyph, the caption and the whole item.
    [[nodiscard]] const TRect& GlyphRect() const { return FGlyphRect; }
    [[nodiscard]] const TRect& TextRect() const { return FTextRect; }
    [[nodiscard]] const TRect& DisplayRect() const { return FRect; }

    TNotifyEvent OnClick;

private:
    friend class TNuvButtonBar;
    friend class TNuvButtonBarSection;
    friend class TNuvButtonBarLayout;
    void Changed();

    TNuvButtonBarSection* FSection;
    std::string FHint;
    std::string FCaption;
    TBitmap FLargeGlyph;
    TBitmap FSmallGlyph;
    TCursor FCursor = crDefault;
    bool FVisible = true;
    bool FEnabled = true;
    TRect FGlyphRect;
    TRect FTextRect;
    TRect FRect;
    int FHeight = -1;
    long long FTag = 0;
    int FImageIndex = -1;
    void* FObject = nullptr;
};

// ---- sections --------------------------------------------------------------------------------

class TNuvButtonBarSection {
public:
    explicit TNuvButtonBarSection(TNuvButtonBar* ABar);
    ~TNuvButtonBarSection();
    TNuvButtonBarSection(const TNuvButtonBarSection&) = delete;
    TNuvButtonBarSection& operator=(const TNuvButtonBarSection&) = delete;

    // Every stored setting and copies of the items.
    void Assign(const TNuvButtonBarSection& Source);

    [[nodiscard]] TNuvButtonBar* Bar() const { return FBar; }
    [[nodiscard]] int Index() const;
    void SetIndex(int Value);

    // ---- items
    [[nodiscard]] int ItemCount() const { return int(FItems.size()); }
    // Raises std::out_of_range outside the items.
    [[nodiscard]] TNuvButtonBarItem& Items(int Index) const;
    TNuvButtonBarItem& AddItem();
    TNuvButtonBarItem& InsertItem(int Index);
    void DeleteItem(int Index);
    void MoveItem(int CurIndex, int NewIndex);
    void ClearItems();

    [[nodiscard]] const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    [[nodiscard]] const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    [[nodiscard]] TBitmap& Glyph() { return FGlyph; }
    void SetGlyph(const TBitmap& Value);
    [[nodiscard]] TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value) { FCursor = Value; }
    [[nodiscard]] TNuvItemOrientation ItemOrientation() const { return FItemOrientation; }
    void SetItemOrientation(TNuvItemOrientation Value);
    [[nodiscard]] bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    [[nodiscard]] bool TransparentGlyphs() const { return FTransparentGlyphs; }
    void SetTransparentGlyphs(bool Value);
    [[nodiscard]] bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    [[nodiscard]] bool ItemParentFont() const { return FItemParentFont; }
    void SetItemParentFont(bool Value);
    [[nodiscard]] bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    [[nodiscard]] bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    [[nodiscard]] bool UseSmallImages() const { return FUseSmallImages; }
    void SetUseSmallImages(bool Value);
    [[nodiscard]] bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    [[nodiscard]] bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    [[nodiscard]] TNuvGlyphTextLayout& Layout() { return *FLayout; }
    [[nodiscard]] TNuv3DCaption& Font3D() { return *FFont3D; }
    [[nodiscard]] TFont& Font() { return FFont; }
    [[nodiscard]] TFont& ItemFont() { return FItemFont; }
    [[nodiscard]] int HintPause() const { return FHintPause; }
    void SetHintPause(int Value) { FHintPause = Value; }
    [[nodiscard]] int HideHintPause() const { return FHideHintPause; }
    void SetHideHintPause(int Value) { FHideHintPause = Value; }
    [[nodiscard]] int ListIndex() const { return FListIndex; }
    void SetListIndex(int Value);
    // The scroll offset of the item area in pixels, never negative.
    [[nodiscard]] int ScrollPos() const { return FScrollPos; }
    void SetScrollPos(int Value);
    [[nodiscard]] int BtnMinHeight() const { return FBtnMinHeight; }
    void SetBtnMinHeight(int Value) { FBtnMinHeight = Value; }

    // The height of an item of the section (see the bar's item heights).
    [[nodiscard]] int ItemHeight() const;
    // The room the caption of item Index needs with its glyph.
    [[nodiscard]] TSize GetItemSize(int Index) const;
    [[nodiscard]] void* GetSectionObject(int Index) const { return Items(Index).LinkObject(); }
    void SetSectionObject(int Index, void* aValue) { Items(Index).SetLinkObject(aValue); }

    // Rectangles of the last layout: the section button, the item area, the scroll buttons.
    [[nodiscard]] const TRect& DisplayRect() const { return FRect; }
    [[nodiscard]] const TRect& ClientRect() const { return FClientRect; }
    [[nodiscard]] const TRect& UpBtnRect() const { return FUpBtnRect; }
    [[nodiscard]] const TRect& DnBtnRect() const { return FDnBtnRect; }

private:
    friend class TNuvButtonBar;
    friend class TNuvButtonBarItem;
    friend class TNuvButtonBarStore;
    friend class TNuvButtonBarLayout;
    void Changed();

    TNuvButtonBar* FBar;
    std::vector<std::unique_ptr<TNuvButtonBarItem>> FItems;
    std::string FHint;
    std::string FCaption;
    TBitmap FGlyph;
    TCursor FCursor = crDefault;
    TNuvItemOrientation FItemOrientation = ioAuto;
    bool FMultiLine = false;
    bool FTransparentGlyphs = true;
    bool FParentFont = true;
    bool FItemParentFont = true;
    bool FShowHint = false;
    bool FReadOnly = false;
    bool FUseSmallImages = false;
    bool FVisible = true;
    bool FEnabled = true;
    std::unique_ptr<TNuvGlyphTextLayout> FLayout;
    std::unique_ptr<TNuv3DCaption> FFont3D;
    TFont FFont;
    TFont FItemFont;
    int FHintPause = 50;
    int FHideHintPause = 2500;
    int FListIndex = 0;
    int FScrollPos = 0;
    int FBtnMinHeight = 30;
    TRect FUpBtnRect;
    TRect FDnBtnRect;
    TRect FRect;
    TRect FClientRect;
};

// ---- the bar ---------------------------------------------------------------------------------

class TNuvButtonBar : public TNuvCustomPanelFill {
    NUV_CLASS_INFO(TNuvCustomPanelFill)

public:
    // More sections or items than this in a stored layout are not read.
    static constexpr int MaxStoredSections = TNuvButtonBarStore::MaxStoredSections;
    static constexpr int MaxStoredItems = TNuvButtonBarStore::MaxStoredItems;
    // Nor more items than this in all its sections together.
    static constexpr int MaxStoredTotalItems = TNuvButtonBarStore::MaxStoredTotalItems;

    explicit TNuvButtonBar(TComponent* AOwner);
    ~TNuvButtonBar() override;

    // ---- sections
    [[nodiscard]] int SectionCount() const { return FStore.Count(); }
    // Raises std::out_of_range outside the sections.
    [[nodiscard]] TNuvButtonBarSection& Sections(int Index) const { return FStore.At(Index); }
    // The sections and where they are kept; changes through it reach the bar.
    [[nodiscard]] TNuvButtonBarStore& SectionStore() { return FStore; }
    [[nodiscard]] const TNuvButtonBarStore& SectionStore() const { return FStore; }
    TNuvButtonBarSection& InsertSection(int Index);
    void DeleteSection(int Index);
    void MoveSection(int CurIndex, int NewIndex);
    void ClearSections();

    [[nodiscard]] int Open() const { return FOpen; }
    // Opens section Value; an index outside the sections is ignored.
    void SetOpen(int Value);
    int NextSection();
    int PrevSection();
    virtual void ChangeSection(int Index);

    int AddSection();
    int AddNamedSection(const std::string& aString);
    // The open section.
    void DelSection();
    void RemoveSection(int index);
    void RenSection(int Index);
    // Renames the open section.
    void RenSectionTo(const std::string& aString);
    // Items of the open section; none of these does anything without an open section.
    int AddItem();
    int AddNamedItem(const std::string& aString);
    int AddNamedItemToSection(int SecNr, const std::string& aString);
    // The selected item of the open section.
    void DelItem();
    // Edits the caption of the selected item (or the hot one) in place.
    void RenItem();
    void RenItemAt(int Index);
    void RenItemTo(const std::string& aString);
    // The in-place edit box while it shows, else nullptr.
    [[nodiscard]] TNuvEdit* EditBox() const;
    // The hint window of the hot item while it shows, else nullptr.
    [[nodiscard]] THintWindow* ItemHintWindow() const;

    [[nodiscard]] int SelectedItem() const { return FSelectedItem; }
    void SetSelectedItem(int Value);
    [[nodiscard]] int HighlightedItem() const { return FOldMouseOverItem; }
    [[nodiscard]] int OldBarPos() const { return FOldBarPos; }
    [[nodiscard]] int HotSectionButton() const { return FOldMouseOverSectionButton; }

    // ---- settings
    [[nodiscard]] TNuvButtonBarOrientation Orientation() const { return FLayout.Orientation(); }
    void SetOrientation(TNuvButtonBarOrientation Value);
    [[nodiscard]] int SectionBtnSize() const { return FLayout.SectionSize(); }
    void SetSectionBtnSize(int Value);
    [[nodiscard]] int FixedSectionLeftBorder() const { return FLayout.LeadingBorder(); }
    void SetFixedSectionLeftBorder(int Value);
    [[nodiscard]] int FixedSectionRightBorder() const { return FLayout.TrailingBorder(); }
    void SetFixedSectionRightBorder(int Value);
    [[nodiscard]] int SmallItemHeight() const { return FSmallItemHeight; }
    void SetSmallItemHeight(int Value);
    [[nodiscard]] int LargeItemHeight() const { return FLargeItemHeight; }
    void SetLargeItemHeight(int Value);
    [[nodiscard]] TCustomImageList* LargeImageList() const { return FLargeImageList.Sender(); }
    void SetLargeImageList(TCustomImageList* Value);
    [[nodiscard]] TCustomImageList* SmallImageList() const { return FSmallImageList.Sender(); }
    void SetSmallImageList(TCustomImageList* Value);
    [[nodiscard]] int ScrollDelay() const { return FScrollDelay; }
    void SetScrollDelay(int Value);
    // -1: one item height.
    [[nodiscard]] int ScrollStep() const { return FScrollStep; }
    void SetScrollStep(int Value) { FScrollStep = Value; }
    [[nodiscard]] TColor FillSelectedColor() const { return FSelectedColor; }
    void SetFillSelectedColor(TColor Value);
    [[nodiscard]] bool FillSelectedItem() const { return FFillHighlightedItem; }
    void SetFillSelectedItem(bool Value);
    [[nodiscard]] bool TransparentButtons() const { return FTransBtns; }
    void SetTransparentButtons(bool Value);
    [[nodiscard]] bool SingleSectionMode() const { return FLayout.SingleSectionMode(); }
    void SetSingleSectionMode(bool Value);
    [[nodiscard]] bool SoftScroll() const { return FSoftScroll; }
    void SetSoftScroll(bool Value) { FSoftScroll = Value; }
    [[nodiscard]] bool SaveAndRestore() const { return FSaveAndRestore; }
    void SetSaveAndRestore(bool Value) { FSaveAndRestore = Value; }
    [[nodiscard]] bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    [[nodiscard]] TNuvButtonBarFocusStyle FocusStyle() const { return FFocusStyle; }
    void SetFocusStyle(TNuvButtonBarFocusStyle Value);
    [[nodiscard]] bool UseGlobalTimer() const { return FUseGlobalTimer; }
    void SetUseGlobalTimer(bool Value) { FUseGlobalTimer = Value; }
    [[nodiscard]] TNuvFxCaption& Font3D() { return *FFont3D; }
    void DragDrop(TObject* Source, int X, int Y) override;

    // ---- painting
    void DrawButton(int index, TCanvas& aCanvas);
    void PaintSectionItems(bool restore, TCanvas& aCanvas, bool aOwnBmp);
    // The soft opening is under way: frames follow on the scroll timer's clock.
    [[nodiscard]] bool Animating() const { return FAnim.Active; }

    TNuvButtonBarBeforeSectionChange OnBeforeSectionChange;
    TNuvButtonBarSectionChange OnSectionChange;
    TNuvButtonBarSectionChanged OnSectionChanged;
    TNuvButtonBarOnBeforeItemClick OnBeforeItemClick;
    TNuvButtonBarOnItemClick OnItemClick;
    TNuvMouseItem OnMouseEnterItem;
    TNuvMouseItem OnMouseExitItem;
    TNuvButtonBarGetItemSettings OnGetItemSettings;
    TNuvButtonBarGetSectionFileName OnGetSectionStoreFilename;
    TNuvIniCtrlEvent OnIniReadData;
    TNuvIniCtrlEvent OnIniWriteData;
    // A drag of the toolkit over the bar and its drop, with the section and the item under the
    // pointer (-1 for none). They stand in for the toolkit's events of the same names.
    TNuvButtonBarDragOverEvent OnDragOver;
    TNuvButtonBarDragDropEvent OnDragDrop;

protected:
    void Paint() override;
    void Loaded() override;
    void Dispatch(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    void DoMouseExit() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
    void DoThemeChanged() override;

private:
    friend class TNuvButtonBarSection;
    friend class TNuvButtonBarItem;
    friend class TNuvButtonBarStore;

    // What the store tells the bar: its sections are about to be replaced, and have been.
    void BeginSectionsReplace();
    // aOpen: the section to open, or none for the first visible one.
    void EndSectionsReplace(std::optional<int> aOpen);

    // Sections and item area for the current state, recorded in the sections; the open section
    // moves on to the first visible one.
    void Arrange();
    [[nodiscard]] TRect InnerRect();
    // Where the layout stands in the bar as it is now.
    [[nodiscard]] TNuvButtonBarLayout::TFrame LayoutFrame();
    [[nodiscard]] TNuvButtonBarSection* OpenSection() const;
    [[nodiscard]] bool Horizontal() const { return FLayout.Horizontal(); }
    [[nodiscard]] int Along(TPoint p) const { return Horizontal() ? p.Y : p.X; }
    // The layout's answers for the open section.
    void PlaceItems() { FLayout.PlaceItems(FOpen, LayoutFrame()); }
    [[nodiscard]] int ItemAt(TPoint p) const { return FLayout.ItemAt(FOpen, p); }
    [[nodiscard]] int SectionButtonAt(TPoint p) const { return FLayout.SectionButtonAt(p); }
    [[nodiscard]] int TotalExtent() const { return FLayout.TotalExtent(FOpen); }
    [[nodiscard]] int VisibleExtent() const { return FLayout.VisibleExtent(FOpen); }
    [[nodiscard]] bool ScrollButtonFits(const TRect& R) const { return FLayout.ScrollButtonFits(FOpen, R); }
    [[nodiscard]] bool UpButtonShows() const { return FLayout.UpButtonShows(FOpen); }
    [[nodiscard]] bool DownButtonShows() const { return FLayout.DownButtonShows(FOpen); }
    [[nodiscard]] int StepSize();

    void PaintBackground(TCanvas& Canvas, const TRect& R);
    void DrawItem(TCanvas& Canvas, int Index);
    void DrawDropMarker(TCanvas& Canvas);
    void DrawScrollButtons(TCanvas& Canvas);
    void DrawScrollButton(TCanvas& Canvas, const TRect& R, bool Up, bool Pressed);
    void RepaintItems();

    // Scrolling: the scroll buttons repeat through their press state machines, the bands along
    // the ends of the item area on the scroll timer.
    [[nodiscard]] TNuvPressState& ScrollButton(bool Up) { return Up ? FUpBtn : FDnBtn; }
    // A step of a held scroll button; the end of the range ends its press.
    void ScrollButtonRepeat(bool Up);
    // Ends a held scroll button's press: released on the button before its first repeat it
    // still steps once.
    void ReleaseScrollButton(bool Up, bool OnIt);
    void StartBandScroll(bool Up);
    void StopBandScroll();
    void BandScrollTick();
    bool ScrollStepBy(bool Up);

    // The soft opening: a frame per tick of the animation timer.
    void StartAnimation();
    void AnimationTick();
    void StopAnimation();

    // Dragging items.
    void UpdateDropPosition(TPoint p);
    [[nodiscard]] bool DropWouldMove(int Section, int Index, int Pos) const;
    void SetDropMarker(int Pos);
    void SetHotItem(int Index);
    void SetHotSectionButton(int Index);

    // The section and item under a point for the toolkit's drag events.
    void PlaceAt(TPoint p, int& Section, int& Item);

    // Item hints: shown after the section's hint pause, hidden after its hide pause.
    void StartItemHint();
    void HintTick();
    void StopItemHint();

    // In-place renaming.
    void ShowEditBox(const TRect& R, const std::string& Text, void* Target, bool IsSection);
    void CloseEditBox(bool Store);

    TNuvButtonBarStore FStore{*this};
    TNuvButtonBarLayout FLayout{FStore};
    // The left button's press on the bar, whatever part it went down on (a section button, the
    // item area, a scroll button): held until it comes up or the pointer leaves the bar.
    TNuvPressState FPress;
    TNuvPressState FUpBtn;
    TNuvPressState FDnBtn;
    std::unique_ptr<TTimer> FScrollTimer; // the bands'
    // The band a held press scrolls towards: -1 the start, 1 the end, 0 none.
    int FBandScroll = 0;
    int FScrollDelay = 50;
    int FScrollStep = -1;
    int FDragItemSection = -1;
    int FDragItemIndex = -1;
    int FLargeItemHeight = 60;
    int FSmallItemHeight = 24;
    int FOldMouseOverSectionButton = -1;
    int FOldMouseOverItem = -1;
    int FSelectedItem = -1;
    int FSectionButtonDown = -1;
    int FOldBarPos = -1;
    int FLastOpen = -1;
    int FOpen = 0;
    TChangeLink FLargeImageList;
    TChangeLink FSmallImageList;
    TColor FSelectedColor = clSilver;
    bool FSaveAndRestore = false;
    bool FFillHighlightedItem = true;
    bool FReadOnly = false;
    bool FUseBitmap = true;
    bool FTransBtns = false;
    bool FSoftScroll = true;
    bool FDragging = false;    // the pointer left the press point far enough to drag
    TNuvEdit* FEdit = nullptr; // owned by the bar as a component
    void* FEditObject = nullptr;
    bool FEditSection = false;
    std::unique_ptr<TNuvFxCaption> FFont3D;
    TPoint FLastMousePos{-1, -1};
    TNuvButtonBarFocusStyle FFocusStyle = bfGlyphText;
    TPoint FMouseClickPos;
    bool FUseGlobalTimer = false;
    TCursor FSavedCursor = crDefault;
    bool FCursorSaved = false;
    bool FLoadedStore = false; // the stored layout was read, so destruction writes it back

    // The soft opening in progress.
    struct TAnimation {
        bool Active = false;
        bool Later = false; // a later section was opened
        int N = 1;          // pixels of the strip shown so far, besides D
        int Step = 1;
        int L = 0;
        int D = 0;
        TRect Strip; // S, in client coordinates
        TBitmap Old; // the picture before the change
    } FAnim;
    std::unique_ptr<TTimer> FAnimTimer;
    std::unique_ptr<TTimer> FHintTimer;
    std::unique_ptr<THintWindow> FHintWindow;
    TNuvHintTimerMode FHintTimerMode = htShow;
    TBitmap FShown; // the last whole picture painted
};
