// The progress bar's value model: the range, the value in it and the percentage, the steps, the
// cell arithmetic and the Delta rule, as tables of cases worked out by hand.

#include "../ControlsTestSupport.h"

#include "controls/lists/NuvProgress.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace {

class ProgressModel : public ControlsTest {
protected:
    // Each test gets its own bar with no owner; the unique_ptr destroys it when the fixture ends.
    ProgressModel() : Bar(std::make_unique<TNuvProgress>(nullptr)) {}
    std::unique_ptr<TNuvProgress> Bar;
};

TEST_F(ProgressModel, DefaultsOfANewProgressBar) {
    Bar->SetName("Progress1");
    EXPECT_EQ(Bar->Width(), 80);
    EXPECT_EQ(Bar->Height(), 20);
    EXPECT_EQ(Bar->Caption(), "") << "the component name is not taken as caption";
    EXPECT_EQ(Bar->Style(), pgSmallBar);
    // Delta is 1 even though the cell rule would give (100 div 10) shr 1 = 5 for the default ten
    // cells. The rule only takes effect when a style is chosen, which the Delta test below does.
    EXPECT_EQ(Bar->Delta(), 1);
    EXPECT_EQ(Bar->MinValue(), 0);
    EXPECT_EQ(Bar->MaxValue(), 100);
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_EQ(Bar->UserValue(), 0);
    EXPECT_EQ(Bar->Step(), 10);
    EXPECT_EQ(Bar->SmallBar().BarCount(), 10);
    EXPECT_EQ(Bar->SmallBar().HSpace(), 3);
    EXPECT_EQ(Bar->SmallBar().VSpace(), 3);
    EXPECT_EQ(Bar->SmallBar().BarColor(), clNavy);
    EXPECT_TRUE(Bar->SmallBar().AutoSize());
    EXPECT_EQ(Bar->BarColor(), clNavy);
    EXPECT_EQ(Bar->Bar3D(), lsNone);
    EXPECT_EQ(Bar->Bevel().StyleOuter(), bvLowered);
    EXPECT_EQ(Bar->Bevel().StyleInner(), bvNone);
    EXPECT_EQ(Bar->Bevel().BevelExtend(), 1);
    EXPECT_TRUE(Bar->Transparent());
    EXPECT_EQ(Bar->ThemeMode(), ttmNone);
    EXPECT_EQ(Bar->Direction(), mdHorizontal);
    EXPECT_EQ(Bar->OptionsText(), toNoText);
    EXPECT_EQ(Bar->Alignment(), taCenter);
}

