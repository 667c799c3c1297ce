// The hider's fate and touch on the shipped player: the catch and its cage, the release, the
// punch that knocks a touched seeker out once the punch has played, light zones, the teleport
// effect, the P punch of the development build, the aura while any effect runs and the bonus
// level's first frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/log_capture.h"
#include "engine/math/euler.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/scene/prefabs.h"
#include "game/levels/hiders_remain.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/levels/timer.h"
#include "game/npc/enemy.h"
#include "game/hazards/teleport.h"
#include "game/world/vfx_controller.h"
#include "player_rig.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kPunchSeconds = 0.5f;  // the hider rig's "Punch" state

class Capture : public PlayerRig {
 protected:
  // The shipped player prefab on the floor, as the hider (or seeker) after its role switch.
  Player& ShippedPlayer(bool hider = true) {
    // The floor and the effects player exist before the player does, and the role switch and game
    // start come before the first step, so that frame already runs with all of them in place.
    Floor();
    EffectsPlayer();
    std::string error;
    GameObject* prefab = engine::Prefabs::Load("prefabs/player/player.json", &error);
    EXPECT_NE(prefab, nullptr) << error;
    GameObject& object = engine::Instantiate(*prefab);
    object.name = "Player";
    hider ? Player::UnlockMakePlayerHider() : Player::UnlockMakePlayerSeeker();
    Player::ActivateGameStarted();
    Step();
    return *object.GetComponent<Player>();
  }
  // A computer seeker from the shipped prefab, standing still at `at`.
  GameObject& Seeker(const Vector3& at, const std::string& name = "Head 1") {
    std::string error;
    GameObject* prefab = engine::Prefabs::Load("prefabs/levels/seeker.json", &error);
    EXPECT_NE(prefab, nullptr) << error;
    GameObject& seeker = engine::Instantiate(*prefab);
    seeker.name = name;
    seeker.transform().SetPosition(at);
    // Added only when the prefab does not bring its own, so the seeker never carries two.
    if (!seeker.GetComponent<Enemy>()) seeker.AddComponent<Enemy>();
    // Seekers catch by touch through a trigger volume around them.
    bool catches = false;
    // Only the seeker's own components are looked at, so a trigger on a child object does not
    // count.
    for (const auto& component : seeker.components()) {
      auto* collider = dynamic_cast<const engine::Collider*>(component.get());
      catches = catches || (collider && collider->isTrigger);
    }
    // The added sphere has its centre 0.9 up and a radius of 0.9, so it spans heights 0 to 1.8. At
    // z 0.9 it reaches back to z 0, where the player stands; at z 6 it ends at 5.1, well out of
    // touch.
    if (!catches) {
      auto& reach = seeker.AddComponent<engine::SphereCollider>();
      reach.isTrigger = true;
      reach.radius = 0.9f;
      reach.center = Vector3(0, 0.9f, 0);
    }
    return seeker;
  }
  // The cage parent with a template tagged "Cage".
  void CageParts() {
    // The player's cage code works through these two static pointers, so they must be set before
    // CreateCage() is called. The tag is how the test tells cages from other children of the
    // container.
    GameObject& container = world->CreateGameObject("CageContainer");
    GameObject& cage = world->CreateGameObject("Cage");
    cage.tag = "Cage";
    cage.SetActive(false);
    Player::cageContainerStatic = &container;
    Player::cageStatic = &cage;
  }
  int Heard(const std::string& clip) {
    auto* device = engine::AudioSystem::Of(*world).silentDevice();
    // Without a silent device the result is -1, so a missing device cannot pass for a clip that
    // was started zero times.
    return device ? device->StartCount(clip) : -1;
  }
  static int Landed(const engine::LogCapture& log) {
    int landed = 0;
    // Each matching line adds 1, even if it held the text twice. The capture must exist before the
    // touch, since the count comes from the lines it has collected.
    for (const auto& line : log.lines()) landed += line.text.find("Done Slashed") != std::string::npos;
    return landed;
  }
  static std::string CurrentState() {
    // An empty name stands for no animator, so a comparison with a state name fails instead of
    // dereferencing null.
    return Player::anim ? Player::anim->GetCurrentAnimatorStateInfo(0).name : "";
  }
};

