#pragma once

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/data/Value.h"

namespace startdata {

using Json = nlohmann::json;

// Where in the sources a value sits: the file and the key path inside it ("days[3].choice1").
class Where {
  public:
    explicit Where(std::string file) : file_(std::move(file)) {}
    Where key(std::string_view name) const;
    Where at(std::size_t index) const;
    std::string text() const;

  private:
    std::string file_;
    std::string path_;
};

// A source that cannot be assembled. The message names the file and the key.
class SourceError : public std::runtime_error {
  public:
    SourceError(const Where& where, const std::string& problem)
        : std::runtime_error(where.text() + ": " + problem) {}
};

// One readable source of assets/data, parsed.
struct SourceFile {
    Json root;
    Where where;
};

SourceFile loadSource(const std::filesystem::path& dataDir, std::string_view name);

// The kinds a field of a record may have in a source, as the game's readers expect them.
enum class FieldKind {
    Integer,
    Real,
    Number,  // integer or real
    Text,
    DigitText,  // a whole number written as its decimal text, e.g. "120"
    List,
    Dict,
};

struct FieldRule {
    std::string_view key;
    FieldKind kind;
};

// Fails unless `record` is an object holding exactly these keys, each of its kind.
void checkRecord(const Json& record, std::span<const FieldRule> rules, const Where& where);
// Fails when `object` holds a key that is not among `allowed` (a misspelt key is never ignored).
void checkKeysAmong(const Json& object, std::initializer_list<std::string_view> allowed,
                    const Where& where);

const Json& member(const Json& object, std::string_view key, const Where& where);
int integerOf(const Json& value, const Where& where);
double realOf(const Json& value, const Where& where);
std::string textOf(const Json& value, const Where& where);
const Json& listOf(const Json& value, const Where& where);
const Json& listOfSize(const Json& value, std::size_t size, const Where& where);
const Json& objectOf(const Json& value, const Where& where);

// Integers become integer values, numbers with a point real values, strings texts, arrays lists
// and objects dictionaries.
engine::Value toValue(const Json& value, const Where& where);
engine::ValueList toValueList(const Json& list, const Where& where);
engine::ValueDict toValueDict(const Json& object, const Where& where);

}  // namespace startdata
