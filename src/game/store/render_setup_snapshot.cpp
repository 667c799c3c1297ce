#include "game/store/render_setup_snapshot.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace game {

ENGINE_COMPONENT(RenderSetupSnapshot) {}

// Switched on after every update of the frame and back at its end, after the frame was drawn.
void RenderSetupSnapshot::LateUpdate() {
  if (taken_) return;
  taken_ = true;
  std::vector<engine::Ref<engine::GameObject>> wereOff;
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& setup = child->gameObject();
    if (setup.activeSelf()) continue;
    wereOff.emplace_back(&setup);
    setup.SetActive(true);
  }
  engine::World::current().AtEndOfFrame([wereOff = std::move(wereOff)] {
    for (const engine::Ref<engine::GameObject>& setup : wereOff) {
      if (setup) setup->SetActive(false);
    }
  });
}

}  // namespace game
