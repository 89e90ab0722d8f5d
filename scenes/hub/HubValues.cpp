/*
 * Reads and changes save values in place for the hub's rules. Reads go through the value's own
 * lookups, while the list writers find the list first and refuse with a log line and false, so a
 * missing key is not created by them.
 */
#include "scenes/hub/HubValues.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/SaturatingCast.h"
#include "save/SaveStore.h"

namespace hub_values {

// Single precision holds whole numbers exactly only up to 16777216, so a larger value may be
// rounded before it is multiplied; 101 x 0.5 gives 50.
long long truncatedProduct(long long value, float factor) {
    return engine::saturatingCast(static_cast<float>(value) * factor);
}

long long elementAt(const engine::Value& holder, std::string_view key, std::size_t index) {
    return holder[key].at(index).asInt64();
}

bool setElement(engine::Value& holder, std::string_view key, std::size_t index,
                engine::Value value) {
    engine::Value* list = holder.find(key);
    if (list == nullptr || !list->isList() || index >= list->size()) {
        engine::log("no element %lu of %.*s; write skipped", static_cast<unsigned long>(index),
                    static_cast<int>(key.size()), key.data());
        return false;
    }
    return list->setAt(index, std::move(value));
}

bool append(engine::Value& holder, std::string_view key, engine::Value value) {
    engine::Value* list = holder.find(key);
    if (list == nullptr || list->list() == nullptr) {
        engine::log("%.*s is not a list; nothing appended", static_cast<int>(key.size()),
                    key.data());
        return false;
    }
    list->list()->push_back(std::move(value));
    return true;
}

bool set(engine::Value& holder, std::string_view key, engine::Value value) {
    return setKey(holder, key, std::move(value));
}

// The sign is tested before the cast to unsigned. An empty list has no position, not even 0.
bool isPosition(const engine::Value& list, long long index) {
    return list.isList() && index >= 0 && static_cast<unsigned long long>(index) < list.size();
}

engine::Value asText(long long number) {
    return engine::Value(std::to_string(number));
}

}  // namespace hub_values
