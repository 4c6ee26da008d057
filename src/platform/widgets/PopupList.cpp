/*
 * Places a list in a framed popup under a control and handles the mouse while the list shows
 * there. TPopupListWindow only draws its frame and positions itself. PlaceUnder sizes the window,
 * then fits the list inside the one-pixel frame. TPopupListBox reports its height for PlaceUnder
 * through RowsHeight and turns navigation keys passed on by the owning control into highlight
 * moves. While Dropped is true, Dispatch takes the mouse messages: the pointer moves the
 * highlight, and a release, an outside press or a lost capture goes to the Released,
 * PressedOutside or CaptureLost handler a subclass supplies.
 */
#include "platform/widgets/PopupList.h"

#include "platform/forms/Forms.h"

#include <algorithm>

// ---- the window ------------------------------------------------------------------------------

TPopupListWindow::TPopupListWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    FVisible = false;
    FParentColor = false;
    FColor = clWindowFrame;
    FControlStyle &= ~(csCaptureMouse | csClickEvents | csSetCaption);
}

void TPopupListWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP;
    params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
}

void TPopupListWindow::Paint() {
    Canvas().FillRect(ClientRect(), clWindowFrame);
}

void TPopupListWindow::PlaceUnder(const TRect& owner, int width, int listHeight, TControl& list) {
    // The extra 2 is the one-pixel frame on each side of the list.
    int height = listHeight + 2;
    const TRect work = Screen().WorkAreaRect();
    int top = owner.Bottom;
    const int below = work.Bottom - top, above = owner.Top - work.Top;
    // Example: list 200 high (window 202), 100 pixels below and 300 above: the popup goes above
    // with top = owner.Top - 202. With 50 above and 100 below it stays below, cut to 100; the
    // floor of 3 keeps at least one pixel of list inside the frame, even when below is zero or
    // negative.
    if (height > below) {
        if (above > below) {
            height = std::min(height, above);
            top = owner.Top - height;
        } else {
            height = std::max(3, below);
        }
    }
    int left = owner.Left;
    // A popup that would pass the right edge shifts left, though never past the work area's left
    // edge; the next line also catches an owner that starts left of the work area.
    if (left + width > work.Right) left = std::max(work.Left, work.Right - width);
    if (left < work.Left) left = work.Left;
    SetBounds(left, top, width, height);
    list.SetBounds(1, 1, width - 2, height - 2);
}

// ---- the list --------------------------------------------------------------------------------

TPopupListBox::TPopupListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
    FTabStop = false;
    FParentFont = false;
}

int TPopupListBox::RowsHeight() {
    const int n = Count();
    // An empty list still reserves one row. Rows beyond the item count use ItemHeight, so a list
    // of 0 items measures one ItemHeight.
    const int rows = std::max(1, std::min(n, FMaxRows));
    int height = 0;
    for (int i = 0; i < rows; ++i)
        height += i < n ? int(Perform(LB_GETITEMHEIGHT, WPARAM(i))) : ItemHeight();
    return height;
}

bool TPopupListBox::MoveHighlight(int key) {
    if (FKeyMoves == kmListBox) {
        switch (key) {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
            Perform(WM_KEYDOWN, WPARAM(key), 0);
            return true;
        default:
            return false;
        }
    }
    const int n = Count(), current = ItemIndex();
    int to;
    switch (key) {
    case VK_DOWN:
        to = current + 1;
        break;
    case VK_UP:
        // Up with no highlight (-1) goes to the last row, while Down from -1 gives row 0.
        to = current < 0 ? n - 1 : current - 1;
        break;
    case VK_NEXT:
        // Example: MaxRows 8, Page Down from row 2 aims at row 9, which the clamp below cuts to
        // the last row when the list is shorter.
        to = current + FMaxRows - 1;
        break;
    case VK_PRIOR:
        to = current - (FMaxRows - 1);
        break;
    default:
        return false;
    }
    // The key counts as handled even when the list is empty and nothing moves.
    if (n > 0) SetItemIndex(std::clamp(to, 0, n - 1));
    return true;
}

void TPopupListBox::Dispatch(TMessage& m) {
    if (!Dropped()) return TCustomListBox::Dispatch(m);
    const TPoint p = LParamToPoint(m.LParam);
    switch (m.Msg) {
    case WM_MOUSEMOVE:
        return Highlight(p);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        // Every button's press is checked against the popup so that any button can close it, but
        // only a left press selects inside.
        return Press(m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK, p);
    case WM_LBUTTONUP:
        // The handler may free the list.
        return Released(ClientRect().Contains(p) ? ItemAtPos(p, true) : -1);
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        return;
    case WM_CAPTURECHANGED:
        // A capture moving to the list's own window is not a loss.
        if (HWND(m.LParam) != WindowHandle()) CaptureLost();
        return;
    default:
        TCustomListBox::Dispatch(m);
    }
}

void TPopupListBox::Highlight(TPoint p) {
    if (!ClientRect().Contains(p)) return;
    const int index = ItemAtPos(p, true);
    if (index >= 0 && index != ItemIndex()) SetItemIndex(index);
}

void TPopupListBox::Press(bool left, TPoint p) {
    const TPoint screen = ClientToScreen(p);
    // The press is compared in screen coordinates with the bounds of the list's parent, the popup
    // window.
    if (!Parent()->BoundsRect().Contains(screen)) return PressedOutside(left, screen);
    if (!left) return;
    if (ClientRect().Contains(p)) {
        const int index = ItemAtPos(p, true);
        // With FPressReveals set, pressing the highlighted row sets it again, which brings it
        // fully into view.
        if (index >= 0 && (FPressReveals || index != ItemIndex())) SetItemIndex(index);
        return;
    }
    // On the list's scroll bar: the press goes to the bar as if nothing held the mouse.
    const HWND h = WindowHandle();
    if (BoundsRect().Contains(Parent()->ScreenToClient(screen))) {
        const LRESULT hit = WindowSystem().SendMessage(h, WM_NCHITTEST, 0, PointToLParam(screen));
        WindowSystem().SendMessage(h, WM_NCLBUTTONDOWN, WPARAM(hit), PointToLParam(screen));
    }
}
