#pragma once
// Running the built executable from a test, and scratch folders for the data it is given.
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs the built `hideaway` with these arguments (each passed as it stands) and waits for it.
ProgramRun RunGame(const std::vector<std::string>& arguments);

// Runs it like RunGame, but kills it with SIGKILL after `seconds` of wall time if it has not
// ended by then (`killed` tells which happened); the output is what it wrote until then.
ProgramRun RunGameKilledAfter(const std::vector<std::string>& arguments, double seconds, bool& killed);

// A folder removed after the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Writes `text` to `name` (a path inside the folder, made as needed) and returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& text) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace e2e
