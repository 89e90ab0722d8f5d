#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Value.h"
#include "save/Agents.h"
#include "ui/Layout.h"
#include "ui/PagedIconGrid.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The agency's agent pages: a card per agent of the catalogue, eight to a page, the selection
// highlight, the hire mark and the detail panel of the selected agent with its talent lines.
class AgentPanel {
  public:
    using Picked = std::function<void(std::size_t agent)>;

    AgentPanel();

    // Builds every piece parked; a card tapped (down inside it, up anywhere) calls `picked`.
    void build(engine::Node& scene, const engine::Value& root, Picked picked);
    // The empty frames and the detail panel come up; `close` parks everything again.
    void open();
    void close();

    // Shows `page`, puts the highlight on `selected` and the mark on `hired` wherever their cards
    // are now, and fills the details for `selected`.
    void layOut(int page, std::size_t selected, std::optional<std::size_t> hired);
    // The highlight and the details only: the page and the mark stay.
    void select(std::size_t selected);

    std::size_t count() const { return grid_.count(0); }
    int lastPage() const { return grid_.lastPage(0); }
    engine::Node* card(std::size_t agent) const { return grid_.icon(0, agent); }
    const layout::Placed& details() const { return details_; }
    const engine::Sprite* hireMark() const { return hireMark_; }

  private:
    void fill(std::size_t agent);
    engine::Point cardPlace(std::size_t agent) const;

    const engine::Value* root_ = nullptr;
    PagedIconGrid grid_;
    std::vector<engine::Sprite*> frames_;
    engine::Sprite* highlight_ = nullptr;
    engine::Sprite* hireMark_ = nullptr;
    layout::Placed details_;
};

// The detail panel's talent lines of `agent`: one slot per talent type 0 to 3, later talents of a
// type replacing earlier ones, joined by blank lines. A talent whose name list has no entry for
// its attribute or stream type, or of another type, gives no line. An agent without talents has
// no lines at all: the label keeps what it showed.
std::optional<std::string> talentLines(const engine::Value& root, const agents::AgentRecord& agent);
