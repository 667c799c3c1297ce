/*
 * Keeps one process-wide table from name to reset function; Register fills it and ResetAll walks
 * it, the sorted map fixing the order of the calls.
 */
#include "engine/core/statics.h"

#include <map>

#include "engine/core/log.h"

namespace engine {
namespace {

// Registration runs from static initialisers, so the table is built on first use.
std::map<std::string, Statics::ResetFunction, std::less<>>& table() {
  // The transparent std::less<> lets find take a string_view without building a string first.
  static std::map<std::string, Statics::ResetFunction, std::less<>> resets;
  return resets;
}

}  // namespace

bool Statics::Register(std::string_view name, ResetFunction reset) {
  auto& resets = table();
  auto it = resets.find(name);
  if (it != resets.end()) {
    // Registering the same pair again counts as success; only a different function under a taken
    // name is refused.
    if (it->second == reset) return true;
    log::Error("statics of \"" + std::string(name) +
               "\" registered twice with different resets; keeping the first");
    return false;
  }
  resets.emplace(std::string(name), reset);
  return true;
}

void Statics::ResetAll() {
  for (const auto& [name, reset] : table()) reset();
}

std::vector<std::string> Statics::RegisteredNames() {
  std::vector<std::string> names;
  for (const auto& entry : table()) names.push_back(entry.first);
  return names;
}

}  // namespace engine
