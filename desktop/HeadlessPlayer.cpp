/*
 * Plays a parsed script against the game, one command after another, through a table that maps
 * each command word to a member function and its argument count. The whole script is checked
 * against the table before the first command runs. Commands that let game time pass go through
 * runFrames, which steps the director directly or through a frame runner; a runner that returns no
 * time ends the play. A handler that fails leaves its reason in failure_, and play puts the line's
 * number and source in front of it.
 */
#include "desktop/HeadlessPlayer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "desktop/DesktopActivity.h"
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
#include "engine/ui/Menu.h"
#include "ui/FramedScene.h"
#include "ui/SceneChange.h"
#include "ui/SceneRegistry.h"

namespace {

// Turns a script's seconds into frames. The game time reported is summed from the director's own
// interval instead, so the two agree only while that interval is 1/60 s.
constexpr float kFramesPerSecond = 60.0f;
constexpr const char* kShowAdvertisement = "showAd";
constexpr const char* kNoArgumentsNoResult = "()V";

// The stored kinds a script can name.
const char* kindWord(engine::Value::Kind kind) {
    switch (kind) {
        case engine::Value::Kind::Integer:
            return "integer";
        case engine::Value::Kind::Float:
        case engine::Value::Kind::Double:
            return "real";
        case engine::Value::Kind::Text:
            return "text";
        case engine::Value::Kind::List:
            return "list";
        case engine::Value::Kind::Dict:
            return "dict";
        case engine::Value::Kind::Boolean:
            return "boolean";
        case engine::Value::Kind::None:
            break;
    }
    return "missing";
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Describes a node and, by recursion, everything below it. Tag, text, picture and children appear
// only when there is something to show, so a reader of the dump must treat them as optional.
nlohmann::json describe(engine::Node& node) {
    const engine::Rect world = node.worldBounds();
    // The inner braces hold plain numbers, not pairs that begin with a string, so the JSON library
    // makes arrays of them: position is [x, y] and rect is [x, y, width, height].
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

// Accepts a word only when all of it is a number: "1.5s" stops at the "s" and is refused. The
// finite test is needed because from_chars also reads "inf" and "nan". On false the value may
// already have been overwritten.
bool parseNumber(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// "12.0" stops at the dot and is refused, and a number too large for an int comes back as an
// error.
bool parseWholeNumber(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

HeadlessPlayer::HeadlessPlayer(engine::Application& app, std::filesystem::path savePath)
    : app_(app), savePath_(std::move(savePath)) {
    // The handler only logs, so an advertisement stays open until the script itself says
    // host-callback. That keeps the moment of the callback under the script's control.
    engine::HostBridge::instance().registerStaticMethod(
        desktop::DesktopActivity::kClassPath, kShowAdvertisement, kNoArgumentsNoResult,
        [] { engine::log("showAd: the headless host waits for host-callback"); });
}

HeadlessPlayer::~HeadlessPlayer() {
    // Names the same class, method and signature as the constructor, with nullptr in the handler's
    // place.
    engine::HostBridge::instance().registerStaticMethod(
        desktop::DesktopActivity::kClassPath, kShowAdvertisement, kNoArgumentsNoResult, nullptr);
}

const std::map<std::string, HeadlessPlayer::Command, std::less<>>& HeadlessPlayer::commands() {
    // Each entry holds the number of words after the command and its handler. Handlers index their
    // words without testing the size, so a count here must cover the highest index its handler
    // reads: drag reads w[4] and takes 5.
    static const std::map<std::string, Command, std::less<>> table = {
        {"wait", {1, &HeadlessPlayer::wait}},
        {"frames", {1, &HeadlessPlayer::frames}},
        {"tap", {2, &HeadlessPlayer::tap}},
        {"press", {2, &HeadlessPlayer::press}},
        {"move", {2, &HeadlessPlayer::move}},
        {"release", {2, &HeadlessPlayer::release}},
        {"cancel", {0, &HeadlessPlayer::cancel}},
        {"drag", {5, &HeadlessPlayer::drag}},
        {"tap-text", {1, &HeadlessPlayer::tapText}},
        {"expect-scene", {1, &HeadlessPlayer::expectScene}},
        {"expect-text", {1, &HeadlessPlayer::expectText}},
        {"expect-no-text", {1, &HeadlessPlayer::expectNoText}},
        {"expect-log", {1, &HeadlessPlayer::expectLog}},
        {"expect-no-log", {1, &HeadlessPlayer::expectNoLog}},
        {"expect-save", {2, &HeadlessPlayer::expectSave}},
        {"expect-save-kind", {2, &HeadlessPlayer::expectSaveKind}},
        {"expect-picture", {1, &HeadlessPlayer::expectPicture}},
        {"expect-enabled", {1, &HeadlessPlayer::expectEnabled}},
        {"expect-disabled", {1, &HeadlessPlayer::expectDisabled}},
        {"open-scene", {1, &HeadlessPlayer::openScene}},
        {"background", {0, &HeadlessPlayer::background}},
        {"foreground", {0, &HeadlessPlayer::foreground}},
        {"host-callback", {0, &HeadlessPlayer::hostCallback}},
        {"screenshot", {1, &HeadlessPlayer::screenshot}},
        {"dump-tree", {1, &HeadlessPlayer::dumpTree}},
    };
    return table;
}

// Needs a line with at least one word, since both front() and the size minus one rely on it. A
// drag line has six words, and 6 - 1 matches its count of 5.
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

// The result tells a script that could not be started (kUnreadable) from one that ran and did not
// hold (kFailed).
int HeadlessPlayer::run(const ParsedScript& script) {
    if (!script.error.empty()) {
        failure_ = script.error;
        return kUnreadable;
    }
    for (const auto& line : script.lines) {
        // A pass of its own, so that a mistyped last line is found before the game has been
        // touched.
        if (!check(line)) return kUnreadable;
    }
    const auto start = std::chrono::steady_clock::now();
    // Game time carries on from run to run, so only the difference belongs to this one: from 4 s
    // to 10 s adds 6.
    const double gameStart = gameSeconds_;
    const int result = play(script);
    // Added whatever the result, so the time of a failed script counts too.
    if (frameStats_ != nullptr) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        frameStats_->addRun(gameSeconds_ - gameStart, took.count());
    }
    return result;
}

int HeadlessPlayer::play(const ParsedScript& script) {
    for (const auto& line : script.lines) {
        const Words arguments(line.words.begin() + 1, line.words.end());
        // The lookup is dereferenced untested because run has already checked every line.
        const Command& command = commands().find(line.words.front())->second;
        const bool held = (this->*command.handler)(arguments);
        // A handler may return true although its frames were cut short by the host stopping, so
        // the flag is tested apart from the result. It also replaces any reason the handler gave,
        // which would only be a consequence.
        if (hostStopped_) failure_ = "the window was closed";
        if (!held || hostStopped_) {
            failure_ =
                "line " + std::to_string(line.number) + " (" + line.source + "): " + failure_;
            return kFailed;
        }
    }
    return kPassed;
}

// Returns false so that a handler can store its reason and leave in one statement.
bool HeadlessPlayer::fail(std::string what) {
    failure_ = std::move(what);
    return false;
}

double HeadlessPlayer::stepFrame() {
    // Waiting for loads first keeps what a frame shows from depending on how fast they finish. It
    // happens before the timer starts, so the wait is not counted in the step.
    engine::TextureCache::instance().waitForPendingLoads();
    auto& director = engine::Director::instance();
    const auto start = std::chrono::steady_clock::now();
    director.stepFrame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The clock moves by the frame's nominal interval, not by the time the step took, so a slow
    // machine and a fast one play the same game time.
    engine::Clock::advance(director.frameInterval());
    return took.count();
}

void HeadlessPlayer::runFrames(int count) {
    // The flag is tested before every frame, so a long wait ends soon after the host stops.
    for (int i = 0; i < count && !hostStopped_; ++i) {
        // Counted before the frame runs, so the frame in which the host stops is included.
        gameSeconds_ += engine::Director::instance().frameInterval();
        if (frameStats_ != nullptr) {
            runTimedFrame();
        } else {
            runFrame();
        }
    }
}

// Gives the step's seconds, or nothing when the host has stopped. Without a frame runner the step
// is made directly and always yields a time.
std::optional<double> HeadlessPlayer::runFrame() {
    if (!frameRunner_) return stepFrame();
    const auto seconds = frameRunner_();
    if (!seconds) hostStopped_ = true;
    return seconds;
}

namespace {

// A scene is building while it is being entered or its frame has not built the screen yet.
FrameStats::Phase phaseOf(const engine::Scene& scene) {
    // Tested first, so a transition counts as building whatever the scene says of itself.
    if (engine::Director::instance().isInTransition()) return FrameStats::Phase::Building;
    const auto* framed = dynamic_cast<const FramedScene*>(&scene);
    // Only a FramedScene can tell its phase; another kind counts as running.
    if (framed == nullptr) return FrameStats::Phase::Running;
    if (framed->isLeaving()) return FrameStats::Phase::Leaving;
    return framed->isBuilt() ? FrameStats::Phase::Running : FrameStats::Phase::Building;
}

}  // namespace

// A frame that ends in another scene was mostly spent making it, so it counts for that one.
void HeadlessPlayer::runTimedFrame() {
    // The name and phase must be read before the frame, which may destroy this scene. Afterwards
    // the old pointer is only compared, never followed.
    const engine::Scene* before = engine::Director::instance().currentScene();
    const std::string name = currentSceneName();
    const FrameStats::Phase phase =
        before != nullptr ? phaseOf(*before) : FrameStats::Phase::Running;
    const auto seconds = runFrame();
    if (!seconds) return;
    const std::string after = currentSceneName();
    // The names are compared as well because a new scene may be allocated at the address of the
    // old one.
    if (engine::Director::instance().currentScene() != before || after != name) {
        frameStats_->add(*seconds, after, FrameStats::Phase::Building);
    } else {
        frameStats_->add(*seconds, name, phase);
    }
}

// Queues one touch and runs one frame for it, so every touch costs a frame of game time. The point
// is kept for cancel, which takes none of its own.
void HeadlessPlayer::touch(engine::TouchPhase phase, engine::Point at) {
    fingerAt_ = at;
    engine::Director::instance().queueTouch(phase, at);
    runFrames(1);
}

bool HeadlessPlayer::wait(const Words& w) {
    float seconds = 0;
    if (!parseNumber(w[0], seconds) || seconds < 0) return fail("wait needs seconds, got " + w[0]);
    // Rounds to the nearest frame: 0.5 s runs 30, 0.01 s (0.6 of a frame) runs 1, and 0.005 s
    // (0.3) runs none.
    runFrames(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
    return true;
}

bool HeadlessPlayer::frames(const Words& w) {
    int count = 0;
    if (!parseWholeNumber(w[0], count) || count < 0) {
        return fail("frames needs a whole count, got " + w[0]);
    }
    runFrames(count);
    return true;
}

namespace {
bool readPoint(const std::vector<std::string>& w, std::size_t first, engine::Point& p) {
    // Reads two neighbouring words, so first + 1 must be within the list. When the second is
    // refused, the point is left half filled.
    return parseNumber(w[first], p.x) && parseNumber(w[first + 1], p.y);
}
}  // namespace

bool HeadlessPlayer::tap(const Words& w) {
    engine::Point p;
    if (!readPoint(w, 0, p)) return fail("tap needs X Y");
    // Press and release fall in separate frames, so the game steps once with the finger down.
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

bool HeadlessPlayer::cancel(const Words&) {
    // Cancels at the last point touched.
    touch(engine::TouchPhase::Cancelled, fingerAt_);
    return true;
}

bool HeadlessPlayer::drag(const Words& w) {
    engine::Point from;
    engine::Point to;
    float seconds = 0;
    if (!readPoint(w, 0, from) || !readPoint(w, 2, to) || !parseNumber(w[4], seconds)) {
        return fail("drag needs X1 Y1 X2 Y2 S");
    }
    // Half a second gives 30 moves, 32 frames with the press and the release. A time of zero or
    // less still gives one move, which also keeps the division below from dividing by zero.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * kFramesPerSecond)));
    touch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 to steps brings t to exactly 1, so the last move reaches the target
        // before the release. From 0 to 100 in 4 steps the moves are at 25, 50, 75 and 100.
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
    // When several labels show the text the last is taken, the same choice expectButtonState
    // makes.
    engine::Node* label = found.back();
    engine::Node* holder = engine::ancestorOfType(*label, "MenuItem");
    // Taps the middle of the menu item rather than of its caption, or the label itself when no
    // item holds it. The point is worked out once, before the first touch, because the frame that
    // follows may remove the nodes.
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
        // Tested after a text is added, so the summary may pass 600 characters by that one text.
        // This keeps a crowded screen from flooding the failure message.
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
    // Without a running scene this expectation fails, whereas expectNoText holds.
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

bool HeadlessPlayer::expectNoLog(const Words& w) {
    if (!engine::Log::contains(w[0])) return true;
    return fail("a log line contains " + quoted(w[0]));
}

// Reads the file anew on each call, so an expectation sees what has reached the disk and not what
// the game still holds in memory. Only an unreadable file fails here; whatever the key path yields
// is handed on for the caller to judge.
bool HeadlessPlayer::readSave(const std::string& keyPath, engine::Value& value) {
    std::string error;
    auto root = engine::plist::readFile(savePath_, &error);
    if (!root) return fail("cannot read the save file " + savePath_.string() + ": " + error);
    value = engine::Value(std::move(*root)).atPath(keyPath);
    return true;
}

bool HeadlessPlayer::expectSave(const Words& w) {
    engine::Value value;
    if (!readSave(w[0], value)) return false;
    const std::string actual = value.asString();
    // Values are compared as text, so the script must spell the value just as asString does.
    if (actual == w[1]) return true;
    return fail("save " + w[0] + " is " + quoted(actual) + ", expected " + quoted(w[1]));
}

bool HeadlessPlayer::expectSaveKind(const Words& w) {
    static const std::vector<std::string> kKinds = {"integer", "real", "text", "list", "dict"};
    // Tested before the file is read, so a mistyped kind is reported as such. The words "boolean"
    // and "missing" can appear as the actual kind in a failure but cannot be expected.
    if (std::find(kKinds.begin(), kKinds.end(), w[1]) == kKinds.end()) {
        return fail("expect-save-kind takes integer, real, text, list or dict, got " + w[1]);
    }
    engine::Value value;
    if (!readSave(w[0], value)) return false;
    const std::string actual = kindWord(value.kind());
    if (actual == w[1]) return true;
    return fail("save " + w[0] + " is " + actual + ", expected " + w[1]);
}

bool HeadlessPlayer::expectPicture(const Words& w) {
    auto* scene = engine::Director::instance().runningScene();
    if (scene != nullptr) {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene)) {
            // The name must match exactly, and one seen node with it is enough.
            if (node->shownPicture() == w[0] && engine::isSeen(*node)) return true;
        }
    }
    return fail("no picture " + quoted(w[0]) + " on screen");
}

namespace {

// The button a caption names: the menu item holding the label, else the top-most one under the
// label's centre (captions are often laid over their buttons).
engine::MenuItem* buttonCaptioned(engine::Node& root, engine::Node& caption) {
    // With no such ancestor the cast of a null pointer gives null, and the search by position
    // below takes over.
    if (auto* holder =
            dynamic_cast<engine::MenuItem*>(engine::ancestorOfType(caption, "MenuItem"))) {
        return holder;
    }
    const engine::Point centre = caption.worldBounds().centre();
    engine::MenuItem* found = nullptr;
    for (engine::Node* node : engine::nodesInDrawingOrder(root)) {
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        if (item != nullptr && engine::isSeen(*item) && item->worldBounds().contains(centre)) {
            // The loop goes on after a match: later nodes are drawn over earlier ones, so the last
            // item that fits is the top-most.
            found = item;
        }
    }
    return found;
}

}  // namespace

bool HeadlessPlayer::expectButtonState(const std::string& caption, bool enabled) {
    auto* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return fail("no running scene");
    const auto labels = engine::seenNodesWithText(*scene, caption);
    if (labels.empty()) {
        return fail("no text " + quoted(caption) + " on screen; seen: " + seenTextsSummary());
    }
    // The list is not empty here, so back() is valid.
    engine::MenuItem* button = buttonCaptioned(*scene, *labels.back());
    if (button == nullptr) return fail("no button under " + quoted(caption));
    if (button->isEnabled() == enabled) return true;
    return fail("the button " + quoted(caption) + " is " + (enabled ? "disabled" : "enabled"));
}

bool HeadlessPlayer::expectEnabled(const Words& w) {
    return expectButtonState(w[0], true);
}

bool HeadlessPlayer::expectDisabled(const Words& w) {
    return expectButtonState(w[0], false);
}

bool HeadlessPlayer::openScene(const Words& w) {
    const SceneEntry* entry = scene_registry::find(w[0]);
    if (entry == nullptr) return fail("no scene is registered as " + w[0]);
    scene_change::immediately(scene_change::to(entry->id));
    // Gives the director a step after the request before the next line of the script is played.
    runFrames(1);
    return true;
}

bool HeadlessPlayer::background(const Words&) {
    // Runs no frame, so game time stands still until a later command lets it pass.
    app_.onBackground();
    return true;
}

bool HeadlessPlayer::foreground(const Words&) {
    app_.onForeground();
    return true;
}

bool HeadlessPlayer::hostCallback(const Words&) {
    // Delivered from a thread of its own, as a phone's activity would. Joining it before the frame
    // makes the callback complete at the same point of every run, and the frame then lets the game
    // respond.
    std::thread activity([] { engine::HostBridge::instance().deliverCallback(); });
    activity.join();
    runFrames(1);
    return true;
}

std::filesystem::path HeadlessPlayer::outputPath(const std::string& name) const {
    std::filesystem::path file = name;
    // An absolute name is used as it is. With the folder "out", the name "a/b.png" becomes
    // "out/a/b.png".
    if (file.is_relative() && !screenshotDir_.empty()) file = screenshotDir_ / file;
    std::error_code ignored;
    // An error here is passed over because the caller's own write then fails and names the file.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    return file;
}

bool HeadlessPlayer::screenshot(const Words& w) {
    if (!screenshotWriter_) return fail("this build has no renderer for screenshots");
    const auto file = outputPath(w[0]);
    if (!screenshotWriter_(file)) return fail("could not write " + file.string());
    // Listed only once written, so the list holds no failed pictures.
    screenshots_.push_back(file);
    return true;
}

bool HeadlessPlayer::dumpTree(const Words& w) {
    auto* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return fail("no running scene");
    // Here each inner brace begins with a string and has two parts, so the library makes an object
    // with the keys scene and root.
    nlohmann::json tree = {{"scene", currentSceneName()}, {"root", describe(*scene)}};
    const auto file = outputPath(w[0]);
    std::ofstream out(file);
    // Texts from the save may hold any bytes: malformed UTF-8 is written replaced, as drawn.
    out << tree.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // One test covers both a file that could not be opened and a write that failed, since either
    // leaves the stream in a failed state.
    if (!out) return fail("could not write " + file.string());
    return true;
}
