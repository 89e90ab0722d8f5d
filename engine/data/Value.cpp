/*
 * Converts, looks up and edits the values of a property list tree, where each node holds one kind
 * at a time in a variant. Conversions branch on the stored kind, and texts go through the number
 * readers at the top, so a read that finds no number gives zero instead of an error. Read-only
 * lookups answer a miss with one shared none and can therefore be chained, while the mutable ones
 * answer with a null pointer. Path lookups repeat the single-step lookups once per step. Reusing
 * assignment recurses between the value and dictionary versions, matching old and new trees part
 * by part.
 */
#include "engine/data/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/SaturatingCast.h"

namespace engine {

namespace {

// Both counts are places after the point, not significant digits, so a Float of 0.00000001 comes
// out as "0.0000000".
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 16;

constexpr std::string_view kBlanks = " \t\n\v\f\r";

struct SignedDigits {
    bool negative = false;
    std::string_view rest;  // starts at the first character after the sign
};

// Needed because std::from_chars skips no blanks and accepts no plus sign. Only one sign is taken:
// "+-5" leaves "-5", which both callers read as zero. A text of blanks alone gives an empty rest,
// also zero.
SignedDigits skipBlanksAndSign(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    SignedDigits result;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        result.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    result.rest = text;
    return result;
}

long long leadingInteger(std::string_view text) {
    const SignedDigits parts = skipBlanksAndSign(text);
    // The magnitude of the most negative value, so both ends saturate exactly.
    const unsigned long long limit =
        parts.negative ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
                       : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    unsigned long long magnitude = 0;
    for (const char c : parts.rest) {
        if (c < '0' || c > '9') break;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Tests before multiplying, so the sum can't wrap. With the positive limit
        // 9223372036854775807 and magnitude 922337203685477580, a next digit 7 passes (the bound
        // is ...580) but 8 saturates (the bound drops to ...579).
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!parts.negative) return static_cast<long long>(magnitude);
    // This magnitude is one more than the largest long long, so negating it after the cast would
    // overflow; the lowest value is returned directly.
    if (magnitude == limit) return std::numeric_limits<long long>::min();
    return -static_cast<long long>(magnitude);
}

double leadingDecimal(std::string_view text) {
    const SignedDigits parts = skipBlanksAndSign(text);
    // Only digits or a point may start a decimal number; this also refuses "inf" and "nan".
    if (parts.rest.empty()) return 0.0;
    const char first = parts.rest.front();
    if (first != '.' && (first < '0' || first > '9')) return 0.0;
    double number = 0.0;
    // Parsing stops at the first character that doesn't fit, so "12.7kg" gives 12.7. Exponents
    // count here but not in leadingInteger: "1e3" is 1000 as a decimal and 1 as an integer.
    const auto [end, error] =
        std::from_chars(parts.rest.data(), parts.rest.data() + parts.rest.size(), number);
    if (error != std::errc() || !std::isfinite(number)) return 0.0;
    return parts.negative ? -number : number;
}

template <typename Number>
std::string fixedText(Number number, int digits) {
    // Room for the largest double in fixed notation with its digits.
    char buffer[std::numeric_limits<double>::max_exponent10 + kDoubleDigits + 8];
    // The longest finite result takes 327 characters (sign, 309 digits, point, 16 places) and the
    // buffer has 332. to_chars writes no terminator, hence the end pointer below, and it ignores
    // the locale, so the separator is a point everywhere.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, digits);
    return std::string(buffer, result.ptr);
}

// A list position is plain digits; anything else names no element.
bool parsePosition(std::string_view step, std::size_t& position) {
    if (step.empty()) return false;
    // The unsigned target refuses "-1", and the end check refuses "1x". Leading zeros pass: "007"
    // is position 7.
    const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), position);
    return error == std::errc() && end == step.data() + step.size();
}

// Gives text() something that outlives the call to refer to when the value holds no text.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

const Value& Value::none() {
    static const Value shared;
    return shared;
}

