#pragma once
// Fog of war: a plane over the level, black where the player has not been. Each frame a ray
// from this object towards the player meets the plane, and the plane turns see-through around
// that point; it never fogs over again.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layer_mask.h"
#include "engine/math/types.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace engine

namespace game {

class FogController : public engine::Component {
 public:
  static constexpr float kRayLength = 1000.f;

  engine::Ref<engine::GameObject> m_fogOfWarPlane;  // carries the fog mesh
  engine::Ref<engine::Transform> m_player;
  engine::LayerMask m_fogLayer;  // the plane's physics layer
  float m_radius = 5.f;          // world units cleared around the point the ray meets

  float radiusSqr() const { return m_radius * m_radius; }
  const std::vector<engine::Color>& colors() const { return m_colors; }

  void Start() override;
  void Update() override;

 private:
  // Clears around `point`; true when any vertex became clearer.
  bool ClearAround(const engine::Vector3& point);

  engine::Mesh* m_mesh = nullptr;
  std::vector<engine::Vector3> m_vertices;  // in the plane's local space
  std::vector<engine::Color> m_colors;
};

}  // namespace game
