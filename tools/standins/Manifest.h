#pragma once

// The asset manifest: assets/manifest/*.txt, one asset per line. Shared by the stand-in generator
// and the asset tests, so both read the lines the same way.
//
//   picture <path> <width> <height> [selected|grey|black|frame] [clear-top=<rows>]
//   skeleton <stem> <width> <height> <anim1,anim2,...>
//   sheet <plist-path> <picture-path> <frame-pattern> <first> <last> <width> <height>
//         [clear-top=<rows>]
//   sound <path>
//   font <path> <system-font-file-name>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace standins {

enum class AssetKind { Picture, Skeleton, Sheet, Sound, Font };

// How a stand-in picture is drawn: labelled in its folder's colour, lighter for the selected state
// of a button, grey for a disabled one, plain black for covers, masks and shadows, or a frame: a
// labelled border around a transparent window, for a picture drawn over another that must show.
enum class PictureLook { Labelled, Selected, Grey, Black, Frame };

struct ManifestEntry {
    AssetKind kind = AssetKind::Picture;
    std::string path;  // picture, sound or font path; skeleton stem; sheet plist
    std::string sheetPicture;
    std::string framePattern;  // holds one "%d", replaced by the frame number
    int firstFrame = 0;
    int lastFrame = 0;
    int width = 0;
    int height = 0;
    PictureLook look = PictureLook::Labelled;
    // Pictures and each frame of a sheet: this many rows at the top are left transparent, for a
    // picture that lies over the top bar and must leave the bar's band clear as the game's art
    // does.
    int clearTop = 0;
    std::vector<std::string> animations;
    std::string systemFont;
    std::string line;   // the fields joined by single blanks: what the stamp compares
    std::string where;  // "file.txt:12", for messages
};

struct Manifest {
    std::vector<ManifestEntry> entries;
    std::vector<std::string> errors;  // malformed lines, unreadable files
    std::vector<std::string>
        conflicts;  // one output given twice by lines that differ; the first wins
};

inline constexpr std::string_view kFrameNumberMark = "%d";
inline constexpr int kMaxPictureSide = 8192;
inline constexpr int kMaxFrames = 1024;

// A relative path inside the asset root: no root, no "..", no empty or dot parts, plain characters.
inline bool isSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-' || c == '.' || c == '/';
        if (!plain) return false;
    }
    std::string_view rest = path;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        auto part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

