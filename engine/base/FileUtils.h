#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the game's files live: the writable folder for the save file, and the read-only asset
// roots. Asset paths come from data, so they are only ever resolved inside a root. Safe to use from
// the image-loading thread.
class FileUtils {
  public:
    static FileUtils& instance();

    // `$XDG_DATA_HOME/quorvendale`, else `$HOME/.local/share/quorvendale`, unless set; created on
    // demand (a failure is logged and the path still returned).
    std::filesystem::path writablePath();
    void setWritablePath(std::filesystem::path path);

    // Roots are searched in order: a real asset folder first, then the build's stand-ins.
    void addAssetRoot(std::filesystem::path root);
    void setAssetRoots(std::vector<std::filesystem::path> roots);
    std::vector<std::filesystem::path> assetRoots() const;

    // The first root's existing file for `relative`. Absolute paths and ".." steps are refused with
    // a log line, as is a file that no root has.
    std::optional<std::filesystem::path> resolveAsset(std::string_view relative) const;
    std::optional<std::string> readAsset(std::string_view relative) const;

    // A regular file (or a link to one) exists at `path`.
    static bool fileExists(const std::filesystem::path& path);
    // The whole file; nullopt (and the reason, if asked) when it is missing, unreadable or larger
    // than kMaxReadBytes.
    static std::optional<std::string> readBytes(const std::filesystem::path& path,
                                                std::string* reason = nullptr);
    static constexpr std::uintmax_t kMaxReadBytes = 256u * 1024 * 1024;

    // Back to the default writable folder and no asset roots (tests).
    void reset();

  private:
    FileUtils() = default;

    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> writablePath_;
    std::vector<std::filesystem::path> assetRoots_;
};

}  // namespace engine
