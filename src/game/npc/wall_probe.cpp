/*
 * Casts three rays from one raised point to learn which sides of a character have a wall, then
 * turns the answer into an offset leading away from them. ReflectOffWalls writes through the
 * references in WallOffsets, so what it sets stays with the caller for later calls.
 */
#include "game/npc/wall_probe.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace game {
namespace {

constexpr std::string_view kWallTag = "Border";

bool WallAlong(const engine::Vector3& origin, const engine::Vector3& direction, float length,
               engine::QueryTriggerInteraction triggers) {
  engine::RaycastHit hit;
  // The && matters: hit.collider is read only after the ray has struck something.
  return engine::Physics::Raycast(origin, direction, hit, length, engine::Physics::AllLayers,
                                  triggers) &&
         hit.collider->gameObject().CompareTag(kWallTag);
}

}  // namespace

WallSides ProbeWalls(const engine::Transform& character, float height, float length,
                     engine::QueryTriggerInteraction triggers) {
  const engine::Vector3 origin = character.position() + engine::Vector3(0.f, height, 0.f);
  // The order must match the fields of WallSides: front, right, left.
  return {WallAlong(origin, character.forward(), length, triggers),
          WallAlong(origin, character.right(), length, triggers),
          WallAlong(origin, -character.right(), length, triggers)};
}

engine::Vector3 ReflectOffWalls(const engine::Transform& character, const WallSides& walls,
                                const std::function<float()>& length, WallOffsets offsets) {
  if (walls.front) offsets.toBehind = -character.forward() * length();
  // A wall on one side pushes to the other. If left draws 2 and right draws 3, the two side
  // offsets sum to one unit towards the left.
  if (walls.left) offsets.toTheRight = character.right() * length();
  if (walls.right) offsets.toTheLeft = -character.right() * length();
  return offsets.toBehind + offsets.toTheLeft + offsets.toTheRight;
}

}  // namespace game
