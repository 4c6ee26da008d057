/*
 * Implements a header control: a row of sections that can be resized by dragging their dividers
 * and clicked as buttons, along with the property tables that publish them. The section list holds
 * raw pointers that the header owns. Deleting a section by any route runs its destructor, which
 * unlinks it and calls SectionRemoved. The header keeps hot, pressed and tracking indices into
 * that list, and insertion and removal shift or clear them. A left press near a divider starts
 * tracking; moves resize through SectionTrack and SectionResize; release, Escape or lost capture
 * end it through EndTracking.
 */
#include "platform/widgets/ComCtrls.h"

#include "platform/forms/Forms.h"
#include "platform/core/UpdateBracket.h"

#include <algorithm>

namespace {

constexpr std::string_view AlignmentNames[] = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr std::string_view SectionStyleNames[] = {"hsText", "hsOwnerDraw"};
constexpr std::string_view HeaderStyleNames[] = {"hsButtons", "hsFlat"};

// Room between a section's edge and its content, and between its image and its text.
constexpr int ContentPad = 6;
constexpr int ImageGap = 3;

} // namespace

const TEnumInfo AlignmentInfo{"TAlignment", AlignmentNames};
const TEnumInfo HeaderSectionStyleInfo{"THeaderSectionStyle", SectionStyleNames};
const TEnumInfo HeaderStyleInfo{"THeaderStyle", HeaderStyleNames};

const TClassInfo& THeaderSection::StaticClassInfo() {
    using C = THeaderSection;
    // Index, Left and Right are given no setter, so they are read-only and computed from the
    // section's place in the header's list.
    static const TClassInfo info = TClassInfoBuilder<C>("THeaderSection", &TComponent::StaticClassInfo())
                                       .Str("Text", &C::Text, &C::SetText)
                                       .Int("Width", &C::Width, &C::SetWidth)
                                       .Int("MinWidth", &C::MinWidth, &C::SetMinWidth)
                                       .Int("MaxWidth", &C::MaxWidth, &C::SetMaxWidth)
                                       .Enum("Alignment", AlignmentInfo, &C::Alignment, &C::SetAlignment)
                                       .Int("ImageIndex", &C::ImageIndex, &C::SetImageIndex)
                                       .Enum("Style", HeaderSectionStyleInfo, &C::Style, &C::SetStyle)
                                       .Bool("AllowClick", &C::AllowClick, &C::SetAllowClick)
                                       .Int("Index", &C::Index, nullptr)
                                       .Int("Left", &C::Left, nullptr)
                                       .Int("Right", &C::Right, nullptr)
                                       .Build();
    return info;
}

const TClassInfo& THeaderControl::StaticClassInfo() {
    using C = THeaderControl;
    // SectionCount is read-only and is computed from the list each time it is read.
    static const TClassInfo info =
        TClassInfoBuilder<C>("THeaderControl", &TCustomControl::StaticClassInfo())
            .Bool("HotTrack", &C::HotTrack, &C::SetHotTrack)
            .Enum("Style", HeaderStyleInfo, &C::Style, &C::SetStyle)
            .Bool("AllowResize", &C::AllowResize, &C::SetAllowResize)
            .Int(
                "SectionCount", [](const C& c) { return c.Sections().Count(); }, nullptr)
            .Int("HotSection", &C::HotSection, nullptr)
            .Int("PressedSection", &C::PressedSection, nullptr)
            .Int("TrackingSection", &C::TrackingSection, nullptr)
            .Build();
    return info;
}

// ---- THeaderSection --------------------------------------------------------------------------

THeaderSection::THeaderSection(THeaderControl* header) : TComponent(header), FHeader(header) {}

THeaderSection::~THeaderSection() {
    Destroying();
    // Freed on its own (not through Delete): the header forgets it.
    auto& items = FHeader->FSections.FItems;
    const auto it = std::find(items.begin(), items.end(), this);
    if (it == items.end()) return;
    const int index = int(it - items.begin());
    items.erase(it);
    // The header shifts or clears its hot, pressed and tracking indices, then repaints. It skips
    // all of this while the header itself is being destroyed.
    FHeader->SectionRemoved(index);
}

int THeaderSection::Index() const {
    const auto& items = FHeader->FSections.FItems;
    // Linear search; a section not found in the list yields Count().
    return int(std::find(items.begin(), items.end(), this) - items.begin());
}

