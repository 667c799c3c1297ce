/*
 * Advances a reward gauge by one step each time it is shown and offers an item once the gauge is
 * full. Step loads the shared stored values and counts the step in memory, tweens animate the
 * change, and Store writes the values back when the gauge is disabled. The image gauge makes its
 * offer as it closes, the slider gauge when its percentage tween completes. OfferWhenFull hands
 * the item to the offer screen through ButtonProgressReward's statics. There it is paid after a
 * rewarded ad, as gold if the item is owned already, and the static offerOpen lets each offer pay
 * once.
 */
#include "game/meta/rewards/progress_reward.h"

#include <cstdio>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/stored_prefs.h"
#include "game/meta/screen_services.h"
#include "game/store/store_items.h"
#include "game/ui/ui_controller.h"
#include "game/world/gold_collected_show.h"

namespace game {
namespace {

constexpr int kGoldInstead = 3;  // the offer body's child holding the gold offered instead

// A uniform index in [0, count - 1): the last one only when it is the only one.
int DrawAllButLast(int count) { return engine::Random::Range(0, count - 1); }

// Lets a stored reward made only of spaces or line breaks count as no reward chosen; " a " gives
// "a".
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

void ShowSetup(engine::GameObject* setups, const std::string& item) {
  if (!setups) return;
  if (engine::GameObject* setup = ChildNamed(setups->transform(), item)) setup->SetActive(true);
}

// Borrows the texture of the picture named after the item; with either image missing, the shown
// one keeps its texture.
void SetPicture(engine::RawImage* shown, const engine::GameObject* pictures, const std::string& item) {
  const engine::RawImage* source = PictureOf(pictures, item);
  if (shown && source) shown->texture = source->texture;
}

}  // namespace

std::string PercentText(float fraction) {
  char text[32];
  // One decimal, so a third reads "33.3%" and zero reads "0.0%".
  std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(fraction) * 100.0);
  return text;
}

// The first reward takes 3 steps, the next two take 4 each, and later ones 5.
int ImageGaugeSteps(int received) { return received <= 0 ? 3 : received <= 2 ? 4 : 5; }
// Slower to grow than the image gauge: 3 steps for the first three rewards, 4 for the next three,
// then 5.
int SliderGaugeSteps(int received) { return received <= 2 ? 3 : received <= 5 ? 4 : 5; }

ENGINE_COMPONENT(ProgressRewardGauge) {
  t.field("rewardImage", &ProgressRewardGauge::rewardImage)
      .field("percentageText", &ProgressRewardGauge::percentageText)
      .field("petModelPreviewPR", &ProgressRewardGauge::petModelPreviewPR)
      .field("skinHiderPreviewPR", &ProgressRewardGauge::skinHiderPreviewPR);
}
ENGINE_COMPONENT(ProgressRewardController) {
  t.base<ProgressRewardGauge>()
      .field("fill", &ProgressRewardController::fill)
      .field("skinRenderTexture", &ProgressRewardController::skinRenderTexture);
}
ENGINE_COMPONENT(ProgressRewardSlider) {
  t.base<ProgressRewardGauge>()
      .field("progressSlider", &ProgressRewardSlider::progressSlider)
      .field("rewardValue", &ProgressRewardSlider::rewardValue)
      .field("petRenderTexture", &ProgressRewardSlider::petRenderTexture)
      .field("skinRenderTexture", &ProgressRewardSlider::skinRenderTexture);
}
ENGINE_COMPONENT(UIProgressReward) {
  t.field("skipDuration", &UIProgressReward::skipDuration).field("buttonSkip", &UIProgressReward::buttonSkip);
}
ENGINE_COMPONENT(ButtonProgressReward) {
  t.field("skinRenderTexture", &ButtonProgressReward::skinRenderTexture)
      .field("contentGO", &ButtonProgressReward::contentGO)
      .field("content", &ButtonProgressReward::content)
      .field("petModelPreview", &ButtonProgressReward::petModelPreview)
      .field("skinHiderModelPreview", &ButtonProgressReward::skinHiderModelPreview)
      .method("ReceiveReward", &ButtonProgressReward::ReceiveReward)
      .method("SkipReward", &ButtonProgressReward::SkipReward);
}
ENGINE_STATICS(ButtonProgressReward);

void ButtonProgressReward::ResetStatics() {
  itemCode = RewardCode::Skin;
  itemName.clear();
  offerOpen = false;
}

