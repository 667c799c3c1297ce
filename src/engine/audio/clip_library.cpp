/*
 * Builds the clip library from a folder of recipe files: each file is read as JSON, parsed into
 * recipes, and each recipe is synthesized into a clip. All steps append to one list of problems,
 * which decides at the end whether there is a library at all. The data check uses ReadRecipeFile
 * alone, and SharedClipLibrary wraps the whole load.
 */
#include "engine/audio/clip_library.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/synthesizer.h"

namespace engine {

ClipLibraryLoad LoadClipLibrary(const std::filesystem::path& assetRoot, std::string_view folder,
                                bool synthesize) {
  ClipLibraryLoad load;
  const std::vector<std::filesystem::path> files = JsonFilesIn(assetRoot, folder, load.problems);
  auto library = std::make_shared<ClipLibrary>();
  std::map<std::string, std::string> definedIn;
  for (const auto& path : files) {
    const std::string shown = std::string(folder) + "/" + path.filename().string();
    for (SoundRecipe& recipe : ReadRecipeFile(path, shown, load.problems)) {
      // emplace keeps the first definition, so the message names the file that already had the
      // clip.
      if (auto [it, fresh] = definedIn.emplace(recipe.name, shown); !fresh) {
        load.problems.push_back(shown + ": " + recipe.name + ": already defined in " + it->second);
        continue;
      }
      // Names are recorded above even when nothing is synthesized, so a check-only load still
      // finds duplicates.
      if (synthesize) library->Add(std::make_shared<const AudioClip>(Synthesize(recipe)));
    }
  }
  // All or nothing: a single problem in any file leaves the library null.
  if (load.problems.empty()) load.library = std::move(library);
  return load;
}

std::vector<SoundRecipe> ReadRecipeFile(const std::filesystem::path& file, const std::string& shown,
                                        std::vector<std::string>& problems) {
  nlohmann::json document;
  if (!ReadJsonFile(file, shown, document, problems)) return {};
  return ParseSoundRecipes(document, shown, problems);
}

std::shared_ptr<const ClipLibrary> SharedClipLibrary(const std::filesystem::path& assetRoot) {
  return SharedLibrary<ClipLibrary>(
      assetRoot, [](const std::filesystem::path& root) { return LoadClipLibrary(root); });
}

}  // namespace engine
