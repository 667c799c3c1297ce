/*
 * Builds the store address from the game's settings and hands it to a replaceable opener. Open
 * fetches the settings, Address checks the identifier and the template before joining them, and
 * the result goes to the function stored by SetOpener. OpenWithDesktop has the signature such an
 * opener needs and reports whether the launched program succeeded. Failures along the way are
 * logged by Open and returned as false.
 */
#include "game/meta/app_store_page.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "game/core/game_manager.h"

extern char** environ;

namespace game {
namespace {

// The static lives inside the function, so it is constructed on first use, even if that comes
// during start-up. It is empty until SetOpener fills it.
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

bool IsPart(const std::string& part) {
  // The empty test must come first because front() needs a character. The casts matter as well:
  // the character tests are undefined for negative char values.
  if (part.empty() || !std::isalpha(static_cast<unsigned char>(part.front()))) return false;
  for (const char c : part) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

ENGINE_STATICS(AppStorePage);

void AppStorePage::ResetStatics() { Opener() = nullptr; }

void AppStorePage::SetOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }

// Walks from dot to dot: "org.hideaway.game" is checked from positions 0, 4 and 13 and gives three
// parts. "game" fails with one part, and "org..game" or a trailing dot fails on an empty part.
bool AppStorePage::IsPackageName(const std::string& packageName) {
  size_t start = 0;
  int parts = 0;
  while (true) {
    const size_t dot = packageName.find('.', start);
    if (!IsPart(packageName.substr(start, dot == std::string::npos ? std::string::npos : dot - start))) return false;
    ++parts;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts >= 2;
}

std::optional<std::string> AppStorePage::Address(const std::string& addressTemplate, const std::string& packageName,
                                                 std::string& problem) {
  if (!IsPackageName(packageName)) {
    problem = "the application identifier \"" + packageName + "\" is not a package name";
    return std::nullopt;
  }
  const size_t at = addressTemplate.find(kIdPlaceholder);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  if (addressTemplate.rfind("https://", 0) != 0 || at == std::string::npos) {
    problem = "the store address \"" + addressTemplate + "\" is not an https address with " + kIdPlaceholder;
    return std::nullopt;
  }
  std::string address = addressTemplate;
  address.replace(at, std::string(kIdPlaceholder).size(), packageName);
  return address;
}

bool AppStorePage::Open() {
  const GameManager* manager = GameManager::ExistingInstance();
  if (!manager) {
    engine::log::Error("store page: no game settings to take the address from; nothing opened");
    return false;
  }
  std::string problem;
  const std::optional<std::string> address =
      Address(manager->GameSetting.StorePageAddress, manager->GameSetting.PackageName, problem);
  if (!address) {
    engine::log::Error("store page: " + problem + "; nothing opened");
    return false;
  }
  // Having no opener counts as success, so callers get true once a valid address has been logged.
  if (!Opener()) {
    engine::log::Info("store page: " + *address + " (not opened without a window)");
    return true;
  }
  if (!Opener()(*address)) {
    engine::log::Error("store page: the desktop could not open " + *address);
    return false;
  }
  return true;
}

bool OpenWithDesktop(const std::string& address) {
  // The address is one argument of its own; no shell ever reads it.
  const std::string program = "xdg-open";
  char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  // The program is looked up on the PATH. A non-zero result means no child was started, so there
  // is nothing to wait for.
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;
  // The opener hands the address to the browser and returns; its exit is collected, not waited on
  // for the browser.
  int status = 0;
  // A child ended by a signal counts as failure, as does a non-zero exit code.
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace game
