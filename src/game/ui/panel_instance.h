#pragma once
// The panel catalogue: the templates the panel manager creates its panels from. It is kept as a
// prefab of its own, so the persistent UI root names it once and every panel template stays a
// separate file.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class UIPanel;

class PanelInstance : public engine::Component {
 public:
  std::vector<engine::Ref<UIPanel>> Instances;
};

}  // namespace game
