// Date-times: any text read back is written in a form that reads back equal, with any offset a
// machine may have; any moment (from raw ticks) likewise.
#include <cstring>
#include <optional>

#include "engine/services/date_time.h"
#include "fuzz_support.h"

namespace {

using engine::DateTime;

void CheckRoundTrips(const DateTime& moment, int offsetMinutes) {
  const std::string written = moment.ToRoundTripString(offsetMinutes);
  const std::optional<DateTime> back = DateTime::Parse(written);
  fuzz::Check(back.has_value(), "a written date-time reads back", written);
  fuzz::Check(*back == moment, "a written date-time reads back equal", written);
  const std::optional<DateTime> local = DateTime::Parse(moment.ToRoundTripString());
  fuzz::Check(local && *local == moment, "the local form reads back equal", moment.ToRoundTripString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 12) {
    int64_t ticks = 0;
    int32_t offset = 0;
    std::memcpy(&ticks, data, sizeof ticks);
    std::memcpy(&offset, data + 8, sizeof offset);
    const DateTime moment = DateTime::FromUnixTicks(ticks);
    CheckRoundTrips(moment, offset % (24 * 60));
    CheckRoundTrips(moment.AddSeconds(static_cast<double>(offset) * 1e6), offset % 900);
  }
  const std::optional<DateTime> parsed = DateTime::Parse(fuzz::Text(data, size));
  if (parsed) {
    for (int offset : {-14 * 60, -330, 0, 345, 14 * 60}) CheckRoundTrips(*parsed, offset);
  }
  return 0;
}
