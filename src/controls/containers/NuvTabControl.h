#pragma once
// The tab strip over a sheet control: measuring the tabs, laying them out in one row or several,
// the close and scroll buttons, hot tracking, and the mouse, keyboard and wheel.
//
// Painting is kept apart from the measures and the layout. What the painting defines:
//  - Paint() (the entry), DrawTab(Index, Rect, Selected), DrawTabButton(Kind), GetStripColor(),
//    MakeCloseGlyph() (called by the constructor), and TNuvCustomSheetControl::ErasePane(DC) (the
//    erase of the page area).
// What the painting uses:
//  - LayoutTabs(Canvas, Rect, false), which fills the strip, records FTabList, FTabRect,
//    FRowCount, FTabsOverflow and FEnabledButton (each button's before its DrawTabButton), and
//    calls DrawTab for every laid-out tab (the active one last) and DrawTabButton for the buttons;
//  - the measures RowHeight(), GetTabWidth(), TabGap(), GetTabArea(), GetButtonRect();
//  - the fields FDownButton, FHotButton, FHotTabIndex, FEnabledButton, FTabList, FTabRect,
//    FImageGap, FIntImageWidth, FIntImageHeight, FFont3D, FCloseBtnBitmap, FTabBKColor,
//    FHotColor, FOptions, FTabStyle, FTabPosition, FTabAlignment, FOwnerDraw, FShowTabs, the
//    event OnDrawTab, and GetTabCaption, GetTabColor, IsTabEnabled, TabIndex, IsThemed.

#include "controls/containers/NuvSheetControl.h"
#include "graphics/NuvFXCaption.h"
#include "graphics/NuvShapeFill.h"
#include "platform/raster/Bitmap.h"
#include "platform/windows/Timers.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemesCommonTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TPopupMenu;

// The edge that carries the tabs.
enum TTabPosition : std::uint8_t { tpTop, tpBottom, tpLeft, tpRight };
enum TNuvTabStyle : std::uint8_t { tsTabs, tsButtons, tsFlatButtons, tsSquareTabs, tsNetTabs };
enum TNuvTabButtonKind : std::uint8_t { tbkNone, tbkClose, tbkScrollLeft, tbkScrollRight, tbkTab };
enum TNuvTabOption : unsigned {
    toCloseButton = 1,
    toNoTabIfEmpty = 2,
    toShowBorder = 4,
    toShowFocusRect = 8,
    toMouseWheelSupport = 16,
    toShowAccelChar = 32,
};
using TNuvTabOptions = unsigned; // a set of TNuvTabOption bits
inline constexpr TNuvTabOptions NuvDefaultTabOptions = 47;

// The toolkit's hit-test answers a tab control gives.
enum THitTest : unsigned { htNowhere = 1, htOnItem = 2 };
using THitTests = unsigned;

[[nodiscard]] const TEnumInfo& TabPositionInfo();
[[nodiscard]] const TEnumInfo& NuvTabStyleInfo();
[[nodiscard]] const TEnumInfo& NuvTabOptionsInfo();

class TNuvCustomTabControl;

// Sender, var AllowChange.
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
// Sender, TabIndex, var ImageIndex.
using TTabGetImageEvent = std::function<void(TObject* Sender, int TabIndex, int& ImageIndex)>;
using TNuvDrawTabEvent =
    std::function<void(TNuvCustomTabControl* Control, int TabIndex, const TRect& Rect, bool Active)>;

// One laid-out tab.
struct TNuvTabListItem {
    int RefIndex = -1; // the tab's index, which is its page's index
    int Line = 0;      // the row counter when it was placed
    TRect pRect;
};

// The caption object turned for one measurement or drawing of a tab. Its change event is held
// back meanwhile and the turn is undone at the end, so the turn tells nobody: measuring or painting
// a side tab must not start another layout or repaint of the control.
class TNuvQuietCaptionTurn {
public:
    TNuvQuietCaptionTurn(TNuvFxCaption& Caption, TNuvAngle Angle)
        : FCaption(Caption), FCallback(std::move(Caption.OnChange)) {
        FCaption.OnChange = nullptr;
        FCaption.SetAngle(Angle);
    }
    ~TNuvQuietCaptionTurn() {
        FCaption.SetPosXY(0, 0);
        FCaption.SetAngle(0);
        FCaption.OnChange = std::move(FCallback);
    }
    TNuvQuietCaptionTurn(const TNuvQuietCaptionTurn&) = delete;
    TNuvQuietCaptionTurn& operator=(const TNuvQuietCaptionTurn&) = delete;

private:
    TNuvFxCaption& FCaption;
    decltype(TNuvFxCaption::OnChange) FCallback;
};

