// The kit's sound slots. SDL2_mixer opens the device at the game's one output
// format (44.1 kHz stereo, 16 bits; SDL converts the mix for whatever the
// device takes) and decodes the WAVs into it; the slots are mixed here, in the
// mixer's music hook, so that a restart at a loop start joins the end of the
// sound without a gap.

#include "platform/kit_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "platform/sound_header.h"
#include "platform/sound_voice.h"

namespace {

using KitInternal::SoundVoice;

constexpr int kOutputRate = static_cast<int>(KitInternal::kSoundOutputRate);
constexpr int kOutputChannels = static_cast<int>(KitInternal::kSoundOutputChannels);
constexpr int kDeviceBufferFrames = 1024;
// The test hook list is never emptied by the game itself; past this many the
// oldest events are dropped so a long run does not grow without bound.
constexpr size_t kMaxEvents = 16384;

struct Slot {
  Mix_Chunk* chunk = nullptr;  // null: the slot is free
  std::string path;
  u32 fileRate = 0;  // the file's own sample rate, for converting loop starts
  f32 volume = 100.0f;
  SoundVoice voice;  // guarded by g_mixLock
};

i32 g_maxSounds = 256;
bool g_audioSubsystem = false;
bool g_open = false;
std::vector<Slot> g_slots;
std::mutex g_mixLock;  // between the game thread and the audio thread
std::deque<KitTesting::SoundEvent> g_events;

// Runs on the audio thread; SDL_mixer has already filled the stream with silence.
void SDLCALL MixSlots(void*, Uint8* stream, int len) {
  std::lock_guard<std::mutex> lock(g_mixLock);
  const u32 frames = static_cast<u32>(len) / (sizeof(i16) * kOutputChannels);
  i16* out = reinterpret_cast<i16*>(stream);
  for (Slot& slot : g_slots) {
    if (slot.voice.playing) KitInternal::MixVoice(slot.voice, out, frames);
  }
}

Slot* Find(i32 sound) {
  if (sound < 0 || static_cast<size_t>(sound) >= g_slots.size()) return nullptr;
  Slot& slot = g_slots[sound];
  return slot.chunk ? &slot : nullptr;
}

void Record(KitTesting::SoundEvent::Kind kind, i32 sound, const Slot& slot, u32 loopCount = 0,
            u32 loopStart = 0, f32 volume = 0.0f) {
  if (g_events.size() >= kMaxEvents) g_events.pop_front();
  KitTesting::SoundEvent& e = g_events.emplace_back();
  e.kind = kind;
  e.sound = sound;
  e.path = slot.path;
  e.loopCount = loopCount;
  e.loopStart = loopStart;
  e.volume = volume;
}

// Given only a RIFF WAVE whose header passed the check: the mixer would also
// guess at other formats from their first bytes.
Mix_Chunk* Decode(const void* data, u32 size) {
  if (size == 0 || size > static_cast<u32>(SDL_MAX_SINT32)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  // Closed here rather than by the mixer, which forgets to on some of its failures.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
  SDL_RWclose(rw);
  return chunk;
}

void CloseDevice() {
  if (g_open) {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    g_open = false;
  }
  if (g_audioSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_audioSubsystem = false;
  }
}

}  // namespace

namespace KitSound {

void SetMaxSounds(i32 count) { g_maxSounds = std::max(count, 0); }

bool Initialize() {
  if (g_open || g_audioSubsystem) return true;
  // Any failure from here on leaves the game silent; it is never an error.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return true;
  g_audioSubsystem = true;
  // No changes allowed: the mixer runs at the output format and SDL converts
  // it for the device, so no sound plays or goes missing by the machine.
  if (Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, kOutputChannels, kDeviceBufferFrames, nullptr,
                          0) != 0) {
    CloseDevice();
    return true;
  }
  g_open = true;
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || rate != kOutputRate ||
      channels != kOutputChannels) {
    CloseDevice();
    return true;
  }
  {
    std::lock_guard<std::mutex> lock(g_mixLock);
    g_slots.assign(g_maxSounds, Slot{});
  }
  Mix_HookMusic(MixSlots, nullptr);
  return true;
}

void Finalize() {
  CloseDevice();  // the audio thread is gone after this
  for (Slot& slot : g_slots) {
    if (slot.chunk) Mix_FreeChunk(slot.chunk);
  }
  g_slots.clear();
}

bool IsAvailable() { return g_open; }

