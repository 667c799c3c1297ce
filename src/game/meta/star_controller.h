#pragma once
// The rating screen: a row of five stars, all lit when it opens; a tap on a star lights it and
// those before it. Rating above three stars opens the game's store page, three or fewer thanks
// the player; "Later" closes it and leaves the player unrated, so it can be offered again.
#include "engine/core/component.h"

namespace game {

class StarController : public engine::Component {
 public:
  static constexpr int kStars = 5;
  static constexpr int kStoreAbove = 3;

  inline static int starCount = kStars;

  void OnEnable() override;
  void OnClickRate(int index);
  void OnRateUsClicked();
  void OnLaterOrBackClicked();

  static void ResetStatics();

 private:
  void Redraw();
};

// One star: child 0 the dark star, child 1 the lit one.
class RateStar : public engine::Component {
 public:
  bool isOn = false;
  int index = 0;  // 1-based place among its siblings

  void TurnOn() { isOn = true; }
  void TurnOff() { isOn = false; }
  void OnRateClicked();

  void OnEnable() override;
  void Update() override;

 private:
  void ShowLook();
};

// The rating screen's own object; it has nothing to do.
class UIRateUs : public engine::Component {};

}  // namespace game
