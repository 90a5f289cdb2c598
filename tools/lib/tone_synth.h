#pragma once
// Synthesised sounds for the test data: tones that may glide in pitch, and
// noise bursts, each with a short fade-in and a fade-out so nothing clicks.

#include <vector>

#include "platform/kit_types.h"

enum class Waveform { SINE, SQUARE, TRIANGLE, NOISE };

struct Note {
  Waveform wave = Waveform::SINE;
  f32 startHz = 440.0f;  // pitch at the start, gliding linearly to endHz
  f32 endHz = 440.0f;    // (a noise burst ignores both)
  u32 ms = 100;          // length; 0 is a note of no samples
  f32 level = 0.5f;      // peak, 0..1 of full scale
  bool decay = true;     // fades out over the whole note rather than at its end
};

// The notes one after another as mono samples at rate. Noise comes from the
// program's own generator, so the same notes always give the same samples.
std::vector<i16> RenderNotes(const std::vector<Note>& notes, u32 rate);

// The same samples in both channels of a stereo stream.
std::vector<i16> ToStereo(const std::vector<i16>& mono);
