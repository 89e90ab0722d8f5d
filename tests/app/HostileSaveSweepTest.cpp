// Every scene of the scene table, opened from a save whose numbers all hold one hostile value,
// with every button it shows tapped. The sanitizers of the dev build end the test at the first
// overflow or bad access; a thrown error or a crash fails it too.

#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/SceneTable.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/SceneQueries.h"
#include "engine/data/Value.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "tests/support/GameFixture.h"
#include "ui/FramedScene.h"
#include "ui/SceneRegistry.h"

using engine::Value;

namespace {

// The alternating kinds give the least and the most number by turns (from one end or the
// other), so that sums and differences of two numbers meet both ends.
enum class Hostile {
    Least,
    Most,
    Alternating,
    AlternatingFromMost,
    Int32Most,
    PastInt32,
    MinusOne,
    Text,
    Infinite,
    NotANumber
};

struct HostileCase {
    Hostile kind;
    const char* name;
};

constexpr HostileCase kHostileCases[] = {
    {Hostile::Least, "least64"},
    {Hostile::Alternating, "alternating"},
    {Hostile::AlternatingFromMost, "alternatingFromMost"},
    {Hostile::Most, "most64"},
    {Hostile::Int32Most, "most32"},
    {Hostile::PastInt32, "past32"},
    {Hostile::MinusOne, "minusOne"},
    {Hostile::Text, "text"},
    {Hostile::Infinite, "infinite"},
    {Hostile::NotANumber, "notANumber"},
};

void PrintTo(const HostileCase& hostile, std::ostream* out) {
    *out << hostile.name;
}

// Keys that keep their value so the current slot stays a game in progress the scenes open.
bool isKept(const std::string& key) {
    return key == keys::kIsType || key == keys::kSelectLoad;
}

bool isNumericText(const std::string& text) {
    if (text.empty()) return false;
    std::size_t digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (!(c == '-' && i == 0) && c != '.') {
            return false;
        }
    }
    return digits > 0;
}

long long wholeOf(Hostile kind, int turn) {
    switch (kind) {
        case Hostile::AlternatingFromMost:
            ++turn;
            [[fallthrough]];
        case Hostile::Alternating:
            return turn % 2 == 0 ? std::numeric_limits<long long>::min()
                                 : std::numeric_limits<long long>::max();
        case Hostile::Least:
            return std::numeric_limits<long long>::min();
        case Hostile::Most:
            return std::numeric_limits<long long>::max();
        case Hostile::Int32Most:
            return std::numeric_limits<int>::max();
        case Hostile::PastInt32:
            return 2147483649LL;
        default:
            return -1;
    }
}

// The hostile value in the stored form of `old`: text stays text, a decimal stays a decimal.
Value hostileLike(const Value& old, Hostile kind, int turn) {
    switch (kind) {
        case Hostile::Text:
            return Value("x7");
        case Hostile::Infinite:
            return Value(std::numeric_limits<double>::infinity());
        case Hostile::NotANumber:
            return Value(std::nan(""));
        default:
            break;
    }
    const long long whole = wholeOf(kind, turn);
    if (old.isText()) return Value(std::to_string(whole));
    if (old.kind() == Value::Kind::Double || old.kind() == Value::Kind::Float) {
        return Value(static_cast<double>(whole));
    }
    return Value(whole);
}

bool isNumeric(const Value& value) {
    return value.isNumber() || (value.isText() && isNumericText(value.text()));
}

// Every number under `value`; `turn` counts them.
void makeHostile(Value& value, Hostile kind, int& turn) {
    if (engine::ValueList* list = value.list()) {
        for (Value& element : *list) makeHostile(element, kind, turn);
    } else if (engine::ValueDict* dict = value.dict()) {
        for (auto& [key, element] : *dict) {
            if (!isKept(key)) makeHostile(element, kind, turn);
        }
    } else if (isNumeric(value)) {
        value = hostileLike(value, kind, turn++);
    }
}