TEST_F(Capture, ACatchCountsOnceAndTheCaughtSoundEveryTime) {
  Player& player = ShippedPlayer();
  GameObject& partner = world->CreateGameObject("Partner 1");
  *LevelManager::freeTargets = {&player.gameObject(), &partner};
  // The player is on the list here, so the catch takes it off, 2 entries to 1, and raises the icon
  // flag.
  Player::GotCaught();
  EXPECT_TRUE(Player::isCaught);
  EXPECT_EQ(Heard("KLV_SFXCaught"), 1);
  EXPECT_EQ(LevelManager::freeTargets->size(), 1u);
  EXPECT_FALSE(LevelManager::DoBelongToFreeTarget(player.gameObject()));
  EXPECT_TRUE(HidersRemain::doCatchHider) << "one more prisoner icon";

  // The flag is lowered by hand and the list no longer holds the player, so any further
  // bookkeeping by the second catch would show as a raised flag or a size other than 1.
  HidersRemain::doCatchHider = false;
  *LevelManager::freeTargets = {&partner};
  Player::GotCaught();
  EXPECT_TRUE(Player::isCaught);
  EXPECT_EQ(Heard("KLV_SFXCaught"), 2) << "a second catch is heard";
  EXPECT_FALSE(HidersRemain::doCatchHider) << "and changes nothing else";
  EXPECT_EQ(LevelManager::freeTargets->size(), 1u);
}

