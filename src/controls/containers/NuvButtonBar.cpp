// The button bar's model and behaviour: sections and items, opening a section, the layout of
// buttons and item area, the mouse (hot tracking, clicks, dragging items), scrolling with its
// timer, keys and the wheel, and renaming in place.

#include "controls/containers/NuvButtonBar.h"

#include "controls/base/NuvImageListBridge.h"
#include "controls/edits/NuvEdit.h"
#include "platform/core/IniFiles.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HintWindow.h"
#include "platform/text/Text.h"
#include "platform/windows/Timers.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

// ---- items -----------------------------------------------------------------------------------

void TNuvButtonBarItem::Assign(const TNuvButtonBarItem& Source) {
    // The copy takes the hint, caption, glyphs, cursor, flags, height, tag, image index and click
    // handler. It does not take the owning section, the link object or the laid-out rectangles,
    // which is why a drop in MouseUp sets the link object separately. A single Changed at the end
    // repaints the bar once.
    FHint = Source.FHint;
    FCaption = Source.FCaption;
    FLargeGlyph = Source.FLargeGlyph;
    FSmallGlyph = Source.FSmallGlyph;
    FCursor = Source.FCursor;
    FVisible = Source.FVisible;
    FEnabled = Source.FEnabled;
    FHeight = Source.FHeight;
    FTag = Source.FTag;
    FImageIndex = Source.FImageIndex;
    OnClick = Source.OnClick;
    Changed();
}

// The item's position comes from a linear search of its section's owning pointers by address, so
// it costs one pass per call. It gives -1 only if the item is no longer in its section's list.
int TNuvButtonBarItem::Index() const {
    const auto& items = FSection->FItems;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this) return int(i);
    return -1;
}

// MoveItem throws out_of_range when the current index is invalid and clamps the target, so
// SetIndex(100) on a five-item section moves the item to index 4.
void TNuvButtonBarItem::SetIndex(int Value) {
    FSection->MoveItem(Index(), Value);
}

// An item with no section has nowhere to report to, so its changes repaint nothing.
void TNuvButtonBarItem::Changed() {
    if (FSection) FSection->Changed();
}

// Changed, and with it the repaint, runs only when Store reports that the caption differed.
void TNuvButtonBarItem::SetCaption(const std::string& Value) {
    if (Store(FCaption, Value)) Changed();
}

// Glyphs are not compared, so setting the same bitmap still repaints.
void TNuvButtonBarItem::SetLargeGlyph(const TBitmap& Value) {
    FLargeGlyph = Value;
    Changed();
}

void TNuvButtonBarItem::SetSmallGlyph(const TBitmap& Value) {
    FSmallGlyph = Value;
    Changed();
}

void TNuvButtonBarItem::SetVisible(bool Value) {
    if (Store(FVisible, Value)) Changed();
}

void TNuvButtonBarItem::SetEnabled(bool Value) {
    if (Store(FEnabled, Value)) Changed();
}

void TNuvButtonBarItem::SetImageIndex(int Value) {
    if (Store(FImageIndex, Value)) Changed();
}

// Any value below -1 is stored as -1, for example SetHeight(-5) stores -1. -1 means the item takes
// its section's height, as ItemHeight below shows.
void TNuvButtonBarItem::SetHeight(int Value) {
    if (Store(FHeight, Value < -1 ? -1 : Value)) Changed();
}

// With FHeight -1 and a section height of 60 this gives 60; with FHeight 30 it gives 30 whatever
// the section says.
int TNuvButtonBarItem::ItemHeight() const {
    return FHeight == -1 ? FSection->ItemHeight() : FHeight;
}

// ---- sections --------------------------------------------------------------------------------

TNuvButtonBarSection::TNuvButtonBarSection(TNuvButtonBar* ABar)
    : FBar(ABar), FLayout(std::make_unique<TNuvGlyphTextLayout>()),
      FFont3D(std::make_unique<TNuv3DCaption>()) {
    // A section button shows its glyph and caption in the middle.
    FLayout->SetAlignmentQuiet(agCenter);
    // Every change to the layout, the 3-D caption or either font funnels into Changed, which
    // invalidates the bar. The lambdas capture this, which is why the destructor must detach them.
    FLayout->OnChange = [this](TNuvObject*) { Changed(); };
    FFont3D->OnChange = [this](TNuvObject*) { Changed(); };
    FFont.OnChange = [this] { Changed(); };
    FItemFont.OnChange = [this] { Changed(); };
}

// The hooks are cleared first, so that owned members destroyed after this body cannot call Changed
// on a section that is being torn down.
TNuvButtonBarSection::~TNuvButtonBarSection() {
    FLayout->OnChange = nullptr;
    FFont3D->OnChange = nullptr;
    FFont.OnChange = nullptr;
    FItemFont.OnChange = nullptr;
}

// A self-assignment would clear FItems and then iterate over the emptied source, so it returns
// early. While FBar is null, Changed skips the invalidation in every setter and in AddItem; the
// single Changed after FBar is restored repaints once.
void TNuvButtonBarSection::Assign(const TNuvButtonBarSection& Source) {
    if (&Source == this) return;
    TNuvButtonBar* bar = FBar;
    FBar = nullptr; // one repaint at the end
    FHint = Source.FHint;
    FCaption = Source.FCaption;
    FGlyph = Source.FGlyph;
    FCursor = Source.FCursor;
    FItemOrientation = Source.FItemOrientation;
    FMultiLine = Source.FMultiLine;
    FTransparentGlyphs = Source.FTransparentGlyphs;
    FParentFont = Source.FParentFont;
    FItemParentFont = Source.FItemParentFont;
    FShowHint = Source.FShowHint;
    FReadOnly = Source.FReadOnly;
    FUseSmallImages = Source.FUseSmallImages;
    FVisible = Source.FVisible;
    FEnabled = Source.FEnabled;
    FLayout->Assign(*Source.FLayout);
    FFont3D->Assign(*Source.FFont3D);
    FFont.Assign(Source.FFont);
    FItemFont.Assign(Source.FItemFont);
    FHintPause = Source.FHintPause;
    FHideHintPause = Source.FHideHintPause;
    FListIndex = Source.FListIndex;
    FScrollPos = Source.FScrollPos;
    FBtnMinHeight = Source.FBtnMinHeight;
    // Existing items are dropped and fresh ones are built through AddItem and Assign, so the
    // copies belong to this section, not the source.
    FItems.clear();
    for (const auto& item : Source.FItems)
        AddItem().Assign(*item);
    FBar = bar;
    Changed();
}

// A detached section, or one not found among the bar's sections, reports -1.
int TNuvButtonBarSection::Index() const {
    if (!FBar) return -1;
    for (int i = 0; i < FBar->SectionCount(); ++i)
        if (&FBar->Sections(i) == this) return i;
    return -1;
}

void TNuvButtonBarSection::SetIndex(int Value) {
    if (FBar) FBar->MoveSection(Index(), Value);
}

// The bar is not repainted while it is being destroyed, nor when the section has no bar.
void TNuvButtonBarSection::Changed() {
    if (FBar && !FBar->IsDestroying()) FBar->Invalidate();
}

// Out-of-range indices throw, with the index in the message, for example "Item index out of bounds
// (7)".
TNuvButtonBarItem& TNuvButtonBarSection::Items(int Index) const {
    if (Index < 0 || Index >= ItemCount())
        throw std::out_of_range("Item index out of bounds (" + std::to_string(Index) + ")");
    return *FItems[std::size_t(Index)];
}

TNuvButtonBarItem& TNuvButtonBarSection::AddItem() {
    return InsertItem(ItemCount());
}

