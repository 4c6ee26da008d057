/*
 * Declares the shared element and detail enumerations, the record of a detail in the visual-styles
 * numbering, and the functions that convert between the two. Each value list is an X-macro handed
 * to NUV_ENUMERATION. The ordinal markers in the lists give the position of the first value on
 * each line, and the part ranges in NuvThemesCommonTypes.cpp are written against those positions,
 * so inserting or moving a value shifts every later part. TNuvDetailElement ties each detail
 * enumeration to its element, which lets the ThemedDetail-constrained GetDetails take a detail
 * value alone. TNuvThemeDetailMetaData and the Tmt constants serve the colour operations.
 */
#pragma once
// The vocabulary every themed request is spoken in: elements, their details (piece and state),
// the element-details record in the visual-styles numbering, theme modes and the small
// selector enumerations of the colour operations.
//
// Ordinals index the renderers' colour tables and value names are the keys of theme files, so
// each enumeration is written once, as a value list from which both the enumeration and its
// name table are generated.

#include "platform/core/Enumerations.h"
#include "platform/core/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// The one exception type of the theme layer; its message is the system's fixed text.
class ENuvThemeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- value lists ----------------------------------------------------------------------------

// clang-format off
#define NUV_THEMED_ELEMENT_VALUES(V) \
    /*   0 */ V(teButton) V(teClock) V(teComboBox) V(teDatePicker)                           \
    /*   4 */ V(teEdit) V(teExplorerBar) V(teFlyOut) V(teHeader)                             \
    /*   8 */ V(teLink) V(teListView) V(teMenu) V(teMenuBand)                                \
    /*  12 */ V(teMonthCal) V(teNavigation) V(tePage) V(teProgress)                          \
    /*  16 */ V(teRebar) V(teScrollBar) V(teSpin) V(teStartPanel)                            \
    /*  20 */ V(teStatus) V(teTab) V(teTaskBand) V(teTaskBar)                                \
    /*  24 */ V(teTaskDialog) V(teTextStyle) V(teToolBar) V(teToolTip)                       \
    /*  28 */ V(teTrackBar) V(teTrayNotify) V(teTreeview) V(teWindow)                        \
    /*  32 */ V(teCategoryButtons) V(teCategoryPanelGroup) V(teCheckListBox) V(teControlBar) \
    /*  36 */ V(teDataNavButtons) V(teGrid) V(teHint) V(tePanel)                             \
    /*  40 */ V(teTabSet) V(teTextLabel) V(teMPlayerButtons) V(teToggleSwitch)               \
    /*  44 */ V(teSearchIndicators)

// Ordinals 0 and 1 (DontCare and Root) lie in no part range, so they become part 0 with states 1
// and 2. Each group after them is one part, from push button 2..7 as part 1 to command-link glyph
// 45..49 as part 7, and only parts 1 to 3 convert back.
#define NUV_THEMED_BUTTON_VALUES(V) \
    /*   0 */ V(tbButtonDontCare) V(tbButtonRoot) V(tbPushButtonNormal) V(tbPushButtonHot)                \
    /*   4 */ V(tbPushButtonPressed) V(tbPushButtonDisabled) V(tbPushButtonDefaulted)                     \
    /*   7 */ V(tbPushButtonDefaultedAnimating) V(tbRadioButtonUncheckedNormal)                           \
    /*   9 */ V(tbRadioButtonUncheckedHot) V(tbRadioButtonUncheckedPressed)                               \
    /*  11 */ V(tbRadioButtonUncheckedDisabled) V(tbRadioButtonCheckedNormal) V(tbRadioButtonCheckedHot)  \
    /*  14 */ V(tbRadioButtonCheckedPressed) V(tbRadioButtonCheckedDisabled) V(tbCheckBoxUncheckedNormal) \
    /*  17 */ V(tbCheckBoxUncheckedHot) V(tbCheckBoxUncheckedPressed) V(tbCheckBoxUncheckedDisabled)      \
    /*  20 */ V(tbCheckBoxCheckedNormal) V(tbCheckBoxCheckedHot) V(tbCheckBoxCheckedPressed)              \
    /*  23 */ V(tbCheckBoxCheckedDisabled) V(tbCheckBoxMixedNormal) V(tbCheckBoxMixedHot)                 \
    /*  26 */ V(tbCheckBoxMixedPressed) V(tbCheckBoxMixedDisabled) V(tbCheckBoxImplicitNormal)            \
    /*  29 */ V(tbCheckBoxImplicitHot) V(tbCheckBoxImplicitPressed) V(tbCheckBoxImplicitDisabled)         \
    /*  32 */ V(tbCheckBoxExcludedNormal) V(tbCheckBoxExcludedHot) V(tbCheckBoxExcludedPressed)           \
    /*  35 */ V(tbCheckBoxExcludedDisabled) V(tbGroupBoxNormal) V(tbGroupBoxDisabled) V(tbUserButton)     \
    /*  39 */ V(tbCommandLinkNormal) V(tbCommandLinkHot) V(tbCommandLinkPressed) V(tbCommandLinkDisabled) \
    /*  43 */ V(tbCommandLinkDefaulted) V(tbCommandLinkDefaultedAnimating) V(tbCommandLinkGlyphNormal)    \
    /*  46 */ V(tbCommandLinkGlyphHot) V(tbCommandLinkGlyphPressed) V(tbCommandLinkGlyphDisabled)         \
    /*  49 */ V(tbCommandLinkGlyphDefaulted)

