/*
 * Builds a placeholder screen from layout rows and leads back to a given scene. createFor() stores
 * the name and the way back; setup() shows the name, and goBack() uses the stored destination and
 * fade time.
 */
#include "ui/StandInScene.h"

#include "ui/BackButton.h"
#include "ui/DesignCanvas.h"
#include "ui/Pictures.h"

namespace {

constexpr engine::Point kNamePlace{canvas::kMiddleX, 1500};
constexpr engine::Point kBackPlace{canvas::kMiddleX, 200};
constexpr float kNameSize = 60;
constexpr int kScreenZ = 1;

}  // namespace

std::shared_ptr<StandInScene> StandInScene::createFor(std::string standsFor, WayBack back) {
    return engine::makeNode<StandInScene>(std::move(standsFor), back);
}

std::vector<std::string> StandInScene::pictureList() const {
    // Includes the background that setup() places, so keep the two in step when a picture changes.
    return {pictures::kTitleBackground, pictures::kBlack, pictures::kNarrowButton};
}

void StandInScene::setup() {
    using Row = layout::Row<StandInScene>;
    const Row screen[] = {
        {.source = pictures::kTitleBackground, .pivot = layout::kLowerLeft, .z = kScreenZ},
        {.kind = layout::Kind::Label,
         .source = standsFor_,
         .place = kNamePlace,
         .z = kScreenZ,
         .style = text::standard(text::kRoundedFont, kNameSize)},
    };
    layout::build(*this, screen);
    // Built separately from `screen` because back_button supplies its own rows; goBack is passed
    // as the handler.
    layout::build(*this, back_button::rows(kBackPlace, kScreenZ, &StandInScene::goBack));
}

void StandInScene::goBack(engine::MenuItem*) {
    leaveThroughCover(back_.coverSeconds, back_.to, scene_change::Textures::Release);
}
