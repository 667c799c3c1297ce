/*
 * Alternates two countdowns, steady light and burst, each of which starts the other when it runs
 * out. During a burst, Update starts one Blink coroutine after another, and isFlickering keeps
 * them from overlapping. The base class holds all the timing and reaches the light or the material
 * only through SetLit, which the two subclasses implement after fetching their target in OnEnable.
 */
#include "game/bonus/flickering_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace game {
namespace {

constexpr const char* kEmission = "_EmissionColor";

// Both subclasses register the same inherited fields, so the list is written once and instantiated
// for each concrete type.
template <class T>
void FixtureFields(engine::TypeBuilder<T>& t) {
  t.field("timeToFlicker", &T::timeToFlicker)
      .field("flickeringTime", &T::flickeringTime)
      .field("isBroken", &T::isBroken)
      .method("StartFlickeringTimer", &T::StartFlickeringTimer)
      .method("StartTimeToFlickerTimer", &T::StartTimeToFlickerTimer)
      .method("StopAllTimer", &T::StopAllTimer);
}

}  // namespace

ENGINE_COMPONENT(LightFlashing) { FixtureFields(t); }
ENGINE_COMPONENT(EmissionFlashing) { FixtureFields(t); }

void FlickeringFixture::StartFlickeringTimer() {
  flickeringTimeActive = true;
  flickeringTimeCurrentTime = static_cast<float>(flickeringTime);
}

void FlickeringFixture::StartTimeToFlickerTimer() {
  timeToFlickerTimerActive = true;
  timeToFlickerCurrentTime = static_cast<float>(timeToFlicker);
}

void FlickeringFixture::StopAllTimer() {
  flickeringTimeActive = false;
  timeToFlickerTimerActive = false;
}

void FlickeringFixture::OnEnable() {
  // The steady count is not reset: a fixture enabled for the first time bursts on its first frame.
  timeToFlickerTimerActive = true;
  flickeringTimeActive = false;
  isFlickering = false;
}

void FlickeringFixture::OnDisable() {
  if (isFlickering) SetLit(true);
  isFlickering = false;
}

void FlickeringFixture::Update() {
  // Clearing isBroken freezes both countdowns where they stand; setting it again resumes them.
  if (!isBroken) return;
  const float dt = engine::Time::deltaTime();
  if (flickeringTimeActive) {
    flickeringTimeCurrentTime -= dt;
    if (!isFlickering) StartCoroutine(Blink());
    // The burst's end does not cut a blink short: one already begun still runs through its dark
    // half, up to 0.1 seconds, and lights up again by itself.
    if (flickeringTimeCurrentTime <= 0.f) {
      flickeringTimeActive = false;
      StartTimeToFlickerTimer();
    }
  }
  // Not an else branch, so a burst that ends above already loses this frame's time from the new
  // steady count: 2 seconds at a 0.02 second frame leaves 1.98.
  if (timeToFlickerTimerActive) {
    timeToFlickerCurrentTime -= dt;
    if (timeToFlickerCurrentTime <= 0.f) {
      timeToFlickerTimerActive = false;
      StartFlickeringTimer();
    }
  }
}

engine::Routine FlickeringFixture::Blink() {
  isFlickering = true;
  SetLit(false);
  timeDelay = engine::Random::Range(kBlinkMinSeconds, kBlinkMaxSeconds);
  co_await engine::WaitForSeconds(timeDelay);
  SetLit(true);
  timeDelay = engine::Random::Range(kBlinkMinSeconds, kBlinkMaxSeconds);
  co_await engine::WaitForSeconds(timeDelay);
  isFlickering = false;
}

void LightFlashing::OnEnable() {
  FlickeringFixture::OnEnable();
  pointLight = GetComponent<engine::Light>();
}

void LightFlashing::SetLit(bool lit) {
  if (engine::Light* light = pointLight.get()) light->SetEnabled(lit);
}

void EmissionFlashing::OnEnable() {
  FlickeringFixture::OnEnable();
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  material = renderer ? &renderer->material() : nullptr;
  // Without a renderer hasOriginal stays false, so a later enable can still pick the colour up.
  if (material && !hasOriginal) {
    originalColor = material->GetColor(kEmission);
    hasOriginal = true;
  }
}

void EmissionFlashing::SetLit(bool lit) {
  if (material) material->SetColor(kEmission, lit ? originalColor : engine::Color{0.f, 0.f, 0.f, 1.f});
}

}  // namespace game