// ---- the gauges ----

void ProgressRewardGauge::Step(int (*steps)(int)) {
  // Both gauges load the same three keys, so a step made on one counts on the other. With 1 step
  // stored and no reward received, the limit is 3, rewardProgress becomes 2 and the percentage
  // runs from 0.333 to 0.667. The new step reaches the store only through Store.
  const int stored = StoredPrefs::Read(Keys::RewardProgress);
  rewardReceivedCount = StoredPrefs::Read(Keys::RewardReceivedCount);
  currentReward = StoredPrefs::Read(Keys::CurrentRewardForRewardProgress);
  rewardProgressLimit = steps(rewardReceivedCount);
  rewardProgress = stored + 1;
  const float limit = static_cast<float>(rewardProgressLimit);
  currentProgressPercentage = static_cast<float>(stored) / limit;
  progressPercentage = static_cast<float>(stored + 1) / limit;
}

void ProgressRewardGauge::Store() const {
  StoredPrefs::Write(Keys::RewardReceivedCount, rewardReceivedCount);
  StoredPrefs::Write(Keys::RewardProgress, rewardProgress);
  StoredPrefs::Write(Keys::CurrentRewardForRewardProgress, currentReward);
  StoredPrefs::Save();
}

void ProgressRewardGauge::ShowPercentage(float fraction) {
  // Kept even without a label, since the percentage tween reads it as its current value.
  shownPercentage_ = fraction;
  if (!percentageText) return;
  std::string text = PercentText(fraction);
  if (percentageText->text != text) percentageText->text = std::move(text);
}

engine::Tween ProgressRewardGauge::TweenPercentage() {
  // The start value is set first because the tween begins from shownPercentage_. Its callbacks use
  // `this`, so it is targeted at this component and both gauges kill it by that target in
  // OnDisable. SetUpdate(true) keeps it running when game time is scaled or paused.
  ShowPercentage(currentProgressPercentage);
  return engine::DOTween::ToFloat([this] { return shownPercentage_; }, [this](float v) { ShowPercentage(v); },
                                  progressPercentage, kTweenSeconds)
      .SetTarget(*this)
      .SetUpdate(true);
}

bool ProgressRewardGauge::OfferWhenFull(int code) {
  // Nothing changes until the count reaches the limit, such as 3 of 3. The result tells the caller
  // whether to reset its own bar as well.
  if (rewardProgress < rewardProgressLimit) return false;
  // The offer's statics are filled before the screen comes on, because its buttons read them in
  // OnEnable, and the item's name is copied before ResetReward runs. The counters restart only
  // after that.
  ButtonProgressReward::itemCode = static_cast<RewardCode>(code);
  ButtonProgressReward::itemName = currentReward;
  if (UIController::progressRewardUIStatic) UIController::progressRewardUIStatic->SetActive(true);
  rewardProgress = 0;
  progressPercentage = 0.f;
  IncreaseRewardReceivedCount();
  ResetReward();
  ShowPercentage(0.f);
  return true;
}

void ProgressRewardGauge::ShowPicture(const engine::GameObject* pictures) {
  SetPicture(rewardImage.get(), pictures, currentReward);
}

