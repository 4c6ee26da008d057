#include "themes/NuvThemesSGColorTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Writes what it hears, "e" for an edit and "a" for a change to show, in order.
class TRecorder final : public TNuvSGColorTable::TListener {
public:
    void ColorEdited() override { Log += 'e'; }
    void ColorsToApply() override { Log += 'a'; }
    std::string Log;
};

constexpr TColor Marker = 0x00010203;

} // namespace

// Base colours: Metallic frame $6F4B4B, text $947C7C, normal pair ($FAF4F3, $B59799);
// VistaBasic frame and text $86787D; any other name the classic face $ECE9D8 as the normal
// pair, clHighlight as the frame, black text.
TEST(SGColorTable, ApplySchemeFillsFromTheNamedSchemeInAnyLetterCase) {
    struct Case {
        const char* Name;
        TNuvColorScheme Scheme;
        TColor Frame, Text, NormalStart, NormalEnd;
    } cases[] = {
        {"metallic", csMetallic, 0x6F4B4B, 0x947C7C, 0xFAF4F3, 0xB59799},
        {"VISTABASIC", csVistaBasic, 0x86787D, 0x86787D, 0xF0F0F0, 0xE9E9E9},
        {"Blue Sky", csUnknown, clHighlight, 0x000000, 0xECE9D8, 0xECE9D8},
    };
    for (const Case& c : cases) {
        TRecorder heard;
        TNuvSGColorTable table(&heard);
        EXPECT_EQ(table.ApplyScheme(c.Name), c.Scheme) << c.Name;
        EXPECT_EQ(table.GetBtnFrameColors(tbPushButtonHot), c.Frame) << c.Name;
        EXPECT_EQ(table.GetEnabledTextColor(), c.Text) << c.Name;
        EXPECT_EQ(table.GetBtnFillColors(tbPushButtonNormal, ciStart), c.NormalStart) << c.Name;
        EXPECT_EQ(table.GetBtnFillColors(tbPushButtonNormal, ciEnd), c.NormalEnd) << c.Name;
        EXPECT_EQ(table.GetGradientSettings(teButton),
                  (TNuvSimpleGradientSettings{gccCalculated, 16, 2, gstVertical}))
            << c.Name;
        // The tables are written directly: no one hears of it.
        EXPECT_EQ(heard.Log, "") << c.Name;
    }
}

TEST(SGColorTable, SwitchingSchemesRewritesWhatTheyFillAndKeepsTheRest) {
    TNuvSGColorTable table;
    table.ApplyScheme("Blue");
    table.SetExplorerBarFillColors(tebHeaderPinHot, ciStart, Marker);
    table.SetStatusBarFrameColors(tsGripper, Marker);
    table.SetBtnFrameColors(tbPushButtonHot, Marker);
    table.ApplyScheme("Homestead");
    EXPECT_EQ(table.GetBtnFrameColors(tbPushButtonHot), TColor(0x385D3F));
    EXPECT_EQ(table.GetEnabledTextColor(), TColor(0x5E8D75));
    EXPECT_EQ(table.GetExplorerBarFillColors(tebHeaderPinHot, ciStart), Marker);
    EXPECT_EQ(table.GetStatusBarFrameColors(tsGripper), Marker);
}

// An edit is heard at once, and shown at once outside the bracket; inside it, the edits are
// heard as they come and shown once when it closes. Mass changes are shown, never heard as edits.
TEST(SGColorTable, ChangesAreHeardAndShownOnceABatchEnds) {
    using TStep = std::function<void(TNuvSGColorTable&)>;
    const auto edit = [](TNuvSGColorTable& t) { t.SetTabColors(ttPane, ciEnd, Marker); };
    struct Case {
        const char* What;
        TStep Steps;
        std::string Log;
    } cases[] = {
        {"an edit", edit, "ea"},
        {"the same value again",
         [&](TNuvSGColorTable& t) {
             edit(t);
             edit(t);
         },
         "ea"},
        {"a detail outside the enumeration",
         [](TNuvSGColorTable& t) { t.SetTabColors(TThemedTab(NuvEnumCount<TThemedTab>), ciStart, Marker); },
         ""},
        {"a fill index outside the pair",
         [](TNuvSGColorTable& t) { t.SetTabColors(ttPane, TNuvColorIndex(2), Marker); }, ""},
        {"two edits in a bracket",
         [](TNuvSGColorTable& t) {
             t.BeginUpdate();
             t.SetEnabledTextColor(Marker);
             t.SetGradientSettings(teTab, {gccFixed, 3, 1, gstHorizontal});
             t.EndUpdate();
         },
         "eea"},
        {"an end without a bracket", [](TNuvSGColorTable& t) { t.EndUpdate(); }, ""},
        {"a mass change",
         [](TNuvSGColorTable& t) { t.SetNewColor(Marker, {teTab}, "*", {ciStart}, {dpkFill}); }, "a"},
        {"a mass change in the caller's bracket",
         [](TNuvSGColorTable& t) {
             t.BeginUpdate();
             t.ChangeBrightness(10, {}, "", {ciStart, ciEnd}, true);
             t.ReplaceColor(0, Marker, {}, "", {ciStart}, {dpkFill, dpkEnabledText});
             EXPECT_TRUE(t.IsUpdating());
             t.EndUpdate();
         },
         "a"},
    };
    for (const Case& c : cases) {
        TRecorder heard;
        TNuvSGColorTable table(&heard);
        c.Steps(table);
        EXPECT_EQ(heard.Log, c.Log) << c.What;
        EXPECT_FALSE(table.IsUpdating()) << c.What;
    }
}
