// The demonstration window where a script cannot see: the renderer's tables against the saved
// file, the custom Silver scheme against the scheme rules, a missing theme file, link targets,
// and the busy bracket released on every path.

#include "controls/buttons/NuvSpeedButton.h"
#include "controls/containers/NuvPageControl.h"
#include "controls/edits/NuvColorComboBox.h"
#include "controls/edits/NuvEdit.h"
#include "controls/text/NuvHTMLLabel.h"
#include "demo/d_NuvVelistoTheme.h"
#include "platform/windows/Cursors.h"
#include "platform/script/ScriptRunner.h"
#include "platform/windows/Window.h"
#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

class DemoWindow : public ::testing::Test {
protected:
    DemoWindow() : Headless(UseHeadlessBackend()) {
        TNuvSimpleGradientThemeRenderer::Init();
        TNuvSimpleGradientExtThemeRenderer::Init();
        Window = std::make_unique<TfrmVelistoThemeRenderer>(nullptr);
        Window->DoCreate();
        Window->Show();
        Headless.Pump();
        Scratch = std::filesystem::temp_directory_path() / ("nuv-demo-tests-" + std::to_string(getpid()));
        std::filesystem::create_directories(Scratch);
    }
    ~DemoWindow() override {
        Window.reset();
        Headless.Pump();
        NuvThemeServices().SelectThemeRenderer(TNuvSimpleGradientThemeRenderer::GetThemeRendererName());
        std::error_code ec;
        std::filesystem::remove_all(Scratch, ec);
    }

    void Run(const std::string& script) {
        TScriptRunner runner(Headless);
        const TScriptResult result = runner.Run("select NuvPageControl1 3\n" + script);
        ASSERT_TRUE(result.Ok) << result.Message;
    }
    [[nodiscard]] TNuvBaseSGThemeRenderer& Renderer() const { return *Window->CThemeRenderer; }

    THeadlessDesktop& Headless;
    std::unique_ptr<TfrmVelistoThemeRenderer> Window;
    std::filesystem::path Scratch;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Every table entry, gradient setting and text colour of the two renderers agrees.
void ExpectSameTables(TNuvBaseSGThemeRenderer& expected, TNuvBaseSGThemeRenderer& actual) {
    EXPECT_EQ(actual.Colors().GetEnabledTextColor(), expected.Colors().GetEnabledTextColor());
    EXPECT_EQ(actual.Colors().GetDisabledTextColor(), expected.Colors().GetDisabledTextColor());
    int compared = 0;
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const auto element = TThemedElement(e);
        const TNuvThemeDetailMetaData want = expected.Colors().GetMetaData(element),
                                      got = actual.Colors().GetMetaData(element);
        if (!want.HasTables()) continue;
        const std::string name(NuvEnumValueName(element));
        EXPECT_EQ(actual.Colors().GetGradientSettings(element), expected.Colors().GetGradientSettings(element)) << name;
        ASSERT_EQ(got.FillData.size(), want.FillData.size()) << name;
        for (std::size_t d = 0; d < want.FillData.size(); ++d)
            EXPECT_EQ(got.FillData[d], want.FillData[d]) << name << " detail " << d;
        ASSERT_EQ(got.FrameData.size(), want.FrameData.size()) << name;
        for (std::size_t d = 0; d < want.FrameData.size(); ++d)
            EXPECT_EQ(got.FrameData[d], want.FrameData[d]) << name << " frame " << d;
        ++compared;
    }
    EXPECT_EQ(compared, 11);
}

