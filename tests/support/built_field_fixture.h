#pragma once
// The field as the game loads it from the built test data set: the data
// folder as the game directory with its pack registered, the headless device,
// the math tables from the pack, the heroine's start in the field area and a
// CField. A suite that starts from more flags sets them in StartFlags.

#include <gtest/gtest.h>

#include <memory>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/game_globals.h"
#include "platform/kit_testing.h"
#include "tests/support/field_world_fixture.h"
#include "tools/lib/testdata_field.h"

#ifndef GAME_DATA_DIR
#error "GAME_DATA_DIR names the folder the build writes the test data set to"
#endif

namespace fieldtest {

class BuiltFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(GAME_DATA_DIR);
    ASSERT_TRUE(CFileSystem::RegisterPack(0, "data1", "data1.bin"));
    ASSERT_TRUE(KitTesting::OpenHeadlessDevice());
    LoadMathTables();
    ResetGameGlobals();
    SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
    StartFlags();
    ClearModeRequests();
    ResetGameRand();
    world_ = std::make_unique<CField>();
  }
  void TearDown() override { CloseFieldWorld(world_); }

  // Flags beside the heroine's start, set before the world is made.
  virtual void StartFlags() {}

  std::unique_ptr<CField> world_;
};

}  // namespace fieldtest
