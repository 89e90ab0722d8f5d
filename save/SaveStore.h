#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/data/Value.h"

// One scene's copy of the save dictionary and the file it comes from and goes back to. The file is
// read whole and written whole; the file it replaces is kept beside it as the backup. A copy whose
// read failed is never written back, so a damaged file or a missing one is not made worse.
class SaveStore {
  public:
    static constexpr const char* kFileName = "CasterPlist.plist";
    static constexpr const char* kStartingDataAsset = "CasterPlist.plist";
    static constexpr int kSlotCount = 5;

    // The save file in the writable directory, its backup, and where a damaged file is moved.
    static std::filesystem::path path();
    static std::filesystem::path backupPath();
    static std::filesystem::path damagedPath(int attempt);

    // The title's start-up: uses the file when it is good, else restores it from the backup or
    // from the starting data; fills this copy.
    void bootstrap();
    // Replaces the copy by the file's contents. False (and an empty copy that will not be written)
    // when the file is missing, cannot be read or has no slots.
    bool read();
    // Writes the whole copy. Refused, with a log line, when this copy was never read successfully.
    bool write();
    bool isWritable() const { return writable_; }

    engine::Value& root() { return root_; }
    const engine::Value& root() const { return root_; }
    const engine::Value& operator[](std::string_view key) const { return root_[key]; }
    void set(std::string_view key, engine::Value value);

    // Slots by position: none (or nullptr and a log line for edits) outside the list.
    const engine::Value& slot(int index) const;
    engine::Value* editSlot(int index);
    // The current slot is `allSave`[`selectLoad`].
    int currentIndex() const;
    void setCurrentIndex(int index);
    const engine::Value& currentSlot() const;
    engine::Value* editCurrentSlot();
    // Copies `delSave` over slot `index`, then writes the file.
    bool resetSlot(int index);

  private:
    // The file's contents when it reads and holds the slots.
    static std::optional<engine::ValueDict> readGood(const std::filesystem::path& file);
    void adopt(engine::ValueDict data);
    void restoreAfterDamage();
    void startFromStartingData();

    engine::Value root_{engine::ValueDict{}};
    bool writable_ = false;
};

// Sets `key` in a dictionary value; false and a log line when `target` is not a dictionary.
bool setKey(engine::Value& target, std::string_view key, engine::Value value);