// After edits of every kind, the file written through the save dialog holds exactly the tables:
// a renderer of its own that loads it ends up with the same values. Saving again under the same
// name keeps one scheme of that name.
TEST_F(DemoWindow, TheSavedThemeFileHoldsTheRendererTables) {
    const std::string file = (Scratch / "mine.xml").string();
    Run(R"(
click NuvSpeedButton14
select ElemCombo 0
select DetailCombo 2
set NuvColorComboBox1 SelectedColor clRed
set NuvColorComboBox2 SelectedColor $00123456
click NuvSpeedButton15
select NuvComboBox3 5
select NuvComboBox4 6
select NuvComboBox5 3
click NuvSpeedButton16
click NuvSpeedButton21
set NuvCheckGroup2 Value 2
set NuvColorComboBox4 SelectedColor clFuchsia
set DetailMaskEdit Text *Hot
click NuvSpeedButton29
set NuvEdit2 Text Mine
click NuvSpeedButton23
set SaveDialog.FileName Text )" + file + R"(
click SaveDialog.OK
set NuvEdit2 Text Other
click NuvSpeedButton23
set SaveDialog.FileName Text )" + file + R"(
click SaveDialog.OK
set NuvEdit2 Text Mine
click NuvSpeedButton23
set SaveDialog.FileName Text )" + file + R"(
click SaveDialog.OK
)");
    // The edits did reach the tables the file is compared with: brightened by 10 percent (each
    // channel c + (255 - c) / 10, rounded) clRed is $1A1AFF and $123456 is $2A4867.
    EXPECT_EQ(Renderer().Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), TColor(0x1A1AFF));
    EXPECT_EQ(Renderer().Colors().GetBtnFillColors(tbPushButtonNormal, ciEnd), TColor(0x2A4867));
    EXPECT_EQ(Renderer().Colors().GetBtnFrameColors(tbPushButtonHot), clFuchsia);
    EXPECT_EQ(Renderer().Colors().GetGradientSettings(teScrollBar).CalcDivizor, 7);

    const std::string text = ReadFile(file);
    EXPECT_EQ(Count(text, "<ColorScheme Name=\"Mine\""), 1u);
    EXPECT_EQ(Count(text, "<ColorScheme Name=\"Other\""), 1u);
    TNuvSimpleGradientThemeRenderer loaded;
    ASSERT_TRUE(loaded.LoadThemeFromFile(file, "Mine")) << loaded.LastThemeFileError();
    ExpectSameTables(Renderer(), loaded);
}

// "Silver (custom)": Metallic, then the pairs the button writes; the track bar rebuilt as scheme
// activation builds it from the root pair (silver, white) and Metallic's menu-item frame.
TEST_F(DemoWindow, SilverIsMetallicWithSilverAndWhitePairs) {
    constexpr TColor S = 0xC0C0C0, W = 0xFFFFFF, F = 0x6F4B4B;
    constexpr TColor MetallicN1 = 0xFAF4F3, MetallicN2 = 0xB59799;
    constexpr TColor H1 = 0xCCF4FF, H2 = 0x91D0FF, P1 = 0x4E91FE, P2 = 0x8ED3FF;
    Run("click NuvSpeedButton17\n");
    TNuvBaseSGThemeRenderer& r = Renderer();
    EXPECT_EQ(r.ColorSchemeName(), "Silver(Custom)");
    EXPECT_EQ(Window->NuvEdit2->Text(), "Silver(Custom)");
    struct TCase {
        const char* What;
        TColor Start, End, WantStart, WantEnd;
    };
    auto btn = [&](TThemedButton d) { return std::pair{r.Colors().GetBtnFillColors(d, ciStart), r.Colors().GetBtnFillColors(d, ciEnd)}; };
    auto bar = [&](TThemedToolBar d) { return std::pair{r.Colors().GetToolbarFillColors(d, ciStart), r.Colors().GetToolbarFillColors(d, ciEnd)}; };
    auto tab = [&](TThemedTab d) { return std::pair{r.Colors().GetTabColors(d, ciStart), r.Colors().GetTabColors(d, ciEnd)}; };
    auto sb = [&](TThemedScrollBar d) { return std::pair{r.Colors().GetScrollBarFillColors(d, ciStart), r.Colors().GetScrollBarFillColors(d, ciEnd)}; };
    auto tb = [&](TThemedTrackBar d) { return std::pair{r.Colors().GetTrackBarFillColors(d, ciStart), r.Colors().GetTrackBarFillColors(d, ciEnd)}; };
    auto edit = [&](TThemedEdit d) { return std::pair{r.Colors().GetEditFillColors(d, ciStart), r.Colors().GetEditFillColors(d, ciEnd)}; };
    const std::pair<const char*, std::pair<std::pair<TColor, TColor>, std::pair<TColor, TColor>>> cases[] = {
        {"push button normal", {btn(tbPushButtonNormal), {S, W}}},
        {"push button hot (Metallic)", {btn(tbPushButtonHot), {H1, H2}}},
        {"tool bar don't care", {bar(ttbToolBarDontCare), {S, S}}},
        {"tool bar root", {bar(ttbToolBarRoot), {S, W}}},
        {"tool button normal", {bar(ttbButtonNormal), {W, S}}},
        {"split drop-down pressed", {bar(ttbSplitButtonDropDownPressed), {W, S}}},
        {"tool button hot (Metallic)", {bar(ttbButtonHot), {H1, H2}}},
        {"top tab normal", {tab(ttTopTabItemNormal), {S, W}}},
        {"top tab selected", {tab(ttTopTabItemSelected), {W, S}}},
        {"pane", {tab(ttPane), {S, W}}},
        {"tab item normal (Metallic, reversed)", {tab(ttTabItemNormal), {MetallicN2, MetallicN1}}},
        {"edit text hot", {edit(teEditTextHot), {W, S}}},
        {"edit text disabled (Metallic)", {edit(teEditTextDisabled), {W, W}}},
        {"lower track hot", {sb(tsLowerTrackHorzHot), {W, W}}},
        {"upper track vert disabled", {sb(tsUpperTrackVertDisabled), {W, W}}},
        {"thumb vert disabled", {sb(tsThumbBtnVertDisabled), {S, S}}},
        {"arrow right normal", {sb(tsArrowBtnRightNormal), {S, S}}},
        {"arrow up hot (Metallic)", {sb(tsArrowBtnUpHot), {H1, H2}}},
        {"track", {tb(ttbTrack), {S, W}}},
        {"track vertical", {tb(ttbTrackVert), {W, S}}},
        {"thumb normal", {tb(ttbThumbNormal), {S, W}}},
        {"thumb top normal", {tb(ttbThumbTopNormal), {W, S}}},
        {"thumb hot", {tb(ttbThumbHot), {H1, H2}}},
        {"thumb left pressed", {tb(ttbThumbLeftPressed), {P2, P1}}},
        {"thumb right focused", {tb(ttbThumbRightFocused), {P1, P2}}},
        {"thumb tics", {tb(ttbThumbTics), {F, F}}},
        {"track bar root", {tb(ttbTrackBarRoot), {clNone, clNone}}},
    };
    for (const auto& [what, pairs] : cases)
        EXPECT_EQ(pairs.first, pairs.second) << what;
    EXPECT_EQ(r.Colors().GetComboboxColors(tcDropDownButtonNormal, ciStart), S);
    EXPECT_EQ(r.Colors().GetHeaderColors(thHeaderItemNormal, ciEnd), W);
    EXPECT_EQ(r.Colors().GetProgressColors(tpChunkVert, ciStart), W);
}

