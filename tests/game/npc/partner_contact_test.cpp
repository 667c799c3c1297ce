// What a touch does to a computer hider: seekers cage it in any role; in the seeker role the
// player cages it too and any hider frees a caged one; in the hider role only a free player or
// a free hider frees it. A caged hider sits still under its cage.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/core/game_manager.h"
#include "game/levels/hiders_remain.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/player/player.h"
#include "game/services/qd_vibrate.h"
#include "game/services/sfx_manager.h"
#include "game/world/vfx_controller.h"
#include "partner_fixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Each test builds hiders through the fixture, brings about a touch, catch or release, runs frames
// and then reads the hider's flags, its cage children and the round's static state. The table test
// and the coin test call OnTriggerEnter directly with a toucher standing 5 units off, while the
// walking-in test moves a seeker up and leaves the touch to the frame step. Caught or free has to
// show in several places at once: isCaught, the free-target list, the cage, the agent and the
// kinematic body.
class PartnerContact : public PartnerFixture {
 protected:
  // Haptics switched on in the saved settings, and the scene's sound effects with the gold
  // sound. Both managers sit on switched-off objects, as the lookups allow.
  void SetUpFeedback() {
    engine::GameObject& managers = world().CreateGameObject("GameManager");
    managers.SetActive(false);
    managers.AddComponent<GameManager>().Data.emplace().Setting.Haptic = 1;
    engine::GameObject& sounds = world().CreateGameObject("SFXManager");
    // The sound object stays off until its list is filled, so that the component first comes on
    // with the gold entry already present.
    sounds.SetActive(false);
    auto& sfx = sounds.AddComponent<SFXManager>();
    SoundEffect& gold = sfx.sfxList.emplace_back();
    gold.sfxName = gold.sfxClip = "KLV_SFXCollectCoin";
    sounds.SetActive(true);
    // This points into sfxList, so it holds only while that list does not grow and this world
    // lives. The table test therefore calls SetUpFeedback again for every case.
    goldSound = &sfx.sfxList.front();
  }

  SoundEffect* goldSound = nullptr;
};

// This marks "no rumble expected" and is not a kind, so it must not reach PatternOf.
constexpr int kNoHaptic = -1;
constexpr int kMediumImpact = 5;
constexpr int kSoftImpact = 8;

struct ContactCase {
  const char* what;
  bool playerIsHider;
  const char* toucher;  // "Head 1", "Player" or "Partner 2" (a second hider)
  bool toucherCaught;   // the touching hider, or the player, sits in a cage
  bool hiderCaught;     // the touched hider before the touch
  // The free-target, cage, agent and kinematic checks are all derived from this one flag.
  bool caughtAfter;
  int gold;    // the round's gold for the touch, paid with the gold sound
  int haptic;  // the haptic kind felt, or kNoHaptic
};

// In these rows only the player's own touch pays, and only when it changes the hider's state: 10
// gold for caging as seeker, 10 for freeing as hider. The toucher's own cage matters in the hider
// role only: a caged "Partner 2" still frees as long as the player is a seeker.
const std::vector<ContactCase> kContacts = {
    {"a seeker cages a free hider", false, "Head 1", false, false, true, 0, kNoHaptic},
    {"a seeker leaves a caged hider caged", false, "Head 1", false, true, true, 0, kNoHaptic},
    {"the seeking player cages a free hider for 10 gold", false, "Player", false, false, true, 10,
     kMediumImpact},
    {"the seeking player neither frees nor is paid for a caged hider", false, "Player", false, true,
     true, 0, kNoHaptic},
    {"as seeker, a free hider frees a caged one", false, "Partner 2", false, true, false, 0,
     kNoHaptic},
    {"as seeker, even a caged hider frees a caged one", false, "Partner 2", true, true, false, 0,
     kNoHaptic},
    {"as seeker, a hider touching a free hider changes nothing", false, "Partner 2", false, false,
     false, 0, kNoHaptic},
    {"as hider, a seeker cages a free hider", true, "Head 1", false, false, true, 0, kNoHaptic},
    {"the free hiding player frees a caged hider for 10 gold", true, "Player", false, true, false,
     10, kSoftImpact},
    {"the caught hiding player frees nobody", true, "Player", true, true, true, 0, kNoHaptic},
    {"the hiding player does not cage a free hider", true, "Player", false, false, false, 0,
     kNoHaptic},
    {"as hider, a free hider frees a caged one, unpaid", true, "Partner 2", false, true, false, 0,
     kNoHaptic},
    {"as hider, a caged hider frees nobody", true, "Partner 2", true, true, true, 0, kNoHaptic},
};

