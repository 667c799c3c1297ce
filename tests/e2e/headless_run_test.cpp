// The built executable, run as a player or a script would run it: its help, its command-line
// errors, a headless run and refusing bad data.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "program_run.h"

namespace {

using e2e::ProgramRun;
using e2e::RunGame;
using e2e::TempDir;
using testing::HasSubstr;

// Checks the help text for each option together with its placeholder, so "--frames N" passes only
// if the name and the N stand one space apart. A check on the bare name would miss a change to how
// the value is described.
TEST(Executable, HelpDescribesEveryOption) {
  const ProgramRun run = RunGame({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--headless", "--frames N", "--seed N", "--data-dir DIR", "--input FILE",
                             "--screenshot FILE", "--assets DIR", "--scene FILE", "--level N",
                             "--role ROLE", "--dev", "--bonus", "--offline", "--list-notifications",
                             "--event-log", "--bot", "--levels N", "--summary FILE", "--record FILE",
                             "--help"}) {
    EXPECT_THAT(run.output, HasSubstr(option));
  }
}

// Starts one process per row. A command line the program cannot accept must end with status 2, as
// opposed to the 1 it gives for bad data, must name the offending argument, and must point the
// user at the help.
TEST(Executable, BadCommandLinesExitWithTwoAndSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // The rows run from single arguments to combinations. The seed 4294967296 is 2 to the power 32,
  // one more than a 32-bit unsigned number can hold, so it must be refused rather than wrapped to
  // 0. "12x" shows that a number followed by other characters is not read as 12. The /nonexistent
  // paths are expected to be missing on the machine that runs the test.
  const Case cases[] = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"level3"}, "unexpected argument \"level3\""},
      {{"--headless", "--frames"}, "--frames needs a value (N)"},
      {{"--frames", "0"}, "bad value \"0\" for --frames"},
      {{"--frames", "ten"}, "bad value \"ten\" for --frames"},
      {{"--frames=12x"}, "bad value \"12x\" for --frames"},
      {{"--seed", "-1"}, "bad value \"-1\" for --seed"},
      {{"--seed", "4294967296"}, "bad value \"4294967296\" for --seed"},
      {{"--role", "wizard"}, "bad value \"wizard\" for --role: expected \"hider\" or \"seeker\""},
      {{"--level", "0"}, "bad value \"0\" for --level"},
      {{"--level", "LEVEL x"}, "bad value \"LEVEL x\" for --level"},
      {{"--dev=yes"}, "--dev takes no value"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
      {{"--data-dir", ""}, "bad value \"\" for --data-dir: expected a path"},
      {{"--headless", "--screenshot", "shot.png"}, "--screenshot needs a window run"},
      {{"--headless", "--assets", "/nonexistent/folder"}, "--assets: \"/nonexistent/folder\" is not a folder"},
      {{"--headless", "--scene", "/nonexistent/scene.json"}, "--scene: \"/nonexistent/scene.json\" is not a file"},
      {{"--headless", "--input", "/nonexistent/input.txt"}, "--input: \"/nonexistent/input.txt\" is not a file"},
      {{"--frames", "1", "--screenshot", "/nonexistent/shots/a.png"},
       "--screenshot: the folder \"/nonexistent/shots\" does not exist"},
      {{"--headless", "--levels", "3"}, "--levels belongs to a bot session: add --bot"},
      {{"--headless", "--record", "r.txt"}, "--record belongs to a bot session: add --bot"},
      {{"--headless", "--bot", "--levels", "0"}, "bad value \"0\" for --levels"},
      {{"--headless", "--bot", "--input", "r.txt"}, "--bot and --input both drive the player"},
      {{"--headless", "--bot", "--summary", "/nonexistent/out/s.json"},
       "--summary: the folder \"/nonexistent/out\" does not exist"},
  };
  for (const Case& c : cases) {
    // The checks below do not stop the loop, so the trace is what tells which argument list a
    // failure belongs to.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ProgramRun run = RunGame(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr(c.message));
    EXPECT_THAT(run.output, HasSubstr("hideaway --help"));
  }
}

