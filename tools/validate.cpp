// hideaway-validate: checks every data file a checker knows (scenes, prefabs, the build table,
// and whatever formats the game registers) and reports each problem with its file, object path
// and what is wrong. Exit code 0 when all is well, 1 on any problem, 2 on a bad command line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/validators.h"

namespace {

int Usage(const char* problem) {
  std::fprintf(stderr,
               "hideaway-validate: %s\n"
               "Usage: hideaway-validate [DATA_DIR]   (default: the built-in data folder)\n",
               problem);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) return Usage("too many arguments");
  if (argc == 2) {
    const std::string arg = argv[1];
    if (arg == "--help" || arg == "-h") {
      std::printf("Usage: hideaway-validate [DATA_DIR]\nChecks the scenes, prefabs and other data "
                  "under DATA_DIR (default: the built-in data folder).\n");
      return 0;
    }
    if (!std::filesystem::is_directory(arg)) return Usage(("\"" + arg + "\" is not a folder").c_str());
    engine::Assets::SetRoot(arg);
  }
  const std::filesystem::path root = engine::Assets::Root();
  // Loading runs no component code, but keep the engine's own notes out of the report.
  engine::log::SetLevel(engine::LogLevel::Error);

  const engine::Validators::FolderReport report = engine::Validators::CheckFolder(root);
  if (!report.error.empty()) {
    std::fprintf(stderr, "hideaway-validate: %s\n", report.error.c_str());
    return 1;
  }
  for (const std::string& problem : report.problems) std::fprintf(stderr, "%s\n", problem.c_str());
  for (const std::string& file : report.unchecked) std::printf("not checked (no checker): %s\n", file.c_str());
  std::printf("%d files checked, %zu problems\n", report.checked, report.problems.size());
  return report.problems.empty() ? 0 : 1;
}
