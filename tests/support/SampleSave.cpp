/*
 * Builds save data in memory for tests, without touching the disk. The empty slot is the base of
 * the rest: playedSlot() overwrites its fields, and save() uses it for the slot list and for the
 * deletion template. Numbers appear partly as strings and partly as integers, so code reading
 * these values meets both kinds.
 */
#include "tests/support/SampleSave.h"

#include <string>

#include "save/Keys.h"

namespace sample {

namespace {

// Makes each item a string value, so a slot's attributes are "40" and not 40; character() below
// stores its attributes as integers.
engine::ValueList texts(std::initializer_list<const char*> items) {
    engine::ValueList list;
    for (const char* item : items) list.emplace_back(item);
    return list;
}

engine::Value character(const char* name) {
    return engine::Value(engine::ValueDict{
        {keys::kPersonIcon, kPortrait},
        {keys::kPersonText, name},
        {keys::kPersonAttribute, engine::ValueList{40, 10, 10, 10, 10, 10}},
    });
}

}  // namespace

engine::Value emptySlot() {
    return engine::Value(engine::ValueDict{
        {keys::kIsType, 0},
        {keys::kId, "0"},
        {keys::kTime, "0"},
        {keys::kMoney, "0"},
        {keys::kPower, "0"},
        {keys::kAttribute, texts({"0", "0", "0", "0", "0", "0"})},
        {keys::kFansNum1, "0"},
        {keys::kFansNum2, "0"},
        {keys::kFansNum3, "0"},
        {keys::kFansNum4, 0},
        {keys::kPeopleNum, "0"},
    });
}

engine::Value playedSlot(int id, int time) {
    engine::Value slot = emptySlot();
    // The slot was just built from a dictionary, so the pointer is not null here. Every field of
    // the empty slot is replaced below; a field added there keeps its empty value unless it is set
    // here too.
    auto& fields = *slot.dict();
    fields[keys::kIsType] = "1";
    fields[keys::kId] = std::to_string(id);
    fields[keys::kTime] = std::to_string(time);
    fields[keys::kMoney] = "1500";
    fields[keys::kPower] = "60";
    fields[keys::kAttribute] = texts({"40", "12", "13", "14", "15", "16"});
    fields[keys::kFansNum1] = "100";
    fields[keys::kFansNum2] = 20;
    fields[keys::kFansNum3] = "3";
    fields[keys::kFansNum4] = 4;
    fields[keys::kPeopleNum] = "250";
    return slot;
}

engine::Value save() {
    // Round brackets make five copies of the empty slot; braces would make a list of two values,
    // the number 5 and one slot.
    engine::ValueList slots(5, emptySlot());
    return engine::Value(engine::ValueDict{
        {keys::kAllSave, std::move(slots)},
        {keys::kDelSave, emptySlot()},
        {keys::kSelectLoad, "0"},
        {keys::kGem, 0},
        {keys::kTutorial, 0},
        {keys::kMusic, 1.0},
        {keys::kSound, 1.0},
        {keys::kPersonData, engine::ValueList{character("甲"), character("乙"), character("丙")}},
    });
}

}  // namespace sample
