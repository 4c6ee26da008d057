#pragma once
// The multi-column list: a scroll box holding a header above an owner-drawn list. Every item is
// one string whose columns are separated by a delimiter character; each column is drawn under
// its header section, with the section's alignment.
//  - TNuvHeaderControl: the platform's header painted through the theme services;
//  - TNuvCustomScrollBox: a bevel panel whose children scroll sideways over a virtual width;
//  - TNuvExtListBox, TNuvMyListBox: the inner list (it paints the vertical grid over its whole
//    client area, below the last item too);
//  - TNuvListBox: the container, its column operations and its published properties, most of
//    which forward to the inner list or the header. It keeps its column widths in ini storage
//    (IniUse): read after loading, written when it goes.

#include "controls/base/NuvIniStorage.h"
#include "controls/base/NuvPanels.h"
#include "controls/base/NuvThemed.h"
#include "controls/lists/NuvListBox.h"
#include "controls/text/NuvBaseLabel.h"
#include "platform/core/Strings.h"
#include "platform/core/UpdateBracket.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ItemPicker.h"
#include "themes/NuvFace.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum TNuvLBGridLines { glNone, glHorizontal, glVertical, glBoth };

[[nodiscard]] const TEnumInfo& NuvLBGridLinesInfo();

// Column col (from 0) of w: the text between the col-th delimiter and the next (or the end);
// empty past the last delimiter.
[[nodiscard]] std::string_view NuvGetPartString(std::string_view w, int col, char delimiter);
// The columns an item draws: split at every delimiter, a trailing delimiter adding no column.
[[nodiscard]] std::vector<std::string_view> NuvSplitColumns(std::string_view w, char delimiter);

class TNuvHeaderControl : public THeaderControl, public INuvThemed {
    NUV_CLASS_INFO(THeaderControl)

public:
    explicit TNuvHeaderControl(TComponent* AOwner);

    // The width of the section, 0 for one that is not there; setting one that is not there is
    // ignored.
    [[nodiscard]] int GetSectionWidth(int Index) const;
    void SetSectionWidth(int Index, int aValue);
    // The sections scale by their edges, as the controls of a form do, so that the columns still
    // meet the grid lines and add up to the scaled total.
    void ChangeScale(int M, int D) override;

protected:
    void Dispatch(TMessage& Message) override;
    void PaintSection(THeaderSection& Section, const TRect& Rect, THeaderSectionState State) override;
    void PaintRest(const TRect& Rect) override;
    [[nodiscard]] TNuvFace StripFace(TThemedHeader Detail, TNuvFace::THeaderPart Part,
                                     const TRect& Rect) const;
    // The sections are painted in the mode: a new one repaints them.
    void DoThemeChanged() override { Invalidate(); }
};

class TNuvCustomScrollBox : public TNuvCustomBevelPanel {
    NUV_CLASS_INFO(TNuvCustomBevelPanel)

public:
    explicit TNuvCustomScrollBox(TComponent* AOwner);

    // The width the children are laid out in and scrolled over (0: the client width).
    [[nodiscard]] int HorzRange() const { return FHorzRange; }
    [[nodiscard]] int HorzPosition() const { return FHorzPos; }
    void SetHorzPosition(int Value);

protected:
    void Dispatch(TMessage& Message) override;
    void CreateWnd() override;
    // Called when the range or the position changes: the children follow.
    virtual void PlaceChildren() {}
    void SetHorzRange(int Value);

private:
    void UpdateScrollBar();

    int FHorzRange = 0;
    int FHorzPos = 0;
};

class TNuvExtListBox : public TNuvCustomListBox {
    NUV_CLASS_INFO(TNuvCustomListBox)

public:
    explicit TNuvExtListBox(TComponent* AOwner) : TNuvCustomListBox(AOwner) {}
};

class TNuvListBox;

class TNuvMyListBox : public TNuvExtListBox {
    NUV_CLASS_INFO(TNuvExtListBox)

public:
    TNuvMyListBox(TComponent* AOwner, TNuvListBox& Box);

protected:
    void Paint() override;

private:
    TNuvListBox& FBox;
};

using TNuvLBCompareItemEvent =
    std::function<void(TObject* Sender, const std::string& s1, const std::string& s2, int& Result)>;
using TNuvLBGetLineSettingsEvent =
    std::function<void(TObject* Sender, int Index, TOwnerDrawState State, TColor& bColor, TFont& aFont)>;
using TNuvHeaderSizedEvent = std::function<void(TObject* Sender, int ASection, int AWidth)>;

class TNuvListBox : public TNuvCustomScrollBox, public IItemPicker {
    NUV_CLASS_INFO(TNuvCustomScrollBox)

public:
    explicit TNuvListBox(TComponent* AOwner);
    ~TNuvListBox() override;

