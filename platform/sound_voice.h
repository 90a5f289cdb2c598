#pragma once
// One sound slot's playback: where it is in its samples, how many restarts are
// left, and the mixing of its samples into the output stream. Nothing here
// touches the audio device, so the looping can be run frame by frame.

#include "platform/kit_types.h"

namespace KitInternal {

constexpr u32 kLoopForever = 65535;
constexpr i32 kFullVolume = 128;

struct SoundVoice {
  const i16* samples = nullptr;  // interleaved, `channels` values a frame
  u32 frames = 0;
  u32 channels = 2;
  i32 volume = kFullVolume;  // 0..kFullVolume
  bool playing = false;
  u32 position = 0;   // the next frame to mix
  u32 loopsLeft = 0;  // restarts still to come (kLoopForever: never runs out)
  u32 loopStart = 0;  // the frame a restart begins at
};

// Starts from the first frame. loopCount 0 plays once, kLoopForever loops for
// ever, n restarts n times; a loop start past the end restarts from frame 0.
void StartVoice(SoundVoice& voice, u32 loopCount, u32 loopStart);

// Adds the voice's next `frames` frames to `out` (interleaved with the
// voice's channel count), saturating, and moves it on; it stops playing after
// its last frame.
void MixVoice(SoundVoice& voice, i16* out, u32 frames);

}  // namespace KitInternal
