// The look of the text area: the cue banner plain and themed, the text colour under a custom
// application style, and the off-screen picture the text area is composed in.

#include "controls/edits/EditTestSupport.h"

#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace {

class EditLookTest : public EditTest {
protected:
    EditLookTest() {
        Edit->Bevel().SetMode(bmCustom);
        Edit->Bevel().SetStyleInner(bvNone);
        Edit->Bevel().SetStyleOuter(bvNone);
        Edit->Caret().SetCanEnable(false);
        Headless.Pump();
    }
    // Every colour inside a rectangle of the edit.
    std::set<TColor> ColoursIn(const TRect& r) {
        const TBitmap shot = Snapshot(*Edit);
        std::set<TColor> colours;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                colours.insert(shot.GetPixel(x, y));
        return colours;
    }
    // A large font, so that letter stems are solid pixels of the text colour.
    void BigFont() {
        Edit->SetParentFont(false);
        Edit->Font().SetName("DejaVu Sans");
        Edit->Font().SetSize(16);
        Edit->SetHeight(40);
        Headless.Pump();
    }
};

TEST_F(EditLookTest, PlainCueBannerIsGrayFromTheTopLeftClippedToTheTextRect) {
    const std::string banner = "Enter detail name mask here";
    Edit->SetWidth(90);
    Edit->SetCueBanner(banner);
    Headless.Pump();
    const TRect t = Edit->TextRect();
    ASSERT_EQ(t, TRect(1, 1, Edit->ClientWidth() - 1, Edit->ClientHeight() - 1));

    // What the rules give: the window colour, and over it the banner in gray from the text
    // rectangle's top-left corner, cut at its edges.
    TBitmap expected(Edit->ClientWidth() + 200, Edit->ClientHeight());
    TCanvas& e = expected.Canvas();
    e.FillRect(expected.BoundsRect(), ColorToRGB(clWindow));
    e.Font().Assign(Edit->EffectiveFont());
    e.Font().SetColor(clGray);
    e.Brush().Style = bsClear;
    e.SetBkMode(bkTransparent);
    e.TextOut(t.Left, t.Top, banner);
    ASSERT_GT(e.TextWidth(banner), t.Width()) << "the banner must be cut";

    const TBitmap shot = Snapshot(*Edit);
    int inked = 0;
    for (int y = 0; y < Edit->ClientHeight(); ++y)
        for (int x = 0; x < Edit->ClientWidth(); ++x) {
            const bool inside = t.Contains({x, y});
            const TColor want = inside ? expected.GetPixel(x, y) : ColorToRGB(clWindow);
            ASSERT_EQ(shot.GetPixel(x, y), want) << "at " << x << "," << y;
            if (inside && want != ColorToRGB(clWindow)) ++inked;
        }
    EXPECT_GT(inked, 50);
}

// The largest difference of a red, green or blue level between two colours.
int ChannelGap(TColor a, TColor b) {
    const TColor x = ColorToRGB(a), y = ColorToRGB(b);
    int gap = 0;
    for (int shift : {0, 8, 16})
        gap = std::max(gap, std::abs(int((x >> shift) & 0xFF) - int((y >> shift) & 0xFF)));
    return gap;
}

// A themed banner is a hint, not text: it takes the theme's dimmed (disabled) text colour, which
// every built-in scheme sets well apart from the colour typed text is drawn in, enabled or not.
TEST_F(EditLookTest, ThemedCueBannerIsDimmedTextInEveryScheme) {
    struct TCase {
        std::string Renderer;
        const char* Scheme;
        TColor DisabledText; // the scheme's
        TColor EnabledText;
    };
    TNuvSimpleGradientExtThemeRenderer::Init();
    const std::string simple = TNuvSimpleGradientThemeRenderer::GetThemeRendererName();
    const std::string extended = TNuvSimpleGradientExtThemeRenderer::GetThemeRendererName();
    std::vector<TCase> cases;
    for (const std::string& renderer : {simple, extended}) {
        cases.push_back({renderer, "Blue", TColor(0x8D8D8D), TColor(0x962D00)});
        cases.push_back({renderer, "Metallic", TColor(0x8D8D8D), TColor(0x947C7C)});
        cases.push_back({renderer, "Homestead", TColor(0x8D8D8D), TColor(0x5E8D75)});
        cases.push_back({renderer, "VistaBasic", TColor(0x8D8D8D), TColor(0x86787D)});
    }
    BigFont();
    auto& other = MakeComponent<TNuvEdit>(*Form);
    other.SetBounds(10, 100, 50, 21);
    other.SetParent(Form.get());
    Edit->SetCueBanner("HHHH");
    Edit->SetThemeMode(ttmNative);
    const TColor typed = ColorToRGB(Edit->TextColor());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Renderer + " " + c.Scheme);
        NuvThemeServices().SelectThemeRenderer(c.Renderer);
        NuvThemeServices().CurrentRenderer()->SetEnabled(true);
        NuvThemeServices().ActivateColorScheme(c.Scheme);
        Edit->SetText("");
        Edit->Invalidate();
        Headless.Pump();
        ASSERT_EQ(Edit->GetEffectiveThemeMode(), ttmNative);
        const std::set<TColor> banner = ColoursIn(Edit->TextRect());
        EXPECT_TRUE(banner.count(c.DisabledText));
        EXPECT_FALSE(banner.count(c.EnabledText));
        EXPECT_FALSE(banner.count(typed));
        EXPECT_FALSE(banner.count(ColorToRGB(clGray))); // the unthemed banner's colour
        // Typed text in the same place, for the comparison the user makes.
        Edit->SetText("HHHH");
        Headless.Pump();
        EXPECT_TRUE(ColoursIn(Edit->TextRect()).count(typed));
        EXPECT_GE(ChannelGap(c.DisabledText, typed), 0x60);
        // Disabled, the banner looks the same.
        Edit->SetText("");
        Edit->SetEnabled(false);
        Headless.Pump();
        EXPECT_TRUE(ColoursIn(Edit->TextRect()).count(c.DisabledText));
        Edit->SetEnabled(true);
    }
    // Focus replaces the banner.
    Focus();
    EXPECT_FALSE(ColoursIn(Edit->TextRect()).count(TColor(0x8D8D8D)));
}

