#pragma once
// A moment of the local clock, to 100 ns: the resolution of the round-trip text saved records
// use ("2024-05-01T10:20:30.1234567+02:00").
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  DateTime() = default;
  // 100 ns ticks since 1970-01-01 00:00 UTC.
  static DateTime FromUnixTicks(int64_t ticks) { return DateTime(ticks); }
  int64_t unixTicks() const { return ticks_; }

  // The local clock, or the moment pinned with PinNow.
  static DateTime Now();
  // Runs that must repeat exactly (tests, recorded demos) pin the clock; nullopt releases it.
  static void PinNow(std::optional<DateTime> moment);

  DateTime AddSeconds(double seconds) const;
  double SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
  }

  // ISO 8601 with seven fractional digits and the offset of local time at that moment.
  std::string ToRoundTripString() const;
  // The same with a given offset from UTC, in minutes east.
  std::string ToRoundTripString(int offsetMinutes) const;
  // Reads the round-trip form; the fraction may have 0 to 7 digits, the offset may be "Z",
  // "+hh:mm" or missing (then the text is local time). Nothing for any other text.
  static std::optional<DateTime> Parse(std::string_view text);

  // Minutes east of UTC of local time at this moment.
  int LocalOffsetMinutes() const;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(int64_t ticks) : ticks_(ticks) {}
  int64_t ticks_ = 0;
};

}  // namespace engine
