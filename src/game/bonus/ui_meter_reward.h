#pragma once
// The bonus run's reward so far on its own text element: "+ n GOLDS".
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

class UIMeterReward : public engine::Component {
 public:
  engine::Ref<engine::Text> goldReward;

  void Start() override;
  void Update() override;

 private:
  std::optional<int> shownGold;  // the amount the text shows
  void Show();
};

}  // namespace game
