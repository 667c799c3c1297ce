// Every kind of bad scene data is refused with a message naming the file, the object and the
// problem, and leaves nothing behind in the world.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/scene_load.h"
#include "scene_test_support.h"

namespace {

using scene_test::TempAssets;
using testing::HasSubstr;

// Runs scene documents that must be refused through engine::SceneLoad, then checks the message and
// what is left in the world. A table row gives a scene text, a piece of the expected message and,
// where needed, further files; the parameterised test writes them to a fresh TempAssets folder,
// calls Prepare and compares. Activate is not called, because the refusal must already come from
// Prepare. Plain tests at the end cover what a row cannot state: several errors from one file, a
// tree built in a loop, and a scene file that does not exist.
struct BadCase {
  // Becomes the test's name once every character that is not a letter or digit is turned into '_'.
  // Names must therefore still differ after that change: "bad-active" and "bad active" would
  // collide, and GoogleTest does not accept duplicate names within one instantiation.
  const char* name;
  // Not owned. It points at a string literal or into kDeeplyNested, both of which live for the
  // whole run, so copying a row is harmless. A pointer into a temporary string would dangle before
  // the test runs.
  const char* scene;
  // Compared as a substring, so a row may leave out the start or the end of a message where the
  // rest is long or not worth fixing. Positions in it are exact, though: in the "syntax" row 30
  // characters come before the brace that follows the stray comma, hence column 31. Changing the
  // spacing of that scene text changes the expected column.
  const char* expected;
  // Pairs of path and text, written below the same root as the scene before it is loaded. The
  // paths must match what the scene or another prefab refers to. The empty default lets rows
  // without prefab files stop after the expected message.
  std::vector<std::pair<const char*, const char*>> otherFiles = {};
};

// Shared by the rows that patch or override an instance, which count on its shape: exactly one
// Probe on the root and one child, "Lid". With one Probe the only valid patch index is 0, so index
// 2 is past the end, and two patches without an index both land on Probe #0. Adding a second Probe
// here would change the messages those rows expect.
const char* const kCrate = R"({ "name": "Crate", "components": [ { "type": "Probe" } ],
                               "children": [ { "name": "Lid" } ] })";

// A component field holding arrays nested far deeper than any data needs.
const std::string kDeeplyNested = R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "label": )" +
                                  std::string(100000, '[') + std::string(100000, ']') + " } ] } ] }";

