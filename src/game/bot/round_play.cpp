/*
 * Picks a goal on the navigation mesh, plans a way to it and turns that way into axis values,
 * frame by frame. Begin resets the round's state and must run before Step for hiding spots to
 * exist; Step chooses goals by role, while RunTo is given one. Both then share one path: SetGoal
 * stores the corners, Heading aims at the next one, WatchForBeingStuck may replace the heading
 * with a sidestep, and Steer sends the result. Places where the bot got stuck twice are remembered
 * until the next Begin and rule out later ways.
 */
#include "game/bot/round_play.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh.h"
#include "game/bot/bot_input.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/npc/partner.h"
#include "game/player/player.h"

namespace game::bot {
namespace {

using engine::Vector3;

constexpr float kSpotSpacing = 1.f;
constexpr float kSpotSnap = 0.3f;     // a sampled spot this far off its grid point is no spot
constexpr float kFloorTolerance = 0.6f;  // height off the spawn's floor (wall tops are not floor)
constexpr float kCornerReached = 0.35f;
// Progress is measured over this many frames; moving less than kStuckDistance in that span counts
// as stuck.
constexpr int kStuckCheckFrames = 60;
constexpr float kStuckDistance = 0.5f;
constexpr int kSidestepFrames = 24;
constexpr size_t kSpotsWeighed = 12;  // the farthest spots whose ways are worked out
constexpr const char* kTeleporters = "Teleporters";
constexpr float kBlockedRadius = 1.2f;
constexpr int kDetourFrames = 150;
constexpr float kDetourMinDistance = 5.f;

// Distances and headings ignore height, so a slope or a different pivot height does not change
// them.
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.f, v.z); }
float FlatDistance(const Vector3& a, const Vector3& b) { return glm::length(Flat(a - b)); }

const engine::GameObject* PlayerObject() {
  const Player* player = Player::Instance.get();
  return player ? &player->gameObject() : nullptr;
}

// The shown characters of a round list, without the player.
std::vector<Vector3> Positions(const CharacterList& list) {
  std::vector<Vector3> positions;
  const engine::GameObject* self = PlayerObject();
  for (const engine::Ref<engine::GameObject>& ref : list) {
    const engine::GameObject* o = ref.get();
    if (o && o != self && o->activeInHierarchy()) positions.push_back(o->transform().position());
  }
  return positions;
}

// Infinity when `others` is empty, so with no seekers, teleporters or blocked places the "far
// enough" tests pass without a special case.
float NearestDistance(const Vector3& from, const std::vector<Vector3>& others) {
  float nearest = std::numeric_limits<float>::infinity();
  for (const Vector3& o : others) nearest = std::min(nearest, FlatDistance(from, o));
  return nearest;
}

// Accepts only a way that reaches `to`; a partial path counts as none. On failure `corners` keeps
// what it held before, so callers must check the result before reading it.
bool WayTo(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
  engine::NavMeshPath path;
  if (!engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path) ||
      path.status != engine::NavMeshPathStatus::PathComplete) {
    return false;
  }
  corners = std::move(path.corners);
  return true;
}

float Length(const std::vector<Vector3>& corners) {
  float length = 0.f;
  for (size_t i = 1; i < corners.size(); ++i) length += FlatDistance(corners[i - 1], corners[i]);
  return length;
}

// The nearest a walk along `corners` comes to any of `others`, from `skip` metres on.
float NearestPass(const std::vector<Vector3>& corners, const std::vector<Vector3>& others, float skip) {
  // Stays infinite when nothing is sampled, for example when the whole way is shorter than `skip`.
  float nearest = std::numeric_limits<float>::infinity();
  float walked = 0.f;
  for (size_t i = 1; i < corners.size(); ++i) {
    const float leg = FlatDistance(corners[i - 1], corners[i]);
    // Samples every half metre from the leg's start: a leg of 1.2 gives 0, 0.5 and 1.0. A leg of
    // zero length gives no sample, which also keeps the division by `leg` from seeing zero.
    for (float along = 0.f; along < leg; along += 0.5f) {
      if (walked + along < skip) continue;
      const Vector3 p = corners[i - 1] + (corners[i] - corners[i - 1]) * (along / leg);
      nearest = std::min(nearest, NearestDistance(p, others));
    }
    walked += leg;
  }
  return nearest;
}

