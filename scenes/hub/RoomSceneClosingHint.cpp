// The hub's closing hint: the two pages the guide leaves with once the tutorials are done, shown
// once.

#include "engine/base/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "save/Keys.h"
#include "scenes/hub/HubValues.h"
#include "scenes/hub/RoomScene.h"
#include "scenes/hub/RoomSceneCommon.h"
#include "ui/DialogueWidgets.h"

namespace {

using namespace room_common;
using engine::Point;

constexpr int kHintZ = 10002;
constexpr const char* kFirstHintPage =
    "成为主播的基础内容就讲完了，我也该回到总部啦。更多的内容等待你去挖掘。";
constexpr const char* kSecondHintPage =
    "透露一个小消息，通过外出经纪公司，可以雇佣我或我的经纪人同事，每个经纪人都有不同的特殊技能，"
    "还可以减少平台抽成，不过价格嘛....再见喽.";
constexpr int kTutorialsDone = 2;
constexpr int kHintShown = 3;

}  // namespace

// Builds the hint's nodes on every call and then decides whether they stay in view. Only a
// tutorial value of 2 shows them; it becomes 3 in the copy, so a later build hides them. The write
// to the file is left to the caller.
bool RoomScene::buildClosingHint() {
    const Point away{10000, 10000};
    hintButton_ = dialogue::addBox(*this, kHintZ, away,
                                   [this](engine::MenuItem* sender) { tutorialBg(sender); });
    sText = kFirstHintPage;
    hintLabel_ = dialogue::addLabel(*this, kHintZ + 1, away);
    typewriter_.setLabel(hintLabel_);
    typewriter_.setButtons({hintButton_});
    printText();
    hintContinue_ = dialogue::addContinueHint(*this, kHintZ + 1, away);

    engine::Value& root = saveData.root();
    if (root[keys::kTutorial].asInt() == kTutorialsDone) {
        hub_values::set(root, keys::kTutorial, engine::Value(kHintShown));
        const float w = visibleSize.width;
        hintButton_->setPosition(w / 2, 800);
        hintLabel_->setPosition(dialogue::kLabelX, 1456);
        hintContinue_->setPosition(w / 2, 1030);
        return true;
    }
    hideHint();
    return false;
}

// Moves the nodes out of view without removing them, so the pointers stay usable.
void RoomScene::hideHint() {
    const float w = visibleSize.width;
    hintButton_->setPosition(-w / 2, -620);
    hintLabel_->setPosition(10000, 10000);
    hintContinue_->setPosition(-w / 2, -1510);
}

void RoomScene::tutorialBg(engine::MenuItem*) {
    // Counts the taps: the first turns to the second page, the second closes the hint, and later
    // ones do nothing.
    const int tapped = click++;
    if (tapped == 0) {
        // Switched off before the second page starts printing, so a further tap cannot close the
        // hint at once.
        hintButton_->setEnabled(false);
        sText = kSecondHintPage;
        num = 0;
        printText();
    } else if (tapped == 1) {
        hideHint();
        engine::Value& root = saveData.root();
        engine::Value before = root;
        hub_values::set(root, keys::kEnterHall, engine::Value(1));
        // A failed write puts the old flag back without telling the player, and the log line below
        // then shows that old value.
        writeOrUndo(std::move(before));
        engine::log("bbb = %d", root[keys::kEnterHall].asInt());
    }
}
