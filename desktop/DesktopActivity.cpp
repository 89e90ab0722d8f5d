/*
 * Answers an advertisement request with a delayed callback from a worker thread. showAd queues a
 * due time and wakes the worker, which sleeps until the earliest one and then calls the bridge.
 * The mutex guards the queue and the stop flag.
 */
#include "desktop/DesktopActivity.h"

#include "engine/base/Log.h"
#include "engine/host/HostBridge.h"

namespace desktop {

namespace {
constexpr const char* kShowAdvertisement = "showAd";
constexpr const char* kNoArgumentsNoResult = "()V";
}  // namespace

DesktopActivity::DesktopActivity(std::chrono::milliseconds advertisementLength)
    : advertisementLength_(advertisementLength) {
    deliverer_ = std::thread([this] { deliverWhenDue(); });
    engine::HostBridge::instance().registerStaticMethod(kClassPath, kShowAdvertisement,
                                                        kNoArgumentsNoResult, [this] { showAd(); });
}

DesktopActivity::~DesktopActivity() {
    // Withdrawn before the thread is stopped, so that no new request is queued for a worker that
    // is ending.
    engine::HostBridge::instance().registerStaticMethod(kClassPath, kShowAdvertisement,
                                                        kNoArgumentsNoResult, nullptr);
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss the wake-up between testing the flag and
        // starting to wait.
        stopping_ = true;
    }
    changed_.notify_all();
    deliverer_.join();
}

void DesktopActivity::showAd() {
    engine::log("desktop: an advertisement plays for %lld ms",
                static_cast<long long>(advertisementLength_.count()));
    {
        std::lock_guard lock(mutex_);
        // The same length is added to a steady clock, so the queue stays sorted and its front is
        // the next one due.
        due_.push_back(std::chrono::steady_clock::now() + advertisementLength_);
    }
    changed_.notify_all();
}

void DesktopActivity::deliverWhenDue() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (due_.empty()) {
            changed_.wait(lock);
            continue;
        }
        // Only a timeout means the front is due; another wake-up goes back to check the stop flag
        // and queue again.
        if (changed_.wait_until(lock, due_.front()) == std::cv_status::no_timeout) continue;
        due_.pop_front();
        // The game's callback only touches atomics, but it must not run under this lock, which
        // showAd takes on the main thread.
        lock.unlock();
        engine::HostBridge::instance().deliverCallback();
        lock.lock();
    }
}

}  // namespace desktop
