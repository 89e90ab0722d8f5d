// Reading and writing a save-sized property list: ours next to pugixml's parse and save of the
// same text with the same parse options, and libplist. Each round trip is measured warm (the
// fastest of many in a process that has done it before) and cold (the first one of a fresh
// process, as the game's start-up does it). The targets, warm: our read + write within 2x of
// pugixml's parse + save, and at least 3x faster than libplist (see BM_RoundTripRatios).
#include <benchmark/benchmark.h>
#include <plist/plist.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ColdRoundTrip.h"
#include "GeneratedSave.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/PropertyList.h"

namespace {

using engine::ValueDict;
namespace plist = engine::plist;

const bench::SaveDocument& document() {
    return bench::saveDocument();
}

void describe(benchmark::State& state) {
    const bench::SaveDocument& doc = document();
    state.SetLabel(std::string(doc.source) + ", " + std::to_string(doc.text.size() / 1024) +
                   " KiB");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(doc.text.size()));
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

void ourRead(const std::string& text) {
    std::optional<ValueDict> root = plist::parse(text);
    benchmark::DoNotOptimize(root);
}
void ourWrite(const ValueDict& root) {
    std::string text = plist::serialize(root);
    benchmark::DoNotOptimize(text);
}

// The options our reader parses with, so both parsers do the same work.
constexpr unsigned kPugixmlOptions =
    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

void pugiRead(pugi::xml_document& xml, const std::string& text) {
    pugi::xml_parse_result parsed =
        xml.load_buffer(text.data(), text.size(), kPugixmlOptions, pugi::encoding_utf8);
    benchmark::DoNotOptimize(parsed);
}
void pugiWrite(const pugi::xml_document& xml, std::size_t expectedSize) {
    StringWriter writer;
    writer.out.reserve(expectedSize);
    xml.save(writer);
    benchmark::DoNotOptimize(writer.out);
}

plist_t libplistRead(const std::string& text) {
    plist_t root = nullptr;
    plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &root);
    return root;
}
void libplistWrite(plist_t root) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    benchmark::DoNotOptimize(xml);
    plist_to_xml_free(xml);
}

void BM_OurRead(benchmark::State& state) {
    for (auto _ : state) ourRead(document().text);
    describe(state);
}
void BM_OurWrite(benchmark::State& state) {
    for (auto _ : state) ourWrite(document().root);
    describe(state);
}
// A write into the last write's text, as the store makes it, instead of into new memory.
void BM_OurWriteOverOldText(benchmark::State& state) {
    std::string text;
    for (auto _ : state) {
        text = *plist::serializeWithin(document().root, std::numeric_limits<std::size_t>::max(),
                                       std::move(text));
        benchmark::DoNotOptimize(text);
    }
    describe(state);
}
// What a read of an unchanged save costs instead of a parse: a copy of the kept tree.
void BM_OurTreeCopy(benchmark::State& state) {
    for (auto _ : state) {
        ValueDict copy = document().root;
        benchmark::DoNotOptimize(copy);
    }
    describe(state);
}
// What a write keeps for the next read, between two saves that differ in one slot's money: the
// old tree let go and the new one copied into new memory, or the new one assigned over the old.
const ValueDict& documentAfterAPurchase() {
    static const ValueDict changed = [] {
        engine::Value root(document().root);
        if (engine::Value* money = root.findPath("allSave/0/money")) *money = engine::Value("1");
        return *root.dict();
    }();
    return changed;
}
void BM_KeptTreeCopied(benchmark::State& state) {
    ValueDict kept = document().root;
    bool changed = false;
    for (auto _ : state) {
        changed = !changed;
        ValueDict copy = changed ? documentAfterAPurchase() : document().root;
        kept = std::move(copy);
        benchmark::DoNotOptimize(kept);
    }
    describe(state);
}
void BM_KeptTreeAssignedOver(benchmark::State& state) {
    ValueDict kept = document().root;
    bool changed = false;
    for (auto _ : state) {
        changed = !changed;
        engine::assignReusing(kept, changed ? documentAfterAPurchase() : document().root);
        benchmark::DoNotOptimize(kept);
    }
    describe(state);
}
void BM_PugixmlParse(benchmark::State& state) {
    pugi::xml_document xml;
    for (auto _ : state) pugiRead(xml, document().text);
    describe(state);
}
void BM_PugixmlSave(benchmark::State& state) {
    pugi::xml_document xml;
    pugiRead(xml, document().text);
    for (auto _ : state) pugiWrite(xml, document().text.size());
    describe(state);
}
void BM_LibplistRead(benchmark::State& state) {
    for (auto _ : state) plist_free(libplistRead(document().text));
    describe(state);
}
void BM_LibplistWrite(benchmark::State& state) {
    plist_t root = libplistRead(document().text);
    for (auto _ : state) libplistWrite(root);
    plist_free(root);
    describe(state);
}

