#pragma once

#include <array>
#include <vector>

#include "engine/data/Value.h"
#include "scenes/stream/StreamState.h"

// The starting values of a stream, from the save and the choice made on the hub's overlay.
namespace stream {

enum StreamType { kSinglePlayerGames, kOnlineGames, kKaraoke, kDance, kStreamTypes };

struct StreamChoice {
    int type = 0;
    int group = 0;
    int item = 0;
    // 1 for a trending type, 2 when the item trends in its group too.
    int trending = 0;
};

inline constexpr float kBaseShare = 0.6f;
inline constexpr int kStartHeat = 20;
inline constexpr int kHaterPool = 4;

bool isGameStream(int type);
// The hub's daily refresh has run on the slot's current game day.
bool refreshedToday(const engine::Value& slot);
// Audience growth per tick from the attribute levels, before the trending factor.
int audienceGrowth(const engine::Value& slot, int type);
int withTrending(int growth, int trending);
int talentHeat(const std::vector<long long>& talents, int type);
// The audience pool of a stream started at `hour`.
int fanPoolAt(int hour);
// Seconds between comment steps for this many fans.
float commentInterval(long long fans);
float commentInterval(const StreamState& state);

// Everything of the set-up but the rolls, in the set-up's order. Changes nothing in the save.
void setUpStream(StreamState& state, const engine::Value& root, const engine::Value& slot,
                 const StreamChoice& choice);

// One comment row's draw: fan or hater, the position in its pool and the chat line.
struct RowDraw {
    int sideRoll = 0;
    bool hater = false;
    int index = 0;
    int talk = 0;
};
RowDraw drawRow();

// Reseeds from the clock and draws, in this order, the event flag, the ten starting rows and the
// event's index.
std::array<RowDraw, kRowCount> drawStart(StreamState& state);

}  // namespace stream
