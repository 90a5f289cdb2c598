#pragma once
// Runs the real program (KitMain and the game's callbacks) headless, one
// pump pass at a time: the game runs on its own thread but only while the
// test has handed it control, so the two never run at once.
//
//   GameHarness h;            // the game's own callbacks, a fresh temp game dir
//   h.Start();                // set-up, up to the first frame
//   h.KeyDown(DIK_RIGHT);     // held from the next frame on
//   h.Step(30);               // thirty frames
//   h.Quads();                // what the last frame drew

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tests/support/virtual_clock.h"

class GameHarness {
 public:
  struct Options {
    KitGameCallbacks game;       // empty: the game's own callbacks
    std::string gameDirectory;   // empty: a fresh temporary folder
    bool recordPixels = false;   // copy the back buffer at every Present
    bool testData = true;        // the generated test data set (data1.bin) in the folder
    bool saveData = false;       // a SaveData folder (the program never makes one)
    // SaveData with a valid system.dat holding the initial key assignment
    // (keys V, C, X, Z, pad buttons 0-3): the program takes the ordinary
    // start, to the title, instead of the first start's key configuration.
    bool systemData = false;
  };

  GameHarness();
  explicit GameHarness(const Options& options);
  ~GameHarness();  // closes the window and runs the program to its end
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Starts the program and runs it up to its first pump pass. False when it
  // ended before that.
  bool Start();
  // Runs n pump passes (one frame each while the window is active). False
  // once the program has ended.
  bool Step(int n = 1);
  // Runs until the program ends or maxPasses passes have run.
  bool RunToEnd(int maxPasses = 1000);
  bool Finished() const { return finished_; }
  int ExitCode() const { return exitCode_; }

  const std::string& GameDirectory() const { return gameDirectory_; }
  VirtualClock& Clock() { return clock_; }

  // Input: the key is held (or released) from the next frame on. KeyDown
  // also sends the key's window message, as a real key press would.
  void KeyDown(int dikCode);
  void KeyUp(int dikCode);
  void SetJoystick(const JoystickState* state) { KitTesting::SetJoystick(state); }
  void PostMessage(u32 message, u32 wParam, i32 lParam = 0) {
    KitTesting::PostWindowMessage(message, wParam, lParam);
  }
  void Close() { PostMessage(WM_CLOSE, 0); }  // the window's close button
  void SetActive(bool active) { PostMessage(WM_ACTIVATEAPP, active ? 1u : 0u); }
  void AnswerNextQuestion(bool yes) { KitTesting::QueueAnswer(yes); }

  std::vector<KitTesting::MessageBoxRecord> TakeMessageBoxes() {
    return KitTesting::TakeMessageBoxes();
  }
  const std::vector<KitTesting::QuadRecord>& Quads() const {
    return KitTesting::LastFrameQuads();
  }
  // Its copies of surfaces to the back buffer, placed among the quads.
  const std::vector<KitTesting::BlitRecord>& Blits() const {
    return KitTesting::LastFrameBlits();
  }
  const std::vector<u32>& Pixels() const { return KitTesting::LastFramePixels(); }

 private:
  static void PumpHook(void* self);
  void WaitForPause();

  Options options_;
  std::string gameDirectory_;
  bool ownsDirectory_ = false;
  VirtualClock clock_{1000};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool gameMayRun_ = false;  // the game thread holds control
  bool started_ = false;
  bool finished_ = false;
  int exitCode_ = -1;
  int passesToRun_ = 0;
};

// The virtual-key code the desktop sends for a key, 0 when it has none.
u32 VirtualKeyOfDik(int dikCode);
