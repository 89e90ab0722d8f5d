#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace desktop {

// The desktop's stand-in for the phone activity around the game: it offers the static method
// "showAd" "()V" on the bridge and, as a phone's activity would once the advertisement is over,
// calls the game's exported callback back from its own thread a moment later.
class DesktopActivity {
  public:
    static constexpr const char* kClassPath = "org/quorvendale/game/AppActivity";
    static constexpr std::chrono::milliseconds kDefaultAdvertisementLength{1000};

    explicit DesktopActivity(
        std::chrono::milliseconds advertisementLength = kDefaultAdvertisementLength);
    // Withdraws the method; callbacks not yet delivered are dropped.
    ~DesktopActivity();
    DesktopActivity(const DesktopActivity&) = delete;
    DesktopActivity& operator=(const DesktopActivity&) = delete;

  private:
    using TimePoint = std::chrono::steady_clock::time_point;

    void showAd();
    void deliverWhenDue();

    std::chrono::milliseconds advertisementLength_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<TimePoint> due_;
    bool stopping_ = false;
    std::thread deliverer_;
};

}  // namespace desktop
