#pragma once
// On a level object: when the level becomes active it is put into its waiting state; when the
// round starts its characters come on; when the level is switched off its content goes off, so
// that the next activation starts from the same waiting state.
#include <string_view>

#include "engine/core/component.h"

namespace game {

class LevelStart : public engine::Component {
 public:
  inline static bool doLevelStart = false;  // request: start the round's content

  static void UnlockLevelStart() { doLevelStart = true; }

  void InitializeLevel();
  void CheckLevelStart();
  void EnablePartners();
  void DisablePartners();
  void EnableEnemies();
  void DisableEnemies();
  void EnableBuff();
  void DisableBuff();
  void EnableSpecialStructure();
  void DisableSpecialStructure();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void ResetStatics();

 private:
  // Direct children whose name contains `word`: all of them, or the first only.
  void SetChildrenActive(std::string_view word, bool on, bool firstOnly = false);
};

}  // namespace game
