#pragma once
// The loading panel shown over everything while a scene loads. The scene loader drives its
// progress slider and hides it once the new scene is in place.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class UILoading : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Root;
  engine::Ref<engine::Image> LoadingBG;
  engine::Ref<engine::Text> HintLb;
  engine::Ref<engine::Text> LoadingLb;
  engine::Ref<engine::Image> ProgressBar;
  engine::Ref<engine::Slider> progressSlider;  // the load's progress, 0 to 1
};

}  // namespace game
