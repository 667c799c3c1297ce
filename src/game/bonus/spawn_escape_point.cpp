/*
 * Picks a random spot on the floor for the escape point when the object awakes, and again when E
 * is pressed with developer shortcuts on. Awake reads the floor's size from the renderer, and
 * PlaceEscapePoint draws within that size, so the size has to be known first. Each placement
 * clears the parent's children, which keeps a single escape point in the level.
 */
#include "game/bonus/spawn_escape_point.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/quaternion_math.h"
#include "engine/render/renderer.h"

namespace game {

ENGINE_COMPONENT(SpawnEscapePoint) {
  t.field("y", &SpawnEscapePoint::y)
      .field("escapePoint", &SpawnEscapePoint::escapePoint)
      .field("escapePointManager", &SpawnEscapePoint::escapePointManager);
}

void SpawnEscapePoint::Awake() {
  underground = GetComponent<engine::Renderer>();
  if (!underground) {
    engine::log::Error("SpawnEscapePoint " + gameObject().name + ": no renderer for the floor's extent; no escape point");
    return;
  }
  size = underground->bounds().size();
  engine::log::Info("SpawnEscapePoint: floor size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                    " x " + std::to_string(size.z));
  PlaceEscapePoint();
}

void SpawnEscapePoint::Update() {
  if (engine::Input::devShortcuts() && engine::Input::GetKeyDown(engine::KeyCode::E)) PlaceEscapePoint();
}

engine::GameObject* SpawnEscapePoint::PlaceEscapePoint() {
  engine::GameObject* parent = escapePointManager.get();
  const engine::GameObject* original = escapePoint.get();
  // Checked before the old children are destroyed, so a missing template leaves the present escape
  // point in place.
  if (!parent || !original) {
    engine::log::Error("SpawnEscapePoint " + gameObject().name + ": no escapePoint template or escapePointManager; no escape point");
    return nullptr;
  }
  // The children are gathered into handles first, so the loop that destroys them does not walk the
  // parent's own list while that list may change.
  std::vector<engine::Ref<engine::GameObject>> old;
  for (engine::Transform* child : parent->transform().children()) old.emplace_back(&child->gameObject());
  for (const engine::Ref<engine::GameObject>& child : old) {
    if (child) engine::Destroy(*child);
  }
  // Drawn one after the other: within one call's arguments the order would be the compiler's.
  const float x = engine::Random::Range(0.f, size.x - 1.f);
  const float z = engine::Random::Range(0.f, size.z - 1.f);
  const engine::Vector3 position(x, y, z);
  engine::log::Info("SpawnEscapePoint: the escape point is at x " + std::to_string(position.x) + ", z " +
                    std::to_string(position.z));
  return &engine::Instantiate(*original, position, engine::Quaternion(1.f, 0.f, 0.f, 0.f), &parent->transform());
}

}  // namespace game
