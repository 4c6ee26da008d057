#include "platform/core/OrderList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

struct TItem {
    int Id = 0;
    TOrderSlot Slot;
};

using TItems = TOrderList<TItem, &TItem::Slot>;

// The list beside a plain vector holding the same order.
class OrderListModel : public ::testing::Test {
protected:
    TItem* NewItem() {
        Pool.push_back(std::make_unique<TItem>());
        Pool.back()->Id = int(Pool.size());
        return Pool.back().get();
    }
    std::size_t Random(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(Rng); }

    void Add(TItem* item) {
        List.Add(item);
        Model.push_back(item);
    }
    void Move(std::size_t from, std::size_t to) {
        TItem* item = Model[from];
        List.Move(item, to);
        to = std::min(to, Model.size() - 1);
        Model.erase(Model.begin() + std::ptrdiff_t(from));
        Model.insert(Model.begin() + std::ptrdiff_t(to), item);
    }
    TItem* Remove(std::size_t at) {
        TItem* item = Model[at];
        List.Remove(item);
        Model.erase(Model.begin() + std::ptrdiff_t(at));
        return item;
    }

    // Everything the list tells about a few places and elements, and about an element outside it.
    void CheckSome(TItem* outside) {
        ASSERT_EQ(List.Count(), Model.size());
        ASSERT_EQ(List.Empty(), Model.empty());
        if (outside) {
            ASSERT_EQ(List.Rank(outside), Model.size());
            ASSERT_FALSE(List.Contains(outside));
            ASSERT_EQ(List.Next(outside), nullptr);
            ASSERT_EQ(List.Prev(outside), nullptr);
        }
        if (Model.empty()) return;
        ASSERT_EQ(List.First(), Model.front());
        ASSERT_EQ(List.Last(), Model.back());
        for (int k = 0; k < 4; ++k) {
            const std::size_t i = Random(Model.size());
            ASSERT_EQ(List.At(i), Model[i]) << i;
            ASSERT_EQ(List.Rank(Model[i]), i);
            ASSERT_EQ(List.Next(Model[i]), i + 1 < Model.size() ? Model[i + 1] : nullptr) << i;
            ASSERT_EQ(List.Prev(Model[i]), i > 0 ? Model[i - 1] : nullptr) << i;
        }
    }
    void CheckAll() {
        ASSERT_EQ(std::vector<TItem*>(List.begin(), List.end()), Model);
        for (std::size_t i = 0; i < Model.size(); ++i) {
            ASSERT_EQ(List.Rank(Model[i]), i);
            ASSERT_EQ(List.At(i), Model[i]);
        }
    }

    std::mt19937 Rng{20261213};
    std::vector<std::unique_ptr<TItem>> Pool;
    std::vector<TItem*> Model;
    std::vector<TItem*> Out; // made, and now in no list
    TItems List;
};

} // namespace

// Grows past the length at which the blocks are cut larger, churns, then shrinks to nothing;
// every step is compared with the vector.
TEST_F(OrderListModel, FollowsAVectorThroughGrowthChurnAndShrinking) {
    struct TPhase {
        int AddPercent, MovePercent; // the rest removes
        std::size_t Until;           // a length, or a number of steps for churn
        bool Grow;
    };
    const TPhase phases[] = {{75, 15, 5000, true}, {20, 60, 6000, false}, {5, 25, 0, false}};
    bool sawLargerBlocks = false;
    for (const TPhase& phase : phases) {
        for (std::size_t step = 0;; ++step) {
            if (phase.Grow ? Model.size() >= phase.Until : phase.Until ? step >= phase.Until : Model.empty())
                break;
            const std::size_t dice = Random(100);
            if (dice < std::size_t(phase.AddPercent) || Model.empty()) {
                TItem* item = Out.empty() || Random(2) == 0 ? NewItem() : Out.back();
                if (!Out.empty() && item == Out.back()) Out.pop_back();
                Add(item);
            } else if (dice < std::size_t(phase.AddPercent + phase.MovePercent)) {
                const std::size_t from = Random(Model.size());
                // Far moves, places past the end (the last place), and moves to a neighbour.
                std::size_t to = Random(Model.size() + 8);
                if (const std::size_t d = Random(5); Random(3) == 0) to = from + d >= 2 ? from + d - 2 : 0;
                Move(from, to);
            } else {
                Out.push_back(Remove(Random(Model.size())));
            }
            sawLargerBlocks = sawLargerBlocks || List.BlockSize() > TOrderListCore::MinBlockSize;
            ASSERT_NO_FATAL_FAILURE(CheckSome(Out.empty() ? nullptr : Out.back())) << "step " << step;
            if (step % 211 == 0) {
                ASSERT_NO_FATAL_FAILURE(CheckAll()) << "step " << step;
            }
        }
        ASSERT_NO_FATAL_FAILURE(CheckAll());
    }
    EXPECT_TRUE(sawLargerBlocks) << "the run should reach a length whose blocks are cut larger";
    EXPECT_EQ(List.BlockSize(), TOrderListCore::MinBlockSize);
    EXPECT_EQ(List.begin(), List.end());
    // Everything left: the elements can join again.
    for (TItem* item : Out)
        Add(item);
    CheckAll();
}

