/*
 * Checks the city map: which pictures an hour brings up, which places turn the player away late at
 * night, and how the open ones lead to their scenes. `openAt` writes the hour into the save before
 * it creates the map, so one test can visit several hours in turn. The lookups walk the running
 * scene's nodes and compare picture paths.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "engine/graphics/TextureCache.h"
#include "save/Keys.h"
#include "scenes/city/OutScene.h"
#include "tests/support/GameFixture.h"
#include "ui/SceneRegistry.h"

using engine::Point;
using engine::Value;

namespace {

constexpr Point kOnCompany{505, 2062};
constexpr Point kOnKey{1090, 1075};
constexpr Point kOnClothes{900, 1888};
constexpr Point kOnSchool{190, 1457};
constexpr Point kOnSupermarket{586, 1361};
constexpr Point kNoticeShownAt{621, 1276};
constexpr Point kOnHospital{991, 1432};
constexpr Point kOnHome{286, 303};

class OutSceneTest : public GameFixture {
  protected:
    // Resetting the director between the save and the new scene lets a test call this repeatedly
    // without carrying over the previous map. The result is null if another scene type is running,
    // so the loops check it first.
    OutScene* openAt(const char* time) {
        prepareSave([&](Value& root) { setSlotKey(root, 0, keys::kTime, Value(time)); });
        engine::Director::instance().reset();
        run(OutScene::createScene());
        return dynamic_cast<OutScene*>(scene());
    }
    bool shows(std::string_view path) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->shownPicture() == path && engine::isSeen(*node)) return true;
        }
        return false;
    }
    // Unlike `shows`, this does not ask whether the node is seen, because the notice has to be
    // found while it is parked off the screen.
    engine::Node* notice() const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->shownPicture() == "Out_Scene/goout_bg_text.png") return node;
        }
        return nullptr;
    }
};

TEST_F(OutSceneTest, ItsBandsKeepEighteenForTheDayAndTwentyTwoForTheEvening) {
    struct Case {
        const char* time;
        const char* backdrop;
        const char* agency;
        int closed;
    };
    // Each row sits at the edge of a band: 18 still has the day's pictures, 22 the evening's, and
    // 23 the night's. Hours after midnight count on from 24.
    const Case cases[] = {
        {"18", "Out_Scene/goout_bg2.png", "Out_Scene/goout_img_company2.png", 0},
        {"22", "Out_Scene/goout_bg1.png", "Out_Scene/goout_img_company1.png", 0},
        {"23", "Out_Scene/goout_bg3.png", "Out_Scene/goout_img_company3.png", 1},
        {"29", "Out_Scene/goout_bg3.png", "Out_Scene/goout_img_company3.png", 1},  // 05:00
    };
    for (const Case& c : cases) {
        // Sets the static flag to the opposite of the expected value, so the check below passes
        // only if the map itself wrote it.
        OutScene::isClose = 1 - c.closed;
        ASSERT_NE(openAt(c.time), nullptr);
        frames(1);
        EXPECT_TRUE(shows(c.backdrop)) << c.time;
        EXPECT_TRUE(shows(c.agency)) << c.time;
        EXPECT_TRUE(shows("Out_Scene/goout_img_time6.png")) << c.time;
        EXPECT_EQ(OutScene::isClose, c.closed) << c.time;
    }
}

TEST_F(OutSceneTest, AtNightFivePlacesShowTheNoticeForASecondAndEveryButtonStaysUsable) {
    OutScene* map = openAt("23");
    frames(1);
    // The notice starts at its shown place moved by -10000 on both axes: 621 becomes -9379 and
    // 1276 becomes -8724. After its first showing it is parked at exactly (-10000, -10000)
    // instead.
    EXPECT_EQ(notice()->position(), (Point{621 - 10000, -8724}));
    for (Point place : {kOnCompany, kOnKey, kOnClothes, kOnSchool, kOnSupermarket}) {
        tap(place);
        EXPECT_EQ(notice()->position(), kNoticeShownAt);
        advance(1.0f);
        EXPECT_EQ(notice()->position(), kNoticeShownAt) << "held a full second";
        advance(0.5f);
        EXPECT_EQ(notice()->position(), (Point{-10000, -10000}));
        // Comparing pointers proves that the same map is still running, not a new one of the same
        // type.
        EXPECT_EQ(scene(), map);
    }
}

TEST_F(OutSceneTest, PlacesOpenThroughTheFadeAndHomeAtOnceKeepingTheCachedPictures) {
    struct Case {
        const char* time;
        Point at;
        float seconds;
        const char* scene;
        const char* backdrop;
    };
    const Case cases[] = {
        {"22", kOnSupermarket, 1.0f, "SupermarketScene", "Out_Scene/goout_bg1.png"},
        {"22", kOnCompany, 1.0f, "CompanyScene", "Out_Scene/goout_bg1.png"},
        {"23", kOnHospital, 1.0f, "HospitalScene", "Out_Scene/goout_bg3.png"},
        {"23", kOnHome, 0.0f, "RoomScene", "Out_Scene/goout_bg3.png"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(openAt(c.time), nullptr);
        frames(1);
        tap(c.at);
        tap(kOnHome);  // refused: the first change wins
        // Zero seconds marks the change without a fade: no transition is expected, and the new
        // scene must already be running after the taps.
        if (c.seconds > 0) {
            EXPECT_TRUE(engine::Director::instance().isInTransition()) << c.scene;
            advance(c.seconds);
        }
        EXPECT_EQ(scene_registry::nameOf(*scene()), c.scene);
        // The map's backdrop must stay in the texture cache after the map has been left.
        EXPECT_NE(engine::TextureCache::instance().find(c.backdrop), nullptr) << c.scene;
    }
}

}  // namespace
