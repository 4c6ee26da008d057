// TNuvButtonControl: layout, glyph strips and themed glyph size, painting, auto-size, and the
// mouse and focus handling the check box and the radio button share.

#include "controls/buttons/NuvButtonControl.h"

#include "controls/base/NuvImageListBridge.h"
#include "platform/forms/Forms.h"
#include "themes/NuvThemes.h"
#include "themes/NuvVisualStyles.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
constexpr std::array<std::string_view, 11> ThreeDStyleNames{
    "tdNone",         "tdSunken", "tdRaised",  "tdSunkenShadow", "tdRaisedShadow", "tdPColorSunken",
    "tdPColorRaised", "tdShadow", "tdOutline", "tdExtrude",      "tdExtrudeEnh"};

// A one-pixel frame of every other pixel, starting at the top-left corner.
void DottedFrame(TCanvas& Canvas, const TRect& R, TColor Color) {
    if (R.IsEmpty()) return;
    auto dot = [&](int x, int y) {
        if ((x - R.Left + y - R.Top) % 2 == 0) Canvas.SetPixel(x, y, Color);
    };
    for (int x = R.Left; x < R.Right; ++x) {
        dot(x, R.Top);
        dot(x, R.Bottom - 1);
    }
    for (int y = R.Top + 1; y < R.Bottom - 1; ++y) {
        dot(R.Left, y);
        dot(R.Right - 1, y);
    }
}
} // namespace

const TClassInfo& TNuvButtonControl::StaticClassInfo() {
    static const TClassInfo info("TNuvButtonControl", &TNuvCustomPanel::StaticClassInfo(), {});
    return info;
}

const TEnumInfo& TNuvButtonControl::FocusStyleInfo() {
    static const TEnumInfo info{"TNuvGlyphTextFocusStyle", TNuvEnumNames<TNuvGlyphTextFocusStyle>::Items};
    return info;
}

const TEnumInfo& TNuvButtonControl::TextArrangeInfo() {
    static const TEnumInfo info{"TNuvTextArrange", TNuvEnumNames<TNuvTextArrange>::Items};
    return info;
}

const TEnumInfo& TNuvButtonControl::ThreeDStyleInfo() {
    static const TEnumInfo info{"TNuvThreeDStyle", ThreeDStyleNames};
    return info;
}

// ---- construction ----------------------------------------------------------------------------

TNuvButtonControl::TNuvButtonControl(TComponent* AOwner) : TNuvCustomPanel(AOwner) {
    FControlStyle = (FControlStyle & ~(csAcceptsControls | csDoubleClicks)) | csSetCaption;
    BeginUpdate();
    SetBounds(FLeft, FTop, 105, 17);
    SetParentColor(true);
    EndUpdate(false);
    FAlignment = std::make_unique<TNuvGlyphTextLayout>(this);
    FAlignment->SetSpacing(4);
    FAlignment->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
    FFont3D = std::make_unique<TNuv3DCaption>(this);
    FFont3D->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
    FPress.SetHotTracking(false);
    FPress.OnChange = [this](const TNuvPressState::TChange& Change) { PressChanged(Change); };
}

TNuvButtonControl::~TNuvButtonControl() {
    Destroying();
    FAlignment->OnChange = nullptr;
    FFont3D->OnChange = nullptr;
}

// ---- settings --------------------------------------------------------------------------------

void TNuvButtonControl::SetMultiLine(bool Value) {
    if (Store(FMultiLine, Value)) ObjectChanged(nullptr);
}

void TNuvButtonControl::SetAutoSize(bool Value) {
    inherited::SetAutoSize(Value);
    AdjustAutoSize();
}

void TNuvButtonControl::SetDownGlyph(bool Value) {
    if (!Store(FDownCtrlState, Value)) return;
    UpdateGlyph();
    ObjectChanged(nullptr);
}

void TNuvButtonControl::SetGlyphFlat(bool Value) {
    if (!Store(FGlyphFlat, Value)) return;
    UpdateGlyph();
    ObjectChanged(nullptr);
}

void TNuvButtonControl::SetGlyphSize(int Value) {
    if (!Store(FGlyphSize, std::clamp(Value, 0, 255))) return;
    UpdateGlyph();
    ObjectChanged(nullptr);
}

void TNuvButtonControl::SetGlyphTransparentColor(TColor Value) {
    if (!Store(FTransparentColor, Value)) return;
    UpdateGlyph();
    ObjectChanged(nullptr);
}

void TNuvButtonControl::SetGlyphTransparent(bool Value) {
    if (Store(FGlyphTransparent, Value)) ObjectChanged(nullptr);
}