// Whole files, as the game uses them: the write includes the syncs that make it durable.
std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / ("qv-bench-" + std::to_string(::getpid())) /
           "CasterPlist.plist";
}
void BM_OurReadFile(benchmark::State& state) {
    const std::filesystem::path path = benchFile();
    plist::writeFile(document().root, path);
    for (auto _ : state) benchmark::DoNotOptimize(plist::readFile(path));
    std::filesystem::remove_all(path.parent_path());
    describe(state);
}
void BM_OurWriteFile(benchmark::State& state) {
    const std::filesystem::path path = benchFile();
    for (auto _ : state) benchmark::DoNotOptimize(plist::writeFile(document().root, path));
    std::filesystem::remove_all(path.parent_path());
    describe(state);
}

// A save's write as the store makes it: the text written and synced, and a copy of the tree kept
// for the next read; one after the other, or the copy made while the disk takes the bytes.
void BM_WriteFileThenCopyTree(benchmark::State& state) {
    const std::filesystem::path path = benchFile();
    const std::string text = plist::serialize(document().root);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::writeFileAtomically(path, text));
        ValueDict kept = document().root;
        benchmark::DoNotOptimize(kept);
    }
    std::filesystem::remove_all(path.parent_path());
    describe(state);
}
void BM_CopyTreeWhileSyncing(benchmark::State& state) {
    const std::filesystem::path path = benchFile();
    const std::string text = plist::serialize(document().root);
    for (auto _ : state) {
        engine::StagedFile staged(path, text);
        ValueDict kept = document().root;
        benchmark::DoNotOptimize(kept);
        benchmark::DoNotOptimize(staged.sync() && staged.commit());
    }
    std::filesystem::remove_all(path.parent_path());
    describe(state);
}
// One whole cycle of each library: read the text, write it back, let the tree go.
void ourRoundTrip(const std::string& text) {
    const std::optional<ValueDict> root = plist::parse(text);
    ourWrite(*root);
}
void pugixmlRoundTrip(const std::string& text) {
    pugi::xml_document xml;
    pugiRead(xml, text);
    pugiWrite(xml, text.size());
}
void libplistRoundTrip(const std::string& text) {
    plist_t root = libplistRead(text);
    libplistWrite(root);
    plist_free(root);
}

struct Library {
    const char* name;
    void (*roundTrip)(const std::string&);
};
constexpr std::array<Library, 3> kLibraries = {
    {{"ours", ourRoundTrip}, {"pugixml", pugixmlRoundTrip}, {"libplist", libplistRoundTrip}}};

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds of the fastest of a few cycles after one untimed run: the untimed run keeps a cycle
// from paying for heap work the previous library left behind, and the fastest run is the one least
// disturbed by the rest of a busy machine.
double fastestWarmCycle(const Library& library) {
    constexpr int kTimedRuns = 3;
    const std::string& text = document().text;
    library.roundTrip(text);
    double fastest = std::numeric_limits<double>::max();
    for (int i = 0; i < kTimedRuns; ++i) {
        const double start = threadSeconds();
        library.roundTrip(text);
        fastest = std::min(fastest, threadSeconds() - start);
    }
    return fastest;
}

