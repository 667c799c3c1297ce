// Paths written in data stay inside the data folder; the validator finds the right checker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/assets.h"
#include "engine/scene/validators.h"
#include "scene_test_support.h"

namespace {

// Checks how paths written in data are judged and which checker a file gets. One test runs
// CheckRelativePath and Normalize on sample paths. The other two go through Validators::Find,
// first with small checkers that record who was called, then with the built-in ones on broken
// files in a TempAssets folder. A checker takes a path and returns its problems as a list, where
// an empty list means none.
TEST(Assets, RelativePathChecks) {
  struct Case {
    const char* path;
    const char* problem;  // empty: accepted
  };
  // What counts is where the path ends up, not whether it contains "..":
  // "prefabs/../scenes/a.json" goes down one and up one and stays inside, while
  // "prefabs/../../outside.json" goes up once more than down.
  const Case cases[] = {
      {"prefabs/coin.json", ""},
      {"prefabs/../scenes/a.json", ""},
      {"./prefabs/coin.json", ""},
      {"", "empty path"},
      {"/etc/passwd", "is absolute"},
      {"../outside.json", "leaves the data folder"},
      {"prefabs/../../outside.json", "leaves the data folder"},
      {".", "names the data folder itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string problem = engine::Assets::CheckRelativePath(c.path);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_THAT(problem, testing::HasSubstr(c.problem));
    }
  }
  EXPECT_EQ(engine::Assets::Normalize("a/./b/../c.json"), "a/c.json");
}

TEST(Validators, FolderBeatsExtensionAndTheLongerFolderWins) {
  std::vector<std::string> seen;
  engine::Validators::Register(".lvl", [&](const std::string& p) {
    seen.push_back("ext " + p);
    return std::vector<std::string>{};
  });
  engine::Validators::Register("levels/", [&](const std::string& p) {
    seen.push_back("levels " + p);
    return std::vector<std::string>{};
  });
  engine::Validators::Register("levels/old/", [&](const std::string& p) {
    seen.push_back("old " + p);
    return std::vector<std::string>{};
  });
  // "levels/old/b.lvl" fits all three registrations, and "levels/old/" must win as the longest
  // folder. "other/c.lvl" lies in neither folder, so the extension decides.
  for (const char* file : {"levels/a.lvl", "levels/old/b.lvl", "other/c.lvl"}) {
    const engine::DataCheck* check = engine::Validators::Find(file);
    ASSERT_NE(check, nullptr) << file;
    (*check)(file);
  }
  EXPECT_THAT(seen, testing::ElementsAre("levels levels/a.lvl", "old levels/old/b.lvl",
                                         "ext other/c.lvl"));
  EXPECT_EQ(engine::Validators::Find("notes/readme.txt"), nullptr);
  // A "prefabs" folder below another folder must still make a difference to which checker is
  // found.
  EXPECT_NE(engine::Validators::Find("samples/prefabs/crate.json"),
            engine::Validators::Find("samples/splash.json"));
}

TEST(Validators, BuiltInChecksReportBrokenScenesPrefabsAndTables) {
  scene_test::TempAssets assets;
  assets.Write("scenes/build.json", R"({ "scenes": [ { "name": "A", "file": "scenes/a.json" },
                                                     { "name": "A", "file": "scenes/b.json" } ] })");
  assets.Write("scenes/a.json", R"({ "objects": [ { "name": "X", "components": [ { "type": "Probe", "count": "1" } ] } ] })");
  assets.Write("prefabs/p.json", R"({ "name": "P", "components": [ { "type": "Probe", "other": "/Q" } ] })");
  auto run = [](const std::string& file) { return (*engine::Validators::Find(file))(file); };
  // scenes/b.json is never written, yet the repeated name must be the only problem listed.
  EXPECT_THAT(run("scenes/build.json"),
              testing::ElementsAre("scenes/build.json: scenes[1]: duplicate scene name \"A\""));
  EXPECT_THAT(run("scenes/a.json"),
              testing::ElementsAre("scenes/a.json: /X: Probe.count: expected an integer, got string \"1\""));
  EXPECT_THAT(run("prefabs/p.json"),
              testing::ElementsAre(testing::HasSubstr("prefabs/p.json: /P: Probe.other: unresolved reference \"/Q\"")));

  // Replaces the file checked above, so the same checker must read it again and not repeat its
  // earlier answer.
  assets.Write("scenes/build.json", R"({ "scenes": [ { "name": "A", "file": "scenes/missing.json" } ] })");
  EXPECT_THAT(run("scenes/build.json"),
              testing::ElementsAre("scenes/build.json: scene \"A\": file \"scenes/missing.json\" not found"));
}

}  // namespace
