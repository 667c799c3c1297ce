#pragma once
// Collects what is logged while it lives instead of printing it, so a test can check that a
// problem was reported and how. Printing to stderr resumes when it goes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  // Whether a line at `atLeast` or more severe contains `fragment`.
  bool Contains(std::string_view fragment, LogLevel atLeast = LogLevel::Debug) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
};

}  // namespace engine