// The drop-down button, 2..5, is part 1 and the only part usable backward. The other parts fall
// back to State - 1, so tcBorderHot, ordinal 12, becomes part 4, state 2 and converts back to
// ordinal 1. The override maps part 0, state 4 to tcDropDownButtonDisabled.
#define NUV_THEMED_COMBO_BOX_VALUES(V) \
    /*   0 */ V(tcComboBoxDontCare) V(tcComboBoxRoot) V(tcDropDownButtonNormal) V(tcDropDownButtonHot)     \
    /*   4 */ V(tcDropDownButtonPressed) V(tcDropDownButtonDisabled) V(tcBackground)                       \
    /*   7 */ V(tcTransparentBackgroundNormal) V(tcTransparentBackgroundHot)                               \
    /*   9 */ V(tcTransparentBackgroundDisabled) V(tcTransparentBackgroundFocused) V(tcBorderNormal)       \
    /*  12 */ V(tcBorderHot) V(tcBorderFocused) V(tcBorderDisabled) V(tcReadOnlyNormal)                    \
    /*  16 */ V(tcReadOnlyHot) V(tcReadOnlyPressed) V(tcReadOnlyDisabled) V(tcDropDownButtonRightNormal)   \
    /*  20 */ V(tcDropDownButtonRightHot) V(tcDropDownButtonRightPressed) V(tcDropDownButtonRightDisabled) \
    /*  23 */ V(tcDropDownButtonLeftNormal) V(tcDropDownButtonLeftHot) V(tcDropDownButtonLeftPressed)      \
    /*  26 */ V(tcDropDownButtonLeftDisabled) V(tcCueBannerNormal) V(tcCueBannerHot) V(tcCueBannerPressed) \
    /*  30 */ V(tcCueBannerDisabled)

// Text states 2..8 are part 1 and the caret, 9, is part 2; these are the two parts usable
// backward. The backgrounds start part 3 at 10, and from 21 on each border style is a part of four
// states, ending at 36 as part 9.
#define NUV_THEMED_EDIT_VALUES(V) \
    /*   0 */ V(teEditDontCare) V(teEditRoot) V(teEditTextNormal) V(teEditTextHot)                         \
    /*   4 */ V(teEditTextSelected) V(teEditTextDisabled) V(teEditTextFocused) V(teEditTextReadOnly)       \
    /*   8 */ V(teEditTextAssist) V(teEditCaret) V(teBackgroundNormal) V(teBackgroundHot)                  \
    /*  12 */ V(teBackgroundDisabled) V(teBackgroundFocused) V(teBackgroundReadOnly) V(teBackgroundAssist) \
    /*  16 */ V(tePassword) V(teBackgroundWithBorderNormal) V(teBackgroundWithBorderHot)                   \
    /*  19 */ V(teBackgroundWithBorderDisabled) V(teBackgroundWithBorderFocused)                           \
    /*  21 */ V(teEditBorderNoScrollNormal) V(teEditBorderNoScrollHot) V(teEditBorderNoScrollFocused)      \
    /*  24 */ V(teEditBorderNoScrollDisabled) V(teEditBorderHScrollNormal) V(teEditBorderHScrollHot)       \
    /*  27 */ V(teEditBorderHScrollFocused) V(teEditBorderHScrollDisabled) V(teEditBorderVScrollNormal)    \
    /*  30 */ V(teEditBorderVScrollHot) V(teEditBorderVScrollFocused) V(teEditBorderVScrollDisabled)       \
    /*  33 */ V(teEditBorderHVScrollNormal) V(teEditBorderHVScrollHot) V(teEditBorderHVScrollFocused)      \
    /*  36 */ V(teEditBorderHVScrollDisabled)

// Items, left items, right items, sort arrows, drop-downs, filtered drop-downs and overflow are
// parts 1 to 7, and parts 1 to 4 convert both ways. thHeaderSortArrowSortedDown, ordinal 12, is
// part 4, state 2 and returns to 12.
#define NUV_THEMED_HEADER_VALUES(V) \
    /*   0 */ V(thHeaderDontCare) V(thHeaderRoot) V(thHeaderItemNormal) V(thHeaderItemHot)                  \
    /*   4 */ V(thHeaderItemPressed) V(thHeaderItemLeftNormal) V(thHeaderItemLeftHot)                       \
    /*   7 */ V(thHeaderItemLeftPressed) V(thHeaderItemRightNormal) V(thHeaderItemRightHot)                 \
    /*  10 */ V(thHeaderItemRightPressed) V(thHeaderSortArrowSortedUp) V(thHeaderSortArrowSortedDown)       \
    /*  13 */ V(thHeaderDropDownNormal) V(thHeaderDropDownSoftHot) V(thHeaderDropDownHot)                   \
    /*  16 */ V(thHeaderDropDownFilterNormal) V(thHeaderDropDownFilterSoftHot) V(thHeaderDropDownFilterHot) \
    /*  19 */ V(thHeaderOverflowNormal) V(thHeaderOverflowHot)

// Ordinals 2..11 are one-state parts 1..10, so tpChunk, 4, is part 3, state 1. The two transparent
// bars take two states each as parts 11 and 12. Only parts 1 to 4 convert back, so tpFill, part 5,
// state 1, returns 0.
#define NUV_THEMED_PROGRESS_VALUES(V) \
    /*   0 */ V(tpProgressDontCare) V(tpProgressRoot) V(tpBar) V(tpBarVert)                      \
    /*   4 */ V(tpChunk) V(tpChunkVert) V(tpFill) V(tpFillVert)                                  \
    /*   8 */ V(tpPulseOverlay) V(tpMoveOverlay) V(tpPulseOverlayVert) V(tpMoveOverlayVert)      \
    /*  12 */ V(tpTransparentBarNormal) V(tpTransparentBarPartial) V(tpTransparentBarVertNormal) \
    /*  15 */ V(tpTransparentBarVertPartial)

