/*
 * Finds and reads the game's files. An asset name passes a textual check, is tried under each root
 * in turn and, once found, is read whole into a string; a refusal or failure there comes back as
 * nullopt with a log line. The writable folder is worked out on first use and then kept. One mutex
 * guards the folder and the root list, and the methods copy what they need under it so that disk
 * work runs unlocked.
 */
#include "engine/base/FileUtils.h"

#include <cstdlib>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kAppFolder = "quorvendale";

std::filesystem::path defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The base directory convention ignores relative values.
    if (dataHome != nullptr && dataHome[0] == '/')
        return std::filesystem::path(dataHome) / kAppFolder;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    }
    return std::filesystem::current_path() / kAppFolder;
}

// Why a path from data may not be used under an asset root; nullptr when it may.
const char* refusalOf(std::string_view relative) {
    if (relative.empty()) return "empty";
    if (relative.find('\0') != std::string_view::npos) return "contains a NUL byte";
    if (relative.front() == '/') return "absolute";
    std::size_t start = 0;
    // Compares whole steps between slashes, so "a/../b" is refused while "a/..b" passes. For
    // "a/.." the second round has start 2 and finds no further slash, so end is 4 and the last
    // step is checked too; start then becomes 5, past the size, and the loop ends.
    while (start <= relative.size()) {
        const std::size_t slash = relative.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? relative.size() : slash;
        if (relative.substr(start, end - start) == "..") return "steps out with ..";
        start = end + 1;
    }
    return nullptr;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

std::filesystem::path FileUtils::writablePath() {
    std::filesystem::path path;
    {
        std::lock_guard lock(mutex_);
        // Only the first call reads the environment; later changes to the variables go unnoticed
        // until reset().
        if (!writablePath_) writablePath_ = defaultWritablePath();
        path = *writablePath_;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        log("FileUtils: cannot create the writable folder %s: %s", path.c_str(),
            error.message().c_str());
    }
    return path;
}

void FileUtils::setWritablePath(std::filesystem::path path) {
    std::lock_guard lock(mutex_);
    writablePath_ = std::move(path);
}

void FileUtils::addAssetRoot(std::filesystem::path root) {
    std::lock_guard lock(mutex_);
    assetRoots_.push_back(std::move(root));
}

void FileUtils::setAssetRoots(std::vector<std::filesystem::path> roots) {
    std::lock_guard lock(mutex_);
    assetRoots_ = std::move(roots);
}

std::vector<std::filesystem::path> FileUtils::assetRoots() const {
    std::lock_guard lock(mutex_);
    return assetRoots_;
}

std::optional<std::filesystem::path> FileUtils::resolveAsset(std::string_view relative) const {
    // The logged name is cut at the first NUL; without one, find gives npos and substr keeps the
    // whole name.
    const std::string shown(relative.substr(0, relative.find('\0')));
    if (const char* refusal = refusalOf(relative)) {
        log("FileUtils: refused asset path '%s' (%s)", shown.c_str(), refusal);
        return std::nullopt;
    }
    for (const std::filesystem::path& root : assetRoots()) {
        std::filesystem::path candidate = root / relative;
        if (fileExists(candidate)) return candidate;
    }
    log("FileUtils: asset not found: %s", shown.c_str());
    return std::nullopt;
}

std::optional<std::string> FileUtils::readAsset(std::string_view relative) const {
    const std::optional<std::filesystem::path> path = resolveAsset(relative);
    if (!path) return std::nullopt;
    std::string reason;
    std::optional<std::string> bytes = readBytes(*path, &reason);
    if (!bytes) log("FileUtils: cannot read %s: %s", path->c_str(), reason.c_str());
    return bytes;
}

bool FileUtils::fileExists(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload turns a failed lookup, such as a folder without access, into false
    // instead of an exception.
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> FileUtils::readBytes(const std::filesystem::path& path,
                                                std::string* reason) {
    const auto fail = [reason](const char* why) -> std::optional<std::string> {
        if (reason != nullptr) *reason = why;
        return std::nullopt;
    };
    if (!fileExists(path)) return fail("no such file");
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return fail("size unknown");
    // Checked before the buffer below is allocated, so an oversized file costs no memory.
    if (size > kMaxReadBytes) return fail("file too large");
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Asks for exactly the size seen above: a file that failed to open or has since shrunk ends as
    // a failure, while an empty file gives an empty string.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return fail("read failed");
    }
    return bytes;
}

void FileUtils::reset() {
    std::lock_guard lock(mutex_);
    writablePath_.reset();
    assetRoots_.clear();
}

}  // namespace engine
