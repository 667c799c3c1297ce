// The bot's hands: what it sends reaches the game in the frame it was decided in, like a
// device event; unchanged axis values are not sent again; and the script it writes plays back
// to the very same input, which is what lets a recorded session replay.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../core/game_test_world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "game/bot/bot_input.h"

namespace game::testing {
namespace {

struct Reading {
  float vertical = 0.f;
  float look = 0.f;
  bool pressed = false;
  bool released = false;
  engine::Vector2 pointer{0.f};
  friend bool operator==(const Reading&, const Reading&) = default;
};

class BotInputTest : public GameTest {
 protected:
  // Steps `frames` frames, reading the input each frame after the poll.
  std::vector<Reading> Play(int frames) {
    std::vector<Reading> readings;
    const int reader = world().AddPhaseCallback(engine::FramePhase::Input, 1, [&] {
      readings.push_back({engine::Input::GetAxisRaw("Vertical"), engine::Input::GetAxisRaw("Horizontal1"),
                          engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButtonUp(0),
                          engine::Input::mousePosition()});
    });
    Step(frames);
    world().RemovePhaseCallback(reader);
    return readings;
  }
};

TEST_F(BotInputTest, WhatItSendsAppliesInItsFrameAndItsScriptPlaysBackTheSame) {
  bot::BotInput hands;
  world().service<engine::InputSystem>();  // polling, as in the game, before the bot's first step
  // Decided before the poll, as the bot decides: frame by frame.
  const std::vector<std::function<void()>> decisions = {
      [&] { hands.Axis("Vertical", 0.73f); hands.Axis("Horizontal", 0.f); },
      [&] { hands.Axis("Vertical", 0.74f); hands.Click({640.4f, 130.6f}); },
      [&] { hands.Axis("Horizontal1", -2.f); },
      [&] { hands.LetGo(); },
      [] {},
  };
  const int decider = world().AddPhaseCallback(engine::FramePhase::Input, -1, [&] {
    const int frame = engine::Time::frameCount();
    if (frame >= 1 && frame <= static_cast<int>(decisions.size())) decisions[static_cast<size_t>(frame - 1)]();
  });
  const std::vector<Reading> live = Play(static_cast<int>(decisions.size()));
  world().RemovePhaseCallback(decider);

  ASSERT_EQ(live.size(), 5u);
  EXPECT_FLOAT_EQ(live[0].vertical, 0.75f) << "in steps of 0.05, in the same frame";
  EXPECT_TRUE(live[1].pressed);
  EXPECT_EQ(live[1].pointer, engine::Vector2(640.f, 131.f)) << "whole pixels";
  EXPECT_TRUE(live[2].released) << "a click lets go in the next frame";
  EXPECT_FLOAT_EQ(live[2].look, -1.f);
  EXPECT_FLOAT_EQ(live[3].vertical, 0.f);
  EXPECT_EQ(hands.script(),
            "1 axis Vertical 0.75\n"
            "2 click 640 131\n"
            "3 axis Horizontal1 -1\n"
            "4 axis Vertical 0\n"
            "4 axis Horizontal1 0\n")
      << "a value held is not sent again, an axis never moved is not let go";

  Restart();
  engine::InputScript script;
  std::string error;
  ASSERT_TRUE(engine::ParseInputScript(hands.script(), "bot", script, error)) << error;
  world().service<engine::InputSystem>().SetScript(std::move(script));
  EXPECT_EQ(Play(static_cast<int>(decisions.size())), live);
}

}  // namespace
}  // namespace game::testing
