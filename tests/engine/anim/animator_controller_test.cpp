/*
 * Feeds JSON text to the controller parser and checks what comes out. Good text must give a
 * controller whose layers, states and transitions refer to each other and to the parameters by
 * index. Bad text must give null and a list of problems, the first of which is compared word for
 * word. No world or animator is involved.
 */
#include "engine/anim/animator_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Parses with a fixed name and path, which is why the expected messages begin with anim/test.json.
// The text must be valid JSON, since json::parse throws otherwise and the controller parser would
// never see it.
std::shared_ptr<const engine::AnimatorController> Parse(const std::string& text,
                                                        std::vector<std::string>& problems) {
  return engine::ParseAnimatorController(json::parse(text), "test", "anim/test.json", problems);
}

// One controller that uses each main feature once, with values that differ from each other so that
// a mix-up would show.
TEST(AnimatorController, ReadsParametersLayersStatesAndTransitions) {
  std::vector<std::string> problems;
  auto c = Parse(R"({
    "floats": {"Victory": 2}, "triggers": ["go"], "default": "B",
    "states": {
      "A": {"length": 0.5, "pose": {"ArmL": {"rotation": {"amplitude": [10, 0, 0]}}}},
      "B": {"length": 2, "loop": false, "blend": "Victory", "thresholds": [0, 5],
            "poses": [{"Root": {"scale": {"offset": [1, 1, 1]}}}, {"ArmL": {}}]}},
    "transitions": [{"from": "B", "trigger": "go", "to": "A", "duration": 0.25},
                    {"from": "Any", "exitTime": 1, "to": "B"}],
    "layers": [{"name": "Face", "states": {"Blink": {"length": 3}}}]})",
                 problems);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(problems.empty()) << problems.front();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->floatNames, std::vector<std::string>{"Victory"});
  EXPECT_EQ(c->floatDefaults, std::vector<float>{2.f});
  EXPECT_EQ(c->triggers, std::vector<std::string>{"go"});
  // Parts are gathered over all the states without repeats: ArmL is used by both A and B but is
  // listed once.
  EXPECT_EQ(c->parts, (std::vector<std::string>{"ArmL", "Root"}));
  ASSERT_EQ(c->layers.size(), 2u);
  const engine::AnimatorLayer& base = c->layers[0];
  // The states at the top level of the file become layer 0 under this name, and the entries of
  // "layers" follow from index 1.
  EXPECT_EQ(base.name, "Base Layer");
  // The default is stored as an index into the states. B is written second in the file, so simply
  // taking the first state would fail here.
  EXPECT_EQ(base.states[static_cast<size_t>(base.defaultState)].name, "B");
  const engine::AnimatorState& b = base.states[static_cast<size_t>(base.FindState("B"))];
  EXPECT_FALSE(b.loop);
  EXPECT_FLOAT_EQ(b.length, 2.f);
  // An index into floatNames, where Victory is the only entry. The trigger of the first transition
  // is an index in the same way.
  EXPECT_EQ(b.motion.parameter, 0);
  EXPECT_EQ(b.motion.thresholds, (std::vector<float>{0.f, 5.f}));
  ASSERT_EQ(base.transitions.size(), 2u);
  EXPECT_EQ(base.transitions[0].trigger, 0);
  EXPECT_FLOAT_EQ(base.transitions[0].duration, 0.25f);
  // "Any" is not looked up as a state but becomes a special value, so this transition can start
  // from whatever state is playing.
  EXPECT_EQ(base.transitions[1].from, engine::AnimatorTransition::kAnyState);
  EXPECT_FLOAT_EQ(base.transitions[1].exitTime, 1.f);
  EXPECT_EQ(c->layers[1].name, "Face");
}

// Each row has one mistake, and the message must lead to it by file, section, state, part and key.
TEST(AnimatorController, ProblemsSayWhereAndWhat) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // The first row has two states and no default, which is refused. Many later rows leave the
  // default out as well, but with a single state there is no choice to make, so they reach the
  // mistake they are about. The misspelt keys show that an unknown key is an error and is not
  // skipped.
  const Case cases[] = {
      {R"({"states": {"A": {"length": 1}, "B": {"length": 1}}})",
       "anim/test.json: \"default\" must name the state it starts in"},
      {R"({"default": "C", "states": {"A": {"length": 1}}})",
       "anim/test.json: default: no state \"C\""},
      {R"({"states": {"A": {}}})", "anim/test.json: states: A: a state needs a length in seconds"},
      {R"({"states": {"A": {"length": 0}}})",
       "anim/test.json: states: A: the length must be above 0"},
      {R"({"states": {"A": {"length": 1, "lenght": 2}}})",
       "anim/test.json: states: A: unknown key \"lenght\""},
      {R"({"states": {"A": {"length": 1, "pose": {"ArmL": {"rotaton": {}}}}}})",
       "anim/test.json: states: A: pose: ArmL: unknown key \"rotaton\""},
      {R"({"states": {"A": {"length": 1, "pose": {"ArmL": {"rotation": {"amplitude": [1, 2]}}}}}})",
       "anim/test.json: states: A: pose: ArmL: rotation: \"amplitude\" must be [x, y, z]"},
      {R"({"states": {"A": {"length": 1, "pose": {"ArmL": {"rotation": {"shape": "square"}}}}}})",
       "anim/test.json: states: A: pose: ArmL: rotation: unknown shape \"square\" (sine or "
       "bounce)"},
      {R"({"states": {"A": {"length": 1, "blend": "Victory", "poses": [{}]}}})",
       "anim/test.json: states: A: blend: no float parameter \"Victory\""},
      {R"({"floats": {"V": 0}, "states": {"A": {"length": 1, "blend": "V", "poses": [{}, {}], "thresholds": [1, 1]}}})",
       "anim/test.json: states: A: \"thresholds\" must increase"},
      {R"({"states": {"A": {"length": 1}}, "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "anim/test.json: transitions[0]: to: no state \"B\""},
      {R"({"states": {"A": {"length": 1}}, "transitions": [{"from": "A", "to": "A"}]})",
       "anim/test.json: transitions[0]: a transition needs a trigger, an exit time or both"},
      {R"({"states": {"A": {"length": 1}}, "transitions": [{"from": "A", "to": "A", "trigger": "go"}]})",
       "anim/test.json: transitions[0]: no trigger \"go\""},
      {R"({"states": {"A": {"length": 1}}, "layers": [{"states": {}}]})",
       "anim/test.json: layers[0]: a layer needs \"states\", an object of named states"},
      {R"({"state": {}})", "anim/test.json: unknown key \"state\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> problems;
    // With a problem found there is no controller at all, not a partly filled one.
    EXPECT_EQ(Parse(c.text, problems), nullptr);
    // Must stop on an empty list, because front() below needs an entry.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), c.problem);
  }
}

}  // namespace
