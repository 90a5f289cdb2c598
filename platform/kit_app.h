#pragma once
// The application frame of the kit: process entry, window, screen mode,
// device restore, message boxes, the message pump and the frame limiter.

#include "platform/kit_types.h"

// Window messages the game's message callback sees (numbered as on the
// desktop the game was first written for, so the game code reads as it did).
enum : u32 {
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ACTIVATEAPP = 0x001C,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCOMMAND = 0x0112,
};

// Virtual-key codes carried in wParam of the key messages.
enum : u32 {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_F1 = 0x70,
  VK_F4 = 0x73,
  VK_F10 = 0x79,
};

// WM_SYSCOMMAND requests the window refuses.
enum : u32 {
  SC_SCREENSAVE = 0xF140,
  SC_MONITORPOWER = 0xF170,
};

// Message box flags.
enum : u32 {
  MB_OK = 0x00,
  MB_YESNO = 0x04,
  MB_ICONHAND = 0x10,
  MB_ICONQUESTION = 0x20,
};

// Services the kit starts for the game (SetUseFlags).
enum : u32 {
  USE_DIRECTINPUT = 1,
  USE_DIRECTSOUND = 2,
  USE_DIRECTMUSIC = 4,
  USE_DIRECTSHOW = 8,
  USE_CDAUDIO = 16,
  USE_FIBERS = 32,
};

// The game's three callbacks that KitMain drives.
struct KitGameCallbacks {
  bool (*init)() = nullptr;                          // before any window exists
  bool (*msgProc)(u32 message, u32 wParam, i32 lParam) = nullptr;  // every window message
  void (*main)(int argc, char** argv) = nullptr;     // the whole game; returns at the end
};

// Runs the program: settings, the game's init, the single-instance guard,
// the window, the game's main, teardown. Always returns 0.
int KitMain(int argc, char** argv, const KitGameCallbacks& game);

// Settings and queries.
void SetApplicationName(const char* name);  // Shift-JIS; window title and lock name
const char* GetApplicationName();
void SetScreenInfo(i32 width, i32 height, u8 windowed);
void GetScreenInfo(i32* width, i32* height, u8* windowed);
void SetUseFlags(u32 flags);
u32 GetUseFlags();
bool IsFullScreen();
bool IsActive();
bool SetExeDirectory();            // makes the executable's directory current again
const char* GetExeDirectory();

// Screen mode and device.
void ToggleScreenMode();
void ApplyWindowStyle();
void RestoreDevice(bool force);
void SetDeviceLostCallback(void (*callback)());
void SetDeviceResetCallback(void (*callback)());
bool InitializeDevice();           // the first call of the game's main
void FinalizeDevice();             // acts once, after InitializeDevice

// Message boxes (printf-style, Shift-JIS text).
void ShowMessage(u32 flags, const char* title, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
bool AskYesNo(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Asks the program to end: the window closes and the pump reports the quit.
void EndApplication();
bool IsEndRequested();

// One pass of the message pump and the frame limiter; false once the quit
// message was seen.
bool MessageLoop(bool runWhenInactive);
void WaitFrame();
void SetFrameRate(u32 fps);
u32 GetFrameRate();
u64 GetTimeFixed();       // milliseconds << 32
u64 GetOneSecondFixed();  // 1000 << 32

// Data files the kit loads (pictures, sounds) are read through the game's file
// system; the game registers its loader here. The loader allocates with malloc
// and the kit frees with free.
using KitFileLoader = bool (*)(const char* name, void** buffer, u32* size);
void SetFileLoader(KitFileLoader loader);
bool KitLoadFile(const char* name, void** buffer, u32* size);
