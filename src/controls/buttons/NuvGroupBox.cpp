// TNuvCustomGroupBox: caption metrics, the child area beside the caption, and the painting of
// frame and caption.

#include "controls/buttons/NuvGroupBox.h"

#include "controls/base/NuvCaptionLayout.h"
#include "platform/raster/Bitmap.h"
#include "platform/text/Text.h"
#include "platform/text/TextLayout.h"
#include "themes/NuvThemes.h"
#include "themes/NuvVisualStyles.h"

#include <algorithm>

namespace {

// How the caption's text is aligned inside its band, by caption position.
constexpr std::array<TNuvAlignment, 12> CaptionTextAlignment{
    agTopLeft,    agTopCenter,    agTopRight,    // top
    agBottomLeft, agCenterLeft,   agTopLeft,     // left
    agBottomLeft, agBottomCenter, agBottomRight, // bottom
    agTopRight,   agCenterRight,  agBottomRight, // right
};

// Where CaptionOffset applies: at the start of the band (s), at its end (e), or not at all.
enum class TOffsetAt : std::uint8_t { None, Start, End };
constexpr std::array<TOffsetAt, 12> CaptionOffsetAt{
    TOffsetAt::Start, TOffsetAt::None, TOffsetAt::End, // top
    TOffsetAt::Start, TOffsetAt::None, TOffsetAt::End, // left
    TOffsetAt::Start, TOffsetAt::None, TOffsetAt::End, // bottom
    TOffsetAt::Start, TOffsetAt::None, TOffsetAt::End, // right
};

// Turned text reads upwards on the left side and downwards on the right.
constexpr int SideAngle(TNuvCaptionSide side) {
    switch (side) {
    case TNuvCaptionSide::Left:
        return 90;
    case TNuvCaptionSide::Right:
        return 270;
    default:
        return 0;
    }
}

// The caption band leaves no room for an outline's or an extruded caption's copies.
int EffectDepth(const TNuv3DCaption& c) {
    switch (c.Style()) {
    case tdOutline:
    case tdExtrude:
    case tdExtrudeEnh:
        return 0;
    default:
        return Text3DEffectExtent(c);
    }
}

} // namespace

const TEnumInfo& NuvGroupCaptionAlignInfo() {
    return EnumInfoOf<TNuvGroupCaptionAlign>();
}

TGroupBoxBevel::TGroupBoxBevel(void* AOwner) : TNuvBevel(AOwner) {
    SetMode(bmWindows);
}

TNuvCustomGroupBox::TNuvCustomGroupBox(TComponent* AOwner)
    : TNuvCustomParentPanel(AOwner, std::make_unique<TGroupBoxBevel>(this)),
      FFont3D(std::make_unique<TNuv3DCaption>(this)), FFontFX(std::make_unique<TNuvFxCaption>(this)) {
    FControlStyle |= csAcceptsControls;
    FCaptionFont.OnChange = [this] {
        // A font of one's own ends following the parent's.
        if (!FApplyingParentFont) FCaptionParentFont = false;
        CaptionMetricsChanged();
    };
    FFont3D->OnChange = [this](TNuvObject*) { CaptionMetricsChanged(); };
    CalcCaptionMetrics();
    SetParentColor(true);
    SetBounds(Left(), Top(), 185, 105);
}

TNuvCustomGroupBox::~TNuvCustomGroupBox() {
    Destroying();
    FCaptionFont.OnChange = nullptr;
    FFont3D->OnChange = nullptr;
}

// ---- properties --------------------------------------------------------------------------------

void TNuvCustomGroupBox::SetShowAccelChar(bool Value) {
    if (Store(FAccelChar, Value)) Invalidate();
}

void TNuvCustomGroupBox::SetAlignment(TNuvGroupCaptionAlign Value) {
    if (int(Value) > int(gcaRightBottom)) Value = gcaRightBottom;
    if (Store(FAlignCaption, Value)) CaptionMetricsChanged();
}

void TNuvCustomGroupBox::SetCaptionOffset(int Value) {
    if (Store(FCaptionOffSet, Value)) Invalidate();
}

void TNuvCustomGroupBox::SetCaptionFont(const TFont& Value) {
    FCaptionParentFont = false;
    FCaptionFont.Assign(Value);
}

void TNuvCustomGroupBox::SetCaptionParentFont(bool Value) {
    if (!Store(FCaptionParentFont, Value)) return;
    if (Value) ApplyParentFont();
}

void TNuvCustomGroupBox::SetCtlXPCaptionColor(bool Value) {
    if (Store(FCtlXPCaption, Value)) Invalidate();
}