// Turning the order round and moving elements far away write into the slots of elements other
// than the moved one only when blocks are cut or joined: about once per move at most, however
// long the list and however far the moves.
TEST_F(OrderListModel, MovesRarelyWriteIntoOtherElements) {
    constexpr std::size_t n = 3000;
    for (std::size_t i = 0; i < n; ++i)
        Add(NewItem());
    std::size_t moves = 0, othersWritten = 0;
    auto move = [&](std::size_t from, std::size_t to) {
        std::vector<TOrderSlot> before;
        for (const auto& item : Pool)
            before.push_back(item->Slot);
        TItem* moved = Model[from];
        Move(from, to);
        ++moves;
        for (std::size_t i = 0; i < Pool.size(); ++i)
            if (Pool[i].get() != moved &&
                (Pool[i]->Slot.Block != before[i].Block || Pool[i]->Slot.Hint != before[i].Hint))
                ++othersWritten;
    };
    const std::vector<TItem*> original = Model;
    for (std::size_t i = 0; i < n; ++i)
        move(List.Rank(original[i]), n - 1 - i);
    ASSERT_NO_FATAL_FAILURE(CheckAll());
    EXPECT_EQ(Model, std::vector<TItem*>(original.rbegin(), original.rend()));
    for (std::size_t i = 0; i < n; ++i)
        move(Random(n), Random(n));
    ASSERT_NO_FATAL_FAILURE(CheckAll());
    EXPECT_LE(othersWritten, 2 * moves);
}

TEST(OrderList, AnElementOfAnotherListIsNotFoundAndLeavesWithTheListItWasIn) {
    TItem a, b, c;
    TItems second;
    second.Add(&c);
    {
        TItems first;
        first.Add(&a);
        first.Add(&b);
        EXPECT_FALSE(second.Contains(&a));
        EXPECT_EQ(second.Rank(&a), 1u);
        EXPECT_EQ(second.Next(&c), nullptr);
        second.Move(&a, 0);
        second.Remove(&b);
        EXPECT_EQ(std::vector<TItem*>(first.begin(), first.end()), (std::vector<TItem*>{&a, &b}));
        EXPECT_EQ(std::vector<TItem*>(second.begin(), second.end()), std::vector<TItem*>{&c});
        first.Move(&b, 7);
        EXPECT_EQ(first.At(1), &b) << "a place past the end is the last one";
        first.Move(&b, 0);
        EXPECT_EQ(first.Rank(&a), 1u);
    }
    EXPECT_EQ(a.Slot.Block, nullptr);
    second.Add(&b);
    second.Add(&a);
    EXPECT_EQ(std::vector<TItem*>(second.begin(), second.end()), (std::vector<TItem*>{&c, &b, &a}));
    second.Remove(&c);
    EXPECT_EQ(second.First(), &b);
    EXPECT_EQ(second.Prev(&b), nullptr);
    EXPECT_EQ(second.Next(&b), &a);
}
