/*
 * Keeps a Bullet collision object, and a box in the ray grid, in step with each registered
 * collider. Register gives the collider a slot in proxies, and the collider remembers its index in
 * proxy_. Transforms report pose changes, which just queue slots; Sync later places the queued
 * ones, so code that reads a proxy's shape has to sync first. Step syncs with edited dimensions
 * included, moves the bodies and then updates the contacts.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// After a bulk of new entries (a level coming in) the broadphase tree is rebuilt once rather
// than left to rebalance over many steps.
constexpr int kOptimizeAfterAdds = 64;

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }

// glm indexes by column then row, while btMatrix3x3 takes its values row by row, so the second
// value is m[1][0]: column 1, row 0.
btMatrix3x3 ToBullet(const glm::mat3& m) {
  return {m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]};
}

// A rotation whose y axis runs along `axis`: Bullet's capsules lie along their local y.
btMatrix3x3 BasisAlong(const Vector3& axis, const glm::mat3& fallback) {
  float length = glm::length(axis);
  Vector3 y = length > 1e-6f ? axis / length : fallback[1];
  Vector3 helper = std::abs(y.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
  Vector3 x = glm::normalize(helper - y * glm::dot(helper, y));
  Vector3 z = glm::cross(x, y);
  return ToBullet(glm::mat3(x, y, z));
}

// Compares the capsule's segment by length, not by its ends, so moving a capsule from x = 0 to x =
// 5 keeps its Bullet shape. The comparison is exact; a rounding difference costs a rebuild but
// does not leave an outdated shape.
bool SameDimensions(const physics::WorldShape& a, const physics::WorldShape& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
         glm::length(a.segmentB - a.segmentA) == glm::length(b.segmentB - b.segmentA);
}

// `controller` is the collider itself when it is a character mover.
ColliderProxy::Fields FieldsOf(const Collider& collider, const CharacterController* controller) {
  ColliderProxy::Fields f;
  // A character mover is read through its own type, before the casts chosen by shape(). Fields
  // that a kind does not use keep their defaults and so compare equal.
  if (controller) {
    f.center = controller->center;
    f.radius = controller->radius;
    f.height = controller->height;
    return f;
  }
  switch (collider.shape()) {
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      f.center = box.center;
      f.size = box.size;
      break;
    }
    case ColliderShape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      f.center = sphere.center;
      f.radius = sphere.radius;
      break;
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      f.center = capsule.center;
      f.radius = capsule.radius;
      f.height = capsule.height;
      f.direction = capsule.direction;
      break;
    }
    case ColliderShape::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(collider);
      // Just the name's hash and the two counts are kept. Moving a vertex in place changes none of
      // them and is not noticed, which is why the triangles must be edited while the collider is
      // disabled.
      f.mesh = std::hash<std::string>{}(mesh.mesh);
      f.vertices = mesh.vertices.size();
      f.indices = mesh.indices.size();
      break;
    }
  }
  return f;
}

// The tolerance absorbs the rounding noise that a rotation leaves in the frame; an exact test
// could rebuild the whole triangle mesh when an object merely turns.
bool SameFrame(const glm::mat3& a, const glm::mat3& b) {
  for (int c = 0; c < 3; ++c) {
    if (glm::length(a[c] - b[c]) > 1e-5f) return false;
  }
  return true;
}

// The collider's triangles with `frame` (the non-rotating part of its object's matrix) baked
// in, or null when they are unusable.
std::unique_ptr<btTriangleMesh> BuildMesh(const MeshCollider& collider, const glm::mat3& frame) {
  if (std::string problem = collider.Validate(); !problem.empty()) {
    log::Error("MeshCollider on \"" + collider.gameObject().name + "\": " + problem);
    return nullptr;
  }
  const auto& vertices = collider.meshVertices();
  const auto& indices = collider.meshIndices();
  // No triangles is not an error: nothing is logged, and the caller falls back to an empty shape
  // as it does for bad data.
  if (indices.empty()) return nullptr;
  auto mesh = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    mesh->addTriangle(ToBullet(frame * vertices[indices[i]]),
                      ToBullet(frame * vertices[indices[i + 1]]),
                      ToBullet(frame * vertices[indices[i + 2]]));
  }
  return mesh;
}

}  // namespace

PhysicsWorld::Impl::Impl(World& w) : world(w) {}

// Transforms may outlive this object, so they must stop pointing at it as their listener. The
// collision objects leave the Bullet world here because proxies is destroyed before
// collisionWorld, whose destructor would otherwise walk freed objects.
PhysicsWorld::Impl::~Impl() {
  for (auto& [transform, slots] : slotsByTransform) {
    const_cast<Transform*>(transform)->SetPoseListener(nullptr);
  }
  for (ColliderProxy& proxy : proxies) {
    if (proxy.object) collisionWorld.removeCollisionObject(proxy.object.get());
  }
}

// Returns null for a collider that holds no slot, or whose slot now belongs to another. The
// pointer goes stale when Register grows proxies, so don't keep it across a registration.
ColliderProxy* PhysicsWorld::Impl::ProxyOf(const Collider& collider) {
  if (collider.proxy_ < 0) return nullptr;
  ColliderProxy& proxy = proxies[static_cast<size_t>(collider.proxy_)];
  return proxy.collider == &collider ? &proxy : nullptr;
}

// Re-measures the collider and moves its Bullet object there, building a new Bullet shape just
// when the dimensions changed. Register also calls it before the object is in the collision world,
// so the broadphase steps at the end are conditional.
void PhysicsWorld::Impl::Place(ColliderProxy& proxy) {
  const Matrix4x4& m = proxy.transform->localToWorldMatrix();
  proxy.poseVersion = proxy.transform->poseVersion();
  proxy.shape = physics::PlaceShape(*proxy.collider, m);
  const physics::WorldShape& s = proxy.shape;
  btTransform pose;
  pose.setOrigin(ToBullet(s.center));
  pose.setBasis(ToBullet(s.axes));

  bool rebuild = !proxy.bulletShape || !SameDimensions(proxy.placedFor, s);
  switch (s.kind) {
    case ColliderShape::Box:
      if (rebuild) proxy.bulletShape = std::make_unique<btBoxShape>(ToBullet(s.halfExtents));
      break;
    case ColliderShape::Sphere:
      if (rebuild) proxy.bulletShape = std::make_unique<btSphereShape>(s.radius);
      break;
    case ColliderShape::Capsule:
      if (rebuild) {
        // btCapsuleShape takes the distance between the cap centres, not the full height: radius
        // 0.5 and length 1 stand 2 high.
        proxy.bulletShape =
            std::make_unique<btCapsuleShape>(s.radius, glm::length(s.segmentB - s.segmentA));
      }
      pose.setBasis(BasisAlong(s.segmentB - s.segmentA, s.axes));
      break;
    case ColliderShape::Mesh: {
      // The axes are a rotation, so their transpose undoes it and leaves scale and shear. For a
      // matrix R * 2 with axes R the frame is 2 on the diagonal, whatever R is, so turning the
      // object does not rebuild the mesh.
      glm::mat3 frame = glm::transpose(s.axes) * glm::mat3(m);
      ColliderProxy::Fields fields = FieldsOf(*proxy.collider, nullptr);
      // SameDimensions knows nothing of triangles or the baked frame, so its answer is replaced
      // here.
      rebuild = !proxy.bulletShape || !SameFrame(frame, proxy.meshFrame) ||
                !(fields == proxy.fields);
      if (rebuild) {
        proxy.meshFrame = frame;
        auto mesh = BuildMesh(static_cast<const MeshCollider&>(*proxy.collider), frame);
        if (mesh) {
          proxy.bulletShape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
          // The Bullet shape refers to the triangle mesh without owning it, so the proxy has to
          // keep the mesh alive alongside.
          proxy.mesh = std::move(mesh);
        } else {
          // Nothing to hit, but the entry stays so the collider keeps its place in the world.
          proxy.bulletShape = std::make_unique<btEmptyShape>();
          proxy.mesh.reset();
        }
      }
      break;
    }
  }
  // Recorded after the comparisons above; written earlier, they would match themselves and hide
  // the change.
  proxy.placedFor = s;
  proxy.fields = FieldsOf(*proxy.collider, proxy.controller);
  proxy.object->setWorldTransform(pose);
  // Replacing bulletShape freed the old shape, which the object still points to. It must get the
  // new one before updateSingleAabb reads it.
  if (rebuild) proxy.object->setCollisionShape(proxy.bulletShape.get());
  if (proxy.object->getBroadphaseHandle()) {
    collisionWorld.updateSingleAabb(proxy.object.get());
    FileForRays(proxy);
    RefreshActivity(proxy);  // a re-parented collider may have gained or lost its body
  }
}

// Needs the broadphase handle, so the object must already be in the collision world with an
// up-to-date box.
void PhysicsWorld::Impl::FileForRays(const ColliderProxy& proxy) {
  const btBroadphaseProxy* handle = proxy.object->getBroadphaseHandle();
  const btVector3& lo = handle->m_aabbMin;
  const btVector3& hi = handle->m_aabbMax;
  rayGrid.Set(proxy.object->getUserIndex(), Vector3(lo.x(), lo.y(), lo.z()),
              Vector3(hi.x(), hi.y(), hi.z()));
}

void PhysicsWorld::Impl::RefreshActivity(ColliderProxy& proxy) {
  proxy.body = proxy.collider->attachedRigidbody();
  // A disabled body counts as none, so its colliders become static unless they are character
  // movers.
  if (proxy.body && !proxy.body->isActiveAndEnabled()) proxy.body = nullptr;
  bool active = proxy.controller || proxy.body;
  if (active == proxy.active && proxy.object->getBroadphaseHandle()) return;
  proxy.active = active;
  btBroadphaseProxy* handle = proxy.object->getBroadphaseHandle();
  // Bullet keeps a pair when each side's group is in the other's mask. Static is group 1 with mask
  // 2, active is group 2 with mask 3: two statics give 1 & 2 = 0 and are dropped, while static
  // with active passes both ways.
  handle->m_collisionFilterGroup = active ? kActiveGroup : kStaticGroup;
  handle->m_collisionFilterMask = active ? (kActiveGroup | kStaticGroup) : kActiveGroup;
}

void PhysicsWorld::Impl::Sync(bool shapesToo) {
  for (int slot : fresh) {
    ColliderProxy& proxy = proxies[static_cast<size_t>(slot)];
    if (proxy.collider && Reshaped(proxy)) Place(proxy);
  }
  // Recent colliders stay listed through plain query syncs and leave at the step, whose full pass
  // below covers them from then on.
  if (shapesToo) fresh.clear();
  for (int slot : moved) {
    ColliderProxy& proxy = proxies[static_cast<size_t>(slot)];
    proxy.queued = false;
    // The slot may have been freed since it was queued, or already placed by the loop above; the
    // two tests skip those cases.
    if (proxy.collider && proxy.transform->poseVersion() != proxy.poseVersion) Place(proxy);
  }
  moved.clear();
  if (shapesToo) {
    for (ColliderProxy& proxy : proxies) {
      if (proxy.collider && Reshaped(proxy)) Place(proxy);
    }
  }
  if (addedSinceOptimize >= kOptimizeAfterAdds) {
    broadphase.optimize();
    addedSinceOptimize = 0;
  }
}

void PhysicsWorld::Impl::PoseChanged(Transform& transform) {
  auto it = slotsByTransform.find(&transform);
  if (it == slotsByTransform.end()) return;
  for (int slot : it->second) {
    ColliderProxy& proxy = proxies[static_cast<size_t>(slot)];
    // Several moves between two syncs queue the slot once, and it is placed at its final pose.
    if (proxy.queued) continue;
    proxy.queued = true;
    moved.push_back(slot);
  }
}

void PhysicsWorld::Impl::Watch(int slot) {
  Transform* transform = proxies[static_cast<size_t>(slot)].transform;
  slotsByTransform[transform].push_back(slot);
  transform->SetPoseListener(this);
}

void PhysicsWorld::Impl::Unwatch(int slot) {
  Transform* transform = proxies[static_cast<size_t>(slot)].transform;
  auto it = slotsByTransform.find(transform);
  if (it == slotsByTransform.end()) return;
  std::erase(it->second, slot);
  // Colliders on one transform share a single listener registration, so it is cleared when the
  // last of their slots goes.
  if (it->second.empty()) {
    slotsByTransform.erase(it);
    transform->SetPoseListener(nullptr);
  }
}

bool PhysicsWorld::Impl::Reshaped(const ColliderProxy& proxy) {
  return !(FieldsOf(*proxy.collider, proxy.controller) == proxy.fields);
}

bool PhysicsWorld::Impl::PassesFilter(const ColliderProxy& proxy, int layerMask,
                                      QueryTriggerInteraction triggers) const {
  const Collider& c = *proxy.collider;
  if (!LayerMask(layerMask).Contains(c.gameObject().layer)) return false;
  if (!c.isTrigger) return true;
  if (triggers == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers;
  return triggers == QueryTriggerInteraction::Collide;
}

// The serial can be on either side of the key, so the whole map is scanned; erase returns the next
// iterator, which keeps the loop valid.
void PhysicsWorld::Impl::DropContactsOf(uint64_t serial) {
  for (auto it = contacts.begin(); it != contacts.end();) {
    it = (it->first.first == serial || it->first.second == serial) ? contacts.erase(it)
                                                                    : std::next(it);
  }
}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {
  // While the time scale is 0 the physics does not step: no contact changes and no event fires
  // (a paused round catches nobody). Pairs that began or ended meanwhile are found by the first
  // step after time runs again.
  impl_->phaseCallback = world.AddPhaseCallback(FramePhase::Physics, 0, [this, &world] {
    if (world.time().timeScale > 0.f) Step(world.time().deltaTime);
  });
}

// The callback captures this, so it must be removed before the object goes away.
PhysicsWorld::~PhysicsWorld() { impl_->world.RemovePhaseCallback(impl_->phaseCallback); }

void PhysicsWorld::Register(Collider& collider) {
  if (impl_->ProxyOf(collider)) return;
  int slot;
  if (!impl_->freeSlots.empty()) {
    slot = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    slot = static_cast<int>(impl_->proxies.size());
    impl_->proxies.emplace_back();
  }
  ColliderProxy& proxy = impl_->proxies[static_cast<size_t>(slot)];
  proxy = ColliderProxy{};
  proxy.collider = &collider;
  proxy.transform = &collider.transform();
  proxy.controller = dynamic_cast<CharacterController*>(&collider);
  // Slots are reused but serials are not, so a contact keyed by serial cannot be mistaken for one
  // of a later collider in the same slot.
  proxy.serial = impl_->nextSerial++;
  proxy.object = std::make_unique<btCollisionObject>();
  proxy.object->setUserIndex(slot);
  collider.proxy_ = slot;
  // The order matters: the object needs its shape before it is added, and the ray grid and
  // activity need the broadphase handle that adding creates. It enters as static, matching the
  // proxy's default, and RefreshActivity then promotes it if needed.
  impl_->Place(proxy);
  impl_->Watch(slot);
  impl_->collisionWorld.addCollisionObject(proxy.object.get(), kStaticGroup, kActiveGroup);
  impl_->FileForRays(proxy);
  impl_->RefreshActivity(proxy);
  impl_->fresh.push_back(slot);
  ++impl_->addedSinceOptimize;
}

void PhysicsWorld::Unregister(Collider& collider) {
  ColliderProxy* proxy = impl_->ProxyOf(collider);
  if (!proxy) return;
  // Switched off or gone: its pairs end silently, without exit events.
  impl_->DropContactsOf(proxy->serial);
  // These steps read the proxy's object, transform and slot index, so they come before the reset
  // that clears them.
  impl_->collisionWorld.removeCollisionObject(proxy->object.get());
  impl_->rayGrid.Remove(collider.proxy_);
  impl_->Unwatch(collider.proxy_);
  impl_->freeSlots.push_back(collider.proxy_);
  *proxy = ColliderProxy{};
  collider.proxy_ = -1;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
  for (ColliderProxy& proxy : impl_->proxies) {
    // The first test finds colliders that had this body and may lose it, the second those beneath
    // it that may gain it.
    if (proxy.collider && (proxy.body == &body || proxy.transform->IsChildOf(body.transform()))) {
      impl_->RefreshActivity(proxy);
    }
  }
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
  ColliderProxy* proxy = impl_->ProxyOf(collider);
  if (!proxy) return {collider.transform().position(), Vector3(0.f)};
  impl_->Sync(false);
  if (proxy->shape.kind != ColliderShape::Mesh) return proxy->shape.bounds();
  btVector3 lo, hi;
  proxy->bulletShape->getAabb(proxy->object->getWorldTransform(), lo, hi);
  if (lo.x() > hi.x()) return {proxy->shape.center, Vector3(0.f)};  // no triangles
  return Bounds::FromMinMax(Vector3(lo.x(), lo.y(), lo.z()), Vector3(hi.x(), hi.y(), hi.z()));
}

void PhysicsWorld::Step(float deltaSeconds) {
  // Poses and edited dimensions are brought up to date first, so falling and contacts work on
  // current shapes. With a zero delta the bodies stay put but contacts are still updated.
  impl_->Sync(true);
  if (deltaSeconds > 0.f) impl_->FallBodies(deltaSeconds);
  // Keeps the broadphase trees balanced as entries settle or move.
  impl_->collisionWorld.computeOverlappingPairs();
  impl_->UpdateContacts();
}

}  // namespace engine
