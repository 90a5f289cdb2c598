#pragma once
// Hooks the test harness uses to run the kit headless and watch it. The game
// never calls these.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/kit3d.h"
#include "platform/kit_input.h"
#include "platform/kit_types.h"

namespace KitTesting {

// --- Drivers, clock and directories --------------------------------------

// Selects SDL's dummy video and audio drivers and the software renderer for
// everything started after this call.
void UseHeadlessDrivers();
// Undoes the video and renderer choice of UseHeadlessDrivers: windows opened
// after this call are real ones (SDL_VIDEODRIVER in the environment still
// counts).
void UseDisplayDrivers();

// The millisecond clock and the sleeps of the frame limiter and the pump.
struct Clock {
  virtual ~Clock() = default;
  virtual u32 Milliseconds() = 0;
  virtual void Sleep(u32 ms) = 0;
  virtual void Spin() = 0;  // one pass of a busy wait
};
void SetClock(Clock* clock);  // null: the system clock

void SetExeDirectory(const char* dir);   // null: the executable's own folder; also GetExeDirectory() now
void SetLockDirectory(const char* dir);  // null: the runtime directory

// --- Window messages and message boxes -----------------------------------

// Delivered by the pump as if the window had received it.
void PostWindowMessage(u32 message, u32 wParam, i32 lParam);

struct MessageBoxRecord {
  u32 flags = 0;
  std::string title;  // Shift-JIS, as the game passed it
  std::string text;
  bool question = false;
  bool answer = false;
};
// AskYesNo takes its answers from this queue; No when it is empty.
void QueueAnswer(bool yes);
std::vector<MessageBoxRecord> TakeMessageBoxes();

// Called by the pump at the start of every pass, before it takes a message.
void SetPumpHook(void (*hook)(void* user), void* user);

struct WindowInfo {
  bool exists = false;
  u32 windowId = 0;  // SDL's id of the main window (0 when there is none)
  std::string titleUtf8;
  i32 width = 0;  // client area
  i32 height = 0;
  bool fullScreen = false;
  bool cursorHidden = false;
};
WindowInfo GetWindowInfo();
i32 DeviceLostCount();   // how often RestoreDevice called the lost callback
i32 DeviceResetCount();  // and the reset callback
// Each screen-mode switch first waits this long without using the processor,
// as a switch on a real display waits for it; 0: none.
void SetScreenModeSwitchWait(u32 ms);

// --- Input ---------------------------------------------------------------

// While on, KitInput::Refresh reads the state set here instead of the devices.
void SetInjectedInput(bool on);
void SetKey(int dikCode, bool down);
void ClearKeys();
void SetJoystick(const JoystickState* state);  // null: no pad connected

// --- Sound ---------------------------------------------------------------

struct SoundEvent {
  enum Kind { PLAY, STOP, VOLUME } kind = PLAY;
  i32 sound = -1;
  std::string path;  // the file the sound was created from
  u32 loopCount = 0;
  u32 loopStart = 0;
  f32 volume = 0.0f;
};
std::vector<SoundEvent> TakeSoundEvents();

// The format the mixer runs at, as SDL_mixer reports it; all 0 while no
// device is open.
struct SoundFormat {
  i32 rate = 0;  // frames a second
  i32 channels = 0;
  i32 bits = 0;  // per sample
};
SoundFormat SoundOutputFormat();
// The samples a loaded sound plays, at that format, frame after frame; empty
// for a number that holds no sound.
std::vector<i16> SoundSamples(i32 sound);

// --- Drawing -------------------------------------------------------------

struct QuadRecord {
  const CTexture* texture = nullptr;
  const CSurface* target = nullptr;  // null: the back buffer
  RectF dst;
  RectF src;
  f32 z = 0.0f;
  u32 color = 0;
  i32 angle = 0;
  bool rotated = false;
  i32 blend = 0;
  i32 filter = 0;
};
// Records the quads drawn and, when pixels is set, copies the back buffer at
// every Present.
void SetRecording(bool quads, bool pixels);
// While set, every drawing call does all its own work (recording, vertices,
// texture uploads) but hands nothing to the renderer to rasterise: what a
// benchmark of the draw submission times.
void SetRasterSkipped(bool skipped);
// The quads drawn between the last two Presents, in drawing order.
const std::vector<QuadRecord>& LastFrameQuads();
// The quads drawn since the last Present.
const std::vector<QuadRecord>& CurrentQuads();
// A copy from a surface to the back buffer; a rectangle left out covers the
// whole surface or screen. quads_before is the number of quads of the same
// frame drawn before it, which places it among them.
struct BlitRecord {
  const CSurface* surface = nullptr;
  bool whole_dst = true;
  KitRect dst;
  bool whole_src = true;
  KitRect src;
  size_t quads_before = 0;
};
// The blits of the last two Presents and since the last, in order; recorded
// with the quads.
const std::vector<BlitRecord>& LastFrameBlits();
const std::vector<BlitRecord>& CurrentBlits();
// The back buffer as the last Present showed it: ARGB, 640x480, row by row.
const std::vector<u32>& LastFramePixels();
i32 PresentCount();

// Reads the back buffer or a render surface now (ARGB, row by row).
bool ReadBackBuffer(std::vector<u32>& argb);
bool ReadSurface(CSurface* surface, std::vector<u32>& argb);
bool ReadTexture(CTexture* texture, std::vector<u32>& argb);

// PNG files of ARGB pixels, row by row: golden frames kept with the tests.
bool SavePng(const char* path, const std::vector<u32>& argb, i32 width, i32 height);
bool LoadPng(const char* path, std::vector<u32>& argb, i32* width, i32* height);

// Opens and closes the drawing device without a window or the frame, for
// tests of drawing alone (uses the headless drivers).
bool OpenHeadlessDevice();
void CloseHeadlessDevice();

}  // namespace KitTesting
