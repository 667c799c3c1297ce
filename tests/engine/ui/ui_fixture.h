#pragma once
// A world with a screen, a canvas and an event system, and quick ways to hang elements on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/ui_draw_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Screen::SetResolution(1920, 1080, false);
    canvasObject = &world.CreateGameObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
    GameObject& events = world.CreateGameObject("EventSystem");
    eventSystem = &events.AddComponent<EventSystem>();
  }

  // An element pinned by its centre (anchors and pivot in the middle) unless told otherwise.
  RectTransform& Element(const std::string& name, Transform* parent, Vector2 position,
                         Vector2 size, Vector2 anchorMin = {0.5f, 0.5f},
                         Vector2 anchorMax = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject& o = world.CreateGameObject(name, parent ? parent : &canvasObject->transform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
  }

  // A button with an image, counting its clicks into `clicks[name]`.
  Button& MakeButton(const std::string& name, Vector2 position, Vector2 size,
                     Transform* parent = nullptr) {
    RectTransform& rt = Element(name, parent, position, size);
    rt.gameObject().AddComponent<Image>();
    Button& button = rt.gameObject().AddComponent<Button>();
    button.onClick.AddListener([this, name] { clicked.push_back(name); });
    return button;
  }

  void Frame(std::vector<InputEvent> events = {}) {
    for (auto& e : events) Input::QueueEvent(std::move(e));
    world.Step(1.f / 60.f);
  }

  // Press and release the mouse at a screen point over two frames.
  void Click(Vector2 at) {
    Frame({MouseButtonEvent{0, true, at}});
    Frame({MouseButtonEvent{0, false, at}});
  }

  DrawList2D Draw() {
    DrawList2D list;
    list.screenWidth = Screen::width();
    list.screenHeight = Screen::height();
    world.service<UiDrawSource>().fill(list);
    return list;
  }

  World world;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* eventSystem = nullptr;
  std::vector<std::string> clicked;
};

// The screen-pixel centre of an element (origin bottom-left).
inline Vector2 CentreOf(const RectTransform& rt) {
  Vector2 corners[4];
  rt.GetScreenCorners(corners);
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace engine::testing
