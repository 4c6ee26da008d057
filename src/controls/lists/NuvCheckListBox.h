#pragma once
// The check list: a list with a check box, three-state box or radio button in front of every
// item.
//  - TNuvCustomImageListBox: an image per item from an image list, and item strings that carry
//    an image number after a delimiter ("Text|3") of which only the text shows. The image list
//    may hold several pictures per image number (GlyphNumber, side by side as in a strip): the
//    item shows the one of column GlyphColumn, placed beside its text by Layout;
//  - TNuvCustomCheckListBox: per-item check state and enabled flag, toggling by click or space,
//    and Value, the marks as one number;
//  - TNuvCheckListBox publishes it.
//
// An item's state lives in a TNuvButtonListData kept as the item's object, so it moves with the
// item when items are inserted, deleted or sorted. An item whose object is not one (none, or the
// application's own) reads as unchecked and enabled; the first write wraps the application's
// object in a new one, whose Data keeps it.

#include "controls/base/NuvScale.h"
#include "controls/buttons/NuvGlyphTextLayout.h"
#include "controls/lists/NuvListBox.h"
#include "graphics/NuvGraph.h"
#include "platform/widgets/StdCtrls.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

enum TNuvImageBoxOption { lboImageListOrder, lboCheckImageNr, lboCalcHeight, lboTransparentImages };
using TNuvImageBoxOptions = unsigned; // a set of TNuvImageBoxOption bits

enum TNuvButtonListMode { blCheckBox, blCheckBox3State, blRadioButton };

[[nodiscard]] const TEnumInfo& NuvImageBoxOptionsInfo();
[[nodiscard]] const TEnumInfo& NuvButtonListModeInfo();
[[nodiscard]] const TEnumInfo& NuvCheckBoxStateInfo();

class TNuvCustomImageListBox : public TNuvCustomListBox {
    NUV_CLASS_INFO(TNuvCustomListBox)

public:
    explicit TNuvCustomImageListBox(TComponent* AOwner);
    ~TNuvCustomImageListBox() override;

    [[nodiscard]] TCustomImageList* ImageList() const { return FTheme.ImageList(); }
    void SetImageList(TCustomImageList* Value);
    [[nodiscard]] int ListIndex() const { return FTheme.ListIndex(); }
    void SetListIndex(int Value);
    [[nodiscard]] int DefaultItem() const { return FDefaultItem; }
    void SetDefaultItem(int Value);
    [[nodiscard]] TNuvImageBoxOptions Options() const { return FOptions; }
    void SetOptions(TNuvImageBoxOptions Value);
    [[nodiscard]] char Delimiter() const { return FDelimiter; }
    void SetDelimiter(char Value);
    [[nodiscard]] std::string DelimiterText() const { return std::string(1, FDelimiter); }
    // One character; anything else is refused with EInvalidOperation.
    void SetDelimiterText(const std::string& Value);
    [[nodiscard]] bool ImagesOnly() const { return FImagesOnly; }
    void SetImagesOnly(bool Value);
    // Where the picture stands in the text rectangle and the text beside it; a change repaints.
    [[nodiscard]] TNuvGlyphTextLayout& Layout() { return *FLayout; }
    [[nodiscard]] const TNuvGlyphTextLayout& Layout() const { return *FLayout; }
    // Pictures per image number (at least 1) and the one an item shows (0 .. GlyphNumber - 1;
    // a column beyond the last shows the last).
    [[nodiscard]] int GlyphNumber() const { return FGlyphNumber; }
    void SetGlyphNumber(int Value);
    [[nodiscard]] int GlyphColumn() const { return FGlyphColumn; }
    void SetGlyphColumn(int Value);

    // The part of the item string before the first delimiter (the whole string without one).
    [[nodiscard]] std::string GetStringValue(int Index) const override;
    // The item's image number, -1 for none.
    [[nodiscard]] int GetImageIndex(int Index) const;
    // The picture of the image list the item shows: image number x GlyphNumber + GlyphColumn;
    // -1 for none (no image number, or a picture the list does not hold).
    [[nodiscard]] int GetPictureIndex(int Index) const;

protected:
    void DrawItemText(int Index, const TRect& TextRect, TOwnerDrawState State) override;
    [[nodiscard]] int ItemContentWidth(int Index, TCanvas& Measure) override;
    void PicturesChanged();
    // The size a picture shows at: the list's size at the control's scale.
    [[nodiscard]] TSize PictureSize() const;
    // The picture at the control's scale (NuvIMLGetScaledBitmap), made once per picture and
    // scale; nullptr for one the list does not hold.
    [[nodiscard]] const TBitmap* ScaledPicture(int Picture);

private:
    // The scaled pictures made so far, by picture index, and the scale they were made for.
    std::vector<std::pair<int, TBitmap>> FScaledPictures;
    TNuvScale FPicturesScale;
    int FDefaultItem = -1;
    TNuvImageBoxOptions FOptions = (1u << lboImageListOrder) | (1u << lboCheckImageNr);
    std::unique_ptr<TNuvGlyphTextLayout> FLayout;
    char FDelimiter = '|';
    bool FImagesOnly = false;
    int FGlyphNumber = 1;
    int FGlyphColumn = 0;
};

// The state of one item of a check list.
class TNuvButtonListData : public TObject {
    NUV_CLASS_INFO(TObject)

public:
    explicit TNuvButtonListData(const TObject* List) : FList(List) {}

