#pragma once

#include "tools/startdata/SourceFile.h"

namespace startdata {

// The lines a fan says in the comment rows.
inline constexpr int kLinesPerFan = 5;

// Reads the fan pools source and makes the slot's five pools of fan records:
//   { "lineSets": { "common": [...], "night": [...], ... },
//     "pools": [ { "size": 150, "namePrefixes": [...], "nameSuffixes": [...],
//                  "portraitStem": "fans/fans_", "portraitCount": 40,
//                  "lineSets": ["night", "common"] }, ... ] }
// Fan i of a pool is named prefix[i % P] + suffix[(i / P) % S], so the names of a pool differ
// while size <= P x S; its portrait is the stem followed by (i % portraitCount) + 1 in two digits;
// it says five different lines spread over the pool's line sets, starting at a line of its own.
engine::ValueList readFanPools(const SourceFile& source);

}  // namespace startdata