void TNuvCustomGroupBox::ApplyParentFont() {
    if (!Parent()) return;
    FApplyingParentFont = true;
    FCaptionFont.Assign(Parent()->Font());
    FApplyingParentFont = false;
}

std::string TNuvCustomGroupBox::ShownCaption() const {
    if (!FAccelChar) return Caption();
    int accel = -1;
    return EncodeUTF8(StripPrefixes(DecodeUTF8(Caption()), accel));
}

// ---- caption metrics and geometry --------------------------------------------------------------

void TNuvCustomGroupBox::CalcCaptionMetrics() {
    FFontFX->Assign(*FFont3D);
    const int angle = SideAngle(NuvCaptionSide(FAlignCaption));
    FFontFX->SetAngle(angle);
    // Only outline fonts turn.
    if (angle != 0 && !IsTrueTypeFont(FCaptionFont)) {
        FApplyingParentFont = FCaptionParentFont;
        FCaptionFont.SetName("Arial");
        FApplyingParentFont = false;
    }
    TBitmap measure(1, 1);
    measure.Canvas().Font() = FCaptionFont;
    FCaptionHeight = measure.Canvas().TextHeight("W") + EffectDepth(*FFont3D);
}

void TNuvCustomGroupBox::CaptionMetricsChanged() {
    CalcCaptionMetrics();
    Invalidate();
    Realign();
    CaptionLayoutChanged();
}

void TNuvCustomGroupBox::CaptionLayoutChanged() {}

TNuvGroupBoxGeometry TNuvCustomGroupBox::Geometry() const {
    const int W = Width(), H = Height(), h = FCaptionHeight, half = h / 2;
    const TOffsetAt at = CaptionOffsetAt[FAlignCaption];
    const int s = at == TOffsetAt::Start ? FCaptionOffSet : 0;
    const int e = at == TOffsetAt::End ? FCaptionOffSet : 0;
    switch (NuvCaptionSide(FAlignCaption)) {
    case TNuvCaptionSide::Top:
        return {{s, 0, W - e, h}, {0, half - 1, W, H}};
    case TNuvCaptionSide::Left:
        return {{0, e, h, H - s}, {half - 1, 0, W, H}};
    case TNuvCaptionSide::Bottom:
        return {{s, H - h, W - e, H}, {0, 0, W, H + 1 - half}};
    case TNuvCaptionSide::Right:
    default:
        return {{W - h, s + 2, W, H - e}, {0, 0, W + 1 - half, H}};
    }
}

// The child area leaves the caption band free, caption or not.
void TNuvCustomGroupBox::AdjustClientRect(TRect& Rect) {
    inherited::AdjustClientRect(Rect);
    switch (NuvCaptionSide(FAlignCaption)) {
    case TNuvCaptionSide::Top:
        Rect.Top += FCaptionHeight;
        break;
    case TNuvCaptionSide::Left:
        Rect.Left += FCaptionHeight;
        break;
    case TNuvCaptionSide::Bottom:
        Rect.Bottom -= FCaptionHeight;
        break;
    case TNuvCaptionSide::Right:
        Rect.Right -= FCaptionHeight;
        break;
    }
}

// ---- painting ----------------------------------------------------------------------------------

void TNuvCustomGroupBox::Paint() {
    if (IsLoading() || !HandleAllocated()) return;
    FillBackground();
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    TCanvas& c = Canvas();
    FCaptionRect = TRect();
    const std::string shown = ShownCaption();
    if (shown.empty()) {
        DrawFrame(mode, ClientRect());
        return;
    }
    const TNuvAlignment textAlign = CaptionTextAlignment[FAlignCaption];
    const TNuvGroupBoxGeometry g = Geometry();

    // The caption is measured single-line with its effect (turned for the side), and the
    // measured block placed in the band, one pixel short of the band's far edge.
    std::uint32_t format = DT_SINGLELINE | DT_EXPANDTABS | (FAccelChar ? 0u : DT_NOPREFIX);
    TRect block = TRect::FromSize(g.Band.Left, g.Band.Top, 0, 0);
    FFontFX->BeginUpdate();
    CalcText3DRect(Caption(), FFontFX.get(), format, 0, FAccelChar, false, FCaptionFont, block);
    FFontFX->EndUpdate(false);
    TRect band = g.Band;
    band.Right -= 1;
    FCaptionRect = NuvAlignRect(block, band, textAlign);

    // The frame runs up to the caption, with a small gap where the text begins.
    TRect gap = FCaptionRect;
    switch (NuvCaptionSide(FAlignCaption)) {
    case TNuvCaptionSide::Top:
    case TNuvCaptionSide::Bottom:
        gap.Left -= 2;
        break;
    case TNuvCaptionSide::Left:
        gap.Bottom += 2;
        break;
    case TNuvCaptionSide::Right:
        gap.Top -= 2;
        break;
    }
    {
        const TCanvasStateGuard guard = c.Save();
        c.ExcludeClipRect(gap);
        DrawFrame(mode, g.Frame);
    }

    c.Font() = FCaptionFont;
    c.Font().SetColor(CaptionColor(mode));
    c.Brush().Color = Color();
    // A turned caption starts where the measuring put it in its box.
    if (FFontFX->Angle() == 0) format |= NuvAlignmentTextFlags(textAlign);
    const TNuvDrawTextStyles styles{Enabled() ? dtEnabled : dtDisabled};
    DrawText3D(c, Caption(), FFontFX.get(), nullptr, styles, format, FCaptionRect);
}

