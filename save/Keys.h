/*
 * Names the text keys under which the save dictionary keeps its values, so that the store and the
 * shop rules look up the same entries. A constant is used as plain text in a lookup, or passed to
 * `setKey`, which copies it into the dictionary. These texts end up in the save file, so changing
 * one leaves the value under the old text unread in saves already on disk. Two constants may share
 * a text; the dictionary it is looked up in decides the meaning.
 */
#pragma once

// Key names of the save dictionary: the root, a slot, and the records inside them that the shell
// reads. Later subsystems add theirs here as they need them.
namespace keys {

// Root.
inline constexpr const char* kAllSave = "allSave";
// Position of the current slot in `allSave`, counted from zero. The store writes it as decimal
// text, so choosing the third slot stores "2", and reads it back as an integer.
inline constexpr const char* kSelectLoad = "selectLoad";
// Lies beside the slots, not among them, so the whole-save check does not cover it: a save without
// it still loads, and the template is then taken from the starting data.
inline constexpr const char* kDelSave = "delSave";
// Sits at the root while `money` sits in a slot, so resetting a slot replaces the money there and
// leaves this value alone.
inline constexpr const char* kGem = "gem";
inline constexpr const char* kTutorial = "tutorial";
inline constexpr const char* kEnterHall = "enterhall";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kMusicPosition = "MusicPosition";
inline constexpr const char* kSoundPosition = "SoundPosition";
// The shop takes a slot's `id` as a position in this list, not as a value to search for: `id` 2
// means the third character. Reordering the list would give slots already in play another
// character.
inline constexpr const char* kPersonData = "personData";
inline constexpr const char* kStudyList = "studyList";
inline constexpr const char* kAgentList = "agentList";
// Root lists belong to no slot. A change to an entry, such as an unlock, holds whichever slot is
// current and stays when a slot is reset.
inline constexpr const char* kKeyboardList = "keyboardList";
inline constexpr const char* kCameraList = "cameraList";
inline constexpr const char* kMikeList = "mikeList";
inline constexpr const char* kComputerList = "computerList";
inline constexpr const char* kPersonTalent = "personTalent";
inline constexpr const char* kRandEvent = "randEvent";
inline constexpr const char* kAttributeStrList = "attributeStrList";
inline constexpr const char* kCasterStrList = "CasterStrList";

// Slot.
inline constexpr const char* kIsType = "isType";
inline constexpr const char* kId = "id";
inline constexpr const char* kTime = "time";
// Read as a 64-bit integer and stored by a purchase as decimal text: 500 less a price of 120
// becomes "380".
inline constexpr const char* kMoney = "money";
inline constexpr const char* kPower = "power";
// A list of levels addressed by position. The one at `kCharmLevel` changes shop prices, and a
// purchase adds the item's bonuses to the levels in the same order, so that order is part of the
// format.
inline constexpr const char* kAttribute = "attribute";
inline constexpr const char* kAttributeExp = "attributeExp";
inline constexpr const char* kAttributePoint = "attributePoint";
inline constexpr const char* kBanNum = "banNum";
inline constexpr const char* kFansNum1 = "fansNum1";
inline constexpr const char* kFansNum2 = "fansNum2";
inline constexpr const char* kFansNum3 = "fansNum3";
inline constexpr const char* kFansNum4 = "fansNum4";
inline constexpr const char* kPeopleNum = "peopleNum";
inline constexpr const char* kGiftList = "giftList";
inline constexpr const char* kFans = "fans";
inline constexpr const char* kCasterList = "CasterList";
inline constexpr const char* kFireList = "fireList";
inline constexpr const char* kFireTime = "fireTime";
inline constexpr const char* kSetAgent = "setAgent";
inline constexpr const char* kHaveTalent = "haveTalent";
inline constexpr const char* kHaveCloth = "haveCloth";
inline constexpr const char* kHaveKeyboard = "haveKeyboard";
inline constexpr const char* kHaveCamera = "haveCamera";
inline constexpr const char* kHaveMike = "haveMike";
inline constexpr const char* kHaveComputer = "haveComputer";
inline constexpr const char* kSetCloth = "setCloth";
inline constexpr const char* kSetKeyboard = "setKeyboard";
inline constexpr const char* kSetCamera = "setCamera";
inline constexpr const char* kSetMike = "setMike";
inline constexpr const char* kSetComputer = "setComputer";
inline constexpr const char* kTaskList = "taskList";
inline constexpr const char* kSetTask = "setTask";
inline constexpr const char* kNextTask = "nextTask";
inline constexpr const char* kTaskDayList = "taskDayList";
inline constexpr const char* kSetDayTask = "setDayTask";
inline constexpr const char* kRepay = "repay";
inline constexpr const char* kSetDayList = "setDayList";
inline constexpr const char* kSetEnd1 = "setEnd1";
inline constexpr const char* kSetEnd2 = "setEnd2";
inline constexpr const char* kSetStory = "setStory";

// A character of `personData`.
inline constexpr const char* kPersonAttribute = "person_attribute";
inline constexpr const char* kPersonIcon = "person_icon";
inline constexpr const char* kPersonText = "person_text";
inline constexpr const char* kPersonTalentList = "person_talent";
// Outfits hang under a character, not at the root. Reaching one takes the slot's `id`, then the
// character at that position of `personData`, then this list.
inline constexpr const char* kPersonClothes = "person_clothes";
inline constexpr const char* kDayList = "dayList";

// The stream content of a slot's `CasterList`: a group, and an item of its `casterList`.
inline constexpr const char* kCasterTypeName = "casterTypeName";
// Differs from the slot's `kCasterList` only in the case of its first letter. The capital form
// leads to the groups, this one to the items within a group.
inline constexpr const char* kGroupItems = "casterList";
inline constexpr const char* kCasterName = "casterName";
inline constexpr const char* kCasterImg = "casterImg";
inline constexpr const char* kGamePrice = "gamePrice";
inline constexpr const char* kCasterLock = "casterLock";
inline constexpr const char* kCasterExp = "casterExp";
inline constexpr const char* kMaxExp = "maxExp";
inline constexpr const char* kIsFire = "isFire";
inline constexpr const char* kProbability = "probability";

// A journal or stream event, its two choices and their effects.
inline constexpr const char* kEventText = "text";
inline constexpr const char* kSelectText1 = "selectText1";
inline constexpr const char* kSelectText2 = "selectText2";
inline constexpr const char* kSelectType1 = "selectType1";
inline constexpr const char* kSelectType2 = "selectType2";
inline constexpr const char* kBackText = "backText";
inline constexpr const char* kBackResult = "backResult";
// Same text as the slot's `kIsType`. The two do not clash because they are looked up in different
// dictionaries, a slot and an effect.
inline constexpr const char* kEffectType = "isType";
inline constexpr const char* kEffectOperation = "isNum";
inline constexpr const char* kEffectAmount = "Num";
inline constexpr const char* kResultDay = "resultDay";
inline constexpr const char* kBackDay = "backDay";

// A work task of `taskList` and a debt instalment of `taskDayList`.
inline constexpr const char* kTaskType = "taskType";
inline constexpr const char* kTaskAttributeType = "taskAttributeType";
inline constexpr const char* kTaskNumType = "taskNumType";
inline constexpr const char* kTaskState = "taskState";
inline constexpr const char* kTaskAward = "taskAward";
inline constexpr const char* kTaskText = "taskText";
inline constexpr const char* kTaskResultText = "taskResultText";
inline constexpr const char* kMoneyNum = "moneyNum";
inline constexpr const char* kAttributeNum = "AttributeNum";

// An agent of `agentList`, its talents, and the slot's progress per agent.
inline constexpr const char* kAgentId = "id";
inline constexpr const char* kAgentName = "name";
inline constexpr const char* kAgentAge = "age";
inline constexpr const char* kAgentSchool = "school";
inline constexpr const char* kAgentWork = "work";
inline constexpr const char* kAgentIcon = "icon";
inline constexpr const char* kAgentImg = "img";
inline constexpr const char* kAgentPrice = "price";
inline constexpr const char* kTalkList = "talkList";
inline constexpr const char* kTalentList = "talentList";
inline constexpr const char* kTalentType = "talentType";
inline constexpr const char* kTalentAttributeType = "talentAttributeType";
inline constexpr const char* kTalentAttributeNum = "talentAttributeNum";
inline constexpr const char* kTalentText = "talentText";
inline constexpr const char* kAgentLv = "agentLv";
inline constexpr const char* kAgentExp = "agentExp";

// An outfit of a character's `person_clothes` (`ClothesRecord`).
inline constexpr const char* kClothesId = "clothes_id";
inline constexpr const char* kClothesName = "clothes_name";
inline constexpr const char* kClothesText = "clothes_text";
inline constexpr const char* kClothesIcon = "clothes_icon";
inline constexpr const char* kClothesAction = "clothes_action";
inline constexpr const char* kClothesPrice = "clothes_price";
inline constexpr const char* kClothesGem = "clothes_gem";
inline constexpr const char* kClothesLock = "clothes_lock";
inline constexpr const char* kClothesAttribute = "clothes_attribute";

// An item of `keyboardList`, `cameraList`, `mikeList` or `computerList` (`EquipRecord`).
inline constexpr const char* kEquipId = "equip_id";
// Equipment and outfits keep similar fields under different prefixes. Shop code that handles both
// takes the key from the category's own table, as `keysOf(category).record->lock` does, instead of
// naming a constant from here.
inline constexpr const char* kEquipName = "equip_name";
inline constexpr const char* kEquipText = "equip_text";
inline constexpr const char* kEquipIcon = "equip_icon";
inline constexpr const char* kEquipImg = "equip_img";
inline constexpr const char* kEquipPrice = "equip_price";
inline constexpr const char* kEquipGem = "equip_gem";
inline constexpr const char* kEquipLock = "equip_lock";
inline constexpr const char* kEquipAttribute = "equip_attribute";

// A fan of one of the slot's `fans` pools (`FanRecord`).
inline constexpr const char* kFansName = "fansName";
inline constexpr const char* kGiftNum = "giftNum";

// A talent of `personTalent` (`TalentRecord`).
inline constexpr const char* kTalenName = "talenName";
inline constexpr const char* kTalenText = "talenText";
inline constexpr const char* kTalenlType = "talenlType";

// A talent of a character's `person_talent` list (the catalogue `personTalent` spells its own
// keys apart).
inline constexpr const char* kPersonTalentName = "talentName";
// Same text as `kTalentText` of an agent's talent, but a different key from the catalogue's
// `kTalenText`, which has no t before "Text".
inline constexpr const char* kPersonTalentText = "talentText";

}  // namespace keys
