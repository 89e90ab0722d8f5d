/*
 * Builds the save that the venue tests play on and the random draws they expect. `save()` starts
 * from the sample save and replaces slot 0, the courses and the agents, so a test that selects
 * another slot fills it with `slotAt()` itself. Prices and experience differ by position, which
 * lets a test tell which course or attribute was touched. `drawsAt()` repeats the generator's
 * first numbers for a given clock value.
 */
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data/Value.h"
#include "save/Keys.h"
#include "tests/support/SampleSave.h"

// A crafted save for the venues: 24 courses (price 100 + position, stamina 10, 3 hours), three
// agents with their talents, and slot 0 played at 10:00 with money, stamina and experience.
namespace venue_fixture {

inline constexpr long long kClock = 1700000000;
inline constexpr int kCoursePower = 10;
inline constexpr int kCourseHours = 3;

inline long long coursePrice(int position) {
    return 100 + position;
}

inline engine::Value talent(int type, int attribute, engine::Value number) {
    return engine::Value(engine::ValueDict{{keys::kTalentType, type},
                                           {keys::kTalentAttributeType, attribute},
                                           {keys::kTalentAttributeNum, std::move(number)},
                                           {keys::kTalentText, "天赋"}});
}

// An agent whose first talent adds to `lessonAttribute` and whose second raises `raiseAttribute`.
inline engine::Value agent(int position, int lessonAttribute, int lessonNumber, int raiseAttribute,
                           int raiseNumber, long long price = 1000) {
    // Ids and names count from one while `position` counts from zero, so a kSetAgent of "3" means
    // the agent at position 2.
    const std::string name = "经纪人" + std::to_string(position + 1);
    return engine::Value(engine::ValueDict{
        {keys::kAgentId, std::to_string(position + 1)},
        {keys::kAgentName, name},
        {keys::kAgentAge, 30},
        {keys::kAgentSchool, "南江传媒学院"},
        {keys::kAgentWork, "金牌经纪人"},
        {keys::kAgentIcon, "agent/agent_01_icon.png"},
        {keys::kAgentImg, "agent_01"},
        {keys::kAgentPrice, price},
        {keys::kTalentList, engine::ValueList{talent(0, lessonAttribute, lessonNumber),
                                              talent(1, raiseAttribute, raiseNumber),
                                              talent(2, 1, 5), talent(3, 0, engine::Value(0.02))}},
    });
}

// Price and time are stored as text but stamina as a number. Position 20 becomes 课程20 at price
// "120".
inline engine::Value courses() {
    engine::ValueList list;
    for (int i = 0; i < 24; ++i) {
        list.emplace_back(engine::ValueDict{
            {"studyname", "课程" + std::to_string(i)},
            {"studytext", "说明" + std::to_string(i)},
            {"studyprice", std::to_string(coursePrice(i))},
            {"studypower", kCoursePower},
            {"studytime", std::to_string(kCourseHours)},
        });
    }
    return engine::Value(std::move(list));
}

inline engine::Value slotAt(int hour) {
    // Time counts in hours, so hour 10 is stored as 34, which is 10:00 after one full day.
    engine::Value slot = sample::playedSlot(0, 24 + hour);
    auto& fields = *slot.dict();
    fields[keys::kMoney] = "5000";
    fields[keys::kPower] = "80";
    fields[keys::kAttribute] = engine::ValueList{40, 12, 13, 14, 15, 16};
    // All six start below 100, which leaves room for an ordinary gain without a level-up: 50 plus
    // 30 is still 80.
    fields[keys::kAttributeExp] = engine::ValueList{10, 20, 30, 40, 50, 60};
    // No agent has the id "0", so lessons run without a bonus until a test sets one.
    fields[keys::kSetAgent] = "0";
    fields[keys::kFansNum3] = "250";
    engine::ValueList progress;
    for (int i = 0; i < 11; ++i)
        progress.emplace_back(engine::ValueDict{{keys::kAgentLv, 3}, {keys::kAgentExp, 0}});
    fields[keys::kAgentList] = std::move(progress);
    return slot;
}

inline engine::Value save(int hour = 10) {
    engine::Value root = sample::save();
    root.findPath(keys::kAllSave)->setAt(0, slotAt(hour));
    auto& fields = *root.dict();
    fields[keys::kStudyList] = courses();
    fields[keys::kAgentList] =
        engine::ValueList{agent(0, 2, 2, 2, 3), agent(1, 1, 2, 2, 5), agent(2, 5, 2, 4, 3)};
    fields[keys::kAttributeStrList] =
        engine::ValueList{"健康", "智商", "情商", "才艺", "技巧", "魅力"};
    fields[keys::kCasterStrList] = engine::ValueList{"单机游戏", "网络游戏", "唱歌", "跳舞"};
    return root;
}

inline engine::Value& slot0(engine::Value& root) {
    return *root.findPath("allSave/0");
}

// The first draws a lesson started at `clock` makes.
inline std::vector<long> drawsAt(long long clock, int count) {
    // srand48() sets state shared by the whole process. lrand48() never returns a negative number,
    // so `draw % modulo + offset` stays between offset and offset + modulo - 1.
    srand48(static_cast<long>(clock));
    std::vector<long> draws;
    for (int i = 0; i < count; ++i) draws.push_back(lrand48());
    return draws;
}

}  // namespace venue_fixture
