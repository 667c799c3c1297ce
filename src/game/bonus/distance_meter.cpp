/*
 * Measures how far the player has come towards the escape point and moves the slider to match.
 * Start looks the point up by one name; while there is none, Update looks for the other name. Once
 * it is found, Update refreshes the distance, the range and the progress. The results are statics,
 * so CalculateRoadPercentage needs no instance and works from the last measurement.
 */
#include "game/bonus/distance_meter.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/math/mathf.h"
#include "engine/ui/slider.h"

namespace game {

ENGINE_COMPONENT(DistanceMeter) {
  t.field("playerPosition", &DistanceMeter::playerPosition)
      .field("deltaToIncreaseMeter", &DistanceMeter::deltaToIncreaseMeter);
}
ENGINE_STATICS(DistanceMeter);

void DistanceMeter::ResetStatics() {
  roadAchievePercentage = 0.f;
  initDistance = 0.f;
  meterProgress = 0.f;
}

// With initDistance 80 and meterProgress 20 this gives 20 / 80 * 100 = 25.
int DistanceMeter::CalculateRoadPercentage() {
  // Before the meter has measured a way there is nothing covered, rather than a division by 0.
  roadAchievePercentage = initDistance > 0.f ? meterProgress / initDistance * 100.f : 0.f;
  return engine::Mathf::RoundToInt(roadAchievePercentage);
}

void DistanceMeter::Start() {
  meter = GetComponent<engine::Slider>();
  if (!meter) engine::log::Error("DistanceMeter " + gameObject().name + ": no Slider on its object; the bar stays still");
  if (!playerPosition) engine::log::Error("DistanceMeter " + gameObject().name + ": no playerPosition; nothing to measure");
  escapePointPosition = engine::GameObject::Find(kStartName);
  if (escapePointPosition && playerPosition) {
    initDistance = GroundDistance();
    SetRange();
  }
}

void DistanceMeter::Update() {
  if (!playerPosition) return;
  if (!escapePointPosition) {
    escapePointPosition = engine::GameObject::Find(kLaterName);
    if (escapePointPosition) {
      initDistance = GroundDistance();
      if (meter) {
        meter->minValue = 0.f;
        meter->SetValue(0.f);
        meter->maxValue = initDistance;
      }
    }
    return;
  }
  currentDistance = GroundDistance();
  // Walking farther away stretches the range, so meterProgress cannot fall below zero.
  if (currentDistance > initDistance) {
    initDistance = currentDistance;
    SetRange();
  }
  meterProgress = initDistance - currentDistance;
  const int g = engine::Mathf::RoundToInt(meterProgress);
  // The bar moves only on multiples of the step: with a step of 2, progress 7.2 rounds to 7 and is
  // skipped, while 7.6 rounds to 8 and is shown. A step of 0 is ruled out before the modulo, which
  // would divide by zero.
  if (g >= 0 && deltaToIncreaseMeter != 0 && g % deltaToIncreaseMeter == 0 && meter) {
    meter->SetValue(static_cast<float>(g));
  }
}

float DistanceMeter::GroundDistance() {
  const engine::Vector3 player = playerPosition->transform().position();
  const engine::Vector3 exit = escapePointPosition->transform().position();
  playerPositionXZ = {player.x, player.z};
  escapePointPositionXZ = {exit.x, exit.z};
  return glm::distance(playerPositionXZ, escapePointPositionXZ);
}

void DistanceMeter::SetRange() {
  if (!meter) return;
  meter->minValue = 0.f;
  meter->maxValue = initDistance;
}

}  // namespace game
