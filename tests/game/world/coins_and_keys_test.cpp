// Coins and keys on the shipped prefabs: picked up once per touch, put away when the player
// leaves, made whole again by their group; the key count and its slots; keys kept over a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/renderer.h"
#include "engine/scene/prefabs.h"
#include "game/core/stored_prefs.h"
#include "game/levels/level_manager.h"
#include "game/ui/ui_controller.h"
#include "game/world/coin_controller.h"
#include "game/world/coin_trigger.h"
#include "game/world/key_trigger.h"
#include "game/world/keys_collected.h"
#include "game/world/vfx_controller.h"
#include "../core/game_test_world.h"

namespace game {
namespace {

// Tests pickups and the key count on real prefab data by handing a collider straight to the
// trigger methods, with no bodies moved through physics. Results are read from the pickup's own
// objects (renderers, effect children, active state), from the class-wide counts and from
// StoredPrefs, since one touch can change all three. The collect effect must be published before a
// pickup is touched, which SetUp takes care of. KeySlots adds the row of slot images, read back as
// a short string.
class CoinsAndKeys : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject& effect = world().CreateGameObject("CollectCoin1Effect");
    effect.SetActive(false);
    VFXController::collectCoin1EffectStatic = &effect;
    player = &world().CreateGameObject("Player");
    player->AddComponent<engine::SphereCollider>();
    // Built like the player except for its name, so a touch by it tests who may collect and
    // nothing else.
    stranger = &world().CreateGameObject("Partner 1");
    stranger->AddComponent<engine::SphereCollider>();
  }

  // Copies the prefab's template under the parent and renames the copy, leaving the template as
  // loaded. The loader's message goes into the test failure.
  engine::GameObject& Make(const std::string& prefab, const std::string& name, engine::Transform* parent) {
    std::string error;
    const engine::GameObject* tmpl = engine::Prefabs::Load(prefab, &error);
    EXPECT_NE(tmpl, nullptr) << error;
    engine::GameObject& made = engine::Instantiate(*tmpl, parent);
    made.name = name;
    return made;
  }

  static int Effects(const engine::GameObject& pickup) {
    int count = 0;
    for (const engine::Transform* child : pickup.transform().children()) {
      // The comparison adds 0 or 1. Searching inside the name, not comparing all of it, still
      // counts a copy whose name has gained a prefix or suffix.
      count += child->gameObject().name.find("CollectCoin") != std::string::npos;
    }
    return count;
  }
  // Whether every part of the model (child 0) is drawn.
  static bool ModelShown(const engine::GameObject& pickup) {
    const std::vector<engine::Renderer*> parts =
        pickup.transform().GetChild(0)->gameObject().GetComponentsInChildren<engine::Renderer>(true);
    // With no renderers the loop below would report the model as shown without having looked at
    // anything.
    EXPECT_GT(parts.size(), 0u);
    for (const engine::Renderer* part : parts) {
      if (!part->enabled()) return false;
    }
    return true;
  }
  // Not the opposite of ModelShown: a model with only some of its parts drawn fails both, so a
  // half-hidden pickup cannot pass for either state.
  static bool NoPartShown(const engine::GameObject& pickup) {
    for (const engine::Renderer* part :
         pickup.transform().GetChild(0)->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
      if (part->enabled()) return false;
    }
    return true;
  }

  engine::Collider& PlayerBody() { return *player->GetComponent<engine::SphereCollider>(); }

  engine::GameObject* player = nullptr;
  engine::GameObject* stranger = nullptr;
};

