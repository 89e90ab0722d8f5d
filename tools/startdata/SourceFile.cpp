/*
 * Loads JSON sources and gives the readers strict access to them: a value of the wrong kind, a
 * missing key or an unexpected one throws a SourceError naming the file and key. A Where travels
 * beside the Json value and is extended by key() or at() on each step down, so the two must
 * describe the same spot. The checking functions return what they checked, so calls can be nested,
 * and the toValue family converts whole subtrees into engine values.
 */
#include "tools/startdata/SourceFile.h"

#include <algorithm>
#include <fstream>
#include <limits>

namespace startdata {

// Returns an extended copy, so one Where can be the base for many children. The dot is left out at
// the root: key("days"), at(3) and key("text") in turn give days[3].text.
Where Where::key(std::string_view name) const {
    Where inner = *this;
    if (!inner.path_.empty()) inner.path_ += '.';
    inner.path_ += name;
    return inner;
}

Where Where::at(std::size_t index) const {
    Where inner = *this;
    inner.path_ += "[" + std::to_string(index) + "]";
    return inner;
}

std::string Where::text() const {
    return path_.empty() ? file_ : file_ + ": " + path_;
}

// Parse errors are rethrown as SourceError, so callers meet the same exception for an unreadable
// file, broken JSON and a bad value.
SourceFile loadSource(const std::filesystem::path& dataDir, std::string_view name) {
    Where where{std::string(name)};
    std::ifstream in(dataDir / name);
    if (!in) throw SourceError(where, "cannot be read from " + (dataDir / name).string());
    try {
        return SourceFile{Json::parse(in), where};
    } catch (const Json::parse_error& error) {
        throw SourceError(where, std::string("is not valid JSON: ") + error.what());
    }
}

namespace {

const char* kindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Integer:
            return "an integer";
        case FieldKind::Real:
            return "a number with a point";
        case FieldKind::Number:
            return "a number";
        case FieldKind::Text:
            return "a text";
        case FieldKind::DigitText:
            return "a whole number written as text";
        case FieldKind::List:
            return "a list";
        case FieldKind::Dict:
            return "an object";
    }
    return "?";
}

// Takes an optional minus and then at least one digit: "-5" and "007" pass, while "-", "+5" and
// "1.5" fail. The size of the number is not checked.
bool isDigitText(const Json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool hasKind(const Json& value, FieldKind kind) {
    switch (kind) {
        case FieldKind::Integer:
            return value.is_number_integer();
        case FieldKind::Real:
            // 1.0 passes and 1 fails, because the parser stores a number without point or exponent
            // as an integer.
            return value.is_number_float();
        case FieldKind::Number:
            return value.is_number();
        case FieldKind::Text:
            return value.is_string();
        case FieldKind::DigitText:
            return isDigitText(value);
        case FieldKind::List:
            return value.is_array();
        case FieldKind::Dict:
            return value.is_object();
    }
    return false;
}

}  // namespace

// The first pass finds missing keys and wrong kinds, the second finds extra keys. Once it returns,
// callers may read a ruled key with [], which on a const Json does not handle an absent key. The
// test is shallow: the entries of a list or object field need checks of their own.
void checkRecord(const Json& record, std::span<const FieldRule> rules, const Where& where) {
    objectOf(record, where);
    for (const auto& rule : rules) {
        const Json& value = member(record, rule.key, where);
        if (!hasKind(value, rule.kind)) {
            throw SourceError(where.key(rule.key), std::string("must be ") + kindName(rule.kind));
        }
    }
    for (const auto& [key, value] : record.items()) {
        bool known = std::any_of(rules.begin(), rules.end(),
                                 [&](const FieldRule& rule) { return rule.key == key; });
        if (!known) throw SourceError(where.key(key), "is not a key of this record");
    }
}

// Does not demand that the allowed keys are present; member does that when a key is read.
void checkKeysAmong(const Json& object, std::initializer_list<std::string_view> allowed,
                    const Where& where) {
    objectOf(object, where);
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            throw SourceError(where.key(key), "is not a key of this record");
        }
    }
}

// The returned reference points into `object`, so that Json must outlive it.
const Json& member(const Json& object, std::string_view key, const Where& where) {
    objectOf(object, where);
    auto found = object.find(key);
    if (found == object.end()) throw SourceError(where.key(key), "is missing");
    return *found;
}

int integerOf(const Json& value, const Where& where) {
    if (!value.is_number_integer()) throw SourceError(where, "must be an integer");
    // Reading into the wider type first lets 3000000000 be refused instead of being cut down to an
    // int.
    auto number = value.get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        throw SourceError(where, "is out of the integer range");
    }
    return static_cast<int>(number);
}

// An integer is accepted too, so 1 gives 1.0.
double realOf(const Json& value, const Where& where) {
    if (!value.is_number()) throw SourceError(where, "must be a number");
    return value.get<double>();
}

std::string textOf(const Json& value, const Where& where) {
    if (!value.is_string()) throw SourceError(where, "must be a text");
    return value.get<std::string>();
}

const Json& listOf(const Json& value, const Where& where) {
    if (!value.is_array()) throw SourceError(where, "must be a list");
    return value;
}

const Json& listOfSize(const Json& value, std::size_t size, const Where& where) {
    listOf(value, where);
    if (value.size() != size) {
        throw SourceError(where, "must hold " + std::to_string(size) + " entries, not " +
                                     std::to_string(value.size()));
    }
    return value;
}

const Json& objectOf(const Json& value, const Where& where) {
    if (!value.is_object()) throw SourceError(where, "must be an object");
    return value;
}

engine::Value toValue(const Json& value, const Where& where) {
    switch (value.type()) {
        // The parser stores non-negative integers as unsigned and negative ones as signed, so both
        // must lead to integerOf and its range check.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return engine::Value(integerOf(value, where));
        case Json::value_t::number_float:
            return engine::Value(value.get<double>());
        case Json::value_t::string:
            return engine::Value(value.get<std::string>());
        case Json::value_t::boolean:
            return engine::Value(value.get<bool>());
        case Json::value_t::array:
            return engine::Value(toValueList(value, where));
        case Json::value_t::object:
            return engine::Value(toValueDict(value, where));
        // A JSON null ends up here, so a converted subtree cannot contain one at any depth.
        default:
            throw SourceError(where, "has no value the property list can hold");
    }
}

// Calls back into toValue for each entry with the Where extended, so a bad value deep inside is
// reported with its full key path.
engine::ValueList toValueList(const Json& list, const Where& where) {
    listOf(list, where);
    engine::ValueList values;
    values.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) values.push_back(toValue(list[i], where.at(i)));
    return values;
}

engine::ValueDict toValueDict(const Json& object, const Where& where) {
    objectOf(object, where);
    engine::ValueDict values;
    for (const auto& [key, value] : object.items())
        values.emplace(key, toValue(value, where.key(key)));
    return values;
}

}  // namespace startdata
