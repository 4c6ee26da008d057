#pragma once
// Where the button bar's parts stand: the section buttons stacked before and after the open
// section, the open section's item area between them, its items at the section's scroll position
// and its two scroll buttons; and what stands at a point. The rectangles are kept in the sections
// and items, where the bar's users read them; the layout keeps the settings that shape them.

#include "platform/core/Types.h"

#include <cstdint>

class TNuvButtonBarStore;
class TNuvButtonBarSection;

enum TNuvButtonBarOrientation : std::uint8_t { bbHorizontal, bbVertical };

class TNuvButtonBarLayout {
public:
    // Where the bar lays out: its client rectangle, the part inside its border, and the width of
    // its bevel.
    struct TFrame {
        TRect Client;
        TRect Inner;
        int BevelExtent = 0;
    };

    explicit TNuvButtonBarLayout(const TNuvButtonBarStore& Store) : FStore(Store) {}
    TNuvButtonBarLayout(const TNuvButtonBarLayout&) = delete;
    TNuvButtonBarLayout& operator=(const TNuvButtonBarLayout&) = delete;

    // Horizontal bars stack their section buttons from top to bottom, vertical ones from left to
    // right.
    [[nodiscard]] TNuvButtonBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TNuvButtonBarOrientation Value) { FOrientation = Value; }
    [[nodiscard]] bool Horizontal() const { return FOrientation == bbHorizontal; }
    // The extent of a section button along the bar, never negative.
    [[nodiscard]] int SectionSize() const { return FSectionSize; }
    void SetSectionSize(int Value) { FSectionSize = Value < 0 ? 0 : Value; }
    // How far the item area stays in from the bevel on either side across the bar.
    [[nodiscard]] int LeadingBorder() const { return FLeadingBorder; }
    void SetLeadingBorder(int Value) { FLeadingBorder = Value; }
    [[nodiscard]] int TrailingBorder() const { return FTrailingBorder; }
    void SetTrailingBorder(int Value) { FTrailingBorder = Value; }
    // Without section buttons: the item area takes the whole bar.
    [[nodiscard]] bool SingleSectionMode() const { return FSingleSectionMode; }
    void SetSingleSectionMode(bool Value) { FSingleSectionMode = Value; }

    // Places everything for section Open and answers the section that shows open: the first
    // visible one at or after Open, wrapping round; -1 when none is visible, and then nothing
    // has a place. The open section's scroll position is held where no room is left after the
    // last item.
    int Arrange(int Open, const TFrame& Frame);
    // The items and scroll buttons of section Open, at its scroll position.
    void PlaceItems(int Open, const TFrame& Frame);

    // What section Open's items need along the bar (five pixels more than their heights), and
    // what its item area has.
    [[nodiscard]] int TotalExtent(int Open) const;
    [[nodiscard]] int VisibleExtent(int Open) const;
    // Whether R stays inside section Open's item area along the bar: a button in too short an
    // area would stand over the section buttons around it.
    [[nodiscard]] bool ScrollButtonFits(int Open, const TRect& R) const;
    // The up button shows once the items are scrolled, the down button while more items follow,
    // each only when it fits.
    [[nodiscard]] bool UpButtonShows(int Open) const;
    [[nodiscard]] bool DownButtonShows(int Open) const;

    // The item of section Open at p inside its item area, the visible section button at p;
    // -1 for none.
    [[nodiscard]] int ItemAt(int Open, TPoint p) const;
    [[nodiscard]] int SectionButtonAt(TPoint p) const;

private:
    // Section Open, or nullptr outside the sections.
    [[nodiscard]] TNuvButtonBarSection* Section(int Open) const;
    void PlaceScrollButtons(TNuvButtonBarSection& s, const TFrame& Frame) const;

    const TNuvButtonBarStore& FStore;
    TNuvButtonBarOrientation FOrientation = bbHorizontal;
    int FSectionSize = 20;
    int FLeadingBorder = 20;
    int FTrailingBorder = 20;
    bool FSingleSectionMode = false;
};
