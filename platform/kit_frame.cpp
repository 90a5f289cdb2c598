// Process entry and the kit driver: start-up and teardown order, settings,
// the main window, the screen-mode switch and the device restore.

#include <SDL.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/kit3d.h"
#include "platform/kit_frame_state.h"
#include "platform/kit_input.h"
#include "platform/kit_internal.h"
#include "platform/kit_sound.h"

namespace {

constexpr const char* kKitVersionText = "Kit Ver.1.00";

void CopyName(char (&dst)[260], const char* src) {
  std::snprintf(dst, sizeof dst, "%s", src ? src : "");
}

// The folder of the running executable (or the test's stand-in).
void FindExeDirectory(KitFrameState& f) {
  if (!f.exeDirectoryOverride.empty()) {
    CopyName(f.exeDirectory, f.exeDirectoryOverride.c_str());
    return;
  }
  char path[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) {
    CopyName(f.exeDirectory, ".");
    return;
  }
  path[n] = '\0';
  char* slash = std::strrchr(path, '/');
  if (slash && slash != path) *slash = '\0';
  CopyName(f.exeDirectory, path);
}

void ErrorBox(const char* text) { ShowMessage(MB_ICONHAND, "ERROR", "%s", text); }

// The window is made once, hidden, and shows when the device has its
// renderer.
bool CreateMainWindow() {
  KitFrameState& f = Frame();
  const u32 flags = f.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::string title = KitInternal::SjisToUtf8(f.applicationName);
  SDL_Window* w =
      KitInternal::CreateHiddenWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      f.screenWidth, f.screenHeight, flags);
  if (!w) return false;
  f.window = w;
  f.windowObject = w;
  // No screen saver or monitor power-off while the game runs.
  SDL_DisableScreenSaver();
  // The window comes up active, as the desktop activates a new window.
  f.active = 1;
  DispatchKitMessage({WM_CREATE, 0, 0});
  return true;
}

bool InitializeSystem() {
  if (!CreateMainWindow()) {
    ErrorBox("ウィンドウ生成に失敗");
    return false;
  }
  // The kit's other services (text input, animation, network, micro threads,
  // scene managers) are not used by this program and need no start-up here.
  return true;
}

void DestroyWindowObject() {
  KitFrameState& f = Frame();
  if (f.windowObject) SDL_DestroyWindow(f.windowObject);
  f.windowObject = nullptr;
  f.window = nullptr;
}

}  // namespace

KitFrameState& Frame() {
  static KitFrameState state;
  return state;
}

int KitMain(int argc, char** argv, const KitGameCallbacks& game) {
  // A write past the file-size limit fails with an error, as on a full disk,
  // instead of ending the program.
  signal(SIGXFSZ, SIG_IGN);
  KitFrameState& f = Frame();
  // A fresh start of the frame's state (tests run the program more than once
  // in one process); the test hooks stay as they were set.
  f.queue.clear();
  f.game = game;
  CopyName(f.applicationName, kKitVersionText);
  f.screenWidth = 640;
  f.screenHeight = 480;
  f.windowed = 0;
  f.endFlag = 0;
  f.quitSeen = 0;
  f.active = 0;
  f.useFlags = 0;
  f.deviceStarted = 0;
  f.deviceLost = nullptr;
  f.deviceReset = nullptr;
  f.lostCount = 0;
  f.resetCount = 0;

  FindExeDirectory(f);
  SetExeDirectory();

  if (!game.init || !game.init()) {
    ErrorBox("ユーザー初期化に失敗");
    return 0;
  }

  bool lockHeld = false;
  if (!Kit3D::Initialize()) {
    ErrorBox("３Ｄシステムの初期化に失敗");
  } else if (!AcquireInstanceLock(f.applicationName)) {
    ErrorBox("２重起動は許可されてません");
  } else {
    lockHeld = true;
    if (!InitializeSystem()) {
      ErrorBox("DirectXの初期化に失敗");
    } else {
      if (game.main) game.main(argc, argv);
      FinalizeDevice();
    }
  }

  // Teardown.
  DestroyWindowObject();
  Kit3D::Finalize();
  if (lockHeld) ReleaseInstanceLock();
  return 0;
}

bool InitializeDevice() {
  KitFrameState& f = Frame();
  f.deviceStarted = 1;
  if (!KitInternal::CreateDevice(f.windowObject, f.windowed != 0)) {
    ErrorBox("３Ｄシステムの起動に失敗");
    return false;
  }
  if (f.windowObject) SDL_ShowWindow(f.windowObject);
  if (f.useFlags & USE_DIRECTSOUND) {
    if (!KitSound::Initialize()) {
      ErrorBox("サウンドクラスの初期化に失敗\nメモリの割り当て量が少ないかもしれません");
      return false;
    }
  }
  if (f.useFlags & USE_DIRECTINPUT) {
    if (!KitInput::Initialize()) {
      ErrorBox("入力デバイスクラスの初期化の初期化に失敗");
      return false;
    }
  }
  Kit3D::SetDefaultRenderStates();
  KitInternal::ResetFrameMark();
  return true;
}

