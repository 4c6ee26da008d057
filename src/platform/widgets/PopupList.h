#pragma once
// A list that shows in a popup under a control: a combo box's drop-down, an edit's completion
// list. The popup is a borderless top-level window that never takes the focus, so the keys stay
// with the control, which moves the highlight through the list. While it shows, the list holds
// the mouse capture: the pointer over a row highlights it, the left button released on a row
// chooses it, and a press outside the popup closes it and goes nowhere else.

#include "platform/widgets/ListBox.h"

#include <algorithm>

// The window the list shows in, with a one-pixel frame round the list.
class TPopupListWindow : public TCustomControl {
public:
    explicit TPopupListWindow(TComponent* AOwner);

    // Under the owner's screen rectangle, width wide and as high as the list and the frame;
    // above the owner when the list does not fit below it on the screen and there is more room
    // above, cut to the room of the side taken. The list fills the inside of the frame.
    void PlaceUnder(const TRect& owner, int width, int listHeight, TControl& list);

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
};

class TPopupListBox : public TCustomListBox {
public:
    explicit TPopupListBox(TComponent* AOwner);

    // Rows shown before the list scrolls.
    [[nodiscard]] int MaxRows() const { return FMaxRows; }
    void SetMaxRows(int value) { FMaxRows = std::max(1, value); }
    // Height of the rows shown: at least one, at most MaxRows.
    [[nodiscard]] int RowsHeight();
    // A navigation key (Up, Down, Page Up, Page Down; Home and End for list-box moves) moves the
    // highlight; false for any other key.
    bool MoveHighlight(int key);

protected:
    // How keys move the highlight.
    enum TKeyMoves {
        kmListBox, // as the list box's own keys do: a page goes to the page's end first
        kmClamped  // a row or MaxRows - 1 rows at a time, Up from no highlight to the last row
    };
    TKeyMoves FKeyMoves = kmListBox;
    // A press on the highlighted row also brings it wholly into view.
    bool FPressReveals = true;

    void Dispatch(TMessage& m) override;
    // Whether the list shows in its popup now; when not, it is a plain list box.
    [[nodiscard]] virtual bool Dropped() const { return true; }
    // The left button came up over the list: the row under it, -1 when none.
    virtual void Released(int row) = 0;
    // A press outside the popup, which is to close; left: the left button.
    virtual void PressedOutside(bool left, TPoint screen) = 0;
    // Another window took the mouse: nothing more to wait for.
    virtual void CaptureLost() = 0;

private:
    void Highlight(TPoint p);
    void Press(bool left, TPoint p);

    int FMaxRows = 8;
};