int THeaderSection::Left() const {
    // Sums the widths of the sections before this one, so Left costs O(n). With widths 50 and 80,
    // the third section's Left is 130.
    int left = 0;
    for (const THeaderSection* s : FHeader->FSections.FItems) {
        if (s == this) break;
        left += s->FWidth;
    }
    return left;
}

void THeaderSection::Changed() {
    FHeader->SectionsChanged();
}

void THeaderSection::SetText(const std::string& text) {
    if (Store(FText, text)) Changed();
}

void THeaderSection::SetWidth(int width) {
    // The width always stays within [MinWidth, MaxWidth]. Changed, and so the repaint, follows
    // only when Store reports a new value.
    if (Store(FWidth, std::clamp(width, FMinWidth, FMaxWidth))) Changed();
}

void THeaderSection::SetMinWidth(int width) {
    FMinWidth = std::max(0, width);
    // Raising the minimum above the maximum lifts the maximum with it: min 10 over max 5 makes
    // both 10. The current width is then re-clamped.
    FMaxWidth = std::max(FMaxWidth, FMinWidth);
    SetWidth(FWidth);
}

void THeaderSection::SetMaxWidth(int width) {
    FMaxWidth = std::max(0, width);
    // Lowering the maximum below the minimum pulls the minimum down with it, keeping MinWidth <=
    // MaxWidth.
    FMinWidth = std::min(FMinWidth, FMaxWidth);
    SetWidth(FWidth);
}

void THeaderSection::SetAlignment(TAlignment alignment) {
    if (Store(FAlignment, alignment)) Changed();
}

void THeaderSection::SetImageIndex(int index) {
    if (Store(FImageIndex, index)) Changed();
}

void THeaderSection::SetStyle(THeaderSectionStyle style) {
    if (Store(FStyle, style)) Changed();
}

// ---- THeaderSections -------------------------------------------------------------------------

THeaderSection& THeaderSections::Add(const std::string& text, int width) {
    // Inserting at the end leaves the hot, pressed and tracking indices unchanged, since none of
    // them is >= Count.
    THeaderSection& section = Insert(Count());
    section.SetText(text);
    section.SetWidth(width);
    return section;
}

THeaderSection& THeaderSections::Insert(int index) {
    auto* section = new THeaderSection(&FHeader);
    // Out-of-range positions are clamped, so -3 inserts first and 99 inserts last.
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, section);
    FHeader.SectionInserted(index);
    return *section;
}

void THeaderSections::Delete(int index) {
    // The section's destructor does the unlinking and notifies the header.
    delete &Items(index);
}

void THeaderSections::Clear() {
    // Each delete shrinks FItems through the section's destructor; this loop relies on that to
    // terminate.
    while (!FItems.empty())
        delete FItems.back();
}

// ---- THeaderControl --------------------------------------------------------------------------

THeaderControl::THeaderControl(TComponent* AOwner) : TCustomControl(AOwner) {
    // The control does not take the default mouse capture; it sets capture itself for presses and
    // divider drags.
    FControlStyle = (FControlStyle | csOpaque) & ~(csCaptureMouse | csSetCaption);
    FParentColor = false;
    FColor = clBtnFace;
    FAlign = alTop;
    FWidth = 150;
    FHeight = 17;
    FImageLink.OnChange = [this] { Invalidate(); };
}

THeaderControl::~THeaderControl() {
    Destroying();
    // Before the section list goes: a section that is freed takes itself out of it.
    FSections.Clear();
}

void THeaderControl::SectionsChanged() {
    if (IsDestroying()) return;
    const int n = FSections.Count();
    // Indices past the new end are dropped. A drag on a section that no longer exists ends without
    // firing handlers.
    if (FHot >= n) FHot = -1;
    if (FPressed >= n) FPressed = -1, FPressedShown = false;
    if (FTracking >= n) EndTracking(true, false);
    Invalidate();
}

void THeaderControl::SectionInserted(int index) {
    // Indices at or after the insertion point move up by one. An index of -1 never moves, since
    // index is at least 0.
    for (int* i : {&FHot, &FPressed, &FTracking})
        if (*i >= index) ++*i;
    SectionsChanged();
}

