#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scenes/venues/VenueRow.h"
#include "ui/Layout.h"

namespace engine {
class Node;
class ProgressBar;
}  // namespace engine

// The panel's pieces: built parked at (-10000, -10000), shown by their table's `show`.
namespace lesson_panel {

inline constexpr float kFontSize = 50;
// Its labels' look: the rounded font, an outline 3 px wide.
text::Style outlined(std::optional<engine::Colour> colour, float size = kFontSize,
                     engine::Colour outline = text::kStandardOutlineBlue);
layout::Element piece(layout::Kind kind, std::string source, engine::Point place,
                      engine::Point pivot, int z, text::Style style = {});

}  // namespace lesson_panel

// The panel a lesson brings up over its venue: the dimmed screen, the study animation, one row per
// trained attribute (name, level, bar frame, bar, experience figure), the agent line and the
// panel's own back button. Built parked with the screen; the lesson shows it, the count-up fills
// it, its back button parks it again.
class LessonPanel {
  public:
    struct Look {
        std::vector<std::string> captions;  // one per bar, the first on the upper row
        std::vector<long long> levels;      // each bar's level when the screen is built
        std::vector<long long> shown;       // the experience each bar starts from
        bool hasAgentLine = true;
        venue::BonusLinePlaces agentLine;
        std::string backPicture;
        std::vector<layout::Element> extras;
    };

    void build(engine::Node& scene, const Look& look, std::function<void()> onBack);

    // The cover, the animation and the bars; the agent line and the back button stay parked.
    void show();
    void park();

    // One point on a bar: a shown 99 becomes 0 and the level label shows `level` (the level the
    // lesson stored); any other value rises by one.
    void barStep(std::size_t bar, long long& shown, long long level);
    // `points` steps at once, shown as the last of them would show.
    void barJump(std::size_t bar, long long& shown, long long points, long long level);
    void showAgentLine(const std::string& line, long long amount);
    void showBackButton();
    void setBackEnabled(bool enabled);

    std::size_t barCount() const { return bars_.size(); }
    const layout::Placed& extras() const { return extras_; }
    // The pieces of bar `bar`: 0 name, 1 level, 2 frame, 3 figure.
    const layout::Placed& bar(std::size_t bar) const { return bars_[bar]; }
    engine::ProgressBar* progress(std::size_t bar) const { return progress_[bar]; }
    bool isShown() const { return frame_.isShown(); }

  private:
    layout::Placed frame_;
    std::vector<layout::Placed> bars_;
    std::vector<engine::ProgressBar*> progress_;
    layout::Placed agent_;
    layout::Placed back_;
    layout::Placed extras_;
};
