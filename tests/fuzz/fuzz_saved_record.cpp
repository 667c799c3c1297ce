// The saved game record: a record that is read is written in a form that reads back to the same
// record; a refused one says why. The local time zone goes into the record's date-time, so each
// input also picks one.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "game/core/game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kZones[] = {"UTC", "America/St_Johns", "Asia/Kathmandu", "Pacific/Kiritimati",
                                       "Pacific/Pago_Pago"};
  if (size == 0) return 0;
  setenv("TZ", kZones[data[0] % std::size(kZones)], 1);
  tzset();
  std::string error;
  const std::optional<game::GameData> read = game::GameData::FromJson(fuzz::Text(data + 1, size - 1), &error);
  if (!read) {
    fuzz::CheckRefusal(error);
    return 0;
  }
  const std::string written = read->ToJson();
  const std::optional<game::GameData> again = game::GameData::FromJson(written, &error);
  fuzz::Check(again.has_value(), "a written record reads back", written + "\n" + error);
  fuzz::Check(again->ToJson() == written, "a written record reads back the same", written);
  fuzz::Check(again->User.LastTimeLogOut == read->User.LastTimeLogOut, "its date-time reads back equal",
              written);
  return 0;
}
