#include "game/levels/ui_role_cards.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/raw_image.h"
#include "game/player/player.h"
#include "game/player/role_models.h"

namespace game {
namespace {

constexpr int kCardImageChild = 1;

engine::GameObject* ChildNamed(const engine::GameObject& parent, const std::string& name) {
  for (engine::Transform* child : parent.transform().children()) {
    if (child->gameObject().name == name) return &child->gameObject();
  }
  return nullptr;
}

// The skin a card shows: the one in use, or, before the role's model has ever been put on (the
// first choice after a restart), the first skin of the set-ups, so the card is never blank.
std::string ShownSkin(const engine::GameObject* renderSetups, const std::string& inUse) {
  if (!renderSetups || ChildNamed(*renderSetups, inUse) || renderSetups->transform().childCount() == 0) return inUse;
  return renderSetups->transform().GetChild(0)->gameObject().name;
}

// Switches on the render set-up of `skin` and puts its picture on the card's image (child 1).
void ShowPreview(engine::Component& card, engine::GameObject* renderSetups, engine::GameObject* previews,
                 const std::string& inUse) {
  const std::string skin = ShownSkin(renderSetups, inUse);
  if (renderSetups) {
    renderSetups->SetActive(true);
    if (engine::GameObject* setup = ChildNamed(*renderSetups, skin)) setup->SetActive(true);
  }
  engine::GameObject* preview = previews ? ChildNamed(*previews, skin) : nullptr;
  const engine::RawImage* picture = preview ? preview->GetComponent<engine::RawImage>() : nullptr;
  engine::Transform& self = card.transform();
  engine::RawImage* shown =
      self.childCount() > kCardImageChild
          ? self.GetChild(kCardImageChild)->gameObject().GetComponent<engine::RawImage>()
          : nullptr;
  if (!picture || !shown) {
    engine::log::Warning("role card " + card.gameObject().name + ": no preview for skin \"" + skin +
                         "\" (or no picture at child 1); the card shows what it had");
    return;
  }
  shown->texture = picture->texture;
}

void HideSetups(engine::GameObject* renderSetups) {
  if (renderSetups) renderSetups->SetActive(false);
}

// Once the frame the card opened in has been drawn, the set-up goes off; `drawnInFrame` ends -1.
void HideSetupsOnceDrawn(engine::GameObject* renderSetups, int& drawnInFrame) {
  if (drawnInFrame < 0 || engine::Time::frameCount() <= drawnInFrame) return;
  HideSetups(renderSetups);
  drawnInFrame = -1;
}

}  // namespace

ENGINE_COMPONENT(UIRoleHider) {
  t.field("skinHiderModelPreview", &UIRoleHider::skinHiderModelPreview)
      .field("skinRenderTexture", &UIRoleHider::skinRenderTexture);
}
ENGINE_COMPONENT(UIRoleSeeker) {
  t.field("skinSeekerModelPreview", &UIRoleSeeker::skinSeekerModelPreview)
      .field("seekerRenderTexture", &UIRoleSeeker::seekerRenderTexture);
}
ENGINE_STATICS(UIRoleHider);
ENGINE_STATICS(UIRoleSeeker);

void UIRoleHider::ResetStatics() { currentLevelHiderName.clear(); }
void UIRoleSeeker::ResetStatics() { currentLevelSeekerName.clear(); }

// The models publish their skins when switched on, which may not have happened yet in this level:
// the cards ask for the skins the models would show now.
void UIRoleHider::OnEnable() {
  if (const Player* player = Player::Instance.get()) {
    if (const engine::Transform* hider = player->transform().Find("HiderModel")) {
      currentLevelHiderName = ModelHiderController::WornSkin(*hider);
    }
  }
  ShowPreview(*this, skinRenderTexture.get(), skinHiderModelPreview.get(), currentLevelHiderName);
  drawnInFrame_ = engine::Time::frameCount();
}
void UIRoleHider::Update() { HideSetupsOnceDrawn(skinRenderTexture.get(), drawnInFrame_); }
void UIRoleHider::OnDisable() { HideSetups(skinRenderTexture.get()); }

void UIRoleSeeker::OnEnable() {
  currentLevelSeekerName = ModelSeekerController::SkinForCurrentLevel();
  ShowPreview(*this, seekerRenderTexture.get(), skinSeekerModelPreview.get(), currentLevelSeekerName);
  drawnInFrame_ = engine::Time::frameCount();
}
void UIRoleSeeker::Update() { HideSetupsOnceDrawn(seekerRenderTexture.get(), drawnInFrame_); }
void UIRoleSeeker::OnDisable() { HideSetups(seekerRenderTexture.get()); }

}  // namespace game
