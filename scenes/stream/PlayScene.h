#pragma once

#include <array>
#include <string>
#include <vector>

#include "scenes/stream/CommentFeed.h"
#include "scenes/stream/CommentRowNodes.h"
#include "scenes/stream/CommentTools.h"
#include "scenes/stream/EventPage.h"
#include "scenes/stream/FanCounts.h"
#include "scenes/stream/GiftEffects.h"
#include "scenes/stream/HeartBar.h"
#include "scenes/stream/HeatBar.h"
#include "scenes/stream/RedPacketBar.h"
#include "scenes/stream/ResultsPanel.h"
#include "scenes/stream/StreamRoom.h"
#include "scenes/stream/StreamState.h"
#include "scenes/stream/TalentPopup.h"
#include "ui/FramedScene.h"
#include "ui/Layout.h"

namespace engine {
class MenuItem;
class TouchListener;
}  // namespace engine
class RoomTopLayer;

// One live stream: from its loading screen and set-up through the comment rows, gifts, tools, red
// packets and the random event to the results panel, whose button writes the outcome into the slot
// and returns to the hub. Each panel is a class of its own; the scene keeps what they share (the
// running values, the save copy, the top bar, the timers, the end) and the handlers by the game's
// names, which act through the panels.
class PlayScene : public Framed<PlayScene> {
  public:
    // The stream's running values, one set for the whole process, under the names the other
    // screens know them by.
    static inline stream::StreamState stream{};
    static inline int& playTime = stream.playTime;
    static inline int& giftTimes = stream.giftTimes;
    static inline float& isDiscount = stream.isDiscount;
    static inline int& selectFirstType = stream.selectFirstType;
    static inline int& selectSecondType = stream.selectSecondType;
    static inline int& selectThirdType = stream.selectThirdType;
    static inline int& allPeopleNum = stream.allPeopleNum;
    static inline int& gift1 = stream.gifts[0];
    static inline int& gift2 = stream.gifts[1];
    static inline int& gift3 = stream.gifts[2];
    static inline int& gift4 = stream.gifts[3];
    static inline int& gift5 = stream.gifts[4];
    static inline int& gift6 = stream.gifts[5];
    static inline int& selectRedInt = stream.selectRedInt;
    static inline long long& selectTypeExp = stream.selectTypeExp;
    static inline long long& selectTypeMaxExp = stream.selectTypeMaxExp;
    static inline int& isGiftAn = stream.isGiftAn;
    static inline int& hotInt = stream.hotInt;
    static inline long long& banStopInt = stream.banStopInt;
    static inline long long& banDoubleInt = stream.banDoubleInt;
    static inline long long& banUnknownInt = stream.banUnknownInt;
    static inline long long& banQuarrelInt = stream.banQuarrelInt;
    static inline int& addPeopleInt = stream.addPeopleInt;
    static inline long long& fansNum1 = stream.fansNum1;
    static inline long long& fansNum2 = stream.fansNum2;
    static inline long long& fansNum3 = stream.fansNum3;
    static inline int& conversionInt = stream.conversionInt;
    static inline int& selectTimeFans = stream.selectTimeFans;
    static inline long long& powerInt = stream.powerInt;
    static inline long long& timeInt = stream.timeInt;
    static inline int& isRandom = stream.isRandom;
    static inline int& randss = stream.randss;
    static inline int& isSelectBan = stream.isSelectBan;
    static inline long long& allFansNum = stream.allFansNum;
    static inline int& giftInt = stream.giftInt;

    static constexpr int kHeatBarTag = 88;

    static void resetStatics();

    // The two timers: the one-second tick and the comment step.
    void CountDown(float elapsed);
    void MoveDanmu(float elapsed);
    // The gift effects' step, last in every tick.
    void setGift();
    // Stops the stream for good, counts the agent's hours and the gift tasks, shows the results.
    void setEnd();

    // The stream menu's back button, and the results panel's "提 现".
    void setback(engine::MenuItem* sender);
    void back(engine::MenuItem* sender);
    // The results panel's way home after a failed write-back.
    void goHome(engine::MenuItem* sender);
    // Red packets.
    void selectRed(engine::MenuItem* sender);
    void selectRed1(engine::MenuItem* sender);
    void selectRed2(engine::MenuItem* sender);
    // The row tools' pop-up.
    void banEnter(engine::MenuItem* sender);
    void banCancel(engine::MenuItem* sender);
    void banDouble(engine::MenuItem* sender);
    void banUnknown(engine::MenuItem* sender);
    void banQuarrel(engine::MenuItem* sender);
    // The random event's two choices and its result's confirm button.
    void randItem1(engine::MenuItem* sender);
    void randItem2(engine::MenuItem* sender);
    void randNext(engine::MenuItem* sender);

    bool hasEnded() const { return ended_; }
    bool isRunning() const;
    const std::array<stream::CommentRow, stream::kRowCount>& rows() const { return feed_.rows(); }
    const std::array<CommentRowNodes, stream::kRowCount>& rowNodes() const { return feed_.nodes(); }
    bool toolsOpen() const { return tools_.isShown(); }
    bool eventShown() const { return eventPage_.isShown(); }
    std::size_t talentCards() const { return talents_.cardCount(); }
    // The pop-ups' pieces, for checking where they wait.
    const layout::Placed& toolPopup() const { return tools_.pieces(); }
    const layout::Placed& eventPage() const { return eventPage_.page(); }
    const layout::Placed& resultPage() const { return eventPage_.result(); }
    const engine::Node* eventDimmer() const { return eventPage_.dimmer(); }

  protected:
    std::vector<std::string> pictureList() const override;
    std::vector<std::string> buildPictures() const override;
    LoadingLook loadingLook() const override;
    void setup() override;

  private:
    void listenForTouches();
    void animateTopBar();

    void startTimers();
    void stopTimers();
    void showFigures();
    void fadeBackdrops(int hour);
    void showEvent();

    void touchEnded(engine::Node* target);
    void closeTalents();
    void selectRow(int row);
    void useTool(stream::Tool tool);
    void closeTools();
    void actOnScreen(const stream::ActionResult& action);
    void sendPacket(stream::Packet packet);
    void chooseEvent(const char* choice);
    engine::Value& slot();
    // A panel's button calls `handler` of the scene.
    engine::MenuItem::Callback tap(layout::Handler<PlayScene> handler);

    RoomTopLayer* topBar_ = nullptr;

    StreamRoom room_;
    HeatBar heat_;
    HeartBar hearts_;
    FanCounts fanCounts_;
    CommentFeed feed_;
    CommentTools tools_;
    EventPage eventPage_;
    TalentPopup talents_;
    RedPacketBar redPackets_;
    ResultsPanel results_;
    stream::GiftEffects effects_;

    std::shared_ptr<engine::TouchListener> listener_;

    bool ended_ = false;
    bool filled_ = false;
    bool left_ = false;
};
