#pragma once
// The frame's process-wide settings, shared by the frame's own files.

#include <deque>
#include <string>

#include "platform/kit_app.h"
#include "platform/kit_testing.h"

struct SDL_Window;

struct KitMessage {
  u32 message = 0;
  u32 wParam = 0;
  i32 lParam = 0;
};

struct KitFrameState {
  char applicationName[260] = {};
  char exeDirectory[260] = {};
  i32 screenWidth = 640;
  i32 screenHeight = 480;
  u8 windowed = 0;
  u32 useFlags = 0;
  u8 active = 0;
  u8 endFlag = 0;
  u8 quitSeen = 0;
  u8 deviceStarted = 0;
  SDL_Window* window = nullptr;  // the main window; null once it closed
  SDL_Window* windowObject = nullptr;  // kept until teardown: the device draws into it
  bool cursorHidden = false;
  void (*deviceLost)() = nullptr;
  void (*deviceReset)() = nullptr;
  KitGameCallbacks game;
  std::deque<KitMessage> queue;  // posted messages, taken before the desktop's events

  u32 frameRate = 60;
  u64 lastFrameMark = 0;

  // Test hooks.
  KitTesting::Clock* clock = nullptr;
  std::string exeDirectoryOverride;
  std::string lockDirectoryOverride;
  void (*pumpHook)(void*) = nullptr;
  void* pumpHookUser = nullptr;
  i32 lostCount = 0;
  i32 resetCount = 0;
  u32 screenModeSwitchWaitMs = 0;
};

KitFrameState& Frame();

// The window procedure: the game's callback first, then the frame's handling.
void DispatchKitMessage(const KitMessage& m);
void PostKitMessage(u32 message, u32 wParam, i32 lParam);

// The single-instance guard: true when this copy holds it.
bool AcquireInstanceLock(const char* name);
void ReleaseInstanceLock();
