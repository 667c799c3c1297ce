// A file that cannot be read is moved aside and replaced, with a clear message; never a crash.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "engine/core/log_capture.h"
#include "engine/prefs/preference_store.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

// Binary mode leaves the bytes untranslated, which the fixed offsets and exact comparisons below
// rely on. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream is a temporary, so it is flushed and closed by the end of
// the statement, before a store opens the file.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A real store with enough keys to span many pages, closed cleanly.
void MakeStore(const fs::path& dir) {
  auto store = PreferenceStore::Open(dir);
  // The values alone come to 300 * 200 = 60,000 bytes, well past the 12,000 that the overwriting
  // case needs.
  for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
  ASSERT_TRUE(store->Save());
}

// Matches by name only, so a folder that was moved aside counts too. The check on the ending
// counts databases and no companion files, so one recovery gives one entry.
std::vector<fs::path> SetAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find("-unreadable-") != std::string::npos && name.ends_with(".sqlite")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// One way to spoil the store's file. `damage` gets an empty folder and the path the store is going
// to use, and `what` labels a failure.
struct DamageCase {
  const char* what;
  std::function<void(const fs::path& dir, const fs::path& file)> damage;
  // What the file set aside must hold: "" for exactly the damaged bytes.
  const char* asideContains = "";
};

class Recovery : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Recovery, MovesTheFileAsideAndStartsAFreshStore) {
  const DamageCase& c = GetParam();
  prefstest::ScratchDirectory dir;
  const fs::path file = dir.path() / PreferenceStore::kFileName;
  // A failed ASSERT inside a damage function returns from that function only: the test is marked
  // as failed but carries on from here.
  c.damage(dir.path(), file);
  // Read before Open, which moves the file away. A folder in the file's place has no bytes to
  // compare, so for it only the move is checked.
  const bool wasFile = fs::is_regular_file(file);
  const std::string before = wasFile ? ReadBytes(file) : "";