    TObject* Data = nullptr; // the application's own object, not owned
    TCheckBoxState State = cbUnchecked;
    bool Disabled = false;
    [[nodiscard]] bool Checked() const { return State == cbChecked; }
    // The list whose item this is.
    [[nodiscard]] const TObject* List() const { return FList; }

private:
    const TObject* FList;
};

using TNuvClickCheckEvent = std::function<void(TObject* Sender)>;

class TNuvCustomCheckListBox : public TNuvCustomImageListBox {
    NUV_CLASS_INFO(TNuvCustomImageListBox)

public:
    explicit TNuvCustomCheckListBox(TComponent* AOwner);
    ~TNuvCustomCheckListBox() override;

    // ---- per item: an index outside the items raises EStringListError ------------------
    [[nodiscard]] bool GetChecked(int Index) const;
    void SetChecked(int Index, bool aValue);
    [[nodiscard]] TCheckBoxState GetState(int Index) const;
    void SetState(int Index, TCheckBoxState aValue);
    [[nodiscard]] bool GetItemEnabled(int Index) const;
    void SetItemEnabled(int Index, bool aValue);
    // The application's own object of the item (the toolkit's Objects would give the state).
    [[nodiscard]] TObject* GetItemData(int Index) const;
    void SetItemData(int Index, TObject* aValue);
    // Checks every item, or unchecks every item with UnCheck; nothing in radio mode.
    void CheckAll(bool UnCheck);
    // The number of checked items, over the whole list.
    [[nodiscard]] int CheckedCount() const;

    // The marks as one number.
    //  - blCheckBox: bit i stands for item i, for the first 64 items (ValueItems). Reading
    //    leaves out the items from 64 on; writing sets the first 64 and leaves the others as
    //    they are. The per-item calls above reach every item.
    //  - blCheckBox3State: reads -1; writing any value unchecks every item.
    //  - blRadioButton: the index of the first checked item or -1; writing checks exactly the
    //    item of that index (none for an index that is not there).
    [[nodiscard]] std::int64_t Value() const;
    void SetValue(std::int64_t aValue);
    static constexpr int ValueItems = 64;

    [[nodiscard]] TNuvButtonListMode BtnMode() const { return FBtnMode; }
    // Re-applies Value as read in the new mode: three-state clears every mark, radio keeps the
    // first checked item only, and two-state turns grayed items unchecked.
    void SetBtnMode(TNuvButtonListMode Value);
    [[nodiscard]] bool BtnAllowUnselect() const { return FBtnAllowUnselect; }
    void SetBtnAllowUnselect(bool Value) { FBtnAllowUnselect = Value; }
    [[nodiscard]] bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    [[nodiscard]] bool BtnFlat() const { return FBtnFlat; }
    void SetBtnFlat(bool Value);
    [[nodiscard]] bool BtnDefault() const { return FBtnDefault; }
    void SetBtnDefault(bool Value);
    [[nodiscard]] int BtnGap() const { return FBtnGap; }
    void SetBtnGap(int Value);
    [[nodiscard]] bool SelectByClick() const { return FSelectByClick; }
    void SetSelectByClick(bool Value) { FSelectByClick = Value; }
    // A custom strip of check images (cells: unchecked, unchecked disabled, checked, checked
    // disabled, grayed, grayed disabled), used with BtnDefault off; not owned.
    [[nodiscard]] TBitmap* CheckBitmap() const { return FCheckBitmap; }
    void SetCheckBitmap(TBitmap* Value);

    // The width of the check column in front of the text.
    [[nodiscard]] int CheckColumnWidth() const;
    // The rectangle of the item's box, in client coordinates.
    [[nodiscard]] TRect CheckBoxRect(int Index) const;
    // The gap beside the box follows the scale like the rows.
    void ChangeScale(int M, int D) override;

    // After every toggle by the user.
    TNuvClickCheckEvent OnClickCheck;

protected:
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    [[nodiscard]] int ItemContentWidth(int Index, TCanvas& Measure) override;
    [[nodiscard]] bool ItemDisabled(int Index) const override { return !GetItemEnabled(Index); }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;

    // The user's toggle of one item, by the rules of the mode.
    void ToggleItem(int Index);

private:
    [[nodiscard]] const TNuvButtonListData* DataOf(int Index) const;
    // The item's state object, made on the first write.
    TNuvButtonListData& WritableData(int Index);
    void StoreState(int Index, TCheckBoxState State);
    [[nodiscard]] TSize BoxSize() const;
    // The custom check strip at the control's scale: the strip itself at 100 %, otherwise its
    // six cells resampled smoothly, made once per scale.
    [[nodiscard]] const TBitmap& ScaledCheckBitmap();
    [[nodiscard]] TRect CheckColumn(const TRect& ItemRect) const;
    void DrawCheck(int Index, const TRect& Column);
    // Drops the state objects of items that are gone.
    void CollectData();

    bool FBtnAllowUnselect = false;
    TNuvButtonListMode FBtnMode = blCheckBox;
    bool FReadOnly = false;
    bool FBtnFlat = true;
    bool FBtnDefault = true;
    int FBtnGap = 0;
    bool FSelectByClick = false;
    TBitmap* FCheckBitmap = nullptr;
    TBitmap FScaledChecks;
    TNuvScale FScaledChecksFor{0, 0};
    std::vector<std::unique_ptr<TNuvButtonListData>> FDataList;
};

class TNuvCheckListBox : public TNuvCustomCheckListBox {
    NUV_CLASS_INFO(TNuvCustomCheckListBox)

public:
    explicit TNuvCheckListBox(TComponent* AOwner) : TNuvCustomCheckListBox(AOwner) {}
};
