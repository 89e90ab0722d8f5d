#pragma once

#include <ostream>

#include "engine/data/PropertyList.h"
#include "engine/data/Value.h"

namespace engine {

// Lets test failures show a value as its kind and property-list text instead of raw bytes.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << kindName(value.kind());
    if (value.isList() || value.isDict()) {
        *out << "\n" << plist::serialize({{"value", value}});
    } else {
        *out << " '" << value.asString() << "'";
    }
}

}  // namespace engine
