// Hostile files in a game folder, through the game's own loaders and the
// event mode's runner: a script that changes the font size page after page
// without ever waiting ends in the step limit's message, and a loose status
// picture whose header asks for gigabytes is a missing picture.

#include "app/system_data.h"
#include "tests/event/framed_window_fixture.h"

namespace {

using namespace evasm;
using windowtest::FramedWindowTest;

using HostileInput = FramedWindowTest;

TEST_F(HostileInput, AFontSizeLoopEndsInTheStepLimitsMessage) {
  // Each PAGE takes the other size: the font changes at every second item.
  Start(EvAsm().Mark("top").Op(FONT_SIZE, 20).Op(PAGE).Op(FONT_SIZE, 21).Op(PAGE).Op(GOTO, "top"),
        "title.dat");
  EXPECT_EQ(FatalOfFrames(1),
            "イベントdat event\\title.dat の 14 バイト目で、命令が待たずに続き、ステップが終わりません。");
}

TEST_F(HostileInput, ASettingsLoopEndsInTheStepLimitsMessageAfterAFewHundredWrites) {
  // Every KEY_APPLY rewrites system.dat eight times; each write weighs as
  // much as many items, so the loop stops long before the item count would.
  game_.MakeSaveData();
  Start(EvAsm().Mark("top").Op(KEY_APPLY).Op(GOTO, "top"), "title.dat");
  const u32 writes = SysDataWriteCount();
  EXPECT_EQ(FatalOfFrames(1),
            "イベントdat event\\title.dat の 3 バイト目で、命令が待たずに続き、ステップが終わりません。");
  EXPECT_LE(SysDataWriteCount() - writes, 256u);
}

TEST_F(HostileInput, ALooseStatusPictureAskingForGigabytesIsMissing) {
  // 118 bytes: a BMP header declaring 50000 x 50000 at 32 bits, and no pixels.
  std::vector<u8> bmp(118, 0);
  const auto put = [&](size_t at, u32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<u8>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, 118, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, 50000, 4);
  put(22, 50000, 4);
  put(26, 1, 2);
  put(28, 32, 2);
  world_.reset();
  // Loose beside the pack, found before the pack's own status.bmp.
  ASSERT_TRUE(game_.Write("data1\\STATUS.BMP", bmp));
  world_ = std::make_unique<CField>();
  world_->LoadArea(FIELD_AREA, 255, 255, 60);

  EXPECT_EQ(CTexture::GetWidth(world_->hud.texture), 0);
  Start(EvAsm().Op(WAIT, 2).Op(END));
  EXPECT_EQ(FramesToEnd(), 3);
}

}  // namespace
