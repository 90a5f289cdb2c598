// How the program starts: the very first start against an ordinary one by
// system.dat, and a missing lookup table ending the set-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "app/system_data.h"
#include "platform/dik.h"
#include "tests/support/game_harness.h"
#include "tools/lib/math_table_writer.h"

namespace {

namespace fs = std::filesystem;

// Makes the harness's folder the game directory now, with a SaveData folder.
void PrepareSaveData(const GameHarness& h) {
  // Must run before Start and before SaveSysData, so system.dat is read and written under this
  // harness's folder.
  KitTesting::SetExeDirectory(h.GameDirectory().c_str());
  fs::create_directory(fs::path(h.GameDirectory()) / "SaveData");
}

fs::path SystemDat(const GameHarness& h) {
  return fs::path(h.GameDirectory()) / "SaveData" / "system.dat";
}

TEST(GameStart, WithoutSystemDatTheKeyConfigurationRunsAndNothingIsWritten) {
  GameHarness h;
  PrepareSaveData(h);
  ASSERT_TRUE(h.Start());
  // On a first start, numbers 1 through 8 each read 255.
  for (i32 i = 1; i <= 8; ++i) EXPECT_EQ(GameFlags->GetNum(i), 255) << i;
  EXPECT_STREQ(GameFlags->GetStr(1), "Frm01Yul.dat");
  EXPECT_STREQ(GameFlags->GetStr(17), "Mtn01Yul.dat");
  // A first start queues the key-configuration event behind the opening scroll, as the pending
  // request.
  EXPECT_EQ(CurrentRequest.mode, SCROLL);
  EXPECT_EQ(CurrentRequest.param, 0x190034u);
  EXPECT_EQ(PendingRequest.mode, EV);
  EXPECT_EQ(PendingRequest.param, 0xFFFFFFFFu);
  EXPECT_STREQ(PendingRequest.name, "etc_keysys.dat");
  // Running the key configuration's first frames must not create system.dat.
  h.Step(3);
  EXPECT_FALSE(fs::exists(SystemDat(h)));
}

TEST(GameStart, ForeignSystemDatCountsAsNone) {
  GameHarness h;
  PrepareSaveData(h);
  {
    std::ofstream out(SystemDat(h), std::ios::binary);
    // Same size as a real image, but the first nine bytes hold another name. Start then takes the
    // same first-start request, 0x190034, and leaves the file as it is.
    std::string image(10018, '\0');
    image.replace(0, 9, "OTHERGAME");
    out << image;
  }
  ASSERT_TRUE(h.Start());
  EXPECT_EQ(CurrentRequest.param, 0x190034u);
  EXPECT_EQ(fs::file_size(SystemDat(h)), 10018u);  // left alone
}

TEST(GameStart, SystemDatRestoresKeysPadsAndFullScreen) {
  GameHarness h;
  PrepareSaveData(h);
  // Button 0 on the A key and pad button 5; full screen.
  const i32 keyA = DIK_A;
  // 0x7705 keeps only its low byte, so the pad assignment reads back as 5.
  const i32 pad5 = 5 | 0x7700;  // only the low byte counts
  const u8 on = 1;
  // These writes happen before Start, so Start finds a system.dat holding these three values.
  ASSERT_TRUE(SaveSysData(SYSDATA_NUMBER, NUM_KEY_BUTTON_0, &keyA));
  ASSERT_TRUE(SaveSysData(SYSDATA_NUMBER, NUM_PAD_BUTTON_0, &pad5));
  ASSERT_TRUE(SaveSysData(SYSDATA_BIT, BIT_SYS_FULLSCREEN, &on));

  ASSERT_TRUE(h.Start());
  EXPECT_EQ(GetKeyAssign(0), DIK_A);
  EXPECT_EQ(GetPadAssign(0), 5);
  EXPECT_TRUE(IsFullScreen());
  // With a valid system.dat, the scroll uses 0x1a0124 and no key-configuration event is queued.
  EXPECT_EQ(CurrentRequest.mode, SCROLL);
  EXPECT_EQ(CurrentRequest.param, 0x1a0124u);
  EXPECT_EQ(PendingRequest.mode, NONE);
  EXPECT_EQ(GameFlags->GetNum(NUM_RESTORE_MAPFLUG), -1);

  // The stored key drives button 0.
  h.KeyDown(DIK_A);
  h.Step();
  // The stored A key drives button 0: it reads 3 on the first frame after the press and 1 on the
  // next.
  EXPECT_EQ(GetButtonState(0), 3);
  h.Step();
  EXPECT_EQ(GetButtonState(0), 1);

  // Switching back to a window records it in system.dat.
  h.KeyDown(DIK_F1);
  // F1 toggles out of full screen, and the toggle writes 0 into the full-screen bit of system.dat.
  h.Step();
  EXPECT_FALSE(IsFullScreen());
  EXPECT_EQ(LoadSysData(SYSDATA_BIT, BIT_SYS_FULLSCREEN), 0);
}

TEST(GameStart, MissingSineTableEndsUnderTheSetUpTitle) {
  GameHarness::Options options;
  // Without test data, only the three tables written below exist, so the sine table is missing.
  options.testData = false;
  GameHarness h(options);
  const fs::path dat = fs::path(h.GameDirectory()) / "dat";
  fs::create_directory(dat);
  auto write = [&](const char* name, const std::vector<u8>& bytes) {
    std::ofstream out(dat / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("dir.dat", MakeDirectionTable());
  write("dis.dat", MakeDistanceTable());
  write("cos.dat", MakeCosTable());

  // Start's result is not checked, because the set-up is expected to fail. It must still end with
  // exit code 0 and show a single message box under the set-up title.
  h.Start();
  EXPECT_TRUE(h.RunToEnd(5));
  EXPECT_EQ(h.ExitCode(), 0);
  auto boxes = h.TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "初期化エラー");
  EXPECT_EQ(boxes[0].text, "サインテーブルの読み込みに失敗しました。");
}

}  // namespace
