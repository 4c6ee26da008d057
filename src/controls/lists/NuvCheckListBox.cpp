// The image list box and the check list box: item text and images, check states, toggling,
// Value and the check column's painting.

#include "controls/lists/NuvCheckListBox.h"

#include "controls/base/NuvCaptionLayout.h"
#include "controls/base/NuvImageListBridge.h"
#include "controls/base/NuvScale.h"
#include "platform/windows/SystemMetrics.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <unordered_set>

namespace {
// Four option names, one for each bit; SetOptions masks a value to the low four bits (0xF), so no
// bit beyond these names survives.
constexpr std::array<std::string_view, 4> ImageBoxOptionNames{"lboImageListOrder", "lboCheckImageNr",
                                                              "lboCalcHeight", "lboTransparentImages"};
// Three names, one for each button list mode.
constexpr std::array<std::string_view, 3> ButtonListModeNames{"blCheckBox", "blCheckBox3State",
                                                              "blRadioButton"};
} // namespace

// The static is built on the first call and the same object is returned by reference on every
// later call.
const TEnumInfo& NuvImageBoxOptionsInfo() {
    static const TEnumInfo info{"TNuvImageBoxOption", ImageBoxOptionNames};
    return info;
}

const TEnumInfo& NuvButtonListModeInfo() {
    static const TEnumInfo info{"TNuvButtonListMode", ButtonListModeNames};
    return info;
}

// The check box state enum's information comes from the generic EnumInfoOf, not from a local name
// table.
const TEnumInfo& NuvCheckBoxStateInfo() {
    return EnumInfoOf<TCheckBoxState>();
}

// TObject is registered as the parent, with an empty member list.
const TClassInfo& TNuvButtonListData::StaticClassInfo() {
    static const TClassInfo info("TNuvButtonListData", &TObject::StaticClassInfo(), {});
    return info;
}

// ---- TNuvCustomImageListBox ------------------------------------------------------------------

// The picture stands at the left of the item, centred from top to bottom, the text after it.
TNuvCustomImageListBox::TNuvCustomImageListBox(TComponent* AOwner)
    : TNuvCustomListBox(AOwner), FLayout(std::make_unique<TNuvGlyphTextLayout>(this)) {
    FLayout->SetAlignment(agCenterLeft);
    // The layout's changes and the theme's changes both lead to PicturesChanged, so the scaled
    // picture cache, the scroll width and the painting follow either one.
    FLayout->OnChange = [this](TNuvObject*) { PicturesChanged(); };
    FTheme.Connect([this] { PicturesChanged(); }, [](TNuvObject*) {});
}

TNuvCustomImageListBox::~TNuvCustomImageListBox() {
    // The hook is cleared before the members are destroyed, so a change the layout reports while
    // it is torn down never calls back into this object.
    FLayout->OnChange = nullptr;
}

// What an item shows beside its text changed: its width may have too.
void TNuvCustomImageListBox::PicturesChanged() {
    // Every setting that changes what or how big an item's picture is comes through here, so the
    // cache is dropped before any picture is drawn again.
    FScaledPictures.clear();
    UpdateScrollWidth();
    Invalidate();
}

// The image list's cell size for ListIndex, passed through the control's scale.
TSize TNuvCustomImageListBox::PictureSize() const {
    const TNuvScale scale = NuvControlScale(*this);
    return {scale.Size(NuvIMLWidth(ImageList(), ListIndex())), scale.Size(NuvIMLHeight(ImageList(), ListIndex()))};
}

// Scaled pictures are cached by picture index and searched one by one. The whole cache is dropped
// when the control's scale changes. A picture the image list cannot scale returns null and is not
// cached, so it is tried again on the next call.
const TBitmap* TNuvCustomImageListBox::ScaledPicture(int Picture) {
    const TNuvScale scale = NuvControlScale(*this);
    if (!(scale == FPicturesScale)) {
        FScaledPictures.clear();
        FPicturesScale = scale;
    }
    for (const auto& [index, bitmap] : FScaledPictures)
        if (index == Picture) return &bitmap;
    TBitmap bitmap;
    if (!NuvIMLGetScaledBitmap(ImageList(), ListIndex(), Picture, scale, 1, bitmap, clNone)) return nullptr;
    // The bitmap is marked transparent so that DrawItemText's TransparentBlt can key out its
    // background.
    bitmap.Transparent = true;
    FScaledPictures.emplace_back(Picture, std::move(bitmap));
    return &FScaledPictures.back().second;
}

