#include "engine/core/log.h"

#include <cstdio>

namespace engine::log {
namespace {
LogLevel currentLevel = LogLevel::Info;
std::function<void(LogLevel, std::string_view)>& sink() {
  static std::function<void(LogLevel, std::string_view)> instance;
  return instance;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: break;
  }
  return "";
}
}  // namespace

void SetLevel(LogLevel level) { currentLevel = level; }
LogLevel level() { return currentLevel; }
void SetSink(std::function<void(LogLevel, std::string_view)> replacement) {
  sink() = std::move(replacement);
}

void Write(LogLevel level, std::string_view message) {
  if (sink()) {
    sink()(level, message);
    return;
  }
  if (level < currentLevel) return;
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

}  // namespace engine::log
