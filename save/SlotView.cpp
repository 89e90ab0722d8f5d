/*
 * Gives meaning to the keys of one save slot: SlotView reads them and SlotEditor writes them. Both
 * point at the same live value, so a figure written by a setter shows in the next read, and day,
 * hour and stamina maximum are worked out afresh on each call. Single fields and single list
 * entries pass through setNumber and setListNumber, which store decimal text, while setFreePoints
 * and setAttributeNumbers store real numbers. The setters change the slot in memory and do not ask
 * for the save to be written.
 */
#include "save/SlotView.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Saturating.h"
#include "save/Keys.h"
#include "save/SaveStore.h"
#include "save/Slot.h"

namespace {

constexpr long long kStaminaPerHealthy = 2;

// The enum value is the list index (Charm gives 5), so reordering Attribute would make level and
// setLevel touch other entries of existing saves.
std::size_t positionOf(Attribute attribute) {
    return static_cast<std::size_t>(attribute);
}

// Starts from a copy of the stored list so that entries past the sixth survive: of eight entries,
// the first six are replaced and the last two kept. Anything that is not a list starts out empty.
engine::ValueList sixNumbers(const engine::Value& stored,
                             const std::array<long long, kAttributeCount>& numbers) {
    engine::ValueList list = stored.list() != nullptr ? *stored.list() : engine::ValueList{};
    // Only ever lengthens; an unconditional resize would drop the extra entries.
    if (list.size() < kAttributeCount) list.resize(kAttributeCount);
    for (std::size_t i = 0; i < kAttributeCount; ++i) list[i] = numbers[i];
    return list;
}

// Where the text ends once cut after `count` whole UTF-8 characters.
std::size_t lengthOfCharacters(std::string_view text, std::size_t count) {
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuation = 0x80;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A UTF-8 continuation byte has the top bits 10, so every other byte begins a character.
        const bool startsCharacter =
            (static_cast<unsigned char>(text[i]) & kContinuationMask) != kContinuation;
        // The count is compared before it is raised, and only at the first byte of a character, so
        // a cut cannot split one. With count 2, "天ab" meets starts at bytes 0, 3 and 4 and is cut
        // at 4, leaving "天a".
        if (startsCharacter && characters++ == count) return i;
    }
    return text.size();
}

std::string cutForShow(std::string_view text) {
    return std::string(text.substr(0, lengthOfCharacters(text, kShownFigureLength)));
}

}  // namespace

std::string shownFigure(const engine::Value& value) {
    if (value.isText()) return cutForShow(value.text());
    return cutForShow(value.asString());
}

long long staminaMaxFor(long long healthy) {
    // Healthy 30 gives 60; a huge stored level stops at the end of the range, where plain signed
    // multiplication would overflow.
    return engine::saturatingMul(healthy, kStaminaPerHealthy);
}

int SlotView::kindNumber() const {
    return value()[keys::kIsType].asInt();
}

SlotKind SlotView::kind() const {
    // A slot without a readable `isType` gives 0 and therefore counts as Empty, not Locked.
    switch (kindNumber()) {
        case 0:
            return SlotKind::Empty;
        case 1:
            return SlotKind::InProgress;
        case 2:
            return SlotKind::Finished;
        default:
            return SlotKind::Locked;
    }
}

int SlotView::character() const {
    return value()[keys::kId].asInt();
}

long long SlotView::level(Attribute attribute) const {
    return value()[keys::kAttribute].at(positionOf(attribute)).asInt64();
}

long long SlotView::experience(Attribute attribute) const {
    return value()[keys::kAttributeExp].at(positionOf(attribute)).asInt64();
}

long long SlotView::freePoints() const {
    return value()[keys::kAttributePoint].asInt64();
}

int SlotView::endingChoice() const {
    return value()[keys::kSetEnd1].asInt();
}

long long SlotView::time() const {
    return slot::gameTime(value());
}