// Open floor of a level, about a metre apart: grid points around the spawn point that lie on
// the walkable ground at the spawn's height.
std::vector<Vector3> OpenSpots(const engine::GameObject& level) {
  std::vector<Vector3> spots;
  const engine::Transform* spawn = level.transform().Find("SpawnPoint");
  if (!spawn) return spots;
  const Vector3 origin = spawn->position();
  // Starting both bounds at the spawn point keeps it inside the grid, so west is never above 0 and
  // east never below it.
  Vector3 low = origin, high = origin;
  for (const engine::Transform* child : level.GetComponentsInChildren<engine::Transform>(true)) {
    low = glm::min(low, child->position());
    high = glm::max(high, child->position());
  }
  // Rounding outwards covers the edges: a lowest x 3.4 below the spawn's gives west = -4.
  const int west = static_cast<int>(std::floor((low.x - origin.x) / kSpotSpacing));
  const int east = static_cast<int>(std::ceil((high.x - origin.x) / kSpotSpacing));
  const int south = static_cast<int>(std::floor((low.z - origin.z) / kSpotSpacing));
  const int north = static_cast<int>(std::ceil((high.z - origin.z) / kSpotSpacing));
  for (int i = west; i <= east; ++i) {
    for (int j = south; j <= north; ++j) {
      const Vector3 p = origin + Vector3(static_cast<float>(i), 0.f, static_cast<float>(j)) * kSpotSpacing;
      engine::NavMeshHit hit;
      if (!engine::NavMesh::SamplePosition(p, 1.f, engine::NavMesh::AllAreas, hit)) continue;
      // The sample may slide up to a metre to reach the mesh. A hit 0.4 to the side is dropped, or
      // grid points beyond an edge would pile up along it.
      if (FlatDistance(hit.position, p) > kSpotSnap || std::abs(hit.position.y - origin.y) > kFloorTolerance) continue;
      spots.push_back(hit.position);
    }
  }
  return spots;
}

}  // namespace

RoundPlay::RoundPlay(std::mt19937& random, RoundPlaySettings settings)
    : random_(random), settings_(settings) {}

void RoundPlay::Begin(const engine::GameObject& level) {
  // Spots are kept while the level's name stays the same. An empty list is worked out again each
  // time, so one failed search does not last.
  if (cache_.level != level.name || cache_.spots.empty()) {
    cache_.level = level.name;
    cache_.spots = OpenSpots(level);
    cache_.teleporters.clear();
    if (const engine::Transform* group = level.transform().Find(kTeleporters)) {
      for (const engine::Transform* teleporter : group->children()) cache_.teleporters.push_back(teleporter->position());
    }
  }
  frame_ = 0;
  hasGoal_ = false;
  way_.clear();
  wayIndex_ = 0;
  // Far enough in the past that, with the default settings, the replan test passes as soon as
  // there is a goal.
  lastPlanFrame_ = -1000;
  sidestepFrames_ = 0;
  stuckCheckFrame_ = 0;
  blocked_.clear();
  stuckAt_.clear();
  detourUntilFrame_ = 0;
}

void RoundPlay::Step(BotInput& input) {
  const Player* player = Player::Instance.get();
  if (!player) return;
  const Vector3 self = player->transform().position();
  ++frame_;
  // A detour holds off the choice of goal until its time is up or the bot arrives; otherwise the
  // next choice would send it straight back to the blocked way.
  const bool detouring = frame_ < detourUntilFrame_ && FlatDistance(self, goal_) > settings_.arrivedDistance;
  if (!detouring && LevelsManager::isPlayerHider) {
    // Counting starts at 1, so the first frame of a round already chooses; with 20 the next
    // choices fall on frames 21 and 41.
    if (frame_ % settings_.rethinkFrames == 1) ChooseHiderGoal(self);
  } else if (!detouring && frame_ % settings_.replanFrames == 1) {
    ChooseSeekerGoal(self);
  }
  // Plans again from where the bot now stands, unless a choice above has just done so and set
  // lastPlanFrame_ to this frame.
  if (hasGoal_ && frame_ - lastPlanFrame_ >= settings_.replanFrames) SetGoal(goal_);
  Vector3 heading = Heading(self);
  // Runs after Heading but before the sidestep test, so a sidestep begun here takes over in this
  // same frame.
  WatchForBeingStuck(self, glm::length(heading) > 0.f);
  if (sidestepFrames_ > 0) {
    --sidestepFrames_;
    heading = sidestep_;
  }
  Steer(input, heading);
}