TEST_F(PartnerContact, WhoCagesAndWhoFrees) {
  for (const ContactCase& c : kContacts) {
    SCOPED_TRACE(c.what);
    // The test framework has already run SetUp once, so each case closes the current world before
    // opening its own. The last one is closed by the framework.
    TearDown();
    SetUp();
    LevelsManager::isPlayerHider = c.playerIsHider;
    Partner& hider = MakeHider("Partner 1", {0, 0, 0});
    engine::Collider* toucher = nullptr;
    if (std::string(c.toucher) == "Partner 2") {
      Partner& other = MakeHider("Partner 2", {5, 0, 0});
      if (c.toucherCaught) other.GotCaught();
      toucher = other.GetComponent<engine::Collider>();
    } else {
      toucher = MakeSeeker(c.toucher, {-5, 0, 0}).GetComponent<engine::Collider>();
      // The player's caught flag is static, so it is written for false as well as for true.
      Player::isCaught = c.toucherCaught;
    }
    SetUpFeedback();
    Step();
    // The preparatory catch comes before the two counts are read, so whatever it adds to gold or
    // rumbles is not charged to the touch.
    if (c.hiderCaught) hider.GotCaught();
    const int goldBefore = LevelManager::goldCollectedInLevel;
    const int rumblesBefore = engine::Input::rumbleCount();

    hider.OnTriggerEnter(*toucher);
    Step();

    EXPECT_EQ(hider.isCaught, c.caughtAfter);
    EXPECT_EQ(LevelManager::DoBelongToFreeTarget(hider.gameObject()), !c.caughtAfter);
    EXPECT_EQ(LevelManager::goldCollectedInLevel - goldBefore, c.gold);
    // The sound is tied to the pay in both directions: an unpaid touch has to stay silent.
    EXPECT_EQ(goldSound->sfxSource->isPlaying(), c.gold > 0);
    EXPECT_EQ(engine::Input::rumbleCount() - rumblesBefore, c.haptic == kNoHaptic ? 0 : 1);
    if (c.haptic != kNoHaptic && engine::Input::lastRumble()) {
      EXPECT_EQ(engine::Input::lastRumble()->strength, QdVibrate::PatternOf(c.haptic).strength);
      EXPECT_EQ(engine::Input::lastRumble()->seconds, QdVibrate::PatternOf(c.haptic).seconds);
    }
    // A half-finished change fails here: caught means exactly one cage, agent off and body
    // kinematic, and free means the reverse of all three.
    EXPECT_EQ(CagesOn(hider), c.caughtAfter ? 1 : 0);
    EXPECT_EQ(hider.agent->enabled(), !c.caughtAfter);
    EXPECT_EQ(hider.GetComponent<engine::Rigidbody>()->isKinematic, c.caughtAfter);
  }
}

TEST_F(PartnerContact, ASeekerWalkingIntoAHiderCagesItEvenBeforeAnyoneActs) {
  Partner& hider = MakeHider("Partner 1", {0, 0, 0});
  engine::GameObject& seeker = MakeSeeker("Head 1", {6, 0, 0});
  Step();
  // Cleared after the first frame; the five frames that follow show that a seeker 6 units away
  // does not cage anyone, so the later catch must come from the move.
  Partner::isAction = false;  // the preparation countdown: nobody moves yet
  Step(5);
  ASSERT_FALSE(hider.isCaught);

  seeker.transform().SetPosition({0.6f, 0, 0});
  Step();

  EXPECT_TRUE(hider.isCaught);
  ASSERT_EQ(CagesOn(hider), 1);
  const engine::Transform* cage = nullptr;
  for (const engine::Transform* child : hider.transform().children()) {
    if (child->gameObject().CompareTag("Cage")) cage = child;
  }
  ASSERT_NE(cage, nullptr);
  EXPECT_NEAR(cage->position().y, hider.transform().position().y + 2.1f, 1e-4f);
  // After a quarter turn the cage's up axis lies level, so its y part is cos 90 = 0.
  EXPECT_NEAR(cage->up().y, 0.f, 1e-4f) << "cages are tilted back by 90 degrees, as modelled";
  // Being caught is held in isCaught and not in the state, which still reads WANDER.
  EXPECT_EQ(hider.state, Partner::State::WANDER);
}

