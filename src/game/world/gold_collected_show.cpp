/*
 * Keeps the stored gold total and animates the counter that shows it. UpdateGold writes the new
 * total first, then starts two independent animations: a scale pulse on the transform and a count
 * that feeds shown_ to the text. AddToWallet is the entry point that also works without a counter,
 * and both paths store through StoreAdded.
 */
#include "game/world/gold_collected_show.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "game/core/stored_prefs.h"

namespace game {
namespace {

// The stored total after adding `amount`.
int StoreAdded(int amount) {
  const int total = StoredPrefs::Read(Keys::CurrentGoldCollected) + amount;
  StoredPrefs::Write(Keys::CurrentGoldCollected, total);
  return total;
}

}  // namespace

ENGINE_COMPONENT(GoldCollectedShow) {
  t.field("effectDuration", &GoldCollectedShow::effectDuration)
      .field("zoomInCoef", &GoldCollectedShow::zoomInCoef)
      .field("zoomOutCoef", &GoldCollectedShow::zoomOutCoef);
}
ENGINE_STATICS(GoldCollectedShow);

void GoldCollectedShow::ResetStatics() { Instance = nullptr; }

void GoldCollectedShow::OnEnable() {
  Instance = this;
  goldCollectedText = GetComponent<engine::Text>();
  // A count left from before would go on overwriting the total shown below.
  count_.Kill();
  goldCollected = StoredPrefs::Read(Keys::CurrentGoldCollected);
  Show(goldCollected);
}

void GoldCollectedShow::UpdateGold(int amount) {
  // Read before StoreAdded changes it, as this is where the count starts.
  const int old = StoredPrefs::Read(Keys::CurrentGoldCollected);
  goldCollected = StoreAdded(amount);
  Pulse();
  count_.Kill();
  // With 100 stored, adding 20 and then 5 halfway through makes the second count run from 120 to
  // 125, whatever number was on screen.
  shown_ = old;
  Show(shown_);
  // The tween's callbacks hold a handle, not a bare pointer, and do nothing once the component is
  // gone.
  const engine::Ref<GoldCollectedShow> self(this);
  count_ = engine::DOTween::To([self] { return self ? self->shown_ : 0; },
                               [self](int value) {
                                 if (!self) return;
                                 self->shown_ = value;
                                 self->Show(value);
                               },
                               goldCollected, effectDuration)
               .SetTarget(*this)
               .SetUpdate(true);
}

void GoldCollectedShow::Pulse() {
  engine::Transform& counter = transform();
  // This stops tweens on the transform only; the number's count has the component as its target
  // and isn't touched.
  engine::DOTween::Kill(counter);  // a pulse under way starts over
  // With the default 0.5 seconds the counter grows for 0.25 and shrinks for 0.25, so the pulse
  // ends together with the count.
  const float half = effectDuration * 0.5f;
  const float back = zoomOutCoef;
  const engine::Ref<engine::Transform> target(&counter);
  engine::DOScale(counter, zoomInCoef, half).SetUpdate(true).OnComplete([target, back, half] {
    if (target) engine::DOScale(*target, back, half).SetUpdate(true);
  });
}

void GoldCollectedShow::AddToWallet(int amount) {
  if (GoldCollectedShow* wallet = Instance.get()) {
    wallet->UpdateGold(amount);
  } else {
    StoreAdded(amount);
  }
}

void GoldCollectedShow::Show(int total) {
  if (goldCollectedText) goldCollectedText->text = std::to_string(total);
}

}  // namespace game
