#pragma once
// Places the bonus run's escape point at random on the underground floor. The random range
// starts at the world origin and spans the floor's size, so the floor is laid out from the
// origin towards +x and +z.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace game {

class SpawnEscapePoint : public engine::Component {
 public:
  // Editor values.
  float y = -2.5f;  // height of the escape point
  engine::Ref<engine::GameObject> escapePoint;         // the template; carries ExitTrigger
  engine::Ref<engine::GameObject> escapePointManager;  // the escape point's parent

  engine::Ref<engine::Renderer> underground;  // the floor's renderer, on this object
  engine::Vector3 size{0.f};                  // the floor's extent

  // Replaces whatever is under `escapePointManager` by a new escape point; null without a
  // template or a parent.
  engine::GameObject* PlaceEscapePoint();

  void Awake() override;
  void Update() override;
};

}  // namespace game