i32 CreateFromFile(const char* path, i32 /*flags*/) {
  if (!g_open || !path) return -1;
  auto slot = std::find_if(g_slots.begin(), g_slots.end(), [](const Slot& s) { return !s.chunk; });
  if (slot == g_slots.end()) return -1;

  void* data = nullptr;
  u32 size = 0;
  if (!KitLoadFile(path, &data, &size)) {
    std::free(data);
    return -1;
  }
  // The header is checked before decoding: the mixer converts the whole
  // sound to the output format in a buffer sized from the header.
  KitInternal::SoundHeader header;
  const char* why = nullptr;
  if (!data || !KitInternal::DecodableSound(static_cast<const u8*>(data), size, &header, &why)) {
    if (why) SDL_Log("sound %s: %s", path, why);
    std::free(data);
    return -1;
  }
  KitInternal::CutDataChunkToWholeBlocks(static_cast<u8*>(data), header);
  Mix_Chunk* chunk = Decode(data, size);
  std::free(data);
  if (!chunk) return -1;

  slot->chunk = chunk;
  slot->path = path;
  slot->fileRate = header.rate;
  slot->volume = 100.0f;
  SoundVoice voice;
  voice.samples = reinterpret_cast<const i16*>(chunk->abuf);
  voice.channels = KitInternal::kSoundOutputChannels;
  voice.frames = chunk->alen / (sizeof(i16) * voice.channels);
  {
    std::lock_guard<std::mutex> lock(g_mixLock);
    slot->voice = voice;
  }
  return static_cast<i32>(slot - g_slots.begin());
}

bool IsPlaying(i32 sound) {
  Slot* slot = Find(sound);
  if (!slot) return false;
  std::lock_guard<std::mutex> lock(g_mixLock);
  return slot->voice.playing;
}

void Play(i32 sound, u32 loopCount, u32 loopStart) {
  Slot* slot = Find(sound);
  if (!slot) return;
  Record(KitTesting::SoundEvent::PLAY, sound, *slot, loopCount, loopStart, slot->volume);
  // Loop starts count frames of the file; the samples were converted to the output rate.
  const u64 start = static_cast<u64>(loopStart) * KitInternal::kSoundOutputRate / slot->fileRate;
  std::lock_guard<std::mutex> lock(g_mixLock);
  const u32 deviceStart = start < slot->voice.frames ? static_cast<u32>(start) : 0;
  KitInternal::StartVoice(slot->voice, loopCount, deviceStart);
}

void Stop(i32 sound) {
  Slot* slot = Find(sound);
  if (!slot) return;
  Record(KitTesting::SoundEvent::STOP, sound, *slot);
  std::lock_guard<std::mutex> lock(g_mixLock);
  slot->voice.playing = false;
}

void SetVolume(i32 sound, f32 volume) {
  Slot* slot = Find(sound);
  if (!slot) return;
  const f32 clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 100.0f);
  slot->volume = clamped;
  Record(KitTesting::SoundEvent::VOLUME, sound, *slot, 0, 0, clamped);
  const i32 level = static_cast<i32>(std::lround(clamped * KitInternal::kFullVolume / 100.0f));
  std::lock_guard<std::mutex> lock(g_mixLock);
  slot->voice.volume = level;
}

f32 GetVolume(i32 sound) {
  Slot* slot = Find(sound);
  return slot ? slot->volume : 0.0f;
}

void Release(i32 sound) {
  Slot* slot = Find(sound);
  if (!slot) return;
  {
    std::lock_guard<std::mutex> lock(g_mixLock);
    slot->voice = SoundVoice{};
  }
  Mix_FreeChunk(slot->chunk);
  *slot = Slot{};
}

}  // namespace KitSound

namespace KitTesting {

std::vector<SoundEvent> TakeSoundEvents() {
  std::vector<SoundEvent> events(std::make_move_iterator(g_events.begin()),
                                 std::make_move_iterator(g_events.end()));
  g_events.clear();
  return events;
}

SoundFormat SoundOutputFormat() {
  SoundFormat f;
  Uint16 format = 0;
  if (!g_open || !Mix_QuerySpec(&f.rate, &format, &f.channels)) return SoundFormat{};
  f.bits = SDL_AUDIO_BITSIZE(format);
  return f;
}

std::vector<i16> SoundSamples(i32 sound) {
  const Slot* slot = Find(sound);
  if (!slot) return {};
  const i16* samples = reinterpret_cast<const i16*>(slot->chunk->abuf);
  return std::vector<i16>(samples, samples + slot->chunk->alen / sizeof(i16));
}

}  // namespace KitTesting
