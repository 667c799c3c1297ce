// The round's state: the character lists rebuilt at round start from the level's groups (the
// player first, by the "Partner" and "Head" name rules, switched-off members included) and then
// kept by name; the round's gold; the revive with invisibility and its countdown.
#include "game/levels/level_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "engine/ui/text.h"
#include "game/camera/camera_fusion.h"
#include "game/core/stored_prefs.h"
#include "game/levels/hiders_remain.h"
#include "game/levels/levels_manager.h"
#include "game/levels/timer.h"
#include "game/player/player.h"
#include "game/world/gold_collected_show.h"
#include "round_fixture.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// Turns a list into plain names so that a test can compare order, duplicates and content in one
// check. An entry whose reference has become empty reads "(gone)" instead of being followed.
Names NamesOf(const CharacterList& list) {
  Names names;
  for (const engine::Ref<engine::GameObject>& entry : list) names.push_back(entry ? entry->name : "(gone)");
  return names;
}

// Puts one LevelManager into the round that RoundTest builds. Most of what the tests read is
// class-wide (the lists, the gold, the player's flags), so a test that runs several cases sets
// these values again for each one.
class LevelManagerTest : public testing::RoundTest {
 protected:
  // The holder is switched off while the component is added and given its player. It is switched
  // on last, so the component never comes on without a player.
  void SetUp() override {
    RoundTest::SetUp();
    engine::GameObject& holder = world().CreateGameObject("LevelManager");
    holder.SetActive(false);
    manager_ = &holder.AddComponent<LevelManager>();
    manager_->player = player_;
    holder.SetActive(true);
  }

  // A level whose groups hold members that do not count next to those that do.
  engine::GameObject& MixedLevel() {
    // The level hangs under the fixture's levels object and is made the current level by hand at
    // the end, since no level activation runs in this test.
    engine::GameObject& level = world().CreateGameObject("LEVEL 3", &levels_->transform());
    // Group numbers its members from 1, so this one brings "Partner 1" and "Partner 2". "Cage 1"
    // beside them lacks the word "Partner" and must not turn up in a list.
    engine::GameObject& hiders = Group(level, "Partners", "Partner", 2);
    Child(hiders, "Cage 1");
    Child(hiders, "Partner 3").SetActive(false);
    engine::GameObject& seekers = Group(level, "Enemies3", "Head", 1);
    Child(seekers, "Partner of no one");  // not a "Head": seekers need that word
    Child(seekers, "Head 2").SetActive(false);
    Group(level, "Coins", "Partner coin", 1);  // not a hiders' group
    // A second seekers' group. Its "Head 1" repeats a name from "Enemies3", so the expected heads
    // end in "Head 1", "Head 2", "Head 1": groups are added one after another and equal names are
    // kept.
    Group(level, "Enemies extra", "Head", 1);
    LevelsManager::currentLevelStatic = &level;
    return level;
  }

  LevelManager* manager_ = nullptr;
};

// The role the player has and the two lists the rebuild must give for it. "Player" stands first in
// exactly one of them.
struct RebuildCase {
  bool playerIsHider;
  Names targets;
  Names heads;
};

// Both cases run on the same level and the same class-wide lists. The second case therefore also
// shows that a rebuild replaces the old content: "Player" leaves the targets and appears among the
// heads.
TEST_F(LevelManagerTest, TheRebuildTakesThePlayerFirstThenTheGroupsInChildOrder) {
  MixedLevel();
  for (const RebuildCase& c :
       {RebuildCase{true, {"Player", "Partner 1", "Partner 2", "Partner 3"}, {"Head 1", "Head 2", "Head 1"}},
        RebuildCase{false, {"Partner 1", "Partner 2", "Partner 3"}, {"Player", "Head 1", "Head 2", "Head 1"}}}) {
    SCOPED_TRACE(c.playerIsHider ? "as hider" : "as seeker");
    LevelsManager::isPlayerHider = c.playerIsHider;
    // The gold and the reset flag get values that differ from the expected ones, so the checks
    // below can only pass if the rebuild itself wrote them.
    LevelManager::goldCollectedInLevel = 7;
    HidersRemain::isGameReset = false;
    // This only places the request; the lists are rebuilt in the step that follows.
    LevelManager::UnlockResetCharacterList();
    Step();
    EXPECT_EQ(NamesOf(*LevelManager::freeTargets), c.targets);
    EXPECT_EQ(NamesOf(*LevelManager::activeHeads), c.heads);
    EXPECT_FALSE(LevelManager::isLevelTransit);
    EXPECT_TRUE(HidersRemain::isGameReset) << "the icons are redrawn from the new list";
    EXPECT_EQ(LevelManager::goldCollectedInLevel, 0);
  }
}