void THeaderControl::SectionRemoved(int index) {
    if (IsDestroying()) return;
    if (FHot == index) FHot = -1;
    // A drag on the removed section stops silently, because its section is gone.
    if (FTracking == index) EndTracking(true, false);
    if (FPressed == index) {
        FPressed = -1;
        FPressedShown = false;
        if (MouseCapture()) SetMouseCapture(false);
    }
    // After the removed index is cleared, the indices after it move down to follow their sections.
    for (int* i : {&FHot, &FPressed, &FTracking})
        if (*i > index) --*i;
    SectionsChanged();
}

void THeaderControl::SetImages(TCustomImageList* images) {
    if (images == Images()) return;
    FImageLink.SetSender(images);
    Invalidate();
}

void THeaderControl::SetHotTrack(bool value) {
    if (!Store(FHotTrack, value)) return;
    Invalidate();
}

void THeaderControl::SetStyle(THeaderStyle style) {
    if (!Store(FStyle, style)) return;
    Invalidate();
}

int THeaderControl::SectionsWidth() const {
    int width = 0;
    for (const THeaderSection* s : FSections.FItems)
        width += s->Width();
    return width;
}

int THeaderControl::SectionAt(int x) const {
    int left = 0;
    for (int i = 0; i < FSections.Count(); ++i) {
        // Sections cover the half-open range [left, right). An x left of 0 or past the last
        // section gives -1.
        const int right = left + FSections[i].Width();
        if (x >= left && x < right) return i;
        left = right;
    }
    return -1;
}

bool THeaderControl::Resizable(int index) const {
    const THeaderSection& s = FSections[index];
    // A section whose MinWidth equals its MaxWidth cannot be dragged, and neither can any section
    // when AllowResize is off.
    return FAllowResize && s.MinWidth() < s.MaxWidth();
}

