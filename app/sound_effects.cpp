// Sound effects: the slots loaded at start and the area's own sounds, the
// requests of a frame and their start at its end.

#include <cstdio>

#include "app/file_system.h"
#include "app/sound.h"
#include "platform/kit_sound.h"

namespace {

struct EffectSlot {
  i32 sound = -1;  // the kit's sound number; -1 none
  u8 restart = 0;  // a request while it plays starts it again
  u8 request = 0;  // requested this frame
};

EffectSlot g_effects[SE_SLOT_COUNT];
EffectSlot g_extras[EXTRA_SE_COUNT];

void Start(EffectSlot& slot) {
  if (!slot.request) return;
  if (!KitSound::IsPlaying(slot.sound)) {
    KitSound::Play(slot.sound, 0, 0);
  } else if (slot.restart) {
    KitSound::Stop(slot.sound);
    KitSound::Play(slot.sound, 0, 0);
  }
}

}  // namespace

void InitSound() {
  ResetMusic();
  for (EffectSlot& slot : g_effects) slot = EffectSlot{};
  for (EffectSlot& slot : g_extras) slot = EffectSlot{};
  // The kit reads through the file system, so "se" as the root finds the
  // files in se\ of every pack and loose folder.
  CFileSystem::SetRootDirectory("se");
  for (const SoundEffectFile& file : SoundEffectList) {
    EffectSlot& slot = g_effects[file.slot];
    slot.sound = KitSound::CreateFromFile(file.file, 1);
    slot.restart = file.restart;
  }
  CFileSystem::SetRootDirectory("");
}

void LoadExtraSE(i32 slot, const char* name, u8 restart) {
  if (slot < 0 || slot >= EXTRA_SE_COUNT) return;
  EffectSlot& extra = g_extras[slot];
  if (KitSound::IsPlaying(extra.sound)) KitSound::Stop(extra.sound);
  KitSound::Release(extra.sound);
  extra.sound = -1;
  extra.restart = restart;
  // The name comes from the area file; the file system refuses one that
  // would leave the game's folders, as a missing sound.
  char path[FS_PATH_SIZE];
  const int length = std::snprintf(path, sizeof path, "se\\%s", name);
  if (length < 0 || static_cast<u32>(length) >= sizeof path) return;
  extra.sound = KitSound::CreateFromFile(path, 1);
}

void PlaySE(i32 number) {
  if (number >= 0 && number < SE_SLOT_COUNT) {
    g_effects[number].request = 1;
  } else if (number >= EXTRA_SE_BASE && number < EXTRA_SE_BASE + EXTRA_SE_COUNT) {
    g_extras[number - EXTRA_SE_BASE].request = 1;
  }
}

void UpdateSE() {
  // Slot 0 holds no sound; a request of it is only cleared.
  for (i32 n = 1; n < SE_SLOT_COUNT; ++n) Start(g_effects[n]);
  for (EffectSlot& extra : g_extras) Start(extra);
  for (EffectSlot& slot : g_effects) slot.request = 0;
  for (EffectSlot& extra : g_extras) extra.request = 0;
}