// Plays 600 frames with a fixed seed, so that repeated runs start from the same random state. The
// data folder is a fresh one, which keeps any progress saved on the machine out of the run.
TEST(Executable, HeadlessRunOfTheSampleScenesEndsWell) {
  TempDir data;
  const ProgramRun run = RunGame({"--headless", "--frames", "600", "--seed", "1", "--data-dir",
                           data.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, testing::Not(HasSubstr("[error]")));
  // The preference store lives where --data-dir said.
  EXPECT_FALSE(std::filesystem::is_empty(data.path()));
}

// The first start only asks for permission; from the second on, one come-back reminder is
// pending, and the command line shows it without starting the game.
TEST(Executable, ListsThePendingReminderKeptInTheSavedProgress) {
  // The four launches below share this folder, and it is what carries the reminder from one
  // process to the next.
  TempDir data;
  const std::vector<std::string> listing{"--list-notifications", "--data-dir", data.path().string()};
  EXPECT_THAT(RunGame(listing).output, HasSubstr("No local notifications are pending."));
  // Two starts are needed: after the first alone there would be no reminder to list.
  for (int start = 0; start < 2; ++start) {
    const ProgramRun run = RunGame({"--headless", "--frames", "30", "--data-dir",
                                    data.path().string()});
    // Stops the test at a failed start, since the listing afterwards would then say nothing about
    // the reminder.
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  const ProgramRun listed = RunGame(listing);
  EXPECT_EQ(listed.exitCode, 0);
  EXPECT_THAT(listed.output, HasSubstr("[GameNotification]"));
  // One '#' is expected per listed entry, so a count of exactly 1 also catches a reminder that is
  // listed twice. The whole output is printed on failure.
  EXPECT_EQ(std::count(listed.output.begin(), listed.output.end(), '#'), 1) << listed.output;
}

// The script file exists, so it passes the command-line check for a missing file and fails when it
// is read. That is why the status is 1 here and 2 for a missing input file.
TEST(Executable, AMalformedInputScriptIsRefused) {
  TempDir files;
  const std::filesystem::path script = files.Write("input.txt", "this is not a script\n");
  const ProgramRun run = RunGame({"--headless", "--frames", "5", "--input", script.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.output, HasSubstr("--input: "));
  // The bad text is the first line of the file, so the message must give the file name followed by
  // :1.
  EXPECT_THAT(run.output, HasSubstr("input.txt:1"));
}

// Covers two kinds of bad data: a scene that is valid JSON but names an unknown component type,
// and a file that is not valid JSON. Both must end with status 1 and say where the trouble is.
TEST(Executable, RefusesToStartWithBadData) {
  TempDir assets;
  // A minimal asset folder: the build list names one scene, and that scene holds one object. The
  // error must combine the scene file, the object's path /Logo and the type name.
  assets.Write("scenes/build.json", R"({ "scenes": [ { "name": "Splash", "file": "scenes/splash.json" } ] })");
  assets.Write("scenes/splash.json", R"({ "objects": [ { "name": "Logo", "components": [ { "type": "Nope" } ] } ] })");
  const ProgramRun bad = RunGame({"--headless", "--frames", "1", "--assets", assets.path().string()});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_THAT(bad.output, HasSubstr("scenes/splash.json: /Logo: unknown component type \"Nope\""));

  // The comma after "A" with no further member makes this invalid JSON. The check leaves the
  // column number open, so only the file and the line are fixed.
  const std::filesystem::path broken = assets.Write("other.json", R"({ "objects": [ { "name": "A", } ] })");
  const ProgramRun syntax = RunGame({"--headless", "--frames", "1", "--scene", broken.string()});
  EXPECT_EQ(syntax.exitCode, 1);
  EXPECT_THAT(syntax.output, HasSubstr("other.json: line 1, column"));
}

TEST(Executable, StartsWithAnotherSceneFile) {
  // HIDEAWAY_ASSET_DIR is a string macro supplied by the build, so the scene is found whatever
  // folder the test is started from.
  const ProgramRun run = RunGame({"--headless", "--frames", "30", "--scene",
                           std::string(HIDEAWAY_ASSET_DIR) + "/samples/bonus.json"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace

namespace {

// Bad recipes stop the start, a missing audio folder only brings a warning, and good recipes leave
// the output free of log tags. The scene is the same each time, so the recipes alone decide the
// outcome.
TEST(Executable, SoundRecipesAreCheckedBeforeTheGameStarts) {
  struct Case {
    const char* name;
    const char* recipes;  // audio/effects.json, or null for no audio folder at all
    int exitCode;
    const char* message;
  };
  // In the first row "sqare" is misspelt on purpose, and the message must lead to the clip and the
  // index of the note.
  const Case cases[] = {
      {"a bad recipe", R"({ "clips": { "Beep": { "notes": [ { "wave": "sqare", "duration": 0.1 } ] } } })", 1,
       "audio/effects.json: Beep: notes[0]: unknown wave \"sqare\""},
      {"no sounds at all", nullptr, 0, "[warning] no sounds: "},
      {"good recipes", R"({ "clips": { "Beep": { "notes": [ { "wave": "square", "pitch": "A4", "duration": 0.1 } ] } } })",
       0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each row, so that the recipes of one row cannot be found by the next.
    TempDir assets;
    assets.Write("scenes/build.json", R"({ "scenes": [ { "name": "Splash", "file": "scenes/splash.json" } ] })");
    assets.Write("scenes/splash.json",
                 R"({ "objects": [ { "name": "Speaker", "components": [ { "type": "AudioSource", "clip": "Beep" } ] } ] })");
    // With null nothing is written, and since Write makes the parent folders, the audio folder
    // does not exist either.
    if (c.recipes) assets.Write("audio/effects.json", c.recipes);
    const ProgramRun run = RunGame({"--headless", "--frames", "5", "--assets", assets.path().string()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // The empty message of the last row is contained in any output, so this check proves nothing
    // there; the search for "[" below does the work for that row.
    EXPECT_THAT(run.output, HasSubstr(c.message));
    // The row without sounds enters neither branch: it starts, but its warning contains the "["
    // that the second branch forbids.
    if (c.exitCode == 1) {
      EXPECT_THAT(run.output, HasSubstr("cannot start"));
    } else if (c.recipes) {
      EXPECT_THAT(run.output, testing::Not(HasSubstr("["))) << "nothing to warn about";
    }
  }
}

}  // namespace
