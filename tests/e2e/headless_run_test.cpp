// The built executable, run as a player or a script would run it: its help, its command-line
// errors, a headless run and refusing bad data.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

std::string Quote(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ProgramRun RunGame(const std::vector<std::string>& arguments) {
  std::string command = Quote(std::string(HIDEAWAY_BINARY_DIR) + "/hideaway");
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  command += " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A folder removed after the test.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("hideaway-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(Executable, HelpDescribesEveryOption) {
  const ProgramRun run = RunGame({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--headless", "--frames N", "--seed N", "--data-dir DIR", "--input FILE",
                             "--screenshot FILE", "--assets DIR", "--scene FILE", "--level N",
                             "--role ROLE", "--dev", "--offline", "--help"}) {
    EXPECT_THAT(run.output, HasSubstr(option));
  }
}

TEST(Executable, BadCommandLinesExitWithTwoAndSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ProgramRun run = RunGame(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr(c.message));
    EXPECT_THAT(run.output, HasSubstr("hideaway --help"));
  }
}

TEST(Executable, HeadlessRunOfTheSampleScenesEndsWell) {
  TempDir data;
  const ProgramRun run = RunGame({"--headless", "--frames", "600", "--seed", "1", "--data-dir",
                           data.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, testing::Not(HasSubstr("[error]")));
  // The preference store lives where --data-dir said.
  EXPECT_FALSE(std::filesystem::is_empty(data.path()));
}

TEST(Executable, AMalformedInputScriptIsRefused) {
  TempDir files;
  const std::filesystem::path script = files.Write("input.txt", "this is not a script\n");
  const ProgramRun run = RunGame({"--headless", "--frames", "5", "--input", script.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.output, HasSubstr("--input: "));
  EXPECT_THAT(run.output, HasSubstr("input.txt:1"));
}

TEST(Executable, RefusesToStartWithBadData) {
  TempDir assets;
  assets.Write("scenes/build.json", R"({ "scenes": [ { "name": "Splash", "file": "scenes/splash.json" } ] })");
  assets.Write("scenes/splash.json", R"({ "objects": [ { "name": "Logo", "components": [ { "type": "Nope" } ] } ] })");
  const ProgramRun bad = RunGame({"--headless", "--frames", "1", "--assets", assets.path().string()});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_THAT(bad.output, HasSubstr("scenes/splash.json: /Logo: unknown component type \"Nope\""));

  const std::filesystem::path broken = assets.Write("other.json", R"({ "objects": [ { "name": "A", } ] })");
  const ProgramRun syntax = RunGame({"--headless", "--frames", "1", "--scene", broken.string()});
  EXPECT_EQ(syntax.exitCode, 1);
  EXPECT_THAT(syntax.output, HasSubstr("other.json: line 1, column"));
}

TEST(Executable, StartsWithAnotherSceneFile) {
  const ProgramRun run = RunGame({"--headless", "--frames", "30", "--scene",
                           std::string(HIDEAWAY_ASSET_DIR) + "/samples/bonus.json"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
