#include "save/SaveStore.h"

#include <atomic>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/PropertyList.h"
#include "save/Keys.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kDamagedSuffix = ".damaged-";
// Damaged files are numbered; past this many the oldest name is reused.
constexpr int kMaxDamagedCopies = 1000;

bool isThere(const fs::path& file) {
    return engine::FileUtils::fileExists(file);
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

// The file about to be replaced becomes the backup: a second name for the same file when the
// file system allows it, else a copy. The write of the save that follows syncs the folder both
// names are in.
void keepBackupOf(const fs::path& file, const fs::path& backup) {
    if (!isThere(file)) return;
    if (!engine::linkOrCopyAtomically(file, backup, engine::FolderSync::ByTheNextWrite)) {
        engine::log("save backup not kept");
    }
}

// A file as this process last read or wrote it: its bytes and the dictionary they hold. A read
// that finds the same bytes copies the dictionary instead of parsing them again, so screens that
// each read the save in one scene change parse it once.
struct KnownFile {
    fs::path path;
    std::string bytes;
    engine::ValueDict data;
    // `data` is the tree of a write not yet committed, which gets its path and bytes on commit.
    bool holdsWrittenTree = false;
};

std::mutex knownFileMutex;
KnownFile knownFile;
std::atomic<std::size_t> filesParsed{0};

void remember(const fs::path& file, std::string bytes, engine::ValueDict data) {
    std::lock_guard lock(knownFileMutex);
    knownFile.path = file;
    knownFile.bytes = std::move(bytes);
    knownFile.data = std::move(data);
    knownFile.holdsWrittenTree = false;
}

// The kept file's bytes, for the next text to be written over; the next read parses the file.
std::string takeKnownBytes() {
    std::lock_guard lock(knownFileMutex);
    knownFile.path.clear();
    knownFile.holdsWrittenTree = false;
    return std::move(knownFile.bytes);
}

// The tree being written is kept over the old file's, whose memory it mostly reuses: the two
// differ in what one scene changed. No read takes it before the write is committed.
void keepWrittenTree(const engine::ValueDict& data) {
    std::lock_guard lock(knownFileMutex);
    knownFile.path.clear();
    engine::assignReusing(knownFile.data, data);
    knownFile.holdsWrittenTree = true;
}

// The write failed: the tree kept for it stands for no file.
void dropWrittenTree() {
    std::lock_guard lock(knownFileMutex);
    knownFile.holdsWrittenTree = false;
}

// `bytes` are now the file's: a read that finds them takes the tree kept for their write; without
// one, it parses them.
void rememberWritten(const fs::path& file, std::string bytes) {
    std::lock_guard lock(knownFileMutex);
    if (!knownFile.holdsWrittenTree) {
        knownFile = KnownFile{};
        return;
    }
    knownFile.path = file;
    knownFile.bytes = std::move(bytes);
    knownFile.holdsWrittenTree = false;
}

std::optional<engine::ValueDict> knownData(const fs::path& file, std::string_view bytes) {
    std::lock_guard lock(knownFileMutex);
    if (knownFile.path != file || knownFile.bytes != bytes) return std::nullopt;
    return knownFile.data;
}

std::optional<engine::ValueDict> parseBytes(std::string_view bytes, std::string& error) {
    filesParsed.fetch_add(1, std::memory_order_relaxed);
    return engine::plist::parse(bytes, &error);
}

// Only the save file itself is kept: the backup and the starting data are read once at a start.
std::optional<engine::ValueDict> parseFile(const fs::path& file, std::string& error) {
    std::optional<std::string> bytes = engine::FileUtils::readBytes(file, &error);
    if (!bytes) return std::nullopt;
    auto data = knownData(file, *bytes);
    if (!data) {
        data = parseBytes(*bytes, error);
        if (data && file == SaveStore::path()) remember(file, std::move(*bytes), *data);
    }
    return data;
}

// Writes killed midway leave their temporaries beside the save and its backup; nothing else
// removes them.
void removeLeftoversBeside(const fs::path& save, const fs::path& backup) {
    engine::Leftovers removed = engine::removeLeftoverTemporaries(save);
    const engine::Leftovers ofBackup = engine::removeLeftoverTemporaries(backup);
    removed.files += ofBackup.files;
    removed.bytes += ofBackup.bytes;
    if (removed.files == 0) return;
    engine::log("removed %zu leftover temporary file(s) of interrupted saves, %ju bytes",
                removed.files, removed.bytes);
}

// What keeps a dictionary from being a save the game can play on; empty when nothing does.
std::string shapeFault(const engine::ValueDict& data) {
    const auto slots = data.find(keys::kAllSave);
    if (slots == data.end()) return std::string("no ") + keys::kAllSave;
    const engine::ValueList* list = slots->second.list();
    if (list == nullptr) {
        return std::string(keys::kAllSave) + " is a " + engine::kindName(slots->second.kind()) +
               ", not a list";
    }
    if (list->size() != SaveStore::kSlotCount) {
        return std::string(keys::kAllSave) + " holds " + std::to_string(list->size()) +
               " slots, not " + std::to_string(SaveStore::kSlotCount);
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!(*list)[i].isDict()) {
            return "slot " + std::to_string(i) + " is a " + engine::kindName((*list)[i].kind()) +
                   ", not a dictionary";
        }
    }
    return {};
}

