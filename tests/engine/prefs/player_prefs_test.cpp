// The preference store's contract: typed values with defaults, keys of any text, deletion.
#include "engine/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log_capture.h"

namespace {

using engine::PlayerPrefs;

// PlayerPrefs is static state shared by the whole process, so each test opens a new in-memory
// store and closes it afterwards; values from one test cannot reach the next.
class Prefs : public ::testing::Test {
 protected:
  Prefs() { PlayerPrefs::OpenInMemory(); }
  ~Prefs() override { PlayerPrefs::Close(); }
};

TEST_F(Prefs, MissingKeysGiveTheDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.f);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_EQ(PlayerPrefs::GetString("missing", "LEVEL 1"), "LEVEL 1");
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(Prefs, ValuesComeBackExactly) {
  struct IntCase {
    const char* key;
    int value;
  };
  for (const IntCase& c : {IntCase{"zero", 0}, IntCase{"negative", -1},
                           IntCase{"max", std::numeric_limits<int>::max()},
                           IntCase{"min", std::numeric_limits<int>::min()}}) {
    PlayerPrefs::SetInt(c.key, c.value);
    // The default 12345 is none of the stored values. With the plain default of 0, a lost "zero"
    // would still look right.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, 12345), c.value) << c.key;
  }
  // Compared without a tolerance: 0.1f must come back as the very same float, and infinity must
  // survive as well.
  for (float value : {0.1f, -3.25f, 1e-30f, 3.4e38f, std::numeric_limits<float>::infinity()}) {
    PlayerPrefs::SetFloat("float", value);
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), value);
  }
  // NaN is unequal to itself, hence isnan. The default of 1.f shows that a stored NaN counts as
  // present.
  PlayerPrefs::SetFloat("nan", std::nanf(""));
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.f)));
  // The explicit length of 3 keeps the bytes after the NUL; built from the literal alone, the
  // string would end at "a".
  const std::string withNul("a\0b", 3);
  for (const std::string& value :
       {std::string(""), std::string("{\"Money\":50}"), std::string(100000, 'x'), withNul,
        std::string("gr\xC3\xBC\xC3\x9F")}) {
    PlayerPrefs::SetString("text", value);
    EXPECT_EQ(PlayerPrefs::GetString("text", "fallback"), value);
  }
}

TEST_F(Prefs, AnyTextIsAKeyAndNeverSql) {
  const std::string keys[] = {"",     "CurrentGoldCollected",    "SkinHiderBase",
                              "it's", "'; DROP TABLE prefs; --", "\" OR 1=1 --",
                              "ключ", std::string("nul\0key", 7)};
  // All eight keys are written, with the values 1 to 8, before the first is read. Two keys that
  // ended up as one would then show as a wrong number.
  int n = 0;
  for (const std::string& key : keys) PlayerPrefs::SetInt(key, ++n);
  n = 0;
  for (const std::string& key : keys) {
    EXPECT_EQ(PlayerPrefs::GetInt(key), ++n) << key;
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("nul"));  // the key with a NUL is not cut short
}

// A set replaces both value and type. A getter of another type acts as if the key were missing and
// converts nothing: the int 5 read as a float gives the default -1, not 5.
TEST_F(Prefs, AKeyHoldsOneTypeAtATime) {
  PlayerPrefs::SetInt("k", 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.f), -1.f);
  EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
  PlayerPrefs::SetString("k", "five");
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "five");
  PlayerPrefs::SetFloat("k", 5.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 5.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
}

TEST_F(Prefs, DeleteOneOrAll) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "2");
  PlayerPrefs::SetFloat("c", 3.f);
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  PlayerPrefs::SetInt("a", 4);  // still usable afterwards
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
}

TEST_F(Prefs, SavingAMemoryStoreSucceedsAndKeepsValues) {
  PlayerPrefs::SetInt("a", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(PlayerPrefs::Save());  // nothing new
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_TRUE(PlayerPrefs::file().empty());
}

TEST_F(Prefs, EachInMemoryOpenStartsEmpty) {
  PlayerPrefs::SetInt("a", 1);
  // Opening again without a Close in between replaces the current store, values included.
  PlayerPrefs::OpenInMemory();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST(PrefsUnopened, UseBeforeOpenStaysInMemoryAndWarns) {
  // There is no fixture here, so this Close brings about the unopened state whatever ran before.
  // The one at the end drops the store that the first use created.
  PlayerPrefs::Close();
  engine::LogCapture log;
  PlayerPrefs::SetInt("a", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  EXPECT_TRUE(log.Contains("before PlayerPrefs::Open", engine::LogLevel::Warning));
  EXPECT_TRUE(PlayerPrefs::file().empty());
  PlayerPrefs::Close();
}

}  // namespace