// The document where a fresh process can read it, written once.
const std::filesystem::path& documentFile() {
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("qv-bench-document-" + std::to_string(::getpid()) + ".plist");
        std::ofstream(path, std::ios::binary) << document().text;
        return path;
    }();
    return file;
}

// Runs this program again as a fresh process for one cold round trip and reads back its CPU
// seconds; a negative number when it failed.
double coldCycle(const Library& library) {
    int output[2];
    if (::pipe(output) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::string self = "/proc/self/exe";
    std::string flag = bench::kColdRoundTripFlag;
    std::string name = library.name;
    std::string file = documentFile().string();
    char* arguments[] = {self.data(), flag.data(), name.data(), file.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    std::string printed;
    char buffer[64];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(output[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::strtod(printed.c_str(), nullptr);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Warm and cold side by side: each iteration runs every library warm and in a fresh process;
// warm counts its fastest, cold its median.
void BM_RoundTripRatios(benchmark::State& state) {
    std::array<double, kLibraries.size()> warm;
    warm.fill(std::numeric_limits<double>::max());
    std::array<std::vector<double>, kLibraries.size()> cold;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kLibraries.size(); ++i) {
            warm[i] = std::min(warm[i], fastestWarmCycle(kLibraries[i]));
            const double seconds = coldCycle(kLibraries[i]);
            if (seconds < 0) {
                state.SkipWithError("the cold round trip's process failed");
                return;
            }
            cold[i].push_back(seconds);
        }
    }
    constexpr double kMilliseconds = 1e3;
    std::array<double, kLibraries.size()> coldMedian;
    for (std::size_t i = 0; i < kLibraries.size(); ++i) {
        coldMedian[i] = median(cold[i]);
        state.counters[std::string(kLibraries[i].name) + "_warm_ms"] = warm[i] * kMilliseconds;
        state.counters[std::string(kLibraries[i].name) + "_cold_ms"] =
            coldMedian[i] * kMilliseconds;
    }
    state.counters["warm ours/pugixml(<=2)"] = warm[0] / warm[1];
    state.counters["warm libplist/ours(>=3)"] = warm[2] / warm[0];
    state.counters["cold ours/pugixml"] = coldMedian[0] / coldMedian[1];
    state.counters["cold libplist/ours"] = coldMedian[2] / coldMedian[0];
    std::filesystem::remove(documentFile());
    describe(state);
}

constexpr auto kUnit = benchmark::kMillisecond;

}  // namespace

BENCHMARK(BM_OurRead)->Unit(kUnit);
BENCHMARK(BM_OurTreeCopy)->Unit(kUnit);
BENCHMARK(BM_KeptTreeCopied)->Unit(kUnit);
BENCHMARK(BM_KeptTreeAssignedOver)->Unit(kUnit);
BENCHMARK(BM_PugixmlParse)->Unit(kUnit);
BENCHMARK(BM_LibplistRead)->Unit(kUnit);
BENCHMARK(BM_OurWrite)->Unit(kUnit);
BENCHMARK(BM_OurWriteOverOldText)->Unit(kUnit);
BENCHMARK(BM_PugixmlSave)->Unit(kUnit);
BENCHMARK(BM_LibplistWrite)->Unit(kUnit);
BENCHMARK(BM_OurReadFile)->Unit(kUnit);
BENCHMARK(BM_OurWriteFile)->Unit(kUnit);
BENCHMARK(BM_WriteFileThenCopyTree)->Unit(kUnit)->UseRealTime();
BENCHMARK(BM_CopyTreeWhileSyncing)->Unit(kUnit)->UseRealTime();
BENCHMARK(BM_RoundTripRatios)->Unit(kUnit)->Iterations(7);

int bench::runColdRoundTrip(const char* library, const char* documentFile) {
    std::ifstream in(documentFile, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    for (const Library& known : kLibraries) {
        if (std::string_view(known.name) != library) continue;
        const double start = threadSeconds();
        known.roundTrip(text);
        std::printf("%.9f\n", threadSeconds() - start);
        return 0;
    }
    return 1;
}
