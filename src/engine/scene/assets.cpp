/*
 * Keeps the one data folder that data paths are joined to, vets and tidies such paths as text, and
 * reads whole files. Vetting is a separate step that joining and reading do not do, so a caller
 * taking a path from data has to call CheckRelativePath itself.
 */
#include "engine/scene/assets.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path& RootStorage() {
  static std::filesystem::path root = HIDEAWAY_ASSET_DIR;
  return root;
}

}  // namespace

const std::filesystem::path& Assets::Root() { return RootStorage(); }

void Assets::SetRoot(std::filesystem::path root) { RootStorage() = std::move(root); }

std::filesystem::path Assets::Path(std::string_view relative) {
  return Root() / std::filesystem::path(relative);
}

std::string Assets::CheckRelativePath(std::string_view relative) {
  if (relative.empty()) return "empty path";
  if (relative.find('\0') != std::string_view::npos) return "path contains a NUL character";
  if (relative.front() == '/' || relative.front() == '\\' || std::filesystem::path(relative).has_root_name()) {
    return "path \"" + std::string(relative) + "\" is absolute; data paths are relative to the data folder";
  }
  // This works on the text without touching the disk. "a/../b" becomes "b" and passes, while
  // "a/../../b" becomes "../b", starts with ".." and is refused.
  const std::filesystem::path normal = std::filesystem::path(relative).lexically_normal();
  if (!normal.empty() && *normal.begin() == "..") {
    return "path \"" + std::string(relative) + "\" leaves the data folder";
  }
  if (normal == ".") return "path \"" + std::string(relative) + "\" names the data folder itself";
  return {};
}

std::string Assets::Normalize(std::string_view relative) {
  return std::filesystem::path(relative).lexically_normal().generic_string();
}

bool Assets::ReadFile(const std::filesystem::path& file, std::string& text, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = std::filesystem::exists(file, ec) ? "not a regular file" : "file not found";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot be opened";
    return false;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  // The input stream is tested, not contents: inserting an empty file sets the fail bit on
  // contents, yet an empty file is a good read that gives empty text.
  if (in.bad()) {
    if (error) *error = "read error";
    return false;
  }
  text = std::move(contents).str();
  return true;
}

}  // namespace engine
