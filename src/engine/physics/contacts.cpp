// Contacts and overlaps of the colliders that can move, the events they raise, and the fall of
// dynamic bodies.
#include <algorithm>
#include <set>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/upright_capsule.h"

namespace engine {
namespace {

// Dynamic bodies stop this far short of what they land on; contacts count within the margin.
constexpr float kRestGap = 0.001f;
constexpr float kBodyContactMargin = 0.01f;

Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }

// The object that carries a collider along: its body's, or its character mover's.
const GameObject* MoverOf(const ColliderProxy& proxy) {
  if (proxy.body) return &proxy.body->gameObject();
  for (const Transform* t = proxy.transform; t; t = t->parent()) {
    if (auto* controller = t->gameObject().GetComponent<CharacterController>();
        controller && controller->isActiveAndEnabled()) {
      return &t->gameObject();
    }
  }
  return nullptr;
}

// Trigger events are between bodies, not colliders: the colliders one body or mover carries,
// or one object holds, count as one, so a volume hears a character come and go once however
// many of its colliders overlap the volume. The lowest pair in serial order speaks for them.
const GameObject* BodyOf(const ColliderProxy& proxy) {
  const GameObject* mover = MoverOf(proxy);
  return mover ? mover : &proxy.collider->gameObject();
}

bool Dynamic(const ColliderProxy& proxy) {
  return proxy.controller || (proxy.body && !proxy.body->isKinematic);
}

// How far apart two colliders may be and still count as touching: a mover hovers its skin
// width above what it stands on.
float ContactMargin(const ColliderProxy& proxy) {
  if (proxy.controller) return proxy.controller->skinWidth * 1.5f + kBodyContactMargin;
  return kBodyContactMargin;
}

struct ClosestContact : btCollisionWorld::ContactResultCallback {
  bool found = false;
  float distance = 0.f;
  Vector3 point{0.f};
  Vector3 normal{0.f};  // towards the first object
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float d = cp.getDistance();
    if (!found || d < distance) {
      found = true;
      distance = d;
      point = (FromBullet(cp.getPositionWorldOnA()) + FromBullet(cp.getPositionWorldOnB())) * 0.5f;
      normal = FromBullet(cp.m_normalWorldOnB);
    }
    return 0;
  }
};

// A mover's capsule apart from a box turned about the vertical (the floor, a wall): the exact
// nearest points, without Bullet's iterative search. False where that does not apply (other
// shapes, or the two overlap) and Bullet is asked instead.
bool ExactContact(const ColliderProxy& first, const ColliderProxy& second, ClosestContact& contact) {
  const bool moverFirst = first.controller != nullptr;
  const ColliderProxy& mover = moverFirst ? first : second;
  const ColliderProxy& other = moverFirst ? second : first;
  const physics::WorldShape& body = mover.shape;
  if (!mover.controller || body.kind != ColliderShape::Capsule || !physics::HandlesUprightCapsule(body) ||
      other.shape.kind != ColliderShape::Box || !physics::HandlesUprightCapsule(other.shape)) {
    return false;
  }
  const physics::UprightCapsule capsule{(body.segmentA + body.segmentB) * 0.5f,
                                        glm::length(body.segmentB - body.segmentA) * 0.5f,
                                        body.radius};
  const std::optional<physics::Separation> apart =
      physics::UprightCapsuleBoxSeparation(capsule, other.shape);
  if (!apart) return false;
  contact.found = true;
  contact.distance = apart->distance;
  contact.point = (apart->onCapsule + apart->onShape) * 0.5f;
  contact.normal = moverFirst ? apart->normal : -apart->normal;  // towards the first
  return true;
}

Vector3 VelocityOf(const Collider* collider) {
  if (!collider) return Vector3(0.f);
  if (auto* controller = dynamic_cast<const CharacterController*>(collider)) {
    return controller->velocity();
  }
  const Rigidbody* body = collider->attachedRigidbody();
  return body ? body->velocity : Vector3(0.f);
}

