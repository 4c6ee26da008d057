/*
 * Tests the mass colour operations of the simple-gradient colour table (SetNewColor, ReplaceColor
 * and ChangeBrightness) and the detail-name mask they select with. Entries walks every element's
 * metadata into a flat list of colours, so a test takes the list before and after an operation and
 * compares it position by position. The expected changes are written from the selection rules
 * alone, as predicates over the earlier list. The last test counts form changes through
 * TFormsScope to check that each operation repaints once, or not at all when it selects nothing,
 * and leaves the repaint to an enclosing BeginUpdate/EndUpdate bracket.
 */
#include "ThemeTestSupport.h"

#include "graphics/NuvGraphUtils.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// Which colour of a detail an entry is.
enum TSlot { slStart, slEnd, slFrame };

// One colour found by the metadata walk, identified by element, detail name and slot; Value is a
// copy taken during the walk, so a later edit of the tables does not alter an entry already
// collected.
struct TEntry {
    TThemedElement Element;
    std::string_view Detail;
    TSlot Slot;
    TColor Value;
};

// Every colour reachable through the metadata, in walking order.
std::vector<TEntry> Entries(TNuvBaseSGThemeRenderer& r) {
    std::vector<TEntry> out;
    // Walks every TThemedElement ordinal from 0 up to NuvEnumCount, in the same order each time,
    // so two walks over the same tables line up index by index.
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const TNuvThemeDetailMetaData m = r.Colors().GetMetaData(TThemedElement(e));
        // Elements without tables add nothing; the "no metadata" case below relies on teMenu being
        // one of them.
        if (!m.HasTables()) continue;
        for (int d = 0; d < m.DetailTypeInfo->Count(); ++d) {
            const std::string_view name = m.DetailTypeInfo->ValueName(d);
            // Every detail gives two fill entries, start then end, read from FillData at the
            // detail's ordinal.
            out.push_back({TThemedElement(e), name, slStart, m.FillData[std::size_t(d)][ciStart]});
            out.push_back({TThemedElement(e), name, slEnd, m.FillData[std::size_t(d)][ciEnd]});
            // A frame entry is added only where FrameData reaches this detail, so details past its
            // end, such as tab details, have no slFrame entry at all.
            if (std::size_t(d) < m.FrameData.size())
                out.push_back({TThemedElement(e), name, slFrame, m.FrameData[std::size_t(d)]});
        }
    }
    return out;
}

// Each row gives a detail name, a mask and whether DetailNameMatchesMask should accept the pair.
// The rows cover an empty mask, stars alone, contains, prefix, suffix and whole-name forms, all
// compared without regard to letter case, and a mask whose only star sits inside the name, which
// is then compared literally.
TEST(DetailNameMask, Rules) {
    struct Case {
        const char* Name;
        const char* Mask;
        bool Matches;
    } cases[] = {
        {"tbPushButtonHot", "", true},
        {"tbPushButtonHot", "*", true},
        {"tbPushButtonHot", "**", true},
        {"tbPushButtonHot", "*hot*", true},
        {"ttbSplitButtonDropDownCheckedHot", "*hot*", true},
        {"tsGripperVertHot", "*HOT*", true},
        {"tbPushButtonHot", "*utton*", true},
        {"tbPushButtonNormal", "*hot*", false},
        {"tbPushButtonHot", "tbPush*", true},
        {"ttbButtonHot", "tbPush*", false},
        {"tbPushButtonDisabled", "*Disabled", true},
        {"tbPushButtonDisabledX", "*Disabled", false},
        {"tbPushButtonHot", "tbpushbuttonhot", true},
        {"tbPushButtonHotX", "tbpushbuttonhot", false},
        {"tbPushButtonHot", "tb*Hot", false}, // a star only inside is an ordinary character
        {"tb*Hot", "tb*Hot", true},
        {"tbPushButtonHot", "tb*Push*", true}, // every star goes once the mask ends with one
        {"tbPushButtonHot", "*Push*Button*", true},
        {"tbPushButtonHot", "*Push*Hot*", false},
    };
    // The streamed name and mask identify which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(DetailNameMatchesMask(c.Name, c.Mask), c.Matches) << c.Name << " ~ " << c.Mask;
}