// Every part converts both ways. The arrow buttons 2..21 are part 1 with twenty states, hover
// states included; the thumbs, tracks and grippers follow as parts 2..9, and the size-box
// alignments 60..67 are part 10. tsLowerTrackVertHot, ordinal 41, is part 6, state 2.
#define NUV_THEMED_SCROLL_BAR_VALUES(V) \
    /*   0 */ V(tsScrollBarDontCare) V(tsScrollBarRoot) V(tsArrowBtnUpNormal) V(tsArrowBtnUpHot)            \
    /*   4 */ V(tsArrowBtnUpPressed) V(tsArrowBtnUpDisabled) V(tsArrowBtnDownNormal) V(tsArrowBtnDownHot)   \
    /*   8 */ V(tsArrowBtnDownPressed) V(tsArrowBtnDownDisabled) V(tsArrowBtnLeftNormal)                    \
    /*  11 */ V(tsArrowBtnLeftHot) V(tsArrowBtnLeftPressed) V(tsArrowBtnLeftDisabled)                       \
    /*  14 */ V(tsArrowBtnRightNormal) V(tsArrowBtnRightHot) V(tsArrowBtnRightPressed)                      \
    /*  17 */ V(tsArrowBtnRightDisabled) V(tsArrowBtnUpHover) V(tsArrowBtnDownHover) V(tsArrowBtnLeftHover) \
    /*  21 */ V(tsArrowBtnRightHover) V(tsThumbBtnHorzNormal) V(tsThumbBtnHorzHot) V(tsThumbBtnHorzPressed) \
    /*  25 */ V(tsThumbBtnHorzDisabled) V(tsThumbBtnVertNormal) V(tsThumbBtnVertHot)                        \
    /*  28 */ V(tsThumbBtnVertPressed) V(tsThumbBtnVertDisabled) V(tsLowerTrackHorzNormal)                  \
    /*  31 */ V(tsLowerTrackHorzHot) V(tsLowerTrackHorzPressed) V(tsLowerTrackHorzDisabled)                 \
    /*  34 */ V(tsLowerTrackHorzHover) V(tsUpperTrackHorzNormal) V(tsUpperTrackHorzHot)                     \
    /*  37 */ V(tsUpperTrackHorzPressed) V(tsUpperTrackHorzDisabled) V(tsUpperTrackHorzHover)               \
    /*  40 */ V(tsLowerTrackVertNormal) V(tsLowerTrackVertHot) V(tsLowerTrackVertPressed)                   \
    /*  43 */ V(tsLowerTrackVertDisabled) V(tsLowerTrackVertHover) V(tsUpperTrackVertNormal)                \
    /*  46 */ V(tsUpperTrackVertHot) V(tsUpperTrackVertPressed) V(tsUpperTrackVertDisabled)                 \
    /*  49 */ V(tsUpperTrackVertHover) V(tsGripperHorzNormal) V(tsGripperHorzHot) V(tsGripperHorzPressed)   \
    /*  53 */ V(tsGripperHorzDisabled) V(tsGripperHorzHover) V(tsGripperVertNormal) V(tsGripperVertHot)     \
    /*  57 */ V(tsGripperVertPressed) V(tsGripperVertDisabled) V(tsGripperVertHover) V(tsSizeBoxRightAlign) \
    /*  61 */ V(tsSizeBoxLeftAlign) V(tsSizeBoxTopRightAlign) V(tsSizeBoxTopLeftAlign)                      \
    /*  64 */ V(tsSizeBoxHalfBottomRightAlign) V(tsSizeBoxHalfBottomLeftAlign)                              \
    /*  66 */ V(tsSizeBoxHalfTopRightAlign) V(tsSizeBoxHalfTopLeftAlign)

// Four parts of four states each cover 2..17, and all of them convert both ways; tsDownHorzNormal,
// ordinal 14, is part 4, state 1 and returns to 14.
#define NUV_THEMED_SPIN_VALUES(V) \
    /*   0 */ V(tsSpinDontCare) V(tsSpinRoot) V(tsUpNormal) V(tsUpHot)                    \
    /*   4 */ V(tsUpPressed) V(tsUpDisabled) V(tsDownNormal) V(tsDownHot)                 \
    /*   8 */ V(tsDownPressed) V(tsDownDisabled) V(tsUpHorzNormal) V(tsUpHorzHot)         \
    /*  12 */ V(tsUpHorzPressed) V(tsUpHorzDisabled) V(tsDownHorzNormal) V(tsDownHorzHot) \
    /*  16 */ V(tsDownHorzPressed) V(tsDownHorzDisabled)

// Pane, gripper pane and gripper, 2..4, are one-state parts 1..3 and convert both ways; ordinals 0
// and 1 become part 0 with states 1 and 2.
#define NUV_THEMED_STATUS_VALUES(V) \
    /*   0 */ V(tsStatusDontCare) V(tsStatusRoot) V(tsPane) V(tsGripperPane) \
    /*   4 */ V(tsGripper)

// Each tab item flavour has five states, so 2..41 make parts 1..8, and the pane and body, 42 and
// 43, are parts 9 and 10. ttAeroWizardBody, 44, is part 11, which converts forward only and so
// comes back as State - 1, here 0.
#define NUV_THEMED_TAB_VALUES(V) \
    /*   0 */ V(ttTabDontCare) V(ttTabRoot) V(ttTabItemNormal) V(ttTabItemHot)                              \
    /*   4 */ V(ttTabItemSelected) V(ttTabItemDisabled) V(ttTabItemFocused) V(ttTabItemLeftEdgeNormal)      \
    /*   8 */ V(ttTabItemLeftEdgeHot) V(ttTabItemLeftEdgeSelected) V(ttTabItemLeftEdgeDisabled)             \
    /*  11 */ V(ttTabItemLeftEdgeFocused) V(ttTabItemRightEdgeNormal) V(ttTabItemRightEdgeHot)              \
    /*  14 */ V(ttTabItemRightEdgeSelected) V(ttTabItemRightEdgeDisabled) V(ttTabItemRightEdgeFocused)      \
    /*  17 */ V(ttTabItemBothEdgeNormal) V(ttTabItemBothEdgeHot) V(ttTabItemBothEdgeSelected)               \
    /*  20 */ V(ttTabItemBothEdgeDisabled) V(ttTabItemBothEdgeFocused) V(ttTopTabItemNormal)                \
    /*  23 */ V(ttTopTabItemHot) V(ttTopTabItemSelected) V(ttTopTabItemDisabled) V(ttTopTabItemFocused)     \
    /*  27 */ V(ttTopTabItemLeftEdgeNormal) V(ttTopTabItemLeftEdgeHot) V(ttTopTabItemLeftEdgeSelected)      \
    /*  30 */ V(ttTopTabItemLeftEdgeDisabled) V(ttTopTabItemLeftEdgeFocused) V(ttTopTabItemRightEdgeNormal) \
    /*  33 */ V(ttTopTabItemRightEdgeHot) V(ttTopTabItemRightEdgeSelected) V(ttTopTabItemRightEdgeDisabled) \
    /*  36 */ V(ttTopTabItemRightEdgeFocused) V(ttTopTabItemBothEdgeNormal) V(ttTopTabItemBothEdgeHot)      \
    /*  39 */ V(ttTopTabItemBothEdgeSelected) V(ttTopTabItemBothEdgeDisabled)                               \
    /*  41 */ V(ttTopTabItemBothEdgeFocused) V(ttPane) V(ttBody) V(ttAeroWizardBody)

