#pragma once
// The game's development log. Silent unless switched on, so its chatter never reaches players;
// switched on it writes to the engine log, each line prefixed with its colour's name.
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "game/core/enums.h"

namespace game {

class QdDebug {
 public:
  inline static bool enabled = false;

  static void ResetStatics() { enabled = false; }

  template <class T>
  static void Log(const T& message) {
    if (enabled) engine::log::Info(Text(message));
  }
  template <class T>
  static void Log(const T& message, QdColor color) {
    if (enabled) engine::log::Info("[" + ColorName(color) + "] " + Text(message));
  }
  template <class T>
  static void LogWarning(const T& message) {
    if (enabled) engine::log::Warning(Text(message));
  }
  template <class T>
  static void LogError(const T& message) {
    if (enabled) engine::log::Error(Text(message));
  }

 private:
  template <class T>
  static std::string Text(const T& message) {
    std::ostringstream text;
    text << message;
    return text.str();
  }
  static std::string ColorName(QdColor color);
};

}  // namespace game
