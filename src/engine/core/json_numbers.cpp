/*
 * Checks a number's kind and range in the wide type it is read as, and narrows it only once it
 * fits.
 */
#include "engine/core/json_numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

std::optional<int> JsonInt(const nlohmann::json& value) {
  constexpr int kLow = std::numeric_limits<int>::min();
  constexpr int kHigh = std::numeric_limits<int>::max();
  // Non-negative whole numbers parse as unsigned, negative ones as signed.
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    // 3000000000 fits in 64 bits but is over 2147483647, so it gives nothing.
    if (number > uint64_t{kHigh}) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    const int64_t number = value.get<int64_t>();
    if (number < kLow || number > kHigh) return std::nullopt;
    return static_cast<int>(number);
  }
  // A number written as 2.0 parses as floating point and is refused, though its value is whole.
  return std::nullopt;
}

std::optional<float> JsonFloat(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused as well.
  if (!(std::abs(number) <= double{std::numeric_limits<float>::max()})) return std::nullopt;
  return static_cast<float>(number);
}

}  // namespace engine
