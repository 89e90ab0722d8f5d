#include "desktop/HeadlessPlayer.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/data/PropertyList.h"
#include "engine/graphics/TextureCache.h"
#include "engine/host/HostBridge.h"
#include "ui/SceneRegistry.h"

namespace {

constexpr float kFramesPerSecond = 60.0f;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

nlohmann::json describe(engine::Node& node) {
    const engine::Rect world = node.worldBounds();
    nlohmann::json entry = {
        {"type", node.typeName()},
        {"position", {node.position().x, node.position().y}},
        {"rect", {world.origin.x, world.origin.y, world.size.width, world.size.height}},
        {"z", node.z()},
        {"opacity", node.opacity()},
        {"visible", node.isVisible()},
    };
    if (node.tag() != engine::Node::kNoTag) entry["tag"] = node.tag();
    if (auto text = node.shownText(); !text.empty()) entry["text"] = text;
    if (auto picture = node.shownPicture(); !picture.empty()) entry["picture"] = picture;
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : node.children()) children.push_back(describe(*child));
    if (!children.empty()) entry["children"] = std::move(children);
    return entry;
}

}  // namespace

bool parseNumber(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

HeadlessPlayer::HeadlessPlayer(engine::Application& app, std::filesystem::path savePath)
    : app_(app), savePath_(std::move(savePath)) {}

const std::map<std::string, HeadlessPlayer::Command, std::less<>>& HeadlessPlayer::commands() {
    static const std::map<std::string, Command, std::less<>> table = {
        {"wait", {1, &HeadlessPlayer::wait}},
        {"frames", {1, &HeadlessPlayer::frames}},
        {"tap", {2, &HeadlessPlayer::tap}},
        {"press", {2, &HeadlessPlayer::press}},
        {"move", {2, &HeadlessPlayer::move}},
        {"release", {2, &HeadlessPlayer::release}},
        {"drag", {5, &HeadlessPlayer::drag}},
        {"tap-text", {1, &HeadlessPlayer::tapText}},
        {"expect-scene", {1, &HeadlessPlayer::expectScene}},
        {"expect-text", {1, &HeadlessPlayer::expectText}},
        {"expect-no-text", {1, &HeadlessPlayer::expectNoText}},
        {"expect-log", {1, &HeadlessPlayer::expectLog}},
        {"expect-save", {2, &HeadlessPlayer::expectSave}},
        {"background", {0, &HeadlessPlayer::background}},
        {"foreground", {0, &HeadlessPlayer::foreground}},
        {"host-callback", {0, &HeadlessPlayer::hostCallback}},
        {"screenshot", {1, &HeadlessPlayer::screenshot}},
        {"dump-tree", {1, &HeadlessPlayer::dumpTree}},
    };
    return table;
}

bool HeadlessPlayer::check(const ScriptLine& line) {
    auto it = commands().find(line.words.front());
    if (it == commands().end()) {
        failure_ =
            "line " + std::to_string(line.number) + ": unknown command " + line.words.front();
        return false;
    }
    if (line.words.size() - 1 != it->second.arguments) {
        failure_ = "line " + std::to_string(line.number) + ": " + line.words.front() + " takes " +
                   std::to_string(it->second.arguments) + " argument(s)";
        return false;
    }
    return true;
}

int HeadlessPlayer::run(const ParsedScript& script) {
    if (!script.error.empty()) {
        failure_ = script.error;
        return kUnreadable;
    }
    for (const auto& line : script.lines) {
        if (!check(line)) return kUnreadable;
    }
    for (const auto& line : script.lines) {
        const Words arguments(line.words.begin() + 1, line.words.end());
        const Command& command = commands().find(line.words.front())->second;
        if (!(this->*command.handler)(arguments)) {
            failure_ =
                "line " + std::to_string(line.number) + " (" + line.source + "): " + failure_;
            return kFailed;
        }
    }
    return kPassed;
}

bool HeadlessPlayer::fail(std::string what) {
    failure_ = std::move(what);
    return false;
}

void HeadlessPlayer::stepFrame() {
    engine::TextureCache::instance().waitForPendingLoads();
    auto& director = engine::Director::instance();
    director.stepFrame();
    engine::Clock::advance(director.frameInterval());
}

void HeadlessPlayer::runFrames(int count) {
    for (int i = 0; i < count; ++i) stepFrame();
}

void HeadlessPlayer::touch(engine::TouchPhase phase, engine::Point at) {
    engine::Director::instance().queueTouch(phase, at);
    runFrames(1);
}

bool HeadlessPlayer::wait(const Words& w) {
    float seconds = 0;
    if (!parseNumber(w[0], seconds) || seconds < 0) return fail("wait needs seconds, got " + w[0]);
    runFrames(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
    return true;
}

bool HeadlessPlayer::frames(const Words& w) {
    float count = 0;
    if (!parseNumber(w[0], count) || count < 0) return fail("frames needs a count, got " + w[0]);
    runFrames(static_cast<int>(count));
    return true;
}

namespace {
bool readPoint(const std::vector<std::string>& w, std::size_t first, engine::Point& p) {
    return parseNumber(w[first], p.x) && parseNumber(w[first + 1], p.y);
}
}  // namespace

bool HeadlessPlayer::tap(const Words& w) {
    engine::Point p;
    if (!readPoint(w, 0, p)) return fail("tap needs X Y");
    touch(engine::TouchPhase::Began, p);
    touch(engine::TouchPhase::Ended, p);
    return true;
}

bool HeadlessPlayer::press(const Words& w) {
    engine::Point p;
    if (!readPoint(w, 0, p)) return fail("press needs X Y");
    touch(engine::TouchPhase::Began, p);
    return true;
}

bool HeadlessPlayer::move(const Words& w) {
    engine::Point p;
    if (!readPoint(w, 0, p)) return fail("move needs X Y");
    touch(engine::TouchPhase::Moved, p);
    return true;
}

bool HeadlessPlayer::release(const Words& w) {
    engine::Point p;
    if (!readPoint(w, 0, p)) return fail("release needs X Y");
    touch(engine::TouchPhase::Ended, p);
    return true;
}

bool HeadlessPlayer::drag(const Words& w) {
    engine::Point from;
    engine::Point to;
    float seconds = 0;
    if (!readPoint(w, 0, from) || !readPoint(w, 2, to) || !parseNumber(w[4], seconds)) {
        return fail("drag needs X1 Y1 X2 Y2 S");
    }
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * kFramesPerSecond)));
    touch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        touch(engine::TouchPhase::Moved, from + (to - from) * t);
    }
    touch(engine::TouchPhase::Ended, to);
    return true;
}

