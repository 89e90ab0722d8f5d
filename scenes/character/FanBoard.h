#pragma once

#include <string>
#include <vector>

#include "engine/data/Value.h"

// The assets tab's figures: the fans of the four audience pools by what they gave, and the totals.
namespace fan_board {

// Pools 0 to 3 are the audiences; pool 4, the hater fans, stays off the board.
inline constexpr int kAudiencePools = 4;
inline constexpr int kGiftKinds = 6;

struct Fan {
    long long gifts = 0;
    std::string name;
};

// The fans of pools 0 to 3, highest gifts first; equal gifts keep the gathering order (the earlier
// pool, then the earlier fan). Missing pools or fans add nobody.
std::vector<Fan> ranking(const engine::Value& slot);

// `fansNum1` + `fansNum2` + `fansNum3`; `fansNum4` is not counted here.
long long fanTotal(const engine::Value& slot);
// The six `giftList` counts (0 where missing) and their sum.
std::vector<long long> giftCounts(const engine::Value& slot);
long long giftTotal(const engine::Value& slot);

}  // namespace fan_board
