// Scripted input: the text format, its errors, and a script driving a world frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace engine {
namespace {

TEST(InputScriptParse, ReadsEveryCommandInFileOrder) {
  // The text mixes in what must give no event or do no harm: a comment line, an empty line, a CRLF
  // ending and a trailing comment.
  const char* text =
      "# a tap on the play button\n"
      "\n"
      "1 pointer move 10 20\r\n"
      "2 click 640.5 360   # trailing comment\n"
      "2 key press Space\n"
      "3 key down w\n"
      "3 pointer down 5 6 right\n"
      "4 touch down 2 100 100\n"
      "4 axis Vertical1 -0.5\n"
      "5 stick left 0.25 -1\n";
  InputScript script;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, "tap.txt", script, error)) << error;
  // A click and a key press each give a down and an up, and a stick line gives one event for x and
  // one for y, so the eight command lines make 8 + 3 = 11 events.
  ASSERT_EQ(script.events.size(), 11u);

  EXPECT_EQ(script.events[0].frame, 1);
  EXPECT_EQ(std::get<MouseMoveEvent>(script.events[0].event).position, Vector2(10, 20));
  const auto& press = std::get<MouseButtonEvent>(script.events[1].event);
  const auto& release = std::get<MouseButtonEvent>(script.events[2].event);
  EXPECT_TRUE(press.down);
  EXPECT_FALSE(release.down);
  EXPECT_EQ(press.position, Vector2(640.5f, 360));
  EXPECT_EQ(std::get<KeyEvent>(script.events[3].event).key, KeyCode::Space);
  EXPECT_FALSE(std::get<KeyEvent>(script.events[4].event).down);
  EXPECT_EQ(std::get<KeyEvent>(script.events[5].event).key, KeyCode::W) << "key names ignore case";
  EXPECT_EQ(std::get<MouseButtonEvent>(script.events[6].event).button, 1);
  const auto& touch = std::get<TouchEvent>(script.events[7].event);
  EXPECT_EQ(touch.fingerId, 2);
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_EQ(std::get<AxisEvent>(script.events[8].event).axis, "Vertical1");
  EXPECT_EQ(std::get<AxisEvent>(script.events[8].event).value, -0.5f);
  EXPECT_EQ(std::get<GamepadAxisEvent>(script.events[9].event).axis, GamepadAxis::LeftX);
  EXPECT_EQ(std::get<GamepadAxisEvent>(script.events[10].event).value, -1.f);
  EXPECT_EQ(script.events[10].frame, 5);
}

// The text is put on the third line of a script, and the error is the message expected after the
// file name and line number.
struct BadLine {
  const char* text;
  const char* error;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheLineAndTheProblem) {
  InputScript script;
  // One event is already in the output, and the script opens with a valid line. Had the parser
  // written events as it read them, the size would no longer be 1.
  script.events.push_back({1, KeyEvent{}});
  std::string error;
  const std::string text = std::string("1 key down A\n# fine so far\n") + GetParam().text + "\n";
  EXPECT_FALSE(ParseInputScript(text, "s.txt", script, error));
  EXPECT_EQ(error, std::string("s.txt:3: ") + GetParam().error);
  EXPECT_EQ(script.events.size(), 1u) << "a failed parse leaves the output alone";
}

// The rows cover missing, extra and unknown words, numbers that are malformed or only partly
// numeric (2px), and values out of range. 2147483647 is the largest 32-bit signed integer, so it
// still reads as a whole number and fails on the finger range.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrors,
    ::testing::Values(
        BadLine{"key down A", "expected a frame number first, got \"key\""},
        BadLine{"0 key down A", "frame 0: frames count from 1"},
        BadLine{"7", "nothing to do at frame 7"},
        BadLine{"2 jump", "unknown command \"jump\" (expected key, pointer, click, touch, axis or stick)"},
        BadLine{"2 key hold A", "key needs down, up or press, got \"hold\""},
        BadLine{"2 key down Spcae",
                "unknown key \"Spcae\" (keys are named like A, Alpha1, Space, UpArrow)"},
        BadLine{"2 key down None",
                "unknown key \"None\" (keys are named like A, Alpha1, Space, UpArrow)"},
        BadLine{"2 key down", "too few words: expected \"<frame> key down|up|press <Key>\""},
        BadLine{"2 click 1 2 3", "too many words: expected \"<frame> click <x> <y>\""},
        BadLine{"2 click 1 nan", "expected a number, got \"nan\""},
        BadLine{"2 click 1 2px", "expected a number, got \"2px\""},
        BadLine{"2 pointer move 1 2 left", "too many words: expected \"<frame> pointer move <x> <y>\""},
        BadLine{"2 pointer down 1 2 thumb", "unknown mouse button \"thumb\" (left, right or middle)"},
        BadLine{"2 pointer hover 1 2", "pointer needs down, up or move, got \"hover\""},
        BadLine{"2 touch down 0 1 2",
                "finger must be a whole number from 1 to 100 (0 is the mouse), got \"0\""},
        BadLine{"2 touch down 2147483647 1 2",
                "finger must be a whole number from 1 to 100 (0 is the mouse), got \"2147483647\""},
        BadLine{"2 axis Turn 1",
                "no virtual axis named \"Turn\" (Horizontal, Vertical, Horizontal1, Vertical1)"},
        BadLine{"2 axis Horizontal 1.5", "value \"1.5\" is outside [-1, 1]"},
        BadLine{"2 stick middle 0 0", "stick needs left or right, got \"middle\""}));

