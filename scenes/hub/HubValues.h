#pragma once

#include <cstddef>
#include <string_view>

#include "engine/data/Value.h"

// The hub's small reads and writes of save values: products held inside the 64-bit range, and list
// elements reached by position with a log line where the position does not exist.
namespace hub_values {

// The whole part of `value` x `factor` in single precision, held inside the 64-bit range.
long long truncatedProduct(long long value, float factor);

// `list`[`index`] of `holder`[`key`] read as an integer; 0 when it does not exist.
long long elementAt(const engine::Value& holder, std::string_view key, std::size_t index);
// Replaces `holder`[`key`][`index`]; false and a log line when there is no such element.
bool setElement(engine::Value& holder, std::string_view key, std::size_t index,
                engine::Value value);
// Appends to the list `holder`[`key`]; false and a log line when it is not a list.
bool append(engine::Value& holder, std::string_view key, engine::Value value);
// Sets `holder`[`key`]; false and a log line when `holder` is not a dictionary.
bool set(engine::Value& holder, std::string_view key, engine::Value value);

// Whether `index` names an element of `list` (a list value).
bool isPosition(const engine::Value& list, long long index);

// The whole number as decimal text, the form the game writes most counters in.
engine::Value asText(long long number);

}  // namespace hub_values
