#pragma once
// The scenes that can be loaded by build index, read from data/scenes/build.json.
#include <string>
#include <vector>

namespace engine {

struct BuildTableEntry {
  std::string name;
  std::string file;  // relative to the asset root
};

inline constexpr const char* kBuildTablePath = "scenes/build.json";

// False and the problems (one a line) when the table is missing or malformed.
bool ReadBuildTable(const std::string& relativePath, std::vector<BuildTableEntry>& entries,
                    std::string* error);

}  // namespace engine
