#include "save/SaveStore.h"

#include <string>
#include <system_error>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "save/Keys.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kDamagedSuffix = ".damaged-";
constexpr const char* kTemporarySuffix = ".tmp";
// Damaged files are numbered; past this many the oldest name is reused.
constexpr int kMaxDamagedCopies = 1000;

bool isThere(const fs::path& file) {
    return engine::FileUtils::fileExists(file);
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

// The file about to be replaced becomes the backup: a second name for the same file when the
// file system allows it, else a copy. Both land on the backup's name in one rename.
void keepBackupOf(const fs::path& file, const fs::path& backup) {
    if (!isThere(file)) return;
    const fs::path temporary = withSuffix(backup, kTemporarySuffix);
    std::error_code error;
    fs::remove(temporary, error);
    error.clear();
    fs::create_hard_link(file, temporary, error);
    if (error) {
        error.clear();
        fs::copy_file(file, temporary, fs::copy_options::overwrite_existing, error);
    }
    if (!error) fs::rename(temporary, backup, error);
    if (error) {
        engine::log("save backup not kept: %s", error.message().c_str());
        fs::remove(temporary, error);
    }
}

}  // namespace

fs::path SaveStore::path() {
    return fs::path(engine::FileUtils::instance().writablePath()) / kFileName;
}

fs::path SaveStore::backupPath() {
    return withSuffix(path(), kBackupSuffix);
}

fs::path SaveStore::damagedPath(int attempt) {
    return withSuffix(path(), kDamagedSuffix + std::to_string(attempt));
}

std::optional<engine::ValueDict> SaveStore::readGood(const fs::path& file) {
    std::string error;
    auto data = engine::plist::readFile(file, &error);
    if (!data) {
        engine::log("save file %s not read: %s", file.string().c_str(), error.c_str());
        return std::nullopt;
    }
    const auto slots = data->find(keys::kAllSave);
    if (slots == data->end() || !slots->second.isList()) {
        engine::log("save file %s has no %s", file.string().c_str(), keys::kAllSave);
        return std::nullopt;
    }
    return data;
}

void SaveStore::adopt(engine::ValueDict data) {
    root_ = engine::Value(std::move(data));
    writable_ = true;
}

void SaveStore::bootstrap() {
    if (isThere(path())) {
        engine::log("已找到plist文件");
        if (auto data = readGood(path())) {
            adopt(std::move(*data));
            return;
        }
        restoreAfterDamage();
        return;
    }
    engine::log("未找到plist文件，创建");
    startFromStartingData();
}

// The damaged file is kept for whoever wants to look at it, under a name nothing else uses.
void SaveStore::restoreAfterDamage() {
    int attempt = 1;
    while (attempt < kMaxDamagedCopies && isThere(damagedPath(attempt))) ++attempt;
    std::error_code error;
    fs::rename(path(), damagedPath(attempt), error);
    if (error) {
        // The file stays where it is and is not overwritten: play goes on without saving.
        engine::log("damaged save file could not be moved aside: %s", error.message().c_str());
        root_ = engine::Value(engine::ValueDict{});
        writable_ = false;
        return;
    }
    engine::log("damaged save file moved aside to %s", damagedPath(attempt).string().c_str());
    if (isThere(backupPath())) {
        if (auto data = readGood(backupPath())) {
            engine::log("save restored from the backup");
            adopt(std::move(*data));
            write();
            return;
        }
    }
    startFromStartingData();
}

void SaveStore::startFromStartingData() {
    const auto asset = engine::FileUtils::instance().resolveAsset(kStartingDataAsset);
    if (!asset) {
        engine::log("starting data %s not found", kStartingDataAsset);
        root_ = engine::Value(engine::ValueDict{});
        writable_ = false;
        return;
    }
    auto data = readGood(*asset);
    if (!data) {
        root_ = engine::Value(engine::ValueDict{});
        writable_ = false;
        return;
    }
    adopt(std::move(*data));
    write();
}

bool SaveStore::read() {
    auto data = readGood(path());
    if (!data) {
        root_ = engine::Value(engine::ValueDict{});
        writable_ = false;
        return false;
    }
    adopt(std::move(*data));
    return true;
}

bool SaveStore::write() {
    const engine::ValueDict* data = root_.dict();
    if (!writable_ || data == nullptr) {
        engine::log("save not written: this copy was never read");
        return false;
    }
    keepBackupOf(path(), backupPath());
    return engine::plist::writeFile(*data, path());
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

bool SaveStore::resetSlot(int index) {
    engine::Value* slots = root_.find(keys::kAllSave);
    if (slots == nullptr || index < 0 ||
        !slots->setAt(static_cast<std::size_t>(index), root_[keys::kDelSave])) {
        engine::log("save slot %d not reset: no such slot", index);
        return false;
    }
    return write();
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
