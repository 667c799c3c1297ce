#include "engine/audio/clip_library.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/audio/synthesizer.h"
#include "engine/core/log.h"

namespace engine {

void ClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  const std::string name = clip->name;
  clips_[name] = std::move(clip);
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> result;
  for (const auto& [name, clip] : clips_) result.push_back(name);
  return result;
}

ClipLibraryLoad LoadClipLibrary(const std::filesystem::path& assetRoot, std::string_view folder,
                                bool synthesize) {
  ClipLibraryLoad load;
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

  auto library = std::make_shared<ClipLibrary>();
  std::map<std::string, std::string> definedIn;
  for (const auto& path : files) {
    const std::string shown = std::string(folder) + "/" + path.filename().string();
    for (SoundRecipe& recipe : ReadRecipeFile(path, shown, load.problems)) {
      if (auto [it, fresh] = definedIn.emplace(recipe.name, shown); !fresh) {
        load.problems.push_back(shown + ": " + recipe.name + ": already defined in " + it->second);
        continue;
      }
      if (synthesize) library->Add(std::make_shared<const AudioClip>(Synthesize(recipe)));
    }
  }
  if (load.problems.empty()) load.library = std::move(library);
  return load;
}

std::vector<SoundRecipe> ReadRecipeFile(const std::filesystem::path& file, const std::string& shown,
                                        std::vector<std::string>& problems) {
  std::ifstream in(file);
  if (!in) {
    problems.push_back(shown + ": cannot be opened");
    return {};
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    problems.push_back(shown + ": " + e.what());
    return {};
  }
  return ParseSoundRecipes(document, shown, problems);
}

std::shared_ptr<const ClipLibrary> SharedClipLibrary(const std::filesystem::path& assetRoot) {
  static std::mutex lock;
  static std::map<std::filesystem::path, std::shared_ptr<const ClipLibrary>> loaded;
  std::lock_guard<std::mutex> hold(lock);
  auto& library = loaded[assetRoot];
  if (!library) {
    ClipLibraryLoad load = LoadClipLibrary(assetRoot);
    for (const std::string& problem : load.problems) log::Error(problem);
    library = load.library ? load.library : std::make_shared<const ClipLibrary>();
  }
  return library;
}

}  // namespace engine
