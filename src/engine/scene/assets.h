#pragma once
// The asset root: the data/ folder every data path is relative to.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Assets {
 public:
  // Defaults to the data folder the program was built with.
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path Path(std::string_view relative);

  // Data names files by paths relative to the root; anything that could reach outside it
  // (absolute, `..` past the root, empty) is refused with the reason.
  static std::string CheckRelativePath(std::string_view relative);
  // A path relative to the root in its plain form ("a/./b/../c.json" -> "a/c.json").
  static std::string Normalize(std::string_view relative);

  // Reads a whole file; false and a reason when it cannot.
  static bool ReadFile(const std::filesystem::path& file, std::string& text, std::string* error);
};

}  // namespace engine
