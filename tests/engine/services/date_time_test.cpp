/*
 * Checks that a moment, held as ticks counted from the Unix epoch, survives the trip to text and
 * back, stays within the years 1 to 9999, and follows the local zone or a pinned clock. The text
 * tests walk tables of cases: Parse reads the text, and the result is compared with a tick count
 * or with an expected refusal. The zone and the pinned clock belong to the whole process, so the
 * tests that change them put them back.
 */
#include "engine/services/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

// 2024-05-01T08:20:30Z, and a tick count with all seven fractional digits used.
constexpr int64_t kMay1st = 1714551630LL * DateTime::kTicksPerSecond;
constexpr int64_t kFraction = 1234567;

TEST(DateTimeText, RoundTripFormWithGivenOffset) {
  struct Case {
    int64_t ticks;
    // The ticks are UTC and the offset changes only how the moment is written: at -330 minutes,
    // 08:20:30 becomes 02:50:30 followed by -05:30.
    int offsetMinutes;
    const char* text;
  };
  // One tick before the epoch has to split into second -1 and fraction 9999999. Division that
  // truncates toward zero would give second 0 and a negative fraction instead.
  const Case cases[] = {
      {kMay1st + kFraction, 120, "2024-05-01T10:20:30.1234567+02:00"},
      {kMay1st, 0, "2024-05-01T08:20:30.0000000+00:00"},
      {kMay1st + 5, -330, "2024-05-01T02:50:30.0000005-05:30"},
      // The local day differs from the UTC day.
      {kMay1st + 4 * 3600 * DateTime::kTicksPerSecond, 14 * 60, "2024-05-02T02:20:30.0000000+14:00"},
      {0, 0, "1970-01-01T00:00:00.0000000+00:00"},
      {-1, 0, "1969-12-31T23:59:59.9999999+00:00"},
      // A leap day.
      {951782400LL * DateTime::kTicksPerSecond, 0, "2000-02-29T00:00:00.0000000+00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTime::FromUnixTicks(c.ticks).ToRoundTripString(c.offsetMinutes), c.text);
    const std::optional<DateTime> back = DateTime::Parse(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(back->unixTicks(), c.ticks) << c.text;
  }
}

TEST(DateTimeText, ParsesShorterFormsAndRefusesBrokenOnes) {
  struct Case {
    const char* text;
    std::optional<int64_t> ticks;
  };
  // A short fraction counts from the left, so .5 is 5,000,000 ticks and .123 is 1,230,000. A point
  // followed by no digits or by eight is refused, as are hour 24, a one-digit offset hour and an
  // offset of 15 hours.
  const Case cases[] = {
      {"2024-05-01T08:20:30Z", kMay1st},
      {"2024-05-01T08:20:30.5Z", kMay1st + 5'000'000},
      {"2024-05-01T08:20:30.123+00:00", kMay1st + 1'230'000},
      {"2024-05-01T10:20:30+02:00", kMay1st},
      {"", std::nullopt},
      {"not a date", std::nullopt},
      {"2024-13-01T08:20:30Z", std::nullopt},
      {"2023-02-29T08:20:30Z", std::nullopt},
      {"2024-05-01 08:20:30Z", std::nullopt},
      {"2024-05-01T24:00:00Z", std::nullopt},
      {"2024-05-01T08:20:30.Z", std::nullopt},
      {"2024-05-01T08:20:30.12345678Z", std::nullopt},
      {"2024-05-01T08:20:30+2:00", std::nullopt},
      {"2024-05-01T08:20:30+15:00", std::nullopt},
      {"2024-05-01T08:20:30Zjunk", std::nullopt},
      {"05/01/2024 08:20:30", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<DateTime> parsed = DateTime::Parse(c.text);
    // Both sides must agree on whether there is a value before either is dereferenced.
    ASSERT_EQ(parsed.has_value(), c.ticks.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->unixTicks(), *c.ticks) << c.text;
    }
  }
}

TEST(DateTimeRange, TheEdgesOfTheRangeReadBackEqualAndBeyondThemNothingReads) {
  struct Case {
    const char* text;
    std::optional<int64_t> ticks;
  };
  // The limits apply to the UTC moment, after the offset is taken off. On the first day 01:00 at
  // +01:00 is exactly the minimum, while 00:30 at +01:00 lies half an hour before it and is
  // refused.
  const Case cases[] = {
      {"0001-01-01T00:00:00.0000000+00:00", DateTime::kMinUnixTicks},
      {"9999-12-31T23:59:59.9999999Z", DateTime::kMaxUnixTicks},
      {"0001-01-01T01:00:00+01:00", DateTime::kMinUnixTicks},
      {"9999-12-31T22:59:59.9999999-01:00", DateTime::kMaxUnixTicks},
      // The year 0 and moments just outside, whatever the offset makes of the written date.
      {"0000-12-31T23:59:59Z", std::nullopt},
      {"0000-06-01T10:00:00+02:00", std::nullopt},
      {"0001-01-01T00:30:00+01:00", std::nullopt},
      {"9999-12-31T23:30:00-01:00", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<DateTime> parsed = DateTime::Parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.ticks.has_value()) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->unixTicks(), *c.ticks) << c.text;
    // Written with any offset a machine may have, or a nonsensical one, it reads back equal.
    for (int offset : {-14 * 60, -1, 0, 1, 14 * 60, 100'000, -100'000}) {
      const std::string written = parsed->ToRoundTripString(offset);
      EXPECT_EQ(DateTime::Parse(written), parsed) << c.text << " written as " << written;
    }
  }
  // Taking 60 minutes off would write 0000-12-31T23:00, a year Parse refuses, so the text is
  // expected with +00:00 instead.
  EXPECT_EQ(DateTime::FromUnixTicks(DateTime::kMinUnixTicks).ToRoundTripString(-60),
            "0001-01-01T00:00:00.0000000+00:00")
      << "the offset would put the date in the year 0";
}

TEST(DateTimeRange, ArithmeticAndTicksStopAtTheEdges) {
  const DateTime last = DateTime::FromUnixTicks(DateTime::kMaxUnixTicks);
  const DateTime first = DateTime::FromUnixTicks(DateTime::kMinUnixTicks);
  EXPECT_EQ(last.AddSeconds(1), last);
  // 1e300 seconds is far more than int64_t ticks can hold. The limit has to act before the
  // conversion to an integer, because converting an out-of-range double is undefined in C++.
  EXPECT_EQ(last.AddSeconds(1e300), last);
  EXPECT_EQ(first.AddSeconds(-1e300), first);
  EXPECT_EQ(first.AddSeconds(-std::numeric_limits<double>::infinity()), first);
  // NaN compares false with every number, so a plain clamp would let it through. The starting
  // moment is expected back.
  EXPECT_EQ(first.AddSeconds(std::numeric_limits<double>::quiet_NaN()), first);
  EXPECT_EQ(DateTime::FromUnixTicks(std::numeric_limits<int64_t>::max()), last);
  EXPECT_EQ(DateTime::FromUnixTicks(std::numeric_limits<int64_t>::min()), first);
  EXPECT_DOUBLE_EQ(last.AddSeconds(-86400).SecondsSince(last), -86400.0);
}

// The local offset of the machine goes into the text and comes back out of it.
class LocalZone : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    // Remembered apart from the text, so that an unset TZ is restored as unset and not as an empty
    // string.
    hadZone_ = old != nullptr;
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    if (old) oldZone_ = old;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
  }
  void TearDown() override {
    if (hadZone_) {
      setenv("TZ", oldZone_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  bool hadZone_ = false;
  std::string oldZone_;
};

TEST_F(LocalZone, UsesTheOffsetInForceAtThatMoment) {
  // Summer time in May, standard time in January.
  EXPECT_EQ(DateTime::FromUnixTicks(kMay1st + kFraction).ToRoundTripString(),
            "2024-05-01T10:20:30.1234567+02:00");
  const int64_t january = 1704103230LL * DateTime::kTicksPerSecond;  // 2024-01-01T10:00:30Z
  EXPECT_EQ(DateTime::FromUnixTicks(january).ToRoundTripString(),
            "2024-01-01T11:00:30.0000000+01:00");
  // Text without an offset is local time.
  EXPECT_EQ(DateTime::Parse("2024-05-01T10:20:30")->unixTicks(), kMay1st);
  EXPECT_EQ(DateTime::Parse("2024-01-01T11:00:30")->unixTicks(), january);
}

TEST(DateTimeClock, PinnedClockAndArithmetic) {
  const DateTime moment = DateTime::FromUnixTicks(kMay1st);
  DateTime::PinNow(moment);
  EXPECT_EQ(DateTime::Now(), moment);
  const DateTime later = DateTime::Now().AddSeconds(45000);
  EXPECT_DOUBLE_EQ(later.SecondsSince(moment), 45000.0);
  EXPECT_LT(moment, later);
  // Unpinning lets later tests in this process see the real clock again. The check that follows
  // relies on the machine's date being after May 1st 2024.
  DateTime::PinNow(std::nullopt);
  EXPECT_GT(DateTime::Now(), moment);
}

}  // namespace
}  // namespace engine
