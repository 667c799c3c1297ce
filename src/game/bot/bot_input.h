#pragma once
// The bot's hands. Everything the bot does goes through the input a person's devices feed:
// the movement and look axes, and left clicks at screen positions. Events are queued before
// this frame's input poll, so they apply in the frame they were decided in; each is also written
// down as a line of the scripted-input format (docs/input-script.md), so that the session can be
// played again without the bot.
#include <map>
#include <string>
#include <string_view>

#include "engine/math/types.h"

namespace game::bot {

class BotInput {
 public:
  // Axis values are sent in steps of this size, and only when they change: a person's stick
  // does not report every frame, and the record stays short.
  static constexpr float kAxisStep = 0.05f;

  // A left press at `screenPoint` (pixels from the bottom-left corner), released next frame.
  void Click(const engine::Vector2& screenPoint);
  // Holds the virtual axis `name` at `value` (cut to [-1, 1], rounded to kAxisStep).
  void Axis(std::string_view name, float value);
  // Lets go of the movement and look axes.
  void LetGo();

  // The lines sent so far, one event each, in the order they were sent.
  const std::string& script() const { return script_; }

 private:
  void Record(const std::string& line);

  std::map<std::string, float, std::less<>> held_;
  std::string script_;
};

}  // namespace game::bot