TEST_F(PartnerContact, ACaughtHiderStaysPutAndPlaysItsPrisonIdle) {
  Partner& hider = MakeHider("Partner 1", {0, 0, 0});
  Step();
  hider.GotCaught();
  EXPECT_TRUE(HidersRemain::doCatchHider) << "an icon turns imprisoned";
  EXPECT_FALSE(LevelManager::DoBelongToFreeTarget(hider.gameObject()));
  const Vector3 caughtAt = hider.transform().position();
  Step(60);
  EXPECT_EQ(hider.transform().position(), caughtAt);
  EXPECT_EQ(hider.currentAnimationState, Partner::AnimationState::PRISONIDLE);
  EXPECT_EQ(hider.previousAnimationState, Partner::AnimationState::PRISONIDLE);
  ASSERT_NE(hider.anim.get(), nullptr);
  // While the animator is still blending, the current state may be the one being left, so a
  // running transition is accepted too.
  EXPECT_TRUE(hider.anim->GetCurrentAnimatorStateInfo(0).IsName("IdlePrison") ||
              hider.anim->IsInTransition(0));

  hider.GotCaught();
  Step();
  EXPECT_EQ(CagesOn(hider), 1) << "a second catch puts up no second cage";

  // The icon flag and the free-target entry are checked before a frame runs, so Released has to
  // set them itself.
  hider.Released();
  EXPECT_TRUE(HidersRemain::doFreeHider) << "an icon turns free";
  EXPECT_TRUE(LevelManager::DoBelongToFreeTarget(hider.gameObject()));
  Step();
  EXPECT_FALSE(hider.isCaught);
  EXPECT_EQ(CagesOn(hider), 0);
  EXPECT_TRUE(hider.agent->enabled());
  EXPECT_FALSE(hider.GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(PartnerContact, ACaughtHiderPutAwayComesBackFreeAtItsStartSpotWithoutItsCage) {
  Partner& hider = MakeHider("Partner 1", {3, 0, 2});
  Step(2);
  hider.GotCaught();
  // Moved well away from (3, 0, 2), so that staying put cannot pass for a return to the start.
  hider.transform().SetPosition({-4, 0, -6});  // carried off while caught
  Step();
  // Released sets this flag, so it is cleared first; if coming back went through the same signal,
  // the check below would see it.
  HidersRemain::doFreeHider = false;

  // The whole container goes off, not just the hider.
  partners->SetActive(false);
  Step();
  partners->SetActive(true);
  Step();

  EXPECT_FALSE(hider.isCaught);
  EXPECT_TRUE(LevelManager::DoBelongToFreeTarget(hider.gameObject()));
  EXPECT_FALSE(HidersRemain::doFreeHider) << "the round is over: the icons are left alone";
  EXPECT_EQ(CagesOn(hider), 0);
  EXPECT_TRUE(hider.agent->enabled());
  EXPECT_NEAR(hider.transform().position().x, 3.f, 0.05f);
  EXPECT_NEAR(hider.transform().position().z, 2.f, 0.05f);
}

TEST_F(PartnerContact, TheCoinEffectIsMadeOnceAboveTheHiderAndReplayed) {
  engine::GameObject& effectTemplate = world().CreateGameObject("CollectCoin10Effect");
  effectTemplate.AddComponent<engine::ParticleSystem>();
  VFXController::collectCoin10EffectStatic = &effectTemplate;
  LevelsManager::isPlayerHider = true;
  Partner& hider = MakeHider("Partner 1", {0, 0, 0});
  engine::Collider& player = *MakeSeeker("Player", {-5, 0, 0}).GetComponent<engine::Collider>();
  Step();
  // Searches afresh on each call and matches part of the name, so a copy whose name has something
  // added still counts.
  auto effects = [&] {
    std::vector<engine::GameObject*> found;
    for (engine::Transform* child : hider.transform().children()) {
      if (child->gameObject().name.find("CollectCoin") != std::string::npos &&
          !child->gameObject().destroyed()) {
        found.push_back(&child->gameObject());
      }
    }
    return found;
  };

  // Two rounds of catch and paid release: 2 x 10 = 20 gold, yet one effect object, which must be
  // playing again after the second.
  for (int release = 0; release < 2; ++release) {
    hider.GotCaught();
    hider.OnTriggerEnter(player);
    Step();
  }

  ASSERT_EQ(effects().size(), 1u);
  EXPECT_NEAR(effects()[0]->transform().position().y, hider.transform().position().y + 3.f, 1e-4f);
  EXPECT_TRUE(effects()[0]->GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_EQ(LevelManager::goldCollectedInLevel, 20);

  hider.gameObject().SetActive(false);
  Step();
  EXPECT_TRUE(effects().empty()) << "the effect goes when the hider is put away";
}

}  // namespace
}  // namespace game::testing
