#pragma once
// What coins and keys share: a trigger volume whose child 0 is the visible model. The player
// walking in collects it once (the model hides and the pick-up effect plays as a child); walking
// out switches the object off; switched off, it is made whole again for the next time its group
// comes on. A model made of parts hides and shows every part with it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

namespace game {

class CollectibleTrigger : public engine::Component {
 public:
  engine::Ref<engine::Renderer> meshRenderer;  // the renderer of child 0
  bool isCollected = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  // After the model has hidden and the effect started: what this kind of pick-up is worth.
  virtual void Collected() = 0;
  // Extra restoring of a kind when switched off.
  virtual void Restored() {}

 private:
  void PlayCollectEffect();
  void ShowModel(bool shown);

  std::vector<engine::Ref<engine::Renderer>> modelParts_;  // every renderer under child 0
};

}  // namespace game
