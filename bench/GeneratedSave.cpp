/*
 * Supplies the document the save benchmarks work on. A seeded builder makes a nested tree of
 * slots, fans, stream content and journals; its methods draw from one shared random sequence, so
 * adding or reordering draws changes the values that follow. The loader prefers the starting data
 * on disk and falls back to the generated tree, then serializes whichever it got, so the tree and
 * its text describe the same data.
 */
#include "GeneratedSave.h"

#include <filesystem>
#include <iterator>
#include <random>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

namespace bench {

namespace {

using engine::Value;
using engine::ValueDict;
using engine::ValueList;

// These counts set the document's bulk. With the extra slot under delSave there are 6 slots, so 6
// x 5 x 150 = 4500 fans and 22500 talk lines.
constexpr int kSlots = 5;
constexpr int kFanPools = 5;
constexpr int kFansPerPool = 150;
constexpr int kLinesPerFan = 5;
constexpr int kStreamTypes = 4;
constexpr int kGroupsPerType = 3;
constexpr int kItemsPerGroup = 6;
constexpr int kJournalDays = 90;
constexpr unsigned kSeed = 20240601;

// Several entries here and in kLines are multi-byte UTF-8, and some hold ampersands, quotes or
// angle brackets, so writing and parsing the text also covers escaping.
constexpr const char* kNames[] = {"小明",   "阿花",   "星河",     "大白兔",    "夜猫子",
                                  "路人甲", "Lucky7", "冰糖葫芦", "tom&jerry", "\"老铁\""};
constexpr const char* kLines[] = {"主播好！今天播什么？", "这操作太秀了 666",
                                  "来了来了，先点个关注", "<礼物> 送你一个火箭 & 一束花",
                                  "主播唱歌真好听",       "哈哈哈哈哈哈哈",
                                  "别走啊，再来一局",     "今天的妆容很好看呢！",
                                  "新人报到，请多关照'~'"};

class Maker {
  public:
    // Braced lists are evaluated left to right, which keeps the order of draws, and so the
    // content, the same from run to run.
    ValueDict save() {
        ValueList slots;
        for (int i = 0; i < kSlots; ++i) slots.emplace_back(slot());
        return {{"allSave", Value(std::move(slots))},
                {"delSave", Value(slot())},
                {"selectLoad", Value("0")},
                {"gem", Value(120)},
                {"tutorial", Value(2)},
                {"Music", Value(0.8f)},
                {"Sound", Value(0.6)},
                {"MusicPosition", Value("870")},
                {"personData", Value(ValueList{Value(person()), Value(person())})},
                {"CasterStrList", Value(ValueList{Value("单机游戏"), Value("网络游戏"),
                                                  Value("唱歌"), Value("跳舞")})}};
    }

