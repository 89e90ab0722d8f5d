// Fills the build's asset root with stand-in assets made from the manifest.
//
//   qv_standins <manifest-folder> <asset-root> <font-folder>
//
// Only entries whose line changed since the last run, or whose files are missing, are written
// again.

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/standins/Manifest.h"
#include "tools/standins/Painter.h"
#include "tools/standins/StandInWriter.h"

namespace fs = std::filesystem;
using namespace standins;

namespace {

// readStamp compares the stamp's first line with this text, so changing it makes older stamps
// count for nothing and sends every entry through the writer again.
constexpr const char* kStampHeader = "standins stamp 1";
constexpr const char* kStampFile = ".standins-stamp";
constexpr const char* kLabelFont = "NotoSansCJK-Regular.ttc";
constexpr unsigned kMaxWorkers = 8;

// A generator built after the stamp may draw differently: then the stamp no longer counts.
std::set<std::string> readStamp(const fs::path& file, const fs::path& generator) {
    // Stays empty for a missing, outdated or differently headed stamp. That is no failure: an
    // empty set makes generate queue each entry, as on a first run.
    std::set<std::string> lines;
    std::error_code error;
    auto stampTime = fs::last_write_time(file, error);
    if (error || fs::last_write_time(generator, error) > stampTime) return lines;
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line) || line != kStampHeader) return lines;
    while (std::getline(in, line)) lines.insert(line);
    return lines;
}

// Replaces the old stamp as a whole, so lines of entries that failed or left the manifest drop
// out. A failed entry is therefore tried again on the next run.
bool writeStamp(const fs::path& file, const std::set<std::string>& lines) {
    std::ofstream out(file, std::ios::trunc);
    out << kStampHeader << '\n';
    for (const auto& line : lines) out << line << '\n';
    return static_cast<bool>(out);
}

// An unchanged line is not enough to skip an entry, since its files may have been deleted. One
// missing output is enough to queue the whole entry.
bool outputsPresent(const fs::path& root, const ManifestEntry& entry) {
    auto outputs = outputsOf(entry);
    return std::all_of(outputs.begin(), outputs.end(), [&](const std::string& output) {
        // With an error code, exists reports a failed lookup as false instead of throwing, so the
        // entry is written again.
        std::error_code error;
        return fs::exists(root / output, error);
    });
}

// Shared by the workers, which hold the mutex while they add to either container. generate uses
// both without the lock, but only before the threads start and after they are joined.
struct Outcome {
    std::mutex mutex;
    std::set<std::string> doneLines;
    std::vector<std::string> errors;
};

// Each worker has its own Painter and writer; the workers share only the job list, the counter and
// the outcome.
void runWorker(const std::vector<const ManifestEntry*>& jobs, std::atomic<size_t>& next,
               const fs::path& root, const fs::path& fontFolder, Outcome& outcome) {
    Painter painter(fontFolder / kLabelFont);
    StandInWriter writer(root, fontFolder, painter);
    // The atomic increment hands each index to one worker. A worker stops at the first index past
    // the end, so the counter may finish above jobs.size().
    for (size_t i = next++; i < jobs.size(); i = next++) {
        // Without the font, each job taken still records one error, which keeps the written count
        // in generate right.
        std::string error =
            painter.ready() ? writer.write(*jobs[i]) : "label font cannot be opened";
        // Taken after the write, so drawing runs in parallel and only the bookkeeping waits.
        std::lock_guard lock(outcome.mutex);
        if (error.empty()) {
            outcome.doneLines.insert(jobs[i]->line);
        } else {
            outcome.errors.push_back(error);
        }
    }
}

void runJobs(const std::vector<const ManifestEntry*>& jobs, const fs::path& root,
             const fs::path& fontFolder, Outcome& outcome) {
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    // With 16 cores and 3 jobs the result is 8, then 3.
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
    workers = std::min<unsigned>(workers, static_cast<unsigned>(jobs.size()));
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) {
        threads.emplace_back(runWorker, std::cref(jobs), std::ref(next), std::cref(root),
                             std::cref(fontFolder), std::ref(outcome));
    }
    // The threads hold references to next and to the caller's objects, so they must end before
    // this function returns.
    for (auto& thread : threads) thread.join();
}

int generate(const fs::path& generator, const fs::path& manifestFolder, const fs::path& root,
             const fs::path& fontFolder) {
    Manifest manifest = readManifestFolder(manifestFolder);
    for (const auto& error : manifest.errors) std::fprintf(stderr, "standins: %s\n", error.c_str());
    for (const auto& conflict : manifest.conflicts) {
        std::fprintf(stderr, "standins: warning: %s\n", conflict.c_str());
    }

    std::error_code failure;
    fs::create_directories(root, failure);
    // Tests the error code because create_directories also returns false when the folder already
    // exists.
    if (failure) {
        std::fprintf(stderr, "standins: cannot make %s: %s\n", root.c_str(),
                     failure.message().c_str());
        return 1;
    }
    auto stampFile = root / kStampFile;
    auto stamped = readStamp(stampFile, generator);

    Outcome outcome;
    std::vector<const ManifestEntry*> jobs;
    for (const auto& entry : manifest.entries) {
        if (stamped.count(entry.line) != 0 && outputsPresent(root, entry)) {
            outcome.doneLines.insert(entry.line);
        } else {
            // Points into manifest.entries, which must not grow or move until the jobs are done.
            jobs.push_back(&entry);
        }
    }
    if (!jobs.empty()) runJobs(jobs, root, fontFolder, outcome);

    for (const auto& error : outcome.errors) std::fprintf(stderr, "standins: %s\n", error.c_str());
    if (!writeStamp(stampFile, outcome.doneLines)) {
        std::fprintf(stderr, "standins: cannot write %s\n", stampFile.c_str());
        return 1;
    }
    // A job adds at most one error, so the difference is the number of jobs that succeeded.
    std::printf("standins: %zu entries, %zu written\n", manifest.entries.size(),
                jobs.size() - outcome.errors.size());
    // Conflicts are only warnings, but a manifest error gives exit code 1 even though the readable
    // entries were still handled.
    return manifest.errors.empty() && outcome.errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: qv_standins <manifest-folder> <asset-root> <font-folder>\n");
        return 2;
    }
    // IMG_Init returns the set of formats it has ready, so the PNG bit is tested rather than the
    // whole value.
    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "standins: SDL_ttf or SDL_image cannot start: %s\n", SDL_GetError());
        return 1;
    }
    int result = generate(argv[0], argv[1], argv[2], argv[3]);
    IMG_Quit();
    TTF_Quit();
    return result;
}
