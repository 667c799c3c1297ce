/*
 * Shows the state of the round as a row of icons backed by hidersStatus, whose index is also the
 * child index of the icon. Static flags carry the requests, and Update turns them into changes to
 * the icons and the list together. Catching grows the imprisoned run at the front by one, freeing
 * shrinks it by one.
 */
#include "game/levels/hiders_remain.h"

#include <algorithm>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "game/levels/level_manager.h"

namespace game {
namespace {

constexpr std::string_view kFreeLook = "Free";
constexpr std::string_view kPrisonedLook = "Prisoned";

void ShowLook(engine::Transform& icon, bool prisoned) {
  // Children with other names are left as they are.
  for (engine::Transform* look : icon.children()) {
    engine::GameObject& object = look->gameObject();
    if (object.name == kFreeLook) object.SetActive(!prisoned);
    if (object.name == kPrisonedLook) object.SetActive(prisoned);
  }
}

}  // namespace

ENGINE_COMPONENT(HidersRemain) { t.field("hiderStatus", &HidersRemain::hiderStatus); }
ENGINE_STATICS(HidersRemain);
ENGINE_COMPONENT(HiderStatus) {}

void HidersRemain::ResetStatics() {
  isGameReset = false;
  doFreeHider = false;
  doCatchHider = false;
  doHideHidersStatus = false;
  doShowHidersStatus = false;
}

void HidersRemain::Update() {
  if (doHideHidersStatus) {
    HideHiderStatus();
    doHideHidersStatus = false;
  }
  if (doShowHidersStatus) {
    InstantiateHiderStatus(static_cast<int>(LevelManager::freeTargets->size()));
    doShowHidersStatus = false;
  }
  if (isGameReset) {
    ResetHidersStatus();
    isGameReset = false;
  }
  // Freeing comes before catching, which matters when both are raised while all are free: freeing
  // changes nothing, then catching leaves one imprisoned. The other order would leave none.
  if (doFreeHider) {
    ChangeStatusToFree();
    doFreeHider = false;
  }
  if (doCatchHider) {
    ChangeStatusToPrisoned();
    doCatchHider = false;
  }
}

void HidersRemain::HideHiderStatus() {
  for (engine::Transform* icon : transform().children()) {
    if (icon->gameObject().activeSelf()) icon->gameObject().SetActive(false);
  }
  hidersStatus.clear();
}

// Appends to hidersStatus, so the list has to be empty beforehand for entries and icons to line
// up.
void HidersRemain::InstantiateHiderStatus(int numberOfHiders) {
  // A level with more hiders than the scene has icons shows what there is.
  const int shown = std::min(numberOfHiders, transform().childCount());
  for (int index = 0; index < shown; ++index) {
    transform().GetChild(index)->gameObject().SetActive(true);
    hidersStatus.push_back(kFree);
  }
}

void HidersRemain::ResetHidersStatus() {
  const int hiders = static_cast<int>(LevelManager::freeTargets->size());
  // Hiding first empties the list and switches the icons off, so that showing them enables them
  // afresh and HiderStatus restores the free look.
  HideHiderStatus();
  InstantiateHiderStatus(hiders);
}

void HidersRemain::ChangeStatusToPrisoned() {
  // With an empty list the search below would still return 0, and SetEntry would write past its
  // end.
  if (hidersStatus.empty()) return;
  const int index = GetTheFirstOne();
  MakeHiderPrisoned(*transform().GetChild(index));
  SetEntry(index, kPrisoned);
}

void HidersRemain::ChangeStatusToFree() {
  if (hidersStatus.empty()) return;
  const int index = GetTheLastMinusOne();
  MakeHiderFree(*transform().GetChild(index));
  SetEntry(index, kFree);
}

int HidersRemain::GetTheFirstOne() const {
  for (size_t index = 0; index < hidersStatus.size(); ++index) {
    if (hidersStatus[index] == kFree) return static_cast<int>(index);
  }
  // When all are imprisoned, index 0 is already imprisoned, so another catch changes nothing.
  return 0;
}

int HidersRemain::GetTheLastMinusOne() const {
  int last = 0;
  // For the entries -1, -1, 1 the loop stops at index 2 and returns 1; freeing that one gives -1,
  // 1, 1, so the imprisoned run stays unbroken.
  for (size_t index = 0; index < hidersStatus.size() && hidersStatus[index] == kPrisoned; ++index) {
    last = static_cast<int>(index);
  }
  return last;
}

void HidersRemain::MakeHiderFree(engine::Transform& icon) { ShowLook(icon, false); }
void HidersRemain::MakeHiderPrisoned(engine::Transform& icon) { ShowLook(icon, true); }

void HidersRemain::AddHider() {
  if (hiderStatus) engine::Instantiate(*hiderStatus, &transform());
}

void HidersRemain::RemoveHider() {
  for (engine::Transform* icon : transform().children()) engine::Destroy(icon->gameObject());
}

void HidersRemain::SetEntry(int index, int status) { hidersStatus[static_cast<size_t>(index)] = status; }

// An icon hidden while imprisoned comes back free, in step with the kFree entry that
// InstantiateHiderStatus adds for it.
void HiderStatus::OnEnable() { ShowLook(transform(), false); }

}  // namespace game
