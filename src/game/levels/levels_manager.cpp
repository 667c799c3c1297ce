/*
 * Switches the levels of the gameplay scene by activating and deactivating direct children looked
 * up by name. Enabling clears old requests, repairs the stored level records and activates the
 * stored level; after that, Update serves the class-wide request flags one after another and
 * clears them. Going on to the next level derives its name from the number in the current one,
 * stores the result and then activates it. These switches work on currentLevel, the copy Update
 * takes at the start of a step, so it stays the same through a whole switch even if
 * currentLevelStatic changes on the way.
 */
#include "game/levels/levels_manager.h"

#include <charconv>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "game/core/game_manager.h"
#include "game/core/stored_prefs.h"
#include "game/levels/level_buttons.h"
#include "game/npc/enemy.h"
#include "game/player/player.h"
#include "game/services/sfx_manager.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

// The trailing blank matters: LevelNumber reads what follows the last blank, and GetNextLevel
// appends the number straight to this prefix.
constexpr const char* kLevelPrefix = "LEVEL ";
constexpr const char* kFirstLevel = "LEVEL 1";
// After the last level the game goes on from here; the levels before it are played once.
constexpr const char* kWrapAroundLevel = "LEVEL 6";
// Names of direct children, compared exactly; when no child has the name, the switch does nothing.
constexpr const char* kTimer = "Timer";
constexpr const char* kLevelManager = "LevelManager";

// The number after a level name's last blank; 0 when that is not a number.
int LevelNumber(const std::string& name) {
  const size_t blank = name.rfind(' ');
  // A name without a blank is read from its start, so "12" gives 12 just as "LEVEL 12" does.
  std::string_view digits = std::string_view(name).substr(blank == std::string::npos ? 0 : blank + 1);
  // from_chars accepts a minus sign but no plus sign, so one leading plus is dropped by hand.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int number = 0;
  const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The number must reach the end of the name: "LEVEL 7b" stops before the b and gives 0, and so
  // does a number too large for an int.
  return problem == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

void Show(const engine::Ref<engine::GameObject>& screen) {
  if (screen) screen->SetActive(true);
}

}  // namespace

ENGINE_COMPONENT(LevelsManager) { t.base<QdMonobehavior>(); }
ENGINE_STATICS(LevelsManager);

// Puts the class-wide state back to its defaults; a static added to the class has to be added here
// too, or it keeps its old value.
void LevelsManager::ResetStatics() {
  luckyWheelUnlockTime = {};
  currentLevelStatic = nullptr;
  doResetTimer = false;
  doTurnOffTimer = false;
  doTurnOnTimer = false;
  doResetLevel = false;
  doGoToNextLevel = false;
  doResetLevelManager = false;
  hasGoneFiveLevel = false;
  hasGoneFourLevel = false;
  isPlayerHider = false;
  isLevelPlaying = false;
  currentLevelToShow = 0;
}

void LevelsManager::LevelRestart() {
  Player::Released();
  Player::EndChasing();
  Enemy::EndAction();
}

void LevelsManager::OnEnable() {
  // A time scale left at another value, 0 for example, would otherwise last into this level.
  engine::Time::SetTimeScale(1.f);
  // 0 stands for no stored number; the shown number counts from 1.
  if (StoredPrefs::Read(Keys::CurrentLevelToShow) == 0) StoredPrefs::Write(Keys::CurrentLevelToShow, 1);
  currentLevelToShow = StoredPrefs::Read(Keys::CurrentLevelToShow);
  // A record without the prefix, an empty one included, becomes the first level. One that has the
  // prefix but names no existing level passes here and is dealt with in
  // ActivateCurrentActiveLevel.
  if (StoredPrefs::Read(Keys::CurrentLevel).find(kLevelPrefix) == std::string::npos) {
    StoredPrefs::Write(Keys::CurrentLevel, kFirstLevel);
  }
  // The flags are class-wide and outlive the component, so requests left from before are dropped.
  // The timer switch-off is the one request raised here, and the next Update serves it.
  doResetTimer = false;
  doTurnOffTimer = true;
  doTurnOnTimer = false;
  doResetLevel = false;
  doGoToNextLevel = false;
  doResetLevelManager = false;
  hasGoneFiveLevel = false;
  Player::playMode = Player::PlayMode::NORMAL;
  LoadLevel();
  LoadLuckyWheelUnlockTime();
  StoredPrefs::Save();
}

