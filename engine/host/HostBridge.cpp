/*
 * Passes calls between game and host through stored functions. Host methods sit in a map under a
 * key joined from class path, name and signature, and the game's callback in a single slot. One
 * mutex guards both, but handlers run outside it, on the thread that made the call.
 */
#include "engine/host/HostBridge.h"

#include "engine/base/Log.h"

namespace engine {

HostBridge& HostBridge::instance() {
    static HostBridge bridge;
    return bridge;
}

std::string HostBridge::keyOf(std::string_view classPath, std::string_view method,
                              std::string_view signature) {
    std::string key;
    key.reserve(classPath.size() + method.size() + signature.size() + 1);
    // "app/Ads", "showAd" and "()V" give "app/Ads.showAd()V", so methods differing only in
    // signature stay apart.
    key.append(classPath).append(".").append(method).append(signature);
    return key;
}

void HostBridge::registerStaticMethod(std::string_view classPath, std::string_view method,
                                      std::string_view signature, Handler handler) {
    std::lock_guard lock(mutex_);
    methods_.insert_or_assign(keyOf(classPath, method, signature), std::move(handler));
}

bool HostBridge::callStatic(std::string_view classPath, std::string_view method,
                            std::string_view signature) {
    const std::string key = keyOf(classPath, method, signature);
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        const auto found = methods_.find(key);
        // Copied, so the handler can be replaced or removed by another thread while this call
        // runs. An empty handler counts as no method.
        if (found != methods_.end()) handler = found->second;
    }
    if (!handler) {
        log("HostBridge: no host method %s", key.c_str());
        return false;
    }
    // Outside the lock: the host may answer at once through deliverCallback.
    handler();
    return true;
}

void HostBridge::setCallback(Handler callback) {
    std::lock_guard lock(mutex_);
    callback_ = std::move(callback);
}

bool HostBridge::deliverCallback() {
    Handler callback;
    {
        std::lock_guard lock(mutex_);
        callback = callback_;
    }
    if (!callback) return false;
    callback();
    return true;
}

void HostBridge::reset() {
    // A handler already copied out by a running call may still run after this.
    std::lock_guard lock(mutex_);
    methods_.clear();
    callback_ = nullptr;
}

}  // namespace engine
