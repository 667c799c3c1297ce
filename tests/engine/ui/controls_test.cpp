// Sliders, toggles and buttons: clamped values, dragging, change events and handlers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

// One slider setup with the value to set and the value it must then read; whole turns on rounding
// to whole numbers.
struct ClampCase {
  float min, max;
  bool whole;
  float set;
  float expected;
};

TEST(SliderValue, NeverLeavesTheRange) {
  // Values are rounded as well as clamped: 3.4 becomes 3 and 3.6 becomes 4. A range of 5 to 2 acts
  // as 2 to 5, and NaN, which fails ordinary comparisons, must end at the minimum.
  const ClampCase cases[] = {
      {0, 1, false, 0.5f, 0.5f},   {0, 1, false, 1.5f, 1.f},  {0, 1, false, -2.f, 0.f},
      {0, 10, true, 3.4f, 3.f},    {0, 10, true, 3.6f, 4.f},  {0, 10, true, 11.f, 10.f},
      {5, 2, false, 1.f, 2.f},     {5, 2, false, 9.f, 5.f},   // reversed range
      {0, 1, false, std::nanf(""), 0.f},
  };
  for (const ClampCase& c : cases) {
    Slider slider;
    slider.minValue = c.min;
    slider.maxValue = c.max;
    slider.wholeNumbers = c.whole;
    slider.SetValue(c.set);
    EXPECT_EQ(slider.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST(SliderValue, RangeChangesApplyToTheStoredValue) {
  Slider slider;
  slider.maxValue = 10.f;
  slider.SetValue(8.f);
  // The limit is assigned without setting the value again, yet the stored 8 must now read as 4.
  slider.maxValue = 4.f;
  EXPECT_EQ(slider.value(), 4.f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.f);
  slider.minValue = slider.maxValue = 4.f;
  EXPECT_EQ(slider.normalizedValue(), 0.f) << "an empty range has no fraction to divide by";
}

TEST(SliderValue, ChangeEventOnlyWhenTheValueMoves) {
  Slider slider;
  int changes = 0;
  slider.onValueChanged.AddListener([&] { ++changes; });
  // Counted in order: 0 to 0.5 is the first change, the repeat is none, 3 is clamped to 1 as the
  // second, and setting 1 again is none. The silent set moves the value without an event.
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  slider.SetValue(3.f);
  slider.SetValue(1.f);  // already at the clamped 1
  slider.SetValueWithoutNotify(0.2f);
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(slider.value(), 0.2f);
}

// The slider is 400 wide and centred on x = 960, so it spans 760 to 1160 on screen. A pointer at x
// therefore stands for (x - 760) / 400, which gives 0.25 at 860 and 0.75 at 1060.
class SliderOnCanvas : public UiFixture {
 protected:
  void SetUp() override {
    RectTransform& rt = Element("Slider", nullptr, {0, 0}, {400, 40});
    rt.gameObject().AddComponent<Image>();
    slider = &rt.gameObject().AddComponent<Slider>();
    RectTransform& area = Element("Fill Area", &rt.transform(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    fill = &Element("Fill", &area.transform(), {0, 0}, {0, 0});
    fill->gameObject().AddComponent<Image>();
    slider->fillRect = fill;
  }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
};

TEST_F(SliderOnCanvas, DraggingSetsTheValueAndTheFillFollows) {
  Frame({MouseButtonEvent{0, true, {860, 540}}});  // a quarter along
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  Frame({MouseMoveEvent{{1400, 540}}});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  // The button is still held from the first press, so the drag goes on although the pointer has
  // left the slider.
  Frame({MouseMoveEvent{{1060, 700}}});  // off the bar vertically: only x counts
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  Frame({MouseButtonEvent{0, false, {1060, 700}}});
  Frame();
  // Three quarters of the 400 wide slider.
  EXPECT_EQ(fill->rect().width, 300.f);
  Vector2 corners[4];
  fill->GetScreenCorners(corners);
  EXPECT_EQ(corners[0].x, 760.f) << "the fill starts at the slider's left end";
}

TEST_F(SliderOnCanvas, ReversedDirectionFillsFromTheOtherEnd) {
  // The fraction is counted from the right end: x = 860 is a quarter from the left and so reads
  // 0.75. The fill covers the 300 units from 860 to 1160.
  slider->direction = SliderDirection::RightToLeft;
  Frame({MouseButtonEvent{0, true, {860, 540}}});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  Frame({MouseButtonEvent{0, false, {860, 540}}});
  Frame();
  Vector2 corners[4];
  fill->GetScreenCorners(corners);
  EXPECT_EQ(corners[0].x, 860.f);
  EXPECT_EQ(corners[2].x, 1160.f);
}

TEST_F(SliderOnCanvas, NonInteractableSliderIgnoresTheDrag) {
  slider->interactable = false;
  // Setting the value from code still works; only pointer input is refused.
  slider->SetValue(0.5f);
  Frame({MouseButtonEvent{0, true, {860, 540}}});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

class ToggleOnCanvas : public UiFixture {};

TEST_F(ToggleOnCanvas, ClickFlipsItAndTheCheckMarkShowsOnlyWhileOn) {
  RectTransform& rt = Element("Toggle", nullptr, {0, 0}, {40, 40});
  rt.gameObject().AddComponent<Image>();
  Toggle& toggle = rt.gameObject().AddComponent<Toggle>();
  RectTransform& mark = Element("Checkmark", &rt.transform(), {0, 0}, {30, 30});
  toggle.graphic = &mark.gameObject().AddComponent<Image>();
  std::vector<bool> seen;
  // The event passes no value, so the listener reads the toggle, which must already hold its new
  // state when the event fires.
  toggle.onValueChanged.AddListener([&] { seen.push_back(toggle.isOn()); });

  Frame();
  EXPECT_EQ(Draw().items.size(), 2u) << "background and check mark";
  Click({960, 540});
  EXPECT_EQ(seen, std::vector<bool>{false});
  Frame();
  EXPECT_EQ(Draw().items.size(), 1u) << "the check mark is hidden";
  // The click has already turned it off, so this sets the same state again and must raise no
  // event.
  toggle.SetIsOn(false);
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ(seen.size(), 1u) << "no change, no event; silent sets stay silent";
}

// A component with bindable methods, as a game screen would have.
class Counter : public Component {
 public:
  int calls = 0;
  int last = 0;
  void Bump() { ++calls; }
  // Adds to calls as well, so a single total shows whether both bound methods ran.
  void Add(int amount) { last = amount; calls += amount; }
};
// Registers the members by name, which is how a bound call finds its method from a string. Members
// left out here, such as last, cannot be reached that way.
ENGINE_COMPONENT(Counter) {
  t.field("calls", &Counter::calls).method("Bump", &Counter::Bump).method("Add", &Counter::Add);
}

class ButtonHandlers : public UiFixture {};

TEST_F(ButtonHandlers, BoundMethodsRunBeforeCodeListenersInOrder) {
  Button& button = MakeButton("Play", {0, 0}, {100, 100});
  Counter& counter = world.CreateGameObject("Menu").AddComponent<Counter>();
  // Each entry holds the target component, the method name and the argument, with {} for none.
  // Adding 5 and then bumping by 1 gives the 6 that the listener below expects to see already.
  button.onClick.persistentCalls.push_back({&counter, "Add", 5});
  button.onClick.persistentCalls.push_back({&counter, "Bump", {}});
  button.onClick.AddListener([&] { EXPECT_EQ(counter.calls, 6) << "after the bound calls"; });
  Click({960, 540});
  EXPECT_EQ(counter.calls, 6);
  EXPECT_EQ(counter.last, 5);
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(ButtonHandlers, HandlerNamingNoMethodFailsLoudlyAndTheRestStillRun) {
  Button& button = MakeButton("Play", {0, 0}, {100, 100});
  Counter& counter = world.CreateGameObject("Menu").AddComponent<Counter>();
  std::vector<std::string> errors;
  // The sink captures the local errors vector, so it must be removed again before the test
  // returns; that happens ahead of the ASSERT, which can leave early.
  log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  // Misspelt on purpose. This direct call logs the first error and the click logs the second,
  // which is why errors[1] is the one examined.
  EXPECT_FALSE(CallMethod(counter, "Bmup"));
  button.onClick.persistentCalls.push_back({&counter, "Bmup", {}});
  button.onClick.persistentCalls.push_back({&counter, "Bump", {}});
  Click({960, 540});
  log::SetSink(nullptr);
  EXPECT_EQ(counter.calls, 1);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("Bmup"), std::string::npos);
}

TEST_F(ButtonHandlers, HandlerWhoseTargetIsGoneIsSkipped) {
  Button& button = MakeButton("Play", {0, 0}, {100, 100});
  GameObject& menu = world.CreateGameObject("Menu");
  button.onClick.persistentCalls.push_back({&menu.AddComponent<Counter>(), "Bump", {}});
  // Removed at once, so the target is already gone when the click arrives; the bound call must
  // notice that instead of calling into a destroyed component.
  world.DestroyImmediate(menu);
  Click({960, 540});
  EXPECT_EQ(clicked.size(), 1u) << "the code listener still runs";
}

TEST_F(ButtonHandlers, EngineControlsOfferTheirSettersForBinding) {
  const TypeInfo* slider = TypeRegistry::instance().Find("Slider");
  const TypeInfo* toggle = TypeRegistry::instance().Find("Toggle");
  // These stop the test if a type is not registered, as both pointers are dereferenced below.
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(toggle, nullptr);
  // The index tells which kind of argument a bound method takes, 3 for a float and 1 for a bool.
  // Reordering the argument kinds would change these numbers.
  EXPECT_EQ(slider->FindMethod("SetValue")->argumentIndex, 3) << "takes a float";
  EXPECT_EQ(toggle->FindMethod("SetIsOn")->argumentIndex, 1) << "takes a bool";
  EXPECT_NE(slider->FindField("interactable"), nullptr) << "inherited from Selectable";
  EXPECT_NE(TypeRegistry::instance().Find("Button")->FindField("onClick"), nullptr);
}

}  // namespace
}  // namespace engine
