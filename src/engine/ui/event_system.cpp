/*
 * Carries touches and the mouse position to the handlers under them. For each touch, Process
 * records a press when it lands on a graphic, sends drags to the recorded handler and ends the
 * press in Release; Hover then follows the mouse separately. presses_ (by finger) and hovered_
 * outlive a frame, and a handler may be destroyed or disabled meanwhile, so Live checks it again
 * before each call.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_system.h"

namespace engine {

ENGINE_COMPONENT(EventSystem) {}

namespace {

// The nearest enabled handler from the hit element up through its parents.
Component* HandlerFor(const Graphic* hit) {
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    }
  }
  return nullptr;
}

// Null when the component is gone or disabled. Refs hold a Component, so the handler interface is
// reached by dynamic_cast.
PointerHandler* Live(const Ref<Component>& ref) {
  Component* c = ref.get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
  if (!World::exists()) return nullptr;
  UiSystem* ui = World::current().findService<UiSystem>();
  return ui ? ui->eventSystem() : nullptr;
}

bool EventSystem::IsPointerOverUI() {
  if (!World::exists()) return false;
  UiSystem* ui = World::current().findService<UiSystem>();
  if (!ui) return false;
  // Any graphic hit counts here, even one with no handler above it.
  if (ui->Raycast(Input::mousePosition())) return true;
  for (int i = 0; i < Input::touchCount(); ++i) {
    if (ui->Raycast(Input::GetTouch(i).position)) return true;
  }
  return false;
}

std::vector<GameObject*> EventSystem::RaycastAll(const Vector2& screenPoint) const {
  std::vector<GameObject*> objects;
  for (Graphic* g : world().service<UiSystem>().RaycastAll(screenPoint)) {
    objects.push_back(&g->gameObject());
  }
  return objects;
}

void EventSystem::OnEnable() { world().service<UiSystem>().AddEventSystem(*this); }

void EventSystem::OnDisable() {
  if (UiSystem* ui = world().findService<UiSystem>()) ui->RemoveEventSystem(*this);
  // Let go of everything, so no control stays pressed or lit.
  std::vector<int> fingers;
  // Release erases from presses_, so the ids are collected before it is called.
  for (const auto& [finger, press] : presses_) fingers.push_back(finger);
  for (int finger : fingers) Release(finger, presses_[finger].lastPosition, true);
  if (PointerHandler* h = Live(hovered_)) h->OnPointerExit();
  hovered_ = nullptr;
}

void EventSystem::Process() {
  UiSystem& ui = world().service<UiSystem>();
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    switch (touch.phase) {
      case TouchPhase::Began: {
        Graphic* hit = ui.Raycast(touch.position);
        // Without an entry in presses_, the later phases of this touch are ignored.
        if (!hit) break;
        // Claimed even if no handler is found: the press is then kept with a null handler.
        Input::ClaimTouch(touch.fingerId);
        Component* handler = HandlerFor(hit);
        presses_[touch.fingerId] = {handler, touch.position, touch.position};
        if (PointerHandler* h = Live(handler)) {
          h->OnPointerDown({touch.fingerId, touch.position, Vector2(0.f), touch.position});
        }
        break;
      }
      case TouchPhase::Moved: {
        auto it = presses_.find(touch.fingerId);
        if (it == presses_.end()) break;
        Press& press = it->second;
        // Built before lastPosition moves on: a press at x 100 that goes to 110, then 115, drags
        // by 10, then 5, while pressPosition stays at 100.
        const PointerEventData data{touch.fingerId, touch.position,
                                    touch.position - press.lastPosition, press.pressPosition};
        press.lastPosition = touch.position;
        if (PointerHandler* h = Live(press.handler)) h->OnDrag(data);
        break;
      }
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        Release(touch.fingerId, touch.position, touch.phase == TouchPhase::Canceled);
        break;
    }
  }
  Hover();
}

void EventSystem::Release(int fingerId, const Vector2& position, bool cancelled) {
  auto it = presses_.find(fingerId);
  if (it == presses_.end()) return;
  // Copied and erased before handlers run, so one that leads back here for the same finger finds
  // no press.
  const Press press = it->second;
  presses_.erase(it);
  PointerHandler* handler = Live(press.handler);
  if (!handler) return;
  const PointerEventData data{fingerId, position, position - press.lastPosition,
                              press.pressPosition};
  handler->OnPointerUp(data);
  if (cancelled) return;
  // A click needs the release over the same handler (it may have gone in OnPointerUp).
  UiSystem& ui = world().service<UiSystem>();
  if (press.handler.get() == HandlerFor(ui.Raycast(position))) {
    // If the handler is gone and nothing lies under the pointer, both sides above are null; Live
    // then stops the click.
    if (PointerHandler* still = Live(press.handler)) still->OnPointerClick(data);
  }
}

void EventSystem::Hover() {
  Component* under = HandlerFor(world().service<UiSystem>().Raycast(Input::mousePosition()));
  // A hovered handler that was disabled is not found by HandlerFor, so it is dropped below without
  // OnPointerExit.
  if (under == hovered_.get()) return;
  if (PointerHandler* old = Live(hovered_)) old->OnPointerExit();
  hovered_ = under;
  if (PointerHandler* now = Live(hovered_)) now->OnPointerEnter();
}

}  // namespace engine
