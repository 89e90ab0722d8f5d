#pragma once

#include <string>
#include <string_view>

#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "tests/support/GameFixture.h"
#include "tests/venues/VenueFixture.h"

// The venue scene tests' ground: a crafted save in `root`, fresh visits, and what the panel shows.
class VenueSceneFixture : public GameFixture {
  protected:
    template <class S>
    S* enter() {
        engine::Director::instance().reset();  // a fresh visit, also inside a loop
        writeSave(root);
        return start<S>();
    }
    void set(const char* key, engine::Value value) {
        (*venue_fixture::slot0(root).dict())[key] = std::move(value);
    }
    const engine::Value& savedSlot() const {
        saved = readSave();
        return *saved.findPath("allSave/0");
    }
    int seenCount(std::string_view text) const {
        return static_cast<int>(engine::seenNodesWithText(*scene(), text).size());
    }
    bool showsPicture(const std::string& picture) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->shownPicture() == picture && engine::isSeen(*node)) return true;
        }
        return false;
    }
    // Frames until `done` holds, at most `limit`; false when it never did.
    template <class Done>
    bool framesUntil(Done done, int limit = 4000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    engine::Value root;
    mutable engine::Value saved;
};
