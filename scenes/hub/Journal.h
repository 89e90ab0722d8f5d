#pragma once

#include "engine/data/Value.h"

// The daily journal's rules: which event a day shows, and what a choice does to the slot.
namespace journal {

inline constexpr int kEndingChoiceDay = 78;
inline constexpr int kSecondFlagDay = 87;
inline constexpr int kLastDay = 90;

// The event of the slot's current day index: `personData`[`id`].`dayList`[`setDayList`[d]]. None
// (with a log line) when the day index or the event position lies outside its list.
const engine::Value* eventOfDay(const engine::Value& root, const engine::Value& slot);

// What a resolved choice asks of the screen.
struct Outcome {
    bool moneyShown = false;
    bool staminaShown = false;
    // A money effect cost more than the player had.
    bool moneyEnding = false;
    // The choice was made on the last day of the game.
    bool lastDayEnding = false;
    long long resultDay = 0;
    long long backDay = 0;
};

// `selectType1` or `selectType2` of `event`.
const engine::Value& choiceOf(const engine::Value& event, int n);

// Applies `choice`, choice `n` (1 or 2) of the day's event, to `slot`: the ending flags of days
// 78 and 87, the effects in order, the follow-up of the first effect. Talent ids are checked
// against `talents` (the root `personTalent`). `choice` must not live inside `slot`.
Outcome choose(engine::Value& slot, const engine::Value& talents, const engine::Value& choice,
               int n);

// One effect of the journal's column applied to `slot`; talents are checked against `talents`.
void applyEffect(engine::Value& slot, const engine::Value& talents, const engine::Value& effect,
                 Outcome& outcome);

}  // namespace journal