void TNuvCustomGroupBox::DrawFrame(TNuvThemeMode Mode, const TRect& Frame) {
    TNuvBevel& bevel = *GetEffectiveBevel();
    if (bevel.Mode() != bmWindows) {
        bevel.PaintBevel(Canvas(), Frame, true);
    } else {
        TNuvFace face;
        face.SetDetail(Enabled() ? tbGroupBoxNormal : tbGroupBoxDisabled);
        face.State = Enabled() ? fsNormal : fsDisabled;
        face.Rect = Frame;
        face.Color = Color();
        NuvThemeServices().DrawFace(Mode, &Canvas(), face);
    }
}

TColor TNuvCustomGroupBox::CaptionColor(TNuvThemeMode Mode) const {
    if (!FCtlXPCaption) return FCaptionFont.Color();
    // A custom style that may not restyle the font leaves the caption in the font's colour.
    if (Mode == ttmPlatform && NuvVisualStyles().CustomStyleActive() && !StyledByCustomStyle(seFont))
        return Font().Color();
    // The classic caption keeps its font's colour; a theme gives the frame's text colour.
    TNuvFace face;
    face.SetDetail(Enabled() ? tbGroupBoxNormal : tbGroupBoxDisabled);
    const TColor color = NuvThemeServices().FaceColor(Mode, face, TmtTextColor, FCaptionFont.Color());
    return color == clNone ? Font().Color() : color;
}

// ---- window, messages ------------------------------------------------------------------------

// The frame is painted, so the window has neither client edge nor border in bmWindows.
void TNuvCustomGroupBox::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    if (!WindowsMode()) return;
    Params.Style &= ~WS_BORDER;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
}

bool TNuvCustomGroupBox::Ctl3DNeedsRecreate() {
    return false;
}

TWinControl* TNuvCustomGroupBox::FirstFocusableChild() const {
    std::vector<TWinControl*> order;
    GetTabOrderList(order);
    for (TWinControl* w : order)
        if (w != this && w->CanFocus()) return w;
    return nullptr;
}

bool TNuvCustomGroupBox::DialogChar(char32_t Ch) {
    if (!FAccelChar || !IsAccel(Ch, Caption()) || !CanFocus()) return false;
    if (TWinControl* child = FirstFocusableChild()) child->SetFocus();
    return true;
}

void TNuvCustomGroupBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_DIALOGCHAR:
        if (DialogChar(char32_t(m.WParam))) {
            m.Result = 1;
            return;
        }
        inherited::Dispatch(m);
        return;
    case CM_TEXTCHANGED:
        inherited::Dispatch(m);
        Invalidate();
        Realign();
        CaptionLayoutChanged();
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        Invalidate();
        if (HandleAllocated()) Update();
        return;
    case CM_PARENTFONTCHANGED:
        inherited::Dispatch(m);
        if (FCaptionParentFont) ApplyParentFont();
        return;
    default:
        inherited::Dispatch(m);
    }
}

// ---- class tables ------------------------------------------------------------------------------

const TEnumInfo& NuvThreeDStyleInfo() {
    return EnumInfoOf<TNuvThreeDStyle>();
}

const TClassInfo& TNuvCustomGroupBox::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomGroupBox", &TNuvCustomParentPanel::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvGroupBox::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfoBuilder<TNuvGroupBox> b("TNuvGroupBox", &TNuvCustomGroupBox::StaticClassInfo());
        NuvPublishGroupBox(b);
        return b.Build();
    }();
    return info;
}
