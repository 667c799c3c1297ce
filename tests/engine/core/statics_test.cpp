// The statics registry puts every registered class back to its start state.
#include "engine/core/statics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log_capture.h"
#include "engine/core/random.h"

namespace {

// Outlives each test, so a test clears it right before the reset it counts.
std::vector<std::string> resets;

struct Zebra {
  static inline int counter = 0;
  static void ResetStatics() {
    counter = 0;
    resets.push_back("Zebra");
  }
};
struct Aardvark {
  static inline bool flag = false;
  static void ResetStatics() {
    flag = false;
    resets.push_back("Aardvark");
  }
};
// Its reset leaves no entry in the list, so it is checked through its value alone.
struct Outer {
  struct Nested {
    static inline int value = 1;
    static void ResetStatics() { value = 1; }
  };
};
void OtherReset() {}

// Zebra comes before Aardvark here, so the order expected below is not the order of registration.
ENGINE_STATICS(Zebra);
ENGINE_STATICS(Aardvark);
ENGINE_STATICS(Outer::Nested);

TEST(Statics, ResetAllCallsEveryClassInNameOrder) {
  Zebra::counter = 5;
  Aardvark::flag = true;
  resets.clear();
  engine::Statics::ResetAll();
  EXPECT_EQ(Zebra::counter, 0);
  EXPECT_FALSE(Aardvark::flag);
  EXPECT_EQ(resets, (std::vector<std::string>{"Aardvark", "Zebra"}));
  Outer::Nested::value = 9;
  engine::Statics::ResetAll();
  EXPECT_EQ(Outer::Nested::value, 1);
  const auto names = engine::Statics::RegisteredNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "Random"), names.end());
}

TEST(Statics, ANameIsTakenOnce) {
  EXPECT_TRUE(engine::Statics::Register("Zebra", &Zebra::ResetStatics));  // the same again
  // The capture has to exist before the refused call, whose error it must catch.
  engine::LogCapture log;
  EXPECT_FALSE(engine::Statics::Register("Zebra", &OtherReset));
  EXPECT_TRUE(log.Contains("registered twice", engine::LogLevel::Error));
  resets.clear();
  engine::Statics::ResetAll();
  // One entry means that the repeat added nothing and that the refused function did not replace
  // the first: OtherReset records nothing and would give 0.
  EXPECT_EQ(std::count(resets.begin(), resets.end(), "Zebra"), 1);
}

TEST(Statics, ResetAllReseedsRandom) {
  // Moves the generator off the default seed first, so a reset that left Random alone would show
  // up below.
  engine::Random::InitState(12345);
  engine::Statics::ResetAll();
  const float first = engine::Random::value();
  engine::Random::InitState(engine::Random::kDefaultSeed);
  EXPECT_EQ(engine::Random::value(), first);
}

}  // namespace
