/*
 * Replaces a file by staging the new content under a temporary name in the same folder and
 * renaming it over the target, so a reader finds either the old content or the new one. A staged
 * file moves through written, synced and committed in that order, and a failed step ends the
 * sequence with a log line. Linking or copying an existing file follows the same stage-then-rename
 * path, and a separate sweep deletes temporaries left by interrupted runs. The steps first consult
 * process-wide atomics through which a fault can be injected.
 */
#include "engine/data/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Must stay negative: it shares its variables with step indices and step counts, which start at 0.
constexpr int kNoFault = -1;
std::atomic<int> injectedFault{kNoFault};
std::atomic<int> killedAtStep{kNoFault};
std::atomic<int> stepsTaken{0};
std::atomic<unsigned> temporaryCounter{0};

constexpr std::string_view kTemporaryMark = ".tmp.";

// Indexed by the numeric value of AtomicWriteStep, so the order here must match the enum's.
constexpr const char* kStepNames[] = {
    "creating the folder", "creating the temporary file", "writing",
    "syncing the file",    "renaming over the target",    "syncing the folder"};

const char* stepName(AtomicWriteStep step) {
    return kStepNames[static_cast<int>(step)];
}

// Counts steps only while a kill is armed. With killedAt 3, the queries numbered 0, 1 and 2 pass,
// and the fourth and all later ones fail.
bool killedNow() {
    const int killedAt = killedAtStep.load();
    return killedAt != kNoFault && stepsTaken.fetch_add(1) >= killedAt;
}

// True when the step must fail now; sets errno as the system would.
bool faultAt(AtomicWriteStep step) {
    // killedNow() comes first because it does the counting; behind the other test, a step with an
    // injected fault would go uncounted.
    if (!killedNow() && injectedFault.load() != static_cast<int>(step)) return false;
    errno = EIO;
    return true;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

void logFailure(AtomicWriteStep step, const std::filesystem::path& target, int error) {
    const std::string reason = std::error_code(error, std::generic_category()).message();
    log("atomic file: %s failed for %s: %s", stepName(step), target.c_str(), reason.c_str());
}

// "." + the target's name + ".tmp." + the process id + "." + a counter.
std::string temporaryPrefix(const std::filesystem::path& target) {
    std::string prefix(".");
    prefix.append(target.filename().string()).append(kTemporaryMark);
    return prefix;
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// For the prefix ".save.tmp.", the name ".save.tmp.812.0" leaves "812.0" and matches; "812." and
// "812.0.1" do not, since both sides of the first dot must be nothing but digits.
bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    const std::size_t dot = name.find('.');
    return dot != std::string_view::npos && allDigits(name.substr(0, dot)) &&
           allDigits(name.substr(dot + 1));
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write() may take fewer bytes than offered; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

struct StepFailure {
    AtomicWriteStep step;
    int error;
};

std::optional<StepFailure> syncCopy(const std::filesystem::path& copy) {
    const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = !faultAt(AtomicWriteStep::SyncFile) && fd >= 0 && ::fsync(fd) == 0;
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) return StepFailure{AtomicWriteStep::SyncFile, error};
    return std::nullopt;
}

// `temporary` becomes a second name of `file`, or a synced copy of it.
std::optional<StepFailure> nameOrCopy(const std::filesystem::path& file,
                                      const std::filesystem::path& temporary) {
    if (faultAt(AtomicWriteStep::CreateTemporary)) {
        return StepFailure{AtomicWriteStep::CreateTemporary, errno};
    }
    // A hard link needs no sync of its own as it adds no data. Where linking fails, for example
    // across file systems, the bytes are copied and synced instead.
    if (::link(file.c_str(), temporary.c_str()) == 0) return std::nullopt;
    std::error_code error;
    std::filesystem::copy_file(file, temporary, error);
    if (error) return StepFailure{AtomicWriteStep::CreateTemporary, error.value()};
    return syncCopy(temporary);
}

// Puts the staged `temporary` in place of `target`, or removes it and says why.
bool replaceWith(const std::filesystem::path& temporary, const std::filesystem::path& target,
                 std::optional<StepFailure> failure) {
    if (!failure &&
        (faultAt(AtomicWriteStep::Rename) || ::rename(temporary.c_str(), target.c_str()) != 0)) {
        failure = StepFailure{AtomicWriteStep::Rename, errno};
    }
    if (failure) {
        ::unlink(temporary.c_str());
        logFailure(failure->step, target, failure->error);
        return false;
    }
    return true;
}

// A rename is durable only once the folder holding the name is synced. Failure is just logged,
// because the new file is already in place by then.
void syncFolder(const std::filesystem::path& folder, const std::filesystem::path& target) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = !faultAt(AtomicWriteStep::SyncFolder) && fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) logFailure(AtomicWriteStep::SyncFolder, target, error);
}

}  // namespace

// Staying in the target's folder keeps the rename within one file system, which rename() requires.
// The process id and the counter keep names apart between processes and within one.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    std::string name = temporaryPrefix(target);
    name.append(std::to_string(getpid()))
        .append(".")
        .append(std::to_string(temporaryCounter.fetch_add(1)));
    return target.parent_path() / name;
}

