/*
 * Swings a needle back and forth and turns the angle it stands at into a reward coefficient. Each
 * frame Update first publishes the coefficient already found, then reads the needle's zone, then
 * moves the needle. RewardCoefficient reads the published static and writes the multiplied amount
 * on its label.
 */
#include "game/meta/reward_multiplier.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/euler.h"
#include "engine/math/mathf.h"
#include "engine/ui/text.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/meta/round_exit.h"
#include "game/player/player.h"

namespace game {
namespace {

// One stretch of the dial. Neighbouring zones share a border that belongs to the one ending there:
// 5.08 pays 4, and anything just above it pays 3.
struct Zone {
  float from;  // exclusive, unless fromIncluded
  float to;    // inclusive
  int coefficient;
  bool fromIncluded = false;
};

// Degrees measured round from upright; later rows win, though none overlap.
constexpr Zone kZones[] = {
    {15.2f, 21.27f, 2},
    {5.08f, 15.2f, 3},
    {0.f, 5.08f, 4},
    {353.7f, 360.f, 4},
    {343.77f, 353.7f, 3},
    {337.66f, 343.77f, 2, true},
};

}  // namespace

ENGINE_COMPONENT(RewardMultiplier) {
  t.field("indicator", &RewardMultiplier::indicator)
      .field("rotateSpeed", &RewardMultiplier::rotateSpeed)
      .field("startPoint", &RewardMultiplier::startPoint)
      .field("endPoint", &RewardMultiplier::endPoint)
      .field("multiplyCoefficient", &RewardMultiplier::multiplyCoefficient);
}
ENGINE_COMPONENT(RewardCoefficient) {}
ENGINE_STATICS(RewardMultiplier);

void RewardMultiplier::ResetStatics() { multiplyCoefficientStatic = 1; }

int RewardMultiplier::CoefficientForAngle(float z, int previous) {
  // Starting from `previous` keeps the coefficient steady where no zone matches, as at 0 or
  // between 21.27 and 337.66. An angle of 10 lies above 5.08 and within 15.2, so it gives 3.
  int coefficient = previous;
  for (const Zone& zone : kZones) {
    const bool afterStart = zone.fromIncluded ? z >= zone.from : z > zone.from;
    if (afterStart && z <= zone.to) coefficient = zone.coefficient;
  }
  return coefficient;
}

void RewardMultiplier::OnEnable() {
  isSpinning = true;
  // Publishes this needle's own value at once, so the static does not hold an earlier one until
  // the first Update.
  multiplyCoefficientStatic = multiplyCoefficient;
}

void RewardMultiplier::Update() {
  // The coefficient published is the one found last frame, so it matches the needle the player
  // saw when tapping.
  multiplyCoefficientStatic = multiplyCoefficient;
  engine::Transform* needle = indicator.get();
  if (!needle) return;
  // The zones are written for 0 to 360, so an angle of -10 has to become 350, which gives 3.
  const float z = engine::Mathf::Repeat(needle->localEulerAngles().z, 360.f);
  multiplyCoefficient = CoefficientForAngle(z, multiplyCoefficient);
  // A stopped needle keeps its angle, but its zone is still read and published.
  if (!isSpinning) return;
  // The swing's width is startPoint - endPoint, so startPoint has to be the larger. By default it
  // is 43.61 degrees, crossed in about 0.73 seconds each way.
  const float swing = engine::Mathf::PingPong(engine::Time::time() * rotateSpeed, startPoint - endPoint);
  needle->SetLocalRotation(engine::math::Euler(0.f, 0.f, endPoint + swing));
}

void RewardCoefficient::OnEnable() {
  engine::Transform& self = transform();
  rewardCoefficientText =
      self.childCount() > 0 ? self.GetChild(0)->gameObject().GetComponent<engine::Text>() : nullptr;
}

void RewardCoefficient::Update() {
  engine::Text* text = rewardCoefficientText.get();
  if (!text) return;
  const int base = Player::playMode == Player::PlayMode::BONUS ? BonusLevelManager::goldCollected : MinGoldReward();
  text->text = std::to_string(RewardMultiplier::multiplyCoefficientStatic * base);
}

}  // namespace game
