// Tone and noise synthesis: a phase accumulator per note and a piecewise
// linear envelope.

#include "tools/lib/tone_synth.h"

#include <algorithm>
#include <cmath>

namespace {

// The phase advances in cycles, so Shape multiplies by this to get radians for the sine.
constexpr f32 kTwoPi = 6.28318530718f;
constexpr u32 kAttackMs = 4;
constexpr u32 kReleaseMs = 10;

// -1..1 at phase 0..1.
f32 Shape(Waveform wave, f32 phase, u32& noiseSeed) {
  switch (wave) {
    case Waveform::SINE:
      return std::sin(kTwoPi * phase);
    case Waveform::SQUARE:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::TRIANGLE:
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::NOISE:
      // One step of a linear congruential generator; bits 16 to 30 give 0..32767, mapped so 0
      // gives -1 and 32767 gives 1.
      noiseSeed = noiseSeed * 214013u + 2531011u;
      return static_cast<f32>((noiseSeed >> 16) & 0x7FFF) / 16383.5f - 1.0f;
  }
  return 0.0f;
}

}  // namespace

std::vector<i16> RenderNotes(const std::vector<Note>& notes, u32 rate) {
  std::vector<i16> out;
  // One seed for all the notes, so each noise burst continues the sequence and the same note list
  // always gives the same samples.
  u32 noiseSeed = 1;
  for (const Note& note : notes) {
    // Widened to u64 so rate times ms cannot overflow; 44100 Hz and 100 ms give 4410 frames.
    const u32 frames = static_cast<u32>(static_cast<u64>(rate) * note.ms / 1000);
    // At 44100 Hz this is 176 frames, cut to the note's length for very short notes.
    const u32 attack = std::min(frames, rate * kAttackMs / 1000);
    const u32 release = std::min(frames, rate * kReleaseMs / 1000);
    const f32 level = std::clamp(note.level, 0.0f, 1.0f);
    f32 phase = 0.0f;
    for (u32 i = 0; i < frames; ++i) {
      const f32 t = static_cast<f32>(i) / static_cast<f32>(frames);
      f32 envelope = note.decay ? 1.0f - t : 1.0f;
      if (i < attack) envelope *= static_cast<f32>(i) / static_cast<f32>(attack);
      // Over the last release frames the level falls toward zero; at 44100 Hz the final frame is
      // scaled by 1/442.
      if (frames - i <= release)
        envelope *= static_cast<f32>(frames - i) / static_cast<f32>(release + 1);
      const f32 value = Shape(note.wave, phase, noiseSeed) * envelope * level;
      out.push_back(static_cast<i16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f)));
      const f32 hz = note.startHz + (note.endHz - note.startHz) * t;
      // Pitch glides linearly over the note; subtracting the floor keeps phase in 0..1.
      phase += hz / static_cast<f32>(rate);
      phase -= std::floor(phase);
    }
  }
  return out;
}

std::vector<i16> ToStereo(const std::vector<i16>& mono) {
  std::vector<i16> out;
  out.reserve(mono.size() * 2);
  for (i16 s : mono) {
    out.push_back(s);
    out.push_back(s);
  }
  return out;
}
