#pragma once
// The bonus run's progress bar. Distances are on the ground plane (x and z). `initDistance` is
// the farthest the player has been from the escape point; the bar shows how far back towards it
// the player has come from there, in steps of `deltaToIncreaseMeter` units. Once the escape
// point is gone (reached), the meter keeps its last values.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class DistanceMeter : public engine::Component {
 public:
  // The escape point as the meter looks for it when it starts, and on later frames.
  static constexpr const char* kStartName = "EscapeSpot(Clone)";
  static constexpr const char* kLaterName = "EscapePoint(Clone)";

  engine::Ref<engine::Slider> meter;
  engine::Ref<engine::GameObject> escapePointPosition;
  engine::Ref<engine::GameObject> playerPosition;  // editor value
  float currentDistance = 0.f;
  int deltaToIncreaseMeter = 2;
  engine::Vector2 playerPositionXZ{0.f};
  engine::Vector2 escapePointPositionXZ{0.f};

  inline static float roadAchievePercentage = 0.f;
  inline static float initDistance = 0.f;
  inline static float meterProgress = 0.f;

  // The share of the way covered, in whole percent (halves to even); 0 before there is a way.
  static int CalculateRoadPercentage();

  void Start() override;
  void Update() override;

  static void ResetStatics();

 private:
  float GroundDistance();
  void SetRange();
};

}  // namespace game
