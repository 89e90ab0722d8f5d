/*
 * Works out a stream's starting values from the save and the player's choice, then makes the
 * random draws. `setUpStream` clears the state first and fills it step by step, with heat added up
 * from the base, the agent, the talents and the proficiency. `drawStart` writes the event fields
 * into the same state, so it has to come after that reset, which would wipe them. The save is only
 * read.
 */
#include "scenes/stream/StreamSetup.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "save/Agents.h"
#include "save/Keys.h"
#include "save/Slot.h"
#include "save/SlotView.h"
#include "save/Talents.h"
#include "scenes/stream/StreamMath.h"
#include "scenes/stream/StreamSlot.h"

namespace stream {

namespace {

// Integer division: a level of 57 gives 5 uses, and a level below 10 gives none.
constexpr int kAllowanceDivisor = 10;
constexpr int kProficiencyPerHeat = 10;
constexpr int kDanceBonus = 500;
constexpr int kDancingCharacter = 1;
constexpr int kEventChance = 20;
constexpr int kEventCount = 15;
// Side rolls of 91 and up make the row a hater, the lower ones a fan.
constexpr int kFanSide = 91;
constexpr int kAudiencePoolDraw = 150;
constexpr int kHaterPoolDraw = 25;
constexpr int kTalkLines = 5;

struct TalentHeat {
    int small;
    int large;
};
// Talent ids adding 3 and 5 heat, by stream type.
constexpr TalentHeat kTalentHeat[kStreamTypes] = {{12, 14}, {12, 15}, {13, 17}, {13, 16}};
constexpr int kSmallTalentHeat = 3;
constexpr int kLargeTalentHeat = 5;

// Weights of the six levels in the audience growth, in attribute order.
using Weights = std::array<double, 6>;
// Both sets add up to 1.7, so six levels of 10 give a growth of 17 for either kind of stream; only
// the attributes that matter differ.
constexpr Weights kGameWeights{0, 0.5, 0.3, 0.2, 0.5, 0.2};
constexpr Weights kShowWeights{0.2, 0.3, 0.5, 0.2, 0.5, 0};

// Once the day's refresh has run, the counts left in the save go on being used; otherwise they are
// worked out anew from the levels. Positions 2 and 4 of the list belong to the sure gift and are
// read by `sureGiftAllowance`.
void setAllowances(StreamState& state, const engine::Value& slot) {
    if (refreshedToday(slot)) {
        engine::log("同一天");
        const engine::Value& left = slot[keys::kBanNum];
        state.banStopInt = left.at(0).asInt64();
        state.banDoubleInt = left.at(1).asInt64();
        state.banQuarrelInt = left.at(3).asInt64();
        return;
    }
    state.banDoubleInt = SlotView(slot).level(Attribute::Charm) / kAllowanceDivisor;
    state.banStopInt = SlotView(slot).level(Attribute::IQ) / kAllowanceDivisor;
    state.banQuarrelInt = SlotView(slot).level(Attribute::Talent) / kAllowanceDivisor;
}

long long sureGiftAllowance(const engine::Value& slot, int type) {
    const bool game = isGameStream(type);
    if (refreshedToday(slot)) return slot[keys::kBanNum].at(game ? 2 : 4).asInt64();
    return SlotView(slot).level(game ? Attribute::Skill : Attribute::Talent) / kAllowanceDivisor;
}

// A hired agent's platform-cut talent raises the streamer's share; its stream-heat talent adds
// to the starting heat of its own stream type.
void applyAgent(StreamState& state, const engine::Value& root, const engine::Value& slot) {
    // With no hired agent, or no record for it, the base share and the heat set by the caller stay
    // as they are.
    const std::optional<std::size_t> hired = agents::hiredPosition(root, slot);
    if (!hired) return;
    const std::optional<agents::AgentRecord> agent = agents::agentAt(root, *hired);
    if (!agent) return;
    const int agentLevel = agents::progressOf(slot, *hired).agentLv;
    for (std::size_t i = 0; i < agent->talentCount(); ++i) {
        const agents::AgentTalent talent = *agent->talent(i);
        switch (static_cast<agents::TalentType>(talent.talentType())) {
            case agents::TalentType::PlatformCut:
                // A fraction of 0.02 at agent level 5 adds 0.1, taking the base share from 0.6 to
                // 0.7.
                state.isDiscount += static_cast<float>(talent.fraction()) * agentLevel;
                break;
            case agents::TalentType::StreamHeat:
                if (talent.talentAttributeType() == state.selectFirstType) {
                    state.hotInt = add(state.hotInt, multiplyWide(talent.number(), agentLevel));
                }
                break;
            default:
                break;
        }
    }
    // The negated test also catches NaN, which `std::min` would let through; the share ends
    // between 0 and 1.
    if (!(state.isDiscount >= 0)) state.isDiscount = 0;
    state.isDiscount = std::min(state.isDiscount, 1.0f);
}

}  // namespace

bool isGameStream(int type) {
    return type == kSinglePlayerGames || type == kOnlineGames;
}

bool refreshedToday(const engine::Value& slot) {
    // Both hours are cut to whole days before comparing, so the hour within the day does not
    // matter. On day 3 the answer is true when the saved time lies in day 4.
    return slot[keys::kFireTime].asInt64() / slot::kHoursPerDay ==
           slot::gameTime(slot) / slot::kHoursPerDay + 1;
}

int audienceGrowth(const engine::Value& slot, int type) {
    // A zero weight adds exactly 0.0, so one ordered sum serves both kinds of stream.
    const Weights& weights = isGameStream(type) ? kGameWeights : kShowWeights;
    double sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += SlotView(slot).level(kAttributes[i]) * weights[i];
    }
    return truncate(sum);
}

