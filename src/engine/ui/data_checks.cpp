// The validator checks the UI sample screens like any other scene data.
#include "engine/scene/validators.h"

namespace engine {
namespace {

[[maybe_unused]] const bool kRegistered = [] {
  Validators::Register("ui/", Validators::CheckScene);
  return true;
}();

}  // namespace
}  // namespace engine