void TNuvButtonControl::SetUseBitmap(bool Value) {
    if (Store(FUseBitmap, Value)) Invalidate();
}

void TNuvButtonControl::SetFocusStyle(TNuvGlyphTextFocusStyle Value) {
    if (Store(FFocusStyle, Value)) Invalidate();
}

void TNuvButtonControl::SetFocusColor(TColor Value) {
    if (Store(FFocusColor, Value)) Invalidate();
}

void TNuvButtonControl::SetUseFocusColor(bool Value) {
    if (Store(FUseFocusColor, Value)) Invalidate();
}

void TNuvButtonControl::ObjectChanged(TNuvObject*) {
    if (IsLoading()) return;
    AdjustAutoSize();
    if (!FUpdating && HandleAllocated()) Invalidate();
}

void TNuvButtonControl::CaptionChanged() {
    AdjustAutoSize();
}

// ---- glyph -----------------------------------------------------------------------------------

void TNuvButtonControl::UpdateGlyph() {
    FGlyph = TBitmap();
    FImageStrip = TBitmap();
    FInternal = 0;
    FGlyphHeight = 0;
    FGlyphScale = NuvControlScale(*this);
    const TNuvThemeMode mode = GlyphThemeMode();
    // Behaviour: a theme's glyph is its detail painted afresh at the part's size, following hover
    // and press and leaving the image list aside; otherwise the glyph is a strip's slice.
    FFaceGlyph = mode != ttmNone;
    if (FFaceGlyph) {
        int part = 0, state = 0;
        TThemedButton styleDetail{};
        ThemedPart(part, state, styleDetail);
        TSize size{0, 0};
        bool known = false;
        if (mode == ttmPlatform && NuvVisualStyles().CustomStyleActive())
            known = NuvVisualStyles().PartSize(&Canvas(), GetDetails(styleDetail), thsTrue, size);
        if (!known) known = NuvThemeServices().GetThemePartSize(mode, &Canvas(), teButton, part, state, size);
        if (known && size.cx > 0 && size.cy > 0)
            size = {FGlyphScale.Size(size.cx), FGlyphScale.Size(size.cy)};
        else
            size = {FGlyphSize, FGlyphSize};
        FInternal = size.cx;
        FGlyphHeight = size.cy;
        return;
    }
    if (!IMLEmpty()) {
        TBitmap strip;
        const int slices = std::max(1, ImageSlices());
        if (NuvIMLGetScaledBitmap(ImageList(), ListIndex(), ImageIndex(), FGlyphScale, slices, strip,
                                  FTransparentColor)) {
            if (strip.Width() / slices > 0) {
                FImageStrip = std::move(strip);
                FInternal = FImageStrip.Width() / slices;
                FGlyphHeight = FImageStrip.Height();
                return;
            }
        }
    }
    // The classic faces of the glyph, one square per state, over the transparent colour.
    const std::vector<TThemedButton> states = GeneratedStates();
    const int side = FGlyphSize;
    if (side <= 0 || states.empty()) return;
    FGlyph = TBitmap(int(states.size()) * side, side);
    FGlyph.Fill(FTransparentColor);
    for (std::size_t i = 0; i < states.size(); ++i)
        NuvThemeServices().DrawFace(mode, &FGlyph.Canvas(),
                                    GlyphFace(states[i], TRect::FromSize(int(i) * side, 0, side, side)));
    FInternal = side;
    FGlyphHeight = side;
}

std::optional<TThemedButton> TNuvButtonControl::ThemedDetail() const {
    // A strip's slice has no detail to name.
    if (!FFaceGlyph) return std::nullopt;
    const int index = GlyphIndex() + (FFlat ? 0 : ThemedOffset());
    return DetailOfIndex(index);
}

bool TNuvButtonControl::ShowsPressed() const {
    if (!IsMouseDown()) return false;
    if (!HasPressedPictures()) return false;
    // A flat control held with the pointer outside it looks as it does when not held: the
    // release would not click it, and the normal detail is what it shows when the pointer is
    // elsewhere.
    return !FFlat || FPress.State() == bsDown;
}

TNuvFace TNuvButtonControl::GlyphFace(TThemedButton Detail, const TRect& Rect) const {
    TNuvFace face;
    face.SetDetail(Detail);
    face.Rect = Rect;
    // Each value's details run normal, hot, pressed, disabled.
    static constexpr std::array<TNuvFaceState, 4> Within{fsNormal, fsHot, fsPressed, fsDisabled};
    const int state = face.Details().State;
    face.State = state > 0 ? Within[std::size_t((state - 1) % 4)] : fsNormal;
    face.Color = Color();
    if (FGlyphFlat) face.Flags.Include(ffFlat);
    return face;
}

