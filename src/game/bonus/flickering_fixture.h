#pragma once
// Broken light fixtures that blink in bursts: `timeToFlicker` seconds of steady light, then
// `flickeringTime` seconds of back-to-back blinks (off and on again, each half a random 0.01 to
// 0.1 seconds). Only fixtures marked `isBroken` flicker. `LightFlashing` blinks the point light
// on its object, `EmissionFlashing` the glow of its own copy of the mesh's material.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/math/types.h"

namespace engine {
class Light;
class Material;
}  // namespace engine

namespace game {

class FlickeringFixture : public engine::Component {
 public:
  static constexpr float kBlinkMinSeconds = 0.01f, kBlinkMaxSeconds = 0.1f;

  int timeToFlicker = 2;  // seconds of steady light between bursts
  float timeToFlickerCurrentTime = 0.f;
  bool timeToFlickerTimerActive = false;
  int flickeringTime = 1;  // seconds of a burst
  float flickeringTimeCurrentTime = 0.f;
  bool flickeringTimeActive = false;
  float timeDelay = 0.f;  // the last blink delay drawn
  bool isFlickering = false;
  bool isBroken = false;

  void StartFlickeringTimer();
  void StartTimeToFlickerTimer();
  void StopAllTimer();

  void OnEnable() override;
  // A fixture switched off mid-blink is left lit, so it never comes back dark.
  void OnDisable() override;
  void Update() override;

 protected:
  virtual void SetLit(bool lit) = 0;

 private:
  engine::Routine Blink();
};

class LightFlashing : public FlickeringFixture {
 public:
  engine::Ref<engine::Light> pointLight;

  void OnEnable() override;

 protected:
  void SetLit(bool lit) override;
};

class EmissionFlashing : public FlickeringFixture {
 public:
  engine::Material* material = nullptr;  // the renderer's own copy, while enabled
  engine::Color originalColor{0.f};

  void OnEnable() override;

 protected:
  void SetLit(bool lit) override;

 private:
  bool hasOriginal = false;  // the glow is remembered once, lit
};

}  // namespace game
