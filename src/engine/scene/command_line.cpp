/*
 * Holds the start-up options as one process-wide map from name to text. Set replaces the whole
 * map, and numbers are parsed from the text each time they are asked for.
 */
#include "engine/scene/command_line.h"

#include <charconv>

namespace engine {
namespace {

std::map<std::string, std::string>& Values() {
  static std::map<std::string, std::string> values;
  return values;
}

}  // namespace

void CommandLine::Set(std::map<std::string, std::string> values) { Values() = std::move(values); }

void CommandLine::Clear() { Values().clear(); }

bool CommandLine::Has(const std::string& name) { return Values().count(name) != 0; }

std::optional<std::string> CommandLine::GetString(const std::string& name) {
  auto it = Values().find(name);
  if (it == Values().end()) return std::nullopt;
  return it->second;
}

std::optional<int> CommandLine::GetInt(const std::string& name) {
  auto it = Values().find(name);
  if (it == Values().end()) return std::nullopt;
  int value = 0;
  const std::string& text = it->second;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12x" leaves end before the x
  // and gives no value, as do empty text and a number too large for int.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace engine
