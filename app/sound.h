#pragma once
// Sound effects and music. Effects are requested by number during a frame and
// started together at its end; music is one track at a time, chosen by its
// row in the music table, faded out before a change and faded in volume on
// request. Both play through the kit's sound slots; a sound that does not load
// stays at -1 and plays as silence.

#include "platform/kit_types.h"

// Effect numbers: 0x01-0xFF the effect slots loaded at start, 0x100-0x10F the
// current area's own sounds (extra slot number - 0x100).
constexpr i32 SE_SLOT_COUNT = 256;
constexpr i32 EXTRA_SE_COUNT = 16;
constexpr i32 EXTRA_SE_BASE = 0x100;

// One file loaded at start: its effect slot and whether a new request while
// it plays starts it again (1) or lets it play on (0).
struct SoundEffectFile {
  u8 slot;
  u8 restart;
  const char* file;  // in the folder se
};
constexpr i32 SOUND_EFFECT_FILE_COUNT = 155;
extern const SoundEffectFile SoundEffectList[SOUND_EFFECT_FILE_COUNT];

// One music track; the row index is the music number and row 0 is silence.
struct BgmEntry {
  char file[16];  // in the folder bgm; empty rows have no file
  f32 volume;     // 0-100
  u32 loopCount;  // 65535 endless, 0 play once
  u32 loopStart;  // halved, the sample frame each loop restarts at
};
constexpr i32 BGM_COUNT = 48;
extern const BgmEntry BgmTable[BGM_COUNT];

// Once at start: loads the effects, clears the requests and empties the extra
// slots, and sets the music state to silence at full volume.
void InitSound();
// Puts the music state back to its start: no track, nothing pending, volume
// and target 100, no fade or delay (InitSound calls it).
void ResetMusic();

// (Re)loads an area's own sound se\<name> into extra slot 0..15. A name that
// would leave the game directory is not loaded; the slot is then empty.
void LoadExtraSE(i32 slot, const char* name, u8 restart);
// Requests an effect for this frame; numbers outside 0-0x10F are ignored.
void PlaySE(i32 number);
// Once per frame, after UpdateBGM: starts the effects requested this frame.
void UpdateSE();

// Asks for another track (0-47; others are ignored): the playing one fades to
// silence over frames, then the new one starts at its table volume.
void RequestBGM(i32 number, i32 frames);
// Fades the music to volume over frames after delay frames.
void SetBGMVolume(f32 volume, i32 delay, i32 frames);
// The pending music number if one is pending, else the current one.
i32 GetBGM();
// Once per frame: the delay, the fade and the track switch.
void UpdateBGM();
