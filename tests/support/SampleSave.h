#pragma once

#include "engine/data/Value.h"

// A small save root of the shape the shell reads: five empty slots, the empty-slot template,
// three characters, the global values. Tests change what they look at.
namespace sample {

inline constexpr const char* kPortrait = "SelectPerson_Scene/select_btn_sculpture_0.png";

engine::Value emptySlot();
// A game in progress (`isType` "1") of character `id` at game hour `time`.
engine::Value playedSlot(int id, int time);
engine::Value save();

}  // namespace sample