    [[nodiscard]] TNuvHeaderControl& Header() const { return *FHeader; }
    [[nodiscard]] TNuvMyListBox& LB() const { return *FListBox; }

    // ---- columns -----------------------------------------------------------------------
    [[nodiscard]] char Delimiter() const { return FDelimiter; }
    void SetDelimiter(char Value);
    [[nodiscard]] std::string DelimiterText() const { return std::string(1, FDelimiter); }
    // One character; anything else is refused with EInvalidOperation.
    void SetDelimiterText(const std::string& Value);
    [[nodiscard]] std::string GetPartString(std::string_view w, int col) const {
        return std::string(NuvGetPartString(w, col, FDelimiter));
    }
    // Column Col of item Index; empty for an item or column that is not there.
    [[nodiscard]] std::string ItemPart(int Index, int Col) const;
    // Replaces column Col of item Index, adding delimiters when the item has fewer columns;
    // ignored for an item or column that is not there.
    void SetItemPart(int Index, int Col, const std::string& partStr);
    // Adds the strings joined by the delimiter as one item; answers its index.
    int AddLine(const std::vector<std::string>& X);
    // Sorts the items by the columns listed (the first that differs decides, as an ordinal
    // comparison), or by OnSSCompareItem when assigned, or by the whole strings without either.
    void SpecialSort(const std::vector<int>& sortOrder = {});
    [[nodiscard]] bool SortDescending() const { return FDesc; }
    void SetSortDescending(bool Value) { FDesc = Value; }
    // The section widths joined by ","; setting adds sections that are missing ("S. n"). A
    // stored string may be damaged or hostile: an entry that is no number leaves its section as
    // it is, a width is brought into 0 .. MaxControlExtent, and entries past MaxStoredColumns are
    // not read.
    [[nodiscard]] std::string GetIniString() const;
    void SetIniString(const std::string& w);
    static constexpr int MaxStoredColumns = 1000;
    [[nodiscard]] int ColumnsWidth() const;

    // ---- ini storage: the column widths under IniKey in Section ------------------------
    // Not owned: the caller keeps it alive while the list refers to it.
    [[nodiscard]] TCustomIniFile* IniLink() const { return FIniLink; }
    void SetIniLink(TCustomIniFile* Value) { FIniLink = Value; }
    [[nodiscard]] TNuvIniUse IniUse() const { return FIniUse; }
    void SetIniUse(TNuvIniUse Value) { FIniUse = Value; }
    [[nodiscard]] const std::string& Section() const { return FSection; }
    void SetSection(const std::string& Value) { FSection = Value; }
    [[nodiscard]] const std::string& IniKey() const { return FKey; }
    void SetIniKey(const std::string& Value) { FKey = Value; }
    // Through the storage IniUse selects, then OnIniReadData / OnIniWriteData; nothing without
    // one. Writing raises EIniFileException for a section or key the storage cannot hold.
    void ReadData();
    void WriteData();

    // ---- look --------------------------------------------------------------------------
    [[nodiscard]] TNuvLBGridLines GridLines() const { return FGridLines; }
    void SetGridLines(TNuvLBGridLines Value);
    [[nodiscard]] TListBoxStyle Style() const { return FListBoxStyle; }
    void SetStyle(TListBoxStyle Value);
    [[nodiscard]] TColor SelectedFontColor() const { return FSelectedFontColor; }
    void SetSelectedFontColor(TColor Value);
    [[nodiscard]] TColor GridHorzColor() const { return FGridHorzColor; }
    void SetGridHorzColor(TColor Value);
    [[nodiscard]] TColor GridVertColor() const { return FGridVertColor; }
    void SetGridVertColor(TColor Value);
    [[nodiscard]] TColor SelectedColor() const { return FSelColor; }
    void SetSelectedColor(TColor Value);
    [[nodiscard]] TFontStyles SelectedFontStyle() const { return FSelectedFontStyle; }
    void SetSelectedFontStyle(TFontStyles Value);
    [[nodiscard]] int VirtualWidth() const { return FVirtualWidth; }
    void SetVirtualWidth(int Value);
    [[nodiscard]] bool VirtualAutoWidth() const { return FVirtualAutoWidth; }
    void SetVirtualAutoWidth(bool Value);
    [[nodiscard]] TNuvLabelOptions ColumnOptions() const { return FOptions; }
    void SetColumnOptions(TNuvLabelOptions Value);
    [[nodiscard]] TPenStyle GridHorzStyle() const { return FGridHorzStyle; }
    void SetGridHorzStyle(TPenStyle Value);
    [[nodiscard]] TPenStyle GridVertStyle() const { return FGridVertStyle; }
    void SetGridVertStyle(TPenStyle Value);
    [[nodiscard]] bool AlternateColors() const { return FAlternateLineColors; }
    void SetAlternateColors(bool Value);
    [[nodiscard]] TColor AltLineColor() const { return FAltColor; }
    void SetAltLineColor(TColor Value);
    [[nodiscard]] TColor AltFontColor() const { return FAltFontColor; }
    void SetAltFontColor(TColor Value);

