// The command line: one argument a line of the input. Every command line is accepted with
// sound options or refused saying why.
#include <string>
#include <vector>

#include "app/cli.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments;
  const std::string_view text = fuzz::Text(data, size);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    arguments.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  const app::ParseResult parsed = app::ParseCommandLine(arguments);
  if (!parsed.ok()) {
    fuzz::CheckRefusal(parsed.error);
    return 0;
  }
  const app::AppOptions& o = parsed.options;
  fuzz::Check(!o.frames || *o.frames > 0, "a frame count is positive");
  fuzz::Check(!o.level || *o.level >= 1, "a level number is from 1");
  fuzz::Check(o.screenshotFile.empty() || !o.headless, "a screenshot needs a window");
  return 0;
}
