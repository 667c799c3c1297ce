/*
 * Names a folder after the process id and the running test, empties it on construction and removes
 * it on destruction.
 */
#pragma once
// A fresh, empty folder for one test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace prefstest {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    // This is null outside a running test, so the object must be created inside one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "hideaway-prefs-" + std::to_string(getpid()) + "-" +
                       test->test_suite_name() + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests have slashes
    path_ = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace prefstest