bool Value::isNumber() const {
    const Kind k = kind();
    return k == Kind::Integer || k == Kind::Float || k == Kind::Double;
}

long long Value::asInt64() const {
    switch (kind()) {
        case Kind::Integer:
            return std::get<long long>(data_);
        case Kind::Float:
            return saturatingCast<long long>(std::get<float>(data_));
        case Kind::Double:
            return saturatingCast<long long>(std::get<double>(data_));
        case Kind::Boolean:
            return std::get<bool>(data_) ? 1 : 0;
        case Kind::Text:
            return leadingInteger(std::get<std::string>(data_));
        default:
            return 0;
    }
}

// Clamps the 64-bit result instead of letting the cast wrap: 3000000000 becomes 2147483647.
int Value::asInt() const {
    const long long wide = asInt64();
    constexpr long long lowest = std::numeric_limits<int>::lowest();
    constexpr long long highest = std::numeric_limits<int>::max();
    return static_cast<int>(wide < lowest ? lowest : (wide > highest ? highest : wide));
}

double Value::asDouble() const {
    switch (kind()) {
        case Kind::Integer:
            return static_cast<double>(std::get<long long>(data_));
        case Kind::Float:
            return std::get<float>(data_);
        case Kind::Double:
            return std::get<double>(data_);
        case Kind::Boolean:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Kind::Text:
            return leadingDecimal(std::get<std::string>(data_));
        default:
            return 0.0;
    }
}

// A stored Float is returned untouched, infinities included. Other kinds are clamped first,
// because casting a double beyond the float range is undefined; a NaN fails both comparisons and
// stays NaN.
float Value::asFloat() const {
    if (kind() == Kind::Float) return std::get<float>(data_);
    const double wide = asDouble();
    constexpr double highest = std::numeric_limits<float>::max();
    if (wide > highest) return std::numeric_limits<float>::max();
    if (wide < -highest) return std::numeric_limits<float>::lowest();
    return static_cast<float>(wide);
}

bool Value::asBool() const {
    if (kind() == Kind::Boolean) return std::get<bool>(data_);
    // The match is exact, so "True" falls through to the number reading and is false. "0.5" is
    // true although asInt gives 0 for it.
    if (kind() == Kind::Text && std::get<std::string>(data_) == "true") return true;
    return asDouble() != 0.0;
}

std::string Value::asString() const {
    switch (kind()) {
        case Kind::Integer:
            return std::to_string(std::get<long long>(data_));
        case Kind::Float:
            return fixedText(std::get<float>(data_), kFloatDigits);
        case Kind::Double:
            return fixedText(std::get<double>(data_), kDoubleDigits);
        case Kind::Boolean:
            return std::get<bool>(data_) ? "true" : "false";
        case Kind::Text:
            return std::get<std::string>(data_);
        default:
            return {};
    }
}

// The reference to a stored text holds only until this value is changed or destroyed.
const std::string& Value::text() const {
    const auto* stored = std::get_if<std::string>(&data_);
    return stored != nullptr ? *stored : emptyText();
}

std::size_t Value::size() const {
    if (const ValueList* items = list()) return items->size();
    if (const ValueDict* entries = dict()) return entries->size();
    return 0;
}

const Value& Value::at(std::size_t index) const {
    const ValueList* items = list();
    if (items == nullptr || index >= items->size()) return none();
    return (*items)[index];
}

// Unlike the operator of std::map, a missing key is never inserted.
const Value& Value::operator[](std::string_view key) const {
    const ValueDict* entries = dict();
    if (entries == nullptr) return none();
    const auto found = entries->find(key);
    return found != entries->end() ? found->second : none();
}

// The pointer survives insertion of other keys, since map nodes don't move. One from findAt can
// dangle as soon as its list grows.
Value* Value::find(std::string_view key) {
    ValueDict* entries = dict();
    if (entries == nullptr) return nullptr;
    const auto found = entries->find(key);
    return found != entries->end() ? &found->second : nullptr;
}