TEST_F(CoinsAndKeys, ACoinCountsOnceIsPutAwayWhenLeftAndComesBackWholeAndUprightWithItsGroup) {
  engine::GameObject& coins = world().CreateGameObject("Coins");
  // The group stays off while it is filled, so its first enabling already finds both coins.
  coins.SetActive(false);
  coins.AddComponent<CoinController>();
  engine::GameObject& first = Make("prefabs/levels/coin.json", "Coin 1", &coins.transform());
  Make("prefabs/levels/coin.json", "Coin 2", &coins.transform());
  // Starting from 7 shows that a coin adds to the stored total, giving 8, while the count for the
  // level starts apart from it and reaches 1.
  StoredPrefs::Write(Keys::CurrentGoldCollected, 7);
  coins.SetActive(true);
  engine::Transform& model = *first.transform().GetChild(0);
  // A copy, not a reference, so it keeps the orientation from before the spin for the comparison
  // at the end.
  const engine::Quaternion placed = model.rotation();
  Step(20);
  ASSERT_GT(glm::length(model.rotation() - placed), 0.01f) << "the coin spins";

  auto* trigger = first.GetComponent<CoinTrigger>();
  ASSERT_NE(trigger, nullptr);
  trigger->OnTriggerEnter(*stranger->GetComponent<engine::SphereCollider>());
  EXPECT_FALSE(trigger->isCollected) << "only the player collects";
  trigger->OnTriggerEnter(PlayerBody());
  // No exit lies between the two touches, so isCollected is still set and the second must change
  // nothing.
  trigger->OnTriggerEnter(PlayerBody());
  EXPECT_TRUE(trigger->isCollected);
  EXPECT_EQ(LevelManager::goldCollectedInLevel, 1) << "touched twice, counted once";
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentGoldCollected), 8);
  EXPECT_TRUE(NoPartShown(first));
  EXPECT_EQ(Effects(first), 1);
  EXPECT_TRUE(first.activeSelf()) << "still there while the player stands in it";

  // Leaving switches the coin off and also resets it, so the model is ready to be drawn the next
  // time the group is shown.
  trigger->OnTriggerExit(PlayerBody());
  EXPECT_FALSE(first.activeSelf());
  EXPECT_FALSE(trigger->isCollected);
  EXPECT_TRUE(ModelShown(first));
  Step();  // the effect's destruction is deferred to the frame's end
  EXPECT_EQ(Effects(first), 0);

  coins.SetActive(false);
  EXPECT_LT(glm::length(model.rotation() - placed), 1e-4f) << "stood up again as placed";
  coins.SetActive(true);
  EXPECT_TRUE(first.activeSelf()) << "every play of the level shows all its coins again";
  // Two coins over two enablings give four entries: the list is added to at each enabling, not
  // rebuilt.
  EXPECT_EQ(coins.GetComponent<CoinController>()->childrenList.size(), 4u) << "one entry per coin per enabling";
}

TEST_F(CoinsAndKeys, TheKeyCountStaysWithinZeroAndThreeAndStoresOnlyWhatChanges) {
  // One row per change: the count held before, the function applied, the count expected after it,
  // and whether the store must have been written.
  struct Case {
    const char* name;
    int held;
    void (*change)();
    int after;
    bool stored;
  };
  const Case cases[] = {
      {"collect from none", 0, &KeysCollected::CollectKey, 1, true},
      {"collect a fourth", 3, &KeysCollected::CollectKey, 3, false},
      {"collect all", 1, &KeysCollected::CollectAllKey, 3, true},
      {"collect all when full", 3, &KeysCollected::CollectAllKey, 3, false},
      {"give one back", 2, &KeysCollected::UncollectKey, 1, true},
      {"give one back at none", 0, &KeysCollected::UncollectKey, 0, false},
      {"give all back", 2, &KeysCollected::UncollectAllKey, 0, true},
      {"give all back at none", 0, &KeysCollected::UncollectAllKey, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the key removed, its presence afterwards proves a write by this row. Otherwise the 1
    // stored by the first row would still be there when the second expects no write.
    StoredPrefs::Delete(Keys::numberOfKeysCollected);
    // Set directly, so the starting count is in place without touching the store.
    KeysCollected::numberOfKeysCollected = c.held;
    c.change();
    EXPECT_EQ(KeysCollected::numberOfKeysCollected, c.after);
    EXPECT_EQ(StoredPrefs::Has(Keys::numberOfKeysCollected), c.stored);
    if (c.stored) {
      EXPECT_EQ(StoredPrefs::Read(Keys::numberOfKeysCollected), c.after);
    }
  }
}

TEST_F(CoinsAndKeys, AFourthKeyStillShowsTheKeysBannerAndAKeyGivesNoGold) {
  KeysCollected::numberOfKeysCollected = 3;
  engine::GameObject& key = Make("prefabs/levels/key.json", "Key 1", nullptr);
  auto* trigger = key.GetComponent<KeyTrigger>();
  ASSERT_NE(trigger, nullptr);
  // The glow is child 1, beside the model at child 0, so the renderer checks do not cover it and
  // it needs its own.
  engine::GameObject& glow = key.transform().GetChild(1)->gameObject();
  trigger->OnTriggerEnter(PlayerBody());
  EXPECT_EQ(KeysCollected::numberOfKeysCollected, 3);
  EXPECT_TRUE(UIController::isKeysCollectedUIActive);
  EXPECT_EQ(LevelManager::goldCollectedInLevel, 0);
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentGoldCollected), 0);
  EXPECT_TRUE(NoPartShown(key));
  EXPECT_FALSE(glow.activeSelf());

  // Switching the key off is enough to restore it; no OnTriggerExit is sent here.
  key.SetActive(false);
  EXPECT_TRUE(glow.activeSelf()) << "made whole again when put away";
  EXPECT_TRUE(ModelShown(key));
}

