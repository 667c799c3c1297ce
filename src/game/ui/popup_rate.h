#pragma once
// The template rating popup: five stars, four lit when it opens. Confirming above three stars
// opens the game's store page, otherwise thanks the player; either way the player counts as
// rated. Cancelling leaves the player unrated.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Image;
}

namespace game {

class PopupRate : public UIPanel {
 public:
  static constexpr int kStarsLitAtOpen = 4;
  static constexpr int kStoreAbove = 3;

  int starCount = kStarsLitAtOpen;
  std::vector<engine::Ref<engine::Image>> stars;  // five, in order
  std::string litSprite = "Circle";
  std::string darkSprite = "Ring";

  static void Show();
  UI_PANEL GetID() const override { return UI_PANEL::PopupRate; }
  void OnAppear(float dismissTimer) override;

  // Star `index` (1 to 5) was tapped.
  void OnStarClicked(int index);
  void OnConfirmClicked();
  void OnCancelClicked();

 private:
  void Redraw();
};

}  // namespace game
