#pragma once
// The bot on the screens around the rounds. It waits until a screen has settled, as a person
// reads it first, then presses what a player would: play; the role it wants (now and then the
// random pick); the plain reward, sometimes the advertisement's bigger one; on a defeat the
// revive sometimes, else giving up; "later" to the rating; closing an advertisement once it has
// run. On a screen it does not know it takes the way out (close, back, skip...).
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/bot/screen_buttons.h"

namespace game::bot {

class BotInput;

struct ScreenChoices {
  double advertisedRewardRate = 0.25;  // takes the multiplied reward for an advertisement
  double reviveRate = 0.3;             // watches an advertisement to revive after a defeat
  double randomRoleRate = 0.5;         // skips the choice (which costs an advertisement): a drawn role
  float minReactSeconds = 0.35f;       // a screen is read this long before a press...
  float maxReactSeconds = 0.8f;        // ...at most this long
  float patienceSeconds = 6.f;         // waits this long for a button it wants to appear
};

class ScreenPlay {
 public:
  // The close button of the advertisement network's full-screen overlay (a copy of its prefab).
  static bool IsAdvertisementClose(const ScreenButton& button);

  ScreenPlay(std::mt19937& random, ScreenChoices choices = {});

  // The role to pick where the game lets the player choose; none: one of the two at random.
  void WantRole(std::optional<bool> hider) { wantedHider_ = hider; }
  // Press the round's settings button (a pause) at the next chance.
  void AskForPause() { pauseWanted_ = true; }

  // One frame off the round; the label of the button pressed, if any.
  std::optional<std::string> Step(BotInput& input, const std::vector<ScreenButton>& shown);

 private:
  enum class Screen { None, Advertisement, Victory, Defeat, Roles, Menu, Pause, Rating, Round, Other };

  static Screen Recognise(const std::vector<ScreenButton>& shown);
  // The label to press on this screen now; empty: wait.
  std::string Choose(Screen screen, const std::vector<ScreenButton>& shown);
  bool Chance(double rate);

  std::mt19937& random_;
  ScreenChoices choices_;
  std::optional<bool> wantedHider_;
  bool pauseWanted_ = false;
  Screen screen_ = Screen::None;
  float seenSince_ = 0.f;      // unscaled time the current screen was first seen
  float reactSeconds_ = 0.f;   // when the bot presses on it
  std::string wish_;           // the label decided on for the current screen
};

}  // namespace game::bot
