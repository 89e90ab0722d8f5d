/*
 * Builds the save that the shell tests start from, and offers small helpers for tapping the canvas
 * and finding nodes by their picture. A test alters the value from shellSave, writes it and then
 * starts its scene. The audio singleton is reset around each test, so sound state does not pass
 * from one to the next.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Node.h"
#include "engine/core/SceneQueries.h"
#include "engine/data/Value.h"
#include "save/Keys.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SampleSave.h"

// The shell's scenes on a save of two playable characters with their talents and a locked third.
class ShellFixture : public GameFixture {
  protected:
    // Somewhere on the canvas that no button covers.
    static constexpr engine::Point kAnywhere{621, 1344};

    void SetUp() override {
        GameFixture::SetUp();
        // The base is set up first and torn down last, so both audio resets run while the base
        // fixture is in place.
        engine::Audio::instance().reset();
    }
    void TearDown() override {
        engine::Audio::instance().reset();
        GameFixture::TearDown();
    }

    // Each talent's text is derived from its name, so "无" gets the text "无说明". The levels and
    // talents are moved into the new dictionary.
    static engine::Value character(const char* name, const char* icon, engine::ValueList levels,
                                   const char* firstTalent, const char* secondTalent) {
        engine::ValueList talents;
        for (const char* talent : {firstTalent, secondTalent}) {
            talents.emplace_back(engine::ValueDict{{"talentName", talent},
                                                   {"talentText", std::string(talent) + "说明"}});
        }
        return engine::Value(engine::ValueDict{
            {keys::kPersonIcon, icon},
            {keys::kPersonText, std::string(name) + "的故事"},
            {keys::kPersonAttribute, std::move(levels)},
            {keys::kPersonTalentList, std::move(talents)},
        });
    }

    // sample::save() with full slots and characters.
    static engine::Value shellSave() {
        // The pointers from findPath and find are used unchecked, so sample::save must hold a list
        // under kAllSave and a dictionary under kDelSave.
        engine::Value root = sample::save();
        for (engine::Value& slot : *root.findPath(keys::kAllSave)->list()) fillSlot(slot);
        fillSlot(*root.find(keys::kDelSave));
        (*root.dict())[keys::kPersonData] = engine::ValueList{
            character("小美", "person_icon/person_0.png", {45, 35, 25, 30, 20, 40}, "浑金璞玉",
                      "未来可期"),
            character("老头", "person_icon/person_1.png", {40, 25, 19, 30, 9, 55}, "老当益壮",
                      "广场舞王"),
            character("锁住", "person_icon/person_2.png", {1, 1, 1, 1, 1, 1}, "无", "无")};
        return root;
    }

    // Changes the slot in place and overwrites whatever these three keys held.
    static void fillSlot(engine::Value& slot) {
        auto& fields = *slot.dict();
        fields[keys::kBanNum] = engine::ValueList{"0", "0", "0", "0", "0"};
        fields[keys::kHaveTalent] = engine::ValueList{};
        fields[keys::kSetEnd1] = "0";
    }

    void tapAnywhere() { tap(kAnywhere); }

    // Returns the first match in drawing order even if it is hidden, or null.
    engine::Node* nodeShowing(const std::string& picture) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->shownPicture() == picture) return node;
        }
        return nullptr;
    }
    bool showsPicture(const std::string& picture) const {
        // A hidden match does not end the search, because a later node may show the same picture
        // visibly.
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->shownPicture() == picture && engine::isSeen(*node)) return true;
        }
        return false;
    }
};