bool hasSaveShape(const engine::ValueDict& data) {
    return shapeFault(data).empty();
}

bool sameBytes(const fs::path& file, const fs::path& other) {
    std::error_code error;
    if (fs::equivalent(file, other, error)) return true;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || fs::file_size(other, error) != size || error) return false;
    const auto bytes = engine::FileUtils::readBytes(file);
    const auto otherBytes = engine::FileUtils::readBytes(other);
    return bytes && otherBytes && *bytes == *otherBytes;
}

}  // namespace

std::size_t SaveStore::parsedFiles() {
    return filesParsed.load(std::memory_order_relaxed);
}

fs::path SaveStore::path() {
    return fs::path(engine::FileUtils::instance().writablePath()) / kFileName;
}

fs::path SaveStore::backupPath() {
    return withSuffix(path(), kBackupSuffix);
}

fs::path SaveStore::damagedPath(int attempt) {
    return withSuffix(path(), kDamagedSuffix + std::to_string(attempt));
}

std::optional<engine::ValueDict> SaveStore::readGood(const fs::path& file, Shape shape) {
    std::string error;
    return checked(file, parseFile(file, error), error, shape);
}

std::optional<engine::ValueDict> SaveStore::checked(const fs::path& file,
                                                    std::optional<engine::ValueDict> data,
                                                    const std::string& error, Shape shape) {
    if (!data) {
        engine::log("save file %s not read: %s", file.string().c_str(), error.c_str());
        return std::nullopt;
    }
    const std::string fault = shapeFault(*data);
    const auto slots = data->find(keys::kAllSave);
    const bool usable =
        shape == Shape::Checked ? fault.empty() : slots != data->end() && slots->second.isList();
    if (!usable) {
        engine::log("save file %s is not a save: %s", file.string().c_str(), fault.c_str());
        return std::nullopt;
    }
    return data;
}

void SaveStore::adopt(engine::ValueDict data) {
    fileHasShape_ = hasSaveShape(data);
    root_ = engine::Value(std::move(data));
    writable_ = true;
    damagedUnderSaveName_ = false;
    unsaved_ = false;
}

void SaveStore::giveUp() {
    root_ = engine::Value(engine::ValueDict{});
    writable_ = false;
    fileHasShape_ = false;
    damagedUnderSaveName_ = false;
    unsaved_ = false;
}

// Every step keeps the game under one of the two names, the save's or the backup's, and every
// damaged file under a third: the backup is only read here, and whatever replaces the save's
// contents lands in one rename, after the damaged files have been given names of their own. A
// start killed midway finds the same files again.
void SaveStore::bootstrap() {
    removeLeftoversBeside(path(), backupPath());
    const bool found = isThere(path());
    engine::log(found ? "已找到plist文件" : "未找到plist文件，创建");
    if (found) {
        if (auto data = readGood(path(), Shape::Checked)) {
            adopt(std::move(*data));
            return;
        }
    }
    if (auto backup = readBackup()) {
        restoreFromBackup(std::move(*backup), found);
        return;
    }
    // The next writes replace both names, so both damaged files go aside first.
    if (!keepDamagedAside(path()) || !keepDamagedAside(backupPath())) {
        // The files stay where they are and are not overwritten: play goes on without saving.
        giveUp();
        return;
    }
    startFromStartingData();
}