// Must stay below kDeeplyNested, since objects in one file are initialised in order and a row
// takes its c_str(). Numeric rows sit beyond different limits: 1e400 does not fit a double, so
// parsing fails before any object has a path; 3e300 and 1e39 fit a double but not a float, whose
// largest value is about 3.4e38; -2147483649 is one below the smallest 32-bit int.
// 18446744073709551615 is the largest unsigned 64-bit value and would turn into -1 if cast to a
// signed type, so the message must still show it in full.
const BadCase kCases[] = {
    {"number beyond a double", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "speed": 1e400 } ] } ] })",
     "scenes/test.json: number overflow parsing '1e400'"},
    {"nested too deep", kDeeplyNested.c_str(),
     "scenes/test.json: /objects/0/components/0/label/0/0/0"},
    {"float out of range", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "speed": 3e300 } ] } ] })",
     "scenes/test.json: /A: Probe.speed: number 3e+300 is out of range"},
    {"vector element out of range", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "size": [1, 1e39] } ] } ] })",
     "scenes/test.json: /A: Probe.size: expected [x, y], element 1 is number 1e+39, out of range"},
    {"syntax", R"({ "objects": [ { "name": "A", } ] })",
     "scenes/test.json: line 1, column 31: syntax error"},
    {"duplicate key", R"({ "objects": [ { "name": "A", "name": "B" } ] })",
     "scenes/test.json: /objects/0: duplicate key \"name\""},
    {"duplicate key deep",
     R"({ "objects": [ {}, { "components": [ { "type": "Probe", "count": 1, "count": 2 } ] } ] })",
     "scenes/test.json: /objects/1/components/0: duplicate key \"count\""},
    {"no object list", R"({ "name": "X" })",
     "scenes/test.json: \"objects\" must be the list of root objects"},
    {"unknown scene key", R"({ "objects": [], "lights": 1 })",
     "scenes/test.json: unknown key \"lights\""},
    {"unknown object key", R"({ "objects": [ { "name": "A", "postion": [0, 0, 0] } ] })",
     "scenes/test.json: /A: unknown key \"postion\""},
    {"bad transform", R"({ "objects": [ { "name": "A", "rotation": [0, 90] } ] })",
     "scenes/test.json: /A: rotation: expected [x, y, z], got an array of 2"},
    {"bad active", R"({ "objects": [ { "name": "A", "active": "yes" } ] })",
     "scenes/test.json: /A: active: expected true or false, got string \"yes\""},
    {"bad layer number", R"({ "objects": [ { "name": "A", "layer": 32 } ] })",
     "scenes/test.json: /A: layer: expected a layer name or a number 0..31, got number 32"},
    {"unknown layer name", R"({ "objects": [ { "name": "A", "layer": "Walls" } ] })",
     "scenes/test.json: /A: layer: no layer is named \"Walls\""},
    {"instance key without prefab", R"({ "objects": [ { "name": "A", "overrides": {} } ] })",
     "scenes/test.json: /A: unknown key \"overrides\" (only a prefab instance has it)"},
    {"child path in error", R"({ "objects": [ { "name": "A", "children": [ { "name": "B",
       "components": [ { "type": "Nope" } ] } ] } ] })",
     "scenes/test.json: /A/B: unknown component type \"Nope\""},
    {"component without type", R"({ "objects": [ { "name": "A", "components": [ { "count": 1 } ] } ] })",
     "scenes/test.json: /A: components[0]: expected {\"type\": \"ComponentType\", ...}"},
    {"unknown field", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "cuont": 3 } ] } ] })",
     "scenes/test.json: /A: Probe: unknown field \"cuont\""},
    {"bad enabled", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "enabled": 0 } ] } ] })",
     "scenes/test.json: /A: Probe: enabled: expected true or false, got number 0"},
    {"string for int", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "count": "3" } ] } ] })",
     "scenes/test.json: /A: Probe.count: expected an integer, got string \"3\""},
    {"fraction for int", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "count": 1.5 } ] } ] })",
     "scenes/test.json: /A: Probe.count: expected an integer, got number 1.5"},
    {"int out of range", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "count": 3000000000 } ] } ] })",
     "scenes/test.json: /A: Probe.count: integer 3000000000 is out of range"},
    {"int of 2^64 - 1", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "count": 18446744073709551615 } ] } ] })",
     "scenes/test.json: /A: Probe.count: integer 18446744073709551615 is out of range"},
    {"int below an int", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "count": -2147483649 } ] } ] })",
     "scenes/test.json: /A: Probe.count: integer -2147483649 is out of range"},
    {"float for int", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "count": 3e26 } ] } ] })",
     "scenes/test.json: /A: Probe.count: expected an integer, got number 3e+26"},
    {"number for bool", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "flag": 1 } ] } ] })",
     "scenes/test.json: /A: Probe.flag: expected true or false, got number 1"},
    {"vector shape", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "offset": [1, 2] } ] } ] })",
     "scenes/test.json: /A: Probe.offset: expected [x, y, z], got an array of 2"},
    {"vector element", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "size": [1, "2"] } ] } ] })",
     "scenes/test.json: /A: Probe.size: expected [x, y], element 1 is string \"2\""},
    {"bad colour", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "tint": "#12345" } ] } ] })",
     "scenes/test.json: /A: Probe.tint: expected \"#RRGGBB\" or \"#RRGGBBAA\", got string \"#12345\""},
    {"unknown enum value", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "mood": "HAPPY" } ] } ] })",
     "scenes/test.json: /A: Probe.mood: Mood has no value \"HAPPY\" (values: CALM, ANGRY)"},
    {"struct field", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "waypoint": { "ordr": 1 } } ] } ] })",
     "scenes/test.json: /A: Probe.waypoint: Waypoint has no field \"ordr\""},
    {"custom reader's own error", R"({ "objects": [ { "name": "A", "components": [ { "type": "Coded", "code": "abc" } ] } ] })",
     "scenes/test.json: /A: Coded.code: must be upper case"},
    {"custom reader that throws", R"({ "objects": [ { "name": "A", "components": [ { "type": "Coded", "code": 5 } ] } ] })",
     "scenes/test.json: /A: Coded.code: could not be read: "},
    {"enum number out of range", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "mood": 9999999999 } ] } ] })",
     "scenes/test.json: /A: Probe.mood: integer 9999999999 is out of range"},
    {"list element", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "numbers": [1, "x"] } ] } ] })",
     "scenes/test.json: /A: Probe.numbers[1]: expected an integer, got string \"x\""},
    {"nested list struct", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
       "route": [ { "order": 1 }, { "at": [0, 0] } ] } ] } ] })",
     "scenes/test.json: /A: Probe.route[1].at: expected [x, y, z], got an array of 2"},
    {"reference not a path", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "other": 3 } ] } ] })",
     "scenes/test.json: /A: Probe.other: expected a path, null or {\"prefab\": \"file.json\"}, got number 3"},
    {"unresolved root", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "other": "/Missing" } ] } ] })",
     "scenes/test.json: /A: Probe.other: unresolved reference \"/Missing\": the document has no child \"Missing\""},
    {"unresolved child", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "other": "/A/B" } ] } ] })",
     "scenes/test.json: /A: Probe.other: unresolved reference \"/A/B\": \"/A\" has no child \"B\""},
    {"ambiguous", R"({ "objects": [ { "name": "Twin" }, { "name": "Twin" },
       { "name": "A", "components": [ { "type": "Probe", "other": "/Twin" } ] } ] })",
     "scenes/test.json: /A: Probe.other: unresolved reference \"/Twin\": the document has 2 children named \"Twin\", so the path is ambiguous"},
    {"above the roots", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "other": "../B" } ] } ] })",
     "scenes/test.json: /A: Probe.other: unresolved reference \"../B\": path \"../B\" goes above the document's roots"},
    {"bare name", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "other": "A" } ] } ] })",
     "path \"A\" must start with \"/\" (from the roots), \"./\" or \"../\""},
    {"missing component", R"({ "objects": [ { "name": "B" },
       { "name": "A", "components": [ { "type": "Probe", "peer": "/B" } ] } ] })",
     "scenes/test.json: /A: Probe.peer: unresolved reference \"/B\": \"/B\" has no Probe component"},
    {"wrong component type", R"({ "objects": [ { "name": "B", "components": [ { "type": "Receiver" } ] },
       { "name": "A", "components": [ { "type": "Probe", "peer": "/B:Receiver" } ] } ] })",
     "scenes/test.json: /A: Probe.peer: Receiver does not fit the field's component type"},
    {"component for object field", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "other": "/A:Probe" } ] } ] })",
     "scenes/test.json: /A: Probe.other: the field holds an object; \":Probe\" names a component"},
    {"missing prefab file", R"({ "objects": [ { "prefab": "prefabs/none.json" } ] })",
     "scenes/test.json: /(prefab): prefab \"prefabs/none.json\": prefabs/none.json: file not found"},
    {"missing prefab in a field", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
       "other": { "prefab": "prefabs/none.json" } } ] } ] })",
     "scenes/test.json: /A: Probe.other: prefab \"prefabs/none.json\": prefabs/none.json: file not found"},
    {"prefab outside the data", R"({ "objects": [ { "prefab": "../secret.json" } ] })",
     "prefab \"../secret.json\": path \"../secret.json\" leaves the data folder"},
    {"absolute prefab path", R"({ "objects": [ { "prefab": "/etc/passwd" } ] })",
     "prefab \"/etc/passwd\": path \"/etc/passwd\" is absolute"},
    {"broken prefab", R"({ "objects": [ { "name": "A", "prefab": "prefabs/bad.json" } ] })",
     "scenes/test.json: /A: prefab \"prefabs/bad.json\": prefabs/bad.json: /Bad: unknown component type \"Nope\"",
     {{"prefabs/bad.json", R"({ "name": "Bad", "components": [ { "type": "Nope" } ] })"}}},
    {"prefab cycle", R"({ "objects": [ { "prefab": "prefabs/a.json" } ] })",
     "prefab cycle: prefabs/a.json -> prefabs/b.json -> prefabs/a.json",
     {{"prefabs/a.json", R"({ "name": "A", "children": [ { "prefab": "prefabs/b.json" } ] })"},
      {"prefabs/b.json", R"({ "name": "B", "children": [ { "prefab": "prefabs/./a.json" } ] })"}}},
    {"prefab containing itself", R"({ "objects": [ { "prefab": "prefabs/a.json" } ] })",
     "prefabs/a.json: /A/(prefab): prefab \"prefabs/a.json\": prefabs/a.json: prefab cycle: prefabs/a.json -> prefabs/a.json",
     {{"prefabs/a.json", R"({ "name": "A", "children": [ { "prefab": "prefabs/a.json" } ] })"}}},
    {"prefab naming itself", R"({ "objects": [ { "prefab": "prefabs/a.json" } ] })",
     "prefabs/a.json: /A: Probe.other: prefab \"prefabs/a.json\": prefabs/a.json: prefab cycle",
     {{"prefabs/a.json", R"({ "name": "A", "components": [ { "type": "Probe", "other": { "prefab": "prefabs/a.json" } } ] })"}}},
    {"uncopyable in a prefab", R"({ "objects": [ { "prefab": "prefabs/u.json" } ] })",
     "prefabs/u.json: /U/Part: Uncopyable cannot be copied, so it cannot be part of a prefab",
     {{"prefabs/u.json", R"({ "name": "U", "children": [ { "name": "Part",
        "components": [ { "type": "Uncopyable" } ] } ] })"}}},
    {"override of a missing child", R"({ "objects": [ { "prefab": "prefabs/crate.json",
       "overrides": { "Nope": { "active": false } } } ] })",
     "scenes/test.json: /Crate: overrides: \"Nope\": \"Crate\" has no child \"Nope\"",
     {{"prefabs/crate.json", kCrate}}},
    {"bad override", R"({ "objects": [ { "prefab": "prefabs/crate.json",
       "overrides": { "Lid": { "position": 1 } } } ] })",
     "scenes/test.json: /Crate/Lid: position: expected [x, y, z], got number 1",
     {{"prefabs/crate.json", kCrate}}},
    {"patched twice", R"({ "objects": [ { "prefab": "prefabs/crate.json",
       "components": [ { "type": "Probe", "count": 1 }, { "type": "Probe", "count": 2 } ] } ] })",
     "scenes/test.json: /Crate: components[1]: Probe #0 is patched twice",
     {{"prefabs/crate.json", kCrate}}},
    {"patch index past the end", R"({ "objects": [ { "prefab": "prefabs/crate.json",
       "components": [ { "type": "Probe", "index": 2 } ] } ] })",
     "scenes/test.json: /Crate: components[0]: index 2: the object has 1 Probe component(s)",
     {{"prefabs/crate.json", kCrate}}},
    // An index beyond an int once wrapped round to -1 and read before the component list.
    {"patch index beyond an int", R"({ "objects": [ { "prefab": "prefabs/crate.json",
       "components": [ { "type": "Probe", "index": 4294967295 } ] } ] })",
     "scenes/test.json: /Crate: components[0]: index: expected a number from 0, got number 4294967295",
     {{"prefabs/crate.json", kCrate}}},
    {"patch index of 2^64 - 1", R"({ "objects": [ { "prefab": "prefabs/crate.json",
       "components": [ { "type": "Probe", "index": 18446744073709551615 } ] } ] })",
     "scenes/test.json: /Crate: components[0]: index: expected a number from 0, got number 18446744073709551615",
     {{"prefabs/crate.json", kCrate}}},
    {"negative patch index", R"({ "objects": [ { "prefab": "prefabs/crate.json",
       "components": [ { "type": "Probe", "index": -1 } ] } ] })",
     "scenes/test.json: /Crate: components[0]: index: expected a number from 0, got number -1",
     {{"prefabs/crate.json", kCrate}}},
    {"handler method", R"({ "objects": [ { "name": "B", "components": [ { "type": "Receiver" } ] },
       { "name": "A", "components": [ { "type": "Probe",
         "onClick": [ { "target": "/B", "component": "Receiver", "method": "Pong" } ] } ] } ] })",
     "scenes/test.json: /A: Probe.onClick[0]: Receiver has no bindable method \"Pong\" (bindable: Ping, Toggle, SetCount, Scale, Say)"},
    {"handler argument", R"({ "objects": [ { "name": "B", "components": [ { "type": "Receiver" } ] },
       { "name": "A", "components": [ { "type": "Probe",
         "onClick": [ { "target": "/B:Receiver", "method": "SetCount", "arg": "three" } ] } ] } ] })",
     "scenes/test.json: /A: Probe.onClick[0].arg: Receiver.SetCount takes an integer, got string \"three\""},
    {"handler argument to a plain method", R"({ "objects": [ { "name": "B", "components": [ { "type": "Receiver" } ] },
       { "name": "A", "components": [ { "type": "Probe",
         "onClick": [ { "target": "/B:Receiver", "method": "Ping", "arg": 1 } ] } ] } ] })",
     "scenes/test.json: /A: Probe.onClick[0].arg: Receiver.Ping takes no argument, got number 1"},
    {"handler without a type", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
       "onClick": [ { "target": "/A", "method": "Ping" } ] } ] } ] })",
     "scenes/test.json: /A: Probe.onClick[0]: a handler needs its component type (\"component\" or \"path:Type\")"},
    {"handler types disagree", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
       "onClick": [ { "target": "/A:Probe", "component": "Receiver", "method": "Ping" } ] } ] } ] })",
     "scenes/test.json: /A: Probe.onClick[0]: the target names Probe but \"component\" names Receiver"},
    {"handler target missing", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
       "onClick": [ { "target": "/Nowhere", "component": "Receiver", "method": "Ping" } ] } ] } ] })",
     "scenes/test.json: /A: Probe.onClick[0]: unresolved reference \"/Nowhere\": the document has no child \"Nowhere\""},
    {"handler target lacks the component", R"({ "objects": [ { "name": "B" },
       { "name": "A", "components": [ { "type": "Probe",
         "onClick": [ { "target": "/B", "component": "Receiver", "method": "Ping" } ] } ] } ] })",
     "scenes/test.json: /A: Probe.onClick[0]: unresolved reference \"/B\": \"/B\" has no Receiver component"},
    {"handler key", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
       "onClick": [ { "component": "Receiver", "method": "Ping", "argument": 1 } ] } ] } ] })",
     "scenes/test.json: /A: Probe.onClick[0]: unknown handler key \"argument\""},
};

