/*
 * Picks the child model shown under the hider, seeker and pet containers, then passes its name or
 * animator to the rest of the game through static fields. The hider and pet choose by the stored
 * worn mark, while the seeker copies the skin found in the current level object. Showing one child
 * does not hide its siblings, so each of these containers clears all its children on disable and
 * the next enable starts from a clean state. The animator is looked up last, because it comes from
 * whichever child is shown by then.
 */
#include "game/player/role_models.h"

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "game/core/stored_keys.h"
#include "game/core/stored_prefs.h"
#include "game/levels/levels_manager.h"
#include "game/levels/ui_role_cards.h"
#include "game/pets/pet_follow_player.h"
#include "game/player/player.h"

namespace game {
namespace {

constexpr int kWorn = 1;
constexpr std::string_view kFirstLevel = "LEVEL 1";
constexpr std::string_view kFirstLevelSeekerSkin = "SkinHeadBlue";
constexpr std::string_view kLevelSeekers = "Enemies3";
constexpr int kSeekerSkinChild = 1;  // a level seeker's children: body, then its skin model

bool IsWorn(const engine::GameObject& skin) {
  return StoredPrefs::Read(Keys::ItemOwnership(skin.name)) == kWorn;
}

// Shows the first child that passes `wanted`; null when none does.
template <class Wanted>
engine::GameObject* ShowFirst(const engine::Transform& container, Wanted wanted) {
  // Stops at the first match, so with two items marked worn only the earlier child is shown.
  // Siblings are left as they are.
  for (engine::Transform* child : container.children()) {
    if (wanted(child->gameObject())) {
      child->gameObject().SetActive(true);
      return &child->gameObject();
    }
  }
  return nullptr;
}

bool AnyShown(const engine::Transform& container) {
  for (engine::Transform* child : container.children()) {
    if (child->gameObject().activeSelf()) return true;
  }
  return false;
}

void HideAll(const engine::Transform& container) {
  for (engine::Transform* child : container.children()) child->gameObject().SetActive(false);
}

// The animator of the first shown child, or null.
engine::Animator* FirstShownAnimator(const engine::Transform& container) {
  // The search ends at the first shown child, even if a later one is shown too; a model left
  // active ahead of the chosen one would supply the animator.
  for (engine::Transform* child : container.children()) {
    if (child->gameObject().activeSelf()) return child->gameObject().GetComponent<engine::Animator>();
  }
  return nullptr;
}

// The animator of the first shown skin becomes the player's.
void RegisterAnimator(const engine::Transform& container) { Player::anim = FirstShownAnimator(container); }

}  // namespace

ENGINE_COMPONENT(ModelHiderController) {}
ENGINE_COMPONENT(ModelHiderControllerBonus) {}
ENGINE_COMPONENT(ModelPetController) {}
ENGINE_COMPONENT(ModelSeekerController) {
  t.field("currentLevelSeekerName", &ModelSeekerController::currentLevelSeekerName)
      .field("currentLevelSeeker", &ModelSeekerController::currentLevelSeeker);
}

// Only reads the stored marks. The fallback is a name, returned whether or not the container has a
// child called that.
std::string ModelHiderController::WornSkin(const engine::Transform& container) {
  for (engine::Transform* child : container.children()) {
    if (IsWorn(child->gameObject())) return child->gameObject().name;
  }
  return kBaseSkin;
}

void ModelHiderController::OnEnable() {
  engine::GameObject* worn = ShowFirst(transform(), IsWorn);
  if (!worn) {
    // Nothing is marked worn, so the base skin is marked in the store and the same search runs
    // again, now able to match it. The result stays null if the container has no base skin child,
    // and the hider name then keeps its earlier value.
    StoredPrefs::Write(Keys::SkinHiderBase, kWorn);
    worn = ShowFirst(transform(), IsWorn);
  }
  if (worn) UIRoleHider::currentLevelHiderName = worn->name;
  RegisterAnimator(transform());
}

void ModelHiderControllerBonus::OnEnable() { RegisterAnimator(transform()); }

void ModelPetController::OnEnable() {
  ShowFirst(transform(), IsWorn);
  if (AnyShown(transform())) PetFollowPlayer::hasPlayerPurchasedPet = true;
}

void ModelPetController::OnDisable() { HideAll(transform()); }

void ModelHiderController::OnDisable() { HideAll(transform()); }

std::string ModelSeekerController::LevelSeekerSkin() {
  const engine::GameObject* level = LevelsManager::currentLevelStatic.get();
  if (!level) return {};
  // Each step down the hierarchy can be missing, and each gives an empty name. For example, a
  // first seeker with the children "Body" and "SkinHeadRed" yields "SkinHeadRed", while one with a
  // single child yields nothing.
  const engine::Transform* seekers = level->transform().Find(kLevelSeekers);
  if (!seekers || seekers->childCount() == 0) return {};
  const engine::Transform* firstSeeker = seekers->GetChild(0);
  if (firstSeeker->childCount() <= kSeekerSkinChild) return {};
  return firstSeeker->GetChild(kSeekerSkinChild)->gameObject().name;
}

std::string ModelSeekerController::SkinForCurrentLevel() {
  const engine::GameObject* level = LevelsManager::currentLevelStatic.get();
  // The condition groups as (level && name matches), so a null level goes to LevelSeekerSkin,
  // which returns empty for it.
  return level && level->name == kFirstLevel ? std::string(kFirstLevelSeekerSkin) : LevelSeekerSkin();
}

void ModelSeekerController::OnEnable() {
  currentLevelSeekerName = SkinForCurrentLevel();
  const bool shown =
      !currentLevelSeekerName.empty() &&
      ShowFirst(transform(), [this](const engine::GameObject& skin) {
        return skin.name == currentLevelSeekerName;
      });
  // A level whose seekers wear a skin the player has no model for would leave the player
  // invisible; the first skin stands in.
  if (!shown && transform().childCount() > 0) {
    engine::log::Warning("ModelSeekerController: no seeker skin named \"" + currentLevelSeekerName +
                         "\" under " + gameObject().name + "; showing " +
                         transform().GetChild(0)->gameObject().name);
    transform().GetChild(0)->gameObject().SetActive(true);
  }
  // This is the name the level asked for, even when the first child stands in for it.
  UIRoleSeeker::currentLevelSeekerName = currentLevelSeekerName;
  RegisterAnimator(transform());
}

void ModelSeekerController::OnDisable() { HideAll(transform()); }

}  // namespace game
