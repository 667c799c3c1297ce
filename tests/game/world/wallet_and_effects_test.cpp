// The gold wallet's counter on the shipped wallet prefab (the store at once, the display counting
// and pulsing behind it), and the lifetime and turning components effects carry.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/text.h"
#include "game/core/stored_prefs.h"
#include "game/world/auto_destroy.h"
#include "game/world/auto_rotate.h"
#include "game/world/gold_collected_show.h"
#include "../core/game_test_world.h"

namespace game {
namespace {

// Checks components whose results arrive over time, by stepping frames and reading the state
// between steps. GoldCollectedShow changes the store and goldCollected within the call, while its
// text and scale take effectDuration to follow, so the wallet tests check the first pair at once
// and the second after Run. ShowWallet must come before Shown or Scale, which read the counter it
// sets. EffectLifetime does the same for AutoDestroy and AutoRotate, with frame counts chosen
// around their limits.
class Wallet : public testing::GameTest {
 protected:
  GoldCollectedShow& ShowWallet() {
    std::string error;
    const engine::GameObject* tmpl = engine::Prefabs::Load("prefabs/ui/panels/wallet.json", &error);
    EXPECT_NE(tmpl, nullptr) << error;
    engine::GameObject& wallet = engine::Instantiate(*tmpl);
    // Points at the newest wallet, so after a restart ShowWallet has to be called again before the
    // counter is read.
    counter = &wallet.transform().Find("Amount")->gameObject();
    return *counter->GetComponent<GoldCollectedShow>();
  }
  std::string Shown() const { return counter->GetComponent<engine::Text>()->text; }
  float Scale() const { return counter->transform().localScale().x; }
  // Adding a half rounds to the nearest frame; a product just under a whole number would otherwise
  // lose one.
  void Run(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }

  engine::GameObject* counter = nullptr;
};

TEST_F(Wallet, TheStoredTotalShowsAtOnceAndSurvivesARestart) {
  StoredPrefs::Write(Keys::CurrentGoldCollected, 120);
  GoldCollectedShow* wallet = &ShowWallet();
  EXPECT_EQ(GoldCollectedShow::Instance.get(), wallet);
  EXPECT_EQ(wallet->goldCollected, 120);
  EXPECT_EQ(Shown(), "120");
  GoldCollectedShow::AddToWallet(30);
  // Runs a little past the effect, so the count has finished before the restart. 120 and 30 then
  // come back as 150.
  Run(wallet->effectDuration + 0.1f);

  Restart();
  wallet = &ShowWallet();
  EXPECT_EQ(Shown(), "150");
}

TEST_F(Wallet, TheCounterCountsFromTheOldTotalToTheNewOneWhilePulsing) {
  struct Case {
    const char* name;
    int start;
    int amount;
  };
  // The gain runs 40 to 100 and the purchase 100 to 20. The halfway checks use absolute
  // differences so that they hold in both directions.
  for (const Case& c : {Case{"a gain", 40, 60}, Case{"a purchase", 100, -80}}) {
    SCOPED_TRACE(c.name);
    StoredPrefs::Write(Keys::CurrentGoldCollected, c.start);
    GoldCollectedShow& wallet = ShowWallet();
    const float duration = wallet.effectDuration;
    wallet.UpdateGold(c.amount);
    EXPECT_EQ(StoredPrefs::Read(Keys::CurrentGoldCollected), c.start + c.amount) << "stored at once";
    EXPECT_EQ(wallet.goldCollected, c.start + c.amount);
    EXPECT_EQ(Shown(), std::to_string(c.start)) << "the display starts from the old total";

    Run(duration * 0.5f);
    const int halfway = std::stoi(Shown());
    EXPECT_GT(std::abs(halfway - c.start), 0);
    EXPECT_LT(std::abs(halfway - c.start), std::abs(c.amount)) << "between the two totals";
    EXPECT_NEAR(Scale(), wallet.zoomInCoef, 0.01f) << "zoomed in at half time";

    // The extra 0.05 s is three frames, a margin for rounding at the end of the count.
    Run(duration * 0.5f + 0.05f);
    EXPECT_EQ(Shown(), std::to_string(c.start + c.amount));
    EXPECT_NEAR(Scale(), wallet.zoomOutCoef, 1e-4f);
  }
}

TEST_F(Wallet, ASecondCallCountsFromTheStoredTotalNotFromTheNumberOnScreen) {
  StoredPrefs::Write(Keys::CurrentGoldCollected, 10);
  GoldCollectedShow& wallet = ShowWallet();
  wallet.UpdateGold(50);
  Run(wallet.effectDuration * 0.25f);
  ASSERT_NE(Shown(), "60") << "the first count is still under way";
  // The store already holds 10 + 50 = 60 while the screen still shows less. The second count
  // therefore jumps to 60 and runs down to 55.
  wallet.UpdateGold(-5);
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentGoldCollected), 55);
  EXPECT_EQ(Shown(), "60");
  Run(wallet.effectDuration + 0.05f);
  EXPECT_EQ(Shown(), "55");
  EXPECT_NEAR(Scale(), wallet.zoomOutCoef, 1e-4f) << "the pulses end at rest";
}