// Empty because the test builds its own folder and world in its body, so no row can see what
// another one left in them. GetParam supplies the row.
class BadSceneData : public testing::TestWithParam<BadCase> {};

// Steps for one row: write the files, prepare the load, compare the message, destroy the load,
// then look for leftovers. The leftovers are checked with EXPECT, as is the message, so a row with
// the wrong wording still shows whether it also left objects, scenes or log entries behind.
TEST_P(BadSceneData, IsRefusedWithItsMessageAndLeavesNothing) {
  const BadCase& c = GetParam();
  // Declared before the world and the load, so it is destroyed after both of them and the files
  // are there for as long as either might use them.
  TempAssets assets;
  assets.Write("scenes/test.json", c.scene);
  // Has to finish before Prepare, which needs the prefab files to get as far as the problem the
  // row is about. Without them, the "bad override" row would report a missing file in place of the
  // wrong position.
  for (const auto& [path, text] : c.otherFiles) assets.Write(path, text);
  // The log is reached through a static function and shared by the tests of this program, so
  // entries from an earlier test would make the final emptiness check fail.
  scene_test::Recorder::log().clear();

  engine::World world;
  // Taken before the load exists, as the number to return to. It counts all scenes while the later
  // count skips hidden ones, so the comparison relies on a new world having no hidden scene.
  const size_t scenesBefore = world.scenes().size();
  {
    // The inner block ends the load's life before the world is examined, so the checks below also
    // cover what its destructor has to clean up. The second argument says where the file is on
    // disk, and the third is the name that the messages begin with.
    engine::SceneLoad load(world, assets.root() / "scenes/test.json", "scenes/test.json", -1);
    EXPECT_FALSE(load.Prepare());
    // Looks at the whole error text, so a row also passes when its problem is reported together
    // with others. A row that must rule out further messages needs an exact match, as in the tests
    // further down.
    EXPECT_THAT(load.errorText(), HasSubstr(c.expected));
  }
  // Asks for visible objects because a refused scene may have loaded a valid prefab first. In the
  // "bad override" row prefabs/crate.json is fine and its template may stay, but nothing of the
  // refused scene may.
  EXPECT_TRUE(scene_test::VisibleObjects(world).empty());
  size_t shownScenes = 0;
  // Hidden scenes count as 0, since prefab templates live in them and can outlast the load. A
  // scene left over from the refused file would count as 1 and make the total exceed scenesBefore.
  for (const auto& scene : world.scenes()) shownScenes += scene->hidden() ? 0 : 1;
  EXPECT_EQ(shownScenes, scenesBefore);
  // An entry here would mean that a component recorded activity although its scene was refused.
  EXPECT_TRUE(scene_test::Recorder::log().empty());
}

