#pragma once
// Grow-on-show effects: the whole element from nothing, or its width from its own size.
#include "engine/core/component.h"

namespace game {

class ScaleOnEnable : public engine::Component {
 public:
  float duration = 1.f;
  float zoomScale = 1.f;

  void OnEnable() override;
};

class ScaleXOnEnable : public engine::Component {
 public:
  float duration = 0.5f;
  float zoomScale = 2.24f;

  void OnEnable() override;
};

}  // namespace game