bool HeadlessPlayer::tapText(const Words& w) {
    auto* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return fail("no running scene");
    auto found = engine::seenNodesWithText(*scene, w[0]);
    if (found.empty())
        return fail("no text " + quoted(w[0]) + " on screen; seen: " + seenTextsSummary());
    engine::Node* label = found.back();
    engine::Node* holder = engine::ancestorOfType(*label, "MenuItem");
    const engine::Point centre = (holder != nullptr ? holder : label)->worldBounds().centre();
    touch(engine::TouchPhase::Began, centre);
    touch(engine::TouchPhase::Ended, centre);
    return true;
}

std::string HeadlessPlayer::currentSceneName() const {
    engine::Scene* scene = engine::Director::instance().currentScene();
    if (scene == nullptr) return "(none)";
    return scene_registry::nameOf(*scene);
}

std::string HeadlessPlayer::seenTextsSummary() const {
    auto* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return "nothing";
    std::string summary;
    for (const auto& text : engine::seenTexts(*scene)) {
        if (!summary.empty()) summary += ", ";
        summary += quoted(text);
        if (summary.size() > 600) {
            summary += ", ...";
            break;
        }
    }
    return summary.empty() ? "no text" : summary;
}

bool HeadlessPlayer::expectScene(const Words& w) {
    const std::string name = currentSceneName();
    if (name != w[0]) return fail("expected scene " + w[0] + ", running " + name);
    return true;
}

bool HeadlessPlayer::expectText(const Words& w) {
    auto* scene = engine::Director::instance().runningScene();
    if (scene != nullptr && !engine::seenNodesWithText(*scene, w[0]).empty()) return true;
    return fail("no text " + quoted(w[0]) + " on screen; seen: " + seenTextsSummary());
}

bool HeadlessPlayer::expectNoText(const Words& w) {
    auto* scene = engine::Director::instance().runningScene();
    if (scene == nullptr || engine::seenNodesWithText(*scene, w[0]).empty()) return true;
    return fail("text " + quoted(w[0]) + " is on screen");
}

bool HeadlessPlayer::expectLog(const Words& w) {
    if (engine::Log::contains(w[0])) return true;
    return fail("no log line contains " + quoted(w[0]));
}

bool HeadlessPlayer::expectSave(const Words& w) {
    std::string error;
    auto root = engine::plist::readFile(savePath_, &error);
    if (!root) return fail("cannot read the save file " + savePath_.string() + ": " + error);
    const std::string actual = engine::Value(std::move(*root)).atPath(w[0]).asString();
    if (actual == w[1]) return true;
    return fail("save " + w[0] + " is " + quoted(actual) + ", expected " + quoted(w[1]));
}

bool HeadlessPlayer::background(const Words&) {
    app_.onBackground();
    return true;
}

bool HeadlessPlayer::foreground(const Words&) {
    app_.onForeground();
    return true;
}

bool HeadlessPlayer::hostCallback(const Words&) {
    std::thread activity([] { engine::HostBridge::instance().deliverCallback(); });
    activity.join();
    runFrames(1);
    return true;
}

std::filesystem::path HeadlessPlayer::outputPath(const std::string& name) const {
    std::filesystem::path file = name;
    if (file.is_relative() && !screenshotDir_.empty()) file = screenshotDir_ / file;
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    return file;
}

bool HeadlessPlayer::screenshot(const Words& w) {
    if (!screenshotWriter_) return fail("this build has no renderer for screenshots");
    const auto file = outputPath(w[0]);
    if (!screenshotWriter_(file)) return fail("could not write " + file.string());
    return true;
}

bool HeadlessPlayer::dumpTree(const Words& w) {
    auto* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return fail("no running scene");
    nlohmann::json tree = {{"scene", currentSceneName()}, {"root", describe(*scene)}};
    const auto file = outputPath(w[0]);
    std::ofstream out(file);
    out << tree.dump(2) << '\n';
    if (!out) return fail("could not write " + file.string());
    return true;
}
