// Playback position, restarts and mixing of one sound slot.

#include "platform/sound_voice.h"

#include <algorithm>

namespace KitInternal {

void StartVoice(SoundVoice& voice, u32 loopCount, u32 loopStart) {
  voice.position = 0;
  voice.loopsLeft = loopCount;
  // With 100 frames, a loop start of 100 becomes 0, so restarts stay inside the samples.
  voice.loopStart = loopStart < voice.frames ? loopStart : 0;
  voice.playing = voice.frames > 0 && voice.samples != nullptr;
}

void MixVoice(SoundVoice& voice, i16* out, u32 frames) {
  while (frames > 0 && voice.playing) {
    // Each pass stops at the end: at frame 90 of 100 with 30 asked, 10 mix now and 20 after the
    // restart.
    const u32 run = std::min(frames, voice.frames - voice.position);
    const i16* src = voice.samples + static_cast<u64>(voice.position) * voice.channels;
    const u64 values = static_cast<u64>(run) * voice.channels;
    // A muted voice still advances, so it keeps its timing.
    if (voice.volume > 0) {
      for (u64 i = 0; i < values; ++i) {
        const i32 mixed = out[i] + src[i] * voice.volume / kFullVolume;
        out[i] = static_cast<i16>(std::clamp(mixed, -32768, 32767));
      }
    }
    out += values;
    frames -= run;
    voice.position += run;
    if (voice.position < voice.frames) continue;
    if (voice.loopsLeft == 0) {
      voice.playing = false;
    } else {
      // kLoopForever is never counted down, so it restarts without end.
      if (voice.loopsLeft != kLoopForever) --voice.loopsLeft;
      voice.position = voice.loopStart;
    }
  }
}

}  // namespace KitInternal