void TNuvButtonControl::PaintGlyphAt(TCanvas& Canvas, const TRect& GlyphRect, int Index) {
    if (GlyphRect.IsEmpty()) return;
    const TBitmap& strip = ImageListGlyph() ? FImageStrip : FGlyph;
    if (strip.Empty()) {
        // No strip is kept: the glyph is a face painted afresh each time.
        const std::optional<TThemedButton> detail = DetailOfIndex(Index + (FFlat ? 0 : ThemedOffset()));
        if (!detail || FInternal <= 0) return;
        const TCanvasStateGuard guard = Canvas.Save();
        NuvThemeServices().DrawFace(GlyphThemeMode(), &Canvas, GlyphFace(*detail, GlyphRect));
        return;
    }
    if (FInternal <= 0 || Index < 0 || Index >= strip.Width() / FInternal) return;
    const TRect source = TRect::FromSize(Index * FInternal, 0, FInternal, strip.Height());
    const TRect dest = TRect::FromSize(GlyphRect.Left, GlyphRect.Top, FInternal, strip.Height());
    const TCanvasStateGuard guard = Canvas.Save();
    if (FGlyphTransparent || strip.Transparent)
        Canvas.TransparentBlt(dest, strip, source,
                              strip.Transparent ? strip.EffectiveTransparentColor() : FTransparentColor);
    else
        Canvas.CopyRect(dest, strip, source);
}

void TNuvButtonControl::DrawFocus(TCanvas& Canvas, const TRect& Frame) {
    // The caption and glyph rectangles grown by one can reach past the client area (a glyph at
    // the top, a caption word wider than the room); the frame then keeps all four sides at the
    // client's edge instead of losing the ones outside.
    TRect Rect = Frame;
    Rect.Intersect(ClientRect());
    if (Rect.IsEmpty()) return;
    const TCanvasStateGuard guard = Canvas.Save();
    if (FUseFocusColor) {
        Canvas.Brush().Style = bsClear;
        DottedFrame(Canvas, Rect, FFocusColor);
    } else {
        NuvDrawFocusRect(Canvas, Rect, NuvControlScale(*this));
    }
}

// ---- painting --------------------------------------------------------------------------------

void TNuvButtonControl::ChangeScale(int M, int D) {
    if (M != D && M > 0 && D > 0) FGlyphSize = std::clamp(MulDiv(FGlyphSize, M, D), 0, 255);
    inherited::ChangeScale(M, D);
}

void TNuvButtonControl::Paint() {
    if (IsLoading()) return;
    if (!Showing() || !HandleAllocated()) return;
    // The form's scale changes after its controls were laid out for it.
    if (NuvControlScale(*this) != FGlyphScale) UpdateGlyph();
    // A pass that only has to renew the glyph (a value change) leaves the caption as it stands.
    const TRect glyph = FItemPositions.Glyph;
    const TRect clip = Canvas().ClipBox();
    if (!glyph.IsEmpty() && !clip.IsEmpty() && glyph.Contains(clip)) {
        DrawGlyph(nullptr);
        return;
    }
    PaintToControl(false);
}

void TNuvButtonControl::RedrawGlyph() {
    if (!HandleAllocated() || IsLoading()) return;
    const TRect r = FItemPositions.Glyph;
    if (r.IsEmpty()) return;
    InvalidateRect(WindowHandle(), &r, false);
    Update();
}

void TNuvButtonControl::PaintToControl(bool Flag) {
    TRect glyphRect;
    const bool seeThrough = ThemedSeeThrough();
    if (!FUseBitmap || seeThrough) {
        if (!seeThrough) FillBackground();
        DrawItem(Canvas(), true, glyphRect, Flag);
        return;
    }
    const TRect client = ClientRect();
    if (client.IsEmpty()) return;
    TBitmap work(client.Width(), client.Height());
    if (!(BackgroundFromParent() && BackDrawArea(work.Canvas(), work.BoundsRect(), {0, 0}, 0)))
        work.Fill(ColorToRGB(GetEffectiveBackColor()));
    DrawItem(work.Canvas(), true, glyphRect, Flag);
    Canvas().CopyRect(client, work, work.BoundsRect());
}

