#pragma once
// What the parts of the kit share among themselves. Only platform/ includes it.

#include <string>

#include "platform/kit_types.h"

struct SDL_Window;
struct SDL_Renderer;

namespace KitInternal {

// Frame (kit_frame.cpp).
SDL_Window* Window();
bool Headless();  // the dummy video driver is in use
u32 ClockMilliseconds();
void ClockSleep(u32 ms);
void ClockSpin();
void ResetFrameMark();  // the frame limiter's mark := now

// A window made once (window_renderer.cpp): hidden, with the flags its
// renderer needs; shown by the caller once CreateWindowRenderer has made the
// renderer for it.
SDL_Window* CreateHiddenWindow(const char* title, int x, int y, int width, int height, u32 flags);
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

// Device (kit3d.cpp). The back buffer is a 640x480 target texture; a real
// window gets it scaled to fit at Present.
bool CreateDevice(SDL_Window* window, bool windowed);
void ReleaseDevice();
bool DeviceExists();
SDL_Renderer* Renderer();
void OnLostDevice();
void OnResetDevice();
void OnWindowResized();

// The yes/no question in a box of the kit's own (kit_question_box.cpp), modal
// for owner when there is one; title and text in UTF-8, the text's lines
// split at '\n'. 1 for Yes, 0 for No, -1 when the box could not be made
// (no font, no window).
int AskWithQuestionBox(SDL_Window* owner, const std::string& title, const std::string& text);

// Shift-JIS (CP932) text to UTF-8 for SDL; bytes that do not convert become '?'.
std::string SjisToUtf8(const char* sjis);

}  // namespace KitInternal
