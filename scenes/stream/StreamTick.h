#pragma once

#include <functional>

#include "engine/data/Value.h"
#include "scenes/stream/GiftEffects.h"
#include "scenes/stream/StreamState.h"

// The stream's one-second tick: stamina, the clock, hearts, audience, fans and heat.
namespace stream {

inline constexpr int kTicksPerHour = 10;
inline constexpr int kTicksPerHeartStep = 5;
inline constexpr int kEventTick = 11;

struct FanCounts {
    long long passers = 0;
    long long loyal = 0;
    long long haters = 0;
};

// An hour's conversion from the tick-start counts: a tenth of the passers-by, weighted by the
// shares of the other two kinds, turn hater or loyal. No fans at all leaves the counts.
FanCounts convertFans(float all, float passers, float loyal, float haters);

// The heat after one tick's red packet and hater pressure, within 0..100.
int heatAfterTick(const StreamState& state);

// The heat marker's x for a heat.
int heatMarkerX(int heat);

struct TickOutcome {
    bool heartStep = false;
    int hearts = 0;  // on a heart step that won its roll
    bool ended = false;
    bool hourStep = false;
    bool eventDue = false;
};

// One tick on the running values; `endStream` runs where stamina runs out, before the hour step,
// and the rest of the tick still runs. The gift effects' step is left to the caller, last.
TickOutcome runTick(StreamState& state, const engine::Value& slot, GiftEffects& effects,
                    const std::function<void()>& endStream);

}  // namespace stream