void TNuvButtonControl::DrawItem(TCanvas& Canvas, bool Full, TRect& GlyphRect, bool) {
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Brush().Color = Color();
    Canvas.Font() = GetEffectiveFont();
    if (GlyphThemeMode() == ttmPlatform && StyledByCustomStyle(seFont)) {
        constexpr int TextColorKind = 2; // border, fill, text
        TColor styled = clNone;
        if (NuvVisualStyles().ElementColor(GetDetails(StyleTextDetail(Enabled())), TextColorKind, styled) &&
            styled != clNone)
            Canvas.Font().SetColor(styled);
    }
    const int index = GlyphIndex();
    // A face glyph takes its part's size and is drawn after the caption as a ghost in the layout;
    // a strip's slice is drawn by the layout itself.
    const bool themed = FFaceGlyph;

    TNuvLayoutGlyph glyph;
    if (themed) {
        glyph.Size = {FInternal, ThemedGlyphSquare() ? FInternal : FGlyphHeight};
    } else if (FInternal > 0) {
        const TBitmap& strip = ImageListGlyph() ? FImageStrip : FGlyph;
        glyph.Size = {FInternal, strip.Height()};
        glyph.Draw = [this, index](TCanvas& Target, TPoint TopLeft) {
            PaintGlyphAt(Target, TRect::FromSize(TopLeft.X, TopLeft.Y, FInternal, FGlyphHeight), index);
        };
    }

    TNuvDrawTextStyles styles{dt3DDisabled};
    if (Enabled()) styles.Include(dtEnabled);
    if (Full) {
        switch (FFocusStyle) {
        case fcText:
            styles.Include(dtRectText);
            break;
        case fcGlyph:
            styles.Include(dtRectGlyph);
            break;
        case fcGlyphText:
            styles.Include(dtRectGlyphText);
            break;
        default:
            break;
        }
    } else {
        styles.Include(dtCalculate);
    }
    if (themed) styles.Include(dtGhostGlyph);

    TNuv3DCaption* effects = GetEffectiveFont3D();
    if (!effects) effects = FFont3D.get();
    const TRect dest = LayoutDest();
    TNuvGlyphTextRects rects;
    // The measure breaks the caption where the painting will: the auto-size then holds every
    // line the control shows.
    const TRect drawn = LayoutGlyphAndText(Canvas, Caption(), effects, dest, glyph, *FAlignment, styles,
                                           FMultiLine, true, rects);
    FItemPositions = {dest, rects.Text, rects.Glyph, drawn};
    GlyphRect = rects.Glyph;
    if (!Full) return;
    if (themed) PaintGlyphAt(Canvas, rects.Glyph, index);
    if (!Focused()) return;
    switch (FFocusStyle) {
    case fcControl:
        DrawFocus(Canvas, ClientRect());
        break;
    case fcText:
        DrawFocus(Canvas, TextFocusRect());
        break;
    case fcGlyph:
    case fcGlyphText:
        DrawFocus(Canvas, drawn);
        break;
    case fcNone:
        break;
    }
}

void TNuvButtonControl::DrawGlyph(TCanvas* Target) {
    if (!HandleAllocated() || IsLoading()) return;
    const TRect r = FItemPositions.Glyph;
    if (r.IsEmpty()) return;
    TCanvas& c = Target ? *Target : Canvas();
    const TCanvasStateGuard guard = c.Save();
    // What lies under the glyph: the parent where it shows through, else the control's colour
    // under a strip's slice.
    const bool seeThrough = FGlyphTransparent || (ImageListGlyph() ? FImageStrip.Transparent : false);
    if (BackgroundFromParent() && BackDrawArea(c, r, {0, 0}, 0)) {
        // the parent's picture is under the glyph again
    } else if (ThemedSeeThrough()) {
        const TCanvasStateGuard clip = c.Save();
        c.IntersectClipRect(r);
        const TRect client = ClientRect();
        NuvThemeServices().DrawThemeParentBackground(GlyphThemeMode(), this, &c, &client);
    } else if (!FFaceGlyph && (GlyphFillsBackground() || seeThrough)) {
        // A slice drawn transparently would otherwise show the previous glyph where it is clear.
        c.FillRect(r, ColorToRGB(Color()));
    }
    PaintGlyphAt(c, r, GlyphIndex());
    if (FFocusStyle == fcGlyph && Focused()) DrawFocus(c, FItemPositions.Drawn);
}

// ---- auto-size -------------------------------------------------------------------------------

