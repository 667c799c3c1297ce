#pragma once
// Numbers read from JSON into the type that holds them, or nothing when the value is no such
// number or does not fit: converting it anyway would wrap round (2^64 - 1 read as -1) or be
// undefined (3e38 * 10 into a float).
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// A whole number within int.
std::optional<int> JsonInt(const nlohmann::json& value);
// Any number a float can hold (a whole number too).
std::optional<float> JsonFloat(const nlohmann::json& value);

}  // namespace engine
