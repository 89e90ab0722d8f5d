/*
 * Moves a running stream on by one tick. Hearts come first, then stamina, the hour with its fan
 * conversion, audience growth, heat and the event counter, and later steps build on what earlier
 * ones wrote. Hearts and conversion work from a copy of the fan counts taken at the start. Results
 * go into the state and the returned outcome, hearts also into the effects queue, and the save is
 * only read.
 */
#include "scenes/stream/StreamTick.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "save/Keys.h"
#include "save/Slot.h"
#include "save/SlotView.h"
#include "scenes/stream/StreamMath.h"
#include "scenes/stream/StreamSetup.h"
#include "scenes/stream/StreamSlot.h"

namespace stream {

namespace {

constexpr double kSkillProficiency = 0.05;
constexpr double kHeartsPerLoyalFan = 0.1;
constexpr double kPassersPerAudience = 0.02;
constexpr int kAudiencePerDay = 10;
constexpr int kHeartKind = 1;
constexpr int kSmallPacketSent = 2;
constexpr int kBigPacketSent = 3;
constexpr int kMarkerSpan = 878;
constexpr int kMarkerStart = 186;

struct TickStart {
    float all, passers, loyal, haters;
};

void heartStep(StreamState& state, const engine::Value& slot, const TickStart& start,
               GiftEffects& effects, TickOutcome& outcome) {
    outcome.heartStep = true;
    if (state.selectFirstType != kOnlineGames) {
        const long long skill = SlotView(slot).level(Attribute::Skill);
        // The fraction is cut at each step, so a skill below 20 adds nothing beyond the 1, while a
        // skill of 40 gives 3.
        state.selectTypeExp =
            truncateWide(static_cast<double>(state.selectTypeExp) + 1 + skill * kSkillProficiency);
        engine::log("熟练度 %lld", state.selectTypeExp);
    }
    engine::reseedFromClock();
    const long roll = engine::rollRandom(100);
    // Reset before the roll is judged, so a refused gift also waits the full number of ticks for
    // its next chance.
    state.giftInt = 0;
    // Heat is the chance of a gift: at 30, rolls up to and including 30 pass.
    if (roll > state.hotInt) {
        engine::log("粉丝不送礼物");
        return;
    }
    // One heart for ten loyal fans: 57 give 5, and fewer than ten give none, in which case no
    // effect is queued.
    outcome.hearts = truncate(start.loyal * kHeartsPerLoyalFan);
    state.gifts[0] = add(state.gifts[0], outcome.hearts);
    engine::log("5秒送爱心 %d", outcome.hearts);
    if (outcome.hearts != 0) effects.push(kHeartKind);
}

void growAudience(StreamState& state, const engine::Value& slot) {
    // The day is taken from the save, not from `timeInt`. On day 3 a growth of 17 adds 17 + 30 +
    // 10 = 57 to the audience.
    const long long perDay =
        multiplyWide(kAudiencePerDay, slot::gameTime(slot) / slot::kHoursPerDay);
    state.allPeopleNum =
        add(state.allPeopleNum, addWide(addWide(state.addPeopleInt, perDay), kAudiencePerDay));
    state.fansNum1 = truncateWide(static_cast<double>(state.fansNum1) +
                                  state.addPeopleInt * kPassersPerAudience);
    // Summed after the passers-by have grown; the next tick starts from this total.
    state.allFansNum = addWide(addWide(state.fansNum1, state.fansNum2), state.fansNum3);
}

}  // namespace

// Passers-by turn into haters and loyal fans, and what the two gain is what the passers lose,
// apart from rounding. With 400 passers, 200 loyal and 200 haters both shares are 0.75, so each
// side gains 30: 340, 230 and 230.
FanCounts convertFans(float all, float passers, float loyal, float haters) {
    FanCounts counts{truncateWide(passers), truncateWide(loyal), truncateWide(haters)};
    if (all == 0) return counts;
    const float toHaters = (passers + loyal) / all;
    const float toLoyal = (passers + haters) / all;
    const float halfToHaters = toHaters * 0.5f;
    const float halfToLoyal = toLoyal * 0.5f;
    const float passersToHaters = toHaters * passers * 0.5f;
    const float passersToLoyal = toLoyal * passers * 0.5f;
    counts.haters = truncateWide(haters + (passers * 0.2) * halfToHaters);
    counts.loyal = truncateWide(loyal + (passers * 0.2) * halfToLoyal);
    counts.passers = truncateWide(passers - passersToHaters * 0.2 - passersToLoyal * 0.2);
    return counts;
}

int heatAfterTick(const StreamState& state) {
    long long heat = state.hotInt;
    if (state.selectRedInt == kSmallPacketSent) heat = addWide(heat, 1);
    if (state.selectRedInt == kBigPacketSent) heat = addWide(heat, 2);
    // Wide, so the lowest count divided by -1 cannot overflow.
    const long long haters = state.fansNum3;
    // With 300 haters and 100 loyal fans heat drops by 3; without loyal fans the whole hater count
    // is taken off.
    const long long pressure = state.fansNum2 != 0 ? haters / state.fansNum2 : haters;
    heat = addWide(heat, -pressure);
    return static_cast<int>(std::clamp<long long>(heat, 0, kHeatMax));
}

int heatMarkerX(int heat) {
    // Multiplied before dividing, so small steps of heat are not lost: 0 gives 186, 50 gives 625
    // and 100 gives 1064.
    return clampToInt(multiplyWide(heat, kMarkerSpan) / 100 + kMarkerStart);
}

TickOutcome runTick(StreamState& state, const engine::Value& slot, GiftEffects& effects,
                    const std::function<void()>& endStream) {
    engine::log("+++++");
    TickOutcome outcome;
    const TickStart start{static_cast<float>(state.allFansNum), static_cast<float>(state.fansNum1),
                          static_cast<float>(state.fansNum2), static_cast<float>(state.fansNum3)};

    state.conversionInt = add(state.conversionInt, 1);
    state.giftInt = add(state.giftInt, 1);
    if (state.giftInt >= kTicksPerHeartStep) heartStep(state, slot, start, effects, outcome);

    state.powerInt = addWide(state.powerInt, -1);
    if (state.powerInt < 1) {
        state.powerInt = 0;
        outcome.ended = true;
        // Called in the middle of the tick, which then carries on: the hour, audience and heat
        // steps still change the state afterwards.
        if (endStream) endStream();
    }

    if (state.conversionInt >= kTicksPerHour) {
        outcome.hourStep = true;
        state.playTime = add(state.playTime, 1);
        state.timeInt = addWide(state.timeInt, 1);
        engine::log("时间 %lld", state.timeInt);
        state.conversionInt = 0;
        const FanCounts counts = convertFans(start.all, start.passers, start.loyal, start.haters);
        // With no total there is nothing to convert, and the wide counts stay untouched instead of
        // being replaced by values that went through `float`.
        if (start.all != 0) {
            state.fansNum1 = counts.passers;
            state.fansNum2 = counts.loyal;
            state.fansNum3 = counts.haters;
        }
    }

    growAudience(state, slot);
    // Comes after the conversion, so this tick's new haters and loyal fans already count.
    state.hotInt = heatAfterTick(state);

    if (state.isRandom >= 1) {
        state.isRandom = add(state.isRandom, 1);
        engine::log("随机事件 %d", state.isRandom);
        // The counter only rises, so equality makes the event due on one tick; a stream that ended
        // on that tick gets none. A counter of 0 never starts.
        outcome.eventDue = state.isRandom == kEventTick && !outcome.ended;
    }
    return outcome;
}

}  // namespace stream