// The position is clamped: InsertItem(99) on three items appends at index 3, and InsertItem(-2)
// inserts at the front. The returned reference stays valid while the item lives, because the
// vector holds unique_ptrs.
TNuvButtonBarItem& TNuvButtonBarSection::InsertItem(int Index) {
    Index = std::clamp(Index, 0, ItemCount());
    auto item = std::make_unique<TNuvButtonBarItem>(this);
    TNuvButtonBarItem& result = *item;
    FItems.insert(FItems.begin() + Index, std::move(item));
    Changed();
    return result;
}

// When the bar is renaming this very item, the box closes without storing, so it never writes a
// caption into a freed item.
void TNuvButtonBarSection::DeleteItem(int Index) {
    if (FBar && FBar->FEditObject == &Items(Index)) FBar->CloseEditBox(false);
    FItems.erase(FItems.begin() + Index);
    // The item being dragged keeps its mark, or the drag ends with it.
    if (FBar && FBar->FDragItemIndex >= 0 && FBar->FDragItemSection == this->Index()) {
        if (FBar->FDragItemIndex == Index)
            FBar->FDragItemSection = FBar->FDragItemIndex = -1;
        else if (FBar->FDragItemIndex > Index)
            --FBar->FDragItemIndex;
    }
    // The hot item, the selected item and the drop marker are indices into the open section's
    // items, and after an erase they could point at the wrong item.
    if (FBar && FBar->OpenSection() == this) {
        // Marks pointing at items shift or go with the item.
        FBar->FOldMouseOverItem = -1;
        FBar->FSelectedItem = -1;
        FBar->FOldBarPos = -1;
    }
    Changed();
}

// Items throws for an invalid CurIndex before anything moves. The erase comes before the insert,
// so NewIndex is the item's final position.
void TNuvButtonBarSection::MoveItem(int CurIndex, int NewIndex) {
    (void)Items(CurIndex);
    NewIndex = std::clamp(NewIndex, 0, ItemCount() - 1);
    if (CurIndex == NewIndex) return;
    auto item = std::move(FItems[std::size_t(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(item));
    // The drag mark tracks the move. With Cur 1 and New 4: a drag at 1 becomes 4, a drag at 3
    // becomes 2, and a drag at 0 or 5 stays put.
    if (FBar && FBar->FDragItemIndex >= 0 && FBar->FDragItemSection == this->Index()) {
        int& d = FBar->FDragItemIndex;
        if (d == CurIndex)
            d = NewIndex;
        else if (CurIndex < d && d <= NewIndex)
            --d;
        else if (NewIndex <= d && d < CurIndex)
            ++d;
    }
    Changed();
}

// An empty section returns without repainting. Any item rename in progress is closed unstored,
// since the edit target may be one of the items about to be freed.
void TNuvButtonBarSection::ClearItems() {
    if (FItems.empty()) return;
    if (FBar && FBar->FEditObject && !FBar->FEditSection) FBar->CloseEditBox(false);
    FItems.clear();
    if (FBar && FBar->FDragItemSection == Index()) FBar->FDragItemSection = FBar->FDragItemIndex = -1;
    if (FBar && FBar->OpenSection() == this) {
        FBar->FOldMouseOverItem = -1;
        FBar->FSelectedItem = -1;
        FBar->FOldBarPos = -1;
    }
    Changed();
}

void TNuvButtonBarSection::SetCaption(const std::string& Value) {
    if (Store(FCaption, Value)) Changed();
}

void TNuvButtonBarSection::SetGlyph(const TBitmap& Value) {
    FGlyph = Value;
    Changed();
}

void TNuvButtonBarSection::SetItemOrientation(TNuvItemOrientation Value) {
    if (Store(FItemOrientation, Value)) Changed();
}

void TNuvButtonBarSection::SetMultiLine(bool Value) {
    if (Store(FMultiLine, Value)) Changed();
}

void TNuvButtonBarSection::SetTransparentGlyphs(bool Value) {
    if (Store(FTransparentGlyphs, Value)) Changed();
}

void TNuvButtonBarSection::SetParentFont(bool Value) {
    if (Store(FParentFont, Value)) Changed();
}

void TNuvButtonBarSection::SetItemParentFont(bool Value) {
    if (Store(FItemParentFont, Value)) Changed();
}

void TNuvButtonBarSection::SetUseSmallImages(bool Value) {
    if (Store(FUseSmallImages, Value)) Changed();
}

void TNuvButtonBarSection::SetVisible(bool Value) {
    if (Store(FVisible, Value)) Changed();
}

void TNuvButtonBarSection::SetEnabled(bool Value) {
    if (Store(FEnabled, Value)) Changed();
}

// Negative values are stored as 0. The value is the index passed to NuvIMLHeight and NuvIMLWidth
// for this section's images.
void TNuvButtonBarSection::SetListIndex(int Value) {
    if (Store(FListIndex, Value < 0 ? 0 : Value)) Changed();
}

// Only the lower bound is applied here; ScrollStepBy keeps later steps within the scrollable
// length.
void TNuvButtonBarSection::SetScrollPos(int Value) {
    if (Store(FScrollPos, Value < 0 ? 0 : Value)) Changed();
}

namespace {
// Text height of a caption with its 3-D effect.
int CaptionHeight(const TFont& Font, const TNuv3DCaption& Caption) {
    // Measuring on a 1×1 bitmap's canvas needs no window. "Qy" spans both ascender and descender,
    // and the larger of the light and shadow depths is added on top.
    TBitmap probe(1, 1);
    probe.Canvas().Font() = Font;
    return probe.Canvas().TextHeight("Qy") + std::max<int>(Caption.LightDepth(), Caption.ShadowDepth());
}
} // namespace

// A bar-wide fixed height wins unless it is -1; a detached section assumes 24 (small) and 60
// (large). With no fixed height, small mode with a 16 px image and 15 px caption gives
// max(16,15)+10 = 26, and large mode with a 32 px image gives 32+15+10 = 57.
int TNuvButtonBarSection::ItemHeight() const {
    const TNuvButtonBar* bar = FBar;
    const int small = bar ? bar->FSmallItemHeight : 24;
    const int large = bar ? bar->FLargeItemHeight : 60;
    if (FUseSmallImages) {
        if (small != -1) return small;
        const int image = bar && bar->SmallImageList() ? NuvIMLHeight(bar->SmallImageList(), FListIndex) : 0;
        return std::max(image, CaptionHeight(FFont, *FFont3D)) + 10;
    }
    if (large != -1) return large;
    const int image = bar && bar->LargeImageList() ? NuvIMLHeight(bar->LargeImageList(), FListIndex) : 0;
    return image + CaptionHeight(FFont, *FFont3D) + 10;
}

// CalcText3DRect shrinks r to the caption's extent inside the item area. With small images the
// image sits beside the text: widths add and the height is the larger. With large images it sits
// above: heights add and the width is the larger. For example, text 50×15 with a 32×32 large image
// and no fixed height gives 50×47.
TSize TNuvButtonBarSection::GetItemSize(int Index) const {
    const TNuvButtonBarItem& item = Items(Index);
    TRect r = FClientRect;
    CalcText3DRect(item.Caption(), FFont3D.get(), DT_NOPREFIX | (FMultiLine ? DT_WORDBREAK : DT_SINGLELINE),
                   0, false, FMultiLine, FFont, r);
    TSize size{r.Width(), r.Height()};
    const TNuvButtonBar* bar = FBar;
    if (FUseSmallImages) {
        const int h = bar && bar->FSmallItemHeight != -1 ? bar->FSmallItemHeight
                      : bar && bar->SmallImageList()     ? NuvIMLHeight(bar->SmallImageList(), FListIndex)
                                                         : 0;
        size.cy = std::max(size.cy, h);
        if (bar && bar->SmallImageList()) size.cx += NuvIMLWidth(bar->SmallImageList(), FListIndex);
    } else {
        const int h = bar && bar->FLargeItemHeight != -1 ? bar->FLargeItemHeight
                      : bar && bar->LargeImageList()     ? NuvIMLHeight(bar->LargeImageList(), FListIndex)
                                                         : 0;
        size.cy += h;
        if (bar && bar->LargeImageList())
            size.cx = std::max(size.cx, NuvIMLWidth(bar->LargeImageList(), FListIndex));
    }
    return size;
}

// ---- the bar: life -----------------------------------------------------------------------------

TNuvButtonBar::TNuvButtonBar(TComponent* AOwner) : TNuvCustomPanelFill(AOwner) {
    // The flags for accepting child controls and for setting the caption are cleared.
    FControlStyle &= ~(csAcceptsControls | csSetCaption);
    SetThemeMode(ttmNone);
    FFont3D = std::make_unique<TNuvFxCaption>(this);
    FFont3D->OnChange = [this](TNuvObject*) { Invalidate(); };
    // The brush is copied, changed and set back, so the area behind the sections is a solid
    // application-workspace fill while the control colour is button face.
    TBrush brush = FFillObject->Brush();
    brush.Style = bsSolid;
    brush.Color = clAppWorkSpace;
    FFillObject->SetBrush(brush);
    FFillObject->SetStyle(sfBrush);
    SetColor(clBtnFace);
    SetTabStop(true);
    FLargeImageList.OnChange = [this] { Invalidate(); };
    FSmallImageList.OnChange = [this] { Invalidate(); };
    FPress.SetHotTracking(false);
    // Both scroll buttons drop hot tracking and repeat while held. Their first delay and their
    // interval come from FScrollDelay, with a minimum of 1 ms. Each state change repaints, and
    // each repeat scrolls one step.
    for (const bool up : {true, false}) {
        TNuvPressState& button = ScrollButton(up);
        button.SetHotTracking(false);
        // A press off the button stops the count; back on it, the first step waits the delay again.
        const unsigned delay = unsigned(std::max(1, FScrollDelay));
        button.Repeat() = {true, delay, delay, false, TNuvRepeat::rpRestart};
        button.OnChange = [this](const TNuvPressState::TChange&) { Invalidate(); };
        button.OnRepeat = [this, up] { ScrollButtonRepeat(up); };
    }
}

// Both buttons' delay and interval follow the new value, with zero or less becoming 1 ms. A band
// scroll timer that is already running keeps the interval it started with.
void TNuvButtonBar::SetScrollDelay(int Value) {
    FScrollDelay = Value;
    const unsigned delay = unsigned(std::max(1, FScrollDelay));
    for (const bool up : {true, false})
        ScrollButton(up).Repeat().Delay = ScrollButton(up).Repeat().Interval = delay;
}

// The layout is saved first, while every section still exists. Only bars that ran Loaded outside
// design time save, and any exception is swallowed.
TNuvButtonBar::~TNuvButtonBar() {
    // The layout goes back where it came from; a failure to write cannot stop the destruction.
    if (FLoadedStore && !IsDesigning()) {
        try {
            if (FSaveAndRestore) {
                std::string name;
                if (OnGetSectionStoreFilename) OnGetSectionStoreFilename(this, name);
                if (!name.empty()) FStore.StoreToFile(name);
            } else {
                FStore.WriteIniSettings();
            }
        } catch (const std::exception&) {
        }
    }
    // The timers and hooks are stopped before FStore.Clear, so no tick or OnChange reaches
    // sections or images while they are being freed.
    Destroying();
    StopAnimation();
    StopItemHint();
    FScrollTimer.reset();
    FUpBtn.StopRepeat();
    FDnBtn.StopRepeat();
    FFont3D->OnChange = nullptr;
    FLargeImageList.OnChange = nullptr;
    FSmallImageList.OnChange = nullptr;
    FStore.Clear();
}

// Restoring happens once streaming is done, and never at design time. FLoadedStore marks that the
// destructor writes the layout back to the same place. With save-and-restore on and no handler, or
// an empty name, no file is read.
void TNuvButtonBar::Loaded() {
    inherited::Loaded();
    if (IsDesigning()) return;
    FLoadedStore = true;
    if (FSaveAndRestore) {
        std::string name;
        if (OnGetSectionStoreFilename) OnGetSectionStoreFilename(this, name);
        if (!name.empty()) FStore.LoadFromFile(name);
    } else {
        FStore.ReadIniSettings();
    }
}

// ShowEditBox registers for this notice. When the edit box is freed elsewhere, the pointer and its
// target are dropped, so CloseEditBox and EditBox no longer touch it.
void TNuvButtonBar::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FEdit) {
        FEdit = nullptr;
        FEditObject = nullptr;
    }
}