// Everyone on the collider's object hears it, and its body's object when that is another one.
std::vector<Ref<Component>> Listeners(const Collider& collider) {
  std::vector<Ref<Component>> out;
  auto add = [&out](const GameObject& object) {
    for (const auto& c : object.components()) {
      if (c->isActiveAndEnabled()) out.emplace_back(c.get());
    }
  };
  add(collider.gameObject());
  if (const Rigidbody* body = collider.attachedRigidbody();
      body && &body->gameObject() != &collider.gameObject()) {
    add(body->gameObject());
  }
  return out;
}

void Tell(const Ref<Collider>& self, const Ref<Collider>& other, bool trigger, bool enter,
          const Vector3& point, const Vector3& normalTowardsSelf) {
  if (!self || !other) return;
  Collision collision;
  if (!trigger) {
    collision.collider = other.get();
    collision.rigidbody = other->attachedRigidbody();
    collision.point = point;
    collision.normal = normalTowardsSelf;
    collision.relativeVelocity = VelocityOf(self.get()) - VelocityOf(other.get());
  }
  for (const Ref<Component>& listener : Listeners(*self)) {
    // A listener may switch either side off; the rest of the event is then moot.
    if (!listener || !self || !other) return;
    if (trigger) {
      enter ? listener->OnTriggerEnter(*other) : listener->OnTriggerExit(*other);
    } else {
      enter ? listener->OnCollisionEnter(collision) : listener->OnCollisionExit(collision);
    }
  }
}

}  // namespace

void PhysicsWorld::Impl::UpdateContacts() {
  std::map<ContactKey, ContactState> now;
  std::vector<ColliderProxy*> active;
  for (ColliderProxy& proxy : proxies) {
    if (proxy.collider && proxy.active) active.push_back(&proxy);
  }
  std::sort(active.begin(), active.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });

  for (ColliderProxy* a : active) {
    float margin = ContactMargin(*a);
    btVector3 lo, hi;
    a->object->getCollisionShape()->getAabb(a->object->getWorldTransform(), lo, hi);
    std::vector<int>& candidates = queryScratch;
    candidates.clear();
    rayGrid.Overlap(Vector3(lo.x(), lo.y(), lo.z()) - margin, Vector3(hi.x(), hi.y(), hi.z()) + margin,
                    [&](int slot) { candidates.push_back(slot); });
    const GameObject* moverA = MoverOf(*a);
    for (int slot : candidates) {
      ColliderProxy& b = proxies[static_cast<size_t>(slot)];
      if (&b == a || !b.collider) continue;
      ContactKey key{std::min(a->serial, b.serial), std::max(a->serial, b.serial)};
      if (now.count(key)) continue;  // seen from its other side
      // Parts of one moving thing do not touch each other.
      if (moverA && MoverOf(b) == moverA) continue;
      bool trigger = a->collider->isTrigger || b.collider->isTrigger;
      // Solid contacts are news only where something moves by itself.
      if (!trigger && !Dynamic(*a) && !Dynamic(b)) continue;
      ClosestContact contact;
      contact.m_closestDistanceThreshold = trigger ? 0.f : std::max(margin, ContactMargin(b));
      ColliderProxy& first = a->serial < b.serial ? *a : b;
      ColliderProxy& second = a->serial < b.serial ? b : *a;
      if (!ExactContact(first, second, contact)) {
        collisionWorld.contactPairTest(first.object.get(), second.object.get(), contact);
      }
      if (!contact.found || contact.distance > contact.m_closestDistanceThreshold) continue;
      now.emplace(key, ContactState{first.collider, second.collider, trigger, contact.point,
                                    contact.normal});
    }
  }

  // A trigger pair of bodies comes with the first of its collider pairs and goes with the last.
  using BodyPair = std::pair<const GameObject*, const GameObject*>;
  auto bodyOf = [this](const Ref<Collider>& collider) -> const GameObject* {
    const ColliderProxy* proxy = collider ? ProxyOf(*collider) : nullptr;
    return proxy ? BodyOf(*proxy) : nullptr;
  };
  auto bodies = [&bodyOf](const ContactState& state) {
    const GameObject* a = bodyOf(state.first);
    const GameObject* b = bodyOf(state.second);
    return a < b ? BodyPair(a, b) : BodyPair(b, a);
  };
  auto triggerBodies = [&bodies](const std::map<ContactKey, ContactState>& pairs) {
    std::set<BodyPair> out;
    for (const auto& [key, state] : pairs) {
      if (state.trigger) out.insert(bodies(state));
    }
    return out;
  };
  const std::set<BodyPair> before = triggerBodies(contacts);
  const std::set<BodyPair> after = triggerBodies(now);
  std::set<BodyPair> exited, entered;
  auto exitIsNews = [&](const ContactState& state) {
    if (!state.trigger) return true;
    const BodyPair pair = bodies(state);
    return !after.count(pair) && exited.insert(pair).second;
  };
  auto enterIsNews = [&](const ContactState& state) {
    if (!state.trigger) return true;
    const BodyPair pair = bodies(state);
    return !before.count(pair) && entered.insert(pair).second;
  };

  // Exits, then enters, each in pair order, so a run replays identically.
  std::vector<std::pair<ContactState, bool>> events;
  for (const auto& [key, state] : contacts) {
    if (!now.count(key) && exitIsNews(state)) events.emplace_back(state, false);
  }
  for (const auto& [key, state] : now) {
    auto old = contacts.find(key);
    if (old == contacts.end() || old->second.trigger != state.trigger) {
      if (old != contacts.end() && exitIsNews(old->second)) events.emplace_back(old->second, false);
      if (enterIsNews(state)) events.emplace_back(state, true);
    }
  }
  contacts = std::move(now);
  for (const auto& [state, enter] : events) {
    Tell(state.first, state.second, state.trigger, enter, state.point, state.normal);
    Tell(state.second, state.first, state.trigger, enter, state.point, -state.normal);
  }
}

