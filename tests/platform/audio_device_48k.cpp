// SDL_OpenAudioDevice as a 48 kHz device answers it: where the caller allows
// a change of rate, the device is opened at 48,000 Hz through SDL's own
// function (found after this one with RTLD_NEXT), so that the caller sees
// the rate a device chose for it.

#include "tests/platform/audio_device_48k.h"

#include <SDL.h>
#include <dlfcn.h>

namespace {

constexpr int kDeviceRate = 48000;
int opened = 0;
int given48k = 0;

using OpenAudioDevice = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*,
                                              SDL_AudioSpec*, int);

}  // namespace

extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                                 const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowed_changes) {
  static const auto sdlOwn =
      reinterpret_cast<OpenAudioDevice>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
  if (!sdlOwn) return 0;
  ++opened;
  if (!desired || !(allowed_changes & SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) ||
      desired->freq == kDeviceRate) {
    return sdlOwn(device, iscapture, desired, obtained, allowed_changes);
  }
  SDL_AudioSpec offered = *desired;
  offered.freq = kDeviceRate;
  const SDL_AudioDeviceID id = sdlOwn(device, iscapture, &offered, obtained,
                                      allowed_changes & ~SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id != 0) ++given48k;
  return id;
}

namespace AudioDevice48k {

int Opened() { return opened; }
int GivenFortyEightKilohertz() { return given48k; }

}  // namespace AudioDevice48k
