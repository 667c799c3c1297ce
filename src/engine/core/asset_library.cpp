/*
 * Finds and parses the JSON files that asset loaders read. Failures are appended to the caller's
 * problem list, so a loader can go on and gather several before it reports.
 */
#include "engine/core/asset_library.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& assetRoot,
                                               std::string_view folder,
                                               std::vector<std::string>& problems) {
  const std::filesystem::path directory = assetRoot / folder;
  // With an error code, a missing folder yields false instead of an exception.
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) {
    problems.push_back(std::string(folder) + ": no such folder under " + assetRoot.string());
    return {};
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  // Directory order is unspecified, and AssetLibrary::Add lets a later asset replace an earlier
  // one of the same name, so order can decide which wins.
  std::sort(files.begin(), files.end());
  return files;
}

bool ReadJsonFile(const std::filesystem::path& file, const std::string& shown,
                  nlohmann::json& document, std::vector<std::string>& problems) {
  std::ifstream in(file);
  if (!in) {
    problems.push_back(shown + ": cannot be opened");
    return false;
  }
  try {
    // Assigned only after a successful parse, so a failure leaves the caller's document as it was.
    document = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number beyond a double
    problems.push_back(shown + ": " + e.what());
    return false;
  }
  return true;
}

}  // namespace engine
