#pragma once
// The game folder a benchmark runs in: a temporary folder holding a link to
// the test data set's data1.bin, with SaveData/ and event/ beside it, set as
// the executable's directory, the pack registered and read through the
// game's file system (as the game sets it up: without it every texture is
// blank and nothing is drawn), the headless device open and the math tables
// loaded. LoadField then puts the world on the data set's start block.
// Everything is undone when the folder goes, and a benchmark that skipped
// the software renderer's rasterising has it back.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "field/field.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata_field.h"

#ifndef GAME_DATA_DIR
#error "GAME_DATA_DIR names the folder the build writes the test data set to"
#endif

class BenchGameFolder {
 public:
  // name: the temporary folder's prefix.
  explicit BenchGameFolder(const char* name) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    fs::create_symlink(fs::path(GAME_DATA_DIR) / "data1.bin", fs::path(dir_) / "data1.bin");
    fs::create_directory(dir_ + "/SaveData");
    fs::create_directory(dir_ + "/event");
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(dir_.c_str());
    if (!CFileSystem::RegisterPack(0, "data1", "data1.bin")) std::abort();
    SetFileLoader(&CFileSystem::LoadFile);
    if (!KitTesting::OpenHeadlessDevice()) std::abort();
    LoadMathTables();
  }
  ~BenchGameFolder() {
    KitTesting::SetRasterSkipped(false);
    world_.reset();
    KitTesting::CloseHeadlessDevice();
    SetFileLoader(nullptr);
    KitTesting::SetExeDirectory(nullptr);
    CFileSystem::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  BenchGameFolder(const BenchGameFolder&) = delete;
  BenchGameFolder& operator=(const BenchGameFolder&) = delete;

  // The world on the start block of the data set's field area, the heroine
  // at her start, no mode requested.
  void LoadField() {
    SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
    world_ = std::make_unique<CField>();
    world_->LoadArea(FIELD_AREA, 0, 0, 0);
    ClearModeRequests();
  }

  // A script as a loose file event/<name>.
  void PutScript(const std::string& name, const evasm::EvAsm& script) const {
    std::vector<u8> bytes;
    std::string error;
    if (!script.Assemble(&bytes, &error)) std::abort();
    std::ofstream out(dir_ + "/event/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  const std::string& Dir() const { return dir_; }
  CField& World() { return *world_; }
  CSprite2D* Skin() { return world_->hud.skin; }

 private:
  std::string dir_;
  std::unique_ptr<CField> world_;
};
