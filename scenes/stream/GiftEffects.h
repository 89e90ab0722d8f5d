#pragma once

#include <cstddef>
#include <deque>

// Gifts waiting for their full-screen effect. One effect shows at a time, for two ticks, and is
// cleared on the third, so effects start at most every three ticks in the order of the gifts.
namespace stream {

class GiftEffects {
  public:
    struct Step {
        int show = 0;       // the kind whose effect starts now, 0 for none
        bool park = false;  // the effect on screen goes away now
    };

    void push(int kind) { queue_.push_back(kind); }
    std::size_t waiting() const { return queue_.size(); }
    // One tick; `phase` is the stream's `isGiftAn`.
    Step step(int& phase);

  private:
    std::deque<int> queue_;
};

}  // namespace stream
