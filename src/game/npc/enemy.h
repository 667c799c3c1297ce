#pragma once
// A computer seeker. All seekers share one switch: while `isAction` is false every seeker stands
// still and catches nothing.
#include "engine/core/component.h"

namespace game {

class Enemy : public engine::Component {
 public:
  inline static bool isAction = false;
  inline static bool isRoaring = false;  // a seeker is roaring over the caught player

  static void StartAction() { isAction = true; }
  static void EndAction() { isAction = false; }

  static void ResetStatics();
};

}  // namespace game
