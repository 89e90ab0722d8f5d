#pragma once

#include "engine/data/Value.h"

namespace bench {

// A save dictionary of the game's shape and size (five slots, each with five fan pools of 150
// fans and their lines), made from a fixed seed so every run measures the same document.
engine::ValueDict generatedSave();

}  // namespace bench
