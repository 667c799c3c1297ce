#pragma once
// The role cards of the role-selection screen: each shows the skin the player would wear in that
// role, rendered live by its preview set-up (a camera per skin drawing into a render target).
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class UIRoleHider : public engine::Component {
 public:
  // The hider skin in use, named by its model; the hider model controller writes it.
  inline static std::string currentLevelHiderName;

  engine::Ref<engine::GameObject> skinHiderModelPreview;  // parent of the preview images
  engine::Ref<engine::GameObject> skinRenderTexture;      // parent of the render set-ups

  void OnEnable() override;
  void OnDisable() override;

  static void ResetStatics();
};

class UIRoleSeeker : public engine::Component {
 public:
  inline static std::string currentLevelSeekerName;

  engine::Ref<engine::GameObject> skinSeekerModelPreview;
  engine::Ref<engine::GameObject> seekerRenderTexture;

  void OnEnable() override;
  void OnDisable() override;

  static void ResetStatics();
};

}  // namespace game
