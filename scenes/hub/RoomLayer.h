#pragma once

#include "engine/core/Scene.h"

// The hub's stream-start overlay: it picks a stream type, a content group and an item, and hands
// the choice to the live stream through the class-wide members below, which the stream reads once
// when it builds its screen.
class RoomLayer : public engine::Layer {
  public:
    // The page shown: 0 the type row, 1 the group grid, 2 the item list.
    static inline int selectCasterlevel = 0;
    // The chosen stream type, group position and item position.
    static inline int selectCasterType = 0;
    static inline int selectcst1 = 0;
    static inline int selectcst2 = 0;
    // Trending bonus: +1 for a trending type, +1 for the group's trending item.
    static inline int isFire = 0;
    // The day's two trending stream types, lower code first.
    static inline int fireA1 = 0;
    static inline int fireA2 = 0;
    // Position of the trending item in the item list drawn last.
    static inline int fireB1 = 0;
    // 1 while a hub action runs: the hub's hotspots and shop button then ignore taps.
    static inline int goLayerInt = 0;
};
