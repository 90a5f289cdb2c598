#pragma once
// The folder a fuzz target that draws from the test data set runs in: a
// temporary game folder holding a copy of the data set's data1.bin (which
// the game's own build makes; FUZZ_GAME_DATA names the folder holding it),
// with SaveData/ and event/ beside it, set as the executable's directory,
// the pack registered, the headless device open, the math tables loaded and
// the input injected. Kept for the whole run and removed at exit.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/file_system.h"
#include "app/math_tables.h"
#include "platform/kit_testing.h"

struct FuzzDataSet {
  // name: the temporary folder's prefix.
  explicit FuzzDataSet(const char* name) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    const char* data = std::getenv("FUZZ_GAME_DATA");
    if (!data) {
      std::fprintf(stderr, "FUZZ_GAME_DATA must name the folder of the test data set\n");
      std::abort();
    }
    fs::copy_file(fs::path(data) / "data1.bin", fs::path(dir) / "data1.bin");
    fs::create_directory(dir + "/SaveData");
    fs::create_directory(dir + "/event");
    KitTesting::UseHeadlessDrivers();
    KitTesting::SetExeDirectory(dir.c_str());
    CFileSystem::Reset();
    if (!CFileSystem::RegisterPack(0, "data1", "data1.bin")) std::abort();
    if (!KitTesting::OpenHeadlessDevice()) std::abort();
    LoadMathTables();
    KitTesting::SetInjectedInput(true);
  }
  ~FuzzDataSet() {
    KitTesting::CloseHeadlessDevice();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  FuzzDataSet(const FuzzDataSet&) = delete;
  FuzzDataSet& operator=(const FuzzDataSet&) = delete;

  // Writes a file under the folder ("event/e.dat").
  void Write(const std::string& rel, const uint8_t* data, size_t size) const {
    FILE* f = std::fopen((dir + "/" + rel).c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }

  std::string dir;
};