class TNuvCustomTabControl : public TNuvCustomSheetControl {
    NUV_CLASS_INFO(TNuvCustomSheetControl)

public:
    explicit TNuvCustomTabControl(TComponent* AOwner);
    ~TNuvCustomTabControl() override;

    // ---- properties --------------------------------------------------------------------
    [[nodiscard]] bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value);
    [[nodiscard]] TColor HotColor() const { return FHotColor; }
    void SetHotColor(TColor Value) { FHotColor = Value; }
    [[nodiscard]] TPopupMenu* TabMenu() const { return FTabMenu.Get(); }
    void SetTabMenu(TPopupMenu* Value);
    [[nodiscard]] int MinTabWidth() const { return FMinTabWidth; }
    void SetMinTabWidth(int Value);
    [[nodiscard]] bool MultiLine() const { return FMultiline; }
    void SetMultiLine(bool Value);
    [[nodiscard]] int OffsetX() const { return FOffset.X; }
    void SetOffsetX(int Value);
    [[nodiscard]] int OffsetY() const { return FOffset.Y; }
    void SetOffsetY(int Value);
    [[nodiscard]] TNuvTabOptions Options() const { return FOptions; }
    void SetOptions(TNuvTabOptions Value);
    [[nodiscard]] bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool Value);
    [[nodiscard]] bool RaggedRight() const { return FRaggedRight; }
    void SetRaggedRight(bool Value);
    [[nodiscard]] bool ScrollOpposite() const { return FScrollOpposite; }
    void SetScrollOpposite(bool Value) { FScrollOpposite = Value; }
    [[nodiscard]] bool ShowTabs() const { return FShowTabs; }
    void SetShowTabs(bool Value);
    [[nodiscard]] TNuvAlignment TabAlignment() const { return FTabAlignment; }
    void SetTabAlignment(TNuvAlignment Value);
    [[nodiscard]] TColor TabBkColor() const { return FTabBKColor; }
    void SetTabBkColor(TColor Value);
    [[nodiscard]] int TabHeight() const { return FTabSize.Y; }
    void SetTabHeight(int Value);
    [[nodiscard]] int TabWidth() const { return FTabSize.X; }
    void SetTabWidth(int Value);
    [[nodiscard]] TTabPosition TabPosition() const { return FTabPosition; }
    // Left and right tabs refuse the button styles (EInvalidOperation), and the other way round.
    void SetTabPosition(TTabPosition Value);
    [[nodiscard]] TNuvTabStyle TabStyle() const { return FTabStyle; }
    void SetTabStyle(TNuvTabStyle Value);
    [[nodiscard]] int ImageGap() const { return FImageGap; }
    // Tab images: an image list is assigned and holds at least one image (tab i shows image i).
    [[nodiscard]] bool TabImagesAvailable() const { return ImageList() && ImageList()->Count() > 0; }

    // ---- tabs --------------------------------------------------------------------------
    [[nodiscard]] virtual int TabIndex() const = 0;
    // Activates the page of that index (none for -1); other indexes outside the list raise
    // std::out_of_range.
    virtual void SetTabIndex(int Value) = 0;
    [[nodiscard]] virtual int PageCount() const { return Count(); }
    [[nodiscard]] int HotTabIndex() const { return FHotTabIndex; }
    [[nodiscard]] TNuvTabButtonKind DownButton() const { return FDownButton; }
    [[nodiscard]] TNuvTabButtonKind HotButton() const { return FHotButton; }
    [[nodiscard]] int FirstTab() const { return FFirstTab; }
    [[nodiscard]] int RowCount() const { return FRowCount; }
    [[nodiscard]] const std::vector<TNuvTabListItem>& TabList() const { return FTabList; }
    [[nodiscard]] TRect TabArea() const { return FTabRect; }
    [[nodiscard]] bool TabsOverflow() const { return FTabsOverflow; }

    [[nodiscard]] int IndexOfTabAt(int X, int Y) const;
    [[nodiscard]] TRect TabRect(int Index) const;
    [[nodiscard]] bool TabShowing(int Index) const;
    [[nodiscard]] int IndexOfTabByCaption(const std::string& aTabCaption) const;
    [[nodiscard]] int IndexOfTabByName(const std::string& aTabName) const;
    [[nodiscard]] THitTests GetHitTestInfoAt(int X, int Y) const;
    // Scrolls a single row by Delta visible tabs, never past the first or the last one.
    void ScrollTabs(int Delta);
    // Selects the next (previous) included page; false when there is none.
    virtual bool NextTab() = 0;
    virtual bool PrevTab() = 0;
    // The close or scroll button under a client point (tbkNone when there is none).
    [[nodiscard]] TNuvTabButtonKind ButtonAt(int X, int Y) const;
    [[nodiscard]] bool ButtonEnabled(TNuvTabButtonKind Kind) const {
        return FEnabledButton[std::size_t(Kind)];
    }

    // ---- measures ----------------------------------------------------------------------
    // Row height R, gap G, total length T, available length A.
    [[nodiscard]] int RowHeight();
    [[nodiscard]] virtual int GetTabWidth(int Index);
    [[nodiscard]] int TabGap() const;
    [[nodiscard]] int GetTotalTabLength();
    [[nodiscard]] int GetAvailableLength();
    // The strip: empty with ShowTabs off; with MultiLine as deep as the rows need.
    [[nodiscard]] TRect GetTabArea();
    [[nodiscard]] TRect GetButtonRect(TNuvTabButtonKind Kind) const;
    // Lays the tabs out over Rect. Measuring: only moves Rect's inner edge to the rows' depth
    // (and with MultiLine brings the active tab's row next to the pages). Drawing: records the
    // tabs, paints them and the buttons.
    void LayoutTabs(TCanvas& Canvas, TRect& Rect, bool Measure);
    // Single row: scrolls so that tab Index is laid out.
    void MakeTabVisible(int Index);

    void ObjectChanged(TNuvObject* Sender) override;

    TTabChangingEvent OnChanging;
    TNuvDrawTabEvent OnDrawTab;
    // Stored; the tab image is chosen by tab index.
    TTabGetImageEvent OnGetImageIndex;

