#pragma once

#include <string>

#include "engine/data/Value.h"

namespace bench {

// A save dictionary of the game's shape and size (five slots, each with five fan pools of 150
// fans and their lines), made from a fixed seed so every run measures the same document.
engine::ValueDict generatedSave();

// The save the benchmarks measure: the starting data once the build has made it, until then a
// generated save of its shape; with its text and which of the two it is.
struct SaveDocument {
    engine::ValueDict root;
    std::string text;
    const char* source;
};
const SaveDocument& saveDocument();

}  // namespace bench
