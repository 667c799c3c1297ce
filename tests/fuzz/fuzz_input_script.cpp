// Input scripts: a script is read or refused naming its line; what is read is in frame order
// with fingers the game can hold.
#include <string>
#include <variant>

#include "engine/input/input_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::InputScript script;
  std::string error;
  const bool read = engine::ParseInputScript(fuzz::Text(data, size), "script.txt", script, error);
  if (!read) {
    fuzz::CheckRefusal(error, "script.txt:");
    return 0;
  }
  fuzz::Check(error.empty(), "a script that was read has no error", error);
  int frame = 1;
  for (const engine::ScriptedEvent& e : script.events) {
    fuzz::Check(e.frame >= frame, "events are in frame order from frame 1");
    frame = e.frame;
    if (const auto* touch = std::get_if<engine::TouchEvent>(&e.event)) {
      fuzz::Check(touch->fingerId >= 1 && touch->fingerId <= 100, "fingers are 1 to 100");
    }
  }
  return 0;
}