long long SlotView::day() const {
    return slot::dayOf(time());
}

int SlotView::hour() const {
    return slot::hourOf(time());
}

long long SlotView::stamina() const {
    return value()[keys::kPower].asInt64();
}

long long SlotView::staminaMax() const {
    return staminaMaxFor(level(Attribute::Healthy));
}

std::string SlotView::staminaText() const {
    // Only the left figure is the stored text: "007" with healthy 30 shows "007/60".
    return shownFigure(value()[keys::kPower]) + "/" + std::to_string(staminaMax());
}

long long SlotView::money() const {
    return value()[keys::kMoney].asInt64();
}

std::string SlotView::moneyText() const {
    return shownFigure(value()[keys::kMoney]);
}

std::string SlotView::bestAudienceText() const {
    return shownFigure(value()[keys::kPeopleNum]);
}

long long SlotView::fansTotal() const {
    return slot::fansTotal(value());
}

bool SlotEditor::setNumber(const char* key, long long number) {
    if (slot_ == nullptr) {
        engine::log("no slot to write %s", key);
        return false;
    }
    return setKey(*slot_, key, std::to_string(number));
}

bool SlotEditor::setListNumber(const char* key, std::size_t index, long long number) {
    // The pointer leads into the slot, so setAt changes the list in place. A missing list is
    // refused here, whereas setAttributeNumbers creates it.
    engine::Value* list = slot_ != nullptr ? slot_->find(key) : nullptr;
    if (list == nullptr || !list->setAt(index, std::to_string(number))) {
        engine::log("slot %s[%zu] not written", key, index);
        return false;
    }
    return true;
}

bool SlotEditor::setKind(SlotKind kind) {
    // Locked stands for every unknown number, so it has no stored value of its own to write.
    if (kind == SlotKind::Locked) {
        engine::log("a slot is never written locked");
        return false;
    }
    return setNumber(keys::kIsType, static_cast<int>(kind));
}

bool SlotEditor::setCharacter(int character) {
    return setNumber(keys::kId, character);
}

bool SlotEditor::setLevel(Attribute attribute, long long level) {
    return setListNumber(keys::kAttribute, positionOf(attribute), level);
}

bool SlotEditor::setExperience(Attribute attribute, long long experience) {
    return setListNumber(keys::kAttributeExp, positionOf(attribute), experience);
}

bool SlotEditor::setTime(long long time) {
    return setNumber(keys::kTime, time);
}

bool SlotEditor::setStamina(long long stamina) {
    return setNumber(keys::kPower, stamina);
}

bool SlotEditor::setMoney(long long money) {
    return setNumber(keys::kMoney, money);
}

SlotView currentSlot(const SaveStore& save) {
    return SlotView(save.currentSlot());
}

SlotEditor editCurrentSlot(SaveStore& save) {
    return SlotEditor(save.editCurrentSlot());
}

bool SlotEditor::setFreePoints(long long points) {
    if (slot_ == nullptr) {
        engine::log("no slot to write %s", keys::kAttributePoint);
        return false;
    }
    // Passed on as a number, without the to_string of setNumber, to keep this key's stored form.
    return setKey(*slot_, keys::kAttributePoint, points);
}

bool SlotEditor::setAttributeNumbers(const std::array<long long, kAttributeCount>& levels,
                                     const std::array<long long, kAttributeCount>& experience) {
    if (slot_ == nullptr) {
        engine::log("no slot to write %s", keys::kAttribute);
        return false;
    }
    // Both old lists are copied out before the first write, so sixNumbers never reads from a
    // dictionary that setKey is changing.
    const engine::Value storedLevels = (*slot_)[keys::kAttribute];
    const engine::Value storedExperience = (*slot_)[keys::kAttributeExp];
    return setKey(*slot_, keys::kAttribute, sixNumbers(storedLevels, levels)) &&
           setKey(*slot_, keys::kAttributeExp, sixNumbers(storedExperience, experience));
}
