// The data validator checks the animation controllers of anim/.
#include "engine/anim/controller_library.h"
#include "engine/scene/assets.h"
#include "engine/scene/validators.h"

namespace engine {
namespace {

// The initializer runs during static initialization, which registers the check without an explicit
// call; the bool only gives the lambda something to initialize.
[[maybe_unused]] const bool kRegistered = [] {
  Validators::Register("anim/", [](const std::string& relativePath) {
    std::vector<std::string> problems;
    if (relativePath.ends_with(".json")) {
      // The returned controller is dropped: only the problems it appends matter here.
      ReadControllerFile(Assets::Path(relativePath), relativePath, problems);
    } else {
      problems.push_back(relativePath + ": only .json controller files belong in anim/");
    }
    return problems;
  });
  return true;
}();

}  // namespace
}  // namespace engine
