/*
 * Registers the loading panel's element references under fixed names in the type registry; the
 * component has no behaviour of its own and acts purely as a holder.
 */
#include "game/ui/ui_loading.h"

#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

ENGINE_COMPONENT(UILoading) {
  t.field("Root", &UILoading::Root)
      .field("LoadingBG", &UILoading::LoadingBG)
      .field("HintLb", &UILoading::HintLb)
      .field("LoadingLb", &UILoading::LoadingLb)
      .field("ProgressBar", &UILoading::ProgressBar)
      .field("progressSlider", &UILoading::progressSlider);
}

}  // namespace game
