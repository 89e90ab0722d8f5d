#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// The link to the host program around the game: the game calls the host's static methods by class
// path, name and signature (as "showAd" "()V"), and the host calls the game's one exported
// callback back. The host may deliver that callback from any thread, so the game's callback must
// only touch atomics.
class HostBridge {
  public:
    using Handler = std::function<void()>;

    static HostBridge& instance();

    // The host's side: the method the game may call. A second registration replaces the first.
    void registerStaticMethod(std::string_view classPath, std::string_view method,
                              std::string_view signature, Handler handler);
    // False (and a log line) when the host has no such method.
    bool callStatic(std::string_view classPath, std::string_view method,
                    std::string_view signature);

    // The game's side: its exported callback.
    void setCallback(Handler callback);
    // Runs the game's callback on the calling thread; false when none is set. Any thread.
    bool deliverCallback();

    // No methods and no callback (tests).
    void reset();

  private:
    HostBridge() = default;
    static std::string keyOf(std::string_view classPath, std::string_view method,
                             std::string_view signature);

    std::mutex mutex_;
    std::map<std::string, Handler, std::less<>> methods_;
    Handler callback_;
};

}  // namespace engine
