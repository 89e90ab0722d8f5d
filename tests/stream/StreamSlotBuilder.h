/*
 * Builds the save data the stream tests run on and fixes the clock and log around them. Small
 * helpers make fans, content items and talents, which are nested into a slot and the slot into a
 * root, in the shape the rules read by path. Tests then overwrite single entries. Numbers are
 * stored partly as text and partly as numbers, so the rules have to read both.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/Value.h"

// Small save roots for the stream's rules: one slot with the keys a stream reads, values given
// by the test.
namespace stream_test {

inline engine::Value list(std::initializer_list<engine::Value> values) {
    return engine::Value(engine::ValueList(values));
}

// Five lines, matching the draw of a line index from 0 to 4. The name is part of each line, so a
// line can be traced to its fan.
inline engine::Value fan(const std::string& name, long long giftNum) {
    engine::ValueList talk;
    for (int i = 0; i < 5; ++i) talk.emplace_back(name + " line " + std::to_string(i));
    return engine::Value(engine::ValueDict{{"fansName", name},
                                           {"fansPic", "fans/avatar"},
                                           {"giftNum", std::to_string(giftNum)},
                                           {"talkList", engine::Value(talk)}});
}

// Five pools: 150 fans in each audience pool, 25 haters.
inline engine::Value fanPools() {
    // Pool and position are in the name: "p4f24" is the last hater. The sizes must cover the
    // draws, which go up to 149 for viewers and 24 for haters.
    engine::ValueList pools;
    for (int pool = 0; pool < 5; ++pool) {
        engine::ValueList fans;
        const int count = pool < 4 ? 150 : 25;
        for (int i = 0; i < count; ++i) {
            fans.push_back(fan("p" + std::to_string(pool) + "f" + std::to_string(i), 0));
        }
        pools.emplace_back(fans);
    }
    return engine::Value(pools);
}

inline engine::Value contentItem(int exp, int maxExp) {
    return engine::Value(engine::ValueDict{{"casterName", "item"},
                                           {"casterImg", "caster/item.png"},
                                           {"casterExp", std::to_string(exp)},
                                           {"maxExp", maxExp}});
}

// Four stream types of one group with one item each.
inline engine::Value casterList(int exp = 0, int maxExp = 300) {
    // The nesting is type, group, item, so the item of type 3 has its proficiency at
    // CasterList/3/0/casterList/0/casterExp. All four types start with the same values.
    engine::ValueList types;
    for (int type = 0; type < 4; ++type) {
        engine::ValueDict group{{"casterTypeName", "group"},
                                {"casterList", list({contentItem(exp, maxExp)})}};
        types.push_back(list({engine::Value(group)}));
    }
    return engine::Value(types);
}

// Time is in hours and 8 falls on the first day. No agent is hired, no talent is owned and
// proficiency is 0, so a test sees only the contributions it adds itself. The banNum entries all
// differ, which makes a mixed-up index visible.
inline engine::Value slot(int time = 8) {
    return engine::Value(engine::ValueDict{
        {"id", "0"},
        {"time", std::to_string(time)},
        {"fireTime", "0"},
        {"money", "2000"},
        {"power", "40"},
        {"attribute", list({20, 0, 0, 0, 0, 0})},
        {"attributeExp", list({0, 0, 0, 0, 0, 0})},
        {"banNum", list({1, 2, 3, 4, 5})},
        {"fansNum1", "0"},
        {"fansNum2", "0"},
        {"fansNum3", "0"},
        {"peopleNum", "0"},
        {"giftList", list({"0", "0", "0", "0", "0", "0"})},
        {"setAgent", "0"},
        {"agentList", list({engine::Value(engine::ValueDict{{"agentLv", "1"}, {"agentExp", 0}})})},
        {"haveTalent", list({})},
        {"CasterList", casterList()},
        {"fans", fanPools()},
    });
}

inline engine::Value agentWith(std::initializer_list<engine::Value> talents) {
    return engine::Value(engine::ValueDict{{"talentList", list(talents)}});
}

// The amount is a free value because heat talents use whole numbers and share talents use
// fractions.
inline engine::Value agentTalent(int type, int attributeType, engine::Value amount) {
    return engine::Value(engine::ValueDict{{"talentType", type},
                                           {"talentAttributeType", attributeType},
                                           {"talentAttributeNum", std::move(amount)}});
}

// selectLoad "0" points at the single save. The catalogue lists are empty, so a test that hires an
// agent has to fill agentList too.
inline engine::Value root(engine::Value slot) {
    return engine::Value(engine::ValueDict{{"selectLoad", "0"},
                                           {"allSave", list({std::move(slot)})},
                                           {"agentList", list({})},
                                           {"personTalent", list({})},
                                           {"randEvent", list({})}});
}

// Returns a reference into the root, so changes through it reach the save; it must not outlive the
// root.
inline engine::Value& slotOf(engine::Value& root) {
    return *root.findPath("allSave/0");
}

// Replaces an existing entry and does not create one: the path has to be present, since the result
// of the lookup is dereferenced directly.
inline void set(engine::Value& target, const std::string& path, engine::Value value) {
    *target.findPath(path) = std::move(value);
}

// A quiet log and the fixed clock, so the rolls of a test repeat.
class StreamRulesTest : public ::testing::Test {
  protected:
    // Also the seed the rules use under this clock, so tests can replay the same rolls with
    // srand48.
    static constexpr long long kEpoch = 1700000000;

    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Clock::useManual(kEpoch);
    }
    // Clock and log settings are shared by the whole process, so they are put back for the tests
    // that follow.
    void TearDown() override {
        engine::Clock::useReal();
        engine::Log::setEchoToStderr(true);
    }
};

}  // namespace stream_test
