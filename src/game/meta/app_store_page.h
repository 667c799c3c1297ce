#pragma once
// The game's own page in the app store, opened from the rating screens. The address comes from
// the game's settings with the application identifier put in; an identifier that is not a plain
// package name ("org.hideaway.game") never goes into an address.
#include <functional>
#include <optional>
#include <string>

namespace game {

class AppStorePage {
 public:
  // Where "{id}" stands in the address, the identifier goes.
  static constexpr const char* kIdPlaceholder = "{id}";

  // Dot-separated parts, each a letter followed by letters, digits or underscores.
  static bool IsPackageName(const std::string& packageName);
  // The address for `packageName`, or nothing (and the reason in `problem`) when the identifier
  // or the address template is unfit.
  static std::optional<std::string> Address(const std::string& addressTemplate, const std::string& packageName,
                                            std::string& problem);
  // Opens the page of the game's settings; false (and logged) when it cannot.
  static bool Open();

  // How an address is opened: headless runs and tests only log it; a window run puts the
  // desktop's opener here.
  static void SetOpener(std::function<bool(const std::string& address)> opener);
  static void ResetStatics();
};

// Opens `address` with the desktop's opener (xdg-open), without a shell.
bool OpenWithDesktop(const std::string& address);

}  // namespace game
