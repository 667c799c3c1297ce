#pragma once
// On a level's special structure: its pieces come and go with it.
#include "engine/core/component.h"

namespace game {

class SpecialStructureInit : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
