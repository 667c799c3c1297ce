/*
 * Runs the built game through the shell and collects what it prints and how it ends. Arguments are
 * quoted into one command line, the command is read through a pipe to its end, and only then is
 * the exit status taken. The temporary folders give each test its own place for data.
 */
#include "program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace e2e {
namespace {

// Inside single quotes the shell changes nothing, so only the quote itself needs care: it's
// becomes 'it'\''s'.
std::string Quote(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Command(const std::vector<std::string>& arguments) {
  std::string command = Quote(std::string(HIDEAWAY_BINARY_DIR) + "/hideaway");
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  return command + " 2>&1";
}

ProgramRun RunCommand(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  // A shell ended by a signal has no exit code and gives -1, as does a pipe that could not be
  // opened.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

ProgramRun RunGame(const std::vector<std::string>& arguments) { return RunCommand(Command(arguments)); }

ProgramRun RunGameKilledAfter(const std::vector<std::string>& arguments, double seconds, bool& killed) {
  // coreutils' timeout sends the signal and exits with 128 + 9 when it had to.
  constexpr int kKilledStatus = 137;
  ProgramRun run = RunCommand("timeout -s KILL " + std::to_string(seconds) + " " + Command(arguments));
  killed = run.exitCode == kKilledStatus;
  return run;
}

TempDir::TempDir() {
  static int counter = 0;
  // The process id separates test programs running side by side, the counter separates folders
  // within one.
  path_ = std::filesystem::temp_directory_path() /
          ("hideaway-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& text) const {
  const std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the path is returned.
  std::ofstream(file) << text;
  return file;
}

}  // namespace e2e
