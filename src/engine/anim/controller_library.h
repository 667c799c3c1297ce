#pragma once
// Animation controllers by name (the file name without .json), read once from a folder
// (data/anim/ under the asset root) and shared read-only by every world.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/asset_library.h"

namespace engine {

using ControllerLibrary = AssetLibrary<AnimatorController>;
using ControllerLibraryLoad = LibraryLoad<ControllerLibrary>;

ControllerLibraryLoad LoadControllerLibrary(const std::filesystem::path& assetRoot,
                                            std::string_view folder = "anim");

// One controller file, named after the file; `shown` (its path under the asset root) starts
// every problem. Null when there were any.
std::shared_ptr<const AnimatorController> ReadControllerFile(const std::filesystem::path& file,
                                                             const std::string& shown,
                                                             std::vector<std::string>& problems);

// The library of `assetRoot/anim`, read once per process and shared. Problems are logged as
// errors and leave it empty. Worlds use it unless given another.
std::shared_ptr<const ControllerLibrary> SharedControllerLibrary(
    const std::filesystem::path& assetRoot);

}  // namespace engine
