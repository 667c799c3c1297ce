#pragma once
// The role cards of the role-selection screen: each shows the skin the player would wear in that
// role, drawn by its preview set-up (a camera per skin drawing into a render target). The set-up
// draws one frame when the card opens and is then switched off: the target keeps the picture,
// and a standing model needs no redrawing every frame.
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
  void Update() override;

  static void ResetStatics();

 private:
  int drawnInFrame_ = -1;  // the frame its set-up draws in; -1 once switched off
};

class UIRoleSeeker : public engine::Component {
 public:
  inline static std::string currentLevelSeekerName;

  engine::Ref<engine::GameObject> skinSeekerModelPreview;
  engine::Ref<engine::GameObject> seekerRenderTexture;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void ResetStatics();

 private:
  int drawnInFrame_ = -1;
};

}  // namespace game
