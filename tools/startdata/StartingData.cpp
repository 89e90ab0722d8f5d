/*
 * Assembles the game's starting dictionary from the JSON sources in one directory. Each reader
 * checks its source against a table of field rules, applies the limits a table cannot express, and
 * converts the result to engine values; a failure throws and nothing is returned. The order in
 * assembleStartingData matters: the talent count is needed to read the characters' journals, and
 * the journals' schedule and the agent count are needed for the save slot. The slot is built once
 * as a template and then copied into the root.
 */
#include "tools/startdata/StartingData.h"

#include <algorithm>
#include <array>
#include <optional>

#include "tools/standins/Manifest.h"
#include "tools/startdata/Events.h"
#include "tools/startdata/FanPools.h"
#include "tools/startdata/SourceFile.h"

namespace startdata {
namespace {

namespace fs = std::filesystem;
using F = FieldKind;

// Length shared by the attribute names in root.json, the attribute lists of characters, equipment
// and clothes, and the slot's two attribute lists; a change here means changing all those sources.
constexpr std::size_t kAttributeCount = 6;
constexpr std::size_t kStreamTypeCount = 4;
constexpr std::size_t kSlotCount = 5;
constexpr std::size_t kCoursesPerVenue = 4;
constexpr std::size_t kTalentsPerAgent = 4;
// The error text in readContentGroups spells this limit out as 8, so the two change together.
constexpr std::size_t kMaxGroupsPerType = 8;
// The sum that the moneyNum fields of taskDayList must reach exactly; addTasks checks it and
// repeats the figure in its error text.
constexpr int kDebtTotal = 1000000;
constexpr int kStartingAgentLevel = 1;

// checkRecord demands exactly the keys of such a table. The root keys that assembleStartingData
// adds later are not listed, so root.json is refused if it holds one of them.
constexpr FieldRule kRootRules[] = {
    {"selectLoad", F::DigitText}, {"gem", F::Integer},        {"tutorial", F::Integer},
    {"enterhall", F::Integer},    {"Music", F::Real},         {"Sound", F::Real},
    {"MusicPosition", F::Text},   {"SoundPosition", F::Text}, {"attributeStrList", F::List},
    {"CasterStrList", F::List},
};
constexpr FieldRule kTalentRules[] = {
    {"id", F::Integer},
    {"talenName", F::Text},
    {"talenText", F::Text},
    {"talenlType", F::Integer},
};
constexpr FieldRule kStudyRules[] = {
    {"studyname", F::Text},     {"studytext", F::Text},    {"studyprice", F::Integer},
    {"studypower", F::Integer}, {"studytime", F::Integer},
};
// There is no id here on purpose: readRecords makes it from the position, and an id written in the
// source is refused as an unknown key. The equipment and clothes tables work the same way.
constexpr FieldRule kAgentRules[] = {
    {"name", F::Text},     {"age", F::Integer},   {"school", F::Text},
    {"work", F::Text},     {"icon", F::Text},     {"img", F::Text},
    {"price", F::Integer}, {"talkList", F::List}, {"talentList", F::List},
};
constexpr FieldRule kAgentTalentRules[] = {
    {"talentType", F::Integer},
    {"talentAttributeType", F::Integer},
    {"talentAttributeNum", F::Number},
    {"talentText", F::Text},
};
constexpr FieldRule kEquipRules[] = {
    {"equip_name", F::Text},    {"equip_text", F::Text},      {"equip_icon", F::Text},
    {"equip_img", F::Text},     {"equip_price", F::Integer},  {"equip_gem", F::Integer},
    {"equip_lock", F::Integer}, {"equip_attribute", F::List},
};
constexpr FieldRule kClothesRules[] = {
    {"clothes_name", F::Text},    {"clothes_text", F::Text},      {"clothes_icon", F::Text},
    {"clothes_action", F::Text},  {"clothes_price", F::Integer},  {"clothes_gem", F::Integer},
    {"clothes_lock", F::Integer}, {"clothes_attribute", F::List},
};
constexpr FieldRule kPersonTalentRules[] = {{"talentName", F::Text}, {"talentText", F::Text}};
constexpr FieldRule kGroupRules[] = {{"casterTypeName", F::Text}, {"casterList", F::List}};
// probability has kind Real, so the source must write 1.0, not 1; its range is checked in
// readContentGroups.
constexpr FieldRule kItemRules[] = {
    {"casterName", F::Text},    {"casterImg", F::Text},    {"gamePrice", F::Integer},
    {"casterLock", F::Integer}, {"casterExp", F::Integer}, {"maxExp", F::Integer},
    {"isFire", F::Integer},     {"probability", F::Real},
};
constexpr FieldRule kTaskRules[] = {
    {"taskType", F::Integer},       {"taskAttributeType", F::Integer}, {"taskNumType", F::Integer},
    {"taskState", F::Integer},      {"taskAward", F::Integer},         {"taskText", F::Text},
    {"taskResultText", F::Integer},
};
constexpr FieldRule kInstalmentRules[] = {{"moneyNum", F::Integer}, {"AttributeNum", F::Integer}};
// DigitText fields are written as text in the source and stay text in the result, while repay is a
// true integer. The same split runs through the slot's rules, so a field's kind must match in both
// its rule and its source.
constexpr FieldRule kTaskFileRules[] = {
    {"taskList", F::List},    {"setTask", F::List},         {"nextTask", F::DigitText},
    {"taskDayList", F::List}, {"setDayTask", F::DigitText}, {"repay", F::Integer},
};
// The slot keys written in slot.json; the others come from their own sources.
constexpr FieldRule kSlotRules[] = {
    {"isType", F::Integer},     {"id", F::DigitText},           {"time", F::DigitText},
    {"money", F::DigitText},    {"power", F::DigitText},        {"attribute", F::List},
    {"attributeExp", F::List},  {"attributePoint", F::Integer}, {"banNum", F::List},
    {"fansNum1", F::DigitText}, {"fansNum2", F::DigitText},     {"fansNum3", F::DigitText},
    {"fansNum4", F::Integer},   {"peopleNum", F::DigitText},    {"giftList", F::List},
    {"fireList", F::List},      {"fireTime", F::DigitText},     {"setAgent", F::DigitText},
    {"haveTalent", F::List},    {"haveCloth", F::List},         {"haveKeyboard", F::List},
    {"haveCamera", F::List},    {"haveMike", F::List},          {"haveComputer", F::List},
    {"setCloth", F::DigitText}, {"setKeyboard", F::DigitText},  {"setCamera", F::DigitText},
    {"setMike", F::DigitText},  {"setComputer", F::DigitText},  {"setEnd1", F::DigitText},
    {"setEnd2", F::DigitText},  {"setStory", F::Integer},
};

// The four equipment catalogues, in the order of their source.
constexpr std::array kEquipmentLists = {"keyboardList", "cameraList", "mikeList", "computerList"};
// The venues' courses by their fixed positions in studyList.
constexpr std::array kVenuesByPosition = {"hospital", "disco",  "school",
                                          "karaoke",  "agency", "internetCafe"};
// The content of each stream type, by StreamType code.
constexpr std::array kStreamTypes = {"singlePlayer", "online", "karaoke", "dance"};

// How an id is made from a record's zero-based position: for the third record, Position gives the
// integer 2 and TextOfPositionPlusOne gives the text "3".
enum class IdForm { Position, TextOfPositionPlusOne };

struct IdRule {
    std::string_view key;
    IdForm form;
};

// Besides the length, this checks that each entry fits an int. checkRecord cannot do either, as it
// only sees that the field is a list.
void checkIntegers(const Json& list, std::size_t size, const Where& where) {
    listOfSize(list, size, where);
    for (std::size_t i = 0; i < list.size(); ++i) integerOf(list[i], where.at(i));
}

// Repeated texts are allowed; only an empty list or an empty entry fails.
void checkTexts(const Json& list, const Where& where) {
    listOf(list, where);
    if (list.empty()) throw SourceError(where, "must not be empty");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (textOf(list[i], where.at(i)).empty()) throw SourceError(where.at(i), "is empty");
    }
}

// Records of one family; the id, when the family has one, is made from the position.
engine::ValueList readRecords(const Json& list, std::span<const FieldRule> rules,
                              const Where& where, std::optional<IdRule> id = std::nullopt) {
    listOf(list, where);
    engine::ValueList records;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The rules do not list the id key, so this call refuses a source that writes one, and the
        // emplace below cannot meet an existing id.
        checkRecord(list[i], rules, where.at(i));
        auto record = toValueDict(list[i], where.at(i));
        if (id) {
            int position = static_cast<int>(i);
            record.emplace(std::string(id->key), id->form == IdForm::Position
                                                     ? engine::Value(position)
                                                     : engine::Value(std::to_string(position + 1)));
        }
        records.emplace_back(std::move(record));
    }
    return records;
}

