// The one reader of JSON text: hostile documents are refused with a short message saying where.
#include "engine/scene/json_text.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Feeds ParseJsonText malformed, oversized or ambiguous documents and checks that each is refused
// with a message that names the place or the reason and stays short however long the input is.
TEST(JsonText, HostileTextIsRefusedWithAShortMessage) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"a long bad literal", "[" + std::string(5000, 'x') + "]", "line 1, column 2: syntax error"},
      {"stray text after many lines", std::string(5000, '\n') + "stray", "line 5001, column 1: syntax error"},
      {"nested a million deep", std::string(1'000'000, '[') + std::string(1'000'000, ']'),
       "nested deeper than 1024 levels"},
      {"a long key given twice", "{\"" + std::string(5000, 'k') + "\": 1, \"" + std::string(5000, 'k') + "\": 2}",
       "duplicate key \"kkkk"},
      {"a number beyond a double", "[1e400]", "number overflow"},
  };
  for (const Case& c : cases) {
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(ParseJsonText(c.text, out, &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error.substr(0, 300);
    // Fails if a 5000-character key or word is quoted in full.
    EXPECT_LE(error.size(), 400u) << c.what << ": " << error.substr(0, 300);
  }
}

}  // namespace
}  // namespace engine
