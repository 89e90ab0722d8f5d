/*
 * Describes the internet cafe as data, which nightlife::rowOf() turns into the row that the shared
 * venue screen reads.
 */
#include "scenes/venues/WangbaScene.h"

#include "scenes/venues/NightlifeLessons.h"

namespace {

constexpr DayPictures kBackdrop{"Wangba_Scene/wangba_bg_morning.png",
                                "Wangba_Scene/wangba_bg_afternoon.png",
                                "Wangba_Scene/wangba_bg_night.png"};
// Stands 140 lower than the row's default agent line, except the amount, which is 138 lower: 1128
// becomes 990.
constexpr venue::BonusLinePlaces kAgentLine{{167, 960}, {284.5f, 1012.5f}, {447, 988}, {955, 990}};

}  // namespace

// The row is built on the first call and kept for the whole process, so the returned reference
// stays valid between scenes.
const venue::VenueRow& WangbaScene::row() const {
    static const venue::VenueRow internetCafe = nightlife::rowOf({
        .logName = "网吧",
        .backdrop = kBackdrop,
        .person = "Wangba_Scene/wangba_img_person.png",
        .personPlace = {995, 1648},
        .bubbleCorner = {284, 1745},
        .lesson = &venue::internetCafeLesson(),
        .talentLines = {{0, "未来可期", "技巧经验增长+50%", "genius", 8, 18,
                         nightlife::kUpperLine}},
        .unlocks = false,
        .ticks = {0.12f, 0.12f},
        .backTicks = {0.12f, 0.12f},
        .agentFrom = {8, 18, 15, 25},
        .backFrom = {10, 20, 17, 27},
        .unlockFrom = {},
        .agentLine = kAgentLine,
        .state = &nightlifeState,
    });
    return internetCafe;
}
