// Prefab documents: a prefab is loaded or refused with problems that name the file, the object
// path and what is wrong, each short. The input sits in an asset folder that holds the shipped
// data too, so it can patch the shipped prefabs.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/prefabs.h"
#include "fuzz_support.h"

namespace {
namespace fs = std::filesystem;
fs::path root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::LogLevel::Off);
  root = fs::temp_directory_path() / ("fuzz_prefabs_" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "fuzz");
  for (const fs::directory_entry& entry : fs::directory_iterator(HIDEAWAY_ASSET_DIR)) {
    fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  }
  engine::Assets::SetRoot(root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(root / "fuzz" / "prefab.json", std::ios::binary | std::ios::trunc) << fuzz::Text(data, size);
  engine::World world;  // prefabs are read once per world
  std::string error;
  const engine::GameObject* prefab = engine::Prefabs::Load("fuzz/prefab.json", &error);
  if (!prefab) fuzz::CheckRefusal(error, "fuzz/prefab.json");
  return 0;
}
