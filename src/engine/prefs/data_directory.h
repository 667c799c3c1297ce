#pragma once
// Where a user's saved progress lives: $XDG_DATA_HOME/hideaway, else ~/.local/share/hideaway.
#include <filesystem>

namespace engine {

// From the two variables' values (null when unset). A relative XDG_DATA_HOME is ignored, as the
// XDG rules say. Empty when neither gives a place.
std::filesystem::path DataDirectoryFrom(const char* xdgDataHome, const char* home);
// From this process's environment.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
