#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "desktop/HeadlessPlayer.h"
#include "desktop/HeadlessSurface.h"
#include "desktop/Options.h"
#include "desktop/Screenshot.h"
#include "desktop/WindowHost.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/graphics/TextureCache.h"

namespace {

constexpr const char* kSaveFileName = "CasterPlist.plist";
// Where the demo leaves its screenshots when there is no display for the window.
constexpr const char* kNoDisplayScreenshotFolder = "quorvendale-screenshots";

void configureFiles(const Options& options) {
    auto& files = engine::FileUtils::instance();
    if (options.dataDir) files.setWritablePath(*options.dataDir);
    std::vector<std::filesystem::path> roots;
    if (options.assetsDir) roots.push_back(*options.assetsDir);
    roots.emplace_back(QV_DEFAULT_ASSET_DIR);
    files.setAssetRoots(roots);
}

// The run starts from a copy of the crafted save; false (and a message) when it cannot.
bool copyCraftedSave(const Options& options) {
    if (!options.save) return true;
    const std::filesystem::path target =
        engine::FileUtils::instance().writablePath() / kSaveFileName;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::copy_file(*options.save, target,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "cannot start from save %s: %s\n", options.save->string().c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int runHeadless(const Options& options) {
    const std::filesystem::path scriptPath = options.script.value_or(QV_DEMO_SCRIPT);
    const auto scriptText = readText(scriptPath);
    if (!scriptText) {
        std::fprintf(stderr, "cannot read script %s\n", scriptPath.string().c_str());
        return HeadlessPlayer::kUnreadable;
    }
    const ParsedScript script = parseScript(*scriptText);

    engine::Clock::useManual(options.clock);
    auto& director = engine::Director::instance();
    director.setSurfaceFactory([size = options.frameSize](const std::string& title) {
        return std::make_unique<HeadlessSurface>(title, size);
    });

    AppDelegate app;
    app.onLaunch();
    HeadlessPlayer player(app, engine::FileUtils::instance().writablePath() / kSaveFileName);
    if (options.screenshotDir) player.setScreenshotDir(*options.screenshotDir);
    player.setScreenshotWriter([&director](const std::filesystem::path& file) {
        return desktop::writeScreenshot(director, file.string());
    });
    FrameStats frameStats;
    if (options.frameStats) player.setFrameStats(&frameStats);
    const int result = player.run(script);
    if (options.frameStats) std::printf("%s\n", frameStats.report().c_str());
    if (result == HeadlessPlayer::kPassed) {
        std::printf("%s: %zu passed, 0 failed\n", scriptPath.filename().string().c_str(),
                    script.lines.size());
    } else {
        std::fprintf(stderr, "%s: %s\n", scriptPath.string().c_str(), player.failure().c_str());
    }
    director.reset();
    engine::TextureCache::instance().releaseAll();
    return result;
}

int runWindow(const Options& options) {
    desktop::WindowHost::Settings settings;
    settings.frameLimit = options.frames;
    settings.tap = options.tap;
    if (options.screenshotDir) settings.screenshotDir = *options.screenshotDir;
    AppDelegate app;
    const int result = desktop::WindowHost(settings).run(app);
    engine::TextureCache::instance().releaseAll();
    return result;
}

// Without a display the program still shows something: the headless demo, with its screenshots.
int runWithoutDisplay(Options options) {
    if (!options.screenshotDir) {
        options.screenshotDir = std::filesystem::temp_directory_path() / kNoDisplayScreenshotFolder;
    }
    std::printf("No display for a window: playing the demo headless.\n");
    std::fflush(stdout);
    const int result = runHeadless(options);
    std::printf("Screenshots are in %s\n", options.screenshotDir->string().c_str());
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseOptions(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), usage().c_str());
        return HeadlessPlayer::kUnreadable;
    }
    const Options& options = *parsed.options;
    configureFiles(options);
    if (!copyCraftedSave(options)) return HeadlessPlayer::kUnreadable;
    if (options.headless) return runHeadless(options);
    if (desktop::WindowHost::displayAvailable()) return runWindow(options);
    return runWithoutDisplay(options);
}
