#pragma once
// Turns pointers into UI events: a press goes to the top-most element under it that takes
// pointer hits (canvas groups may let pointers through), and from there to the nearest handler
// up its parents; dragging stays with that handler; a release over the same handler is a click.
// A press on the UI is claimed, so the same drag does not also turn the view. Runs at the start
// of the frame, after the input poll, against the layout the player saw last.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {

class GameObject;

class EventSystem : public Component {
 public:
  // The first enabled event system of the current world, or null.
  static EventSystem* current();
  // True when the mouse or any finger is over an element that takes pointer hits.
  static bool IsPointerOverUI();

  // The objects of the elements that take pointer hits under a screen point, top-most first.
  std::vector<GameObject*> RaycastAll(const Vector2& screenPoint) const;

  void Process();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Press {
    Ref<Component> handler;
    Vector2 pressPosition{0.f};
    Vector2 lastPosition{0.f};
  };

  void Hover();
  void Release(int fingerId, const Vector2& position, bool cancelled);

  std::map<int, Press> presses_;
  Ref<Component> hovered_;
};

}  // namespace engine
