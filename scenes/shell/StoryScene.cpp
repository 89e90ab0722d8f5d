#include "scenes/shell/StoryScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"
#include "save/Keys.h"
#include "save/ShopRules.h"
#include "save/SlotView.h"
#include "ui/DesignCanvas.h"
#include "ui/Layout.h"
#include "ui/TapAnywhere.h"

namespace {

// The comic of character `id` is its stem + page number + ".png".
constexpr const char* kComicStems[] = {"comic_xiaomei/comic_xiaomei", "comic_laotou/comic_laotou"};
constexpr int kPageZ = 0;
// Root `tutorial`: 0 before the first game's intro, 1 once it has been seen.
constexpr int kNeverRun = 0;
constexpr int kIntroSeen = 1;

std::string pagePath(std::size_t person, int page) {
    return std::string(kComicStems[person]) + std::to_string(page) + ".png";
}

}  // namespace

StoryScene::~StoryScene() = default;

std::vector<std::string> StoryScene::pictureList() const {
    std::vector<std::string> pictures;
    for (std::size_t person = 0; person < std::size(kComicStems); ++person) {
        for (int page = 1; page <= kPages; ++page) pictures.push_back(pagePath(person, page));
    }
    return pictures;
}

engine::Sprite* StoryScene::page(int index) const {
    if (index < 0 || index >= kPages) return nullptr;
    return pages_[static_cast<std::size_t>(index)];
}

void StoryScene::setup() {
    clickint = 0;
    const int person = currentSlot(saveData).character();
    if (person >= 0 && person < static_cast<int>(std::size(kComicStems))) {
        std::vector<layout::Row<StoryScene>> rows;
        for (int i = 0; i < kPages; ++i) {
            // The first page is centred, the others wait one screen width to the right.
            const float x = canvas::kDesignSize.width * (i == 0 ? 0.5f : 1.5f);
            rows.push_back({.source = pagePath(static_cast<std::size_t>(person), i + 1),
                            .place = {x, canvas::kCentre.y},
                            .z = kPageZ});
        }
        const layout::Placed built = layout::build(*this, rows);
        for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i] = built.picture(i);
    } else {
        engine::log("character %d has no comic", person);
    }

    onTapAnywhere(*this, [this] { tapped(); });
}

void StoryScene::tapped() {
    const int n = ++clickint;
    if (n < kPages) {
        slide(n);
    } else if (n == kPages) {
        finish();
    }
}

// Page n leaves to the left while page n + 1 comes in from the right; moves do not wait for each
// other.
void StoryScene::slide(int shown) {
    const engine::Point left{-canvas::kDesignSize.width, 0};
    for (int index : {shown - 1, shown}) {
        if (engine::Sprite* sprite = page(index)) {
            sprite->run(engine::moveBy(kSlideSeconds, left));
        }
    }
}

void StoryScene::finish() {
    engine::log(" 6");
    if (saveData[keys::kTutorial].asInt() == kNeverRun) {
        engine::Value before = saveData.root();
        saveData.set(keys::kTutorial, kIntroSeen);
        shop::saveOrUndo(saveData, std::move(before));
        leaveThroughCover(scene_change::kCoverFade, SceneId::Tutorial,
                          scene_change::Textures::Release);
        return;
    }
    leaveThroughCover(scene_change::kCoverFade, SceneId::Room, scene_change::Textures::Release);
}
