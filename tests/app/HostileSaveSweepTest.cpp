// Every scene of the scene table, opened from a save whose numbers all hold one hostile value,
// with every button it shows tapped; then again from saves in which one place alone (a number, a
// list's length or a text of the slot or of a catalogue the scene reads) holds a hostile value
// among normal ones. The sanitizers of the dev build end the test at the first overflow, cast
// past a range or bad access; a thrown error or a crash fails it too.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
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

class SceneSweep : public GameFixture {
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

    // Places are tapped once each, in the order they first show, up to `mostTaps`; a tap that
    // leaves the scene is followed by a fresh visit for the next place.
    void tapEverything(const std::string& name, std::size_t mostTaps) {
        std::set<std::pair<int, int>> known;
        std::vector<std::pair<int, int>> waiting;
        const auto learn = [&] {
            for (const auto& place : tapPlaces()) {
                if (known.insert(place).second) waiting.push_back(place);
            }
        };
        learn();
        for (std::size_t next = 0; next < waiting.size() && next < mostTaps; ++next) {
            if (scene() != opened_.get() && !open(name)) break;
            tap({static_cast<float>(waiting[next].first),
                 static_cast<float>(waiting[next].second)});
            advance(kSecondsAfterTap);
            if (scene() == opened_.get()) learn();
        }
        engine::Director::instance().reset();
        opened_.reset();
    }

    std::shared_ptr<engine::Scene> opened_;
};

class HostileSaveSweepTest : public SceneSweep, public testing::WithParamInterface<SweepCase> {};

TEST_P(HostileSaveSweepTest, EveryButtonOfTheSceneTakesItsTap) {
    const auto& [name, hostile] = GetParam();
    writeHostileSave(hostile.kind);
    if (!open(name)) GTEST_SKIP() << name << " moved on by itself";
    tapEverything(name, kMostTaps);
}

std::string caseName(const testing::TestParamInfo<SweepCase>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Limits, HostileSaveSweepTest,
                         testing::Combine(testing::ValuesIn(sceneNames()),
                                          testing::ValuesIn(kHostileCases)),
                         caseName);

// One place at a time: a place is a path of dictionary keys in which "#" stands for every
// element of a list, so one field of every record of a catalogue turns hostile at once; a place
// ending in kLength is the length of the list there.
constexpr const char* kEvery = "#";
constexpr const char* kLength = "#length";

using Place = std::vector<std::string>;

// The root lists of records each scene reads besides the current slot and the root's own
// figures. A scene missing here reads only those.
const std::map<std::string, std::vector<std::string>>& cataloguesRead() {
    static const std::vector<std::string> equipment{keys::kKeyboardList, keys::kCameraList,
                                                    keys::kMikeList, keys::kComputerList};
    static const std::vector<std::string> lessons{keys::kStudyList, keys::kAgentList};
    static const std::map<std::string, std::vector<std::string>> read = [] {
        std::map<std::string, std::vector<std::string>> table{
            {"RoomScene",
             {keys::kPersonData, keys::kAgentList, keys::kPersonTalent, keys::kKeyboardList,
              keys::kCameraList, keys::kMikeList, keys::kComputerList}},
            {"PlayScene", {keys::kRandEvent, keys::kPersonTalent, keys::kAgentList}},
            {"ShopScene",
             {keys::kPersonData, keys::kKeyboardList, keys::kCameraList, keys::kMikeList,
              keys::kComputerList}},
            {"ClothesScene", {keys::kPersonData}},
            {"ElectronicScene", equipment},
            {"WarehouseScene",
             {keys::kPersonData, keys::kKeyboardList, keys::kCameraList, keys::kMikeList,
              keys::kComputerList}},
            {"DetailsScene", {keys::kPersonData, keys::kPersonTalent}},
            {"AssetsScene", {keys::kPersonData, keys::kPersonTalent}},
            {"LoadScene", {keys::kPersonData}},
            {"SelectPersonScene", {keys::kPersonData, keys::kPersonTalent}},
            {"EndScene", {keys::kPersonData}},
        };
        for (const char* venue : {"SchoolScene", "HospitalScene", "SupermarketScene",
                                  "CompanyScene", "KTVScene", "WangbaScene", "DiscoScene"})
            table[venue] = lessons;
        return table;
    }();
    return read;
}

// Each place under `value` once, in the order first met.
void collectPlaces(const Value& value, Place& at, std::vector<Place>& places,
                   std::set<Place>& seen) {
    const auto add = [&](Place place) {
        if (seen.insert(place).second) places.push_back(std::move(place));
    };
    if (const engine::ValueList* list = value.list()) {
        Place length = at;
        length.push_back(kLength);
        add(std::move(length));
        at.push_back(kEvery);
        for (const Value& element : *list) collectPlaces(element, at, places, seen);
        at.pop_back();
    } else if (const engine::ValueDict* dict = value.dict()) {
        for (const auto& [key, element] : *dict) {
            if (isKept(key)) continue;
            at.push_back(key);
            collectPlaces(element, at, places, seen);
            at.pop_back();
        }
    } else if (isNumeric(value) || value.isText()) {
        add(at);
    }
}