// One selection run with SetNewColor on the Blue scheme; Expect says, from the rules alone, which
// entries take the new colour.
TEST(MassChange, SelectorsOfSetNewColorAndReplaceColor) {
    // Any entry found equal to Mark after SetNewColor counts as written by the operation.
    constexpr TColor Mark = 0x00ABCDEF;
    using TExpect = std::function<bool(const TEntry&)>;
    // Compares the detail name exactly and with case; the case using it passes the mask in
    // capitals, so the test also shows that the mask ignores case.
    auto name = [](const TEntry& e, std::string_view s) { return e.Detail == s; };
    // Elements left empty selects every element, as the "everything" case shows. Indices picks the
    // start and end fills and Kinds picks fills, frames and the two text colours. EnabledText and
    // DisabledText state whether those global colours should become Mark, since they lie outside
    // the entry walk.
    struct Case {
        const char* What;
        TThemedElementSet Elements;
        std::string Mask;
        TNuvColorIndexSet Indices;
        TNuvDetailPropKindSet Kinds;
        TExpect Expect;
        bool EnabledText, DisabledText;
    } cases[] = {
        {"everything",
         {},
         "",
         {ciStart, ciEnd},
         {dpkFill, dpkFrame, dpkEnabledText, dpkDisabledText},
         [](const TEntry&) { return true; },
         true,
         true},
        {"buttons' start colours",
         {teButton},
         "",
         {ciStart},
         {dpkFill},
         [](const TEntry& e) { return e.Element == teButton && e.Slot == slStart; },
         false,
         false},
        {"frames of hot details",
         {},
         "*hot*",
         {ciStart},
         {dpkFrame},
         [&](const TEntry& e) {
             // Frames hold a single colour, so dpkFrame changes them whichever index is chosen.
             // The case-sensitive search for "Hot" follows how the names are spelled, for example
             // tbPushButtonHot, while the mask "*hot*" itself ignores case.
             return e.Slot == slFrame && std::string(e.Detail).find("Hot") != std::string::npos;
         },
         false,
         false},
        {"push buttons",
         {teButton, teToolBar},
         "tbPush*",
         {ciEnd},
         {dpkFill, dpkFrame},
         [&](const TEntry& e) { return e.Detail.starts_with("tbPush") && e.Slot != slStart; },
         false,
         false},
        {"disabled end colours of two elements",
         {teScrollBar, teSpin},
         "*Disabled",
         {ciEnd},
         {dpkFill},
         [&](const TEntry& e) {
             // Three filters must all hold: one of the two elements, a name ending in "Disabled",
             // and only the end fill.
             return (e.Element == teScrollBar || e.Element == teSpin) && e.Detail.ends_with("Disabled") &&
                    e.Slot == slEnd;
         },
         false,
         false},
        {"one detail by its whole name",
         {},
         "TTTABITEMHOT",
         {ciStart, ciEnd},
         {dpkFill},
         [&](const TEntry& e) { return name(e, "ttTabItemHot") && e.Slot != slFrame; },
         false,
         false},
        {"no metadata",
         {teMenu},
         "",
         {ciStart, ciEnd},
         {dpkFill, dpkFrame},
         [](const TEntry&) { return false; },
         false,
         false},
        {"text only, whatever the indices",
         {},
         "",
         {ciEnd},
         {dpkEnabledText},
         [](const TEntry&) { return false; },
         true,
         false},
        {"empty indices do nothing",
         {},
         "",
         {},
         {dpkFill, dpkEnabledText},
         [](const TEntry&) { return false; },
         false,
         false},
        {"empty kinds do nothing", {}, "", {ciStart}, {}, [](const TEntry&) { return false; }, false, false},
        {"star inside only matches nothing",
         {},
         "tb*Hot",
         {ciStart},
         {dpkFill, dpkDisabledText},
         [](const TEntry&) { return false; },
         false,
         true},
    };
    // Each case gets a freshly activated renderer, so no case sees colours written by an earlier
    // one.
    for (const Case& c : cases) {
        TNuvSimpleGradientThemeRenderer r;
        r.ActivateTheme("Velisto", "Blue");
        const std::vector<TEntry> before = Entries(r);
        // Menu item frames are not reached by the metadata walk; comparing this value at the end
        // shows that even the "everything" selection leaves them alone.
        const TColor menuFrame = r.Colors().GetMenuItemFrameColors(tmMenuItemNormal);
        r.Colors().SetNewColor(Mark, c.Elements, c.Mask, c.Indices, c.Kinds);
        const std::vector<TEntry> after = Entries(r);
        // Equal sizes keep index i pointing at the same element, detail and slot in both walks.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            // The predicate is judged on the untouched snapshot, because after the operation the
            // values have already been replaced by Mark.
            const bool expected = c.Expect(before[i]);
            EXPECT_EQ(after[i].Value, expected ? Mark : before[i].Value)
                << c.What << ": " << before[i].Detail << " slot " << before[i].Slot;
        }
        // Text colours are global and missing from Entries, so they are checked on their own
        // against the case's flags.
        EXPECT_EQ(r.Colors().GetEnabledTextColor() == Mark, c.EnabledText) << c.What;
        EXPECT_EQ(r.Colors().GetDisabledTextColor() == Mark, c.DisabledText) << c.What;
        EXPECT_EQ(r.Colors().GetMenuItemFrameColors(tmMenuItemNormal), menuFrame) << c.What;
        EXPECT_EQ(r.Theme(), sgtVelisto) << c.What; // written straight into the tables

        // ReplaceColor with the same selection touches only the entries that held the old colour.
        TNuvSimpleGradientThemeRenderer q;
        // A second renderer is used because r already holds Mark; activating it the same way means
        // before[i] also describes q's starting state.
        q.ActivateTheme("Velisto", "Blue");
        // Uses the same selection, but only entries whose old value is exactly clNone may take
        // Mark.
        q.Colors().ReplaceColor(clNone, Mark, c.Elements, c.Mask, c.Indices, c.Kinds);
        const std::vector<TEntry> replaced = Entries(q);
        for (std::size_t i = 0; i < replaced.size(); ++i) {
            // An entry changes only where the selection and the old-colour match both hold.
            const bool expected = c.Expect(before[i]) && before[i].Value == clNone;
            EXPECT_EQ(replaced[i].Value, expected ? Mark : before[i].Value)
                << c.What << " (replace): " << before[i].Detail << " slot " << before[i].Slot;
        }
    }
}

