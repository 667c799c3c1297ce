/*
 * Installs itself as the log's sink for its lifetime and stores each line for Contains to search.
 */
#include "engine/core/log_capture.h"

namespace engine {

LogCapture::LogCapture() {
  // The log passes lines to a sink before its level check, so Debug lines are kept even when the
  // level would hide them.
  log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  // The sink holds `this`, so it must be gone before lines_ is.
  log::SetSink(nullptr);
}

bool LogCapture::Contains(std::string_view fragment, LogLevel atLeast) const {
  for (const Line& line : lines_) {
    if (line.level >= atLeast && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
