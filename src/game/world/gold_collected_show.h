#pragma once
// The gold wallet. Its total lives in the preference store under "CurrentGoldCollected" and is
// changed only through here; the counter on screen follows it. Readers compare prices with
// `Instance->goldCollected`.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

namespace engine {
class Text;
}

namespace game {

class GoldCollectedShow : public engine::Component {
 public:
  inline static engine::Ref<GoldCollectedShow> Instance;

  int goldCollected = 0;  // the wallet total as last read
  engine::Ref<engine::Text> goldCollectedText;
  float effectDuration = 0.5f;  // seconds the counter takes to reach a new total
  float zoomInCoef = 1.05f;
  float zoomOutCoef = 1.f;

  // Adds `amount` (may be negative) to the stored total at once; on screen the counter pulses
  // (up to `zoomInCoef` and back to `zoomOutCoef`) and counts from the old stored total to the
  // new one over `effectDuration`. A call while a count runs starts from the stored total, not
  // from the number on screen. The animation runs on unscaled time, so a paused game shows it.
  void UpdateGold(int amount);
  // Adds `amount` to the wallet: through the shown counter when there is one, otherwise to the
  // stored total alone, so that gold gained while no counter is on screen is not lost.
  static void AddToWallet(int amount);

  void OnEnable() override;

  static void ResetStatics();

 private:
  void Show(int total);
  void Pulse();

  int shown_ = 0;  // the number on screen while counting
  engine::Tween count_;
};

}  // namespace game