// Setting the list always refreshes. A list index refreshes only when FTheme.SetListIndex reports
// a change.
void TNuvCustomImageListBox::SetImageList(TCustomImageList* Value) {
    FTheme.SetImageList(Value);
    PicturesChanged();
}

void TNuvCustomImageListBox::SetListIndex(int Value) {
    if (FTheme.SetListIndex(Value)) PicturesChanged();
}

void TNuvCustomImageListBox::SetDefaultItem(int Value) {
    // Values below -1 are raised to -1, and -1 means an item with no delimiter has no picture.
    if (Store(FDefaultItem, std::max(-1, Value))) PicturesChanged();
}

void TNuvCustomImageListBox::SetOptions(TNuvImageBoxOptions Value) {
    if (Store(FOptions, Value & 0xFu)) PicturesChanged();
}

void TNuvCustomImageListBox::SetDelimiter(char Value) {
    if (Store(FDelimiter, Value)) PicturesChanged();
}

void TNuvCustomImageListBox::SetGlyphNumber(int Value) {
    // At least 1, so FGlyphNumber - 1 in GetPictureIndex is never negative and the multiplication
    // keeps each image's glyphs apart.
    if (Store(FGlyphNumber, std::max(1, Value))) PicturesChanged();
}

void TNuvCustomImageListBox::SetGlyphColumn(int Value) {
    // Only negatives are clamped here; GetPictureIndex also caps the column at FGlyphNumber - 1.
    if (Store(FGlyphColumn, std::max(0, Value))) PicturesChanged();
}

void TNuvCustomImageListBox::SetDelimiterText(const std::string& Value) {
    // Anything other than exactly one character throws, and the empty string throws too.
    if (Value.size() != 1) throw EInvalidOperation("The delimiter is one character, not \"" + Value + "\"");
    SetDelimiter(Value[0]);
}

void TNuvCustomImageListBox::SetImagesOnly(bool Value) {
    if (Store(FImagesOnly, Value)) PicturesChanged();
}

// The shown text is everything before the first delimiter, or the whole string if there is none;
// with '|' as delimiter, "Apple|3" shows "Apple".
std::string TNuvCustomImageListBox::GetStringValue(int Index) const {
    const std::string& s = Items().Get(Index);
    const std::size_t at = s.find(FDelimiter);
    return at == std::string::npos ? s : s.substr(0, at);
}

// There is no image when the list is missing or the index is out of range. With lboImageListOrder,
// item i uses image i if the list has that many. Otherwise the text after the first delimiter must
// parse whole as a non-negative int: "Apple|3" gives 3, while "Apple|", "Apple|3x" and "Apple|-2"
// give -1. With no delimiter, FDefaultItem is used.
int TNuvCustomImageListBox::GetImageIndex(int Index) const {
    const TCustomImageList* list = ImageList();
    if (!list || Index < 0 || Index >= Count()) return -1;
    if (FOptions & (1u << lboImageListOrder)) return Index < NuvIMLItemCount(list, ListIndex()) ? Index : -1;
    const std::string& s = Items().Get(Index);
    const std::size_t at = s.find(FDelimiter);
    if (at == std::string::npos) return FDefaultItem;
    const std::string_view number = std::string_view(s).substr(at + 1);
    int value = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || value < 0) return -1;
    return value;
}

