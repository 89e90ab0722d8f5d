/*
 * Tests the town map: what the hour shows and closes, how dragging moves the map, and where each
 * place leads. openAt() writes the hour into the save and starts a new scene, because the scene
 * takes its tint and its closed state from that hour. The map is two screens wide and its offset
 * runs from 0 (left half) to -1242 (right half), so touch points hold only for the half they were
 * measured on. Touches are queued one phase a frame, which lets a test tell a tap on a button from
 * a drag that starts between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/SceneQueries.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "scenes/city/EgressScene.h"
#include "tests/support/GameFixture.h"
#include "ui/SceneRegistry.h"

using engine::Point;
using engine::Value;

namespace {

constexpr float kWidth = 1242;
constexpr float kHalfHeight = 1344;
constexpr Point kOnClothes{1100, 700};
constexpr Point kOnCompany{300, 1833};
constexpr Point kOnSupermarket{700, 450};
// A spot without a button, where a drag moves the map.
constexpr Point kBetweenButtons{1150, 1300};
constexpr Point kOnHospital{1100, 2150};
constexpr Point kOnHome{200, 600};
constexpr Point kOnKtv{815, 1640};
constexpr Point kOnWangba{820, 1200};
constexpr Point kOnDisco{479, 1400};
// With the right half of the town shown.
constexpr Point kOnSchoolRight{438, 2069};
// Screen position after a drag by the full width; with the left half shown, this point is not over
// the same place.
constexpr Point kOnKeyRight{1080, 2132};

class EgressSceneTest : public GameFixture {
  protected:
    EgressScene* openAt(Value time) {
        // Only the time is set; the rest of the slot stays as prepareSave() provides it.
        prepareSave([&](Value& root) { setSlotKey(root, 0, keys::kTime, std::move(time)); });
        engine::Director::instance().reset();
        return start<EgressScene>();
    }

    // Takes only plain sprites, so a button that shows the same picture is passed over. Gives null
    // when there is none.
    engine::Node* picture(std::string_view path) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->shownPicture() == path && node->typeName() == "Sprite") return node;
        }
        return nullptr;
    }
    // Returns the first menu in drawing order, the one holding the map's buttons; it moves and is
    // disabled as a whole.
    engine::Menu* menu() const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (auto* found = dynamic_cast<engine::Menu*>(node)) return found;
        }
        return nullptr;
    }

    // Runs a frame after each phase, so Began, Moved and Ended are handled one after another.
    void touch(engine::TouchPhase phase, Point at) {
        engine::Director::instance().queueTouch(phase, at);
        frames(1);
    }
    std::string sceneName() const { return scene_registry::nameOf(*scene()); }
    // The whole distance is covered in a single move, which makes any long drag a fast one.
    void drag(Point from, Point to) {
        touch(engine::TouchPhase::Began, from);
        touch(engine::TouchPhase::Moved, to);
        touch(engine::TouchPhase::Ended, to);
    }
};

TEST_F(EgressSceneTest, LoadsTwentyThreePicturesFourPercentEachUnderATransparentCover) {
    prepareSave([](Value&) {});
    EXPECT_EQ(loadingPercents<EgressScene>(), percentSteps(4, 23));
    waitForLoads();
    EXPECT_EQ(picture("Load_Scene/black.png")->opacity(), 0);
    const std::vector<std::string>& list = sceneAs<EgressScene>()->pictures();
    ASSERT_EQ(list.size(), 23u);
    // Entries 3 to 12 of the loading list are the ten button pictures; their order is part of what
    // is checked.
    const std::vector<std::string> buttons(list.begin() + 3, list.begin() + 13);
    const std::vector<std::string> inLoadOrder = {
        "goOut_Scene/goout_img_company2.png",  "goOut_Scene/goout_img_sky2.png",
        "goOut_Scene/goout_img_hospital2.png", "goOut_Scene/goout_img_clothes2.png",
        "goOut_Scene/goout_img_school2.png",   "goOut_Scene/goout_img_supermarket2.png",
        "goOut_Scene/goout_img_home1.png",     "goOut_Scene/goout_img_ktv.png",
        "goOut_Scene/goout_img_wangba.png",    "goOut_Scene/goout_img_ted.png"};
    EXPECT_EQ(buttons, inLoadOrder);
}

TEST_F(EgressSceneTest, TheHourTintsTheMapAndClosesFourPlacesAtNight) {
    struct Case {
        Value time;
        const char* overlay;
        bool tinted;
        int closed;
    };
    const Case cases[] = {
        {Value("5"), "goOut_Scene/goout_night.png", true, 1},
        {Value("6"), "goOut_Scene/goout_afternoon.png", false, 0},
        {Value(42), "goOut_Scene/goout_afternoon.png", false, 0},  // day 2, 18:00
        {Value("19"), "goOut_Scene/goout_afternoon.png", true, 0},
        {Value("21"), "goOut_Scene/goout_afternoon.png", true, 0},
        {Value("22"), "goOut_Scene/goout_night.png", true, 1},
        {Value(), "goOut_Scene/goout_night.png", true, 1},  // a missing time reads 0
    };
    // The hours stand on both sides of each change: 5 and 6, 18 and 19, 21 and 22. A time beyond
    // 23 counts by its hour of the day, so 42 acts as 18.
    for (const Case& c : cases) {
        // Starts from the opposite value, because the static outlives the scene; a scene that
        // failed to set it would otherwise pass on the last case's result.
        EgressScene::isClose = 1 - c.closed;
        openAt(c.time);
        engine::Node* overlay = picture(c.overlay);
        ASSERT_NE(overlay, nullptr) << c.time.asString();
        EXPECT_EQ(EgressScene::isClose, c.closed) << c.time.asString();
        EXPECT_EQ(overlay->opacity(), c.tinted ? 255 : 0) << c.time.asString();
        // An untinted hour keeps its overlay in the scene, but transparent and moved off the
        // screen.
        EXPECT_EQ(overlay->position(),
                  (c.tinted ? Point{kWidth, kHalfHeight} : Point{-5000, -5000}));
        EXPECT_EQ(overlay->z(), 3);
    }
}

TEST_F(EgressSceneTest, DragsMoveTheMapSidewaysWithinItsTwoScreensWithEveryFollower) {
    EgressScene* map = openAt(Value("10"));
    engine::Node* decor = picture("goOut_Scene/goout_img_kk.png");
    engine::Node* clothesTag = picture("goOut_Scene/goout_id_clothes.png");
    engine::Node* overlay = picture("goOut_Scene/goout_afternoon.png");
    const Point decorAt = decor->position();
    EXPECT_EQ(clothesTag->position(), (Point{1062, 1011}));

    // Moves right and down from the left edge: the offset stays at 0 and the vertical part is
    // ignored.
    drag(kBetweenButtons, {kBetweenButtons.x + 300, kBetweenButtons.y - 200});
    EXPECT_EQ(map->offset(), 0) << "nothing lies left of the left half";
    EXPECT_EQ(decor->position(), decorAt);

    // The offset becomes -400, and every follower must shift by the same amount from its own
    // place, with its height unchanged.
    drag(kBetweenButtons, {kBetweenButtons.x - 400, kBetweenButtons.y + 500});
    EXPECT_EQ(map->offset(), -400);
    EXPECT_EQ(picture("goOut_Scene/goout_bg2.png")->position(), (Point{kWidth - 400, kHalfHeight}));
    EXPECT_EQ(menu()->position(), (Point{-400, 0}));
    EXPECT_EQ(decor->position(), (Point{1116 - 400, 115}));
    EXPECT_EQ(clothesTag->position(), (Point{1062 - 400, 1011}));
    EXPECT_EQ(overlay->position(), (Point{kWidth - 400, kHalfHeight}));

    drag(kBetweenButtons, {kBetweenButtons.x - 5000, kBetweenButtons.y});
    // A move of -5000 is cut to -1242, and followers must use the cut value; the tag at 1062 lands
    // at -180.
    EXPECT_EQ(map->offset(), -kWidth) << "a fast drag stops exactly at the right half";
    EXPECT_EQ(clothesTag->position(), (Point{1062 - kWidth, 1011}));
    EXPECT_EQ(picture("goOut_Scene/goout_id_sky.png")->position(), (Point{2133 - kWidth, 2309}));
}

TEST_F(EgressSceneTest, ADragBegunOnAButtonLeavesTheMapAndOneBetweenThemTapsNothing) {
    EgressScene* map = openAt(Value("23"));
    engine::Node* notice = picture("Out_Scene/goout_bg_text.png");
    // The finger is still over the agency after 200 to the left, so the button takes the touch as
    // a tap and the map stays still.
    drag(kOnCompany, {kOnCompany.x - 200, kOnCompany.y});
    EXPECT_EQ(map->offset(), 0);
    EXPECT_EQ(notice->position(), (Point{kWidth / 2, 1276})) << "the closed agency answered";

    // Outlasts the notice, so that one seen after the next drag would be new.
    advance(1.0f);
    // Even one unit of movement must not turn into a tap on something.
    drag(kBetweenButtons, {kBetweenButtons.x + 1, kBetweenButtons.y});
    tap(kBetweenButtons);
    EXPECT_EQ(notice->position(), (Point{-10000, -10000}));
    EXPECT_EQ(scene(), map);
}

TEST_F(EgressSceneTest, AClosedPlaceShowsTheNoticeAndTheMapGoesOnTakingTaps) {
    EgressScene* map = openAt(Value("22"));
    engine::Node* notice = picture("Out_Scene/goout_bg_text.png");
    // Before its first use the notice waits at its shown place moved by -10000 both ways: 621 -
    // 10000 and 1276 - 10000 = -8724. After a showing it parks at (-10000, -10000) instead.
    EXPECT_EQ(notice->position(), (Point{kWidth / 2 - 10000, -8724}));
    EXPECT_EQ(notice->z(), 10);

    tap(kOnClothes);
    EXPECT_TRUE(menu()->isEnabled()) << "enabled again at once";
    EXPECT_EQ(notice->position(), (Point{kWidth / 2, 1276}));
    // Fade in, stay, fade out, and a small margin.
    advance(0.2f + 0.5f + 0.2f + 0.05f);
    EXPECT_EQ(notice->position(), (Point{-10000, -10000}));
    EXPECT_EQ(notice->opacity(), 0);

    tap(kOnClothes);
    // Just the fade-in time: the second showing must reach full opacity again after the first
    // ended at 0.
    advance(0.2f);
    EXPECT_EQ(notice->position(), (Point{kWidth / 2, 1276})) << "shown again in full";
    EXPECT_EQ(notice->opacity(), 255);
    EXPECT_EQ(scene(), map);
    EXPECT_FALSE(map->isLeaving());
}

TEST_F(EgressSceneTest, TheSupermarketButtonDoesNothingAtAnyHour) {
    for (const char* hour : {"10", "23"}) {
        EgressScene* map = openAt(Value(hour));
        tap(kOnSupermarket);
        EXPECT_TRUE(menu()->isEnabled());
        EXPECT_FALSE(map->isLeaving());
        // A height of -8724 is the place before first use. A notice that had been shown and hidden
        // would stand at -10000, so this proves it never appeared.
        EXPECT_EQ(picture("Out_Scene/goout_bg_text.png")->position().y, -8724) << hour;
    }
}

TEST_F(EgressSceneTest, EveryPlaceOpenAtTheHourLeadsOnThroughAHalfSecondCoverWithoutAWrite) {
    struct Case {
        const char* time;
        Point at;
        bool rightHalf;
        const char* scene;
    };
    const Case cases[] = {
        {"10", kOnCompany, false, "CompanyScene"},
        {"10", kOnKeyRight, true, "ElectronicScene"},
        {"10", kOnClothes, false, "ClothesScene"},
        {"21", kOnSchoolRight, true, "SchoolScene"},
        {"23", kOnHospital, false, "HospitalScene"},
        {"23", kOnHome, false, "RoomScene"},
        {"2", kOnKtv, false, "KTVScene"},
        {"2", kOnWangba, false, "WangbaScene"},
        {"2", kOnDisco, false, "DiscoScene"},
    };
    for (const Case& c : cases) {
        EgressScene* map = openAt(Value(c.time));
        // Read again after the change of scene, to show that travelling alone writes nothing.
        const Value before = readSave();
        // A drag by exactly one screen brings up the right half, for which these touch points were
        // measured.
        if (c.rightHalf) drag(kBetweenButtons, {kBetweenButtons.x - kWidth, kBetweenButtons.y});
        tap(c.at);
        EXPECT_FALSE(menu()->isEnabled()) << c.scene;
        // At 0.3 seconds the map must still be running and at 0.6 the next scene must be there,
        // which puts the change between the two.
        advance(0.3f);
        EXPECT_EQ(scene(), map) << c.scene;
        advance(0.3f);
        EXPECT_EQ(sceneName(), c.scene);
        EXPECT_EQ(readSave(), before) << c.scene;
    }
}

TEST_F(EgressSceneTest, ASecondTapDuringTheFadeChangesNothingAndTheNextVisitStartsAtTheLeft) {
    EgressScene* map = openAt(Value("10"));
    drag(kBetweenButtons, {kBetweenButtons.x - 600, kBetweenButtons.y});
    // The map stands at -600, so each place is now 600 further left on the screen.
    tap({kOnHospital.x - 600, kOnHospital.y});
    // The menu is already disabled, so this tap must not change where the first one leads.
    tap({kOnWangba.x - 600, kOnWangba.y});
    drag(kBetweenButtons, {kBetweenButtons.x + 100, kBetweenButtons.y});
    // -600 + 100 = -500: leaving disables the menu but not the dragging.
    EXPECT_EQ(map->offset(), -500) << "the map still drags while the cover fades";
    advance(0.6f);
    EXPECT_EQ(sceneName(), "HospitalScene");

    // A new scene must begin with its own offset of 0, not the -500 the last visit ended with.
    run(EgressScene::createScene());
    waitForLoads();
    EXPECT_EQ(sceneAs<EgressScene>()->offset(), 0);
}

}  // namespace
