#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "engine/data/Value.h"

// A fresh writable folder per test with the build's assets behind one of the test's own, a
// quiet log, and the save file at hand.
class SaveFolderFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path savePath() const;
    bool saveExists() const;
    // The save file as it is now; none when it cannot be read.
    engine::Value readSave() const;
    void writeSave(const engine::Value& root) const;
    // The starting data the game would copy (the build's, unless the test gave its own).
    engine::Value startingData() const;
    // Makes `root` the starting data for this test.
    void useStartingData(const engine::Value& root) const;
    // Writes the starting data as the save file with `edit` applied, as if a game had been played.
    template <class Edit>
    void prepareSave(Edit edit) const {
        engine::Value root = startingData();
        edit(root);
        writeSave(root);
    }

    std::filesystem::path folder;

  private:
    std::filesystem::path ownAssets() const;
};

// `allSave`[`index`][`key`] = `value` in a save root; false when there is no such slot.
bool setSlotKey(engine::Value& root, int index, std::string_view key, engine::Value value);