void RoundPlay::RunTo(BotInput& input, const Vector3& goal) {
  const Player* player = Player::Instance.get();
  if (!player) return;
  const Vector3 self = player->transform().position();
  ++frame_;
  // Planning again waits for a goal that moved by more than the arrival distance or for the
  // interval to pass, so a steady goal does not cost a path search every frame.
  if (!hasGoal_ || FlatDistance(goal, goal_) > settings_.arrivedDistance ||
      frame_ - lastPlanFrame_ >= settings_.replanFrames) {
    SetGoal(goal);
  }
  Vector3 heading = Heading(self);
  WatchForBeingStuck(self, glm::length(heading) > 0.f);
  if (sidestepFrames_ > 0) {
    --sidestepFrames_;
    heading = sidestep_;
  }
  Steer(input, heading);
}

void RoundPlay::ChooseSeekerGoal(const Vector3& self) {
  // The nearest free hider by the way there, not as the crow flies: mazes fold.
  float best = std::numeric_limits<float>::infinity();
  bool found = false;
  std::vector<Vector3> corners;
  for (const Vector3& hider : Positions(*LevelManager::freeTargets)) {
    if (!WayTo(self, hider, corners) || !OpenWay(corners)) continue;
    // A hider 5 away by a way of 30 loses to one 12 away by a way of 14.
    if (const float length = Length(corners); length < best) {
      best = length;
      goal_ = hider;
      found = true;
    }
  }
  if (found) {
    // With no free hider at all, neither branch runs and the last goal stands. After an early
    // arrival the second test still waits out the detour's frames before another is drawn.
    SetGoal(goal_);
  } else if (!Positions(*LevelManager::freeTargets).empty() && frame_ >= detourUntilFrame_) {
    Detour(self);  // every way there passes a place it could not get by
  }
}

// Tries three things in order: free a caged hider, stay with a goal that is still good, then flee
// to a new spot. With no seekers `danger` is infinite, so the first two are open.
void RoundPlay::ChooseHiderGoal(const Vector3& self) {
  const std::vector<Vector3> seekers = Positions(*LevelManager::activeHeads);
  const float danger = NearestDistance(self, seekers);

  // A caged hider with no seeker near it, while none is near the bot either.
  if (danger > settings_.rescueSafeDistance) {
    float best = std::numeric_limits<float>::infinity();
    std::vector<Vector3> corners;
    const engine::GameObject* level = LevelsManager::currentLevelStatic.get();
    for (const Partner* hider : level ? level->GetComponentsInChildren<Partner>() : std::vector<Partner*>{}) {
      if (!hider->isCaught) continue;
      const Vector3 cage = hider->transform().position();
      // By default a seeker 8 from the cage rules it out, while one 10 from the bot does not stop
      // the rescue, though it is inside the flee distance.
      if (NearestDistance(cage, seekers) < settings_.rescueSafeDistance) continue;
      if (!WayTo(self, cage, corners) || !SafeWay(corners, seekers, 0.f)) continue;
      if (const float length = Length(corners); length < best) {
        best = length;
        goal_ = cage;
        hasGoal_ = true;
      }
    }
    if (best < std::numeric_limits<float>::infinity()) {
      SetGoal(goal_);
      return;
    }
  }
  // Far from every seeker at a spot that is still far from them: wait there.
  const bool goalStillSafe = hasGoal_ && NearestDistance(goal_, seekers) > settings_.fleeDistance;
  // Both the bot and its goal must be clear: with the default 11, a bot 12 away whose goal is only
  // 9 from a seeker chooses again.
  if (danger > settings_.fleeDistance && goalStillSafe) return;
  if (!ChooseHidingSpot(self, seekers) && !seekers.empty()) {
    // Cornered: straight away from the nearest seeker.
    const auto nearest = std::min_element(seekers.begin(), seekers.end(), [&](const Vector3& a, const Vector3& b) {
      return FlatDistance(self, a) < FlatDistance(self, b);
    });
    Vector3 away = Flat(self - *nearest);
    if (glm::length(away) > 1e-3f) away = glm::normalize(away);
    engine::NavMeshHit hit;
    // Aims 3 metres away and accepts mesh within 2 metres of that point. If nothing is found the
    // old goal stays.
    if (engine::NavMesh::SamplePosition(self + away * 3.f, 2.f, engine::NavMesh::AllAreas, hit)) {
      goal_ = hit.position;
      hasGoal_ = true;
      SetGoal(goal_);
    }
  }
}