// ---- sections --------------------------------------------------------------------------------

TNuvButtonBarSection& TNuvButtonBar::InsertSection(int Index) {
    // Inserting at or before the open index shifts it so the same section stays open. For example,
    // with FOpen 2, inserting at 1 makes FOpen 3. The very first section leaves FOpen at 0.
    Index = std::clamp(Index, 0, SectionCount());
    TNuvButtonBarSection& result = FStore.Insert(Index);
    if (Index <= FOpen && SectionCount() > 1) ++FOpen;
    FOpen = std::clamp(FOpen, 0, SectionCount() - 1);
    Invalidate();
    return result;
}

// Sections throws for a bad index before anything changes. Deleting a section before the open one
// decrements FOpen. Deleting the open one leaves the next section open at the same index, or the
// last one: with four sections and section 3 open, deleting 3 opens 2.
void TNuvButtonBar::DeleteSection(int Index) {
    (void)Sections(Index);
    CloseEditBox(false);
    StopAnimation();
    const bool wasOpen = Index == FOpen;
    FStore.Erase(Index);
    if (Index < FOpen) --FOpen;
    FOpen = std::clamp(FOpen, 0, std::max(0, SectionCount() - 1));
    if (wasOpen || FDragItemSection == Index) {
        FOldMouseOverItem = FSelectedItem = FOldBarPos = -1;
        FDragItemSection = FDragItemIndex = -1;
    } else if (FDragItemSection > Index) {
        --FDragItemSection;
    }
    FOldMouseOverSectionButton = FSectionButtonDown = -1;
    Invalidate();
}

// The open section is kept by identity, not by index, so it stays open wherever it lands. Any item
// drag is cancelled, since its section index may no longer match.
void TNuvButtonBar::MoveSection(int CurIndex, int NewIndex) {
    (void)Sections(CurIndex);
    NewIndex = std::clamp(NewIndex, 0, SectionCount() - 1);
    if (CurIndex == NewIndex) return;
    TNuvButtonBarSection* open = OpenSection();
    FStore.Move(CurIndex, NewIndex);
    if (open) FOpen = open->Index();
    FDragItemSection = FDragItemIndex = -1;
    Invalidate();
}

// FOpen becomes 0 even with no sections left; OpenSection then returns null.
void TNuvButtonBar::ClearSections() {
    CloseEditBox(false);
    StopAnimation();
    FStore.Clear();
    FOpen = 0;
    FLastOpen = -1;
    FOldMouseOverItem = FSelectedItem = FOldBarPos = -1;
    FOldMouseOverSectionButton = FSectionButtonDown = -1;
    FDragItemSection = FDragItemIndex = -1;
    Invalidate();
}

// A null result is the signal, used throughout, that there are no sections or that FOpen is out of
// range.
TNuvButtonBarSection* TNuvButtonBar::OpenSection() const {
    return FOpen >= 0 && FOpen < SectionCount() ? &FStore.At(FOpen) : nullptr;
}