// Button, drop-down, split, split drop-down and the two separators are parts 1..6, with eight
// states each over 2..49, all two-way. The drop-down glyph, 50..57, is part 7 and converts forward
// only.
#define NUV_THEMED_TOOL_BAR_VALUES(V) \
    /*   0 */ V(ttbToolBarDontCare) V(ttbToolBarRoot) V(ttbButtonNormal) V(ttbButtonHot)                    \
    /*   4 */ V(ttbButtonPressed) V(ttbButtonDisabled) V(ttbButtonChecked) V(ttbButtonCheckedHot)           \
    /*   8 */ V(ttbButtonNearHot) V(ttbButtonOtherSideHot) V(ttbDropDownButtonNormal)                       \
    /*  11 */ V(ttbDropDownButtonHot) V(ttbDropDownButtonPressed) V(ttbDropDownButtonDisabled)              \
    /*  14 */ V(ttbDropDownButtonChecked) V(ttbDropDownButtonCheckedHot) V(ttbDropDownButtonNearHot)        \
    /*  17 */ V(ttbDropDownButtonOtherSideHot) V(ttbSplitButtonNormal) V(ttbSplitButtonHot)                 \
    /*  20 */ V(ttbSplitButtonPressed) V(ttbSplitButtonDisabled) V(ttbSplitButtonChecked)                   \
    /*  23 */ V(ttbSplitButtonCheckedHot) V(ttbSplitButtonNearHot) V(ttbSplitButtonOtherSideHot)            \
    /*  26 */ V(ttbSplitButtonDropDownNormal) V(ttbSplitButtonDropDownHot) V(ttbSplitButtonDropDownPressed) \
    /*  29 */ V(ttbSplitButtonDropDownDisabled) V(ttbSplitButtonDropDownChecked)                            \
    /*  31 */ V(ttbSplitButtonDropDownCheckedHot) V(ttbSplitButtonDropDownNearHot)                          \
    /*  33 */ V(ttbSplitButtonDropDownOtherSideHot) V(ttbSeparatorNormal) V(ttbSeparatorHot)                \
    /*  36 */ V(ttbSeparatorPressed) V(ttbSeparatorDisabled) V(ttbSeparatorChecked)                         \
    /*  39 */ V(ttbSeparatorCheckedHot) V(ttbSeparatorNearHot) V(ttbSeparatorOtherSideHot)                  \
    /*  42 */ V(ttbSeparatorVertNormal) V(ttbSeparatorVertHot) V(ttbSeparatorVertPressed)                   \
    /*  45 */ V(ttbSeparatorVertDisabled) V(ttbSeparatorVertChecked) V(ttbSeparatorVertCheckedHot)          \
    /*  48 */ V(ttbSeparatorVertNearHot) V(ttbSeparatorVertOtherSideHot) V(ttbDropDownButtonGlyphNormal)    \
    /*  51 */ V(ttbDropDownButtonGlyphHot) V(ttbDropDownButtonGlyphPressed)                                 \
    /*  53 */ V(ttbDropDownButtonGlyphDisabled) V(ttbDropDownButtonGlyphChecked)                            \
    /*  55 */ V(ttbDropDownButtonGlyphCheckedHot) V(ttbDropDownButtonGlyphNearHot)                          \
    /*  57 */ V(ttbDropDownButtonGlyphOtherSideHot)

// Track and vertical track are one-state parts 1 and 2. The five thumb groups of five states each,
// 4..33, are parts 3..8, and tics and vertical tics are parts 9 and 10. ttbThumbTopFocused,
// ordinal 17, is part 5, state 4.
#define NUV_THEMED_TRACK_BAR_VALUES(V) \
    /*   0 */ V(ttbTrackBarDontCare) V(ttbTrackBarRoot) V(ttbTrack) V(ttbTrackVert)                      \
    /*   4 */ V(ttbThumbNormal) V(ttbThumbHot) V(ttbThumbPressed) V(ttbThumbFocused)                     \
    /*   8 */ V(ttbThumbDisabled) V(ttbThumbBottomNormal) V(ttbThumbBottomHot) V(ttbThumbBottomPressed)  \
    /*  12 */ V(ttbThumbBottomFocused) V(ttbThumbBottomDisabled) V(ttbThumbTopNormal) V(ttbThumbTopHot)  \
    /*  16 */ V(ttbThumbTopPressed) V(ttbThumbTopFocused) V(ttbThumbTopDisabled) V(ttbThumbVertNormal)   \
    /*  20 */ V(ttbThumbVertHot) V(ttbThumbVertPressed) V(ttbThumbVertFocused) V(ttbThumbVertDisabled)   \
    /*  24 */ V(ttbThumbLeftNormal) V(ttbThumbLeftHot) V(ttbThumbLeftPressed) V(ttbThumbLeftFocused)     \
    /*  28 */ V(ttbThumbLeftDisabled) V(ttbThumbRightNormal) V(ttbThumbRightHot) V(ttbThumbRightPressed) \
    /*  32 */ V(ttbThumbRightFocused) V(ttbThumbRightDisabled) V(ttbThumbTics) V(ttbThumbTicsVert)

