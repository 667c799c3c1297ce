#include "game/bot/bot.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_manager.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/core/enums.h"
#include "game/core/stored_keys.h"
#include "game/core/stored_prefs.h"
#include "game/levels/levels_manager.h"
#include "game/levels/timer.h"
#include "game/npc/partner.h"
#include "game/player/player.h"
#include "game/ui/ui_controller.h"

namespace game::bot {
namespace {

// Before the input poll: what the bot decides from the last frame's picture applies in this one.
constexpr int kBeforeThePoll = -1;
// A tutorial page closes on a click anywhere; the bot reads it this long first.
constexpr float kTutorialReadSeconds = 1.f;
constexpr float kEarliestPauseSeconds = 3.f;
constexpr float kLatestPauseSeconds = 12.f;
// Screens are looked at every few frames, as a person glances: finding the buttons is not free.
constexpr int kLookFrames = 3;
constexpr const char* kEscapePoints = "EscapePointManager";

int Gold() { return StoredPrefs::Read(Keys::CurrentGoldCollected); }

bool Shown(const engine::Ref<engine::GameObject>& object) { return IsShown(object); }

}  // namespace

Bot::Bot(engine::World& world, BotSettings settings)
    : world_(world),
      settings_(settings),
      random_(settings.seed),
      round_(random_, settings.play),
      screens_(random_, settings.screens) {
  screens_.WantRole(settings_.hider);
  // The poll must be there before the bot's step, or the first events would wait a frame.
  world_.service<engine::InputSystem>();
  callback_ = world_.AddPhaseCallback(engine::FramePhase::Input, kBeforeThePoll, [this] { Step(); });
}

Bot::~Bot() { world_.RemovePhaseCallback(callback_); }

SessionReport Bot::Report() const {
  SessionReport report;
  report.rounds = rounds_;
  report.bonusRuns = bonusRuns_;
  report.gold = Gold() - startGold_;
  report.keys = StoredPrefs::Read(Keys::numberOfKeysCollected);
  report.frames = world_.time().frameCount;
  report.simulatedSeconds = world_.time().unscaledTime;
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  return report;
}

engine::GameObject* Bot::CanvasChild(const char* name) {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  engine::Transform* child = canvas ? canvas->transform().Find(name) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

bool Bot::PlayingNow() const {
  return Player::controllable && LevelsManager::isLevelPlaying && !Timer::endGame &&
         !Shown(UIController::settingUIStatic);
}

void Bot::Step() {
  if (!begun_) {
    begun_ = true;
    startGold_ = Gold();
  }
  if (done_) return;
  if (FollowTheBonusLevel()) return;
  FollowTheRound();
  if (done_) return;

  if (PlayingNow()) {
    round_.Step(input_);
    if (pauseAtSeconds_ >= 0.f && current_.seconds >= pauseAtSeconds_) {
      // The round's settings button, read and pressed like any other.
      screens_.AskForPause();
      if (screens_.Step(input_, PressableButtons())) pauseAtSeconds_ = -1.f;
    }
    return;
  }
  input_.LetGo();
  if (engine::Time::frameCount() % kLookFrames != 0) return;
  const bool tutorial = Shown(UIController::tutorial0UIStatic) || Shown(UIController::tutorial1UIStatic) ||
                        Shown(UIController::tutorial2UIStatic);
  const std::vector<ScreenButton> shown = PressableButtons();
  const bool advertisement = std::any_of(shown.begin(), shown.end(), ScreenPlay::IsAdvertisementClose);
  if (tutorial && !advertisement) {
    tutorialSeconds_ += engine::Time::unscaledDeltaTime() * kLookFrames;
    if (tutorialSeconds_ >= kTutorialReadSeconds) {
      tutorialSeconds_ = 0.f;
      input_.Click(engine::Vector2(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f));
    }
    return;
  }
  tutorialSeconds_ = 0.f;
  screens_.Step(input_, shown);
}

bool Bot::FollowTheBonusLevel() {
  const bool inBonus = engine::SceneManager::GetActiveScene().buildIndex() == static_cast<int>(SCENE_INDEX::Bonus);
  if (inBonus && !inBonus_) goldBeforeBonus_ = Gold();
  if (!inBonus && inBonus_) {
    const int gold = Gold() - goldBeforeBonus_;
    bonusRuns_.push_back(gold);
    if (onBonus) onBonus(gold);
  }
  inBonus_ = inBonus;
  if (!inBonus) return false;
  const engine::GameObject* exits = engine::GameObject::Find(kEscapePoints);
  const engine::Transform* exit = exits && exits->transform().childCount() > 0 ? exits->transform().GetChild(0) : nullptr;
  if (BonusLevelManager::isGameStarted && exit) {
    round_.RunTo(input_, exit->position());
    return true;
  }
  input_.LetGo();
  if (engine::Time::frameCount() % kLookFrames == 0) screens_.Step(input_, PressableButtons());
  return true;
}

void Bot::FollowTheRound() {
  const bool playing = LevelsManager::isLevelPlaying && Player::controllable;
  if (playing && !wasPlaying_ && !resultSeen_) {
    // A new round: what it is, and the wallet before it.
    const engine::GameObject* level = LevelsManager::currentLevelStatic.get();
    current_ = RoundRecord{};
    current_.level = level ? level->name : std::string();
    current_.shownLevel = LevelsManager::currentLevelToShow;
    goldAtStart_ = Gold();
    if (level) round_.Begin(*level);
    std::uniform_real_distribution<float> when(kEarliestPauseSeconds, kLatestPauseSeconds);
    const float at = when(random_);
    pauseAtSeconds_ = std::bernoulli_distribution(settings_.pauseRate)(random_) ? at : -1.f;
  }
  wasPlaying_ = playing;
  if (playing) current_.hider = LevelsManager::isPlayerHider;
  if (Timer::gameplayTimerActive && !Timer::endGame) current_.seconds += engine::Time::deltaTime();

  // The result as the screens tell it; a revive after a defeat plays on to a new result.
  const bool victory = Shown(CanvasChild("VictoryUI"));
  const bool defeat = Shown(CanvasChild("DefeatedUI"));
  if ((victory || defeat) && !resultShown_) {
    // Each time a result screen comes up: after a revive the round played on to a new one.
    resultSeen_ = true;
    current_.won = victory;
    goldAtResult_ = Gold();
    CountCages();
  }
  resultShown_ = victory || defeat;
  if (resultSeen_ && Shown(UIController::mainMenuUIStatic)) FinishRound();
}

void Bot::CountCages() {
  const engine::GameObject* level = LevelsManager::currentLevelStatic.get();
  current_.hiders = current_.caged = 0;
  for (const Partner* hider : level ? level->GetComponentsInChildren<Partner>(true) : std::vector<Partner*>{}) {
    ++current_.hiders;
    current_.caged += hider->isCaught ? 1 : 0;
  }
}

void Bot::FinishRound() {
  resultSeen_ = false;
  current_.roundGold = goldAtResult_ - goldAtStart_;
  current_.reward = Gold() - goldAtResult_;
  rounds_.push_back(current_);
  if (onRound) onRound(current_);
  if (static_cast<int>(rounds_.size()) < settings_.levels) return;
  done_ = true;
  input_.LetGo();
  if (settings_.quitWhenDone) engine::Application::Quit();
}

}  // namespace game::bot
