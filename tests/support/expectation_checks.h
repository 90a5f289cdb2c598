#pragma once
// For tests of the test support's own checks: what failures a check reports,
// and a fixture that runs without UPDATE_GOLDEN in a folder of its own.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"

// The messages of the failures the call reports (without ADD_FAILURE's
// "Failed" line).
inline std::vector<std::string> FailuresOf(const std::function<void()>& call) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    call();
  }
  std::vector<std::string> messages;
  for (int i = 0; i < results.size(); ++i) {
    std::string message = results.GetTestPartResult(i).message();
    if (message.rfind("Failed\n", 0) == 0) message.erase(0, 7);
    messages.push_back(message);
  }
  return messages;
}

// A folder of the test's own (dir_, ending in '/') under the temporary
// folder, removed afterwards; UPDATE_GOLDEN is cleared for the test and put
// back as it was for the tests that follow.
class CheckFolderTest : public ::testing::Test {
 protected:
  explicit CheckFolderTest(const char* name) : name_(name) {}
  void SetUp() override {
    update_.Set(nullptr);
    dir_ = ::testing::TempDir() + name_ + "_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string dir_;

 private:
  std::string name_;
  ScopedEnv update_{"UPDATE_GOLDEN"};
};