void ProgressRewardController::OnEnable() {
  SetShown(skinRenderTexture.get(), true);
  // The parts are found by position: child 0 is the picture, its own child 0 the cover and child 1
  // the percentage text. One that is found replaces the value set in the scene.
  if (engine::GameObject* picture = ChildAtPath(transform(), {0})) rewardImage = picture->GetComponent<engine::RawImage>();
  if (engine::GameObject* cover = ChildAtPath(transform(), {0, 0})) fill = cover->GetComponent<engine::Image>();
  if (engine::GameObject* text = ChildAtPath(transform(), {1})) percentageText = text->GetComponent<engine::Text>();
  Step(&ImageGaugeSteps);
  const float limit = static_cast<float>(rewardProgressLimit);
  // The cover hides the part still to be earned, so it shrinks as progress grows. With
  // rewardProgress 2 of 3 it goes from 0.667 to 0.333.
  currentFillAmount = 1.f - static_cast<float>(rewardProgress - 1) / limit;
  fillAmount = 1.f - static_cast<float>(rewardProgress) / limit;
  TweenPercentage();
  if (engine::Image* cover = fill.get()) {
    cover->fillAmount = currentFillAmount;
    engine::DOFillAmount(*cover, fillAmount, kTweenSeconds).SetUpdate(true);
  }
  // A reward chosen earlier is kept until it has been offered, so the picture stays the same while
  // the gauge fills.
  if (Trimmed(currentReward).empty() && skinHiderPreviewPR) {
    const engine::Transform& skins = skinHiderPreviewPR->transform();
    std::vector<std::string> notOwned;
    for (engine::Transform* skin : skins.children()) {
      if (ItemState::Read(skin->gameObject().name) == ItemState::kNotOwned) notOwned.push_back(skin->gameObject().name);
    }
    // Draws among the skins not owned. With five of them the index is 0 to 3.
    if (!notOwned.empty()) {
      currentReward = notOwned[static_cast<size_t>(DrawAllButLast(static_cast<int>(notOwned.size())))];
    } else if (skins.childCount() > 0) {
      // With every skin owned, an owned one is drawn, and the offer screen turns it into gold.
      currentReward = skins.GetChild(DrawAllButLast(skins.childCount()))->gameObject().name;
    }
  }
  ShowPicture(skinHiderPreviewPR.get());
}

void ProgressRewardController::OnDisable() {
  SetShown(skinRenderTexture.get(), false);
  // The tweens are stopped before the offer resets the values, so they cannot write over them. The
  // cover's tween is killed through the image, apart from those targeted at this component.
  engine::DOTween::Kill(*this);
  if (fill) engine::DOTween::Kill(*fill);
  // A full cover stands for no progress.
  if (OfferWhenFull(static_cast<int>(RewardCode::Skin)) && fill) fill->fillAmount = 1.f;
  // Stored last, so that an offer just made is saved with its counters already reset.
  Store();
}

void ProgressRewardSlider::OnEnable() {
  SetShown(petRenderTexture.get(), true);
  SetShown(skinRenderTexture.get(), true);
  progressSlider = gameObject().GetComponent<engine::Slider>();
  Step(&SliderGaugeSteps);
  if (engine::Slider* slider = progressSlider.get()) {
    // The bar works in percent: fractions of 0.333 and 0.667 become 33.3 and 66.7.
    slider->SetValueWithoutNotify(100.f * currentProgressPercentage);
    const engine::Ref<engine::Slider> target(slider);
    // Kept in a member so that it can be stopped on its own when the gauge turns out to be full.
    sliderTween_ = engine::DOTween::ToFloat([target] { return target ? target->value() : 0.f; },
                             [target](float v) {
                               if (target) target->SetValueWithoutNotify(v);
                             },
                             100.f * progressPercentage, kTweenSeconds)
        .SetTarget(*this)
        .SetUpdate(true);
  }
  // The fullness check waits for the percentage to finish counting up, so the player sees the
  // gauge fill before the offer opens.
  TweenPercentage().OnComplete([this] { ShowProgressPercentage(); });
  ChooseAndShowItem();
}

// Runs every frame, so a new item is chosen and shown as soon as currentReward is blank.
void ProgressRewardSlider::Update() { ChooseAndShowItem(); }

void ProgressRewardSlider::ChooseAndShowItem() {
  if (Trimmed(currentReward).empty()) {
    // The upper bound is exclusive, so the draw is -1 or 0: pets or skins with equal chance.
    const bool pets = engine::Random::Range(-1, 1) == -1;
    const engine::GameObject* root = pets ? petModelPreviewPR.get() : skinHiderPreviewPR.get();
    // If the chosen root is missing or empty, the reward stays blank and the next frame draws
    // again. Ownership is not looked at here; the offer screen deals with an owned item.
    if (root && root->transform().childCount() > 0) {
      currentReward = root->transform().GetChild(DrawAllButLast(root->transform().childCount()))->gameObject().name;
    }
  }
  // The item's kind is told by its name, with "Pet" tested first. A name with neither word changes
  // no picture.
  if (Contains(currentReward, "Pet")) {
    ShowSetup(petRenderTexture.get(), currentReward);
    ShowPicture(petModelPreviewPR.get());
  } else if (Contains(currentReward, "Skin")) {
    ShowSetup(skinRenderTexture.get(), currentReward);
    ShowPicture(skinHiderPreviewPR.get());
  }
}

