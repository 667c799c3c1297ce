/*
 * Fills the world's audio system with clips built from the asset root; only a failed library load
 * hands text back, so a missing audio folder still counts as success.
 */
#include "app/sounds.h"

#include <filesystem>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"

namespace app {

std::string LoadSounds(engine::World& world) {
  engine::AudioSystem& audio = engine::AudioSystem::Of(world);
  // Taking an error code keeps is_directory from throwing; a failed check counts as no folder.
  std::error_code ignored;
  if (!std::filesystem::is_directory(engine::Assets::Path("audio"), ignored)) {
    engine::log::Warning("no sounds: " + engine::Assets::Path("audio").string() + " is not a folder");
    audio.SetClips(std::make_shared<const engine::ClipLibrary>());
    return {};
  }
  engine::ClipLibraryLoad load = engine::LoadClipLibrary(engine::Assets::Root());
  if (!load.library) {
    std::string problems;
    for (const std::string& problem : load.problems) problems += (problems.empty() ? "" : "\n") + problem;
    return problems;
  }
  audio.SetClips(std::move(load.library));
  return {};
}

}  // namespace app
