#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneQueries.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/SkeletonNode.h"
#include "engine/ui/Menu.h"
#include "save/Keys.h"
#include "scenes/shell/TutorialDetailScene.h"
#include "scenes/shell/TutorialLivingScene.h"
#include "scenes/shell/TutorialScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SampleSave.h"
#include "ui/RoomTopLayer.h"
#include "ui/Typewriter.h"

// A first game just past the comic intro (`tutorial` 1, a game in slot 0), with the tutorials'
// class-wide page counters and typing state as at process start.
class TutorialFixture : public GameFixture {
  protected:
    static constexpr std::uint8_t kDimmed = 153;
    static constexpr std::uint8_t kClear = 0;
    // The longest page types in well under this.
    static constexpr int kMaxTypingFrames = 60 * 20;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Value root = sample::save();
        (*root.dict())[keys::kTutorial] = 1;
        root.findPath(keys::kAllSave)->setAt(0, sample::playedSlot(0, 10));
        writeSave(root);
    }

    bool typing() const { return scene()->hasTimer(Typewriter::kGateKey); }
    // Runs frames until the page has been typed and its gate has opened.
    void finishTyping() {
        for (int i = 0; i < kMaxTypingFrames && typing(); ++i) frames(1);
        ASSERT_FALSE(typing()) << "the page never finished typing";
    }
    // Taps, then lets the page it opens finish typing.
    void tapAndRead(engine::Point point) {
        tap(point);
        finishTyping();
    }

    // The dialogue box, wherever it stands now.
    engine::MenuItem* dialogueBox() const { return itemShowing("tutoria_hall/tutoria_bg.png"); }
    // A point just inside the box's lower edge, clear of every hotspot.
    engine::Point boxPoint() const { return dialogueBox()->position() + engine::Point{0, 20}; }
    void tapBox() { tap(boxPoint()); }

    engine::MenuItem* itemShowing(const std::string& picture) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            auto* item = dynamic_cast<engine::MenuItem*>(node);
            if (item != nullptr && item->shownPicture() == picture) return item;
        }
        return nullptr;
    }
    engine::Node* nodeShowing(const std::string& picture) const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (node->shownPicture() == picture) return node;
        }
        return nullptr;
    }
    // The guide's pointer playing `animation`.
    engine::SkeletonNode* pointer(const std::string& animation = "newAnimation") const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            auto* skeleton = dynamic_cast<engine::SkeletonNode*>(node);
            if (skeleton != nullptr &&
                skeleton->jsonPath() == "effect_tutoria/effect_tutoria.json" &&
                skeleton->currentAnimation() == animation)
                return skeleton;
        }
        return nullptr;
    }
    engine::RenderTarget* overlay() const {
        for (engine::Node* node : engine::nodesInDrawingOrder(*scene())) {
            if (auto* target = dynamic_cast<engine::RenderTarget*>(node)) return target;
        }
        return nullptr;
    }
    // The overlay's alpha at a canvas point.
    std::uint8_t dimAt(engine::Point point) const {
        return overlay()->pixelAt(static_cast<int>(point.x), static_cast<int>(point.y)).a;
    }
    // The hole's middle is clear and the canvas just above it dimmed.
    bool holeIsAt(engine::Rect hole) const {
        return dimAt(hole.centre()) == kClear &&
               dimAt({hole.centre().x, hole.maxY() + 2}) == kDimmed;
    }
};
