/*
 * Runs a screen of prize boxes opened with keys. UIReward draws the prizes when the screen comes
 * on and writes each one into its box's value text, with one box carrying the best prize instead
 * of gold. ButtonReward reads that text back on a tap and decides from it what to grant, so the
 * text is the record of the prize and not just its display. The two classes also meet through
 * UIReward's static flags and the shared key count.
 */
#include "game/meta/rewards/ui_reward.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/meta/rewards/button_item_recv.h"
#include "game/meta/screen_services.h"
#include "game/store/store_items.h"
#include "game/ui/ui_controller.h"
#include "game/world/gold_collected_show.h"
#include "game/world/keys_collected.h"

namespace game {
namespace {

constexpr std::string_view kBoxWord = "Box";
constexpr const char* kContent = "Content";
constexpr const char* kCover = "Cover";
constexpr const char* kValue = "Value";
constexpr int kGoldIcon = 1;
constexpr int kPicture = 2;
// Prizes are written through this index, but BoxOnClick reads them from the child named by kValue,
// so both must lead to the same object.
constexpr int kValueText = 3;
constexpr float kOpenPop = 0.25f;  // seconds the opened content takes to pop up to full size

// Null content gives null, so callers can pass on a box that has none.
engine::GameObject* ContentPart(engine::GameObject* content, int index) {
  return content ? ChildAtPath(content->transform(), {index}) : nullptr;
}

// A uniform index in [0, count - 1): the last one only when it is the only one.
int DrawAllButLast(int count) { return engine::Random::Range(0, count - 1); }

}  // namespace

ENGINE_COMPONENT(UIReward) {
  t.field("bestPrizeImage", &UIReward::bestPrizeImage)
      .field("petModelPreview", &UIReward::petModelPreview)
      .field("petRenderTexture", &UIReward::petRenderTexture)
      .field("buttonDone", &UIReward::buttonDone)
      .field("buttonX3Key", &UIReward::buttonX3Key)
      .field("minGold", &UIReward::minGold)
      .field("maxGold", &UIReward::maxGold)
      .field("prizesContentList", &UIReward::prizesContentList);
}
ENGINE_COMPONENT(ButtonReward) {
  t.field("rewardUI", &ButtonReward::rewardUI)
      .method("BoxOnClick", &ButtonReward::BoxOnClick)
      .method("ButtonX3KeysOnClick", &ButtonReward::ButtonX3KeysOnClick)
      .method("ButtonRecoverKey", &ButtonReward::ButtonRecoverKey)
      .method("OpenRewardUI", &ButtonReward::OpenRewardUI)
      .method("CloseRewardUI", &ButtonReward::CloseRewardUI);
}
ENGINE_STATICS(UIReward);

void UIReward::ResetStatics() {
  didPlayerUnboxTheFirstTime = false;
  didPlayerWatchAds = false;
}

// Finds the grid by child positions, so moving objects in the screen's hierarchy breaks the path.
// Grid children without "Box" in their names are left out, and a missing grid gives an empty list.
// The pointers are not owned.
std::vector<engine::GameObject*> UIReward::Boxes() const {
  std::vector<engine::GameObject*> boxes;
  engine::GameObject* grid = ChildAtPath(transform(), {0, 2, 0});
  if (!grid) return boxes;
  for (engine::Transform* child : grid->transform().children()) {
    if (child->gameObject().name.find(kBoxWord) != std::string::npos) boxes.push_back(&child->gameObject());
  }
  return boxes;
}

void UIReward::OnEnable() {
  PlaySfx(ButtonItemRecv::kRewardSound);
  SetShown(petRenderTexture.get(), true);
  didPlayerWatchAds = false;
  didPlayerUnboxTheFirstTime = false;
  // The contents are looked up only when the list is empty, then kept for later showings.
  if (prizesContentList.empty()) {
    for (engine::GameObject* box : Boxes()) {
      if (engine::GameObject* content = ChildNamed(box->transform(), kContent)) prizesContentList.emplace_back(content);
    }
    if (prizesContentList.size() > kPrizeCount) prizesContentList.resize(kPrizeCount);
  }
  // The order matters. PlaceBestPrize gathers boxes whose cover is on, so closing comes first; it
  // also replaces one box's gold, which FillBoxes would otherwise write over and show again.
  CloseEveryBox();
  DrawPrizes();
  FillBoxes();
  PlaceBestPrize();
}

void UIReward::CloseEveryBox() {
  for (engine::GameObject* box : Boxes()) {
    engine::GameObject* content = ChildAtPath(box->transform(), {0});
    SetShown(content, false);
    // The parts are hidden one by one as well as their parent, so a best-prize picture from the
    // last showing does not come back beside the gold.
    for (int part : {kGoldIcon, kPicture, kValueText}) SetShown(ContentPart(content, part), false);
    SetShown(ChildAtPath(box->transform(), {1}), true);
  }
}

// Picks the best prize among the pets not yet owned and falls back to the full set when all are
// owned. The name of a pet's object is also the key its stored state is read by.
void UIReward::DrawPrizes() {
  const engine::Transform* pets = petModelPreview ? &petModelPreview->transform() : nullptr;
  std::vector<std::string> notOwned;
  if (pets) {
    for (engine::Transform* pet : pets->children()) {
      if (ItemState::Read(pet->gameObject().name) == ItemState::kNotOwned) notOwned.push_back(pet->gameObject().name);
    }
  }
  if (!notOwned.empty()) {
    // Four unowned pets give an index from 0 to 2; a single one gives 0.
    bestPrizeName = notOwned[DrawAllButLast(static_cast<int>(notOwned.size()))];
  } else if (pets && pets->childCount() > 0) {
    bestPrizeName = pets->GetChild(DrawAllButLast(pets->childCount()))->gameObject().name;
  } else {
    // With no pets the name is empty, and PlaceBestPrize then leaves gold in the boxes.
    bestPrizeName.clear();
  }
  const engine::RawImage* picture = PictureOf(petModelPreview.get(), bestPrizeName);
  if (bestPrizeImage && picture) bestPrizeImage->texture = picture->texture;
  prizesList.clear();
  // The upper bound is excluded, so amounts run from minGold to maxGold - 1. They are kept as text
  // because the boxes hold them that way.
  for (int i = 0; i < kPrizeCount; ++i) prizesList.push_back(std::to_string(engine::Random::Range(minGold, maxGold)));
}

void UIReward::FillBoxes() {
  // Stops at the shorter list, so a screen with fewer boxes than prizes leaves the extra amounts
  // unused.
  for (size_t i = 0; i < prizesContentList.size() && i < prizesList.size(); ++i) {
    engine::GameObject* content = prizesContentList[i].get();
    if (engine::Text* value = TextOnChild(content, kValueText)) value->text = prizesList[i];
    SetShown(ContentPart(content, kGoldIcon), true);
    SetShown(ContentPart(content, kValueText), true);
  }
}

void UIReward::PlaceBestPrize() {
  for (const engine::Ref<engine::GameObject>& content : prizesContentList) {
    // The box is reached as the content's parent, so a content that is gone or has no parent is
    // passed over.
    if (!content || !content->transform().parent()) continue;
    engine::GameObject& box = content->transform().parent()->gameObject();
    const engine::GameObject* cover = ChildNamed(box.transform(), kCover);
    if (cover && cover->activeSelf()) boxListToBringSkinOrPet.emplace_back(&box);
  }
  if (boxListToBringSkinOrPet.empty() || bestPrizeName.empty()) return;
  randomPivot = DrawAllButLast(static_cast<int>(boxListToBringSkinOrPet.size()));
  engine::GameObject* box = boxListToBringSkinOrPet[static_cast<size_t>(randomPivot)].get();
  engine::GameObject* content = box ? ChildNamed(box->transform(), kContent) : nullptr;
  if (!content) return;
  SetShown(ContentPart(content, kGoldIcon), false);
  SetShown(ContentPart(content, kValueText), false);
  // The text stays hidden behind the picture but must still hold the name, because BoxOnClick
  // grants from it. The name's first letter then decides the kind, S for a skin and P for a pet.
  if (engine::Text* value = TextOnChild(content, kValueText)) value->text = bestPrizeName;
  engine::GameObject* picture = ContentPart(content, kPicture);
  engine::RawImage* shown = picture ? picture->GetComponent<engine::RawImage>() : nullptr;
  const engine::RawImage* source = PictureOf(petModelPreview.get(), bestPrizeName);
  if (shown && source) shown->texture = source->texture;
  SetShown(picture, true);
}

// Places the prize already drawn in OnEnable without drawing a new one, and clears the flag so
// that one advertisement leads to one placement.
void UIReward::CheckBringingSkinOrPetToBox() {
  if (!didPlayerWatchAds) return;
  PlaceBestPrize();
  didPlayerWatchAds = false;
}

void UIReward::Update() {
  // Both buttons follow the flag on every frame, so changing the flag is enough to show or hide
  // them.
  SetShown(buttonDone.get(), didPlayerUnboxTheFirstTime);
  SetShown(buttonX3Key.get(), didPlayerUnboxTheFirstTime);
  if (engine::Input::devShortcuts() && engine::Input::GetKeyDown(engine::KeyCode::L)) KeysCollected::CollectAllKey();
}

void UIReward::OnDisable() {
  SetShown(petRenderTexture.get(), false);
  // Keys do not carry over to the next showing. They are dropped before the display is switched
  // off and on below, so that it restarts from the emptied count.
  KeysCollected::UncollectAllKey();
  // The key display is rebuilt with no keys.
  if (engine::GameObject* keys = UIController::keysCollectedUIStatic.get(); keys && keys->activeSelf()) {
    keys->SetActive(false);
    keys->SetActive(true);
  }
}

void ButtonReward::BoxOnClick() {
  // Without a key the tap does nothing, not even a sound.
  if (KeysCollected::numberOfKeysCollected <= 0) return;
  // An opened box stays open until the screen closes; tapping it again pays nothing more.
  const engine::GameObject* cover = ChildNamed(transform(), kCover);
  if (cover && !cover->activeSelf()) return;
  PlaySfx(kOpenSound);
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& part = child->gameObject();
    if (part.name == kContent) {
      part.SetActive(true);
      // Starts at a fifth of full size so the tween has room to grow; OutBack goes slightly past 1
      // before settling.
      part.transform().SetLocalScale({0.2f, 0.2f, 1.f});
      engine::DOScale(part.transform(), 1.f, kOpenPop).SetEase(engine::Ease::OutBack).SetUpdate(true);
      engine::GameObject* value = ChildNamed(part.transform(), kValue);
      const engine::Text* text = value ? value->GetComponent<engine::Text>() : nullptr;
      // Kept in the member as well as passed on, because CheckKindOfRewards uses both.
      rewardValue = text ? text->text : std::string();
      CheckKindOfRewards(rewardValue);
    } else if (part.name == kCover) {
      part.SetActive(false);
    }
  }
  // The key is spent after the prize is granted, and the early returns above cost none.
  KeysCollected::UncollectKey();
  // Opening a box with one key left brings the count to 0 and makes the call. Once the flag is
  // true, running out again after a refill does not repeat it.
  if (KeysCollected::numberOfKeysCollected == 0 && !UIReward::didPlayerUnboxTheFirstTime) {
    UIReward::ActivateButtonAppear();
  }
}

