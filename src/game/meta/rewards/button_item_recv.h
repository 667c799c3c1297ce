#pragma once
// The item-received screen: what a spin, a box or a milestone gave, shown before it is paid.
// Its body (`content`) has child 1, a part only ever hidden here; child 2, the item's picture;
// child 3, the gold panel with its amount on child 0. The claim pays: an item not owned yet
// becomes owned (an owned one keeps its state), gold goes into the wallet.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

enum class ItemCode { Skin = 0, Pet = 1, Gold = 2 };

class ButtonItemRecv : public engine::Component {
 public:
  static constexpr const char* kRewardSound = "KLV_SFXReward";

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> petModelPreview, skinHiderModelPreview;  // picture roots
  engine::Ref<engine::GameObject> petRenderTexture, skinRenderTexture;     // render set-ups

  // What the screen shows the next time it comes on.
  inline static ItemCode itemCode = ItemCode::Gold;
  inline static std::string itemName;

  // Sets what the screen shows next; the caller then shows the screen.
  static void OpenItemRecv(ItemCode code, const std::string& name);
  // OpenItemRecv, then the scene's item-received screen on.
  static void Present(ItemCode code, const std::string& name);

  void OnEnable() override;
  void OnDisable() override;
  void ButtonClaimOnClick();

  static void ResetStatics();

 private:
  void ShowPicture(engine::GameObject* pictures, engine::GameObject* setups);
  // Paid by this showing already: a second tap on the claim button pays nothing.
  bool claimed_ = false;
};

}  // namespace game
