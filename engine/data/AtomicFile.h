#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

// Replaces `target` with `bytes` so that a crash or a failure at any point leaves either the old
// file whole or the new one: a temporary beside the target is written, flushed and synced, renamed
// over the target, and the folder is synced. Missing parent folders are created. On failure the
// temporary is removed, a log line says why, and false is returned. A folder that cannot be synced
// (some file systems refuse) is logged but the write counts as done, since the new file is in
// place.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// When the folder of a new name is synced: at once, or by the atomic write into the same folder
// that the caller makes next (one sync of the folder then makes both names last).
enum class FolderSync { Now, ByTheNextWrite };

// Gives `file` the second name `name` in one step, replacing what `name` held: a hard link where
// the file system allows it, else a synced copy. Neither name is ever missing or half-written; on
// failure nothing new is left behind, a log line says why and false is returned.
bool linkOrCopyAtomically(const std::filesystem::path& file, const std::filesystem::path& name,
                          FolderSync sync = FolderSync::Now);

// A fresh name beside `target`, hidden and unique in this process, for staging its next contents.
std::filesystem::path temporaryBeside(const std::filesystem::path& target);

// What writes to `target` that were killed midway left behind.
struct Leftovers {
    std::size_t files = 0;
    std::uintmax_t bytes = 0;
};
// Removes the regular files beside `target` named as temporaryBeside names them; nothing else.
Leftovers removeLeftoverTemporaries(const std::filesystem::path& target);

// The steps of an atomic write, in order.
enum class AtomicWriteStep {
    CreateFolder,
    CreateTemporary,
    WriteBytes,
    SyncFile,
    Rename,
    SyncFolder
};

// writeFileAtomically in steps, so that other work can go on while the disk takes the bytes: the
// constructor creates the folders and the temporary, writes the bytes and starts the disk on them
// without waiting; sync() waits until they are on the disk and closes the temporary; commit()
// renames it over the target and syncs the folder. After a failed step the next ones do nothing
// and return false; every failure is logged, and a temporary that was not committed is removed.
class StagedFile {
  public:
    StagedFile(const std::filesystem::path& target, std::string_view bytes);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    bool sync();
    bool commit();

  private:
    enum class State { Failed, Written, Synced, Committed };
    bool fail(AtomicWriteStep step, int error);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    State state_ = State::Failed;
};

// While alive, every atomic write fails at `step` as if the system had refused it (for tests).
class AtomicWriteFault {
  public:
    explicit AtomicWriteFault(AtomicWriteStep step);
    ~AtomicWriteFault();
    AtomicWriteFault(const AtomicWriteFault&) = delete;
    AtomicWriteFault& operator=(const AtomicWriteFault&) = delete;
};

// While alive, the file steps of atomic writes and links are counted from zero, and from step
// `stepsDone` on every step fails as if the process had been killed there: nothing after it
// reaches the disk (for tests).
class FileStepKill {
  public:
    explicit FileStepKill(int stepsDone);
    ~FileStepKill();
    FileStepKill(const FileStepKill&) = delete;
    FileStepKill& operator=(const FileStepKill&) = delete;
    // Whether a step was refused.
    bool reached() const;
};

}  // namespace engine