// The damaged file is kept for whoever wants to look at it, under a name nothing else uses.
bool SaveStore::keepDamagedAside(const fs::path& file) {
    if (!isThere(file)) return true;
    int attempt = 1;
    for (; attempt < kMaxDamagedCopies && isThere(damagedPath(attempt)); ++attempt) {
        // An earlier start stopped after keeping it: killed, or refused the writes that follow.
        if (sameBytes(file, damagedPath(attempt))) return true;
    }
    if (!engine::linkOrCopyAtomically(file, damagedPath(attempt))) {
        engine::log("damaged file %s could not be kept aside", file.string().c_str());
        return false;
    }
    engine::log("damaged file %s kept aside as %s", file.string().c_str(),
                damagedPath(attempt).string().c_str());
    return true;
}

std::optional<engine::ValueDict> SaveStore::readBackup() {
    if (!isThere(backupPath())) return std::nullopt;
    return readGood(backupPath(), Shape::Checked);
}

void SaveStore::restoreFromBackup(engine::ValueDict backup, bool damagedUnderSaveName) {
    adopt(std::move(backup));
    // What the save's name holds now is no save, so it must not become the backup.
    fileHasShape_ = false;
    damagedUnderSaveName_ = damagedUnderSaveName;
    if (write()) {
        engine::log("save restored from the backup");
        return;
    }
    engine::log("save not restored from the backup; showing its game without saving");
    unsaved_ = true;
}

std::optional<fs::path> SaveStore::startingDataFile() {
    auto asset = engine::FileUtils::instance().resolveAsset(kStartingDataAsset);
    if (!asset) engine::log("starting data %s not found", kStartingDataAsset);
    return asset;
}

std::optional<engine::ValueDict> SaveStore::readStartingData() {
    const auto asset = startingDataFile();
    if (!asset) return std::nullopt;
    return readGood(*asset, Shape::Checked);
}

// The starting data is written as it is: its bytes hold what the copy holds, and the shipped file
// is what writing the copy out would give. They are parsed while the disk takes the file, which
// replaces nothing unless they are a whole save. The title's frame has enough to do without keeping
// a copy of the tree as the file's; the next read parses it instead.
void SaveStore::startFromStartingData() {
    const auto asset = startingDataFile();
    std::string error;
    std::optional<std::string> bytes;
    if (asset) bytes = engine::FileUtils::readBytes(*asset, &error);
    if (!bytes) {
        if (asset) engine::log("save file %s not read: %s", asset->c_str(), error.c_str());
        giveUp();
        return;
    }
    // The save's name holds no save (none, or a damaged file kept aside): not a backup either.
    fileHasShape_ = false;
    damagedUnderSaveName_ = false;
    bool parsed = false;
    writeText(std::move(*bytes), [&](std::string_view text) {
        auto data = checked(*asset, parseBytes(text, error), error, Shape::Checked);
        if (!data) return false;
        adopt(std::move(*data));
        fileHasShape_ = false;
        parsed = true;
        return true;
    });
    if (!parsed) giveUp();
}

bool SaveStore::read() {
    if (auto data = readGood(path(), Shape::Lenient)) {
        adopt(std::move(*data));
        return true;
    }
    if (isThere(path())) {
        if (auto backup = readBackup()) {
            restoreFromBackup(std::move(*backup), true);
            return true;
        }
    }
    giveUp();
    return false;
}

bool SaveStore::write() {
    const engine::ValueDict* data = root_.dict();
    if (!writable_ || data == nullptr) {
        engine::log("save not written: this copy was never read");
        return false;
    }
    std::optional<std::string> text = engine::plist::serializeReadable(*data, takeKnownBytes());
    if (!text) {
        engine::log("save not written: it would be too large to read back");
        return false;
    }
    return writeText(std::move(*text), [data](std::string_view) {
        keepWrittenTree(*data);
        return true;
    });
}