int TNuvCustomImageListBox::GetPictureIndex(int Index) const {
    const int image = GetImageIndex(Index);
    if (image < 0) return -1;
    // Each image owns FGlyphNumber consecutive pictures; image 2 with 3 glyphs and column 5 gives
    // 2 * 3 + min(5, 2) = 8, which must still be valid in the list.
    const int picture = image * FGlyphNumber + std::min(FGlyphColumn, FGlyphNumber - 1);
    return NuvIMLValid(ImageList(), ListIndex(), picture) ? picture : -1;
}

// The picture and the text are placed as the layout places a glyph and a caption; the text is
// then drawn by the list's own rules (ellipsis, word break) in the room it was given there.
// Right to left, the places are mirrored inside the text rectangle.
void TNuvCustomImageListBox::DrawItemText(int Index, const TRect& TextRect, TOwnerDrawState State) {
    const int picture = GetPictureIndex(Index);
    // With no picture, an images-only box draws nothing at all for the item.
    if (picture < 0) {
        if (!FImagesOnly) inherited::DrawItemText(Index, TextRect, State);
        return;
    }
    const TCustomImageList* list = ImageList();
    const TNuvScale scale = NuvControlScale(*this);
    const TSize size = PictureSize();
    TNuvGlyphTextRects rects;
    if (FImagesOnly) {
        // With images only there is no text to lay out, so the picture is just aligned in the text
        // rectangle and shifted by the layout's offsets.
        rects.Glyph = NuvAlignRect(TRect::FromSize(0, 0, size.cx, size.cy), TextRect, FLayout->Alignment());
        rects.Glyph.Offset(FLayout->OffsetX(), FLayout->OffsetY());
    } else {
        LayoutGlyphAndText(Canvas(), GetStringValue(Index), &Font3D(), TextRect, TNuvLayoutGlyph{size, {}},
                           *FLayout, {dtCalculate, dtRectClip}, MultiLine(), false, rects);
    }
    const bool rtl = UseRightToLeftReading();
    // Mirroring maps x to Left + Right - x; with TextRect 10..110 a glyph at 12..28 lands at
    // 82..98.
    const int across = TextRect.Left + TextRect.Right;
    const auto mirrored = [&](const TRect& r) {
        return rtl ? TRect(across - r.Right, r.Top, across - r.Left, r.Bottom) : r;
    };
    // At identity scale the image list draws directly. Otherwise the cached bitmap is drawn at its
    // own size from the glyph's top left, clipped to the glyph rectangle. When scaling fails, the
    // picture is skipped but the text is still drawn.
    if (scale.IsIdentity()) {
        NuvIMLDraw(list, ListIndex(), picture, Canvas(), mirrored(rects.Glyph), tmNone);
    } else if (const TBitmap* scaled = ScaledPicture(picture)) {
        const TRect at = mirrored(rects.Glyph);
        // The guard restores the clip when it leaves scope, so the text below is not clipped to
        // the glyph.
        const TCanvasStateGuard guard = Canvas().Save();
        Canvas().IntersectClipRect(at);
        Canvas().TransparentBlt(TRect::FromSize(at.Left, at.Top, scaled->Width(), scaled->Height()), *scaled,
                                scaled->BoundsRect(), scaled->EffectiveTransparentColor());
    }
    if (!FImagesOnly) inherited::DrawItemText(Index, mirrored(rects.Text), State);
}

// The block the layout makes of picture and text (the text takes a pixel of room on each
// side), or the picture alone.
int TNuvCustomImageListBox::ItemContentWidth(int Index, TCanvas& Measure) {
    const int text = FImagesOnly ? 0 : inherited::ItemContentWidth(Index, Measure);
    if (GetPictureIndex(Index) < 0) return text;
    const int picture = PictureSize().cx;
    if (FImagesOnly) return picture + FLayout->OffsetX();
    // Side-by-side alignments add the widths: picture 16, spacing 4, text 50 and offset 0 give 72.
    // Stacked alignments take the wider one: max(16, 52) = 52.
    switch (FLayout->AlignText2Glyph()) {
    case taLeft:
    case taLeftTop:
    case taRight:
    case taRightTop:
        return picture + FLayout->Spacing() + text + 2 + FLayout->OffsetX();
    default:
        return std::max(picture, text + 2) + FLayout->OffsetX();
    }
}

