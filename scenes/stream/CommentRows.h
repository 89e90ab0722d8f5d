#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/data/Value.h"
#include "scenes/stream/GiftEffects.h"
#include "scenes/stream/StreamSetup.h"
#include "scenes/stream/StreamState.h"

// The ten bullet-comment rows as the stream's rules see them, and what a row does when it
// reaches the action line.
namespace stream {

// Row tags: what a row shows and what it will do at the action line.
enum RowTag {
    kFanTag = 5,
    kHaterTag = 10,
    kSpentTag = 15,
    kDoubleTag = 20,
    kSureTag = 25,
    kFourfoldTag = 40
};

inline constexpr int kRowSpacing = 80;
inline constexpr int kActionLine = 560;
inline constexpr int kTopPlace = 800;

struct CommentRow {
    int place = 0;  // the y of the row's top edge
    int tag = kFanTag;
    int fanIndex = 0;
    bool hater = false;  // the row shows a hater fan, whatever its tag says now
};

// The rows as the screen lays them out: row 0 at 80, the others 80 apart below it.
std::array<CommentRow, kRowCount> startingRows(const std::array<RowDraw, kRowCount>& draws);
void fillRow(CommentRow& row, const RowDraw& draw);

// 1 up to 9, then one more at each threshold passed, 10 above 5109.
int fanLevel(long long giftNum);
// The gift kind 1..6 for a fan's level and a kind roll 0..99.
int giftKindFor(int level, int roll);
// What one gift of a kind adds to the gift value, and to its fan's `giftNum`.
int giftWorth(int kind);
int giftGrowth(int kind);
// gift1 + 10 gift2 + 49 gift3 + 100 gift4 + 299 gift5 + 500 gift6.
long long giftValue(const StreamState& state);

struct ActionResult {
    enum class What { Nothing, Hater, NoGift, Gift };
    What what = What::Nothing;
    int kind = 0;
    int times = 1;
    int barY = 0;
    std::string fanName{};
};

// The row standing on the action line acts: a hater grows the haters and costs heat; a fan rolls
// against the heat and may send a gift. The row is spent afterwards.
ActionResult actOnRow(StreamState& state, CommentRow& row, engine::Value& slot,
                      GiftEffects& effects);

struct RowStep {
    int row = 0;
    bool refilled = false;
    RowDraw draw{};
    bool acted = false;
    ActionResult action{};
};

struct CommentStep {
    // The selected row stood on the action line: its tool pop-up closes first.
    bool closesToolPopup = false;
    std::vector<RowStep> rows;
};

// One comment step: reseeds from the clock, lifts every row one place, refills the row that left
// the top and lets the row on the action line act, in row order.
CommentStep stepRows(StreamState& state, std::array<CommentRow, kRowCount>& rows,
                     engine::Value& slot, GiftEffects& effects);

}  // namespace stream
