#pragma once
// The role model containers under the player ("HiderModel", "SeekerModel"): each holds one
// child per skin, named by the skin's stored key. Enabled, a container shows the right skin and
// hands its animator to the player; disabled, it puts every skin away.
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

// The hider skin marked as worn (stored value 1); the base skin when none is.
class ModelHiderController : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

// The seeker skin of the level's own seekers, so the player looks like them; "SkinHeadBlue" in
// the first level.
class ModelSeekerController : public engine::Component {
 public:
  std::string currentLevelSeekerName;
  engine::Ref<engine::GameObject> currentLevelSeeker;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The skin of the first seeker under the current level's "Enemies3", or empty.
  static std::string LevelSeekerSkin();
};

}  // namespace game