TEST_F(Capture, TheCageGoesUpAboveThePlayerAndTheReleaseTakesEveryCageDown) {
  Player& player = ShippedPlayer();
  CageParts();
  player.transform().SetPosition(Vector3(3, 0, 4));
  Player::GotCaught();
  // The catch itself puts up no cage: after both calls the container has exactly one child. The
  // cage hangs 2.1 above the player, so (3, 0, 4) gives (3, 2.1, 4).
  player.CreateCage();
  engine::Transform& container = Player::cageContainerStatic->transform();
  ASSERT_EQ(container.childCount(), 1);
  const engine::Transform& cage = *container.GetChild(0);
  EXPECT_TRUE(engine::math::Approximately(cage.position(), Vector3(3, 2.1f, 4)));
  EXPECT_TRUE(engine::math::Approximately(cage.rotation(), engine::math::Euler(-90.f, 0.f, 0.f)));
  EXPECT_FALSE(cage.gameObject().activeSelf()) << "a copy of the template as it is";

  // Something else under the cage parent stays.
  world->CreateGameObject("Lantern", &container);
  struct Case {
    std::string name;
    bool caught;
    int cagesLeft;
  };
  const std::vector<Case> cases = {
      {"a caught player is freed and its cage goes", true, 0},
      {"freeing a free player does nothing", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A count of 1 means only the lantern is left. The first case finds the cage from above and
    // the lantern, 2 children, and adds nothing. Its release takes the cage away, so the second
    // case gets a new one, which has to stay.
    if (container.childCount() == 1) player.CreateCage();  // a cage for each case
    Player::isCaught = c.caught;
    // Each flag starts opposite to what a real release leaves, so the checks can tell a release
    // from a call that did nothing.
    Timer::endGame = true;
    HidersRemain::doFreeHider = false;
    LevelManager::freeTargets->clear();
    Player::Released();
    Step();  // destroys land at the end of the frame
    EXPECT_FALSE(Player::isCaught);
    EXPECT_EQ(Timer::endGame, !c.caught) << "a release lets the round go on";
    EXPECT_EQ(HidersRemain::doFreeHider, c.caught);
    EXPECT_EQ(LevelManager::DoBelongToFreeTarget(player.gameObject()), c.caught);
    int cages = 0;
    for (engine::Transform* child : container.children()) cages += child->gameObject().CompareTag("Cage");
    EXPECT_EQ(cages, c.cagesLeft);
    EXPECT_NE(container.Find("Lantern"), nullptr);
  }
}

TEST_F(Capture, APoweredUpHidersTouchPunchesAtOnceAndKnocksTheSeekerOutWhenThePunchHasPlayed) {
  Player& player = ShippedPlayer();
  // Parked out of reach while the power-up takes hold, so the later move is a fresh touch by an
  // already powered-up hider.
  GameObject& seeker = Seeker(Vector3(0, 0, 6));
  Player::PowerUp();
  Step();
  engine::LogCapture log;
  seeker.transform().SetPosition(Vector3(0, 0, 0.9f));  // touching the player
  Step();
  EXPECT_EQ(CurrentState(), "Punch") << "the punch plays at once";
  EXPECT_EQ(player.previousHiderAnimationState, player.currentHiderAnimationState);
  // This is 30 frames. The touch took 1 and the next step adds 28, so the seeker must still stand
  // at frame 29; 3 more make 32, by which time it must be down.
  const int framesToLand = static_cast<int>(kPunchSeconds * 60.f);
  Step(framesToLand - 2);
  EXPECT_TRUE(seeker.activeSelf()) << "not before the punch has played";
  EXPECT_FALSE(log.Contains("Done Slashed"));
  Step(3);
  EXPECT_FALSE(seeker.activeSelf());
  EXPECT_EQ(Landed(log), 1) << "one touch, one punch";
}

TEST_F(Capture, TwoTouchesBeforeTheFirstPunchLandsKnockTheSeekerOutTwice) {
  ShippedPlayer();
  GameObject& seeker = Seeker(Vector3(0, 0, 6));
  Player::PowerUp();
  Step();
  engine::LogCapture log;
  seeker.transform().SetPosition(Vector3(0, 0, 0.9f));
  // Two frames of touch and two frames away make the return a new contact in frame 5, long before
  // the first punch lands at about frame 30. The last 40 steps run to frame 44, enough for the
  // second punch to land as well.
  Step(2);
  seeker.transform().SetPosition(Vector3(0, 0, 6));
  Step(2);
  seeker.transform().SetPosition(Vector3(0, 0, 0.9f));
  Step(40);
  EXPECT_EQ(Landed(log), 2);
  EXPECT_FALSE(seeker.activeSelf());
}

TEST_F(Capture, NoPunchForASeekerOrAnUnpoweredHider) {
  struct Case {
    std::string name;
    bool hider;
    bool poweredUp;
  };
  const std::vector<Case> cases = {
      {"a hider without the power-up", true, false},
      {"a seeker with the power-up (a speed-up for it)", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ShippedPlayer(c.hider);
    GameObject& seeker = Seeker(Vector3(0, 0, 6));
    if (c.poweredUp) Player::PowerUp();
    Step();
    engine::LogCapture log;
    seeker.transform().SetPosition(Vector3(0, 0, 0.9f));
    // Sixty frames are twice the length of the punch, so a knock-out set off by the touch would
    // have shown by now.
    Step(60);
    EXPECT_NE(CurrentState(), "Punch");
    EXPECT_TRUE(seeker.activeSelf());
    EXPECT_FALSE(log.Contains("Done Slashed"));
  }
}

// What a slide does on entering and leaving, counted: the player must push it once per pass.
class SlideCounter : public engine::Component {
 public:
  int entered = 0, left = 0;
  // The comparison adds 1 for the player and 0 for any other collider, so the floor or other
  // objects cannot disturb the counts.
  void OnTriggerEnter(engine::Collider& other) override { entered += other.gameObject().name == "Player"; }
  void OnTriggerExit(engine::Collider& other) override { left += other.gameObject().name == "Player"; }
};

TEST_F(Capture, ASlideHearsThePlayerOnceOnTheWayInAndOnceOnTheWayOut) {
  ShippedPlayer();
  Player::controllable = true;
  std::string error;
  GameObject* prefab = engine::Prefabs::Load("prefabs/levels/slide_west_to_east.json", &error);
  ASSERT_NE(prefab, nullptr) << error;
  GameObject& slide = engine::Instantiate(*prefab);
  slide.transform().SetPosition(Vector3(0, 0.02f, 3));
  auto& counter = slide.AddComponent<SlideCounter>();
  // Walk north across it on the stick's axis.
  engine::Input::QueueEvent(engine::AxisEvent{"Vertical", 1.f});
  Step(90);
  // The slide's centre is at z 3, so being past z 6 shows that the counts below cover a whole
  // crossing and not a player still standing on the slide.
  EXPECT_GT(Player::thisTransform->position().z, 6.f) << "walked across";
  EXPECT_EQ(counter.entered, 1);
  EXPECT_EQ(counter.left, 1);
}

TEST_F(Capture, LightZonesLightUpWhileThePlayerStandsInThem) {
  ShippedPlayer();
  std::string error;
  GameObject* prefab = engine::Prefabs::Load("prefabs/levels/light_zone.json", &error);
  ASSERT_NE(prefab, nullptr) << error;
  GameObject& zone = engine::Instantiate(*prefab);
  zone.transform().SetPosition(Vector3(10, 0, 0));
  // Taken by position: the zone's first child is the object that lights up.
  GameObject& glow = zone.transform().GetChild(0)->gameObject();
  Step();
  EXPECT_FALSE(glow.activeSelf());
  zone.transform().SetPosition(Vector3(0, 0, 0));
  Step();
  EXPECT_TRUE(glow.activeSelf());
  zone.transform().SetPosition(Vector3(10, 0, 0));
  Step();
  EXPECT_FALSE(glow.activeSelf());
}

TEST_F(Capture, TheTeleportEffectShowsOnlyWhileTheTeleportersAreUnlocked) {
  Player& player = ShippedPlayer();
  // The index follows the order of children in the player prefab. The name check right after it
  // stops the test if that order changes, before a wrong object is examined.
  GameObject& effect = player.transform().GetChild(7)->gameObject();
  ASSERT_EQ(effect.name, "TeleportEffect");
  std::string error;
  GameObject* prefab = engine::Prefabs::Load("prefabs/levels/teleporter.json", &error);
  ASSERT_NE(prefab, nullptr) << error;
  GameObject& base = engine::Instantiate(*prefab);
  // One frame on the player and one frame ten units away, so every call is a complete touch and
  // the next call starts a new one.
  auto stepOn = [&] {
    base.transform().SetPosition(Vector3(0, 0, 0));
    Step();
    base.transform().SetPosition(Vector3(10, 0, 0));
    Step();
  };
  base.transform().SetPosition(Vector3(10, 0, 0));
  Step();
  Teleport::teleportLock = true;
  stepOn();
  EXPECT_FALSE(effect.activeSelf()) << "locked: no effect";
  Teleport::teleportLock = false;
  stepOn();
  EXPECT_TRUE(effect.activeSelf());
  auto* particles = effect.GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  Step(60);  // the burst is over
  EXPECT_FALSE(particles->isPlaying());
  Teleport::teleportLock = false;  // the touch before sent the player on, which locked them
  stepOn();
  EXPECT_TRUE(particles->isPlaying()) << "already shown: replayed";
}

TEST_F(Capture, ThePKeyPunchesTheAirOnlyInTheDevelopmentBuild) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "normal play");
    Restart();
    // Set before the player is made, so the switch already holds in its first frame.
    engine::Input::SetDevShortcuts(dev);
    ShippedPlayer();
    engine::LogCapture log;
    // No seeker is around, so a punch can only come from the key. Comparing with dev checks both
    // directions, and the 40 frames after the first outlast the 30-frame punch.
    engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::P, true});
    Step();
    EXPECT_EQ(CurrentState() == "Punch", dev);
    Step(40);
    EXPECT_EQ(log.Contains("Done Slashed"), dev);
  }
}

