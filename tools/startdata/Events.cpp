/*
 * Turns the hand-written event sources into the records the engine reads, throwing SourceError
 * with the location when a check here fails. Journal and stream events share one path: readEvent
 * reads the texts and choices, readEffect turns each named effect into numbers, and eventRecord
 * builds the final dictionary. The journal needs a step in between, because its follow-ups refer
 * to events by key while the records refer to them by position. So readJournal first collects all
 * its events in their final order, then links them, and only then converts them.
 */
#include "tools/startdata/Events.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace startdata {
namespace {

// Game days whose page the journal gives a fixed meaning: a follow-up must never replace them.
constexpr int kEndingChoiceDay = 78;
constexpr int kSecondFlagDay = 87;
// A follow-up may not be set for these days; linkFollowUps refuses it through isFixedDay.
constexpr std::array kFixedDays = {kEndingChoiceDay, kSecondFlagDay, kJournalDays};
constexpr int kChoicesPerEvent = 2;

// The values are written into the records as isNum, so they are part of the data format and must
// not be renumbered.
enum class Operation { Add = 0, Subtract = 1, Multiply = 2 };

// How an effect's number is written in the source.
enum class Amount {
    Gain,         // a positive whole number, added
    Signed,       // a whole number: positive adds, negative subtracts
    WholeFactor,  // a whole factor
    Factor,       // a factor with a point
    TalentId,     // an id of personTalent
};

// Bit flags: an effect may carry both, while the rules of one source hold a single flag. Being
// unscoped, they convert to int for the masks.
enum Scope { kJournal = 1, kStream = 2, kBoth = kJournal | kStream };

// Several names can share a kind and differ only in how the amount is read: "money" adds or
// subtracts under kind 11, "moneyTimes" multiplies under the same kind.
struct EffectName {
    std::string_view name;
    int kind;
    Amount amount;
    int scope;  // where the effect does something: the journal, the stream or both
};

// The effect kinds by their source names. The journal applies experience, money, stamina, free
// points and talents; the stream applies experience, fans, audience, money, heat and stamina.
constexpr std::array kEffectNames = {
    EffectName{"healthy", 0, Amount::Gain, kBoth},
    EffectName{"IQ", 1, Amount::Gain, kBoth},
    EffectName{"EQ", 2, Amount::Gain, kBoth},
    EffectName{"talent", 3, Amount::Gain, kBoth},
    EffectName{"skill", 4, Amount::Gain, kBoth},
    EffectName{"charm", 5, Amount::Gain, kBoth},
    EffectName{"passers", 6, Amount::Signed, kStream},
    EffectName{"passersTimes", 6, Amount::WholeFactor, kStream},
    EffectName{"loyal", 7, Amount::Signed, kStream},
    EffectName{"loyalTimes", 7, Amount::WholeFactor, kStream},
    EffectName{"haters", 8, Amount::Signed, kStream},
    EffectName{"hatersTimes", 8, Amount::WholeFactor, kStream},
    EffectName{"audience", 10, Amount::Signed, kStream},
    EffectName{"audienceTimes", 10, Amount::Factor, kStream},
    EffectName{"money", 11, Amount::Signed, kBoth},
    EffectName{"moneyTimes", 11, Amount::Factor, kBoth},
    EffectName{"heat", 12, Amount::Signed, kStream},
    EffectName{"heatTimes", 12, Amount::Factor, kStream},
    EffectName{"stamina", 13, Amount::Signed, kBoth},
    EffectName{"staminaTimes", 13, Amount::Factor, kBoth},
    EffectName{"points", 14, Amount::Gain, kJournal},
    EffectName{"gainTalent", 15, Amount::TalentId, kJournal},
};

// What differs between the two sources: the scope decides which effects and follow-ups are
// allowed, and talentCount is the exclusive upper bound for talent ids.
struct EventRules {
    int scope;
    int talentCount;
};

// Returns a reference into the constant table, so it stays valid after the call.
const EffectName& effectNamed(const std::string& name, int scope, const Where& where) {
    auto found = std::find_if(kEffectNames.begin(), kEffectNames.end(),
                              [&](const EffectName& e) { return e.name == name; });
    if (found == kEffectNames.end()) throw SourceError(where, "names no effect");
    // "points" has only the journal flag, so in a stream the mask is 1 & 2 = 0 and the name is
    // refused rather than accepted without effect.
    if ((found->scope & scope) == 0) {
        throw SourceError(
            where, scope == kJournal ? "does nothing in the journal" : "does nothing in a stream");
    }
    return *found;
}

// resultDay and backDay start at 0 and keep that value unless linkFollowUps overwrites them in the
// first effect of a choice.
engine::ValueDict effectRecord(int kind, Operation operation, engine::Value number) {
    return engine::ValueDict{{"isType", engine::Value(kind)},
                             {"isNum", engine::Value(static_cast<int>(operation))},
                             {"Num", std::move(number)},
                             {"resultDay", engine::Value(0)},
                             {"backDay", engine::Value(0)}};
}

engine::ValueDict readEffect(const Json& source, const EventRules& rules, const Where& where) {
    objectOf(source, where);
    // Must come before begin() is read, since an empty object has no first entry, and a second
    // name would otherwise be dropped silently.
    if (source.size() != 1) throw SourceError(where, "must hold exactly one effect name");
    const std::string& name = source.begin().key();
    const Json& amount = source.begin().value();
    Where at = where.key(name);
    const EffectName& effect = effectNamed(name, rules.scope, at);
    switch (effect.amount) {
        case Amount::Gain: {
            int gain = integerOf(amount, at);
            if (gain <= 0) throw SourceError(at, "must be above 0");
            return effectRecord(effect.kind, Operation::Add, engine::Value(gain));
        }
        case Amount::Signed: {
            int change = integerOf(amount, at);
            if (change == 0) throw SourceError(at, "changes nothing");
            // The sign moves into the operation and Num stays positive: -50 becomes Subtract with
            // 50, and 50 becomes Add with 50.
            Operation operation = change > 0 ? Operation::Add : Operation::Subtract;
            return effectRecord(effect.kind, operation, engine::Value(std::abs(change)));
        }
        case Amount::WholeFactor: {
            int factor = integerOf(amount, at);
            // A factor of 0 is allowed, unlike a change of 0, because multiplying by 0 does change
            // the value.
            if (factor < 0) throw SourceError(at, "must not be below 0");
            return effectRecord(effect.kind, Operation::Multiply, engine::Value(factor));
        }
        case Amount::Factor: {
            // The source must show the point: 2 is refused, while 2.0 and 1.5 pass and are stored
            // as doubles.
            if (!amount.is_number_float()) throw SourceError(at, "must be a number with a point");
            double factor = amount.get<double>();
            if (factor < 0) throw SourceError(at, "must not be below 0");
            return effectRecord(effect.kind, Operation::Multiply, engine::Value(factor));
        }
        case Amount::TalentId: {
            int id = integerOf(amount, at);
            // Ids count from 0, so with 40 talents the last valid id is 39. The id travels in Num
            // with the Add operation.
            if (id < 0 || id >= rules.talentCount) {
                throw SourceError(at, "is no talent id (personTalent holds " +
                                          std::to_string(rules.talentCount) + ")");
            }
            return effectRecord(effect.kind, Operation::Add, engine::Value(id));
        }
    }
    // Reached only if an Amount has no case above; a new way of writing amounts needs its own
    // case.
    throw SourceError(at, "has an unknown amount");
}

// Keeps the key as text, because the target may stand later in the source and has no position yet.
// The location is kept so that linkFollowUps can still point at the right place.
struct FollowUp {
    std::string event;
    int day = 0;
    Where where;
};

// After readChoice, effects holds at least one record. linkFollowUps relies on this when it takes
// the first one.
struct Choice {
    std::string caption;
    std::string result;
    std::vector<engine::ValueDict> effects;
    std::optional<FollowUp> followUp;
};

struct Event {
    std::string text;
    std::optional<std::string> pic;
    std::vector<Choice> choices;
};

Choice readChoice(const Json& source, const EventRules& rules, const Where& where) {
    checkKeysAmong(source, {"caption", "result", "effects", "followUp"}, where);
    Choice choice;
    choice.caption = textOf(member(source, "caption", where), where.key("caption"));
    choice.result = textOf(member(source, "result", where), where.key("result"));
    Where effectsAt = where.key("effects");
    const Json& effects = listOf(member(source, "effects", where), effectsAt);
    if (effects.empty()) throw SourceError(effectsAt, "must hold at least one effect");
    for (std::size_t i = 0; i < effects.size(); ++i) {
        choice.effects.push_back(readEffect(effects[i], rules, effectsAt.at(i)));
    }
    if (auto found = source.find("followUp"); found != source.end()) {
        Where at = where.key("followUp");
        // Stream events have no journal days to refer to, so a follow-up there is refused before
        // its content is read.
        if (rules.scope != kJournal) throw SourceError(at, "exists only in the journal");
        checkKeysAmong(*found, {"event", "day"}, at);
        choice.followUp = FollowUp{textOf(member(*found, "event", at), at.key("event")),
                                   integerOf(member(*found, "day", at), at.key("day")), at};
    }
    return choice;
}

// extraKeys are only tolerated here, not read. The caller that allows "day", "key" or "pic" has to
// fetch the value itself.
Event readEvent(const Json& source, const EventRules& rules, const Where& where,
                std::initializer_list<std::string_view> extraKeys) {
    objectOf(source, where);
    for (const auto& [key, value] : source.items()) {
        bool known = key == "text" || key == "choices" ||
                     std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end();
        if (!known) throw SourceError(where.key(key), "is not a key of this record");
    }
    Event event;
    event.text = textOf(member(source, "text", where), where.key("text"));
    Where choicesAt = where.key("choices");
    const Json& choices = listOfSize(member(source, "choices", where), kChoicesPerEvent, choicesAt);
    for (std::size_t n = 0; n < choices.size(); ++n) {
        event.choices.push_back(readChoice(choices[n], rules, choicesAt.at(n)));
    }
    return event;
}

// Takes the event by value and moves its texts and effects into the record, so a caller that moves
// an event in must be finished with it.
engine::ValueDict eventRecord(Event event) {
    engine::ValueDict record{{"text", engine::Value(std::move(event.text))}};
    if (event.pic) record.emplace("pic", engine::Value(std::move(*event.pic)));
    for (std::size_t n = 0; n < event.choices.size(); ++n) {
        auto& choice = event.choices[n];
        // Choices count from 1 in the record keys: the first becomes selectText1 and selectType1,
        // the second selectText2 and selectType2.
        std::string number = std::to_string(n + 1);
        engine::ValueList effects;
        for (auto& effect : choice.effects) effects.emplace_back(std::move(effect));
        engine::ValueDict result{{"backText", engine::Value(std::move(choice.result))},
                                 {"backResult", engine::Value(std::move(effects))}};
        record.emplace("selectText" + number, engine::Value(std::move(choice.caption)));
        record.emplace("selectType" + number, engine::Value(std::move(result)));
    }
    return record;
}

bool isFixedDay(int day) {
    return std::find(kFixedDays.begin(), kFixedDays.end(), day) != kFixedDays.end();
}

// An event of the journal, with the game days on which it can be shown.
struct Entry {
    // The index of an Entry in its vector becomes the event's position in the finished journal, so
    // entries must not be reordered once positions are recorded. Days in shownDays count from 1.
    Event event;
    std::set<int> shownDays;
    Where where;
};

// Checks every follow-up and writes it into the first effect of its choice: show the event at
// position resultDay on day index backDay.
void linkFollowUps(std::vector<Entry>& entries, const std::map<std::string, int>& positions,
                   std::size_t firstFollowUp) {
    // The first pass only collects the days on which each target appears. It has to finish for all
    // entries before the order of days is checked, because several choices can lead to the same
    // event.
    for (auto& entry : entries) {
        for (const auto& choice : entry.event.choices) {
            if (!choice.followUp) continue;
            const FollowUp& followUp = *choice.followUp;
            auto target = positions.find(followUp.event);
            if (target == positions.end()) {
                throw SourceError(followUp.where.key("event"), "names no follow-up event");
            }
            if (followUp.day < 1 || followUp.day > kJournalDays || isFixedDay(followUp.day)) {
                throw SourceError(followUp.where.key("day"),
                                  "must be a journal day other than 78, 87 and 90");
            }
            entries[static_cast<std::size_t>(target->second)].shownDays.insert(followUp.day);
        }
    }
    // Day and overtime entries received their day when they were created; only follow-ups can
    // still be without one. After this loop no shownDays set is empty, which the next pass needs
    // to read the last element.
    for (std::size_t i = firstFollowUp; i < entries.size(); ++i) {
        if (entries[i].shownDays.empty()) throw SourceError(entries[i].where, "is never shown");
    }
    for (auto& entry : entries) {
        for (auto& choice : entry.event.choices) {
            if (!choice.followUp) continue;
            const FollowUp& followUp = *choice.followUp;
            // Compares with the latest day the event can appear. If it can be shown on days 10 and
            // 20, a follow-up on day 15 is refused, since it would already be past in the second
            // case. This also rules out loops: an event that leads back to itself, directly or
            // through others, would need a day later than its own last day.
            if (followUp.day <= *entry.shownDays.rbegin()) {
                throw SourceError(followUp.where.key("day"),
                                  "must come after the day the event is shown on");
            }
            auto& first = choice.effects.front();
            // positions.at finds the key because the first pass has already refused unknown ones.
            first.insert_or_assign("resultDay", engine::Value(positions.at(followUp.event)));
            // The source counts days from 1 and the record from 0, so day 12 is stored as 11.
            first.insert_or_assign("backDay", engine::Value(followUp.day - 1));
        }
    }
}

}  // namespace