// ---- TNuvCustomCheckListBox: item state ------------------------------------------------------

TNuvCustomCheckListBox::TNuvCustomCheckListBox(TComponent* AOwner) : TNuvCustomImageListBox(AOwner) {}

TNuvCustomCheckListBox::~TNuvCustomCheckListBox() {
    Destroying();
}

// A slot counts as state only if it holds a TNuvButtonListData owned by this list; any other
// object, or another list's data, reads as having no state.
const TNuvButtonListData* TNuvCustomCheckListBox::DataOf(int Index) const {
    // GetObject raises the list's index error for an index that is not there.
    const auto* data = dynamic_cast<const TNuvButtonListData*>(Items().GetObject(Index));
    return data && data->List() == this ? data : nullptr;
}

// State objects are made on the first write only. The slot's previous object is kept as Data, so
// GetItemData still returns it. The slot then points at the new object, and FDataList owns it.
TNuvButtonListData& TNuvCustomCheckListBox::WritableData(int Index) {
    if (const TNuvButtonListData* data = DataOf(Index)) return const_cast<TNuvButtonListData&>(*data);
    auto data = std::make_unique<TNuvButtonListData>(this);
    data->Data = Items().GetObject(Index);
    TNuvButtonListData& result = *data;
    Items().PutObject(Index, data.get());
    FDataList.push_back(std::move(data));
    // Items deleted leave their state objects behind: drop them once they could be the most.
    if (FDataList.size() > 2 * std::size_t(Count()) + 64) CollectData();
    return result;
}

// Only objects still found in a live item's slot are kept; erase_if destroys the rest through
// their unique_ptr.
void TNuvCustomCheckListBox::CollectData() {
    std::unordered_set<const TNuvButtonListData*> live;
    for (int i = 0; i < Count(); ++i)
        if (const TNuvButtonListData* data = DataOf(i)) live.insert(data);
    std::erase_if(FDataList, [&](const auto& data) { return !live.contains(data.get()); });
}

bool TNuvCustomCheckListBox::GetChecked(int Index) const {
    return GetState(Index) == cbChecked;
}

void TNuvCustomCheckListBox::SetChecked(int Index, bool aValue) {
    SetState(Index, aValue ? cbChecked : cbUnchecked);
}

// An item that was never written reads as unchecked and enabled, and its item data is the raw slot
// object.
TCheckBoxState TNuvCustomCheckListBox::GetState(int Index) const {
    const TNuvButtonListData* data = DataOf(Index);
    return data ? data->State : cbUnchecked;
}

void TNuvCustomCheckListBox::SetState(int Index, TCheckBoxState aValue) {
    StoreState(Index, aValue);
}

void TNuvCustomCheckListBox::StoreState(int Index, TCheckBoxState State) {
    // Writing the current state does nothing, so writing the default to a fresh item allocates no
    // object and causes no repaint.
    if (GetState(Index) == State) return;
    WritableData(Index).State = State;
    InvalidateItemRect(Index);
}

bool TNuvCustomCheckListBox::GetItemEnabled(int Index) const {
    const TNuvButtonListData* data = DataOf(Index);
    return !data || !data->Disabled;
}

void TNuvCustomCheckListBox::SetItemEnabled(int Index, bool aValue) {
    if (GetItemEnabled(Index) == aValue) return;
    WritableData(Index).Disabled = !aValue;
    InvalidateItemRect(Index);
}

TObject* TNuvCustomCheckListBox::GetItemData(int Index) const {
    const TNuvButtonListData* data = DataOf(Index);
    return data ? data->Data : Items().GetObject(Index);
}

void TNuvCustomCheckListBox::SetItemData(int Index, TObject* aValue) {
    WritableData(Index).Data = aValue;
}

void TNuvCustomCheckListBox::CheckAll(bool UnCheck) {
    // Radio mode ignores CheckAll. The other modes set every item to checked or unchecked, which
    // clears any grayed mark.
    if (FBtnMode == blRadioButton) return;
    for (int i = 0; i < Count(); ++i)
        StoreState(i, UnCheck ? cbUnchecked : cbChecked);
}