// Makes one test per row under the prefix "EveryKind/BadSceneData". The plain tests below are
// registered as "BadSceneData" without the prefix, so the two groups do not clash even though one
// uses the fixture and the other does not.
INSTANTIATE_TEST_SUITE_P(EveryKind, BadSceneData, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BadCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // GoogleTest names may hold only letters, digits and '_', so "int of
                             // 2^64 - 1" becomes "int_of_2_64___1". The cast is needed because
                             // std::isalnum is undefined for negative values, which a plain char
                             // can hold for bytes outside ASCII.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// A file with several problems reports all of them, not just the first.
TEST(BadSceneData, ReportsEveryProblemOfAFile) {
  TempAssets assets;
  assets.Write("scenes/test.json", R"({ "objects": [
      { "name": "A", "components": [ { "type": "Nope" } ] },
      { "name": "B", "components": [ { "type": "Probe", "count": "x", "other": "/Gone" } ] } ] })");
  engine::World world;
  engine::SceneLoad load(world, assets.root() / "scenes/test.json", "scenes/test.json", -1);
  EXPECT_FALSE(load.Prepare());
  // ElementsAre asks for exactly these two entries in document order: the unknown type on A must
  // not stop B from being read. B's reference to "/Gone" cannot be resolved either, but it must
  // not add a third entry beside the bad count.
  EXPECT_THAT(load.errors(), testing::ElementsAre(HasSubstr("/A: unknown component type"),
                                                  HasSubstr("/B: Probe.count")));
}

