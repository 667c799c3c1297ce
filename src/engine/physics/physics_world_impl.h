#pragma once
// The inside of PhysicsWorld, shared by its source files (and the benchmark, which compares our
// queries with Bullet's own on the same collision world). Not for game code.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/analytic.h"
#include "engine/physics/upright_capsule.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_grid.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Transform;

// Broadphase groups: pairs are only kept where something can move.
enum PhysicsGroup : int {
  kStaticGroup = 1,  // no body and no character mover
  kActiveGroup = 2,
};

struct ColliderProxy {
  Collider* collider = nullptr;  // null while the slot is free
  Transform* transform = nullptr;
  uint64_t serial = 0;           // registration order: ties and events are resolved by it
  uint32_t poseVersion = 0;      // the transform's pose version when last placed
  physics::WorldShape shape;
  bool active = false;           // has a body or is a character mover (kActiveGroup)
  CharacterController* controller = nullptr;
  Rigidbody* body = nullptr;     // the attached rigid body, if any
  bool queued = false;           // listed among the moved, to be placed at the next sync

  // Bullet's view: the shape (and its mesh) and the object in the collision world.
  std::unique_ptr<btStridingMeshInterface> mesh;
  std::unique_ptr<btCollisionShape> bulletShape;
  std::unique_ptr<btCollisionObject> object;
  glm::mat3 meshFrame{0.f};  // the part of the object's matrix baked into mesh vertices
  physics::WorldShape placedFor;  // the dimensions bulletShape was built for
  // The collider's own fields when it was placed: comparing them at each step is how edits are
  // noticed without placing every collider. Plain values, so reading them costs no allocation.
  struct Fields {
    Vector3 center{0.f};
    Vector3 size{0.f};
    float radius = 0.f;
    float height = 0.f;
    int direction = 0;
    size_t mesh = 0;  // a hash of a mesh's built-in name, and its data sizes
    size_t vertices = 0;
    size_t indices = 0;
    friend bool operator==(const Fields&, const Fields&) = default;
  } fields;
};

// An overlapping or touching pair, lower serial first.
struct ContactKey {
  uint64_t first = 0;
  uint64_t second = 0;
  auto operator<=>(const ContactKey&) const = default;
};

struct ContactState {
  Ref<Collider> first;
  Ref<Collider> second;
  bool trigger = false;
  Vector3 point{0.f};
  Vector3 normal{0.f};  // from second towards first
};

struct PhysicsWorld::Impl : Transform::PoseListener {
  explicit Impl(World& world);
  ~Impl();

  World& world;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld collisionWorld{&dispatcher, &broadphase, &configuration};

  std::vector<ColliderProxy> proxies;
  std::vector<int> freeSlots;
  // Registered since the last step: fields are usually set right after a collider is added,
  // so these are re-measured at every query until then.
  std::vector<int> fresh;
  // The slots of each transform that carries colliders, and the slots whose transform moved
  // since the last sync (told by the transforms themselves, so a sync costs what moved).
  std::unordered_map<const Transform*, std::vector<int>> slotsByTransform;
  std::vector<int> moved;
  uint64_t nextSerial = 1;
  int addedSinceOptimize = 0;
  std::map<ContactKey, ContactState> contacts;
  std::vector<std::pair<const btDbvtNode*, float>> searchStack;  // reused by every cast
  physics::RayGrid rayGrid;  // every entry's broadphase box by slot, for rays and the mover
  std::vector<int> queryScratch;  // reused by the overlap tests (the mover, the contacts)
  int phaseCallback = 0;

  ColliderProxy* ProxyOf(const Collider& collider);
  ColliderProxy& ProxyAt(const btCollisionObject* object) {
    return proxies[static_cast<size_t>(object->getUserIndex())];
  }
  // Brings the broadphase entries of what moved to where their objects are. `shapesToo` also
  // looks for edited dimensions, which otherwise apply at the next physics step.
  void Sync(bool shapesToo);
  void Place(ColliderProxy& proxy);
  // Files the proxy's broadphase box in the ray grid.
  void FileForRays(const ColliderProxy& proxy);
  void PoseChanged(Transform& transform) override;
  void Watch(int slot);
  void Unwatch(int slot);
  // Whether the collider's fields differ from the ones it was placed with.
  static bool Reshaped(const ColliderProxy& proxy);
  void RefreshActivity(ColliderProxy& proxy);
  bool PassesFilter(const ColliderProxy& proxy, int layerMask,
                    QueryTriggerInteraction triggers) const;

  // The first hit of a ray (radius 0) or a sphere along a unit direction; `all` collects every
  // collider's first hit instead.
  std::optional<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float radius,
                                 float maxDistance, int layerMask,
                                 QueryTriggerInteraction triggers,
                                 std::vector<RaycastHit>* all);
  std::optional<physics::ShapeHit> CastMesh(const ColliderProxy& proxy, const Vector3& origin,
                                            const Vector3& direction, float radius,
                                            float maxDistance);

  // The character mover's queries (capsule_queries.cpp), over solid colliders not below
  // `ignore`. The first contact of an upright capsule moving along the unit `direction`,
  // skipping shapes it moves away from; and the push that takes it out of what it overlaps,
  // the deepest per axis over all of them.
  std::optional<physics::ShapeHit> SweepCapsule(const physics::UprightCapsule& capsule,
                                                const Vector3& direction, float distance,
                                                const Transform* ignore);
  Vector3 CapsulePushOut(const physics::UprightCapsule& capsule, const Transform* ignore);

  // Solid contacts and trigger overlaps of active colliders, then the enter/exit events.
  void UpdateContacts();
  void FallBodies(float deltaSeconds);
  void DropContactsOf(uint64_t serial);
};

}  // namespace engine
