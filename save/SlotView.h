#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/base/Saturating.h"
#include "engine/data/Value.h"

class SaveStore;

// `isType` of a slot. Any other stored number shows a locked card.
enum class SlotKind { Empty = 0, InProgress = 1, Finished = 2, Locked };

// The six attributes, in the order of the slot's `attribute` and `attributeExp` lists and of every
// six-value bonus list.
enum class Attribute { Healthy = 0, IQ = 1, EQ = 2, Talent = 3, Skill = 4, Charm = 5 };
inline constexpr std::size_t kAttributeCount = 6;
inline constexpr Attribute kAttributes[kAttributeCount] = {Attribute::Healthy, Attribute::IQ,
                                                           Attribute::EQ,      Attribute::Talent,
                                                           Attribute::Skill,   Attribute::Charm};

// A level at the top of the range cannot rise: a level-up there keeps the experience it would
// have taken.
constexpr bool canLevelUp(long long level) {
    return level < engine::kMostInteger;
}

// Stamina can reach twice the healthy level.
long long staminaMaxFor(long long healthy);

// The most characters a label shows of a figure from the save: the digits and sign of any 64-bit
// number fit, and no stored text can make a label too long to draw.
inline constexpr std::size_t kShownFigureLength = 20;
// A value as a label shows it (a text as stored, a number in decimal), cut after
// kShownFigureLength characters.
std::string shownFigure(const engine::Value& value);

// A save slot read through its meanings instead of its keys. Numbers are read whatever their
// stored form (decimal text or number); a missing or odd value reads as 0 (or as empty text where
// a figure is shown as stored).
class SlotView {
  public:
    explicit SlotView(const engine::Value& slot) : slot_(&slot) {}

    const engine::Value& value() const { return *slot_; }

    SlotKind kind() const;
    // The stored `isType` as a number, for the few places that show other values.
    int kindNumber() const;
    // The character: a position in `personData`.
    int character() const;
    long long level(Attribute attribute) const;
    long long experience(Attribute attribute) const;
    long long freePoints() const;
    // The choice taken on the journal page of game day 78 (`setEnd1`): 1 or 2, else none yet.
    int endingChoice() const;

    // Whole hours since the game began, the game day (from 1) and the hour of the day.
    long long time() const;
    long long day() const;
    int hour() const;

    long long stamina() const;
    long long staminaMax() const;
    // "power/max", the stamina as stored (cut as shownFigure cuts).
    std::string staminaText() const;

    long long money() const;
    // Shown as stored, cut as shownFigure cuts: a text unchanged, a number in decimal.
    std::string moneyText() const;
    std::string bestAudienceText() const;
    // The four fan counts summed; the sum stops at the ends of the range.
    long long fansTotal() const;

  private:
    const engine::Value* slot_;
};

// A slot that setters write in the form the file keeps today: decimal text for every number the
// game writes as text. A setter on a missing slot, or on one that is not a dictionary, writes
// nothing, says so in the log and returns false.
class SlotEditor : public SlotView {
  public:
    explicit SlotEditor(engine::Value* slot)
        : SlotView(slot ? *slot : engine::Value::none()), slot_(slot) {}

    bool setKind(SlotKind kind);
    bool setCharacter(int character);
    bool setLevel(Attribute attribute, long long level);
    bool setExperience(Attribute attribute, long long experience);
    bool setTime(long long time);
    bool setStamina(long long stamina);
    bool setMoney(long long money);
    // The attributes tab stores its figures as numbers: the free points, and all six levels and
    // experience counts in attribute order (a short or missing list is filled out to six).
    bool setFreePoints(long long points);
    bool setAttributeNumbers(const std::array<long long, kAttributeCount>& levels,
                             const std::array<long long, kAttributeCount>& experience);

    // The slot itself, for what the view does not cover; nullptr when there is none.
    engine::Value* editable() { return slot_; }

  private:
    bool setNumber(const char* key, long long number);
    bool setListNumber(const char* key, std::size_t index, long long number);

    engine::Value* slot_;
};

// The current slot of a save copy (`allSave`[`selectLoad`]); an empty view when there is none.
SlotView currentSlot(const SaveStore& save);
SlotEditor editCurrentSlot(SaveStore& save);
