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
// Atomic and durable (see writeFileAtomically); a failure is logged and the old file kept whole.
bool writeFile(const ValueDict& root, const std::filesystem::path& target);

}  // namespace engine::plist