    // ---- the header --------------------------------------------------------------------
    // One line a section: "Text,Width" or "Text,Width,Alignment" (taLeftJustify, ...).
    [[nodiscard]] std::string HeaderSectionsText() const;
    void SetHeaderSectionsText(const std::string& Value);
    // The same lines as a string list: changing the list sets the sections.
    [[nodiscard]] TStrings& HeaderSectionLines();
    [[nodiscard]] int HeaderHeight() const;
    void SetHeaderHeight(int Value);
    [[nodiscard]] bool HeaderVisible() const;
    void SetHeaderVisible(bool Value);
    // The header's own events, kept by the header itself: its handlers are called with the
    // header as the sender.
    [[nodiscard]] const TDrawSectionEvent& OnHeaderDrawSection() const { return FHeader->OnDrawSection; }
    void SetOnHeaderDrawSection(TDrawSectionEvent Value) { FHeader->OnDrawSection = std::move(Value); }
    [[nodiscard]] const TSectionNotifyEvent& OnHeaderSectionClick() const { return FHeader->OnSectionClick; }
    void SetOnHeaderSectionClick(TSectionNotifyEvent Value) { FHeader->OnSectionClick = std::move(Value); }
    [[nodiscard]] const TSectionTrackEvent& OnHeaderSectionTrack() const { return FHeader->OnSectionTrack; }
    void SetOnHeaderSectionTrack(TSectionTrackEvent Value) { FHeader->OnSectionTrack = std::move(Value); }

    // ---- the inner list ----------------------------------------------------------------
    [[nodiscard]] TStrings& Items() const { return FListBox->Items(); }
    [[nodiscard]] int Count() const { return FListBox->Count(); }
    void Clear() { FListBox->Clear(); }
    [[nodiscard]] int ItemAtPos(TPoint Pos, bool Existing) const {
        return FListBox->ItemAtPos(Pos, Existing);
    }
    void SetFocus() override;
    // The header's height and the virtual width follow the scale; the header and the inner
    // list scale themselves.
    void ChangeScale(int M, int D) override;

    // ---- IItemPicker: picks go to the inner list ---------------------------------------
    [[nodiscard]] int PickCount() const override { return FListBox->PickCount(); }
    std::optional<TPickClick> PickClick(int index, int step) override {
        return FListBox->PickClick(index, step);
    }

    TNotifyEvent OnSelect;
    TDrawItemEvent OnDrawItem;
    TDrawItemEvent OnPrepareDrawItem;
    TNuvLBCompareItemEvent OnSSCompareItem;
    TNuvLBGetLineSettingsEvent OnGetLineSettings;
    TNuvHeaderSizedEvent OnHeaderSized;
    TSectionNotifyEvent OnHeaderSectionResize;
    TNuvIniCtrlEvent OnIniReadData;
    TNuvIniCtrlEvent OnIniWriteData;

protected:
    friend class TNuvMyListBox;
    void Dispatch(TMessage& Message) override;
    // The stored widths replace the designed ones.
    void Loaded() override;
    void PlaceChildren() override;
    // The inner list's item drawing, in the item's text rectangle.
    void DrawListItem(int Index, TRect Rect, TOwnerDrawState State);
    // The x of each vertical grid line in the inner list's client coordinates.
    [[nodiscard]] std::vector<int> VerticalGridLines() const;
    void HeaderSectionResized(THeaderSection* Section);

private:
    TNuvHeaderControl* FHeader;
    char FDelimiter = ';';
    bool FDesc = false;
    TNuvLBGridLines FGridLines = glNone;
    TNuvMyListBox* FListBox;
    TListBoxStyle FListBoxStyle = lbStandard;
    TColor FSelectedFontColor = clHighlightText;
    TColor FGridHorzColor = clSilver;
    TColor FGridVertColor = clSilver;
    TColor FSelColor = clHighlight;
    TFontStyles FSelectedFontStyle = 0;
    int FVirtualWidth = 0;
    TCustomIniFile* FIniLink = nullptr;
    TNuvIniUse FIniUse = ioNone;
    std::string FSection = "Common";
    std::string FKey = "ListBoxData";
    TNuvLabelOptions FOptions = 0;
    TPenStyle FGridHorzStyle = psSolid;
    TPenStyle FGridVertStyle = psSolid;
    bool FVirtualAutoWidth = false;
    bool FAlternateLineColors = false;
    TColor FAltColor = clSilver;
    TColor FAltFontColor = clWindowText;
    int FHeaderHeight = 17;
    std::unique_ptr<TStringList> FSectionLines;
    TUpdateBracket FSyncingLines{TUpdateBracket::TKind::Flag};
};
