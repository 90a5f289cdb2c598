// The quit question's box in a real window (run under Xvfb by the windowed
// check; skipped without a display): the game's window closed while the box
// is open answers the box No, and the close, kept while the box ran, then
// ends the program without asking again.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "app/game_main.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "tests/e2e/x_test_display.h"

namespace {

const char* const kQuitTitle = reinterpret_cast<const char*>(u8"プログラムの終了");

std::atomic<unsigned long> g_gameWindow{0};  // the game's X window, once it has the focus
std::atomic<bool> g_escapeSent{false};
std::atomic<bool> g_rescue{false};  // the test failed: close the program from the pump
bool g_rescuePosted = false;
Display* g_hookDisplay = nullptr;  // the game thread's own connection

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// The pump hook, on the game's thread: gives the game's window the keyboard
// focus, then presses Escape once.
void DriveGame(void*) {
  if (g_rescue && !g_rescuePosted) {
    g_rescuePosted = true;
    KitTesting::PostWindowMessage(WM_CLOSE, 0, 0);
  }
  if (g_escapeSent) return;
  SDL_Window* w = SDL_GetWindowFromID(KitTesting::GetWindowInfo().windowId);
  if (!w) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return;
  if (SDL_GetKeyboardFocus() != w) {
    XSetInputFocus(g_hookDisplay, info.info.x11.window, RevertToParent, CurrentTime);
    XSync(g_hookDisplay, False);
    return;
  }
  g_gameWindow = info.info.x11.window;
  const KeyCode escape = XKeysymToKeycode(g_hookDisplay, XK_Escape);
  XTestFakeKeyEvent(g_hookDisplay, escape, True, CurrentTime);
  XTestFakeKeyEvent(g_hookDisplay, escape, False, CurrentTime);
  XSync(g_hookDisplay, False);
  g_escapeSent = true;
}

// The UTF-8 title of a window, empty when it has none.
std::string TitleOf(Display* d, Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  if (XGetWindowProperty(d, w, name, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    title.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  return title;
}

bool ViewableWindowTitled(Display* d, const char* title) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  bool found = false;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && !found; ++i) {
      XWindowAttributes a;
      found = TitleOf(d, children[i]) == title && XGetWindowAttributes(d, children[i], &a) &&
              a.map_state == IsViewable;
    }
    if (children) XFree(children);
  }
  return found;
}

// What the window manager sends when a window's close button is pressed.
void SendClose(Display* d, Window w) {
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XSync(d, False);
}

TEST(RealQuestionBox, ClosingTheGameWindowWhileTheBoxIsOpenEndsTheProgram) {
  if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
  unsetenv("SDL_VIDEODRIVER");
  KitTesting::UseDisplayDrivers();  // the headless tests before this one chose the dummy driver
  auto oldHandler = XSetErrorHandler(IgnoreXErrors);
  g_hookDisplay = OpenTestDisplay();
  ASSERT_NE(g_hookDisplay, nullptr);
  std::string dir = std::filesystem::temp_directory_path() / "real-question-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
#ifdef GAME_DATA_DIR
  std::filesystem::create_symlink(std::filesystem::path(GAME_DATA_DIR) / "data1.bin",
                                  std::filesystem::path(dir) / "data1.bin");
#endif
  KitTesting::SetExeDirectory(dir.c_str());
  KitTesting::SetLockDirectory(dir.c_str());
  KitTesting::TakeMessageBoxes();
  g_gameWindow = 0;
  g_escapeSent = false;
  g_rescue = false;
  g_rescuePosted = false;
  KitTesting::SetPumpHook(DriveGame, nullptr);

  // The window manager's part: once the box shows, the game window's close
  // button. Should the program not end, the test ends it and fails instead
  // of hanging.
  std::atomic<bool> ended{false};
  std::atomic<bool> sawBox{false};
  std::atomic<bool> neededRescue{false};
  std::thread desktop([&] {
    Display* d = OpenTestDisplay();
    Uint32 start = SDL_GetTicks();
    while (!ended && SDL_GetTicks() - start < 20000 && !ViewableWindowTitled(d, kQuitTitle)) {
      SDL_Delay(20);
    }
    sawBox = !ended && ViewableWindowTitled(d, kQuitTitle);
    if (g_gameWindow) SendClose(d, g_gameWindow);
    start = SDL_GetTicks();
    while (!ended && SDL_GetTicks() - start < 10000) SDL_Delay(20);
    if (!ended) {
      // The pump closes the window once it runs; a box still open is
      // answered No first.
      neededRescue = true;
      g_rescue = true;
      SDL_Delay(500);
      if (!ended && ViewableWindowTitled(d, kQuitTitle)) {
        const KeyCode escape = XKeysymToKeycode(d, XK_Escape);
        XTestFakeKeyEvent(d, escape, True, CurrentTime);
        XTestFakeKeyEvent(d, escape, False, CurrentTime);
        XSync(d, False);
      }
    }
    XCloseDisplay(d);
  });

  KitGameCallbacks game;
  game.init = GameInit;
  game.msgProc = GameMsgProc;
  game.main = GameMain;
  static char name[] = "marigold";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(KitMain(1, argv, game), 0);
  ended = true;
  desktop.join();

  KitTesting::SetPumpHook(nullptr, nullptr);
  KitTesting::SetExeDirectory(nullptr);
  KitTesting::SetLockDirectory(nullptr);
  XCloseDisplay(g_hookDisplay);
  g_hookDisplay = nullptr;
  XSetErrorHandler(oldHandler);
  std::filesystem::remove_all(dir);

  EXPECT_TRUE(sawBox);
  EXPECT_FALSE(neededRescue);
  const auto boxes = KitTesting::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);  // one question, not asked again
  EXPECT_TRUE(boxes[0].question);
  EXPECT_EQ(boxes[0].title, "プログラムの終了");
  EXPECT_FALSE(boxes[0].answer);
}

}  // namespace
