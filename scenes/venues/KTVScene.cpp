/*
 * Describes the karaoke bar as one table, with a single talent line for charm and a song unlock,
 * which `nightlife::rowOf` turns into the row of the shared venue screen.
 */
#include "scenes/venues/KTVScene.h"

#include "scenes/venues/NightlifeLessons.h"

namespace {

constexpr DayPictures kBackdrop{"KTV_Scene/KTV_bg_morning.png", "KTV_Scene/KTV_bg_afternoon.png",
                                "KTV_Scene/KTV_bg_night.png"};
// Same height as `nightlife::kMiddleLine`, which is free here because the karaoke bar has just one
// talent line.
constexpr venue::BonusLinePlaces kAgentLine{{167, 960}, {284.5f, 1012.5f}, {447, 988}, {955, 990}};

}  // namespace

// On course 1 the first character's agent line waits until 13, after the talent line's 8; for
// others it starts at 8.
const venue::VenueRow& KTVScene::row() const {
    static const venue::VenueRow karaoke = nightlife::rowOf({
        .logName = "KTV",
        .backdrop = kBackdrop,
        .person = "KTV_Scene/KTV_img_person.png",
        .personPlace = {1039, 1633},
        .bubbleCorner = {340, 1754},
        .lesson = &venue::karaokeLesson(),
        .talentLines = {{1, "浑金璞玉", "魅力经验增长+50%", "genius", 8, 18,
                         nightlife::kUpperLine}},
        .unlocks = true,
        .ticks = {0.12f, 0.15f},
        .backTicks = {0.12f, 0.15f},
        .agentFrom = {8, 18, 13, 23},
        .backFrom = {12, 22, 17, 27},
        .unlockFrom = {10, 20, 15, 25},
        .agentLine = kAgentLine,
        .state = &nightlifeState,
    });
    return karaoke;
}
