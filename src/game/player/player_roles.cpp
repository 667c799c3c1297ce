// The player's roles and its fate in a round: the role switches and start requests it serves
// each frame, being caught and caged, the release, and what it does on touching things (light
// zones, the punch that knocks a seeker out, the teleport effect).
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/euler.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/levels/hiders_remain.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/levels/timer.h"
#include "game/npc/enemy.h"
#include "game/player/player.h"
#include "game/ui/ui_controller.h"
#include "game/hazards/teleport.h"

namespace game {
namespace {

constexpr std::string_view kHiderModel = "HiderModel";
constexpr std::string_view kSeekerModel = "SeekerModel";
constexpr std::string_view kLightZone = "BrightLight";
constexpr std::string_view kSeeker = "Head";
constexpr std::string_view kTeleBase = "TeleBase";
constexpr const char* kCageTag = "Cage";
constexpr const char* kCaughtSound = "KLV_SFXCaught";
constexpr const char* kPunchState = "Punch";
constexpr int kBaseLayer = 0;
constexpr size_t kTeleportEffectChild = 7;
// The cage hangs this far above the player's feet and stands upright from a template modelled
// lying down.
constexpr float kCageHeight = 2.1f;
constexpr float kCageTilt = -90.f;

bool Contains(const std::string& name, std::string_view word) {
  return name.find(word) != std::string::npos;
}

void SetChildrenActive(engine::GameObject& parent, bool on) {
  // Handles: a child switched on or off may rearrange its siblings.
  std::vector<engine::Ref<engine::GameObject>> children;
  for (engine::Transform* child : parent.transform().children()) children.emplace_back(&child->gameObject());
  for (const engine::Ref<engine::GameObject>& child : children) {
    if (child) child->SetActive(on);
  }
}

void ShowRoleAnnouncement() {
  if (engine::GameObject* announcement = UIController::roleShowUIStatic.get()) announcement->SetActive(true);
}

}  // namespace

void Player::GotCaught() {
  PlaySfx(kCaughtSound);
  if (isCaught) return;
  isCaught = true;
  if (engine::Transform* self = thisTransform.get()) LevelManager::CatchTarget(*self);
  HidersRemain::ActivateChangeStatusToPrisoned();
}

void Player::Released() {
  if (!isCaught) return;
  isCaught = false;
  if (engine::Transform* self = thisTransform.get()) LevelManager::FreeTarget(*self);
  HidersRemain::ActivateChangeStatusToFree();
  Timer::endGame = false;
  engine::GameObject* container = cageContainerStatic.get();
  if (!container) return;
  for (engine::Transform* child : std::vector<engine::Transform*>(container->transform().children())) {
    if (child->gameObject().CompareTag(kCageTag)) engine::Destroy(child->gameObject());
  }
}

void Player::CreateCage() {
  const engine::GameObject* cageTemplate = cageStatic.get();
  engine::GameObject* container = cageContainerStatic.get();
  if (!cageTemplate || !container) {
    engine::log::Error("Player " + gameObject().name + ": no cage or cage parent; the caught player stays uncaged");
    return;
  }
  engine::Instantiate(*cageTemplate, transform().position() + engine::Vector3(0.f, kCageHeight, 0.f),
                      engine::math::Euler(kCageTilt, 0.f, 0.f), &container->transform());
}

void Player::Start() {
  if (playMode == PlayMode::BONUS) StartBonusLevel();
}

void Player::StartBonusLevel() {
  if (controller) controller->SetEnabled(true);
  SetRoleModelsActive(kHiderModel, true);
}

void Player::SetRoleModelsActive(std::string_view role, bool on) {
  // Handles: a model switched on or off may rearrange the player's children.
  std::vector<engine::Ref<engine::GameObject>> models;
  for (engine::Transform* child : transform().children()) {
    if (Contains(child->gameObject().name, role)) models.emplace_back(&child->gameObject());
  }
  for (const engine::Ref<engine::GameObject>& model : models) {
    if (model) model->SetActive(on);
  }
}

void Player::HideRoleModels() {
  SetRoleModelsActive(kSeekerModel, false);
  SetRoleModelsActive(kHiderModel, false);
}

void Player::CheckGameStarting() {
  if (!isGameStarting) return;
  HideRoleModels();
  if (controller) controller->SetEnabled(false);
  isGameStarting = false;
}

void Player::CheckGameStarted() {
  if (!isGameStarted) return;
  if (controller) controller->SetEnabled(true);
  isGameStarted = false;
}

void Player::MakePlayerSeeker() {
  if (lockSeeker) return;
  LevelsManager::isPlayerHider = false;
  SetRoleModelsActive(kSeekerModel, true);
  SetRoleModelsActive(kHiderModel, false);
  transform().SetLocalScale(engine::Vector3(growthScaleSeeker));
  LockMakePlayerSeeker();
  ShowRoleAnnouncement();
}

void Player::MakePlayerHider() {
  if (lockHider) return;
  LevelsManager::isPlayerHider = true;
  SetRoleModelsActive(kHiderModel, true);
  SetRoleModelsActive(kSeekerModel, false);
  transform().SetLocalScale(engine::Vector3(growthScaleHider));
  LockMakePlayerHider();
  ShowRoleAnnouncement();
}

void Player::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (Contains(object.name, kLightZone)) SetChildrenActive(object, true);
  if (LevelsManager::isPlayerHider && isPoweredUp && Contains(object.name, kSeeker)) Punch(&object);
  if (Contains(object.name, kTeleBase) && !Teleport::teleportLock) ShowTeleportEffect();
}

void Player::OnTriggerExit(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (Contains(object.name, kLightZone)) SetChildrenActive(object, false);
}

void Player::CheckPunchKey() {
  if (engine::Input::devShortcuts() && engine::Input::GetKeyDown(engine::KeyCode::P)) Punch(nullptr);
}

void Player::Punch(engine::GameObject* seeker) {
  // The knock-out waits for the punch to play out: the length of the state the request made
  // current, or at once without an animator.
  float punchSeconds = 0.f;
  if (engine::Animator* animator = anim.get()) {
    animator->CrossFade(kPunchState, 0.f, kBaseLayer);
    punchSeconds = animator->GetCurrentAnimatorStateInfo(kBaseLayer).length;
  }
  // The animation logic must not replay its wanted state over the punch.
  previousHiderAnimationState = currentHiderAnimationState;
  StartCoroutine(DelayedSeekerKill(punchSeconds, seeker));
}

engine::Routine Player::DelayedSeekerKill(float delayDuration, engine::Ref<engine::GameObject> seeker) {
  co_await engine::WaitForSeconds(delayDuration);
  engine::log::Info("Done Slashed");
  // Each punch lands on its own: two touches before the first lands knock the seeker out twice.
  if (engine::GameObject* target = seeker.get()) {
    if (auto* enemy = target->GetComponent<Enemy>()) enemy->GetKilledByPlayer();
  }
}

void Player::ShowTeleportEffect() {
  const auto& children = transform().children();
  if (children.size() <= kTeleportEffectChild) return;
  engine::GameObject& effect = children[kTeleportEffectChild]->gameObject();
  if (!effect.activeSelf()) {
    effect.SetActive(true);
  } else if (auto* particles = effect.GetComponent<engine::ParticleSystem>()) {
    particles->Play();
  }
}

}  // namespace game
