/*
 * Turns the command line into one of three runs: a script, the demo's legs, or the game left
 * running in its window. Scripts and demo legs both go through playScript, which starts from a
 * reset game and clears the director and the pictures again afterwards, so several can be played
 * in one process. The writable folder, the clock, the director and the texture cache are shared
 * singletons, so the order of calls matters: a new writable folder is set before a save is copied
 * or a script played, because both find the save file through it. The result of the run becomes
 * the exit code.
 */
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "desktop/ContactSheet.h"
#include "desktop/Demo.h"
#include "desktop/HeadlessPlayer.h"
#include "desktop/HeadlessSurface.h"
#include "desktop/Options.h"
#include "desktop/RunFolder.h"
#include "desktop/Screenshot.h"
#include "desktop/WindowHost.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/TextureCache.h"
#include "ui/SceneRegistry.h"

namespace {

// Names both the place a crafted save is copied to and the file handed to the player, so the two
// have to stay the same.
constexpr const char* kSaveFileName = "CasterPlist.plist";
constexpr const char* kContactSheetName = "contact-sheet.png";
// The last log lines shown when a demo leg fails.
constexpr std::size_t kLogLinesOnFailure = 30;

// A folder given in the options is listed ahead of the built-in one, which is always added.
void configureAssets(const Options& options) {
    std::vector<std::filesystem::path> roots;
    if (options.assetsDir) roots.push_back(*options.assetsDir);
    roots.emplace_back(QV_DEFAULT_ASSET_DIR);
    engine::FileUtils::instance().setAssetRoots(roots);
}

// The run starts from a copy of the crafted save; false (and a message) when it cannot.
bool copyCraftedSave(const std::filesystem::path& save) {
    // Resolved at the time of the call, so a caller that changes the writable folder must do so
    // first.
    const std::filesystem::path target =
        engine::FileUtils::instance().writablePath() / kSaveFileName;
    // One error object serves both calls. The copy overwrites what creating the folders reported,
    // which loses nothing that matters: without the folder the copy fails as well.
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::copy_file(save, target, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        std::fprintf(stderr, "cannot start from save %s: %s\n", save.string().c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

// Reads the bytes as they are, with no newline translation. Nothing is returned only when the file
// cannot be opened; an empty file gives an empty string.
std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What one script left behind. The result starts as unreadable, so an early return before anything
// was played already carries the right code.
struct PlayedScript {
    int result = HeadlessPlayer::kUnreadable;
    std::string failure;
    std::vector<std::filesystem::path> screenshots;
    std::size_t lines = 0;
};

// Launches the game afresh, in the window or on the headless surface, and plays one script to its
// end; headless, pictures are decoded only when a screenshot draws them.
PlayedScript playScript(const Options& options, const std::filesystem::path& scriptPath,
                        const std::filesystem::path& screenshotDir, FrameStats* frameStats,
                        bool inWindow) {
    PlayedScript played;
    const auto scriptText = readText(scriptPath);
    if (!scriptText) {
        played.failure = "cannot read script " + scriptPath.string();
        return played;
    }
    const ParsedScript script = parseScript(*scriptText);
    played.lines = script.lines.size();

    // The clock is made manual and the old state dropped before the app object exists, so the
    // launch below starts with both in place.
    engine::Clock::useManual(options.clock);
    auto& director = engine::Director::instance();
    director.reset();
    scene_registry::resetAllStatics();
    auto& textures = engine::TextureCache::instance();
    textures.setDecodesWhenDrawn(!inWindow);
    AppDelegate app;
    // Shared by both ways of playing: the window host calls it with its own frame runner, the
    // headless branch with none. It fills `played` by reference as well as returning the code, so
    // the failure text and the screenshots survive the player, which lives only as long as this
    // call.
    const auto play = [&](HeadlessPlayer::FrameRunner runner) {
        HeadlessPlayer player(app, engine::FileUtils::instance().writablePath() / kSaveFileName);
        player.setScreenshotDir(screenshotDir);
        // Drawn as headless ones, at the headless frame's size, whatever the window's.
        desktop::ScreenshotPainter painter(inWindow
                                               ? desktop::ScreenshotPainter::Keeps::Nothing
                                               : desktop::ScreenshotPainter::Keeps::DrawnPictures);
        player.setScreenshotWriter(
            [&director, &painter, &options](const std::filesystem::path& file) {
                return painter.write(director, file.string(), options.frameSize);
            });
        player.setFrameStats(frameStats);
        player.setFrameRunner(std::move(runner));
        played.result = player.run(script);
        played.failure = player.failure();
        played.screenshots = player.screenshotsTaken();
        return played.result;
    };
    if (inWindow) {
        desktop::WindowHost::Settings settings;
        if (options.screenshotDir) settings.screenshotDir = *options.screenshotDir;
        settings.frameStats = frameStats;
        if (frameStats != nullptr) frameStats->setPlace("in the window");
        // Set beforehand for the case where no window opens and `play` is never called. Once it is
        // called, it overwrites both values with the player's own.
        played.result = HeadlessPlayer::kFailed;
        played.failure = "no window to play in";
        desktop::WindowHost(settings).drive(app, play);
    } else {
        // The factory has to be in place before onLaunch. The size is captured by value, so the
        // factory does not depend on `options`.
        director.setSurfaceFactory([size = options.frameSize](const std::string& title) {
            return std::make_unique<HeadlessSurface>(title, size);
        });
        app.onLaunch();
        play(nullptr);
    }
    // Loads still under way are waited for and delivered before the release, so that none of them
    // arrives after it and carries over into the next script.
    director.reset();
    textures.waitForPendingLoads();
    textures.deliverFinishedLoads();
    textures.releaseAll();
    return played;
}

// Where a run's screenshots go: the folder asked for, else a new one of the run's own (never the
// current folder, which may be the source tree).
std::optional<std::filesystem::path> screenshotFolder(const Options& options,
                                                      const std::string& prefix) {
    if (options.screenshotDir) return *options.screenshotDir;
    return desktop::makeRunFolder(prefix);
}

void printFrameStats(const FrameStats& frameStats, bool inWindow) {
    std::printf("%s\n", frameStats.report().c_str());
    if (inWindow) std::printf("%s\n", frameStats.uploadReport().c_str());
}

int runScript(const Options& options, bool inWindow) {
    if (options.dataDir) engine::FileUtils::instance().setWritablePath(*options.dataDir);
    if (options.save && !copyCraftedSave(*options.save)) return HeadlessPlayer::kUnreadable;
    const auto screenshots = screenshotFolder(options, "quorvendale-screenshots-");
    if (!screenshots) return HeadlessPlayer::kUnreadable;

    FrameStats frameStats;
    const PlayedScript played = playScript(options, *options.script, *screenshots,
                                           options.frameStats ? &frameStats : nullptr, inWindow);
    // Printed whether the script passed or failed.
    if (options.frameStats) printFrameStats(frameStats, inWindow);
    if (played.result == HeadlessPlayer::kPassed) {
        std::printf("%s: %zu passed, 0 failed\n", options.script->filename().string().c_str(),
                    played.lines);
    } else {
        std::fprintf(stderr, "%s: %s\n", options.script->string().c_str(), played.failure.c_str());
    }
    std::error_code ignored;
    // Only a folder the run made for itself is removed, and only when nothing was put in it. If
    // the check itself fails it counts as not empty, so the folder stays and its path is printed.
    // A folder that was asked for is kept, and mentioned only when screenshots were taken.
    if (!options.screenshotDir && std::filesystem::is_empty(*screenshots, ignored)) {
        std::filesystem::remove(*screenshots, ignored);
    } else if (!played.screenshots.empty() || !options.screenshotDir) {
        std::printf("Screenshots are in %s\n", screenshots->string().c_str());
    }
    return played.result;
}

void printLastLogLines() {
    const std::vector<std::string> lines = engine::Log::lines();
    // The sizes are unsigned, so the comparison keeps the subtraction from wrapping round. With 45
    // lines printing starts at index 15; with 20 it starts at 0.
    const std::size_t first =
        lines.size() > kLogLinesOnFailure ? lines.size() - kLogLinesOnFailure : 0;
    std::fprintf(stderr, "The game's last log lines:\n");
    for (std::size_t i = first; i < lines.size(); ++i)
        std::fprintf(stderr, "  %s\n", lines[i].c_str());
}

// One leg of the demo in its own data folder under `data`.
bool playLeg(const Options& options, const DemoLeg& leg, const std::filesystem::path& data,
             const std::filesystem::path& screenshots, std::vector<std::filesystem::path>& taken,
             FrameStats* frameStats, bool inWindow) {
    std::printf("  %s...", leg.name.c_str());
    // The line has no newline yet, so it is flushed to show the leg's name while the leg plays.
    std::fflush(stdout);
    // Makes the lines printed on a failure come from this leg and not from an earlier one.
    engine::Log::clear();
    engine::FileUtils::instance().setWritablePath(data / leg.name);
    if (leg.save && !copyCraftedSave(*leg.save)) return false;
    const PlayedScript played = playScript(options, leg.script, screenshots, frameStats, inWindow);
    // Collected before the result is looked at, so a failed leg's screenshots reach the sheet too.
    taken.insert(taken.end(), played.screenshots.begin(), played.screenshots.end());
    if (played.result != HeadlessPlayer::kPassed) {
        std::printf(" failed\n");
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", leg.script.string().c_str(), played.failure.c_str());
        printLastLogLines();
        return false;
    }
    std::printf(" %zu screenshots\n", played.screenshots.size());
    return true;
}

// Plays every leg of the demo in a fresh data folder of its own, removed at the end, so no save
// of the player's is ever read or written; keeps the screenshots and puts them on one sheet.
int runDemo(const Options& options, bool inWindow) {
    const std::vector<DemoLeg> legs = demoLegs(QV_DEMO_DIR);
    if (legs.empty()) {
        std::fprintf(stderr, "no demo scripts in %s\n", QV_DEMO_DIR);
        return HeadlessPlayer::kUnreadable;
    }
    const auto screenshots = screenshotFolder(options, "quorvendale-demo-");
    const auto data = desktop::makeRunFolder("quorvendale-demo-data-");
    if (!screenshots || !data) return HeadlessPlayer::kUnreadable;

    engine::Log::setEchoToStderr(false);
    std::printf("Playing the demo %s:\n", inWindow ? "in the window" : "headless");
    std::vector<std::filesystem::path> taken;
    FrameStats frameStats;
    bool passed = true;
    for (const DemoLeg& leg : legs) {
        passed = playLeg(options, leg, *data, *screenshots, taken,
                         options.frameStats ? &frameStats : nullptr, inWindow);
        // Later legs are skipped, but the clean-up, the statistics and the sheet below still
        // follow.
        if (!passed) break;
    }
    engine::Log::setEchoToStderr(true);
    std::error_code ignored;
    std::filesystem::remove_all(*data, ignored);

    if (options.frameStats) printFrameStats(frameStats, inWindow);
    const std::filesystem::path sheet = *screenshots / kContactSheetName;
    const bool sheetWritten = desktop::writeContactSheet(taken, sheet);
    std::printf("Screenshots are in %s\n", screenshots->string().c_str());
    if (sheetWritten) std::printf("All of them on one picture: %s\n", sheet.string().c_str());
    if (!passed) return HeadlessPlayer::kFailed;
    // Legs that all passed still count as a failed run when the sheet could not be written.
    return sheetWritten ? HeadlessPlayer::kPassed : HeadlessPlayer::kFailed;
}

int runWindow(const Options& options) {
    // A script takes over the run completely: the frame limit and the tap below apply only without
    // one.
    if (options.script) return runScript(options, true);
    if (options.dataDir) engine::FileUtils::instance().setWritablePath(*options.dataDir);
    if (options.save && !copyCraftedSave(*options.save)) return HeadlessPlayer::kUnreadable;
    desktop::WindowHost::Settings settings;
    settings.frameLimit = options.frames;
    settings.tap = options.tap;
    if (options.screenshotDir) settings.screenshotDir = *options.screenshotDir;
    AppDelegate app;
    // The host is a temporary, destroyed at the end of this statement, so it is gone before the
    // pictures are released.
    const int result = desktop::WindowHost(settings).run(app);
    engine::TextureCache::instance().releaseAll();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseOptions(arguments);
    if (parsed.help) {
        std::printf("%s", usage().c_str());
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), usage().c_str());
        return HeadlessPlayer::kUnreadable;
    }
    const Options& options = *parsed.options;
    configureAssets(options);
    // With headless asked for, the check is skipped and SDL's video is not started.
    const bool display = !options.headless && desktop::WindowHost::displayAvailable();
    if (options.demo) return runDemo(options, display);
    if (options.headless) return runScript(options, false);
    if (display) return runWindow(options);
    std::printf("No display for a window.\n");
    // Without a display a script still plays headless; with no script either, the demo is played
    // instead of the open-ended window run.
    return options.script ? runScript(options, false) : runDemo(options, false);
}
