/*
 * Checks which files in a folder become demo legs, and which command lines turn the demo on or are
 * rejected.
 */
#include <gtest/gtest.h>

#include "desktop/Demo.h"
#include "desktop/Options.h"
#include "tests/support/PictureFolder.h"

namespace {

TEST(DemoTest, LegsRunInNameOrderEachFromItsOwnCraftedSave) {
    engine::PictureFolder folder;
    // Written out of name order on purpose. Only a .qvs makes a leg, so 3-ending.plist and
    // notes.txt yield none, and 1-new-game has no save.
    for (const char* file :
         {"2-career.qvs", "2-career.plist", "1-new-game.qvs", "notes.txt", "3-ending.plist"}) {
        folder.writeText(file, "");
    }
    const std::vector<DemoLeg> legs = demoLegs(folder.root());
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[0].name, "1-new-game");
    EXPECT_EQ(legs[0].script, folder.root() / "1-new-game.qvs");
    EXPECT_FALSE(legs[0].save);
    EXPECT_EQ(legs[1].name, "2-career");
    EXPECT_EQ(legs[1].save, folder.root() / "2-career.plist");
    EXPECT_TRUE(demoLegs(folder.root() / "missing").empty());
}

TEST(DemoTest, TheDemoPlaysOnlyInDataFoldersOfItsOwn) {
    EXPECT_TRUE(parseOptions({"--demo"}).options->demo);
    EXPECT_TRUE(parseOptions({"--headless"}).options->demo);
    // Naming a script makes a headless run something other than the demo.
    EXPECT_FALSE(parseOptions({"--headless", "--script", "s.qvs"}).options->demo);
    // Rejected arguments leave options empty, so it is tested here without being dereferenced.
    EXPECT_FALSE(parseOptions({"--demo", "--data-dir", "/tmp/mine"}).options);
    EXPECT_FALSE(parseOptions({"--headless", "--data-dir", "/tmp/d", "--save", "s.plist"}).options);
}

}  // namespace
