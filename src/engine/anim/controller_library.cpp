#include "engine/anim/controller_library.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

void ControllerLibrary::Add(std::shared_ptr<const AnimatorController> controller) {
  const std::string name = controller->name;
  controllers_[name] = std::move(controller);
}

std::shared_ptr<const AnimatorController> ControllerLibrary::Find(std::string_view name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second;
}

std::vector<std::string> ControllerLibrary::names() const {
  std::vector<std::string> result;
  for (const auto& [name, controller] : controllers_) result.push_back(name);
  return result;
}

ControllerLibraryLoad LoadControllerLibrary(const std::filesystem::path& assetRoot,
                                            std::string_view folder) {
  ControllerLibraryLoad load;
  const std::filesystem::path directory = assetRoot / folder;
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) {
    load.problems.push_back(std::string(folder) + ": no such folder under " + assetRoot.string());
    return load;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  auto library = std::make_shared<ControllerLibrary>();
  for (const auto& path : files) {
    const std::string shown = std::string(folder) + "/" + path.filename().string();
    std::ifstream in(path);
    nlohmann::json document;
    try {
      document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
      load.problems.push_back(shown + ": " + e.what());
      continue;
    }
    if (auto controller =
            ParseAnimatorController(document, path.stem().string(), shown, load.problems)) {
      library->Add(std::move(controller));
    }
  }
  if (load.problems.empty()) load.library = std::move(library);
  return load;
}

}  // namespace engine
