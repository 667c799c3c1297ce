#pragma once
// The model containers: the player's role models ("HiderModel", "SeekerModel") hold one child per
// skin, the pet object one child per pet, each named by the item's stored key. Enabled, a
// container shows the right child and hands its animator on; disabled, it puts every child away.
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The hider skin marked as worn (stored value 1); the base skin when none is.
class ModelHiderController : public engine::Component {
 public:
  static constexpr const char* kBaseSkin = "SkinHiderBase";

  // The skin the container shows when enabled: its first child marked worn, else the base skin.
  static std::string WornSkin(const engine::Transform& container);

  void OnEnable() override;
  void OnDisable() override;
};

// The seeker skin of the level's own seekers, so the player looks like them; "SkinHeadBlue" in
// the first level.
class ModelSeekerController : public engine::Component {
 public:
  std::string currentLevelSeekerName;
  engine::Ref<engine::GameObject> currentLevelSeeker;

  // The skin the container shows in the current level (empty without a level or seekers).
  static std::string SkinForCurrentLevel();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The skin of the first seeker under the current level's "Enemies3", or empty.
  static std::string LevelSeekerSkin();
};

// The bonus level's hider: its model is chosen in the scene; only the animator is handed on.
class ModelHiderControllerBonus : public engine::Component {
 public:
  void OnEnable() override;
};

// The pet that follows (stored value 1), if any; an equipped pet tells the follower to animate.
class ModelPetController : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
