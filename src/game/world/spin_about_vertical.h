#pragma once
// Turns its object about the world's vertical axis at a steady rate: the coin and key models.
#include "engine/core/component.h"

namespace game {

class SpinAboutVertical : public engine::Component {
 public:
  float rotateSpeed = 200.f;  // degrees per second

  void Update() override;
};

// The coin model's spin.
class CoinRotate : public SpinAboutVertical {};
// The key model's spin, the same as a coin's.
class KeyRotate : public SpinAboutVertical {};

}  // namespace game