  private:
    // Gives 0 to n - 1; n must be above zero. The output of mt19937 is fixed by the standard,
    // while the standard distributions may differ between libraries, so the plain remainder keeps
    // the document repeatable.
    int roll(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    template <typename T, std::size_t N>
    const T& pick(const T (&table)[N]) {
        return table[roll(static_cast<int>(N))];
    }

    // With asText the same numbers are stored as strings: numbers(6, 100, true) gives six strings
    // from "0" to "99".
    ValueList numbers(int count, int below, bool asText) {
        ValueList items;
        for (int i = 0; i < count; ++i) {
            const int n = roll(below);
            items.emplace_back(asText ? Value(std::to_string(n)) : Value(n));
        }
        return items;
    }

    // The index suffix keeps names distinct within a pool; slot() restarts it at 0 for the next
    // pool, so names can recur across pools.
    Value fan(int index) {
        ValueList talk;
        for (int i = 0; i < kLinesPerFan; ++i) talk.emplace_back(pick(kLines));
        return Value(
            ValueDict{{"fansName", Value(std::string(pick(kNames)) + std::to_string(index))},
                      {"fansPic", Value("Scene_Play/fans" + std::to_string(roll(20)) + ".png")},
                      {"giftNum", Value(roll(6000))},
                      {"talkList", Value(std::move(talk))}});
    }

    // Prices are text while experience values are numbers. Dividing by 100.0 keeps the fraction: a
    // roll of 37 becomes 0.37, where an integer division would give 0.
    Value contentItem() {
        return Value(
            ValueDict{{"casterName", Value(std::string(pick(kNames)) + "之歌")},
                      {"casterImg", Value("Scene_Room/item" + std::to_string(roll(30)) + ".png")},
                      {"gamePrice", Value(std::to_string(roll(5000)))},
                      {"casterLock", Value(roll(2))},
                      {"casterExp", Value(roll(100))},
                      {"maxExp", Value(100)},
                      {"isFire", Value(0)},
                      {"probability", Value(roll(100) / 100.0)}});
    }

    // The outer list holds plain lists, one per type, whose elements are the group dictionaries.
    // One slot gets 4 x 3 x 6 = 72 items.
    ValueList contentTypes() {
        ValueList types;
        for (int t = 0; t < kStreamTypes; ++t) {
            ValueList groups;
            for (int g = 0; g < kGroupsPerType; ++g) {
                ValueList items;
                for (int i = 0; i < kItemsPerGroup; ++i) items.push_back(contentItem());
                groups.emplace_back(ValueDict{{"casterTypeName", Value(pick(kNames))},
                                              {"casterList", Value(std::move(items))}});
            }
            types.emplace_back(std::move(groups));
        }
        return types;
    }

    Value slot() {
        ValueList pools;
        for (int p = 0; p < kFanPools; ++p) {
            ValueList fans;
            for (int f = 0; f < kFansPerPool; ++f) fans.push_back(fan(f));
            pools.emplace_back(std::move(fans));
        }
        return Value(ValueDict{{"isType", Value("1")},
                               {"id", Value("0")},
                               {"time", Value(std::to_string(roll(2000)))},
                               {"money", Value(std::to_string(roll(100000)))},
                               {"power", Value(roll(200))},
                               {"attribute", Value(numbers(6, 100, true))},
                               {"attributeExp", Value(numbers(6, 100, false))},
                               {"banNum", Value(numbers(5, 10, true))},
                               {"giftList", Value(numbers(6, 500, true))},
                               {"fans", Value(std::move(pools))},
                               {"CasterList", Value(contentTypes())},
                               {"setDayList", Value(numbers(kJournalDays, 90, false))},
                               {"haveTalent", Value(numbers(3, 20, false))},
                               {"agentRate", Value(0.02f)}});
    }

    // Each of the 90 days draws three lines, so the journal makes up nearly all of a person's
    // entry.
    Value person() {
        ValueList days;
        for (int d = 0; d < kJournalDays; ++d) {
            days.emplace_back(ValueDict{{"text", Value(pick(kLines))},
                                        {"selectText1", Value(pick(kLines))},
                                        {"selectText2", Value(pick(kLines))}});
        }
        return Value(ValueDict{{"person_attribute", Value(numbers(6, 10, false))},
                               {"person_text", Value(pick(kLines))},
                               {"dayList", Value(std::move(days))}});
    }

    // Every Maker starts from the same seed, so each call of generatedSave() returns an equal
    // tree.
    std::mt19937 random_{kSeed};
};

}  // namespace

ValueDict generatedSave() {
    return Maker().save();
}

const SaveDocument& saveDocument() {
    // Runs once, on the first call; later calls return the same object, so references to it stay
    // valid while the benchmarks run.
    static const SaveDocument loaded = [] {
        const std::filesystem::path startingData =
            std::filesystem::path(QV_BENCH_ASSET_DIR) / "CasterPlist.plist";
        // Keeps log output of the read attempt off stderr; echoing is switched back on afterwards.
        engine::Log::setEchoToStderr(false);
        std::optional<engine::ValueDict> root;
        if (engine::FileUtils::fileExists(startingData)) {
            root = engine::plist::readFile(startingData);
        }
        engine::Log::setEchoToStderr(true);
        // Must be settled before the next line fills root, after which a generated tree could no
        // longer be told from a loaded one. A missing file and a failed read both count as
        // generated.
        const char* source = root ? "starting data" : "generated";
        if (!root) root = generatedSave();
        // Serialized before root is moved from. The text is therefore our writer's output, not the
        // bytes of the file on disk.
        std::string text = engine::plist::serialize(*root);
        return SaveDocument{std::move(*root), std::move(text), source};
    }();
    return loaded;
}

}  // namespace bench
