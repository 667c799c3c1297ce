// The outside services in whole runs of the executable: their event log kept beside the saved
// progress and printed by the command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "program_run.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

// A newline at the end of the text adds no empty last line, so six terminated lines give six
// entries.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Executable, TheEventLogListsEachRunsServiceEventsInOrder) {
  // Both runs log into this folder, so the second must add to the first one's events rather than
  // replace them.
  TempDir data;
  const std::vector<std::string> printing{"--event-log", "--data-dir", data.path().string()};
  EXPECT_THAT(RunGame(printing).output, HasSubstr("No events logged."));
  for (int start = 0; start < 2; ++start) {
    const ProgramRun run =
        RunGame({"--headless", "--frames", "120", "--data-dir", data.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  const ProgramRun printed = RunGame(printing);
  EXPECT_EQ(printed.exitCode, 0);
  const std::vector<std::string> lines = Lines(printed.output);
  // Two runs of three events each. It must stop here on failure, because lines[2] is read below.
  ASSERT_EQ(lines.size(), 6u) << printed.output;
  const char* expected[] = {"user_property  last_login", "user_property  app_version",
                            "user_property  current_level"};
  // The number goes on across runs while the names repeat: at i = 3 the line starts with 4 and
  // shows last_login again.
  for (size_t i = 0; i < lines.size(); ++i) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(lines[i].rfind(std::to_string(i + 1) + "  ", 0), 0u) << "numbered in order: " << lines[i];
    EXPECT_THAT(lines[i], HasSubstr(expected[i % 3]));
  }
  EXPECT_THAT(lines[2], HasSubstr("value=\"1\"")) << "the saved level, as text";
}

}  // namespace
}  // namespace e2e
