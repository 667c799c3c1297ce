#pragma once
// Checkers for data files, by kind, for the data validator (hideaway-validate). Scenes
// (scenes/, samples/), prefabs (prefabs/, samples/prefabs/) and the build table are checked by this module;
// other formats register their own.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Gets a file's path relative to the asset root; returns its problems, each naming the file,
// the place in it and what is wrong. Runs with a fresh current World of its own.
using DataCheck = std::function<std::vector<std::string>(const std::string& relativePath)>;

class Validators {
 public:
  // `pattern` is an extension (".level") or a folder under the asset root ("levels/"). A
  // folder pattern wins over an extension; the longest folder wins over a shorter one.
  static void Register(std::string pattern, DataCheck check);
  // The check for a file, or null when no checker knows it.
  static const DataCheck* Find(const std::string& relativePath);

  struct FolderReport {
    std::vector<std::string> problems;   // every checked file's, in file name order
    std::vector<std::string> unchecked;  // files no checker knows, relative to the root
    int checked = 0;
    std::string error;  // the folder itself could not be listed
  };
  // Every file under `root` through its checker. Each check gets a fresh world of its own; the
  // current one (if any) is left as it was.
  static FolderReport CheckFolder(const std::filesystem::path& root);

  // The checks of scene and prefab documents, for folders of them elsewhere:
  //   Validators::Register("render/", Validators::CheckScene);
  static std::vector<std::string> CheckScene(const std::string& relativePath);
  static std::vector<std::string> CheckPrefab(const std::string& relativePath);
};

}  // namespace engine
