#pragma once
// What a control shows in one place, said once for every look: the themed detail it stands for,
// its state, its rectangle, and what only the classic look needs (the frame style of push-like
// faces, the fill, flatness, the default-button ring). The theme services paint a face through
// the current renderer or the platform styles, and where no theme applies through the classic
// painter, so a control describes its face and hands it over instead of choosing a painter.

#include "graphics/NuvGraph.h"
#include "platform/core/Types.h"
#include "themes/NuvThemesCommonTypes.h"

#include <array>
#include <functional>
#include <cstdint>
#include <string_view>

// The classic frame styles of push-like faces (speed buttons, tool buttons, tabs).
// clang-format off
#define NUV_USER_BUTTON_STYLE_VALUES(V) \
    V(ubsWin31) V(ubsWin40) V(ubsDelphi) V(ubsDelphiFlat) V(ubsFlat) V(ubsFlatUnColored) V(ubsNavigator) \
    V(ubsExplorer) V(ubsExplorerColored) V(ubsIntegrated) V(ubsCombo) V(ubsOffice) V(ubsOfficeTransp) \
    V(ubsWin40Ext)
// clang-format on
NUV_ENUMERATION(TNuvUserButtonStyle, NUV_USER_BUTTON_STYLE_VALUES)

// The state of a face. The down states (pressed, checked, opened, checked while disabled) draw a
// push-like face sunken; checked alone shows the classic checked pattern.
#define NUV_FACE_STATE_VALUES(V)                                                                             \
    V(fsNormal) V(fsHot) V(fsPressed) V(fsDisabled) V(fsChecked) V(fsCheckedDisabled) V(fsOpened)
NUV_ENUMERATION(TNuvFaceState, NUV_FACE_STATE_VALUES)

[[nodiscard]] constexpr bool IsDownFaceState(TNuvFaceState State) {
    return State == fsPressed || State == fsChecked || State == fsOpened || State == fsCheckedDisabled;
}

// The states that draw a face greyed.
[[nodiscard]] constexpr bool IsDisabledFaceState(TNuvFaceState State) {
    return State == fsDisabled || State == fsCheckedDisabled;
}

// What only the classic look reads beside state and style.
#define NUV_FACE_FLAG_VALUES(V)                                                                              \
    V(ffHot)     /* the pointer is over it, whatever its state */                                          \
    V(ffFocused) /* a focus rectangle inside the frame */                                                  \
    V(ffDefault) /* the default button of its form: a frame-coloured ring */                               \
    V(ffFlat)    /* a flat frame control: one-pixel border, no 3-D edges */                                \
    V(ffListItem) /* a list item's check or radio glyph: the classic look greys it by its state */         \
    V(ffArrow)   /* a drop-down part whose themed detail draws its own arrow: the classic face adds one */ \
    V(ffIdle)    /* a flat control's border at rest: the classic frame melts into the face colour */       \
    V(ffAlone)   /* an arrow face standing alone, not half of a spin pair: a whole button */             \
    V(ffBorder)  /* an edit face that stands for the control's border alone, not its field */
NUV_ENUMERATION(TNuvFaceFlag, NUV_FACE_FLAG_VALUES)
using TNuvFaceFlags = TNuvSetOf<TNuvFaceFlag>;

class TCanvas;

// Classic only, tabs: the side of the pages a tab's strip stands on, and the classic style of
// the tab: outlined tabs with rounded corners, push buttons, flat buttons divided by etched lines,
// square tabs, or the net style's plain outlined selection over the strip.
enum TNuvFaceSide : std::uint8_t { fsdTop, fsdBottom, fsdLeft, fsdRight };
enum TNuvClassicTabStyle : std::uint8_t { ctsTabs, ctsButtons, ctsFlatButtons, ctsSquareTabs, ctsNetTabs };

struct TNuvFace {
    // The detail in the renderers' vocabulary: its element and its ordinal there. The ordinal is
    // kept as given, since not every detail's part and state lead back to it.
    TThemedElement Element = teButton;
    std::int32_t Detail = 0;
    TNuvFaceState State = fsNormal;
    TRect Rect;
    TNuvFaceFlags Flags;
    // Classic only: the frame style of a push-like face, and the colour that fills it.
    TNuvUserButtonStyle Style = ubsWin40;
    TColor Color = clBtnFace;
    // Classic only: the colour of the glyph an arrow face carries, and where the glyph is centred
    // when that is not the whole face (an empty rectangle: the face's own; for a check or radio
    // glyph only the all-zero one, and any other empty one shows no glyph). A part cut out of a
    // larger face keeps the larger frame and its own glyph.
    TColor GlyphColor = clBlack;
    TRect GlyphRect;

    template <ThemedDetail E> void SetDetail(E Value) {
        Element = TNuvDetailElement<E>::Element;
        Detail = std::int32_t(Value);
    }
    // Part and state in the visual-styles numbering.
    [[nodiscard]] TThemedElementDetails Details() const { return GetDetails(Element, Detail); }
    [[nodiscard]] bool Has(TNuvFaceFlag Flag) const { return Flags.Contains(Flag); }

    // Classic only, tabs: the side, the style, and whether another tab follows in the row, which
    // the styles that divide their tabs mark with a line after this one.
    TNuvFaceSide Side = fsdTop;
    TNuvClassicTabStyle TabStyle = ctsTabs;
    bool Followed = false;
    // Classic only: what a face that fills its rectangle shows there instead of its colour, when
    // the control shows its parent's background through (empty: the colour).
    std::function<void(TCanvas&, const TRect&)> Beneath;
    // Classic only: the part of a button bar a face stands for. A theme draws them as the push
    // buttons, tool-bar buttons and scroll arrows their details name; the classic bar has pictures
    // of its own: the section button's bevel, the hot item's fill (none for a bare item) and, over
    // its glyph and caption, its one-pixel bevel, the scroll button with its triangle, and the
    // bar's background (a theme fills it flat, see TNuvThemeServices::DrawFaceFill).
    enum TBarPart : std::uint8_t { bpNone, bpSection, bpItem, bpBareItem, bpItemBevel, bpScroll, bpBack };
    TBarPart BarPart = bpNone;
    // Classic only: the part of a header control's strip a face stands for, a header item to a
    // theme: one of its sections, or the rest of the strip past the last one. The classic header
    // control has pictures of its own (ffFlat for its flat style); a header item without a part
    // is a plain column header.
    enum THeaderPart : std::uint8_t { hpNone, hpSection, hpRest };
    THeaderPart HeaderPart = hpNone;
};

// What painting a face gave: whether a theme painted it, and the content rectangle the classic
// painter left inside its frame (the face's own rectangle when a theme painted it, since only the
// caller knows how far in a themed part's content starts).
struct TNuvFacePainted {
    bool Themed = false;
    TRect Content;
};

// Where a header control's section shows its image and caption, in the look it is painted in.
struct TNuvHeaderSectionLayout {
    TRect ImageClip;        // images are clipped to it
    TRect Caption;          // the caption's rectangle, its left where an image goes first
    int ImageShift = 0;     // how far an image moves down while the section is held
    int ImageGap = 0;       // between an image and the caption
    unsigned TextFlags = 0; // added to the caption's own
    // An owner-drawn section is drawn over the section's face, with the brush in its colour;
    // else on the bare canvas.
    bool OwnerDrawOverFace = false;
};
