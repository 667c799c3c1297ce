// The sample screen in data/ui loads from its scene file, and scripted clicks press the right
// controls, with handlers bound in the data by component and method name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene_load.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Loads the sample scene into a World and steps it at 60 frames a second while a click script or
// queued gamepad input works its controls. SetUp prepares and activates the scene, then looks up
// the volume slider and sound toggle, whose values show what the handlers named in the data did.
// The last test uses its own World and stops at Prepare, where a handler with a wrong method name
// must fail.
class SampleScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(1920, 1080, false);
    load = std::make_unique<SceneLoad>(world, std::filesystem::path(HIDEAWAY_ASSET_DIR) / "ui/sample_screen.json",
                                       "ui/sample_screen.json", -1);
    // Prepare has to succeed before Activate; a fatal failure here also keeps the test body from
    // running.
    ASSERT_TRUE(load->Prepare()) << load->errorText();
    load->Activate();
    volume = GameObject::Find("/Canvas/Panel/Volume")->GetComponent<Slider>();
    sound = GameObject::Find("/Canvas/Panel/Sound")->GetComponent<Toggle>();
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(sound, nullptr);
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) world.Step(1.f / 60.f);
  }

  // Declared before load so that it is destroyed after it, as the load was constructed with this
  // world.
  World world;
  std::unique_ptr<SceneLoad> load;
  Slider* volume = nullptr;
  Toggle* sound = nullptr;
};

TEST_F(SampleScreen, ScriptedClicksPressTheRightControls) {
  std::string error;
  ASSERT_TRUE(LoadScriptFile(HIDEAWAY_TEST_DIR "/engine/ui/sample_clicks.txt", error)) << error;
  // The starting values differ from what Reset and Play set, so each later check can only pass if
  // a click had its effect.
  EXPECT_FLOAT_EQ(volume->value(), 0.3f);
  EXPECT_FALSE(sound->isOn());
  // The frame counts add up to 7, 12, 22 and 27 and are tied to the timing in the script: moving a
  // click there means adjusting them here.
  RunFrames(7);
  EXPECT_EQ(volume->value(), 0.f) << "Reset";
  RunFrames(5);
  EXPECT_EQ(volume->value(), 1.f) << "Play";
  EXPECT_TRUE(sound->isOn());
  RunFrames(10);
  EXPECT_EQ(volume->value(), 1.f) << "the locked button and the background do nothing";
  RunFrames(5);
  EXPECT_FALSE(sound->isOn()) << "the toggle's label";
}

TEST_F(SampleScreen, ShowsEveryWidget) {
  const char* types[] = {"Canvas", "CanvasGroup", "Image", "RawImage", "Text", "Button",
                         "Toggle", "Slider", "Joystick", "EventSystem", "RectTransform"};
  for (const char* type : types) {
    const TypeInfo* info = TypeRegistry::instance().Find(type);
    ASSERT_NE(info, nullptr) << type;
    bool found = false;
    world.ForEachActive([&](GameObject& o) {
      // The "found ||" keeps an earlier match; without it the last component visited would decide.
      for (const auto& c : o.components()) found = found || info->isInstance(*c);
    });
    EXPECT_TRUE(found) << type;
  }
  // Steps the world once before the draw list is filled from it.
  RunFrames(1);
  DrawList2D list;
  world.service<UiDrawSource>().fill(list);
  EXPECT_GT(list.items.size(), 20u);
}

TEST_F(SampleScreen, TheGamepadSteersTheJoystickAndItsKnobShows) {
  Joystick* joystick = GameObject::Find("/Canvas/Joystick")->GetComponent<Joystick>();
  ASSERT_NE(joystick, nullptr);
  Input::QueueEvent(GamepadAxisEvent{GamepadAxis::LeftX, 1.f});
  RunFrames(2);
  EXPECT_EQ(joystick->Horizontal(), 1.f);
  const auto* knob = GameObject::Find("/Canvas/Joystick/Handle")->GetComponent<RectTransform>();
  // Full deflection puts the knob at the rim, which for this pad is 140 units from the centre.
  EXPECT_EQ(knob->anchoredPosition, Vector2(140, 0));
}

TEST(SampleScreenData, HandlerNamingNoMethodIsALoadErrorNamingIt) {
  const auto path = std::filesystem::temp_directory_path() / "ui_bad_handler.json";
  // The unnamed stream is destroyed at the end of this statement, which closes the file before the
  // load reads it. The target and component exist in the scene, so "SetValu" is the only thing
  // that can fail to resolve.
  std::ofstream(path) << R"({ "objects": [
      { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Volume", "components": [ { "type": "Slider" } ] },
                      { "name": "Play", "components": [ { "type": "Button",
                        "onClick": [ { "target": "../Volume", "component": "Slider",
                                       "method": "SetValu", "arg": 1.0 } ] } ] } ] } ] })";
  World world;
  SceneLoad load(world, path, "bad.json", -1);
  EXPECT_FALSE(load.Prepare());
  std::filesystem::remove(path);
  // The message must name both the object holding the handler and the method as written, so the
  // entry can be found in the data.
  EXPECT_NE(load.errorText().find("/Canvas/Play"), std::string::npos) << load.errorText();
  EXPECT_NE(load.errorText().find("SetValu"), std::string::npos) << load.errorText();
}

}  // namespace
}  // namespace engine
