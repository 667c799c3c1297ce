// The validator reads the sample input scripts (data/samples/input/) as the game would play them.
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/scene/assets.h"
#include "engine/scene/validators.h"

namespace engine::samples {
namespace {

std::vector<std::string> CheckInputScript(const std::string& relativePath) {
  std::string text;
  std::string error;
  if (!Assets::ReadFile(Assets::Path(relativePath), text, &error)) return {relativePath + ": " + error};
  InputScript script;
  if (!ParseInputScript(text, relativePath, script, error)) return {error};
  return {};
}

[[maybe_unused]] const bool kRegistered = [] {
  Validators::Register("samples/input/", CheckInputScript);
  return true;
}();

}  // namespace
}  // namespace engine::samples