// Without "BlueSky.xml" where the program looks, its button says so and does not stay down: the
// button of the scheme still in use does, and the colours are that scheme's. The busy bracket
// is released on that path too.
TEST_F(DemoWindow, AMissingSchemeFileIsReportedAndThePreviousButtonStaysDown) {
    if (!FindDemoDataFile("BlueSky.xml").empty()) GTEST_SKIP() << "BlueSky.xml is installed where the test looks";
    Run(R"(
click NuvSpeedButton14
click NuvSpeedButton19
expect MessageDlg.Message Caption The theme file "BlueSky.xml" was found neither next to the program nor in the data folder.
click MessageDlg.OK
expect NuvSpeedButton19 Pressed False
expect NuvSpeedButton14 Pressed True
expect NuvEdit2 Text Metallic
expect NuvRadioGroup5 ItemIndex 0
)");
    EXPECT_EQ(Renderer().ColorSchemeName(), "Metallic");
    EXPECT_EQ(Renderer().Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), TColor(0xFAF4F3));
    EXPECT_EQ(Screen().Cursor(), crDefault);
    EXPECT_EQ(WindowSystem().LockedWindow(), HWND(0));
}

namespace {

// The text of the message box a handler shows, read and closed by an action queued after those
// already queued; empty when none shows.
template <class F> std::string MessageOf(THeadlessDesktop& headless, F handler) {
    std::string message;
    headless.Queue([&] {
        TCustomForm* box = Screen().ActiveForm();
        if (!box || box->Name() != "MessageDlg") return;
        message = dynamic_cast<TControl&>(*box->FindComponent("Message")).Caption();
        headless.Click(dynamic_cast<TControl&>(*box->FindComponent("OK")));
    });
    handler();
    headless.Pump();
    headless.ClearQueue();
    return message;
}

} // namespace