// On the BlueSky fallback scheme the tables hold the system colour clHighlight itself.
// ReplaceColor compares the stored values bit for bit, so an entry holding clHighlight's RGB
// equivalent paints the same but does not match.
TEST(MassChange, ReplaceColorComparesAllBitsIncludingTextColours) {
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "BlueSky"); // fallback scheme: system colours in the tables
    // ColorToRGB resolves the system colour to a plain RGB value, a different TColor from
    // clHighlight.
    const TColor highlightRGB = ColorToRGB(clHighlight);
    r.Colors().SetBtnFillColors(tbPushButtonNormal, ciStart, highlightRGB);
    // Both text colours start at 0x808080. The first ReplaceColor selects disabled text but looks
    // for clHighlight, so that text stays unchanged. The second looks for 0x808080 but selects
    // only enabled text.
    r.Colors().SetDisabledTextColor(0x808080);
    r.Colors().SetEnabledTextColor(0x808080);
    // The selection covers every button detail whose name starts with tbPushButton, both fill
    // indices, and fills plus disabled text, with clHighlight as the old colour.
    r.Colors().ReplaceColor(clHighlight, clRed, {teButton}, "tbPushButton*", {ciStart, ciEnd},
                            {dpkFill, dpkDisabledText});
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonHot, ciStart), clRed);
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonPressed, ciEnd), clRed);
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart),
              highlightRGB);                                               // same colour, other value
    EXPECT_EQ(r.Colors().GetBtnFrameColors(tbPushButtonHot), clHighlight); // frames not asked for
    EXPECT_EQ(r.Colors().GetDisabledTextColor(), 0x808080u);               // not the old colour
    // Element teMenu and a mask that matches no name would select no table entry, yet the enabled
    // text colour is still replaced.
    r.Colors().ReplaceColor(0x808080, clRed, {teMenu}, "no such detail", {ciStart}, {dpkEnabledText});
    EXPECT_EQ(r.Colors().GetEnabledTextColor(), clRed); // text colours ignore elements and mask
    EXPECT_EQ(r.Colors().GetDisabledTextColor(), 0x808080u);
}

// Percent keeps only its low byte: 266 brightens like 10, and -266 darkens like -10. For the
// negative case 0u - uint32(-266) gives 266, whose low byte is 10, so DarkenColor(v, 10) applies.
// INT_MIN gives 0x80000000, whose low byte is 0, so it changes nothing.
TEST(MassChange, BrightnessOfTheBlueScheme) {
    auto pair = [](TNuvBaseSGThemeRenderer& r, TThemedButton d) {
        return TNuvFillPair{r.Colors().GetBtnFillColors(d, ciStart), r.Colors().GetBtnFillColors(d, ciEnd)};
    };
    struct Case {
        std::int32_t Percent;
        TNuvFillPair PushNormal;
    } cases[] = {
        {10, {0xFEEEE0, 0xE5B28E}},  {266, {0xFEEEE0, 0xE5B28E}}, // taken modulo 256
        {-10, {0xFEEADA, 0xDFA074}}, {-266, {0xFEEADA, 0xDFA074}},
        {0, {0xFEECDD, 0xE2A981}},   {INT_MIN, {0xFEECDD, 0xE2A981}}, // low byte 0: darkening by 0
    };
    for (const Case& c : cases) {
        TNuvSimpleGradientThemeRenderer r;
        r.ActivateTheme("Velisto", "Blue");
        const std::vector<TEntry> before = Entries(r);
        const TColor enabled = r.Colors().GetEnabledTextColor(), disabled = r.Colors().GetDisabledTextColor();
        // Every element, every detail and both fill indices are chosen, with frames switched off
        // by the last argument.
        r.Colors().ChangeBrightness(c.Percent, {}, "", {ciStart, ciEnd}, false);
        EXPECT_EQ(pair(r, tbPushButtonNormal), c.PushNormal) << c.Percent;
        const std::vector<TEntry> after = Entries(r);
        for (std::size_t i = 0; i < after.size(); ++i) {
            // Frames are not selected and clNone entries are not colours to brighten, so both must
            // keep their old values.
            if (before[i].Slot == slFrame || before[i].Value == clNone)
                EXPECT_EQ(after[i].Value, before[i].Value) << c.Percent << " " << before[i].Detail;
            else
                EXPECT_EQ(after[i].Value,
                          c.Percent > 0
                              ? LightenColor(before[i].Value, std::uint8_t(c.Percent))
                              : DarkenColor(before[i].Value, std::uint8_t(0u - std::uint32_t(c.Percent))))
                    << c.Percent << " " << before[i].Detail;
        }
        // Brightness never touches the text colours, even with an empty element set and an empty
        // mask.
        EXPECT_EQ(r.Colors().GetEnabledTextColor(), enabled);
        EXPECT_EQ(r.Colors().GetDisabledTextColor(), disabled);
        EXPECT_EQ(r.Theme(), sgtVelisto);
    }
}