protected:
    void Dispatch(TMessage& Message) override;
    void Loaded() override;
    void AdjustClientRect(TRect& Rect) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void DoMouseExit() override;
    void DoThemeChanged() override;
    void ImageListChanged(TNuvObject* Sender) override;
    void PageTabChanged(TNuvCustomSheet* Page, bool CaptionOnly) override;

    // ---- painting (defined with the painting) ------------------------------------------
    void Paint() override;
    virtual void DrawTabButton(TNuvTabButtonKind Kind);
    virtual void DrawTab(int Index, const TRect& Rect, bool Selected);
    [[nodiscard]] TColor GetStripColor();
    void MakeCloseGlyph();

    // ---- what a descendant supplies ----------------------------------------------------
    virtual void DoCloseTab(int) {}
    [[nodiscard]] virtual bool IsTabEnabled(int) const { return true; }
    virtual void GetTabCaption(int Index, std::string& Text) const;
    [[nodiscard]] virtual TColor GetTabColor(int Index) const;
    [[nodiscard]] virtual TComponent* GetPopupPage() const { return nullptr; }

    // A setter of a layout property: ObjectChanged, then realign the pages.
    void LayoutChanged();
    void InvalidatePart(TNuvTabButtonKind Kind, int TabIndex = -1);
    void InvalidateTabStrip();
    [[nodiscard]] bool Vertical() const { return FTabPosition == tpLeft || FTabPosition == tpRight; }
    [[nodiscard]] bool ButtonStyle() const { return FTabStyle == tsButtons || FTabStyle == tsFlatButtons; }
    [[nodiscard]] int FirstVisibleTab() const;
    [[nodiscard]] int LastVisibleTab() const;
    void RefreshImageSize();
    void ScrollTimerTick();
    void StopTimer();
    // Selects tab Index as a click does.
    void ClickTab(int Index);

    TNuvTabButtonKind FDownButton = tbkNone;
    TNuvTabButtonKind FHotButton = tbkNone;
    int FHotTabIndex = -1;
    std::array<bool, 5> FEnabledButton{};
    std::unique_ptr<TTimer> FTimer;
    std::uint16_t FTimerInterval = 100;
    std::vector<TNuvTabListItem> FTabList;
    TRect FTabRect;
    int FFirstTab = 0;
    int FRowCount = 0;
    std::uint8_t FImageGap = 5;
    int FIntImageHeight = -1;
    int FIntImageWidth = -1;
    std::unique_ptr<TNuvFxCaption> FFont3D;
    std::unique_ptr<TBitmap> FCloseBtnBitmap;
    TColor FTabBKColor = clBtnFace;
    bool FHotTrack = false;
    bool FRaggedRight = true;
    bool FMultiline = false;
    bool FOwnerDraw = false;
    bool FScrollOpposite = false;
    bool FShowTabs = true;
    TTabPosition FTabPosition = tpTop;
    struct TSmallPoint {
        std::int16_t X = 0, Y = 0;
    };
    TSmallPoint FOffset;
    TSmallPoint FTabSize;
    std::int16_t FMinTabWidth = 40;
    TNuvTabStyle FTabStyle = tsTabs;
    TNuvTabOptions FOptions = NuvDefaultTabOptions;
    TColor FHotColor = clHighlight;
    TComponentRef<TPopupMenu> FTabMenu;
    TNuvAlignment FTabAlignment = agCenterLeft;
    // The last drawing layout was a single row that did not hold every tab.
    bool FTabsOverflow = false;
};