TEST_F(Capture, TheAuraComesWithTheFirstEffectAndGoesWithTheLastOneNotForAPuddle) {
  GameObject& aura = world->CreateGameObject("BuffAura");
  // Kept inactive while the particle system is added and made to loop, so it is fully set up when
  // first activated. Looping matters because the test expects the aura to go on playing until the
  // last effect ends.
  aura.SetActive(false);
  auto& particles = aura.AddComponent<engine::ParticleSystem>();
  particles.looping = true;
  aura.SetActive(true);
  VFXController::buffEffectStatic = &aura;
  Player& player = ShippedPlayer();
  // Gives false both when no aura has been made yet and when one exists but has stopped.
  auto playing = [&] {
    auto* made = player.buffEffect ? player.buffEffect->GetComponent<engine::ParticleSystem>() : nullptr;
    return made && made->isPlaying();
  };
  Player::ActiveSlow();
  Step();
  EXPECT_FALSE(player.buffEffect) << "a puddle is no power-up";
  Player::SpeedUp();
  Step();
  ASSERT_TRUE(player.buffEffect);
  // Kept only to compare addresses later: the same address after the aura has stopped and started
  // again means the object was reused.
  const GameObject* first = player.buffEffect.get();
  EXPECT_EQ(&player.buffEffect->transform().parent()->gameObject(), &player.gameObject());
  EXPECT_TRUE(playing());
  // The second effect begins before the first one ends, so there is no moment without an effect
  // and the aura must not stop in between.
  Player::canJumpHigher = true;
  Player::EndSpeedUp();
  Step();
  EXPECT_TRUE(playing()) << "one effect still runs";
  Player::canJumpHigher = false;
  Step();
  EXPECT_FALSE(playing());
  EXPECT_FALSE(player.didActivateAura);
  Player::BecomeInvisible();
  Step();
  EXPECT_TRUE(playing());
  EXPECT_EQ(player.buffEffect.get(), first) << "made once, then replayed";
}

TEST_F(Capture, InTheBonusLevelThePlayerHasItsBodyAndTheHiderModelFromItsFirstFrame) {
  // The mode is set before the prefab is instantiated, and no role switch is called here. The
  // controller is still off right after Instantiate(), so the single Step() has to turn it on and
  // choose the hider model.
  Player::playMode = Player::PlayMode::BONUS;
  Floor();
  std::string error;
  GameObject* prefab = engine::Prefabs::Load("prefabs/player/player.json", &error);
  ASSERT_NE(prefab, nullptr) << error;
  GameObject& object = engine::Instantiate(*prefab);
  EXPECT_FALSE(Player::controller->enabled());
  Step();
  EXPECT_TRUE(Player::controller->enabled());
  EXPECT_TRUE(object.transform().Find("HiderModel")->gameObject().activeSelf());
  EXPECT_FALSE(object.transform().Find("SeekerModel")->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
