/*
 * Keeps an object's pose as local position, rotation and scale, and derives the world pose from
 * the chain of parents. World setters convert their value into the parent's space and end in the
 * local setters, which mark the transform and its children dirty. The world matrix is rebuilt only
 * when it is next read, while world rotation and scale are multiplied up the chain on each call.
 * Changes of parent or sibling order go through the world's Detach and Attach.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/euler.h"

namespace engine {

// Only the local pose is copied. Parent, children and pose listener start empty and the matrix
// starts dirty, so the copy belongs to no hierarchy until it is attached.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
  SkipFrameCallbacks();
}

void Transform::MarkDirty() {
  hasChanged = true;
  // The version and the listener come before the early return below, so a transform that is
  // already dirty still reports a further change.
  ++poseVersion_;
  if (poseListener_) poseListener_->PoseChanged(*this);
  // Children of a dirty transform are dirty already, and were told when they became so (a
  // transform read clean has a clean parent).
  if (worldDirty_) return;
  worldDirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& value) {
  localPosition_ = value;
  // Clearing the flag gets MarkDirty past its early return. Without this, a second set with no
  // matrix read in between would not reach the children, and their poseVersion would miss the
  // change.
  worldDirty_ = false;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& value) {
  // Kept at unit length, so that repeated products do not let rounding errors build up and distort
  // the matrix.
  localRotation_ = glm::normalize(value);
  worldDirty_ = false;
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& value) {
  localScale_ = value;
  worldDirty_ = false;
  MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
  return math::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  SetLocalRotation(math::Euler(degrees));
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    Matrix4x4 local = glm::translate(Matrix4x4(1.f), localPosition_) * glm::toMat4(localRotation_) *
                      glm::scale(Matrix4x4(1.f), localScale_);
    // Scale applies first, then rotation, then translation: unrotated, with scale 2 and position x
    // = 5, local x = 1 lands at 7. The recursion cleans the ancestors first, which keeps the rule
    // that a clean transform has a clean parent.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
  return Vector3(localToWorldMatrix()[3]);
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // Each ancestor multiplies from the left, nearest first. Working from quaternions rather than
  // the matrix keeps scale out of the result.
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // A plain product per axis that ignores rotation, so it is only approximate when a rotated child
  // sits under a non-uniformly scaled parent.
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const Vector3& value) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * value : value);
}

Vector3 Transform::eulerAngles() const {
  return math::ToEuler(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
  SetRotation(math::Euler(degrees));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
  SetRotation(r);
  SetPosition(p);
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
  // w = 1 makes the translation count; the direction methods below use rotation alone and so keep
  // the vector's length.
  return Vector3(localToWorldMatrix() * Vector4(point, 1.f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return Vector3(worldToLocalMatrix() * Vector4(point, 1.f));
}
Vector3 Transform::TransformDirection(const Vector3& direction) const {
  return rotation() * direction;
}
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return glm::inverse(rotation()) * direction;
}

Vector3 Transform::forward() const {
  return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
  return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
  return rotation() * Vector3(0, 1, 0);
}

void Transform::SetForward(const Vector3& direction) {
  SetRotation(math::LookRotation(direction, Vector3(0, 1, 0)));
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion q = math::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left of the world rotation.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  const Quaternion q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 direction = worldPoint - position();
  // The length is squared, so this skips targets closer than about 1e-6 units, which give no
  // usable direction; the rotation stays as it was.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
  LookAt(target.position(), worldUp);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // The world pose must be read before detaching, while the old parent chain still defines it.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  Scene* scene = gameObject().scene();
  World& w = world();
  w.Detach(*this);
  w.Attach(*this, parent, -1, scene);
  if (worldPositionStays) {
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.f);
    SetRotation(worldRotation);
    SetPosition(worldPosition);
    // A zero parent scale has no inverse; keep the local scale then.
    if (parentScale.x != 0.f && parentScale.y != 0.f && parentScale.z != 0.f) {
      // With world scale 6 and a new parent scale of 2, the local scale becomes 3.
      SetLocalScale(worldScale / parentScale);
    }
  }
  // Also covers worldPositionStays == false, where the local values stay and the world pose
  // changes with the parent, though no setter has run.
  worldDirty_ = false;
  MarkDirty();
  w.RefreshActivation(gameObject());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  // Roots are ordered in their scene's list; a root without a scene reports 0.
  const std::vector<Transform*>* siblings =
      parent_ ? &parent_->children_
              : (gameObject().scene() ? &gameObject().scene()->roots() : nullptr);
  if (!siblings) return 0;
  for (size_t i = 0; i < siblings->size(); ++i) {
    if ((*siblings)[i] == this) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  Scene* scene = gameObject().scene();
  World& w = world();
  Transform* parent = parent_;
  // Parent and scene are saved above because detaching takes the transform out of its place. The
  // pose is unaffected, so nothing is marked dirty here.
  w.Detach(*this);
  w.Attach(*this, parent, index, scene);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(-1);
}
void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

Transform* Transform::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  const std::string_view head = nameOrPath.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name != head) continue;
    if (slash == std::string_view::npos) return child;
    // For "Arm/Hand", each child named Arm is searched for Hand. If one lacks it, the loop goes on
    // to the next Arm, so siblings sharing a name are all tried.
    if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    // The walk starts at this transform, so it counts as a child of itself.
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
