#pragma once
// The back and OK buttons of the notification box: either closes it.
#include "engine/core/component.h"

namespace game {

class ButtonNotification : public engine::Component {
 public:
  void OnButtonBackClicked();
  void OnButtonOKClicked();
};

}  // namespace game