int TNuvCustomCheckListBox::CheckedCount() const {
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (GetChecked(i)) ++n;
    return n;
}

// ---- Value and the mode ----------------------------------------------------------------------

std::int64_t TNuvCustomCheckListBox::Value() const {
    switch (FBtnMode) {
    // Item i sets bit i for the first ValueItems items; with items 0 and 2 checked, Value is 5.
    case blCheckBox: {
        std::uint64_t bits = 0;
        for (int i = 0; i < std::min(Count(), ValueItems); ++i)
            if (GetChecked(i)) bits |= std::uint64_t(1) << i;
        return std::int64_t(bits);
    }
    // Three states cannot be packed into bits, so the value is always -1.
    case blCheckBox3State:
        return -1;
    // The index of the first checked item, or -1 when none is checked.
    case blRadioButton:
        for (int i = 0; i < Count(); ++i)
            if (GetChecked(i)) return i;
        return -1;
    }
    return -1;
}

void TNuvCustomCheckListBox::SetValue(std::int64_t aValue) {
    switch (FBtnMode) {
    case blCheckBox:
        // Items at or beyond ValueItems keep their state.
        for (int i = 0; i < std::min(Count(), ValueItems); ++i)
            StoreState(i, (std::uint64_t(aValue) >> i) & 1 ? cbChecked : cbUnchecked);
        return;
    case blCheckBox3State:
        // In three-state mode the argument is ignored and every item is cleared.
        for (int i = 0; i < Count(); ++i)
            StoreState(i, cbUnchecked);
        return;
    case blRadioButton:
        // Only item aValue is checked; -1 or any index out of range clears every item.
        for (int i = 0; i < Count(); ++i)
            StoreState(i, i == aValue ? cbChecked : cbUnchecked);
        return;
    }
}

void TNuvCustomCheckListBox::SetBtnMode(TNuvButtonListMode Value) {
    if (!Store(FBtnMode, Value)) return;
    // Two states have no room for a grayed mark, also on the items Value does not reach.
    if (Value == blCheckBox)
        for (int i = 0; i < Count(); ++i)
            if (GetState(i) == cbGrayed) StoreState(i, cbUnchecked);
    // Value is read in the new mode and written back, which normalises the items. A switch to
    // radio keeps only the first checked item. A switch to three-state clears all of them, because
    // Value is -1 there. A switch to check box reapplies the same bits.
    SetValue(this->Value());
    Invalidate();
}

// ---- look settings ---------------------------------------------------------------------------

void TNuvCustomCheckListBox::SetBtnFlat(bool Value) {
    if (Store(FBtnFlat, Value)) Invalidate();
}

// The check column's width is part of every item's.
void TNuvCustomCheckListBox::SetBtnDefault(bool Value) {
    // The default box and the custom strip can differ in size, and that changes every item's
    // width.
    if (Store(FBtnDefault, Value)) PicturesChanged();
}

void TNuvCustomCheckListBox::SetBtnGap(int Value) {
    // The gap is held between 0 and 255 pixels.
    if (Store(FBtnGap, std::clamp(Value, 0, 255))) PicturesChanged();
}

void TNuvCustomCheckListBox::SetCheckBitmap(TBitmap* Value) {
    FCheckBitmap = Value;
    // A zero D marks the scaled strip as stale, so ScaledCheckBitmap rebuilds it on next use.
    FScaledChecksFor = {0, 0};
    PicturesChanged();
}

const TBitmap& TNuvCustomCheckListBox::ScaledCheckBitmap() {
    const TNuvScale scale = NuvControlScale(*this);
    // Only reached when the custom strip is in use (see DrawCheck), so FCheckBitmap is set here.
    if (scale.IsIdentity()) return *FCheckBitmap;
    if (FScaledChecksFor.D == 0 || !(FScaledChecksFor == scale)) {
        TBitmap keyed = *FCheckBitmap;
        keyed.Transparent = true;
        keyed.TransparentColor = FCheckBitmap->EffectiveTransparentColor();
        // The copy keeps the strip's key colour, and it is scaled as a strip of six cells.
        FScaledChecks = NuvScaleStrip(keyed, 6, scale);
        FScaledChecksFor = scale;
    }
    return FScaledChecks;
}

