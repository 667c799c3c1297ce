#pragma once
// The keys the player holds (at most three, kept between rounds in the preference store) and
// their display: a row of key slots, each with child 0 the filled key and child 1 the empty one.
// A display on screen follows the count as it changes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class KeysCollected : public engine::Component {
 public:
  static constexpr int kMaxKeys = 3;

  inline static int numberOfKeysCollected = 0;

  std::vector<engine::Ref<engine::GameObject>> keysList;  // the slots on screen

  // Each changes the count within 0..3 and stores it; a count already at its end stores nothing.
  static void CollectKey();
  static void CollectAllKey();
  static void UncollectKey();
  static void UncollectAllKey();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void ResetStatics();

 private:
  static void Store();
  void Redraw();

  int shownCount_ = 0;  // the count the slots show
};

}  // namespace game
