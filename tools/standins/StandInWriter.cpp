/*
 * Turns one manifest entry into placeholder files on disk: a picture, a skeleton with its atlas
 * and picture, a sheet with its property list, a silent sound, or a link to a system font.
 * StandInWriter::write picks the step by the entry's kind. The steps build their content with the
 * pure helpers in the unnamed namespace, or draw through the shared painter, and call prepare for
 * the target folder before anything is saved. Errors travel as text, with an empty text meaning
 * success, so each step stops at the first one that isn't empty.
 */
#include "tools/standins/StandInWriter.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace standins {
namespace {

constexpr int kSoundRate = 22050;
constexpr int kSoundChannels = 1;
constexpr int kSoundBits = 16;
constexpr double kSoundSeconds = 0.1;
// Written as the duration of each animation in a skeleton's text.
constexpr double kAnimationSeconds = 1.0;
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kGrey{150, 150, 150};
// The share of the way from a channel's value to 255 that a selected picture is moved.
constexpr float kSelectedLightening = 0.45f;
// A frame's border on each side: a 260-point frame leaves a 240-point picture fully in view.
constexpr int kFrameBorder = 10;

// Grey ignores the folder's colour and Selected lightens it; other looks keep it as it is. Black
// never gets here, because writePicture handles it first.
Colour fillFor(Colour folder, PictureLook look) {
    if (look == PictureLook::Grey) return kGrey;
    if (look != PictureLook::Selected) return folder;
    // With 0.45, a channel of 100 becomes 100 + 155 * 0.45 = 169.75, cut to 169. 255 stays 255, so
    // the cast back to Uint8 can't overflow.
    auto lighten = [](Uint8 v) {
        return static_cast<Uint8>(static_cast<float>(v) +
                                  (255.0f - static_cast<float>(v)) * kSelectedLightening);
    };
    return {lighten(folder.r), lighten(folder.g), lighten(folder.b)};
}

// Quotes pass through unchanged, which is enough because the results stand between tags, never
// inside attributes.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

// The name drawn on a stand-in: the file name without its extension, which every picture shares.
std::string shownName(const std::string& path) {
    std::string name = fileNameOf(path);
    // Only the last extension goes: "a.b.png" gives "a.b". A name whose only dot comes first, such
    // as ".png", is kept whole rather than becoming empty.
    auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string pointPair(int a, int b) {
    return "{" + std::to_string(a) + "," + std::to_string(b) + "}";
}

struct Grid {
    int columns = 1;
    int rows = 1;
};

// Picks a nearly square grid with room for count cells. For 5, the root 2.24 rounds up to 3
// columns, and (5 + 2) / 3 gives 2 rows, leaving one cell spare. The count must be at least 1,
// since the column count is a divisor.
Grid gridFor(int count) {
    Grid grid;
    grid.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    grid.rows = (count + grid.columns - 1) / grid.columns;
    return grid;
}

// Cells fill row by row from the top left. With 3 columns and 100x50 frames, index 4 is column 1,
// row 1, so its rectangle starts at (100, 50).
SDL_Rect frameRect(const ManifestEntry& sheet, const Grid& grid, int index) {
    return {index % grid.columns * sheet.width, index / grid.columns * sheet.height, sheet.width,
            sheet.height};
}

// A plain XML property list 1.0 with the frame rectangles and the page picture's name.
std::string sheetPlist(const ManifestEntry& sheet, const Grid& grid) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // writeSheet walks the same name list with the same grid and frameRect, which keeps these
    // rectangles in step with the drawn picture. Change the layout in frameRect, not in one of the
    // callers.
    auto names = frameNames(sheet);
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        SDL_Rect r = frameRect(sheet, grid, i);
        out << "    <key>" << escapeXml(names[i]) << "</key>\n    <dict>\n"
            << "      <key>frame</key>\n      <string>{" << pointPair(r.x, r.y) << ","
            << pointPair(r.w, r.h) << "}</string>\n    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>textureFileName</key>\n    <string>"
        << escapeXml(fileNameOf(sheet.sheetPicture)) << "</string>\n"
        << "    <key>size</key>\n    <string>"
        << pointPair(grid.columns * sheet.width, grid.rows * sheet.height) << "</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    return out.str();
}

std::string skeletonText(const ManifestEntry& skeleton) {
    // The ordered type keeps keys in insertion order, where plain json would sort them. Starting
    // from an explicit object makes a skeleton without animations give an empty object, not null.
    nlohmann::ordered_json animations = nlohmann::ordered_json::object();
    for (const auto& name : skeleton.animations)
        animations[name] = {{"duration", kAnimationSeconds}};
    nlohmann::ordered_json root = {{"skeleton",
                                    {{"width", skeleton.width},
                                     {"height", skeleton.height},
                                     {"images", fileNameOf(skeletonPicture(skeleton))}}},
                                   {"animations", animations}};
    return root.dump(2) + "\n";
}

std::string atlasText(const ManifestEntry& skeleton) {
    return fileNameOf(skeletonPicture(skeleton)) + "\nsize: " + std::to_string(skeleton.width) +
           "," + std::to_string(skeleton.height) + "\n";
}

// Lowest byte first, as WAV headers need: 22050 is 0x5622, so two bytes come out as 0x22, 0x56.
// Bits above the requested bytes are dropped.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A short silent PCM WAV; the audio layer detects the format from the content, whatever the name.
std::string silentWav() {
    constexpr int kBytesPerSample = kSoundBits / 8;
    constexpr auto kSamples = static_cast<std::uint32_t>(kSoundRate * kSoundSeconds);
    constexpr std::uint32_t kDataBytes = kSamples * kSoundChannels * kBytesPerSample;
    constexpr std::uint32_t kFormatChunkBytes = 16;
    constexpr std::uint32_t kPcm = 1;
    std::string wav = "RIFF";
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk and 8 + 4410 for
    // the data chunk, 4446 in all. The 4410 comes from 2205 samples of 2 bytes.
    putLittleEndian(wav, 4 + (8 + kFormatChunkBytes) + (8 + kDataBytes), 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, kFormatChunkBytes, 4);
    putLittleEndian(wav, kPcm, 2);
    putLittleEndian(wav, kSoundChannels, 2);
    putLittleEndian(wav, kSoundRate, 4);
    putLittleEndian(wav, kSoundRate * kSoundChannels * kBytesPerSample, 4);
    putLittleEndian(wav, kSoundChannels * kBytesPerSample, 2);
    putLittleEndian(wav, kSoundBits, 2);
    wav += "data";
    putLittleEndian(wav, kDataBytes, 4);
    // Zero is silence for signed 16-bit samples; 8-bit WAV samples are unsigned and would need 128
    // instead.
    wav.append(kDataBytes, '\0');
    return wav;
}

}  // namespace

