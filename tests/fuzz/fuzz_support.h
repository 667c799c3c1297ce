#pragma once
// What the fuzz targets share: a property that does not hold stops the run (libFuzzer then
// keeps the input), and every refusal must have the shape a reader's messages promise.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void Fail(const char* property, std::string_view detail) {
  std::fprintf(stderr, "property failed: %s\n%.*s\n", property,
               static_cast<int>(std::min<size_t>(detail.size(), 4000)), detail.data());
  std::abort();
}

inline void Check(bool holds, const char* property, std::string_view detail = {}) {
  if (!holds) Fail(property, detail);
}

// Longer than any honest message line: readers quote at most 120 characters of what they were
// given, so a line past this quotes an input whole.
inline constexpr size_t kMaxMessageLine = 1500;

// A refusal says something, each of its lines starts with `source` when one is given, and no
// line quotes the input whole.
inline void CheckRefusal(std::string_view message, std::string_view source = {}) {
  Check(!message.empty(), "a refusal has a message");
  size_t start = 0;
  while (start <= message.size()) {
    size_t end = message.find('\n', start);
    if (end == std::string_view::npos) end = message.size();
    const std::string_view line = message.substr(start, end - start);
    Check(line.size() <= kMaxMessageLine, "a message line stays short", line);
    Check(source.empty() || line.starts_with(source), "a message names its file", line);
    start = end + 1;
  }
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
