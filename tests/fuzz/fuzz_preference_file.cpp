// The preference file: whatever bytes lie in prefs.sqlite, the store opens (setting a damaged
// file aside, or keeping the values in memory), and a store that says it saved keeps what it
// saved when opened again.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "fuzz_support.h"

namespace {
namespace fs = std::filesystem;
fs::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::LogLevel::Off);
  folder = fs::temp_directory_path() / ("fuzz_prefs_" + std::to_string(getpid()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / engine::PreferenceStore::kFileName, std::ios::binary) << fuzz::Text(data, size);
  bool saved = false;
  {
    auto store = engine::PreferenceStore::Open(folder);
    // Whatever the file held, reading it answers.
    (void)store->GetInt("CurrentLevelToShow");
    (void)store->GetString("GameData");
    store->SetInt("fuzz.int", 42);
    store->SetString("fuzz.text", "kept");
    store->SetFloat("fuzz.float", 0.5f);
    saved = store->Save();
  }
  if (!saved) return 0;
  auto store = engine::PreferenceStore::Open(folder);
  fuzz::Check(store->GetInt("fuzz.int") == 42, "a saved integer is kept");
  fuzz::Check(store->GetString("fuzz.text") == "kept", "a saved text is kept");
  fuzz::Check(store->GetFloat("fuzz.float") == 0.5f, "a saved number is kept");
  return 0;
}
