// The character mover: lift by the step height, slide sideways, settle down. The capsule is
// swept grown by its skin width, so it rests that far from what it touches.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetration = 4;
constexpr float kContactOffset = 0.001f;  // kept between the grown capsule and what it hit
constexpr float kTiny = 1e-6f;

struct SweepHit {
  float distance = 0.f;
  Vector3 normal{0.f};
};

class Mover {
 public:
  Mover(PhysicsWorld::Impl& impl, ColliderProxy& proxy, CharacterController& controller)
      : impl_(impl),
        proxy_(proxy),
        controller_(controller),
        center_(proxy.shape.center),
        halfSegment_(glm::length(proxy.shape.segmentB - proxy.shape.segmentA) * 0.5f),
        grownRadius_(proxy.shape.radius + std::max(controller.skinWidth, 0.f)),
        walkable_(std::cos(std::clamp(controller.slopeLimit, 0.f, 90.f) *
                           std::numbers::pi_v<float> / 180.f)) {}

  Vector3 center() const { return center_; }
  CollisionFlags flags() const { return flags_; }

  void Run(const Vector3& motion, bool wasGrounded) {
    Depenetrate();
    Vector3 horizontal(motion.x, 0.f, motion.z);
    bool stepping = wasGrounded && controller_.stepOffset > 0.f &&
                    glm::length(horizontal) > kTiny;
    float rise = std::max(motion.y, 0.f);
    float lift = stepping ? controller_.stepOffset : 0.f;

    // Up: the motion's own rise plus the step height, as far as the ceiling allows.
    float up = rise + lift;
    float risen = up;
    if (up > kTiny) {
      if (auto hit = Sweep(Vector3(0, 1, 0), up)) {
        risen = std::max(0.f, hit->distance - kContactOffset);
        if (risen < rise) flags_ |= CollisionFlags::Above;
      }
      center_.y += risen;
    }
    float stepRisen = std::max(0.f, risen - rise);

    Slide(horizontal);

    // Down: undo the step lift and add the motion's own descent.
    float down = stepRisen + std::max(-motion.y, 0.f);
    if (down > kTiny) Settle(down);
  }

 private:
  std::optional<SweepHit> Sweep(const Vector3& direction, float distance) {
    auto hit = impl_.SweepCapsule({center_, halfSegment_, grownRadius_}, direction, distance,
                                  &controller_.transform());
    if (!hit) return std::nullopt;
    return SweepHit{hit->distance, hit->normal};
  }

  struct Blocked {
    Vector3 normal;  // of what is in the way
    Vector3 left;    // the part of the motion not made
  };

  // Moves the capsule along `motion` up to the first thing in the way, kept kContactOffset off
  // it; nothing when the motion was made whole (or is too small to try).
  std::optional<Blocked> MoveUntilBlocked(const Vector3& motion) {
    float length = glm::length(motion);
    if (length < kTiny) return std::nullopt;
    Vector3 direction = motion / length;
    auto hit = Sweep(direction, length);
    if (!hit) {
      center_ += motion;
      return std::nullopt;
    }
    float travel = std::max(0.f, hit->distance - kContactOffset);
    center_ += direction * travel;
    return Blocked{hit->normal, direction * (length - travel)};
  }

  // Sideways, sliding along walls; surfaces too steep to walk on count as walls, so sliding
  // never carries the capsule up them.
  void Slide(Vector3 remaining) {
    const Vector3 wanted = remaining;
    std::optional<Vector3> previous;
    for (int i = 0; i < kMaxSlides; ++i) {
      auto blocked = MoveUntilBlocked(remaining);
      if (!blocked) return;
      Vector3 normal = blocked->normal;
      if (normal.y < walkable_) {
        flags_ |= CollisionFlags::Sides;
        normal.y = 0.f;
        if (glm::length(normal) < kTiny) return;
        normal = glm::normalize(normal);
      }
      remaining = blocked->left;
      remaining -= normal * glm::dot(remaining, normal);
      // In a crease between two surfaces only their common line is left.
      if (previous && glm::dot(remaining, *previous) < 0.f) {
        Vector3 crease = glm::cross(*previous, normal);
        float creaseLength = glm::length(crease);
        if (creaseLength < kTiny) return;
        crease /= creaseLength;
        remaining = crease * glm::dot(remaining, crease);
      }
      remaining.y = std::max(remaining.y, 0.f) * (normal.y >= walkable_ ? 1.f : 0.f);
      if (glm::dot(remaining, wanted) <= 0.f) return;
      previous = normal;
    }
  }

  // Downwards until walkable ground; steep ground is slid down.
  void Settle(float distance) {
    Vector3 remaining(0.f, -distance, 0.f);
    for (int i = 0; i < kMaxSlides; ++i) {
      auto blocked = MoveUntilBlocked(remaining);
      if (!blocked) return;
      const Vector3 normal = blocked->normal;
      if (normal.y >= walkable_) {
        flags_ |= CollisionFlags::Below;
        return;
      }
      flags_ |= normal.y > 0.f ? CollisionFlags::Sides : CollisionFlags::Above;
      remaining = blocked->left;
      remaining -= normal * glm::dot(remaining, normal);
      if (remaining.y >= 0.f) return;
    }
  }

  // Something moved into the capsule (or it was placed inside): push it out first.
  void Depenetrate() {
    for (int i = 0; i < kMaxDepenetration; ++i) {
      const Vector3 push = impl_.CapsulePushOut({center_, halfSegment_, proxy_.shape.radius},
                                                &controller_.transform());
      if (glm::length(push) < kTiny) return;
      center_ += push + glm::normalize(push) * kContactOffset;
    }
  }

  PhysicsWorld::Impl& impl_;
  ColliderProxy& proxy_;
  CharacterController& controller_;
  Vector3 center_;
  float halfSegment_;
  float grownRadius_;
  float walkable_;
  CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace

CollisionFlags PhysicsWorld::MoveCharacter(CharacterController& controller,
                                           const Vector3& motion) {
  ColliderProxy* proxy = impl_->ProxyOf(controller);
  if (!proxy) return CollisionFlags::None;
  if (glm::length(motion) < controller.minMoveDistance) return controller.collisionFlags_;
  impl_->Sync(false);
  Mover mover(*impl_, *proxy, controller);
  mover.Run(motion, controller.isGrounded());

  Transform& transform = controller.transform();
  Vector3 moved = mover.center() - proxy->shape.center;
  transform.SetPosition(transform.position() + moved);  // its colliders follow at the next sync
  float dt = impl_->world.time().deltaTime;
  controller.velocity_ = dt > 0.f ? moved / dt : Vector3(0.f);
  controller.collisionFlags_ = mover.flags();
  return mover.flags();
}

}  // namespace engine