int THeaderControl::DividerAt(int x) const {
    // bestDistance starts one past the grip, so any resizable divider within DividerGrip wins the
    // first comparison.
    int best = -1, bestDistance = DividerGrip + 1, right = 0;
    for (int i = 0; i < FSections.Count(); ++i) {
        right += FSections[i].Width();
        // Example with widths 50, 0 and 80, all resizable: dividers sit at 50, 50 and 130. At x =
        // 51 both dividers at 50 are 1 away, and x >= right lets section 1 win.
        const int distance = std::abs(x - right);
        if (!Resizable(i) || distance > DividerGrip) continue;
        // Equally near: right of the divider the later section wins, so a section of width 0
        // can be pulled open again.
        if (distance < bestDistance || (distance == bestDistance && x >= right)) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

TRect THeaderControl::SectionRect(int index) const {
    if (index < 0 || index >= FSections.Count()) return {};
    const THeaderSection& s = FSections[index];
    return {s.Left(), 0, s.Right(), ClientHeight()};
}

THeaderSectionState THeaderControl::SectionState(int index) const {
    // While a divider is being dragged, no section is drawn pressed or hot.
    if (FTracking >= 0) return hssNormal;
    if (index == PressedSection()) return hssPressed;
    if (FHotTrack && index == FHot) return hssHot;
    return hssNormal;
}

// ---- painting --------------------------------------------------------------------------------

void THeaderControl::Paint() {
    TCanvas& c = Canvas();
    const TRect client = ClientRect();
    int right = 0;
    for (int i = 0; i < FSections.Count(); ++i) {
        const TRect r = SectionRect(i);
        right = r.Right;
        // Sections wholly left of the client area, or empty, are skipped. The loop stops at the
        // first section past the right edge. right is recorded before these checks, so it tracks
        // the last section reached.
        if (r.Right <= client.Left || r.IsEmpty()) continue;
        if (r.Left >= client.Right) break;
        const TCanvasStateGuard guard(c);
        // The clip keeps each section's text and image inside its own rectangle. The guard
        // restores the canvas at the end of each iteration.
        c.IntersectClipRect(r);
        PaintSection(FSections[i], r, SectionState(i));
    }
    if (right < client.Right) PaintRest(TRect(right, 0, client.Right, client.Bottom));
}

void THeaderControl::PaintSection(THeaderSection& section, const TRect& rect, THeaderSectionState state) {
    TCanvas& c = Canvas();
    const bool pressed = state == hssPressed;
    TRect frame = rect;
    if (FStyle == hsButtons) {
        // The classic header button: soft raised edge, flat shadow frame while pressed.
        c.DrawEdge(frame, EDGE_RAISED, BF_RECT | BF_MIDDLE | (pressed ? BF_FLAT : BF_SOFT));
    } else {
        c.FillRect(frame, clBtnFace);
        // The flat style draws a divider two pixels wide, shadow then highlight, inset two pixels
        // from the top and bottom.
        c.FillRect(TRect(rect.Right - 2, rect.Top + 2, rect.Right - 1, rect.Bottom - 2), clBtnShadow);
        c.FillRect(TRect(rect.Right - 1, rect.Top + 2, rect.Right, rect.Bottom - 2), clBtnHighlight);
    }
    if (section.Style() == hsOwnerDraw) {
        c.Font() = Font();
        c.Brush().Color = clBtnFace;
        c.Brush().Style = bsSolid;
        // The owner-draw handler receives the full section rectangle with the font and brush
        // prepared. Nothing else is drawn for that section.
        if (OnDrawSection) OnDrawSection(this, &section, rect, pressed);
        return;
    }
    TRect content(rect.Left + ContentPad, rect.Top + 2, rect.Right - ContentPad, rect.Bottom - 2);
    if (pressed) content.Offset(1, 1);
    TCustomImageList* images = Images();
    if (images && section.ImageIndex() >= 0 && section.ImageIndex() < images->Count()) {
        // The image is centred vertically: in a rectangle 17 high with a 16-pixel image, y is
        // rect.Top + 0.
        const int y = rect.Top + (rect.Height() - images->Height()) / 2 + (pressed ? 1 : 0);
        images->DrawClipped(c, content, content.Left, y, section.ImageIndex());
        content.Left += images->Width() + ImageGap;
    }
    if (section.Text().empty() || content.IsEmpty()) return;
    // This table is indexed by Alignment, so its order must match the TAlignment values.
    static constexpr unsigned AlignFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    c.Font() = Font();
    // Disabled text is grey, and a hot section uses the hot-light colour.
    c.Font().SetColor(!Enabled() ? clGrayText : state == hssHot ? clHotLight : clBtnText);
    c.SetBkMode(bkTransparent);
    c.DrawText(section.Text(), content,
               DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | AlignFlags[section.Alignment()]);
}

void THeaderControl::PaintRest(const TRect& rect) {
    TCanvas& c = Canvas();
    TRect r = rect;
    if (FStyle == hsButtons)
        c.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
    else
        c.FillRect(r, clBtnFace);
}

// ---- mouse -----------------------------------------------------------------------------------

void THeaderControl::SetHot(int index) {
    // Hot changes are tracked even with HotTrack off, but a repaint is needed only when hot
    // sections look different.
    if (!Store(FHot, index)) return;
    if (FHotTrack) Invalidate();
}

void THeaderControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    inherited::MouseDown(button, shift, x, y);
    // Only a left press starts anything, and never while a drag or a press is already under way.
    if (button != mbLeft || FTracking >= 0 || FPressed >= 0) return;
    if (const int divider = DividerAt(x); divider >= 0) {
        THeaderSection& section = FSections[divider];
        FTracking = divider;
        // The offset keeps the divider at the same distance from the pointer. With Right = 130 and
        // x = 132, the offset is 2; a move to x = 150 then asks for width 150 - 2 - Left.
        FTrackOffset = x - section.Right();
        FTrackStartWidth = section.Width();
        SetMouseCapture(true);
        // Escape puts the divider back, wherever the focus is.
        FPreviousGrab = WindowSystem().Input().KeyboardGrab();
        WindowSystem().Input().SetKeyboardGrab(Handle());
        WindowSystem().SetCursor(crHSplit);
        int width = section.Width();
        TComponentRef<THeaderControl> self(this);
        SectionTrack(section, width, tsTrackBegin);
        // The handler may have freed the section, or the header with it.
        if (!self) return;
        Invalidate();
        return;
    }
    const int index = SectionAt(x);
    // Sections are pressed only in button style, and only when they allow clicks.
    if (index < 0 || FStyle != hsButtons || !FSections[index].AllowClick()) return;
    FPressed = index;
    FPressedShown = true;
    SetMouseCapture(true);
    Invalidate();
}

void THeaderControl::MouseMove(TShiftState shift, int x, int y) {
    inherited::MouseMove(shift, x, y);
    if (FTracking >= 0) {
        TComponentRef<THeaderSection> section(&FSections[FTracking]);
        WindowSystem().SetCursor(crHSplit);
        // The proposed width is clamped first. The handler may still change it through the
        // reference, and SetWidth clamps it again.
        int width = std::clamp(x - FTrackOffset - section->Left(), section->MinWidth(), section->MaxWidth());
        SectionTrack(*section.Get(), width, tsTrackMove);
        // The handler may have freed the section, or the header with it.
        if (!section || FTracking < 0) return;
        const int before = section->Width();
        section->SetWidth(width);
        if (section->Width() != before) {
            // The control repaints at once, so the new width is on screen before the resize
            // handler runs.
            Update();
            SectionResize(*section.Get());
        }
        return;
    }
    if (FPressed >= 0) {
        // A press shows only while the pointer stays over the same section within the control's
        // height. Releasing elsewhere gives no click.
        const bool over = SectionAt(x) == FPressed && y >= 0 && y < ClientHeight();
        if (Store(FPressedShown, over)) Invalidate();
        return;
    }
    // Outside the control's height, or left of 0, no section is hot.
    SetHot(x >= 0 && y >= 0 && y < ClientHeight() ? SectionAt(x) : -1);
}

void THeaderControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    inherited::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    if (FTracking >= 0) return EndTracking(false, false);
    if (FPressed < 0) return;
    const int pressed = FPressed;
    // All press state is cleared before the click handler, so the handler sees an idle control.
    const bool clicked = FPressedShown;
    FPressed = -1;
    FPressedShown = false;
    SetMouseCapture(false);
    Invalidate();
    if (clicked) SectionClick(FSections[pressed]);
}

