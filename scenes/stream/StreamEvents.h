#pragma once

#include <string>

#include "engine/data/Value.h"
#include "scenes/stream/StreamState.h"

// The random stream event's choices: their effects on the running values and on the slot.
namespace stream {

// One effect (`isType`, `isNum`, `Num`) in the stream's reading; kinds the stream does not
// know change nothing.
void applyEffect(StreamState& state, engine::Value& slot, const engine::Value& effect);

struct ChoiceResult {
    std::string backText{};
    bool moneyShown = false;  // an effect touched the money, so its figure is shown again
};

// The choice `key` ("selectType1" or "selectType2") of `event`, its effects in order.
ChoiceResult applyChoice(StreamState& state, engine::Value& slot, const engine::Value& event,
                         const char* key);

}  // namespace stream