void ProgressRewardSlider::ShowProgressPercentage() {
  rewardProgressLimit = SliderGaugeSteps(rewardReceivedCount);
  const RewardCode code = Contains(currentReward, "Pet") ? RewardCode::Pet : RewardCode::Skin;
  if (!OfferWhenFull(static_cast<int>(code))) return;
  // The bar's tween is stopped before the bar is emptied, since it could otherwise write its own
  // value over the zero.
  sliderTween_.Kill();
  if (progressSlider) progressSlider->SetValueWithoutNotify(0.f);
}

void ProgressRewardSlider::OnDisable() {
  // Stops both tweens before storing, so neither can change the gauge or open an offer afterwards.
  engine::DOTween::Kill(*this);
  Store();
  if (petRenderTexture && skinRenderTexture) {
    petRenderTexture->SetActive(false);
    skinRenderTexture->SetActive(false);
  }
}

// ---- the offer screen ----

void UIProgressReward::OnEnable() {
  PlaySfx(kRewardSound);
  skipTimer = 0.f;
  SetShown(buttonSkip.get(), false);
}

void UIProgressReward::Update() {
  // Real time is counted, so the skip button appears even while game time is paused.
  skipTimer += engine::Time::unscaledDeltaTime();
  if (skipTimer < skipDuration) return;
  SetShown(buttonSkip.get(), true);
  // The count starts again after each showing; showing the button once more changes nothing.
  skipTimer = 0.f;
}

void UIProgressReward::OnDisable() { SetShown(buttonSkip.get(), false); }

void ButtonProgressReward::OnEnable() {
  // The component also sits on a skip button, told by its object's name, which leaves the set-up
  // of the offer to the claim button.
  if (Contains(gameObject().name, "Skip")) return;
  offerOpen = true;
  engine::GameObject* goldInstead = contentGO ? ChildAtPath(contentGO->transform(), {kGoldInstead}) : nullptr;
  SetShown(goldInstead, false);
  SetShown(skinRenderTexture.get(), true);
  engine::GameObject* picture = content ? &content->gameObject() : nullptr;
  // An item owned already is offered as the gold written on the screen, a pet as a skin.
  if (ItemState::Read(itemName) != ItemState::kNotOwned) {
    SetShown(picture, false);
    SetShown(goldInstead, true);
    const engine::Text* amount = TextOnChild(goldInstead, 0);
    // The gold is read from the label, so the payment matches what the screen says; a missing or
    // unreadable label gives 0.
    goldReward = amount ? ParsePrice(amount->text).value_or(0) : 0;
    return;
  }
  SetShown(picture, true);
  if (itemCode == RewardCode::Skin) {
    ShowSetup(skinRenderTexture.get(), itemName);
    SetPicture(content.get(), skinHiderModelPreview.get(), itemName);
  } else {
    SetPicture(content.get(), petModelPreview.get(), itemName);
  }
}

void ButtonProgressReward::OnDisable() { SetShown(skinRenderTexture.get(), false); }

void ButtonProgressReward::ReceiveReward() {
  PlayButtonSound();
  const engine::Ref<ButtonProgressReward> self(this);
  // The callback checks its Ref, and ReceiveRewardReal then checks offerOpen, so a late callback
  // finds either no button or a closed offer.
  GrantAfterRewardedAd(kClaimPlacement, [self] {
    if (self) self->ReceiveRewardReal(0);
  });
}

void ButtonProgressReward::ReceiveRewardReal(int /*adResult*/) {
  if (!offerOpen) return;  // claimed or skipped already
  // Closed before paying, so a second callback for the same offer pays nothing.
  offerOpen = false;
  // Follows the same test as OnEnable: an owned item pays goldReward, any other becomes owned and
  // is saved at once.
  if (ItemState::Read(itemName) != ItemState::kNotOwned) {
    GoldCollectedShow::AddToWallet(goldReward);
  } else {
    ItemState::Write(itemName, ItemState::kOwned);
    StoredPrefs::Save();
  }
  if (UIController::progressRewardUIStatic) UIController::progressRewardUIStatic->SetActive(false);
}

void ButtonProgressReward::SkipReward() {
  PlayButtonSound();
  // offerOpen is static, so skipping on one button also stops a claim still waiting on the other's
  // advertisement.
  offerOpen = false;
  if (UIController::progressRewardUIStatic) UIController::progressRewardUIStatic->SetActive(false);
}

}  // namespace game
