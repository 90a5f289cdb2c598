// The desktop's events as window messages: SDL events pushed into the real
// pump of the real program (headless) reach the game's window procedure as
// the messages it handles, and the program does what those messages ask.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_hooks.h"
#include "app/game_main.h"
#include "tests/support/game_harness.h"

namespace {

// The message and wParam are recorded but lParam is not. The defaulted == lets EXPECT_EQ compare
// whole vectors of them.
struct Seen {
  u32 message;
  u32 wParam;
  bool operator==(const Seen&) const = default;
};

// gtest prints a Seen in hex with this when an expectation fails.
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{0x" << std::hex << s.message << ", 0x" << s.wParam << std::dec << "}";
}

// The procedure is a plain function without context, so the record is global. The test clears it
// after start-up.
std::vector<Seen> g_seen;

// The game's own window procedure, watched.
bool RecordingMsgProc(u32 message, u32 wParam, i32 lParam) {
  g_seen.push_back({message, wParam});
  // The game's answer is returned unchanged, so watching the messages alters nothing the game
  // does.
  return GameMsgProc(message, wParam, lParam);
}

enum class Kind {
  kKeyDown,
  kKeyRepeat,
  kKeyUp,
  kFocusLost,
  kFocusGained,
  kClose,
  kOtherClose,  // a close event of some other window
  kQuit
};

struct Event {
  Kind kind;
  SDL_Keycode key = SDLK_UNKNOWN;
  Uint16 mod = KMOD_NONE;
};

// A key repeat is still SDL_KEYDOWN and differs only in its repeat flag. The scancode comes from
// the keycode, so both describe the same key.
SDL_Event MakeEvent(const Event& ev, u32 windowId) {
  SDL_Event e = {};
  switch (ev.kind) {
    case Kind::kKeyDown:
    case Kind::kKeyRepeat:
    case Kind::kKeyUp:
      e.type = ev.kind == Kind::kKeyUp ? SDL_KEYUP : SDL_KEYDOWN;
      e.key.windowID = windowId;
      e.key.state = ev.kind == Kind::kKeyUp ? SDL_RELEASED : SDL_PRESSED;
      e.key.repeat = ev.kind == Kind::kKeyRepeat ? 1 : 0;
      e.key.keysym.sym = ev.key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(ev.key);
      e.key.keysym.mod = ev.mod;
      break;
    case Kind::kQuit:
      e.type = SDL_QUIT;
      break;
    default:
      e.type = SDL_WINDOWEVENT;
      // An id 100 above the game's window marks the event as belonging to another window.
      e.window.windowID = ev.kind == Kind::kOtherClose ? windowId + 100 : windowId;
      e.window.event = ev.kind == Kind::kFocusLost     ? SDL_WINDOWEVENT_FOCUS_LOST
                       : ev.kind == Kind::kFocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                       : SDL_WINDOWEVENT_CLOSE;
      break;
  }
  return e;
}

