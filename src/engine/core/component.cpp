/*
 * Forwards a component's requests to its game object, its world and the world's scheduler. The
 * component holds only its own flags; timers and coroutines are kept by the scheduler, with the
 * component passed along as their owner. All of it needs gameObject_ to be set first.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name;
}
World& Component::world() const {
  return gameObject_->world();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag is stored even when the object is inactive or the component destroyed, but the world
  // is told only when the change takes effect now.
  if (destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (value) {
    world().EnableComponent(*this);
  } else {
    world().DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  // Reports whether OnEnable has run without a later OnDisable, so it can differ from enabled().
  return onEnableCalled_;
}

// The defaults mark the component so the world stops calling them.
void Component::Update() {
  // An override must not call this version, or its own component is marked as having no update.
  updateIsNoop_ = true;
  world().OnHierarchyChanged();
}
void Component::LateUpdate() {
  lateUpdateIsNoop_ = true;
  world().OnHierarchyChanged();
}

void Component::Invoke(const std::string& method, float delaySeconds) {
  // The -1 fills the place of the repeat interval that InvokeRepeating passes.
  world().scheduler().Invoke(*this, method, delaySeconds, -1.f);
}
void Component::InvokeRepeating(const std::string& method, float delaySeconds,
                                float repeatSeconds) {
  world().scheduler().Invoke(*this, method, delaySeconds, repeatSeconds);
}
void Component::CancelInvoke() {
  // A null name covers all of this component's timers; the overload below passes one name to
  // narrow it.
  world().scheduler().CancelInvoke(*this, nullptr);
}
void Component::CancelInvoke(const std::string& method) {
  world().scheduler().CancelInvoke(*this, &method);
}
bool Component::IsInvoking(const std::string& method) const {
  return gameObject_->world().scheduler().IsInvoking(*this, &method);
}
bool Component::IsInvoking() const {
  return gameObject_->world().scheduler().IsInvoking(*this, nullptr);
}

CoroutineId Component::StartCoroutine(Routine routine) {
  return world().scheduler().Start(*this, std::move(routine));
}
void Component::StopCoroutine(CoroutineId id) {
  world().scheduler().Stop(id);
}
void Component::StopAllCoroutines() {
  world().scheduler().StopAll(*this);
}

}  // namespace engine