// `whileSyncing` runs while the disk takes the written bytes, before the sync waits for them.
bool SaveStore::writeText(std::string text, const WhileSyncing& whileSyncing) {
    if (damagedUnderSaveName_) {
        if (!keepDamagedAside(path())) {
            engine::log("save not written: the damaged file it would replace is not kept aside");
            return false;
        }
        damagedUnderSaveName_ = false;
    }
    // The backup is the last file known to be a save the game can play on.
    if (fileHasShape_) {
        keepBackupOf(path(), backupPath());
    } else if (isThere(path())) {
        engine::log("save backup left as it is: the file being replaced is not a whole save");
    }
    engine::StagedFile staged(path(), text);
    const bool replaces = whileSyncing(text);
    if (!replaces || !staged.sync() || !staged.commit()) {
        dropWrittenTree();
        return false;
    }
    unsaved_ = false;
    fileHasShape_ = hasSaveShape(*root_.dict());
    rememberWritten(path(), std::move(text));
    return true;
}

void SaveStore::set(std::string_view key, engine::Value value) {
    setKey(root_, key, std::move(value));
}

const engine::Value& SaveStore::slot(int index) const {
    if (index < 0) return engine::Value::none();
    return root_[keys::kAllSave].at(static_cast<std::size_t>(index));
}

engine::Value* SaveStore::editSlot(int index) {
    engine::Value* slots = root_.find(keys::kAllSave);
    engine::Value* found = nullptr;
    if (slots != nullptr && index >= 0) found = slots->findAt(static_cast<std::size_t>(index));
    if (found == nullptr) engine::log("save slot %d does not exist; change skipped", index);
    return found;
}

int SaveStore::currentIndex() const {
    return root_[keys::kSelectLoad].asInt();
}

void SaveStore::setCurrentIndex(int index) {
    set(keys::kSelectLoad, engine::Value(std::to_string(index)));
}

const engine::Value& SaveStore::currentSlot() const {
    return slot(currentIndex());
}

engine::Value* SaveStore::editCurrentSlot() {
    return editSlot(currentIndex());
}

engine::Value& SaveStore::editCurrentSlotOrScratch() {
    if (engine::Value* slot = editCurrentSlot()) return *slot;
    scratchSlot_ = engine::Value(engine::ValueDict{});
    return scratchSlot_;
}

engine::Value SaveStore::emptySlotTemplate() const {
    const engine::Value& own = root_[keys::kDelSave];
    if (own.isDict()) return own;
    engine::log("save has no empty-slot template; taking the starting data's");
    const auto startingData = readStartingData();
    const engine::Value* template_ = nullptr;
    if (startingData) {
        const auto found = startingData->find(keys::kDelSave);
        if (found != startingData->end() && found->second.isDict()) template_ = &found->second;
    }
    if (template_ == nullptr) {
        engine::log("starting data has no empty-slot template either");
        return {};
    }
    return *template_;
}

bool SaveStore::resetSlot(int index) {
    engine::Value* slot = editSlot(index);
    if (slot == nullptr) {
        engine::log("save slot %d not reset: no such slot", index);
        return false;
    }
    engine::Value empty = emptySlotTemplate();
    if (empty.isNone()) {
        engine::log("save slot %d not reset: no empty-slot template", index);
        return false;
    }
    *slot = std::move(empty);
    return write();
}

engine::Value* SaveStore::editCurrentSlotForNewGame() {
    engine::Value* slot = editCurrentSlot();
    if (slot == nullptr || slot->isDict()) return slot;
    engine::log("save slot %d is a %s; the new game starts from the empty-slot template",
                currentIndex(), engine::kindName(slot->kind()));
    engine::Value empty = emptySlotTemplate();
    if (empty.isNone()) return nullptr;
    *slot = std::move(empty);
    return slot;
}

bool setKey(engine::Value& target, std::string_view key, engine::Value value) {
    engine::ValueDict* dict = target.dict();
    if (dict == nullptr) {
        engine::log("save key %.*s not set: not a dictionary", static_cast<int>(key.size()),
                    key.data());
        return false;
    }
    (*dict)[std::string(key)] = std::move(value);
    return true;
}
