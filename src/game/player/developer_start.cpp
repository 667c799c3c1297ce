#include "game/player/developer_start.h"

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/command_line.h"
#include "game/bonus/bonus_developer_start.h"
#include "game/camera/camera_fusion.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_start.h"
#include "game/levels/levels_manager.h"
#include "game/npc/partner.h"
#include "game/player/player.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

constexpr const char* kLevelPrefix = "LEVEL ";
constexpr const char* kSpawnPoint = "SpawnPoint";
constexpr const char* kCameraHolder = "CameraHolder";

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

ENGINE_COMPONENT(DeveloperStart) {}

void DeveloperStart::Update() {
  if (!engine::Input::devShortcuts() || !engine::Input::GetKeyDown(engine::KeyCode::U)) return;
  // Its own flag: in the seeker role the power-up is a speed-up and leaves `isPoweredUp` alone.
  poweredUp = !poweredUp;
  poweredUp ? Player::PowerUp() : Player::EndPowerUp();
}

void DeveloperStart::Start() {
  if (Player::playMode == Player::PlayMode::NORMAL && BonusDeveloperStart::StartIfAsked()) return;
  const std::optional<int> level = engine::CommandLine::GetInt("level");
  const std::optional<std::string> role = engine::CommandLine::GetString("role");
  if (!level && !role) return;
  const LevelsManager* levels = engine::FindObjectOfType<LevelsManager>();
  if (!levels) {
    const engine::Scene* scene = gameObject().scene();
    engine::log::Error("--level/--role: the scene \"" + (scene ? scene->name() : std::string()) +
                       "\" has no level-progression object; nothing to start");
    return;
  }
  if (level) {
    const std::string name = kLevelPrefix + std::to_string(*level);
    if (OpenLevel(*levels, name)) {
      // Shown by its own number for this run; the saved progress keeps its own.
      LevelsManager::currentLevelToShow = *level;
      engine::log::Info("Developer start: level " + name + ", shown as level " +
                        std::to_string(*level));
    } else {
      // Asked for on the command line: playing another level instead would hide the mistake.
      std::string known;
      for (const engine::Transform* child : levels->transform().children()) {
        if (child->gameObject().name.starts_with(kLevelPrefix)) {
          known += (known.empty() ? "" : ", ") + child->gameObject().name;
        }
      }
      engine::Application::Fail(engine::Application::kExitUsage,
                                "--level " + std::to_string(*level) + ": the game has no " + name +
                                    "; its levels are " + (known.empty() ? "none" : known));
      return;
    }
  }
  if (!role) return;
  if (*role != "hider" && *role != "seeker") {
    engine::log::Error("--role: \"" + *role + "\" is neither \"hider\" nor \"seeker\"");
    return;
  }
  const engine::GameObject* current = LevelsManager::currentLevelStatic.get();
  if (!current) {
    engine::log::Error("--role: no level is active to play in");
    return;
  }
  PlaceAtSpawnPoint(*current);
  // The camera stays where the scene starts it, riding on the player, instead of going to the
  // level's viewpoint.
  CameraFusion::LockSetUpCamera();
  Play(*role == "seeker");
}

bool DeveloperStart::OpenLevel(const LevelsManager& levels, const std::string& name) {
  engine::GameObject* wanted = nullptr;
  for (engine::Transform* child : levels.transform().children()) {
    if (child->gameObject().name == name) {
      wanted = &child->gameObject();
      break;
    }
  }
  if (!wanted) return false;
  engine::GameObject* current = LevelsManager::currentLevelStatic.get();
  if (current == wanted && wanted->activeSelf()) return true;
  if (current) current->SetActive(false);
  wanted->SetActive(true);  // its level start makes it the current level
  return true;
}

void DeveloperStart::PlaceAtSpawnPoint(const engine::GameObject& level) {
  const engine::Transform* spawn = level.transform().Find(kSpawnPoint);
  if (!spawn) {
    engine::log::Warning("--role: \"" + level.name + "\" has no " + kSpawnPoint +
                         "; the player starts where it stands");
    return;
  }
  transform().SetPositionAndRotation(spawn->position(), spawn->rotation());
}

void DeveloperStart::Play(bool asSeeker) {
  // What role selection, the announcement and the camera's arrival would do, all at once.
  asSeeker ? Player::UnlockMakePlayerSeeker() : Player::UnlockMakePlayerHider();
  // The role request is served in the player's next update; the round's screen, shown below,
  // picks its role mask now.
  LevelsManager::isPlayerHider = !asSeeker;
  Player::ActivateGameStarted();
  Player::controllable = true;
  LevelsManager::isLevelPlaying = true;
  LevelStart::UnlockLevelStart();
  LevelManager::UnlockResetCharacterList();
  // The hiders are out and a seeker hunts at once, without waiting for the countdowns.
  Partner::isAction = true;
  if (asSeeker) Player::StartChasing();
  SetActive(UIController::mainMenuUIStatic, false);
  SetActive(UIController::inGameUIStatic, true);
  UsePlayerCamera();
}

void DeveloperStart::UsePlayerCamera() {
  const engine::Transform* holder = transform().Find(kCameraHolder);
  engine::Camera* own = holder && holder->childCount() > 0
                            ? holder->GetChild(0)->gameObject().GetComponent<engine::Camera>()
                            : nullptr;
  if (!own) {
    engine::log::Warning("--role: the player has no camera under its " + std::string(kCameraHolder) +
                         "; the scene's camera stays");
    return;
  }
  for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>()) {
    if (camera != own && !camera->targetTexture) camera->SetEnabled(false);
  }
  own->SetEnabled(true);
}

}  // namespace game