std::string StandInWriter::write(const ManifestEntry& entry) {
    using Step = std::string (StandInWriter::*)(const ManifestEntry&);
    // Indexed by the numeric value of entry.kind, so the order must match the enum's, and a new
    // kind needs its step here.
    static constexpr Step kSteps[] = {&StandInWriter::writePicture, &StandInWriter::writeSkeleton,
                                      &StandInWriter::writeSheet, &StandInWriter::writeSound,
                                      &StandInWriter::writeFont};
    auto error = (this->*kSteps[static_cast<int>(entry.kind)])(entry);
    // An empty error stays empty, since a prefix would make success look like a failure.
    return error.empty() ? error : entry.where + ": " + error;
}

// The path is returned even on failure, so callers must pass in an empty error and test it before
// using the result. A folder that already exists is no failure.
std::filesystem::path StandInWriter::prepare(const std::string& path, std::string& error) {
    std::filesystem::path file = assetRoot_ / path;
    std::error_code failure;
    std::filesystem::create_directories(file.parent_path(), failure);
    if (failure) error = "cannot make " + file.parent_path().string() + ": " + failure.message();
    return file;
}

std::string StandInWriter::saveText(const std::string& path, const std::string& text) {
    std::string error;
    auto file = prepare(path, error);
    if (!error.empty()) return error;
    // Binary mode keeps line ends and the WAV bytes from being translated on platforms that do so.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return out ? std::string() : "cannot write " + file.string();
}