// The places of the current slot (slot 0), of the root's own figures and of the catalogues
// `scene` reads.
std::vector<Place> placesRead(const Value& root, const std::string& scene) {
    std::vector<std::string> catalogues;
    if (auto found = cataloguesRead().find(scene); found != cataloguesRead().end())
        catalogues = found->second;
    std::vector<Place> places;
    std::set<Place> seen;
    Place at;
    for (const auto& [key, value] : *root.dict()) {
        const bool catalogue = value.isList() && key != keys::kAllSave;
        if (key == keys::kDelSave || isKept(key)) continue;
        if (catalogue && std::find(catalogues.begin(), catalogues.end(), key) == catalogues.end())
            continue;
        at = {key};
        if (key == keys::kAllSave) {
            places.push_back({key, kLength});
            at.push_back("0");
            collectPlaces(value.at(0), at, places, seen);
        } else {
            collectPlaces(value, at, places, seen);
        }
    }
    return places;
}

// The hostile values of one sweep case, one for each kind of place, all the cases together
// giving each kind all of its values.
constexpr Hostile kNumberValues[] = {Hostile::Least,    Hostile::Most, Hostile::PastInt32,
                                     Hostile::MinusOne, Hostile::Text, Hostile::Infinite};
constexpr std::size_t kValueCases = std::size(kNumberValues);
constexpr std::size_t kHugeText = 64 * 1024;
// A place may stand for thousands of texts (every line of every fan): the huge text goes into the
// first of them only, and the rest keep theirs.
constexpr std::size_t kHugeTexts = 8;

Value hostileText(std::size_t valueCase) {
    switch (valueCase % 3) {
        case 0: {
            std::string huge;
            while (huge.size() < kHugeText) huge += "字";
            return Value(std::move(huge));
        }
        case 1:
            return Value("\xff名\xc3");
        default:
            return Value("");
    }
}

void setLength(Value& list, std::size_t valueCase) {
    engine::ValueList* elements = list.list();
    if (elements == nullptr) return;
    constexpr std::size_t kRepeats = 4;
    switch (valueCase % 3) {
        case 0:
            elements->clear();
            break;
        case 1:
            if (elements->size() > 1) elements->resize(1);
            break;
        default: {
            const engine::ValueList once = *elements;
            for (std::size_t k = 1; k < kRepeats; ++k)
                elements->insert(elements->end(), once.begin(), once.end());
        }
    }
}

// Makes the place `place` from step `step` on hostile, in every element a "#" stands for;
// `hugeLeft` counts the huge texts still to place.
void makePlaceHostile(Value& value, const Place& place, std::size_t step, std::size_t valueCase,
                      std::size_t& hugeLeft) {
    if (step == place.size()) {
        if (isNumeric(value)) {
            value = hostileLike(value, kNumberValues[valueCase], 0);
        } else if (value.isText() && (valueCase % 3 != 0 || hugeLeft > 0)) {
            if (valueCase % 3 == 0) --hugeLeft;
            value = hostileText(valueCase);
        }
        return;
    }
    if (place[step] == kLength) {
        setLength(value, valueCase);
    } else if (place[step] == kEvery) {
        if (engine::ValueList* list = value.list()) {
            for (Value& element : *list)
                makePlaceHostile(element, place, step + 1, valueCase, hugeLeft);
        }
    } else if (Value* found = value.isList() ? value.findAt(std::stoul(place[step]))
                                             : value.find(place[step])) {
        makePlaceHostile(*found, place, step + 1, valueCase, hugeLeft);
    }
}

std::string placeName(const Place& place) {
    std::string name;
    for (const std::string& step : place) name += (name.empty() ? "" : "/") + step;
    return name;
}

// Cases of (scene, value case); each visits one place in kPlaceStride of those the scene reads,
// a different share for each value case, so that the run spreads the pairs of place and value
// over the scenes.
using PlaceSweepCase = std::tuple<std::string, std::size_t>;
constexpr std::size_t kPlaceStride = 20;

class OnePlaceSweepTest : public SceneSweep, public testing::WithParamInterface<PlaceSweepCase> {
  protected:
    // Fewer taps than the whole-save sweep: the first screens' buttons and their panels.
    static constexpr std::size_t kPlaceTaps = 12;
};

TEST_P(OnePlaceSweepTest, EveryPlaceTheSceneReadsTakesEachHostileValueAlone) {
    const auto& [name, valueCase] = GetParam();
    Value normal = startingData();
    ASSERT_TRUE(normal.isDict());
    (*normal.dict())[keys::kSelectLoad] = "0";
    setSlotKey(normal, 0, keys::kIsType, Value("1"));
    const std::vector<Place> places = placesRead(normal, name);
    const std::vector<std::string> scenes = sceneNames();
    const auto scene =
        static_cast<std::size_t>(std::find(scenes.begin(), scenes.end(), name) - scenes.begin());
    for (std::size_t i = (scene * 3 + valueCase) % kPlaceStride; i < places.size();
         i += kPlaceStride) {
        SCOPED_TRACE(placeName(places[i]));
        Value root = normal;
        std::size_t hugeLeft = kHugeTexts;
        makePlaceHostile(root, places[i], 0, valueCase, hugeLeft);
        writeSave(root);
        if (open(name)) tapEverything(name, kPlaceTaps);
    }
}

std::string placeCaseName(const testing::TestParamInfo<PlaceSweepCase>& info) {
    return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(OnePlace, OnePlaceSweepTest,
                         testing::Combine(testing::ValuesIn(sceneNames()),
                                          testing::Range<std::size_t>(0, kValueCases)),
                         placeCaseName);

}  // namespace
