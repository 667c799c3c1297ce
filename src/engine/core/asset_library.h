#pragma once
// Read-only assets by name, read once from the .json files of one folder under the asset root
// and shared by every world of the process.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time.h"

namespace engine {

// `Asset` has a `name`; adding a name again replaces the earlier asset.
template <typename Asset>
class AssetLibrary {
 public:
  void Add(std::shared_ptr<const Asset> asset) {
    const std::string name = asset->name;
    assets_[name] = std::move(asset);
  }
  std::shared_ptr<const Asset> Find(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& [name, asset] : assets_) result.push_back(name);
    return result;
  }
  size_t size() const { return assets_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const Asset>, std::less<>> assets_;
};

template <typename Library>
struct LibraryLoad {
  std::shared_ptr<const Library> library;  // null when there were problems
  std::vector<std::string> problems;
};

// The .json files directly in `assetRoot/folder`, in name order (so loads are repeatable). A
// missing folder is a problem and gives none.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& assetRoot,
                                               std::string_view folder,
                                               std::vector<std::string>& problems);

// Parses `file` into `document`; `shown` (its path under the asset root) starts the problem when
// it cannot be opened or is not JSON, and the result is then false.
bool ReadJsonFile(const std::filesystem::path& file, const std::string& shown,
                  nlohmann::json& document, std::vector<std::string>& problems);

// The library `load` makes for `assetRoot`, made once per process and kept. Problems leave it
// empty and end the current world's run as a data failure (Application::Fail), each problem
// logged: a run never plays on as if the broken assets were fine.
template <typename Library>
std::shared_ptr<const Library> SharedLibrary(
    const std::filesystem::path& assetRoot,
    LibraryLoad<Library> (*load)(const std::filesystem::path& assetRoot)) {
  static std::mutex lock;
  static std::map<std::filesystem::path, std::shared_ptr<const Library>> loaded;
  std::lock_guard<std::mutex> hold(lock);
  auto& library = loaded[assetRoot];
  if (!library) {
    LibraryLoad<Library> made = load(assetRoot);
    for (const std::string& problem : made.problems) Application::Fail(Application::kExitDataError, problem);
    library = made.library ? made.library : std::make_shared<const Library>();
  }
  return library;
}

}  // namespace engine