// BeginSectionsReplace and EndSectionsReplace bracket a wholesale change of the sections. The
// rename box and the animation stop first, because they refer to sections that are about to go.
void TNuvButtonBar::BeginSectionsReplace() {
    CloseEditBox(false);
    StopAnimation();
}

// The open section is the one asked for, or else the first visible one, or else 0, clamped into
// range. Every hot, pressed, selected and drag index is reset because it indexed the old sections.
void TNuvButtonBar::EndSectionsReplace(std::optional<int> aOpen) {
    const int first = FStore.FirstVisibleFrom(0);
    FOpen = std::clamp(aOpen.value_or(first < 0 ? 0 : first), 0, std::max(0, SectionCount() - 1));
    FOldMouseOverItem = FSelectedItem = FOldBarPos = -1;
    FOldMouseOverSectionButton = FSectionButtonDown = -1;
    FDragItemSection = FDragItemIndex = -1;
    Invalidate();
}

// A handler may veto the change through allowExit. The bar and the index are checked again after
// it runs, and a disabled section is never opened through this path.
void TNuvButtonBar::SetOpen(int Value) {
    if (Value < 0 || Value >= SectionCount() || Value == FOpen) return;
    bool allowExit = true;
    // The handler may free the bar or remove the section asked for.
    TComponentRef<TNuvButtonBar> self(this);
    if (OnBeforeSectionChange) OnBeforeSectionChange(this, FOpen, Value, allowExit);
    if (self && allowExit && Value < SectionCount() && Sections(Value).Enabled()) ChangeSection(Value);
}

// ChangeSection asks for no veto; callers do that. The rename box, the scroll button presses, band
// scrolling and the item hint are all ended before OnSectionChange runs. OnSectionChanged receives
// the new and the old index.
void TNuvButtonBar::ChangeSection(int Index) {
    if (Index < 0 || Index >= SectionCount()) return;
    CloseEditBox(false);
    // Scrolling belonged to the section that closes.
    FUpBtn.CaptureLost();
    FDnBtn.CaptureLost();
    StopBandScroll();
    StopItemHint();
    TComponentRef<TNuvButtonBar> self(this);
    if (OnSectionChange) OnSectionChange(this, FOpen, Index);
    if (!self || Index >= SectionCount()) return; // the handler freed the bar or removed the section
    // The picture of the moment is what the soft opening starts from.
    if (FSoftScroll && HandleAllocated() && !FShown.Empty() && Index != FOpen) {
        StopAnimation();
        FAnim.Old = FShown;
        FLastOpen = FOpen;
    } else {
        FLastOpen = -1;
    }
    const int old = FOpen;
    FOpen = Index;
    FOldMouseOverItem = FSelectedItem = FOldBarPos = -1;
    if (FLastOpen != -1) StartAnimation();
    Invalidate();
    if (OnSectionChanged) OnSectionChanged(this, FOpen, old);
}

// Hidden and disabled sections cannot be opened: the keys step over them.
int TNuvButtonBar::NextSection() {
    for (int i = FOpen + 1; i < SectionCount(); ++i)
        if (Sections(i).Visible() && Sections(i).Enabled()) {
            TComponentRef<TNuvButtonBar> self(this);
            SetOpen(i);
            if (!self) return -1; // a section handler freed the bar
            break;
        }
    return FOpen;
}

int TNuvButtonBar::PrevSection() {
    // The min keeps the scan inside the list even when FOpen is past the end.
    for (int i = std::min(FOpen, SectionCount()) - 1; i >= 0; --i)
        if (Sections(i).Visible() && Sections(i).Enabled()) {
            TComponentRef<TNuvButtonBar> self(this);
            SetOpen(i);
            if (!self) return -1; // a section handler freed the bar
            break;
        }
    return FOpen;
}

// The default name counts sections, so with two sections the new one is "Section3". Names may
// repeat after deletions.
int TNuvButtonBar::AddSection() {
    return AddNamedSection("Section" + std::to_string(SectionCount() + 1));
}

// The section is appended, so its index is the new count minus one.
int TNuvButtonBar::AddNamedSection(const std::string& aString) {
    TNuvButtonBarSection& s = InsertSection(SectionCount());
    s.SetCaption(aString);
    return s.Index();
}

void TNuvButtonBar::DelSection() {
    if (OpenSection()) DeleteSection(FOpen);
}

void TNuvButtonBar::RemoveSection(int index) {
    if (index >= 0 && index < SectionCount()) DeleteSection(index);
}

void TNuvButtonBar::RenSectionTo(const std::string& aString) {
    if (TNuvButtonBarSection* s = OpenSection()) s->SetCaption(aString);
}

// The item goes to the open section; without one the result is -1. With four items the new one is
// named "Item5".
int TNuvButtonBar::AddItem() {
    TNuvButtonBarSection* s = OpenSection();
    if (!s) return -1;
    return AddNamedItem("Item" + std::to_string(s->ItemCount() + 1));
}

int TNuvButtonBar::AddNamedItem(const std::string& aString) {
    return AddNamedItemToSection(FOpen, aString);
}

// An invalid section number gives -1 and adds nothing.
int TNuvButtonBar::AddNamedItemToSection(int SecNr, const std::string& aString) {
    if (SecNr < 0 || SecNr >= SectionCount()) return -1;
    TNuvButtonBarItem& item = Sections(SecNr).AddItem();
    item.SetCaption(aString);
    return item.Index();
}

// Only the pressed (selected) item is deleted; the hot item is not.
void TNuvButtonBar::DelItem() {
    TNuvButtonBarSection* s = OpenSection();
    if (s && FSelectedItem >= 0 && FSelectedItem < s->ItemCount()) s->DeleteItem(FSelectedItem);
}

// The pressed item is used if there is one, otherwise the item under the pointer; with neither,
// nothing is renamed.
void TNuvButtonBar::RenItemTo(const std::string& aString) {
    TNuvButtonBarSection* s = OpenSection();
    if (!s) return;
    const int j = FSelectedItem >= 0 ? FSelectedItem : FOldMouseOverItem;
    if (j >= 0 && j < s->ItemCount()) s->Items(j).SetCaption(aString);
}

// Only the item area repaints, and only when the value changed.
void TNuvButtonBar::SetSelectedItem(int Value) {
    if (FSelectedItem == Value) return;
    FSelectedItem = Value;
    RepaintItems();
}

// ---- settings --------------------------------------------------------------------------------

void TNuvButtonBar::SetOrientation(TNuvButtonBarOrientation Value) {
    if (Value == FLayout.Orientation()) return;
    FLayout.SetOrientation(Value);
    Invalidate();
}

// Negative values are compared as 0, so setting -5 when the size is already 0 does nothing.
void TNuvButtonBar::SetSectionBtnSize(int Value) {
    if (std::max(0, Value) == FLayout.SectionSize()) return;
    FLayout.SetSectionSize(Value);
    Invalidate();
}

void TNuvButtonBar::SetFixedSectionLeftBorder(int Value) {
    if (Value == FLayout.LeadingBorder()) return;
    FLayout.SetLeadingBorder(Value);
    Invalidate();
}

void TNuvButtonBar::SetFixedSectionRightBorder(int Value) {
    if (Value == FLayout.TrailingBorder()) return;
    FLayout.SetTrailingBorder(Value);
    Invalidate();
}

void TNuvButtonBar::SetSmallItemHeight(int Value) {
    if (Store(FSmallItemHeight, Value < -1 ? -1 : Value)) Invalidate();
}

void TNuvButtonBar::SetLargeItemHeight(int Value) {
    if (Store(FLargeItemHeight, Value < -1 ? -1 : Value)) Invalidate();
}

void TNuvButtonBar::SetLargeImageList(TCustomImageList* Value) {
    FLargeImageList.SetSender(Value);
    Invalidate();
}