void LevelsManager::OnDisable() {
  StoredPrefs::Write(Keys::LuckyWheelUnlockTime, luckyWheelUnlockTime.ToRoundTripString());
  StoredPrefs::Save();
}

void LevelsManager::LoadLuckyWheelUnlockTime() {
  const std::string stored = StoredPrefs::Read(Keys::LuckyWheelUnlockTime);
  // An empty record is replaced silently, an unreadable one with a warning; both end with the
  // current time in memory and in the store.
  if (!stored.empty()) {
    if (const std::optional<engine::DateTime> moment = engine::DateTime::Parse(stored)) {
      luckyWheelUnlockTime = *moment;
      return;
    }
    engine::log::Warning("LevelsManager: the stored lucky wheel unlock time \"" + stored +
                         "\" is not a date-time; the free spin opens now");
  }
  luckyWheelUnlockTime = engine::DateTime::Now();
  StoredPrefs::Write(Keys::LuckyWheelUnlockTime, luckyWheelUnlockTime.ToRoundTripString());
  engine::log::Info("111111111");
}

// Each flag is cleared after its step has run, so the same request raised again during that step
// is dropped, while one for a later step is still served in this frame. Off comes before on: with
// both timer requests raised, the timer ends up on.
void LevelsManager::Update() {
  currentLevel = currentLevelStatic;
  if (doResetTimer) {
    ResetTimer();
    doResetTimer = false;
  }
  if (doTurnOffTimer) {
    TurnOffTimer();
    doTurnOffTimer = false;
  }
  if (doTurnOnTimer) {
    TurnOnTimer();
    doTurnOnTimer = false;
  }
  if (doResetLevel) {
    ResetLevel();
    doResetLevel = false;
  }
  if (doGoToNextLevel) {
    GoToNextLevel();
    doGoToNextLevel = false;
  }
  if (doResetLevelManager) {
    ResetLevelManager();
    doResetLevelManager = false;
  }
  if (engine::Input::devShortcuts()) {
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) {
      engine::log::Info(StoredPrefs::Read(Keys::CurrentLevel));
    }
    // Skips the round: the request a won round raises, served in the next step.
    if (engine::Input::GetKeyDown(engine::KeyCode::N)) NextButton::RequestNextLevel();
  }
}

void LevelsManager::LoadLevel() {
  if (currentLevel) DeactivateCurrentLevel();
  ActivateCurrentActiveLevel();
}

void LevelsManager::DeactivateCurrentLevel() {
  if (currentLevel) SetChildrenActive(currentLevel->name, false);
}

// Takes the level from the preference store, whereas ActivateCurrentLevel switches on the one held
// in currentLevel.
void LevelsManager::ActivateCurrentActiveLevel() {
  std::string stored = StoredPrefs::Read(Keys::CurrentLevel);
  // A saved level this game does not have (an older or damaged record) would leave no level at
  // all on the screen: the first one is played instead, and the record is left as it is.
  if (ChildrenNamed(stored).empty() && !ChildrenNamed(kFirstLevel).empty()) {
    // A damaged record may be very long, so the warning quotes at most its first 40 characters.
    constexpr size_t kShownLength = 40;
    engine::log::Warning("LevelsManager: the saved level \"" + stored.substr(0, kShownLength) +
                         "\" is not in this game; playing " + kFirstLevel);
    stored = kFirstLevel;
  }
  SetChildrenActive(stored, true);
  engine::log::Info("Level " + stored + ", shown as level " + std::to_string(currentLevelToShow));
}

void LevelsManager::ActivateCurrentLevel() {
  if (currentLevel) SetChildrenActive(currentLevel->name, true);
}

