/*
 * Small components that exercise the engine's updates, repeating calls, coroutines, instantiation
 * and scene loading. Timed work starts in OnEnable or Start, and the registrations at the end
 * expose settings and named methods.
 */
#include "engine/samples/sample_components.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace engine::samples {

// Scaled by frame time, so 90 degrees per second turns 1.8 degrees in a 0.02 s frame.
void SampleSpinner::Update() { transform().Rotate(degreesPerSecond * Time::deltaTime()); }

// The name must match the method registered for this component below.
void SampleBlinker::OnEnable() { InvokeRepeating("Toggle", interval, interval); }
void SampleBlinker::OnDisable() { CancelInvoke("Toggle"); }
void SampleBlinker::Toggle() {
  if (GameObject* object = target.get()) {
    object->SetActive(!object->activeSelf());
    ++toggles;
  }
}

// Taken before the first beat enlarges the object, since both Beat and OnDisable return to this
// scale.
void SamplePulse::Awake() { rest_ = transform().localScale(); }
void SamplePulse::OnEnable() { StartCoroutine(Beat()); }
// Disabling during the enlarged half would otherwise leave the object at that size.
void SamplePulse::OnDisable() { transform().SetLocalScale(rest_); }
// With period 1 and amount 0.2 the object is 1.2 times its size for half a second, then at rest
// for half a second. A beat counts once both halves are over.
Routine SamplePulse::Beat() {
  for (;;) {
    transform().SetLocalScale(rest_ * (1.f + amount));
    co_await WaitForSeconds(period * 0.5f);
    transform().SetLocalScale(rest_);
    co_await WaitForSeconds(period * 0.5f);
    ++beats;
  }
}

void SampleSpawner::OnEnable() { InvokeRepeating("Spawn", every, every); }
void SampleSpawner::OnDisable() { CancelInvoke("Spawn"); }
void SampleSpawner::Spawn() {
  GameObject* original = prefab.get();
  // The limit is on copies ever made, so destroyed ones are not replaced.
  if (!original || spawned >= limit) return;
  GameObject& copy = Instantiate(*original, &transform());
  // Copies line up along the spawner's local x axis at 0, 1, 2 and so on.
  copy.transform().SetLocalPosition(Vector3(static_cast<float>(spawned), 0.f, 0.f));
  ++spawned;
}

void SampleKeepAlive::Awake() { DontDestroyOnLoad(gameObject()); }

void SampleSceneSwitch::Start() { StartCoroutine(SwitchAfterDelay()); }
Routine SampleSceneSwitch::SwitchAfterDelay() {
  co_await WaitForSeconds(seconds);
  // Copied so that the load and the later error message name the same scene even if the field
  // changes meanwhile.
  const int index = buildIndex;
  log::Info("loading scene " + std::to_string(index));
  auto operation = SceneManager::LoadSceneAsync(index);
  // This object goes away with its scene when the switch happens, and the routine with it.
  // (A named condition: GCC 12 destroys a capturing lambda temporary in a co_await twice.)
  auto done = [operation] { return operation->isDone(); };
  co_await WaitUntil(done);
  if (!operation->error().empty()) log::Error("scene " + std::to_string(index) + " did not load");
}

// Settings are registered as fields; the running counts toggles, beats and spawned are not.
ENGINE_COMPONENT(SampleSpinner) { t.field("degreesPerSecond", &SampleSpinner::degreesPerSecond); }
ENGINE_COMPONENT(SampleBlinker) {
  t.field("target", &SampleBlinker::target).field("interval", &SampleBlinker::interval);
  t.method("Toggle", &SampleBlinker::Toggle);
}
ENGINE_COMPONENT(SamplePulse) { t.field("period", &SamplePulse::period).field("amount", &SamplePulse::amount); }
ENGINE_COMPONENT(SampleSpawner) {
  t.field("prefab", &SampleSpawner::prefab).field("every", &SampleSpawner::every).field("limit", &SampleSpawner::limit);
  t.method("Spawn", &SampleSpawner::Spawn);
}
ENGINE_COMPONENT(SampleKeepAlive) {}
ENGINE_COMPONENT(SampleSceneSwitch) {
  t.field("buildIndex", &SampleSceneSwitch::buildIndex).field("seconds", &SampleSceneSwitch::seconds);
}

}  // namespace engine::samples