// The class-wide list and the manager's start list are one shared object, not two equal copies, so
// a change made through either is seen through both.
TEST_F(LevelManagerTest, TheClassWideListsAreTheStartListsThemselves) {
  MixedLevel();
  LevelsManager::isPlayerHider = true;
  LevelManager::UnlockResetCharacterList();
  Step();
  EXPECT_EQ(LevelManager::freeTargets, manager_->startTargets);
  EXPECT_EQ(LevelManager::activeHeads, manager_->startHeads);
  // Caught through the class-wide call, read through the member: four names become three. A
  // rebuild in the next step would bring the player back and make four again.
  LevelManager::CatchTarget(*player_);
  EXPECT_EQ(NamesOf(*manager_->startTargets), (Names{"Partner 1", "Partner 2", "Partner 3"}));
  Step();
  EXPECT_EQ(manager_->startTargets->size(), 3u) << "no rebuild without the request";
}

// One change to the free targets, with the names before and after it.
struct ListCase {
  const char* what;
  Names before;
  // A plain function pointer, so the lambdas in the table cannot capture anything; they work on
  // the class-wide lists and on the object passed in.
  void (*change)(engine::GameObject& named);
  Names after;
};

// Removal takes one entry per call, counted from the front: from A, B, A the first catch leaves B,
// A and the second leaves B. Freeing adds at the end without looking for an equal name.
TEST_F(LevelManagerTest, ListsChangeByNameAndTheFirstMatchGoes) {
  const ListCase cases[] = {
      {"catch removes the first of two equal names", {"A", "B", "A"},
       [](engine::GameObject& a) { LevelManager::CatchTarget(a); }, {"B", "A"}},
      {"a second catch takes the other", {"A", "B", "A"},
       [](engine::GameObject& a) { LevelManager::CatchTarget(a); LevelManager::CatchTarget(a); }, {"B"}},
      {"catching one not on the list changes nothing", {"B", "C"},
       [](engine::GameObject& a) { LevelManager::CatchTarget(a); }, {"B", "C"}},
      {"freeing does not check for duplicates", {"A"},
       [](engine::GameObject& a) { LevelManager::FreeTarget(a); }, {"A", "A"}},
      {"freeing appends at the end", {"B"},
       [](engine::GameObject& a) { LevelManager::CatchTarget(a); LevelManager::FreeTarget(a); }, {"B", "A"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is class-wide and still holds the previous case's names.
    LevelManager::freeTargets->clear();
    // Other objects with the same names: membership goes by name, not by object.
    for (const std::string& name : c.before) LevelManager::freeTargets->emplace_back(&world().CreateGameObject(name));
    // This object is itself never in the starting list, so a removal that compared objects instead
    // of names would leave every list unchanged.
    engine::GameObject& a = world().CreateGameObject("A");
    c.change(a);
    EXPECT_EQ(NamesOf(*LevelManager::freeTargets), c.after);
  }
}

// Two objects share one name, and the calls go through both the object and the transform
// overloads, which must act on the same list.
TEST_F(LevelManagerTest, HeadsAreKilledAndResurrectedByNameAndMembershipAsksByName) {
  engine::GameObject& head = world().CreateGameObject("Head 1");
  engine::GameObject& twin = world().CreateGameObject("Head 1");
  // The two calls add two entries named "Head 1". Killing the twin, which was never added, takes
  // away one of them, and the last kill takes the other.
  LevelManager::ResurrectHead(head);
  LevelManager::ResurrectHead(head.transform());
  EXPECT_TRUE(LevelManager::DoBelongToActiveHeads(twin));
  LevelManager::KillHead(twin);
  EXPECT_TRUE(LevelManager::DoBelongToActiveHeads(head)) << "the second entry is still there";
  LevelManager::KillHead(head.transform());
  EXPECT_FALSE(LevelManager::DoBelongToActiveHeads(head));
  EXPECT_FALSE(LevelManager::DoBelongToFreeTarget(head)) << "the lists are apart";
}

// Each amount goes to two places: the round's sum goes 10, 60, 40, while the stored total goes
// from 100 through 110 and 160 to 140. Negative amounts are subtracted from both.
TEST_F(LevelManagerTest, GoldGoesIntoTheRoundsSumAndAtOnceIntoTheWallet) {
  StoredPrefs::Write(Keys::CurrentGoldCollected, 100);
  LevelManager::UpdateGold(10);
  EXPECT_EQ(LevelManager::goldCollectedInLevel, 10);
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentGoldCollected), 110) << "no counter on screen: the store alone";

  engine::GameObject& counter = world().CreateGameObject("GoldCollected");
  // Kept off until the text stands beside the counter component, which takes the stored 110 when
  // it comes on.
  counter.SetActive(false);
  counter.AddComponent<engine::Text>();
  GoldCollectedShow& wallet = counter.AddComponent<GoldCollectedShow>();
  counter.SetActive(true);
  EXPECT_EQ(wallet.goldCollected, 110);
  LevelManager::UpdateGold(50);
  LevelManager::UpdateGold(-20);
  EXPECT_EQ(LevelManager::goldCollectedInLevel, 40);
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentGoldCollected), 140);
  EXPECT_EQ(wallet.goldCollected, 140);
  // The counter lags behind the store: it counts from the total the first call left.
  EXPECT_EQ(counter.GetComponent<engine::Text>()->text, "160");
  // Steps a sixtieth of a second at a time through the whole counting effect, with 0.05 seconds to
  // spare, after which the text must have reached the stored total.
  for (float t = 0.f; t <= wallet.effectDuration + 0.05f; t += 1.f / 60.f) Step();
  EXPECT_EQ(counter.GetComponent<engine::Text>()->text, "140");
}