void THeaderControl::EndTracking(bool silent, bool restore) {
    const int index = FTracking;
    if (index < 0) return;
    // Clearing FTracking first makes any nested call return at the check above.
    FTracking = -1;
    TWindowInput& input = WindowSystem().Input();
    // The saved grab is restored only if the keyboard is still grabbed by this control.
    if (FHandle && input.KeyboardGrab() == FHandle) input.SetKeyboardGrab(FPreviousGrab);
    if (MouseCapture()) SetMouseCapture(false);
    Invalidate();
    // Silent ends, which come from list changes, fire no handlers. A section index that has gone
    // out of range does the same.
    if (silent || index >= FSections.Count()) return;
    TComponentRef<THeaderSection> section(&FSections[index]);
    const int before = section->Width();
    // Escape passes restore, so the handler is offered the width the drag started with; a normal
    // release keeps the current width.
    int width = restore ? FTrackStartWidth : before;
    SectionTrack(*section.Get(), width, tsTrackEnd);
    if (!section) return;
    section->SetWidth(width);
    if (section->Width() != before) SectionResize(*section.Get());
}

void THeaderControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_SETCURSOR:
        // The split cursor is shown only when no screen-wide cursor is set, the pointer is in the
        // client area, and a drag is under way or the pointer is near a divider.
        if (Screen().Cursor() == crDefault && LoWord(std::uintptr_t(m.LParam)) == HTCLIENT &&
            (FTracking >= 0 || DividerAt(ScreenToClient(WindowSystem().CursorPos()).X) >= 0)) {
            WindowSystem().SetCursor(crHSplit);
            m.Result = 1;
            return;
        }
        break;
    case WM_CAPTURECHANGED:
        // Capture taken away mid-drag (a dialog, a menu): the drag ends where it is.
        if (HWND(m.LParam) != WindowHandle()) {
            if (FTracking >= 0) EndTracking(false, false);
            if (FPressed >= 0) {
                FPressed = -1;
                FPressedShown = false;
                Invalidate();
            }
        }
        break;
    case CM_MOUSELEAVE:
        SetHot(-1);
        break;
    case CN_KEYDOWN:
    case WM_KEYDOWN:
        // Escape during a drag ends it with restore set, and the key is marked handled.
        if (FTracking >= 0 && int(m.WParam) == VK_ESCAPE) {
            EndTracking(false, true);
            m.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    inherited::Dispatch(m);
}

void THeaderControl::SectionClick(THeaderSection& section) {
    if (OnSectionClick) OnSectionClick(this, &section);
}

void THeaderControl::SectionTrack(THeaderSection& section, int& width, TSectionTrackState state) {
    if (OnSectionTrack) OnSectionTrack(this, &section, width, state);
}

void THeaderControl::SectionResize(THeaderSection& section) {
    if (OnSectionResize) OnSectionResize(this, &section);
}
