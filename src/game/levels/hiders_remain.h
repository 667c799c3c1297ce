#pragma once
// The in-game row of hider icons: one per hider at round start, each free or imprisoned. The
// icons count hiders and are not tied to particular characters. Nobody calls it directly:
// callers raise class-wide requests that the per-frame step serves once each, in a fixed
// order (hide, show, reset, free, catch), however often they were raised in between.
//
// The icons are this object's direct children, prepared in the scene; each carries a
// `HiderStatus` and has the two looks "Free" and "Prisoned" as direct children.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class HidersRemain : public engine::Component {
 public:
  static constexpr int kFree = 1;
  static constexpr int kPrisoned = -1;

  // One entry per shown icon, in child order: always a run of kPrisoned, then a run of kFree.
  std::vector<int> hidersStatus;
  engine::Ref<engine::GameObject> hiderStatus;  // icon template for AddHider

  inline static bool isGameReset = false;
  inline static bool doFreeHider = false;
  inline static bool doCatchHider = false;
  inline static bool doHideHidersStatus = false;
  inline static bool doShowHidersStatus = false;

  static void ActivateChangeStatusToPrisoned() { doCatchHider = true; }
  static void ActivateChangeStatusToFree() { doFreeHider = true; }
  static void ActivateResetHidersStatus() { isGameReset = true; }
  static void ActivateHideHidersStatus() { doHideHidersStatus = true; }
  static void ActivateShowHidersStatus() { doShowHidersStatus = true; }

  void HideHiderStatus();
  // Shows the first `numberOfHiders` icons, all free.
  void InstantiateHiderStatus(int numberOfHiders);
  // One free icon per free target.
  void ResetHidersStatus();
  // The first free icon turns imprisoned.
  void ChangeStatusToPrisoned();
  // The last icon of the leading imprisoned run turns free.
  void ChangeStatusToFree();
  // The lowest index whose entry is free; 0 when there is none.
  int GetTheFirstOne() const;
  // The index of the last imprisoned entry of the leading run; 0 when entry 0 is not imprisoned.
  int GetTheLastMinusOne() const;
  static void MakeHiderFree(engine::Transform& icon);
  static void MakeHiderPrisoned(engine::Transform& icon);
  // A copy of the template as a new last icon.
  void AddHider();
  // Destroys every icon.
  void RemoveHider();

  void Update() override;

  static void ResetStatics();

 private:
  void SetEntry(int index, int status);
};

// On one icon: a newly shown icon shows its free look.
class HiderStatus : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