void TNuvButtonBar::SetSmallImageList(TCustomImageList* Value) {
    FSmallImageList.SetSender(Value);
    Invalidate();
}

void TNuvButtonBar::SetFillSelectedColor(TColor Value) {
    if (Store(FSelectedColor, Value)) Invalidate();
}

void TNuvButtonBar::SetFillSelectedItem(bool Value) {
    if (Store(FFillHighlightedItem, Value)) Invalidate();
}

void TNuvButtonBar::SetTransparentButtons(bool Value) {
    if (Store(FTransBtns, Value)) Invalidate();
}

// Turning the mode on forces the first section open directly. No section events fire and no
// animation runs.
void TNuvButtonBar::SetSingleSectionMode(bool Value) {
    if (Value == FLayout.SingleSectionMode()) return;
    FLayout.SetSingleSectionMode(Value);
    if (Value && SectionCount() > 0 && FOpen != 0) {
        StopAnimation();
        FOpen = 0;
        FOldMouseOverItem = FSelectedItem = FOldBarPos = -1;
    }
    Invalidate();
}

void TNuvButtonBar::SetFocusStyle(TNuvButtonBarFocusStyle Value) {
    if (Store(FFocusStyle, Value)) Invalidate();
}

// ---- layout ----------------------------------------------------------------------------------

TRect TNuvButtonBar::InnerRect() {
    // GetInnerRect shrinks the client rectangle to the area inside the frame.
    TRect r = ClientRect();
    GetInnerRect(r);
    return r;
}

TNuvButtonBarLayout::TFrame TNuvButtonBar::LayoutFrame() {
    // The layout gets the full client area, the inner area and the bevel's extent in one bundle.
    return {ClientRect(), InnerRect(), Bevel().BevelExtend()};
}

void TNuvButtonBar::Arrange() {
    // The layout may settle on another open section, for example when the current one cannot show.
    // A result of -1 leaves FOpen alone. Hit tests call this first so the rectangles are current.
    if (const int open = FLayout.Arrange(FOpen, LayoutFrame()); open >= 0) FOpen = open;
}

int TNuvButtonBar::StepSize() {
    TNuvButtonBarSection* s = OpenSection();
    // A fixed step, at least 1, wins over the item height. With FScrollStep -1 and a 60 px item
    // height, each step moves 60 px.
    if (FScrollStep != -1) return std::max(1, FScrollStep);
    return s ? std::max(1, s->ItemHeight()) : 1;
}

// ---- mouse -----------------------------------------------------------------------------------

void TNuvButtonBar::SetHotItem(int Index) {
    // The hint timer restarts for each new hot item. Exit fires before enter, and the bar is
    // checked after each, since a handler may free it.
    if (FOldMouseOverItem == Index) return;
    const int old = FOldMouseOverItem;
    FOldMouseOverItem = Index;
    StopItemHint();
    if (Index != -1) StartItemHint();
    TComponentRef<TNuvButtonBar> self(this);
    if (old != -1 && OnMouseExitItem) OnMouseExitItem(this, old);
    if (self && Index != -1 && OnMouseEnterItem) OnMouseEnterItem(this, Index);
    if (self) RepaintItems();
}

void TNuvButtonBar::SetHotSectionButton(int Index) {
    if (FOldMouseOverSectionButton == Index) return;
    FOldMouseOverSectionButton = Index;
    Invalidate();
}

void TNuvButtonBar::RepaintItems() {
    // Only the item area is invalidated, without erasing; the whole control repaints when there is
    // no open section or its area is empty.
    if (TNuvButtonBarSection* s = OpenSection(); s && !s->FClientRect.IsEmpty()) {
        TRect r = s->FClientRect;
        InvalidateRect(WindowHandle(), &r, false);
    } else {
        Invalidate();
    }
}

void TNuvButtonBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Any rename in progress is cancelled unstored before the click is handled.
    CloseEditBox(false);
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    if (CanFocus() && !Focused()) SetFocus();
    TNuvButtonBarSection* s = OpenSection();
    if (!s) {
        FOldMouseOverItem = FOldMouseOverSectionButton = -1;
        return;
    }
    // The rectangles are refreshed before the hit tests. The press position anchors the drag
    // threshold, and the last position feeds the hot-tracking refresh after scrolling.
    Arrange();
    const TPoint p{X, Y};
    FMouseClickPos = p;
    FLastMousePos = p;
    FDragging = false;
    // The scroll buttons and the bands along the ends of the area scroll.
    const bool upBtn = UpButtonShows() && s->FUpBtnRect.Contains(p);
    const bool dnBtn = DownButtonShows() && s->FDnBtnRect.Contains(p);
    if (upBtn || dnBtn) {
        FPress.ButtonDown();
        ScrollButton(upBtn).ButtonDown();
        return;
    }
    if (s->FClientRect.Contains(p)) {
        FPress.ButtonDown();
        const int along = Along(p);
        const int aStart = Horizontal() ? s->FClientRect.Top : s->FClientRect.Left;
        const int aEnd = Horizontal() ? s->FClientRect.Bottom : s->FClientRect.Right;
        // A press within 5 px of either end of the area also band-scrolls. With Top 100 and Bottom
        // 400 in horizontal orientation, along below 105 scrolls up and along from 395 scrolls
        // down.
        if (along < aStart + 5 || along >= aEnd - 5) StartBandScroll(along < aStart + 5);
        const int j = ItemAt(p);
        // OnBeforeItemClick may veto. An allowed press marks the item as both drag source and
        // pressed; the click itself waits for MouseUp.
        if (j >= 0 && s->Items(j).Enabled()) {
            bool allowClick = true;
            TComponentRef<TNuvButtonBar> self(this);
            if (OnBeforeItemClick) OnBeforeItemClick(this, FOpen, j, allowClick);
            if (!self) return;
            if (allowClick) {
                FDragItemSection = FOpen;
                FDragItemIndex = j;
                SetSelectedItem(j);
            }
        }
        return;
    }
    // The veto is asked here once, and ChangeSection does not ask again. The pressed look is drawn
    // only for enabled sections.
    const int sb = SectionButtonAt(p);
    if (sb < 0) return;
    bool allowExit = true;
    TComponentRef<TNuvButtonBar> self(this);
    if (OnBeforeSectionChange) OnBeforeSectionChange(this, FOpen, sb, allowExit);
    if (!self || !allowExit || sb >= SectionCount()) return;
    FPress.ButtonDown();
    if (Sections(sb).Enabled() && FSectionButtonDown != sb) {
        FSectionButtonDown = sb;
        Invalidate();
    }
    ChangeSection(sb);
}

bool TNuvButtonBar::DropWouldMove(int Section, int Index, int Pos) const {
    // Within one section, positions Index and Index+1 are the gaps on either side of the item: for
    // item 2, a drop at 2 or 3 changes nothing. A drop into another section always moves.
    if (Section != FOpen) return true;
    return Pos != Index && Pos != Index + 1;
}

void TNuvButtonBar::SetDropMarker(int Pos) {
    // -1 hides the marker; repainting happens only on change.
    if (FOldBarPos == Pos) return;
    FOldBarPos = Pos;
    RepaintItems();
}

void TNuvButtonBar::UpdateDropPosition(TPoint p) {
    TNuvButtonBarSection* s = OpenSection();
    if (!s) return;
    // The cursor is saved once, before the first change in a drag, so MouseUp can put it back.
    const auto cursor = [this](TCursor c) {
        if (!FCursorSaved) {
            FSavedCursor = Cursor();
            FCursorSaved = true;
        }
        SetCursor(c);
    };
    if (FReadOnly || s->ReadOnly()) {
        cursor(crNoDrop);
        SetDropMarker(-1);
        return;
    }
    // Empty space past the items means a drop at the end, at index ItemCount.
    int pos = ItemAt(p);
    if (pos < 0) pos = s->ItemCount();
    if (!DropWouldMove(FDragItemSection, FDragItemIndex, pos)) {
        cursor(crNoDrop);
        SetDropMarker(-1);
        return;
    }
    cursor(crDrag);
    SetDropMarker(pos);
}

