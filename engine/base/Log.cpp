/*
 * Formats each message, prints it to stderr if echo is on and keeps it in a bounded list that the
 * Log methods read. One mutex guards the list and the echo flag; log() formats before taking it,
 * so other threads wait only for the printing and storing.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool echo = true;
};

LogState& state() {
    static LogState instance;
    return instance;
}

__attribute__((format(printf, 1, 0))) std::string formatLine(const char* fmt, va_list args) {
    constexpr std::size_t kStackBuffer = 512;
    char buffer[kStackBuffer];
    // vsnprintf uses up the list it is given, so the first try works on a copy and leaves args for
    // a second pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, fmt, copy);
    va_end(copy);
    if (length < 0) return "(unformattable log line)";
    // length leaves out the terminator: 511 characters just fit in the 512-byte buffer, while 512
    // would be cut and need the second pass.
    if (static_cast<std::size_t>(length) < sizeof buffer) return std::string(buffer, length);
    std::string line(static_cast<std::size_t>(length), '\0');
    // The extra byte is the terminator, written over the string's own.
    std::vsnprintf(line.data(), line.size() + 1, fmt, args);
    return line;
}

}  // namespace

void log(const char* fmt, ...) {
    if (fmt == nullptr) return;
    va_list args;
    va_start(args, fmt);
    std::string line = formatLine(fmt, args);
    va_end(args);

    LogState& shared = state();
    std::lock_guard lock(shared.mutex);
    if (shared.echo) std::fprintf(stderr, "%s\n", line.c_str());
    shared.lines.push_back(std::move(line));
    if (shared.lines.size() > Log::kMaxKeptLines) shared.lines.pop_front();
}

std::vector<std::string> Log::lines() {
    LogState& shared = state();
    std::lock_guard lock(shared.mutex);
    return {shared.lines.begin(), shared.lines.end()};
}

void Log::clear() {
    LogState& shared = state();
    std::lock_guard lock(shared.mutex);
    shared.lines.clear();
}

bool Log::contains(std::string_view fragment) {
    LogState& shared = state();
    std::lock_guard lock(shared.mutex);
    for (const std::string& line : shared.lines) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Log::setEchoToStderr(bool echo) {
    LogState& shared = state();
    std::lock_guard lock(shared.mutex);
    shared.echo = echo;
}

}  // namespace engine
