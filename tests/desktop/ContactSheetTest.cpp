/*
 * Writes small single-colour pictures to a folder, has them joined into a contact sheet and reads
 * that sheet back from disk. Layout is checked through the sheet's size and the colour of single
 * pixels, since each picture's red value tells its place in the order. An empty list or an
 * unreadable picture must give false and leave no sheet file.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "desktop/ContactSheet.h"
#include "desktop/SdlOwned.h"
#include "engine/core/Geometry.h"
#include "tests/support/PictureFolder.h"
#include "tests/support/StrictPng.h"

namespace desktop {
namespace {

using engine::Colour;

using Picture = desktop::SurfacePtr;

// Converts first, so that the bytes lie in the order red, green, blue, alpha whatever format the
// file was loaded in. Rows are stepped by pitch because they may be padded.
Colour colourAt(SDL_Surface& picture, int x, int y) {
    Picture rgba(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_RGBA32, 0));
    const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// Nine pictures of 60x120 become cells of 10x20 with gaps of 12: a row of eight, then one.
TEST(ContactSheetTest, ShrinksEachPictureIntoItsCellInOrder) {
    engine::PictureFolder folder;
    std::vector<std::filesystem::path> pictures;
    for (int i = 0; i < 9; ++i) {
        const std::string name = "shot-" + std::to_string(i) + ".png";
        // Red runs from 0 to 160 in steps of 20, so it fits a byte and names the picture.
        folder.writePicture(name, 60, 120, {static_cast<Uint8>(20 * i), 200, 100, 255});
        pictures.push_back(folder.root() / name);
    }
    const auto sheetFile = folder.root() / "sheet.png";
    ASSERT_TRUE(writeContactSheet(pictures, sheetFile));
    EXPECT_EQ(readPngStrictly(sheetFile).fault, "");

    Picture sheet(IMG_Load(sheetFile.c_str()));
    ASSERT_TRUE(sheet);
    // 188 wide and 76 high, counting the gap before the first cell.
    EXPECT_EQ(sheet->w, 12 + 8 * (10 + 12));
    EXPECT_EQ(sheet->h, 12 + 2 * (20 + 12));
    EXPECT_EQ(colourAt(*sheet, 12 + 5, 12 + 10), (Colour{0, 200, 100, 255}));
    // The middle of the eighth cell, x = 171, where picture 7 has red 140.
    EXPECT_EQ(colourAt(*sheet, 12 + 7 * 22 + 5, 12 + 10), (Colour{140, 200, 100, 255}));
    EXPECT_EQ(colourAt(*sheet, 12 + 5, 12 + 32 + 10), (Colour{160, 200, 100, 255}));
    // The second row's empty cells and the gaps show the ground.
    EXPECT_EQ(colourAt(*sheet, 12 + 22 + 5, 12 + 32 + 10), (Colour{40, 40, 40, 255}));
    EXPECT_EQ(colourAt(*sheet, 12 + 10 + 5, 12 + 10), (Colour{40, 40, 40, 255}));
}

TEST(ContactSheetTest, NoSheetWithoutPicturesOrFromOneThatCannotBeRead) {
    engine::PictureFolder folder;
    folder.writePicture("good.png", 60, 120, {255, 0, 0, 255});
    folder.writeText("bad.png", "not a picture");
    const auto sheetFile = folder.root() / "sheet.png";
    // The good picture comes first, so the failure arrives after one has already been accepted.
    EXPECT_FALSE(
        writeContactSheet({folder.root() / "good.png", folder.root() / "bad.png"}, sheetFile));
    EXPECT_FALSE(std::filesystem::exists(sheetFile));
    EXPECT_FALSE(writeContactSheet({}, sheetFile));
    EXPECT_FALSE(std::filesystem::exists(sheetFile));
}

}  // namespace
}  // namespace desktop