void TNuvButtonBar::MouseMove(TShiftState Shift, int X, int Y) {
    inherited::MouseMove(Shift, X, Y);
    if (IsDesigning()) return;
    TNuvButtonBarSection* s = OpenSection();
    if (!s) return;
    Arrange();
    const TPoint p{X, Y};
    FLastMousePos = p;
    // The press must have started in this bar and the left button must still be down.
    const bool held = FPress.Held() && (Shift & ssLeft);
    if (held && (FUpBtn.Held() || FDnBtn.Held())) {
        // A press on a scroll button scrolls while the pointer stays on it.
        const bool up = FUpBtn.Held();
        if ((up ? s->FUpBtnRect : s->FDnBtnRect).Contains(p))
            ScrollButton(up).PointerOver();
        else
            ScrollButton(up).PointerGone();
        return;
    }
    if (s->FClientRect.Contains(p)) {
        SetHotSectionButton(-1);
        // While held, the band scroll starts, turns or stops to follow the pointer, even over the
        // scroll buttons.
        if (held) {
            // Scrolling follows the pointer onto the buttons and the bands.
            const int along = Along(p);
            const int aStart = Horizontal() ? s->FClientRect.Top : s->FClientRect.Left;
            const int aEnd = Horizontal() ? s->FClientRect.Bottom : s->FClientRect.Right;
            const bool onUp = (UpButtonShows() && s->FUpBtnRect.Contains(p)) || along < aStart + 5;
            const bool onDn = (DownButtonShows() && s->FDnBtnRect.Contains(p)) || along >= aEnd - 5;
            if (onUp || onDn)
                StartBandScroll(onUp);
            else if (FBandScroll != 0)
                StopBandScroll();
            if (FDragItemIndex >= 0 && !FReadOnly) {
                const int across =
                    Horizontal() ? std::abs(X - FMouseClickPos.X) : std::abs(Y - FMouseClickPos.Y);
                const int alongDist =
                    Horizontal() ? std::abs(Y - FMouseClickPos.Y) : std::abs(X - FMouseClickPos.X);
                // The drag needs a clear move. With horizontal orientation, a press at (50,200)
                // then (62,203) gives 12 > 10 and starts it. An item carried from another section
                // drags at once.
                if (across > 10 || alongDist > 8 || FDragItemSection != FOpen) FDragging = true;
                if (FDragging) UpdateDropPosition(p);
            }
            return;
        }
        // With no press held, the pointer just hot-tracks items.
        SetHotItem(ItemAt(p));
        return;
    }
    // Outside the item area.
    if (held && FDragging) SetDropMarker(-1);
    if (FBandScroll != 0) StopBandScroll();
    // The item and section events may remove the section or free the bar.
    TComponentRef<TNuvButtonBar> self(this);
    SetHotItem(-1);
    if (!self) return;
    const int sb = SectionButtonAt(p);
    SetHotSectionButton(sb);
    // Holding the button over another enabled section button opens that section, which lets a
    // dragged item cross into it. SetOpen's veto still applies.
    if (held && sb >= 0 && sb != FOpen && Sections(sb).Enabled()) {
        FSectionButtonDown = sb;
        SetOpen(sb);
        if (!self) return;
        if (sb >= SectionCount()) {
            FSectionButtonDown = -1;
            return;
        }
    }
    if (sb >= 0 && Sections(sb).ShowHint()) SetHint(Sections(sb).Hint());
}

void TNuvButtonBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const TPoint p{X, Y};
    Arrange();
    const TNuvButtonBarSection* open = OpenSection();
    // Each scroll button learns whether the release was on it; a short click there scrolls one
    // step.
    ReleaseScrollButton(true, open && open->FUpBtnRect.Contains(p));
    ReleaseScrollButton(false, open && open->FDnBtnRect.Contains(p));
    StopBandScroll();
    // The cursor changed during a drag is restored.
    if (FCursorSaved) {
        SetCursor(FSavedCursor);
        FCursorSaved = false;
    }
    const bool wasDown = FPress.Held();
    FPress.ButtonUp(ClientRect().Contains(p));
    if (FSectionButtonDown != -1) {
        FSectionButtonDown = -1;
        Invalidate();
    }
    TNuvButtonBarSection* s = OpenSection();
    const bool dragged = FDragging;
    FDragging = false;
    // The drag and marker state is read and cleared before any handler can run, so a re-entrant
    // mouse event sees no stale drag.
    const int dragSection = FDragItemSection, dragIndex = FDragItemIndex;
    FDragItemSection = FDragItemIndex = -1;
    const int dropPos = FOldBarPos;
    FOldBarPos = -1;
    // A release with no open section, or without a press that started here, only clears the
    // pressed item.
    if (!s || !wasDown) {
        SetSelectedItem(-1);
        return;
    }
    const int under = ItemAt(p);
    // A move is a copy followed by a delete, which works within a section and across sections. The
    // copy is appended and then moved to pos.
    if (dragged) {
        // A drop needs a real drag that ends inside the item area where it would move the item.
        const bool inArea = s->FClientRect.Contains(p);
        const int pos = under >= 0 ? under : s->ItemCount();
        const bool valid = inArea && !FReadOnly && !s->ReadOnly() && dragSection >= 0 &&
                           dragSection < SectionCount() && dragIndex >= 0 &&
                           dragIndex < Sections(dragSection).ItemCount() &&
                           DropWouldMove(dragSection, dragIndex, pos);
        FSelectedItem = -1;
        if (valid) {
            TNuvButtonBarSection& from = Sections(dragSection);
            TNuvButtonBarItem& copy = s->AddItem();
            copy.Assign(from.Items(dragIndex));
            copy.SetLinkObject(from.Items(dragIndex).LinkObject());
            if (pos < s->ItemCount()) s->MoveItem(s->ItemCount() - 1, pos);
            // The copy went in before the original when both are in this section.
            const int original = (&from == s && pos <= dragIndex) ? dragIndex + 1 : dragIndex;
            from.DeleteItem(original);
        }
        FOldMouseOverItem = ItemAt(p);
        Invalidate();
        return;
    }
    if (dropPos != -1) RepaintItems();
    FOldMouseOverItem = under;
    const int pressed = FSelectedItem;
    // A click counts only when the press began in the section still open and the release lands on
    // the same item.
    if (pressed >= 0 && pressed < s->ItemCount() && dragSection == FOpen) {
        SetSelectedItem(-1);
        // A release away from the pressed item does not click it.
        if (under == pressed) {
            TNuvButtonBarItem& item = s->Items(pressed);
            // A handler may free the bar (or the item) on the way.
            TComponentRef<TNuvButtonBar> self(this);
            // The item's own handler runs before the bar's. The bar's handler is skipped when the
            // first one removed the open section.
            if (item.OnClick) item.OnClick(this);
            if (self && OnItemClick && FOpen < SectionCount()) OnItemClick(this, FOpen, pressed);
            if (!self) return;
        }
    } else {
        SetSelectedItem(-1);
    }
    RepaintItems();
}

void TNuvButtonBar::DoMouseExit() {
    inherited::DoMouseExit();
    StopItemHint();
    // The press is dropped, so returning with the button still down is not a held press.
    FPress.CaptureLost();
    // Leaving ends a scroll button's press as a release where the pointer was last seen.
    for (const bool up : {true, false})
        ReleaseScrollButton(up, ScrollButton(up).State() == bsDown);
    StopBandScroll();
    SetHotSectionButton(-1);
    SetHotItem(-1);
}

