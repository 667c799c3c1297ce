// The validator checks the renderer's showcase scene and its prefabs like any other scene data.
#include "engine/scene/validators.h"

namespace engine {
namespace {

[[maybe_unused]] const bool kRegistered = [] {
  Validators::Register("render/", Validators::CheckScene);
  Validators::Register("render/prefabs/", Validators::CheckPrefab);
  return true;
}();

}  // namespace
}  // namespace engine
