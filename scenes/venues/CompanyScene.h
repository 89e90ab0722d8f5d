#pragma once

#include "scenes/venues/AgentPanel.h"
#include "scenes/venues/VenueScene.h"

// The agency: a service menu of courses (EQ and IQ, with the agent's bonus), hater-fan removal and
// the agent pages, where an agent is hired or replaced.
class CompanyScene : public Framed<CompanyScene, VenueScene> {
  public:
    static constexpr long long kRemovalPrice = 1000;
    static constexpr long long kFansRemoved = 100;

    // The chosen course; the removal item once chosen (2, for the rest of the process); the
    // selected agent (0 on each visit) and the page shown (kept over visits).
    static inline int selectCourse = 0;
    static inline int selectFansItem = 0;
    static inline int isSelectInt = 0;
    static inline int pageInt = 0;
    static inline LessonState lesson{};
    static void resetStatics();

    // The service menu.
    void selectMenu1(engine::MenuItem* sender);
    void selectMenu2(engine::MenuItem* sender);
    void selectMenu3(engine::MenuItem* sender);
    void menuBack(engine::MenuItem* sender);
    // Courses.
    void goCompanyBack(engine::MenuItem* sender);
    // Hater-fan removal.
    void buyfans2(engine::MenuItem* sender);
    void fansEnter(engine::MenuItem* sender);
    void fansBack(engine::MenuItem* sender);
    // Agents.
    void agentEnter(engine::MenuItem* sender);
    void agentBack(engine::MenuItem* sender);
    void agentleftItem(engine::MenuItem* sender);
    void agentrightItem(engine::MenuItem* sender);
    void agentBuyItem(engine::MenuItem* sender);
    void agentBackItem(engine::MenuItem* sender);
    void setInfo();

    const AgentPanel& agentPanel() const { return agents_; }

  protected:
    const venue::VenueRow& row() const override;
    LessonState& lessonState() override { return lesson; }
    int& courseSelection() override { return selectCourse; }
    void closeCourses() override { goCompanyBack(nullptr); }
    void setup() override;

  private:
    void buildServices();
    void buildHaterPanel();
    void buildAgentMenus();
    void pickAgent(std::size_t agent);
    bool isOpenAt(int hour) const;
    // The hire's two tests for the selected agent: the message of the first that fails (empty
    // when there is no such agent at all), nothing when it may be hired.
    std::optional<std::string> hireRefusal() const;
    // Shows the refusal, if any; true when the hire may not go on.
    bool refuseHire();
    void swapRaise(std::optional<std::size_t> old, std::size_t hired);
    bool saved(engine::Value before);
    void showMoney();

    layout::Placed service_;
    layout::Placed haters_;
    layout::Placed fansPanel_;
    layout::Placed agentMenu_;
    layout::Placed hirePopup_;
    Toast success_;
    AgentPanel agents_;
};
