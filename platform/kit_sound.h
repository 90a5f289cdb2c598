#pragma once
// The kit's sound slots: WAV sounds read through the file system. Every call
// accepts -1 and does nothing with it; without an audio device every load
// returns -1 and the game runs silent.

#include "platform/kit_types.h"

namespace KitSound {
void SetMaxSounds(i32 count);
bool Initialize();  // true also when no audio device exists
void Finalize();
bool IsAvailable();  // an audio device is open
// The sound number, or -1 for a missing file and for a sound whose header
// the check refuses (platform/sound_header.h). A WAV cut short plays the
// whole blocks of samples it holds.
i32 CreateFromFile(const char* path, i32 flags);
bool IsPlaying(i32 sound);
// loopCount 0 plays once, 65535 loops for ever; each loop restarts at
// loopStart (in sample frames).
void Play(i32 sound, u32 loopCount, u32 loopStart);
void Stop(i32 sound);
void SetVolume(i32 sound, f32 volume);  // 0..100
f32 GetVolume(i32 sound);
void Release(i32 sound);
}  // namespace KitSound
