#pragma once
// The bonus run's result screen. Its `title` has one child for a run that reached the exit and
// one for a run that ran out of time; its `content` child 0 always shows, child 1 only after
// reaching the exit. The plain take-the-gold button ("ButtonSkip...", labelled "Just n")
// appears after `skipDuration`.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class UIVictoryBackroom : public engine::Component {
 public:
  static constexpr const char* kSound = "KLV_SFXBackroomGO";

  float skipTimer = 0.f;
  float skipDuration = 2.f;  // editor value
  engine::Ref<engine::GameObject> title;
  engine::Ref<engine::GameObject> content;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace game
