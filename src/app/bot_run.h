#pragma once
// A bot session of the executable (--bot): the bot plays in the world for the run, prints each
// level's result as it comes and the summary at the end, and writes the summary (--summary) and
// the input it produced (--record) to files.
#include <memory>

#include "app/cli.h"

namespace engine {
class World;
}
namespace game::bot {
class Bot;
}

namespace app {

class BotRun {
 public:
  BotRun(const AppOptions& options, engine::World& world, uint32_t seed);
  ~BotRun();
  BotRun(const BotRun&) = delete;
  BotRun& operator=(const BotRun&) = delete;

  // After the run: prints the summary and writes the files; the exit code to end with.
  int Finish(int exitCode);

 private:
  const AppOptions& options_;
  uint32_t seed_;
  std::unique_ptr<game::bot::Bot> bot_;
};

}  // namespace app