// The order of the steps fixes the positions: journal day n sits at n - 1, overtime follows at
// kJournalDays, and the follow-ups come after it in source order.
Journal readJournal(const SourceFile& source, int talentCount) {
    EventRules rules{kJournal, talentCount};
    const Where& file = source.where;
    checkKeysAmong(source.root, {"days", "overtime", "followUps"}, file);

    std::vector<Entry> entries;
    Where daysAt = file.key("days");
    const Json& days = listOfSize(member(source.root, "days", file), kJournalDays, daysAt);
    for (int d = 0; d < kJournalDays; ++d) {
        Where at = daysAt.at(static_cast<std::size_t>(d));
        // Each record states its own day, which must agree with its place in the list. The third
        // record must say 3, so a missing or swapped day is noticed here.
        if (integerOf(member(days[d], "day", at), at.key("day")) != d + 1) {
            throw SourceError(at.key("day"), "must be " + std::to_string(d + 1));
        }
        entries.push_back({readEvent(days[d], rules, at, {"day"}), {d + 1}, at});
    }

    Where overtimeAt = file.key("overtime");
    auto overtime = readEvent(member(source.root, "overtime", file), rules, overtimeAt, {});
    // Overtime lies after the last journal day, and a follow-up must fall within the journal, so
    // none could come later.
    for (const auto& choice : overtime.choices) {
        if (choice.followUp) throw SourceError(choice.followUp->where, "has no later day");
    }
    int overtimePosition = static_cast<int>(entries.size());
    entries.push_back({std::move(overtime), {kJournalDays + 1}, overtimeAt});

    std::map<std::string, int> positions;
    // Taken after overtime is added, so it marks where the follow-ups begin for the check that
    // each one is shown.
    std::size_t firstFollowUp = entries.size();
    Where followUpsAt = file.key("followUps");
    const Json& followUps = listOf(member(source.root, "followUps", file), followUpsAt);
    for (std::size_t i = 0; i < followUps.size(); ++i) {
        Where at = followUpsAt.at(i);
        std::string key = textOf(member(followUps[i], "key", at), at.key("key"));
        // Uses the size before the push below, which is the index the new entry will get. A
        // repeated key leaves the map unchanged and is refused, as references to it would be
        // ambiguous.
        if (!positions.emplace(key, static_cast<int>(entries.size())).second) {
            throw SourceError(at.key("key"), "names a second follow-up '" + key + "'");
        }
        entries.push_back({readEvent(followUps[i], rules, at, {"key"}), {}, at});
    }
    // Must run after all follow-ups are read, so that one may name another further down, and
    // before the conversion below, which moves the effects out of the entries.
    linkFollowUps(entries, positions, firstFollowUp);

    Journal journal;
    for (auto& entry : entries) journal.events.emplace_back(eventRecord(std::move(entry.event)));
    for (int d = 0; d < kScheduleLength; ++d) {
        // Slots from kJournalDays onward all point to the one overtime event. Follow-ups get no
        // slot; they are reached through the resultDay and backDay of an effect.
        journal.schedule.emplace_back(d < kJournalDays ? d : overtimePosition);
    }
    return journal;
}

engine::ValueList readRandomEvents(const SourceFile& source) {
    // The talent count of 0 is never compared with an id, because effectNamed refuses the
    // journal-only "gainTalent" in a stream first.
    EventRules rules{kStream, 0};
    checkKeysAmong(source.root, {"events"}, source.where);
    Where eventsAt = source.where.key("events");
    const Json& events = listOf(member(source.root, "events", source.where), eventsAt);
    engine::ValueList records;
    for (std::size_t i = 0; i < events.size(); ++i) {
        Where at = eventsAt.at(i);
        auto event = readEvent(events[i], rules, at, {"pic"});
        // A picture is required here, while journal events never set one and so their records have
        // no "pic" entry.
        event.pic = textOf(member(events[i], "pic", at), at.key("pic"));
        records.emplace_back(eventRecord(std::move(event)));
    }
    return records;
}

}  // namespace startdata
