// Reads every PNG in the folders given strictly and names each one a strict reader refuses; fails
// when there is one, or when there are no pictures at all.
#include <cstdio>
#include <filesystem>

#include "tests/support/StrictPng.h"

int main(int argc, char** argv) {
    int pictures = 0;
    int refused = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i], error)) {
            if (entry.path().extension() != ".png") continue;
            ++pictures;
            const StrictPngReading reading = readPngStrictly(entry.path());
            if (reading.fault.empty()) continue;
            ++refused;
            std::printf("%s\n", reading.fault.c_str());
        }
        if (error) std::printf("cannot read %s: %s\n", argv[i], error.message().c_str());
    }
    std::printf("%d pictures, %d refused\n", pictures, refused);
    return pictures > 0 && refused == 0 ? 0 : 1;
}
