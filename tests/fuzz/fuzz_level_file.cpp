// Level files: a layout is read or refused, never both, and every problem names the file.
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/levels/level_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> problems;
  const std::optional<game::LevelLayout> layout =
      game::ParseLevelLayout(fuzz::Text(data, size), "levels/fuzz.level", problems);
  fuzz::Check(layout.has_value() == problems.empty(), "a layout is read exactly when nothing is wrong");
  for (const std::string& problem : problems) fuzz::CheckRefusal(problem, "levels/fuzz.level");
  return 0;
}
