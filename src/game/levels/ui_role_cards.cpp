#include "game/levels/ui_role_cards.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/raw_image.h"

namespace game {
namespace {

constexpr int kCardImageChild = 1;

engine::GameObject* ChildNamed(const engine::GameObject& parent, const std::string& name) {
  for (engine::Transform* child : parent.transform().children()) {
    if (child->gameObject().name == name) return &child->gameObject();
  }
  return nullptr;
}

// Switches on the render set-up of `skin` and puts its picture on the card's image (child 1).
void ShowPreview(engine::Component& card, engine::GameObject* renderSetups, engine::GameObject* previews,
                 const std::string& skin) {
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

void UIRoleHider::OnEnable() {
  ShowPreview(*this, skinRenderTexture.get(), skinHiderModelPreview.get(), currentLevelHiderName);
}
void UIRoleHider::OnDisable() { HideSetups(skinRenderTexture.get()); }

void UIRoleSeeker::OnEnable() {
  ShowPreview(*this, seekerRenderTexture.get(), skinSeekerModelPreview.get(), currentLevelSeekerName);
}
void UIRoleSeeker::OnDisable() { HideSetups(seekerRenderTexture.get()); }

}  // namespace game
