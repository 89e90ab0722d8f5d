#include "engine/data/PropertyList.h"

#include <charconv>
#include <cstring>
#include <pugixml.hpp>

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

// Builds values from the parsed document; stops at the first fault and keeps its reason.
class TreeReader {
  public:
    bool readRoot(const pugi::xml_document& document, ValueDict& root) {
        const pugi::xml_node plist = document.child("plist");
        if (!plist) return fail("the document is not a property list");
        const pugi::xml_node top = firstElement(plist);
        if (!top || std::strcmp(top.name(), "dict") != 0) {
            return fail("the root is not a dictionary");
        }
        return readDict(top, root, 1);
    }

    const std::string& error() const { return error_; }

  private:
    bool fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }

    static pugi::xml_node firstElement(pugi::xml_node parent) {
        pugi::xml_node node = parent.first_child();
        while (node && node.type() != pugi::node_element) node = node.next_sibling();
        return node;
    }
    static pugi::xml_node nextElement(pugi::xml_node node) {
        node = node.next_sibling();
        while (node && node.type() != pugi::node_element) node = node.next_sibling();
        return node;
    }

    // The character data of a leaf element: text and CDATA pieces joined.
    static std::string textOf(pugi::xml_node element) {
        const pugi::xml_node first = element.first_child();
        if (!first) return {};
        if (!first.next_sibling() && first.type() != pugi::node_element) return first.value();
        std::string joined;
        for (pugi::xml_node piece = first; piece; piece = piece.next_sibling()) {
            if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata) {
                joined += piece.value();
            }
        }
        return joined;
    }

    bool readInteger(pugi::xml_node element, Value& out) {
        const std::string text = textOf(element);
        std::string_view digits = trimmed(text);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        long long number = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            return fail("bad integer '" + text + "'");
        }
        out = Value(number);
        return true;
    }

    bool readReal(pugi::xml_node element, Value& out) {
        const std::string text = textOf(element);
        std::string_view digits = trimmed(text);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        double number = 0.0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            return fail("bad real '" + text + "'");
        }
        out = Value(number);
        return true;
    }

    bool readArray(pugi::xml_node element, ValueList& items, int depth) {
        std::size_t count = 0;
        for (pugi::xml_node child = firstElement(element); child; child = nextElement(child)) {
            ++count;
        }
        items.reserve(count);
        for (pugi::xml_node child = firstElement(element); child; child = nextElement(child)) {
            if (!read(child, items.emplace_back(), depth + 1)) return false;
        }
        return true;
    }

    // A repeated key keeps its first value.
    bool readDict(pugi::xml_node element, ValueDict& entries, int depth) {
        for (pugi::xml_node key = firstElement(element); key; key = nextElement(key)) {
            if (std::strcmp(key.name(), "key") != 0) {
                return fail(std::string("<") + key.name() + "> where a <key> was expected");
            }
            const pugi::xml_node content = nextElement(key);
            if (!content) return fail("key '" + textOf(key) + "' has no value");
            const std::size_t before = entries.size();
            const auto slot = entries.try_emplace(entries.end(), textOf(key));
            Value repeated;
            Value& target = entries.size() > before ? slot->second : repeated;
            if (!read(content, target, depth + 1)) return false;
            key = content;
        }
        return true;
    }

    bool read(pugi::xml_node element, Value& out, int depth) {
        if (depth > kMaxNesting) return fail("nested too deeply");
        const char* name = element.name();
        if (std::strcmp(name, "string") == 0) {
            out = Value(textOf(element));
        } else if (std::strcmp(name, "integer") == 0) {
            return readInteger(element, out);
        } else if (std::strcmp(name, "real") == 0) {
            return readReal(element, out);
        } else if (std::strcmp(name, "dict") == 0) {
            out = Value(ValueDict{});
            return readDict(element, *out.dict(), depth);
        } else if (std::strcmp(name, "array") == 0) {
            out = Value(ValueList{});
            return readArray(element, *out.list(), depth);
        } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out = Value(name[0] == 't');
        } else if (std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
            out = Value(textOf(element));  // kept as their text; the game stores neither
        } else {
            return fail(std::string("unknown element <") + name + ">");
        }
        return true;
    }

    std::string error_;
};

