#pragma once
// The start of a round after the role is known: the role banner, which hands over to the
// camera's opening sweep, and the tutorial pages of the first two levels, whose closing starts
// the round.
#include "engine/core/component.h"

namespace game {

// The role banner: child 0 announces the hider, child 1 the seeker.
class UIRoleShow : public engine::Component {
 public:
  float existDuration = 2.f;  // seconds the banner stays
  float timer = 0.f;

  void OnEnable() override;
  void Update() override;
};

// A tutorial page: a click or a tap anywhere closes it. The first page of level 1 leads to the
// second; the last page shows the round's HUD and, the first time, starts the round.
class UITutorial : public engine::Component {
 public:
  static constexpr const char* kFirstPageWord = "Tutorial0UI";

  // The HUD and the mask come on; unless a round is already playing, the level start and the
  // round state's rebuild are requested and the round counts as playing.
  static void ShowHudAndReleaseRoundStart();

  void Update() override;
  void OnDisable() override;
};

}  // namespace game
