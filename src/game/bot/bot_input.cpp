/*
 * Turns clicks and axis values into queued input events, with a script line for each click or axis
 * change. Axis values are rounded to a fixed step and compared with the last one sent, so a
 * repeated value costs neither an event nor a line. Each line starts with the frame count at the
 * time of the call.
 */
#include "game/bot/bot_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/virtual_axes.h"

namespace game::bot {
namespace {

// Adding 0.5 before the cut to int rounds, so a quotient a hair under 20 still gives 20 steps.
constexpr int kAxisSteps = static_cast<int>(1.f / BotInput::kAxisStep + 0.5f);

// The shortest text that reads back as exactly `value`, so a replay sees the same float.
std::string Exact(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

void BotInput::Click(const engine::Vector2& screenPoint) {
  // Whole pixels, as a pointer reports them.
  const engine::Vector2 at(std::round(screenPoint.x), std::round(screenPoint.y));
  engine::Input::QueueEvent(engine::MouseButtonEvent{0, true, at});
  engine::Input::QueueEvent(engine::MouseButtonEvent{0, false, at});
  Record("click " + Exact(at.x) + " " + Exact(at.y));
}

void BotInput::Axis(std::string_view name, float value) {
  // With 20 steps, 0.43 becomes 8.6, rounds to 9 and goes out as 0.45; 1.7 is cut to 1 first.
  const int steps = static_cast<int>(std::lround(std::clamp(value, -1.f, 1.f) * kAxisSteps));
  const float sent = static_cast<float>(steps) / static_cast<float>(kAxisSteps);
  auto it = held_.find(name);
  if (it == held_.end() && sent == 0.f) return;  // never touched: already at rest
  if (it != held_.end() && it->second == sent) return;
  held_[std::string(name)] = sent;
  engine::Input::QueueEvent(engine::AxisEvent{std::string(name), sent});
  Record("axis " + std::string(name) + " " + Exact(sent));
}

void BotInput::LetGo() {
  for (const engine::VirtualAxis& axis : engine::kVirtualAxes) Axis(axis.name, 0.f);
}

void BotInput::Record(const std::string& line) {
  script_ += std::to_string(engine::Time::frameCount()) + " " + line + "\n";
}

}  // namespace game::bot