void FinalizeDevice() {
  KitFrameState& f = Frame();
  if (!f.deviceStarted) return;
  f.deviceStarted = 0;
  if (f.useFlags & USE_DIRECTINPUT) KitInput::Finalize();
  if (f.useFlags & USE_DIRECTSOUND) KitSound::Finalize();
  KitInternal::ReleaseDevice();
}

// --- Settings and queries --------------------------------------------------

void SetApplicationName(const char* name) { CopyName(Frame().applicationName, name); }
const char* GetApplicationName() { return Frame().applicationName; }

void SetScreenInfo(i32 width, i32 height, u8 windowed) {
  KitFrameState& f = Frame();
  f.screenWidth = width;
  f.screenHeight = height;
  f.windowed = windowed;
}

void GetScreenInfo(i32* width, i32* height, u8* windowed) {
  const KitFrameState& f = Frame();
  if (width) *width = f.screenWidth;
  if (height) *height = f.screenHeight;
  if (windowed) *windowed = f.windowed;
}

void SetUseFlags(u32 flags) { Frame().useFlags = flags; }
u32 GetUseFlags() { return Frame().useFlags; }
bool IsFullScreen() { return Frame().windowed == 0; }
bool IsActive() { return Frame().active != 0; }
bool IsEndRequested() { return Frame().endFlag != 0; }
const char* GetExeDirectory() { return Frame().exeDirectory; }

bool SetExeDirectory() {
  const char* dir = Frame().exeDirectory;
  return dir[0] != '\0' && chdir(dir) == 0;
}

void SetDeviceLostCallback(void (*callback)()) { Frame().deviceLost = callback; }
void SetDeviceResetCallback(void (*callback)()) { Frame().deviceReset = callback; }

// --- Screen mode -------------------------------------------------------------

void ApplyWindowStyle() {
  KitFrameState& f = Frame();
  if (!f.window) return;
  if (!f.windowed) {
    SDL_SetWindowFullscreen(f.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(f.window, 0);
    SDL_SetWindowSize(f.window, f.screenWidth, f.screenHeight);
    SDL_SetWindowPosition(f.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  KitInternal::OnWindowResized();
}

void ToggleScreenMode() {
  KitFrameState& f = Frame();
  if (f.screenModeSwitchWaitMs) SDL_Delay(f.screenModeSwitchWaitMs);
  if (f.windowed) {
    f.windowed = 0;
    ApplyWindowStyle();
    RestoreDevice(true);
  } else {
    f.windowed = 1;
    RestoreDevice(true);
    ApplyWindowStyle();
  }
}

void RestoreDevice(bool force) {
  KitFrameState& f = Frame();
  if (!KitInternal::DeviceExists()) return;
  // The renderer never becomes unusable on its own here, so only a forced
  // restore (a screen-mode switch) goes through the lost/reset sequence.
  if (!force) return;
  KitInternal::OnLostDevice();
  ++f.lostCount;
  if (f.deviceLost) f.deviceLost();
  KitInternal::OnResetDevice();
  ++f.resetCount;
  if (f.deviceReset) f.deviceReset();
  Kit3D::SetDefaultRenderStates();
}

void EndApplication() {
  KitFrameState& f = Frame();
  if (f.window) PostKitMessage(WM_CLOSE, 0, 0);
  f.endFlag = 1;
}

// --- What the other parts of the kit and the tests share -------------------

namespace KitInternal {

SDL_Window* Window() { return Frame().windowObject; }

bool Headless() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  return std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

}  // namespace KitInternal

namespace KitTesting {

// Takes effect at once as well, for tests of the file system without the frame.
void SetExeDirectory(const char* dir) {
  Frame().exeDirectoryOverride = dir ? dir : "";
  if (dir) CopyName(Frame().exeDirectory, dir);
}
void SetLockDirectory(const char* dir) { Frame().lockDirectoryOverride = dir ? dir : ""; }
void SetPumpHook(void (*hook)(void*), void* user) {
  Frame().pumpHook = hook;
  Frame().pumpHookUser = user;
}
void PostWindowMessage(u32 message, u32 wParam, i32 lParam) {
  PostKitMessage(message, wParam, lParam);
}
i32 DeviceLostCount() { return Frame().lostCount; }
i32 DeviceResetCount() { return Frame().resetCount; }
void SetScreenModeSwitchWait(u32 ms) { Frame().screenModeSwitchWaitMs = ms; }

WindowInfo GetWindowInfo() {
  const KitFrameState& f = Frame();
  WindowInfo info;
  info.exists = f.window != nullptr;
  info.fullScreen = f.windowed == 0;
  info.cursorHidden = f.cursorHidden;
  if (f.windowObject) {
    info.windowId = SDL_GetWindowID(f.windowObject);
    const char* t = SDL_GetWindowTitle(f.windowObject);
    info.titleUtf8 = t ? t : "";
    SDL_GetWindowSize(f.windowObject, &info.width, &info.height);
  }
  return info;
}

}  // namespace KitTesting
