#pragma once
// What seekers and computer hiders share about walls: three short rays (ahead, right, left) that
// tell which sides a "Border" wall is near, and the point away from those walls they head for.
#include <functional>

#include "engine/math/types.h"
#include "engine/physics/collision.h"

namespace engine {
class Transform;
}

namespace game {

struct WallSides {
  bool front = false;
  bool right = false;
  bool left = false;
};

// Rays of `length` from `height` above the character's feet; a side is walled when the nearest
// thing that ray hits is tagged "Border".
WallSides ProbeWalls(const engine::Transform& character, float height, float length,
                     engine::QueryTriggerInteraction triggers);

// The offsets away from the walls: each walled side sets its own offset, of `length()` (drawn
// per side, front then left then right), and a side not walled keeps the one it had. Returns
// their sum.
struct WallOffsets {
  engine::Vector3& toBehind;
  engine::Vector3& toTheLeft;
  engine::Vector3& toTheRight;
};
engine::Vector3 ReflectOffWalls(const engine::Transform& character, const WallSides& walls,
                                const std::function<float()>& length, WallOffsets offsets);

}  // namespace game