Value* Value::findAt(std::size_t index) {
    ValueList* items = list();
    if (items == nullptr || index >= items->size()) return nullptr;
    return &(*items)[index];
}

// For "allSave/0/money" the steps are a key, a position and a key. The kind of the current value
// decides how a step is read, so "0" under a dictionary is a key. An empty path gives this value
// itself, a trailing slash changes nothing, and a key containing '/' can't be reached.
Value* Value::findPath(std::string_view slashPath) {
    Value* current = this;
    while (current != nullptr && !slashPath.empty()) {
        const std::size_t slash = slashPath.find('/');
        const std::string_view step = slashPath.substr(0, slash);
        slashPath =
            slash == std::string_view::npos ? std::string_view() : slashPath.substr(slash + 1);
        std::size_t position = 0;
        if (current->isDict()) {
            current = current->find(step);
        } else if (current->isList() && parsePosition(step, position)) {
            current = current->findAt(position);
        } else {
            current = nullptr;
        }
    }
    return current;
}

const Value& Value::atPath(std::string_view slashPath) const {
    // The lookup changes nothing; it shares the walk with findPath.
    const Value* found = const_cast<Value*>(this)->findPath(slashPath);
    return found != nullptr ? *found : none();
}

bool Value::setAt(std::size_t index, Value value) {
    ValueList* items = list();
    if (items == nullptr) {
        log("Value::setAt: not a list but %s", kindName(kind()));
        return false;
    }
    if (index >= items->size()) {
        log("Value::setAt: position %zu is outside a list of %zu", index, items->size());
        return false;
    }
    (*items)[index] = std::move(value);
    return true;
}

// The source must be a separate tree, because parts of this one are erased while the source is
// being read.
void Value::assignReusing(const Value& source) {
    if (data_.index() != source.data_.index()) {
        data_ = source.data_;
        return;
    }
    if (ValueDict* own = dict()) {
        engine::assignReusing(*own, *source.dict());
    } else if (ValueList* own = list()) {
        const ValueList& items = *source.list();
        // Cut the surplus, assign over the shared positions, then append the rest. With 2 elements
        // here and 3 in the source, two are assigned over and the third is copied in.
        if (own->size() > items.size()) own->resize(items.size());
        for (std::size_t i = 0; i < own->size(); ++i) (*own)[i].assignReusing(items[i]);
        own->insert(own->end(), items.begin() + static_cast<std::ptrdiff_t>(own->size()),
                    items.end());
    } else {
        data_ = source.data_;
    }
}

// Walks both dictionaries once, relying on their common key order. Target {a, c, d} and source {b,
// c}: a is erased, b is inserted before c, c is assigned over, and the last erase removes d.
void assignReusing(ValueDict& target, const ValueDict& source) {
    auto kept = target.begin();
    for (const auto& [key, value] : source) {
        while (kept != target.end() && kept->first < key) kept = target.erase(kept);
        if (kept != target.end() && kept->first == key) {
            kept->second.assignReusing(value);
            ++kept;
        } else {
            // The new key belongs directly before `kept`, so the hint spares a search, and `kept`
            // stays valid after the insertion.
            target.emplace_hint(kept, key, value);
        }
    }
    target.erase(kept, target.end());
}

// The variant compares kinds before contents, at every depth. Float 0.5 and Double 0.5 differ, so
// a Float written to a file and read back as Double no longer equals the original.
bool operator==(const Value& a, const Value& b) {
    return a.data_ == b.data_;
}

const char* kindName(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::None:
            return "none";
        case Value::Kind::Integer:
            return "integer";
        case Value::Kind::Float:
            return "float";
        case Value::Kind::Double:
            return "double";
        case Value::Kind::Boolean:
            return "boolean";
        case Value::Kind::Text:
            return "text";
        case Value::Kind::List:
            return "list";
        case Value::Kind::Dict:
            return "dictionary";
    }
    return "unknown";
}

}  // namespace engine
