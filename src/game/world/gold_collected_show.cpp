#include "game/world/gold_collected_show.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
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
  goldCollected = StoredPrefs::Read(Keys::CurrentGoldCollected);
  Show(goldCollected);
}

void GoldCollectedShow::UpdateGold(int amount) {
  goldCollected = StoreAdded(amount);
  Show(goldCollected);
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
