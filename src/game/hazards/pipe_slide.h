#pragma once
// A slide: while the player is on it, it pushes the player along one world axis, and its surface
// scrolls so the push can be seen. Two slides of one axis add their pushes; leaving either locks
// that axis back to standstill.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace game {

class PipeSlide : public engine::Component {
 public:
  enum class SLIDE_DIRECTION { EAST_TO_WEST = 0, WEST_TO_EAST = 1, NORTH_TO_SOUTH = 2, SOUTH_TO_NORTH = 3 };

  // Editor values.
  float scrollSpeed = 0.05f;  // texture lengths per second
  SLIDE_DIRECTION slideDirection = SLIDE_DIRECTION::EAST_TO_WEST;

  engine::Ref<engine::Renderer> pipeRenderer;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
