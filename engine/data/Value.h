#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueList = std::vector<Value>;
using ValueDict = std::map<std::string, Value, std::less<>>;  // sorted keys: byte-stable files

// A typed value of a property list: none, a number, a flag, a text, a list or a dictionary. Reads
// convert between kinds by one fixed table (a number stored as text reads as that number), access
// never throws, and equality is kind-sensitive (the integer 3 is not the text "3").
class Value {
  public:
    // The order matches the storage alternatives below.
    enum class Kind { None, Integer, Float, Double, Boolean, Text, List, Dict };

    Value() = default;
    Value(int number) : data_(static_cast<long long>(number)) {}
    Value(long number) : data_(static_cast<long long>(number)) {}
    Value(long long number) : data_(number) {}
    Value(float number) : data_(number) {}
    Value(double number) : data_(number) {}
    Value(bool flag) : data_(flag) {}
    Value(const char* text) : data_(std::string(text != nullptr ? text : "")) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    Value(ValueList list) : data_(std::move(list)) {}
    Value(ValueDict dict) : data_(std::move(dict)) {}

    // The shared none that failed lookups return.
    static const Value& none();

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isNumber() const;
    bool isText() const { return kind() == Kind::Text; }
    bool isList() const { return kind() == Kind::List; }
    bool isDict() const { return kind() == Kind::Dict; }

    // Integer: itself; decimal: truncated toward zero; text: its leading integer (blanks, sign,
    // digits; 0 when there is none); boolean: 1 or 0; anything else 0. Out of range saturates.
    int asInt() const;
    long long asInt64() const;
    // Like asInt, but text reads as its leading decimal number.
    float asFloat() const;
    double asDouble() const;
    // Numbers: not zero; text: "true", or a leading number that is not zero.
    bool asBool() const;
    // Integer: decimal text; Float: fixed with 7 digits ("0.5000000"); Double: fixed with 16;
    // boolean: "true" or "false"; text: itself; anything else empty.
    std::string asString() const;
    // The stored text without a copy; empty when this is not a text.
    const std::string& text() const;

    // Elements of a list or entries of a dictionary; 0 for other kinds.
    std::size_t size() const;

    // Out of range, missing or the wrong kind: the shared none.
    const Value& at(std::size_t index) const;
    const Value& operator[](std::string_view key) const;
    // "allSave/0/money": dictionary keys and list positions separated by '/'.
    const Value& atPath(std::string_view slashPath) const;

    // Mutable access; nullptr when this is not of that kind or the element is missing.
    ValueList* list() { return std::get_if<ValueList>(&data_); }
    const ValueList* list() const { return std::get_if<ValueList>(&data_); }
    ValueDict* dict() { return std::get_if<ValueDict>(&data_); }
    const ValueDict* dict() const { return std::get_if<ValueDict>(&data_); }
    Value* find(std::string_view key);
    Value* findAt(std::size_t index);
    Value* findPath(std::string_view slashPath);

    // Replaces the element at `index`; false (and a log line) when out of range or not a list.
    // Never grows the list.
    bool setAt(std::size_t index, Value value);

    // Makes this value equal to `source`, keeping the texts, lists and dictionaries it already
    // holds where the two agree in kind: where they mostly agree, far cheaper than freeing this
    // tree and copying `source` into new memory.
    void assignReusing(const Value& source);

    friend bool operator==(const Value& a, const Value& b);

  private:
    std::variant<std::monostate, long long, float, double, bool, std::string, ValueList, ValueDict>
        data_;
};

// "integer", "text", ... for log lines.
const char* kindName(Value::Kind kind);

// Value::assignReusing for a dictionary: entries under the same key are assigned over.
void assignReusing(ValueDict& target, const ValueDict& source);

}  // namespace engine
