/*
 * Chooses the folder from environment values alone, without creating it or checking that it
 * exists.
 */
#include "engine/prefs/data_directory.h"

#include <cstdlib>

namespace engine {
namespace {
constexpr const char* kApplicationFolder = "hideaway";
}

std::filesystem::path DataDirectoryFrom(const char* xdgDataHome, const char* home) {
  // An empty value counts as unset, and a relative one falls through to the home folder.
  if (xdgDataHome && *xdgDataHome) {
    const std::filesystem::path base(xdgDataHome);
    if (base.is_absolute()) return base / kApplicationFolder;
  }
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kApplicationFolder;
  return {};
}

std::filesystem::path DefaultDataDirectory() {
  return DataDirectoryFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace engine