// A text that parses as a price is gold and goes straight to the wallet, while items go to the
// item-received screen. The letter tests read rewardValue and not the argument, so the caller must
// set it first, as BoxOnClick does.
void ButtonReward::CheckKindOfRewards(const std::string& text) {
  engine::log::Info(text);
  if (const std::optional<int> gold = ParsePrice(text)) {
    engine::log::Info("Reward Granted: " + std::to_string(*gold) + " golds");
    GoldCollectedShow::AddToWallet(*gold);
  } else if (rewardValue.starts_with('S')) {
    engine::log::Info("Reward Granted: Skin (" + rewardValue + ")");
    ButtonItemRecv::Present(ItemCode::Skin, rewardValue);
  } else if (rewardValue.starts_with('P')) {
    engine::log::Info("Reward Granted: Pet (" + rewardValue + ")");
    ButtonItemRecv::Present(ItemCode::Pet, rewardValue);
  } else {
    engine::log::Info("Reward Granted: Nothing");
  }
}

void ButtonReward::ButtonX3KeysOnClick() {
  PlayButtonSound();
  // The advertisement may end after this button is gone, so the callback holds a handle and checks
  // it instead of using a bare this.
  const engine::Ref<ButtonReward> self(this);
  GrantAfterRewardedAd(kMoreKeysPlacement, [self] {
    if (self) self->X3Keys(0);
  });
}

void ButtonReward::X3Keys(int /*adResult*/) {
  KeysCollected::CollectAllKey();
  UIReward::ActivateBringingSkinOrPetToBox();
}

// Refills the keys without an advertisement and, unlike X3Keys, does not ask for another best
// prize.
void ButtonReward::ButtonRecoverKey() { KeysCollected::CollectAllKey(); }

void ButtonReward::OpenRewardUI() {
  PlayButtonSound();
  SetShown(rewardUI.get(), true);
}

void ButtonReward::CloseRewardUI() {
  PlayButtonSound();
  SetShown(rewardUI.get(), false);
}

// Puts the cover back when the box goes off; BoxOnClick refuses a box whose cover is hidden, so it
// could not be opened on the next showing otherwise.
void ButtonReward::OnDisable() {
  for (engine::Transform* child : transform().children()) {
    if (child->gameObject().name == kCover) child->gameObject().SetActive(true);
  }
}

}  // namespace game
