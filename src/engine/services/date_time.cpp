/*
 * Converts between 100 ns ticks since 1970, calendar dates and round-trip text. Writing shifts the
 * ticks by an offset, splits them into days, seconds and a fraction, and turns the days into a
 * date; Parse goes the other way and subtracts the offset. Both directions rest on a pair of
 * day-count functions and on division that rounds down, so moments before 1970 work too. The
 * platform's time zone data supplies local offsets, and a pinned moment can replace the system
 * clock.
 */
#include "engine/services/date_time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

std::atomic<bool> pinned{false};
std::atomic<int64_t> pinnedTicks{0};

constexpr int64_t kSecondsPerDay = 86'400;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (exact for every int year).
int64_t DaysFromCivil(int64_t year, int month, int day) {
  // Years are counted from March, so the leap day falls at the end and needs no special case.
  // January 1970 becomes month 10 of year 1969: era 4, year of era 369, day of year 306, day of
  // era 135080, and 4 * 146097 + 135080 - 719468 = 0.
  year -= month <= 2;
  // Division truncates toward zero, so negative years are shifted first: year -1 gives era -1 and
  // year of era 399, not era 0.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
  int64_t year;
  int month;
  int day;
};

CivilDate CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365. On an era's last day, 146096, this is (146096
  // - 100 + 4 - 1) / 365 = 399; without the final term it would be 400, one year too many.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// `month` must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Rounds down where `/` rounds toward zero: tick -1 belongs to second -1, not second 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int OffsetMinutesAtUnixSecond(int64_t second) {
  const std::time_t t = static_cast<std::time_t>(second);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

// Reads exactly `count` digits at `at`.
bool Digits(std::string_view text, size_t& at, size_t count, int& value) {
  // `at` moves only on success; after a failure `value` may hold the digits read so far.
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<DateTime> DateTime::InRange(int64_t ticks) {
  if (ticks < kMinUnixTicks || ticks > kMaxUnixTicks) return std::nullopt;
  return DateTime(ticks);
}

DateTime DateTime::Now() {
  if (pinned.load()) return DateTime(pinnedTicks.load());
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return DateTime(std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
                      sinceEpoch)
                      .count());
}

void DateTime::PinNow(std::optional<DateTime> moment) {
  // The ticks are stored before the flag, so a thread that sees the clock newly pinned also finds
  // its moment.
  if (moment) pinnedTicks.store(moment->ticks_);
  pinned.store(moment.has_value());
}

DateTime DateTime::FromUnixTicks(int64_t ticks) {
  return DateTime(std::clamp(ticks, kMinUnixTicks, kMaxUnixTicks));
}

DateTime DateTime::AddSeconds(double seconds) const {
  if (std::isnan(seconds)) return *this;
  // Summed in doubles first: a huge step would overflow the ticks.
  const double target = static_cast<double>(ticks_) + seconds * kTicksPerSecond;
  if (target >= static_cast<double>(kMaxUnixTicks)) return DateTime(kMaxUnixTicks);
  if (target <= static_cast<double>(kMinUnixTicks)) return DateTime(kMinUnixTicks);
  // The sum itself is done in integers, because a present-day tick count is above 2^53 and a
  // double would lose single ticks. Clamping catches a result that rounding carries past an edge.
  return FromUnixTicks(ticks_ + std::llround(seconds * kTicksPerSecond));
}

int DateTime::LocalOffsetMinutes() const {
  return OffsetMinutesAtUnixSecond(FloorDiv(ticks_, kTicksPerSecond));
}

std::string DateTime::ToRoundTripString() const { return ToRoundTripString(LocalOffsetMinutes()); }

std::string DateTime::ToRoundTripString(int offsetMinutes) const {
  constexpr int kMaxOffsetMinutes = 14 * 60;
  int64_t localTicks = ticks_ + int64_t{offsetMinutes} * 60 * kTicksPerSecond;
  if (offsetMinutes < -kMaxOffsetMinutes || offsetMinutes > kMaxOffsetMinutes ||
      localTicks < kMinUnixTicks || localTicks > kMaxUnixTicks) {
    offsetMinutes = 0;
    localTicks = ticks_;
  }
  const int64_t seconds = FloorDiv(localTicks, kTicksPerSecond);
  // Never negative, thanks to the rounding down: tick -1 gives second -1 and fraction 9999999,
  // written as 1969-12-31T23:59:59.9999999.
  const int64_t fraction = localTicks - seconds * kTicksPerSecond;
  const int64_t days = FloorDiv(seconds, kSecondsPerDay);
  const int64_t secondOfDay = seconds - days * kSecondsPerDay;
  const CivilDate date = CivilFromDays(days);
  // The sign is printed separately, so -30 comes out as "-00:30"; dividing the signed value would
  // lose the minus in the hours.
  const int offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[96];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d",
                static_cast<long long>(date.year), date.month, date.day,
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                static_cast<int>(secondOfDay % 60), static_cast<long long>(fraction),
                offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(text, at, 4, year) || !Expect(text, at, '-') || !Digits(text, at, 2, month) ||
      !Expect(text, at, '-') || !Digits(text, at, 2, day) || !Expect(text, at, 'T') ||
      !Digits(text, at, 2, hour) || !Expect(text, at, ':') || !Digits(text, at, 2, minute) ||
      !Expect(text, at, ':') || !Digits(text, at, 2, second)) {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59) {
    return std::nullopt;
  }
  int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    int digits = 0;
    // An eighth digit is left unread, and the offset step below then rejects the text.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 7) {
      fraction = fraction * 10 + (text[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    // Pads to seven places: ".5" becomes 5000000 ticks.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  const int64_t wallTicks =
      ((DaysFromCivil(year, month, day) * kSecondsPerDay) + hour * 3600 + minute * 60 + second) *
          kTicksPerSecond +
      fraction;
  if (at == text.size()) {
    // Local wall time: the offset is the one in force then. Near a clock change the first guess
    // can be an hour off, so look again from the corrected moment.
    const int64_t wallSecond = FloorDiv(wallTicks, kTicksPerSecond);
    int offset = OffsetMinutesAtUnixSecond(wallSecond);
    // Say the offset goes from +1 to +2 hours at 01:00 UTC and the text says 01:30 that night. The
    // first lookup, at 01:30 UTC, gives 120 minutes; the second, at 23:30 UTC, gives 60, so the
    // result is 00:30 UTC.
    offset = OffsetMinutesAtUnixSecond(wallSecond - int64_t{offset} * 60);
    return InRange(wallTicks - int64_t{offset} * 60 * kTicksPerSecond);
  }
  int offsetMinutes = 0;
  if (text[at] == 'Z') {
    ++at;
  } else if (text[at] == '+' || text[at] == '-') {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int offsetHours = 0, offsetMinutesPart = 0;
    if (!Digits(text, at, 2, offsetHours) || !Expect(text, at, ':') ||
        !Digits(text, at, 2, offsetMinutesPart) || offsetHours > 14 || offsetMinutesPart > 59) {
      return std::nullopt;
    }
    offsetMinutes = sign * (offsetHours * 60 + offsetMinutesPart);
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  // The range is checked after the offset is removed, so "0000-12-31T23:30:00-01:00" is accepted:
  // it is half past midnight UTC on the first day of year 1.
  return InRange(wallTicks - int64_t{offsetMinutes} * 60 * kTicksPerSecond);
}

}  // namespace engine
