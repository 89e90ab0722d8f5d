/*
 * Gives each test a temporary writable folder and directs the file layer to it, so saves written
 * through that layer stay out of the player's own folder. An assets folder inside it is searched
 * ahead of the build's assets, which is how useStartingData() overrides the starting data. The
 * read helpers return an empty value when a file is absent or unreadable, while the write helpers
 * fail the test.
 */
#include "tests/support/SaveFolderFixture.h"

#include <unistd.h>

#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "save/Keys.h"
#include "save/SaveStore.h"

namespace fs = std::filesystem;

void SaveFolderFixture::SetUp() {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    folder = fs::temp_directory_path() /
             ("qv-game-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id and test name may have left behind.
    fs::remove_all(folder);
    fs::create_directories(ownAssets());
    auto& files = engine::FileUtils::instance();
    files.reset();
    files.setWritablePath(folder);
    // The order matters: the test's own folder comes first, so a file placed there hides the
    // build's file of the same name.
    files.setAssetRoots({ownAssets(), QV_TEST_ASSET_DIR});
}

void SaveFolderFixture::TearDown() {
    engine::FileUtils::instance().reset();
    // With an error code, a failed removal is ignored instead of throwing out of the tear-down.
    std::error_code error;
    fs::remove_all(folder, error);
}

fs::path SaveFolderFixture::ownAssets() const {
    return folder / "assets";
}

fs::path SaveFolderFixture::savePath() const {
    return folder / SaveStore::kFileName;
}

bool SaveFolderFixture::saveExists() const {
    return fs::exists(savePath());
}

engine::Value SaveFolderFixture::readSave() const {
    auto data = engine::plist::readFile(savePath());
    return data ? engine::Value(std::move(*data)) : engine::Value();
}

void SaveFolderFixture::writeSave(const engine::Value& root) const {
    // Checked first because the next line dereferences the dictionary.
    ASSERT_TRUE(root.dict() != nullptr);
    ASSERT_TRUE(engine::plist::writeFile(*root.dict(), savePath()));
}

engine::Value SaveFolderFixture::startingData() const {
    // Resolved through the asset roots, so data given to useStartingData() is returned here as
    // well.
    auto asset = engine::FileUtils::instance().resolveAsset(SaveStore::kStartingDataAsset);
    auto data = asset ? engine::plist::readFile(*asset) : std::nullopt;
    return data ? engine::Value(std::move(*data)) : engine::Value();
}

void SaveFolderFixture::useStartingData(const engine::Value& root) const {
    ASSERT_TRUE(root.dict() != nullptr);
    ASSERT_TRUE(
        engine::plist::writeFile(*root.dict(), ownAssets() / SaveStore::kStartingDataAsset));
}

bool setSlotKey(engine::Value& root, int index, std::string_view key, engine::Value value) {
    // Index 2, for example, looks up the path "allSave/2". A missing slot, or one that is not a
    // dictionary, leaves the root unchanged.
    engine::Value* slot = root.findPath(std::string(keys::kAllSave) + "/" + std::to_string(index));
    if (slot == nullptr || slot->dict() == nullptr) return false;
    (*slot->dict())[std::string(key)] = std::move(value);
    return true;
}