// The talents carry a written id because journals grant them by id. It must equal the position, so
// that a talent inserted or moved without renumbering is caught here instead of shifting what the
// journals grant.
engine::ValueList readTalents(const SourceFile& source) {
    Where at = source.where.key("talents");
    const Json& talents = listOf(member(source.root, "talents", source.where), at);
    engine::ValueList records;
    for (std::size_t i = 0; i < talents.size(); ++i) {
        checkRecord(talents[i], kTalentRules, at.at(i));
        if (integerOf(talents[i]["id"], at.at(i).key("id")) != static_cast<int>(i)) {
            throw SourceError(at.at(i).key("id"), "must equal the position " + std::to_string(i));
        }
        auto record = toValueDict(talents[i], at.at(i));
        // The id has done its work once it is checked: the position in the list now stands for it.
        record.erase("id");
        records.emplace_back(std::move(record));
    }
    return records;
}

// Flattens the venues into one list in the order of kVenuesByPosition, whatever order the source
// uses. The fixed count of four per venue keeps the positions computable: the third school course
// sits at 2 * 4 + 2 = 10. Adding a venue anywhere but at the end moves the courses after it.
engine::ValueList readStudies(const SourceFile& source) {
    checkKeysAmong(source.root,
                   {"hospital", "disco", "school", "karaoke", "agency", "internetCafe"},
                   source.where);
    engine::ValueList courses;
    for (const char* venue : kVenuesByPosition) {
        Where at = source.where.key(venue);
        const Json& list =
            listOfSize(member(source.root, venue, source.where), kCoursesPerVenue, at);
        for (auto& course : readRecords(list, kStudyRules, at))
            courses.push_back(std::move(course));
    }
    return courses;
}