class KeySlots : public CoinsAndKeys {
 protected:
  // The shipped row of three key slots, switched on.
  engine::GameObject& ShowRow() {
    // Switching the row off and on gives it a fresh enabling, whatever active state the prefab was
    // saved with.
    engine::GameObject& row = Make("prefabs/ui/panels/keys_row.json", "KeysRow", nullptr);
    row.SetActive(false);
    row.SetActive(true);
    return row;
  }
  // One character per slot, from child 0 (the filled image) and child 1 (the empty one): K for
  // filled alone, a dash for empty alone, and a question mark when both or neither are on. Two
  // keys in three slots read "KK-".
  static std::string Slots(const engine::GameObject& row) {
    std::string shown;
    for (const engine::Transform* slot : row.transform().children()) {
      const bool filled = slot->GetChild(0)->gameObject().activeSelf();
      const bool empty = slot->GetChild(1)->gameObject().activeSelf();
      shown += filled && !empty ? 'K' : empty && !filled ? '-' : '?';
    }
    return shown;
  }
};

TEST_F(KeySlots, MoreKeysStoredThanSlotsFillEverySlotAndTheStoreKeepsItsCount) {
  StoredPrefs::Write(Keys::numberOfKeysCollected, 5);
  const engine::GameObject& row = ShowRow();
  EXPECT_EQ(Slots(row), "KKK");
  // Showing the row limits the count in memory to 3 and does not write that back, so the 5 in the
  // store stays.
  EXPECT_EQ(KeysCollected::numberOfKeysCollected, 3);
  EXPECT_EQ(StoredPrefs::Read(Keys::numberOfKeysCollected), 5);
}

TEST_F(KeySlots, KeysHeldSurviveARestartAndTheSlotsFollowTheCountWhileShown) {
  KeysCollected::CollectKey();
  KeysCollected::CollectKey();
  // A restart resets the class-wide count but keeps the store. The count is therefore 0 until the
  // row is shown, which reads the stored 2 back.
  Restart();
  EXPECT_EQ(KeysCollected::numberOfKeysCollected, 0) << "the class-wide count starts over";
  engine::GameObject& row = ShowRow();
  EXPECT_EQ(KeysCollected::numberOfKeysCollected, 2);
  EXPECT_EQ(Slots(row), "KK-");

  KeysCollected::UncollectKey();
  // The slots follow the count in a frame, not inside UncollectKey, so a step must pass before
  // they are read.
  Step();
  EXPECT_EQ(Slots(row), "K--");
  KeysCollected::CollectAllKey();
  Step();
  EXPECT_EQ(Slots(row), "KKK");

  row.SetActive(false);
  EXPECT_EQ(Slots(row), "???") << "both images of every slot off";
}

}  // namespace
}  // namespace game
