// The validator checks the UI sample screens and the widget prefabs they are made of like any
// other scene data.
#include "engine/scene/validators.h"

namespace engine {
namespace {

[[maybe_unused]] const bool kRegistered = [] {
  Validators::Register("ui/", Validators::CheckScene);
  Validators::Register("ui/prefabs/", Validators::CheckPrefab);
  return true;
}();

}  // namespace
}  // namespace engine
