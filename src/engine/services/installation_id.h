#pragma once
// The ids the services' stand-ins hand out once per installation (analytics instance, attribution
// device, push token): made on first use and kept in the preference store under `key`. They come
// from the system's entropy, never from the game's seeded random numbers, so asking for one does
// not change a seeded run.
#include <string>
#include <string_view>

namespace engine {

// `hexDigits` lower-case hex digits; the stored one when `key` holds text already.
std::string InstallationId(std::string_view key, int hexDigits = 32);

}  // namespace engine
