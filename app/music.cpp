// Music: one track at a time by its row in the music table, a volume fade
// that may wait a few frames before it starts, and the track switch once the
// old track has faded out.

#include <cstdio>

#include "app/file_system.h"
#include "app/sound.h"
#include "platform/kit_sound.h"

namespace {

constexpr const char* kMusicFolder = "bgm";

i32 g_current = 0;   // the music number playing
i32 g_pending = -1;  // the music number to switch to; -1 none
i32 g_sound = -1;    // the kit's sound of the current track
f32 g_volume = 100.0f;
f32 g_target = 100.0f;
f32 g_lastVolume = 0.0f;  // the volume last given to the kit
i32 g_fade = 0;           // frames left of the volume fade
i32 g_delay = 0;          // frames before the fade goes on

bool IsMusicNumber(i32 number) { return number >= 0 && number < BGM_COUNT; }

// Stops and drops the old track and starts the pending one at its table volume.
void SwitchTrack() {
  if (KitSound::IsPlaying(g_sound)) KitSound::Stop(g_sound);
  KitSound::Release(g_sound);
  g_sound = -1;
  g_current = g_pending;
  g_pending = -1;
  const BgmEntry& row = BgmTable[g_current];
  if (g_current != 0) {
    char path[FS_PATH_SIZE];
    std::snprintf(path, sizeof path, "%s\\%s", kMusicFolder, row.file);
    g_sound = KitSound::CreateFromFile(path, 1);
  }
  g_volume = g_lastVolume = row.volume;
  g_fade = 0;
  KitSound::SetVolume(g_sound, g_volume);
  if (g_current != 0) KitSound::Play(g_sound, row.loopCount, row.loopStart / 2);
}

}  // namespace

void ResetMusic() {
  g_current = 0;
  g_pending = -1;
  g_sound = -1;
  g_volume = g_target = 100.0f;
  g_lastVolume = 0.0f;
  g_fade = 0;
  g_delay = 0;
}

void RequestBGM(i32 number, i32 frames) {
  if (!IsMusicNumber(number)) return;
  if (number == g_pending || (g_pending < 0 && number == g_current)) return;
  g_pending = number;
  if (g_current == 0 || !KitSound::IsPlaying(g_sound)) {
    g_fade = 0;  // nothing to fade: the switch comes with the next frame
    return;
  }
  g_target = 0.0f;
  g_delay = 0;
  // A fade of no frames (or fewer) switches at once; a running fade that is
  // already shorter goes on as it is.
  if (frames < 0) frames = 0;
  if (g_fade == 0 || g_fade > frames) g_fade = frames;
}

void SetBGMVolume(f32 volume, i32 delay, i32 frames) {
  g_target = volume;
  g_fade = frames > 0 ? frames : 1;
  // Raising or keeping the volume leaves a longer delay that is running.
  if (!(volume >= g_volume && g_delay >= delay)) g_delay = delay;
}

i32 GetBGM() { return g_pending >= 0 ? g_pending : g_current; }

void UpdateBGM() {
  if (g_delay > 0) {
    --g_delay;
    return;
  }
  if (g_fade != 0) {
    // An even share of what is left each frame; the last step lands on the
    // target exactly.
    g_volume = g_fade == 1 ? g_target : g_volume - (g_volume - g_target) / g_fade;
    --g_fade;
  }
  if (g_volume != g_lastVolume) {
    KitSound::SetVolume(g_sound, g_volume);
    g_lastVolume = g_volume;
  }
  if (g_pending < 0) return;
  // A track that has ended (played once) is replaced without waiting.
  if (g_fade != 0 && KitSound::IsPlaying(g_sound)) return;
  SwitchTrack();
}