// Parts 1..12 cover 2..32 forward only, and the element is upNotInTable, so GetDetailOrd returns 0
// for every record of it. tebHeaderPinSelectedHot, ordinal 12, is part 3, state 5.
#define NUV_THEMED_EXPLORER_BAR_VALUES(V) \
    /*   0 */ V(tebExplorerBarDontCare) V(tebExplorerBarRoot) V(tebHeaderBackgroundNormal)                 \
    /*   3 */ V(tebHeaderBackgroundHot) V(tebHeaderBackgroundPressed) V(tebHeaderCloseNormal)              \
    /*   6 */ V(tebHeaderCloseHot) V(tebHeaderClosePressed) V(tebHeaderPinNormal) V(tebHeaderPinHot)       \
    /*  10 */ V(tebHeaderPinPressed) V(tebHeaderPinSelectedNormal) V(tebHeaderPinSelectedHot)              \
    /*  13 */ V(tebHeaderPinSelectedPressed) V(tebIEBarMenuNormal) V(tebIEBarMenuHot)                      \
    /*  16 */ V(tebIEBarMenuPressed) V(tebNormalGroupBackground) V(tebNormalGroupCollapseNormal)           \
    /*  19 */ V(tebNormalGroupCollapseHot) V(tebNormalGroupCollapsePressed) V(tebNormalGroupExpandNormal)  \
    /*  22 */ V(tebNormalGroupExpandHot) V(tebNormalGroupExpandPressed) V(tebNormalGroupHead)              \
    /*  25 */ V(tebSpecialGroupBackground) V(tebSpecialGroupCollapseNormal) V(tebSpecialGroupCollapseHot)  \
    /*  28 */ V(tebSpecialGroupCollapsePressed) V(tebSpecialGroupExpandNormal) V(tebSpecialGroupExpandHot) \
    /*  31 */ V(tebSpecialGroupExpandPressed) V(tebSpecialGroupHead)

// Parts 1..20 cover 2..42 forward only, and the backward conversion gives 0 for every record.
// tmPopupItemHot, ordinal 29, is part 14, state 2.
#define NUV_THEMED_MENU_VALUES(V) \
    /*   0 */ V(tmMenuDontCare) V(tmMenuRoot) V(tmMenuItemNormal) V(tmMenuItemSelected)                    \
    /*   4 */ V(tmMenuItemDemoted) V(tmMenuDropDown) V(tmMenuBarItem) V(tmMenuBarDropDown)                 \
    /*   8 */ V(tmChevron) V(tmSeparator) V(tmMenuBarBackgroundActive) V(tmMenuBarBackgroundInactive)      \
    /*  12 */ V(tmMenuBarItemNormal) V(tmMenuBarItemHot) V(tmMenuBarItemPushed) V(tmMenuBarItemDisabled)   \
    /*  16 */ V(tmMenuBarItemDisabledHot) V(tmMenuBarItemDisabledPushed) V(tmPopupBackground)              \
    /*  19 */ V(tmPopupBorders) V(tmPopupCheckNormal) V(tmPopupCheckDisabled) V(tmPopupBulletNormal)       \
    /*  23 */ V(tmPopupBulletDisabled) V(tmPopupCheckBackgroundDisabled) V(tmPopupCheckBackgroundNormal)   \
    /*  26 */ V(tmPopupCheckBackgroundBitmap) V(tmPopupGutter) V(tmPopupItemNormal) V(tmPopupItemHot)      \
    /*  30 */ V(tmPopupItemDisabled) V(tmPopupItemDisabledHot) V(tmPopupSeparator) V(tmPopupSubMenuNormal) \
    /*  34 */ V(tmPopupSubMenuDisabled) V(tmSystemCloseNormal) V(tmSystemCloseDisabled)                    \
    /*  37 */ V(tmSystemMaximizeNormal) V(tmSystemMaximizeDisabled) V(tmSystemMinimizeNormal)              \
    /*  40 */ V(tmSystemMinimizeDisabled) V(tmSystemRestoreNormal) V(tmSystemRestoreDisabled)