// A custom style that styles fonts and knows the text colour of a normal and a read-only edit.
class TEditTextStyle final : public TNuvNoVisualStyles {
public:
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool Enabled() const override { return true; }
    [[nodiscard]] bool CustomStyleActive() const override { return true; }
    bool ElementColor(const TThemedElementDetails& Details, int ColorKind, TColor& Color) override {
        if (ColorKind != 2 || !Knows) return false;
        if (Details == GetDetails(teEditTextNormal))
            Color = RGB(0, 120, 0);
        else if (Details == GetDetails(teEditTextReadOnly))
            Color = RGB(120, 0, 120);
        else
            return false;
        return true;
    }
    bool Knows = true;
};

TEST_F(EditLookTest, CustomStyleGivesTheTextItsColourForTheState) {
    auto engine = std::make_unique<TEditTextStyle>();
    TEditTextStyle& style = *engine;
    TVisualStylesScope styles(std::move(engine));
    BigFont();
    Edit->Font().SetColor(RGB(0, 0, 200));
    Edit->SetText("HHHH");
    Headless.Pump();
    struct TCase {
        const char* Name;
        bool ReadOnly;
        bool Knows;
        TStyleElements Elements;
        TColor Expected;
    };
    const TCase cases[] = {
        {"normal", false, true, AllStyleElements, RGB(0, 120, 0)},
        {"read-only", true, true, AllStyleElements, RGB(120, 0, 120)},
        {"a style without the colour", false, false, AllStyleElements, ColorToRGB(clWindowText)},
        {"fonts left alone", false, true, StyleElementBit(seClient), RGB(0, 0, 200)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        style.Knows = c.Knows;
        Edit->SetReadOnly(c.ReadOnly);
        Edit->SetStyleElements(c.Elements);
        Edit->Invalidate();
        Headless.Pump();
        EXPECT_EQ(ColorToRGB(Edit->TextColor()), c.Expected);
        EXPECT_TRUE(ColoursIn(Edit->TextRect()).count(c.Expected));
    }
}

// Focus changes the caret and the frame, not how the text is drawn: the text area of a focused
// and an unfocused edit in the same state match pixel for pixel, whatever the picture held.
TEST_F(EditLookTest, TextAreaLooksTheSameFocusedAndNot) {
    struct TCase {
        const char* Name;
        std::function<void()> Setup;
    };
    const TCase cases[] = {
        {"plain", [] {}},
        {"transparent", [this] { Edit->SetTransparent(true); }},
        {"scrolled", [this] { Edit->SetText("a text that is longer than the edit is wide, so it scrolls"); }},
        {"narrowed", [this] { Edit->SetWidth(60); }},
        {"big font", [this] { BigFont(); }},
        {"centred", [this] { Edit->SetAlignment(taCenter); }},
    };
    auto& other = MakeComponent<TNuvEdit>(*Form);
    other.SetBounds(10, 100, 50, 21);
    other.SetParent(Form.get());
    Edit->SetText("Some text");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Setup();
        Focus();
        Edit->SetCurrentChar(Edit->TextModel().Length() + 1);
        Headless.Pump();
        const TRect t = Edit->TextRect();
        const TBitmap focused = Snapshot(*Edit);
        other.SetFocus();
        Headless.Pump();
        ASSERT_EQ(Edit->TextRect(), t);
        const TBitmap unfocused = Snapshot(*Edit);
        for (int y = t.Top; y < t.Bottom; ++y)
            for (int x = t.Left; x < t.Right; ++x)
                ASSERT_EQ(focused.GetPixel(x, y), unfocused.GetPixel(x, y)) << "at " << x << "," << y;
    }
}

TEST_F(EditLookTest, TextPictureIsHeldWhileFocusedOnly) {
    Edit->SetText("abc");
    Headless.Pump();
    EXPECT_FALSE(Edit->HoldsTextBitmap());
    Focus();
    EXPECT_TRUE(Edit->HoldsTextBitmap());
    Type("d");
    EXPECT_TRUE(Edit->HoldsTextBitmap());
    auto& other = MakeComponent<TNuvEdit>(*Form);
    other.SetBounds(10, 100, 50, 21);
    other.SetParent(Form.get());
    other.SetFocus();
    Headless.Pump();
    EXPECT_FALSE(Edit->HoldsTextBitmap());
    EXPECT_TRUE(other.HoldsTextBitmap());
    // Destroying the focused edit releases its picture with it (the sanitizer build checks).
    delete &other;
    Headless.Pump();
}

} // namespace