TSize TNuvCustomCheckListBox::BoxSize() const {
    // The custom strip holds six cells side by side.
    if (!FBtnDefault && FCheckBitmap && FCheckBitmap->Width() >= 6) {
        const TNuvScale scale = NuvControlScale(*this);
        return {scale.Size(FCheckBitmap->Width() / 6), scale.Size(FCheckBitmap->Height())};
    }
    // The platform's box at the list's own scale, not the one new windows get.
    const int dpi = NuvControlScale(*this).M;
    return {GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi), GetSystemMetricsForDpi(SM_CYMENUCHECK, dpi)};
}

// The box, the gap (scaled with the bounds) and a pixel of room on each side at 100 %.
int TNuvCustomCheckListBox::CheckColumnWidth() const {
    return BoxSize().cx + FBtnGap + NuvControlScale(*this).Size(2);
}

void TNuvCustomCheckListBox::ChangeScale(int M, int D) {
    // A no-op or invalid ratio leaves the gap alone, and the result is never negative.
    if (M != D && M > 0 && D > 0) FBtnGap = std::max(0, MulDiv(FBtnGap, M, D));
    inherited::ChangeScale(M, D);
}

TRect TNuvCustomCheckListBox::CheckColumn(const TRect& ItemRect) const {
    const int w = CheckColumnWidth();
    // Right to left, the check column stands at the item's right edge.
    if (UseRightToLeftReading())
        return TRect(ItemRect.Right - w, ItemRect.Top, ItemRect.Right, ItemRect.Bottom);
    return TRect(ItemRect.Left, ItemRect.Top, ItemRect.Left + w, ItemRect.Bottom);
}

TRect TNuvCustomCheckListBox::CheckBoxRect(int Index) const {
    const TRect column = CheckColumn(ItemRect(Index));
    const TSize size = BoxSize();
    // The same centring as DrawCheck, so hit tests and painting agree.
    return TRect::FromSize(column.Left + (column.Width() - size.cx) / 2,
                           column.Top + (column.Height() - size.cy) / 2, size.cx, size.cy);
}

// ---- painting --------------------------------------------------------------------------------

int TNuvCustomCheckListBox::ItemContentWidth(int Index, TCanvas& Measure) {
    return CheckColumnWidth() + inherited::ItemContentWidth(Index, Measure);
}

void TNuvCustomCheckListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    const TRect column = CheckColumn(Rect);
    DrawCheck(Index, column);
    // The text and picture get what is left of the item on the side away from the column.
    if (UseRightToLeftReading())
        Rect.Right = column.Left;
    else
        Rect.Left = column.Right;
    inherited::DrawItem(Index, Rect, State);
}