// Arranged like the menu: parts 1..10 cover 2..50 forward only. The two group-header lists are
// parts of sixteen states, 12..27 and 28..43, so tlGroupHeaderLineOpen, 28, starts part 7 at state
// 1.
#define NUV_THEMED_LISTVIEW_VALUES(V) \
    /*   0 */ V(tlListviewDontCare) V(tlListviewRoot) V(tlListItemNormal) V(tlListItemHot)              \
    /*   4 */ V(tlListItemSelected) V(tlListItemDisabled) V(tlListItemSelectedNotFocus)                 \
    /*   7 */ V(tlListItemHotSelected) V(tlListGroup) V(tlListDetail) V(tlListSortDetail)               \
    /*  11 */ V(tlEmptyText) V(tlGroupHeaderOpen) V(tlGroupHeaderOpenHot) V(tlGroupHeaderOpenSelected)  \
    /*  15 */ V(tlGroupHeaderOpenSelectedHot) V(tlGroupHeaderOpenSelectedNotFocused)                    \
    /*  17 */ V(tlGroupHeaderOpenSelectedNotFocusedHot) V(tlGroupHeaderOpenMixedSelection)              \
    /*  19 */ V(tlGroupHeaderOpenMixedSelectionHot) V(tlGroupHeaderClose) V(tlGroupHeaderCloseHot)      \
    /*  22 */ V(tlGroupHeaderCloseSelected) V(tlGroupHeaderCloseSelectedHot)                            \
    /*  24 */ V(tlGroupHeaderCloseSelectedNotFocused) V(tlGroupHeaderCloseSelectedNotFocusedHot)        \
    /*  26 */ V(tlGroupHeaderCloseMixedSelection) V(tlGroupHeaderCloseMixedSelectionHot)                \
    /*  28 */ V(tlGroupHeaderLineOpen) V(tlGroupHeaderLineOpenHot) V(tlGroupHeaderLineOpenSelected)     \
    /*  31 */ V(tlGroupHeaderLineOpenSelectedHot) V(tlGroupHeaderLineOpenSelectedNotFocused)            \
    /*  33 */ V(tlGroupHeaderLineOpenSelectedNotFocusedHot) V(tlGroupHeaderLineOpenMixedSelection)      \
    /*  35 */ V(tlGroupHeaderLineOpenMixedSelectionHot) V(tlGroupHeaderLineClose)                       \
    /*  37 */ V(tlGroupHeaderLineCloseHot) V(tlGroupHeaderLineCloseSelected)                            \
    /*  39 */ V(tlGroupHeaderLineCloseSelectedHot) V(tlGroupHeaderLineCloseSelectedNotFocused)          \
    /*  41 */ V(tlGroupHeaderLineCloseSelectedNotFocusedHot) V(tlGroupHeaderLineCloseMixedSelection)    \
    /*  43 */ V(tlGroupHeaderLineCloseMixedSelectionHot) V(tlExpandButtonNormal) V(tlExpandButtonHover) \
    /*  46 */ V(tlExpandButtonPushed) V(tlCollapseButtonNormal) V(tlCollapseButtonHover)                \
    /*  49 */ V(tlCollapseButtonPushed) V(tlColumnDetail)

// Forward only, with parts 1..7. The two stems at 10 and 11 fall in no range, so
// tttBaloonStemDownLeft becomes part 0, state 12, and tttCloseNormal, 12, starts part 5.
#define NUV_THEMED_TOOL_TIP_VALUES(V) \
    /*   0 */ V(tttToolTipDontCare) V(tttToolTipRoot) V(tttStandardNormal) V(tttStandardLink)               \
    /*   4 */ V(tttStandardTitleNormal) V(tttStandardTitleLink) V(tttBaloonNormal) V(tttBaloonLink)         \
    /*   8 */ V(tttBaloonTitleNormal) V(tttBaloonTitleLink) V(tttBaloonStemUpLeft) V(tttBaloonStemDownLeft) \
    /*  12 */ V(tttCloseNormal) V(tttCloseHot) V(tttClosePressed) V(tttBalloonStemUpLeftWall)               \
    /*  16 */ V(tttBalloonStemUpCentered) V(tttBalloonStemUpRightWall) V(tttBalloonStemDownRightWall)       \
    /*  19 */ V(tttBalloonStemDownCentered) V(tttBalloonStemLeftWall) V(tttWrenchNormal) V(tttWrenchHot)    \
    /*  23 */ V(tttWrenchPressed)

// Items 2..7, the glyphs 8 and 9 and the branch 10 are two-way parts 1..3, and the hot glyphs, 11
// and 12, are part 4 forward only. Backward, part 0 counts from base 1, so part 0, state S comes
// back as ordinal S.
#define NUV_THEMED_TREEVIEW_VALUES(V) \
    /*   0 */ V(ttTreeviewDontCare) V(ttTreeviewRoot) V(ttItemNormal) V(ttItemHot)               \
    /*   4 */ V(ttItemSelected) V(ttItemDisabled) V(ttItemSelectedNotFocus) V(ttItemHotSelected) \
    /*   8 */ V(ttGlyphClosed) V(ttGlyphOpened) V(ttBranch) V(ttHotGlyphClosed)                  \
    /*  12 */ V(ttHotGlyphOpen)