class EffectLifetime : public testing::GameTest {};

TEST_F(EffectLifetime, AnEffectEndsOnTheFirstFrameAfterItsTimeOutAsItsTypeSays) {
  // Disabled and despawned effects stay in the world switched off; only a destroyed one is gone.
  struct Case {
    TYPE_DESTROY type;
    bool exists;
  };
  for (const Case& c : {Case{TYPE_DESTROY::DISABLE, true}, Case{TYPE_DESTROY::DESPAWN, true},
                        Case{TYPE_DESTROY::DESTROY, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    engine::GameObject& effect = world().CreateGameObject("Sparkle");
    auto& lifetime = effect.AddComponent<AutoDestroy>();
    lifetime.timeOut = 0.5f;
    lifetime.typeDestroy = c.type;
    // This handle turns false once the object is destroyed, so after the time out the object is
    // reached through it and not through the plain reference.
    const engine::Ref<engine::GameObject> kept(&effect);
    // 29 frames are about 0.483 s against a time out of 0.5 s; three more make 0.533 s.
    Step(29);  // just under the time out
    ASSERT_TRUE(kept);
    EXPECT_TRUE(effect.activeSelf());
    Step(3);
    EXPECT_EQ(static_cast<bool>(kept), c.exists);
    if (kept) {
      EXPECT_FALSE(kept->activeSelf());
      kept->SetActive(true);  // shown again, it lives a whole time out again
      // 20 frames are about 0.33 s, less than a full time out, so the effect stays on only if its
      // time began again when it was shown.
      Step(20);
      EXPECT_TRUE(kept->activeSelf());
    }
  }
}

TEST_F(EffectLifetime, AutoRotateTurnsOneLocalAngleAndKeepsTheOtherTwo) {
  engine::GameObject& ring = world().CreateGameObject("Ring");
  // The tilt about x gives the test an angle to lose: turning about y must leave the 30 as it is.
  ring.transform().SetLocalEulerAngles({30.f, 0.f, 0.f});
  auto& turn = ring.AddComponent<AutoRotate>();
  turn.Speed = 45.f;
  turn.Axis = RotateAxis::Y;
  // 60 frames at 45 degrees a second make 45 degrees. One frame is 0.75 degrees, so the 0.5
  // tolerance would notice a missing or extra one.
  Step(60);
  const engine::Vector3 angles = ring.transform().localEulerAngles();
  EXPECT_NEAR(turn.newValue, 45.f, 0.5f);
  EXPECT_NEAR(angles.x, 30.f, 0.01f);
  EXPECT_NEAR(angles.y, 45.f, 0.5f);
  EXPECT_NEAR(angles.z, 0.f, 0.01f);
}

}  // namespace
}  // namespace game