TEST(InputScriptParse, FramesMustNotGoBack) {
  InputScript script;
  std::string error;
  // Only going back is refused: several lines on one frame are fine, as in the parse test above.
  EXPECT_FALSE(ParseInputScript("5 key down A\n3 key up A\n", "s.txt", script, error));
  EXPECT_EQ(error, "s.txt:2: frame 3 comes after frame 5: lines must be in frame order");
}

class InputScriptFile : public ::testing::Test {
 protected:
  // The name is built from the seed and the running test's name, so the tests here do not share a
  // file, but a second call in the same test would overwrite the first. The temporary stream is
  // closed at the end of its statement, so the text is written out before the path is returned.
  std::string Write(const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("input_script_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    std::ofstream(path) << text;
    files_.push_back(path);
    return path.string();
  }
  void TearDown() override {
    // Runs even after a failed assertion, so the temporary files do not pile up.
    for (const auto& f : files_) std::filesystem::remove(f);
  }
  std::vector<std::filesystem::path> files_;
};

TEST_F(InputScriptFile, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(LoadScriptFile("/nonexistent/input.txt", error));
  EXPECT_EQ(error, "/nonexistent/input.txt: cannot open the input script");
}

TEST_F(InputScriptFile, EventsLandExactlyOnTheirFrames) {
  const std::string path = Write("3 key press Space\n3 click 50 60\n");
  World world;
  std::string error;
  ASSERT_TRUE(LoadScriptFile(path, error)) << error;
  std::vector<int> downFrames, upFrames, clickFrames;
  // The first step is frame 1, as in the script, and the steps after frame 4 would catch a press
  // reported twice.
  for (int i = 0; i < 6; ++i) {
    world.Step(1.f / 60.f);
    if (Input::GetKeyDown(KeyCode::Space)) downFrames.push_back(Time::frameCount());
    if (Input::GetKeyUp(KeyCode::Space)) upFrames.push_back(Time::frameCount());
    if (Input::GetMouseButtonUp(0)) clickFrames.push_back(Time::frameCount());
  }
  EXPECT_EQ(downFrames, std::vector<int>{3});
  // Both commands stand on frame 3, yet the release shows on frame 4, so code that polls once a
  // frame sees the down and the up apart.
  EXPECT_EQ(upFrames, std::vector<int>{4});
  EXPECT_EQ(clickFrames, std::vector<int>{4});
  EXPECT_EQ(Input::mousePosition(), Vector2(50, 60));
}

TEST_F(InputScriptFile, ScriptLoadedBeforeAnyWorldDrivesTheFirstOne) {
  const std::string path = Write("1 axis Horizontal 0.75\n");
  std::string error;
  // The case needs a load with no world to receive the script, so one left over by another test
  // would spoil it.
  ASSERT_FALSE(World::exists());
  ASSERT_TRUE(LoadScriptFile(path, error)) << error;
  {
    World world;
    Input::GetKey(KeyCode::A);  // the input starts with its first reader (an EventSystem, say)
    world.Step(1.f / 60.f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.75f);
  }
  // The first world ended with the block above, so this one must start without its axis value or
  // its script.
  World later;
  later.Step(1.f / 60.f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f) << "a script drives one world only";
}

TEST_F(InputScriptFile, BadFileNamesItsPathAndLine) {
  // The first line is valid, so the error shows that the loader keeps the parser's line number and
  // puts the full path before it.
  const std::string path = Write("1 key down A\n2 key down Nope\n");
  std::string error;
  EXPECT_FALSE(LoadScriptFile(path, error));
  EXPECT_EQ(error, path + ":2: unknown key \"Nope\" (keys are named like A, Alpha1, Space, UpArrow)");
}

}  // namespace
}  // namespace engine
