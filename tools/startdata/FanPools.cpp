/*
 * Builds the fan records of each pool from one JSON source, with names, portraits and lines
 * computed from the fan's index, so the same source gives the same fans on each run. readFanPools
 * checks the outer shape and hands the shared line sets to readPool, which validates one pool,
 * joins the line sets it names and makes its fans. The first bad value throws a SourceError, so no
 * partial result is returned.
 */
#include "tools/startdata/FanPools.h"

#include <set>
#include <vector>

namespace startdata {
namespace {

constexpr std::size_t kPoolCount = 5;
constexpr int kMaxPortraits = 99;  // two digits
// Successive fans start their lines this far apart, so neighbours in a pool talk differently.
constexpr std::size_t kLineStartStride = 7;

// The vector keeps the source order, which the index arithmetic in readPool and fanLines works on;
// the set serves only to spot repeats.
std::vector<std::string> distinctTexts(const Json& list, const Where& where) {
    listOf(list, where);
    if (list.empty()) throw SourceError(where, "must not be empty");
    std::vector<std::string> texts;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto text = textOf(list[i], where.at(i));
        if (text.empty()) throw SourceError(where.at(i), "must not be empty");
        if (!seen.insert(text).second) throw SourceError(where.at(i), "repeats '" + text + "'");
        texts.push_back(std::move(text));
    }
    return texts;
}

// Pads a single digit, so 7 gives 07 and 12 stays 12. Longer numbers are not shortened, which is
// why readPool limits the portrait count to 99.
std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// Needs at least kLinesPerFan lines: with fewer the stride is 0, and with none the modulo divides
// by zero. The picks are five different positions because four strides stay below the line count.
// With 23 lines the stride is 4, and fan 2 starts at 14 and takes 14, 18, 22, 3 and 7.
engine::ValueList fanLines(const std::vector<std::string>& lines, std::size_t fan) {
    std::size_t count = lines.size();
    std::size_t stride = count / kLinesPerFan;
    std::size_t start = (fan * kLineStartStride) % count;
    engine::ValueList said;
    for (std::size_t j = 0; j < kLinesPerFan; ++j) {
        said.emplace_back(lines[(start + j * stride) % count]);
    }
    return said;
}

engine::ValueList readPool(const Json& pool, const Json& lineSets, const Where& setsFile,
                           const Where& where) {
    checkKeysAmong(
        pool, {"size", "namePrefixes", "nameSuffixes", "portraitStem", "portraitCount", "lineSets"},
        where);
    int size = integerOf(member(pool, "size", where), where.key("size"));
    auto prefixes = distinctTexts(member(pool, "namePrefixes", where), where.key("namePrefixes"));
    auto suffixes = distinctTexts(member(pool, "nameSuffixes", where), where.key("nameSuffixes"));
    // Testing for less than 1 first keeps a negative size away from the unsigned cast.
    if (size < 1 || static_cast<std::size_t>(size) > prefixes.size() * suffixes.size()) {
        throw SourceError(where.key("size"),
                          "must be between 1 and the number of prefix-suffix pairs");
    }
    auto stem = textOf(member(pool, "portraitStem", where), where.key("portraitStem"));
    int portraits = integerOf(member(pool, "portraitCount", where), where.key("portraitCount"));
    if (portraits < 1 || portraits > kMaxPortraits) {
        throw SourceError(where.key("portraitCount"), "must be between 1 and 99");
    }

    std::vector<std::string> lines;
    Where setsAt = where.key("lineSets");
    for (const auto& name : distinctTexts(member(pool, "lineSets", where), setsAt)) {
        auto set = lineSets.find(name);
        if (set == lineSets.end()) throw SourceError(setsAt, "names no line set '" + name + "'");
        // A set's content is checked here, so a set that no pool names is not looked into.
        auto more = distinctTexts(*set, setsFile.key(name));
        lines.insert(lines.end(), more.begin(), more.end());
    }
    if (lines.size() < kLinesPerFan) throw SourceError(setsAt, "must give at least five lines");

    engine::ValueList fans;
    for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i) {
        // With 10 prefixes and 15 suffixes, fan 23 takes prefix 3 and suffix 2.
        std::string name =
            prefixes[i % prefixes.size()] + suffixes[(i / prefixes.size()) % suffixes.size()];
        std::string portrait = stem + twoDigits(static_cast<int>(i % portraits) + 1);
        fans.emplace_back(engine::ValueDict{{"fansName", engine::Value(std::move(name))},
                                            {"fansPic", engine::Value(std::move(portrait))},
                                            {"giftNum", engine::Value(0)},
                                            {"talkList", engine::Value(fanLines(lines, i))}});
    }
    return fans;
}

}  // namespace

engine::ValueList readFanPools(const SourceFile& source) {
    const Where& file = source.where;
    checkKeysAmong(source.root, {"lineSets", "pools"}, file);
    const Json& lineSets = objectOf(member(source.root, "lineSets", file), file.key("lineSets"));
    Where poolsAt = file.key("pools");
    const Json& pools = listOfSize(member(source.root, "pools", file), kPoolCount, poolsAt);
    engine::ValueList result;
    for (std::size_t p = 0; p < pools.size(); ++p) {
        result.emplace_back(readPool(pools[p], lineSets, file.key("lineSets"), poolsAt.at(p)));
    }
    return result;
}

}  // namespace startdata
