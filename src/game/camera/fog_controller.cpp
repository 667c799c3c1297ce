/*
 * Keeps a private copy of the plane's vertices and one colour per vertex, and uploads the whole
 * colour list whenever some alpha has dropped. Start fills both lists; if it finds no plane or
 * mesh filter, m_mesh stays null and every update returns early. The lists share their indices, so
 * vertex i always takes colour i.
 */
#include "game/camera/fog_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace game {

ENGINE_COMPONENT(FogController) {
  t.field("m_fogOfWarPlane", &FogController::m_fogOfWarPlane)
      .field("m_player", &FogController::m_player)
      .customField<engine::LayerMask>("m_fogLayer", &FogController::m_fogLayer, engine::ReadLayerMask)
      .field("m_radius", &FogController::m_radius);
}

void FogController::Start() {
  engine::GameObject* plane = m_fogOfWarPlane.get();
  engine::MeshFilter* filter = plane ? plane->GetComponent<engine::MeshFilter>() : nullptr;
  if (!filter) return;
  m_mesh = &filter->mesh();
  m_vertices = m_mesh->vertices();
  m_colors.assign(m_vertices.size(), engine::Color{0.f, 0.f, 0.f, 1.f});
  m_mesh->SetColors(m_colors);
}

void FogController::Update() {
  const engine::Transform* player = m_player.get();
  if (!m_mesh || !player) return;
  const engine::Vector3 origin = transform().position();
  const engine::Vector3 toPlayer = player->position() - origin;
  // With the player exactly at this object there is no direction, and normalizing a zero vector
  // would yield NaN.
  if (glm::dot(toPlayer, toPlayer) <= 0.f) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, glm::normalize(toPlayer), hit, kRayLength, m_fogLayer,
                                engine::QueryTriggerInteraction::Collide)) {
    return;
  }
  // Unchanged colours are not sent again, so a player standing still costs no upload.
  if (ClearAround(hit.point)) m_mesh->SetColors(m_colors);
}

bool FogController::ClearAround(const engine::Vector3& point) {
  const engine::GameObject* plane = m_fogOfWarPlane.get();
  if (!plane) return false;
  const engine::Matrix4x4& toWorld = plane->transform().localToWorldMatrix();
  const float radiusSquared = radiusSqr();
  bool changed = false;
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    const engine::Vector3 world = engine::Vector3(toWorld * engine::Vector4(m_vertices[i], 1.f));
    const engine::Vector3 offset = world - point;
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared >= radiusSquared) continue;
    // Alpha rises from 0 at the point to 1 at the radius, and the minimum keeps earlier clearing.
    // With radius 5, a vertex 3 units away gets 9 / 25 = 0.36, unless it was already lower.
    const float alpha = std::min(m_colors[i].a, distanceSquared / radiusSquared);
    if (alpha < m_colors[i].a) {
      m_colors[i].a = alpha;
      changed = true;
    }
  }
  return changed;
}

}  // namespace game
