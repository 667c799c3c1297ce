#pragma once
// Small behaviours the sample scenes in data/samples/ are made of: they show per-frame updates,
// timers by name, routines, prefab spawning and scene switches driven from data.
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/types.h"

namespace engine {
class GameObject;
}

namespace engine::samples {

// Turns its object at a steady rate.
class SampleSpinner : public Component {
 public:
  Vector3 degreesPerSecond{0.f, 90.f, 0.f};
  void Update() override;
};

// Switches another object on and off on a repeating timer.
class SampleBlinker : public Component {
 public:
  Ref<GameObject> target;
  float interval = 0.5f;
  int toggles = 0;
  void OnEnable() override;
  void OnDisable() override;
  void Toggle();
};

// Grows and shrinks its object in a routine, one beat per period.
class SamplePulse : public Component {
 public:
  float period = 1.f;
  float amount = 0.2f;
  int beats = 0;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Beat();
  Vector3 rest_{1.f};
};

// Makes copies of a prefab under its object on a timer, up to a limit.
class SampleSpawner : public Component {
 public:
  Ref<GameObject> prefab;
  float every = 1.f;
  int limit = 3;
  int spawned = 0;
  void OnEnable() override;
  void OnDisable() override;
  void Spawn();
};

// Keeps its object through scene loads.
class SampleKeepAlive : public Component {
 public:
  void Awake() override;
};

// Loads another scene (by build index, in the background) after a delay.
class SampleSceneSwitch : public Component {
 public:
  int buildIndex = 1;
  float seconds = 1.f;
  void Start() override;

 private:
  Routine SwitchAfterDelay();
};

}  // namespace engine::samples
