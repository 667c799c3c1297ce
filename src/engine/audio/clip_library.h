#pragma once
// The game's sounds by name, synthesized once from the recipe files of a folder (data/audio/
// under the asset root) and shared read-only by every world that plays them.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipe.h"
#include "engine/core/asset_library.h"

namespace engine {

using ClipLibrary = AssetLibrary<AudioClip>;
// Problems read like "audio/effects.json: KLV_SFXJump: ...".
using ClipLibraryLoad = LibraryLoad<ClipLibrary>;

// Reads every .json file of `assetRoot/folder`, in name order; a clip name defined twice is a
// problem. `synthesize` false only checks the recipes.
ClipLibraryLoad LoadClipLibrary(const std::filesystem::path& assetRoot,
                                std::string_view folder = "audio", bool synthesize = true);

// The recipes of one file; `shown` (its path under the asset root) starts every problem.
std::vector<SoundRecipe> ReadRecipeFile(const std::filesystem::path& file, const std::string& shown,
                                        std::vector<std::string>& problems);

// The library of `assetRoot/audio`, made once per process and shared. Problems are logged as
// errors and leave it empty (the data validator reports them before a run). Worlds use it
// unless given another.
std::shared_ptr<const ClipLibrary> SharedClipLibrary(const std::filesystem::path& assetRoot);

}  // namespace engine
