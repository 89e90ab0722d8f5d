#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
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
    // How many times this process has parsed a file for a store (for tests): a read whose file
    // is as this process last read or wrote it takes the tree it kept instead.
    static std::size_t parsedFiles();

    // The title's start-up: removes what interrupted writes left, uses the file when it is a
    // whole save (a dictionary whose `allSave` is a list of five dictionaries), else restores the
    // save from the backup when that is a whole save, or from the starting data; fills this copy.
    // Every damaged file under either name is kept aside before anything replaces it. When the
    // restored save cannot be written, the copy still holds the backup's game (see isUnsaved).
    void bootstrap();
    // Replaces the copy by the file's contents. A damaged file beside a whole backup is what a
    // start whose writes were refused left: the copy is the backup's game, and the start's
    // restoration is tried again. False (and an empty copy that will not be written) when the
    // file is missing, cannot be read or has no list of slots, and no backup stands in for it.
    bool read();
    // Writes the whole copy. Refused, with a log line, when this copy was never read successfully
    // or would make a file too large to read back, or when the damaged file it would replace
    // cannot be kept aside. The file it replaces becomes the backup only when it was a whole save.
    bool write();
    bool isWritable() const { return writable_; }
    // The copy is the backup's game standing in for a damaged save that could not be replaced,
    // as writes were refused: the file does not hold it until a write succeeds.
    bool isUnsaved() const { return unsaved_; }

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
    // The current slot, or, when there is none, an empty dictionary that no write reaches: for
    // screens that go on working on a save without one.
    engine::Value& editCurrentSlotOrScratch();
    // Copies the empty-slot template over slot `index`, then writes the file.
    bool resetSlot(int index);
    // `delSave`, or the starting data's when the save has none; none when neither has one.
    engine::Value emptySlotTemplate() const;
    // The current slot for a new game: one that is not a dictionary is first replaced by the
    // empty-slot template. nullptr when there is no such slot or no template.
    engine::Value* editCurrentSlotForNewGame();

  private:
    // Checked: a whole save; lenient: a list of slots, as later screens can cope with.
    enum class Shape { Checked, Lenient };
    // The file's contents when it reads and has the shape.
    static std::optional<engine::ValueDict> readGood(const std::filesystem::path& file,
                                                     Shape shape);
    // `data`, read from `file`, when it has the shape; else none and a log line saying why.
    static std::optional<engine::ValueDict> checked(const std::filesystem::path& file,
                                                    std::optional<engine::ValueDict> data,
                                                    const std::string& error, Shape shape);
    static std::optional<std::filesystem::path> startingDataFile();
    static std::optional<engine::ValueDict> readStartingData();
    static std::optional<engine::ValueDict> readBackup();
    // Gives a damaged `file` a name of its own, unless one already holds the same bytes. True
    // when there is no such file.
    static bool keepDamagedAside(const std::filesystem::path& file);
    // Work done while the disk takes a written file: keeps the tree the file holds for the next
    // read to take, or keeps none and the next read parses the file; false when the file must not
    // replace the save's.
    using WhileSyncing = std::function<bool(std::string_view text)>;
    // Writes `text`, the copy's contents, and keeps the tree `whileSyncing` kept as the file's.
    bool writeText(std::string text, const WhileSyncing& whileSyncing);
    void adopt(engine::ValueDict data);
    void giveUp();
    // The backup's game goes under the save's name, after the damaged file there (if any) has
    // been kept aside; when that cannot be written, the copy holds it unsaved.
    void restoreFromBackup(engine::ValueDict backup, bool damagedUnderSaveName);
    void startFromStartingData();

    engine::Value root_{engine::ValueDict{}};
    engine::Value scratchSlot_;
    bool writable_ = false;
    // Whether the file at path() was a whole save when this copy last read or wrote it.
    bool fileHasShape_ = false;
    // The file at path() is damaged and not yet kept aside: a write keeps it first.
    bool damagedUnderSaveName_ = false;
    bool unsaved_ = false;
};

// Sets `key` in a dictionary value; false and a log line when `target` is not a dictionary.
bool setKey(engine::Value& target, std::string_view key, engine::Value value);
