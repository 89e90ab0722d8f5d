#pragma once

#include <array>
#include <cstddef>

#include "engine/ui/Menu.h"
#include "ui/Layout.h"

namespace engine {
class Node;
class Sprite;
class Value;
}  // namespace engine

// The hub's task panel: the work list with its done marks, and an entry's detail with the receive
// button. Built whole and parked; nothing in the hub opens it.
class TaskPanel {
  public:
    static constexpr std::size_t kTaskEntries = 4;

    struct Buttons {
        // The list's entries: the two tasks, the instalment and the summary.
        std::array<engine::MenuItem::Callback, kTaskEntries> entries;
        engine::MenuItem::Callback close;
        engine::MenuItem::Callback receive;
        // The detail's back button, to the list.
        engine::MenuItem::Callback list;
    };

    void build(engine::Node& scene, Buttons buttons);
    // The detail of `entry` of the list, from `slot`.
    void openDetail(int entry, const engine::Value& slot);
    // The list with a mark on each entry done.
    void openList(const engine::Value& slot);
    void close();

  private:
    layout::Placed list_;
    layout::Placed detail_;
    engine::MenuItem* receiveButton_ = nullptr;
    std::array<engine::Sprite*, 4> doneMarks_{};
};
