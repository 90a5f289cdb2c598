#pragma once
// The common ground of the field's world tests: a fresh game directory for
// the files a test writes, the headless drawing device, a cleared flag store
// and mode requests, and the CField the test plays in. Each suite's fixture
// derives from it, opens the game in its own SetUp, prepares what it needs
// (random sequence, tables, files, entries) and makes the world.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/game_globals.h"
#include "platform/kit_testing.h"
#include "tests/support/fatal_text.h"
#include "tests/support/temp_game_folder.h"
#include "tools/lib/chara_asm.h"
#include "tools/lib/frame_writer.h"

namespace fieldtest {

// Unloads every chara entry, ends the world, clears the mode requests, closes
// the headless device and forgets the game directory and the file system.
inline void CloseFieldWorld(std::unique_ptr<CField>& world) {
  for (i8 slot = 0; slot < CHARA_ENTRY_COUNT; ++slot) UnloadCharaEntry(slot);
  world.reset();
  ClearModeRequests();
  KitTesting::CloseHeadlessDevice();
  KitTesting::SetExeDirectory(nullptr);
  CFileSystem::Reset();
}

class FieldWorldTest : public ::testing::Test {
 protected:
  // A fresh game directory from a mkdtemp pattern ("/tmp/..._XXXXXX") as the
  // executable's, the file system forgotten, the headless device open, the
  // live flags cleared (no map flags to restore) and no mode requested.
  // Call it through ASSERT_NO_FATAL_FAILURE so a failure ends the set-up.
  void OpenGame(const char* pattern) {
    game_ = std::make_unique<TempGameFolder>(false, pattern);
    dir_ = game_->Path();
    ASSERT_FALSE(dir_.empty());
    ASSERT_TRUE(KitTesting::OpenHeadlessDevice());
    ResetGameGlobals();
    GameFlags->SetNum(NUM_RESTORE_MAPFLUG, -1);
  }

  void MakeWorld() { world_ = std::make_unique<CField>(); }

  void TearDown() override {
    CloseFieldWorld(world_);
    game_.reset();
  }

  // Writes a file under the game directory, making its folders.
  void Write(const std::string& rel, const std::vector<u8>& bytes) {
    ASSERT_TRUE(game_->Write(rel, bytes)) << rel;
  }
  void Remove(const std::string& rel) { std::filesystem::remove(dir_ + "/" + rel); }

  // A frame file under frame/ and a chara code under motion/.
  void WriteFrames(const std::string& name, const FrameFileDesc& file) {
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(MakeFrameFile(file, &bytes, &error)) << error;
    Write("frame/" + name, bytes);
  }
  void WriteCode(const std::string& name, const chasm::ChAsm& code) {
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(code.Assemble(&bytes, &error)) << error;
    Write("motion/" + name, bytes);
  }

  CField& world() { return *world_; }

  std::unique_ptr<TempGameFolder> game_;
  std::string dir_;
  std::unique_ptr<CField> world_;
};

using ::FatalText;

}  // namespace fieldtest
