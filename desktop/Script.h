#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One command of a headless-player script: its words, quoted texts as single words.
struct ScriptLine {
    int number = 0;
    std::string source;
    std::vector<std::string> words;
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    std::string error;  // empty when the script is well formed
};

// Splits a script into commands: one per line, `#` starts a comment, texts in double quotes
// (with \" and \\ inside them).
ParsedScript parseScript(std::string_view text);
