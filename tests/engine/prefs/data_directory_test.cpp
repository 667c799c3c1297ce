// Where saved progress lives by default.
#include "engine/prefs/data_directory.h"

#include <gtest/gtest.h>

namespace {

TEST(DataDirectory, FollowsTheXdgRules) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // An XDG value counts only when it is non-empty and absolute: "relative/dir" falls back to the
  // home folder just as null and "" do. With neither value usable the result is an empty path,
  // which callers must take as "no folder".
  for (const Case& c :
       {Case{"/data", "/home/u", "/data/hideaway"},
        Case{nullptr, "/home/u", "/home/u/.local/share/hideaway"},
        Case{"", "/home/u", "/home/u/.local/share/hideaway"},
        Case{"relative/dir", "/home/u", "/home/u/.local/share/hideaway"},
        Case{"/data", nullptr, "/data/hideaway"}, Case{nullptr, nullptr, ""}, Case{"", "", ""}}) {
    EXPECT_EQ(engine::DataDirectoryFrom(c.xdgDataHome, c.home).string(), c.expected)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