  LogCapture log;
  auto store = PreferenceStore::Open(dir.path());
  EXPECT_FALSE(store->degraded()) << c.what;
  EXPECT_TRUE(log.Contains("is unreadable", LogLevel::Error)) << c.what;
  EXPECT_TRUE(log.Contains("moved it to", LogLevel::Error)) << c.what;
  EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error)) << c.what;
  const auto aside = SetAside(dir.path());
  ASSERT_EQ(aside.size(), 1u) << c.what;
  if (*c.asideContains) {
    EXPECT_NE(ReadBytes(aside[0]).find(c.asideContains), std::string::npos) << c.what;
  } else if (wasFile) {
    EXPECT_TRUE(ReadBytes(aside[0]) == before) << c.what;  // (not printed: it is large)
  }

  // The fresh store works and keeps what is saved.
  EXPECT_FALSE(store->HasKey("key1"));
  store->SetInt("fresh", 1);
  EXPECT_TRUE(store->Save());
  // The old store is destroyed before the file is opened again, so the value read below comes from
  // the disk and not from a store still open.
  store.reset();
  store = PreferenceStore::Open(dir.path());
  EXPECT_EQ(store->GetInt("fresh"), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Recovery,
    ::testing::Values(DamageCase{"not a database at all",
                                 [](const fs::path&, const fs::path& file) {
                                   std::string junk;
                                   // 400 times 24 characters make 9,600 bytes that do not begin
                                   // with the SQLite header.
                                   for (int i = 0; i < 400; ++i) junk += "this is not a database. ";
                                   WriteBytes(file, junk);
                                 }},
                      DamageCase{"pages overwritten",
                                 [](const fs::path& dir, const fs::path& file) {
                                   MakeStore(dir);
                                   std::string bytes = ReadBytes(file);
                                   ASSERT_GT(bytes.size(), 12000u);
                                   // Only bytes 4096 to 11999 change. The header at the start
                                   // stays whole, so the damage shows in the contents and not in
                                   // the first bytes.
                                   for (size_t i = 4096; i < 12000; ++i)
                                     bytes[i] = static_cast<char>(i * 7);
                                   WriteBytes(file, bytes);
                                 }},
                      DamageCase{"cut short",
                                 [](const fs::path& dir, const fs::path& file) {
                                   MakeStore(dir);
                                   // The header survives in the first 5,000 bytes, but most of the
                                   // pages that the database counts on are gone.
                                   WriteBytes(file, ReadBytes(file).substr(0, 5000));
                                 }},
                      DamageCase{"keys out of order, which the quick check lets pass",
                                 [](const fs::path& dir, const fs::path& file) {
                                   MakeStore(dir);
                                   std::string bytes = ReadBytes(file);
                                   // Both places are looked up before either is changed; after the
                                   // first replacement a search for "key187" could find the text
                                   // just written.
                                   const size_t a = bytes.find("key123");
                                   const size_t b = bytes.find("key187");
                                   ASSERT_NE(a, std::string::npos);
                                   ASSERT_NE(b, std::string::npos);
                                   // The keys are equally long, so swapping them keeps every
                                   // length and offset valid. Only the order is wrong, and a
                                   // search by key can then miss a row that is there.
                                   bytes.replace(a, 6, "key187");
                                   bytes.replace(b, 6, "key123");
                                   WriteBytes(file, bytes);
                                 }},
                      DamageCase{"a folder in its place",
                                 [](const fs::path&, const fs::path& file) {
                                   // This makes `file` itself a folder, and one that is not empty.
                                   fs::create_directories(file / "inside");
                                 }},
                      DamageCase{"a database of something else",
                                 [](const fs::path&, const fs::path& file) {
                                   // A table of the same name and another shape.
                                   sqlite3* db = nullptr;
                                   ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                                   // The file is a sound database, so only the shape of its table
                                   // gives it away. SQLite keeps the CREATE text in its schema,
                                   // which is how the file set aside is recognised.
                                   EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (a, b, c)",
                                                          nullptr, nullptr, nullptr),
                                             SQLITE_OK);
                                   sqlite3_close(db);
                                 },
                                 "CREATE TABLE prefs (a, b, c)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Unwritable is treated apart from unreadable: the stored values are loaded and the file stays
// where it is, while changes live in memory and Save returns false.
TEST(Recovery, ASoundStoreThatCannotBeWrittenIsPlayedOnAndNothingIsSaved) {
  prefstest::ScratchDirectory dir;
  const fs::path file = dir.path() / PreferenceStore::kFileName;
  {
    // The inner block ends this store's life, so the file is closed before its bytes are edited.
    auto store = PreferenceStore::Open(dir.path());
    store->SetInt("CurrentLevelToShow", 7);
    store->SetString("CurrentLevel", "LEVEL 7");
    store->SetFloat("Volume", 0.25f);
    ASSERT_TRUE(store->Save());
  }
  // A file format newer than this SQLite may write: every write to it is refused, even for the
  // administrator, as a read-only folder refuses an ordinary user.
  std::string bytes = ReadBytes(file);
  // Bytes 18 and 19 of an SQLite header are the write and the read version. A write version above
  // 2 makes the file read-only, while a read version of 1 keeps it readable.
  bytes[18] = 3;
  bytes[19] = 1;
  WriteBytes(file, bytes);

  LogCapture log;
  auto store = PreferenceStore::Open(dir.path());
  EXPECT_TRUE(store->degraded());
  EXPECT_EQ(store->GetInt("CurrentLevelToShow"), 7);
  EXPECT_EQ(store->GetString("CurrentLevel"), "LEVEL 7");
  EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
  ASSERT_EQ(log.lines().size(), 1u) << "said once";
  EXPECT_TRUE(log.Contains("nothing will be saved", LogLevel::Error));
  EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
  store->SetInt("CurrentLevelToShow", 8);
  EXPECT_EQ(store->GetInt("CurrentLevelToShow"), 8);
  EXPECT_FALSE(store->Save()) << "a save that did not happen is not reported as one";
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(log.lines().size(), 1u) << "and not said again";
  // Destroyed before the file is compared, so that a write made while closing would be noticed
  // too.
  store.reset();
  EXPECT_TRUE(SetAside(dir.path()).empty());
  EXPECT_TRUE(ReadBytes(file) == bytes) << "the file is left as it was";
}

TEST(Recovery, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  prefstest::ScratchDirectory dir;
  // SQLite takes a file of zero bytes for a new, empty database, so there is nothing to report or
  // to move.
  WriteBytes(dir.path() / PreferenceStore::kFileName, "");
  LogCapture log;
  auto store = PreferenceStore::Open(dir.path());
  EXPECT_FALSE(store->degraded());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(SetAside(dir.path()).empty());
}

TEST(Recovery, TwoDamagedFilesInOneSecondGetTwoNames) {
  prefstest::ScratchDirectory dir;
  const fs::path file = dir.path() / PreferenceStore::kFileName;
  LogCapture log;
  // The rounds run back to back, so the time alone may not tell the two names apart. If the second
  // file took the first one's name, only one would be left to count.
  for (int i = 0; i < 2; ++i) {
    WriteBytes(file, std::string(5000, static_cast<char>('a' + i)));
    // The returned store is dropped at once, which closes the fresh file before the next round
    // overwrites it.
    PreferenceStore::Open(dir.path());
  }
  EXPECT_EQ(SetAside(dir.path()).size(), 2u);
}

TEST(Recovery, WithNoUsableFolderTheValuesLiveInMemory) {
  prefstest::ScratchDirectory dir;
  WriteBytes(dir.path() / "a-file", "x");
  LogCapture log;
  // A plain file stands where a parent folder is needed, so the folder cannot be created whatever
  // rights the user has.
  auto store = PreferenceStore::Open(dir.path() / "a-file" / "below");
  EXPECT_TRUE(store->degraded());
  EXPECT_TRUE(log.Contains("kept in memory only", LogLevel::Error));
  EXPECT_TRUE(log.Contains("a-file", LogLevel::Error));
  store->SetInt("a", 5);
  EXPECT_EQ(store->GetInt("a"), 5);
  EXPECT_FALSE(store->Save());  // nothing reached a disk
}

TEST(Recovery, WithNoFolderAtAllTheValuesLiveInMemory) {
  LogCapture log;
  // An empty path is also what DataDirectoryFrom gives when it finds no usable folder.
  auto store = PreferenceStore::Open("");
  EXPECT_TRUE(store->degraded());
  EXPECT_TRUE(log.Contains("no folder was given", LogLevel::Error));
  EXPECT_TRUE(store->file().empty());
}

}  // namespace
