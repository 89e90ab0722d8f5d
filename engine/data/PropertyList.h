#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Value.h"

// Reading and writing XML property lists (version 1.0) whose root is a dictionary. Kinds in files:
// integer <-> <integer>, Float and Double -> <real> (read back as Double), text <-> <string>,
// boolean <-> <true/> and <false/>, list <-> <array>, dictionary <-> <dict>. A none is left out of
// a dictionary and written as an empty <string> in a list, so positions are kept.
namespace engine::plist {

// A missing, unreadable or damaged file gives nullopt, a log line and, if asked, the reason.
std::optional<ValueDict> readFile(const std::filesystem::path& path, std::string* error = nullptr);
std::optional<ValueDict> parse(std::string_view xml, std::string* error = nullptr);

std::string serialize(const ValueDict& root);
// The document when it is at most `most` bytes long; otherwise nullopt and a log line, and no
// more than that is built. It is written into `room`, a text no longer needed, as far as that
// goes: memory in use already is cheaper to fill than new memory.
std::optional<std::string> serializeWithin(const ValueDict& root, std::size_t most,
                                           std::string room = {});
// The document when a read would take it back (see FileUtils::kMaxReadBytes).
std::optional<std::string> serializeReadable(const ValueDict& root, std::string room = {});
// Atomic and durable (see writeFileAtomically); a failure is logged and the old file kept whole.
// A document a read would refuse is refused the same way, so nothing written is unreadable.
bool writeFile(const ValueDict& root, const std::filesystem::path& target);

}  // namespace engine::plist