// The loop only checks the nested lists, which the agent rules see merely as lists; the conversion
// happens afterwards in readRecords, which adds the ids "1", "2" and so on.
engine::ValueList readAgents(const SourceFile& source) {
    Where at = source.where.key("agents");
    const Json& agents = listOf(member(source.root, "agents", source.where), at);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        Where agentAt = at.at(i);
        checkRecord(agents[i], kAgentRules, agentAt);
        checkTexts(agents[i]["talkList"], agentAt.key("talkList"));
        Where talentsAt = agentAt.key("talentList");
        const Json& talents = listOfSize(agents[i]["talentList"], kTalentsPerAgent, talentsAt);
        for (std::size_t k = 0; k < talents.size(); ++k) {
            checkRecord(talents[k], kAgentTalentRules, talentsAt.at(k));
            // The four talents must be written in the order of their types, 0 to 3, so that an
            // entry's position and its talentType agree.
            if (integerOf(talents[k]["talentType"], talentsAt.at(k)) != static_cast<int>(k)) {
                throw SourceError(talentsAt.at(k).key("talentType"),
                                  "must be " + std::to_string(k) + ", its position");
            }
        }
    }
    return readRecords(agents, kAgentRules, at, IdRule{"id", IdForm::TextOfPositionPlusOne});
}

