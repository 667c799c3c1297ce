#include "engine/anim/controller_library.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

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
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  auto library = std::make_shared<ControllerLibrary>();
  for (const auto& path : files) {
    const std::string shown = std::string(folder) + "/" + path.filename().string();
    if (auto controller = ReadControllerFile(path, shown, load.problems)) {
      library->Add(std::move(controller));
    }
  }
  if (load.problems.empty()) load.library = std::move(library);
  return load;
}

std::shared_ptr<const AnimatorController> ReadControllerFile(const std::filesystem::path& file,
                                                             const std::string& shown,
                                                             std::vector<std::string>& problems) {
  std::ifstream in(file);
  if (!in) {
    problems.push_back(shown + ": cannot be opened");
    return nullptr;
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    problems.push_back(shown + ": " + e.what());
    return nullptr;
  }
  return ParseAnimatorController(document, file.stem().string(), shown, problems);
}

std::shared_ptr<const ControllerLibrary> SharedControllerLibrary(
    const std::filesystem::path& assetRoot) {
  static std::mutex lock;
  static std::map<std::filesystem::path, std::shared_ptr<const ControllerLibrary>> loaded;
  std::lock_guard<std::mutex> hold(lock);
  auto& library = loaded[assetRoot];
  if (!library) {
    ControllerLibraryLoad load = LoadControllerLibrary(assetRoot);
    for (const std::string& problem : load.problems) log::Error(problem);
    library = load.library ? load.library : std::make_shared<const ControllerLibrary>();
  }
  return library;
}

}  // namespace engine
