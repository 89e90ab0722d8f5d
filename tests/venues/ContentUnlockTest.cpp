/*
 * Checks the rule that opens locked stream content after a course: the threshold made from
 * probability and IQ, the one item that is tried, and the number of random draws used. The tests
 * build a small slot by hand, seed the generator and compare the next draw with the sequence that
 * seed gives, so an extra or missing roll shows. A roll runs from 1 to 100 and must be below the
 * threshold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Random.h"
#include "scenes/venues/ContentUnlock.h"

namespace {

using content_unlock::UnlockRule;

// Songs are content type 2. The list maps a course to its group, so course 3 opens from group 4;
// the last two numbers make course 1 flip a coin that can send it to group 2.
constexpr UnlockRule kKaraoke{2, {0, 1, 3, 4}, 1, 2};
// Dances are type 3; course and group have the same number and there is no coin.
constexpr UnlockRule kDance{3, {0, 1, 2, 3}};
// Keeps the rolls repeatable. This matters even for probability 1.0: at IQ 0 the threshold is 100,
// and a roll of 100 is not below it.
constexpr long kSeed = 1700000000;

engine::Value item(const char* name, engine::Value lock, double probability) {
    return engine::Value(engine::ValueDict{{"casterName", engine::Value(name)},
                                           {"casterLock", std::move(lock)},
                                           {"casterExp", engine::Value(7)},
                                           {"probability", engine::Value(probability)}});
}

engine::Value group(engine::ValueList items) {
    return engine::Value(engine::ValueDict{{"casterList", engine::Value(std::move(items))}});
}

// A slot with `types` content types, each of `groups` groups of one locked, sure item.
engine::Value slotWith(int types, int groups, long long iq = 0) {
    engine::ValueList casterList;
    for (int t = 0; t < types; ++t) {
        engine::ValueList list;
        for (int g = 0; g < groups; ++g)
            list.push_back(group({item("sure", engine::Value(0), 1.0)}));
        casterList.emplace_back(std::move(list));
    }
    return engine::Value(engine::ValueDict{
        {"CasterList", engine::Value(std::move(casterList))},
        {"attribute", engine::Value(engine::ValueList{engine::Value(10), engine::Value(iq)})}});
}

// Returns a reference into `slot`, so assigning to it replaces the group. The type and group must
// exist, because the lookups are dereferenced unchecked.
engine::Value& groupAt(engine::Value& slot, int type, int g) {
    return *slot.findPath("CasterList")->findAt(type)->findAt(g);
}

// The draws a seed gives, in order.
std::vector<long> drawsOf(long seed, int count) {
    engine::seedRandom(seed);
    std::vector<long> draws;
    for (int i = 0; i < count; ++i) draws.push_back(engine::nextRandom());
    // Seeding again rewinds the generator, so the code run next gets exactly the draws returned
    // here.
    engine::seedRandom(seed);
    return draws;
}

// A seed whose first draw has the parity asked for.
long seedWithFirstDraw(bool odd) {
    for (long seed = kSeed;; ++seed) {
        if ((drawsOf(seed, 1)[0] % 2 == 1) == odd) return seed;
    }
}

TEST(UnlockThreshold, AddsTheSinglePrecisionPercentToATenthOfIQ) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Held as long long so that `2 * kIntMax` in the last row does not overflow.
    constexpr long long kIntMax = std::numeric_limits<int>::max();
    const struct {
        double probability;
        long long iq;
        long long threshold;
    } cases[] = {
        {0.3, 25, 32},
        {0.53, 0, 52},
        {0.59, 0, 58},
        {0.29, 0, 29},
        {0.0, 19, 1},
        {0.0, 20, 2},
        {1.0, 9, 100},
        {1.0, 10, 101},
        {std::nan(""), 30, 3},
        {kInf, 30, 3},
        {-kInf, 0, 0},
        {1e30, 0, kIntMax},
        {-1e30, 0, std::numeric_limits<int>::min()},
        {0.0, std::numeric_limits<long long>::max(), kIntMax},
        {1e30, std::numeric_limits<long long>::max(), 2 * kIntMax},
    };
    // The percent is a float product cut to a whole number: 0.53 falls just under 53 and gives 52,
    // whereas 0.29 rounds to 29. IQ adds whole tenths, so 0.3 with IQ 25 is 30 + 2. NaN and
    // infinity count as 0, and each part is clamped to the int range before the sum.
    for (const auto& c : cases) {
        EXPECT_EQ(content_unlock::unlockThreshold(c.probability, c.iq), c.threshold)
            << c.probability << " with IQ " << c.iq;
    }
}

TEST(ContentUnlock, UnlocksStrictlyBelowTheThreshold) {
    const long roll = drawsOf(kSeed, 1)[0] % 100 + 1;
    // The extra 0.001 in the probability keeps the cut from losing a percent: a roll of 52 needs a
    // threshold of 53, which 0.531 gives and 0.53 would not.
    for (const bool below : {true, false}) {
        engine::Value slot = slotWith(4, 4);
        // With IQ 0 the threshold is the percent itself: roll + 1 unlocks, roll does not.
        const double probability = static_cast<double>(below ? roll + 1 : roll) / 100.0 + 0.001;
        groupAt(slot, 3, 2) = group({item("探戈", engine::Value("0"), probability)});
        // The first pass has used up the draw, so the second needs the seed set again.
        engine::seedRandom(kSeed);
        const auto unlocked = content_unlock::tryUnlock(slot, kDance, 2);
        const engine::Value& tried = slot.atPath("CasterList/3/2/casterList/0");
        if (below) {
            EXPECT_EQ(unlocked, "探戈");
            EXPECT_EQ(tried["casterLock"], engine::Value(1)) << "written as the integer 1";
        } else {
            EXPECT_FALSE(unlocked);
            EXPECT_EQ(tried["casterLock"], engine::Value("0"));
        }
        EXPECT_EQ(tried["casterExp"], engine::Value(7));
    }
}

TEST(ContentUnlock, TriesOnlyTheFirstLockedItemOfTheGroup) {
    engine::Value slot = slotWith(4, 4);
    // Both the integer 1 and the text "1" count as open, so c is the first locked item. Item d
    // would unlock easily but must not be reached.
    groupAt(slot, 3, 1) =
        group({item("a", engine::Value(1), 1.0), item("b", engine::Value("1"), 1.0),
               item("c", engine::Value(0), 0.0), item("d", engine::Value(0), 1.0)});
    const std::vector<long> draws = drawsOf(kSeed, 2);
    EXPECT_FALSE(content_unlock::tryUnlock(slot, kDance, 1)) << "item c never unlocks at IQ 0";
    EXPECT_EQ(slot.atPath("CasterList/3/1/casterList/3/casterLock"), engine::Value(0));
    EXPECT_EQ(engine::nextRandom(), draws[1]) << "one roll drawn";
}

TEST(ContentUnlock, DrawsNothingWithoutACandidate) {
    // Four ways to have nothing to try: every item open, an empty group, no type 3 at all, and a
    // type 3 without group 2.
    engine::Value unlocked = slotWith(4, 4);
    groupAt(unlocked, 3, 2) = group({item("a", engine::Value(1), 1.0)});
    engine::Value emptyGroup = slotWith(4, 4);
    groupAt(emptyGroup, 3, 2) = group({});
    engine::Value noDances = slotWith(3, 5);
    engine::Value fewGroups = slotWith(4, 2);
    for (engine::Value* slot : {&unlocked, &emptyGroup, &noDances, &fewGroups}) {
        const engine::Value before = *slot;
        const std::vector<long> draws = drawsOf(kSeed, 1);
        EXPECT_FALSE(content_unlock::tryUnlock(*slot, kDance, 2));
        EXPECT_EQ(*slot, before);
        EXPECT_EQ(engine::nextRandom(), draws[0]) << "no roll drawn";
    }
}

TEST(ContentUnlock, FlipsACoinOnEveryKaraokeCourseOne) {
    for (const bool odd : {true, false}) {
        engine::Value slot = slotWith(4, 5);
        // Group 2 is all open: an odd flip finds nothing even though group 1 is locked.
        groupAt(slot, 2, 2) = group({item("open", engine::Value(1), 1.0)});
        const long seed = seedWithFirstDraw(odd);
        const std::vector<long> draws = drawsOf(seed, 3);
        const auto unlocked = content_unlock::tryUnlock(slot, kKaraoke, 1);
        // An even flip stays with group 1, whose item is locked, and opens it. The odd case has
        // then used one draw and the even case two.
        EXPECT_EQ(unlocked.has_value(), !odd);
        EXPECT_EQ(engine::nextRandom(), draws[odd ? 1 : 2]) << "the flip, then a roll only for a "
                                                               "candidate";
    }
    engine::Value slot = slotWith(4, 5);
    const std::vector<long> draws = drawsOf(kSeed, 2);
    EXPECT_TRUE(content_unlock::tryUnlock(slot, kKaraoke, 3));
    EXPECT_EQ(slot.atPath("CasterList/2/4/casterList/0/casterLock"), engine::Value(1));
    EXPECT_EQ(engine::nextRandom(), draws[1]) << "no flip on other courses";
}

}  // namespace
