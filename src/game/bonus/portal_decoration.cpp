#include "game/bonus/portal_decoration.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/renderer.h"

namespace game {
namespace {

// True when a step is due; the wait then starts again.
bool StepDue(float& waitLeft, float delaySeconds) {
  waitLeft -= engine::Time::deltaTime();
  if (waitLeft > 0.f) return false;
  waitLeft = delaySeconds;
  return true;
}

}  // namespace

ENGINE_COMPONENT(PortalBodyEffect) {
  t.field("scrollSpeed", &PortalBodyEffect::scrollSpeed).field("rotationDelay", &PortalBodyEffect::rotationDelay);
}
ENGINE_COMPONENT(PortalPartRotation) { t.field("rotationDelay", &PortalPartRotation::rotationDelay); }

void PortalBodyEffect::Update() {
  if (!StepDue(waitLeft, rotationDelay)) return;
  engine::Renderer* body = GetComponent<engine::Renderer>();
  if (!body) return;
  engine::Material& material = body->material();
  engine::Vector2 offset = material.mainTextureOffset();
  // The texture repeats, so the offset stays within one turn instead of losing precision.
  offset.y = std::fmod(offset.y + scrollSpeed, 1.f);
  material.SetMainTextureOffset(offset);
}

void PortalPartRotation::Update() {
  if (StepDue(waitLeft, rotationDelay)) transform().Rotate(engine::Vector3(0.f, kStepDegrees, 0.f));
}

}  // namespace game
