#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "tests/fuzz/RoundTrip.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The fuzzer's seeds and the starting data come back the same from a second write.
TEST(PropertyListRoundTripTest, SeedsWriteTheSameTwice) {
    engine::Log::setEchoToStderr(false);
    std::vector<fs::path> files = {fs::path(QV_TEST_ASSET_DIR) / "CasterPlist.plist"};
    for (const auto& entry :
         fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "tests/fuzz/corpus")) {
        files.push_back(entry.path());
    }
    ASSERT_GE(files.size(), 5u);
    for (const fs::path& file : files) {
        EXPECT_EQ(fuzz::roundTripFault(bytesOf(file)), "") << file.filename();
    }
    engine::Log::setEchoToStderr(true);
}

// Inputs the fuzzer found that once broke the round trip or crashed.
TEST(PropertyListRoundTripTest, FoundByTheFuzzer) {
    const std::string cases[] = {
        // A key cleaned of a control character sorts after the keys it came before.
        "<plist><dict><key>\x1C" "f</key><real>-0</real><key>a</key><true/></dict></plist>",
        // Two keys that become the same once cleaned.
        "<plist><dict><key>\x01</key><string>1</string><key>\xFF</key><string>2</string>"
        "<key>\xEF\xBF\xBD</key><string>3</string></dict></plist>",
    };
    for (const std::string& input : cases) EXPECT_EQ(fuzz::roundTripFault(input), "") << input;
}

}  // namespace