void TNuvCustomCheckListBox::DrawCheck(int Index, const TRect& Column) {
    TCanvas& canvas = Canvas();
    const TSize size = BoxSize();
    const TRect box = TRect::FromSize(Column.Left + (Column.Width() - size.cx) / 2,
                                      Column.Top + (Column.Height() - size.cy) / 2, size.cx, size.cy);
    const TCheckBoxState state = GetState(Index);
    const bool disabled = !Enabled() || !GetItemEnabled(Index);
    const bool radio = FBtnMode == blRadioButton;

    // Same test as BoxSize, so the box size and the strip's cells match.
    const bool ownPictures = !FBtnDefault && FCheckBitmap && FCheckBitmap->Width() >= 6;
    // The themed box is always drawn in its normal state; the classic one greys a disabled item.
    TThemedButton detail = tbCheckBoxUncheckedNormal;
    if (radio)
        detail = state == cbChecked ? tbRadioButtonCheckedNormal : tbRadioButtonUncheckedNormal;
    else if (state == cbChecked)
        detail = tbCheckBoxCheckedNormal;
    else if (state == cbGrayed)
        detail = tbCheckBoxMixedNormal;
    TNuvFace face;
    face.SetDetail(detail);
    face.State = disabled ? fsDisabled : fsNormal;
    face.Rect = box;
    face.Flags.Include(ffListItem);
    if (FBtnFlat) face.Flags.Include(ffFlat);
    // The list's own check pictures stand in for the classic glyph, so the face asks for none (an
    // empty glyph rectangle); a theme's glyphs replace them.
    if (ownPictures) face.GlyphRect = TRect(box.Right, box.Bottom, box.Right, box.Bottom);
    // Painting stops here when a theme drew the face, or when there is no custom strip and the
    // classic face drew its own glyph.
    if (NuvThemeServices().DrawFace(GetEffectiveThemeMode(), canvas.Handle(), face).Themed || !ownPictures)
        return;
    // The strip holds two cells per state, enabled then disabled: a state with ordinal 1,
    // disabled, uses cell 3, read from x = 3 * box width.
    const int cell = 2 * int(state) + (disabled ? 1 : 0);
    const TColor key = FCheckBitmap->EffectiveTransparentColor();
    canvas.TransparentBlt(box, ScaledCheckBitmap(), TRect::FromSize(cell * size.cx, 0, size.cx, size.cy), key);
}

// ---- toggling --------------------------------------------------------------------------------

void TNuvCustomCheckListBox::ToggleItem(int Index) {
    const TCheckBoxState old = GetState(Index);
    // In radio mode the other items are cleared first, so at most one stays checked.
    if (FBtnMode == blRadioButton)
        for (int i = 0; i < Count(); ++i)
            if (i != Index) StoreState(i, cbUnchecked);
    // Three-state cycles unchecked, grayed, checked, unchecked. A grayed item always goes to
    // checked. A radio item clicked again stays checked unless unselecting is allowed.
    // OnClickCheck fires even when the state did not change.
    TCheckBoxState next = cbChecked;
    if (old == cbUnchecked)
        next = FBtnMode == blCheckBox3State ? cbGrayed : cbChecked;
    else if (old == cbChecked)
        next = FBtnMode == blRadioButton && !FBtnAllowUnselect ? cbChecked : cbUnchecked;
    StoreState(Index, next);
    if (OnClickCheck) OnClickCheck(this);
}

void TNuvCustomCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TComponentRef<TNuvCustomCheckListBox> self(this);
    // The item is chosen before the inherited handler runs, since that handler can change the
    // selection, the items or the list itself.
    int toggle = -1;
    if (Button == mbLeft && !FReadOnly && Enabled()) {
        const int index = ItemAtPos({X, Y}, true);
        // With FSelectByClick a click anywhere on the item toggles it; otherwise only a click in
        // the check column does.
        if (index >= 0 && GetItemEnabled(index) &&
            (FSelectByClick || CheckColumn(ItemRect(index)).Contains({X, Y})))
            toggle = index;
    }
    inherited::MouseDown(Button, Shift, X, Y);
    // The selection's handlers may have freed the list or taken the item away.
    if (self && toggle >= 0 && toggle < Count()) ToggleItem(toggle);
}

void TNuvCustomCheckListBox::KeyDown(int& Key, TShiftState Shift) {
    if (Key == VK_SPACE) {
        const int index = ItemIndex();
        if (!FReadOnly && Enabled() && index >= 0 && index < Count() && GetItemEnabled(index))
            ToggleItem(index);
        // The space is consumed even when nothing toggles, so the inherited handler never sees it.
        Key = 0;
        return;
    }
    inherited::KeyDown(Key, Shift);
}

void TNuvCustomCheckListBox::KeyPress(char32_t& Key) {
    // The space toggles; it does not search for an item starting with a space.
    if (Key == U' ') {
        Key = 0;
        return;
    }
    inherited::KeyPress(Key);
}
