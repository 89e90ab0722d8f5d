#include "engine/data/PropertyList.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"

namespace engine::plist {

namespace {

// Deeper documents are refused: the reader recurses once per level.
constexpr int kMaxNesting = 256;

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kFooter = "</plist>\n";
constexpr std::string_view kBlanks = " \t\n\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

enum class Element { String, Key, Integer, Dict, Array, Real, True, False, Date, Data, Unknown };

// Most frequent first.
constexpr struct {
    std::string_view name;
    Element element;
} kElements[] = {{"string", Element::String},   {"key", Element::Key},
                 {"integer", Element::Integer}, {"dict", Element::Dict},
                 {"array", Element::Array},     {"real", Element::Real},
                 {"true", Element::True},       {"false", Element::False},
                 {"date", Element::Date},       {"data", Element::Data}};

Element elementOf(std::string_view name) {
    for (const auto& known : kElements) {
        if (known.name == name) return known.element;
    }
    return Element::Unknown;
}

// Whether a decimal too far from zero for a double is beyond its largest value rather than below
// its smallest: where its first significant digit stands, counted from the point, plus its
// exponent. `digits` is a decimal number without its sign.
bool beyondLargest(std::string_view digits) {
    const std::size_t exponentAt = digits.find_first_of("eE");
    const std::string_view mantissa = digits.substr(0, exponentAt);
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view written = digits.substr(exponentAt + 1);
        if (!written.empty() && written.front() == '+') written.remove_prefix(1);
        const char* end = written.data() + written.size();
        if (std::from_chars(written.data(), end, exponent).ec == std::errc::result_out_of_range) {
            return written.front() != '-';
        }
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos) return false;
    const long long place = first < point ? static_cast<long long>(point - first)
                                          : -static_cast<long long>(first - point - 1);
    return exponent > -place;
}

// A number outside the range of its kind reads as the nearest end of the range (a decimal below
// the smallest reads as zero), as the same number stored as text does.
template <typename Number>
Number saturated(std::string_view digits) {
    const bool negative = digits.front() == '-';
    if constexpr (std::is_integral_v<Number>) {
        return negative ? std::numeric_limits<Number>::lowest()
                        : std::numeric_limits<Number>::max();
    } else {
        if (negative) digits.remove_prefix(1);
        const Number end = beyondLargest(digits) ? std::numeric_limits<Number>::max() : Number(0);
        return negative ? -end : end;
    }
}

template <typename Number>
bool parseNumber(std::string_view text, Number& number) {
    std::string_view digits = trimmed(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, number);
    if (digits.empty() || result.ptr != end) return false;
    if (result.ec == std::errc::result_out_of_range) number = saturated<Number>(digits);
    return result.ec == std::errc() || result.ec == std::errc::result_out_of_range;
}

constexpr std::string_view kCdataStart = "<![CDATA[";
constexpr std::string_view kCdataEnd = "]]>";
constexpr std::string_view kCommentStart = "<!--";
constexpr std::string_view kDoctypeStart = "<!DOCTYPE";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameCharacter(char c) {
    return !isBlank(c) && c != '/' && c != '>' && c != '<' && c != '=' && c != '"' && c != '\'';
}

void appendUtf8(std::string& out, std::uint32_t code) {
    const auto byte = [&](std::uint32_t bits) { out += static_cast<char>(bits); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

// The character a reference such as "lt", "#60" or "#x3C" names; none for anything else.
std::optional<std::uint32_t> referencedCharacter(std::string_view name) {
    constexpr struct {
        std::string_view name;
        char character;
    } kNamed[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& named : kNamed) {
        if (name == named.name) return static_cast<unsigned char>(named.character);
    }
    if (name.size() < 2 || name.front() != '#') return std::nullopt;
    name.remove_prefix(1);
    int base = 10;
    if (name.front() == 'x') {
        base = 16;
        name.remove_prefix(1);
    }
    constexpr std::uint32_t kLastCharacter = 0x10FFFF;
    std::uint32_t code = 0;
    const char* end = name.data() + name.size();
    const auto [stop, fault] = std::from_chars(name.data(), end, code, base);
    if (name.empty() || fault != std::errc() || stop != end || code > kLastCharacter) {
        return std::nullopt;
    }
    return code;
}

// Reads the document in one pass straight into values, without a document tree; stops at the
// first fault and keeps its reason. Blanks, comments and processing instructions between elements
// are skipped; text or CDATA anywhere but inside a leaf is a fault. A leaf's text has its
// references decoded, its CDATA sections joined and its line ends made "\n".
class DocumentReader {
  public:
    explicit DocumentReader(std::string_view text) : text_(text) {}

    bool readRoot(ValueDict& root) {
        if (ahead(kByteOrderMark)) at_ += kByteOrderMark.size();
        if (!skipMisc(Prolog::Allowed)) return false;
        if (atEnd()) return syntax("no document element");
        if (text_[at_] != '<') return syntax("text before the document element");
        Tag plist;
        if (!readStartTag(plist)) return false;
        if (plist.name != "plist") return fail("the document is not a property list");
        Tag top;
        if (plist.empty || !skipMisc() || !atElement() || !readStartTag(top) ||
            elementOf(top.name) != Element::Dict) {
            return error_.empty() ? fail("the root is not a dictionary") : false;
        }
        if (!top.empty && !readDict(root, 1)) return false;
        if (!skipMisc()) return false;
        if (!ahead("</")) return syntax("more than a dictionary in <plist>");
        if (!readEndTag(plist.name) || !skipMisc()) return false;
        return atEnd() || syntax("content after the document");
    }

    const std::string& error() const { return error_; }

  private:
    struct Tag {
        std::string_view name;
        bool empty = false;  // "<name/>"
    };
    enum class Prolog { Allowed, NotHere };

    bool atEnd() const { return at_ >= text_.size(); }
    // Compared in line: this runs several times per element.
    bool ahead(std::string_view piece) const {
        if (text_.size() - at_ < piece.size()) return false;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if (text_[at_ + i] != piece[i]) return false;
        }
        return true;
    }
    // At the start tag of an element, not an end tag, text or CDATA.
    bool atElement() const {
        return !atEnd() && text_[at_] == '<' && !ahead("</") && !ahead(kCdataStart);
    }

    bool fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }
    bool syntax(const char* what) {
        return fail("XML error at byte " + std::to_string(at_) + ": " + what);
    }

    bool skipPast(std::string_view end, const char* what) {
        const std::size_t found = text_.find(end, at_);
        if (found == std::string_view::npos) return syntax(what);
        at_ = found + end.size();
        return true;
    }

    // Quoted pieces and an internal subset may hold '>'.
    bool skipDoctype() {
        for (at_ += kDoctypeStart.size(); !atEnd(); ++at_) {
            const char c = text_[at_];
            const char closing = c == '[' ? ']' : c;
            if (c == '"' || c == '\'' || c == '[') {
                at_ = text_.find(closing, at_ + 1);
                if (at_ == std::string_view::npos) break;
            } else if (c == '>') {
                ++at_;
                return true;
            }
        }
        at_ = text_.size();
        return syntax("unclosed DOCTYPE");
    }

    // Blanks, comments and processing instructions (and before the root, a DOCTYPE).
    bool skipMisc(Prolog prolog = Prolog::NotHere) {
        for (;;) {
            while (!atEnd() && isBlank(text_[at_])) ++at_;
            if (ahead(kCommentStart)) {
                if (!skipPast("-->", "unclosed comment")) return false;
            } else if (ahead("<?")) {
                if (!skipPast("?>", "unclosed processing instruction")) return false;
            } else if (prolog == Prolog::Allowed && ahead(kDoctypeStart)) {
                if (!skipDoctype()) return false;
            } else {
                return true;
            }
        }
    }

    bool skipAttribute() {
        const std::size_t start = at_;
        while (!atEnd() && isNameCharacter(text_[at_])) ++at_;
        if (at_ == start) return syntax("bad attribute");
        while (!atEnd() && isBlank(text_[at_])) ++at_;
        if (atEnd() || text_[at_] != '=') return syntax("attribute without a value");
        ++at_;
        while (!atEnd() && isBlank(text_[at_])) ++at_;
        if (atEnd() || (text_[at_] != '"' && text_[at_] != '\'')) {
            return syntax("attribute value not quoted");
        }
        const char quote = text_[at_++];
        return skipPast(std::string_view(&quote, 1), "unclosed attribute value");
    }

    // At the '<' of a start tag.
    bool readStartTag(Tag& tag) {
        const std::size_t start = ++at_;
        while (!atEnd() && isNameCharacter(text_[at_])) ++at_;
        tag.name = text_.substr(start, at_ - start);
        if (tag.name.empty()) return syntax("bad start tag");
        for (;;) {
            while (!atEnd() && isBlank(text_[at_])) ++at_;
            if (atEnd()) return syntax("unclosed start tag");
            if (text_[at_] == '>') {
                ++at_;
                tag.empty = false;
                return true;
            }
            if (ahead("/>")) {
                at_ += 2;
                tag.empty = true;
                return true;
            }
            if (!skipAttribute()) return false;
        }
    }

    // At the "</" of an end tag.
    bool readEndTag(std::string_view name) {
        at_ += 2;
        if (!ahead(name)) return syntax("end tag does not match its start tag");
        at_ += name.size();
        while (!atEnd() && isBlank(text_[at_])) ++at_;
        if (atEnd() || text_[at_] != '>') return syntax("end tag does not match its start tag");
        ++at_;
        return true;
    }

    // Appends text with "\r\n" and a lone "\r" made "\n".
    void appendLines(std::string_view piece) {
        for (std::size_t cr; (cr = piece.find('\r')) != std::string_view::npos;) {
            decoded_.append(piece.substr(0, cr)).push_back('\n');
            piece.remove_prefix(cr + 1);
            if (!piece.empty() && piece.front() == '\n') piece.remove_prefix(1);
        }
        decoded_.append(piece);
    }

    // At '&': a known reference is decoded; anything else is kept as it is.
    void appendReference() {
        constexpr std::size_t kLongestReference = 10;  // "&#x10FFFF;"
        const std::size_t semicolon = text_.substr(at_, kLongestReference).find(';');
        if (semicolon != std::string_view::npos) {
            if (auto code = referencedCharacter(text_.substr(at_ + 1, semicolon - 1))) {
                appendUtf8(decoded_, *code);
                at_ += semicolon + 1;
                return;
            }
        }
        decoded_.push_back('&');
        ++at_;
    }

    // The character data of a leaf up to its end tag. The view lasts until the next call.
    bool readText(const Tag& tag, std::string_view& text) {
        text = {};
        if (tag.empty) return true;
        const std::size_t open = text_.find('<', at_);
        if (open == std::string_view::npos) return syntax("unclosed element");
        const std::string_view plain = text_.substr(at_, open - at_);
        if (plain.find('&') == std::string_view::npos &&
            plain.find('\r') == std::string_view::npos && text_.substr(open).starts_with("</")) {
            at_ = open;
            text = plain;
            return readEndTag(tag.name);
        }
        decoded_.clear();
        for (;;) {
            const std::size_t stop = text_.find_first_of("<&", at_);
            if (stop == std::string_view::npos) return syntax("unclosed element");
            appendLines(text_.substr(at_, stop - at_));
            at_ = stop;
            if (text_[at_] == '&') {
                appendReference();
            } else if (ahead("</")) {
                text = decoded_;
                return readEndTag(tag.name);
            } else if (ahead(kCdataStart)) {
                at_ += kCdataStart.size();
                const std::size_t end = text_.find(kCdataEnd, at_);
                if (end == std::string_view::npos) return syntax("unclosed CDATA section");
                appendLines(text_.substr(at_, end - at_));
                at_ = end + kCdataEnd.size();
            } else if (ahead(kCommentStart)) {
                if (!skipPast("-->", "unclosed comment")) return false;
            } else if (ahead("<?")) {
                if (!skipPast("?>", "unclosed processing instruction")) return false;
            } else {
                Tag inner;
                if (!readStartTag(inner)) return false;
                return fail("unexpected <" + std::string(inner.name) + "> in <" +
                            std::string(tag.name) + ">");
            }
        }
    }

    template <typename Number>
    bool readNumber(const Tag& tag, Value& out, const char* what) {
        std::string_view text;
        if (!readText(tag, text)) return false;
        Number number{};
        if (!parseNumber(text, number)) {
            return fail(std::string("bad ") + what + " '" + std::string(text) + "'");
        }
        out = Value(number);
        return true;
    }

    bool readArray(ValueList& items, int depth) {
        for (;;) {
            if (!skipMisc()) return false;
            if (atEnd()) return syntax("unclosed <array>");
            if (ahead("</")) return readEndTag("array");
            if (!atElement()) return fail("unexpected text in <array>");
            if (!read(items.emplace_back(), depth + 1)) return false;
        }
    }

    // A repeated key keeps its first value.
    bool readDict(ValueDict& entries, int depth) {
        for (;;) {
            if (!skipMisc()) return false;
            if (atEnd()) return syntax("unclosed <dict>");
            if (ahead("</")) return readEndTag("dict");
            if (!atElement()) return fail("text where a <key> was expected");
            Tag tag;
            if (!readStartTag(tag)) return false;
            if (elementOf(tag.name) != Element::Key) {
                return fail("<" + std::string(tag.name) + "> where a <key> was expected");
            }
            std::string_view keyText;
            if (!readText(tag, keyText)) return false;
            std::string key(keyText);
            if (!skipMisc()) return false;
            if (atEnd()) return syntax("unclosed <dict>");
            if (ahead("</")) return fail("key '" + key + "' has no value");
            if (!atElement()) return fail("unexpected text after key '" + key + "'");
            const std::size_t before = entries.size();
            const auto slot = entries.try_emplace(entries.end(), std::move(key));
            Value repeated;
            if (!read(entries.size() > before ? slot->second : repeated, depth + 1)) return false;
        }
    }

    // At the '<' of a value's start tag.
    bool read(Value& out, int depth) {
        if (depth > kMaxNesting) return fail("nested too deeply");
        Tag tag;
        if (!readStartTag(tag)) return false;
        std::string_view text;
        switch (elementOf(tag.name)) {
            case Element::String:
            case Element::Date:  // dates and data are kept as their text; the game stores neither
            case Element::Data:
                if (!readText(tag, text)) return false;
                out = Value(text);
                return true;
            case Element::Integer:
                return readNumber<long long>(tag, out, "integer");
            case Element::Real:
                return readNumber<double>(tag, out, "real");
            case Element::Dict:
                out = Value(ValueDict{});
                return tag.empty || readDict(*out.dict(), depth);
            case Element::Array:
                out = Value(ValueList{});
                return tag.empty || readArray(*out.list(), depth);
            case Element::True:
            case Element::False:
                out = Value(elementOf(tag.name) == Element::True);
                return readText(tag, text);
            case Element::Key:
            case Element::Unknown:
                break;
        }
        return fail("unexpected <" + std::string(tag.name) + ">");
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
    std::string decoded_;
};

// The last document's size, read or written: the next one written is usually about as long, so
// its buffer rarely grows.
std::atomic<std::size_t> lastDocumentBytes{4096};

std::optional<ValueDict> parseDocument(std::string_view text, std::string* error) {
    DocumentReader reader(text);
    ValueDict root;
    if (reader.readRoot(root)) {
        lastDocumentBytes.store(text.size(), std::memory_order_relaxed);
        return root;
    }
    if (error != nullptr) *error = reader.error();
    return std::nullopt;
}

// A growing text buffer whose appends are a bounds check and a copy; fixed tags copy with a
// known length, which the compiler turns into a few moves.
// Past `most` bytes it stops taking text and counts as overflowed. Text is written over `room`
// as far as it goes.
class OutputBuffer {
  public:
    explicit OutputBuffer(std::size_t expected,
                          std::size_t most = std::numeric_limits<std::size_t>::max(),
                          std::string room = {})
        : most_(most), text_(std::move(room)) {
        text_.resize(std::min(text_.size(), most));
        cursor_ = text_.data();
        end_ = cursor_ + text_.size();
        const std::size_t wanted = std::min(expected, most);
        if (text_.size() < wanted) reserve(wanted);
    }

    void append(std::string_view piece) {
        if (piece.size() > static_cast<std::size_t>(end_ - cursor_) && !reserve(piece.size())) {
            return;
        }
        std::memcpy(cursor_, piece.data(), piece.size());
        cursor_ += piece.size();
    }
    template <std::size_t N>
    void append(const char (&literal)[N]) {
        constexpr std::size_t kLength = N - 1;
        if (kLength > static_cast<std::size_t>(end_ - cursor_) && !reserve(kLength)) return;
        std::memcpy(cursor_, literal, kLength);
        cursor_ += kLength;
    }
    bool overflowed() const { return overflowed_; }
    // A buffer sized for a much longer document gives its spare room back.
    std::string release() {
        const std::size_t length = used();
        const bool mostlySpare = text_.size() > 2 * length;
        text_.resize(length);
        if (mostlySpare) text_.shrink_to_fit();
        return std::move(text_);
    }

  private:
    std::size_t used() const { return static_cast<std::size_t>(cursor_ - text_.data()); }
    bool reserve(std::size_t more) {
        const std::size_t kept = text_.empty() ? 0 : used();
        if (overflowed_ || more > most_ - kept) {
            overflowed_ = true;
            return false;
        }
        text_.resize(std::max(std::min(text_.size() * 2, most_), kept + more));
        cursor_ = text_.data() + kept;
        end_ = text_.data() + text_.size();
        return true;
    }

    std::size_t most_;
    bool overflowed_ = false;
    std::string text_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};

// Only these need escaping in element text ('>' only after "]]"); a carriage return would
// otherwise be read back as a line feed.
constexpr struct {
    char special;
    std::string_view replacement;
} kEscapes[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#13;"}};

// What the writer does with a byte of text: copy it, escape it, replace it (the control
// characters XML forbids), or look at the UTF-8 sequence it starts.
enum class ByteClass : unsigned char { Plain, Escaped, Forbidden, Multibyte };

constexpr auto kByteClasses = [] {
    std::array<ByteClass, 256> table{};
    constexpr unsigned char kFirstMultibyte = 0x80;
    constexpr unsigned char kFirstPrintable = 0x20;
    for (unsigned b = 0; b < kFirstPrintable; ++b) table[b] = ByteClass::Forbidden;
    for (unsigned b = kFirstMultibyte; b < table.size(); ++b) table[b] = ByteClass::Multibyte;
    table['\t'] = ByteClass::Plain;
    table['\n'] = ByteClass::Plain;
    for (const auto& escape : kEscapes) {
        table[static_cast<unsigned char>(escape.special)] = ByteClass::Escaped;
    }
    return table;
}();

constexpr std::uint64_t kEachByteOne = 0x0101010101010101ULL;
constexpr std::uint64_t kEachByteHigh = 0x8080808080808080ULL;
constexpr std::uint64_t kEachByteSpace = kEachByteOne * 0x20;

// Whether all of eight bytes are printable ASCII that needs no escaping, tested at once: a byte
// equal to `c` turns to zero under the xor and the subtraction sets its high bit; a byte below
// 0x20 sets it under the second subtraction; a byte of a multibyte character has it already.
bool allPlain(std::uint64_t eightBytes) {
    std::uint64_t found = eightBytes & kEachByteHigh;
    found |= (eightBytes - kEachByteSpace) & ~eightBytes & kEachByteHigh;
    for (const char special : {'&', '<', '>'}) {
        const std::uint64_t x = eightBytes ^ (kEachByteOne * static_cast<unsigned char>(special));
        found |= (x - kEachByteOne) & ~x & kEachByteHigh;
    }
    return found == 0;
}

std::string_view replacementFor(char special) {
    for (const auto& escape : kEscapes) {
        if (escape.special == special) return escape.replacement;
    }
    return {};
}

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// The length of the UTF-8 sequence at the start of `bytes` when it is one character XML allows;
// otherwise 0, and `invalid` the length of the piece to replace by one U+FFFD (the longest start of
// a valid sequence, at least one byte).
std::size_t validCharacterLength(std::string_view bytes, std::size_t& invalid) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte, which the lead narrows
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    }
    invalid = 1;
    if (length == 0) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) return 0;
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
        invalid = i + 1;
    }
    // U+FFFE and U+FFFF are well formed but not characters of XML.
    if (lead == 0xEF && byte(1) == 0xBF && byte(2) >= 0xBE) return 0;
    return length;
}

