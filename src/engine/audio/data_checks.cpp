// The data validator checks the sound recipes of audio/ (without synthesizing them).
#include "engine/audio/clip_library.h"
#include "engine/scene/assets.h"
#include "engine/scene/validators.h"

namespace engine {
namespace {

[[maybe_unused]] const bool kRegistered = [] {
  Validators::Register("audio/", [](const std::string& relativePath) {
    std::vector<std::string> problems;
    if (relativePath.ends_with(".json")) {
      ReadRecipeFile(Assets::Path(relativePath), relativePath, problems);
    } else {
      problems.push_back(relativePath + ": only .json recipe files belong in audio/");
    }
    return problems;
  });
  return true;
}();

}  // namespace
}  // namespace engine
