#pragma once
// A player that needs no person: it plays the game from the main menu through role choice,
// rounds and results, level after level, reading the world and acting only through the input a
// person's devices feed (the movement and look axes, and clicks on the buttons it sees). It
// keeps a report of the session and the input it produced, in the scripted-input format.
//
// The bot draws its choices from a generator of its own, seeded from the session's seed, and
// only reads the world: a replay of its input without it plays the same game.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine/core/handle.h"
#include "game/bot/bot_input.h"
#include "game/bot/round_play.h"
#include "game/bot/screen_play.h"
#include "game/bot/session_report.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game::bot {

struct BotSettings {
  uint32_t seed = 0;
  int levels = 1;                 // the session ends when this many rounds have had a result
  std::optional<bool> hider;      // the role to pick where the player may choose; none: either
  double pauseRate = 0.15;        // share of rounds in which it opens the settings screen once
  bool quitWhenDone = true;       // ask the program to end once the session is over
  RoundPlaySettings play;
  ScreenChoices screens;
};

class Bot {
 public:
  // Plays in `world` from its next frame on, until destroyed.
  Bot(engine::World& world, BotSettings settings);
  ~Bot();
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  bool done() const { return done_; }
  // The rounds so far and the totals as they stand now.
  SessionReport Report() const;
  // The input produced so far, one scripted-input line per event.
  const std::string& script() const { return input_.script(); }

  // Told of every round as its result is taken, and of every bonus level as it is left.
  std::function<void(const RoundRecord&)> onRound;
  std::function<void(int gold)> onBonus;

 private:
  void Step();
  void FollowTheRound();
  void FinishRound();
  void CountCages();
  // The bonus level, a scene of its own: the bot runs for the escape point. True while in it.
  bool FollowTheBonusLevel();
  bool PlayingNow() const;
  engine::GameObject* CanvasChild(const char* name);

  engine::World& world_;
  BotSettings settings_;
  std::mt19937 random_;
  BotInput input_;
  RoundPlay round_;
  ScreenPlay screens_;
  int callback_ = 0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  bool begun_ = false;
  bool done_ = false;
  int startGold_ = 0;
  std::vector<RoundRecord> rounds_;
  std::vector<int> bonusRuns_;
  bool inBonus_ = false;
  int goldBeforeBonus_ = 0;

  // The round under way.
  bool wasPlaying_ = false;
  bool resultSeen_ = false;   // the round has had a result
  bool resultShown_ = false;  // a result screen is up
  RoundRecord current_;
  int goldAtStart_ = 0;
  int goldAtResult_ = 0;
  float pauseAtSeconds_ = -1.f;
  float tutorialSeconds_ = 0.f;
};

}  // namespace game::bot
