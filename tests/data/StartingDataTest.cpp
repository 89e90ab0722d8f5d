/*
 * Checks the starting data, the property list that becomes the first save, before the game relies
 * on it. One parsed tree is shared by all tests and reached through `root` and `templateSlot`; the
 * tests only read it. Shape helpers compare keys, kinds and lengths exactly, then each test checks
 * the rules that tie one part to another: item ids to positions, tasks to items, the schedule to
 * journal events, texts to their boxes and asset names to the manifest. The journal tests follow
 * each character's events from the shared schedule through the follow-ups that choices lead to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/PropertyList.h"
#include "engine/data/Value.h"
#include "save/SaveStore.h"
#include "tests/support/SaveFolderFixture.h"
#include "tools/standins/Manifest.h"

namespace fs = std::filesystem;
using engine::Value;
using Kind = engine::Value::Kind;

namespace {

// These limits are written out here and not read from the data, so data that drifts away from them
// fails a test. A deliberate change of such a limit has to be made here as well.
constexpr int kSlotCount = 5;
constexpr int kAttributeCount = 6;
constexpr int kStreamTypes = 4;
constexpr int kCourseCount = 24;
constexpr int kJournalDays = 90;
constexpr int kEndingChoiceDayIndex = 77;  // game day 78
constexpr int kSecondFlagDayIndex = 86;    // game day 87
constexpr int kLastDayIndex = 89;          // game day 90
constexpr int kTopAgentLevel = 11;         // levels stop rising once above 10
constexpr double kStreamerShare = 0.6;
constexpr int kDebtTotal = 1000000;
constexpr int kShopPage = 8;
constexpr int kGemShopPage = 9;
constexpr int kAudiencePoolSize = 150;
constexpr int kHaterPoolSize = 25;
constexpr int kLinesPerFan = 5;
constexpr int kMaxGroupsPerType = 8;
constexpr int kKaraokeType = 2;
constexpr int kDanceType = 3;
constexpr int kTalentKind = 15;
constexpr int kMoneyKind = 11;
constexpr int kStaminaKind = 13;
constexpr int kSubtract = 1;

// The file is parsed on the first call and kept for the whole run. If it does not load, the
// failure is recorded in the test that asked first and an empty Value is kept, with no second
// attempt. ADD_FAILURE is used because googletest's fatal assertions need a function that returns
// void.
const Value& assembledData() {
    static const Value data = [] {
        std::string error;
        auto root =
            engine::plist::readFile(fs::path(QV_TEST_ASSET_DIR) / "CasterPlist.plist", &error);
        if (!root) ADD_FAILURE() << "the starting data does not load: " << error;
        return root ? Value(std::move(*root)) : Value();
    }();
    return data;
}

// The reference points into the static tree and stays valid for the whole run, which lets
// `cataloguesOf` hand out plain pointers.
const Value& root(std::string_view key) {
    return assembledData()[key];
}

const Value& templateSlot() {
    return root("delSave");
}

// An empty text does not count, so a name or line left blank in the data fails wherever this is
// used.
bool isText(const Value& value) {
    return value.kind() == Kind::Text && !value.text().empty();
}

// Anything that is not a dictionary gives an empty set, which `expectShape` then reports as
// missing keys instead of stopping the run.
std::set<std::string> keysOf(const Value& dict) {
    std::set<std::string> keys;
    if (const auto* entries = dict.dict()) {
        for (const auto& [key, value] : *entries) keys.insert(key);
    }
    return keys;
}

// A size of -1 leaves the length open. Zero is a real expectation: `haveTalent` has to start
// empty.
struct KeyKind {
    std::string key;
    Kind kind;
    int size = -1;  // list length, when fixed
};

// Every key present with its kind and length, and no other key.
void expectShape(const Value& dict, const std::vector<KeyKind>& keys, const std::string& where) {
    // The loop alone would miss surplus keys, so the names are collected and compared as a set at
    // the end. The checks are not fatal, so one run reports each wrong key of a record.
    std::set<std::string> expected;
    for (const auto& [key, kind, size] : keys) {
        expected.insert(key);
        const Value& value = dict[key];
        EXPECT_EQ(value.kind(), kind)
            << where << "." << key << " is " << engine::kindName(value.kind());
        if (size >= 0) {
            EXPECT_EQ(value.size(), static_cast<std::size_t>(size)) << where << "." << key;
        }
    }
    EXPECT_EQ(keysOf(dict), expected) << where << " has other keys than expected";
}

// An empty list passes, so where a list must hold something its length is checked separately.
void expectTexts(const Value& list, const std::string& where) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(isText(list.at(i))) << where << "[" << i << "] is no text";
    }
}

void expectIntegers(const Value& list, std::size_t size, const std::string& where) {
    // Stops the loop from reading past a list that is too short. A fatal check leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(list.size(), size) << where;
    for (std::size_t i = 0; i < size; ++i) {
        EXPECT_EQ(list.at(i).kind(), Kind::Integer) << where << "[" << i << "]";
    }
}

TEST(StartingDataTest, RootHoldsEveryKeyWithItsKind) {
    // Stops here if the file did not load, before each key is reported as missing.
    ASSERT_TRUE(assembledData().isDict());
    // A list with a length must match it exactly, and one without may grow freely. Kinds are
    // strict too: a volume written as the integer 1 instead of the real 1.0 fails.
    expectShape(assembledData(),
                {{"allSave", Kind::List, kSlotCount},
                 {"selectLoad", Kind::Text},
                 {"delSave", Kind::Dict},
                 {"gem", Kind::Integer},
                 {"tutorial", Kind::Integer},
                 {"enterhall", Kind::Integer},
                 {"Music", Kind::Double},
                 {"Sound", Kind::Double},
                 {"MusicPosition", Kind::Text},
                 {"SoundPosition", Kind::Text},
                 {"personData", Kind::List},
                 {"studyList", Kind::List, kCourseCount},
                 {"agentList", Kind::List},
                 {"keyboardList", Kind::List},
                 {"cameraList", Kind::List},
                 {"mikeList", Kind::List},
                 {"computerList", Kind::List},
                 {"personTalent", Kind::List},
                 {"randEvent", Kind::List},
                 {"attributeStrList", Kind::List, kAttributeCount},
                 {"CasterStrList", Kind::List, kStreamTypes}},
                "root");
    EXPECT_EQ(root("selectLoad").text(), "0");
    EXPECT_EQ(root("tutorial").asInt(), 0);
    expectTexts(root("attributeStrList"), "attributeStrList");
    expectTexts(root("CasterStrList"), "CasterStrList");
    // These are lower bounds, so talents, events and agents can be added without touching the
    // test.
    EXPECT_GE(root("personTalent").size(), 20u);
    EXPECT_GE(root("randEvent").size(), 15u);
    EXPECT_GE(root("agentList").size(), 9u) << "the agency's pages of 8 must turn";
}

// A suite of its own, because googletest does not allow TEST and TEST_F under one suite name. Only
// this check needs a save folder.
class StartingDataOnFirstStart : public SaveFolderFixture {};

TEST_F(StartingDataOnFirstStart, TheSaveStoreCopiesItWhole) {
    SaveStore store;
    store.bootstrap();
    ASSERT_TRUE(store.isWritable());
    // The data is compared twice, once with the store's tree in memory and once with what was
    // written and read back, so a value that changes in writing or parsing is caught.
    EXPECT_TRUE(store.root() == assembledData());
    EXPECT_TRUE(readSave() == assembledData());
    EXPECT_EQ(store.currentIndex(), 0);
}

TEST(StartingDataTest, FiveEmptySlotsEqualTheTemplate) {
    for (int i = 0; i < kSlotCount; ++i) {
        // Whole slots are compared, so a change to the template has to be repeated in all five
        // slots.
        EXPECT_TRUE(root("allSave").at(i) == templateSlot()) << "slot " << i;
    }
    EXPECT_EQ(templateSlot()["isType"].kind(), Kind::Integer);
    EXPECT_EQ(templateSlot()["isType"].asInt(), 0);
}

TEST(StartingDataTest, SlotHoldsEveryKeyWithItsKind) {
    const Value& slot = templateSlot();
    // Similar keys may differ in kind: `fansNum1` to `fansNum3` are texts, `fansNum4` is an
    // integer. The slot's `agentList` takes its length from the root list, so a new agent also
    // needs a level record in the template and in each slot.
    expectShape(slot,
                {{"isType", Kind::Integer},
                 {"id", Kind::Text},
                 {"time", Kind::Text},
                 {"money", Kind::Text},
                 {"power", Kind::Text},
                 {"attribute", Kind::List, kAttributeCount},
                 {"attributeExp", Kind::List, kAttributeCount},
                 {"attributePoint", Kind::Integer},
                 {"banNum", Kind::List, 5},
                 {"fansNum1", Kind::Text},
                 {"fansNum2", Kind::Text},
                 {"fansNum3", Kind::Text},
                 {"fansNum4", Kind::Integer},
                 {"peopleNum", Kind::Text},
                 {"giftList", Kind::List, 6},
                 {"fans", Kind::List, 5},
                 {"CasterList", Kind::List, kStreamTypes},
                 {"fireList", Kind::List, kStreamTypes},
                 {"fireTime", Kind::Text},
                 {"setAgent", Kind::Text},
                 {"agentList", Kind::List, static_cast<int>(root("agentList").size())},
                 {"haveTalent", Kind::List, 0},
                 {"haveCloth", Kind::List},
                 {"haveKeyboard", Kind::List},
                 {"haveCamera", Kind::List},
                 {"haveMike", Kind::List},
                 {"haveComputer", Kind::List},
                 {"setCloth", Kind::Text},
                 {"setKeyboard", Kind::Text},
                 {"setCamera", Kind::Text},
                 {"setMike", Kind::Text},
                 {"setComputer", Kind::Text},
                 {"taskList", Kind::List},
                 {"setTask", Kind::List, 2},
                 {"nextTask", Kind::Text},
                 {"taskDayList", Kind::List},
                 {"setDayTask", Kind::Text},
                 {"repay", Kind::Integer},
                 {"setDayList", Kind::List},
                 {"setEnd1", Kind::Text},
                 {"setEnd2", Kind::Text},
                 {"setStory", Kind::Integer}},
                "slot");
    expectIntegers(slot["attribute"], kAttributeCount, "attribute");
    expectIntegers(slot["attributeExp"], kAttributeCount, "attributeExp");
    expectTexts(slot["giftList"], "giftList");
    expectTexts(slot["fireList"], "fireList");
    expectTexts(slot["setTask"], "setTask");
    EXPECT_EQ(slot["fireTime"].text(), "0");
    EXPECT_EQ(slot["setAgent"].text(), "0");
    EXPECT_EQ(slot["setStory"].asInt(), 0);
    // At least 91 entries are required, one more than the 90 days of the journal.
    EXPECT_GT(slot["setDayList"].size(), static_cast<std::size_t>(kJournalDays));
    // The flags are texts and are added up as numbers: "0", "1", "1", "0" make 2. The sum equals
    // the number of trending types as long as each flag is 0 or 1.
    int trending = 0;
    for (std::size_t t = 0; t < slot["fireList"].size(); ++t)
        trending += slot["fireList"].at(t).asInt();
    EXPECT_GE(trending, 2) << "the overlay takes the first two trending types";
    for (std::size_t i = 0; i < slot["agentList"].size(); ++i) {
        expectShape(slot["agentList"].at(i),
                    {{"agentLv", Kind::Integer}, {"agentExp", Kind::Integer}},
                    "slot agentList[" + std::to_string(i) + "]");
    }
}

// Ties together the keys of one kind of possession: the slot's owned list, the slot's equipped
// item, the catalogue and the prefix of the catalogue's field names. The tests below loop over
// these rows, so a new category needs only a new row.
struct Category {
    const char* owned;
    const char* equipped;
    const char* catalogue;  // a root list, or empty for the character's outfits
    const char* prefix;     // "equip_" or "clothes_"
};

const Category kCategories[] = {
    {"haveCloth", "setCloth", "", "clothes_"},
    {"haveKeyboard", "setKeyboard", "keyboardList", "equip_"},
    {"haveCamera", "setCamera", "cameraList", "equip_"},
    {"haveMike", "setMike", "mikeList", "equip_"},
    {"haveComputer", "setComputer", "computerList", "equip_"},
};

// Equipment gives one catalogue and outfits give two, because characters 0 and 1 each carry their
// own list. Checks on outfits therefore run once for each of them.
std::vector<const Value*> cataloguesOf(const Category& category) {
    if (*category.catalogue != '\0') return {&root(category.catalogue)};
    std::vector<const Value*> outfits;
    for (int person : {0, 1}) outfits.push_back(&root("personData").at(person)["person_clothes"]);
    return outfits;
}

TEST(StartingDataTest, ItemZeroIsOwnedAndEquippedInEveryCategory) {
    for (const auto& category : kCategories) {
        const Value& owned = templateSlot()[category.owned];
        // Exactly one entry, so a new game starts with nothing beyond item 0. The same item is
        // equipped and has to be unlocked in each catalogue, or the player would wear something
        // still locked.
        ASSERT_EQ(owned.size(), 1u) << category.owned;
        EXPECT_TRUE(owned.at(0) == Value("0")) << category.owned;
        EXPECT_TRUE(templateSlot()[category.equipped] == Value("0")) << category.equipped;
        for (const Value* catalogue : cataloguesOf(category)) {
            ASSERT_GE(catalogue->size(), 1u) << category.owned;
            EXPECT_EQ(catalogue->at(0)[std::string(category.prefix) + "lock"].asInt(), 0);
        }
    }
}

void expectItemShape(const Value& item, const std::string& prefix, bool outfit,
                     const std::string& where) {
    // Names are listed without their prefix and completed below, so "icon" becomes `equip_icon` or
    // `clothes_icon`. The one difference is the last field: outfits have an action where equipment
    // has an img.
    std::vector<KeyKind> keys = {{"id", Kind::Integer},
                                 {"name", Kind::Text},
                                 {"text", Kind::Text},
                                 {"icon", Kind::Text},
                                 {"price", Kind::Integer},
                                 {"gem", Kind::Integer},
                                 {"lock", Kind::Integer},
                                 {"attribute", Kind::List, kAttributeCount},
                                 {outfit ? "action" : "img", Kind::Text}};
    for (auto& key : keys) key.key = prefix + key.key;
    expectShape(item, keys, where);
    expectIntegers(item[prefix + "attribute"], kAttributeCount, where + " bonuses");
    int lock = item[prefix + "lock"].asInt();
    EXPECT_TRUE(lock == 0 || lock == 1) << where << " lock";
    // A locked item is offered for gems, so its gem price must be above zero. An unlocked item may
    // leave it at 0.
    if (lock == 1) {
        EXPECT_GT(item[prefix + "gem"].asInt(), 0) << where << " is locked without a gem price";
    }
}

TEST(StartingDataTest, CataloguesHaveIdsAtTheirPositionsAndPageInTheShops) {
    int pagedForMoney = 0;
    int pagedForGems = 0;
    for (const auto& category : kCategories) {
        for (const Value* catalogue : cataloguesOf(category)) {
            int forMoney = 0;
            int forGems = 0;
            for (std::size_t i = 0; i < catalogue->size(); ++i) {
                const Value& item = catalogue->at(i);
                std::string where = std::string(category.owned) + " item " + std::to_string(i);
                expectItemShape(item, category.prefix, *category.catalogue == '\0', where);
                // Owned lists store item numbers, and the tests use such a number as a position in
                // the catalogue. Inserting an item in the middle without renumbering breaks that
                // and fails here.
                EXPECT_EQ(item[std::string(category.prefix) + "id"].asInt(), static_cast<int>(i))
                    << where;
                bool locked = item[std::string(category.prefix) + "lock"].asInt() == 1;
                // Locked items count for the gem shop and unlocked ones for the money shop. Item 0
                // counts for neither unless it is locked, because the player owns it from the
                // start.
                if (locked) ++forGems;
                if (!locked && i != 0) ++forMoney;
            }
            // Nine unlocked items besides item 0 are the fewest that need a second page of eight,
            // and ten locked ones the fewest that need a second page of nine. One such catalogue
            // per shop is enough.
            if (forMoney > kShopPage) ++pagedForMoney;
            if (forGems > kGemShopPage) ++pagedForGems;
        }
    }
    EXPECT_GT(pagedForMoney, 0) << "no money shop category fills more than one page";
    EXPECT_GT(pagedForGems, 0) << "no gem shop category fills more than one page";
}

TEST(StartingDataTest, PlayableCharactersAndTheLockedThird) {
    const Value& people = root("personData");
    ASSERT_GE(people.size(), 3u);
    // The third character is only shown, so an icon is all that is required of it. The full shape
    // is checked for characters 0 and 1.
    EXPECT_TRUE(isText(people.at(2)["person_icon"]));
    // A new game grants 0 and 1 to character 0 and 2 and 3 to character 1; the choice screen
    // shows the same two talents.
    const int grantedTalents[2][2] = {{0, 1}, {2, 3}};
    for (int person = 0; person < 2; ++person) {
        const Value& character = people.at(person);
        std::string where = "personData[" + std::to_string(person) + "]";
        expectShape(character,
                    {{"person_attribute", Kind::List, kAttributeCount},
                     {"person_icon", Kind::Text},
                     {"person_text", Kind::Text},
                     {"person_talent", Kind::List, 2},
                     {"person_clothes", Kind::List},
                     {"dayList", Kind::List}},
                    where);
        expectIntegers(character["person_attribute"], kAttributeCount, where);
        for (int t = 0; t < 2; ++t) {
            const Value& shown = character["person_talent"].at(t);
            expectShape(shown, {{"talentName", Kind::Text}, {"talentText", Kind::Text}}, where);
            // The granted number is a position in `personTalent`, so moving talents in that list
            // changes what a character starts with. The two lists spell their keys differently,
            // `talentName` here and `talenName` there, and both spellings belong to the data.
            const Value& talent = root("personTalent").at(grantedTalents[person][t]);
            EXPECT_EQ(shown["talentName"].text(), talent["talenName"].text()) << where;
        }
        // The first of the six attributes is stamina, and a character must not start without any.
        EXPECT_GT(character["person_attribute"].at(0).asInt(), 0) << where << " has no stamina";
    }
}

TEST(StartingDataTest, TalentsCourseAndNames) {
    int listedInStreams = 0;
    for (std::size_t i = 0; i < root("personTalent").size(); ++i) {
        const Value& talent = root("personTalent").at(i);
        expectShape(
            talent,
            {{"talenName", Kind::Text}, {"talenText", Kind::Text}, {"talenlType", Kind::Integer}},
            "personTalent[" + std::to_string(i) + "]");
        // At least one talent must have type 1, since only those are counted as shown in streams.
        if (talent["talenlType"].asInt() == 1) ++listedInStreams;
    }
    EXPECT_GT(listedInStreams, 0);
    for (std::size_t i = 0; i < root("studyList").size(); ++i) {
        const Value& course = root("studyList").at(i);
        std::string where = "studyList[" + std::to_string(i) + "]";
        expectShape(course,
                    {{"studyname", Kind::Text},
                     {"studytext", Kind::Text},
                     {"studyprice", Kind::Integer},
                     {"studypower", Kind::Integer},
                     {"studytime", Kind::Integer}},
                    where);
        EXPECT_GT(course["studyprice"].asInt(), 0) << where;
        EXPECT_GT(course["studypower"].asInt(), 0) << where;
        EXPECT_GT(course["studytime"].asInt(), 0) << where;
    }
}

TEST(StartingDataTest, AgentsHoldFourTalentsInTypeOrder) {
    const Value& agents = root("agentList");
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const Value& agent = agents.at(i);
        std::string where = "agentList[" + std::to_string(i) + "]";
        expectShape(agent,
                    {{"id", Kind::Text},
                     {"name", Kind::Text},
                     {"age", Kind::Integer},
                     {"school", Kind::Text},
                     {"work", Kind::Text},
                     {"icon", Kind::Text},
                     {"img", Kind::Text},
                     {"price", Kind::Integer},
                     {"talkList", Kind::List},
                     {"talentList", Kind::List, 4}},
                    where);
        // Agent ids are texts that start at "1", one above the position. The template's `setAgent`
        // of "0" therefore names no agent.
        EXPECT_TRUE(agent["id"] == Value(std::to_string(i + 1))) << where;
        EXPECT_GT(agent["talkList"].size(), 0u) << where;
        expectTexts(agent["talkList"], where + ".talkList");
        for (int k = 0; k < 4; ++k) {
            const Value& talent = agent["talentList"].at(k);
            std::string at = where + ".talentList[" + std::to_string(k) + "]";
            EXPECT_EQ(talent["talentType"].kind(), Kind::Integer) << at;
            // The type repeats the position, so the four talents can be reached by index and must
            // not be reordered.
            EXPECT_EQ(talent["talentType"].asInt(), k) << at;
            EXPECT_TRUE(isText(talent["talentText"])) << at;
            int type = talent["talentAttributeType"].asInt();
            // The third talent points to one of four stream types, the others to one of six
            // attributes. The fourth also differs in its amount, which is a real number while the
            // rest are integers.
            int range = k == 2 ? kStreamTypes : kAttributeCount;
            EXPECT_TRUE(type >= 0 && type < range) << at;
            EXPECT_EQ(talent["talentAttributeNum"].kind(), k == 3 ? Kind::Double : Kind::Integer)
                << at;
        }
        double cut = agent["talentList"].at(3)["talentAttributeNum"].asDouble();
        EXPECT_GT(cut, 0.0) << where;
        // An agent's cut grows with the level, and the streamer must keep something at level 11.
        // That limits the cut to below 0.6 / 11, about 0.0545: 0.05 leaves 0.05 of the income,
        // while 0.06 would give -0.06.
        EXPECT_GT(kStreamerShare - cut * kTopAgentLevel, 0.0) << where << " leaves no share";
    }
}

TEST(StartingDataTest, FanPoolsAreFullAndEveryFanSaysFiveLines) {
    const Value& pools = templateSlot()["fans"];
    for (std::size_t p = 0; p < pools.size(); ++p) {
        const Value& pool = pools.at(p);
        // The first four pools need at least 150 fans each, the fifth at least 25.
        std::size_t needed = p < 4 ? kAudiencePoolSize : kHaterPoolSize;
        EXPECT_GE(pool.size(), needed) << "pool " << p;
        // A set keeps each name once, so it is as large as the pool only if no name repeats. The
        // set is new for each pool, so two pools may share a name.
        std::set<std::string> names;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const Value& fan = pool.at(i);
            std::string where = "pool " + std::to_string(p) + " fan " + std::to_string(i);
            expectShape(fan,
                        {{"fansName", Kind::Text},
                         {"fansPic", Kind::Text},
                         {"giftNum", Kind::Integer},
                         {"talkList", Kind::List, kLinesPerFan}},
                        where);
            expectTexts(fan["talkList"], where);
            names.insert(fan["fansName"].text());
        }
        EXPECT_EQ(names.size(), pool.size()) << "pool " << p << " repeats a name";
    }
}

TEST(StartingDataTest, ContentGroupsForEveryStreamType) {
    const Value& types = templateSlot()["CasterList"];
    // The minimum differs by stream type, in the order of `CasterList`: types 2 and 3 need five
    // and four groups, the others one. The upper limit of eight is the same for all.
    const std::size_t fewestGroups[kStreamTypes] = {1, 1, 5, 4};
    for (int t = 0; t < kStreamTypes; ++t) {
        const Value& groups = types.at(t);
        EXPECT_GE(groups.size(), fewestGroups[t]) << "type " << t;
        EXPECT_LE(groups.size(), static_cast<std::size_t>(kMaxGroupsPerType)) << "type " << t;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            std::string where = "type " + std::to_string(t) + " group " + std::to_string(g);
            const Value& group = groups.at(g);
            expectShape(group, {{"casterTypeName", Kind::Text}, {"casterList", Kind::List}}, where);
            const Value& items = group["casterList"];
            ASSERT_GE(items.size(), 1u) << where;
            int lockedWithChance = 0;
            for (std::size_t i = 0; i < items.size(); ++i) {
                const Value& item = items.at(i);
                std::string at = where + " item " + std::to_string(i);
                expectShape(item,
                            {{"casterName", Kind::Text},
                             {"casterImg", Kind::Text},
                             {"gamePrice", Kind::Integer},
                             {"casterLock", Kind::Integer},
                             {"casterExp", Kind::Integer},
                             {"maxExp", Kind::Integer},
                             {"isFire", Kind::Integer},
                             {"probability", Kind::Double}},
                            at);
                // Here 0 means locked, the opposite of the catalogue items, where 1 means locked.
                bool locked = item["casterLock"].asInt() == 0;
                double chance = item["probability"].asDouble();
                EXPECT_TRUE(chance >= 0.0 && chance <= 1.0) << at;
                // Experience may start at its cap but not above it.
                EXPECT_LE(item["casterExp"].asInt(), item["maxExp"].asInt()) << at;
                // The overlay's item list shows a cap in segments 50 apart in columns 380 apart:
                // seven fit within an item's button.
                EXPECT_LE(item["maxExp"].asInt(), 700)
                    << at << ": more segments than a column holds";
                // For type 0 only a locked item needs a price, so an unlocked one may cost 0. Type
                // 1 needs a price for each item, whether locked or not.
                if (t == 0 && locked) {
                    EXPECT_GT(item["gamePrice"].asInt(), 0) << at << " is free";
                }
                if (t == 1) {
                    EXPECT_GT(item["gamePrice"].asInt(), 0) << at;
                    EXPECT_GE(item["maxExp"].asInt(), 100) << at;
                    // Together with the limit of 700 this leaves seven possible caps for type 1:
                    // 100, 200 and so on up to 700.
                    EXPECT_EQ(item["maxExp"].asInt() % 100, 0) << at << ": caps go in hundreds";
                }
                // Only an item that is still locked and has a chance above zero can be won in a
                // lesson. Each karaoke and dance group needs one, or lessons there would have
                // nothing to give.
                if (locked && chance > 0.0) ++lockedWithChance;
            }
            if (t == kKaraokeType || t == kDanceType) {
                EXPECT_GT(lockedWithChance, 0) << where << " has nothing a lesson can unlock";
            }
        }
    }
}

TEST(StartingDataTest, TasksOfEveryKindAndADebtOfOneMillion) {
    const Value& slot = templateSlot();
    const Value& tasks = slot["taskList"];
    // This array and the next are read with the same index and must stay in the same order. It is
    // not the order of `kCategories`: microphones come before cameras here.
    const char* ownedLists[] = {"haveKeyboard", "haveMike", "haveCamera", "haveComputer"};
    const char* catalogues[] = {"keyboardList", "mikeList", "cameraList", "computerList"};
    const int attributeTypes[] = {6, 2, 4};  // gift kinds, fan counts, equipment kinds
    std::set<int> kinds;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const Value& task = tasks.at(i);
        std::string where = "taskList[" + std::to_string(i) + "]";
        expectShape(task,
                    {{"taskType", Kind::Integer},
                     {"taskAttributeType", Kind::Integer},
                     {"taskNumType", Kind::Integer},
                     {"taskState", Kind::Integer},
                     {"taskAward", Kind::Integer},
                     {"taskText", Kind::Text},
                     {"taskResultText", Kind::Integer}},
                    where);
        int kind = task["taskType"].asInt();
        // Fatal, because the kind is used as an index into `attributeTypes` two lines further
        // down.
        ASSERT_TRUE(kind >= 0 && kind <= 2) << where;
        kinds.insert(kind);
        int attribute = task["taskAttributeType"].asInt();
        EXPECT_TRUE(attribute >= 0 && attribute < attributeTypes[kind]) << where;
        EXPECT_GT(task["taskAward"].asInt(), 0) << where;
        // For equipment tasks the number is a position in a catalogue, not an amount: attribute
        // type 1 with number 3 means item 3 of `mikeList`. That item must be unlocked from the
        // start, and the task's text must contain its exact name, so renaming an item means
        // changing the task too.
        if (kind == 2) {
            const Value& item = root(catalogues[attribute]).at(task["taskNumType"].asInt());
            EXPECT_EQ(item["equip_lock"].asInt(), 0) << where << " asks for an item not sold";
            EXPECT_NE(task["taskText"].text().find(item["equip_name"].text()), std::string::npos)
                << where << " names another item than " << item["equip_name"].text() << " of "
                << ownedLists[attribute];
        }
    }
    // Compared as a set, so each of the three kinds must occur at least once.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_LT(slot["setTask"].at(i).asInt(), static_cast<int>(tasks.size()));
    // The slot stores positions in `taskList` as texts. Shortening the list may leave one of them
    // pointing past its end.
    EXPECT_LT(slot["nextTask"].asInt(), static_cast<int>(tasks.size()));

    // The instalments may be split in any way, but their sum has to be exactly 1000000. Changing
    // one means balancing it with another.
    long long debt = 0;
    for (std::size_t i = 0; i < slot["taskDayList"].size(); ++i) {
        const Value& instalment = slot["taskDayList"].at(i);
        expectShape(instalment, {{"moneyNum", Kind::Integer}, {"AttributeNum", Kind::Integer}},
                    "taskDayList[" + std::to_string(i) + "]");
        debt += instalment["moneyNum"].asInt();
    }
    EXPECT_EQ(debt, kDebtTotal);
    EXPECT_LT(slot["setDayTask"].asInt(), static_cast<int>(slot["taskDayList"].size()));
}

void expectEventShape(const Value& event, bool withPicture, const std::string& where) {
    // Only random events carry a picture. Since shapes are exact, a journal event with a `pic` key
    // fails just as a random event without one does.
    std::vector<KeyKind> keys = {{"text", Kind::Text},
                                 {"selectText1", Kind::Text},
                                 {"selectText2", Kind::Text},
                                 {"selectType1", Kind::Dict},
                                 {"selectType2", Kind::Dict}};
    if (withPicture) keys.push_back({"pic", Kind::Text});
    expectShape(event, keys, where);
    for (const char* choice : {"selectType1", "selectType2"}) {
        const Value& chosen = event[choice];
        std::string at = where + "." + choice;
        expectShape(chosen, {{"backText", Kind::Text}, {"backResult", Kind::List}}, at);
        EXPECT_GT(chosen["backResult"].size(), 0u) << at;
        for (std::size_t i = 0; i < chosen["backResult"].size(); ++i) {
            const Value& effect = chosen["backResult"].at(i);
            std::string effectAt = at + ".backResult[" + std::to_string(i) + "]";
            // Factors are reals; amounts and talent ids integers.
            Kind amount = effect["Num"].kind() == Kind::Double ? Kind::Double : Kind::Integer;
            // The amount may be real or integer, and the expected kind is taken from the value
            // itself. Anything else, such as a text or a missing amount, falls back to Integer and
            // fails here.
            expectShape(effect,
                        {{"isType", Kind::Integer},
                         {"isNum", Kind::Integer},
                         {"Num", amount},
                         {"resultDay", Kind::Integer},
                         {"backDay", Kind::Integer}},
                        effectAt);
            // The journal walk below reads only the first effect of a choice for a follow-up. One
            // placed further down would not be followed, so it is refused here.
            if (i > 0) {
                EXPECT_EQ(effect["resultDay"].asInt(), 0) << effectAt << ": follow-ups go first";
            }
        }
    }
}

// Any n other than 1 gives the second choice; callers pass 1 or 2.
const Value& choiceOf(const Value& event, int n) {
    return event[n == 1 ? "selectType1" : "selectType2"];
}

TEST(StartingDataTest, RandomEventsApplyOnlyStreamEffects) {
    // Kinds 9, 14 and 15 are left out, and 14 and 15 are accepted only in the journal test. This
    // is a list of what is allowed, so a kind that no random event uses is no failure.
    const std::set<int> streamKinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13};
    for (std::size_t i = 0; i < root("randEvent").size(); ++i) {
        const Value& event = root("randEvent").at(i);
        std::string where = "randEvent[" + std::to_string(i) + "]";
        expectEventShape(event, true, where);
        for (int n : {1, 2}) {
            const Value& effects = choiceOf(event, n)["backResult"];
            for (std::size_t e = 0; e < effects.size(); ++e) {
                EXPECT_EQ(streamKinds.count(effects.at(e)["isType"].asInt()), 1u) << where;
            }
        }
    }
}

// One character's journal, walked from the schedule through every follow-up.
class JournalTest : public ::testing::TestWithParam<int> {
  protected:
    // The events belong to the character under test, while the schedule comes from the slot
    // template and is the same for both. Each number in it must therefore fit both journals.
    const Value& days() const { return root("personData").at(GetParam())["dayList"]; }
    const Value& schedule() const { return templateSlot()["setDayList"]; }
    std::string name() const { return "character " + std::to_string(GetParam()); }

    // Day indexes on which each event of the dayList can be shown.
    std::map<int, std::set<int>> shownOn() const {
        // Starts with each scheduled event on its day and follows both choices. If the schedule
        // holds event 7 at index 3 and a choice there names event 20 for day 10, then (20, 10) is
        // added and followed in turn. Days on which a follow-up replaces a scheduled page are not
        // removed, so the result is what can be shown, over all possible choices.
        std::map<int, std::set<int>> shown;
        std::vector<std::pair<int, int>> open;  // (event, day index)
        for (std::size_t d = 0; d < schedule().size(); ++d) {
            open.emplace_back(schedule().at(d).asInt(), static_cast<int>(d));
        }
        while (!open.empty()) {
            auto [event, day] = open.back();
            open.pop_back();
            // Numbers outside the list are skipped here so that the walk can finish. The tests
            // below report them.
            if (event < 0 || event >= static_cast<int>(days().size())) continue;
            // A pair that was already visited is dropped, so paths that meet again are followed
            // only once and the walk ends.
            if (!shown[event].insert(day).second) continue;
            for (int n : {1, 2}) {
                const Value& first = choiceOf(days().at(event), n)["backResult"].at(0);
                int next = first["resultDay"].asInt();
                int nextDay = first["backDay"].asInt();
                // A result of 0 means no follow-up, so event 0 can be reached only through the
                // schedule. A follow-up on the same day or an earlier one is not walked either.
                if (next != 0 && nextDay > day) open.emplace_back(next, nextDay);
            }
        }
        return shown;
    }
};

TEST_P(JournalTest, ScheduleCoversEveryDayWithAValidEvent) {
    // The loop then checks the entries beyond day 90 too, since they must also point to existing
    // events.
    ASSERT_GT(schedule().size(), static_cast<std::size_t>(kJournalDays));
    for (std::size_t d = 0; d < schedule().size(); ++d) {
        EXPECT_EQ(schedule().at(d).kind(), Kind::Integer) << "setDayList[" << d << "]";
        int event = schedule().at(d).asInt();
        EXPECT_TRUE(event >= 0 && event < static_cast<int>(days().size()))
            << name() << ": day index " << d << " points past the dayList";
    }
    for (std::size_t e = 0; e < days().size(); ++e) {
        // This covers the whole list, including events that only a choice can bring up.
        expectEventShape(days().at(e), false, name() + " dayList[" + std::to_string(e) + "]");
    }
}

TEST_P(JournalTest, FollowUpsPointAtLaterValidDaysAndSpareTheFixedDays) {
    auto shown = shownOn();
    for (const auto& [event, daysShown] : shown) {
        for (int n : {1, 2}) {
            const Value& first = choiceOf(days().at(event), n)["backResult"].at(0);
            int next = first["resultDay"].asInt();
            if (next == 0) continue;
            int nextDay = first["backDay"].asInt();
            std::string where = name() + " event " + std::to_string(event);
            EXPECT_TRUE(next > 0 && next < static_cast<int>(days().size())) << where;
            EXPECT_TRUE(nextDay >= 0 && nextDay < kJournalDays) << where;
            // The latest day counts, because an event can be shown on several. If it appears on
            // days 3 and 12, a follow-up on day 10 would work from day 3 but lie in the past from
            // day 12.
            EXPECT_GT(nextDay, *daysShown.rbegin()) << where << " schedules into the past";
            // The schedule's own pages for game days 78, 87 and 90 must stay, so no choice may
            // place its follow-up there.
            for (int fixed : {kEndingChoiceDayIndex, kSecondFlagDayIndex, kLastDayIndex}) {
                EXPECT_NE(nextDay, fixed) << where << " replaces a fixed page";
            }
        }
    }
    // An event missing from the walk can be reached neither by the schedule nor by a choice.
    // Adding one therefore also means giving it a day or a choice that leads to it.
    for (std::size_t e = 0; e < days().size(); ++e) {
        EXPECT_EQ(shown.count(static_cast<int>(e)), 1u)
            << name() << ": event " << e << " is never shown";
    }
}

TEST_P(JournalTest, EffectsOfEveryJournalKindAndValidTalents) {
    // Unlike the list for random events, this one is compared both ways: other kinds are refused,
    // and each of these must occur at least once in each character's journal.
    const std::set<int> journalKinds = {0, 1, 2, 3, 4, 5, 11, 13, 14, 15};
    std::set<int> kinds;
    std::set<std::pair<int, int>> operations;  // (kind, isNum) for money and stamina
    int dearestCost = 0;
    for (std::size_t e = 0; e < days().size(); ++e) {
        for (int n : {1, 2}) {
            const Value& effects = choiceOf(days().at(e), n)["backResult"];
            for (std::size_t i = 0; i < effects.size(); ++i) {
                const Value& effect = effects.at(i);
                int kind = effect["isType"].asInt();
                std::string where = name() + " dayList[" + std::to_string(e) + "]";
                EXPECT_EQ(journalKinds.count(kind), 1u)
                    << where << " has an effect the journal ignores";
                kinds.insert(kind);
                if (kind == kMoneyKind || kind == kStaminaKind) {
                    operations.emplace(kind, effect["isNum"].asInt());
                }
                if (kind == kTalentKind) {
                    // For this kind the amount is not a quantity but a position in `personTalent`.
                    int id = effect["Num"].asInt();
                    EXPECT_TRUE(id >= 0 && id < static_cast<int>(root("personTalent").size()))
                        << where;
                }
                if (kind == kMoneyKind && effect["isNum"].asInt() == kSubtract) {
                    // Keeps the largest sum that a single choice takes away. Money effects with
                    // another `isNum` are left out, since their number is not a plain deduction.
                    dearestCost = std::max(dearestCost, effect["Num"].asInt());
                }
            }
        }
    }
    EXPECT_EQ(kinds, journalKinds) << name();
    for (int kind : {kMoneyKind, kStaminaKind}) {
        // Money and stamina each need an effect for all three operations, so both journals
        // exercise every branch of that arithmetic.
        for (int operation : {0, 1, 2}) {
            EXPECT_EQ(operations.count({kind, operation}), 1u)
                << name() << ": no effect of kind " << kind << " with isNum " << operation;
        }
    }
    // At least one choice must cost more than a new game's starting money. Raising that money may
    // mean raising the dearest choice as well.
    EXPECT_GT(dearestCost, templateSlot()["money"].asInt())
        << name() << ": no choice ruins a beginner";
}

// Each journal test runs once for character 0 and once for character 1. A further playable
// character has to be added here and in the loops over {0, 1}.
INSTANTIATE_TEST_SUITE_P(PlayableCharacters, JournalTest, ::testing::Values(0, 1));

std::size_t glyphsOf(const std::string& text) {
    // Counts the bytes that begin a character. A Chinese character takes three bytes in UTF-8, of
    // which only the first passes, so "你a" has four bytes and counts as 2.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a UTF-8 continuation byte
    }));
}

using Texts = std::vector<std::string>;

// An empty list adds nothing and raises no error, so the limits test checks that each collection
// found some texts.
void addEach(const Value& list, const std::function<void(const Value&)>& add) {
    for (std::size_t i = 0; i < list.size(); ++i) add(list.at(i));
}

Texts journalTexts(const char* choiceKey) {
    Texts texts;
    for (int person : {0, 1}) {
        addEach(root("personData").at(person)["dayList"], [&](const Value& event) {
            for (const char* n : {"1", "2"}) {
                // "backText" collects the replies shown after a choice, and any other key the
                // captions of the choices. The comparison goes through std::string so that it
                // compares the characters and not two pointers. Each event gives two texts.
                texts.push_back(choiceKey == std::string("backText")
                                    ? event[std::string("selectType") + n]["backText"].text()
                                    : event[std::string("selectText") + n].text());
            }
        });
    }
    return texts;
}

Texts fieldOf(const char* list, const char* key) {
    Texts texts;
    addEach(root(list), [&](const Value& record) { texts.push_back(record[key].text()); });
    return texts;
}

// Collects from all five pools either one name per fan or all their comment lines, never a mix,
// because the two have different limits.
Texts fanTexts(bool names) {
    Texts texts;
    addEach(templateSlot()["fans"], [&](const Value& pool) {
        addEach(pool, [&](const Value& fan) {
            if (names) texts.push_back(fan["fansName"].text());
            if (!names)
                addEach(fan["talkList"], [&](const Value& line) { texts.push_back(line.text()); });
        });
    });
    return texts;
}

Texts agentLines() {
    Texts texts;
    addEach(root("agentList"), [&](const Value& agent) {
        addEach(agent["talkList"], [&](const Value& line) { texts.push_back(line.text()); });
    });
    return texts;
}

// The texts come from a function, so they are gathered when their row is checked. The limit counts
// characters, not bytes.
struct TextLimit {
    const char* what;
    std::function<Texts()> texts;
    std::size_t glyphs;
};

// Texts drawn without a line width, or in boxes of a fixed size.
TEST(StartingDataTest, TextsFitWhereTheScreensShowThem) {
    // The limits follow from full-width characters being about as wide as their point size.
    // Sixteen at 50 pt take about 800 of the toast's 900 points, four take 200 of 220, and seven
    // at 56 pt take 392 of 464. The bubble holds eight in a line of 250 at 30 pt, so 24 fill three
    // lines. A new font size or box needs a new number here.
    const TextLimit limits[] = {
        {"journal result on the 900-point toast at 50 pt", [] { return journalTexts("backText"); },
         16},
        {"journal choice in two lines of 350 points at 43 pt",
         [] { return journalTexts("caption"); }, 14},
        {"talent name in a 220-point frame at 50 pt",
         [] { return fieldOf("personTalent", "talenName"); }, 4},
        {"course name on a 464-point button at 56 pt",
         [] { return fieldOf("studyList", "studyname"); }, 7},
        {"agent line in the 250 x 125 bubble at 30 pt", agentLines, 24},
        {"fan name before a comment in its row", [] { return fanTexts(true); }, 8},
        {"fan comment in its row", [] { return fanTexts(false); }, 14},
    };
    for (const auto& limit : limits) {
        auto texts = limit.texts();
        EXPECT_FALSE(texts.empty()) << limit.what;
        for (const auto& text : texts) {
            EXPECT_LE(glyphsOf(text), limit.glyphs) << limit.what << ": " << text;
        }
    }
}

// The data keys that name assets, as the game turns them into files.
struct AssetKey {
    // The file name is the folder, the data's text and the extension put together: an agent's
    // `img` gets "agent/" in front and a `fansPic` gets ".png" behind.
    const char* key;
    const char* list;  // the list the record sits in, or empty for any
    standins::AssetKind kind;
    const char* folder;
    const char* extension;
};

// Prefixed keys are recognised wherever they occur. The short ones, `icon`, `img` and `pic`, count
// only in the list given, so the same word used elsewhere is not taken for an asset. A new data
// key that names a file needs a row here.
const AssetKey kAssetKeys[] = {
    {"person_icon", "", standins::AssetKind::Picture, "", ""},
    {"clothes_icon", "", standins::AssetKind::Picture, "", ""},
    {"clothes_action", "", standins::AssetKind::Skeleton, "", ""},
    {"equip_icon", "", standins::AssetKind::Picture, "", ""},
    {"equip_img", "", standins::AssetKind::Picture, "", ""},
    {"icon", "agentList", standins::AssetKind::Picture, "", ""},
    {"img", "agentList", standins::AssetKind::Skeleton, "agent/", ""},
    {"casterImg", "", standins::AssetKind::Picture, "", ""},
    {"fansPic", "", standins::AssetKind::Picture, "", ".png"},
    {"pic", "randEvent", standins::AssetKind::Picture, "", ""},
};

// Walks the whole tree, with `list` holding the key of the nearest list around the current value.
// The map keeps each path once, however many records name it.
void collectAssets(const Value& value, const std::string& list,
                   std::map<std::string, standins::AssetKind>& assets) {
    if (const auto* entries = value.dict()) {
        for (const auto& [key, inner] : *entries) {
            for (const auto& asset : kAssetKeys) {
                if (key == asset.key && (*asset.list == '\0' || list == asset.list) &&
                    inner.isText()) {
                    assets[asset.folder + inner.text() + asset.extension] = asset.kind;
                }
            }
            // A list passes its own key down, while a dictionary or plain value keeps the current
            // one. That is how a record inside `agentList` is known to belong to it.
            collectAssets(inner, inner.isList() ? key : list, assets);
        }
    } else if (const auto* items = value.list()) {
        for (const auto& item : *items) collectAssets(item, list, assets);
    }
}

TEST(StartingDataTest, ManifestListsExactlyTheAssetsTheDataNames) {
    std::map<std::string, standins::AssetKind> named;
    collectAssets(assembledData(), "", named);
    ASSERT_FALSE(named.empty());

    std::ifstream in(fs::path(QV_SOURCE_DIR) / "assets" / "manifest" / "startdata.txt");
    ASSERT_TRUE(in) << "assets/manifest/startdata.txt is missing";
    standins::Manifest manifest;
    standins::readManifestText(in, "startdata.txt", manifest);
    // The first error is read only when the check fails, and then there is at least one.
    EXPECT_TRUE(manifest.errors.empty()) << manifest.errors.front();
    // The pointers lead into `manifest.entries`, so the manifest must not be changed while this
    // map is in use.
    std::map<std::string, const standins::ManifestEntry*> listed;
    for (const auto& entry : manifest.entries) listed[entry.path] = &entry;

    // The comparison runs both ways: this loop finds assets the data names but the manifest lacks,
    // and the next finds entries the data no longer uses.
    for (const auto& [path, kind] : named) {
        auto found = listed.find(path);
        ASSERT_NE(found, listed.end()) << path << " is named by the data but not listed; "
                                       << "rebuild the qv_startdata_manifest target";
        EXPECT_EQ(found->second->kind, kind) << path;
    }
    for (const auto& [path, entry] : listed) {
        EXPECT_EQ(named.count(path), 1u) << path << " is listed but no longer named by the data";
        if (entry->kind != standins::AssetKind::Skeleton) continue;
        const auto& animations = entry->animations;
        // Searching from position 0 only makes this a test for the prefix. Skeletons in the agent
        // folder need one animation, all others need both "stand" and "walk".
        bool figure = path.rfind("agent/", 0) == 0;
        for (const char* animation : figure ? std::vector<const char*>{"newAnimation"}
                                            : std::vector<const char*>{"stand", "walk"}) {
            EXPECT_NE(std::find(animations.begin(), animations.end(), animation), animations.end())
                << path << " lacks " << animation;
        }
    }
}

}  // namespace
