#pragma once
// A body that moves its object. Kinematic bodies are moved by their object's transform and
// only take part in events; dynamic ones fall under gravity and come to rest on solid
// colliders (enough for a piece of floor that drops away).
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

class Rigidbody : public Component {
 public:
  bool isKinematic = false;
  bool useGravity = true;
  Vector3 velocity{0.f};

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