// A '>' is markup only where it closes "]]>"; everywhere else it is written as it is.
bool needsEscape(const char* c, const char* textStart) {
    return *c != '>' || (c - textStart >= 2 && c[-1] == ']' && c[-2] == ']');
}

// Whether the writer escapes markup characters or leaves them (for a key being compared).
enum class Markup { Escape, Keep };

// Appends text with what XML cannot hold written as U+FFFD; returns how many were replaced.
std::size_t appendText(OutputBuffer& out, std::string_view text, Markup markup) {
    std::size_t replaced = 0;
    const char* run = text.data();
    const char* const end = run + text.size();
    const char* c = run;
    const auto replace = [&](std::string_view by, std::size_t length) {
        out.append(std::string_view(run, static_cast<std::size_t>(c - run)));
        out.append(by);
        c += length;
        run = c;
    };
    while (c != end) {
        std::uint64_t eightBytes = 0;
        if (end - c >= 8 && (std::memcpy(&eightBytes, c, 8), allPlain(eightBytes))) {
            c += 8;
            continue;
        }
        switch (kByteClasses[static_cast<unsigned char>(*c)]) {
            case ByteClass::Plain:
                ++c;
                break;
            case ByteClass::Escaped:
                if (markup == Markup::Escape && needsEscape(c, text.data())) {
                    replace(replacementFor(*c), 1);
                } else {
                    ++c;
                }
                break;
            case ByteClass::Forbidden:
                ++replaced;
                replace(kReplacementCharacter, 1);
                break;
            case ByteClass::Multibyte: {
                std::size_t invalid = 0;
                const std::size_t length = validCharacterLength(
                    std::string_view(c, static_cast<std::size_t>(end - c)), invalid);
                if (length > 0) {
                    c += length;
                } else {
                    ++replaced;
                    replace(kReplacementCharacter, invalid);
                }
                break;
            }
        }
    }
    out.append(std::string_view(run, static_cast<std::size_t>(end - run)));
    return replaced;
}

