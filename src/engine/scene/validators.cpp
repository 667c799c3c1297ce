/*
 * Checks data files by running them through a function chosen by path. Listing a folder yields
 * sorted relative paths, each is matched against the registered patterns, and the matching check
 * returns its problems as lines of text. Scene and prefab checks do a real load in a world that
 * lives for the one call, so they report what the loaders themselves report. Files that match no
 * pattern are listed apart and not counted as problems.
 */
#include "engine/scene/validators.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_table.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_load.h"

namespace engine {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Two problems joined by a newline give two lines; a closing newline adds no empty line, and
  // empty text gives an empty list.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> Validators::CheckScene(const std::string& relativePath) {
  World world;
  SceneLoad load(world, Assets::Path(relativePath), relativePath, -1);
  load.Prepare();  // never activated: no component's code runs
  return load.errors();
}

std::vector<std::string> Validators::CheckPrefab(const std::string& relativePath) {
  // Prefabs::Load works on World::current(), so the check counts on this local world being the
  // current one while it exists.
  World world;
  std::string error;
  if (Prefabs::Load(relativePath, &error)) return {};
  return SplitLines(error);
}

namespace {

std::vector<std::string> CheckBuildTable(const std::string& relativePath) {
  std::vector<BuildTableEntry> entries;
  std::string error;
  if (!ReadBuildTable(relativePath, entries, &error)) return SplitLines(error);
  std::vector<std::string> problems;
  for (const BuildTableEntry& entry : entries) {
    // Just the presence of the scene file is tested; its contents are left to CheckScene.
    if (!std::filesystem::is_regular_file(Assets::Path(entry.file))) {
      problems.push_back(relativePath + ": scene \"" + entry.name + "\": file \"" + entry.file +
                         "\" not found");
    }
  }
  return problems;
}

std::map<std::string, DataCheck>& Registry() {
  // Built on first use, so Register can be called from another file's static initialisation.
  static std::map<std::string, DataCheck> checks = [] {
    std::map<std::string, DataCheck> built;
    built["scenes/"] = Validators::CheckScene;
    built["samples/"] = Validators::CheckScene;
    built["prefabs/"] = Validators::CheckPrefab;
    built["samples/prefabs/"] = Validators::CheckPrefab;
    built[kBuildTablePath] = CheckBuildTable;  // a folder-style pattern naming one file
    built["samples/build.json"] = CheckBuildTable;
    return built;
  }();
  return checks;
}

bool IsExtension(const std::string& pattern) { return !pattern.empty() && pattern[0] == '.'; }

}  // namespace

void Validators::Register(std::string pattern, DataCheck check) {
  Registry()[std::move(pattern)] = std::move(check);
}

const DataCheck* Validators::Find(const std::string& relativePath) {
  const DataCheck* best = nullptr;
  size_t bestLength = 0;
  bool bestIsFolder = false;
  for (const auto& [pattern, check] : Registry()) {
    bool matches = false;
    bool folder = !IsExtension(pattern);
    if (folder) {
      matches = relativePath.compare(0, pattern.size(), pattern) == 0;
    } else {
      // Strictly longer, so a file named just .level is not taken for one with that extension.
      matches = relativePath.size() > pattern.size() &&
                relativePath.compare(relativePath.size() - pattern.size(), pattern.size(),
                                     pattern) == 0;
    }
    if (!matches) continue;
    // samples/prefabs/a.json matches samples/ (8 characters) and samples/prefabs/ (16), and the
    // longer one wins. A folder beats an extension whatever their lengths.
    if (!best || (folder && !bestIsFolder) ||
        (folder == bestIsFolder && pattern.size() > bestLength)) {
      best = &check;
      bestLength = pattern.size();
      bestIsFolder = folder;
    }
  }
  return best;
}

Validators::FolderReport Validators::CheckFolder(const std::filesystem::path& root) {
  FolderReport report;
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // generic_string gives forward slashes on Windows too, as the folder patterns are written with
    // them.
    if (it->is_regular_file()) files.push_back(it->path().lexically_relative(root).generic_string());
  }
  // An error part way through drops the partial list, so it is not mistaken for a full report.
  if (ec) {
    report.error = "cannot list " + root.string() + ": " + ec.message();
    return report;
  }
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    const DataCheck* check = Find(file);
    if (!check) {
      report.unchecked.push_back(file);
      continue;
    }
    ++report.checked;
    for (std::string& problem : (*check)(file)) report.problems.push_back(std::move(problem));
  }
  return report;
}

}  // namespace engine
