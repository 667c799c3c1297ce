// Saved values survive a restart and a process killed in the middle of writing.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/core/log_capture.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/preference_store.h"
#include "scratch_directory.h"

namespace {

using engine::PlayerPrefs;
using engine::PreferenceStore;

TEST(Durability, SavedValuesSurviveARestart) {
  prefstest::ScratchDirectory dir;
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  EXPECT_EQ(PlayerPrefs::file(), dir.path() / PreferenceStore::kFileName);
  PlayerPrefs::SetInt("CurrentLevelToShow", 7);
  PlayerPrefs::SetFloat("volume", 0.75f);
  PlayerPrefs::SetString("CurrentLevel", "LEVEL 7");
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();

  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelToShow"), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("CurrentLevel"), "LEVEL 7");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  PlayerPrefs::Close();
}

TEST(Durability, ClosingKeepsWhatWasNotSavedYet) {
  prefstest::ScratchDirectory dir;
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  PlayerPrefs::SetInt("late", 3);
  PlayerPrefs::Close();  // like quitting the application
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("late"), 3);
  PlayerPrefs::Close();
}

TEST(Durability, OpeningAnotherFolderSavesThePreviousOne) {
  prefstest::ScratchDirectory dir;
  ASSERT_TRUE(PlayerPrefs::Open(dir.path() / "first"));
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Open(dir.path() / "second"));
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_TRUE(PlayerPrefs::Open(dir.path() / "first"));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  PlayerPrefs::Close();
}

// The child writes a stream of values and, after every fifth, saves and reports the index of the
// last value that save covered. It never stops on its own.
[[noreturn]] void WriteForever(const std::filesystem::path& dir, int reportFd) {
  auto store = PreferenceStore::Open(dir);
  if (store->degraded()) {
    const int failed = -1;
    (void)!write(reportFd, &failed, sizeof failed);
    _exit(1);
  }
  for (int i = 0;; ++i) {
    const std::string n = std::to_string(i);
    store->SetInt("int." + n, i);
    store->SetFloat("float." + n, static_cast<float>(i) * 0.5f);
    store->SetString("text." + n, std::string(static_cast<size_t>(i % 97), 'x') + n);
    store->SetInt("last", i);
    if (i % 5 == 4 && store->Save()) (void)!write(reportFd, &i, sizeof i);
  }
}

// The last index reported once `reports` saves were reported; -1 on failure.
int WaitForReports(int readFd, int reports) {
  int last = -1;
  for (int received = 0; received < reports;) {
    pollfd ready{readFd, POLLIN, 0};
    if (poll(&ready, 1, 20000) <= 0) return -1;  // the child stalled
    int value = 0;
    if (read(readFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) return -1;
    if (value < 0) return -1;
    last = value;
    ++received;
  }
  return last;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  sqlite3_stmt* statement = nullptr;
  std::string result = "no result";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

class KilledWriter : public ::testing::TestWithParam<int> {};

TEST_P(KilledWriter, LeavesAnIntactFileWithEverySavedValue) {
  const int reports = GetParam();
  prefstest::ScratchDirectory dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    WriteForever(dir.path(), fds[1]);
  }
  close(fds[1]);
  const int lastSaved = WaitForReports(fds[0], reports);
  // Killed while it is somewhere in the next batch of writes.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  ASSERT_GE(lastSaved, 0) << "the writer failed";
  ASSERT_TRUE(WIFSIGNALED(status));

  const std::filesystem::path file = dir.path() / PreferenceStore::kFileName;
  EXPECT_EQ(IntegrityCheck(file), "ok");
  engine::LogCapture log;
  auto store = PreferenceStore::Open(dir.path());
  EXPECT_FALSE(store->degraded());
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_GE(store->GetInt("last", -1), lastSaved);
  for (int i = 0; i <= lastSaved; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_EQ(store->GetInt("int." + n, -1), i) << i;
    ASSERT_EQ(store->GetFloat("float." + n, -1.f), static_cast<float>(i) * 0.5f) << i;
    ASSERT_EQ(store->GetString("text." + n), std::string(static_cast<size_t>(i % 97), 'x') + n)
        << i;
  }
}

// Killed after the first save, after a few dozen, and after enough for the log to be
// checkpointed into the main file at least once.
INSTANTIATE_TEST_SUITE_P(Cases, KilledWriter, ::testing::Values(1, 40, 400));

}  // namespace
