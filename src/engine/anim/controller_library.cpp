/*
 * Loads a folder of controller files into one library, all or nothing. Each file is read and
 * parsed in turn, and the problems of all of them gather in one list, so a single load reports
 * every bad file it finds.
 */
#include "engine/anim/controller_library.h"

#include <nlohmann/json.hpp>

namespace engine {

ControllerLibraryLoad LoadControllerLibrary(const std::filesystem::path& assetRoot,
                                            std::string_view folder) {
  ControllerLibraryLoad load;
  const std::vector<std::filesystem::path> files = JsonFilesIn(assetRoot, folder, load.problems);
  auto library = std::make_shared<ControllerLibrary>();
  for (const auto& path : files) {
    const std::string shown = std::string(folder) + "/" + path.filename().string();
    if (auto controller = ReadControllerFile(path, shown, load.problems)) {
      library->Add(std::move(controller));
    }
  }
  // One problem in one file leaves the library null; the list says why.
  if (load.problems.empty()) load.library = std::move(library);
  return load;
}

std::shared_ptr<const AnimatorController> ReadControllerFile(const std::filesystem::path& file,
                                                             const std::string& shown,
                                                             std::vector<std::string>& problems) {
  nlohmann::json document;
  if (!ReadJsonFile(file, shown, document, problems)) return nullptr;
  // The controller is named after its file: anim/hider.json becomes "hider".
  return ParseAnimatorController(document, file.stem().string(), shown, problems);
}

std::shared_ptr<const ControllerLibrary> SharedControllerLibrary(
    const std::filesystem::path& assetRoot) {
  // The lambda lets the loader's default folder apply, which a plain function pointer would not
  // carry.
  return SharedLibrary<ControllerLibrary>(
      assetRoot, [](const std::filesystem::path& root) { return LoadControllerLibrary(root); });
}

}  // namespace engine
