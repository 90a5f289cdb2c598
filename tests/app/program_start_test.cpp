// Start-up of the program: the window it opens and the single-instance guard.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "app/game_hooks.h"
#include "platform/kit_app.h"
#include "tests/support/game_harness.h"

namespace {

std::string Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(ProgramStart, OpensItsTitledWindowWithTheCursorHidden) {
  GameHarness h;
  ASSERT_TRUE(h.Start());
  KitTesting::WindowInfo w = KitTesting::GetWindowInfo();
  EXPECT_TRUE(w.exists);
  EXPECT_EQ(w.titleUtf8, Utf8(u8"ユルメラアン ～Marigold Vigil～ Ver.0.04"));
  EXPECT_EQ(w.width, 640);
  EXPECT_EQ(w.height, 480);
  EXPECT_FALSE(w.fullScreen);
  EXPECT_TRUE(w.cursorHidden);
  EXPECT_EQ(GetFrameRate(), 60u);
  EXPECT_EQ(GetUseFlags(), u32{USE_DIRECTINPUT | USE_DIRECTSOUND});
  h.Close();
  ASSERT_TRUE(h.RunToEnd(3));
  EXPECT_FALSE(KitTesting::GetWindowInfo().cursorHidden);
}

TEST(ProgramStart, SecondCopyIsRefusedAndTheFirstKeepsItsLock) {
  static bool mainRan = false;
  mainRan = false;
  GameHarness::Options options;
  options.game.init = [] {
    SetApplicationName("ユルメラアン ～Marigold Vigil～ Ver.0.04");
    return true;
  };
  options.game.main = [](int, char**) { mainRan = true; };
  GameHarness second(options);

  // The first copy: the lock on the application's lock file in the folder
  // the harness uses for it.
  const std::string lockPath =
      second.GameDirectory() + "/" + Utf8(u8"ユルメラアン_～Marigold_Vigil～_Ver.0.04.lock");
  int first = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(first, 0);
  ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);

  EXPECT_FALSE(second.Start());
  EXPECT_EQ(second.ExitCode(), 0);
  EXPECT_FALSE(mainRan);
  EXPECT_FALSE(KitTesting::GetWindowInfo().exists);
  auto boxes = second.TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "ERROR");
  EXPECT_EQ(boxes[0].text, "２重起動は許可されてません");
  EXPECT_EQ(boxes[0].flags, u32{MB_ICONHAND});

  // The first copy still holds its lock; once it lets go a copy may start.
  EXPECT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
  close(first);
  GameHarness third(options);
  // (third uses a folder of its own; the point is that nothing was left
  // locked by the refused copy)
  int again = open(lockPath.c_str(), O_RDWR);
  ASSERT_GE(again, 0);
  EXPECT_EQ(flock(again, LOCK_EX | LOCK_NB), 0);
  close(again);
}

TEST(ProgramStart, FailedInitEndsBeforeAnyWindow) {
  GameHarness::Options options;
  options.game.init = [] { return false; };
  options.game.main = [](int, char**) { FAIL() << "main must not run"; };
  GameHarness h(options);
  EXPECT_FALSE(h.Start());
  EXPECT_EQ(h.ExitCode(), 0);
  auto boxes = h.TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "ユーザー初期化に失敗");
}

}  // namespace
