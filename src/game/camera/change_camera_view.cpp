/*
 * Polls the arrow keys once per update and pitches the object by a fixed step per frame, not
 * scaled by elapsed time; with both keys held the two turns cancel out.
 */
#include "game/camera/change_camera_view.h"

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"

namespace game {

ENGINE_COMPONENT(ChangeCameraView) { t.field("angle", &ChangeCameraView::angle); }

void ChangeCameraView::Update() {
  if (!engine::Input::devShortcuts()) return;
  if (engine::Input::GetKey(engine::KeyCode::UpArrow)) transform().Rotate(engine::Vector3(-angle, 0.f, 0.f));
  if (engine::Input::GetKey(engine::KeyCode::DownArrow)) transform().Rotate(engine::Vector3(angle, 0.f, 0.f));
}

}  // namespace game
