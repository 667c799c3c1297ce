#pragma once
// An animation controller: float parameters, triggers, and one or more layers of states with
// a length, a loop flag and a procedural motion, linked by transitions that fire on a trigger,
// at an exit time, or both. Read from data/anim/<name>.json (format in docs/character-rig.md).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/motion.h"

namespace engine {

struct AnimatorState {
  std::string name;
  float length = 1.f;  // seconds at speed 1
  bool loop = true;
  StateMotion motion;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or any state but the target
  int to = 0;
  int trigger = -1;       // index into the triggers; -1: none needed
  float exitTime = -1.f;  // normalized time of `from` it waits for; negative: none
  float duration = 0.f;   // normalized to the state it leaves
  float offset = 0.f;     // normalized start time in the target
};

struct AnimatorLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int FindState(std::string_view stateName) const;
};

struct AnimatorController {
  std::string name;
  std::vector<std::string> floatNames;
  std::vector<float> floatDefaults;
  std::vector<std::string> triggers;
  std::vector<std::string> parts;     // the model's parts the motions move, "Root" the own object
  std::vector<AnimatorLayer> layers;  // the first is the base layer

  int FindFloat(std::string_view parameter) const;
  int FindTrigger(std::string_view trigger) const;
};

// Reads a controller document; problems are "anim/hider.json: states: Run: pose: ArmL: ...".
std::shared_ptr<const AnimatorController> ParseAnimatorController(
    const nlohmann::json& document, std::string name, std::string_view file,
    std::vector<std::string>& problems);

}  // namespace engine
