#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/FrameStats.h"
#include "desktop/Script.h"
#include "engine/core/Geometry.h"
#include "engine/data/Value.h"
#include "engine/input/Touch.h"

namespace engine {
class Application;
}

// Plays the real game from a script: 60 frames per game second, without a window as fast as the
// machine allows, or through the frames of a host that shows them (the window). Exit codes: 0
// every expectation held, 1 one failed, 2 the script cannot be read.
class HeadlessPlayer {
  public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUnreadable = 2;

    // Draws the running scene into a PNG file; false when it could not.
    using ScreenshotWriter = std::function<bool(const std::filesystem::path&)>;
    // Runs one frame as `stepFrame` does and returns the seconds of the game's own work in it;
    // nothing when the host has stopped (its window was closed).
    using FrameRunner = std::function<std::optional<double>()>;

    // Also stands in for the host activity's "showAd" "()V": it only writes a log line, and the
    // game's callback comes only when a script says `host-callback`.
    HeadlessPlayer(engine::Application& app, std::filesystem::path savePath);
    ~HeadlessPlayer();
    HeadlessPlayer(const HeadlessPlayer&) = delete;
    HeadlessPlayer& operator=(const HeadlessPlayer&) = delete;

    void setScreenshotWriter(ScreenshotWriter writer) { screenshotWriter_ = std::move(writer); }
    void setScreenshotDir(std::filesystem::path dir) { screenshotDir_ = std::move(dir); }
    // Every frame from now on is timed into `stats` (nullptr: none).
    void setFrameStats(FrameStats* stats) { frameStats_ = stats; }
    // The host's frames instead of `stepFrame`.
    void setFrameRunner(FrameRunner runner) { frameRunner_ = std::move(runner); }

    int run(const ParsedScript& script);
    // What went wrong in the last failed or unreadable run.
    const std::string& failure() const { return failure_; }
    // The screenshots written so far, in the order they were taken.
    const std::vector<std::filesystem::path>& screenshotsTaken() const { return screenshots_; }

    // One frame of the game: finished texture loads arrive, the frame runs, the clock moves on.
    // Returns the seconds the game's step took, without the wait for the picture decoder.
    static double stepFrame();

  private:
    using Words = std::vector<std::string>;
    struct Command {
        std::size_t arguments;
        bool (HeadlessPlayer::*handler)(const Words&);
    };
    static const std::map<std::string, Command, std::less<>>& commands();

    // Runs the checked lines in order; the result of `run`.
    int play(const ParsedScript& script);
    bool check(const ScriptLine& line);
    bool fail(std::string what);

    bool wait(const Words& w);
    bool frames(const Words& w);
    bool tap(const Words& w);
    bool press(const Words& w);
    bool move(const Words& w);
    bool release(const Words& w);
    bool cancel(const Words& w);
    bool drag(const Words& w);
    bool tapText(const Words& w);
    bool expectScene(const Words& w);
    bool expectText(const Words& w);
    bool expectNoText(const Words& w);
    bool expectLog(const Words& w);
    bool expectNoLog(const Words& w);
    bool expectSave(const Words& w);
    bool expectSaveKind(const Words& w);
    bool expectPicture(const Words& w);
    bool expectEnabled(const Words& w);
    bool expectDisabled(const Words& w);
    bool expectButtonState(const std::string& caption, bool enabled);
    bool openScene(const Words& w);
    bool background(const Words& w);
    bool foreground(const Words& w);
    bool hostCallback(const Words& w);
    bool screenshot(const Words& w);
    bool dumpTree(const Words& w);

    void runFrames(int count);
    // One frame, by the host's runner if there is one; nothing once the host has stopped.
    std::optional<double> runFrame();
    // Times one frame into the frame stats.
    void runTimedFrame();
    // Where a file named by the script goes: relative names under the screenshot folder.
    std::filesystem::path outputPath(const std::string& name) const;
    void touch(engine::TouchPhase phase, engine::Point at);
    std::string currentSceneName() const;
    std::string seenTextsSummary() const;
    // The save file's value at `keyPath`; false (and the failure) when the file cannot be read.
    bool readSave(const std::string& keyPath, engine::Value& value);

    engine::Application& app_;
    std::filesystem::path savePath_;
    std::filesystem::path screenshotDir_;
    ScreenshotWriter screenshotWriter_;
    std::vector<std::filesystem::path> screenshots_;
    std::string failure_;
    engine::Point fingerAt_{};
    FrameStats* frameStats_ = nullptr;
    FrameRunner frameRunner_;
    bool hostStopped_ = false;
    // The game time the player's frames have moved on.
    double gameSeconds_ = 0;
};

// Reads a number of a script word; false when it is not one.
bool parseNumber(const std::string& word, float& value);
// Reads a whole number of a script word; false when it is not one.
bool parseWholeNumber(const std::string& word, int& value);
