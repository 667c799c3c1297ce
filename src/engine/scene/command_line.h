#pragma once
// What the program was started with, for game code: "level" (e.g. "LEVEL 3"), "role" ("hider" or
// "seeker"), "dev" and "offline" (switches), "seed", "frames", "data-dir", "headless". The
// executable checks the values before it stores them.
#include <map>
#include <optional>
#include <string>

namespace engine {

class CommandLine {
 public:
  static void Set(std::map<std::string, std::string> values);
  static void Clear();

  static bool Has(const std::string& name);
  // A switch given without a value ("--dev") reads as present.
  static bool Flag(const std::string& name) { return Has(name); }
  static std::optional<std::string> GetString(const std::string& name);
  static std::optional<int> GetInt(const std::string& name);  // empty when absent or no integer
};

}  // namespace engine