std::vector<std::string> sceneNames() {
    registerScenes();
    std::vector<std::string> names;
    for (const SceneEntry& entry : scene_registry::entries()) names.push_back(entry.name);
    return names;
}

using SweepCase = std::tuple<std::string, HostileCase>;

class HostileSaveSweepTest : public GameFixture, public testing::WithParamInterface<SweepCase> {
  protected:
    // Taps per scene: enough for every button and the panels they open.
    static constexpr std::size_t kMostTaps = 40;
    static constexpr float kSecondsAfterTap = 0.5f;

    void writeHostileSave(Hostile kind) {
        prepareSave([kind](Value& root) {
            (*root.dict())[keys::kSelectLoad] = "0";
            setSlotKey(root, 0, keys::kIsType, Value("1"));
            int turn = 0;
            makeHostile(root, kind, turn);
        });
    }

    // Opens the scene under test afresh; true when it is the one the player is in.
    bool open(const std::string& name) {
        engine::Director::instance().reset();
        const SceneEntry* entry = scene_registry::find(name);
        if (entry == nullptr) return false;
        opened_ = entry->create();
        if (opened_ == nullptr) return false;
        run(opened_);
        settle();
        return scene() == opened_.get();
    }

    // Frames until a framed scene has opened its cover, or a while for any other.
    void settle() {
        for (int i = 0; i < kMaxLoadFrames; ++i) {
            auto* framed = dynamic_cast<FramedScene*>(scene());
            if (framed != nullptr && framed->isRevealed() &&
                !engine::Director::instance().isInTransition())
                return;
            frames(1);
        }
    }

    // The centres of the buttons and touch areas the player can see now.
    std::vector<std::pair<int, int>> tapPlaces() const {
        std::vector<std::pair<int, int>> places;
        engine::Scene* current = scene();
        if (current == nullptr) return places;
        for (engine::Node* node : engine::nodesInDrawingOrder(*current)) {
            const auto* item = dynamic_cast<const engine::MenuItem*>(node);
            const bool button = item != nullptr && item->isEnabled();
            const bool area = !node->touchListeners().empty();
            if (!(button || area) || !engine::isSeen(*node)) continue;
            const engine::Rect bounds = node->worldBounds();
            if (bounds.size.width <= 0 || bounds.size.height <= 0) continue;
            const engine::Point centre = bounds.centre();
            places.emplace_back(static_cast<int>(centre.x), static_cast<int>(centre.y));
        }
        return places;
    }

    std::shared_ptr<engine::Scene> opened_;
};

TEST_P(HostileSaveSweepTest, EveryButtonOfTheSceneTakesItsTap) {
    const auto& [name, hostile] = GetParam();
    writeHostileSave(hostile.kind);
    if (!open(name)) GTEST_SKIP() << name << " moved on by itself";

    // Places are tapped once each, in the order they first show; a tap that leaves the scene is
    // followed by a fresh visit for the next place.
    std::set<std::pair<int, int>> known;
    std::vector<std::pair<int, int>> waiting;
    const auto learn = [&] {
        for (const auto& place : tapPlaces()) {
            if (known.insert(place).second) waiting.push_back(place);
        }
    };
    learn();
    for (std::size_t next = 0; next < waiting.size() && next < kMostTaps; ++next) {
        if (scene() != opened_.get() && !open(name)) break;
        tap({static_cast<float>(waiting[next].first), static_cast<float>(waiting[next].second)});
        advance(kSecondsAfterTap);
        if (scene() == opened_.get()) learn();
    }
    engine::Director::instance().reset();
    opened_.reset();
}

std::string caseName(const testing::TestParamInfo<SweepCase>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Limits, HostileSaveSweepTest,
                         testing::Combine(testing::ValuesIn(sceneNames()),
                                          testing::ValuesIn(kHostileCases)),
                         caseName);

}  // namespace
