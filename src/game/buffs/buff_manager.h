#pragma once
// The round HUD's power-up timers: one display per running power-up, made from a template as a
// child of this object. Pick-ups, offers and the revive ask for a display through InitBuff;
// switching the manager off removes every display at once.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BuffManager : public engine::Component {
 public:
  // Also the index of a display's icon.
  enum class BuffType { SPEEDUP = 0, INVISIBLE = 1, POWERUP = 2, SEETHROUGHWALL = 3, JUMPHIGHER = 4 };
  static constexpr int kBuffTypeCount = 5;

  // Editor values.
  engine::Ref<engine::GameObject> buffTimerPrefab;  // the display template, kept switched off
  // Where display n stands: the first at (0, 0) of this object, each next one `displayStep` on.
  engine::Vector2 displayStep{0.f, -120.f};

  // A display of `type` counting `duration` seconds, on the first active manager of the scene;
  // nothing (and logged) when there is none or it has no template.
  static void InitBuff(BuffType type, float duration);

  void OnDisable() override;
  void LateUpdate() override;

 private:
  void CreateDisplay(BuffType type, float duration);
  // Displays go away on their own; the rest close ranks (a frame later) when the count changes.
  void LayOutDisplays();
  int laidOutCount_ = 0;
};

}  // namespace game
