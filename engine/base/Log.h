#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one debug line to stderr and to the in-memory list. `fmt` must be a fixed literal: pass
// data as arguments ("%s"), never as the format. Safe to call from any thread.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The in-memory side of the log, for tests and headless-player scripts.
class Log {
  public:
    // Oldest lines are dropped beyond this many, so a long run cannot grow without bound.
    static constexpr std::size_t kMaxKeptLines = 20000;

    static std::vector<std::string> lines();
    static void clear();
    static bool contains(std::string_view fragment);
    // Tests may silence the stderr copy; the in-memory list is always kept.
    static void setEchoToStderr(bool echo);
};

}  // namespace engine