// Whether text is written as it is, apart from escaping.
bool isClean(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const ByteClass kind = kByteClasses[static_cast<unsigned char>(text[i])];
        if (kind == ByteClass::Forbidden) return false;
        if (kind != ByteClass::Multibyte) {
            ++i;
            continue;
        }
        std::size_t invalid = 0;
        const std::size_t length = validCharacterLength(text.substr(i), invalid);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

constexpr std::string_view kTabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";

// Writes the document text; one tab of indent per level, as property-list editors write it.
class TreeWriter {
  public:
    explicit TreeWriter(OutputBuffer& out) : out_(out) {}

    void writeDict(const ValueDict& entries, std::size_t depth) {
        const auto keyIsClean = [](const auto& entry) { return isClean(entry.first); };
        if (!std::all_of(entries.begin(), entries.end(), keyIsClean)) {
            return writeDictWithCleanedKeys(entries, depth);
        }
        const auto shown = [](const auto& entry) { return !entry.second.isNone(); };
        indent(depth);
        if (std::none_of(entries.begin(), entries.end(), shown)) {
            out_.append("<dict/>\n");
            return;
        }
        out_.append("<dict>\n");
        for (const auto& [key, value] : entries) {
            if (!value.isNone()) writeEntry(key, value, depth + 1);
        }
        indent(depth);
        out_.append("</dict>\n");
    }

    // Characters written as U+FFFD and entries left out so far.
    std::size_t replaced() const { return replaced_; }
    std::size_t leftOut() const { return leftOut_; }

  private:
    // Keys whose bytes XML cannot hold are written cleaned, in the order the cleaned keys sort,
    // so that the file reads back as it was written; of keys that become the same only the first
    // is written.
    void writeDictWithCleanedKeys(const ValueDict& entries, std::size_t depth) {
        std::vector<std::pair<std::string, const Value*>> cleaned;
        for (const auto& [key, value] : entries) {
            if (value.isNone()) continue;
            OutputBuffer text(key.size() + kReplacementCharacter.size());
            replaced_ += appendText(text, key, Markup::Keep);
            cleaned.emplace_back(text.release(), &value);
        }
        const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        const auto sameKey = [](const auto& a, const auto& b) { return a.first == b.first; };
        std::stable_sort(cleaned.begin(), cleaned.end(), byKey);
        const auto kept = std::unique(cleaned.begin(), cleaned.end(), sameKey);
        leftOut_ += static_cast<std::size_t>(cleaned.end() - kept);
        cleaned.erase(kept, cleaned.end());
        indent(depth);
        if (cleaned.empty()) {
            out_.append("<dict/>\n");
            return;
        }
        out_.append("<dict>\n");
        for (const auto& [key, value] : cleaned) writeEntry(key, *value, depth + 1);
        indent(depth);
        out_.append("</dict>\n");
    }

    void writeEntry(std::string_view key, const Value& value, std::size_t depth) {
        indent(depth);
        out_.append("<key>");
        escaped(key);
        out_.append("</key>\n");
        write(value, depth);
    }

    void indent(std::size_t depth) {
        for (; depth > kTabs.size(); depth -= kTabs.size()) out_.append(kTabs);
        out_.append(kTabs.substr(0, depth));
    }

    void escaped(std::string_view text) { replaced_ += appendText(out_, text, Markup::Escape); }

    template <typename Number>
    void number(std::string_view open, Number value, std::string_view close) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(open);
        out_.append(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
        out_.append(close);
    }

    void writeList(const ValueList& items, std::size_t depth) {
        indent(depth);
        if (items.empty()) {
            out_.append("<array/>\n");
            return;
        }
        out_.append("<array>\n");
        for (const Value& item : items) write(item, depth + 1);
        indent(depth);
        out_.append("</array>\n");
    }

    void write(const Value& value, std::size_t depth) {
        using Kind = Value::Kind;
        switch (value.kind()) {
            case Kind::Dict:
                return writeDict(*value.dict(), depth);
            case Kind::List:
                return writeList(*value.list(), depth);
            default:
                break;
        }
        indent(depth);
        switch (value.kind()) {
            case Kind::Integer:
                return number("<integer>", value.asInt64(), "</integer>\n");
            case Kind::Float:
                return number("<real>", value.asFloat(), "</real>\n");
            case Kind::Double:
                return number("<real>", value.asDouble(), "</real>\n");
            case Kind::Boolean:
                return out_.append(value.asBool() ? "<true/>\n" : "<false/>\n");
            default:
                out_.append("<string>");
                escaped(value.text());
                out_.append("</string>\n");
        }
    }

    OutputBuffer& out_;
    std::size_t replaced_ = 0;
    std::size_t leftOut_ = 0;
};

}  // namespace

