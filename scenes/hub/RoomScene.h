#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scenes/hub/AgentCard.h"
#include "scenes/hub/JournalPage.h"
#include "scenes/hub/RestDialog.h"
#include "scenes/hub/SettingsMenu.h"
#include "scenes/hub/TaskPanel.h"
#include "ui/GuidedScene.h"
#include "ui/Layout.h"
#include "ui/Toast.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Node;
class Sprite;
}  // namespace engine

class RoomLayer;
class RoomTopLayer;

// The home hub: the room by the hour with the character in the outfit worn and the desk
// equipment, its hotspots, the rest and the daily refresh, the journal page, the hired agent's
// figure and card, the settings menu, the closing hint after the tutorials and the task panel.
// It shares one save copy with its stream-start overlay.
class RoomScene : public GuidedScene<RoomScene> {
  public:
    // Gems the next talent re-roll costs: 20, or 50 with the first talent locked.
    static inline int isRefresh = 0;
    // Seconds into the agent bubble's ten-second cycle.
    static inline int isCount = 0;
    static inline float musicV = 0;
    static inline float voiceV = 0;
    // The task panel's entry opened last: 0 and 1 the tasks, 2 the instalment, 3 the summary.
    static inline int selectTask = 0;

    static void resetStatics();

    // Hotspots and navigation.
    void moveToWarehouse(engine::MenuItem* sender);
    void moveToOut(engine::MenuItem* sender);
    void moveToChair(engine::MenuItem* sender);
    void moveToCall(engine::MenuItem* sender);
    void goShop(engine::MenuItem* sender);
    // Rest.
    void moveToSleep(engine::MenuItem* sender);
    void goSleep(engine::MenuItem* sender);
    void goBack(engine::MenuItem* sender);
    void getFireTime();
    // The top bar's money as the copy holds it.
    void showMoney();
    // Settings menu.
    void moveToPotted(engine::MenuItem* sender);
    void shopItem(engine::MenuItem* sender);
    void loadItem(engine::MenuItem* sender);
    void mainItem(engine::MenuItem* sender);
    void goBackI(engine::MenuItem* sender);
    // Closing hint.
    void tutorialBg(engine::MenuItem* sender);
    // Agent.
    void CountDown(float elapsed);
    void goAgent(engine::MenuItem* sender);
    void agentDetails();
    void setLock(engine::MenuItem* sender);
    void refresh(engine::MenuItem* sender);
    void back(engine::MenuItem* sender);
    // Journal.
    void setStorys();
    void goStoryItem1(engine::MenuItem* sender);
    void goStoryItem2(engine::MenuItem* sender);
    // Task panel.
    void taskItem1(engine::MenuItem* sender);
    void taskItem2(engine::MenuItem* sender);
    void taskItem3(engine::MenuItem* sender);
    void taskItem4(engine::MenuItem* sender);
    void taskNextBack(engine::MenuItem* sender);
    void taskItemBack(engine::MenuItem* sender);
    void taskSets(engine::MenuItem* sender);
    void getTask();

    RoomLayer* overlay() const { return overlay_; }
    engine::Menu* hotspots() const { return hotspotMenu_; }
    engine::Node* character() const { return character_; }
    engine::Sprite* dimmer() const { return dimmer_; }

  protected:
    std::vector<std::string> pictureList() const override;
    std::vector<std::string> buildPictures() const override;
    LoadingLook loadingLook() const override;
    void setup() override;

  private:
    void buildRoom();
    void buildHotspots();
    void buildJournalPage();
    void buildBubble();
    void buildAgentFigure();
    void buildAgentCard();
    void buildRestDialog();
    void buildTaskPanel();
    void buildSettings();
    // True when it marked the hint as shown in the copy.
    bool buildClosingHint();
    void buildShopButton();
    void showBackdrop(int hour);
    engine::Point toastPlace() const;
    // The game's own bookkeeping: a failed write is logged and taken back in the copy, so the copy
    // stays what the next read of the file shows.
    bool writeOrUndo(engine::Value before);
    // The same, with `takeBack` putting back what the change replaced.
    bool writeOr(const std::function<void()>& takeBack);
    // What the player chose or paid for: taken back as above, and the player is told in `words`
    // (the not-saved words, or the purchase words for what was paid for).
    bool saveChoice(engine::Value before, const char* words);
    engine::Value& slotCopy();
    // A panel's button calling one of the scene's handlers.
    engine::MenuItem::Callback tap(layout::Handler<RoomScene> handler);
    RoomTopLayer* topBar() const;

    void nightFalls();
    void morningRedraw();
    void chooseStory(int n);
    void closeStory(int n);
    void releaseHub();
    void showTalents();
    void releaseKnob(bool music, engine::Node& knob);
    void hideHint();
    void openTaskDetail(int entry);
    void closeTaskPanel();
    void playCoins();

    RoomLayer* overlay_ = nullptr;
    engine::Sprite* wall_ = nullptr;
    engine::Sprite* top_ = nullptr;
    engine::Sprite* dimmer_ = nullptr;
    engine::Node* character_ = nullptr;
    engine::Menu* hotspotMenu_ = nullptr;
    std::vector<engine::Node*> hotspotLabels_;
    engine::Node* agentFigure_ = nullptr;
    engine::Node* coins_ = nullptr;
    Toast successToast_;
    Toast failureToast_;

    JournalPage journal_;
    std::string storyResult_;
    engine::Sprite* bubble_ = nullptr;
    engine::Label* bubbleLabel_ = nullptr;
    AgentCard agentCard_;
    RestDialog restDialog_;
    SettingsMenu settings_;
    engine::MenuItem* hintButton_ = nullptr;
    engine::Label* hintLabel_ = nullptr;
    engine::Sprite* hintContinue_ = nullptr;
    TaskPanel taskPanel_;
};
