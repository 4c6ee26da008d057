/*
 * Drives the update bracket, a Begin/End nesting counter, through its three kinds and its scope
 * guard, and checks Store, which assigns a field and answers whether it changed. Trace turns a
 * string of calls into a string of End answers plus a final active flag, so each table row states
 * one behaviour. For example, Counted with "BEE" gives "1!-": the first End closes, the second is
 * refused, and the bracket is left closed. CountedLenient accepts an unmatched End as a close, and
 * Flag does not nest, so one End closes any number of Begins.
 */
#include "platform/core/UpdateBracket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = TUpdateBracket::TKind;

// Runs a sequence of 'B' (Begin) and 'E' (End) and writes what each End answered: '1' when the
// bracket closed, '0' when it stayed open, '!' when the End was refused.
std::string Trace(K kind, const std::string& steps) {
    TUpdateBracket bracket(kind);
    std::string out;
    for (char step : steps) {
        if (step == 'B') {
            bracket.Begin();
            continue;
        }
        // A refused End must not stop the trace, so the error becomes a '!' and the remaining
        // steps still run.
        try {
            out += bracket.End() ? '1' : '0';
        } catch (const EUpdateBracketError&) {
            out += '!';
        }
    }
    return out + (bracket.Active() ? "+" : "-");
}

} // namespace

TEST(UpdateBracket, EachKindClosesWhereItsCallersExpect) {
    struct Case {
        K kind;
        const char* steps;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {K::Counted, "BE", "1-"},
        {K::Counted, "BBEE", "01-"},
        {K::Counted, "BBE", "0+"},
        {K::Counted, "E", "!-"},
        {K::Counted, "BEE", "1!-"},
        {K::CountedLenient, "BBEE", "01-"},
        {K::CountedLenient, "E", "1-"},
        {K::CountedLenient, "BEEBE", "111-"},
        {K::Flag, "BBE", "1-"},
        {K::Flag, "E", "0-"},
        {K::Flag, "BEE", "10-"},
    };
    for (const Case& c : cases) EXPECT_EQ(Trace(c.kind, c.steps), c.expected) << c.steps;
}

TEST(UpdateBracket, MisuseIsReportedByName) {
    TUpdateBracket bracket;
    try {
        (void)bracket.End();
        FAIL() << "an End without a Begin was accepted";
    } catch (const EUpdateBracketError& e) {
        EXPECT_STREQ(e.what(), "EndUpdate without BeginUpdate");
    }
}

TEST(UpdateBracket, ScopeHoldsTheBracketOpenOnEveryPath) {
    TUpdateBracket bracket;
    try {
        TUpdateScope scope(bracket);
        EXPECT_TRUE(bracket.Active());
        {
            TUpdateScope inner(bracket);
            EXPECT_EQ(bracket.Depth(), 2u);
        }
        // Throwing past both scopes must still End each of them, leaving the bracket closed.
        throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(bracket.Active());
}

TEST(Store, AnswersWhetherTheFieldChanged) {
    int field = 3;
    EXPECT_FALSE(Store(field, 3));
    EXPECT_TRUE(Store(field, 4));
    EXPECT_EQ(field, 4);
    std::string text = "a";
    EXPECT_TRUE(Store(text, std::string("b")));
    // A string literal is compared with the stored string, so an equal value reports no change.
    EXPECT_FALSE(Store(text, "b"));
    EXPECT_EQ(text, "b");
}
