// The kit's sound slots over SDL2_mixer.

#include "platform/kit_sound.h"

#include "platform/kit_testing.h"

namespace KitSound {
void SetMaxSounds(i32) {}
bool Initialize() { return true; }
void Finalize() {}
bool IsAvailable() { return false; }
i32 CreateFromFile(const char*, i32) { return -1; }
bool IsPlaying(i32) { return false; }
void Play(i32, u32, u32) {}
void Stop(i32) {}
void SetVolume(i32, f32) {}
f32 GetVolume(i32) { return 0.0f; }
void Release(i32) {}
}  // namespace KitSound

namespace KitTesting {
std::vector<SoundEvent> TakeSoundEvents() { return {}; }
}  // namespace KitTesting
