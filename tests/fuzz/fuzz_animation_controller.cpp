// Animation controllers: a controller is read or refused, never both, with problems that name
// the file.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/scene/json_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json document;
  std::string error;
  if (!engine::ParseJsonText(std::string(fuzz::Text(data, size)), document, &error)) {
    fuzz::CheckRefusal(error);
    return 0;
  }
  std::vector<std::string> problems;
  const auto controller = engine::ParseAnimatorController(document, "fuzz", "anim/fuzz.json", problems);
  fuzz::Check((controller != nullptr) == problems.empty(), "a controller is read exactly when nothing is wrong");
  for (const std::string& problem : problems) fuzz::CheckRefusal(problem, "anim/fuzz.json");
  return 0;
}