bool RoundPlay::ChooseHidingSpot(const Vector3& self, const std::vector<Vector3>& seekers) {
  if (cache_.spots.empty()) return false;
  // The farthest spots from the seekers first, with a little noise so two rounds differ.
  std::uniform_real_distribution<float> noise(0.f, 1.5f);
  std::vector<std::pair<float, size_t>> ranked;
  ranked.reserve(cache_.spots.size());
  for (size_t i = 0; i < cache_.spots.size(); ++i) {
    // The noise can swap near equals: a spot at 10 with 1.2 added beats one at 11 with none, but
    // never one more than 1.5 farther.
    ranked.emplace_back(NearestDistance(cache_.spots[i], seekers) + noise(random_), i);
  }
  const size_t weighed = std::min(kSpotsWeighed, ranked.size());
  // Only the first `weighed` entries are put in order, as path searches are run for those alone.
  // The loop below takes the first that passes, not the one with the shortest way.
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(weighed), ranked.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Vector3> corners;
  for (size_t k = 0; k < weighed; ++k) {
    const Vector3& spot = cache_.spots[ranked[k].second];
    if (!WayTo(self, spot, corners)) continue;
    // The first stretch may be near a seeker already: that is what the bot runs from.
    if (!SafeWay(corners, seekers, 1.5f)) continue;
    goal_ = spot;
    hasGoal_ = true;
    SetGoal(goal_);
    return true;
  }
  return false;
}

// `skip` applies to seekers only; teleporters and blocked places count from the first step.
bool RoundPlay::SafeWay(const std::vector<Vector3>& way, const std::vector<Vector3>& seekers, float skip) const {
  return NearestPass(way, seekers, skip) >= settings_.passingDistance &&
         NearestPass(way, cache_.teleporters, 0.f) >= settings_.teleporterDistance && OpenWay(way);
}

bool RoundPlay::OpenWay(const std::vector<Vector3>& way) const {
  return NearestPass(way, blocked_, 0.f) >= kBlockedRadius;
}

void RoundPlay::Detour(const Vector3& self) {
  // Also guards the range below: size() - 1 on an empty list would wrap to a huge index.
  if (cache_.spots.empty()) return;
  std::uniform_int_distribution<size_t> pick(0, cache_.spots.size() - 1);
  std::vector<Vector3> corners;
  // Draws at most 20 spots. If none fits, the goal and detourUntilFrame_ stay as they were and the
  // caller carries on.
  for (int attempt = 0; attempt < 20; ++attempt) {
    const Vector3& spot = cache_.spots[pick(random_)];
    if (FlatDistance(self, spot) < kDetourMinDistance || !WayTo(self, spot, corners) || !OpenWay(corners)) continue;
    SetGoal(spot);
    detourUntilFrame_ = frame_ + kDetourFrames;
    return;
  }
}