// Captions, frames, system buttons and scroll pieces make parts 1..28 through 95. The dialog, the
// sizing templates and the frame, 96..105, are one-state parts 29..38. Only part 19, the small
// close button at 56..59, converts back; every other part gives 0.
#define NUV_THEMED_WINDOW_VALUES(V) \
    /*   0 */ V(twWindowDontCare) V(twWindowRoot) V(twCaptionActive) V(twCaptionInactive)                   \
    /*   4 */ V(twCaptionDisabled) V(twSmallCaptionActive) V(twSmallCaptionInactive)                        \
    /*   7 */ V(twSmallCaptionDisabled) V(twMinCaptionActive) V(twMinCaptionInactive)                       \
    /*  10 */ V(twMinCaptionDisabled) V(twSmallMinCaptionActive) V(twSmallMinCaptionInactive)               \
    /*  13 */ V(twSmallMinCaptionDisabled) V(twMaxCaptionActive) V(twMaxCaptionInactive)                    \
    /*  16 */ V(twMaxCaptionDisabled) V(twSmallMaxCaptionActive) V(twSmallMaxCaptionInactive)               \
    /*  19 */ V(twSmallMaxCaptionDisabled) V(twFrameLeftActive) V(twFrameLeftInactive)                      \
    /*  22 */ V(twFrameRightActive) V(twFrameRightInactive) V(twFrameBottomActive) V(twFrameBottomInactive) \
    /*  26 */ V(twSmallFrameLeftActive) V(twSmallFrameLeftInactive) V(twSmallFrameRightActive)              \
    /*  29 */ V(twSmallFrameRightInactive) V(twSmallFrameBottomActive) V(twSmallFrameBottomInactive)        \
    /*  32 */ V(twSysButtonNormal) V(twSysButtonHot) V(twSysButtonPushed) V(twSysButtonDisabled)            \
    /*  36 */ V(twMDISysButtonNormal) V(twMDISysButtonHot) V(twMDISysButtonPushed)                          \
    /*  39 */ V(twMDISysButtonDisabled) V(twMinButtonNormal) V(twMinButtonHot) V(twMinButtonPushed)         \
    /*  43 */ V(twMinButtonDisabled) V(twMDIMinButtonNormal) V(twMDIMinButtonHot) V(twMDIMinButtonPushed)   \
    /*  47 */ V(twMDIMinButtonDisabled) V(twMaxButtonNormal) V(twMaxButtonHot) V(twMaxButtonPushed)         \
    /*  51 */ V(twMaxButtonDisabled) V(twCloseButtonNormal) V(twCloseButtonHot) V(twCloseButtonPushed)      \
    /*  55 */ V(twCloseButtonDisabled) V(twSmallCloseButtonNormal) V(twSmallCloseButtonHot)                 \
    /*  58 */ V(twSmallCloseButtonPushed) V(twSmallCloseButtonDisabled) V(twMDICloseButtonNormal)           \
    /*  61 */ V(twMDICloseButtonHot) V(twMDICloseButtonPushed) V(twMDICloseButtonDisabled)                  \
    /*  64 */ V(twRestoreButtonNormal) V(twRestoreButtonHot) V(twRestoreButtonPushed)                       \
    /*  67 */ V(twRestoreButtonDisabled) V(twMDIRestoreButtonNormal) V(twMDIRestoreButtonHot)               \
    /*  70 */ V(twMDIRestoreButtonPushed) V(twMDIRestoreButtonDisabled) V(twHelpButtonNormal)               \
    /*  73 */ V(twHelpButtonHot) V(twHelpButtonPushed) V(twHelpButtonDisabled) V(twMDIHelpButtonNormal)     \
    /*  77 */ V(twMDIHelpButtonHot) V(twMDIHelpButtonPushed) V(twMDIHelpButtonDisabled)                     \
    /*  80 */ V(twHorzScrollNormal) V(twHorzScrollHot) V(twHorzScrollPushed) V(twHorzScrollDisabled)        \
    /*  84 */ V(twHorzThumbNormal) V(twHorzThumbHot) V(twHorzThumbPushed) V(twHorzThumbDisabled)            \
    /*  88 */ V(twVertScrollNormal) V(twVertScrollHot) V(twVertScrollPushed) V(twVertScrollDisabled)        \
    /*  92 */ V(twVertThumbNormal) V(twVertThumbHot) V(twVertThumbPushed) V(twVertThumbDisabled)            \
    /*  96 */ V(twDialog) V(twCaptionSizingTemplate) V(twSmallCaptionSizingTemplate)                        \
    /*  99 */ V(twFrameLeftSizingTemplate) V(twSmallFrameLeftSizingTemplate) V(twFrameRightSizingTemplate)  \
    /* 102 */ V(twSmallFrameRightSizingTemplate) V(twFrameBottomSizingTemplate)                             \
    /* 104 */ V(twSmallFrameBottomSizingTemplate) V(twFrame)
// clang-format on

// ---- enumerations -----------------------------------------------------------------------------

NUV_ENUMERATION(TThemedElement, NUV_THEMED_ELEMENT_VALUES)
NUV_ENUMERATION(TThemedButton, NUV_THEMED_BUTTON_VALUES)
NUV_ENUMERATION(TThemedComboBox, NUV_THEMED_COMBO_BOX_VALUES)
NUV_ENUMERATION(TThemedEdit, NUV_THEMED_EDIT_VALUES)
NUV_ENUMERATION(TThemedHeader, NUV_THEMED_HEADER_VALUES)
NUV_ENUMERATION(TThemedProgress, NUV_THEMED_PROGRESS_VALUES)
NUV_ENUMERATION(TThemedScrollBar, NUV_THEMED_SCROLL_BAR_VALUES)
NUV_ENUMERATION(TThemedSpin, NUV_THEMED_SPIN_VALUES)
NUV_ENUMERATION(TThemedStatus, NUV_THEMED_STATUS_VALUES)
NUV_ENUMERATION(TThemedTab, NUV_THEMED_TAB_VALUES)
NUV_ENUMERATION(TThemedToolBar, NUV_THEMED_TOOL_BAR_VALUES)
NUV_ENUMERATION(TThemedTrackBar, NUV_THEMED_TRACK_BAR_VALUES)
NUV_ENUMERATION(TThemedExplorerBar, NUV_THEMED_EXPLORER_BAR_VALUES)
NUV_ENUMERATION(TThemedMenu, NUV_THEMED_MENU_VALUES)
NUV_ENUMERATION(TThemedListview, NUV_THEMED_LISTVIEW_VALUES)
NUV_ENUMERATION(TThemedToolTip, NUV_THEMED_TOOL_TIP_VALUES)
NUV_ENUMERATION(TThemedTreeview, NUV_THEMED_TREEVIEW_VALUES)
NUV_ENUMERATION(TThemedWindow, NUV_THEMED_WINDOW_VALUES)

#define NUV_THEME_MODE_VALUES(V) V(ttmNone) V(ttmPlatform) V(ttmNative)
#define NUV_COLOR_INDEX_VALUES(V) V(ciStart) V(ciEnd)
#define NUV_DETAIL_PROP_KIND_VALUES(V) V(dpkFill) V(dpkFrame) V(dpkEnabledText) V(dpkDisabledText)

// How a control asks to be painted: classic, the platform's visual styles, or the pack's own
// current renderer. A request only; the theme services lower it to what is available.
NUV_ENUMERATION(TNuvThemeMode, NUV_THEME_MODE_VALUES)
// The two colours of a gradient fill.
NUV_ENUMERATION(TNuvColorIndex, NUV_COLOR_INDEX_VALUES)
// Which colour of a detail a colour operation touches.
NUV_ENUMERATION(TNuvDetailPropKind, NUV_DETAIL_PROP_KIND_VALUES)

using TThemedElementSet = TNuvSetOf<TThemedElement>;
using TNuvColorIndexSet = TNuvSetOf<TNuvColorIndex>;
using TNuvDetailPropKindSet = TNuvSetOf<TNuvDetailPropKind>;

