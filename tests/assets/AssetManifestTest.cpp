/*
 * Holds the asset manifest against the string literals in the game's sources, against the starting
 * data, and against the files in the build's asset folder. The first two tests gather sets of
 * paths and ask ManifestIndex which of them are absent. The third sends each entry to the check
 * for its kind: pictures are set aside and decoded on worker threads, the other kinds load one
 * after another on the test's own thread. A check returns an empty string for success and a
 * message otherwise, so one run can report many broken entries together.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "engine/graphics/ImageFile.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "tools/standins/Manifest.h"

namespace fs = std::filesystem;
using standins::AssetKind;
using standins::ManifestEntry;

namespace {

const fs::path kSourceDir = QV_SOURCE_DIR;
const fs::path kAssetDir = QV_TEST_ASSET_DIR;
const char* const kGameFolders[] = {"app", "save", "ui", "scenes"};
const char* const kStartingData = "CasterPlist.plist";
// A starting-data key whose text names an asset without its folder or extension, which the game
// adds; an empty extension means a skeleton stem.
struct StemKey {
    const char* key;
    const char* folder;
    const char* extension;
};
// A text "a01" under img becomes the skeleton stem "agent/a01", while "a01" under fansPic becomes
// the picture path "a01.png".
const StemKey kStemKeys[] = {
    {"clothes_action", "", ""}, {"img", "agent/", ""}, {"fansPic", "", ".png"}};

bool looksLikeAssetPath(const std::string& text) {
    // The whole text has to match. Folder names take no dots and a file name starts with a letter
    // or digit, so "../a.png" and a bare ".png" fail. A frame pattern such as "fire%d.png" fails
    // too, because of its percent sign.
    static const std::regex kAssetPath(
        R"(([A-Za-z0-9_-]+/)*[A-Za-z0-9][A-Za-z0-9_.-]*\.(png|json|atlas|plist|mp3|wav|ttc|otf))");
    // The starting data is named in the code like an asset and would fit the pattern, so it is
    // excluded by name and the manifest need not list it.
    return text != kStartingData && std::regex_match(text, kAssetPath);
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const auto& line : lines) joined += "\n  " + line;
    return joined;
}

// Every path the manifest makes, and the names the sheets hold.
struct ManifestIndex {
    // Read as a member initialiser, so the entries are already there when the constructor body
    // indexes them.
    standins::Manifest manifest = standins::readManifestFolder(kSourceDir / "assets" / "manifest");
    std::set<std::string> paths;
    std::set<std::string> skeletonStems;

    ManifestIndex() {
        for (const auto& entry : manifest.entries) {
            for (const auto& output : standins::outputsOf(entry)) paths.insert(output);
            // Frame names count as known paths, so code that names a single frame of a sheet
            // passes like code that names a file.
            if (entry.kind == AssetKind::Sheet) {
                for (const auto& name : standins::frameNames(entry)) paths.insert(name);
            }
            // A skeleton's path has no extension, which is the form the starting data's stems
            // take.
            if (entry.kind == AssetKind::Skeleton) skeletonStems.insert(entry.path);
        }
    }

    // The result is sorted and free of repeats because `named` is a set.
    std::vector<std::string> missing(const std::set<std::string>& named) const {
        std::vector<std::string> absent;
        for (const auto& path : named) {
            if (paths.count(path) == 0) absent.push_back(path);
        }
        return absent;
    }
};

std::set<std::string> assetPathsInSources() {
    // Captures the text between two quotes on one line, stepping over escaped characters so that
    // \" does not end it. Comments are not told apart from code, so a quoted path in a comment
    // counts too. Quoted include names are captured as well but drop out later, as .h is not an
    // asset extension.
    static const std::regex kLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::set<std::string> found;
    for (const char* folder : kGameFolders) {
        fs::path root = kSourceDir / folder;
        if (!fs::exists(root)) continue;
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            auto extension = item.path().extension();
            if (extension != ".h" && extension != ".cpp") continue;
            std::ifstream in(item.path());
            std::stringstream text;
            text << in.rdbuf();
            // The match iterator keeps referring to this string, so it has to be a named variable
            // that lives through the loop.
            std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), kLiteral), end; it != end;
                 ++it) {
                if (looksLikeAssetPath((*it)[1])) found.insert((*it)[1]);
            }
        }
    }
    return found;
}

// Walks the starting data: every text that looks like a path, and the assets named by stem keys.
void collectDataPaths(const engine::Value& value, std::set<std::string>& paths,
                      std::set<std::string>& stems) {
    if (value.isText() && looksLikeAssetPath(value.asString())) paths.insert(value.asString());
    if (const auto* list = value.list()) {
        for (const auto& element : *list) collectDataPaths(element, paths, stems);
    }
    const auto* dict = value.dict();
    // Lists are done by now and a plain value has no children, so only dictionaries go on.
    if (dict == nullptr) return;
    for (const auto& [key, element] : *dict) {
        for (const auto& stemKey : kStemKeys) {
            // An empty text names no asset; without this test an empty img would ask for the stem
            // "agent/".
            if (key != stemKey.key || !element.isText() || element.asString().empty()) continue;
            std::string path = stemKey.folder + element.asString() + stemKey.extension;
            (*stemKey.extension == '\0' ? stems : paths).insert(path);
        }
        // Runs for the stem keys too, so nested values are reached and a text there that already
        // reads as a full path is collected as it stands.
        collectDataPaths(element, paths, stems);
    }
}

// The build's asset root as the only root while a test loads stand-ins through the layer.
class BuildAssetRoot {
  public:
    // The old roots are copied before the new one is set, so the destructor can restore them even
    // when a failed assertion leaves the test early.
    BuildAssetRoot() : previous_(engine::FileUtils::instance().assetRoots()) {
        engine::FileUtils::instance().setAssetRoots({kAssetDir});
    }
    ~BuildAssetRoot() { engine::FileUtils::instance().setAssetRoots(previous_); }
    // A copy's destructor would put the old roots back while the original object still relies on
    // the new one.
    BuildAssetRoot(const BuildAssetRoot&) = delete;
    BuildAssetRoot& operator=(const BuildAssetRoot&) = delete;

  private:
    std::vector<fs::path> previous_;
};

// Decodes with the layer's picture decoder from the build's asset root. Safe on any thread, so the
// hundreds of pictures are checked in parallel.
std::string checkPicture(const std::string& path, int width, int height) {
    auto file = engine::FileUtils::instance().resolveAsset(path);
    if (!file) return path + ": is missing";
    std::string error;
    auto picture = engine::decodePictureFile(*file, &error);
    if (!picture) return path + ": does not decode: " + error;
    if (picture->width == width && picture->height == height) return {};
    // Gives the size found rather than the size wanted; the caller puts the manifest place in
    // front, where the wanted size can be read.
    return path + ": is " + std::to_string(picture->width) + "x" + std::to_string(picture->height);
}

std::vector<std::string> checkPicturesInParallel(
    const std::vector<const ManifestEntry*>& pictures) {
    constexpr unsigned kMaxWorkers = 8;
    // Sized before the workers start and not resized while they run. Each worker writes only to
    // the indices it drew, so the strings need no lock, and the failures keep the manifest's order
    // however the threads interleave.
    std::vector<std::string> failures(pictures.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter hands out each index once. With 3 pictures and 4 workers, a worker
        // that draws 3 or more finds it past the end and stops.
        for (std::size_t i = next++; i < pictures.size(); i = next++) {
            const ManifestEntry& entry = *pictures[i];
            auto failure = checkPicture(entry.path, entry.width, entry.height);
            if (!failure.empty()) failures[i] = entry.where + ": " + failure;
        }
        // Called by the worker itself after its last picture, since the state it releases belongs
        // to the calling thread.
        engine::releaseDecoderThreadState();
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into one
    // worker and caps large machines at eight.
    for (unsigned i = 0; i < std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
         ++i) {
        workers.emplace_back(work);
    }
    // The workers use this function's locals by reference, so all of them must end before the
    // results are read or the function returns.
    for (auto& worker : workers) worker.join();
    // Slots still empty belong to pictures that passed; what remains are the messages.
    std::erase(failures, std::string());
    return failures;
}

// Builds the skeleton node the game would: it holds every animation and shows its W x H page.
std::string checkSkeleton(const ManifestEntry& entry) {
    auto node =
        engine::SkeletonNode::create(standins::skeletonJson(entry), standins::skeletonAtlas(entry));
    const engine::Size size{static_cast<float>(entry.width), static_cast<float>(entry.height)};
    std::string failure;
    // Once a failure is recorded the later steps are skipped. That keeps the first message and
    // also keeps a null node from being used below.
    if (node == nullptr || node->size() != size) failure = "skeleton does not load at its size";
    for (const auto& name : entry.animations) {
        if (failure.empty() && !node->hasAnimation(name)) failure = "lacks animation " + name;
    }
    if (failure.empty() &&
        (node->pagePicture() == nullptr || node->pagePicture()->size() != size)) {
        failure = "page picture does not load at its size";
    }
    // Drops the textures after each skeleton, so they do not pile up over the manifest or serve a
    // later entry from the cache.
    engine::TextureCache::instance().releaseAll();
    return failure.empty() ? failure : entry.path + ": " + failure;
}

// Reads the sheet through the sprite-frame cache: its picture loads and every frame lies on it.
std::string checkSheet(const ManifestEntry& entry) {
    auto& frames = engine::SpriteFrameCache::instance();
    // Frames left over from an earlier sheet could answer to the same names and hide a sheet that
    // lacks them.
    frames.removeAll();
    std::string failure;
    if (!frames.loadSheet(entry.path)) failure = entry.path + ": does not load";
    for (const auto& name : standins::frameNames(entry)) {
        if (!failure.empty()) break;
        auto frame = frames.frame(name);
        // The null test comes first because the next branch reads through the frame. A frame may
        // touch the picture's edge: one 90 wide starting at x 810 fits a picture 900 wide but not
        // one 899 wide.
        if (!frame) {
            failure = entry.path + ": lacks frame " + name;
        } else if (frame->rect.size != engine::Size{static_cast<float>(entry.width),
                                                    static_cast<float>(entry.height)} ||
                   frame->rect.maxX() > frame->texture->size().width ||
                   frame->rect.maxY() > frame->texture->size().height) {
            failure = entry.path + ": frame " + name + " is not a " + std::to_string(entry.width) +
                      "x" + std::to_string(entry.height) + " part of the picture";
        }
    }
    frames.removeAll();
    engine::TextureCache::instance().releaseAll();
    return failure;
}

std::string checkSound(const ManifestEntry& entry) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // SDL_LoadWAV reads WAV data whatever the file is called, so a sound entry whose path ends in
    // .mp3 passes only if its file holds WAV data.
    if (SDL_LoadWAV((kAssetDir / entry.path).c_str(), &format, &samples, &length) == nullptr) {
        return entry.path + ": does not load as a sound";
    }
    // SDL allocated the buffer, so SDL has to free it; after a failed load there is nothing to
    // free.
    SDL_FreeWAV(samples);
    return {};
}

std::string checkFont(const ManifestEntry& entry) {
    constexpr int kPointSize = 30;
    // Needs TTF_Init to have run, which the loading test does before its first check. The font is
    // closed here, ahead of that test's TTF_Quit.
    TTF_Font* font = TTF_OpenFont((kAssetDir / entry.path).c_str(), kPointSize);
    if (font == nullptr) return entry.path + ": does not open as a font";
    TTF_CloseFont(font);
    return {};
}

std::string checkEntry(const ManifestEntry& entry) {
    // Has no default case, so a compiler can warn when a new kind is added without a check.
    switch (entry.kind) {
        case AssetKind::Picture:
            return checkPicture(entry.path, entry.width, entry.height);
        case AssetKind::Skeleton:
            return checkSkeleton(entry);
        case AssetKind::Sheet:
            return checkSheet(entry);
        case AssetKind::Sound:
            return checkSound(entry);
        case AssetKind::Font:
            return checkFont(entry);
    }
    return "unknown kind";
}

TEST(AssetManifestTest, EveryAssetTheCodeNamesIsInTheManifest) {
    ManifestIndex index;
    auto missing = index.missing(assetPathsInSources());
    EXPECT_TRUE(missing.empty()) << "named in the code but not in assets/manifest:"
                                 << joinLines(missing);
}

TEST(AssetManifestTest, EveryAssetTheStartingDataNamesIsInTheManifest) {
    fs::path data = kAssetDir / kStartingData;
    // Absent starting data skips the test, while data that is there but cannot be read fails it.
    if (!fs::exists(data)) GTEST_SKIP() << "no starting data at " << data;
    auto startingData = engine::plist::readFile(data);
    ASSERT_TRUE(startingData) << data;
    ManifestIndex index;
    std::set<std::string> paths;
    std::set<std::string> stems;
    collectDataPaths(engine::Value(std::move(*startingData)), paths, stems);
    auto missing = index.missing(paths);
    // Stems are looked up among the skeleton entries alone, so a picture or sheet with a similar
    // path cannot satisfy them.
    for (const auto& stem : stems) {
        if (index.skeletonStems.count(stem) == 0) missing.push_back(stem + " (skeleton)");
    }
    EXPECT_TRUE(missing.empty()) << "named in the starting data but not in assets/manifest:"
                                 << joinLines(missing);
}

TEST(AssetManifestTest, EveryManifestEntryWasMadeAndLoads) {
    ManifestIndex index;
    // Manifest errors do not stop the test, so they appear together with the broken files. An
    // empty manifest does stop it, as it would otherwise pass with nothing checked.
    EXPECT_TRUE(index.manifest.errors.empty())
        << "manifest errors:" << joinLines(index.manifest.errors);
    EXPECT_TRUE(index.manifest.conflicts.empty())
        << "manifest conflicts:" << joinLines(index.manifest.conflicts);
    ASSERT_FALSE(index.manifest.entries.empty());
    BuildAssetRoot root;
    // No assertion after this one returns early, so TTF_Quit is reached whenever the start
    // succeeded.
    ASSERT_EQ(TTF_Init(), 0);
    std::vector<const ManifestEntry*> pictures;
    std::vector<std::string> failures;
    for (const auto& entry : index.manifest.entries) {
        if (entry.kind == AssetKind::Picture) {
            // The pointer stays valid because the index outlives the workers and its entries are
            // not changed after reading.
            pictures.push_back(&entry);
        } else if (auto failure = checkEntry(entry); !failure.empty()) {
            failures.push_back(entry.where + ": " + failure);
        }
    }
    // Starts only after the loop, so the workers do not overlap with the skeleton and sheet
    // checks, which empty shared caches.
    auto pictureFailures = checkPicturesInParallel(pictures);
    failures.insert(failures.end(), pictureFailures.begin(), pictureFailures.end());
    TTF_Quit();
    EXPECT_TRUE(failures.empty()) << "stand-ins missing or broken under " << kAssetDir << ":"
                                  << joinLines(failures);
}

}  // namespace