engine::GameObject* LevelsManager::GetNextLevel() {
  const int number = LevelNumber(currentLevel ? currentLevel->name : std::string());
  // The test for 0 keeps a name without a number from counting as a multiple. Leaving "LEVEL 20"
  // raises both flags, leaving "LEVEL 8" only the second.
  if (number != 0 && number % 5 == 0) hasGoneFiveLevel = true;
  if (number != 0 && number % 4 == 0) hasGoneFourLevel = true;
  // Widened before the addition, so the largest int does not overflow. With no current level the
  // number is 0 and "LEVEL 1" is wanted.
  const std::string wanted = kLevelPrefix + std::to_string(static_cast<long long>(number) + 1);
  engine::log::Info(wanted);
  std::vector<engine::GameObject*> found = ChildrenNamed(wanted);
  // The shown number keeps rising across the wrap: if "LEVEL 30" is the last one and is shown as
  // 30, "LEVEL 6" follows, shown as 31.
  if (found.empty()) found = ChildrenNamed(kWrapAroundLevel);
  if (found.empty()) {
    engine::log::Error("LevelsManager: there is no " + wanted + " and no " + kWrapAroundLevel +
                       " to continue with; the level stays as it is");
    return nullptr;
  }
  // The shown number stops at the largest it can hold rather than wrap round to a negative one.
  if (currentLevelToShow < std::numeric_limits<int>::max()) ++currentLevelToShow;
  StoredPrefs::Write(Keys::CurrentLevelToShow, currentLevelToShow);
  return found.front();
}

void LevelsManager::ActivateNextLevel() {
  if (engine::GameObject* next = GetNextLevel()) {
    const std::string name = next->name;
    // Stored before the switch, so code that runs as the level comes on already reads the new
    // record. The save also covers the shown number written by GetNextLevel.
    StoredPrefs::Write(Keys::CurrentLevel, name);
    StoredPrefs::Save();
    SetChildrenActive(name, true);
  } else {
    ActivateCurrentLevel();  // rather the same level again than none at all
  }
  if (hasGoneFiveLevel) {
    hasGoneFiveLevel = false;
    Show(UIController::backRoomOfferUIStatic);
    SFXManager::Play("KLV_SFXBackroomOffer");
  }
  const GameManager* manager = GameManager::ExistingInstance();
  // Without a manager or its data the player counts as not rated.
  const bool rated = manager && manager->Data && manager->Data->User.Rated;
  if (hasGoneFourLevel && !hasGoneFiveLevel && !rated) {
    hasGoneFourLevel = false;
    Show(UIController::rateUIStatic);
  }
}

void LevelsManager::TurnOffTimer() { SetChildrenActive(kTimer, false); }
void LevelsManager::TurnOnTimer() { SetChildrenActive(kTimer, true); }
void LevelsManager::TurnOffLevelManager() { SetChildrenActive(kLevelManager, false); }
void LevelsManager::TurnOnLevelManager() { SetChildrenActive(kLevelManager, true); }

void LevelsManager::ResetLevel() {
  DeactivateCurrentLevel();
  ActivateCurrentLevel();
}

void LevelsManager::GoToNextLevel() {
  DeactivateCurrentLevel();
  ActivateNextLevel();
}

// Off and then on, so that the timer's enable step runs afresh and both countdowns start over.
void LevelsManager::ResetTimer() {
  TurnOffTimer();
  TurnOnTimer();
}

void LevelsManager::ResetLevelManager() {
  TurnOffLevelManager();
  TurnOnLevelManager();
}

// The plain pointers follow the order of the children, so front() is the first match. They are
// meant for use at once, before any object is switched.
std::vector<engine::GameObject*> LevelsManager::ChildrenNamed(const std::string& name) const {
  std::vector<engine::GameObject*> found;
  for (engine::Transform* child : transform().children()) {
    if (child->gameObject().name == name) found.push_back(&child->gameObject());
  }
  return found;
}

void LevelsManager::SetChildrenActive(const std::string& name, bool on) {
  // Handles: switching one level runs code that may change the others.
  const std::vector<engine::GameObject*> found = ChildrenNamed(name);
  const std::vector<engine::Ref<engine::GameObject>> targets(found.begin(), found.end());
  for (const engine::Ref<engine::GameObject>& target : targets) {
    if (target) target->SetActive(on);
  }
}

}  // namespace game
