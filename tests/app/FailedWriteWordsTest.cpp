#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Director.h"
#include "engine/data/AtomicFile.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "scenes/character/DetailsScene.h"
#include "scenes/character/WarehouseScene.h"
#include "scenes/city/ShopScene.h"
#include "scenes/hub/RoomLayer.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/stream/PlayScene.h"
#include "scenes/venues/CompanyScene.h"
#include "tests/support/GameFixture.h"
#include "ui/SceneRegistry.h"
#include "ui/ToastLooks.h"

using engine::Value;
using engine::ValueList;

// What the player is told when the save file refuses an action: a purchase that did not go
// through, or, for anything else, that the game could not be saved.
class FailedWriteWordsTest : public GameFixture {
  protected:
    void TearDown() override {
        scene_registry::resetAllStatics();
        GameFixture::TearDown();
    }

    // A game in progress at 12:00 of day 2, its journal page of the day answered.
    void prepareGame() {
        prepareSave([](Value& root) {
            (*root.dict())[keys::kSelectLoad] = "0";
            (*root.dict())[keys::kGem] = "500";
            auto& fields = *root.findPath("allSave/0")->dict();
            fields[keys::kIsType] = "1";
            fields[keys::kId] = "0";
            fields[keys::kTime] = "36";
            fields[keys::kPower] = "40";
            fields[keys::kMoney] = "50000";
            fields[keys::kAttribute] = ValueList{20, 10, 10, 10, 10, 10};
            fields[keys::kAttributePoint] = 5;
            fields[keys::kHaveKeyboard] = ValueList{"0", "1", "2"};
            fields[keys::kSetKeyboard] = "0";
            fields[keys::kFireTime] = "48";
            fields[keys::kSetStory] = 1;
        });
    }

    template <class S>
    void enter() {
        engine::Director::instance().reset();
        run(S::createScene());
        frames(1);
        waitForLoads();
    }
};

TEST_F(FailedWriteWordsTest, EachActionTheFileRefusesIsToldInItsOwnWords) {
    struct Case {
        const char* action;
        // Opens the screen and leads up to the action.
        std::function<void()> before;
        // The action, done while every write fails.
        std::function<void()> act;
        const char* told;
    };
    const char* const bought = toast_looks::kNotBoughtText;
    const char* const notSaved = toast_looks::kNotSavedText;
    const Case cases[] = {
        {"rest",
         [this] {
             enter<RoomScene>();
             constexpr std::size_t kBed = 1;
             tap(sceneAs<RoomScene>()->hotspots()->items()[kBed]->worldBounds().centre());
         },
         [this] {
             tapText("确  定");
             advance(4.0f);
         },
         notSaved},
        {"attribute points",
         [this] {
             enter<DetailsScene>();
             tap({1027, 2109 + 50});  // one point on the first attribute
         },
         [this] {
             tap({333, 156.5f});
         },  // back, which keeps the points
         notSaved},
        {"wardrobe",
         [this] {
             enter<WarehouseScene>();
             tap({127, 1991 + 100});  // the keyboards
             tap({713.5f, 1097.5f});  // the second one
         },
         [this] { tapText("装  备"); }, notSaved},
        {"stream results",
         [this] {
             RoomLayer::selectCasterType = 0;
             enter<PlayScene>();
             tap({1242 - 110 + 55, 831 + 55});  // end the stream
         },
         [this] { tapText("提 现"); }, notSaved},
        {"gem shop unlock", [this] { enter<ShopScene>(); }, [this] { tapText("解  锁"); }, bought},
        {"agency hire",
         [this] {
             enter<CompanyScene>();
             tap({962, 413});  // the agents
             tapText("确  定");
         },
         [this] { tapText("确  定"); }, bought},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        scene_registry::resetAllStatics();
        prepareGame();
        c.before();
        const Value before = readSave();
        {
            const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
            c.act();
        }
        advance(0.3f);
        EXPECT_TRUE(sees(c.told));
        EXPECT_FALSE(sees(c.told == bought ? notSaved : bought));
        EXPECT_EQ(readSave(), before);
    }
}