int withTrending(int growth, int trending) {
    if (trending == 0) return growth;
    // A trending value of 1 doubles the growth and any other non-zero value makes it fourfold: 17
    // becomes 34 or 68.
    return clampToInt(multiplyWide(growth, trending == 1 ? 2 : 4));
}

int talentHeat(const std::vector<long long>& talents, int type) {
    // Checked before the type is used as an index into the table.
    if (type < 0 || type >= kStreamTypes) return 0;
    const TalentHeat& ids = kTalentHeat[type];
    // Repeated ids count again. For type 0, owning 12 and 14 gives 3 + 5 = 8 heat.
    return countOf(talents, ids.small) * kSmallTalentHeat +
           countOf(talents, ids.large) * kLargeTalentHeat;
}

int fanPoolAt(int hour) {
    if (hour >= 1 && hour <= 5) return 0;
    if (hour >= 6 && hour <= 12) return 1;
    if (hour >= 13 && hour <= 18) return 2;
    // Hour 0 and the hours from 19 on end up here.
    return 3;
}

float commentInterval(long long fans) {
    // The limits belong to the next step: 499 fans give 2.5 seconds, 500 give 2.0.
    if (fans < 500) return 2.5f;
    if (fans < 1000) return 2.0f;
    if (fans < 5000) return 1.5f;
    return 1.0f;
}

float commentInterval(const StreamState& state) {
    return commentInterval(addWide(addWide(state.fansNum1, state.fansNum2), state.fansNum3));
}

void setUpStream(StreamState& state, const engine::Value& root, const engine::Value& slot,
                 const StreamChoice& choice) {
    state.beginNew();
    state.giftTimes = 1;
    state.isDiscount = kBaseShare;
    state.selectFirstType = choice.type;
    state.selectSecondType = choice.group;
    state.selectThirdType = choice.item;
    engine::log("加载");
    // Set before the agent is applied, because the agent's heat is added on top; the share and the
    // stream type above are needed there as well.
    state.hotInt = kStartHeat;

    setAllowances(state, slot);
    applyAgent(state, root, slot);

    const int type = state.selectFirstType;
    // An unknown type skips this block, leaving proficiency, growth and the sure gift at 0, while
    // the rest of the set-up still runs.
    if (type >= 0 && type < kStreamTypes) {
        const engine::Value& item = contentItem(slot, type, choice.group, choice.item);
        state.selectTypeExp = item["casterExp"].asInt64();
        state.selectTypeMaxExp = item["maxExp"].asInt64();
        state.addPeopleInt = audienceGrowth(slot, type);
        state.banUnknownInt = sureGiftAllowance(slot, type);
        state.hotInt = add(state.hotInt, talentHeat(talents::ownedIds(slot), type));
    }

    // Trending comes before the dance bonus, so the bonus is not multiplied: a growth of 17 with
    // trending 1 becomes 34 + 500 = 534.
    state.addPeopleInt = withTrending(state.addPeopleInt, choice.trending);
    if (type == kDance && slot[keys::kId].asInt() == kDancingCharacter) {
        state.addPeopleInt = add(state.addPeopleInt, kDanceBonus);
    }

    state.fansNum1 = slot[keys::kFansNum1].asInt64();
    state.fansNum2 = slot[keys::kFansNum2].asInt64();
    state.fansNum3 = slot[keys::kFansNum3].asInt64();
    state.conversionInt = 0;

    // A proficiency of 250 adds 25. The upper limit of heat is not applied here but by
    // `heatAfterTick`.
    state.hotInt = add(state.hotInt, state.selectTypeExp / kProficiencyPerHeat);
    state.selectTimeFans = fanPoolAt(slot::hourOf(slot::gameTime(slot)));
    state.powerInt = slot[keys::kPower].asInt64();
    state.timeInt = slot::gameTime(slot);
}

RowDraw drawRow() {
    RowDraw draw;
    draw.sideRoll = static_cast<int>(engine::rollRandom(100));
    draw.hater = draw.sideRoll >= kFanSide;
    // The side has to be rolled first, since it decides how large a pool the index is drawn from.
    draw.index =
        static_cast<int>(engine::rollRandom(draw.hater ? kHaterPoolDraw : kAudiencePoolDraw));
    draw.talk = static_cast<int>(engine::rollRandom(kTalkLines));
    return draw;
}

std::array<RowDraw, kRowCount> drawStart(StreamState& state) {
    engine::reseedFromClock();
    state.isRandom = engine::rollRandom(100) < kEventChance ? 1 : 0;
    engine::log("加载2");
    std::array<RowDraw, kRowCount> rows;
    for (RowDraw& row : rows) {
        row = drawRow();
        engine::log("随机 %d", row.sideRoll);
    }
    // Drawn even when no event is flagged; `isRandom` alone decides whether the event comes.
    state.randss = static_cast<int>(engine::rollRandom(kEventCount));
    return rows;
}

}  // namespace stream
