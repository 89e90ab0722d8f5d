// Reading and writing a save-sized property list: ours next to pugixml's bare parse and save of
// the same text, and libplist. The targets: our read + write within 2x of pugixml's parse + save,
// and at least 3x faster than libplist (see the ratio counters of BM_RoundTripRatios).
#include <benchmark/benchmark.h>
#include <plist/plist.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <pugixml.hpp>
#include <string>

#include "GeneratedSave.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

namespace {

using engine::ValueDict;
namespace plist = engine::plist;

struct Document {
    ValueDict root;
    std::string text;
    const char* source;
};

// The starting data once the build has made it; until then a generated file of its shape.
const Document& document() {
    static const Document loaded = [] {
        const std::filesystem::path startingData =
            std::filesystem::path(QV_BENCH_ASSET_DIR) / "CasterPlist.plist";
        engine::Log::setEchoToStderr(false);
        std::optional<ValueDict> root;
        if (engine::FileUtils::fileExists(startingData)) root = plist::readFile(startingData);
        engine::Log::setEchoToStderr(true);
        const char* source = root ? "starting data" : "generated";
        if (!root) root = bench::generatedSave();
        std::string text = plist::serialize(*root);
        return Document{std::move(*root), std::move(text), source};
    }();
    return loaded;
}

void describe(benchmark::State& state) {
    const Document& doc = document();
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

void pugiRead(pugi::xml_document& xml, const std::string& text) {
    pugi::xml_parse_result parsed = xml.load_buffer(text.data(), text.size());
    benchmark::DoNotOptimize(parsed);
}
void pugiWrite(const pugi::xml_document& xml) {
    StringWriter writer;
    writer.out.reserve(document().text.size());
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
void BM_PugixmlParse(benchmark::State& state) {
    pugi::xml_document xml;
    for (auto _ : state) pugiRead(xml, document().text);
    describe(state);
}
void BM_PugixmlSave(benchmark::State& state) {
    pugi::xml_document xml;
    xml.load_buffer(document().text.data(), document().text.size());
    for (auto _ : state) pugiWrite(xml);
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

// One whole cycle of each library: read the text, write it back, let the tree go.
void ourRoundTrip() {
    const std::optional<ValueDict> root = plist::parse(document().text);
    ourWrite(*root);
}
void pugixmlRoundTrip() {
    pugi::xml_document xml;
    pugiRead(xml, document().text);
    pugiWrite(xml);
}
void libplistRoundTrip() {
    plist_t root = libplistRead(document().text);
    libplistWrite(root);
    plist_free(root);
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds of the fastest of a few cycles after one untimed run: the untimed run keeps a cycle
// from paying for heap work the previous library left behind, and the fastest run is the one least
// disturbed by the rest of a busy machine.
template <typename Cycle>
double fastestCycle(Cycle cycle) {
    constexpr int kTimedRuns = 3;
    cycle();
    double fastest = std::numeric_limits<double>::max();
    for (int i = 0; i < kTimedRuns; ++i) {
        const double start = threadSeconds();
        cycle();
        fastest = std::min(fastest, threadSeconds() - start);
    }
    return fastest;
}

// The targets, measured side by side: each iteration runs all three, and the fastest of all
// iterations counts for each.
void BM_RoundTripRatios(benchmark::State& state) {
    double ours = std::numeric_limits<double>::max();
    double pugixml = ours;
    double libplist = ours;
    for (auto _ : state) {
        ours = std::min(ours, fastestCycle(ourRoundTrip));
        pugixml = std::min(pugixml, fastestCycle(pugixmlRoundTrip));
        libplist = std::min(libplist, fastestCycle(libplistRoundTrip));
    }
    constexpr double kMilliseconds = 1e3;
    state.counters["ours_ms"] = ours * kMilliseconds;
    state.counters["pugixml_ms"] = pugixml * kMilliseconds;
    state.counters["libplist_ms"] = libplist * kMilliseconds;
    state.counters["ours/pugixml(<=2)"] = ours / pugixml;
    state.counters["libplist/ours(>=3)"] = libplist / ours;
    describe(state);
}

constexpr auto kUnit = benchmark::kMillisecond;

}  // namespace

BENCHMARK(BM_OurRead)->Unit(kUnit);
BENCHMARK(BM_PugixmlParse)->Unit(kUnit);
BENCHMARK(BM_LibplistRead)->Unit(kUnit);
BENCHMARK(BM_OurWrite)->Unit(kUnit);
BENCHMARK(BM_PugixmlSave)->Unit(kUnit);
BENCHMARK(BM_LibplistWrite)->Unit(kUnit);
BENCHMARK(BM_OurReadFile)->Unit(kUnit);
BENCHMARK(BM_OurWriteFile)->Unit(kUnit);
BENCHMARK(BM_RoundTripRatios)->Unit(kUnit)->MinTime(2.0);
