// The canvas's per-frame cost on a screen the size of the game's busiest (a store page): 60
// buttons with labels, 120 images, sliders and a joystick, under nested canvas groups.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/ui_draw_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// Adds one child under the given parent and returns its RectTransform, so callers can hang
// components on it and pass its transform as the parent of deeper elements. The object belongs to
// the world; the reference is only borrowed.
RectTransform& Element(World& world, Transform& parent, Vector2 position, Vector2 size) {
  GameObject& o = world.CreateGameObject("Element", &parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

// The page that all three benchmarks build, outside their timed loops. The constructor builds the
// object tree and then steps the world once, so first-frame work stays out of the measurements.
struct StorePage {
  StorePage() {
    Screen::SetResolution(1920, 1080, false);
    GameObject& root = world.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    world.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    // All three panels get the same position and size, so they overlap completely. That triples
    // the cards without needing more screen space.
    for (int page = 0; page < 3; ++page) {
      RectTransform& panel = Element(world, root.transform(), {0, 0}, {1800, 1000});
      panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.9f;
      panel.gameObject().AddComponent<Image>();
      for (int i = 0; i < 20; ++i) {
        // Ten cards to a row, 160 apart and 150 wide, which leaves gaps of 10. The integer
        // division has to happen before the cast to pick the row: i = 13 gives column 3 and row 1,
        // so x = -800 + 480 = -320 and y = -300 + 300 = 0.
        const Vector2 at(-800.f + 160.f * static_cast<float>(i % 10), -300.f + 300.f * static_cast<float>(i / 10));
        RectTransform& card = Element(world, panel.transform(), at, {150, 200});
        card.gameObject().AddComponent<Image>();
        card.gameObject().AddComponent<Button>();
        RectTransform& icon = Element(world, card.transform(), {0, 30}, {100, 100});
        icon.gameObject().AddComponent<Image>().sprite = "Circle";
        RectTransform& price = Element(world, card.transform(), {0, -70}, {140, 40});
        Text& text = price.gameObject().AddComponent<Text>();
        text.text = std::to_string(500 * (i + 1)) + " gold";
        text.fontSize = 28;
        text.alignment = TextAnchor::MiddleCenter;
      }
      RectTransform& bar = Element(world, panel.transform(), {0, 450}, {800, 40});
      bar.gameObject().AddComponent<Image>();
      Slider& slider = bar.gameObject().AddComponent<Slider>();
      RectTransform& fill = Element(world, bar.transform(), {0, 0}, {0, 0});
      fill.gameObject().AddComponent<Image>();
      // The slider keeps a plain pointer to its fill, as the joystick does to its handle, so both
      // elements must stay alive in the world while the page is in use.
      slider.fillRect = &fill;
    }
    RectTransform& pad = Element(world, root.transform(), {-700, -350}, {280, 280});
    pad.gameObject().AddComponent<Image>().sprite = "Circle";
    Joystick& joystick = pad.gameObject().AddComponent<Joystick>();
    RectTransform& knob = Element(world, pad.transform(), {0, 0}, {120, 120});
    knob.gameObject().AddComponent<Image>().sprite = "Circle";
    joystick.handle = &knob;
    // These repeat the resolution set at the top of the constructor; change both together.
    list.screenWidth = 1920;
    list.screenHeight = 1080;
    world.Step(1.f / 60.f);  // glyphs rasterised, text laid out once
  }
  World world;
  DrawList2D list;
};

void BM_Layout(benchmark::State& state) {
  StorePage page;
  UiSystem& ui = page.world.service<UiSystem>();
  // Nothing moves between iterations, so this times laying out an unchanged tree again.
  for (auto _ : state) ui.Layout();
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);

void BM_DrawList(benchmark::State& state) {
  StorePage page;
  UiSystem& ui = page.world.service<UiSystem>();
  for (auto _ : state) {
    ui.BuildDrawList(page.list);
    // Marks the list's data as used, so that the compiler cannot drop the work that filled it.
    benchmark::DoNotOptimize(page.list.items.data());
  }
  state.counters["items"] = static_cast<double>(page.list.items.size());
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

// A whole frame with the mouse moving over the cards: poll, hover hit tests, layout, draw list.
void BM_FrameWithPointer(benchmark::State& state) {
  StorePage page;
  auto& source = page.world.service<UiDrawSource>();
  float x = 100.f;
  for (auto _ : state) {
    // Queued before Step so that the same frame handles the move.
    Input::QueueEvent(MouseMoveEvent{{x, 540.f}});
    // Runs from 100 in steps of 7 up to 1801, the first value above 1800, then starts again at
    // 100: 244 positions in a cycle.
    x = x > 1800.f ? 100.f : x + 7.f;
    page.world.Step(1.f / 60.f);
    source.fill(page.list);
  }
}
BENCHMARK(BM_FrameWithPointer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
