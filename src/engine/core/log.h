#pragma once
// The engine log: levelled lines on stderr, and an optional sink tests can read.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

namespace log {
void SetLevel(LogLevel level);
LogLevel level();
// Replaces where lines go (nullptr restores stderr). Used by tests to read what was logged.
void SetSink(std::function<void(LogLevel, std::string_view)> sink);
void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) {
  Write(LogLevel::Debug, m);
}
inline void Info(std::string_view m) {
  Write(LogLevel::Info, m);
}
inline void Warning(std::string_view m) {
  Write(LogLevel::Warning, m);
}
inline void Error(std::string_view m) {
  Write(LogLevel::Error, m);
}
}  // namespace log

}  // namespace engine
