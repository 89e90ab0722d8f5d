#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Reads a PNG file as the strictest viewers do: every chunk's CRC recomputed with zlib, IHDR first,
// IEND last with nothing after it, and the whole picture decoded by libspng with its CRC checks on.
// Both are other implementations than the ones the game writes with, so a fault shared by the
// writer and the game's own reader still shows.
struct StrictPngReading {
    // Empty when the file passed; else what a strict reader refuses.
    std::string fault;
    int width = 0;
    int height = 0;
    // The decoded picture, 8-bit RGBA rows.
    std::vector<std::uint8_t> rgba;
};

StrictPngReading readPngStrictly(const std::filesystem::path& file);
