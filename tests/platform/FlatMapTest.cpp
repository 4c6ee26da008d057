#include "platform/core/FlatMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>

namespace {

struct TIdentity {
    std::size_t operator()(std::uint32_t k) const { return k; }
};
// Everything in a handful of homes: long runs that wrap round the end of the table, where an
// erase has to move the right entries back.
struct TCrowded {
    std::size_t operator()(std::uint32_t k) const { return (k % 3) * 5 + 13; }
};

template <class Hash> void CompareWithModel(unsigned seed, std::uint32_t keyRange) {
    TFlatMap<std::uint32_t, int, Hash> map;
    std::map<std::uint32_t, int> model;
    std::mt19937 random(seed);
    for (int step = 0; step < 20000; ++step) {
        const std::uint32_t key = random() % keyRange;
        switch (random() % 4) {
        case 0:
        case 1:
            map[key] = step;
            model[key] = step;
            break;
        case 2:
            ASSERT_EQ(map.Erase(key), model.erase(key) == 1) << "step " << step;
            break;
        default: {
            const int* found = map.Find(key);
            const auto it = model.find(key);
            ASSERT_EQ(found != nullptr, it != model.end()) << "step " << step << " key " << key;
            if (found) {
                ASSERT_EQ(*found, it->second) << "step " << step;
            }
        }
        }
        ASSERT_EQ(map.Size(), model.size());
    }
    // Every entry of the model is found, and nothing else is there.
    std::map<std::uint32_t, int> seen;
    map.ForEach([&](std::uint32_t k, int v) { seen[k] = v; });
    EXPECT_EQ(seen, model);
    for (const auto& [k, v] : model) {
        ASSERT_NE(map.Find(k), nullptr) << k;
        EXPECT_EQ(*map.Find(k), v);
    }
}

TEST(FlatMap, InsertsErasesAndFindsLikeAnOrderedMapOverRandomRuns) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        CompareWithModel<TIdentity>(seed, 300);  // dense keys: the table grows and shrinks in use
        CompareWithModel<TIdentity>(seed, 1u << 30); // sparse keys
        CompareWithModel<TCrowded>(seed, 200);   // every key collides with a third of the others
    }
}

// A value destroyed by Erase (or Clear) may look the map up from its destructor, as a window's
// handler can reach the window system while the window goes: it finds the table whole.
TEST(FlatMap, AnErasedValueIsDestroyedAfterTheTableIsWholeAgain) {
    struct TProbe {
        std::function<void()> OnDestroy;
        ~TProbe() {
            if (OnDestroy) OnDestroy();
        }
    };
    TFlatMap<std::uint32_t, std::unique_ptr<TProbe>, TCrowded> map;
    for (std::uint32_t k = 0; k < 12; ++k)
        map[k] = std::make_unique<TProbe>();
    TProbe* kept = map.Find(7)->get();
    int checks = 0;
    (*map.Find(1))->OnDestroy = [&] {
        ++checks;
        EXPECT_EQ(map.Find(1), nullptr);
        EXPECT_EQ(map.Size(), 11u);
        for (std::uint32_t k = 0; k < 12; ++k)
            if (k != 1) {
                EXPECT_NE(map.Find(k), nullptr) << k;
            }
    };
    EXPECT_TRUE(map.Erase(1));
    EXPECT_FALSE(map.Erase(1));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(map.Find(7)->get(), kept) << "what a value points at stays where it is";

    (*map.Find(4))->OnDestroy = [&] {
        ++checks;
        EXPECT_TRUE(map.Empty());
        EXPECT_EQ(map.Find(7), nullptr);
    };
    map.Clear();
    EXPECT_EQ(checks, 2);
    map[5] = nullptr;
    EXPECT_EQ(map.Size(), 1u) << "a cleared map takes entries again";
}

} // namespace
