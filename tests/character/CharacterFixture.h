#pragma once

#include <functional>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "engine/data/Value.h"
#include "save/Keys.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ValuePrinter.h"

// The centres of the character sheet's tab bar buttons.
namespace sheet_tabs {
inline constexpr engine::Point kBack{333, 156.5f};
inline constexpr engine::Point kAttributes{770, 177};
inline constexpr engine::Point kAssets{1006, 177};
}  // namespace sheet_tabs

// The character screens on the real starting data with slot 0 a game in progress of character 0,
// changed by each test before the screen is built.
class CharacterFixture : public GameFixture {
  protected:
    using Edit = std::function<void(engine::Value& root, engine::Value& slot)>;

    void prepare(const Edit& edit = {}) {
        prepareSave([&](engine::Value& root) {
            (*root.dict())[keys::kSelectLoad] = "0";
            engine::Value& slot = *root.findPath(std::string(keys::kAllSave) + "/0");
            auto& fields = *slot.dict();
            fields[keys::kIsType] = 1;
            fields[keys::kId] = "0";
            if (edit) edit(root, slot);
        });
    }

    engine::Value savedSlot() const { return readSave()[keys::kAllSave].at(0); }

    void press(engine::Point p) { touch(engine::TouchPhase::Began, p); }
    void release(engine::Point p) { touch(engine::TouchPhase::Ended, p); }
    void cancel(engine::Point p) { touch(engine::TouchPhase::Cancelled, p); }

    // The visible label showing exactly `text`; none when there is none.
    engine::Node* labelShowing(const std::string& text) const {
        auto found = engine::seenNodesWithText(*scene(), text);
        return found.empty() ? nullptr : found.back();
    }

    // The text of the label placed at `place`; empty when there is none.
    std::string labelAt(engine::Point place) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->position() == place && !node->shownText().empty()) return node->shownText();
        }
        return {};
    }

    // Waits out a 1.0 s cover fade and the next scene's loading.
    void leaveAndLoad() {
        advance(1.1f);
        waitForLoads();
    }

  private:
    void touch(engine::TouchPhase phase, engine::Point p) {
        engine::Director::instance().queueTouch(phase, p);
        frames(1);
    }
};