// Each case starts from a new bar (range 0..100, value 0), sets its range, then acts.
TEST_F(ProgressModel, RangeValueAndPercentageKeepEachOtherInStep) {
    // Min and Max are the range set before Act runs. ExpPercent is read back through Position and
    // ExpUser through UserValue.
    struct TCase {
        const char* Name;
        int Min, Max;
        std::function<void(TNuvProgress&)> Act;
        int ExpMin, ExpMax, ExpPercent, ExpUser;
    };
    // Values map linearly between the range and 0..100, with halves rounded to even both ways. For
    // example, Position 25 of 10..20 gives 10 + 2.5, which becomes 12, and 1 of 0..40 is 2.5 %,
    // which becomes 2. In the widest range the span is 2^32 - 1, more than an int holds, and 0
    // sits at 2^31 of it, which is just over 50 %.
    const TCase cases[] = {
        {"UserValue 50 of 0..200 is 25 %", 0, 200, [](TNuvProgress& p) { p.SetUserValue(50); }, 0, 200, 25,
         50},
        {"Position 25 of 10..20: Round(2.5) = 2", 10, 20, [](TNuvProgress& p) { p.SetPosition(25); }, 10, 20,
         25, 12},
        {"Position 35 of 10..20: Round(3.5) = 4", 10, 20, [](TNuvProgress& p) { p.SetPosition(35); }, 10, 20,
         35, 14},
        {"MaxValue -10 of 0..100 swaps the roles", 0, 100, [](TNuvProgress& p) { p.SetMaxValue(-10); }, -10,
         0, 100, 0},
        {"MinValue 150 of 0..100 swaps the roles", 0, 100, [](TNuvProgress& p) { p.SetMinValue(150); }, 100,
         150, 0, 100},
        {"MinValue = MaxValue is ignored", 0, 100, [](TNuvProgress& p) { p.SetMinValue(100); }, 0, 100, 0, 0},
        {"MaxValue = MinValue is ignored", 0, 100, [](TNuvProgress& p) { p.SetMaxValue(0); }, 0, 100, 0, 0},
        {"a maximum below the value moves the value to it", 0, 100,
         [](TNuvProgress& p) {
             p.SetUserValue(50);
             p.SetMaxValue(30);
         },
         0, 30, 100, 30},
        {"a minimum above the value moves the value to it", 0, 100,
         [](TNuvProgress& p) {
             p.SetUserValue(50);
             p.SetMinValue(60);
         },
         60, 100, 0, 60},
        {"a value beyond the range is clamped", 0, 100, [](TNuvProgress& p) { p.SetUserValue(500); }, 0, 100,
         100, 100},
        {"negative range: -25 of -50..50 is 25 %", -50, 50, [](TNuvProgress& p) { p.SetUserValue(-25); }, -50,
         50, 25, -25},
        {"negative range: Position 75 of -50..50", -50, 50, [](TNuvProgress& p) { p.SetPosition(75); }, -50,
         50, 75, 25},
        {"all negative: -150 of -200..-100 is 50 %", -200, -100,
         [](TNuvProgress& p) { p.SetUserValue(-150); }, -200, -100, 50, -150},
        {"all negative: Position 25 of -200..-100", -200, -100, [](TNuvProgress& p) { p.SetPosition(25); },
         -200, -100, 25, -175},
        {"halves round to even: 1 of 0..8 is 12.5 %", 0, 8, [](TNuvProgress& p) { p.SetUserValue(1); }, 0, 8,
         12, 1},
        {"halves round to even: 3 of 0..8 is 37.5 %", 0, 8, [](TNuvProgress& p) { p.SetUserValue(3); }, 0, 8,
         38, 3},
        {"an exact half, not a binary near-half: 1 of 0..40", 0, 40,
         [](TNuvProgress& p) { p.SetUserValue(1); }, 0, 40, 2, 1},
        {"the widest range does not overflow", -2147483647 - 1, 2147483647,
         [](TNuvProgress& p) { p.SetUserValue(0); }, -2147483647 - 1, 2147483647, 50, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvProgress p(nullptr);
        // Widen first so that the two bounds never meet on the way.
        p.SetMaxValue(std::max(c.Max, 100));
        p.SetMinValue(c.Min);
        p.SetMaxValue(c.Max);
        // Putting the value at the minimum makes every case start at 0 %, whatever the range.
        p.SetUserValue(c.Min);
        c.Act(p);
        EXPECT_EQ(p.MinValue(), c.ExpMin);
        EXPECT_EQ(p.MaxValue(), c.ExpMax);
        EXPECT_EQ(p.Position(), c.ExpPercent);
        EXPECT_EQ(p.UserValue(), c.ExpUser);
    }
}

// Add and Sub move the percentage within 0..100, and the value in the range follows it as it
// follows Position.
TEST_F(ProgressModel, AddAndSubMoveThePercentageAndTheValueFollows) {
    // The range is 0..200, so one percent is two units of value; Start 70 gives UserValue 140.
    struct TCase {
        const char* Name;
        int Start;
        std::function<void(TNuvProgress&)> Act;
        int ExpPercent, ExpUser; // range 0..200
    };
    // Add and Sub clamp the percentage and the value follows it. Add(60) at 70 gives 130, which is
    // held at 100 and becomes value 200. Sub(25) gives 45, or value 90. StepAdd and StepSub use
    // the default Step of 10.
    const TCase cases[] = {
        {"Add(60) at 70 % stops at 100", 70, [](TNuvProgress& p) { p.Add(60); }, 100, 200},
        {"Sub(80) at 70 % stops at 0", 70, [](TNuvProgress& p) { p.Sub(80); }, 0, 0},
        {"Sub(70) at 70 % is 0", 70, [](TNuvProgress& p) { p.Sub(70); }, 0, 0},
        {"Add(10) at 70 %", 70, [](TNuvProgress& p) { p.Add(10); }, 80, 160},
        {"Sub(25) at 70 %", 70, [](TNuvProgress& p) { p.Sub(25); }, 45, 90},
        {"StepAdd adds Step", 70, [](TNuvProgress& p) { p.StepAdd(); }, 80, 160},
        {"StepSub subtracts Step", 70, [](TNuvProgress& p) { p.StepSub(); }, 60, 120},
        {"Add(0) changes nothing", 70, [](TNuvProgress& p) { p.Add(0); }, 70, 140},
        {"Sub(0) changes nothing", 70, [](TNuvProgress& p) { p.Sub(0); }, 70, 140},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvProgress p(nullptr);
        p.SetMaxValue(200);
        p.SetPosition(c.Start);
        ASSERT_EQ(p.UserValue(), 2 * c.Start);
        c.Act(p);
        EXPECT_EQ(p.Position(), c.ExpPercent);
        EXPECT_EQ(p.UserValue(), c.ExpUser);
        // The value in step means setting it back is a real change that restores the percentage.
        p.SetUserValue(2 * c.Start);
        EXPECT_EQ(p.Position(), c.Start);
    }
}

// The percentage is one byte: a negative position must not come back as its low byte (-5 as
// 251, shown as 100 %).
TEST_F(ProgressModel, ANegativePositionIsZeroPercent) {
    // The range becomes -40..100, a span of 140, so Position 50 is -40 + 70 = 30.
    Bar->SetMinValue(-40);
    Bar->SetPosition(50);
    ASSERT_EQ(Bar->UserValue(), 30);
    // A negative percentage is held at 0, which puts the value at the minimum, -40.
    Bar->SetPosition(-5);
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_EQ(Bar->UserValue(), -40);
    Bar->SetPosition(-300);
    EXPECT_EQ(Bar->Position(), 0);
    // 250 % is held at 100, which makes the value the maximum, 100.
    Bar->SetPosition(250);
    EXPECT_EQ(Bar->Position(), 100);
    EXPECT_EQ(Bar->UserValue(), 100);
    Bar->Add(-5);
    EXPECT_EQ(Bar->Position(), 100) << "a negative amount adds nothing";
}

// Delta is (100 div cells) shr 1, with a floor of 1, in the two cell styles; the owner-drawn and
// themed styles keep 1. For example, 3 cells give 33 shr 1 = 16. Zero cells are raised to one,
// which gives 100 shr 1 = 50.
TEST_F(ProgressModel, ChoosingACellStyleSetsDeltaToHalfACellsShare) {
    struct TCase {
        int Cells;
        TNuvProgressStyle Style;
        int ExpDelta;
    };
    const TCase cases[] = {
        {10, pgSmallBar, 5},  {10, pgSmallBarColor, 5}, {3, pgSmallBar, 16},
        {1, pgSmallBar, 50},  {255, pgSmallBar, 1}, // (100 div 255) shr 1 = 0, stored as 1
        {10, pgOwnerDraw, 1}, {10, pgXPBar, 1},         {0, pgSmallBar, 50}, // no cells is one cell
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Cells << " cells, style " << int(c.Style));
        TNuvProgress p(nullptr);
        // Starting from pgBar means the case's style is set over a different one, even when it is
        // pgSmallBar, the default.
        p.SetStyle(pgBar);
        // The count is changed while the style is pgBar, so Delta is only worked out at the next
        // line.
        p.SmallBar().SetBarCount(c.Cells);
        p.SetStyle(c.Style);
        EXPECT_EQ(p.Delta(), c.ExpDelta);
    }
}