std::optional<ValueDict> parseInPlace(char* bytes, std::size_t size, std::string* error) {
    // Whitespace-only text is kept where it is an element's whole content (<string> </string>).
    constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer_inplace(bytes, size, kParseOptions, pugi::encoding_utf8);
    std::string reason;
    ValueDict root;
    if (!parsed) {
        reason = std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " +
                 parsed.description();
    } else {
        TreeReader reader;
        if (reader.readRoot(document, root)) return root;
        reason = reader.error();
    }
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}

// Appends the document text; one tab of indent per level, as property-list editors write it.
class TreeWriter {
  public:
    explicit TreeWriter(std::string& out) : out_(out) {}

    void writeDict(const ValueDict& entries, int depth) {
        indent(depth);
        if (entries.empty()) {
            out_ += "<dict/>\n";
            return;
        }
        out_ += "<dict>\n";
        for (const auto& [key, value] : entries) {
            if (value.isNone()) continue;
            indent(depth + 1);
            out_ += "<key>";
            escaped(key);
            out_ += "</key>\n";
            write(value, depth + 1);
        }
        indent(depth);
        out_ += "</dict>\n";
    }

  private:
    void indent(int depth) { out_.append(static_cast<std::size_t>(depth), '\t'); }

    // Only these need escaping in element text; a carriage return would otherwise be read back
    // as a line feed.
    void escaped(std::string_view text) {
        std::size_t run = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char* replacement = nullptr;
            switch (text[i]) {
                case '&':
                    replacement = "&amp;";
                    break;
                case '<':
                    replacement = "&lt;";
                    break;
                case '>':
                    replacement = "&gt;";
                    break;
                case '\r':
                    replacement = "&#13;";
                    break;
                default:
                    continue;
            }
            out_.append(text.substr(run, i - run));
            out_ += replacement;
            run = i + 1;
        }
        out_.append(text.substr(run));
    }

    template <typename Number>
    void number(std::string_view open, Number value, std::string_view close) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_ += open;
        out_.append(buffer, result.ptr);
        out_ += close;
    }

    void writeList(const ValueList& items, int depth) {
        indent(depth);
        if (items.empty()) {
            out_ += "<array/>\n";
            return;
        }
        out_ += "<array>\n";
        for (const Value& item : items) write(item, depth + 1);
        indent(depth);
        out_ += "</array>\n";
    }

    void write(const Value& value, int depth) {
        using Kind = Value::Kind;
        switch (value.kind()) {
            case Kind::Dict:
                writeDict(*value.dict(), depth);
                return;
            case Kind::List:
                writeList(*value.list(), depth);
                return;
            default:
                break;
        }
        indent(depth);
        switch (value.kind()) {
            case Kind::Integer:
                number("<integer>", value.asInt64(), "</integer>\n");
                break;
            case Kind::Float:
                number("<real>", value.asFloat(), "</real>\n");
                break;
            case Kind::Double:
                number("<real>", value.asDouble(), "</real>\n");
                break;
            case Kind::Boolean:
                out_ += value.asBool() ? "<true/>\n" : "<false/>\n";
                break;
            default:
                out_ += "<string>";
                escaped(value.text());
                out_ += "</string>\n";
        }
    }

    std::string& out_;
};

}  // namespace

std::optional<ValueDict> parse(std::string_view xml, std::string* error) {
    std::string bytes(xml);
    return parseInPlace(bytes.data(), bytes.size(), error);
}

std::optional<ValueDict> readFile(const std::filesystem::path& path, std::string* error) {
    std::string reason;
    std::optional<std::string> bytes = FileUtils::readBytes(path, &reason);
    std::optional<ValueDict> root;
    if (bytes) root = parseInPlace(bytes->data(), bytes->size(), &reason);
    if (!root) {
        log("plist: cannot read %s: %s", path.c_str(), reason.c_str());
        if (error != nullptr) *error = std::move(reason);
    }
    return root;
}

std::string serialize(const ValueDict& root) {
    std::string out;
    out.reserve(4096);
    out += kHeader;
    TreeWriter(out).writeDict(root, 0);
    out += kFooter;
    return out;
}

bool writeFile(const ValueDict& root, const std::filesystem::path& target) {
    return writeFileAtomically(target, serialize(root));
}

}  // namespace engine::plist
