/*
 * Cuts a script into lines and each line into words in a single pass over the text. parseScript
 * finds and numbers the lines, and splitWords collects the words of one. The first malformed line
 * ends the work, leaving the commands before it in the result beside the error.
 */
#include "desktop/Script.h"

namespace {

bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Counting the carriage return as a blank lets files with Windows line ends parse the
        // same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A # begins a comment only where a word could start: in a#b or inside quotes it is
            // plain text.
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // The character after a backslash is taken literally, whatever it is, so \n in
                // quotes gives the letter n.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
            // An empty pair of quotes still adds a word, an empty one.
            words.push_back(std::move(word));
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return true;
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
    ParsedScript script;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Blank and comment lines are counted though they yield no command, so the numbers match
        // the file.
        ++number;
        ScriptLine parsed{number, std::string(line), {}};
        std::string error;
        if (!splitWords(line, parsed.words, error)) {
            script.error = "line " + std::to_string(number) + ": " + error;
            return script;
        }
        if (!parsed.words.empty()) script.lines.push_back(std::move(parsed));
        if (end == text.size()) break;
        start = end + 1;
    }
    return script;
}