bool TNuvButtonBar::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // Each wheel notch the base class does not consume scrolls one step, whatever the size of the
    // delta. True is returned even at the limit.
    if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (!OpenSection()) return false;
    Arrange();
    ScrollStepBy(WheelDelta > 0);
    return true;
}

void TNuvButtonBar::KeyUp(int& Key, TShiftState Shift) {
    // The keys act on release: Page Up and Page Down switch sections, and the arrows scroll one
    // step.
    inherited::KeyUp(Key, Shift);
    switch (Key) {
    case VK_PRIOR:
        PrevSection();
        break;
    case VK_NEXT:
        NextSection();
        break;
    case VK_UP:
        Arrange();
        ScrollStepBy(true);
        break;
    case VK_DOWN:
        Arrange();
        ScrollStepBy(false);
        break;
    default:
        break;
    }
}

void TNuvButtonBar::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        inherited::Dispatch(Message);
        // Arrow keys are requested from dialog handling, so they reach KeyUp instead of moving
        // focus.
        Message.Result |= DLGC_WANTARROWS;
        return;
    }
    // The picture the soft opening started from no longer fits.
    if (Message.Msg == WM_SIZE) StopAnimation();
    inherited::Dispatch(Message);
}

void TNuvButtonBar::DoThemeChanged() {
    // The soft opening slides over a picture painted in the old theme.
    StopAnimation();
    inherited::DoThemeChanged();
}

// ---- scrolling -------------------------------------------------------------------------------

void TNuvButtonBar::ScrollButtonRepeat(bool Up) {
    // At the limit the press is ended, so the repeats stop.
    if (!ScrollStepBy(Up)) ScrollButton(Up).CaptureLost();
}

void TNuvButtonBar::ReleaseScrollButton(bool Up, bool OnIt) {
    TNuvPressState& button = ScrollButton(Up);
    // A release on the button with no repeats fired scrolls once. A press that already repeated
    // three times adds no step.
    if (button.ButtonUp(OnIt) && button.Repeats() == 0) ScrollStepBy(Up);
}

void TNuvButtonBar::StartBandScroll(bool Up) {
    TNuvButtonBarSection* s = OpenSection();
    if (!s) return;
    // A running band scroll turns where the pointer went without waiting anew.
    if (FScrollTimer) {
        FBandScroll = Up ? -1 : 1;
        return;
    }
    // No timer starts when the position is already at the end in the asked direction. Up needs a
    // position of at least 4.
    if (Up && s->FScrollPos < 4) return;
    if (!Up && s->FScrollPos >= TotalExtent() - VisibleExtent()) return;
    FBandScroll = Up ? -1 : 1;
    FScrollTimer = std::make_unique<TTimer>(nullptr);
    FScrollTimer->SetInterval(unsigned(std::max(1, FScrollDelay)));
    FScrollTimer->SetOnTimer([this](TObject*) { BandScrollTick(); });
}

void TNuvButtonBar::BandScrollTick() {
    // The timer stops at the first step that cannot move.
    if (!ScrollStepBy(FBandScroll < 0)) StopBandScroll();
}

void TNuvButtonBar::StopBandScroll() {
    FScrollTimer.reset();
    FBandScroll = 0;
}

bool TNuvButtonBar::ScrollStepBy(bool Up) {
    TNuvButtonBarSection* s = OpenSection();
    // No item area shows (every section hidden): nothing to scroll.
    if (!s || s->FClientRect.IsEmpty()) return false;
    const int old = s->FScrollPos;
    // limit is the furthest position that still fills the area; it is never below 0.
    const int limit = std::max(0, TotalExtent() - VisibleExtent());
    const int pos = Up ? std::max(0, old - StepSize()) : std::min(limit, old + StepSize());
    // With limit 200, a down step from 180 with a step of 60 stops at 200, and from 200 it reports
    // false. The second test keeps a position left beyond a shrunken limit, such as 250 with limit
    // 200, from jumping back on a down step.
    if (pos == old || (!Up && old >= limit)) return false;
    s->FScrollPos = pos;
    PlaceItems();
    RepaintItems();
    // Hot tracking follows the items under the pointer.
    if (HandleAllocated() && FLastMousePos.X >= 0)
        PostMessage(WindowHandle(), WM_MOUSEMOVE, 0, PointToLParam(FLastMousePos));
    return true;
}

// ---- the soft opening ------------------------------------------------------------------------

namespace {
// Milliseconds between frames; each frame moves on this many steps.
constexpr unsigned AnimationInterval = 10;
} // namespace

void TNuvButtonBar::StartAnimation() {
    Arrange();
    TNuvButtonBarSection* s = OpenSection();
    if (!s || FLastOpen < 0 || FLastOpen >= SectionCount()) {
        FLastOpen = -1;
        return;
    }
    // The buttons between the two sections slide by D pixels across a strip that starts after the
    // lower of the two buttons. For old 1, new 3 and H 25: Later is true, D is 50 and the strip
    // starts at 50.
    const int H = FLayout.SectionSize();
    FAnim.Later = FOpen > FLastOpen;
    FAnim.D = std::abs(FOpen - FLastOpen) * H;
    const int from = (std::min(FOpen, FLastOpen) + 1) * H;
    const TRect client = ClientRect();
    if (Horizontal()) {
        int to = s->FClientRect.Bottom + (FAnim.Later ? 0 : FAnim.D);
        FAnim.Strip = TRect{client.Left, from, client.Right, std::min(to, client.Bottom)};
    } else {
        int to = s->FClientRect.Right + (FAnim.Later ? 0 : FAnim.D);
        FAnim.Strip = TRect{from, client.Top, std::min(to, client.Right), client.Bottom};
    }
    const int extent = Horizontal() ? FAnim.Strip.Height() : FAnim.Strip.Width();
    // L is the strip's length less the slide. L below 1, or a snapshot whose size no longer
    // matches the client, cancels the animation.
    FAnim.L = extent - FAnim.D;
    if (FAnim.L < 1 || FAnim.Old.Width() != client.Width() || FAnim.Old.Height() != client.Height()) {
        FLastOpen = -1;
        return;
    }
    // Step grows by one per 300 px of L. With L 450, Step is 2, N gains 20 per 10 ms tick, and the
    // slide ends after about 23 ticks.
    FAnim.Step = FAnim.L / 300 + 1;
    FAnim.N = 1;
    FAnim.Active = true;
    FAnimTimer = std::make_unique<TTimer>(nullptr);
    FAnimTimer->SetInterval(AnimationInterval);
    FAnimTimer->SetOnTimer([this](TObject*) { AnimationTick(); });
}

void TNuvButtonBar::AnimationTick() {
    // The last tick stops the timer, and the Invalidate after it paints the final picture.
    FAnim.N += FAnim.Step * int(AnimationInterval);
    if (FAnim.N > FAnim.L) StopAnimation();
    Invalidate();
}

void TNuvButtonBar::StopAnimation() {
    FAnim.Active = false;
    FAnimTimer.reset();
    // Clearing FLastOpen keeps a later StartAnimation from reusing a stale source section.
    FLastOpen = -1;
}

// ---- renaming in place -------------------------------------------------------------------------

TNuvEdit* TNuvButtonBar::EditBox() const {
    // A box that exists but is hidden counts as none.
    return FEdit && FEdit->Visible() ? FEdit : nullptr;
}