// Checks the attribute lists first and leaves the conversion to readRecords, which numbers the
// items from 0. Each catalogue is read by its own call, so the numbering restarts in each. The
// caller has already confirmed that `list` is an array.
engine::ValueList readEquipment(const Json& list, const Where& where) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        checkRecord(list[i], kEquipRules, where.at(i));
        checkIntegers(list[i]["equip_attribute"], kAttributeCount,
                      where.at(i).key("equip_attribute"));
    }
    return readRecords(list, kEquipRules, where, IdRule{"equip_id", IdForm::Position});
}

// Called once per character, so clothes_id counts from 0 within one character's clothes and is not
// unique across characters.
engine::ValueList readClothes(const Json& list, const Where& where) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        checkRecord(list[i], kClothesRules, where.at(i));
        checkIntegers(list[i]["clothes_attribute"], kAttributeCount,
                      where.at(i).key("clothes_attribute"));
    }
    return readRecords(list, kClothesRules, where, IdRule{"clothes_id", IdForm::Position});
}

// A character and its journal; the locked third character has none.
struct Character {
    engine::ValueDict record;
    // Empty when the character names no journal, which readCharacters uses to tell such a
    // character apart.
    std::optional<engine::ValueList> schedule;
};

// Builds the record field by field instead of through a rule table, because journal is optional
// and holds a file name that must not reach the record. In its place goes dayList, filled from the
// file it names.
Character readCharacter(const Json& person, const fs::path& dataDir, int talentCount,
                        const Where& where) {
    checkKeysAmong(person,
                   {"person_icon", "person_text", "person_attribute", "person_talent",
                    "person_clothes", "journal"},
                   where);
    Character character;
    auto& record = character.record;
    for (const char* key : {"person_icon", "person_text"}) {
        record.emplace(key, engine::Value(textOf(member(person, key, where), where.key(key))));
    }
    const Json& attributes = member(person, "person_attribute", where);
    checkIntegers(attributes, kAttributeCount, where.key("person_attribute"));
    record.emplace("person_attribute", toValue(attributes, where.key("person_attribute")));
    Where talentsAt = where.key("person_talent");
    record.emplace("person_talent",
                   engine::Value(readRecords(member(person, "person_talent", where),
                                             kPersonTalentRules, talentsAt)));
    Where clothesAt = where.key("person_clothes");
    record.emplace("person_clothes",
                   engine::Value(readClothes(member(person, "person_clothes", where), clothesAt)));

    // Stays empty without a journal, so dayList is present in the record in both cases.
    engine::ValueList days;
    if (auto found = person.find("journal"); found != person.end()) {
        auto name = textOf(*found, where.key("journal"));
        // loadSource joins the name to dataDir, so it has to be a bare file name. A slash is
        // refused here even where isSafeAssetPath would accept the path.
        if (name.find('/') != std::string::npos || !standins::isSafeAssetPath(name)) {
            throw SourceError(where.key("journal"), "must name a file of assets/data");
        }
        // The talent count lets readJournal refuse a granted talent whose id is not in
        // talents.json.
        auto journal = readJournal(loadSource(dataDir, name), talentCount);
        days = std::move(journal.events);
        character.schedule = std::move(journal.schedule);
    }
    record.emplace("dayList", engine::Value(std::move(days)));
    return character;
}

// The records go to the root as personData, while the one schedule goes into the save slot as
// setDayList.
struct People {
    engine::ValueList records;
    engine::ValueList schedule;
};