void TNuvButtonControl::AdjustAutoSize() {
    if (!AutoSize() || !HandleAllocated()) return;
    if (ComponentState() & (csLoading | csReading | csWriting | csDestroying)) return;
    const TNuvAlignment saved = FAlignment->Alignment();
    // The measure lays out at the top-left; the glyph-only repaint keeps drawing where the last
    // paint put the glyph.
    const TNuvItemPositions painted = FItemPositions;
    FAlignment->SetAlignmentQuiet(agTopLeft);
    TRect glyphRect;
    TBitmap scratch(1, 1);
    DrawItem(scratch.Canvas(), false, glyphRect, false);
    FAlignment->SetAlignmentQuiet(saved);
    const TNuvItemPositions p = std::exchange(FItemPositions, painted);
    const int right = std::max(p.Text.Right, p.Glyph.Right);
    const int bottom = std::max(p.Text.Bottom, p.Glyph.Bottom);
    if (right != Width() || bottom != Height()) SetBounds(Left(), Top(), right, bottom);
}

// ---- messages --------------------------------------------------------------------------------

void TNuvButtonControl::CreateWnd() {
    inherited::CreateWnd();
    UpdateGlyph();
    AdjustAutoSize();
}

void TNuvButtonControl::Loaded() {
    inherited::Loaded();
    Canvas().Font() = Font();
    AdjustAutoSize();
}

void TNuvButtonControl::MouseButtonMessage(TMessage& m) {
    if (!IsDesigning() && !Focused()) {
        // The focus comes first and without clicks: a radio button checks itself as it gains
        // the focus, and the press itself clicks once, at mouse up.
        TComponentRef<TNuvButtonControl> self(this);
        FClicksDisabled = true;
        if (CanFocus()) SetFocus();
        if (!self) return;
        FClicksDisabled = false;
        if (!Focused()) return;
    }
    inherited::Dispatch(m);
}

void TNuvButtonControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return MouseButtonMessage(m);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_EXIT:
    case CM_ENABLEDCHANGED:
    case WM_SIZE:
        inherited::Dispatch(m);
        Invalidate();
        return;
    case WM_CAPTURECHANGED:
        // Losing the capture while still held (not the release itself) ends the press.
        if (IsMouseDown() && (FControlState & csLButtonDown) && !MouseCapture()) FPress.CaptureLost();
        return inherited::Dispatch(m);
    case CM_TEXTCHANGED:
        inherited::Dispatch(m);
        CaptionChanged();
        Invalidate();
        return;
    case CM_FONTCHANGED:
        inherited::Dispatch(m);
        AdjustAutoSize();
        Invalidate();
        return;
    default:
        inherited::Dispatch(m);
    }
}

void TNuvButtonControl::ClickUnlessDisabled() {
    if (!FClicksDisabled) Click();
}

void TNuvButtonControl::SendChanged() {
    if (TWinControl* parent = Parent()) parent->Perform(CM_CHANGED, 0, LPARAM(this));
}


void TNuvButtonControl::PressChanged(const TNuvPressState::TChange& Change) {
    // Pressing and releasing change a glyph with pressed pictures; leaving and re-entering while
    // held change a flat one.
    const bool upDown = Change.WasHeld != Change.Held;
    if (upDown ? HasPressedPictures() : Change.Held && FFlat) InvalidateGlyph();
}

void TNuvButtonControl::InvalidateGlyph() {
    if (!HandleAllocated() || IsLoading()) return;
    TRect r = FItemPositions.Glyph;
    if (r.IsEmpty()) return;
    if (FFocusStyle == fcGlyph) r.Unite(FItemPositions.Drawn);
    InvalidateRect(WindowHandle(), &r, false);
}

void TNuvButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) FPress.ButtonDown();
    inherited::MouseDown(Button, Shift, X, Y);
}

void TNuvButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (IsMouseDown()) {
        if (ClientRect().Contains({X, Y}))
            FPress.PointerOver();
        else
            FPress.PointerGone();
    }
    inherited::MouseMove(Shift, X, Y);
}

void TNuvButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The toolkit has clicked the control by now when the release was inside.
    if (Button == mbLeft) FPress.ButtonUp(ClientRect().Contains({X, Y}));
    inherited::MouseUp(Button, Shift, X, Y);
}

void TNuvButtonControl::DoMouseEnter() {
    inherited::DoMouseEnter();
    if (FFlat && (!Focused() || !FocusKeepsHotPicture())) InvalidateGlyph();
}

void TNuvButtonControl::DoMouseExit() {
    inherited::DoMouseExit();
    if (FFlat && (!Focused() || !FocusKeepsHotPicture())) InvalidateGlyph();
}

void TNuvButtonControl::DoThemeChanged() {
    UpdateGlyph();
    inherited::DoThemeChanged();
    AdjustAutoSize();
}

void TNuvButtonControl::FlatChanged() {
    UpdateGlyph();
    ObjectChanged(nullptr);
}

void TNuvButtonControl::ImageListChanged(TNuvObject* Sender) {
    UpdateGlyph();
    ObjectChanged(Sender);
}