void TNuvButtonBar::ShowEditBox(const TRect& R, const std::string& Text, void* Target, bool IsSection) {
    // The box is created once, on first use, and reused. The free notice lets Notification clear
    // the pointer. Return stores the text, Escape cancels, and leaving the box cancels; zeroing
    // Key swallows the key.
    CloseEditBox(false);
    if (!FEdit) {
        FEdit = &MakeComponent<TNuvEdit>(*this);
        FEdit->FreeNotification(this);
        FEdit->SetParent(this);
        FEdit->OnKeyDown = [this](TObject*, int& Key, TShiftState) {
            if (Key == VK_RETURN) {
                Key = 0;
                CloseEditBox(true);
            } else if (Key == VK_ESCAPE) {
                Key = 0;
                CloseEditBox(false);
            }
        };
        FEdit->OnExit = [this](TObject*) { CloseEditBox(false); };
    }
    FEditObject = Target;
    FEditSection = IsSection;
    FEdit->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    FEdit->SetText(Text);
    FEdit->Show();
    if (FEdit->CanFocus()) FEdit->SetFocus();
    FEdit->SelectAll();
}

void TNuvButtonBar::CloseEditBox(bool Store) {
    if (!FEdit || !FEdit->Visible()) return;
    // The target is cleared first, so a nested close, such as OnExit firing during Hide, stores
    // nothing a second time.
    void* target = FEditObject;
    FEditObject = nullptr;
    if (Store && target) {
        const std::string text = FEdit->Text();
        // The target may have gone while the box showed: only a live one takes the caption.
        for (int si = 0; si < SectionCount(); ++si) {
            TNuvButtonBarSection* s = &FStore.At(si);
            if (FEditSection && s == target) s->SetCaption(text);
            if (!FEditSection)
                for (auto& item : s->FItems)
                    if (item.get() == target) item->SetCaption(text);
        }
    }
    const bool hadFocus = FEdit->Focused();
    FEdit->Hide();
    // Focus returns to the bar only if the box had it.
    if (hadFocus && CanFocus()) SetFocus();
    Invalidate();
}

void TNuvButtonBar::RenSection(int Index) {
    // Nothing happens without a window handle, or for a section whose button has no rectangle,
    // such as a hidden one.
    if (Index < 0 || Index >= SectionCount() || !HandleAllocated()) return;
    Arrange();
    TNuvButtonBarSection& s = Sections(Index);
    if (s.FRect.IsEmpty()) return;
    ShowEditBox(s.FRect, s.Caption(), &s, true);
}

void TNuvButtonBar::RenItem() {
    RenItemAt(FSelectedItem >= 0 ? FSelectedItem : FOldMouseOverItem);
}

void TNuvButtonBar::RenItemAt(int Index) {
    TNuvButtonBarSection* s = OpenSection();
    if (!s || Index < 0 || Index >= s->ItemCount() || !HandleAllocated()) return;
    Arrange();
    TNuvButtonBarItem& item = s->Items(Index);
    // The item's bottom comes into view first.
    const int itemEnd = Horizontal() ? item.FRect.Bottom : item.FRect.Right;
    const int areaEnd = Horizontal() ? s->FClientRect.Bottom : s->FClientRect.Right;
    const int itemStart = Horizontal() ? item.FRect.Top : item.FRect.Left;
    const int areaStart = Horizontal() ? s->FClientRect.Top : s->FClientRect.Left;
    // With the area ending at 300 and the item ending at 340, the position grows by 40; an item
    // above the area scrolls up, but not below 0.
    if (itemEnd > areaEnd)
        s->FScrollPos += itemEnd - areaEnd;
    else if (itemStart < areaStart)
        s->FScrollPos = std::max(0, s->FScrollPos - (areaStart - itemStart));
    PlaceItems();
    // The caption's rectangle comes from a paint; paint now so it is current.
    Invalidate();
    Update();
    TRect r = item.FTextRect;
    // If the paint left no caption rectangle, a strip one text line high at the bottom of the item
    // is used.
    if (r.IsEmpty()) {
        TBitmap probe(1, 1);
        probe.Canvas().Font() = s->ItemFont();
        const int h = probe.Canvas().TextHeight("Q");
        r = TRect{item.FRect.Left, item.FRect.Bottom - h, item.FRect.Right, item.FRect.Bottom};
    }
    // The box is at least 20 px high, for example a 14 px text line becomes 20.
    if (r.Height() < 20) r.Bottom = r.Top + 20;
    ShowEditBox(r, item.Caption(), &item, false);
}

// ---- item hints ---------------------------------------------------------------------------------

THintWindow* TNuvButtonBar::ItemHintWindow() const {
    // A hint window that exists but is hidden counts as none.
    return FHintWindow && FHintWindow->Visible() ? FHintWindow.get() : nullptr;
}

void TNuvButtonBar::StartItemHint() {
    TNuvButtonBarSection* s = OpenSection();
    if (!s || !s->ShowHint() || FOldMouseOverItem < 0 || FOldMouseOverItem >= s->ItemCount() ||
        s->Items(FOldMouseOverItem).Hint().empty() || IsDesigning())
        return;
    // One timer serves both phases: after HintPause it shows the hint, and after HideHintPause it
    // hides it.
    FHintTimerMode = htShow;
    FHintTimer = std::make_unique<TTimer>(nullptr);
    FHintTimer->SetInterval(unsigned(std::max(1, s->HintPause())));
    FHintTimer->SetOnTimer([this](TObject*) { HintTick(); });
}

void TNuvButtonBar::HintTick() {
    TNuvButtonBarSection* s = OpenSection();
    // The second tick, in hide mode, ends the hint, as does a hot item that is gone.
    if (!s || FOldMouseOverItem < 0 || FOldMouseOverItem >= s->ItemCount() || FHintTimerMode == htHide) {
        StopItemHint();
        return;
    }
    // Below the cursor, as the toolkit places its hints.
    if (!FHintWindow) FHintWindow = std::make_unique<THintWindow>(nullptr);
    const std::string& hint = s->Items(FOldMouseOverItem).Hint();
    // The hint wraps at 300 px and is placed 20 px below the cursor.
    TRect r = FHintWindow->CalcHintRect(300, hint);
    const TPoint at = Mouse().CursorPos();
    r.Offset(at.X, at.Y + 20);
    FHintWindow->ActivateHint(r, hint);
    FHintTimerMode = htHide;
    // The same timer is kept running for the hide phase.
    FHintTimer->SetInterval(unsigned(std::max(1, s->HideHintPause())));
}

void TNuvButtonBar::StopItemHint() {
    FHintTimer.reset();
    // The window object is kept for reuse; releasing its handle takes it off screen.
    if (FHintWindow) FHintWindow->ReleaseHandle();
    FHintTimerMode = htShow;
}

// ---- the toolkit's drags --------------------------------------------------------------------------

void TNuvButtonBar::PlaceAt(TPoint p, int& Section, int& Item) {
    // A section button wins. Inside the item area the result is the open section, with -1 for
    // empty space. Anywhere else both are -1.
    Arrange();
    Section = SectionButtonAt(p);
    Item = -1;
    if (Section >= 0) return;
    if (TNuvButtonBarSection* s = OpenSection(); s && s->FClientRect.Contains(p)) {
        Section = FOpen;
        Item = ItemAt(p);
    }
}

void TNuvButtonBar::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    // Without a handler the drag is refused; with one, the handler decides using the section and
    // item under the point.
    Accept = bool(OnDragOver);
    if (!Accept) return;
    int section = -1, item = -1;
    PlaceAt({X, Y}, section, item);
    OnDragOver(this, Source, X, Y, State, Accept, section, item);
}

void TNuvButtonBar::DragDrop(TObject* Source, int X, int Y) {
    // With no handler nothing happens; otherwise the handler receives the same section and item as
    // in DragOver.
    if (!OnDragDrop) return;
    int section = -1, item = -1;
    PlaceAt({X, Y}, section, item);
    OnDragDrop(this, Source, X, Y, section, item);
}