// Keeps the characters in source order and the schedule of the last one that has a journal.
People readCharacters(const SourceFile& source, const fs::path& dataDir, int talentCount) {
    Where at = source.where.key("characters");
    const Json& list = listOf(member(source.root, "characters", source.where), at);
    People people;
    std::optional<engine::ValueList> schedule;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto character = readCharacter(list[i], dataDir, talentCount, at.at(i));
        // Every journal has the same days, so every journal makes the same schedule.
        if (character.schedule) schedule = std::move(character.schedule);
        people.records.emplace_back(std::move(character.record));
    }
    // Without a journal there would be nothing to put in the slot's setDayList.
    if (!schedule) throw SourceError(at, "must give at least one character a journal");
    people.schedule = std::move(*schedule);
    return people;
}

// A stream type may have no groups at all, but a group that exists must hold at least one item.
// The items are checked one by one before the whole group is converted, since the group rules do
// not look inside casterList.
engine::ValueList readContentGroups(const Json& groups, const Where& where) {
    listOf(groups, where);
    if (groups.size() > kMaxGroupsPerType) {
        throw SourceError(where, "must hold at most 8 groups: the group grid has 8 places");
    }
    engine::ValueList records;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Where groupAt = where.at(g);
        checkRecord(groups[g], kGroupRules, groupAt);
        Where itemsAt = groupAt.key("casterList");
        const Json& items = groups[g]["casterList"];
        if (items.empty()) throw SourceError(itemsAt, "must hold at least one item");
        for (std::size_t i = 0; i < items.size(); ++i) {
            checkRecord(items[i], kItemRules, itemsAt.at(i));
            double chance = items[i]["probability"].get<double>();
            // Both ends are allowed: 0.0 and 1.0 pass, 1.5 fails.
            if (chance < 0.0 || chance > 1.0) {
                throw SourceError(itemsAt.at(i).key("probability"), "must lie in 0 to 1");
            }
        }
        records.emplace_back(toValueDict(groups[g], groupAt));
    }
    return records;
}

// The result is indexed by stream type code, so the order comes from kStreamTypes and not from the
// source. All four types must be present, if only as empty lists.
engine::ValueList readContent(const SourceFile& source) {
    checkKeysAmong(source.root, {"singlePlayer", "online", "karaoke", "dance"}, source.where);
    engine::ValueList types;
    for (const char* type : kStreamTypes) {
        Where at = source.where.key(type);
        types.emplace_back(readContentGroups(member(source.root, type, source.where), at));
    }
    return types;
}

// Adds the task keys to a slot that is already filled from slot.json. Those keys are not among the
// slot's own rules, so they cannot have been set there before.
void addTasks(const SourceFile& source, engine::ValueDict& slot) {
    checkRecord(source.root, kTaskFileRules, source.where);
    const Json& root = source.root;
    slot.emplace("taskList", engine::Value(readRecords(root["taskList"], kTaskRules,
                                                       source.where.key("taskList"))));
    Where instalmentsAt = source.where.key("taskDayList");
    auto instalments = readRecords(root["taskDayList"], kInstalmentRules, instalmentsAt);
    long long debt = 0;
    // readRecords above has already proved that each moneyNum is an integer within int range, so
    // it can be read directly here. The sum is kept in a wider type so that large entries cannot
    // overflow it. Instalments of 400000 and 600000 pass; 400000 and 500000 fail with 900000 in
    // the message.
    for (const auto& instalment : root["taskDayList"]) debt += instalment["moneyNum"].get<int>();
    if (debt != kDebtTotal) {
        throw SourceError(instalmentsAt, "must sum to 1000000, not " + std::to_string(debt));
    }
    slot.emplace("taskDayList", engine::Value(std::move(instalments)));
    // These are copied with no check beyond their kind, so the entries of setTask may be of any
    // type that toValue accepts.
    for (const char* key : {"setTask", "nextTask", "setDayTask", "repay"}) {
        slot.emplace(key, toValue(root[key], source.where.key(key)));
    }
}

// Makes one entry per agent, so an index into this list and into the root's agentList means the
// same agent. Both are stored under the key agentList, one in the slot and one in the root.
engine::ValueList agentProgress(std::size_t agentCount) {
    engine::ValueList progress;
    for (std::size_t i = 0; i < agentCount; ++i) {
        progress.emplace_back(engine::ValueDict{{"agentLv", engine::Value(kStartingAgentLevel)},
                                                {"agentExp", engine::Value(0)}});
    }
    return progress;
}

