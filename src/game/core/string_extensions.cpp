/*
 * Converts between numbers, enum values and text, and splits names at an underscore. Small
 * integers come from a table built once, while enum names and values come from the type registry,
 * so an enum must be registered there to be found by name.
 */
#include "game/core/string_extensions.h"

#include <array>
#include <cctype>

#include "engine/core/equal_ignoring_case.h"
#include "engine/core/type_registry.h"

namespace game {
namespace {

constexpr int kLookupSize = 200;

// Built on the first call and kept for the rest of the run, so references to its entries stay
// valid.
const std::array<std::string, kLookupSize>& LookupTable() {
  static const std::array<std::string, kLookupSize> table = [] {
    std::array<std::string, kLookupSize> built;
    for (int i = 0; i < kLookupSize; ++i) built[static_cast<size_t>(i)] = std::to_string(i);
    return built;
  }();
  return table;
}

std::string_view Trimmed(std::string_view text) {
  // The cast matters: isspace is undefined for negative char values, which non-ASCII bytes can be.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

LookupText StringExtensions::ToStringLookup(int value) {
  // 0 to 199 share the table's string; -1 or 200 gets a string of its own.
  if (value >= 0 && value < kLookupSize) return LookupText::Shared(LookupTable()[static_cast<size_t>(value)]);
  return LookupText::Own(std::to_string(value));
}

// Splits at the first underscore: "a_b_c" has prefix "a" and content "b_c". Without an underscore
// both are empty.
std::string StringExtensions::GetPrefix(std::string_view text) {
  const size_t underscore = text.find('_');
  return underscore == std::string_view::npos ? std::string() : std::string(text.substr(0, underscore));
}

std::string StringExtensions::GetContent(std::string_view text) {
  const size_t underscore = text.find('_');
  return underscore == std::string_view::npos ? std::string()
                                              : std::string(text.substr(underscore + 1));
}

std::optional<int> StringExtensions::EnumValueOf(std::type_index type, std::string_view name) {
  const engine::EnumInfo* info = engine::TypeRegistry::instance().FindEnum(type);
  if (!info) return std::nullopt;
  const std::string_view wanted = Trimmed(name);
  for (const auto& [valueName, value] : info->values) {
    // Case is ignored, and the first matching name wins.
    if (engine::EqualIgnoringCase(valueName, wanted)) return value;
  }
  return std::nullopt;
}

std::string StringExtensions::EnumNameOf(std::type_index type, int value) {
  const engine::EnumInfo* info = engine::TypeRegistry::instance().FindEnum(type);
  const std::string* name = info ? info->NameOf(value) : nullptr;
  // An unregistered type or unnamed value falls back to its number, so 7 gives "7".
  return name ? *name : std::to_string(value);
}

}  // namespace game