inline std::string fileNameOf(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

inline std::string folderOf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Frame names are made by plain text replacement: the pattern never reaches a formatting call.
inline std::string frameName(const ManifestEntry& sheet, int frame) {
    std::string name = sheet.framePattern;
    auto mark = name.find(kFrameNumberMark);
    if (mark != std::string::npos)
        name.replace(mark, kFrameNumberMark.size(), std::to_string(frame));
    return name;
}

inline std::vector<std::string> frameNames(const ManifestEntry& sheet) {
    std::vector<std::string> names;
    for (int frame = sheet.firstFrame; frame <= sheet.lastFrame; ++frame) {
        names.push_back(frameName(sheet, frame));
    }
    return names;
}

inline std::string skeletonJson(const ManifestEntry& e) {
    return e.path + ".json";
}
inline std::string skeletonAtlas(const ManifestEntry& e) {
    return e.path + ".atlas";
}
inline std::string skeletonPicture(const ManifestEntry& e) {
    return e.path + ".png";
}

// Every file an entry puts into the asset root, relative to it.
inline std::vector<std::string> outputsOf(const ManifestEntry& e) {
    switch (e.kind) {
        case AssetKind::Skeleton:
            return {skeletonJson(e), skeletonAtlas(e), skeletonPicture(e)};
        case AssetKind::Sheet:
            return {e.path, e.sheetPicture};
        default:
            return {e.path};
    }
}

namespace detail {

inline std::vector<std::string> splitFields(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

inline bool readInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

inline bool readSize(const std::string& w, const std::string& h, ManifestEntry& e) {
    return readInt(w, 1, kMaxPictureSide, e.width) && readInt(h, 1, kMaxPictureSide, e.height);
}

inline bool readLook(const std::string& text, PictureLook& look) {
    static const std::map<std::string, PictureLook, std::less<>> kLooks = {
        {"selected", PictureLook::Selected},
        {"grey", PictureLook::Grey},
        {"black", PictureLook::Black},
        {"frame", PictureLook::Frame}};
    auto found = kLooks.find(text);
    if (found == kLooks.end()) return false;
    look = found->second;
    return true;
}

inline constexpr std::string_view kClearTopOption = "clear-top=";

// A clear band, at most once; it leaves at least one row drawn.
inline bool readClearTop(const std::string& field, ManifestEntry& e) {
    return e.clearTop == 0 &&
           readInt(field.substr(kClearTopOption.size()), 1, e.height - 1, e.clearTop);
}

// The optional fields of a picture line: a look and a clear band, each at most once.
inline std::string readPictureOptions(const std::vector<std::string>& f, ManifestEntry& e) {
    bool lookGiven = false;
    for (std::size_t i = 4; i < f.size(); ++i) {
        if (f[i].starts_with(kClearTopOption)) {
            if (!readClearTop(f[i], e)) return "bad clear-top band '" + f[i] + "'";
        } else if (lookGiven || !readLook(f[i], e.look)) {
            return "unknown look '" + f[i] + "'";
        } else {
            lookGiven = true;
        }
    }
    return {};
}

inline bool readAnimations(const std::string& list, std::vector<std::string>& out) {
    std::string_view rest = list;
    while (!rest.empty()) {
        auto comma = rest.find(',');
        auto name = rest.substr(0, comma);
        if (name.empty()) return false;
        out.emplace_back(name);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
        if (rest.empty()) return false;
    }
    return !out.empty();
}

inline bool isSafeFileName(std::string_view name) {
    return isSafeAssetPath(name) && name.find('/') == std::string_view::npos;
}

// Fills `e` from the fields of one line; returns the reason when the line is malformed.
inline std::string parseFields(const std::vector<std::string>& f, ManifestEntry& e) {
    const std::string& kind = f[0];
    if (kind == "picture") {
        if (f.size() < 4 || f.size() > 6) {
            return "picture takes <path> <width> <height> [look] [clear-top=<rows>]";
        }
        e.kind = AssetKind::Picture;
        e.path = f[1];
        if (!readSize(f[2], f[3], e)) return "bad picture size";
        if (auto problem = readPictureOptions(f, e); !problem.empty()) return problem;
    } else if (kind == "skeleton") {
        if (f.size() != 5) return "skeleton takes <stem> <width> <height> <animations>";
        e.kind = AssetKind::Skeleton;
        e.path = f[1];
        if (!readSize(f[2], f[3], e)) return "bad skeleton size";
        if (!readAnimations(f[4], e.animations)) return "bad animation list";
    } else if (kind == "sheet") {
        if (f.size() != 8 && f.size() != 9) {
            return "sheet takes <plist> <picture> <pattern> <first> <last> <width> <height> "
                   "[clear-top=<rows>]";
        }
        e.kind = AssetKind::Sheet;
        e.path = f[1];
        e.sheetPicture = f[2];
        e.framePattern = f[3];
        if (!isSafeAssetPath(e.sheetPicture)) return "unsafe sheet picture path";
        auto mark = e.framePattern.find(kFrameNumberMark);
        if (mark == std::string::npos ||
            e.framePattern.find('%', mark + kFrameNumberMark.size()) != std::string::npos ||
            e.framePattern.find('%') != mark) {
            return "frame pattern needs exactly one %d";
        }
        std::string sample = e.framePattern;
        sample.replace(mark, kFrameNumberMark.size(), "0");
        if (!isSafeAssetPath(sample)) return "unsafe frame pattern";
        if (!readInt(f[4], 0, kMaxFrames, e.firstFrame) ||
            !readInt(f[5], e.firstFrame, e.firstFrame + kMaxFrames, e.lastFrame)) {
            return "bad frame range";
        }
        if (!readSize(f[6], f[7], e)) return "bad frame size";
        if (f.size() == 9 && (!f[8].starts_with(kClearTopOption) || !readClearTop(f[8], e))) {
            return "bad clear-top band '" + f[8] + "'";
        }
    } else if (kind == "sound") {
        if (f.size() != 2) return "sound takes <path>";
        e.kind = AssetKind::Sound;
        e.path = f[1];
    } else if (kind == "font") {
        if (f.size() != 3) return "font takes <path> <system-font-file-name>";
        e.kind = AssetKind::Font;
        e.path = f[1];
        e.systemFont = f[2];
        if (!isSafeFileName(e.systemFont)) return "system font must be a plain file name";
    } else {
        return "unknown kind '" + kind + "'";
    }
    if (!isSafeAssetPath(e.path)) return "unsafe asset path '" + e.path + "'";
    return {};
}

inline std::string joinFields(const std::vector<std::string>& fields) {
    std::string joined;
    for (const auto& field : fields) {
        if (!joined.empty()) joined += ' ';
        joined += field;
    }
    return joined;
}

}  // namespace detail

// Reads one manifest text; `source` names it in messages.
inline void readManifestText(std::istream& in, const std::string& source, Manifest& out) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto fields = detail::splitFields(line);
        if (fields.empty()) continue;
        ManifestEntry entry;
        entry.where = source + ":" + std::to_string(number);
        if (auto problem = detail::parseFields(fields, entry); !problem.empty()) {
            out.errors.push_back(entry.where + ": " + problem);
            continue;
        }
        entry.line = detail::joinFields(fields);
        out.entries.push_back(std::move(entry));
    }
}

// Reads every *.txt of the folder, in name order. The same path twice is kept once when the lines
// agree and reported when they do not.
inline Manifest readManifestFolder(const std::filesystem::path& folder) {
    Manifest manifest;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.path().extension() == ".txt") files.push_back(item.path());
    }
    if (error) manifest.errors.push_back(folder.string() + ": " + error.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        if (!in) {
            manifest.errors.push_back(file.string() + ": cannot be read");
            continue;
        }
        readManifestText(in, file.filename().string(), manifest);
    }

    std::map<std::string, const ManifestEntry*> byOutput;
    std::vector<ManifestEntry> kept;
    for (auto& entry : manifest.entries) {
        bool duplicate = false;
        for (const auto& output : outputsOf(entry)) {
            auto [seen, added] = byOutput.emplace(output, &entry);
            if (added) continue;
            duplicate = true;
            if (seen->second->line != entry.line) {
                manifest.conflicts.push_back(entry.where + ": " + output + " already given at " +
                                             seen->second->where + " differently");
            }
        }
        if (!duplicate) kept.push_back(entry);
    }
    manifest.entries = std::move(kept);
    return manifest;
}

}  // namespace standins
