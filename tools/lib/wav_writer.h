#pragma once
// 16-bit PCM RIFF WAVE files, as the game's sound slots read them.

#include <string>
#include <vector>

#include "platform/kit_types.h"

// The file image of interleaved samples (channels values a frame). False, and
// out untouched, for a channel count other than 1 or 2, a sample count that is
// not whole frames, a rate of 0 or data too large for the RIFF sizes.
bool MakeWav(const std::vector<i16>& samples, u32 rate, u16 channels, std::vector<u8>* out);
bool WriteWav(const char* path, const std::vector<i16>& samples, u32 rate, u16 channels,
              std::string* error);
