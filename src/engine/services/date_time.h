#pragma once
// A moment of the local clock, to 100 ns: the resolution of the round-trip text saved records
// use ("2024-05-01T10:20:30.1234567+02:00"). Moments lie in the years 1 to 9999 (UTC), so every
// one has a text that reads back equal.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  // 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.9999999Z in 100 ns ticks since 1970.
  static constexpr int64_t kMinUnixTicks = -621'355'968'000'000'000;
  static constexpr int64_t kMaxUnixTicks = 2'534'023'007'999'999'999;

  DateTime() = default;
  // 100 ns ticks since 1970-01-01 00:00 UTC; a moment outside the range is held at its edge.
  static DateTime FromUnixTicks(int64_t ticks);
  int64_t unixTicks() const { return ticks_; }

  // The local clock, or the moment pinned with PinNow.
  static DateTime Now();
  // Runs that must repeat exactly (tests, recorded demos) pin the clock; nullopt releases it.
  static void PinNow(std::optional<DateTime> moment);

  // Stops at the edges of the range (and adds nothing for NaN).
  DateTime AddSeconds(double seconds) const;
  double SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
  }

  // ISO 8601 with seven fractional digits and the offset of local time at that moment.
  std::string ToRoundTripString() const;
  // The same with a given offset from UTC, in minutes east. An offset beyond 14 hours, or one
  // that would put the written date outside the years 1 to 9999, is written as UTC ("+00:00").
  std::string ToRoundTripString(int offsetMinutes) const;
  // Reads the round-trip form; the fraction may have 0 to 7 digits, the offset may be "Z",
  // "+hh:mm" or missing (then the text is local time). Nothing for any other text, nor for a
  // moment outside the range.
  static std::optional<DateTime> Parse(std::string_view text);

  // Minutes east of UTC of local time at this moment.
  int LocalOffsetMinutes() const;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(int64_t ticks) : ticks_(ticks) {}
  static std::optional<DateTime> InRange(int64_t ticks);
  int64_t ticks_ = 0;
};

}  // namespace engine