struct MessageCase {
  const char* name;
  std::vector<Event> events;  // pushed at once, before the passes run
  int passes;                 // pump passes run after that
  std::vector<Seen> seen;     // what the game's window procedure received, in order
  int questions;              // quit questions asked
  int screenSwitches;         // screen-mode switches (device resets)
  int frames;                 // frames the game ran during the passes
  // Whether the program finished during the passes; if so, its exit code must be 0.
  bool ended;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// Only the left Alt is used as the modifier.
constexpr Uint16 kAlt = KMOD_LALT;

// The counts follow each case: Alt+Enter sends two system key-downs, down and repeat, yet switches
// the screen only once, on the release. With focus lost, three passes run no frame, and focus
// gained again gives three frames over four passes. Print Screen sends nothing, and the letter a
// arrives as 'A'.
const MessageCase kCases[] = {
    {"EscapeAsks",
     {{Kind::kKeyDown, SDLK_ESCAPE}, {Kind::kKeyUp, SDLK_ESCAPE}},
     2,
     {{WM_KEYDOWN, VK_ESCAPE}, {WM_KEYUP, VK_ESCAPE}},
     1, 0, 2, false},
    {"AltF4IsASystemKeyAndEndsNothing",
     {{Kind::kKeyDown, SDLK_F4, kAlt}, {Kind::kKeyUp, SDLK_F4, kAlt}},
     3,
     {{WM_SYSKEYDOWN, VK_F4}, {WM_SYSKEYUP, VK_F4}},
     0, 0, 3, false},
    {"AltEscapeIsASystemKeyAndDoesNotAsk",
     {{Kind::kKeyDown, SDLK_ESCAPE, kAlt}},
     1,
     {{WM_SYSKEYDOWN, VK_ESCAPE}},
     0, 0, 1, false},
    {"F10IsASystemKey",
     {{Kind::kKeyDown, SDLK_F10}, {Kind::kKeyUp, SDLK_F10}},
     2,
     {{WM_SYSKEYDOWN, VK_F10}, {WM_SYSKEYUP, VK_F10}},
     0, 0, 2, false},
    {"AltEnterSwitchesOnceOnTheRelease",
     {{Kind::kKeyDown, SDLK_RETURN, kAlt},
      {Kind::kKeyRepeat, SDLK_RETURN, kAlt},
      {Kind::kKeyUp, SDLK_RETURN, kAlt}},
     3,
     {{WM_SYSKEYDOWN, VK_RETURN}, {WM_SYSKEYDOWN, VK_RETURN}, {WM_SYSKEYUP, VK_RETURN}},
     0, 1, 3, false},
    {"AltEnterHeldSwitchesNothingYet",
     {{Kind::kKeyDown, SDLK_RETURN, kAlt}, {Kind::kKeyRepeat, SDLK_RETURN, kAlt}},
     2,
     {{WM_SYSKEYDOWN, VK_RETURN}, {WM_SYSKEYDOWN, VK_RETURN}},
     0, 0, 2, false},
    {"KeypadEnterWithAltSwitchesToo",
     {{Kind::kKeyDown, SDLK_KP_ENTER, kAlt}, {Kind::kKeyUp, SDLK_KP_ENTER, kAlt}},
     2,
     {{WM_SYSKEYDOWN, VK_RETURN}, {WM_SYSKEYUP, VK_RETURN}},
     0, 1, 2, false},
    {"PlainEnterIsAnOrdinaryKey",
     {{Kind::kKeyDown, SDLK_RETURN}, {Kind::kKeyUp, SDLK_RETURN}},
     2,
     {{WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}},
     0, 0, 2, false},
    {"F1IsAnOrdinaryKeyAndSwitches",
     {{Kind::kKeyDown, SDLK_F1}, {Kind::kKeyUp, SDLK_F1}},
     2,
     {{WM_KEYDOWN, VK_F1}, {WM_KEYUP, VK_F1}},
     0, 1, 2, false},
    {"KeysTheGameNeverReadsSendNothing",
     {{Kind::kKeyDown, SDLK_PRINTSCREEN}, {Kind::kKeyDown, SDLK_a}},
     1,
     {{WM_KEYDOWN, 'A'}},
     0, 0, 1, false},
    {"FocusLostStopsFrames",
     {{Kind::kFocusLost}},
     3,
     {{WM_ACTIVATEAPP, 0}},
     0, 0, 0, false},
    {"FocusGainedResumesFrames",
     {{Kind::kFocusLost}, {Kind::kFocusGained}},
     4,
     {{WM_ACTIVATEAPP, 0}, {WM_ACTIVATEAPP, 1}},
     0, 0, 3, false},
    {"CloseButtonEndsWithoutAsking",
     {{Kind::kClose}},
     3,
     {{WM_CLOSE, 0}, {WM_DESTROY, 0}},
     0, 0, 1, true},
    {"QuitEndsWithoutAsking",
     {{Kind::kQuit}},
     3,
     {{WM_CLOSE, 0}, {WM_DESTROY, 0}},
     0, 0, 1, true},
    {"AnotherWindowsEventsAreNotTheGames",
     {{Kind::kOtherClose}},
     2,
     {},
     0, 0, 2, false},
};

class WindowMessages : public ::testing::TestWithParam<MessageCase> {
 protected:
  // Resetting the hooks before and after keeps hooks set by one test from reaching the next.
  void SetUp() override { Hooks = GameHooks{}; }
  void TearDown() override { Hooks = GameHooks{}; }
};

TEST_P(WindowMessages, ReachTheGameAndAct) {
  const MessageCase& c = GetParam();
  GameHarness::Options options;
  options.game.init = GameInit;
  options.game.msgProc = RecordingMsgProc;
  options.game.main = GameMain;
  GameHarness h(options);
  ASSERT_TRUE(h.Start());
  // Start-up events are taken in this pass. Clearing g_seen and the message boxes afterwards
  // leaves only what the pushed events cause.
  h.Step();  // the window's own start-up events
  g_seen.clear();
  h.TakeMessageBoxes();
  const u32 windowId = KitTesting::GetWindowInfo().windowId;
  ASSERT_NE(windowId, 0u);
  // Screen mode, device resets and presents are read as a baseline, and the expectations below
  // compare against it.
  const bool fullScreen = IsFullScreen();
  const i32 resets = KitTesting::DeviceResetCount();
  const i32 presents = KitTesting::PresentCount();

  for (const Event& ev : c.events) {
    SDL_Event e = MakeEvent(ev, windowId);
    // SDL_PushEvent returns 1 when the event has been queued.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // All the events are queued before the passes start, so the first pass can handle several of
  // them.
  h.Step(c.passes);

  EXPECT_EQ(g_seen, c.seen);
  int questions = 0;
  for (const auto& box : h.TakeMessageBoxes()) {
    // Only question boxes with the quit title count, so other boxes do not change the tally.
    if (box.question && box.title == "プログラムの終了") ++questions;
  }
  EXPECT_EQ(questions, c.questions);
  EXPECT_EQ(KitTesting::DeviceResetCount() - resets, c.screenSwitches);
  // An even number of switches returns the screen to its starting mode; only an odd number changes
  // it.
  EXPECT_EQ(IsFullScreen() != fullScreen, c.screenSwitches % 2 == 1);
  EXPECT_EQ(KitTesting::PresentCount() - presents, c.frames);
  EXPECT_EQ(h.Finished(), c.ended);
  if (c.ended) {
    EXPECT_EQ(h.ExitCode(), 0);
  }
}

// Each case's name becomes its test name, so the names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Events, WindowMessages, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
