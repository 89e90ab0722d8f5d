/*
 * Exercises what the end of a stream does to the save slot: the hired agent's hours, the gift
 * tasks, the income and the final write-back. Most tests fill a slot and a stream state by hand,
 * call a rule and read the slot back by path. The last one chains set-up, thirty ticks, tasks and
 * write-back in playing order; set-up clears the gift counts, so they are filled after it. The
 * fixture is fresh for each test, but loops inside a test share its slot unless they copy it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "scenes/stream/CommentRows.h"
#include "scenes/stream/StreamEnd.h"
#include "scenes/stream/StreamSetup.h"
#include "scenes/stream/StreamTick.h"
#include "tests/stream/StreamSlotBuilder.h"

using engine::Value;
using stream::StreamState;
namespace st = stream_test;

namespace {

class StreamEndTest : public st::StreamRulesTest {
  protected:
    // Progress keeps the kind the caller passes, number or text, because the rule has to count on
    // from either. State "0" is an open task and turns to "1" once progress reaches the target.
    static Value task(int type, int kind, int target, Value progress = 0) {
        return Value(engine::ValueDict{{"taskType", type},
                                       {"taskAttributeType", kind},
                                       {"taskNumType", target},
                                       {"taskResultText", std::move(progress)},
                                       {"taskState", "0"}});
    }

    StreamState state;
    Value slot = st::slot(8);
    // One agent in the catalogue.
    Value root = [] {
        Value r = st::root({});
        (*r.dict())["agentList"] = st::list({st::agentWith({})});
        return r;
    }();
};

}  // namespace

TEST_F(StreamEndTest, TheHiredAgentGainsTheHoursAndLevelsUpToTen) {
    struct Case {
        Value level;
        long long hours;
        int played;
        long long newHours;
        Value newLevel;
    };
    // Played hours are added first and the level follows from the sum: 995 + 5 = 1000 lifts 10 to
    // 11, and 250 hours give 3, which fits hours / 100 + 1. By that formula 1495 hours would give
    // 15, but level 11 stays put. The new level is expected as text even where a number went in.
    const Case cases[] = {
        {"10", 995, 5, 1000, "11"},
        {"11", 995, 500, 1495, "11"},  // no longer recomputed
        {3, 250, 0, 250, "3"},
    };
    // The hired number counts from one, so "1" picks entry 0 both in the slot's list and in the
    // catalogue.
    for (const Case& c : cases) {
        (*slot.dict())["setAgent"] = "1";
        st::set(slot, "agentList/0/agentLv", c.level);
        st::set(slot, "agentList/0/agentExp", c.hours);
        stream::advanceAgent(root, slot, c.played);
        EXPECT_EQ(slot.atPath("agentList/0/agentExp"), Value(c.newHours));
        EXPECT_EQ(slot.atPath("agentList/0/agentLv"), c.newLevel);
    }
    // No agent, or one the list does not hold.
    for (const char* hired : {"0", "2", "-1"}) {
        // Comparing the whole slot rather than the two agent fields also catches a stray write
        // elsewhere.
        Value before = st::slot(8);
        (*before.dict())["setAgent"] = hired;
        Value after = before;
        stream::advanceAgent(root, after, 9);
        EXPECT_EQ(after, before) << hired;
    }
}

TEST_F(StreamEndTest, GiftTasksCountTheirKindAndAreDoneAtTheTarget) {
    (*slot.dict())["taskList"] =
        st::list({task(0, 5, 3, 1), task(1, 5, 3), task(0, 0, 100, "90"), task(0, 9, 1)});
    // Task 0 starts at 1 and gains the 2 gifts of kind 5 twice, giving 5 against a target of 3.
    // Task 1 has another task type, so its progress stays 0. Task 2 goes from "90" to 102 with the
    // 12 gifts of kind 0. Task 3 asks for kind 9, outside the six counts, and index 7 is outside
    // the list; both are passed over.
    state.gifts = {12, 0, 0, 0, 0, 2};
    for (auto [first, second] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{3, 7}}) {
        // A fresh copy per pair keeps the progress of one round out of the next.
        Value copy = slot;
        (*copy.dict())["setTask"] = st::list({first, second});
        stream::advanceGiftTasks(copy, state);
        if (first == 0) {  // both entries naming one task count twice
            EXPECT_EQ(copy.atPath("taskList/0/taskResultText"), Value(5));
            EXPECT_EQ(copy.atPath("taskList/0/taskState"), Value("1"));
        } else if (first == 1) {
            EXPECT_EQ(copy.atPath("taskList/1/taskResultText"), Value(0));
            EXPECT_EQ(copy.atPath("taskList/2/taskResultText"), Value(102));
            EXPECT_EQ(copy.atPath("taskList/2/taskState"), Value("1"));
        } else {
            EXPECT_EQ(copy.atPath("taskList/3"), slot.atPath("taskList/3"));
        }
    }
}

TEST_F(StreamEndTest, IncomeAndShareOfTheGiftValue) {
    state.isDiscount = 0.6f;
    EXPECT_EQ(stream::income(state), 0);
    EXPECT_EQ(stream::sharePercent(state), 60);
    state.gifts = {0, 0, 0, 10, 0, 0};
    // Ten gifts of kind 3 at 100 each make 1000, of which the 0.6 share is 600.
    EXPECT_EQ(stream::income(state), 600);
    state.isDiscount = 0.7f;
    state.gifts = {7, 0, 0, 0, 0, 0};
    EXPECT_EQ(stream::income(state), 4);  // 4.9 cut
    // As a float 0.7 lies slightly below 0.7, so cutting a wider product would give 69; the
    // percentage must still read 70.
    EXPECT_EQ(stream::sharePercent(state), 70);
}

TEST_F(StreamEndTest, WriteBackStoresTheOutcomeInItsKinds) {
    (*slot.dict())["money"] = "1500";
    (*slot.dict())["peopleNum"] = "300";
    (*slot.dict())["giftList"] = st::list({"1", 2, "3", "4", "5", "6"});
    (*slot.dict())["CasterList"] = st::casterList(40, 300);
    state.fansNum1 = 11;
    state.fansNum2 = 22;
    state.fansNum3 = 33;
    // Worth 10 * 1 + 2 * 500 = 1010, so the 0.6 share adds 606 to the money. The same counts are
    // added to the stored gift list entry by entry.
    state.gifts = {10, 0, 0, 0, 0, 2};
    // These four land in banNum entries 0, 1, 2 and 3. Entry 4 keeps its old 5, because a stream
    // of type 0 uses entry 2 for the sure gift.
    state.banStopInt = 7;
    state.banDoubleInt = 8;
    state.banUnknownInt = 9;
    state.banQuarrelInt = 6;
    state.allPeopleNum = 301;
    state.isDiscount = 0.6f;
    state.selectFirstType = 0;
    // Above the maximum on purpose: write-back caps the state's own value as well as the stored
    // one.
    state.selectTypeExp = 350;
    state.selectTypeMaxExp = 300;
    // Stamina may end below zero in the state, but the slot gets no less than "0".
    state.powerInt = -4;
    state.timeInt = 12;
    stream::writeBack(state, slot);

    EXPECT_EQ(slot["fansNum1"], Value("11"));
    EXPECT_EQ(slot["fansNum3"], Value("33"));
    EXPECT_EQ(slot["giftList"], st::list({"11", "2", "3", "4", "5", "8"}));
    EXPECT_EQ(slot["banNum"], st::list({7, 8, 9, 6, 5}));
    EXPECT_EQ(slot["peopleNum"], Value("301"));
    EXPECT_EQ(slot["money"], Value(std::to_string(1500 + 606)));
    EXPECT_EQ(slot.atPath("CasterList/0/0/casterList/0/casterExp"), Value("300"));
    EXPECT_EQ(state.selectTypeExp, 300);
    EXPECT_EQ(slot["power"], Value("0"));
    EXPECT_EQ(slot["time"], Value("12"));
}

TEST_F(StreamEndTest, WriteBackByStreamTypeAndBestAudience) {
    (*slot.dict())["peopleNum"] = "300";
    state.allPeopleNum = 300;
    state.selectFirstType = 3;
    // For type 3 the sure gift goes to entry 4 instead, which leaves entry 2 at the builder's 3.
    state.banUnknownInt = 0;
    state.selectTypeExp = 999;
    state.selectTypeMaxExp = 300;
    stream::writeBack(state, slot);
    EXPECT_EQ(slot["peopleNum"], Value("300"));
    EXPECT_EQ(slot["banNum"], st::list({0, 0, 3, 0, 0}));
    EXPECT_EQ(slot.atPath("CasterList/3/0/casterList/0/casterExp"), Value("300"));

    state.selectFirstType = 1;  // online games keep their proficiency uncapped
    // Set again because write-back may already have lowered it to the maximum of 300.
    state.selectTypeExp = 999;
    stream::writeBack(state, slot);
    EXPECT_EQ(slot.atPath("CasterList/1/0/casterList/0/casterExp"), Value("999"));
}

// Near 123 billion neighbouring float values lie 8192 apart, so adding the 300 for one gift of
// kind 5 in float would lose the exact sum. The income is cut to whole money first and then added
// as an integer.
TEST_F(StreamEndTest, ALargeBalanceTakesTheIncomeInWholeMoney) {
    (*slot.dict())["money"] = "123456789012";
    state.isDiscount = 0.6f;
    state.gifts = {1, 0, 0, 0, 0, 0};
    stream::writeBack(state, slot);
    EXPECT_EQ(slot["money"], Value("123456789012"));  // 0.6 cut to nothing
    state.gifts = {0, 0, 0, 0, 0, 1};
    stream::writeBack(state, slot);
    EXPECT_EQ(slot["money"], Value("123456789312"));
}

// Counts at the ends of the range, from a file anyone can edit, run a whole stream's arithmetic
// without overflow (the sanitizers watch) and come back held at those ends.
TEST_F(StreamEndTest, ExtremeSaveValuesStayWithinTheirRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Both ends of int, then a number too long even for 64 bits, which tests the reading of the
    // text as well as the sums.
    for (const char* extreme : {"2147483647", "-2147483648", "99999999999999999999"}) {
        Value s = st::slot(8);
        for (const char* key : {"fansNum1", "fansNum2", "fansNum3", "power", "peopleNum", "time"}) {
            (*s.dict())[key] = extreme;
        }
        (*s.dict())["attribute"] = st::list({extreme, extreme, extreme, extreme, extreme, extreme});
        (*s.dict())["CasterList"] = st::casterList(0, kMax);
        st::set(s, "CasterList/0/0/casterList/0/casterExp", extreme);
        (*s.dict())["giftList"] = st::list({extreme, extreme, extreme, extreme, extreme, extreme});
        (*s.dict())["money"] = "9223372036854775807";
        stream::setUpStream(state, root, s, {.type = 0, .trending = 2});
        state.gifts = {kMax, kMax, kMax, kMax, kMax, kMax};
        // Set by hand because set-up carries this total over rather than clearing it.
        state.allFansNum = kMax;
        stream::GiftEffects effects;
        auto rows = stream::startingRows(stream::drawStart(state));
        // Thirty ticks are enough to reach the heart step of every fifth tick and the hour step of
        // every tenth.
        for (int i = 0; i < 30; ++i) {
            stream::runTick(state, s, effects, {});
            stream::stepRows(state, rows, s, effects);
        }
        stream::advanceGiftTasks(s, state);
        stream::writeBack(state, s);
        // The balance starts at the 64-bit maximum, so added income has to be held there instead
        // of wrapping to a negative sum.
        EXPECT_EQ(s["money"], Value("9223372036854775807")) << extreme;
        EXPECT_GE(s["power"].asInt64(), 0) << extreme;
        EXPECT_LE(stream::fanLevel(s.atPath("fans/0/0/giftNum").asInt64()), 10);
    }
}
