#pragma once
// A simpler chaser: after its first period it heads for a random one of its targets every
// frame, and for the player whenever the player is near enough.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace game {

class Enemy1 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  float distanceToChasePlayer = 0.f;
  std::vector<engine::Ref<engine::GameObject>> targets;
  engine::Ref<engine::NavMeshAgent> agent;
  float timeToChangeTarget = 0.f;

  void OnEnable() override;
  void Update() override;

 private:
  // Never reset, so once a period has passed a new target is drawn every frame.
  float changeTimer = 0.f;
};

}  // namespace game