// Merges slot.json with the parts that come from other sources or are computed. The agent count
// and schedule are passed in because they result from files that assembleStartingData has read
// earlier.
engine::ValueDict readSlotTemplate(const fs::path& dataDir, std::size_t agentCount,
                                   engine::ValueList schedule) {
    auto source = loadSource(dataDir, "slot.json");
    checkRecord(source.root, kSlotRules, source.where);
    // checkRecord has only shown that these two are lists; their length and entries are tested
    // before the conversion.
    for (const char* key : {"attribute", "attributeExp"}) {
        checkIntegers(source.root[key], kAttributeCount, source.where.key(key));
    }
    auto slot = toValueDict(source.root, source.where);
    slot.emplace("fans", engine::Value(readFanPools(loadSource(dataDir, "fans.json"))));
    slot.emplace("CasterList", engine::Value(readContent(loadSource(dataDir, "content.json"))));
    addTasks(loadSource(dataDir, "tasks.json"), slot);
    slot.emplace("agentList", engine::Value(agentProgress(agentCount)));
    slot.emplace("setDayList", engine::Value(std::move(schedule)));
    return slot;
}

engine::ValueDict readRoot(const fs::path& dataDir) {
    auto source = loadSource(dataDir, "root.json");
    checkRecord(source.root, kRootRules, source.where);
    // listOfSize returns the list it checked, so the count is tested first and then the texts.
    checkTexts(listOfSize(source.root["attributeStrList"], kAttributeCount,
                          source.where.key("attributeStrList")),
               source.where.key("attributeStrList"));
    checkTexts(listOfSize(source.root["CasterStrList"], kStreamTypeCount,
                          source.where.key("CasterStrList")),
               source.where.key("CasterStrList"));
    return toValueDict(source.root, source.where);
}

}  // namespace

engine::ValueDict assembleStartingData(const fs::path& dataDir) {
    engine::ValueDict root = readRoot(dataDir);

    auto talents = readTalents(loadSource(dataDir, "talents.json"));
    // The size is taken before the list is moved into the root, as a moved-from list no longer has
    // a dependable size. The agent count below follows the same order.
    int talentCount = static_cast<int>(talents.size());
    root.emplace("personTalent", engine::Value(std::move(talents)));

    auto people = readCharacters(loadSource(dataDir, "characters.json"), dataDir, talentCount);
    root.emplace("personData", engine::Value(std::move(people.records)));
    root.emplace("studyList", engine::Value(readStudies(loadSource(dataDir, "studies.json"))));

    auto agents = readAgents(loadSource(dataDir, "agents.json"));
    std::size_t agentCount = agents.size();
    root.emplace("agentList", engine::Value(std::move(agents)));

    auto equipment = loadSource(dataDir, "equipment.json");
    checkKeysAmong(equipment.root, {"keyboardList", "cameraList", "mikeList", "computerList"},
                   equipment.where);
    // Each name serves both as the key in equipment.json and as the key in the root, so renaming
    // one changes the assembled data as well.
    for (const char* list : kEquipmentLists) {
        Where at = equipment.where.key(list);
        root.emplace(list, engine::Value(readEquipment(
                               listOf(member(equipment.root, list, equipment.where), at), at)));
    }
    root.emplace("randEvent",
                 engine::Value(readRandomEvents(loadSource(dataDir, "random_events.json"))));

    auto slot = readSlotTemplate(dataDir, agentCount, std::move(people.schedule));
    // The slot is copied into this list first and moved into delSave only afterwards; the other
    // way round, the five saves would be made from a moved-from slot. All six start out equal.
    root.emplace("allSave", engine::Value(engine::ValueList(kSlotCount, engine::Value(slot))));
    root.emplace("delSave", engine::Value(std::move(slot)));
    return root;
}

}  // namespace startdata