namespace {

// Sweeps that skip triggers and the body's own colliders.
struct BodySweep : btCollisionWorld::ClosestConvexResultCallback {
  BodySweep(PhysicsWorld::Impl& impl, const Rigidbody& body)
      : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)),
        impl(impl),
        body(body) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderProxy& other =
        impl.ProxyAt(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return other.collider && !other.collider->isTrigger && other.body != &body;
  }
  PhysicsWorld::Impl& impl;
  const Rigidbody& body;
};

}  // namespace

void PhysicsWorld::Impl::FallBodies(float dt) {
  std::vector<std::pair<uint64_t, Rigidbody*>> bodies;
  for (ColliderProxy& proxy : proxies) {
    if (proxy.collider && proxy.body && !proxy.body->isKinematic) {
      bodies.emplace_back(proxy.serial, proxy.body);
    }
  }
  std::sort(bodies.begin(), bodies.end());
  std::vector<Rigidbody*> order;
  for (auto& [serial, body] : bodies) {
    if (std::find(order.begin(), order.end(), body) == order.end()) order.push_back(body);
  }

  for (Rigidbody* body : order) {
    if (body->useGravity) body->velocity += Physics::gravity * dt;
    Vector3 motion = body->velocity * dt;
    float length = glm::length(motion);
    if (length < 1e-7f) continue;
    float allowed = length;
    Vector3 normal(0.f);
    for (ColliderProxy& proxy : proxies) {
      if (!proxy.collider || proxy.body != body || proxy.collider->isTrigger ||
          proxy.shape.kind == ColliderShape::Mesh) {
        continue;
      }
      BodySweep sweep(*this, *body);
      btTransform from = proxy.object->getWorldTransform();
      btTransform to = from;
      to.setOrigin(from.getOrigin() + ToBullet(motion));
      collisionWorld.convexSweepTest(static_cast<btConvexShape*>(proxy.bulletShape.get()), from,
                                     to, sweep);
      if (sweep.hasHit() && sweep.m_closestHitFraction * length < allowed) {
        allowed = sweep.m_closestHitFraction * length;
        normal = FromBullet(sweep.m_hitNormalWorld);
      }
    }
    Vector3 direction = motion / length;
    Transform& t = body->transform();
    t.SetPosition(t.position() + direction * std::max(0.f, allowed - kRestGap));
    if (allowed < length) {
      // Landed: what pushed into the surface is gone, the rest carries on.
      float into = glm::dot(body->velocity, normal);
      if (into < 0.f) body->velocity -= normal * into;
    }
  }
  Sync(false);
}

}  // namespace engine