std::string StandInWriter::saveCard(const std::string& path, int width, int height,
                                    const std::string& name, PictureLook look) {
    std::string error;
    auto file = prepare(path, error);
    if (!error.empty()) return error;
    Colour fill = fillFor(folderColour(folderOf(path)), look);
    SurfacePtr picture = Painter::blank(width, height, fill);
    if (!picture) {
        return "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
    }
    painter_.drawCard(picture.get(), {0, 0, width, height}, fill, name);
    Painter::savePng(picture.get(), file, error);
    return error;
}

std::string StandInWriter::writePicture(const ManifestEntry& entry) {
    std::string error;
    auto file = prepare(entry.path, error);
    if (!error.empty()) return error;
    const bool black = entry.look == PictureLook::Black;
    // A black picture gets neither a folder colour nor a card, so it carries no name.
    const Colour fill = black ? kBlack : fillFor(folderColour(folderOf(entry.path)), entry.look);
    SurfacePtr picture = Painter::blank(entry.width, entry.height, fill);
    if (!picture) return "cannot make the picture";
    if (!black) {
        const SDL_Rect card{0, entry.clearTop, entry.width, entry.height - entry.clearTop};
        painter_.drawCard(picture.get(), card, fill, shownName(entry.path));
    }
    // Both clearings follow the drawing, because they cut through paint already there: blank has
    // filled the whole picture opaquely, and a frame's middle is covered by the card.
    if (entry.clearTop > 0) Painter::clear(picture.get(), {0, 0, entry.width, entry.clearTop});
    if (entry.look == PictureLook::Frame) {
        Painter::clear(picture.get(), {kFrameBorder, kFrameBorder, entry.width - 2 * kFrameBorder,
                                       entry.height - 2 * kFrameBorder});
    }
    Painter::savePng(picture.get(), file, error);
    return error;
}

// Writes the JSON, the atlas and the picture in turn; files written before a failure stay on disk.
std::string StandInWriter::writeSkeleton(const ManifestEntry& entry) {
    if (auto error = saveText(skeletonJson(entry), skeletonText(entry)); !error.empty())
        return error;
    if (auto error = saveText(skeletonAtlas(entry), atlasText(entry)); !error.empty()) return error;
    return saveCard(skeletonPicture(entry), entry.width, entry.height, fileNameOf(entry.path));
}

std::string StandInWriter::writeSheet(const ManifestEntry& entry) {
    auto names = frameNames(entry);
    Grid grid = gridFor(static_cast<int>(names.size()));
    if (auto error = saveText(entry.path, sheetPlist(entry, grid)); !error.empty()) return error;

    std::string error;
    auto file = prepare(entry.sheetPicture, error);
    if (!error.empty()) return error;
    Colour fill = folderColour(folderOf(entry.sheetPicture));
    SurfacePtr picture = Painter::blank(grid.columns * entry.width, grid.rows * entry.height, fill);
    if (!picture) return "cannot make the sheet picture";
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        SDL_Rect frame = frameRect(entry, grid, i);
        // The card moves below the transparent strip: a 100-high frame with clearTop 20 gets a
        // card 80 high, starting 20 lower. The property list still gives the full frame, strip
        // included.
        if (entry.clearTop > 0) {
            Painter::clear(picture.get(), {frame.x, frame.y, frame.w, entry.clearTop});
            frame.y += entry.clearTop;
            frame.h -= entry.clearTop;
        }
        painter_.drawCard(picture.get(), frame, fill, shownName(names[i]));
    }
    Painter::savePng(picture.get(), file, error);
    return error;
}

std::string StandInWriter::writeSound(const ManifestEntry& entry) {
    return saveText(entry.path, silentWav());
}

std::string StandInWriter::writeFont(const ManifestEntry& entry) {
    std::string error;
    auto link = prepare(entry.path, error);
    if (!error.empty()) return error;
    auto target = fontFolder_ / entry.systemFont;
    // Checked first because a symbolic link can be created to a target that doesn't exist.
    if (!std::filesystem::exists(target)) return "no system font " + target.string();
    std::error_code failure;
    // create_symlink fails if the name is taken, so an earlier link has to go first. A missing one
    // is no error, and create_symlink then sets failure afresh.
    std::filesystem::remove(link, failure);
    std::filesystem::create_symlink(target, link, failure);
    return failure ? "cannot link " + link.string() + ": " + failure.message() : std::string();
}

}  // namespace standins