// The two ways a round is lost: a hider is caught, a seeker runs out of time.
struct ReviveCase {
  bool playerIsHider;
  bool caught;
};

// The order of the checks matters: the state right after the revive, then just before the
// countdown ends, then just after it.
TEST_F(LevelManagerTest, TheInvisibleReviveReleasesOrAddsTimeAndTheInvisibilityEndsAfterItsDuration) {
  for (const ReviveCase& c : {ReviveCase{true, true}, ReviveCase{false, false}}) {
    SCOPED_TRACE(c.playerIsHider ? "caught hider" : "seeker out of time");
    LevelsManager::isPlayerHider = c.playerIsHider;
    Player::isCaught = c.caught;
    Timer::gameplayTimerActive = false;
    Timer::isPlayerPlayingAsSeekerAndWantToRevive = false;
    CameraFusion::isGameStarting = false;
    Player::thisTransform = &player_->transform();
    // The list of the player's own role, held by reference, so later checks see what the revive
    // and the end of the countdown do to it.
    CharacterList& ownList = c.playerIsHider ? *LevelManager::freeTargets : *LevelManager::activeHeads;
    ownList.clear();
    if (!c.caught) ownList.emplace_back(player_);  // a caught hider is off the free targets already
    engine::LogCapture log;
    manager_->ReviveWithInvisibility();
    EXPECT_TRUE(ownList.empty()) << "invisible, the player is off its role's list";
    EXPECT_FALSE(Player::isCaught);
    // Has to be asked before the countdown ends, because the closing message "Player is not
    // invisible anymore" contains the same words.
    EXPECT_EQ(log.Contains("Player is not invisible", engine::LogLevel::Info), c.playerIsHider);
    EXPECT_EQ(Timer::isPlayerPlayingAsSeekerAndWantToRevive, !c.playerIsHider);
    EXPECT_TRUE(Timer::gameplayTimerActive) << "the gameplay countdown runs on";
    EXPECT_TRUE(CameraFusion::isGameStarting) << "the camera may move again";
    EXPECT_TRUE(Player::isInvisible);

    // Stops two frames short of the duration at 60 frames a second; the three steps after it go
    // past the end, which leaves room for rounding.
    Step(static_cast<int>(manager_->durationInvisible * 60.f) - 2);
    EXPECT_TRUE(Player::isInvisible);
    Step(3);
    EXPECT_FALSE(Player::isInvisible);
    EXPECT_TRUE(log.Contains("Player is not invisible anymore", engine::LogLevel::Info));
    EXPECT_FLOAT_EQ(manager_->timerInvisible, manager_->durationInvisible) << "the next one starts afresh";
    EXPECT_EQ(NamesOf(ownList), (Names{"Player"})) << "and back on it";
  }
}

// Covers the manager going off in the middle of a countdown, when no further step will finish it.
TEST_F(LevelManagerTest, SwitchingTheRoundStateOffAndOnEndsTheInvisibilityAndClearsTimedStates) {
  manager_->MakePlayerInvisible();
  // One second of countdown. Had the invisibility ended by now, its timer would be full again and
  // the next check would fail, so the duration has to be longer than this.
  Step(60);
  EXPECT_LT(manager_->timerInvisible, manager_->durationInvisible);
  Player::isPoweredUp = Player::canSeeThroughWall = Player::isSlowed = true;
  // Going off ends the invisibility at once, without a step; coming on again must find a full
  // timer. The three timed flags are only checked after both switches.
  manager_->gameObject().SetActive(false);
  EXPECT_FALSE(Player::isInvisible);
  manager_->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(manager_->timerInvisible, manager_->durationInvisible);
  EXPECT_FALSE(Player::isPoweredUp);
  EXPECT_FALSE(Player::canSeeThroughWall);
  EXPECT_FALSE(Player::isSlowed);
}

// The reset works within the call itself: no step follows it, unlike the list rebuild, which is a
// request.
TEST_F(LevelManagerTest, TheResetClearsTheRoundFlagsOfThePlayer) {
  Player::isChasing = Player::isCaught = Player::isPoweredUp = true;
  LevelManager::ResetLevel();
  EXPECT_FALSE(Player::isChasing);
  EXPECT_FALSE(Player::isCaught);
  EXPECT_FALSE(Player::isPoweredUp);
}

}  // namespace
}  // namespace game
