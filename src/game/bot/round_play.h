#pragma once
// The bot in a round. It may know where everyone is; it acts only through the movement and look
// axes. As a seeker it runs along the navigation mesh at the nearest free hider. As a hider it
// keeps away from the seekers: it runs to the open spot farthest from them by a way that does
// not pass them, waits there while they are far, and frees a caged hider when no seeker is near
// the cage.
#include <random>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine {
class GameObject;
}

namespace game::bot {

class BotInput;

// How the bot plays; the defaults are a fair, attentive player.
struct RoundPlaySettings {
  int replanFrames = 12;         // how often the way to the goal is worked out again
  int rethinkFrames = 20;        // how often a hider weighs its goal
  float fleeDistance = 11.f;     // a seeker nearer than this (straight line) makes a hider run
  float rescueSafeDistance = 9.f;  // no seeker this near the cage (or the bot) before freeing
  float passingDistance = 3.f;   // a way that comes this near a seeker is not taken
  float teleporterDistance = 1.2f;  // nor, for a hider, one over a teleporter
  float turnDegreesForFullLook = 40.f;  // the look axis is full this far off the way
  float arrivedDistance = 0.6f;
};

class RoundPlay {
 public:
  RoundPlay(std::mt19937& random, RoundPlaySettings settings = {});

  // A new round in `level` (its open spots are worked out once per level).
  void Begin(const engine::GameObject& level);
  // One frame of play: sets the axes.
  void Step(BotInput& input);
  // One frame of running at `goal` (the bonus run's escape point): along the mesh where there
  // is one, else straight.
  void RunTo(BotInput& input, const engine::Vector3& goal);

 private:
  struct Cached {
    std::string level;
    std::vector<engine::Vector3> spots;  // open floor, about a metre apart
    std::vector<engine::Vector3> teleporters;
  };

  void ChooseSeekerGoal(const engine::Vector3& self);
  void ChooseHiderGoal(const engine::Vector3& self);
  // Somewhere else for a while, by a way that passes nothing known to block: out of a dead end.
  void Detour(const engine::Vector3& self);
  // The open spot farthest from the seekers that a way not passing them reaches; false if none.
  bool ChooseHidingSpot(const engine::Vector3& self, const std::vector<engine::Vector3>& seekers);
  void SetGoal(const engine::Vector3& goal);
  // Whether a hider may take this way: it passes no seeker (from `skip` metres on), no
  // teleporter (who knows where it sends) and nothing that blocks.
  bool SafeWay(const std::vector<engine::Vector3>& way, const std::vector<engine::Vector3>& seekers, float skip) const;
  // Whether a way passes no place the bot got stuck at.
  bool OpenWay(const std::vector<engine::Vector3>& way) const;
  // Where to go this frame: towards the next corner of the way; zero when there.
  engine::Vector3 Heading(const engine::Vector3& self);
  void Steer(BotInput& input, const engine::Vector3& heading);
  void WatchForBeingStuck(const engine::Vector3& self, bool moving);

  std::mt19937& random_;
  RoundPlaySettings settings_;
  Cached cache_;
  int frame_ = 0;
  bool hasGoal_ = false;
  engine::Vector3 goal_{0.f};
  std::vector<engine::Vector3> way_;
  size_t wayIndex_ = 0;
  int lastPlanFrame_ = -1000;
  // Places the bot could not get past this round (a slide against it, a narrow corner).
  std::vector<engine::Vector3> blocked_;
  std::vector<engine::Vector3> stuckAt_;
  int detourUntilFrame_ = 0;
  // Getting unstuck: a sidestep for a few frames.
  engine::Vector3 stuckCheckPosition_{0.f};
  int stuckCheckFrame_ = 0;
  engine::Vector3 sidestep_{0.f};
  int sidestepFrames_ = 0;
};

}  // namespace game::bot
