/*
 * Shows one received item or gold amount and pays it when the claim button is tapped. The caller
 * leaves the kind and name in two statics, and OnEnable reads them to choose between the gold
 * panel and the item's picture. The claim pays from the same statics and hides the screen. Closing
 * it also tells the lucky wheel that a milestone gift was received, if one was due.
 */
#include "game/meta/rewards/button_item_recv.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/core/stored_prefs.h"
#include "game/meta/rewards/spin_lucky_wheel.h"
#include "game/meta/screen_services.h"
#include "game/store/store_items.h"
#include "game/ui/ui_controller.h"
#include "game/world/gold_collected_show.h"

namespace game {
namespace {

// Child indices under `content`; the scene's child order has to match them.
constexpr int kKeptPart = 1;
constexpr int kPicture = 2;
constexpr int kGoldPanel = 3;

engine::GameObject* ContentChild(const engine::Ref<engine::GameObject>& content, int index) {
  return content ? ChildAtPath(content->transform(), {index}) : nullptr;
}

}  // namespace

ENGINE_COMPONENT(ButtonItemRecv) {
  t.field("content", &ButtonItemRecv::content)
      .field("petModelPreview", &ButtonItemRecv::petModelPreview)
      .field("skinHiderModelPreview", &ButtonItemRecv::skinHiderModelPreview)
      .field("petRenderTexture", &ButtonItemRecv::petRenderTexture)
      .field("skinRenderTexture", &ButtonItemRecv::skinRenderTexture)
      .method("ButtonClaimOnClick", &ButtonItemRecv::ButtonClaimOnClick);
}
ENGINE_STATICS(ButtonItemRecv);

void ButtonItemRecv::ResetStatics() {
  itemCode = ItemCode::Gold;
  itemName.clear();
}

void ButtonItemRecv::OpenItemRecv(ItemCode code, const std::string& name) {
  itemCode = code;
  itemName = name;
}

void ButtonItemRecv::Present(ItemCode code, const std::string& name) {
  // The statics have to be set before the screen comes on, because OnEnable reads them.
  OpenItemRecv(code, name);
  if (UIController::itemRecvUIStatic) UIController::itemRecvUIStatic->SetActive(true);
}

void ButtonItemRecv::OnEnable() {
  // Each showing can pay once, so the mark is cleared here.
  claimed_ = false;
  PlaySfx(kRewardSound);
  SetShown(petRenderTexture.get(), false);
  SetShown(skinRenderTexture.get(), true);
  SetShown(ContentChild(content, kKeptPart), false);
  switch (itemCode) {
    case ItemCode::Gold:
      // For gold, itemName holds the amount itself: "200" is shown as "200G" and read back as a
      // number by the claim.
      if (engine::Text* amount = TextOnChild(ContentChild(content, kGoldPanel), 0)) amount->text = itemName + "G";
      SetShown(ContentChild(content, kPicture), false);
      SetShown(ContentChild(content, kGoldPanel), true);
      break;
    case ItemCode::Skin:
      ShowPicture(skinHiderModelPreview.get(), skinRenderTexture.get());
      break;
    case ItemCode::Pet:
      // The pet's set-up draws its picture, so it comes on too (the pictures are blank until a
      // set-up has drawn them once).
      SetShown(petRenderTexture.get(), true);
      ShowPicture(petModelPreview.get(), petRenderTexture.get());
      break;
  }
}

// Uses itemName twice: to turn on the render set-up of that name, and to find the picture whose
// texture the screen's own image borrows. If either image is missing, the texture stays as it was.
void ButtonItemRecv::ShowPicture(engine::GameObject* pictures, engine::GameObject* setups) {
  if (setups) {
    if (engine::GameObject* setup = ChildNamed(setups->transform(), itemName)) setup->SetActive(true);
  }
  SetShown(ContentChild(content, kGoldPanel), false);
  engine::GameObject* picture = ContentChild(content, kPicture);
  SetShown(picture, true);
  engine::RawImage* shown = picture ? picture->GetComponent<engine::RawImage>() : nullptr;
  const engine::RawImage* source = PictureOf(pictures, itemName);
  if (shown && source) shown->texture = source->texture;
}

void ButtonItemRecv::ButtonClaimOnClick() {
  PlayButtonSound();
  if (!claimed_) {
    // Marked before paying; a further tap in the same showing skips the payment and only hides the
    // screen.
    claimed_ = true;
    if (itemCode == ItemCode::Gold) {
      // A name that does not parse as a number adds nothing to the wallet.
      if (const std::optional<int> gold = ParsePrice(itemName)) GoldCollectedShow::AddToWallet(*gold);
    } else if (ItemState::Read(itemName) == ItemState::kNotOwned) {
      ItemState::Write(itemName, ItemState::kOwned);
      StoredPrefs::Save();
    }
  }
  if (UIController::itemRecvUIStatic) UIController::itemRecvUIStatic->SetActive(false);
}

void ButtonItemRecv::OnDisable() {
  SetShown(skinRenderTexture.get(), false);
  SetShown(petRenderTexture.get(), false);
  SetShown(ContentChild(content, kKeptPart), false);
  SetShown(ContentChild(content, kPicture), false);
  // The milestone flag is raised by LuckySpinProgressSlider. The gift counts as received when this
  // screen closes, whether or not the claim button was what closed it.
  if (SpinLuckyWheel::reachedGiftCheckPoint) SpinLuckyWheel::receivedReward = true;
}

}  // namespace game