// The depth limit for objects is separate from the one for JSON brackets. 500 wrappers around the
// leaf give 501 nested objects, well over 200. In brackets that is 2 for the document, 2 for each
// wrapper and 1 for the leaf, 1003 in all, which stays under the 1024 levels ParseJsonText allows.
// A much larger loop count would run into the bracket limit and bring a different message.
TEST(BadSceneData, TreesDeeperThanAnyLevelNeedsAreRefused) {
  TempAssets assets;
  std::string nested = R"({ "name": "Leaf" })";
  // Wraps from the inside out: each pass puts the tree so far into the "children" of a new object,
  // so the leaf ends up deepest.
  for (int i = 0; i < 500; ++i) nested = R"({ "name": "N", "children": [ )" + nested + " ] }";
  assets.Write("scenes/test.json", R"({ "objects": [ )" + nested + " ] }");
  engine::World world;
  engine::SceneLoad load(world, assets.root() / "scenes/test.json", "scenes/test.json", -1);
  EXPECT_FALSE(load.Prepare());
  EXPECT_THAT(load.errorText(), HasSubstr("objects nested deeper than 200 levels"));
  // Checked while the load is still alive, so a refused Prepare must not leave half a tree waiting
  // for the destructor. No prefab is used here, so the world can be required to hold no objects at
  // all, hidden ones included.
  EXPECT_TRUE(world.objects().empty());
}

TEST(BadSceneData, MissingSceneFileIsAnError) {
  TempAssets assets;
  engine::World world;
  engine::SceneLoad load(world, assets.root() / "scenes/none.json", "scenes/none.json", -1);
  EXPECT_FALSE(load.Prepare());
  // An exact match, unlike the table's substrings: the message must use the name passed as third
  // argument, with no trace of the temporary folder, and must be the only problem reported.
  EXPECT_EQ(load.errorText(), "scenes/none.json: file not found");
}

}  // namespace
