#pragma once

#include <array>
#include <vector>

#include "scenes/stream/CommentRows.h"
#include "scenes/stream/StreamState.h"

// The four row tools used on the selected comment row, each within its allowance.
namespace stream {

enum class Tool { Mute, DoubleGift, SureGift, Quarrel };

// Talents that strengthen the tools.
inline constexpr int kMuteGrowthTalent = 10;
inline constexpr int kQuarrelWinTalent = 11;
inline constexpr int kNextRowSureTalent = 18;
inline constexpr int kFourfoldTalent = 19;

struct ToolUse {
    enum class Minus { None, Fan, Hater };

    bool used = false;        // the allowance was spent
    int row = 0;              // the selected row
    long long allowance = 0;  // what is left
    // Played once on the row's tool animation; empty plays nothing.
    const char* animation = "";
    // The "-10%" label beside the loyal or the hater count.
    Minus minus = Minus::None;
    // The row that talent 18 marked for a sure gift too, -1 for none.
    int markedRow = -1;
};

long long& allowanceOf(StreamState& state, Tool tool);

// Uses `tool` on row `state.isSelectBan`. An allowance of 0 or less changes nothing.
ToolUse useTool(Tool tool, StreamState& state, std::array<CommentRow, kRowCount>& rows,
                const std::vector<long long>& talents);

}  // namespace stream