// A count of 0 would divide by zero in the Delta rule; the count never goes below one cell.
TEST_F(ProgressModel, BarCountStaysWithinOneTo255) {
    TNuvSmallBar& cells = Bar->SmallBar();
    cells.SetBarCount(0);
    EXPECT_EQ(cells.BarCount(), 1);
    cells.SetBarCount(-7);
    EXPECT_EQ(cells.BarCount(), 1);
    cells.SetBarCount(300);
    EXPECT_EQ(cells.BarCount(), 255);
    // HSpace has a floor of 0.
    cells.SetHSpace(-1);
    EXPECT_EQ(cells.HSpace(), 0);
    // Delta has a floor of 1.
    Bar->SetDelta(0);
    EXPECT_EQ(Bar->Delta(), 1);
    // Step is a percentage, so it is held at 100.
    Bar->SetStep(150);
    EXPECT_EQ(Bar->Step(), 100);
}

TEST_F(ProgressModel, PixelLengthsOfTheFilledPartAndOfOneCell) {
    struct TExtend {
        int Percent, Extend, Exp;
    };
    // The filled length is Trunc(Percent * Extend / 100). It cuts instead of rounding, so 50 % of
    // 7 gives 3.5, which becomes 3, and 99 % of 1 gives 0.
    for (const TExtend& c : {TExtend{68, 187, 127}, {100, 50, 50}, {0, 50, 0}, {50, 7, 3}, {99, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Percent << "% of " << c.Extend);
        EXPECT_EQ(TNuvBaseMeter::GetExtend(c.Percent, c.Extend), c.Exp);
    }

    struct TCell {
        TNuvMeterDirection Direction;
        int Count, HSpace, VSpace, W, H, Exp;
    };
    // The cell length is Trunc((W - Count * HSpace) / Count) across, and the same with H and
    // VSpace down. For 4 cells in a height of 20 with VSpace 2, that is (20 - 8) / 4 = 3. It can
    // go below zero: a width of 10 gives -20 / 10 = -2.
    const TCell cells[] = {
        {mdHorizontal, 10, 3, 3, 187, 14, 15},        // Trunc(157 / 10)
        {mdHorizontalReverse, 10, 3, 9, 187, 14, 15}, // the vertical gap does not count
        {mdVertical, 10, 3, 3, 14, 151, 12},          // Trunc(121 / 10)
        {mdVerticalReverse, 4, 1, 2, 5, 20, 3},       {mdHorizontal, 10, 3, 3, 30, 14, 0},
        {mdHorizontal, 10, 3, 3, 25, 14, 0}, // Trunc(-0.5) cuts towards zero
        {mdHorizontal, 10, 3, 3, 10, 14, -2},
    };
    for (const TCell& c : cells) {
        SCOPED_TRACE(testing::Message() << "direction " << int(c.Direction) << ", " << c.W << "x" << c.H);
        // A cells object on its own, with no meter, is enough for the length arithmetic.
        TNuvSmallBar bar;
        bar.SetBarCount(c.Count);
        bar.SetHSpace(c.HSpace);
        bar.SetVSpace(c.VSpace);
        EXPECT_EQ(bar.GetBarExtend(c.Direction, c.W, c.H), c.Exp);
    }
}

TEST_F(ProgressModel, SmallBarAssignCopiesAllFiveAndNotifiesOnce) {
    TNuvSmallBar source;
    // The source differs from the bar's cells in every one of the five properties, so each copy
    // shows.
    source.SetAutoSize(false);
    source.SetBarCount(4);
    source.SetBarColor(clRed);
    source.SetHSpace(1);
    source.SetVSpace(2);
    int changes = 0;
    // The handler is attached only after the source is set up, so it counts only the target's
    // notifications.
    Bar->SmallBar().OnChange = [&](TNuvObject*) { ++changes; };
    // Five properties change, yet one notification is expected, so the copy notifies once for the
    // whole assignment.
    Bar->SetSmallBar(source);
    EXPECT_EQ(changes, 1);
    const TNuvSmallBar& cells = Bar->SmallBar();
    EXPECT_FALSE(cells.AutoSize());
    EXPECT_EQ(cells.BarCount(), 4);
    EXPECT_EQ(cells.BarColor(), clRed);
    EXPECT_EQ(cells.HSpace(), 1);
    EXPECT_EQ(cells.VSpace(), 2);
    // Self-assignment leaves the counter alone.
    Bar->SmallBar().Assign(Bar->SmallBar());
    EXPECT_EQ(changes, 1) << "assigning to itself does nothing";
    Bar->SmallBar().SetBarCount(4);
    EXPECT_EQ(changes, 1) << "an equal value does not notify";
    // Assigning from a bevel, which is a different kind of object, throws instead of copying.
    EXPECT_THROW(Bar->SmallBar().Assign(Bar->Bevel()), std::invalid_argument);
}

} // namespace
