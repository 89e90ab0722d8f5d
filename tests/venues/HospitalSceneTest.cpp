/*
 * Opens the hospital on a played save and checks that its back button leads to the hub with the
 * save file unchanged.
 */
#include <gtest/gtest.h>

#include "scenes/hub/RoomScene.h"
#include "scenes/venues/HospitalScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SampleSave.h"
#include "ui/RoomTopLayer.h"

namespace {

class HospitalSceneTest : public GameFixture {
  protected:
    void TearDown() override {
        // `isScene` is static and outlives the scene, so it is cleared for the next test.
        RoomTopLayer::isScene = 0;
        GameFixture::TearDown();
    }
};

TEST_F(HospitalSceneTest, ShowsTheTopBarAndLeadsBackToTheHub) {
    engine::Value root = sample::save();
    root.findPath("allSave")->setAt(0, sample::playedSlot(0, 20));
    writeSave(root);
    run(HospitalScene::createScene());
    waitForLoads();
    EXPECT_TRUE(sees("医院"));
    EXPECT_TRUE(sees("1500")) << "the top bar's money";
    tapText("返  回");
    advance(0.6f);
    waitForLoads();
    EXPECT_NE(sceneAs<RoomScene>(), nullptr);
    EXPECT_EQ(readSave(), root);
}

}  // namespace