std::optional<ValueDict> parse(std::string_view xml, std::string* error) {
    return parseDocument(xml, error);
}

std::optional<ValueDict> readFile(const std::filesystem::path& path, std::string* error) {
    std::string reason;
    std::optional<std::string> bytes = FileUtils::readBytes(path, &reason);
    std::optional<ValueDict> root;
    if (bytes) root = parseDocument(*bytes, &reason);
    if (!root) {
        log("plist: cannot read %s: %s", path.c_str(), reason.c_str());
        if (error != nullptr) *error = std::move(reason);
    }
    return root;
}

std::string serialize(const ValueDict& root) {
    return *serializeWithin(root, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> serializeWithin(const ValueDict& root, std::size_t most,
                                           std::string room) {
    OutputBuffer out(lastDocumentBytes.load(std::memory_order_relaxed), most, std::move(room));
    out.append(kHeader);
    TreeWriter writer(out);
    writer.writeDict(root, 0);
    out.append(kFooter);
    if (out.overflowed()) {
        log("plist: the document would be longer than %zu bytes, more than a read takes", most);
        return std::nullopt;
    }
    if (writer.replaced() > 0) {
        log("plist: %zu characters XML cannot hold written as U+FFFD, %zu entries under a "
            "repeated key left out",
            writer.replaced(), writer.leftOut());
    }
    std::string text = out.release();
    lastDocumentBytes.store(text.size(), std::memory_order_relaxed);
    return text;
}

std::optional<std::string> serializeReadable(const ValueDict& root, std::string room) {
    return serializeWithin(root, static_cast<std::size_t>(FileUtils::kMaxReadBytes),
                           std::move(room));
}

bool writeFile(const ValueDict& root, const std::filesystem::path& target) {
    const std::optional<std::string> text = serializeReadable(root);
    if (!text) {
        log("plist: %s not written", target.c_str());
        return false;
    }
    return writeFileAtomically(target, *text);
}

}  // namespace engine::plist
