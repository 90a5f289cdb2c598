// A pad made of SDL's virtual joystick.

#include "platform/virtual_pad.h"

#include <SDL.h>

namespace KitInternal {
namespace {
// This is SDL's device index for the virtual pad, or -1 when none is attached.
int g_device = -1;
SDL_Joystick* g_handle = nullptr;  // values are set through an open handle
}  // namespace

bool AttachVirtualPad(bool controller) {
  // Attaching again first unplugs the previous pad, so at most one exists.
  DetachVirtualPad();
  const SDL_JoystickType type =
      controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
  g_device = SDL_JoystickAttachVirtual(type, 2, controller ? SDL_CONTROLLER_BUTTON_MAX : 16, 1);
  if (g_device < 0) return false;
  g_handle = SDL_JoystickOpen(g_device);
  // A pad that attaches but will not open is unplugged again, which leaves both globals cleared.
  if (!g_handle) DetachVirtualPad();
  return g_handle != nullptr;
}

void SetVirtualPadAxes(i16 x, i16 y) {
  // Each setter does nothing until a pad is open.
  if (!g_handle) return;
  SDL_JoystickSetVirtualAxis(g_handle, 0, x);
  SDL_JoystickSetVirtualAxis(g_handle, 1, y);
}

void SetVirtualPadButton(int button, bool down) {
  if (g_handle) SDL_JoystickSetVirtualButton(g_handle, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void SetVirtualPadHat(bool left, bool right, bool up, bool down) {
  if (!g_handle) return;
  // Directions combine as hat bits, so left and up together give the up-left position.
  const Uint8 hat = (left ? SDL_HAT_LEFT : 0) | (right ? SDL_HAT_RIGHT : 0) |
                    (up ? SDL_HAT_UP : 0) | (down ? SDL_HAT_DOWN : 0);
  SDL_JoystickSetVirtualHat(g_handle, 0, hat);
}

void DetachVirtualPad() {
  // The handle is closed before the device is detached; with nothing attached, this only clears
  // the globals.
  if (g_handle) SDL_JoystickClose(g_handle);
  g_handle = nullptr;
  if (g_device >= 0) SDL_JoystickDetachVirtual(g_device);
  g_device = -1;
}

}  // namespace KitInternal
