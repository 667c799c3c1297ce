/*
 * Drives the event log through its static functions: events are appended and then read back from a
 * reopened file, from memory, or after the file could not be opened. The log is shared by the
 * whole process, so the fixture closes it after a test and deletes the folder, which is named
 * after the process id.
 */
#include "engine/services/event_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace engine {
namespace {

class EventLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory = std::filesystem::temp_directory_path() /
                ("hideaway_event_log_" + std::to_string(getpid()));
    // Clears what an aborted run with the same process id may have left. The folder is not created
    // here, so Open has to manage without it.
    std::filesystem::remove_all(directory);
  }
  void TearDown() override {
    EventLog::Close();
    std::filesystem::remove_all(directory);
  }
  std::filesystem::path directory;
};

TEST_F(EventLogTest, EventsComeBackInOrderWithTheirParametersTypedAcrossARestart) {
  ASSERT_TRUE(EventLog::Open(directory));
  EventLog::Append("analytics", "win_level", {{"level", std::string("12")}});
  // A double, an integer and a string must keep their types, and the quote in the string must come
  // back unchanged.
  EventLog::Append("analytics", "ad_impression_threshold",
                   {{"value", 0.11}, {"Amount", int64_t{3}}, {"placement", std::string("a'; --")}});
  EventLog::Append("attribution", "event_video_reward_clicked");
  // After this Close, Read can return only what reached the file.
  EventLog::Close();

  ASSERT_TRUE(EventLog::Open(directory)) << "the file is kept beside the preference store";
  EXPECT_TRUE(std::filesystem::exists(directory / EventLog::kFileName));
  const std::vector<LoggedEvent> events = EventLog::Read();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "win_level");
  EXPECT_EQ(events[0].parameters, (std::vector<EventParameter>{{"level", std::string("12")}}));
  EXPECT_EQ(events[1].parameters,
            (std::vector<EventParameter>{{"value", 0.11},
                                         {"Amount", int64_t{3}},
                                         {"placement", std::string("a'; --")}}));
  EXPECT_EQ(events[2].client, "attribution");
  EXPECT_TRUE(events[2].parameters.empty());
  EXPECT_LT(events[0].sequence, events[1].sequence);
  EXPECT_LT(events[1].sequence, events[2].sequence);
  EXPECT_NE(EventLog::Describe().find("analytics  win_level  level=\"12\""), std::string::npos);
}

TEST_F(EventLogTest, WorkersMayAppendWhileTheGameThreadDoes) {
  EventLog::OpenInMemory();
  std::thread worker([] {
    for (int i = 0; i < 200; ++i) EventLog::Append("user_property", "w");
  });
  for (int i = 0; i < 200; ++i) EventLog::Append("analytics", "g");
  // Both loops have ended once this returns, so the count must be exactly 200 + 200.
  worker.join();
  EXPECT_EQ(EventLog::Read().size(), 400u);
}

TEST_F(EventLogTest, AnUnusableFolderKeepsTheEventsInMemory) {
  std::filesystem::create_directories(directory);
  std::filesystem::create_directory(directory / EventLog::kFileName);  // a folder in the way
  // Open reports the failure but leaves a usable log behind, which the Append below relies on.
  EXPECT_FALSE(EventLog::Open(directory));
  EventLog::Append("analytics", "still_kept");
  ASSERT_EQ(EventLog::Read().size(), 1u);
  EXPECT_EQ(EventLog::Read()[0].name, "still_kept");
}

}  // namespace
}  // namespace engine
