/*
 * Describes the disco as one table: pictures, places, lesson rules, two talent lines and timing
 * marks, which `nightlife::rowOf` turns into the row the shared venue screen runs on.
 */
#include "scenes/venues/DiscoScene.h"

#include "scenes/venues/NightlifeLessons.h"

namespace {

constexpr DayPictures kBackdrop{"Disco_Scene/disco_bg_morning.png",
                                "Disco_Scene/disco_bg_afternoon.png",
                                "Disco_Scene/disco_bg_night.png"};
// Below its two talent lines.
constexpr venue::BonusLinePlaces kAgentLine{{167, 820}, {284.5f, 872.5f}, {447, 848}, {955, 850}};

}  // namespace

// The row is built on the first call and keeps the address of `nightlifeState`, which a reset
// overwrites in place. On course 2 the first character's talent lines start at 18 and 24, the
// agent at 29, the back button at 33.
const venue::VenueRow& DiscoScene::row() const {
    static const venue::VenueRow disco = nightlife::rowOf({
        .logName = "迪吧",
        .backdrop = kBackdrop,
        .person = "Disco_Scene/disco_img_person.png",
        .personPlace = {806, 1531},
        .bubbleCorner = {70, 1693},
        .lesson = &venue::discoLesson(),
        .talentLines = {{0, "浑金璞玉", "魅力经验增长+50%", "genius", 8, 18, nightlife::kUpperLine},
                        {1, "未来可期", "技巧经验增长+50%", "genius1", 13, 24,
                         nightlife::kMiddleLine}},
        .unlocks = true,
        .ticks = {0.12f, 0.12f},
        .backTicks = {0.12f, 0.15f},
        .agentFrom = {8, 18, 18, 29},
        .backFrom = {12, 22, 22, 33},
        .unlockFrom = {10, 20, 20, 31},
        .agentLine = kAgentLine,
        .state = &nightlifeState,
    });
    return disco;
}