// Each call narrows the selection to a single detail and a single index, so the neighbours checked
// after it show what was left alone.
TEST(MassChange, BrightnessSelectorsFramesAndSystemColours) {
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "BlueSky");
    // Darkening by 0 turns system colours into plain ones, frames included when asked.
    r.Colors().ChangeBrightness(0, {teButton}, "tbPushButtonHot", {ciEnd}, true);
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonHot, ciStart), clHighlight);
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonHot, ciEnd), ColorToRGB(clHighlight));
    EXPECT_EQ(r.Colors().GetBtnFrameColors(tbPushButtonHot), ColorToRGB(clHighlight));
    EXPECT_EQ(r.Colors().GetBtnFrameColors(tbPushButtonPressed), clHighlight);
    // Tabs have no frame table; their fills still change.
    const TColor tab = r.Colors().GetTabColors(ttTabItemHot, ciStart);
    // Lightening by 50 with frames requested still changes the tab's start fill, because the
    // missing frame table is skipped rather than treated as an error.
    r.Colors().ChangeBrightness(50, {teTab}, "ttTabItemHot", {ciStart}, true);
    EXPECT_EQ(r.Colors().GetTabColors(ttTabItemHot, ciStart), LightenColor(tab, 50));
}

// Repaints are counted as forms.Forms.Changes(). Each operation should yield one when it selects
// something and none when its indices or kinds are empty. The cases share one renderer, so earlier
// cases leave their colours in place.
TEST(MassChange, OneRepaintPerOperationAndNoneWhenNothingIsSelected) {
    TFormsScope forms;
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    struct Case {
        const char* What;
        std::function<void()> Run;
        int Repaints;
    } cases[] = {
        {"brightness", [&] { r.Colors().ChangeBrightness(10, {}, "", {ciStart}, true); }, 1},
        {"brightness, frames only", [&] { r.Colors().ChangeBrightness(10, {}, "", {}, true); }, 0},
        {"replace", [&] { r.Colors().ReplaceColor(1, 2, {}, "", {ciStart}, {dpkFill}); }, 1},
        {"replace, text only", [&] { r.Colors().ReplaceColor(1, 2, {}, "", {}, {dpkEnabledText}); }, 0},
        {"set", [&] { r.Colors().SetNewColor(1, {}, "", {ciEnd}, {dpkFrame}); }, 1},
        {"set, no kinds", [&] { r.Colors().SetNewColor(1, {}, "", {ciEnd}, {}); }, 0},
    };
    for (const Case& c : cases) {
        // Clearing the log makes each case count only its own repaints.
        forms.Forms.Log.clear();
        c.Run();
        EXPECT_EQ(forms.Forms.Changes(), c.Repaints) << c.What;
        // Every operation closes any update bracket it opens, whether or not it repainted.
        EXPECT_FALSE(r.Colors().IsUpdating()) << c.What;
    }

    // Inside the caller's bracket the operations leave the repaint to the caller's EndUpdate.
    forms.Forms.Log.clear();
    // Inside the caller's bracket, the two operations together must produce no repaint until
    // EndUpdate, which then produces exactly one.
    r.Colors().BeginUpdate();
    r.Colors().ChangeBrightness(10, {}, "", {ciStart}, false);
    r.Colors().SetNewColor(3, {}, "", {ciStart}, {dpkFill});
    EXPECT_TRUE(r.Colors().IsUpdating());
    EXPECT_EQ(forms.Forms.Changes(), 0);
    r.Colors().EndUpdate();
    EXPECT_EQ(forms.Forms.Changes(), 1);
}

} // namespace