void RoundPlay::SetGoal(const Vector3& goal) {
  goal_ = goal;
  hasGoal_ = true;
  lastPlanFrame_ = frame_;
  const Player* player = Player::Instance.get();
  // Without a complete way the goal becomes the only corner, and the bot heads straight for it.
  // The plan frame is set either way, so a failing search is not repeated every frame by the timed
  // replan.
  if (!player || !WayTo(player->transform().position(), goal, way_)) way_ = {goal};
  wayIndex_ = 0;
}

Vector3 RoundPlay::Heading(const Vector3& self) {
  if (!hasGoal_) return Vector3(0.f);
  while (wayIndex_ < way_.size() && FlatDistance(self, way_[wayIndex_]) < kCornerReached) ++wayIndex_;
  // A zero heading means rest: Steer lets go of the axes and the stuck check restarts instead of
  // taking the stop for a blocked way.
  if (wayIndex_ >= way_.size() || FlatDistance(self, goal_) < settings_.arrivedDistance) return Vector3(0.f);
  const Vector3 to = Flat(way_[wayIndex_] - self);
  return glm::length(to) > 1e-4f ? glm::normalize(to) : Vector3(0.f);
}

void RoundPlay::Steer(BotInput& input, const Vector3& heading) {
  const Player* player = Player::Instance.get();
  if (!player || glm::length(heading) < 1e-4f) {
    input.LetGo();
    return;
  }
  const engine::Transform& body = player->transform();
  // The stick pushes in the body's frame, so the way is followed while the body still turns.
  input.Axis("Horizontal", glm::dot(heading, Flat(body.right())));
  input.Axis("Vertical", glm::dot(heading, Flat(body.forward())));
  const float off = engine::math::SignedAngle(Flat(body.forward()), heading, Vector3(0.f, 1.f, 0.f));
  // With the default 40, being 20 degrees off gives 0.5, and 90 degrees gives 2.25, which Axis
  // cuts to 1.
  input.Axis("Horizontal1", off / settings_.turnDegreesForFullLook);
}

void RoundPlay::WatchForBeingStuck(const Vector3& self, bool moving) {
  // Rest and sidesteps restart the measurement, so only frames spent following the way count
  // towards being stuck.
  if (!moving || sidestepFrames_ > 0) {
    stuckCheckPosition_ = self;
    stuckCheckFrame_ = frame_;
    return;
  }
  if (frame_ - stuckCheckFrame_ < kStuckCheckFrames) return;
  if (FlatDistance(self, stuckCheckPosition_) < kStuckDistance) {
    // Stuck twice at one place: something there the mesh does not know blocks the way (a slide
    // against the bot, a cage); later ways keep off it.
    const bool again = NearestDistance(self, stuckAt_) < kBlockedRadius;
    // Added only after `again` is worked out; before it, the distance to this very place would be
    // 0 and the first time would count as the second.
    stuckAt_.push_back(self);
    // Taken before Detour, which replaces way_ and goal_, so the sidestep below is still across
    // the way that was blocked. The index is capped because it may stand one past the last corner.
    const Vector3 ahead = way_.empty() ? goal_ : way_[std::min(wayIndex_, way_.size() - 1)];
    if (again) {
      blocked_.push_back(self + Flat(ahead - self) * 0.5f);
      Detour(self);
    }
    // Either way a step to one side first, then the way again.
    const Vector3 forward = Flat(ahead - self);
    // The cross product with up is level and at right angles to the way; with no direction to
    // cross, the world's x axis serves.
    const Vector3 side = glm::length(forward) > 1e-3f ? glm::normalize(glm::cross(forward, Vector3(0.f, 1.f, 0.f)))
                                                      : Vector3(1.f, 0.f, 0.f);
    // A random side, so that a wall on one side does not defeat each new try.
    sidestep_ = std::bernoulli_distribution(0.5)(random_) ? side : -side;
    sidestepFrames_ = kSidestepFrames;
    // Makes the next frame plan again, since the way was worked out from before the bot got stuck.
    lastPlanFrame_ = -1000;
  }
  stuckCheckPosition_ = self;
  stuckCheckFrame_ = frame_;
}

}  // namespace game::bot
