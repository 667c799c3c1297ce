/*
 * Forwards static navigation queries to the NavigationService of the current world. Arguments and
 * results pass through unchanged, so the service decides what counts as a hit or a path.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/core/world.h"
#include "engine/nav/navigation_service.h"

namespace engine {
namespace {

// Looked up on each call rather than kept, so queries follow a change of current world.
NavigationService& Navigation() { return World::current().service<NavigationService>(); }

}  // namespace

bool NavMesh::SamplePosition(const Vector3& sourcePosition, float maxDistance, int areaMask,
                             NavMeshHit& hit) {
  return Navigation().SamplePosition(sourcePosition, maxDistance, areaMask, hit);
}

bool NavMesh::RandomPoint(const Vector3& center, float radius, int areaMask, NavMeshHit& hit) {
  return Navigation().RandomPoint(center, radius, areaMask, hit);
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                            int areaMask, NavMeshPath& path) {
  return Navigation().CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

}  // namespace engine
