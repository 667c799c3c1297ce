#pragma once
// One power-up timer in the round HUD: the icon of its kind and the seconds left as "0: 08",
// or "POW" for the power-up, which lasts as long as the player stays powered up. It goes away
// on the frame its countdown runs out or the player's flag for its kind clears.
// Layout: child 0 holds the five icons in BuffType order, child 1 the text.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/buffs/buff_manager.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class BuffTimer : public engine::Component {
 public:
  using BuffType = BuffManager::BuffType;

  BuffType buffType = BuffType::SPEEDUP;
  float buffDuration = 0.f;  // seconds
  float buffTimer = 0.f;     // seconds left
  engine::Ref<engine::Text> buffTimerText;
  bool isBuffAvailable = false;

  // What the display reads: "POW" for the power-up, otherwise "0: " and the whole seconds left
  // (truncated towards zero) in at least two digits.
  static std::string DisplayText(BuffType type, float secondsLeft);
  // Whether the player still has the power-up of `type`.
  static bool PlayerHas(BuffType type);

  void OnEnable() override;
  void Update() override;

 private:
  void ShowText();
};

}  // namespace game