// A load tells what it did: which scheme it took when the one named is not in the file, and
// whether a failed load changed the colours at all. Nothing read leaves the scheme button down.
TEST_F(DemoWindow, ALoadSaysWhichSchemeItTookAndWhetherAnythingWasRead) {
    const std::string two = (Scratch / "two.xml").string();
    Run("click NuvSpeedButton14\nset NuvEdit2 Text First\nclick NuvSpeedButton23\nset SaveDialog.FileName Text " +
        two + "\nclick SaveDialog.OK\nclick NuvSpeedButton13\nset NuvEdit2 Text Second\nclick NuvSpeedButton23\n"
        "set SaveDialog.FileName Text " + two + "\nclick SaveDialog.OK\n");
    const std::filesystem::path partial = std::filesystem::path(NUV_SOURCE_DIR) / "tests/demo/data/partial.xml";
    std::ofstream(Scratch / "empty.xml").close();
    std::ofstream(Scratch / "text.xml") << "colours: blue, metallic";
    std::ofstream(Scratch / "bare.xml") << "<Theme Type=\"Nuv Simple Gradient Theme\" Name=\"Bare\"/>";
    const std::string unchanged = "; nothing was read from it and the colors in use are unchanged.\n";
    struct TCase {
        std::string File, Asked;
        std::string Message;       // the start of the message, all of it when it ends in '.'
        std::string Name;          // the scheme-name edit afterwards
        TColor PushStart;          // tbPushButtonNormal's start colour afterwards (Metallic before)
        bool MetallicDown;         // the scheme button still down
    };
    const TColor metallic = 0xFAF4F3, homestead = 0xDEF7F4;
    const TCase cases[] = {
        {two, "Second", "", "Second", homestead, false},
        {two, "second", "The theme file \"" + two + "\" holds no color scheme \"second\"; its first scheme, "
                        "\"First\", was loaded instead.", "First", metallic, false},
        {two, "", "", "First", metallic, false},
        {(Scratch / "empty.xml").string(), "Metallic",
         "The theme file \"" + (Scratch / "empty.xml").string() + "\" could not be loaded" + unchanged, "Metallic",
         metallic, true},
        {(Scratch / "text.xml").string(), "Metallic",
         "The theme file \"" + (Scratch / "text.xml").string() + "\" could not be loaded" + unchanged, "Metallic",
         metallic, true},
        {(Scratch / "bare.xml").string(), "Metallic",
         "The theme file \"" + (Scratch / "bare.xml").string() + "\" could not be loaded" + unchanged, "Metallic",
         metallic, true},
        {partial.string(), "Partial", "The theme file \"" + partial.string() + "\" was not loaded completely; the "
         "colors read before the problem are in use.\n", "Partial", 0xFFF7EE, false},
    };
    for (const TCase& c : cases) {
        Run("click NuvSpeedButton14");
        Window->NuvEdit2->SetText(c.Asked);
        Headless.Queue([&] {
            dynamic_cast<TControl&>(*FindGlobalComponent("OpenDialog.FileName")).SetText(c.File);
            Headless.Click(dynamic_cast<TControl&>(*FindGlobalComponent("OpenDialog.OK")));
        });
        const std::string message =
            MessageOf(Headless, [&] { Window->NuvSpeedButton25Click(Window->NuvSpeedButton25); });
        const std::string what = c.File + " / " + c.Asked;
        if (c.Message.empty() || c.Message.back() == '.')
            EXPECT_EQ(message, c.Message) << what;
        else
            EXPECT_EQ(message.substr(0, c.Message.size()), c.Message) << what;
        EXPECT_EQ(Window->NuvEdit2->Text(), c.Name) << what;
        EXPECT_EQ(Renderer().Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), c.PushStart) << what;
        EXPECT_EQ(Window->NuvSpeedButton14->Pressed(), c.MetallicDown) << what;
        EXPECT_EQ(Screen().Cursor(), crDefault) << what;
    }
}

// A link target is a tab number; anything else leads nowhere.
TEST_F(DemoWindow, LinkTargetsThatAreNoTabAreIgnored) {
    struct TCase {
        const char* Target;
        int Tab;
    };
    const TCase cases[] = {{"3", 3}, {"1", 1}, {"4", 1}, {"-1", 1}, {"x", 1}, {"", 1}, {"2x", 1},
                           {"99999999999", 1}, {"2", 2}, {"0", 0}};
    for (const TCase& c : cases) {
        Window->NuvHTMLLabel1LinkClick(Window->NuvHTMLLabel1, c.Target);
        EXPECT_EQ(Window->NuvPageControl1->TabIndex(), c.Tab) << '"' << c.Target << '"';
    }
}

// The colour combos' "no selection" and clNone are one value seen from two sides.
TEST_F(DemoWindow, NoSelectionAndClNoneConvertBothWays) {
    TNuvColorComboBox& combo = *Window->NuvColorComboBox1;
    SetComboColor(combo, clNone);
    EXPECT_EQ(combo.SelectedColor(), NoColor);
    EXPECT_EQ(ComboColor(combo), clNone);
    SetComboColor(combo, clRed);
    EXPECT_EQ(ComboColor(combo), clRed);
    SetComboColor(combo, clNone);
    EXPECT_EQ(ComboColor(combo), clNone);
}

} // namespace