// Matches temporaries of any process id, the current one included, so run it while no write to
// this target is staged. A folder that cannot be opened yields zero counts.
Leftovers removeLeftoverTemporaries(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = temporaryPrefix(target);
    Leftovers removed;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!isTemporaryName(entry->path().filename().string(), prefix)) continue;
        std::error_code fileError;
        if (!entry->is_regular_file(fileError) || entry->is_symlink(fileError)) continue;
        // Read before the removal, as the size is gone afterwards; an unknown size still counts
        // the file but adds no bytes.
        const std::uintmax_t bytes = entry->file_size(fileError);
        if (fs::remove(entry->path(), fileError)) {
            ++removed.files;
            if (bytes != static_cast<std::uintmax_t>(-1)) removed.bytes += bytes;
        }
    }
    return removed;
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    // A failure in the constructor shows up here as sync() returning false.
    StagedFile staged(target, bytes);
    return staged.sync() && staged.commit();
}

StagedFile::StagedFile(const std::filesystem::path& target, std::string_view bytes)
    : target_(target) {
    std::error_code folderError;
    if (faultAt(AtomicWriteStep::CreateFolder)) {
        folderError = std::make_error_code(std::errc::io_error);
    } else {
        std::filesystem::create_directories(folderOf(target), folderError);
    }
    if (folderError) {
        fail(AtomicWriteStep::CreateFolder, folderError.value());
        return;
    }
    constexpr mode_t kFileMode = 0644;
    temporary_ = temporaryBeside(target);
    fd_ = faultAt(AtomicWriteStep::CreateTemporary)
              ? -1
              : ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd_ < 0) {
        fail(AtomicWriteStep::CreateTemporary, errno);
        return;
    }
    if (faultAt(AtomicWriteStep::WriteBytes) || !writeAll(fd_, bytes)) {
        fail(AtomicWriteStep::WriteBytes, errno);
        return;
    }
#ifdef SYNC_FILE_RANGE_WRITE
    // Only a start: whatever it does, sync() waits for the bytes and reports what failed.
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    state_ = State::Written;
}

// Abandoning a staged file at any point before commit removes its temporary and leaves the target
// untouched.
StagedFile::~StagedFile() {
    if (fd_ >= 0) ::close(fd_);
    if (state_ != State::Committed && !temporary_.empty()) ::unlink(temporary_.c_str());
}

bool StagedFile::fail(AtomicWriteStep step, int error) {
    state_ = State::Failed;
    logFailure(step, target_, error);
    return false;
}

bool StagedFile::sync() {
    if (state_ != State::Written) return false;
    if (faultAt(AtomicWriteStep::SyncFile) || ::fsync(fd_) != 0) {
        return fail(AtomicWriteStep::SyncFile, errno);
    }
    // Close may report a write error that was delayed until now.
    const int closed = ::close(fd_);
    // Cleared even when close() failed, so the destructor does not close the descriptor a second
    // time.
    fd_ = -1;
    if (closed != 0) return fail(AtomicWriteStep::SyncFile, errno);
    state_ = State::Synced;
    return true;
}

bool StagedFile::commit() {
    // Unsynced content is refused: after a crash the target's name could otherwise refer to data
    // that never reached the disk.
    if (state_ != State::Synced) return false;
    if (faultAt(AtomicWriteStep::Rename) || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return fail(AtomicWriteStep::Rename, errno);
    }
    state_ = State::Committed;
    syncFolder(folderOf(target_), target_);
    return true;
}

// After a successful link both names share one file, so writing in place through either changes
// both. Without FolderSync::Now, making the new name durable is left to the caller.
bool linkOrCopyAtomically(const std::filesystem::path& file, const std::filesystem::path& name,
                          FolderSync sync) {
    const std::filesystem::path temporary = temporaryBeside(name);
    if (!replaceWith(temporary, name, nameOrCopy(file, temporary))) return false;
    if (sync == FolderSync::Now) syncFolder(folderOf(name), name);
    return true;
}

// There is one slot for the whole process: a second fault replaces the first, and destroying
// either clears it.
AtomicWriteFault::AtomicWriteFault(AtomicWriteStep step) {
    injectedFault.store(static_cast<int>(step));
}

AtomicWriteFault::~AtomicWriteFault() {
    injectedFault.store(kNoFault);
}

FileStepKill::FileStepKill(int stepsDone) {
    // Reset before arming, so steps counted under an earlier kill do not use up this one's
    // allowance.
    stepsTaken.store(0);
    killedAtStep.store(stepsDone);
}

FileStepKill::~FileStepKill() {
    killedAtStep.store(kNoFault);
}

bool FileStepKill::reached() const {
    // Strictly greater: with 3 steps allowed, a count of 3 means all passed, and 4 means one was
    // refused.
    return stepsTaken.load() > killedAtStep.load();
}

}  // namespace engine
