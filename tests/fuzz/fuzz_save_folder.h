#pragma once
// A temporary game folder with an empty SaveData/ for a fuzz target that
// reads and writes save files, set as the executable's directory; kept for
// the whole run and removed with what it holds at exit.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/kit_testing.h"

struct FuzzSaveFolder {
  // name: the temporary folder's prefix.
  explicit FuzzSaveFolder(const char* name) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    std::error_code error;
    if (!fs::create_directory(dir + "/SaveData", error)) std::abort();
    KitTesting::SetExeDirectory(dir.c_str());
  }
  ~FuzzSaveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string dir;
};