// The element each detail enumeration belongs to.
template <typename E> struct TNuvDetailElement;
// Specialises the trait for one detail enumeration; an enumeration without a specialisation does
// not satisfy ThemedDetail, so the one-argument GetDetails rejects it at compile time.
#define NUV_DETAIL_ELEMENT(Type, ElementValue)                                                               \
    template <> struct TNuvDetailElement<Type> { static constexpr TThemedElement Element = ElementValue; };
// These pairs match the DetailTypes entries in NuvThemesCommonTypes.cpp. A new detail enumeration
// needs a pair here for the template overload, an ElementParts entry for GetDetails, and a
// DetailTypes entry for GetDetailOrd to return anything but 0.
NUV_DETAIL_ELEMENT(TThemedButton, teButton)
NUV_DETAIL_ELEMENT(TThemedComboBox, teComboBox)
NUV_DETAIL_ELEMENT(TThemedEdit, teEdit)
NUV_DETAIL_ELEMENT(TThemedHeader, teHeader)
NUV_DETAIL_ELEMENT(TThemedProgress, teProgress)
NUV_DETAIL_ELEMENT(TThemedScrollBar, teScrollBar)
NUV_DETAIL_ELEMENT(TThemedSpin, teSpin)
NUV_DETAIL_ELEMENT(TThemedStatus, teStatus)
NUV_DETAIL_ELEMENT(TThemedTab, teTab)
NUV_DETAIL_ELEMENT(TThemedToolBar, teToolBar)
NUV_DETAIL_ELEMENT(TThemedTrackBar, teTrackBar)
NUV_DETAIL_ELEMENT(TThemedExplorerBar, teExplorerBar)
NUV_DETAIL_ELEMENT(TThemedMenu, teMenu)
NUV_DETAIL_ELEMENT(TThemedListview, teListView)
NUV_DETAIL_ELEMENT(TThemedToolTip, teToolTip)
NUV_DETAIL_ELEMENT(TThemedTreeview, teTreeview)
NUV_DETAIL_ELEMENT(TThemedWindow, teWindow)
#undef NUV_DETAIL_ELEMENT

template <typename E>
concept ThemedDetail = requires {
    TNuvDetailElement<E>::Element;
};

// The detail enumeration of an element; none (a null pointer) for elements without one.
const TNuvEnumTypeInfo* DetailTypeInfo(TThemedElement Element);

// One detail in the visual-styles numbering: part 0 means none, states count from 1.
struct TThemedElementDetails {
    // The default record is teButton, part 0, state 0, which GetDetailOrd converts to 0 because
    // base 0 plus state 0 minus 1 is negative.
    TThemedElement Element = teButton;
    // Part 0 is what GetDetails gives for ordinals that fall in no forward range of the element,
    // and for every ordinal of an element whose range list is empty.
    std::int32_t Part = 0;
    // GetDetails sets the position inside the part counted from 1, or ordinal + 1 when the part is
    // 0; a default or failed conversion holds 0.
    std::int32_t State = 0;

    // Compares element, part and state member by member, so records from different sources are
    // equal when they name the same part and state of the same element.
    friend constexpr bool operator==(const TThemedElementDetails&, const TThemedElementDetails&) = default;
};

// Fills Details with the part and state of detail ordinal aDetail of aElement and returns True;
// for an element without a part numbering the record is left as it was and the result is False.
bool GetDetails(TThemedElement aElement, std::int32_t aDetail, TThemedElementDetails& Details);
// The record of a detail ordinal; an element without a part numbering gives part 0, state 0.
TThemedElementDetails GetDetails(TThemedElement aElement, std::int32_t aDetail);
// Takes the element from the TNuvDetailElement trait, so GetDetails(tbCheckBoxMixedHot) gives
// teButton, part 3, state 10.
template <ThemedDetail E> TThemedElementDetails GetDetails(E Detail) {
    return GetDetails(TNuvDetailElement<E>::Element, std::int32_t(Detail));
}
// The detail ordinal of a record: a valid ordinal of the element's detail enumeration, 0 for
// anything the ordinal table cannot place.
std::int32_t GetDetailOrd(const TThemedElementDetails& Details);

// A fill table entry, indexed by TNuvColorIndex.
using TNuvFillPair = std::array<TColor, 2>;

// How generic code walks one element's colour tables: the detail enumeration and the tables
// themselves (empty spans for tables the element does not have).
struct TNuvThemeDetailMetaData {
    // Null by default, matching what DetailTypeInfo() returns for an element without a detail
    // enumeration.
    const TNuvEnumTypeInfo* DetailTypeInfo = nullptr;
    // Each entry is a pair indexed by TNuvColorIndex, ciStart first and ciEnd second; the spans
    // are of non-const elements, so writes through them change the underlying tables in place.
    std::span<TNuvFillPair> FillData;
    // The frame, text and auxiliary tables hold one colour per entry, unlike the paired fill
    // table.
    std::span<TColor> FrameData;
    std::span<TColor> TextData;
    std::span<TColor> AuxData;

    // Checks only the type-info pointer, so metadata with the pointer set but every span empty
    // still reports tables.
    [[nodiscard]] bool HasTables() const { return DetailTypeInfo != nullptr; }
};

// The colour properties a theme colour is asked by (GetThemeColor, GetThemeSysColor), in the
// visual-styles numbering. The platform's element-colour kinds count from the border colour.
inline constexpr int TmtBorderColor = 3801;
// The four element-colour ids are consecutive, 3801 to 3804, so the kind k steps past the border
// colour is TmtBorderColor + k: fill 1, text 2, edge light 3.
inline constexpr int TmtFillColor = 3802;
inline constexpr int TmtTextColor = 3803;
inline constexpr int TmtEdgeLightColor = 3804;
// The two gradient ids are consecutive and follow the order of TNuvColorIndex, so ciStart lines up
// with TmtGradientColor1 and ciEnd with TmtGradientColor2.
inline constexpr int TmtGradientColor1 = 3810;
inline constexpr int TmtGradientColor2 = 3811;
