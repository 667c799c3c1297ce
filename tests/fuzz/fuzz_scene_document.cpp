// Scene documents: a scene is built or refused with problems that name the file, the object
// path and what is wrong, each short. Built against the shipped data, so the input can use its
// prefabs and components.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_load.h"
#include "fuzz_support.h"

namespace {
std::filesystem::path file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::LogLevel::Off);
  engine::Assets::SetRoot(HIDEAWAY_ASSET_DIR);
  file = std::filesystem::temp_directory_path() / ("fuzz_scene_" + std::to_string(getpid()) + ".json");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << fuzz::Text(data, size);
  engine::World world;
  engine::SceneLoad load(world, file, "scenes/fuzz.json", -1);
  const bool built = load.Prepare();  // never activated: no component's code runs
  fuzz::Check(built == load.errors().empty(), "a scene is built exactly when nothing is wrong");
  for (const std::string& problem : load.errors()) fuzz::CheckRefusal(problem, "scenes/fuzz.json");
  return 0;
}
