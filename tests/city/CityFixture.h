#pragma once

#include <string>
#include <string_view>

#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "engine/data/Value.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "tests/support/GameFixture.h"

// The shops' scene tests: slot 0 of the starting data as a game in progress, with the money,
// levels and hour a test gives, and ways to find what the screen shows.
class CityFixture : public GameFixture {
  protected:
    static constexpr float kWidth = 1242;

    // Slot 0 plays character `id` with `money` (as text) and `charm` at `time`.
    template <class Edit>
    void prepareGame(const char* money, engine::Value charm, Edit edit, const char* time = "10",
                     const char* id = "0") {
        prepareSave([&](engine::Value& root) {
            setSlotKey(root, 0, keys::kIsType, engine::Value("1"));
            setSlotKey(root, 0, keys::kId, engine::Value(id));
            setSlotKey(root, 0, keys::kTime, engine::Value(time));
            setSlotKey(root, 0, keys::kMoney, engine::Value(money));
            setSlotKey(root, 0, keys::kAttribute,
                       engine::Value(engine::ValueList{40, 10, 10, 10, 10, std::move(charm)}));
            edit(root);
        });
    }
    void prepareGame(const char* money, engine::Value charm) {
        prepareGame(money, std::move(charm), [](engine::Value&) {});
    }

    // A new visit of scene S in place of the running one.
    template <class S>
    S* reopen() {
        engine::Director::instance().reset();
        return start<S>();
    }
    // Lets a toast fade in, then whether it shows `text`.
    bool toastSays(std::string_view text) {
        advance(0.3f);
        return sees(text);
    }

    // The first node on stage showing `picture`, seen or not.
    engine::Node* picture(std::string_view path) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->shownPicture() == path && node->typeName() == "Sprite") return node;
        }
        return nullptr;
    }
    bool shows(std::string_view path) const {
        engine::Node* node = picture(path);
        return node != nullptr && engine::isSeen(*node);
    }
    engine::Node* menuItemAt(engine::Point place) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (dynamic_cast<engine::MenuItem*>(node) != nullptr &&
                node->worldBounds().contains(place)) {
                return node;
            }
        }
        return nullptr;
    }
    // Whether the button under `place` takes taps.
    bool enabledAt(engine::Point place) const;

    // Makes the save file unwritable: a folder stands where the file was.
    void blockSaving() const;
    void unblockSaving() const;
};
