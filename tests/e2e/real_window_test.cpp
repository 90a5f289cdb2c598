// The real program in a real window on the system clock (run under Xvfb by
// the windowed check; skipped without a display).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/game_main.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"

namespace {

struct Counter {
  u64 start = 0;
  int frames = 0;
  bool closed = false;
};

TEST(RealWindow, HoldsSixtyFramesPerSecondAndTheCloseButtonEndsIt) {
  if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
  unsetenv("SDL_VIDEODRIVER");
  KitTesting::UseDisplayDrivers();  // the headless tests before this one chose the dummy driver
  std::string dir = std::filesystem::temp_directory_path() / "real-window-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
#ifdef GAME_DATA_DIR
  std::filesystem::create_symlink(std::filesystem::path(GAME_DATA_DIR) / "data1.bin",
                                  std::filesystem::path(dir) / "data1.bin");
#endif
  KitTesting::SetExeDirectory(dir.c_str());
  KitTesting::SetLockDirectory(dir.c_str());

  static Counter c;
  c = Counter{};
  // Counts pump passes for two seconds of the real clock, then presses the
  // window's close button.
  KitTesting::SetPumpHook(
      [](void*) {
        const u64 now = GetTimeFixed() >> 32;
        if (c.start == 0) c.start = now;
        if (now - c.start < 2000) {
          ++c.frames;
        } else if (!c.closed) {
          c.closed = true;
          KitTesting::PostWindowMessage(WM_CLOSE, 0, 0);
        }
      },
      nullptr);
  KitGameCallbacks game;
  game.init = GameInit;
  game.msgProc = GameMsgProc;
  game.main = GameMain;
  static char name[] = "marigold";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(KitMain(1, argv, game), 0);
  KitTesting::SetPumpHook(nullptr, nullptr);
  KitTesting::SetExeDirectory(nullptr);
  KitTesting::SetLockDirectory(nullptr);
  std::filesystem::remove_all(dir);

  EXPECT_TRUE(c.closed);
  // 17 ms frames: 117 or 118 in two seconds, never more; a busy machine (a
  // sanitizer build drawing through a software GL) may lose some.
  EXPECT_GE(c.frames, 90);
  EXPECT_LE(c.frames, 119);
}

}  // namespace
