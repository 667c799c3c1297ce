/*
 * Reads the scene list from JSON, keeping the file's order. A bad entry is noted and passed over
 * so that one run reports the problems of the whole list together, but a single problem is enough
 * to fail the table.
 */
#include "engine/scene/build_table.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/scene/assets.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/json_text.h"

namespace engine {

bool ReadBuildTable(const std::string& relativePath, std::vector<BuildTableEntry>& entries,
                    std::string* error) {
  std::vector<std::string> problems;
  // Shared by the early exits and the normal end. error may be null, and the result depends on
  // problems alone. Two problems come out as two lines, each led by the path.
  auto finish = [&] {
    if (error) {
      error->clear();
      for (const std::string& p : problems) *error += (error->empty() ? "" : "\n") + relativePath + ": " + p;
    }
    return problems.empty();
  };
  std::string text;
  std::string problem;
  nlohmann::json data;
  if (!Assets::ReadFile(Assets::Path(relativePath), text, &problem) ||
      !ParseJsonText(text, data, &problem)) {
    problems.push_back(problem);
    return finish();
  }
  // The size test also refuses a table with other keys beside "scenes".
  if (!data.is_object() || !data.contains("scenes") || !data["scenes"].is_array() ||
      data.size() != 1) {
    problems.push_back("expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}");
    return finish();
  }
  std::vector<BuildTableEntry> read;
  std::set<std::string> names;
  const nlohmann::json& scenes = data["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    const nlohmann::json& entry = scenes[i];
    const std::string at = "scenes[" + std::to_string(i) + "]";
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("name") ||
        !entry.contains("file") || !entry["name"].is_string() || !entry["file"].is_string()) {
      problems.push_back(at + ": expected {\"name\": \"...\", \"file\": \"scenes/....json\"}, got " +
                         DescribeJson(entry));
      continue;
    }
    BuildTableEntry e{entry["name"].get<std::string>(), entry["file"].get<std::string>()};
    if (std::string bad = Assets::CheckRelativePath(e.file); !bad.empty()) {
      problems.push_back(at + ": " + bad);
      continue;
    }
    if (!names.insert(e.name).second) {
      problems.push_back(at + ": duplicate scene name \"" + e.name + "\"");
      continue;
    }
    read.push_back(std::move(e));
  }
  // The caller's list is replaced only when there was no problem, so a failed read leaves it as it
  // was, and a skipped entry can't shift the places of later ones.
  if (problems.empty()) entries = std::move(read);
  return finish();
}

}  // namespace engine
