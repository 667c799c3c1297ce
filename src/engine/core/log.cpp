#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {
// A worker thread may log too (the outside services' start-up runs on one).
std::atomic<LogLevel> currentLevel = LogLevel::Info;
// Never destroyed: objects torn down at exit may still log.
std::mutex& sinkMutex() {
  static auto* instance = new std::mutex;
  return *instance;
}
std::function<void(LogLevel, std::string_view)>& sink() {
  static auto* instance = new std::function<void(LogLevel, std::string_view)>;
  return *instance;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Off:
      break;
  }
  return "";
}
}  // namespace

void SetLevel(LogLevel level) {
  currentLevel = level;
}
LogLevel level() {
  return currentLevel;
}
void SetSink(std::function<void(LogLevel, std::string_view)> replacement) {
  std::lock_guard lock(sinkMutex());
  sink() = std::move(replacement);
}

void Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(sinkMutex());
  if (sink()) {
    sink()(level, message);
    return;
  }
  if (level < currentLevel) return;
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

}  // namespace engine::log
